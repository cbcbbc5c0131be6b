// The legacy head-up symbology, the highway display and the TV weapon guide.
#include "panel/legacy/old_hud.h"

#include <algorithm>
#include <cmath>

#include "core/acf_struct.h"
#include "core/con_struct.h"
#include "core/flt_struct.h"
#include "core/hl_types.h"
#include "core/mnw_struct.h"
#include "core/nav_struct.h"
#include "core/ren_struct.h"
#include "core/util.h"
#include "core/zoom.h"
#include "flightmodel/state/fm_settings.h"
#include "panel/hud_runway_walk.h"
#include "panel/legacy/old_efis_map.h"
#include "panel/legacy/old_heading.h"
#include "panel/legacy/old_hud_internal.h"
#include "panel/legacy/old_prims.h"
#include "panel/legacy/old_tapes.h"
#include "panel/legacy/old_text.h"
#include "panel/panel_gl.h"
#include "render/camera.h"
#include "shell/ogl_setstate.h"

namespace {

// Draws two panel instruments, a page-switching highway display and a weapon guide that steers a
// bomb by mouse drag, plus runway lines laid over the outside world. OLD_update_HITS is the
// per-slot entry: it checks power and failure, handles the page buttons, then hands over to the
// map, the runway lines and head-up page, or the steering. The runway lines come from a walker
// that calls oh_runway back inside one open line batch. Page choice and the scene camera callback
// persist between calls; the rest is read afresh from the shared globals.
constexpr int OH_HUD_FONT = 109, OH_FONT = 110;
constexpr float OH_NO_WRAP = 9999.0f;
constexpr int OH_FAIL_EFIS1 = 14;
constexpr int OH_HITS = 227, OH_TV_GUIDE = 229;
constexpr int OH_PAGE_HUD = 5, OH_PAGE_MAP = 6;
constexpr int OH_FORWARD_VIEW = 1500;
constexpr int OH_BOMB_A = 14, OH_BOMB_B = 21;
constexpr int OH_WEAPON_SLOTS = 24;
constexpr int OH_HOOPS = 15;
// The compact head-up box of the highway display, panel pixels from the slot, never scaled.
constexpr float OH_BOX_X1 = -113, OH_BOX_Y1 = -26, OH_BOX_X2 = 114, OH_BOX_Y2 = 154;
// The TV guide's steering point and the half-size of its drag box.
constexpr float OH_STEER_X = 0, OH_STEER_Y = -62, OH_STEER_HALF = 15, OH_STEER_PIX = 9;

// Holds only the two page constants, so any value other than the head-up page can be treated as
// the map.
int HITS_mode[2] = {OH_PAGE_HUD, OH_PAGE_MAP};
OLD_scene_camera_fn oh_scene_camera = nullptr;

// Applied before limiting, so a reading that is infinite or not a number shows as 0 rather than
// reaching the tapes and number plots.
float oh_fin(float v) { return std::isfinite(v) ? v : 0.0f; }

// ---- runway outlines and hoops --------------------------------------------------------------------

struct oh_cool_struct {
  // Horizontal viewer position; height plays no part in the distance test for hoops.
  float vx, vz;
  float app_vis;
  // Green levels before the night limit: g0 for the runway outline, g1 for the hoops at three
  // quarters of it.
  float g0, g1;
  float alpha;
  bool night;
};

// Only night vision limits the level to 0..1; otherwise the HUD brightness goes through unchanged.
float oh_green(const oh_cool_struct& c, float g) { return c.night ? fltlim(g, 0.0f, 1.0f) : g; }

// Emits two vertices only, so it must run between the begin and end of a PANEL_GL_LINES batch.
void oh_line(const float* a, const float* b) {
  const panel_gl_struct& gl = PANEL_gl();
  gl.vertex3(a[0], a[1], a[2]);
  gl.vertex3(b[0], b[1], b[2]);
}

// Callback for HUD_walk_runways; ctx must be the oh_cool_struct that oh_cool_hud passes. It runs
// with the batch open, so it may only set colours and emit vertices.
void oh_runway(const hud_runway_struct& w, void* ctx) {
  const oh_cool_struct& c = *static_cast<const oh_cool_struct*>(ctx);
  const panel_gl_struct& gl = PANEL_gl();
  gl.color_rgba(0.0f, oh_green(c, c.g0), 0.0f, c.alpha);
  oh_line(w.ah, w.bh);
  oh_line(w.bh, w.b0);
  oh_line(w.b0, w.a0);
  oh_line(w.a0, w.ah);
  for (int dir = 0; dir < 2; ++dir) {
    const float* T = w.thr[dir];
    const float distance = std::hypot(T[0] - c.vx, T[2] - c.vz);
    // Written as a negated "less than" so that a distance that is not a number also skips this
    // end.
    if (!(distance < c.app_vis)) continue;
    const float sin_psi = std::sin(w.hdg[dir] * con.degtorad);
    const float cos_psi = std::cos(w.hdg[dir] * con.degtorad);
    // 0.1 nm before the threshold, then every 0.2 nm up to 2.9 nm: fifteen hoops.
    for (int k = 0; k < OH_HOOPS; ++k) {
      const float d = (0.1f + 0.2f * static_cast<float>(k)) * con.nmtomtrs;
      // Half-height of the hoop in metres: 10 up to 1000 m out, then 1% of the distance. The hoop
      // at 0.7 nm (about 1296 m) gets 13, the last at 2.9 nm (about 5371 m) about 54.
      const float s = std::max(10.0f, 0.01f * d);
      // Steps back from the threshold against the runway heading, with north towards negative z:
      // heading 0 puts the hoop at z + d. The centre climbs 5% of the distance, a path of about
      // 2.9 degrees, so the last hoop stands about 269 m above the threshold.
      const float cx = T[0] - d * sin_psi, cy = T[1] + 0.05f * d, cz = T[2] + d * cos_psi;
      // Fades with distance from the threshold, not from the viewer: about 0.98 at the first hoop
      // and 0.52 at the last.
      const float fade = fltlim(1.0f - d * con.mtrstonm / 6.0f, 0.5f, 1.0f);
      gl.color_rgba(0.0f, oh_green(c, c.g1), 0.0f, c.alpha * fade);
      // Sideways offset at right angles to the heading; at 2s each way the hoop is twice as wide
      // as it is high.
      const float lx = 2.0f * s * cos_psi, lz = 2.0f * s * sin_psi;
      const float lt[3] = {cx - lx, cy + s, cz - lz}, lb[3] = {cx - lx, cy - s, cz - lz};
      const float rt[3] = {cx + lx, cy + s, cz + lz}, rb[3] = {cx + lx, cy - s, cz + lz};
      // Left, right and bottom sides only; the top stays open.
      oh_line(lt, lb);
      oh_line(rt, rb);
      oh_line(lb, rb);
    }
  }
}

// The lines in one batch; `hits_clip` clips them to the highway display's head-up box instead
// of the HUD glass.
void oh_cool_hud(bool hits_clip) {
  const panel_gl_struct& gl = PANEL_gl();
  // Runways are gathered within 24 nm, but hoops appear only for ends nearer than 12 nm.
  const float apt_vis = 24.0f * con.nmtomtrs;
  oh_cool_struct c{ren.view_xyz[0], ren.view_xyz[2], 12.0f * con.nmtomtrs, ren.hud_brt,
                   0.75f * ren.hud_brt, ren.current_alpha, ren.night_vision_on != 0};
  const hud_view_box_struct box = HUD_view_box(ren.final_psi, c.vx, c.vz, apt_vis);
  // Remembers whether a scissor box was opened, since a plain view outside the forward cockpit
  // sets none and must not end one.
  bool clipped = false;
  if (hits_clip) {
    gl.scissors(OH_BOX_X1, OH_BOX_Y1, OH_BOX_X2 - OH_BOX_X1, OH_BOX_Y2 - OH_BOX_Y1);
    clipped = true;
  } else if (ren.view_type_act == OH_FORWARD_VIEW) {
    const veh_struct& v = veh[0];
    const int arr = std::clamp(return_cockpit_array(), 0, 8);
    const float cx = v.HUD_ctr_x, cy = v.HUD_ctr_y[arr] - zoom.scroll_pix();
    gl.scissors(cx - v.HUD_del_x, cy - v.HUD_del_y, 2.0f * v.HUD_del_x, 2.0f * v.HUD_del_y);
    clipped = true;
  }
  // With the depth test off, the lines show through terrain and cockpit alike.
  gl.setstate(fog_off, 0, lit_off, blend_on, depth_test_off, depth_write_off);
  gl.begin(PANEL_GL_LINES);
  HUD_walk_runways(box, &oh_runway, &c);
  gl.end();
  if (clipped) gl.scissors_end();
}

// ---- the TV guide ----------------------------------------------------------------------------------

bool oh_is_bomb(const wpn_struct& w) { return w.type == OH_BOMB_A || w.type == OH_BOMB_B; }

// The highest released, active bomb; without one the highest carried bomb; -1 for none.
int oh_steered_bomb() {
  const auto& wpn = veh[0].wpn;
  const int n = std::min(static_cast<int>(wpn.size()), OH_WEAPON_SLOTS);
  int bomb_en = -1;
  for (int i = 0; i < n; ++i) {
    const wpn_struct& w = wpn[static_cast<size_t>(i)];
    if (w.type != 0 && (w.free_flyer == 0 || w.action_mode == 0) && oh_is_bomb(w)) bomb_en = i;
  }
  // Runs second so that a released, active bomb overrides any carried one: with carried bombs in
  // slots 3 and 7 and an active one in slot 2, the result is 2.
  for (int i = 0; i < n; ++i) {
    const wpn_struct& w = wpn[static_cast<size_t>(i)];
    if (w.type != 0 && w.free_flyer != 0 && w.action_mode == 1 && oh_is_bomb(w)) bomb_en = i;
  }
  return bomb_en;
}

// Needs a valid slot index, so the caller must filter out -1 first. Without a drag inside the box
// the bomb keeps its last deflections.
void oh_steer(int bomb_en) {
  if (!mnw.now_dragging) return;
  const float px = mnw.mx - mnw.win_x, py = mnw.my - mnw.win_y;
  if (!(px >= OH_STEER_X - OH_STEER_HALF && px <= OH_STEER_X + OH_STEER_HALF &&
        py >= OH_STEER_Y - OH_STEER_HALF && py <= OH_STEER_Y + OH_STEER_HALF))
    return;
  wpn_struct& w = veh[0].wpn[static_cast<size_t>(bomb_en)];
  // Full deflection comes 9 pixels from the centre, though the box reaches 15. A pointer at px 4.5
  // gives rudder 0.5; at py -57.5, 4.5 above the centre, elevator is -0.5.
  w.rudd_rat = fltlim((px - OH_STEER_X) / OH_STEER_PIX, -1.0f, 1.0f);
  w.elev_rat = -fltlim((py - OH_STEER_Y) / OH_STEER_PIX, -1.0f, 1.0f);
}

// ---- the head-up page --------------------------------------------------------------------------------

void oh_head_up_page() {
  const float s = ins_size;
  const int emer = ins_emer01 ? 1 : 0;
  OLD_plot_nrml_hud(OH_BOX_X1, OH_BOX_Y1, OH_BOX_X2, OH_BOX_Y2, 1);
  const float save_x = mnw.win_x, save_y = mnw.win_y;
  // The gyro and the vertical speed strip are placed by moving the shared window origin, which
  // must be put back before the remaining readouts and before returning.
  mnw.win_y = save_y - 76.0f * s;
  OLD_update_DG_HSI();
  mnw.win_x = save_x + 100.0f * s;
  PANEL_gl().fillrect(61, 1.0f, -12 * s, -50 * s, 24 * s, 100 * s);
  // Hundreds of feet per minute: -750 becomes -7.5.
  const float vvi = fltlim(oh_fin(flt[0].ind_vvi_fpm[emer]) * 0.01f, -999.0f, 999.0f);
  OLD_plot_clear_tape(43, 44, -11, 10, 0, 50, -999, vvi, 1, 5, 5, 2, 0, OH_FONT);
  OLD_OGL_number(43, -25 * s, -3 * s, vvi, 2, 0, 1, OH_FONT);
  mnw.win_x = save_x;
  mnw.win_y = save_y;
  // Picks the unit factor: millibars for metric pressure, otherwise hundredths of an inch, so
  // 29.92 reads 2992.
  const float f = con.metric_press ? con.hg_tomil : 100.0f;
  const float baro = fltlim(oh_fin(nav.baro_setting_HG[ins_copi01 ? 1 : 0]) * f, 0.0f, 9999.0f);
  OLD_OGL_number(49, 88 * s, -22 * s, baro, 4, 0, 0, OH_FONT);
  OLD_OGL_number(45, -98 * s, -22 * s, fltlim(oh_fin(flt[0].Mach), 0.0f, 99.999f), 5, 3, 0,
                 OH_FONT);
  OLD_OGL_string(45, -111 * s, -22 * s, "M=", OH_NO_WRAP, OH_FONT);
}

}  // namespace

