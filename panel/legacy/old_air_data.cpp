// The legacy air-data instruments: airspeed, altimeters, vertical speed, radio altimeters, variometers, stormscope and planet.
#include "panel/legacy/old_air_data.h"

#include <algorithm>
#include <cmath>

#include "core/acf_struct.h"
#include "core/con_struct.h"
#include "core/flt_struct.h"
#include "core/hl_types.h"
#include "core/mnw_struct.h"
#include "core/nav_struct.h"
#include "panel/hot_spots.h"
#include "panel/legacy/old_air_data_internal.h"
#include "panel/legacy/old_dials.h"
#include "panel/legacy/old_prims.h"
#include "panel/legacy/old_tapes.h"
#include "panel/legacy/old_text.h"
#include "panel/panel_gl.h"
#include "core/ligt.h"
#include "panel/panel_settings.h"
#include "render/ligt.h"
#include "shell/sound_entry.h"

namespace {

// Index into flt[0].fail_stat. When this entry is FLT_FAILED, the glass types 235, 239, 240 and
// 243 draw nothing.
constexpr int AD_FAIL_DISPLAY = 14;
// The same click step, held rate and upper limit as the barometer row, codes 121 to 123, in
// panel/knobs.cpp. Both turn nav.baro_setting_HG, so a change in one place alone makes the two
// knobs behave differently.
constexpr float AD_BARO_STEP = 0.01f, AD_BARO_RATE = 0.1f, AD_BARO_MAX = 35.0f;
constexpr int AD_TAPE_FONT = 110;

// Turns NaN and infinities into 0 at the point of reading. std::clamp lets a NaN through, so the
// limits further down do not replace this.
float ad_fin(float v) { return std::isfinite(v) ? v : 0.0f; }
// Two different side choices: ad_side picks whose indicated flight data is shown, ad_copi whose
// barometer setting is used. They follow separate flags and are not interchangeable.
int ad_side() { return ins_emer01 ? 1 : 0; }
int ad_copi() { return ins_copi01 ? 1 : 0; }
bool ad_glass_dark() { return !ins_avio || flt[0].fail_stat[AD_FAIL_DISPLAY] == FLT_FAILED; }

// A legacy rotary knob centred at (cx, cy) with its box: the lower-left half lowers the value,
// the upper-right half raises it, a click by `step`, a hold by `rate` per second. A point on the
// diagonal itself changes nothing.
void ad_knob(float cx, float cy, float x1, float y1, float x2, float y2, float step, float rate,
             float* val) {
  // Tested first so that a pointer outside the box leaves both the cursor and the value alone.
  if (!OLD_in_ins_box(x1, y1, x2, y2)) return;
  // Written as a negated comparison so that a NaN size is rejected along with zero and negative
  // ones before the divisions.
  if (!(ins_size > 0.0f)) return;
  // Converts window pixels to art pixels from the knob's centre. With size 2, win_x 100 and the
  // mouse at 210, the pointer is at 55, which is 5 right of a knob centred at 50.
  const float rx = (mnw.mx - mnw.win_x) / ins_size - cx;
  const float ry = (mnw.my - mnw.win_y) / ins_size - cy;
  // The sum of the offsets is zero along the diagonal from upper left to lower right, so its sign
  // alone tells which half is pointed at: (5, 3) raises, (-5, 3) lowers.
  const float side = rx + ry;
  if (side == 0.0f) return;
  const float dir = side > 0.0f ? 1.0f : -1.0f;
  mnw.cursor_type = dir > 0.0f ? CURSOR_KNOB_UP_SMALL : CURSOR_KNOB_DOWN_SMALL;
  // A click wins over a hold in the same frame, so the two never add up. The value is not limited
  // here; the caller has to do that afterwards.
  if (mnw.mouse_clicked)
    *val += dir * step;
  else if (mnw.delay_dragging)
    *val += dir * rate * mnw.prd_FM;
}

// The round vertical-speed dials: inner linear part, outer part to full scale, needle style and x.
struct ad_vvi_struct {
  int type;
  // Rates are in feet per minute and angles in degrees from level. Up to max1 the needle moves
  // linearly to ang1, then on to ang2 at max2 along a curve of exponent pow2. ang2 is also the
  // stop.
  float max1, ang1, max2, ang2, pow2;
  int needle;
  // Shifts the needle's pivot sideways; only type 239 uses it.
  float x;
};
// Searched by type, so the order of the rows does not matter. A max1 of 0 means there is no inner
// part: the test a < 0 is never true, so the division by max1 is not reached.
constexpr ad_vvi_struct AD_VVI[] = {
    {571, 0, 0, 2000, 160, 1, 11, 0},    {572, 1000, 70, 3000, 150, 1, 11, 0},
    {573, 0, 0, 2000, 160, 1, 13, 0},    {574, 0, 0, 5000, 160, 1, 13, 0},
    {575, 1000, 60, 6000, 170, 0.65f, 13, 0}, {576, 0, 0, 2000, 160, 1, 14, 0},
    {577, 0, 0, 5000, 160, 1, 14, 0},    {578, 1000, 60, 6000, 170, 0.65f, 14, 0},
    // The small dial has no face of its own: it reads as its full-size twin.
    {579, 1000, 60, 6000, 170, 0.65f, 14, 0}, {400, 0, 0, 2000, 160, 1, 13, 0},
    {239, 1000, 30, 6000, 70, 0.65f, 15, 17},
};

}  // namespace

