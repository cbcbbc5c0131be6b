// The horizontal situation indicators, mechanical and glass.
#include "panel/hsi.h"

#include <cmath>

#include "aircraft/ins_specs.h"
#include "core/atmosphere_struct.h"
#include "core/con_struct.h"
#include "core/flt_struct.h"
#include "core/hl_types.h"
#include "core/nav_struct.h"
#include "core/util.h"
#include "core/wind.h"
#include "panel/ins_draw.h"
#include "panel/knobs.h"
#include "panel/nav_source.h"
#include "panel/panel_gl.h"
#include "panel/panel_settings.h"
#include "panel/panel_text.h"
#include "shell/standins.h"

namespace {

constexpr int HS_FIRST = 557, HS_LAST = 569, HS_FIRST_GLASS = 566;
constexpr int HS_GPS = 4;
// Knob codes: the course of NAV1 and NAV2, the heading bug.
constexpr int HS_KNOB_OBS1 = 106, HS_KNOB_OBS2 = 109, HS_KNOB_BUG = 129;
// Layer-1 frames of the mechanical strip of 12; the course arrow is one sixth of the strip.
constexpr int HS_MECH_FRAMES = 12, HS_ARROW_FRAMES = 6;
constexpr int HS_ARROW = 0, HS_BAR = 2, HS_TO = 3, HS_FROM = 4, HS_BUG = 5, HS_ANN_NAV1 = 6,
              HS_ANN_NAV2 = 7, HS_GS_POINTER = 8, HS_GS_FLAG = 9, HS_NAV_FLAG = 10,
              HS_HDG_FLAG = 11;
// The mechanical digit strip: six rows from row 0.
constexpr float HS_MECH_DIGIT_ROWS = 6;

enum hs_style { HS_GA, HS_BC, HS_HM, HS_SANDEL };

bool hs_glass(int t) { return t >= HS_FIRST_GLASS; }
bool hs_two_mode(int t) { return t == 567 || t == 568; }
int hs_frames(int t) { return t == 567 ? 26 : t == 568 ? 27 : hs_glass(t) ? 13 : HS_MECH_FRAMES; }
hs_style hs_style_of(int t) {
  if (t == 569) return HS_SANDEL;
  return static_cast<hs_style>((t - HS_FIRST) % 3);
}

// Values from the flight model, plug-ins and the network may be anything; a non-finite one
// draws its element unturned at its place.
float hs_fin(float v) { return std::isfinite(v) ? v : 0.0f; }

float hs_custom(const float* table, int type) { return hs_fin(table[type]); }

// The glideslope scales of a type: which sides it has, and the flag's distance from the centre
// relative to the pointer's.
struct hs_scale {
  bool left, right;
  float flag_dx;
};
hs_scale hs_scale_of(int t) {
  switch (t) {
    case 557: case 560: case 563: return {true, true, -2};
    case 558: case 561: case 564: return {true, false, 0};
    case 559: case 562: case 565: return {true, true, 0};
    case 566: case 569: return {false, true, 8};
    case 567: return {false, true, -4};
    default: return {false, true, 0};
  }
}

// The glideslope flag and pointers of every type, after the needles.
void hs_glideslope(int t, int w, int s, int k) {
  const bool ils = NAV_is_ils_frequency(nav.Nfreq[w]) != 0;
  const bool received = nav.nav_type[w] == 4 && flt[0].fail_stat[24] != FLT_FAILED;
  bool flag = ils && !received;
  if (hs_two_mode(t)) flag = !flag;
  const bool pointers = ils && received;
  const hs_scale sc = hs_scale_of(t);
  const int lit = hs_glass(t) ? 1 : 0;
  const int n = hs_frames(t);
  const float c5 = hs_custom(cus_dat_5, t);
  // The scale's distance is whole pixels; a huge value stays a huge (finite) distance.
  const float p = std::fabs(c5) < 1e9f ? std::trunc(c5) : c5;
  const float fx = p + sc.flag_dx;
  const float c6 = hs_custom(cus_dat_6, t);
  const int pointer_frame = hs_glass(t) ? k + 9 : HS_GS_POINTER;
  const int flag_frame = hs_glass(t) ? k + 10 : HS_GS_FLAG;
  if (flag && sc.left) plot_ins_overlay(-fx, c6, 0, flag_frame, n, lit, 1, 1);
  if (flag && sc.right) plot_ins_overlay(fx, c6, 0, flag_frame, n, lit, 1, 1);
  if (!pointers) return;
  // The pointers follow the raw deviation, power or not.
  const float py = c6 - hs_fin(nav.vdef_dots[w][s]) * hs_custom(cus_dat_8, t);
  if (sc.left) plot_ins_overlay(-p, py, 0, pointer_frame, n, lit, 1, 1);
  if (sc.right) plot_ins_overlay(p, py, 180, pointer_frame, n, lit, 1, 1);
}

// The course readout's value: into 0..360 by whole turns, 360 staying 360.
float hs_course_readout(float v) { return std::isfinite(v) ? fltwrap(v, 0.0f, 360.0f) : v; }

void hs_mechanical_tail(int t, int w, int s) {
  plot_ins_overlay(0, 0, 0, 0, 1, 0, 0, 2);
  // The source annunciator: the NAV1/NAV2 types' art decides what their frame shows.
  if (w != HS_GPS) {
    float x1 = 0, x2 = 0, y = 0;
    if (t == 563) x1 = x2 = -54, y = 54;
    if (t == 564) x1 = x2 = -57, y = 42;
    if (t == 565) x1 = 60, x2 = -60, y = 53;
    if (w == 0) plot_ins_overlay(x1, y, 0, HS_ANN_NAV1, HS_MECH_FRAMES, 0, 0, 1);
    else plot_ins_overlay(x2, y, 0, HS_ANN_NAV2, HS_MECH_FRAMES, 0, 0, 1);
  }
  const hs_style style = hs_style_of(t);
  if (style != HS_GA && ins_avio) {
    const float X = style == HS_BC ? 39 : 49, Y = style == HS_BC ? 65 : 77;
    if (nav.has_dme[w] != 0) {
      float d = nav.dme_dist_nm[w];
      if (std::isfinite(d)) d = d < 0 ? 0 : d > 99 ? 99 : d;
      NUM_plot_readout(-X - 8, Y, d, 3, 1, HS_MECH_DIGIT_ROWS, 0);
    }
    NUM_plot_readout(X - 8, Y, hs_course_readout(nav.OBS_mag[w][s]), 3, 0, HS_MECH_DIGIT_ROWS, 0);
  }
  const float m = style == HS_BC ? -1 : 1;
  const float ky = style == HS_GA ? -59 : style == HS_BC ? -57 : -67;
  update_rhe(-55 * m, ky, w == 0 ? HS_KNOB_OBS1 : HS_KNOB_OBS2);
  update_rhe(55 * m, ky, HS_KNOB_BUG);
}

}  // namespace

