# Run by CTest when it loads the tests: lists a test program's cases and defines one test per
# suite (prog.Suite), which runs that suite's cases in a process of its own. Starting a test
# process costs more than most cases take (the libraries the window and sound layers bring, the
# aircraft records a test clears), so one process a suite rather than one a case; the shuffled
# whole-program runs check that no case depends on what another left behind.
# Set by the including file: suite_exe, suite_prefix, suite_labels, suite_env, suite_timeout.
execute_process(COMMAND "${suite_exe}" --gtest_list_tests
                OUTPUT_VARIABLE listing ERROR_VARIABLE listing_err RESULT_VARIABLE listed
                TIMEOUT 120)
if(NOT listed EQUAL 0)
  # A program that cannot even list its cases still gets a test, which fails and shows why.
  add_test("${suite_prefix}.ListingFailed" "${suite_exe}" --gtest_list_tests)
  set_tests_properties("${suite_prefix}.ListingFailed" PROPERTIES LABELS "${suite_labels}"
                       ENVIRONMENT "${suite_env}" WILL_FAIL FALSE)
  return()
endif()
string(REPLACE "\n" ";" lines "${listing}")
set(names "")
foreach(line IN LISTS lines)
  # Suite lines start in the first column and end with a dot, typed suites add "  # TypeParam = …".
  if(line MATCHES "^([^ #][^ ]*)\\.( .*)?$")
    set(suite "${CMAKE_MATCH_1}")
    set(name "${suite_prefix}.${suite}")
    add_test("${name}" "${suite_exe}" "--gtest_filter=${suite}.*")
    set_tests_properties("${name}" PROPERTIES LABELS "${suite_labels}" ENVIRONMENT "${suite_env}"
                         TIMEOUT ${suite_timeout})
  endif()
endforeach()