// Signed needle deflection from level. For type 575, 500 fpm lies in the inner part: 60 * 500 /
// 1000 = 30 degrees. 3000 fpm gives 60 + 110 * 0.4^0.65, about 120.6, and -3000 fpm gives the same
// with a minus sign.
float OLD_vvi_deflection(int type, float fpm) {
  for (const ad_vvi_struct& r : AD_VVI) {
    if (r.type != type) continue;
    const float v = ad_fin(fpm);
    // Size and sign are split so that both directions share one scale and pow never sees a
    // negative base, which with an exponent of 0.65 would give NaN.
    const float a = std::fabs(v), s = v < 0.0f ? -1.0f : 1.0f;
    float d;
    if (a < r.max1)
      d = s * r.ang1 * a / r.max1;
    else
      d = s * (r.ang1 + (r.ang2 - r.ang1) * std::pow((a - r.max1) / (r.max2 - r.max1), r.pow2));
    // Holds the needle at its stop beyond full scale: 9000 fpm on type 571 works out at 720
    // degrees and is limited to 160.
    return std::clamp(ad_fin(d), -r.ang2, r.ang2);
  }
  return 0.0f;
}

// Chooses by type: 512 and 235 are speed tapes, 514 is a Mach tape, and whatever is left falls
// through to the shared round-dial code. The tape branches return, so that code does not draw over
// them.
void OLD_update_airspeed() {
  const float kt = ad_fin(flt[0].ind_v_kts[ad_side()]);
  if (ins_type == 512) {
    OLD_plot_clear_tape(0, 1, -13, 9, 0, 58, -999, kt, 2, 10, 2, 1, 0, AD_TAPE_FONT);
    return;
  }
  if (ins_type == 514) {
    OLD_plot_clear_tape(0, 1, -13, 10, 0, 60, -999, ad_fin(flt[0].Mach), 0.1f, 1, 50, 1, 0,
                        AD_TAPE_FONT);
    return;
  }
  if (ins_type == 235) {
    // Leaves before the tape, the marks and the number, so a dark display shows none of them.
    if (ad_glass_dark()) return;
    OLD_plot_clear_tape(43, -1, -12, 11, 0, 62, 10, kt, 5, 10, 2, 1, 0, AD_TAPE_FONT);
    const veh_struct& a = veh[0];
    const struct {
      float v;
      int col;
    } marks[] = {{a.Vso_kts, 43}, {a.Vs_kts, 44}, {a.Vno_kts, 52}, {a.Vne_kts, 51}};
    for (const auto& m : marks) {
      // Two art pixels per knot, the same 2 the tape call is given, so change both together. A
      // mark at 50 kt with 60 kt flown sits at -20; beyond 60 pixels either way it is dropped.
      const float y = 2.0f * (m.v - kt);
      if (y >= -60.0f && y <= 60.0f)
        PANEL_gl().fillrect(m.col, 1.0f, 9.0f, y + 3.0f, 4.0f, 5.0f);
    }
    // Limited so that the reading fits three digits.
    OLD_OGL_number(44, -13.0f * ins_size, -4.0f * ins_size, std::clamp(kt, 0.0f, 999.0f), 3, 0, 0,
                   AD_TAPE_FONT);
    return;
  }
  OLD_update_eng_asi(ins_type, 0, 0, 0, 0);
}

