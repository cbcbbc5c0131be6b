// The pilot talks to ATC through the options window in the running simulator, with keys only:
// Enter opens it, the arrows pick "Get ATIS...", Enter opens the list of towered fields, the
// arrows pick San Bernardino and Enter plays its broadcast; then "File flight plan" opens the
// flight-plan window, the plan is filed to KSBD, and "would like to pick up my flight plan" is
// answered with the clearance within the next seconds. Nothing is raised.
#include <filesystem>
#include <string>
#include <vector>

#include "core/atc_struct.h"
#include "core/mnw_struct.h"
#include "core/msc_struct.h"
#include "core/nav_data_struct.h"
#include "core/stl_struct.h"
#include "io/version_check.h"
#include "shell/menu_commands.h"
#include "sim/aviorna_app.h"
#include "sim/windows/windows.h"
#include "tests/sim/gl/e2e_harness.h"

namespace {

const e2e::program_row_struct kAoProgram = {
    "Aviorna", PROG_AVIORNA, MENU_CMD_QUIT_AVIORNA, "Corvessa 8 Aviorna.prf", 0, WinMain};

// The number mnw.top_win holds while the flight-plan window is in front.
constexpr int kAoFlightPlanWindow = 24;
// Five characters of six units start at x = 460, so 15 units in is the middle of the arrival
// field.
constexpr float kAoArrivalX = 460.0f + 15.0f, kAoArrivalY = 259.0f;

void ao_tap(int key) {
  PLAT_push_us_key(key, PLAT_MOD_NONE, true);
  PLAT_push_us_key(key, PLAT_MOD_NONE, false);
}
// Moves the selection row from where it is to `row` with the arrow keys.
void ao_arrows_to_row(int row) {
  // The taps are counted from the row selected on entry, one per row with blank separators
  // included: from row 0 to row 2 is two Downs. On the right row already, neither loop sends
  // anything.
  for (int j = atc.sel_j; j < row; j++) ao_tap(PLAT_KEY_DOWN);
  for (int j = atc.sel_j; j > row; j--) ao_tap(PLAT_KEY_UP);
}
bool ao_flying() { return mnw.top_win == 0 && have_done_first_update && mnw.totl_time > 1.0f; }
void ao_each_frame() {
  if (mnw.top_win == ALERT_WINDOW) e2e::problem("an alert was shown");
}
// San Bernardino's place in the list of towered fields of the region.
int ao_ksbd_place() {
  // Counts only the airports use_apt accepts, so the result is a position in the list, not an
  // index into vec_apt: with three accepted airports before KSBD it is 3. Returns -1 when KSBD is
  // not among them.
  int place = 0;
  const int saved = atc.menu_level;
  // use_apt is asked at level 1, the level of the ATIS list, and the real level is put back before
  // returning, because the script's conditions read it.
  atc.menu_level = 1;
  int found = -1;
  for (size_t a = 0; a < vec_apt.size() && found < 0; a++) {
    if (!use_apt(static_cast<int>(a))) continue;
    // The length is bounded by APT_ID_CHARS because an identifier may fill its array with no
    // terminating zero.
    if (std::string(vec_apt[a].apt_id, strnlen(vec_apt[a].apt_id, APT_ID_CHARS)) == "KSBD") found = place;
    place++;
  }
  atc.menu_level = saved;
  return found;
}
// A match anywhere in the caption is enough; a caller that needs the words at the start checks
// that itself.
bool ao_said(const char* start) { return stl.verbal_string.rfind(start, 0) == 0 || stl.verbal_string.find(start) != std::string::npos; }

class AtcOptionsEndToEnd : public e2e::EndToEndTest {
 protected:
  void prepare() {
    // A death test may re-run the test body in the child process, so only the parent prepares the
    // tree.
    if (!death_folder_class::in_parent()) return;
    e2e::write_res(tree_, 0);
    std::filesystem::remove(tree_ + "/Resources/Preferences/" + kAoProgram.main_prefs);
  }
};

}  // namespace

