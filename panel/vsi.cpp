// The vertical-speed indicators.
#include "panel/vsi.h"

#include <cmath>

#include "aircraft/ins_specs.h"
#include "core/acf_struct.h"
#include "core/flt_struct.h"
#include "core/hl_types.h"
#include "core/nav_struct.h"
#include "core/util.h"
#include "panel/hot_spots.h"
#include "panel/ins_draw.h"
#include "panel/panel_gl.h"
#include "panel/tapes.h"

namespace {

// A round dial's scale: linear to the knee (vk ft/min, ak degrees), then a power p of the fraction
// to the end (ve, ae).
struct vsi_scale_struct {
  float vk, ak, ve, ae, p;
  bool knob;
};

constexpr vsi_scale_struct kRound[9] = {
    {0, 0, 2000, 160, 1, false},       {1000, 70, 3000, 150, 1, false},
    {0, 0, 2000, 160, 1, true},        {0, 0, 5000, 160, 1, true},
    {1000, 60, 6000, 170, 0.65f, true}, {0, 0, 2000, 160, 1, false},
    {0, 0, 5000, 160, 1, false},       {1000, 60, 6000, 170, 0.65f, false},
    {1000, 60, 6000, 170, 0.65f, false},
};

constexpr int VSI_ROUND_LO = 571, VSI_ROUND_HI = 579, VSI_TAPE = 580, VSI_ELEMENT = 239;
// The glass element's custom scale and its built-in end angle.
constexpr int VSI_CUSTOM_SCALE = 2;
constexpr float VSI_ANG_MAX = 63.0f;
// The knob: centre, half size, click step, held rate per second.
constexpr float VSI_KNOB_X = 50, VSI_KNOB_Y = -53, VSI_KNOB_S = 15;
constexpr float VSI_KNOB_CLICK = 100, VSI_KNOB_HELD = 1000;
// The element's bug slides along its column; near a quarter turn the slide would leave the
// instrument for infinity.
constexpr float VSI_BUG_TAN_LIMIT = 89.0f;
constexpr float VSI_DEG_TO_RAD = 3.14159265358979f / 180.0f;

float vsi_custom(const float* table, int type) {
  const float v = type >= 0 && type < INS_CUS_TYPES ? table[type] : 0.0f;
  return std::isfinite(v) ? v : 0.0f;
}

void vsi_round(int type) {
  const float v = flt[0].ind_vvi_fpm[ins_emer01 ? 1 : 0];
  const float bug = nav.vvi_hold_fpm;
  plot_ins_overlay(0, 0, VSI_round_angle(type, v) - 90.0f, 0, 3, 0, 1, 1);
  plot_ins_overlay(0, 0, VSI_round_angle(type, bug) - 90.0f, 2, 3, 0, 1, 1);
  plot_ins_overlay(0, 0, -90.0f, 1, 3, 0, 1, 1);
  if (!kRound[type - VSI_ROUND_LO].knob) return;
  float step = but_scroll(0, VSI_KNOB_X, VSI_KNOB_Y, VSI_KNOB_S, VSI_KNOB_CLICK, VSI_KNOB_HELD, 1);
  if (step == 0.0f) return;
  // A target a plug-in or peer left non-finite starts again from 0.
  if (!std::isfinite(nav.vvi_hold_fpm)) nav.vvi_hold_fpm = 0.0f;
  nav.vvi_hold_fpm = fltlim(nav.vvi_hold_fpm + step, VSI_HOLD_MIN, VSI_HOLD_MAX);
}

void vsi_element() {
  const int t = VSI_ELEMENT;
  const float c1 = vsi_custom(cus_dat_1, t), c2 = vsi_custom(cus_dat_2, t);
  const float c3 = vsi_custom(cus_dat_3, t), c4 = vsi_custom(cus_dat_4, t);
  const float a = VSI_element_angle(flt[0].ind_vvi_fpm[ins_emer01 ? 1 : 0]);
  const float b = VSI_element_angle(nav.vvi_hold_fpm);
  const bool separate = std::fabs(c1 - c3) > 0.5f || std::fabs(c2 - c4) > 0.5f;
  const panel_gl_struct& gl = PANEL_gl();
  if (separate) {
    const float s = ins_size, w = tex_dx_vis[2], h = tex_dy_vis[2];
    gl.scissors(-w / 2.0f * s, -h / 2.0f * s, w * s, h * s);
  }
  plot_ins_overlay(0, 0, 0, 0, 1, 1, 0, 0);
  plot_ins_overlay(c1, c2, a - 90.0f, 0, 2, 1, 1, 1);
  if (separate) {
    const float tb = std::tan(fltlim(b, -VSI_BUG_TAN_LIMIT, VSI_BUG_TAN_LIMIT) * VSI_DEG_TO_RAD);
    plot_ins_overlay(c3, c4 + (c1 - c3) * tb, 0, 1, 2, 1, 0, 1);
  } else {
    plot_ins_overlay(c3, c4, b - 90.0f, 1, 2, 1, 1, 1);
  }
  plot_ins_overlay(0, 0, 0, 0, 1, 1, 0, 2);
  if (separate) gl.scissors_end();
}

}  // namespace

float VSI_round_angle(int type, float fpm) {
  if (type < VSI_ROUND_LO || type > VSI_ROUND_HI || !std::isfinite(fpm)) return 0.0f;
  const vsi_scale_struct& d = kRound[type - VSI_ROUND_LO];
  const float m = std::fabs(fpm);
  float a = m < d.vk ? d.ak * m / d.vk
                     : d.ak + (d.ae - d.ak) * std::pow((m - d.vk) / (d.ve - d.vk), d.p);
  a = fltlim(a, 0.0f, d.ae);
  return fpm < 0.0f ? -a : a;
}

float VSI_element_angle(float fpm) {
  if (!std::isfinite(fpm)) return 0.0f;
  const veh_struct& v = veh[0];
  float a;
  if (v.cus_rnd_use[VSI_CUSTOM_SCALE]) {
    const int c = VSI_CUSTOM_SCALE;
    a = val_to_ang(c, v.cus_rnd_lo_val[c], v.cus_rnd_lo_ang[c], v.cus_rnd_hi_val[c],
                   v.cus_rnd_hi_ang[c], 0, fpm);
  } else {
    const float f = fltlim(0.1f + (VSI_ANG_MAX / 3000.0f - 0.1f) *
                                      std::pow(std::fabs(fpm / 3000.0f), 0.25f),
                           0.021f, 0.1f);
    a = fltlim(fpm * f, -VSI_ANG_MAX, VSI_ANG_MAX);
  }
  // An aircraft's own scale with infinite or clashing ends gives no angle: the needle rests.
  return std::isfinite(a) ? a : 0.0f;
}

void update_VVI() {
  const int t = ins_type;
  if (t == VSI_TAPE) {
    plot_solid_tape_vert(0, 0, flt[0].ind_vvi_fpm[ins_emer01 ? 1 : 0], 0, 1);
    return;
  }
  if (t >= VSI_ROUND_LO && t <= VSI_ROUND_HI) return vsi_round(t);
  if (t == VSI_ELEMENT) return vsi_element();
  PANEL_type_alert("Bad VVI type!", "p_standard_8", 711);
}
