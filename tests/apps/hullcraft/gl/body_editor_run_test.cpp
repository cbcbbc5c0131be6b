// The body editor and the viewpoint window run whole on a generated tree, driven by input events:
// the trainer's Vne raised by its tens digit in window 600, one vertex of fuselage station 3
// dragged in window 611, the fuselage smoothed with F1 and that undone with 'z', saved; the
// simulator's aircraft reader finds both changes and every other stored field as it was, the
// saved aircraft flies, and the next start of the editor shows the same aircraft and view. And
// the outline views' top and side pictures chosen in the file browser and cleared.
#include <sys/wait.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "aircraft/files/acf_io.h"
#include "apps/hullcraft/body_outline.h"
#include "apps/hullcraft/hullcraft_app.h"
#include "apps/hullcraft/hullcraft_docs.h"
#include "apps/hullcraft/pln_body.h"
#include "apps/hullcraft/stg_struct.h"
#include "apps/hullcraft/window_viewpoint.h"
#include "core/acf_struct.h"
#include "core/alert.h"
#include "core/flt_struct.h"
#include "core/hl_types.h"
#include "core/program.h"
#include "core/records_reset.h"
#include "core/win_ids.h"
#include "hullcraft_test_paths.h"
#include "shell/dialog_opensave.h"
#include "shell/tman.h"
#include "tests/apps/hullcraft/gl/acf_file_diff.h"
#include "tests/sim/gl/e2e_harness.h"
#include "tests/support/global_guard.h"
#include "tests/support/global_guard_aircraft.h"
#include "tools/png/png_writer.h"

namespace {

using namespace e2e;

const program_row_struct kBerRow = {"Hullcraft", PROG_HULLCRAFT, HC_CMD_QUIT,
                                    "Corvessa 8 Hullcraft.prf", 2185, WinMain};
const std::string kBerTrainer = "Aircraft/General Aviation/Trainer/Trainer.acf";
constexpr int kBerStation = 3;
// Frames of the harness's clock (0.02 s each) past the shell's double-click time (0.25 s).
constexpr int kBerPause = 20;

// What the first run plans and expects (child only; written to a file for the checks after it).
struct ber_plan_struct {
  float vne0 = 0;
  int r = -1;
  float px = 0, py = 0, tx = 0, ty = 0;
  float want_x = 0, want_y = 0, want_z = 0;
  veh_part_struct dragged{};
  int opened_at = 0;
};
ber_plan_struct& plan() {
  static ber_plan_struct p;
  return p;
}

void ber_set_text(char* field, size_t size, const std::string& text) {
  std::memset(field, 0, size);
  std::memcpy(field, text.data(), std::min(text.size(), size - 1));
}

// The view the first run left: the eye point, the attitude, and whether the aircraft spins.
struct ber_view_struct {
  double dob[3] = {0, 0, 0};
  float att[3] = {0, 0, 0};
  int spinning = 0;
};

bool ber_open(int w) { return mnw.top_win == w && have_done_first_update; }

void ber_key(int key) {
  PLAT_push_us_key(key, PLAT_MOD_NONE, true);
  PLAT_push_us_key(key, PLAT_MOD_NONE, false);
}

// Chooses the item with `code` from whichever menu holds it.
void ber_menu(int code, const std::string& what) {
  add("menu bar for " + what, [] { return MACIBM_frame_overlay().bar; }, [code, what] {
    for (int m = 0; m < static_cast<int>(menu.size()); ++m)
      if (item_with_code(m, code) >= 0) {
        click_title(m);
        return;
      }
    check(false, "no menu holds " + what);
  });
  add("menu open for " + what, [] { return mnw.menu_up >= 0; }, [code, what] {
    const int i = item_with_code(mnw.menu_up, code);
    check(i >= 0, "no menu item " + what);
    if (i >= 0) click_item(mnw.menu_up, i);
  });
}

// The widest point of the editable half of station 3, and where the drag ends: 6 px in and 5 up,
// inside the station's edit area.
bool ber_choose_vertex() {
  const veh_part_struct& p = veh[0].part[56];
  const int h = p.r_dim / 2;
  if (p.s_dim <= kBerStation || h < 3) return false;
  int best = 1;
  for (int r = 1; r < h - 1; ++r)
    if (p.geo_xyz[kBerStation][r][0] > p.geo_xyz[kBerStation][best][0]) best = r;
  const float scale = body_station_scale(p, stg.bod_zoom);
  const int x_ref = body_column_x(kBerStation - g_body_edit.s_os);
  ber_plan_struct& d = plan();
  d.r = best;
  d.px = std::round(p.geo_xyz[kBerStation][best][0] * scale) + x_ref + stg.bod_osx;
  d.py = std::round(p.geo_xyz[kBerStation][best][1] * scale) + BODY_Y_REF + stg.bod_osy;
  d.tx = d.px - 6.0f;
  d.ty = d.py + 5.0f;
  if (d.tx < x_ref + 3 || d.tx > x_ref + 67 || d.ty < 170 || d.ty > 304 || d.py < 170 ||
      d.py > 304 || d.px > x_ref + 67)
    return false;
  d.want_x = (d.tx - x_ref - stg.bod_osx - 2.0f) / scale;
  d.want_y = (d.ty - BODY_Y_REF - stg.bod_osy + 2.0f) / scale;
  d.want_z = p.geo_xyz[kBerStation][best][2];
  return true;
}

std::string ber_vertex_differs(const veh_part_struct& p, int r, float x, float y, float z) {
  const float* q = p.geo_xyz[kBerStation][r];
  const float* m = p.geo_xyz[kBerStation][p.r_dim - 1 - r];
  const float tol = 1e-3f;
  if (std::fabs(q[0] - x) > tol || std::fabs(q[1] - y) > tol || std::fabs(q[2] - z) > tol)
    return "vertex at " + std::to_string(q[0]) + ", " + std::to_string(q[1]) + ", " +
           std::to_string(q[2]) + " want " + std::to_string(x) + ", " + std::to_string(y);
  if (std::fabs(m[0] + x) > tol || std::fabs(m[1] - y) > tol || std::fabs(m[2] - z) > tol)
    return "mirror at " + std::to_string(m[0]) + ", " + std::to_string(m[1]);
  return "";
}

// The locked nodes of a body, as "station:point" pairs.
std::string ber_locks(const veh_part_struct& p) {
  std::string out;
  for (int s = 0; s < ACF_PART_STATIONS; ++s)
    for (int r = 0; r < ACF_PART_POINTS; ++r)
      if (p.locked[s][r]) out += std::to_string(s) + ":" + std::to_string(r) + " ";
  return out;
}

}  // namespace