// Draws the legacy altimeters: round dials for 533 to 538 and 399, tapes for 542 and 243. The
// barometer is held by reference, so the dials' knobs write straight into the nav data that the
// other instruments read.
void OLD_update_altitude() {
  const int t = ins_type;
  const float ft = ad_fin(flt[0].ind_h_ft[ad_side()]);
  float& baro = nav.baro_setting_HG[ad_copi()];
  if ((t >= 533 && t <= 538) || t == 399) {
    const veh_struct& a = veh[0];
    float ang[3];
    const float span = a.cus_rnd_hi_val[3] - a.cus_rnd_lo_val[3];
    // The aircraft's custom dial is used only with a finite, non-zero span, because the span is a
    // divisor below.
    const bool custom = a.cus_rnd_use[3] && span != 0.0f && std::isfinite(span);
    for (int k = 0; k < 3; ++k) {
      // Each needle turns ten times slower than the one before. The standard 0.36 degrees per foot
      // is one turn per 1000 ft, so 12,500 ft gives 4500, 450 and 45 degrees, which show as 180,
      // 90 and 45.
      const float scale = std::pow(10.0f, static_cast<float>(-k));
      ang[k] = custom ? a.cus_rnd_lo_ang[3] +
                            ft * scale * (a.cus_rnd_hi_ang[3] - a.cus_rnd_lo_ang[3]) / span
                      : 0.36f * scale * ft;
      // Only the turn of a needle shows; keep the angle small enough to stay exact.
      ang[k] = ad_fin(std::fmod(ang[k], 3600000.0f));
    }
    // A finite copy for drawing; the stored setting itself is only repaired after the knobs have
    // run.
    const float b = ad_fin(baro);
    if (t >= 536 && t <= 538) {
      // The drum gets tens of feet and the next group adds a constant 0 behind it: 12,500 ft is
      // drawn as 1250 and then 0.
      OLD_plot_solid_tape_group(-17, 19, ft * 0.1f, 4);
      OLD_plot_solid_tape_group(11, 19, 0, 1);
      OLD_plot_solid_tape_group(-36, -24, b * con.hg_tomil, 4);
      OLD_plot_solid_tape_group(5, -24, b * 100.0f, 4);
      OLD_plot_INS_needle(0, 0, ang[0], t == 536 ? 6 : t == 537 ? 8 : 7);
    } else if (t != 399) {
      OLD_plot_solid_tape_group(-12, -26, b * (con.metric_press ? con.hg_tomil : 100.0f), 4);
      // Type 533 has two needles only, so the slowest one is left out.
      if (t != 533) OLD_plot_INS_needle(0, 0, ang[2], 5);
      OLD_plot_INS_needle(0, 0, ang[1], 4);
      OLD_plot_INS_needle(0, 0, ang[0], 3);
    } else {
      // Type 399 shows just the needle that turns once per 10,000 ft. It returns here because it
      // has no barometer knob.
      OLD_plot_INS_needle(0, 0, ang[1], 4);
      return;
    }
    if (t == 537 || t == 538)
      ad_knob(50, -55, 40, -65, 60, -45, AD_BARO_STEP, AD_BARO_RATE, &baro);
    ad_knob(-47, -55, -57, -65, -37, -45, AD_BARO_STEP, AD_BARO_RATE, &baro);
    // Runs after both knobs so that one limit covers either of them, and also when neither was
    // touched, so a non-finite setting ends up as 0.
    baro = std::isfinite(baro) ? std::clamp(baro, 0.0f, AD_BARO_MAX) : 0.0f;
    return;
  }
  // Where the ground lies on the tape, at 0.1 pixel per foot and below the centre line: 200 ft
  // above ground gives -20. The mark therefore appears below about 560 ft on type 542 and 600 ft
  // on type 243.
  const float ground = -ad_fin(flt[0].y_agl_mtr) * con.mtrstoft * 0.1f;
  if (t == 542) {
    OLD_plot_clear_tape(0, 1, -10, -14, 0, 58, -999, ft / 100.0f, 1, 5, 10, 1, 0, AD_TAPE_FONT);
    if (ground >= -56.0f && ground <= 56.0f)
      PANEL_gl().fillrect(1, 1.0f, -8.0f, ground - 3.0f, 4.0f, 5.0f);
    return;
  }
  if (t == 243) {
    if (ad_glass_dark()) return;
    OLD_plot_clear_tape(43, -1, -11, -18, 0, 62, 10, ft / 100.0f, 1, 5, 10, 1, 0, AD_TAPE_FONT);
    if (ground >= -60.0f && ground <= 60.0f)
      PANEL_gl().fillrect(51, 1.0f, -21.0f, ground - 3.0f, 4.0f, 5.0f);
    // Rounded to the nearest ten feet, so 1234 ft reads 1230 and the last digit stays 0.
    OLD_OGL_number(44, -11.0f * ins_size, -4.0f * ins_size, std::round(ft / 10.0f) * 10.0f, 5, 0,
                   0, AD_TAPE_FONT);
    OLD_OGL_number(53, -11.0f * ins_size, -72.0f * ins_size, baro, 4, 2, 0, AD_TAPE_FONT);
  }
}

