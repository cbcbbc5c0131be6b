# The acceptance tests (test_acceptance, label acceptance): each case copies the generated tree,
# starts an installed program from the copy under an X server of its own, works it with X input
# and judges it by the screen and the files it writes.
#
# Not in a sanitizer build: every case is a whole start of a program drawn in software, a minute or
# more of instrumented frames each, and every part these cases reach has its own cases there.
if(CORVESSA_SANITIZE)
  return()
endif()
pkg_check_modules(XTEST REQUIRED IMPORTED_TARGET xtst x11)
file(GLOB acceptance_srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/acceptance/*.cpp
     ${CMAKE_CURRENT_SOURCE_DIR}/acceptance/support/*.cpp)
# The cases need no sound library and no GL driver of their own; the programs bring theirs.
corvessa_test_program(test_acceptance "${acceptance_srcs}" cv_datagen_kits acceptance "")
target_link_libraries(test_acceptance PRIVATE PkgConfig::XTEST)
# Failure pictures are kept in the build, beside the program.
target_compile_definitions(test_acceptance PRIVATE
  ACC_SHOT_DIR="${CMAKE_CURRENT_BINARY_DIR}/acceptance_shots")
add_dependencies(test_acceptance programs)
