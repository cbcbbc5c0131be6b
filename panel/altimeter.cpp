// The altimeters.
#include "panel/altimeter.h"

#include <cmath>

#include "aircraft/ins_specs.h"
#include "core/acf_struct.h"
#include "core/con_struct.h"
#include "core/flt_struct.h"
#include "core/hl_types.h"
#include "core/nav_struct.h"
#include "core/tex_refs.h"
#include "core/util.h"
#include "panel/hot_spots.h"
#include "panel/ins_draw.h"
#include "panel/panel_gl.h"
#include "panel/tapes.h"

namespace {

// One altimeter type: altitude counter (its y above 5 when there is one), pressure windows (the
// single window of 534, or the millibar/inch pair), knobs and the mask count of the counters.
struct alt_type_struct {
  float cx, cy;
  int drums;
  // At 12,340 ft a divisor of 100 puts 123.4 on three drums; 538 divides by 10 and puts 1234 on
  // four.
  float divisor;        // altitude / divisor on the drums
  int windows;          // 0 none, 1 the single window, 2 the pair
  float wx1, wy1, wx2, wy2;
  int knobs;
  float kx1, ky1, kx2, ky2;
  int masks;
};

constexpr int ALT_FIRST = 533, ALT_LAST = 542;
// Rows are found by type - ALT_FIRST, so 538 reads row 5. Types with needles alone, 535 and 539,
// still need their rows to keep the later ones in place.
constexpr alt_type_struct kTypes[ALT_LAST - ALT_FIRST + 1] = {
    {0, 0, 0, 100, 0, 0, 0, 0, 0, 1, -50, -55, 0, 0, 2},                  // 533 tapes
    {0, 0, 0, 100, 1, 0, -27, 0, 0, 1, 50, -53, 0, 0, 1},                 // 534
    {0, 0, 0, 100, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},                      // 535
    {1, 19, 3, 100, 2, -18, -21, 19, -21, 1, 50, -55, 0, 0, 3},           // 536
    {2, 20, 3, 100, 2, -20, -23, 20, -23, 2, -50, -53, 50, -53, 3},       // 537
    {1, 18, 4, 10, 2, -20, -25, 19, -25, 2, -50, -56, 48, -56, 3},        // 538
    {0, 0, 0, 100, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},                      // 539
    {0, 12, 3, 100, 2, -15, -15, 12, -15, 2, -35, -42, 35, -42, 3},       // 540
    {-1, 19, 3, 100, 2, -26, -6, 26, -6, 1, -32, -38, 0, 0, 4},           // 541
    {0, 0, 3, 100, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},                      // 542 linear drums
};

constexpr int ALT_LINEAR = 542, ALT_TAPES = 533, ALT_IAS = 541, ALT_SINGLE = 534;
constexpr int ALT_CUSTOM_SCALE = 3;
// Knob: half size, click step and held rate (inches, inches per second).
constexpr float ALT_KNOB_S = 10.0f, ALT_KNOB_CLICK = 0.005f, ALT_KNOB_HELD = 0.05f;
// The airspeed window of 541: strip rows, the window's centre line, its scroll row.
constexpr float ALT_IAS_ROW0 = 24.0f, ALT_IAS_ROW1 = 244.0f, ALT_IAS_ROWS_PER_KT = 0.4f;
constexpr float ALT_IAS_Y = -22.0f;
constexpr int ALT_IAS_SCROLL = 5, ALT_IAS_SCROLL_ROW = 12;
constexpr float ALT_NEEDLE_Y_IAS = 13.0f;

// A texture size of 0 gives coordinate 0 instead of a division by zero.
float alt_ratio(float a, float b) { return b != 0.0f ? a / b : 0.0f; }

// The speed window of 541: a quarter-turned strip (speed along x) under its mask.
void alt_ias_window() {
  const veh_struct& v = veh[0];
  float kt = flt[0].ind_v_kts[ins_emer01 ? 1 : 0];
  if (!v.asi_is_kts) kt *= con.nm_to_sm;
  const float p = ALT_ias_row(kt);
  // Half the window's width, used both in panel pixels and in strip rows, so the strip shows at
  // one row per pixel before ins_size scales it. A visible width of 200 gives 25: rows p - 25 to p
  // + 25, or 62.5 units of speed to each side.
  const float w = std::trunc(0.125f * tex_dx_vis[2]);
  const float sl = s_lft_scroll[ALT_IAS_SCROLL][ALT_IAS_SCROLL_ROW];
  const float sr = s_rgt_scroll[ALT_IAS_SCROLL][ALT_IAS_SCROLL_ROW];
  // Half the window's height, from the strip's left and right scroll columns; a non-finite span
  // collapses it to 0.
  const float e = std::isfinite(sr - sl) ? std::trunc(0.5f * (sr - sl)) : 0.0f;
  const float s = ins_size;
  const float x1 = -w * s, x2 = w * s;
  const float y1 = (ALT_IAS_Y - e) * s, y2 = (ALT_IAS_Y + e) * s;
  const float tx = tex_dx_tot[0], ty = tex_dy_tot[0];
  const float t1 = alt_ratio(p - w, ty), t2 = alt_ratio(p + w, ty);
  const float u_bot = alt_ratio(sr, tx), u_top = alt_ratio(sl, tx);
  bool ok = true;
  // One non-finite corner or coordinate drops the whole strip for this pass, while the mask below
  // is still drawn.
  for (float f : {x1, x2, y1, y2, t1, t2, u_bot, u_top}) ok = ok && std::isfinite(f);
  if (ok)
    PANEL_gl().quad2d(INS_layer_ref(0, ins_index), 0, 1.0f, x1, y1, u_bot, t1, x1, y2, u_top, t1,
                      x2, y2, u_top, t2, x2, y1, u_bot, t2, 1, 5);
  plot_ins_overlay(0, ALT_IAS_Y, 0, 3, 4, 0, 0, 2);
}

void alt_knob(float x, float y, float* baro) {
  // A zero step returns before any write, so a setting outside the range stays as it is until the
  // knob turns.
  const float step = but_scroll(0, x, y, ALT_KNOB_S, ALT_KNOB_CLICK, ALT_KNOB_HELD, 1);
  if (step == 0.0f) return;
  // A setting a plug-in or peer left non-finite starts again from 0.
  if (!std::isfinite(*baro)) *baro = 0.0f;
  *baro = fltlim(*baro + step, ALT_BARO_MIN, ALT_BARO_MAX);
}

}  // namespace