void OLD_update_VVI() {
  const int t = ins_type;
  const float v = ad_fin(flt[0].ind_vvi_fpm[ad_side()]);
  if (t == 580) {
    OLD_plot_clear_tape(0, 1, -13, 9, 0, 58, -999, v / 100.0f, 1, 10, 5, 2, 0, AD_TAPE_FONT);
    return;
  }
  if (t == 240) {
    if (ad_glass_dark()) return;
    OLD_OGL_number(43, -12, -4, v, 4, 0, 1, AD_TAPE_FONT);
    return;
  }
  if (t == 570) {
    OLD_update_eng_asi(570, 0, 0, 0, 0);
    return;
  }
  for (const ad_vvi_struct& r : AD_VVI) {
    if (r.type != t) continue;
    // Of the types in this table only 239 is a glass display; the others keep working without
    // avionics.
    if (t == 239 && ad_glass_dark()) return;
    // The dials rest at -90 degrees in level flight, so the deflection is added to that: type 571
    // at 2000 fpm gives 160 - 90 = 70.
    OLD_plot_INS_needle(r.x, 0, OLD_vvi_deflection(t, v) - 90.0f, r.needle);
    return;
  }
}

namespace {

// Upper limit of both the height shown and the decision height.
constexpr float AD_RADALT_MAX_FT = 2500.0f;
constexpr int AD_MINIMUMS_SOUND = 50, AD_CLIMB_SOUND = 38, AD_SINK_SOUND = 37;
// Size of the ring of remembered strikes; when it is full, a new strike overwrites the oldest.
constexpr int AD_STRIKES = 30;
constexpr float AD_STRIKE_LIFE_S = 120.0f;
constexpr int AD_SHADOW_TEX = 278;

// The radio altimeters' call-out: the height was below the decision height at the last call.
// Starts set, so an aircraft that starts below it hears nothing.
int g_below = 1;

// The variometers' energy at the last call and the flight time then (a smaller flight time means
// a new flight, whose first call must not read the jump as a climb).
float g_e_o = 0.0f;
// False until a first energy has been stored. Without it the first call would measure from 0 and
// read the aircraft's whole energy as one frame's gain.
bool g_e_seeded = false;
float g_e_miss_time = 0.0f;
int g_vario_audio = 1;

// A strike's ground position in world metres and the total time at which it disappears. A t_exp of
// 0 marks an empty place, since it is not later than the current time.
struct ad_strike_struct {
  float x = 0.0f, z = 0.0f, t_exp = 0.0f;
};
ad_strike_struct g_strikes[AD_STRIKES];
int g_next_strike = 0;
// Whether a flash was in progress at the previous call, so that a flash lasting many frames is
// recorded once.
int g_o_inprog = 0;

// The round radio altimeter's dial angle of a height.
float ad_radalt_angle(float ft) {
  const float v = ad_fin(ft);
  return v < 500.0f ? v * 165.0f / 500.0f : 165.0f + (v - 500.0f) * 74.0f / 1500.0f;
}

}  // namespace

