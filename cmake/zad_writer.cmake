# The ZAD tile writer, the tile composer, the recording callback table and the fixture tiles
# (tests/support/zad). Free of GoogleTest and linked to the decoder alone: the tests, the fuzz
# corpus, the benchmarks and the data generator (which composes the default scenery's tiles with
# it) use it, so it is declared before the generator's folder. The generator's run time depends
# on the writer, so only the fixtures take the tests' fast-compiling options.
file(GLOB zad_support_srcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/support/zad/*.cpp)
add_library(cv_zad_writer STATIC ${zad_support_srcs})
target_include_directories(cv_zad_writer PUBLIC ${CMAKE_SOURCE_DIR})
target_link_libraries(cv_zad_writer PUBLIC cv_zad)
corvessa_unity(cv_zad_writer)
set_source_files_properties(${CMAKE_SOURCE_DIR}/tests/support/zad/zad_fixtures.cpp
                            PROPERTIES COMPILE_OPTIONS "-O0;-g0")
