// The controller is heard in the running simulator: the flight-plan window, filed to an airport
// no list holds, is answered by the controller's refusal opened with the trainer's call sign and
// tail number, and the caption shows it over the next frames; nothing is raised.
#include <filesystem>
#include <string>
#include <vector>

#include "core/atc_struct.h"
#include "core/mnw_struct.h"
#include "io/version_check.h"
#include "shell/menu_commands.h"
#include "shell/startwind.h"
#include "core/stl_struct.h"
#include "sim/aviorna_app.h"
#include "tests/sim/gl/e2e_harness.h"

namespace {

const e2e::program_row_struct kAtAviorna = {
    "Aviorna", PROG_AVIORNA, MENU_CMD_QUIT_AVIORNA, "Corvessa 8 Aviorna.prf", 0, WinMain};

constexpr int kAtFlightPlanWindow = 24;
// The arrival field of the flight-plan window: five bytes at (460, 255), six units a character.
constexpr float kAtArrivalX = 460.0f + 15.0f, kAtArrivalY = 259.0f;
// The generated trainer: call sign "Trainer", tail number N101TR.
const char* const kAtRefusal =
    "Trainer one zero one tango romeo I am unable to find an airport with that identifier.";

void at_tap(int key) {
  PLAT_push_us_key(key, PLAT_MOD_NONE, true);
  PLAT_push_us_key(key, PLAT_MOD_NONE, false);
}

bool at_flying() { return mnw.top_win == 0 && have_done_first_update && mnw.totl_time > 1.0f; }

void at_each_frame() {
  if (mnw.top_win == ALERT_WINDOW) e2e::problem("an alert was shown");
}

class AtcEndToEnd : public e2e::EndToEndTest {
 protected:
  void prepare() {
    if (!death_folder_class::in_parent()) return;
    e2e::write_res(tree_, 0);
    std::filesystem::remove(tree_ + "/Resources/Preferences/" + kAtAviorna.main_prefs);
  }
};

}  // namespace

TEST_F(AtcEndToEnd, FilingToAnUnknownAirportIsRefusedWithTheTrainersCallSign) {
  prepare();
  auto child = [&] {
    version_check_set_server("127.0.0.1", 1);
    e2e::state().each_frame = at_each_frame;
    // The ATC options window, which opens the flight-plan window for the pilot, is not built
    // yet; the script opens it as that window's first item does.
    e2e::add("flying", at_flying,
             [] { MACIBM_startwind(kAtFlightPlanWindow, "fram ATC"); });
    e2e::add("the flight-plan window is open",
             [] { return mnw.top_win == kAtFlightPlanWindow; },
             [] { e2e::click_at(kAtArrivalX, kAtArrivalY); });
    e2e::add("the arrival field has the keyboard", [] { return mnw.top_win == kAtFlightPlanWindow; },
             [] {
               for (int i = 0; i < 5; i++) at_tap(PLAT_KEY_BACKSPACE);
               for (char c : std::string("zzzz")) at_tap(c);
             });
    e2e::add("ZZZZ typed", [] { return std::string(fpl.arr_id_str) == "ZZZZ"; },
             [] { e2e::click_at(10.0f, mnw.win_dy - 10.0f); });
    e2e::add_shot(
        "the refusal on the caption",
        [] {
          return mnw.top_win == 0 && stl.verbal_timeout > mnw.real_time &&
                 MACIBM_frame_overlay().drawn;
        },
        [](const e2e::shot_struct&, const std::vector<e2e::drawn_string_struct>& strings) {
          e2e::check(stl.verbal_string.rfind(kAtRefusal, 0) == 0,
                     "the controller said: " + stl.verbal_string);
          bool shown = false;
          for (const e2e::drawn_string_struct& d : strings)
            shown = shown || d.text.rfind("Trainer one zero one tango romeo ", 0) == 0;
          e2e::check(shown, "the caption does not show the call opening");
        });
    e2e::reach_menu_bar(kAtAviorna.program);
    e2e::choose_from_menu_0(kAtAviorna.quit_command, "Quit");
    e2e::run_child(kAtAviorna, tree_);
  };
  EXPECT_EXIT(child(), ::testing::ExitedWithCode(0), "");
  const std::string error_out = TEST_read_file(tree_ + "/Error.out");
  // An alert writes its source as "file: ..., line: ..." to the log.
  EXPECT_EQ(error_out.find(", line: "), std::string::npos) << error_out;
  EXPECT_EQ(error_out.find("ATC:"), std::string::npos) << error_out;
}