void OLD_set_scene_camera(OLD_scene_camera_fn enter) { oh_scene_camera = enter; }

// Leaves the scene camera callback in place.
void OLD_hud_reset_statics() {
  HITS_mode[0] = OH_PAGE_HUD;
  HITS_mode[1] = OH_PAGE_MAP;
}

void OLD_plot_nrml_hud(float HUD_x1, float HUD_y1, float HUD_x2, float HUD_y2, int is_HITS) {
  (void)is_HITS;
  if (!ins_esys) return;
  const int emer = ins_emer01 ? 1 : 0;
  const float cx = (HUD_x1 + HUD_x2) * 0.5f, cy = (HUD_y1 + HUD_y2) * 0.5f;
  // Half-height of the tapes, 16 pixels short of each edge: the 180-pixel highway box gives 74.
  const float dely = (HUD_y2 - HUD_y1) / 2 - 16;
  const float kts = fltlim(oh_fin(flt[0].ind_v_kts[emer]), -999.0f, 9999.0f);
  // Altitude in hundreds of feet: 12340 ft becomes 123.4.
  const float hft = fltlim(oh_fin(flt[0].ind_h_ft[emer]) * 0.01f, -9999.0f, 99999.0f);
  OLD_plot_clear_tape(43, -1, HUD_x1 + 1, HUD_x1 + 23, cy, dely, -999, kts, 5, 10, 2, 1, 1,
                      OH_HUD_FONT);
  OLD_plot_clear_tape(43, -1, HUD_x2 - 19, HUD_x2 - 24, cy, dely, -999, hft, 1, 5, 10, 1, 2,
                      OH_HUD_FONT);
  OLD_OGL_number(43, HUD_x1 + 33, cy - 3, kts, 3, 0, 0, OH_HUD_FONT);
  OLD_OGL_number(43, HUD_x2 - 57, cy - 3, hft, 4, 0, 0, OH_HUD_FONT);
  const panel_gl_struct& gl = PANEL_gl();
  // Confines the pointers and the cross to the area between the tapes, 27 pixels in from either
  // side.
  gl.scissors(HUD_x1 + 27, HUD_y1 + 16, HUD_x2 - HUD_x1 - 54, HUD_y2 - HUD_y1 - 32);
  OLD_OGL_string(43, HUD_x1 + 27, cy - 3, "<", OH_NO_WRAP, OH_HUD_FONT);
  OLD_OGL_string(43, HUD_x2 - 33, cy - 3, ">", OH_NO_WRAP, OH_HUD_FONT);
  OLD_OGL_string(43, cx - 3, cy - 3, "+", OH_NO_WRAP, OH_HUD_FONT);
  gl.scissors_end();
}

