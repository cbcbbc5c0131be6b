# Folder libraries, programs and test executables. Sources are picked up by folder so that
# adding a unit is adding its files; a program's entry file (*_main.cpp) stays out of the library.

function(corvessa_library name folder)
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${folder}/*.cpp)
  list(FILTER srcs EXCLUDE REGEX "_main\\.cpp$")
  get_property(units GLOBAL PROPERTY CORVESSA_UNIT_SOURCES)
  if(units)
    list(REMOVE_ITEM srcs ${units})
  endif()
  if(srcs)
    add_library(cv_${name} STATIC ${srcs})
    target_include_directories(cv_${name} PUBLIC ${CMAKE_SOURCE_DIR})
    target_link_libraries(cv_${name} PUBLIC ${ARGN})
  else()
    add_library(cv_${name} INTERFACE)
    target_include_directories(cv_${name} INTERFACE ${CMAKE_SOURCE_DIR})
    target_link_libraries(cv_${name} INTERFACE ${ARGN})
  endif()
  set_property(GLOBAL APPEND PROPERTY CORVESSA_FOLDERS "${folder}")
  set_property(GLOBAL PROPERTY CORVESSA_LIB_${name} cv_${name})
endfunction()

# A single source that needs only the standard library, as a library of its own (cv_<name>), so
# that a tool or a fuzz target can use it without the folder it lives in. Declared before its
# folder's library, which leaves the file out and links the unit instead.
function(corvessa_unit_library name source)
  add_library(cv_${name} STATIC ${CMAKE_SOURCE_DIR}/${source})
  target_include_directories(cv_${name} PUBLIC ${CMAKE_SOURCE_DIR})
  set_property(GLOBAL APPEND PROPERTY CORVESSA_UNIT_SOURCES ${CMAKE_SOURCE_DIR}/${source})
endfunction()

# Each program finds its own folder's settings header (stg_struct.h) on its include path.
function(corvessa_program name entry lib)
  add_executable(${name} ${CMAKE_SOURCE_DIR}/${entry})
  get_filename_component(dir ${CMAKE_SOURCE_DIR}/${entry} DIRECTORY)
  target_include_directories(${name} PRIVATE ${dir})
  target_link_libraries(${name} PRIVATE ${lib})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CORVESSA_TREE})
endfunction()
