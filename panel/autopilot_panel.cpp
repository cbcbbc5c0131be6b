// The autopilot panel.
#include "panel/autopilot_panel.h"

#include <cmath>
#include <fstream>

#include "core/hl_consts.h"
#include "core/hl_types.h"
#include "core/mnw_struct.h"
#include "core/nav_struct.h"
#include "core/tex_refs.h"
#include "core/util.h"
#include "panel/hot_spots.h"
#include "panel/ins_draw.h"
#include "panel/panel_gl.h"
#include "panel/panel_hooks.h"
#include "panel/panel_text.h"
#include "panel/tapes.h"

namespace {

// What a button or lamp shows: the mode it stands for.
enum otto_cond_enum {
  OC_ATR, OC_HDG, OC_WLV, OC_ASI, OC_VVI, OC_ALT, OC_LCA, OC_SYN, OC_HN, OC_VN, OC_BC
};

// Engage buttons: the first of the three art styles, the key command a click issues (-1: the
// back course, toggled here) and the mode.
struct otto_button_struct {
  int first_type;
  int key_command;
  otto_cond_enum cond;
};
constexpr otto_button_struct OTTO_BUTTONS[] = {
    {446, 10, OC_ATR}, {449, 11, OC_HDG}, {452, 18, OC_HN},  {455, 15, OC_ALT},
    {458, 14, OC_VVI}, {461, 20, OC_VN},  {464, -1, OC_BC},  {467, 16, OC_LCA},
    {470, 17, OC_SYN}, {473, 12, OC_WLV}, {476, 13, OC_ASI}};

struct otto_lamp_struct {
  int type;
  otto_cond_enum cond;
};
constexpr otto_lamp_struct OTTO_LAMPS[] = {
    {419, OC_ATR}, {420, OC_HDG}, {421, OC_HN},  {422, OC_ALT}, {423, OC_VVI}, {424, OC_VN},
    {425, OC_BC},  {426, OC_LCA}, {427, OC_SYN}, {428, OC_ASI}, {429, OC_WLV}};

enum otto_target_enum { OT_SPD, OT_HDG, OT_ALT, OT_VVI };
// The combined window of type 651.
enum otto_window_enum { OW_NONE, OW_VVI, OW_ALT };

// Selector knobs: target, types (0 ends the list), half size, click step, held rate per second,
// limits (the heading wraps instead), and for speed whether the row is the Mach one.
struct otto_knob_struct {
  otto_target_enum target;
  int mach;  // -1 either unit, 0 knots, 1 Mach
  int types[4];
  float s, click, rate, lo, hi;
};
constexpr otto_knob_struct OTTO_KNOBS[] = {
    {OT_SPD, 1, {430, 438, 442, 0}, 15, 0.01f, 0.1f, 0, 9.99f},
    {OT_SPD, 0, {430, 438, 442, 0}, 15, 1, 50, 0, 999},
    {OT_HDG, -1, {431, 439, 0, 0}, 15, 1, 30, 0, 360},
    {OT_HDG, -1, {443, 0, 0, 0}, 10, 1, 30, 0, 360},
    {OT_ALT, -1, {432, 440, 444, 651}, 15, 100, 2000, 0, 99900},
    {OT_VVI, -1, {433, 441, 445, 651}, 15, 100, 1000, -9999, 9999},
};

// Digital displays: value, digits, decimals, first cell x, font rows.
struct otto_display_struct {
  otto_target_enum target;
  int mach;
  int types[3];
  int digits, decimals;
  float first_x;
  int rows;
};
constexpr otto_display_struct OTTO_DISPLAYS[] = {
    {OT_SPD, 1, {438, 417, 0}, 3, 2, -10, 3},
    {OT_SPD, 0, {438, 417, 0}, 3, 0, -10, 3},
    {OT_HDG, -1, {439, 418, 0}, 3, 0, -10, 3},
    {OT_VVI, -1, {441, 416, 651}, 4, 0, -14, 4},
    {OT_ALT, -1, {440, 415, 651}, 5, 0, -20, 5},
};
// The combined window draws both values from its one 5-row font.
constexpr int OTTO_COMBINED_ROWS = 5;

constexpr int OTTO_RING_TYPE = 443, OTTO_COMBINED = 651;
constexpr int OTTO_RING_FRAMES = 7;
constexpr int OTTO_DASH = 12, OTTO_POINT = 10;

bool otto_cond(otto_cond_enum c) {
  switch (c) {
    case OC_ATR: return nav.mode_thro == 10;
    case OC_HDG: return nav.mode_hdng == 11;
    case OC_WLV: return nav.mode_hdng == 12;
    case OC_ASI: return nav.mode_alt_ == 13;
    case OC_VVI: return nav.mode_alt_ == 14;
    case OC_ALT: return nav.mode_alt_ == 15;
    case OC_LCA: return nav.mode_alt_ == 16;
    case OC_SYN: return nav.mode_alt_ == 17;
    case OC_HN: return nav.mode_hnav == 18 || nav.mode_hnav == 19;
    case OC_VN: return nav.mode_vnav == 20 || nav.mode_vnav == 21;
    default: return nav.loc_is_back != 0;
  }
}

float* otto_target(otto_target_enum t) {
  switch (t) {
    case OT_SPD: return &nav.asi_hold_kts_mac;
    case OT_HDG: return &nav.hdg_hold_mag[0];
    case OT_ALT: return &nav.alt_hold_ft_dial;
    default: return &nav.vvi_hold_fpm;
  }
}

bool otto_mach() { return nav.km_is_mach == 1; }

bool otto_row_fits(int mach) { return mach < 0 || (mach == 1) == otto_mach(); }

template <size_t N>
bool otto_has_type(const int (&types)[N], int type) {
  for (int t : types)
    if (t != 0 && t == type) return true;
  return false;
}

// A target that is not a number becomes 0; the first such find is logged.
void otto_sanitize() {
  static bool logged = false;
  for (otto_target_enum t : {OT_SPD, OT_HDG, OT_ALT, OT_VVI}) {
    float* v = otto_target(t);
    if (std::isfinite(*v)) continue;
    *v = 0.0f;
    if (!logged) {
      logged = true;
      xer << "An autopilot target was not a number; it was set to 0." << std::endl;
    }
  }
}

// The heading kept in 0..360 (360 itself stays).
float otto_heading(float v) { return fltwrap(v, 0.0f, 360.0f); }

// v to a whole number of `step`s (halves away from zero), held within lo..hi first and kept on
// the last whole step inside them.
float otto_round(float v, float step, float lo, float hi) {
  v = fltlim(v, lo, hi);
  float r = 0.0f;
  // Hundredths are counted as such, so 0.57 comes back as the float nearest 0.57.
  if (step < 1.0f) {
    const float per = std::round(1.0f / step);
    r = static_cast<float>(intround(v * per)) / per;
  } else {
    r = static_cast<float>(intround(v / step)) * step;
  }
  if (r > hi) r -= step;
  if (r < lo) r += step;
  return r;
}

void otto_round_targets() {
  const otto_knob_struct& spd = otto_mach() ? OTTO_KNOBS[0] : OTTO_KNOBS[1];
  nav.asi_hold_kts_mac = otto_round(nav.asi_hold_kts_mac, spd.click, spd.lo, spd.hi);
  nav.hdg_hold_mag[0] = otto_round(otto_heading(nav.hdg_hold_mag[0]), 1.0f, 0.0f, 360.0f);
  nav.alt_hold_ft_dial = otto_round(nav.alt_hold_ft_dial, 100.0f, 0.0f, 99900.0f);
  nav.vvi_hold_fpm = otto_round(nav.vvi_hold_fpm, 100.0f, -9999.0f, 9999.0f);
}

void otto_engage() {
  const bool is_test = nav.auto_test_timeout > mnw.totl_time;
  for (const otto_button_struct& b : OTTO_BUTTONS) {
    if (ins_type < b.first_type || ins_type > b.first_type + 2) continue;
    if (but_mouse_region(-12.0f, -12.0f, 12.0f, 12.0f, 0)) {
      if (b.key_command < 0)
        nav.loc_is_back = nav.loc_is_back ? 0 : 1;
      else
        PANEL_hooks().key_command(2, mnw.key[b.key_command]);
    }
    int v = otto_cond(b.cond) || is_test ? 1 : 0;
    if (b.cond == OC_HN && nav.mode_hnav == 19) v = 2;
    if (b.cond == OC_VN && nav.mode_vnav == 21) v = 2;
    if (ins_avio) plot_ins_overlay(0.0f, 0.0f, 0.0f, v, 3.0f, v > 0, 0, 0);
    return;
  }
  for (const otto_lamp_struct& l : OTTO_LAMPS) {
    if (ins_type != l.type) continue;
    const int v = otto_cond(l.cond) || is_test ? 1 : 0;
    if (ins_avio) plot_ins_overlay(0.0f, 0.0f, 0.0f, v, 2.0f, v > 0, 0, 0);
    return;
  }
}

// The bank-angle ring around the large heading knob: a click on the knob itself leaves it.
void otto_ring() {
  if (but_scroll(0, 0.0f, 0.0f, 10.0f, 1.0f, 0.0f, 0) != 0.0f) return;
  const float step = but_scroll(0, 0.0f, 0.0f, 25.0f, 1.0f, 0.0f, 0);
  if (step != 0.0f)
    nav.hdg_roll_mode = intlim(intlim(nav.hdg_roll_mode, 0, 6) + (step > 0.0f ? 1 : -1), 0, 6);
  plot_ins_overlay(0.0f, 0.0f, 0.0f, intlim(nav.hdg_roll_mode, 0, OTTO_RING_FRAMES - 1),
                   static_cast<float>(OTTO_RING_FRAMES), 0, 0, 0);
}

otto_window_enum otto_window() {
  if (mnw.eq_pfc_centercon) return nav.vvi_alt_is_alt == 1 ? OW_ALT : OW_VVI;
  if (nav.mode_alt_ == 14) return OW_VVI;
  if (nav.mode_alt_ == 15) return OW_ALT;
  return OW_NONE;
}

// Whether a knob or display row serves the current type (the combined window by its mode).
bool otto_serves(otto_target_enum target, bool listed) {
  if (!listed) return false;
  if (ins_type != OTTO_COMBINED) return true;
  const otto_window_enum w = otto_window();
  return (target == OT_ALT && w == OW_ALT) || (target == OT_VVI && w == OW_VVI);
}

void otto_knobs() {
  const bool has_display = (ins_type >= 438 && ins_type <= 441) || ins_type == OTTO_COMBINED;
  const float x = has_display ? 26.0f : 0.0f;
  for (const otto_knob_struct& k : OTTO_KNOBS) {
    if (!otto_row_fits(k.mach) || !otto_serves(k.target, otto_has_type(k.types, ins_type)))
      continue;
    const float step = but_scroll(0, x, 0.0f, k.s, k.click, k.rate, 1);
    if (step == 0.0f) continue;
    float* v = otto_target(k.target);
    *v = k.target == OT_HDG ? otto_heading(*v + step) : fltlim(*v + step, k.lo, k.hi);
  }
}

// A target readout: D digits, P of them decimals, the dash one cell left of the first when below
// zero and with decimals the point after the first digit.
void otto_readout(float v, int D, int P, float first_x, int rows) {
  int digits[8];
  const int dash = NUM_digits(v, D, P, digits);
  const float X0 = static_cast<float>(intround(first_x * ins_size + mnw.win_x));
  const float Y = static_cast<float>(intround(1.0f * ins_size + mnw.win_y));
  const float w = tex_dx_vis[3] / NUM_DIM * ins_size;
  const float R = static_cast<float>(rows);
  const panel_gl_struct& gl = PANEL_gl();
  gl.setstate(1, 1, 3, 5, 9, 11);
  gl.bind_ref(INS_layer_ref(3, ins_index), 0, 0);
  gl.color_index(42, 1.0f);
  gl.begin(PANEL_GL_QUADS);
  if (dash) NUM_plot_dig_INLOOP(X0 - w, Y, OTTO_DASH, 0, 3, R);
  float X = X0;
  for (int p = D - 1; p >= 0; --p) {
    if (digits[p] >= 0) NUM_plot_dig_INLOOP(X, Y, digits[p], p, 3, R);
    X += w;
    if (P == 2 && p == D - 1) {
      NUM_plot_dig_INLOOP(X, Y, OTTO_POINT, 0, 3, R);
      X += w;
    }
  }
  gl.end();
}

void otto_displays() {
  if (!ins_avio) return;
  for (const otto_display_struct& d : OTTO_DISPLAYS) {
    if (!otto_row_fits(d.mach) || !otto_serves(d.target, otto_has_type(d.types, ins_type)))
      continue;
    const int rows = ins_type == OTTO_COMBINED ? OTTO_COMBINED_ROWS : d.rows;
    otto_readout(*otto_target(d.target), d.digits, d.decimals, d.first_x, rows);
    return;
  }
}

void otto_drums() {
  float value = 0.0f;
  int drums = 0;
  switch (ins_type) {
    case 434:
      value = otto_mach() ? nav.asi_hold_kts_mac * 100.0f : nav.asi_hold_kts_mac;
      drums = 4;
      break;
    case 435:
      value = std::round(nav.hdg_hold_mag[0]);
      drums = 3;
      break;
    case 436:
      value = nav.alt_hold_ft_dial * 0.01f;
      drums = 3;
      break;
    case 437: {
      // Tens of feet a minute; the leftmost drum's 1 marks a descent.
      const float t = std::fabs(std::trunc(nav.vvi_hold_fpm * 0.1f));
      value = nav.vvi_hold_fpm < 0.0f ? t + 1000.0f : t;
      drums = 4;
      break;
    }
    default: return;
  }
  plot_solid_0_10_vert(0.0f, 0.0f, value, drums, 0, 1, 0);
}

}  // namespace

void update_otto() {
  otto_sanitize();
  otto_engage();
  if (ins_type == OTTO_RING_TYPE) otto_ring();
  otto_knobs();
  if (!mnw.now_dragging) otto_round_targets();
  otto_displays();
  otto_drums();
}