using BodyEditorRun = EndToEndTest;

TEST_F(BodyEditorRun, VneDigitVertexDragSmoothUndoSaveAndTheSavedBodyEverywhere) {
  if (death_folder_class::in_parent()) write_res(tree_, 0);
  auto first = [&] {
    reach_menu_bar(PROG_HULLCRAFT);
    add("the trainer opened", [] { return mnw.top_win == 0 && MACIBM_frame_overlay().drawn; },
        [] {
          ber_set_text(veh[0].name, sizeof(veh[0].name), "Trainer.acf");
          ber_set_text(veh[0].path, sizeof(veh[0].path), app_path + kBerTrainer);
          check(read_acf(1, 0) == 1, "the trainer did not open");
          plan().vne0 = veh[0].Vne_kts;
        });
    ber_menu(600, "the viewpoint window");
    add("window 600", [] { return ber_open(600); }, [] {
      for (const viewpoint_limit_row_struct& row : viewpoint_limit_rows(veh[0]))
        if (row.var == &veh[0].Vne_kts) click_at(row.x + 15.0f, row.y + 12.0f);  // tens, upper half
    });
    add("Vne up by ten", [] { return ber_open(600) && veh[0].Vne_kts != plan().vne0; }, [] {
      check(veh[0].Vne_kts == plan().vne0 + 10.0f, "Vne " + std::to_string(veh[0].Vne_kts));
      click_at(16.0f, mnw.win_dy - 10.0f);
    });
    ber_menu(611, "the fuselage window");
    add("window 611", [] { return ber_open(611); }, [] {
      check(g_body_edit.body_edit_view == 0, "not the station view");
      check(veh[0].part[56].part_eq == 1, "no fuselage");
      check(ber_choose_vertex(), "no vertex of station 3 to drag");
      plan().opened_at = state().frame;
    });
    // A person reaches for the vertex after a moment: a press this soon after the menu's click
    // would be the second click of a double click, which locks the vertex.
    add("a moment later",
        [] { return ber_open(611) && state().frame >= plan().opened_at + kBerPause; }, [] {
          move_to(plan().px, plan().py);
          PLAT_push_button(0, true);
        });
    for (int k = 1; k <= 3; ++k)
      add("dragging, step " + std::to_string(k), [] { return ber_open(611); }, [k] {
        const ber_plan_struct& d = plan();
        move_to(d.px + (d.tx - d.px) * k / 3.0f, d.py + (d.ty - d.py) * k / 3.0f);
      });
    add("let go", [] { return ber_open(611); }, [] { PLAT_push_button(0, false); });
    add("dragged", [] { return ber_open(611) && g_body_edit.did_drag == 0; }, [] {
      const ber_plan_struct& d = plan();
      const std::string diff =
          ber_vertex_differs(veh[0].part[56], d.r, d.want_x, d.want_y, d.want_z);
      check(diff.empty(), diff);
      // A single press picks and drags; it locks nothing.
      check(ber_locks(veh[0].part[56]).empty(),
            "locked after the drag: " + ber_locks(veh[0].part[56]));
      plan().dragged = veh[0].part[56];
      ber_key(PLAT_KEY_F1);
    });
    add("smoothed",
        [] {
          return ber_open(611) && std::memcmp(plan().dragged.geo_xyz, veh[0].part[56].geo_xyz,
                                              sizeof(plan().dragged.geo_xyz)) != 0;
        },
        [] { ber_key('z'); });
    add("undone",
        [] {
          return ber_open(611) && std::memcmp(plan().dragged.geo_xyz, veh[0].part[56].geo_xyz,
                                              sizeof(plan().dragged.geo_xyz)) == 0;
        },
        [] {
          check(ber_locks(veh[0].part[56]).empty(),
                "locked after the undo: " + ber_locks(veh[0].part[56]));
          click_at(16.0f, mnw.win_dy - 10.0f);
        });
    ber_menu(HC_CMD_SAVE, "Save Aircraft");
    add("the save is done",
        [] {
          return (mnw.top_win == ALERT_WINDOW && have_done_first_update) ||
                 (mnw.top_win == 0 && MACIBM_frame_overlay().drawn && stg.acf_mod == 0);
        },
        [] {
          if (mnw.top_win == ALERT_WINDOW) press_return();
        });
    add("saved", [this] { return mnw.top_win == 0 && stg.acf_mod == 0; }, [this] {
      // The child's expectations for the checks after it.
      const ber_plan_struct& d = plan();
      if (FILE* f = std::fopen((tree_ + "/body_run_expect.txt").c_str(), "w")) {
        std::fprintf(f, "%d %.9g %.9g %.9g %.9g\n", d.r, d.want_x, d.want_y, d.want_z, d.vne0);
        // The view the editor leaves, which it keeps for the next start.
        std::fprintf(f, "%.17g %.17g %.17g %.9g %.9g %.9g %d\n", flt[0].dob_x, flt[0].dob_y,
                     flt[0].dob_z, flt[0].the, flt[0].psi, flt[0].phi, stg.rotate != 0.0f);
        std::fclose(f);
      }
      PLAT_push_quit();
    });
    run_child(kBerRow, tree_);
  };
  const std::string trainer_file = tree_ + "/" + kBerTrainer;
  const std::string before = TEST_read_file(trainer_file);
  EXPECT_EXIT(first(), ::testing::ExitedWithCode(0), "");

  int r = -1;
  float want_x = 0, want_y = 0, want_z = 0, vne0 = 0;
  ber_view_struct view;
  {
    FILE* f = std::fopen((tree_ + "/body_run_expect.txt").c_str(), "r");
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(std::fscanf(f, "%d %g %g %g %g", &r, &want_x, &want_y, &want_z, &vne0), 5);
    ASSERT_EQ(std::fscanf(f, "%lg %lg %lg %g %g %g %d", &view.dob[0], &view.dob[1], &view.dob[2],
                          &view.att[0], &view.att[1], &view.att[2], &view.spinning),
              7);
    std::fclose(f);
  }
  // The checks of the saved file are the parent's: the next start's child repeats the test up to
  // its run, and must not have read or flown the aircraft before the program starts.
  //
  // The saved file differs from the generated one only in Vne and in what the editor derives (the
  // body's nodes among them); and, since the main screen ran a while, in what settling the
  // aircraft on its gear there gives: its resting height and pitch, the gear's static deflection
  // and undeflected positions, and the wings' present dihedral.
  if (death_folder_class::in_parent()) {
    const std::string after = TEST_read_file(trainer_file);
    const size_t vne_at = HC_ACF_FILE_HEADER + offsetof(veh_image_struct, Vne_kts);
    const std::set<std::string> settled = {"h_eqlbm", "the_eqlbm", "stat_def", "x_nodef",
                                           "y_nodef", "z_nodef",   "dihednow"};
    const std::set<std::string> other =
        hc_acf_other_differences(before, after, [vne_at, &settled](size_t i) {
          if (i >= vne_at && i < vne_at + sizeof(float)) return true;
          const std::string field = hc_acf_field_at(i - HC_ACF_FILE_HEADER);
          return settled.count(field.substr(field.rfind(' ') + 1)) > 0;
        });
    std::string named;
    for (const std::string& o : other) named += o + "; ";
    EXPECT_TRUE(other.empty()) << "other fields differ: " << named;
  }
  // The simulator's aircraft reader on the saved file.
  if (death_folder_class::in_parent()) {
    global_guard_class guard;
    app_program = PROG_AVIORNA;
    app_path = tree_ + "/";
    clear_acf(0);
    ber_set_text(veh[0].path, sizeof(veh[0].path), tree_ + "/" + kBerTrainer);
    ASSERT_EQ(IO_acf(0, 0, 0), 1);
    EXPECT_FLOAT_EQ(veh[0].Vne_kts, vne0 + 10.0f);
    EXPECT_EQ(ber_vertex_differs(veh[0].part[56], r, want_x, want_y, want_z), "");
  }

  // The simulator flies it: ten seconds from a ground start with the engine running stay finite.
  if (death_folder_class::in_parent()) {
    std::string stored = kBerTrainer;
    std::replace(stored.begin(), stored.end(), '/', ':');
    const std::string log = tree_ + "/saved_flight.txt";
    const std::string command = std::string("'") + HC_SAVED_FLIGHT_EXE + "' '" + tree_ + "/' '" +
                                stored + "' >'" + log + "' 2>&1";
    const int status = std::system(command.c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << "status " << status << ": " << TEST_read_file(log);
  }

  // The next start opens the trainer again, with the change, seen as it was left.
  auto second = [&] {
    reach_menu_bar(PROG_HULLCRAFT);
    add("the trainer again", [] { return mnw.top_win == 0 && MACIBM_frame_overlay().drawn; },
        [=] {
          // The preferences keep the path with the files' own separator.
          std::string kept = kBerTrainer;
          std::replace(kept.begin(), kept.end(), '/', ':');
          check(std::string(veh[0].path) == app_path + kept ||
                    std::string(veh[0].path) == app_path + kBerTrainer,
                std::string("aircraft ") + veh[0].path);
          check(veh[0].Vne_kts == vne0 + 10.0f, "Vne " + std::to_string(veh[0].Vne_kts));
          check(flt[0].dob_x == view.dob[0] && flt[0].dob_y == view.dob[1] &&
                    flt[0].dob_z == view.dob[2],
                "view from " + std::to_string(flt[0].dob_x) + ", " +
                    std::to_string(flt[0].dob_y) + ", " + std::to_string(flt[0].dob_z));
          // A spinning aircraft may have turned on since the first frame.
          check(flt[0].the == view.att[0] && flt[0].phi == view.att[2] &&
                    (view.spinning || flt[0].psi == view.att[1]),
                "view attitude " + std::to_string(flt[0].the) + ", " +
                    std::to_string(flt[0].psi) + ", " + std::to_string(flt[0].phi));
          const std::string diff = ber_vertex_differs(veh[0].part[56], r, want_x, want_y, want_z);
          check(diff.empty(), diff);
          PLAT_push_quit();
        });
    run_child(kBerRow, tree_);
  };
  EXPECT_EXIT(second(), ::testing::ExitedWithCode(0), "");
}

namespace {

// A small picture of one colour for the outline views' backgrounds.
void ber_write_picture(const std::string& path, unsigned char red) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::vector<unsigned char> texels(64 * 32 * 4, 255);
  for (size_t i = 0; i < texels.size(); i += 4) texels[i] = red;
  ASSERT_EQ(PNGW_write_texels(path, 64, 32, 4, texels.data()), "");
}

bool ber_ends_with(const std::string& s, const std::string& tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// The browser's only entry stands on its centre row.
void ber_pick_only_file() { click_at(70.0f, 180.0f); }

}  // namespace

// In the outline views of window 611 the top and the side picture are each chosen in the file
// browser into their own texture slot, and each clear button takes its own picture away.
TEST_F(BodyEditorRun, TopAndSidePicturesLoadIntoTheirSlotsAndClear) {
  if (death_folder_class::in_parent()) {
    write_res(tree_, 0);
    ber_write_picture(tree_ + "/Pictures/Top/top.png", 200);
    ber_write_picture(tree_ + "/Pictures/Side/side.png", 20);
  }
  auto child = [&] {
    reach_menu_bar(PROG_HULLCRAFT);
    add("the trainer opened", [] { return mnw.top_win == 0 && MACIBM_frame_overlay().drawn; },
        [] {
          ber_set_text(veh[0].name, sizeof(veh[0].name), "Trainer.acf");
          ber_set_text(veh[0].path, sizeof(veh[0].path), app_path + kBerTrainer);
          check(read_acf(1, 0) == 1, "the trainer did not open");
          check(stg.has_t_pln_fuse_top == 0 && stg.has_t_pln_fuse_lft == 0, "pictures at start");
        });
    ber_menu(611, "the fuselage window");
    add("window 611", [] { return ber_open(611); },
        [] { click_at(62.0f + 88.0f, mnw.win_dy - 38.0f); });  // the outline views' tab
    add("the outline views", [] { return ber_open(611) && g_body_edit.body_edit_view == 1; },
        [this] {
          // The browser opens where the last one ended: here, the top picture's folder.
          wrk_path = tree_ + "/Pictures/Top/";
          click_at(120.0f, 18.0f);
        });
    add("the browser for the top picture",
        [] { return mnw.top_win == OPENSAVE_WIN_OPEN && have_done_first_update; },
        [] { ber_pick_only_file(); });
    add("the top picture", [] { return ber_open(611) && stg.has_t_pln_fuse_top != 0; }, [this] {
      check(stg.has_t_pln_fuse_top == BODY_TEX_TOP, "top picture in slot " +
                                                        std::to_string(stg.has_t_pln_fuse_top));
      check(ber_ends_with(tman.get_path(BODY_TEX_TOP), "top.png"),
            "slot 336 holds " + tman.get_path(BODY_TEX_TOP));
      check(stg.has_t_pln_fuse_lft == 0, "a side picture came with the top one");
      wrk_path = tree_ + "/Pictures/Side/";
      click_at(520.0f, 18.0f);
    });
    add("the browser for the side picture",
        [] { return mnw.top_win == OPENSAVE_WIN_OPEN && have_done_first_update; },
        [] { ber_pick_only_file(); });
    add("the side picture", [] { return ber_open(611) && stg.has_t_pln_fuse_lft != 0; }, [] {
      check(stg.has_t_pln_fuse_lft == BODY_TEX_SIDE,
            "side picture in slot " + std::to_string(stg.has_t_pln_fuse_lft));
      check(ber_ends_with(tman.get_path(BODY_TEX_SIDE), "side.png"),
            "slot 337 holds " + tman.get_path(BODY_TEX_SIDE));
      check(ber_ends_with(tman.get_path(BODY_TEX_TOP), "top.png"), "the top picture changed");
      click_at(308.0f, 18.0f);  // clear the top picture
    });
    add("the top picture cleared", [] { return ber_open(611) && stg.has_t_pln_fuse_top == 0; },
        [] {
          check(stg.has_t_pln_fuse_lft == BODY_TEX_SIDE, "the side picture went with the top");
          click_at(714.0f, 18.0f);  // clear the side picture
        });
    add("the side picture cleared",
        [] { return ber_open(611) && stg.has_t_pln_fuse_lft == 0; }, [] {
          stg.acf_mod = 0;
          PLAT_push_quit();
        });
    run_child(kBerRow, tree_);
  };
  EXPECT_EXIT(child(), ::testing::ExitedWithCode(0), "");
}
