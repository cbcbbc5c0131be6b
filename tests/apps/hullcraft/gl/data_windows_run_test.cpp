// The data windows run whole on a generated tree, driven by input events: the trainer's
// maximum engine power raised by its last digit in window 604 and one flap detent added in
// window 616, saved; the stored file differs in exactly those two fields (and what the editor
// derives), the simulator's aircraft reader takes it without an alert, and the saved aircraft
// flies.
#include <sys/wait.h>

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "aircraft/files/acf_io.h"
#include "apps/hullcraft/hullcraft_app.h"
#include "apps/hullcraft/hullcraft_docs.h"
#include "apps/hullcraft/stg_struct.h"
#include "core/acf_struct.h"
#include "core/alert.h"
#include "core/hl_types.h"
#include "core/program.h"
#include "core/records_reset.h"
#include "hullcraft_test_paths.h"
#include "tests/apps/hullcraft/gl/acf_file_diff.h"
#include "tests/sim/gl/e2e_harness.h"
#include "tests/support/global_guard.h"
#include "tests/support/global_guard_aircraft.h"

namespace {

using namespace e2e;

// Row that run_child starts the program from, with its quit command, its preferences file and its
// entry point. The count 2185 is the byte size hullcraft_flows_test.cpp asserts for that
// preferences file.
const program_row_struct kDwrRow = {"Hullcraft", PROG_HULLCRAFT, HC_CMD_QUIT,
                                    "Corvessa 8 Hullcraft.prf", 2185, WinMain};
// Kept with slashes so it can be appended to tree_ for plain file access; the flight command at
// the end needs the colon form and converts it.
const std::string kDwrTrainer = "Aircraft/General Aviation/Trainer/Trainer.acf";

// Values the trainer had before any click. They exist only in the child process, so the parent
// gets them through data_run_expect.txt.
struct dwr_plan_struct {
  float power0 = 0;
  int detents0 = 0;
};
dwr_plan_struct& dwr_plan() {
  static dwr_plan_struct p;
  return p;
}

// Zeroes the whole field first and copies at most size - 1 bytes, so the text stays terminated and
// no tail of a longer old name remains. A field of 4 given "Trainer" holds "Tra" and a zero.
void dwr_set_text(char* field, size_t size, const std::string& text) {
  std::memset(field, 0, size);
  std::memcpy(field, text.data(), std::min(text.size(), size - 1));
}

// Being on top is not enough for a click: the window must also have had its first update.
bool dwr_open(int w) { return mnw.top_win == w && have_done_first_update; }

// Queues two steps, because the menu has to be open before its item can be clicked. The first
// clicks the title of the menu that holds the code, the second the item itself.
void dwr_menu(int code, const std::string& what) {
  add("menu bar for " + what, [] { return MACIBM_frame_overlay().bar; }, [code, what] {
    for (int m = 0; m < static_cast<int>(menu.size()); ++m)
      if (item_with_code(m, code) >= 0) {
        // Return at the first menu with the code; falling out of the loop means that no menu has
        // it, which fails the step.
        click_title(m);
        return;
      }
    check(false, "no menu holds " + what);
  });
  add("menu open for " + what, [] { return mnw.menu_up >= 0; }, [code, what] {
    const int i = item_with_code(mnw.menu_up, code);
    check(i >= 0, "no menu item " + what);
    // A failed lookup gives a negative index, which must not reach click_item.
    if (i >= 0) click_item(mnw.menu_up, i);
  });
}

// A function-local static, so that the captureless alert callback can append to it.
std::vector<alert_report_struct>& dwr_alerts() {
  static std::vector<alert_report_struct> a;
  return a;
}

// The offset counts from the start of the aircraft record, so the file header is added. A file too
// short to hold the value gives 0 instead of reading past its end.
float dwr_file_float(const std::string& file, size_t offset) {
  float f = 0;
  if (file.size() >= HC_ACF_FILE_HEADER + offset + sizeof(f))
    std::memcpy(&f, file.data() + HC_ACF_FILE_HEADER + offset, sizeof(f));
  return f;
}

// Integer twin of dwr_file_float, with the same offset rule and the same 0 for a short file.
int dwr_file_int(const std::string& file, size_t offset) {
  int i = 0;
  if (file.size() >= HC_ACF_FILE_HEADER + offset + sizeof(i))
    std::memcpy(&i, file.data() + HC_ACF_FILE_HEADER + offset, sizeof(i));
  return i;
}

}  // namespace

