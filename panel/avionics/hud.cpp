// The head-up display's slots: fold-down, gates, placement, the glass and the horizon element.
//
// A HUD is built from ordinary panel slots of types 479..498 that the panel loop skips. The overlay
// calls HUD_reg_plot for each of them in views 1500 (the forward view, where the glass folds down
// over the panel with the HUD switch) and 1524 (the symbology alone, centred on the screen). Every
// call moves the glass one step toward its switch position, so the fold-down runs once per HUD slot
// drawn rather than once per frame; the elements show in view 1500 only once the glass is down.
//
// The horizon element projects angles with P(a) = (x_off + 512) * 90 / FOV * tan(a): at a
// 90-degree field of view every angle lands where the outside view shows it. Angles are held
// within +-89 degrees so nothing projects to infinity; symbols that far out lie outside the
// element's clip.
#include "panel/avionics/hud.h"

#include <cmath>

#include "core/acf_struct.h"
#include "core/con_struct.h"
#include "core/flt_struct.h"
#include "core/hl_consts.h"
#include "core/hl_types.h"
#include "core/tex_refs.h"
#include "core/util.h"
#include "core/mnw_struct.h"
#include "core/nav_struct.h"
#include "core/ren_struct.h"
#include "core/zoom.h"
#include "aircraft/ins_specs.h"
#include "flightmodel/propulsion/engine_systems.h"
#include "panel/ins_draw.h"
#include "panel/nav_source.h"
#include "panel/panel_gl.h"
#include "panel/panel_pass.h"
#include "panel/panel_settings.h"
#include "panel/panel_text.h"
#include "render/camera.h"
#include "shell/menu_commands.h"

