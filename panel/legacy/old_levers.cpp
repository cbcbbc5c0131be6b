// The legacy levers, rheostats, flaps and trims.
#include "panel/legacy/old_levers.h"

#include <algorithm>
#include <cmath>

#include "core/acf_struct.h"
#include "core/flt_struct.h"
#include "core/hl_types.h"
#include "core/ins_types.h"
#include "core/mnw_struct.h"
#include "core/msc_struct.h"
#include "core/nav_struct.h"
#include "core/ren_struct.h"
#include "flightmodel/propulsion/engine_controls.h"
#include "panel/hot_spots.h"
#include "panel/legacy/old_levers_internal.h"
#include "panel/legacy/old_prims.h"
#include "panel/legacy/old_tapes.h"
#include "panel/panel_gl.h"
#include "panel/trims.h"

namespace {

constexpr float OL_RADALT_MAX_FT = 2500.0f;
constexpr float OL_RADALT_FAST_FROM_FT = 500.0f;
constexpr int OL_PROP_MODE_FORWARD = 1;
constexpr int OL_COLLECTIVE_PROP = 3;
constexpr int OL_OUTLINE_COL = 52;
constexpr float OL_OUTLINE_ALPHA = 0.5f;

// The slot's scale; a size that is not a positive number acts as 1 (the slot sanitiser keeps it
// positive, but a division must never meet 0).
float ol_size() { return ins_size > 0.0f && std::isfinite(ins_size) ? ins_size : 1.0f; }

// v limited to lo..hi; a value that is not a number goes to lo.
float ol_lim(float v, float lo, float hi) { return std::isfinite(v) ? std::clamp(v, lo, hi) : lo; }

// A box in slot pixels (already scaled, relative to the origin) tested like the click
// primitives: outlined while hot spots show, seen only with no menu open, edges inside.
bool ol_in_px(float x1, float y1, float x2, float y2) {
  if (msc.show_hotspots)
    PANEL_gl().framerect(OL_OUTLINE_COL, OL_OUTLINE_ALPHA, x1, y1, x2 - x1, y2 - y1);
  if (mnw.menu_up != -1) return false;
  const float rx = mnw.mx - mnw.win_x, ry = mnw.my - mnw.win_y;
  return x1 <= rx && rx <= x2 && y1 <= ry && ry <= y2;
}

// ---- rotary knobs -------------------------------------------------------------------------------

enum ol_range_enum { OL_LIMIT, OL_WRAP };

struct ol_rhe_struct {
  int type;
  float step, rate;
  ol_range_enum range;
  float lo, hi;
};

constexpr ol_rhe_struct OL_RHE[] = {
    {97, 100.0f, 100.0f, OL_LIMIT, 0.1f, 1.0f},
    {100, 0.05f, 0.3f, OL_LIMIT, 0.1f, 1.0f},
    {106, 1.0f, 30.0f, OL_WRAP, 0.0f, 0.0f},
    {109, 1.0f, 30.0f, OL_WRAP, 0.0f, 0.0f},
    {112, 1.0f, 30.0f, OL_WRAP, 0.0f, 0.0f},
    // The ADF cards turn against their knobs.
    {115, -1.0f, -30.0f, OL_WRAP, 0.0f, 0.0f},
    {118, -1.0f, -30.0f, OL_WRAP, 0.0f, 0.0f},
    {121, 0.01f, 0.1f, OL_LIMIT, 0.0f, 35.0f},
    {124, 10.0f, 100.0f, OL_LIMIT, 0.0f, OL_RADALT_MAX_FT},
};

float* ol_rhe_field(int type) {
  const int side = ins_copi01 ? 1 : 0;
  switch (type) {
    case 97: return &ren.hud_brt;
    case 100: return &ren.pan_brt;
    case 106: return &nav.OBS_mag[0][side];
    case 109: return &nav.OBS_mag[1][side];
    case 112: {
      const int sel = nav.HSIsel[side];
      const int r = sel == 2 ? 4 : (sel == 1 ? 1 : 0);
      return &nav.OBS_mag[r][side];
    }
    case 115: return &nav.CARD_mag[2][side];
    case 118: return &nav.CARD_mag[3][side];
    case 121: return &nav.baro_setting_HG[side];
    case 124: return &nav.radalt_bug_ft;
    default: return nullptr;
  }
}

// ---- levers -------------------------------------------------------------------------------------

struct ol_lever_geo_struct {
  float sdim, yos, w, top, bottom;
};

ol_lever_geo_struct ol_lever_geo(float ins_dely) {
  const float sz = ol_size();
  ol_lever_geo_struct g{};
  g.sdim = ins_dely * sz / 2.0f - 5.0f;
  g.w = 10.0f;
  const int t = ins_type;
  if (t == 133 || t == 135 || t == 137 || t == 139) {  // the vernier art is half as tall
    const float half = ins_dely / 2.0f;
    g.sdim = g.sdim / 2.0f - 2.5f;
    g.yos = -half * sz / 2.0f;
    g.w = 16.0f;
  }
  g.top = g.sdim + g.yos;
  g.bottom = -g.sdim + g.yos;
  return g;
}

// The family centre of a lever type (window x), or 0 when the family has none.
int ol_family_ctr(int type) {
  const float c = INS_grab_all_x(veh[0], type);
  if (!std::isfinite(c) || c < 1.0f || c > 1.0e6f) return 0;
  return static_cast<int>(c);
}

// 1 when the pointer holds the family box of the current lever type: every lever of the family
// then follows it.
int ol_family_grab(const ol_lever_geo_struct& g) {
  const int ctr = ol_family_ctr(ins_type);
  if (ctr < 1) return 0;
  const float sz = ol_size();
  const float cx = static_cast<float>(ctr) - mnw.win_x;
  if (!ol_in_px(cx - g.w * sz, g.bottom - 10.0f * sz, cx + g.w * sz, g.top + 10.0f * sz)) return 0;
  mnw.cursor_type = CURSOR_GRIP;
  return mnw.now_dragging ? 1 : 0;
}

int ol_engine_count() { return static_cast<int>(flt[0].engn.size()); }

void ol_throttle(int en, const ol_lever_geo_struct& g, int graball) {
  if (en < 0 || en >= ol_engine_count()) return;
  flt_engn_struct& e = flt[0].engn[en];
  const int was_mode = e.prop_mode;
  const float sz = ol_size();
  // The grab box is the travel plus 10 pixels past each end.
  const bool inside = ol_in_px(-g.w * sz, g.bottom - 10.0f * sz, g.w * sz, g.top + 10.0f * sz);
  if (inside) mnw.cursor_type = CURSOR_GRIP;
  const int set = (inside && mnw.now_dragging) || graball ? 1 : 0;
  const float span = g.top - g.bottom;
  const float pos =
      span > 0.0f ? ol_lim((mnw.my - mnw.win_y - g.bottom) / span, 0.0f, 1.0f) : 0.5f;
  float ratio = set_thro_prop(pos, en, set);
  // A quick pull stops at idle: only a drag held past the delay goes on into beta and reverse.
  if (was_mode == OL_PROP_MODE_FORWARD && e.prop_mode != OL_PROP_MODE_FORWARD &&
      !mnw.delay_dragging) {
    e.prop_mode = OL_PROP_MODE_FORWARD;
    e.thro_ref = 0.0f;
    ratio = set_thro_prop(0.0f, en, 0);
  }
  const float y = std::clamp(g.bottom + span * ol_lim(ratio, 0.0f, 1.0f), g.bottom, g.top);
  OLD_plot_INS_handle(0.0f, y, 0);
  if (veh[0].vect_EQ)
    for (flt_engn_struct& o : flt[0].engn) o.thro_ref = e.thro_ref;
  if (graball)
    for (flt_engn_struct& o : flt[0].engn) o.prop_mode = e.prop_mode;
}

void ol_snap_speedbrake() {
  float& sb = flt[0].sbrk_rqst;
  if (!std::isfinite(sb)) sb = 0.0f;
  if (veh[0].num_engines >= 1) sb = std::round(sb * 2.0f) / 2.0f;  // halves away from zero
  const float lo = veh[0].sbrk_on_td_EQ ? -0.5f : 0.0f;
  sb = std::clamp(sb, lo, 1.0f);
}

// ---- trims --------------------------------------------------------------------------------------

// Each wheel's animation: three frames (art states 0 and 1, then the bare panel) that keep
// turning for half a second after the last step.
struct ol_wheel_struct {
  float phase_rot = 0.0f, del_rot = 0.0f, time_rot = 0.0f;
};
ol_wheel_struct g_wheel[4];
constexpr float OL_WHEEL_PHASES = 3.0f;
constexpr float OL_WHEEL_TURN_S = 0.5f;
constexpr float OL_WHEEL_RATE = 5.0f;

struct ol_trim_wheel_struct {
  int type;
  float dn[4], up[4];
  float art_x, art_y;
  int code_dn, code_up;
};
constexpr ol_trim_wheel_struct OL_WHEELS[] = {
    {158, {-10, 5, 10, 25}, {-10, -25, 10, -5}, -2, 0, TRIM_PITCH_DOWN, TRIM_PITCH_UP},
    {159, {-25, -10, -5, 10}, {5, -10, 25, 10}, 0, 2, TRIM_YAW_LEFT, TRIM_YAW_RIGHT},
    {160, {-25, -10, -5, 10}, {5, -10, 25, 10}, 0, 2, TRIM_ROLL_LEFT, TRIM_ROLL_RIGHT},
    {161, {-10, 5, 10, 25}, {-10, -25, 10, -5}, -2, 0, TRIM_ROTOR_DOWN, TRIM_ROTOR_UP},
};

bool ol_trim_pressed(const float b[4]) {
  if (!OLD_in_ins_box(b[0], b[1], b[2], b[3])) return false;
  mnw.cursor_type = CURSOR_HAND;
  return mnw.delay_dragging ? mnw.now_dragging != 0 : mnw.mouse_clicked != 0;
}

void ol_trim_wheel(const ol_trim_wheel_struct& w, int continuous_press) {
  ol_wheel_struct& a = g_wheel[w.type - 158];
  if (mnw.totl_time < a.time_rot) {
    a.phase_rot = std::fmod(a.phase_rot + a.del_rot, OL_WHEEL_PHASES);
    if (!std::isfinite(a.phase_rot)) a.phase_rot = 0.0f;
    if (a.phase_rot < 0.0f) a.phase_rot += OL_WHEEL_PHASES;
  }
  int dir = ol_trim_pressed(w.dn) ? -1 : 0;
  if (dir == 0 && ol_trim_pressed(w.up)) dir = 1;
  if (dir != 0) {
    // The step itself is the panel's trim actuator's, the same one the keys and buttons use.
    update_trims(dir < 0 ? w.code_dn : w.code_up, continuous_press);
    ins_type = w.type;
    a.time_rot = mnw.totl_time + OL_WHEEL_TURN_S;
    a.del_rot = -static_cast<float>(dir) * OL_WHEEL_RATE * mnw.prd_FM;
  }
  if (a.phase_rot < 2.0f)
    OLD_plot_INS_handle(w.art_x, w.art_y, static_cast<int>(a.phase_rot));
}

// The indicator's share of its travel for `trim`: the trim over the aircraft's limit on its side;
// a limit of 0 (or anything not a number) keeps the marker in the centre.
float ol_trim_share(float trim, float lo_limit, float hi_limit) {
  const float lim = trim > 0.0f ? hi_limit : lo_limit;
  if (!std::isfinite(trim) || !std::isfinite(lim) || lim == 0.0f) return 0.0f;
  const float r = trim / lim;
  return std::isfinite(r) ? r : 0.0f;
}

}  // namespace

