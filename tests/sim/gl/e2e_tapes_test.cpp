// Instrument specification files and the compass card in the running simulator: the trainer,
// rewritten with a compass in one slot and given a cut-short airspeed tape file of its own,
// starts with one warning naming that file; once it is dismissed the card shows the heading of
// the runway the flight starts on, and the log names the file.
#include <cmath>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "aircraft/files/acf_io.h"
#include "core/acf_struct.h"
#include "core/alert.h"
#include "core/flt_struct.h"
#include "core/mnw_struct.h"
#include "core/program.h"
#include "core/records_reset.h"
#include "core/ren_struct.h"
#include "io/version_check.h"
#include "shell/menu_commands.h"
#include "sim/aviorna_app.h"
#include "tests/sim/gl/e2e_harness.h"
#include "tests/support/global_guard.h"

namespace {

const e2e::program_row_struct kTsAviorna = {
    "Aviorna", PROG_AVIORNA, MENU_CMD_QUIT_AVIORNA, "Corvessa 8 Aviorna.prf", 0, WinMain};

const std::string kTsTrainerFolder = "/Aircraft/General Aviation/Trainer/";
const std::string kTsTrainer = kTsTrainerFolder + "Trainer.acf";
const std::string kTsAsi = "cockpit:standard six:airspeed:ASI_linear.txt";
constexpr int kTsSlot = 299;
constexpr int kTsCompass = 551;
constexpr float kTsX = 512.0f, kTsY = 200.0f;
// The card's window: the clear middle of the 64 x 64 mask, a little inside it.
constexpr int kTsBoxX1 = 512 - 14, kTsBoxX2 = 512 + 14;
constexpr int kTsBoxY1 = 200 - 9, kTsBoxY2 = 200 + 9;

void ts_set_text(char* field, size_t size, const std::string& text) {
  std::memset(field, 0, size);
  std::memcpy(field, text.data(), std::min(text.size(), size - 1));
}

// The generated trainer with a compass in slot kTsSlot, and a cut-short airspeed tape file beside
// it. Parent only.
void ts_prepare_trainer(const std::string& tree) {
  global_guard_class guard;
  const int saved_program = app_program;
  app_program = PROG_METEODESK;  // reads and writes the file as it is: no post-read steps
  ACF_reset_post_read_policy();
  app_path = tree + "/";
  clear_acf(0);
  ts_set_text(veh[0].path, sizeof(veh[0].path), tree + kTsTrainer);
  ts_set_text(veh[0].name, sizeof(veh[0].name), "Trainer.acf");
  ASSERT_EQ(IO_acf(0, 0, 1), 1);
  veh[0].ins_type[kTsSlot] = kTsCompass;
  veh[0].ins_x[kTsSlot] = kTsX;
  veh[0].ins_y[kTsSlot] = kTsY;
  veh[0].ins_size[kTsSlot] = 1.0f;
  veh[0].ins_specs[kTsSlot] = 0;
  ASSERT_EQ(IO_acf(1, 0, 1), 1);
  clear_acf(0);
  app_program = saved_program;
  ACF_reset_post_read_policy();
  std::string own = tree + kTsTrainerFolder + kTsAsi;
  for (char& c : own)
    if (c == ':') c = '/';
  std::filesystem::create_directories(std::filesystem::path(own).parent_path());
  TEST_write_file(own, "I\r\n750 version\r\n16 496 0");
}

// Pixels of the card's window that differ clearly between two pictures.
int ts_diff(const e2e::shot_struct& a, const e2e::shot_struct& b) {
  int n = 0;
  for (int y = kTsBoxY1; y <= kTsBoxY2; ++y)
    for (int x = kTsBoxX1; x <= kTsBoxX2; ++x) {
      const auto p = a.rgb(x, y), q = b.rgb(x, y);
      if (std::abs(p[0] - q[0]) + std::abs(p[1] - q[1]) + std::abs(p[2] - q[2]) > 24) ++n;
    }
  return n;
}

e2e::shot_struct ts_with_card;
int ts_alerts = 0;

class TapesEndToEnd : public e2e::EndToEndTest {
 protected:
  void prepare() {
    if (!death_folder_class::in_parent()) return;
    e2e::write_res(tree_, 0);
    ts_prepare_trainer(tree_);
  }
};

}  // namespace

TEST_F(TapesEndToEnd, BrokenAircraftFileWarnsOnceAndTheCompassShowsTheRunwayHeading) {
  prepare();
  auto child = [&] {
    version_check_set_server("127.0.0.1", 1);
    e2e::add("the warning opens",
             [] { return mnw.top_win == ALERT_WINDOW && have_done_first_update; },
             [] { ++ts_alerts; });
    e2e::add(
        "the warning names the aircraft's file", [] { return true; },
        [] {
          e2e::check(e2e::last_frame_showed(kTsAsi, 37), "the warning does not name " + kTsAsi);
          e2e::click_at(mnw.win_dx / 2, 18.0f);
        });
    e2e::add_shot(
        "the forward view with the compass",
        [] {
          // A second warning is counted and dismissed, so the run goes on to report it.
          if (mnw.top_win == ALERT_WINDOW) {
            ++ts_alerts;
            e2e::click_at(mnw.win_dx / 2, 18.0f);
            return false;
          }
          // The magnetic compass swings a while after the start before it settles.
          return have_done_first_update && mnw.top_win == 0 && mnw.totl_time > 6.0f &&
                 ren.view_type_act == MENU_CMD_VIEW_FORWARD;
        },
        [](const e2e::shot_struct& shot, const std::vector<e2e::drawn_string_struct>&) {
          e2e::check(veh[0].ins_type[kTsSlot] == kTsCompass, "the compass is not in its slot");
          // Runway 06: a magnetic heading near 60.
          const float off = std::fabs(std::remainder(flt[0].ind_compass - 60.0f, 360.0f));
          e2e::check(off < 20.0f, "the compass reads " + std::to_string(flt[0].ind_compass) +
                                      ", the magnetic heading is " +
                                      std::to_string(flt[0].psi_mag_act));
          ts_with_card = shot;
          veh[0].ins_type[kTsSlot] = -1;
        });
    e2e::add_shot(
        "the forward view without the compass", [] { return true; },
        [](const e2e::shot_struct& shot, const std::vector<e2e::drawn_string_struct>&) {
          const int d = ts_diff(ts_with_card, shot);
          e2e::check(d >= 20, "the card's window changed in only " + std::to_string(d) + " pixels");
          e2e::check(ts_alerts == 1, std::to_string(ts_alerts) + " warnings were shown");
        });
    e2e::reach_menu_bar(kTsAviorna.program);
    e2e::choose_from_menu_0(kTsAviorna.quit_command, "Quit");
    e2e::run_child(kTsAviorna, tree_);
  };
  EXPECT_EXIT(child(), ::testing::ExitedWithCode(0), "");
  const std::string error_out = TEST_read_file(tree_ + "/Error.out");
  size_t named = 0;
  for (size_t at = error_out.find("Instrument specification file " + kTsAsi);
       at != std::string::npos;
       at = error_out.find("Instrument specification file " + kTsAsi, at + 1))
    ++named;
  EXPECT_EQ(named, 1u) << error_out;
  EXPECT_FALSE(std::filesystem::exists(tree_ + "/" + e2e::kBoxFile))
      << TEST_read_file(tree_ + "/" + e2e::kBoxFile);
}