namespace {

constexpr int HUD_GLASS = 479, HUD_HORIZON = 480, HUD_FIRST_ELEMENT = 481, HUD_LAST = 498;
// The horizon element's attitude failure (the attitude indicator's item).
constexpr int HUD_ATTITUDE_FAIL_ITEM = 9;
// Ladder rungs: 35 frames for 85 down to -85 degrees, 5 apart.
constexpr int HUD_RUNGS = 35;
constexpr float HUD_RUNG_TOP_DEG = 85.0f, HUD_RUNG_STEP_DEG = 5.0f;
// Heading marks every 5 degrees from 5 to 360, labelled every 10, 5 units above the horizon.
constexpr int HUD_MARKS = 72;
constexpr float HUD_MARK_STEP_DEG = 5.0f, HUD_MARK_LIFT = 5.0f;
// Symbols of layer 1.
constexpr int HUD_SYMBOLS = 9;
enum {
  SYM_BORESIGHT, SYM_FPM, SYM_FPM_BACK, SYM_LOC, SYM_GS, SYM_ROLL, SYM_SLIP, SYM_LIMIT, SYM_FLAG
};
// Element units per dot of the deviation bars.
constexpr float HUD_UNITS_PER_DOT = 10.0f;
constexpr float HUD_MAX_ANGLE_DEG = 89.0f;
constexpr float HUD_DEPLOYED = 0.999f;
// Places a read-out works in; it shows the last D of them.
constexpr int HUD_MAX_PLACES = NUM_MAX_PLACES;

// The glass's fold-down, 0 folded away to 1 down: 0 at program start and never reset, so it
// carries over views, flights and aircraft. Written only by HUD_reg_plot (and tests), main thread.
float HUD_deploy_rat = 0.0f;

float hud_radians(float deg) { return deg * con.degtorad; }
float hud_degrees(float rad) { return rad * con.radtodeg; }
float hud_P(float a) { return HUD_project(a, mnw.x_off, ren.FOV); }
float hud_unit_clamped(float v) { return v >= 1.0f ? 1.0f : (v > 0.0f ? v : 0.0f); }

// The glass: layer 0 stretched over the part of its height that has folded down, the whole image
// always mapped (squeezed, never cut), in the unlit colour.
void hud_plot_glass() {
  const panel_gl_struct& gl = PANEL_gl();
  gl.setstate(1, 1, 3, 5, 9, 11);
  gl.bind_ref(INS_layer_ref(0, ins_index), 0, 0);
  gl.color_index(0, 1.0f);
  const float w = tex_dx_vis[0] * ins_size, h = tex_dy_vis[0] * ins_size;
  const float s = tex_dx_tot[0] > 0.0f ? tex_dx_vis[0] / tex_dx_tot[0] : 0.0f;
  const float t = tex_dy_tot[0] > 0.0f ? tex_dy_vis[0] / tex_dy_tot[0] : 0.0f;
  const float x1 = mnw.win_x - w * 0.5f, x2 = mnw.win_x + w * 0.5f;
  const float top = mnw.win_y + h * 0.5f;
  const float bottom = mnw.win_y + (0.5f - HUD_deploy_rat) * h;
  gl.begin(PANEL_GL_QUADS);
  gl.tex_coord(0.0f, 0.0f);
  gl.vertex(x1, bottom);
  gl.tex_coord(0.0f, t);
  gl.vertex(x1, top);
  gl.tex_coord(s, t);
  gl.vertex(x2, top);
  gl.tex_coord(s, 0.0f);
  gl.vertex(x2, bottom);
  gl.end();
}

// The heading scale: a mark every 5 degrees turned with the bank about its own point, a label of
// the tens every 10.
void hud_plot_heading_scale(const hud_horizon_struct& h) {
  const panel_gl_struct& gl = PANEL_gl();
  const float sp = std::sin(hud_radians(h.phi)), cp = std::cos(hud_radians(h.phi));
  const float lift = hud_P(-h.the) + HUD_MARK_LIFT;
  const float ox = mnw.win_x, oy = mnw.win_y;
  for (int k = 1; k <= HUD_MARKS; ++k) {
    const float psi = HUD_MARK_STEP_DEG * static_cast<float>(k);
    const float pd = hud_P(HUD_heading_offset(psi, h.psi));
    const float mx = pd * cp - lift * sp, my = pd * sp + lift * cp;
    gl.push_matrix();
    gl.translate(ox + mx * ins_size, oy + my * ins_size, 0.0f);
    gl.rotate(h.phi, 0.0f, 0.0f, 1.0f);
    // The anchors are taken in the moved and turned frame: the origin is its own point now.
    mnw.win_x = 0.0f;
    mnw.win_y = 0.0f;
    if ((5 * k) % 10 == 0) HUD_plot_readout(-3.0f, 0.0f, psi / 10.0f, 2, 0, 2.0f);
    NUM_plot_cells(-1.0f, 0.0f, "|", 2.0f);
    mnw.win_x = ox;
    mnw.win_y = oy;
    gl.pop_matrix();
  }
}

// The horizon element. Returns false on the failure path (only the flag drawn).
bool hud_plot_horizon() {
  if (flt[0].fail_stat[HUD_ATTITUDE_FAIL_ITEM] == FLT_FAILED) {
    plot_ins_overlay(0.0f, 0.0f, 0.0f, SYM_FLAG, HUD_SYMBOLS, 1, 0, 1);
    return false;
  }
  const hud_horizon_struct h = HUD_horizon_now();
  const float sp = std::sin(hud_radians(h.phi)), cp = std::cos(hud_radians(h.phi));
  const float cx = std::trunc(tex_dx_vis[2] * 0.5f), cy = std::trunc(tex_dy_vis[2] * 0.5f);
  const panel_gl_struct& gl = PANEL_gl();
  gl.scissors(-cx * ins_size, -cy * ins_size, 2.0f * cx * ins_size, 2.0f * cy * ins_size);
  for (int i = 0; i < HUD_RUNGS; ++i) {
    const float d = (HUD_RUNG_TOP_DEG - HUD_RUNG_STEP_DEG * static_cast<float>(i)) - h.the;
    const float pd = hud_P(d);
    plot_ins_overlay(-pd * sp, pd * cp, 90.0f - h.phi, i, HUD_RUNGS, 1, 1, 0);
  }
  hud_plot_heading_scale(h);
  plot_ins_overlay(0.0f, 0.0f, 0.0f, 0, 1, 1, 0, 2);
  const float n = HUD_SYMBOLS;
  plot_ins_overlay(0.0f, h.yW, 90.0f, SYM_BORESIGHT, n, 1, 1, 1);
  plot_ins_overlay(h.xF, h.yF, 90.0f, SYM_FPM, n, 1, 1, 1);
  plot_ins_overlay(h.xB, h.yB, 90.0f, SYM_FPM_BACK, n, 1, 1, 1);
  if (h.loc_bar) plot_ins_overlay(h.xL, 0.0f, 0.0f, SYM_LOC, n, 1, 1, 1);
  if (h.gs_bar) plot_ins_overlay(0.0f, h.yG, 90.0f, SYM_GS, n, 1, 1, 1);
  plot_ins_overlay(h.xR, h.yR, -h.phi, SYM_ROLL, n, 1, 1, 1);
  plot_ins_overlay(h.xP, h.yP, -h.phi, SYM_SLIP, n, 1, 1, 1);
  plot_ins_overlay(h.xS, h.yS, 90.0f - h.phi, SYM_LIMIT, n, 1, 1, 1);
  gl.scissors_end();
  return true;
}

// Slot selection as the panel makes an instrument current; `n` is held within the slots.
void hud_select_slot(int n) { set_cur_ins(n < 0 ? 0 : n); }

void hud_place_slot(int n, int view) {
  const veh_struct& v = veh[0];
  if (view == MENU_CMD_VIEW_FORWARD) {
    mnw.win_x = v.ins_x[n];
    mnw.win_y = v.ins_y[n] - zoom.scroll_pix();
    return;
  }
  int k = return_cockpit_array();
  if (k < 0 || k > 8) k = 0;
  const float scale = mnw.xy_scale > 0.0f ? mnw.xy_scale : 1.0f;
  mnw.win_x = v.ins_x[n] + 512.0f - v.HUD_ctr_x;
  mnw.win_y = v.ins_y[n] + static_cast<float>(mnw.y_res_now) * 0.5f / scale - v.HUD_ctr_y[k];
}

}  // namespace

