// The panel editor run whole on a generated tree, driven by input events at a person's pace: the
// trainer's panel filled from the palette, one instrument dragged, undone and redone, saved; the
// simulator's aircraft reader finds the change and its panel pass draws it, and the next start of
// the editor shows it.
#include <sys/wait.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "aircraft/files/acf_io.h"
#include "apps/hullcraft/default_layouts.h"
#include "apps/hullcraft/hullcraft_app.h"
#include "apps/hullcraft/hullcraft_docs.h"
#include "apps/hullcraft/panel_palette.h"
#include "apps/hullcraft/pln_panel.h"
#include "apps/hullcraft/stg_struct.h"
#include "core/acf_struct.h"
#include "core/alert.h"
#include "core/hl_types.h"
#include "core/program.h"
#include "core/records_reset.h"
#include "tests/sim/gl/e2e_harness.h"
#include "tests/support/global_guard.h"
#include "tests/support/global_guard_aircraft.h"
#include "hullcraft_test_paths.h"

namespace {

using namespace e2e;

const program_row_struct kPerRow = {"Hullcraft", PROG_HULLCRAFT, HC_CMD_QUIT,
                                    "Corvessa 8 Hullcraft.prf", 2185, WinMain};
const std::string kPerTrainer = "Aircraft/General Aviation/Trainer/Trainer.acf";
constexpr float kPerMove = 40.0f;

// The slot dragged, its start and where the mouse grabbed it (child only).
struct per_drag_struct {
  int slot = -1;
  float x0 = 0, y0 = 0;
  float gx = 0, gy = 0;
};
per_drag_struct& per_drag() {
  static per_drag_struct d;
  return d;
}

bool per_panel_open() { return mnw.top_win == HC_WIN_PANEL && have_done_first_update; }

void per_set_text(char* field, size_t size, const std::string& text) {
  std::memset(field, 0, size);
  std::memcpy(field, text.data(), std::min(text.size(), size - 1));
}

// The vertical guides of every other instrument: none may lie within 5 pixels of the moved
// instrument's edges and centre, so the drop lands exactly 40 pixels over.
bool per_clear_of_guides(int slot, int x1, int x2) {
  const float edges[3] = {x1 + kPerMove, (x1 + x2) * 0.5f + kPerMove, x2 + kPerMove};
  for (int s = 0; s < ACF_PANEL_INS; ++s) {
    int a1, b1, a2, b2;
    if (s == slot || !calc_instrument_position(s, &a1, &b1, &a2, &b2)) continue;
    const float guides[3] = {static_cast<float>(a1), (a1 + a2) * 0.5f, static_cast<float>(a2)};
    for (float e : edges)
      for (float g : guides)
        if (std::fabs(std::trunc(e) - g) <= 6.0f) return false;
  }
  return true;
}

// An instrument wholly on the screen, clear of the palette and the menu bar, on top where it is
// grabbed, that can move 40 pixels right without meeting a guide.
bool per_choose_slot() {
  for (int s = 0; s < ACF_PANEL_INS; ++s) {
    int x1, y1, x2, y2;
    if (!calc_instrument_position(s, &x1, &y1, &x2, &y2)) continue;
    if (x1 < 0 || y1 < 0 || x2 + kPerMove > 1000 || y2 > 600 || x2 - x1 < 10) continue;
    const float gx = (x1 + x2) * 0.5f, gy = (y1 + y2) * 0.5f;
    bool covered = PAL_in_body(gx, gy) || PAL_in_body(gx + kPerMove, gy) ||
                   PAL_in_bar(gx, gy) || PAL_in_bar(gx + kPerMove, gy);
    for (int t = s + 1; t < ACF_PANEL_INS && !covered; ++t) {
      int a1, b1, a2, b2;
      if (calc_instrument_position(t, &a1, &b1, &a2, &b2))
        covered = gx >= a1 && gx <= a2 && gy >= b1 && gy <= b2;
    }
    if (covered || !per_clear_of_guides(s, x1, x2)) continue;
    per_drag() = {s, veh[0].ins_x[s], veh[0].ins_y[s], gx, gy};
    return true;
  }
  return false;
}

void per_key(int key) {
  PLAT_push_us_key(key, PLAT_MOD_NONE, true);
  PLAT_push_us_key(key, PLAT_MOD_NONE, false);
}

// Chooses the item with `code` from menu m.
void per_menu(int m, int code, const std::string& what) {
  add("menu bar for " + what, [] { return MACIBM_frame_overlay().bar; },
      [m] { click_title(m); });
  add("menu " + std::to_string(m) + " open for " + what, [m] { return mnw.menu_up == m; },
      [m, code, what] {
        const int i = item_with_code(m, code);
        check(i >= 0, "no menu item " + what);
        if (i >= 0) click_item(m, i);
      });
}

// Whether the panel of veh[0] is the default layout with `slot` moved by +40 in x.
std::string per_panel_differs(int slot, int cockpit_type) {
  int count = 0;
  const hc_layout_row_struct* rows = HC_default_layout(cockpit_type, &count);
  for (int s = 0; s < ACF_PANEL_INS; ++s) {
    const int type = s < count ? rows[s].type : -1;
    if (veh[0].ins_type[s] != type) return "slot " + std::to_string(s) + " type";
    if (type < 0) continue;
    const float want_x = rows[s].x + (s == slot ? kPerMove : 0.0f);
    if (veh[0].ins_x[s] != want_x)
      return "slot " + std::to_string(s) + " x " + std::to_string(veh[0].ins_x[s]);
    if (veh[0].ins_y[s] != rows[s].y) return "slot " + std::to_string(s) + " y";
  }
  return "";
}

// The one slot whose x stands 40 over the layout's, or -1.
int per_moved_slot(int cockpit_type) {
  int count = 0;
  const hc_layout_row_struct* rows = HC_default_layout(cockpit_type, &count);
  for (int s = 0; s < count; ++s)
    if (veh[0].ins_x[s] == rows[s].x + kPerMove) return s;
  return -1;
}

}  // namespace