void OLD_update_radalt() {
  const int t = ins_type;
  const float s = ins_size > 0.0f && std::isfinite(ins_size) ? ins_size : 1.0f;
  // Without avionics the height is forced to 0, so the needle and the tape fall to the bottom of
  // their scale.
  float h = ins_avio ? std::clamp(ad_fin(flt[0].y_agl_mtr * con.mtrstoft), 0.0f, AD_RADALT_MAX_FT)
                     : 0.0f;
  float& bug = nav.radalt_bug_ft;
  if (!std::isfinite(bug)) bug = 0.0f;
  if (t == 543) {
    OLD_plot_INS_needle(0, 0, ad_radalt_angle(bug), 57);
    OLD_plot_INS_needle(0, 0, ad_radalt_angle(h), 56);
    if (OLD_in_ins_box(34, -57, 54, -37)) {
      float inc = 0.0f;
      if (mnw.mouse_clicked) inc = 10.0f;
      // A hold replaces the click step instead of adding to it. The rate rises from 100 to 500 ft
      // per second at 500 ft, so low settings can be placed finely and high ones reached quickly.
      if (mnw.delay_dragging) inc = (bug < 500.0f ? 100.0f : 500.0f) * mnw.prd_FM;
      const int side = OLD_knob_side(44, -47);
      if (side != 0) mnw.cursor_type = side > 0 ? CURSOR_KNOB_UP_SMALL : CURSOR_KNOB_DOWN_SMALL;
      bug += static_cast<float>(side) * inc;
    }
    bug = std::clamp(ad_fin(bug), 0.0f, AD_RADALT_MAX_FT);
  } else if (t == 544) {
    OLD_plot_clear_tape(0, 1, -13, 9, 0, 58, -999, h, 20, 100, 0.25f * s, 1, 0, AD_TAPE_FONT);
    const float d = (bug - h) * 0.25f;
    if (d >= -54.0f && d <= 54.0f)
      PANEL_gl().fillrect(1, 1.0f, mnw.win_x - 13.0f, mnw.win_y + d - 3.0f, 4.0f, 5.0f);
  } else if (t == 545 && ins_avio) {
    // At the limit the height is left blank instead of standing at 2500, while the decision height
    // stays on show.
    if (h < AD_RADALT_MAX_FT) OLD_OGL_number(43, -26.0f * s, -4.0f * s, h, 4, 0, 0, 112);
    OLD_OGL_number(43, 24.0f * s, -4.0f * s, bug, 4, 0, 0, 112);
  }
  // Sounds once on passing below. With a decision height of 200 ft, going from 210 to 195 plays
  // it, and it stays quiet until the height is back at 200 or more. Raising the setting above the
  // present height counts as a crossing too. The state is shared by all radio altimeter slots.
  if (ins_avio && h < bug && !g_below) {
    g_below = 1;
    SOUND_set(AD_MINIMUMS_SOUND, 1.0f, 1.0f);
  }
  // Without avionics the height reads 0 but says nothing about a crossing: keep the last state.
  if (ins_avio) g_below = h < bug ? 1 : 0;
}