int HSI_source(int type, int side) {
  if (type >= 557 && type <= 559) return 0;
  if (type >= 560 && type <= 562) return 1;
  return NAV_hsi_receiver(side);
}

float HSI_track(float H, float G, float v) {
  const float a = v > 1.0f ? 1.0f : v > 0.0f ? v : 0.0f;
  return H + (G - H) * a;
}

float HSI_wind_angle(float wind_from_true, float psi_true, float airspeed) {
  const float a = airspeed > 1.0f ? 1.0f : airspeed > 0.0f ? airspeed : 0.0f;
  return 180.0f + a * (wind_from_true - psi_true);
}

hsi_bars_struct HSI_bars(float cx, float cy, float dh, float dv, float o) {
  const float r = hs_fin(o) * con.degtorad;
  return {cx + dh * std::cos(r), cy - dh * std::sin(r), cx - dv * std::sin(r),
          cy - dv * std::cos(r)};
}

int HSI_heading_flag(float H, float actual) {
  const float d = H - actual;
  if (!std::isfinite(d)) return 1;
  return std::fabs(fltwrap(d, -180.0f, 180.0f)) > 1.0f ? 1 : 0;
}

void update_HSI() {
  STANDIN_note("update_HSI", {});
  const int t = ins_type;
  if (t < HS_FIRST || t > HS_LAST) {
    PANEL_type_alert("Bad HSI type!", "p_standard_8");
    return;
  }
  if (hs_glass(t) && !ins_avio) return;
  const int s = ins_copi01 ? 1 : 0;
  const int w = HSI_source(t, s);
  const bool arc = PANEL_settings().HSI_is_arc[0] != 0;
  const float cx = hs_custom(arc ? cus_dat_3 : cus_dat_1, t);
  const float cy = hs_custom(arc ? cus_dat_4 : cus_dat_2, t);
  const int lit = hs_glass(t) ? 1 : 0;
  const float H = flt[0].ind_psi_mag[2 + (ins_emer01 ? 1 : 0)];
  const float Hd = hs_fin(H);

  plot_ins_overlay(cx, cy, -Hd, hs_two_mode(t) && !arc ? 1 : 0, hs_two_mode(t) ? 2 : 1, lit, 1, 0);

  const float b = hs_fin(nav.hdg_hold_mag[s] - H);
  const float o = hs_fin(nav.OBS_mag[w][s] - H);
  const float dh = ins_avio ? hs_fin(nav.hdef_dots[w][s]) * hs_custom(cus_dat_7, t) : 0.0f;
  const float dv = ins_avio ? hs_fin(nav.vdef_dots[w][s]) * hs_custom(cus_dat_8, t) : 0.0f;
  const hsi_bars_struct bars = HSI_bars(cx, cy, hs_fin(dh), hs_fin(dv), o);
  const int k = hs_two_mode(t) && !arc ? 12 : 0;

  if (hs_glass(t)) {
    hs_glideslope(t, w, s, k);
    return;
  }
  plot_ins_overlay(cx, cy, o, HS_ARROW, HS_ARROW_FRAMES, 0, 1, 1);
  plot_ins_overlay(bars.hx, bars.hy, o, HS_BAR, HS_MECH_FRAMES, 0, 1, 1);
  if (nav.ntf[w][s] == 1) plot_ins_overlay(cx, cy, o, HS_TO, HS_MECH_FRAMES, 0, 1, 1);
  if (nav.ntf[w][s] == 2) plot_ins_overlay(cx, cy, o, HS_FROM, HS_MECH_FRAMES, 0, 1, 1);
  plot_ins_overlay(cx, cy, b, HS_BUG, HS_MECH_FRAMES, 0, 1, 1);
  if (nav.nav_type[w] == 0) plot_ins_overlay(-30, 40, 0, HS_NAV_FLAG, HS_MECH_FRAMES, 0, 0, 1);
  if (HSI_heading_flag(H, flt[0].psi_mag_act))
    plot_ins_overlay(30, 40, 0, HS_HDG_FLAG, HS_MECH_FRAMES, 0, 0, 1);
  hs_glideslope(t, w, s, k);
  hs_mechanical_tail(t, w, s);
}
