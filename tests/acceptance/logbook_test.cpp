// The pilot's logbook as a person keeps it: Aviorna started three times in one installation, each
// time left with File > Quit, and the logbook file holds the three flights.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <string>
#include <vector>

#include "core/program.h"
#include "tests/acceptance/support/menu_walk.h"
#include "tests/acceptance/support/screen_checks.h"
#include "tests/acceptance/support/x_session.h"
#include "tests/support/logbook_file.h"
#include "tests/support/test_support.h"

namespace {

// A quit writes the logbook and the preferences and ends the program within moments; the limit
// only ends a wait for a program that never goes.
constexpr double kLbExitLimitS = 60.0;

// The forward view: the sky over the panel.
bool lb_forward_view(const acc_image_struct& s) {
  const unsigned char* sky = s.px(512, 740);
  return sky[2] > sky[0] + 20 && sky[0] > 100;
}

}  // namespace

TEST(AviornaLogbook, ThreeRunsLeaveThreeFlights) {
  acc_run_struct run("Aviorna", {TEST_MARS_TILES});
  ASSERT_TRUE(run.ok);
  ASSERT_TRUE(ACC_accept_language_chooser(run));
  const std::string logbook = run.program.tree() + TEST_PILOT_LOGBOOK;
  for (int r = 0; r < 3; ++r) {
    SCOPED_TRACE("run " + std::to_string(r + 1));
    if (r > 0) ASSERT_TRUE(run.program.start(run.server.display()));
    run.interrupt = ACC_answer_boxes(run.program, "logbook_run_" + std::to_string(r + 1));
    ASSERT_TRUE(run.wait_until("the forward view", lb_forward_view));
    ASSERT_TRUE(ACC_choose_menu(run, PROG_AVIORNA, {"File", "Quit"}));
    ASSERT_TRUE(run.program.wait_exit(kLbExitLimitS)) << "Aviorna did not end after Quit";
    const int status = run.program.exit_status();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << run.program.log();
    TEST_expect_trainer_flights_from_ksbd(logbook, static_cast<size_t>(r + 1));
    if (::testing::Test::HasFatalFailure()) return;
  }
}
