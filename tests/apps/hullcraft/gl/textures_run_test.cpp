// The texture placement window and the object export run whole on a generated tree, driven by
// input events: the trainer opened, window 910's fuselage tab, one edge of the fuselage's texture
// rectangle dragged, the aircraft saved, the object exported, the program quit. The simulator's
// aircraft reader reads the moved edge, the object reader takes "aircraft.obj" with the texture
// "Trainer_paint", and the next start has the same aircraft and the same texture tab.
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "aircraft/files/acf_io.h"
#include "aircraft/geometry/geometry.h"
#include "aircraft/geometry/presence.h"
#include "apps/hullcraft/data_windows.h"
#include "apps/hullcraft/hullcraft_app.h"
#include "apps/hullcraft/hullcraft_docs.h"
#include "apps/hullcraft/plane_specs.h"
#include "apps/hullcraft/stg_struct.h"
#include "core/acf_struct.h"
#include "core/alert.h"
#include "core/hl_types.h"
#include "core/obj_model_struct.h"
#include "core/program.h"
#include "core/records_reset.h"
#include "scenery/draw/obj_read.h"
#include "scenery/draw/obj_vocab.h"
#include "shell/tman.h"
#include "tests/sim/gl/e2e_harness.h"
#include "tests/support/global_guard.h"
#include "tests/support/global_guard_aircraft.h"

namespace {

using namespace e2e;

const program_row_struct kTxrRow = {
    "Hullcraft", PROG_HULLCRAFT, HC_CMD_QUIT, "Corvessa 8 Hullcraft.prf", 2185, WinMain};
const std::string kTxrTrainer = "Aircraft/General Aviation/Trainer/Trainer.acf";

struct txr_plan_struct {
  float x1 = 330, y1 = 20, x2 = 1005, y2 = 695;
  float press_x = 0, press_y = 0, to_x = 0;
  float s_before = 0;
};
txr_plan_struct& txr_plan() {
  static txr_plan_struct p;
  return p;
}

void txr_set_text(char* field, size_t size, const std::string& text) {
  std::memset(field, 0, size);
  std::memcpy(field, text.data(), std::min(text.size(), size - 1));
}

bool txr_open(int w) { return mnw.top_win == w && have_done_first_update; }

void txr_menu(int code, const std::string& what) {
  add(
      "menu bar for " + what, [] { return MACIBM_frame_overlay().bar; },
      [code, what] {
        for (int m = 0; m < static_cast<int>(menu.size()); ++m)
          if (item_with_code(m, code) >= 0) {
            click_title(m);
            return;
          }
        check(false, "no menu holds " + what);
      });
  add(
      "menu open for " + what, [] { return mnw.menu_up >= 0; },
      [code, what] {
        const int i = item_with_code(mnw.menu_up, code);
        check(i >= 0, "no menu item " + what);
        if (i >= 0) click_item(mnw.menu_up, i);
      });
}

std::vector<alert_report_struct>& txr_alerts() {
  static std::vector<alert_report_struct> a;
  return a;
}

// The fuselage's left-side s edge the press picks: s1 for an upright rectangle.
float& txr_edge(veh_part_struct& p) { return p.top_s1 <= p.top_s2 ? p.top_s1 : p.top_s2; }

}  // namespace

using TexturesRun = EndToEndTest;