void OLD_plot_cool_hud(int unused) {
  (void)unused;
  oh_cool_hud(false);
}

void OLD_update_HITS(int index) {
  // Any index other than 1 uses the first page choice, which keeps the array access in range.
  const int idx = index == 1 ? 1 : 0;
  const bool is_bomb = ins_type == OH_TV_GUIDE;
  if (!ins_avio || flt[0].fail_stat[OH_FAIL_EFIS1] == FLT_FAILED) return;
  if (is_bomb && !*FM_settings().bom_armed) return;
  bool do_HITS = true, do_map = false;
  const float s = ins_size;
  if (ins_type == OH_HITS) {
    // The buttons are tested before the page is read, so a click changes the page in the same
    // call.
    if (OLD_but_mouse_region(-98, -160, -78, -140, 0)) HITS_mode[idx] = OH_PAGE_HUD;
    if (OLD_but_mouse_region(-64, -160, -44, -140, 0)) HITS_mode[idx] = OH_PAGE_MAP;
    if (HITS_mode[idx] == OH_PAGE_HUD) {
      OLD_plot_INS_handle(-88 * s, -150 * s, 0);
    } else {
      OLD_plot_INS_handle(-54 * s, -150 * s, 0);
      do_HITS = false;
      do_map = true;
    }
  }
  if (do_map) OLD_update_EFIS_map();
  if (!do_HITS) return;
  int bomb_en = -1;
  if (is_bomb) {
    bomb_en = oh_steered_bomb();
    // Leaves before oh_steer, which would otherwise index the weapons with -1.
    if (bomb_en < 0) return;
  }
  // The runway lines stand in the outside world: they are drawn under the scene camera of this
  // frame, clipped to the head-up box, and the panel's projection is put back after them. Without
  // that camera they are left out rather than drawn across the panel.
  if (ins_type == OH_HITS && oh_scene_camera && oh_scene_camera()) {
    oh_cool_hud(true);
    PANEL_gl().viewport(2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1.0f);
  }
  if (is_bomb) {
    oh_steer(bomb_en);
    return;
  }
  // Comes after the projection is restored, because this page is laid out in panel pixels; it also
  // draws over the runway lines.
  if (ins_type == OH_HITS) oh_head_up_page();
}
