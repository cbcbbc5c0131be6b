// The starts at sea keep the simulator alive, as a person meets them from a fresh start: the
// frame-rate advisory off, the frame rate, the times and the position ticked for "Data.out", then
// Location > Special Starts > Carrier Catapult (in the trainer) or On the Water (in the Trainer
// Classic, opened first). The program then flies on: the file gains 300 rows at sea level, each
// written by a frame of its own (a frame moves the flight 0.08 s at most, the file takes a row
// each tenth of a second), and File > Quit ends it. The limits are a loaded machine's and only
// end waits that will never succeed; the case checks liveness, not speed.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

#include "core/program.h"
#include "tests/acceptance/support/menu_walk.h"
#include "tests/acceptance/support/open_aircraft.h"
#include "tests/acceptance/support/screen_checks.h"
#include "tests/acceptance/support/sim_settings.h"
#include "tests/acceptance/support/x_session.h"
#include "tests/support/test_support.h"

namespace {

constexpr int kSsRows = 300;
// The deck stands some 20 m over the water, a float a few metres; KSBD's runway 1,150 ft.
constexpr double kSsSeaLevelFt = 200.0;
// The quit is answered within seconds; the limit allows a loaded machine many times that.
constexpr double kSsQuitLimitS = 60.0;

bool ss_forward_view(const acc_image_struct& s) {
  const unsigned char* sky = s.px(512, 740);
  return sky[2] > sky[0] + 20 && sky[0] > 100;
}

struct ss_row_struct {
  const char* name;
  std::vector<int> open_rows;  // File > Open Aircraft first; empty: the trainer
  const char* caption;         // the item of Location > Special Starts
};

const ss_row_struct kSsRowsTable[] = {
    {"CarrierCatapult", {}, "Carrier Catapult"},
    // General Aviation above the chosen entry; in it Trainer Classic below the chosen Trainer.
    {"OnTheWater", {-1, 1, 0}, "On the Water"},
};

void PrintTo(const ss_row_struct& row, std::ostream* os) { *os << row.name; }

std::string ss_name(const ::testing::TestParamInfo<ss_row_struct>& info) {
  return info.param.name;
}

class SeaStarts : public ::testing::TestWithParam<ss_row_struct> {};

}  // namespace

TEST_P(SeaStarts, TheSimulatorDrawsThreeHundredFramesAndAnswersQuit) {
  const ss_row_struct& row = GetParam();
  acc_run_struct run("Aviorna", {TEST_MARS_TILES});
  ASSERT_TRUE(run.ok);
  ASSERT_TRUE(ACC_accept_language_chooser(run));
  run.interrupt = ACC_answer_boxes(run.program, std::string("sea_starts_") + row.name);
  ASSERT_TRUE(run.wait_until("the forward view", ss_forward_view));
  ASSERT_TRUE(ACC_frame_rate_warning_off(run));
  // Sets 18 (position), 1 (times) and 0 (frame rate), the lower rows first.
  ASSERT_TRUE(ACC_tick_for_file(run, {{78, 254}, {78, 668}, {78, 686}}));
  run.screen.move(512, 500);
  if (!row.open_rows.empty()) {
    ASSERT_TRUE(ACC_open_aircraft(run, row.open_rows));
  }

  const std::string data_file = run.program.tree() + "Data.out";
  acc_data_struct data;
  int msl = -1, rate = -1;
  auto read_rows = [&] {
    data = ACC_read_data(TEST_read_file(data_file));
    msl = data.column("__alt,ftmsl");
    rate = data.column("f-act,/sec");
    return msl >= 0 && rate >= 0 && !data.rows.empty();
  };
  ASSERT_TRUE(run.wait_until("the ticked sets' rows in the data file",
                             [&](const acc_image_struct&) { return read_rows(); }));
  ASSERT_TRUE(ACC_choose_menu(run, PROG_AVIORNA, {"Location", "Special Starts", row.caption}));
  run.screen.move(512, 500);

  // The rows from the first one at sea level on; a start that stood still would add none.
  size_t first_at_sea = 0;
  bool at_sea = false;
  const bool flew = run.wait_until(
      "300 rows of the start at sea level in the data file",
      [&](const acc_image_struct&) {
        if (!read_rows()) return false;
        at_sea = false;
        for (size_t k = 0; k < data.rows.size(); ++k)
          if (data.rows[k][msl] < kSsSeaLevelFt) {
            first_at_sea = k;
            at_sea = true;
            break;
          }
        return at_sea && data.rows.size() - first_at_sea >= kSsRows;
      },
      3.0 * kAccWaitLimitS);
  ASSERT_TRUE(flew) << (at_sea ? data.rows.size() - first_at_sea : 0) << " rows at sea level";
  for (size_t k = first_at_sea; k < data.rows.size(); ++k)
    EXPECT_LT(data.rows[k][msl], kSsSeaLevelFt) << "row " << k << " left the sea's level";
  std::printf("%s: %zu rows at sea level, the frame rate in the last %.1f /s\n", row.name,
              data.rows.size() - first_at_sea, data.rows.back()[rate]);

  ASSERT_TRUE(ACC_choose_menu(run, PROG_AVIORNA, {"File", "Quit"}));
  ASSERT_TRUE(run.wait_until("the program's end after File > Quit",
                             [&](const acc_image_struct&) { return !run.program.running(); },
                             kSsQuitLimitS));
  const int status = run.program.exit_status();
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "exit status " << status;
}

INSTANTIATE_TEST_SUITE_P(, SeaStarts, ::testing::ValuesIn(kSsRowsTable), ss_name);