TEST_F(TexturesRun, FuselageEdgeDraggedSavedExportedAndKept) {
  if (death_folder_class::in_parent()) write_res(tree_, 0);
  auto first = [&] {
    reach_menu_bar(PROG_HULLCRAFT);
    add(
        "the trainer opened", [] { return mnw.top_win == 0 && MACIBM_frame_overlay().drawn; },
        [] {
          txr_set_text(veh[0].name, sizeof(veh[0].name), "Trainer.acf");
          txr_set_text(veh[0].path, sizeof(veh[0].path), app_path + kTxrTrainer);
          check(read_acf(1, 0) == 1, "the trainer did not open");
        });
    txr_menu(HC_WIN_TEXTURES, "the texture window");
    add(
        "window 910", [] { return txr_open(HC_WIN_TEXTURES); },
        [] { click_at(4 * 88.0f + 62.0f, mnw.win_dy - 38.0f); });  // the fuselage tab
    add(
        "the fuselage tab",
        [] { return txr_open(HC_WIN_TEXTURES) && stg.vistW_tab == 4 && HC_tex_state().en == 56; },
        [] {
          // The view as the window fits it to the paint's shape.
          txr_plan_struct& p = txr_plan();
          const int slot = tex_p_en(0, veh[0].part[56].part_tex, 0);
          const float W = tman.tex_dx_tot(slot), H = tman.tex_dy_tot(slot);
          check(W > 0 && H > 0, "the trainer has no paint");
          textures_fit(W, H, p.x1, p.y1, &p.x2, &p.y2);
          veh_part_struct& f = veh[0].part[56];
          check(HC_tex_state().top == 0, "not the left side");
          const float cx = ret_pix_x(p.x1, p.x2, (f.top_s1 + f.top_s2) * 0.5f);
          const float cy = ret_pix_y(p.y1, p.y2, (f.top_t1 + f.top_t2) * 0.5f);
          p.press_x = std::round(cx) - 12.0f;
          p.press_y = std::round(cy);
          p.to_x = p.press_x - 30.0f;
          check(p.to_x > p.x1 && p.press_x < p.x2 && p.press_y > p.y1 && p.press_y < p.y2,
                "the rectangle's centre is outside the view");
          p.s_before = txr_edge(f);
          move_to(p.press_x, p.press_y);
          PLAT_push_button(0, true);
        });
    add(
        "the edge picked", [] { return mnw.now_dragging && HC_tex_state().drag_type != 0; },
        [] {
          check(HC_tex_state().drag_type ==
                    (veh[0].part[56].top_s1 <= veh[0].part[56].top_s2 ? 1 : 2),
                "picked edge " + std::to_string(HC_tex_state().drag_type));
          move_to(txr_plan().to_x, txr_plan().press_y);
        });
    add(
        "the edge moved",
        [] {
          const txr_plan_struct& p = txr_plan();
          return std::fabs(txr_edge(veh[0].part[56]) - ret_rat_s(p.x1, p.x2, p.to_x)) <
                 2.0f / 675.0f;
        },
        [] { PLAT_push_button(0, false); });
    add(
        "released", [] { return !mnw.now_dragging; },
        [] {
          click_at(16.0f, mnw.win_dy - 10.0f);  // close the window
        });
    txr_menu(HC_CMD_SAVE, "Save Aircraft");
    add(
        "the save is done",
        [] {
          return (mnw.top_win == ALERT_WINDOW && have_done_first_update) ||
                 (mnw.top_win == 0 && MACIBM_frame_overlay().drawn && stg.acf_mod == 0);
        },
        [] {
          if (mnw.top_win == ALERT_WINDOW) press_return();
        });
    txr_menu(HC_CMD_EXPORT_OBJ, "Export Object");
    add(
        "exported",
        [this] {
          return mnw.top_win == 0 && stg.acf_mod == 0 &&
                 !TEST_read_file(tree_ + "/aircraft.obj").empty();
        },
        [this] {
          if (FILE* f = std::fopen((tree_ + "/textures_run_expect.txt").c_str(), "w")) {
            std::fprintf(f, "%.9g %.9g\n", txr_plan().s_before, txr_edge(veh[0].part[56]));
            std::fclose(f);
          }
          PLAT_push_quit();
        });
    run_child(kTxrRow, tree_);
  };
  EXPECT_EXIT(first(), ::testing::ExitedWithCode(0), "");

  float before = 0, moved = 0;
  {
    FILE* f = std::fopen((tree_ + "/textures_run_expect.txt").c_str(), "r");
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(std::fscanf(f, "%g %g", &before, &moved), 2);
    std::fclose(f);
  }
  EXPECT_NE(moved, before) << "the edge did not move";

  // The simulator's readers: the aircraft with the moved edge, the object with its paint. The
  // parent's: the next start's child repeats the test up to its run, and must not have read them
  // (the object stays in the model cache) before the program starts.
  size_t verts_expected = 0;
  if (death_folder_class::in_parent()) {
    global_guard_class guard;
    app_program = PROG_AVIORNA;
    app_path = tree_ + "/";
    txr_alerts().clear();
    MACIBM_set_alert_display([](const alert_report_struct& r) { txr_alerts().push_back(r); });
    clear_acf(0);
    txr_set_text(veh[0].path, sizeof(veh[0].path), tree_ + "/" + kTxrTrainer);
    ASSERT_EQ(IO_acf(0, 0, 0), 1);
    EXPECT_EQ(txr_edge(veh[0].part[56]), moved);
    // Each pair of neighbouring stations is one strip, the fuselage's twice.
    for (int en = ACF_ENGINES; en < ACF_PARTS; ++en) {
      if (!has_this_part(0, en)) continue;
      const veh_part_struct& p = veh[0].part[static_cast<size_t>(en)];
      verts_expected += static_cast<size_t>((en == 56 ? 2 : 1) * (p.s_dim - 1) * 2 * p.r_dim);
    }
    const std::string bytes = TEST_read_file(tree_ + "/aircraft.obj");
    std::string word;
    const int M = OBJ_read_bytes(bytes.data(), bytes.size(), "aircraft.obj", 1.0f, &word);
    ASSERT_GE(M, 0);
    EXPECT_EQ(word, "Trainer_paint");
    size_t verts = 0;
    for (const vec_act_struct& a : vec_mod[static_cast<size_t>(M)].vec_lod[0].vec_act)
      verts += a.act == OBJ_ACT_TEX_VRT;
    EXPECT_EQ(verts, verts_expected);
    EXPECT_GT(verts, 0u);
    for (const alert_report_struct& a : txr_alerts()) ADD_FAILURE() << "alert: " << a.lines[0];
  }

  // The next start: the same aircraft, with the moved edge, and the texture window's tab.
  auto second = [&] {
    reach_menu_bar(PROG_HULLCRAFT);
    add(
        "the trainer again", [] { return mnw.top_win == 0 && MACIBM_frame_overlay().drawn; },
        [=] {
          check(std::string(veh[0].name) == "Trainer.acf", std::string("aircraft ") + veh[0].name);
          check(txr_edge(veh[0].part[56]) == moved,
                "edge " + std::to_string(txr_edge(veh[0].part[56])));
          check(stg.vistW_tab == 4, "tab " + std::to_string(stg.vistW_tab));
          PLAT_push_quit();
        });
    run_child(kTxrRow, tree_);
  };
  EXPECT_EXIT(second(), ::testing::ExitedWithCode(0), "");
}
