// The aircraft editor's frame: the window table, the title and tab rows around every data
// window, the recomputation after the window, and the main screen.
#include <cstring>
#include <string>

#include "aircraft/airfoils/airfoils.h"
#include "aircraft/load_plane_geo.h"
#include "apps/hullcraft/data_windows.h"
#include "apps/hullcraft/hullcraft_app.h"
#include "apps/hullcraft/hullcraft_docs.h"
#include "apps/hullcraft/plane_specs.h"
#include "apps/hullcraft/pln_body.h"
#include "apps/hullcraft/pln_panel.h"
#include "apps/hullcraft/stg_struct.h"
#include "apps/hullcraft/window_viewpoint.h"
#include "core/acf_struct.h"
#include "core/alert.h"
#include "core/file_io.h"
#include "core/flt_struct.h"
#include "core/hl_types.h"
#include "core/mnw_struct.h"
#include "core/skyc.h"
#include "core/stl_struct.h"
#include "core/zoom.h"
#include "flightmodel/forces/forces_stages.h"
#include "render/camera.h"
#include "render/plane_preview.h"
#include "render/sky_colors.h"
#include "shell/btn_widgets.h"
#include "shell/dialog_opensave.h"
#include "shell/ogl_draw.h"
#include "shell/ogl_text.h"
#include "shell/tex_scale.h"
#include "shell/tman.h"
#include "shell/undo.h"

namespace {

// The texture slot the load button fills; the picture's sizes are read from it and the quad is
// drawn with it, so all of them must use the same number.
constexpr int HCW_PICTURE_REF = 338;
// Equals the length of hc_window_struct::tabs; a larger value would let the tab loop read past
// that array.
constexpr int HCW_TAB_SLOTS = 20;

// The aircraft path the airfoils were loaded for, and which parts have theirs.
std::string g_hcw_veh_path;
// A flag means loading was tried, not that it worked. Flags fall when the path changes, when the
// part is switched off and in HC_reset_frame_state.
bool g_hcw_foil_loaded[ACF_WINGS] = {};

// A number outside the text table gives an empty string instead of reading outside stl.text.
std::string hcw_text(int n) { return n >= 0 && n < STL_TEXTS ? stl.text[n] : std::string(); }

// The field may be filled to its last byte without a NUL, so the scan stops at size.
std::string hcw_field(const char* field, size_t size) {
  size_t n = 0;
  while (n < size && field[n]) ++n;
  return std::string(field, n);
}

// Tab k's column and row: one row of up to 11 in window 910, else rows of ten.
void hcw_tab_place(int window, int k, int* col, int* row) {
  // Window 608's tab 13 lands in column 3 of row 1, while window 910's tab 10 stays in row 0 as
  // column 10.
  if (window == HC_WIN_TEXTURES || k < 10) {
    *col = k;
    *row = 0;
    return;
  }
  *col = k - 10;
  *row = 1;
}

void hcw_tab_rows(const hc_window_struct* w) {
  if (!w || w->tab_count == 0) return;
  // HC_tab_global returns null for windows without tabs, so the tab_count test above has to come
  // first.
  int* mode = HC_tab_global(w->id);
  float tab_dy = 32.0f;
  BTN_frame1(1, mnw.win_dx * 0.5f, mnw.win_dy - tab_dy - 18.0f, mnw.win_dx, 0);
  // Exactly ten tabs still fit one row. APP_update works out the same height for the window's
  // contents; change both together.
  if (w->tab_count > 10 && w->id != HC_WIN_TEXTURES) {
    tab_dy = 64.0f;
    BTN_frame1(1, mnw.win_dx * 0.5f, mnw.win_dy - tab_dy - 18.0f, mnw.win_dx, 0);
  }
  for (int k = 0; k < w->tab_count && k < HCW_TAB_SLOTS; ++k) {
    int col = 0, row = 0;
    hcw_tab_place(w->id, k, &col, &row);
    // Every tab click empties the history, also one on the tab already shown.
    if (BTN_tab(col, row, *mode, k, hcw_text(w->tabs[k]))) UNDO_PurgeUndo();
  }
}

void hcw_main_screen() {
  BTN_frame2(15, 10.0f, 30.0f, mnw.win_dx - 20.0f, mnw.win_dy - 60.0f, "");
  BTN_frame1(9, 487.0f, 13.0f, 580.0f, 0);
  BTN_frame1(9, 898.0f, 13.0f, 230.0f, 0);
  OGL_string(38, 202.0f, 10.0f, hcw_field(veh[0].path, sizeof(veh[0].path)), 9999, 100);
  OGL_string(38, 792.0f, 10.0f,
             HC_main_line(hcw_text(HC_TXT_MAIN_FORMAT), veh[0].the_eqlbm, veh[0].h_eqlbm), 9999,
             100);
  // Only the flag is dropped; the slot is not touched here.
  if (BTN_action(32.0f, 14.0f, 0, 0, hcw_text(HC_TXT_CLEAR_PICTURE))) stg.has_t_pln_totl_any = 0;
  if (BTN_action(125.0f, 14.0f, 0, 0, hcw_text(HC_TXT_LOAD_PICTURE))) {
    std::string file, path;
    // When the dialog returns false the picture shown so far stays; a failed load, by contrast,
    // switches the picture off.
    if (dialog_opensave(OPENSAVE_WIN_OPEN, FTYPE_IMG, &file, &path))
      stg.has_t_pln_totl_any =
          tman.load_texture(0, LOAD_TEXTURE, HCW_PICTURE_REF, FILTER_RGBA, path) ? 1 : 0;
  }
  HC_spin_step(mnw.prd_FM);
  if (stg.has_t_pln_totl_any) {
    const float vis_dx = tman.tex_dx_vis(HCW_PICTURE_REF), vis_dy = tman.tex_dy_vis(HCW_PICTURE_REF);
    const float tot_dx = tman.tex_dx_tot(HCW_PICTURE_REF), tot_dy = tman.tex_dy_tot(HCW_PICTURE_REF);
    // These three are divisors below; a zero size skips the picture.
    if (vis_dx > 0.0f && tot_dx > 0.0f && tot_dy > 0.0f) {
      // Half the picture's height when stretched to 1024 wide, centred on y = 375. A visible 800
      // by 600 gives h = 384, so the quad runs from y = -9 to 759.
      const float h = 0.5f * 1024.0f * vis_dy / vis_dx;
      // The texture can be larger than the picture in it, so only the visible share is mapped: 800
      // of 1024 gives s = 0.78125.
      const float s = vis_dx / tot_dx, t = vis_dy / tot_dy;
      OGL_2dquad(HCW_PICTURE_REF, 43, 0.5f, 0.0f, 375.0f - h, 0.0f, 0.0f, 0.0f, 375.0f + h, 0.0f,
                 t, 1024.0f, 375.0f + h, s, t, 1024.0f, 375.0f - h, s, 0.0f, 1, 5);
    }
  }
  // Comes after the picture, which thus serves as a backdrop. The corners match the frame drawn
  // first: at 1024 by 768 both end at 1014, 738.
  plot_plane_2D(10.0f, 30.0f, mnw.win_dx - 10.0f, mnw.win_dy - 30.0f, 0);
}

}  // namespace