// Angles are not wrapped to one turn: 12,500 ft on the built-in scale gives 4500, 450 and 45
// degrees.
void ALT_needle_angles(float h_ft, float out[3]) {
  const veh_struct& v = veh[0];
  const int c = ALT_CUSTOM_SCALE;
  const bool custom = v.cus_rnd_use[c] != 0;
  const float rest = custom && std::isfinite(v.cus_rnd_lo_ang[c]) ? v.cus_rnd_lo_ang[c] : 0.0f;
  if (!std::isfinite(h_ft)) {
    out[0] = out[1] = out[2] = rest;
    return;
  }
  if (!custom) {
    out[0] = 0.36f * h_ft;
    out[1] = 0.036f * h_ft;
    out[2] = 0.0036f * h_ft;
  } else {
    // Equal ends give no scale: every needle stays at the low angle.
    const float dv = v.cus_rnd_hi_val[c] - v.cus_rnd_lo_val[c];
    // With a low angle of 10 and k of 0.36, 1,000 ft gives 370, 46 and 13.6 degrees.
    const float k = dv != 0.0f ? (v.cus_rnd_hi_ang[c] - v.cus_rnd_lo_ang[c]) / dv : 0.0f;
    out[0] = v.cus_rnd_lo_ang[c] + h_ft * k;
    out[1] = v.cus_rnd_lo_ang[c] + h_ft / 10.0f * k;
    out[2] = v.cus_rnd_lo_ang[c] + h_ft / 100.0f * k;
  }
  // Each needle is tested by itself, so one that overflows rests while the others keep their
  // angles.
  for (int n = 0; n < 3; ++n)
    if (!std::isfinite(out[n])) out[n] = rest;
}

float ALT_ias_row(float speed) {
  if (!std::isfinite(speed)) return ALT_IAS_ROW0;
  // 250 gives row 124; the strip stops at row 244, reached at 550, and negative speeds stay at row
  // 24.
  return fltlim(ALT_IAS_ROW0 + ALT_IAS_ROWS_PER_KT * speed, ALT_IAS_ROW0, ALT_IAS_ROW1);
}

