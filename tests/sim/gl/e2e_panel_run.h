// Whole-program runs of the simulator with instruments put on the trainer's panel: the generated
// trainer rewritten with chosen slots filled, the start into the forward view, the Trainer Classic
// opened through the aircraft browser, the Space Shuttle approach started from the menu, the panel
// recorder that reads what a frame drew, clicks at screen points, pictures compared pixel by
// pixel, and the quit through the menu that ends each run.
#pragma once
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "aircraft/files/acf_io.h"
#include "core/acf_struct.h"
#include "core/alert.h"
#include "core/flt_struct.h"
#include "core/geo_convert.h"
#include "core/mnw_struct.h"
#include "core/nav_struct.h"
#include "core/program.h"
#include "core/records_reset.h"
#include "core/ren_struct.h"
#include "core/win_ids.h"
#include "io/version_check.h"
#include "panel/avionics/shuttle_guidance.h"
#include "shell/menu_commands.h"
#include "sim/aviorna_app.h"
#include "tests/sim/gl/e2e_harness.h"
#include "tests/support/global_guard.h"
#include "tests/support/panel/panel_recorder.h"

namespace e2e {

inline const program_row_struct kPanelAviorna = {
    "Aviorna", PROG_AVIORNA, MENU_CMD_QUIT_AVIORNA, "Corvessa 8 Aviorna.prf", 0, WinMain};

inline const std::string kPanelTrainerFolder = "/Aircraft/General Aviation/Trainer/";

// An instrument put on the panel: its slot, its type and its centre (screen pixels, y up).
struct panel_slot_struct {
  int slot, type;
  float x, y;
};

// What becomes of the trainer's own instruments when a test puts its own on the panel.
enum own_panel_enum { OWN_PANEL_CLEARED, OWN_PANEL_KEPT };

// The generated trainer in `tree` with `slots` filled (full size, no specification of their own)
// on its own panel, which is cleared first unless `own` keeps it, written back by the aircraft
// writer as it was read: no post-read steps. `on_read` may check the record as read; a fatal
// failure there leaves the file as it was. Parent only.
inline void write_trainer_slots(const std::string& tree,
                                const std::vector<panel_slot_struct>& slots,
                                const std::function<void()>& on_read = {},
                                own_panel_enum own = OWN_PANEL_CLEARED) {
  global_guard_class guard;
  const int saved_program = app_program;
  app_program = PROG_METEODESK;  // reads and writes the file as it is: no post-read steps
  ACF_reset_post_read_policy();
  app_path = tree + "/";
  clear_acf(0);
  const std::string path = tree + kPanelTrainerFolder + "Trainer.acf";
  std::snprintf(veh[0].path, sizeof veh[0].path, "%s", path.c_str());
  std::snprintf(veh[0].name, sizeof veh[0].name, "%s", "Trainer.acf");
  ASSERT_EQ(IO_acf(0, 0, 1), 1);
  if (on_read) {
    on_read();
    if (::testing::Test::HasFatalFailure()) return;
  }
  // A cleared panel leaves the test's instruments the only ones drawn.
  if (own == OWN_PANEL_CLEARED)
    for (int s = 0; s < ACF_PANEL_INS; ++s) veh[0].ins_type[s] = -1;
  for (const panel_slot_struct& s : slots) {
    veh[0].ins_type[s.slot] = s.type;
    veh[0].ins_x[s.slot] = s.x;
    veh[0].ins_y[s.slot] = s.y;
    veh[0].ins_size[s.slot] = 1.0f;
    veh[0].ins_specs[s.slot] = 0;
  }
  ASSERT_EQ(IO_acf(1, 0, 1), 1);
  clear_acf(0);
  app_program = saved_program;
  ACF_reset_post_read_policy();
}

// A run on a tree whose trainer carries the test's instruments.
class PanelEndToEndTest : public EndToEndTest {
 protected:
  // In the parent: the resolution file (English, 1024 x 768) and the trainer with `slots`.
  void prepare_trainer(const std::vector<panel_slot_struct>& slots,
                       const std::function<void()>& on_read = {},
                       own_panel_enum own = OWN_PANEL_CLEARED) {
    if (!death_folder_class::in_parent()) return;
    write_res(tree_, 0);
    write_trainer_slots(tree_, slots, on_read, own);
  }
};

// The main view looking forward, a second after the first frame was shown.
inline bool in_forward_view() {
  return have_done_first_update && mnw.top_win == 0 && mnw.totl_time > 1.0f &&
         ren.view_type_act == MENU_CMD_VIEW_FORWARD;
}

inline void wait_for_forward_view() { add("the forward view after start-up", in_forward_view); }

// The generated Trainer Classic's tail number (tools/datagen).
inline const std::string kClassicTail = "N42TC";

// The aircraft browser shows `name` in the frame just drawn.
inline bool browser_lists(const std::string& name) {
  if (mnw.top_win != OPENSAVE_WIN_OPEN || !have_done_first_update) return false;
  for (const drawn_string_struct& d : state().last_pass)
    if (d.text == name) return true;
  return false;
}

// Clicks the browser's entry `name` where the last frame drew it, as a person aims at the text
// (the drawn position is on the screen, a click is placed in the open window).
inline void click_listed(const std::string& name) {
  for (const drawn_string_struct& d : state().last_pass)
    if (d.text == name) return click_at(d.x - mnw.win_x + 10.0f, d.y - mnw.win_y + 4.0f);
  problem("the browser did not draw " + name);
}

// The Trainer Classic opened as a person would: Open Aircraft from the menu bar, then its folders
// and its file clicked in the aircraft browser.
inline void open_classic_from_browser() {
  reach_menu_bar(kPanelAviorna.program);
  choose_from_menu_0(MENU_CMD_OPEN_AIRCRAFT, "Open Aircraft");
  static const struct {
    const char* what;
    const char* entry;
  } kSteps[] = {{"the aircraft folder listed", "General Aviation"},
                {"the general-aviation folder listed", "Trainer Classic"},
                {"the Classic's folder listed", "Trainer Classic.acf"}};
  for (const auto& s : kSteps) {
    const std::string entry = s.entry;
    add(s.what, [entry] { return browser_lists(entry); }, [entry] { click_listed(entry); });
  }
}

// The Classic loaded, in the forward view a second after start-up.
inline bool classic_in_forward_view() {
  return mnw.top_win == 0 && have_done_first_update && mnw.totl_time > 1.0f &&
         std::string(veh[0].tailnum) == kClassicTail && ren.view_type_act == MENU_CMD_VIEW_FORWARD;
}

// The orbiter's approach map: its slot on the forward panel.
inline constexpr int kOrbiterMapSlot = 1;

// The orbiter flying with its forward panel, the approach map on it and the GPS steering.
inline bool orbiter_flying() {
  return mnw.top_win == 0 && have_done_first_update && veh[0].ins_type[kOrbiterMapSlot] == 231 &&
         nav.gps_type == 1;
}

// When the orbiter was first seen flying (the run's seconds).
inline float orbiter_flying_since = 0.0f;

// From the forward view: the Space Shuttle approach chosen from the menu, the start's advice read
// and closed with a click, then the orbiter flying; `on_flying` runs in that frame.
inline void start_shuttle_approach(std::function<void()> on_flying = {}) {
  add("the Space Shuttle approach chosen", in_forward_view,
      [] { APP_handlemenu(MENU_CMD_START_SHUTTLE_FINAL); });
  add(
      "the start's advice is read and closed", [] { return mnw.top_win == ALERT_WINDOW; },
      [] { click_at(mnw.win_dx / 2, 18.0f); });
  add("the orbiter flies", orbiter_flying, [on_flying] {
    orbiter_flying_since = mnw.totl_time;
    if (on_flying) on_flying();
  });
}

// A second of flight since the orbiter was first seen flying.
inline bool orbiter_flown_a_second() {
  return orbiter_flying() && mnw.totl_time > orbiter_flying_since + 1.0f;
}

// The approach worked from the destination and where the orbiter is now; false when there is no
// destination.
inline bool orbiter_approach_here(orb_approach_struct* out) {
  orb_dest_struct d;
  if (!ORB_destination(&d)) return false;
  double x = 0, y = 0, z = 0;
  xdob_xyz_with_latlonel(&x, &y, &z, d.lat, d.lon, d.ele_m);
  *out = ORB_approach(static_cast<float>(x - flt[0].dob_x), static_cast<float>(z - flt[0].dob_z),
                      d.psi_rwy_deg, d.half_len_m);
  return true;
}

// The child's recorder, forwarding to the real drawing; cleared by a step so the next step sees
// exactly one frame.
inline panel_recorder_class* panel_rec = nullptr;

// Starts the recorder (once `ready` holds), then lets one frame be drawn.
inline void fresh_panel_frame(const std::string& what,
                              std::function<bool()> ready = [] { return true; }) {
  add(what + ": recorder cleared", std::move(ready), [] {
    if (!panel_rec) panel_rec = new panel_recorder_class(true);
    panel_rec->clear();
  });
}

inline void remove_panel_recorder() {
  add("recorder removed", [] { return true; }, [] {
    delete panel_rec;
    panel_rec = nullptr;
  });
}

// A click at a screen point (the main view's origin is the screen's).
inline void click_on_screen(float x, float y) { click_at(x - mnw.win_x, y - mnw.win_y); }

// Pixels of the screen box [x0, x1) x [y0, y1) that differ clearly between two pictures.
inline int changed_pixels(const shot_struct& a, const shot_struct& b, int x0, int y0, int x1,
                          int y1) {
  int n = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      const auto p = a.rgb(x, y), q = b.rgb(x, y);
      if (std::abs(p[0] - q[0]) + std::abs(p[1] - q[1]) + std::abs(p[2] - q[2]) > 24) ++n;
    }
  return n;
}

// Quit from the menu, then the run itself, with the update check pointed at a closed local port.
[[noreturn]] inline void quit_and_run(const std::string& tree) {
  version_check_set_server("127.0.0.1", 1);
  reach_menu_bar(kPanelAviorna.program);
  choose_from_menu_0(kPanelAviorna.quit_command, "Quit");
  run_child(kPanelAviorna, tree);
}

// In the parent after a run: every file the run looked for was found.
inline void expect_nothing_missing(const std::string& tree) {
  const std::string error_out = TEST_read_file(tree + "/Error.out");
  EXPECT_EQ(error_out.find("ould not open"), std::string::npos) << error_out;
}

// In the parent after a run: no message box was shown (none ended the run).
inline void expect_no_box(const std::string& tree) {
  EXPECT_FALSE(std::filesystem::exists(tree + "/" + kBoxFile))
      << TEST_read_file(tree + "/" + kBoxFile);
}

}  // namespace e2e