using DataWindowsRun = EndToEndTest;

// The child process does the clicking and saving; the parent then compares the file before and
// after, reads it with the simulator's reader and flies it. Nothing the child changes in memory
// comes back, only files in tree_.
TEST_F(DataWindowsRun, PowerDigitAndFlapDetentSavedReadAndFlown) {
  // A death-test child may run this body again from the top, so the tree is built in the parent
  // only.
  if (death_folder_class::in_parent()) write_res(tree_, 0);
  auto child = [&] {
    reach_menu_bar(PROG_HULLCRAFT);
    add("the trainer opened", [] { return mnw.top_win == 0 && MACIBM_frame_overlay().drawn; },
        [] {
          dwr_set_text(veh[0].name, sizeof(veh[0].name), "Trainer.acf");
          dwr_set_text(veh[0].path, sizeof(veh[0].path), app_path + kDwrTrainer);
          check(read_acf(1, 0) == 1, "the trainer did not open");
          // Noted before the first click, since later steps compare against these originals.
          dwr_plan().power0 = veh[0].power_max;
          dwr_plan().detents0 = veh[0].flap_detents;
          check(veh[0].flap_detents < 9, "no room for another detent");
        });
    dwr_menu(604, "the engine window");
    add("window 604", [] { return dwr_open(604); },
        [] { click_at(62.0f, mnw.win_dy - 38.0f); });  // its first tab
    add("the first tab", [] { return dwr_open(604) && stg.engnW_tab == 0; },
        [] { click_at(400.0f + 60.0f + 5.0f, 665.0f + 8.0f); });  // power's last digit, up
    add("power up", [] { return dwr_open(604) && veh[0].power_max != dwr_plan().power0; }, [] {
      // Exact comparison works here because the expected value is the same single-precision sum,
      // power0 + 0.01f.
      check(veh[0].power_max == dwr_plan().power0 + 0.01f,
            "power " + std::to_string(veh[0].power_max));
      // A click in the window's top left corner; the save steps below need top_win back at 0.
      click_at(16.0f, mnw.win_dy - 10.0f);
    });
    dwr_menu(616, "the controls window");
    add("window 616", [] { return dwr_open(616); },
        [] { click_at(62.0f, mnw.win_dy - 38.0f); });
    add("the controls tab", [] { return dwr_open(616) && stg.contW_tab == 0; },
        [] { click_at(645.0f + 5.0f, 415.0f + 8.0f); });  // the detent count, up
    add("one more detent",
        [] { return dwr_open(616) && veh[0].flap_detents != dwr_plan().detents0; }, [] {
          check(veh[0].flap_detents == dwr_plan().detents0 + 1,
                "detents " + std::to_string(veh[0].flap_detents));
          click_at(16.0f, mnw.win_dy - 10.0f);
        });
    dwr_menu(HC_CMD_SAVE, "Save Aircraft");
    add("the save is done",
        [] {
          // A save may end in an alert or go straight back to the main screen, so both count as
          // done and the action dismisses an alert if there is one.
          return (mnw.top_win == ALERT_WINDOW && have_done_first_update) ||
                 (mnw.top_win == 0 && MACIBM_frame_overlay().drawn && stg.acf_mod == 0);
        },
        [] {
          if (mnw.top_win == ALERT_WINDOW) press_return();
        });
    add("saved", [] { return mnw.top_win == 0 && stg.acf_mod == 0; }, [this] {
      if (FILE* f = std::fopen((tree_ + "/data_run_expect.txt").c_str(), "w")) {
        // Nine significant digits bring a 32-bit float back exactly, which the equality checks on
        // power0 in the parent rely on.
        std::fprintf(f, "%.9g %d\n", dwr_plan().power0, dwr_plan().detents0);
        std::fclose(f);
      }
      PLAT_push_quit();
    });
    run_child(kDwrRow, tree_);
  };
  const std::string trainer_file = tree_ + "/" + kDwrTrainer;
  // Must be read before the child runs, because the child saves over this same file.
  const std::string before = TEST_read_file(trainer_file);
  EXPECT_EXIT(child(), ::testing::ExitedWithCode(0), "");

  float power0 = 0;
  int detents0 = 0;
  {
    FILE* f = std::fopen((tree_ + "/data_run_expect.txt").c_str(), "r");
    // The child writes this file only after a completed save, so without it there is nothing to
    // compare.
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(std::fscanf(f, "%g %d", &power0, &detents0), 2);
    std::fclose(f);
  }
  const std::string after = TEST_read_file(trainer_file);
  const size_t power_at = offsetof(veh_image_struct, power_max);
  const size_t detents_at = offsetof(veh_image_struct, flap_detents);
  EXPECT_EQ(dwr_file_float(before, power_at), power0);
  EXPECT_EQ(dwr_file_float(after, power_at), power0 + 0.01f);
  EXPECT_EQ(dwr_file_int(before, detents_at), detents0);
  EXPECT_EQ(dwr_file_int(after, detents_at), detents0 + 1);
  {
    // Besides the two fields: what the editor derives, and what settling the aircraft on its
    // gear while the windows were open gives.
    const std::set<std::string> settled = {"h_eqlbm", "the_eqlbm", "stat_def", "x_nodef",
                                           "y_nodef", "z_nodef",   "dihednow"};
    const std::set<std::string> other =
        hc_acf_other_differences(before, after, [&](size_t i) {
          // The index i counts from the start of the file, while field offsets count from the
          // start of the record.
          const size_t body = i - HC_ACF_FILE_HEADER;
          if (body >= power_at && body < power_at + 4) return true;
          if (body >= detents_at && body < detents_at + 4) return true;
          const std::string field = hc_acf_field_at(body);
          // Compares the last word of the field's description. Without a space rfind returns npos,
          // npos + 1 wraps to 0 and the whole string is used.
          return settled.count(field.substr(field.rfind(' ') + 1)) > 0;
        });
    std::string named;
    for (const std::string& o : other) named += o + "; ";
    EXPECT_TRUE(other.empty()) << "other fields differ: " << named;
  }
  // The simulator's aircraft reader on the saved file, without an alert.
  {
    // Declared before the globals are touched, since this block runs in the test process itself
    // and not in a child.
    global_guard_class guard;
    app_program = PROG_AVIORNA;
    app_path = tree_ + "/";
    dwr_alerts().clear();
    MACIBM_set_alert_display([](const alert_report_struct& r) { dwr_alerts().push_back(r); });
    // Emptied first, so that the detent count checked below can only come from the file.
    clear_acf(0);
    dwr_set_text(veh[0].path, sizeof(veh[0].path), tree_ + "/" + kDwrTrainer);
    EXPECT_EQ(IO_acf(0, 0, 0), 1);
    EXPECT_EQ(veh[0].flap_detents, detents0 + 1);
    for (const alert_report_struct& a : dwr_alerts()) ADD_FAILURE() << "alert: " << a.lines[0];
  }
  // The simulator flies it: ten seconds from a runway start stay finite.
  {
    std::string stored = kDwrTrainer;
    std::replace(stored.begin(), stored.end(), '/', ':');
    const std::string log = tree_ + "/saved_flight.txt";
    // The quotes are needed for the space in "General Aviation". Both output streams go to the
    // log, which the failure message prints.
    const std::string command = std::string("'") + HC_SAVED_FLIGHT_EXE + "' '" + tree_ + "/' '" +
                                stored + "' >'" + log + "' 2>&1";
    const int status = std::system(command.c_str());
    // The value from system is a wait status, so the exit code is meaningful only once WIFEXITED
    // holds.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << "status " << status << ": " << TEST_read_file(log);
  }
}
