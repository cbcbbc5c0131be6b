// The facade editor's screen and keys: the texture button, the level and wall lists, the facade
// flags, the preview settings, the level's distances and the wall's entries.
//
// Every count is held inside its list after each change, so the drawing and the writer never
// read past a list whatever the entries were given.
#include <cstdio>
#include <string>

#include "apps/geoweave/facade_doc.h"
#include "apps/geoweave/geoweave_local.h"
#include "apps/geoweave/stg_struct.h"
#include "core/mnw_struct.h"
#include "core/util.h"
#include "shell/btn_values.h"
#include "shell/btn_widgets.h"
#include "shell/ogl_draw.h"
#include "shell/ogl_text.h"

namespace {

// Runs one frame of the facade editor: draws the entries, applies their changes to gw_fac, then
// hands the selected level and wall to the texture view and the preview. The selection is kept as
// indices, which handle_fac turns into pointers only after the list that could add or erase those
// items has run. Edits raise needs_rebuild, which GW_facade_preview answers by recompiling its
// display list, and is_dirty when the facade itself changed. Keys feed the same wheel count as the
// mouse, and handle_fac zeroes it once both views have run.
constexpr double kBuildRoofOffsets_s[4] = {-0.1, 0.0, 0.1, 0.0};
constexpr double kBuildRoofOffsets_t[4] = {0.0, 0.1, 0.0, -0.1};

// Gives null when the selected index is outside the list, so callers must test it. The pointer
// leads into the vector: adding or erasing a level makes it stale.
FacadeLOD_t* current_lod() {
  auto& lods = gw_fac.facade.lods;
  if (gw_fac.selected_lod < 0 || gw_fac.selected_lod >= int(lods.size())) return nullptr;
  return &lods[size_t(gw_fac.selected_lod)];
}

// Accepts a null level, so the result of current_lod can be passed straight in. Adding or erasing
// a wall makes the pointer stale.
FacadeWall_t* current_wall(FacadeLOD_t* lod) {
  if (!lod || gw_fac.selected_wall < 0 || gw_fac.selected_wall >= int(lod->walls.size()))
    return nullptr;
  return &lod->walls[size_t(gw_fac.selected_wall)];
}

// For changes to the facade itself. Settings that affect only the preview raise needs_rebuild
// alone.
void edited() {
  gw_fac.needs_rebuild = true;
  gw_fac.is_dirty = true;
}

void lod_list(float top) {
  auto& lods = gw_fac.facade.lods;
  if (lods.empty()) {
    OGL_string(38, 30.0f, top - 105.0f, "No LODs defined.  Click Add LOD to create one.", 9999,
               100);
  } else {
    const int before = gw_fac.selected_lod;
    BTN_big_name_list(992, 30.0f, top - 105.0f, 150.0f, 70.0f, gw_fac.selected_lod,
                      gw_fac.lod_scroll, 0, int(lods.size()) - 1, nullptr, GenLODNames);
    // The preview compiles only the selected level, so a new selection needs a rebuild but does
    // not make the document dirty.
    if (gw_fac.selected_lod != before) gw_fac.needs_rebuild = true;
    if (BTN_action(135.0f, top - 170.0f, 0, 1, "Delete LOD") && current_lod()) {
      // The index is not moved: the following level slides into it. If the last of three levels
      // was selected, index 2 is now out of range and current_lod gives null until another is
      // picked.
      lods.erase(lods.begin() + gw_fac.selected_lod);
      edited();
    }
  }
  if (BTN_action(65.0f, top - 170.0f, 0, 1, "Add LOD")) {
    FacadeLOD_t lod;
    lod.roof_s.push_back(0.5);
    lod.roof_t.push_back(0.5);
    lods.push_back(lod);
    edited();
  }
}

void wall_list(FacadeLOD_t* lod, float top) {
  if (lod->walls.empty()) {
    OGL_string(38, 210.0f, top - 105.0f, "No  walls defined.  Click Add wall to create one.", 9999,
               100);
  } else {
    BTN_big_name_list(992, 210.0f, top - 105.0f, 150.0f, 70.0f, gw_fac.selected_wall,
                      gw_fac.fac_scroll, 0, int(lod->walls.size()) - 1, nullptr, GenFacadeNames);
    if (BTN_action(325.0f, top - 170.0f, 0, 1, "Delete Wall") && current_wall(lod)) {
      lod->walls.erase(lod->walls.begin() + gw_fac.selected_wall);
      edited();
    }
  }
  if (BTN_action(325.0f, top - 210.0f, 0, 1, "Add Roof Pt")) {
    const size_t n = lod->roof_s.size();
    // n is the count before the push, so the second point uses offset 1. From (0.5, 0.5) the
    // points step to (0.5, 0.6), (0.6, 0.6) and (0.6, 0.5), round a small square. Both lists must
    // grow together, because a point is one index into each.
    lod->roof_s.push_back(n == 0 ? 0.5 : lod->roof_s.back() + kBuildRoofOffsets_s[n % 4]);
    const size_t m = lod->roof_t.size();
    lod->roof_t.push_back(m == 0 ? 0.5 : lod->roof_t.back() + kBuildRoofOffsets_t[m % 4]);
    edited();
  }
  if (BTN_action(245.0f, top - 170.0f, 0, 1, "Add Wall")) {
    FacadeWall_t* sel = current_wall(lod);
    // Taken by value because the push may move the walls and leave sel dangling. With a wall
    // selected the new one starts as its copy.
    const FacadeWall_t added = sel ? *sel : GW_default_wall();
    lod->walls.push_back(added);
    gw_fac.selected_wall = int(lod->walls.size()) - 1;
    edited();
  }
}

void flags_and_preview(float top) {
  int ring = gw_fac.facade.is_ring ? 1 : 0;
  if (BTN_bool(420.0f, top - 190.0f, ring,
               "Is Ring{ Set this to form a closed loop facade, otherwise it will be a chain.", 0)) {
    gw_fac.facade.is_ring = ring != 0;
    edited();
  }
  int two = gw_fac.facade.two_sided ? 1 : 0;
  if (BTN_bool(500.0f, top - 190.0f, two,
               "Two Sided{ Set this to have Aviorna render both sides of each wall.  (Two-sided "
               "rendering is slower.)",
               0)) {
    gw_fac.facade.two_sided = two != 0;
    // No rebuild here: the preview reads this flag at each draw to switch face culling around the
    // list.
    gw_fac.is_dirty = true;
  }
  if (BTN_int_range(570.0f, top - 190.0f, gw_fac.show_floors, 3, 0, 999,
                    "Floors{ Set the number of floors to preview your facade with."))
    gw_fac.needs_rebuild = true;
  GW_sides_entry(top);
}

void lod_entries(FacadeLOD_t* lod, float top) {
  if (BTN_flt_range(455.0f, top - 90.0f, lod->lod_near, 5, 0, 0.0f, 99999.0f,
                    "Near Distance|Meters{ This is the nearest that this version of your facade "
                    "will be visible")) {
    // The distance just entered stands, and the other is moved if needed so that near does not
    // pass far.
    lod->lod_far = fltlim(lod->lod_far, lod->lod_near, 99999.0f);
    edited();
  }
  if (BTN_flt_range(455.0f, top - 140.0f, lod->lod_far, 5, 0, 0.0f, 99999.0f,
                    "Far Distance|Meters{ This is the farthest that this version of your facade "
                    "will be visible")) {
    lod->lod_near = fltlim(lod->lod_near, 0.0f, lod->lod_far);
    edited();
  }
}

void wall_entries(FacadeWall_t* w, float top) {
  if (BTN_dob_range(620.0f, top - 90.0f, &w->min_width, 6, 2, 0.0f, 9999.0f,
                    "Min Width|Meters{ This is the smallest wall length that can be built using "
                    "this facade.")) {
    // The same rule as for the distances: with a maximum of 10, entering a minimum of 12 raises
    // the maximum to 12.
    w->max_width = dob_lim(w->max_width, w->min_width, 9999.0);
    edited();
  }
  if (BTN_dob_range(620.0f, top - 140.0f, &w->max_width, 6, 2, 0.0f, 9999.0f,
                    "Max Width|Meters{ This is the longest wall length that can be built using "
                    "this facade.")) {
    w->min_width = dob_lim(w->min_width, 0.0, w->max_width);
    edited();
  }
  if (BTN_dob_range(780.0f, top - 90.0f, &w->x_scale, 5, 2, 1.0f, 99.0f,
                    "X Scale|Meters Per Pixel{ This is how many meters each pixel of your texture "
                    "corresponds to."))
    edited();
  if (BTN_dob_range(780.0f, top - 140.0f, &w->y_scale, 5, 2, 1.0f, 99.0f,
                    "Y Scale|Meters Per Pixel{ This is how many meters each pixel of your texture "
                    "corresponds to."))
    edited();
  if (BTN_int_range(870.0f, top - 190.0f, w->left, 2, 0, 99,
                    "Left Panels{ The number of non-repeating panels on the left.") ||
      BTN_int_range(980.0f, top - 190.0f, w->right, 2, 0, 99,
                    "Right Panels{ The number of non-repeating panels on the right.")) {
    GW_hold_wall_counts(w);
    edited();
  }
  if (BTN_int_range(980.0f, top - 140.0f, w->bottom, 2, 0, 99,
                    "Bottom Floors{ The number of non-repeating panels on the bottom.") ||
      BTN_int_range(980.0f, top - 90.0f, w->top, 2, 0, 99,
                    "Top Floors{ The number of non-repeating panels on the top.")) {
    GW_hold_wall_counts(w);
    edited();
  }
  if (BTN_dob_range(760.0f, top - 190.0f, &w->roof_slope, 2, 0, 0.0f, 90.0f,
                    "Roof slope{ Inward slope of the top floor, or 0 for none.")) {
    // Applied before edited() so that the rebuild sees the wall with the rule already in force.
    GW_apply_roof_rule(w);
    edited();
  }
}

}  // namespace

