# The ZAD tile writer and the tile composer (tools/zad, the cv_zad_writer library), free of
# GoogleTest and linked to the decoder alone: the data generator composes the default scenery's
# tiles with them, so they are declared before the generator's folder. The tests' recording
# callback table and fixture tiles (tests/support/zad, cv_zad_test_tiles) sit on top for the
# tests, the fuzz corpus and the benchmarks. The generator's run time depends on the writer, so
# only the fixtures take the tests' fast-compiling options.
file(GLOB zad_writer_srcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tools/zad/*.cpp)
add_library(cv_zad_writer STATIC ${zad_writer_srcs})
target_include_directories(cv_zad_writer PUBLIC ${CMAKE_SOURCE_DIR})
target_link_libraries(cv_zad_writer PUBLIC cv_zad)
corvessa_unity(cv_zad_writer)
file(GLOB zad_test_srcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/support/zad/*.cpp)
add_library(cv_zad_test_tiles STATIC ${zad_test_srcs})
target_link_libraries(cv_zad_test_tiles PUBLIC cv_zad_writer)
corvessa_unity(cv_zad_test_tiles)
set_source_files_properties(${CMAKE_SOURCE_DIR}/tests/support/zad/zad_fixtures.cpp
                            PROPERTIES COMPILE_OPTIONS "-O0;-g0")
