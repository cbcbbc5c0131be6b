// Whole-program runs of the simulator with instruments put on the trainer's panel: the generated
// trainer rewritten with chosen slots filled, the start into the forward view, the panel recorder
// that reads what a frame drew, clicks at screen points, pictures compared pixel by pixel, and
// the quit through the menu that ends each run.
#pragma once
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "aircraft/files/acf_io.h"
#include "core/acf_struct.h"
#include "core/mnw_struct.h"
#include "core/program.h"
#include "core/records_reset.h"
#include "core/ren_struct.h"
#include "io/version_check.h"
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

// The generated trainer in `tree` with its own panel cleared and `slots` filled (full size, no
// specification of their own), written back by the aircraft writer as it was read: no post-read steps. `on_read` may
// check the record as read; a fatal failure there leaves the file as it was. Parent only.
inline void write_trainer_slots(const std::string& tree,
                                const std::vector<panel_slot_struct>& slots,
                                const std::function<void()>& on_read = {}) {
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
  // The trainer's own panel is cleared: the test's instruments are the only ones drawn.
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
                       const std::function<void()>& on_read = {}) {
    if (!death_folder_class::in_parent()) return;
    write_res(tree_, 0);
    write_trainer_slots(tree_, slots, on_read);
  }
};

// The main view looking forward, a second after the first frame was shown.
inline bool in_forward_view() {
  return have_done_first_update && mnw.top_win == 0 && mnw.totl_time > 1.0f &&
         ren.view_type_act == MENU_CMD_VIEW_FORWARD;
}

inline void wait_for_forward_view() { add("the forward view after start-up", in_forward_view); }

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