void OLD_update_rhe() {
  const ol_rhe_struct* row = nullptr;
  for (const ol_rhe_struct& r : OL_RHE)
    if (r.type == ins_type) row = &r;
  if (!row) return;  // the other style variants and the brightness knobs stay inert
  float* val = ol_rhe_field(row->type);
  float step = 0.0f;
  if (OLD_in_ins_box(-10.0f, -10.0f, 10.0f, 10.0f)) {
    float rate = row->rate;
    if (row->type == 124 && !(*val < OL_RADALT_FAST_FROM_FT)) rate = 500.0f;
    const float mag = mnw.delay_dragging ? rate * mnw.prd_FM : mnw.mouse_clicked ? row->step : 0.0f;
    const int side = OLD_knob_side(0.0f, 0.0f);
    if (side != 0) mnw.cursor_type = side > 0 ? CURSOR_KNOB_UP_SMALL : CURSOR_KNOB_DOWN_SMALL;
    step = static_cast<float>(side) * mag;
  }
  const float v = *val + step;
  *val = row->range == OL_WRAP ? OLD_wrap_deg(v) : ol_lim(v, row->lo, row->hi);
}

void OLD_update_econs(int en, float travel) {
  const int t = ins_type;
  if (t < 133 || t > 148) return;
  const ol_lever_geo_struct g = ol_lever_geo(std::isfinite(travel) ? travel : 0.0f);
  flt_struct& f = flt[0];
  const veh_struct& v = veh[0];
  if (t == 145 || t == 146 || t == 147) {
    const float r = ol_lim(t == 145 ? f.vect_rat : f.swdi_rat, 0.0f, 1.0f);
    const float y = (g.sdim - 2.0f) + ((12.0f - g.sdim) - (g.sdim - 2.0f)) * r;
    OLD_plot_INS_handle(t == 147 ? 11.0f : 19.0f, y, 1);
  }
  const int graball = t <= 141 ? ol_family_grab(g) : 0;
  if (t == 133 || t == 134) {
    ol_throttle(en, g, graball);
    return;
  }
  const bool engine_ok = en >= 0 && en < ol_engine_count();
  switch (t) {
    case 135: case 136:
      if (engine_ok)
        OLD_plot_econ(v.RSC_redline_PROP, v.RSC_mingreen_PROP, &f.engn[en].prop_rsc, g.top,
                      g.bottom, g.w, graball);
      return;
    case 137: case 138:
      if (engine_ok) OLD_plot_econ(1, 0, &f.engn[en].mixt, g.top, g.bottom, g.w, graball);
      return;
    case 139: case 140:
      if (engine_ok) OLD_plot_econ(0, 1, &f.engn[en].heat, g.top, g.bottom, g.w, graball);
      return;
    case 141:
      if (engine_ok) OLD_plot_econ(0, 1, &f.engn[en].cowl, g.top, g.bottom, g.w, graball);
      return;
    case 142: case 143:
      OLD_plot_econ(-0.5f, 1, &f.sbrk_rqst, g.sdim - 8.0f, 28.0f - g.sdim, g.w, 0);
      ol_snap_speedbrake();
      return;
    case 144: {
      const int n = std::min({v.num_thrustpoints, ol_engine_count(),
                              static_cast<int>(v.engn.size())});
      for (int e = 0; e < n; ++e)
        if (v.engn[e].prop_type == OL_COLLECTIVE_PROP)
          OLD_plot_econ(v.engn[e].min_pitch, v.engn[e].max_pitch, &f.engn[e].pitch_deg_ref, g.sdim,
                        -g.sdim, g.w, 0);
      return;
    }
    case 145: OLD_plot_econ(0, 1, &f.vect_rqst, g.sdim - 2.0f, 12.0f - g.sdim, g.w, 0); return;
    case 146: case 147:
      OLD_plot_econ(0, 1, &f.swdi_rqst, g.sdim - 2.0f, 12.0f - g.sdim, g.w, 0);
      return;
    case 148: OLD_plot_econ(1, 0, &f.disp_rat, g.sdim, -g.sdim, g.w, 0); return;
    default: return;
  }
}