// ---- plain geometry -----------------------------------------------------------------------------

float HUD_project(float a_deg, float x_off, float fov_deg) {
  // A field of view of 0 from the view settings would divide by zero.
  float fov = std::isfinite(fov_deg) ? fov_deg : 90.0f;
  if (fov < 1.0f) fov = 1.0f;
  if (fov > 179.0f) fov = 179.0f;
  float a = a_deg;
  if (!(a <= HUD_MAX_ANGLE_DEG)) a = HUD_MAX_ANGLE_DEG;  // NaN too: out at the edge
  if (a < -HUD_MAX_ANGLE_DEG) a = -HUD_MAX_ANGLE_DEG;
  return (x_off + 512.0f) * (90.0f / fov) * std::tan(hud_radians(a));
}

float HUD_deploy_step(float rat, float prd, int on) {
  const float target = on ? 1.0f : 0.0f;
  return prd * target + (1.0f - prd) * rat;
}

float HUD_deploy_ratio() { return HUD_deploy_rat; }
void HUD_set_deploy_ratio(float rat) { HUD_deploy_rat = rat; }

float HUD_heading_offset(float psi, float psi_now) {
  // fmod rather than repeated turns: a heading of 1e30 or NaN from a plug-in must not loop.
  float d = std::fmod(psi - psi_now, 360.0f);
  if (d < -180.0f) d += 360.0f;
  if (d > 180.0f) d -= 360.0f;
  return d;
}

int HUD_source_entry(int side) { return NAV_hsi_receiver(side); }

hud_horizon_struct HUD_horizon_now() {
  hud_horizon_struct h{};
  const flt_struct& f = flt[0];
  const int e = (ins_emer01 ? 1 : 0) + 2;
  const float L = zoom.Pact_lookdown;
  h.the = f.ind_the_deg[e] + f.cos_phi * L;
  h.psi = f.ind_psi_mag[e] + f.sin_phi * L;
  // A bank that is not a number would turn every symbol into NaN; level is the safe reading.
  h.phi = std::isfinite(f.ind_phi_deg[e]) ? f.ind_phi_deg[e] : 0.0f;
  const float sp = std::sin(hud_radians(h.phi)), cp = std::cos(hud_radians(h.phi));
  // Below 1 m/s the angle of attack fades out: at rest the limit sits stall_warn_aoa above.
  const float A = veh[0].stall_warn_aoa - f.alpha * hud_unit_clamped(f.AV_msc) - L;
  h.yW = hud_P(-L);
  const float fwd = 1.0f - f.vz_acf_axis;
  const float fr = fwd > 0.0f ? fwd : 0.0f;
  h.xF = -hud_P(hud_degrees(std::atan2(-f.vx_acf_axis, fr)));
  h.yF = hud_P(hud_degrees(std::atan2(f.vy_acf_axis, fr)) - L);
  const float back = f.vz_acf_axis - 1.0f;
  const float br = back > 0.0f ? back : 0.0f;
  h.xB = -hud_P(hud_degrees(std::atan2(f.vx_acf_axis, br)));
  h.yB = hud_P(hud_degrees(std::atan2(-f.vy_acf_axis, br)) - L);
  h.xS = -hud_P(A) * sp;
  h.yS = hud_P(A) * cp;
  h.xR = cus_dat_1[HUD_HORIZON];
  h.yR = cus_dat_2[HUD_HORIZON];
  const float slip = hud_P(f.ind_slip_deg);
  h.xP = h.xR - slip * cp;
  h.yP = h.yR - slip * sp;
  const int side = ins_copi01 ? 1 : 0;
  const int entry = HUD_source_entry(side);
  const float hdef = nav.hdef_dots[entry][side], vdef = nav.vdef_dots[entry][side];
  h.xL = hdef * HUD_UNITS_PER_DOT;
  h.yG = -vdef * HUD_UNITS_PER_DOT;
  // A deviation that is not a number has no place on the glass: its bar is not drawn.
  h.loc_bar = (entry == 4 || nav.nav_type[entry] != 0) && std::isfinite(h.xL);
  h.gs_bar = entry != 4 && nav.nav_type[entry] == 4 && std::isfinite(h.yG);
  return h;
}