// Null for the main screen and for any id not in the table; callers must test for it.
const hc_window_struct* HC_window(int id) {
  for (const hc_window_struct& w : HC_WINDOWS)
    if (w.id == id) return &w;
  return nullptr;
}

// The selected tab lives in stg, so each window keeps its own while others are open. A window
// given tabs in HC_WINDOWS also needs a case here, because hcw_tab_rows dereferences the result
// unchecked.
int* HC_tab_global(int id) {
  switch (id) {
    case HC_WIN_INSTRUMENTS: return &stg.limsW_tab;
    case HC_WIN_ENGINES: return &stg.engnW_tab;
    case HC_WIN_WINGS: return &stg.wingW_tab;
    case HC_WIN_MORE_WINGS: return &stg.addiW_tab;
    case HC_WIN_PYLONS: return &stg.pylnW_tab;
    case HC_WIN_BODIES: return &stg.bodyW_tab;
    case HC_WIN_NACELLES: return &stg.naceW_tab;
    case HC_WIN_FAIRINGS: return &stg.fairW_tab;
    case HC_WIN_CONTROLS: return &stg.contW_tab;
    case HC_WIN_GEAR: return &stg.gearW_tab;
    case HC_WIN_AIRFOILS: return &stg.foilW_tab;
    case HC_WIN_STABILITY: return &stg.astbW_tab;
    case HC_WIN_WEAPON_ATTACH: return &stg.wdefW_tab;
    case HC_WIN_WEAPON: return &stg.wbldW_tab;
    case HC_WIN_TEXTURES: return &stg.vistW_tab;
    default: return nullptr;
  }
}

// On false nothing is written; for the panel editor only the title is.
bool HC_window_size(int id, float* win_dx, float* win_dy, std::string* title) {
  const hc_window_struct* w = HC_window(id);
  if (!w) return false;
  *title = hcw_text(w->title);
  // The panel editor takes the whole screen: the size the shell offers stays.
  if (w->dx < 0.0f) return true;
  *win_dx = w->dx;
  *win_dy = w->dy;
  return true;
}

void HC_switch_effects(int old_win, int new_win, [[maybe_unused]] const std::string& from_str) {
  // After the weapon is saved in window 908 the aircraft carries the saved version; an alert
  // over the window is no leaving.
  if (old_win == HC_WIN_WEAPON && new_win != HC_WIN_WEAPON && new_win != ALERT_WINDOW)
    HC_reread_design_weapon();
}