std::string GenLODNames(int i) {
  const auto& lods = gw_fac.facade.lods;
  if (i < 0 || i >= int(lods.size())) return "";
  char buf[96];
  std::snprintf(buf, sizeof(buf), "LOD %d (%d-%d)", i, int(lods[size_t(i)].lod_near),
                int(lods[size_t(i)].lod_far));
  return buf;
}

std::string GenFacadeNames(int i) { return "Facade " + std::to_string(i); }

int BTN_dob_range(float x, float y, double* var, int dig, int dec, float lo, float hi,
                  const std::string& label) {
  // The entry works on a float copy, written back only on a change. Otherwise merely showing a
  // double such as 0.1 would round it to float precision.
  float v = float(*var);
  const int changed = BTN_flt_range(x, y, v, dig, dec, lo, hi, label);
  if (changed) *var = v;
  return changed;
}

double dob_lim(double v, double lo, double hi) { return v < lo ? lo : (v > hi ? hi : v); }

void handle_fac() {
  if (gw_fac.first_time) {
    gw_fac.first_time = false;
    GW_reopen_facade();
  }
  const float top = mnw.win_dy;
  if (BTN_action(953.0f, 10.0f, 0, 1, "FACADE BITMAP")) GW_choose_facade_texture();
  BTN_frame1(9, 487.0f, 13.0f, 580.0f, 0);
  OGL_string(38, 202.0f, 10.0f, gw_fac.texture_path, 9999, 100);
  BTN_frame1(9, 487.0f, 28.0f, 580.0f, 0);
  OGL_string(38, 202.0f, 25.0f, stg.facade_file_name, 9999, 100);
  // Must come before current_lod, since its buttons can erase levels or reallocate the list.
  lod_list(top);
  FacadeLOD_t* lod = current_lod();
  if (lod) wall_list(lod, top);
  flags_and_preview(top);
  lod = current_lod();
  if (lod) lod_entries(lod, top);
  // Looked up after wall_list for the same reason, and null when no level or wall is selected.
  FacadeWall_t* w = current_wall(lod);
  if (w) {
    wall_entries(w, top);
    char status[64];
    std::snprintf(status, sizeof(status), "%d floors, %d panels", int(w->t_floors.size()),
                  int(w->s_panels.size()));
    OGL_string(38, GW_TEX_LEFT, GW_TEX_BOTTOM - 7.0f, status, 9999, 100);
  }
  GW_facade_texture_view(lod, w);
  GW_facade_preview();
  mnw.mouse_wheel = 0;
}

// '+' adds two steps: over the texture view that quarters tex_zoom, over the preview it multiplies
// preview_zoom by 1.0625 twice.
void handle_fac_key(int use_code, int int_key) {
  // The keys act as wheel steps on the view under the mouse; the frame clears what no view took.
  if (use_code != 0) return;
  switch (int_key) {
    case '=': mnw.mouse_wheel += 1; break;
    case '+': mnw.mouse_wheel += 2; break;
    case '-': mnw.mouse_wheel -= 1; break;
    case '_': mnw.mouse_wheel -= 2; break;
    default: break;
  }
}