int HUD_readout_cells(float v, int D, int p, int cells[HUD_MAX_CELLS], int rows[HUD_MAX_CELLS],
                      int* dash) {
  *dash = 0;
  if (!std::isfinite(v)) return 0;
  if (D < 1) return 0;
  if (D > HUD_MAX_PLACES) D = HUD_MAX_PLACES;
  if (p < 0) p = 0;
  if (p > D) p = D;
  // All the places with the blank rule over the whole value, then the last D of them: a wind of
  // 120 kt in two places shows 2, 0; a huge magnitude shows nines.
  int all[HUD_MAX_PLACES];
  *dash = NUM_digits(v, HUD_MAX_PLACES, p, all);
  int n = 0;
  for (int k = D - 1; k >= 0; --k) {
    cells[n] = all[k];
    rows[n] = k;
    ++n;
    if (p > 0 && k == p) {
      cells[n] = static_cast<int>(NUM_period);
      rows[n] = 0;
      ++n;
    }
  }
  return n;
}

void HUD_plot_readout(float X, float Y, float v, int D, int p, float R) {
  int cells[HUD_MAX_CELLS], rows[HUD_MAX_CELLS], dash = 0;
  const int n = HUD_readout_cells(v, D, p, cells, rows, &dash);
  if (n == 0) return;
  const panel_gl_struct& gl = PANEL_gl();
  gl.setstate(1, 1, 3, 5, 9, 11);
  gl.bind_ref(INS_layer_ref(3, ins_index), 0, 0);
  gl.color_index(42, 1.0f);
  gl.begin(PANEL_GL_QUADS);
  const float x0 = static_cast<float>(intround(mnw.win_x + X * ins_size));
  const float y0 = static_cast<float>(intround(mnw.win_y + Y * ins_size));
  const float a = tex_dx_vis[3] * inv_num_NUM * ins_size;
  if (dash) NUM_plot_dig_INLOOP(x0 - a, y0, static_cast<int>(NUM_dash), 0, 3, R);
  for (int i = 0; i < n; ++i)
    NUM_plot_dig_INLOOP(x0 + a * static_cast<float>(i), y0, cells[i], rows[i], 3, R);
  gl.end();
}

// ---- the slot -----------------------------------------------------------------------------------

void HUD_reg_plot(int n) {
  if (n < 0 || n >= ACF_PANEL_INS) return;
  const int view = ren.view_type_act;
  // The overlay calls only in these views; elsewhere the glass neither moves nor draws.
  if (view != MENU_CMD_VIEW_FORWARD && view != MENU_CMD_VIEW_HUD) return;
  const int on = *PANEL_settings().HUD_on ? 1 : 0;
  HUD_deploy_rat = HUD_deploy_step(HUD_deploy_rat, mnw.prd_FM, on);
  // The avionics term is the main bus now, not what the previous instrument left behind.
  const bool plot_frame = view == MENU_CMD_VIEW_FORWARD;
  const bool plot_elems =
      (view == MENU_CMD_VIEW_FORWARD && HUD_deploy_rat > HUD_DEPLOYED && avio_working(0) && on) ||
      view == MENU_CMD_VIEW_HUD;
  hud_select_slot(n);
  hud_place_slot(n, view);
  if (ins_type == HUD_GLASS) {
    if (!plot_frame) return;
    hud_plot_glass();
  } else {
    if (!plot_elems) return;
    if (ins_type == HUD_HORIZON) {
      if (!hud_plot_horizon()) return;
    } else if (ins_type >= HUD_FIRST_ELEMENT && ins_type <= HUD_LAST) {
      HUD_plot_element();
    } else {
      PANEL_type_alert("Bad HUD element type!", "p_HUD", __LINE__);
    }
  }
  set_cur_ins(-1);
}