// With the flags down, the next HC_load_part_airfoils loads every part in use again, even when the
// path is the same.
void HC_reset_frame_state() {
  g_hcw_veh_path.clear();
  for (bool& f : g_hcw_foil_loaded) f = false;
}

// Runs every frame but loads a part only once per aircraft path. Another aircraft under an
// unchanged path is not noticed here; that takes HC_reset_frame_state.
void HC_load_part_airfoils() {
  const std::string path = hcw_field(veh[0].path, sizeof(veh[0].path));
  if (path != g_hcw_veh_path) {
    for (bool& f : g_hcw_foil_loaded) f = false;
    g_hcw_veh_path = path;
  }
  for (int i = 0; i < ACF_WINGS; ++i) {
    if (!veh[0].part[i].part_eq || g_hcw_foil_loaded[i]) continue;
    // Set before loading, so an unusable file is not tried again every frame.
    g_hcw_foil_loaded[i] = true;
    // A file that cannot be used leaves the part with the airfoil it had.
    airfoils_reload(i, 0);
    airfoils_reload(i, 1);
  }
  // Nothing is remembered as loaded for parts switched off, so switching one on loads it again.
  for (int i = 0; i < ACF_WINGS; ++i)
    if (!veh[0].part[i].part_eq) g_hcw_foil_loaded[i] = false;
}

void APP_update() {
  // Does nothing in this program; kept in step with the other programs' frames.
  ZOOM_update_per_frame();
  // Any click in a data window counts as a change, even one that edits nothing; clicks on the main
  // screen do not. The weapon window marks the weapon, not the aircraft.
  if (mnw.mouse_clicked && mnw.top_win != HC_WIN_MAIN) {
    if (mnw.top_win == HC_WIN_WEAPON)
      stg.wpn_mod = 1;
    else
      stg.acf_mod = 1;
  }
  const hc_window_struct* w = HC_window(mnw.top_win);
  OGL_plot_background();
  BTN_fillwin(1, 19);
  hcw_tab_rows(w);
  // From here to the conditions update everything is recomputed before the window runs, so an edit
  // made in the window reaches these steps in the next frame.
  HC_load_part_airfoils();
  flt[0].swdi_rat = 0.0f;
  update_def_angles(0);
  load_plane_geo(0, 0, 0, 0);
  update_plane_specs();
  SKYC_conditions_update();
  // The height the tab rows take from the window: 0 without tabs, 32 for the ten fairing tabs, 64
  // for the twenty body tabs, and 32 for the eleven texture tabs, which share one row.
  const float tab_dy = !w || w->tab_count == 0                        ? 0.0f
                       : w->tab_count > 10 && w->id != HC_WIN_TEXTURES ? 64.0f
                                                                        : 32.0f;
  switch (mnw.top_win) {
    case HC_WIN_MAIN: hcw_main_screen(); break;
    case HC_WIN_PANEL: PANEL_update(); break;
    case HC_WIN_VIEWPOINT: VIEWPOINT_update(); break;
    case HC_WIN_INSTRUMENTS: INSTRUMENTS_update(tab_dy); break;
    case HC_WIN_ENGINES: ENGINES_update(tab_dy); break;
    case HC_WIN_ENGINE_SPECS: ENGINE_SPECS_update(); break;
    case HC_WIN_WINGS:
    case HC_WIN_MORE_WINGS:
    case HC_WIN_PYLONS: WINGS_update(tab_dy); break;
    case HC_WIN_CONTROLS: CONTROLS_update(tab_dy); break;
    case HC_WIN_GEAR: GEAR_update(tab_dy); break;
    case HC_WIN_WEIGHT: WEIGHT_update(); break;
    case HC_WIN_AIRFOILS: AIRFOILS_update(tab_dy); break;
    case HC_WIN_VECTORING:
    case HC_WIN_SPECIAL: SPECIAL_update(); break;
    case HC_WIN_STABILITY: STABILITY_update(tab_dy); break;
    case HC_WIN_WEAPON_ATTACH: WEAPON_ATTACH_update(tab_dy); break;
    case HC_WIN_WEAPON:
      if (stg.wbldW_tab != 3) WEAPON_DESIGN_update(tab_dy);
      break;
    case HC_WIN_TEXTURES: TEXTURES_update(tab_dy); break;
    default: break;
  }
  // Windows 611 to 614 have no case above and the weapon window's tab 3 is passed over there. This
  // step is asked for every window and draws only when BODY_window_part returns a part.
  int body_en = 0;
  if (veh_part_struct* body = BODY_window_part(mnw.top_win, &body_en))
    BODY_update(body, body_en, tab_dy);
}