TEST_F(AtcOptionsEndToEnd, AtisThenAFiledPlanIsClearedThroughTheWindow) {
  prepare();
  auto child = [&] {
    // The loopback address keeps the version check from reaching any outside server.
    version_check_set_server("127.0.0.1", 1);
    e2e::state().each_frame = ao_each_frame;
    e2e::add("flying", ao_flying, [] { ao_tap(PLAT_KEY_RETURN); });
    e2e::add("the window is up", [] { return atc.menu_up == 1 && atc.menu_level == 0; },
             [] {
               ao_arrows_to_row(2);
             });
    e2e::add("Get ATIS... selected", [] { return atc.sel_j == 2; }, [] { ao_tap(PLAT_KEY_RETURN); });
    e2e::add("the ATIS list is up", [] { return atc.menu_up == 1 && atc.menu_level == 1; },
             [] {
               const int place = ao_ksbd_place();
               // The list is walked as columns of 30 rows, so 180 places are six columns.
               if (place < 0 || place >= 180) e2e::problem("KSBD is not in the ATIS list");
               // Place 67 takes two Rights (67 / 30) and then goes to row 7 (67 % 30). The Rights
               // assume the list opens on column 0.
               for (int c = 0; c < place / 30; c++) ao_tap(PLAT_KEY_RIGHT);
               ao_arrows_to_row(place % 30);
             });
    e2e::add("KSBD selected", [] {
               const int place = ao_ksbd_place();
               return atc.sel_i == place / 30 && atc.sel_j == place % 30;
             },
             [] { ao_tap(PLAT_KEY_RETURN); });
    e2e::add_shot(
        "the broadcast on the caption",
        [] { return atc.menu_up == 0 && ao_said("San Bernardino International information"); },
        [](const e2e::shot_struct&, const std::vector<e2e::drawn_string_struct>&) {
          // Stricter than the wait above: the broadcast must open with these words.
          e2e::check(stl.verbal_string.rfind("San Bernardino International information", 0) == 0,
                     "the broadcast said: " + stl.verbal_string);
        });
    e2e::add("broadcast heard", [] { return true; }, [] { ao_tap(PLAT_KEY_RETURN); });
    e2e::add("the window is up again", [] { return atc.menu_up == 1 && atc.menu_level == 0; },
             [] { ao_arrows_to_row(0); });
    e2e::add("File flight plan selected", [] { return atc.sel_j == 0; },
             [] { ao_tap(PLAT_KEY_RETURN); });
    e2e::add("the flight-plan window is open", [] { return mnw.top_win == kAoFlightPlanWindow; },
             [] { e2e::click_at(kAoArrivalX, kAoArrivalY); });
    // The condition repeats the previous one; the step exists to keep the click that focuses the
    // field apart from the typing.
    e2e::add("the arrival field has the keyboard", [] { return mnw.top_win == kAoFlightPlanWindow; },
             [] {
               // Five Backspaces empty the five-character field whatever it held.
               for (int i = 0; i < 5; i++) ao_tap(PLAT_KEY_BACKSPACE);
               for (char c : std::string("ksbd")) ao_tap(c);
             });
    // Typed in lower case, the identifier is expected in capitals. The click near the window's top
    // left corner then closes it, and the next step waits for both the closing and the filed plan.
    e2e::add("KSBD typed", [] { return std::string(fpl.arr_id_str) == "KSBD"; },
             [] { e2e::click_at(10.0f, mnw.win_dy - 10.0f); });
    e2e::add("filed", [] { return mnw.top_win == 0 && fpl.onfile == 1; },
             [] { ao_tap(PLAT_KEY_RETURN); });
    // Row 5 is blank in the main list when fpl is in its default state, so this step has to follow
    // the filing.
    e2e::add("the window is up to pick the plan up",
             [] { return atc.menu_up == 1 && atc.menu_level == 0; }, [] { ao_arrows_to_row(5); });
    e2e::add("pick-up selected", [] { return atc.sel_j == 5; }, [] { ao_tap(PLAT_KEY_RETURN); });
    e2e::add_shot(
        "the clearance on the caption", [] { return fpl.activated == 1 && ao_said("cleared as filed"); },
        [](const e2e::shot_struct&, const std::vector<e2e::drawn_string_struct>& strings) {
          // The simulator's state alone is not enough: the phrase must stand whole within one
          // string drawn in that frame.
          bool shown = false;
          for (const e2e::drawn_string_struct& d : strings)
            shown = shown || d.text.find("cleared as filed") != std::string::npos;
          e2e::check(shown, "the caption does not show the clearance: " + stl.verbal_string);
        });
    e2e::reach_menu_bar(kAoProgram.program);
    e2e::choose_from_menu_0(kAoProgram.quit_command, "Quit");
    // The steps above are only queued until this call runs the program, so it comes last.
    e2e::run_child(kAoProgram, tree_);
  };
  // The run happens in a child process, so its globals are lost to the parent, which judges it by
  // the exit code and the log left on disk.
  EXPECT_EXIT(child(), ::testing::ExitedWithCode(0), "");
  const std::string error_out = TEST_read_file(tree_ + "/Error.out");
  // An alert logs its source with ", line: ", so this also catches one that the per-frame check
  // missed.
  EXPECT_EQ(error_out.find(", line: "), std::string::npos) << error_out;
  EXPECT_EQ(error_out.find("ATC:"), std::string::npos) << error_out;
}