void OLD_update_flaps() {
  const int t = ins_type;
  flt_struct& f = flt[0];
  const veh_struct& v = veh[0];
  const float sz = ol_size();
  if (t == 153) {
    OLD_plot_INS_handle(0.0f, (30.0f - 56.0f * ol_lim(f.fla1_rat, 0.0f, 1.0f)) * sz, 0);
    return;
  }
  if (t == 152) {
    float lo_v = 0.0f, hi_v = 1.0f, lo_a = 0.0f, hi_a = 135.0f;
    if (v.cus_rnd_use[22]) {
      lo_v = v.cus_rnd_lo_val[22];
      hi_v = v.cus_rnd_hi_val[22];
      lo_a = v.cus_rnd_lo_ang[22];
      hi_a = v.cus_rnd_hi_ang[22];
    }
    float a = lo_v == hi_v ? (lo_a + hi_a) / 2.0f
                           : lo_a + (f.fla1_rat - lo_v) * (hi_a - lo_a) / (hi_v - lo_v);
    a = ol_lim(a, std::min(lo_a, hi_a), std::max(lo_a, hi_a));
    OLD_plot_INS_needle(0.0f, 0.0f, a, 51);
    return;
  }
  if (t < 149 || t > 151) return;
  const float sdim = 28.0f * sz;
  // The handle's box is its travel, scaled once.
  const bool inside = ol_in_px(-12.0f * sz, -sdim, 12.0f * sz, sdim);
  if (inside) mnw.cursor_type = CURSOR_GRIP;
  float& req = f.handle_rat_req;
  if (inside && mnw.now_dragging)
    req = ol_lim(1.0f - (mnw.my - mnw.win_y + sdim) / (2.0f * sdim), 0.0f, 1.0f);
  // Snap to the nearest detent; the lowest-numbered of equally near ones wins.
  const int n = std::clamp(v.flap_detents, 0, ACF_FLAP_DETENTS - 1);
  const float span = v.fla1_dn[n] - v.fla1_dn[0];
  float best = 9.9f, snapped = std::isfinite(req) ? req : 0.0f;
  for (int e = 0; e <= n; ++e) {
    const float r = span != 0.0f && std::isfinite(span) ? (v.fla1_dn[e] - v.fla1_dn[0]) / span
                                                         : 0.5f;
    const float d = std::fabs(r - req);
    if (d < best) {
      best = d;
      snapped = r;
    }
  }
  req = std::isfinite(snapped) ? snapped : 0.0f;
  OLD_plot_INS_handle(0.0f, sdim * (1.0f - 2.0f * req), 0);
}