void OLD_update_totenergy() {
  const flt_struct& f = flt[0];
  const float v = ad_fin(f.V_msc);
  // Energy per unit of mass, so trading speed for height leaves it nearly unchanged and the needle
  // shows only what is gained or lost overall.
  const float e = 0.5f * v * v + con.g * ad_fin(static_cast<float>(f.dob_y));
  // Starts afresh by taking the present energy as the old one, which makes this call's rate 0.
  if (!g_e_seeded || mnw.miss_time < g_e_miss_time || !std::isfinite(g_e_o)) {
    g_e_o = e;
    g_e_seeded = true;
  }
  g_e_miss_time = mnw.miss_time;
  // Keeps the division defined when no flight time has passed.
  const float prd = mnw.prd_FM > 0.0f ? mnw.prd_FM : 0.001f;
  const float rate = (e - g_e_o) / prd;
  g_e_o = e;
  // Dividing by g turns the energy rate into an equivalent climb speed, then into feet per minute.
  // Climbing at 2 m/s with steady speed gives 2 g / g = 2 m/s, about 394 fpm.
  const float vario = con.g != 0.0f ? ad_fin(rate / con.g * con.msctofpm) : 0.0f;
  const veh_struct& a = veh[0];
  // The standard scale puts 0 fpm at -90 degrees, the middle of -218 and 38, with 16 degrees per
  // 100 fpm.
  float lo = -800.0f, hi = 800.0f, a_lo = -218.0f, a_hi = 38.0f;
  if (a.cus_rnd_use[23]) {
    lo = a.cus_rnd_lo_val[23];
    hi = a.cus_rnd_hi_val[23];
    a_lo = a.cus_rnd_lo_ang[23];
    a_hi = a.cus_rnd_hi_ang[23];
  }
  float ang = (a_lo + a_hi) / 2.0f;
  if (lo != hi) {
    ang = a_lo + (vario - lo) * (a_hi - a_lo) / (hi - lo);
    // A custom dial may run backwards, with a_lo above a_hi, and std::clamp requires ordered
    // limits, hence the min and max.
    ang = std::isfinite(ang) ? std::clamp(ang, std::min(a_lo, a_hi), std::max(a_lo, a_hi))
                             : std::min(a_lo, a_hi);
  }
  OLD_plot_INS_needle(0, 0, ang, 58);
  if (OLD_but_mouse_region(34, -55, 54, -35, 0)) g_vario_audio = g_vario_audio ? 0 : 1;
  const float s = ins_size > 0.0f && std::isfinite(ins_size) ? ins_size : 1.0f;
  if (g_vario_audio) OLD_plot_INS_handle(44.0f * s, -45.0f * s, 0);
  const float q = vario / 600.0f;
  // 600 fpm is level 1, and from 1200 fpm up the tone stays at its maximum of 2.
  float climb = std::clamp(q, 0.0f, 2.0f);
  float sink = std::clamp(ins_type == 616 ? -q : q + 1.0f, 0.0f, 2.0f);
  if (climb < 0.01f) climb = 0.0f;
  if (sink < 0.01f) sink = 0.0f;
  // The levels are set to zero instead of skipping the calls below, so a tone that is already
  // sounding is silenced when the setting is turned off.
  if (!*PANEL_settings().tot_ener_audio) climb = sink = 0.0f;
  SOUND_set(AD_CLIMB_SOUND, climb, climb);
  SOUND_set(AD_SINK_SOUND, sink, sink);
}