using PanelEditorRun = EndToEndTest;

TEST_F(PanelEditorRun, DragUndoRedoSaveAndTheSavedPanelEverywhere) {
  if (death_folder_class::in_parent()) write_res(tree_, 0);
  auto first = [&] {
    reach_menu_bar(PROG_HULLCRAFT);
    add("the trainer opened", [] { return mnw.top_win == 0 && MACIBM_frame_overlay().drawn; },
        [] {
          per_set_text(veh[0].name, sizeof(veh[0].name), "Trainer.acf");
          per_set_text(veh[0].path, sizeof(veh[0].path), app_path + kPerTrainer);
          check(read_acf(1, 0) == 1, "the trainer did not open");
        });
    per_menu(1, HC_WIN_PANEL, "Panel...");
    add("the panel editor with its palette", per_panel_open, [] {
      check(stg.show_editor == 1 && stg.show_panel == 1, "palette or background off");
      check(glo_ins_sel.empty(), "something selected");
      // The reset button of the bar, as a person presses it: down, then up a frame later.
      move_to(stg.interface_x - 70.0f, stg.interface_y + 287.0f);
      PLAT_push_button(0, true);
    });
    add("the button released", per_panel_open, [] { PLAT_push_button(0, false); });
    add("the default instruments", [] { return per_panel_open() && veh[0].ins_type[0] >= 0; },
        [] {
          check(per_panel_differs(-1, veh[0].cockpit_type).empty(),
                "not the layout: " + per_panel_differs(-1, veh[0].cockpit_type));
          check(per_choose_slot(), "no instrument to drag");
          move_to(per_drag().gx, per_drag().gy);
          PLAT_push_button(0, true);
        });
    for (int k = 1; k <= 4; ++k)
      add("dragging, step " + std::to_string(k), per_panel_open, [k] {
        move_to(per_drag().gx + kPerMove * k / 4.0f, per_drag().gy);
      });
    add("let go", per_panel_open, [] { PLAT_push_button(0, false); });
    add("moved by 40", [] { return per_panel_open() && sel_dragging == 0; }, [] {
      const per_drag_struct& d = per_drag();
      check(veh[0].ins_x[d.slot] == d.x0 + kPerMove,
            "x " + std::to_string(veh[0].ins_x[d.slot]) + " after the drag");
      check(veh[0].ins_y[d.slot] == d.y0, "y changed");
      check(glo_ins_sel == std::set<int>{d.slot}, "the dragged one is not selected");
      per_key('z');
    });
    add("undone", [] { return per_panel_open() && veh[0].ins_x[per_drag().slot] != per_drag().x0 + kPerMove; },
        [] {
          check(veh[0].ins_x[per_drag().slot] == per_drag().x0, "not back after z");
          per_key('y');
        });
    add("redone", [] { return per_panel_open() && veh[0].ins_x[per_drag().slot] != per_drag().x0; },
        [] {
          check(veh[0].ins_x[per_drag().slot] == per_drag().x0 + kPerMove, "not moved after y");
        });
    // The menus show on the main screen: the window's close box leads back to it.
    add("to the close box", per_panel_open, [] { click_at(16.0f, mnw.win_dy - 10.0f); });
    per_menu(0, HC_CMD_SAVE, "Save Aircraft");
    add("the save is done",
        [] {
          return (mnw.top_win == ALERT_WINDOW && have_done_first_update) ||
                 (mnw.top_win == 0 && MACIBM_frame_overlay().drawn && stg.acf_mod == 0);
        },
        [] {
          if (mnw.top_win == ALERT_WINDOW) press_return();
        });
    add("saved", [] { return mnw.top_win == 0 && stg.acf_mod == 0; }, [] { PLAT_push_quit(); });
    run_child(kPerRow, tree_);
  };
  EXPECT_EXIT(first(), ::testing::ExitedWithCode(0), "");

  // The checks of the saved file are the parent's: the next start's child repeats the test up to
  // its run, and must not have read the aircraft before the program starts.
  //
  // The simulator's aircraft reader on the saved file.
  int moved = -1;
  float moved_from = 0.0f;  // the layout's x of the moved slot
  if (death_folder_class::in_parent()) {
    global_guard_class guard;
    app_program = PROG_AVIORNA;
    app_path = tree_ + "/";
    clear_acf(0);
    per_set_text(veh[0].path, sizeof(veh[0].path), tree_ + "/" + kPerTrainer);
    ASSERT_EQ(IO_acf(0, 0, 0), 1);
    moved = per_moved_slot(veh[0].cockpit_type);
    ASSERT_GE(moved, 0);
    EXPECT_EQ(per_panel_differs(moved, veh[0].cockpit_type), "");
    int count = 0;
    moved_from = HC_default_layout(veh[0].cockpit_type, &count)[moved].x;
  }

  // The simulator's panel pass draws each saved instrument as its type at its saved centre, the
  // moved one included: the simulator's saved-panel run on this file, in a program of its own.
  if (death_folder_class::in_parent()) {
    const std::string log = tree_ + "/saved_panel.txt";
    // The run's own test settings stay with it: a shard of this program or its report file
    // would otherwise pass to the other program.
    const std::string command = std::string("env -u GTEST_TOTAL_SHARDS -u GTEST_SHARD_INDEX ") +
                                "-u GTEST_OUTPUT CORVESSA_SAVED_PANEL_ACF='" + tree_ + "/" +
                                kPerTrainer + "' CORVESSA_SAVED_PANEL_MOVED='" +
                                std::to_string(moved) + " " + std::to_string(moved_from) +
                                " " + std::to_string(kPerMove) + "' '" +
                                HC_SIM_GL_TESTS_EXE +
                                "' --gtest_filter=SavedPanelEndToEnd.* >'" + log + "' 2>&1";
    const int status = std::system(command.c_str());
    const std::string out = TEST_read_file(log);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status << ": " << out;
    // Skipped would mean the file never reached it.
    EXPECT_NE(out.find("[  PASSED  ] 1 test"), std::string::npos) << out;
  }

  // The next start opens the trainer again, with the change.
  auto second = [&] {
    reach_menu_bar(PROG_HULLCRAFT);
    add("the trainer again", [] { return mnw.top_win == 0 && MACIBM_frame_overlay().drawn; },
        [] {
          // The remembered path comes back in the suite's form, ':' between folders.
          std::string path = veh[0].path;
          for (char& c : path)
            if (c == ':') c = '/';
          check(path.size() >= kPerTrainer.size() &&
                    path.compare(path.size() - kPerTrainer.size(), kPerTrainer.size(),
                                 kPerTrainer) == 0,
                "opened " + path);
          const int moved = per_moved_slot(veh[0].cockpit_type);
          check(moved >= 0, "no instrument stands moved");
          check(per_panel_differs(moved, veh[0].cockpit_type).empty(),
                "the panel differs: " + per_panel_differs(moved, veh[0].cockpit_type));
          PLAT_push_quit();
        });
    run_child(kPerRow, tree_);
  };
  EXPECT_EXIT(second(), ::testing::ExitedWithCode(0), "");
}
