# Folder libraries, programs and test executables. Sources are picked up by folder so that
# adding a unit is adding its files; a program's entry file (*_main.cpp) stays out of the library.

# Joins a library's files into batches (CORVESSA_UNITY_BATCH); a file that cannot share a unit
# opts out with the source property SKIP_UNITY_BUILD_INCLUSION.
function(corvessa_unity target)
  if(CORVESSA_UNITY_BATCH GREATER 0)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON
                          UNITY_BUILD_BATCH_SIZE ${CORVESSA_UNITY_BATCH})
  endif()
endfunction()

# A folder whose subfolders are rooms of one library (its parts call each other in cycles) says
# ROOMS after the folder: the subfolders' files join the library.
#   corvessa_library(name folder [ROOMS] lib...)
function(corvessa_library name folder)
  cmake_parse_arguments(PARSE_ARGV 2 lib "ROOMS" "" "")
  set(links ${lib_UNPARSED_ARGUMENTS})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${folder}/*.cpp)
  if(lib_ROOMS)
    file(GLOB room_srcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${folder}/*/*.cpp)
    list(APPEND srcs ${room_srcs})
  endif()
  list(FILTER srcs EXCLUDE REGEX "_main\\.cpp$")
  # The simulator's start-up sequence is library code whose name only looks like an entry's.
  if(EXISTS ${CMAKE_SOURCE_DIR}/${folder}/sim_main.cpp)
    list(APPEND srcs ${CMAKE_SOURCE_DIR}/${folder}/sim_main.cpp)
  endif()
  # Files of a unit library (below) are that library's, not their folder's.
  get_property(unit_files GLOBAL PROPERTY CORVESSA_UNIT_FILES)
  if(unit_files)
    list(REMOVE_ITEM srcs ${unit_files})
  endif()
  if(srcs)
    add_library(cv_${name} STATIC ${srcs})
    target_include_directories(cv_${name} PUBLIC ${CMAKE_SOURCE_DIR})
    target_link_libraries(cv_${name} PUBLIC ${links})
    corvessa_unity(cv_${name})
  else()
    add_library(cv_${name} INTERFACE)
    target_include_directories(cv_${name} INTERFACE ${CMAKE_SOURCE_DIR})
    target_link_libraries(cv_${name} INTERFACE ${links})
  endif()
  set_property(GLOBAL APPEND PROPERTY CORVESSA_FOLDERS "${folder}")
  set_property(GLOBAL PROPERTY CORVESSA_LIB_${name} cv_${name})
endfunction()

# A unit library: a few files of a folder that sit lower in the library chain than the rest of
# their folder, because libraries below that folder call them. Declared before the folder's own
# library, which then leaves the files out.
#   corvessa_unit_library(name FILES a.cpp b.cpp... [LINKS lib...])   (paths from the tree's top)
function(corvessa_unit_library name)
  cmake_parse_arguments(PARSE_ARGV 1 unit "" "" "FILES;LINKS")
  set(srcs)
  foreach(f ${unit_FILES})
    list(APPEND srcs ${CMAKE_SOURCE_DIR}/${f})
  endforeach()
  add_library(cv_${name} STATIC ${srcs})
  target_include_directories(cv_${name} PUBLIC ${CMAKE_SOURCE_DIR})
  if(unit_LINKS)
    target_link_libraries(cv_${name} PUBLIC ${unit_LINKS})
  endif()
  set_property(GLOBAL APPEND PROPERTY CORVESSA_UNIT_FILES ${srcs})
  set_property(GLOBAL PROPERTY CORVESSA_LIB_${name} cv_${name})
endfunction()

# Each program finds its own folder's settings header (stg_struct.h) on its include path.
function(corvessa_program name entry lib)
  add_executable(${name} ${CMAKE_SOURCE_DIR}/${entry})
  get_filename_component(dir ${CMAKE_SOURCE_DIR}/${entry} DIRECTORY)
  target_include_directories(${name} PRIVATE ${dir})
  target_link_libraries(${name} PRIVATE ${lib})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CORVESSA_TREE})
endfunction()

# A precompiled header that several programs take with target_precompile_headers(... REUSE_FROM
# name): an object library of one empty file, its headers compiled once. A program that reuses it
# must be compiled with the library's options and definitions.
#   corvessa_pch_library(name header...)
function(corvessa_pch_library name)
  set(src ${CMAKE_CURRENT_BINARY_DIR}/${name}.cpp)
  file(CONFIGURE OUTPUT ${src} CONTENT "")
  add_library(${name} OBJECT ${src})
  target_precompile_headers(${name} PRIVATE ${ARGN})
endfunction()