int ALT_windows(int type, alt_window_struct out[ALT_MAX_WINDOWS]) {
  if (type < ALT_FIRST || type > ALT_LAST || type == ALT_LINEAR) return 0;
  const alt_type_struct& d = kTypes[type - ALT_FIRST];
  int n = 0;
  // This is the same test update_altitude uses to draw the counter, so the two must change
  // together. Counter plus pair is the most a type can have, which fills ALT_MAX_WINDOWS exactly.
  if (d.cy > 5.0f) out[n++] = {ALT_WINDOW_COUNTER, d.cx, d.cy};
  if (d.windows == 1) out[n++] = {ALT_WINDOW_SETTING, d.wx1, d.wy1};
  if (d.windows == 2) {
    out[n++] = {ALT_WINDOW_MILLIBARS, d.wx1, d.wy1};
    out[n++] = {ALT_WINDOW_INCHES, d.wx2, d.wy2};
  }
  return n;
}

void update_altitude() {
  const int t = ins_type;
  // The side picks the pressure setting and the bus picks the altitude, independently of each
  // other.
  const int s = ins_copi01 ? 1 : 0;
  const float h = flt[0].ind_h_ft[ins_emer01 ? 1 : 0];
  // The linear drums have no needles, windows or knobs, so this type is finished here.
  if (t == ALT_LINEAR) {
    plot_solid_0_10_vert(0, 0, h / 100.0f, 3, 0, 1, 0);
    return;
  }
  float a[3];
  ALT_needle_angles(h, a);
  // The return keeps a type outside the range from indexing past kTypes.
  if (t < ALT_FIRST || t > ALT_LAST) {
    PANEL_type_alert("Bad altimeter type!", "p_standard_8", 256);
    return;
  }
  const alt_type_struct& d = kTypes[t - ALT_FIRST];
  const float B = nav.baro_setting_HG[s];
  if (d.cy > 5.0f) plot_solid_0_10_vert(d.cx, d.cy, h / d.divisor, d.drums, 0, d.masks, 0);
  if (d.windows == 1) {
    // The single window follows the unit setting: 29.92 inches shows as 2992, or as millibars when
    // metric_press is set.
    plot_solid_0_10_vert(d.wx1, d.wy1, con.metric_press ? B * con.hg_tomil : B * 100.0f, 4, 0,
                         d.masks, 0);
  } else if (d.windows == 2) {
    plot_solid_0_10_vert(d.wx1, d.wy1, B * con.hg_tomil, 4, 1, d.masks, 0);
    plot_solid_0_10_vert(d.wx2, d.wy2, B * 100.0f, 4, 2, d.masks, 0);
  }
  if (t == ALT_TAPES) {
    const int e = INS_MISC1_TAPE;
    // The tapes' columns come from the aircraft's own file when it brings one.
    const float x0 = std::isfinite(misc1_tape[e][0]) ? misc1_tape[e][0] : 0.0f;
    const float x1 = std::isfinite(misc1_tape[e][1]) ? misc1_tape[e][1] : 0.0f;
    plot_solid_tape_vert(x0, 0, B * con.hg_tomil, 0, 2);
    plot_solid_tape_vert(x1, 0, B, 1, 2);
  }
  if (t == ALT_IAS) alt_ias_window();
  const float ny = t == ALT_IAS ? ALT_NEEDLE_Y_IAS : 0.0f;
  // The slowest needle goes first and the 100-ft needle last, so the fastest one is drawn over the
  // others.
  plot_ins_overlay(0, ny, a[2], 2, 4, 0, 1, 1);
  plot_ins_overlay(0, ny, a[1], 1, 4, 0, 1, 1);
  plot_ins_overlay(0, ny, a[0], 0, 4, 0, 1, 1);
  // The knobs write straight into the shared setting. B was read before this, so a turn made now
  // shows in the windows on the next draw.
  float* baro = &nav.baro_setting_HG[s];
  if (d.knobs >= 1) alt_knob(d.kx1, d.ky1, baro);
  // On types with two knobs, both turn the same setting.
  if (d.knobs >= 2) alt_knob(d.kx2, d.ky2, baro);
}