void OLD_update_trims(int /*manual*/, int delayed) {
  const int t = ins_type;
  for (const ol_trim_wheel_struct& w : OL_WHEELS)
    if (w.type == t) {
      ol_trim_wheel(w, delayed);
      return;
    }
  const flt_struct& f = flt[0];
  const veh_struct& v = veh[0];
  const float sz = ol_size();
  switch (t) {
    case 162:
      OLD_plot_INS_handle(7.0f, -ol_trim_share(f.elev_trim, v.min_trim_elev, v.max_trim_elev) *
                                    25.0f * sz, 0);
      return;
    case 163:
      OLD_plot_INS_handle(
          ol_trim_share(f.rudd_trim, v.min_trim_rudd, v.max_trim_rudd) * 15.0f * sz, -6.0f, 0);
      return;
    case 164:
      OLD_plot_INS_handle(
          ol_trim_share(f.ailn_trim, v.min_trim_ailn, v.max_trim_ailn) * 15.0f * sz, -6.0f, 0);
      return;
    case 165:
      OLD_plot_INS_handle(6.0f, 20.0f - 40.0f * ol_lim(f.rotr_trim, 0.0f, 1.0f) * sz, 0);
      return;
    default: return;
  }
}

void OLD_reset_trim_wheels() {
  for (ol_wheel_struct& w : g_wheel) w = ol_wheel_struct{};
}
