// The pilot's logbook as a person keeps it: Aviorna started three times in one installation, each
// time left with File > Quit, and the logbook file holds the three flights.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <sstream>
#include <string>
#include <vector>

#include "core/program.h"
#include "tests/acceptance/support/menu_walk.h"
#include "tests/acceptance/support/screen_checks.h"
#include "tests/acceptance/support/x_session.h"
#include "tests/support/test_support.h"

namespace {

// The logbook the simulator keeps for the pilot its first start names.
const char* const kLbFile = "Output/logbooks/Aviorna Pilot.txt";
// A quit writes the logbook and the preferences and ends the program within moments; the limit
// only ends a wait for a program that never goes.
constexpr double kLbExitLimitS = 60.0;

// The forward view: the sky over the panel.
bool lb_forward_view(const acc_image_struct& s) {
  const unsigned char* sky = s.px(512, 740);
  return sky[2] > sky[0] + 20 && sky[0] > 100;
}

// The entry lines of the logbook file, split into words: marker, date, departure, destination,
// landings, four times, tail number, aircraft name.
std::vector<std::vector<std::string>> lb_entries(const std::string& text) {
  std::vector<std::vector<std::string>> out;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    std::istringstream words(line);
    std::vector<std::string> w;
    for (std::string word; words >> word;) w.push_back(word);
    if (!w.empty() && w[0] == "2") out.push_back(w);
  }
  return out;
}

}  // namespace

TEST(AviornaLogbook, ThreeRunsLeaveThreeFlights) {
  acc_run_struct run("Aviorna", {TEST_MARS_TILES});
  ASSERT_TRUE(run.ok);
  ASSERT_TRUE(ACC_accept_language_chooser(run));
  const std::string logbook = run.program.tree() + kLbFile;
  for (int r = 0; r < 3; ++r) {
    SCOPED_TRACE("run " + std::to_string(r + 1));
    if (r > 0) ASSERT_TRUE(run.program.start(run.server.display()));
    run.interrupt = ACC_answer_boxes(run.program, "logbook_run_" + std::to_string(r + 1));
    ASSERT_TRUE(run.wait_until("the forward view", lb_forward_view));
    ASSERT_TRUE(ACC_choose_menu(run, PROG_AVIORNA, {"File", "Quit"}));
    ASSERT_TRUE(run.program.wait_exit(kLbExitLimitS)) << "Aviorna did not end after Quit";
    const int status = run.program.exit_status();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << run.program.log();

    const std::string text = TEST_read_file(logbook);
    const std::vector<std::vector<std::string>> entries = lb_entries(text);
    ASSERT_EQ(entries.size(), static_cast<size_t>(r + 1)) << text;
    for (const std::vector<std::string>& w : entries) {
      ASSERT_GE(w.size(), 11u) << text;
      EXPECT_EQ(w[2], "KSBD") << text;
      EXPECT_EQ(w[9], entries[0][9]) << text;
      EXPECT_NE(w[9], "-") << text;
      EXPECT_EQ(w[10], "Trainer") << text;
    }
  }
}