void OLD_update_stormscope() {
  // Without power nothing is drawn or recorded, and the flash state is not updated either.
  if (!ins_esys) return;
  const int in_prog = LIGT_in_prog();
  if (in_prog && !g_o_inprog) {
    g_next_strike = (g_next_strike + 1) % AD_STRIKES;
    ad_strike_struct& k = g_strikes[g_next_strike];
    k.x = std::trunc(ad_fin(ligt.strike_xyz[0][0][0]));
    k.z = std::trunc(ad_fin(ligt.strike_xyz[0][0][2]));
    k.t_exp = mnw.totl_time + AD_STRIKE_LIFE_S;
  }
  g_o_inprog = in_prog;
  const flt_struct& f = flt[0];
  const float s = ins_size > 0.0f && std::isfinite(ins_size) ? ins_size : 1.0f;
  for (const ad_strike_struct& k : g_strikes) {
    // Expired and never-used places are both passed over here, so the ring needs no clearing.
    if (!(k.t_exp > mnw.totl_time)) continue;
    const float dx = k.x - static_cast<float>(f.dob_x);
    const float dy = static_cast<float>(f.dob_z) - k.z;
    // A quarter pixel per nautical mile: at size 1, a strike 100 nm away lies 25 pixels out, and
    // the 44-pixel edge is 176 nm.
    const float dist = std::sqrt(dx * dx + dy * dy) * con.mtrstonm * 0.25f * s;
    if (!(dist < 44.0f)) continue;
    // Bearing clockwise from north, less the heading. The sine then gives the offset to the right
    // and the cosine the offset upwards, so a strike dead ahead is drawn above the centre.
    const float crs = std::atan2(dx, dy) - ad_fin(f.psi) * con.degtorad;
    OLD_OGL_string(44, dist * std::sin(crs) - 2.0f, dist * std::cos(crs) - 2.0f, "+", 9999.0f,
                   AD_TAPE_FONT);
  }
}

void OLD_update_planet() {
  const panel_gl_struct& gl = PANEL_gl();
  const float s = ins_size > 0.0f && std::isfinite(ins_size) ? ins_size : 1.0f;
  // The globe's perspective view of the slot is set up but has nothing drawn in it; then back to
  // the panel's flat projection for the symbol.
  gl.viewport(3, -1, -1, 1, 1, mnw.win_x - 95.0f * s, mnw.win_y - 95.0f * s, mnw.win_x + 95.0f * s,
              mnw.win_y + 95.0f * s, 1.0f, 10.0f, 6.0f);
  gl.viewport(2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1);
  // Fog on, one unit, lighting on, blending without alpha test, no depth test or writes.
  gl.setstate(0, 1, 2, 5, 9, 11);
  gl.bind_ref(AD_SHADOW_TEX, 0, 0);
  gl.color_index(8, 1.0f);
  gl.push_matrix();
  // Moved first and turned second, so the symbol spins about the slot's centre; the other order
  // would swing it around the window's origin.
  gl.translate(mnw.win_x, mnw.win_y, 0.0f);
  gl.rotate(-ad_fin(flt[0].psi), 0.0f, 0.0f, 1.0f);
  gl.begin(PANEL_GL_QUADS);
  // Clockwise from the lower left, the window's front faces.
  gl.tex_coord(0, 0);
  gl.vertex(-10, -10);
  gl.tex_coord(0, 1);
  gl.vertex(-10, 10);
  gl.tex_coord(1, 1);
  gl.vertex(10, 10);
  gl.tex_coord(1, 0);
  gl.vertex(10, -10);
  gl.end();
  // Undoes the move and the turn, so whatever is drawn next is not displaced.
  gl.pop_matrix();
}

// Puts every static of this file back to its starting value. A new static has to be added here
// too, or it carries over past a reset.
void OLD_reset_air_data_state() {
  g_below = 1;
  g_e_o = 0.0f;
  g_e_seeded = false;
  g_e_miss_time = 0.0f;
  g_vario_audio = 1;
  for (ad_strike_struct& k : g_strikes) k = ad_strike_struct{};
  g_next_strike = 0;
  g_o_inprog = 0;
}
