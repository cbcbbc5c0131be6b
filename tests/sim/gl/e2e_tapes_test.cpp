// Instrument specification files and the compass card in the running simulator: the trainer,
// rewritten with a compass in one slot and given a cut-short airspeed tape file of its own,
// starts with one warning naming that file; once it is dismissed the card shows the heading of
// the runway the flight starts on, and the log names the file.
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "core/alert.h"
#include "core/flt_struct.h"
#include "core/mnw_struct.h"
#include "tests/sim/gl/e2e_panel_run.h"

namespace {

const std::string kTsAsi = "cockpit:standard six:airspeed:ASI_linear.txt";
constexpr int kTsSlot = 299;
constexpr int kTsCompass = 551;
constexpr float kTsX = 512.0f, kTsY = 200.0f;
// The card's window: the clear middle of the 64 x 64 mask, a little inside it.
constexpr int kTsBoxX1 = 512 - 14, kTsBoxX2 = 512 + 14;
constexpr int kTsBoxY1 = 200 - 9, kTsBoxY2 = 200 + 9;

// Pixels of the card's window that differ clearly between two pictures.
int ts_diff(const e2e::shot_struct& a, const e2e::shot_struct& b) {
  return e2e::changed_pixels(a, b, kTsBoxX1, kTsBoxY1, kTsBoxX2 + 1, kTsBoxY2 + 1);
}

e2e::shot_struct ts_with_card;
int ts_alerts = 0;

// The generated trainer with a compass in slot kTsSlot, and a cut-short airspeed tape file beside
// it.
class TapesEndToEnd : public e2e::PanelEndToEndTest {
 protected:
  void prepare() {
    prepare_trainer({{kTsSlot, kTsCompass, kTsX, kTsY}});
    if (!death_folder_class::in_parent() || HasFatalFailure()) return;
    std::string own = tree_ + e2e::kPanelTrainerFolder + kTsAsi;
    for (char& c : own)
      if (c == ':') c = '/';
    std::filesystem::create_directories(std::filesystem::path(own).parent_path());
    TEST_write_file(own, "I\r\n750 version\r\n16 496 0");
  }
};

}  // namespace

TEST_F(TapesEndToEnd, BrokenAircraftFileWarnsOnceAndTheCompassShowsTheRunwayHeading) {
  prepare();
  auto child = [&] {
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
    e2e::quit_and_run(tree_);
  };
  EXPECT_EXIT(child(), ::testing::ExitedWithCode(0), "");
  const std::string error_out = TEST_read_file(tree_ + "/Error.out");
  size_t named = 0;
  for (size_t at = error_out.find("Instrument specification file " + kTsAsi);
       at != std::string::npos;
       at = error_out.find("Instrument specification file " + kTsAsi, at + 1))
    ++named;
  EXPECT_EQ(named, 1u) << error_out;
  e2e::expect_no_box(tree_);
}
