// The legacy drums, strips, see-through tapes and the lever knob.
#include "panel/legacy/old_tapes.h"

#include <algorithm>
#include <cmath>

#include "core/con_struct.h"
#include "core/flt_struct.h"
#include "core/hl_types.h"
#include "core/mnw_struct.h"
#include "panel/hot_spots.h"
#include "panel/legacy/old_art.h"
#include "panel/legacy/old_prims.h"
#include "panel/legacy/old_text.h"
#include "panel/panel_gl.h"

namespace {

// One strip of the linear sheet: the window about (x, y) in instrument units, the cut across the
// strip and the centre of the cut along it (base + rate * value) with its half-length.
struct tp_strip_struct {
  float wx1, wy1, wx2, wy2;
  float across1, across2;
  float base, rate, half;
  bool vertical;  // the value runs along t (drums) rather than along s
};
constexpr tp_strip_struct TP_STRIPS[] = {
    {0.0f, -5.0f, 6.0f, 5.0f, OLD_DRUM_S1, OLD_DRUM_S2, OLD_DRUM_T0, OLD_DRUM_DT, OLD_DRUM_HALF,
     true},
    {-20.0f, -5.0f, 20.0f, 5.0f, OLD_COMPASS_STRIP_T1, OLD_COMPASS_STRIP_T2, OLD_COMPASS_STRIP_BASE,
     OLD_COMPASS_STRIP_RATE, OLD_COMPASS_STRIP_HALF, false},
    {-40.0f, -11.0f, 40.0f, 3.0f, OLD_HEADING_STRIP_T1, OLD_HEADING_STRIP_T2, OLD_HEADING_STRIP_BASE,
     OLD_HEADING_STRIP_RATE, OLD_HEADING_STRIP_HALF, false},
};
constexpr int TP_STRIP_COUNT = 3;

// The drum pitch and the minus sign left of the first drum.
constexpr float TP_DRUM_DX = 7.0f;
constexpr int TP_MAX_DRUMS = 6;
constexpr float TP_MINUS_X1 = -4.0f, TP_MINUS_Y1 = -3.0f, TP_MINUS_X2 = -1.0f, TP_MINUS_Y2 = 2.0f;
constexpr float TP_MINUS_S1 = OLD_MINUS_S1, TP_MINUS_T1 = OLD_MINUS_T1, TP_MINUS_S2 = OLD_MINUS_S2,
                TP_MINUS_T2 = OLD_MINUS_T2;
// A counter never shows more than this; beyond it the drum values lose their units.
constexpr double TP_DRUM_MAX = 1e9;

// Clear tape: the band beyond the window in which ticks are still drawn, the clipping depth across
// the tape, the ground and sky colours and band width, the tick cap, the digit pitch.
constexpr float TP_BAND_EXTRA = 15.0f;
constexpr float TP_CLIP_HALF = 100.0f;
constexpr int TP_GROUND_COL = 54, TP_SKY_COL = 64;
constexpr float TP_BAND_W = 19.0f;
constexpr double TP_MAX_TICKS = 500.0;
constexpr float TP_DIGIT_DX = 6.0f;
constexpr float TP_INDEX_HALF = 12.0f;
// A pixel position never needs more than this; limits before the conversion to int.
constexpr float TP_PIX_LIMIT = 1e6f;
constexpr float TP_SHOWN_LIMIT = 1e7f;
constexpr int TP_DIR_HORIZONTAL = 0, TP_DIR_POSITIVE = 1;
constexpr int TP_COLORCODE_GROUND = 2;
constexpr int TP_FONT_PROP = 100, TP_FONT_MONO = 101, TP_FONT_TWO_BYTE = 103;
constexpr int TP_FONT_LINEAR_A = 116, TP_FONT_LINEAR_B = 117;

// Text drawing state: no fog, one unit, no lighting, blending, no depth test, no depth writes.
constexpr int TP_FOG_OFF = 1, TP_ONE_UNIT = 1, TP_LIGHTING_OFF = 3, TP_BLEND = 5;
// The drums' and the minus sign's blend mode.
constexpr int TP_QUAD_BLEND = 1;
constexpr int TP_DEPTH_TEST_OFF = 9, TP_DEPTH_WRITE_OFF = 11;

// Lever grab box reaches this far past the travel, and its outline.
constexpr float TP_GRAB_PAST = 10.0f;
constexpr int TP_GRIP_LO = 133, TP_GRIP_HI = 151;

float tp_finite(float v) { return std::isfinite(v) ? v : 0.0f; }

int tp_font_sheet(int font) {
  if (font == TP_FONT_PROP || font == TP_FONT_MONO) return OLD_REF_INTERFACE;
  if (font == TP_FONT_TWO_BYTE) return OLD_REF_TWO_BYTE;
  if (font == TP_FONT_LINEAR_A || font == TP_FONT_LINEAR_B) return lin_tex();
  return near_tex();
}

// Rounds halves away from zero.
double tp_round(double v) { return std::round(v); }

void tp_digit(float x, float y, int d, int font) {
  OLD_OGL_char(x, y, d >= 0 && d <= 9 ? '0' + d : '0', font);
}

}  // namespace

void OLD_plot_solid_tape(int style, float x, float y, float val) {
  if (style < 0 || style >= TP_STRIP_COUNT) return;
  const tp_strip_struct& st = TP_STRIPS[style];
  const float v = tp_finite(val);
  const float x1 = mnw.win_x + (x + st.wx1) * ins_size + 0.5f;
  const float y1 = mnw.win_y + (y + st.wy1) * ins_size + 0.5f;
  const float x2 = mnw.win_x + (x + st.wx2) * ins_size + 0.5f;
  const float y2 = mnw.win_y + (y + st.wy2) * ins_size + 0.5f;
  const float c = st.base + st.rate * v;
  float s1, s2, t1, t2;
  if (st.vertical) {
    s1 = st.across1;
    s2 = st.across2;
    t1 = c - st.half;
    t2 = c + st.half;
  } else {
    s1 = c - st.half;
    s2 = c + st.half;
    t1 = st.across1;
    t2 = st.across2;
  }
  const float k = 1.0f / OLD_SHEET_PIX;
  OLD_plot_quad(lin_tex(), OLD_COL_ART, 1.0f, TP_QUAD_BLEND, x1, y1, x2, y2, s1 * k, t1 * k, s2 * k,
                t2 * k);
}

void OLD_plot_solid_tape_group(float x, float y, float fnum, int dig) {
  const double f = std::isfinite(fnum) ? static_cast<double>(fnum) : 0.0;
  const bool neg = f < 0.0;
  double a = std::min(std::fabs(f), TP_DRUM_MAX);
  // Drum values from the left; the units drum keeps the fraction.
  double d[TP_MAX_DRUMS];
  const double place[TP_MAX_DRUMS - 1] = {100000.0, 10000.0, 1000.0, 100.0, 10.0};
  for (int k = 0; k < TP_MAX_DRUMS - 1; ++k) {
    d[k] = std::floor(a / place[k]);
    a -= d[k] * place[k];
  }
  d[TP_MAX_DRUMS - 1] = a;
  // Odometer carries: a drum turns during the last unit of the drum on its right.
  for (int k = TP_MAX_DRUMS - 1; k > 0; --k)
    if (d[k] > 9.0) d[k - 1] += d[k] - 9.0;
  // Drum k from the right (0 the units) stands at x + 7 (dig - 1 - k).
  for (int k = 0; k < TP_MAX_DRUMS && k < dig; ++k)
    OLD_plot_solid_tape(0, x + TP_DRUM_DX * static_cast<float>(dig - 1 - k), y,
                        static_cast<float>(d[TP_MAX_DRUMS - 1 - k]));
  if (!neg) return;
  const float s = ins_size, k = 1.0f / OLD_SHEET_PIX;
  const float x1 = mnw.win_x + (x + TP_MINUS_X1) * s, y1 = mnw.win_y + (y + TP_MINUS_Y1) * s;
  const float x2 = mnw.win_x + (x + TP_MINUS_X2) * s, y2 = mnw.win_y + (y + TP_MINUS_Y2) * s;
  OLD_plot_quad(lin_tex(), OLD_COL_ART, 1.0f, TP_QUAD_BLEND, x1, y1, x2, y2, TP_MINUS_S1 * k,
                TP_MINUS_T1 * k, TP_MINUS_S2 * k, TP_MINUS_T2 * k);
}

void OLD_plot_clear_tape(int disp_color, int pointer_color, float x_num, float x_tic, float yctr,
                         float dely, float delyexc, float input, float step, int modnum,
                         float pix_per_unit, int dir, int colorcode, int font) {
  const panel_gl_struct& gl = PANEL_gl();
  const float ox = mnw.win_x, oy = mnw.win_y;
  const bool vertical = dir != TP_DIR_HORIZONTAL;
  if (colorcode == TP_COLORCODE_GROUND && std::isfinite(dely) && dely >= 0.0f &&
      std::isfinite(pix_per_unit)) {
    float g = -tp_finite(flt[0].y_agl_mtr) * con.mtrstoft * 0.01f * pix_per_unit;
    g = std::isfinite(g) ? std::clamp(g, -dely, dely) : -dely;
    if (g > -dely)
      gl.fillrect(TP_GROUND_COL, 1.0f, x_num - 1.0f, yctr - dely, TP_BAND_W, dely + g);
    gl.fillrect(TP_SKY_COL, 1.0f, x_num - 1.0f, yctr + g, TP_BAND_W, dely - g);
  }
  // Ticks run over a whole count rather than an accumulating value, so a huge or broken input
  // can neither stall the frame nor loop forever.
  const bool usable = std::isfinite(input) && std::isfinite(step) && step > 0.0f &&
                      std::isfinite(pix_per_unit) && pix_per_unit > 0.0f && std::isfinite(dely) &&
                      std::isfinite(yctr);
  const double band = usable ? (static_cast<double>(dely) + TP_BAND_EXTRA) / pix_per_unit : 0.0;
  double lo = usable ? tp_round((input - band) / step) * step : 0.0;
  const double hi = usable ? tp_round((input + band) / step) * step : 0.0;
  if (dir == TP_DIR_POSITIVE && lo < 0.0) lo = 0.0;
  const double span = (hi - lo) / step;
  const double count = usable && std::isfinite(span) && span >= 0.0
                           ? std::min(std::floor(span + 0.5) + 1.0, TP_MAX_TICKS)
                           : 0.0;
  if (vertical)
    gl.scissors(x_tic - TP_CLIP_HALF, yctr - dely, 2.0f * TP_CLIP_HALF, 2.0f * dely);
  else
    gl.scissors(yctr - dely, x_tic - TP_CLIP_HALF, 2.0f * dely, 2.0f * TP_CLIP_HALF);
  gl.setstate(TP_FOG_OFF, TP_ONE_UNIT, TP_LIGHTING_OFF, TP_BLEND, TP_DEPTH_TEST_OFF,
              TP_DEPTH_WRITE_OFF);
  gl.bind_ref(tp_font_sheet(font), 0, 0);
  gl.color_index(disp_color, 1.0f);
  gl.begin(PANEL_GL_QUADS);
  const int mod = std::max(modnum, 1);
  const float exc_lo = std::trunc(std::clamp(yctr - delyexc - 3.0f, -TP_PIX_LIMIT, TP_PIX_LIMIT));
  const float exc_hi = std::trunc(std::clamp(yctr + delyexc + 3.0f, -TP_PIX_LIMIT, TP_PIX_LIMIT));
  for (int i = 0; i < static_cast<int>(count); ++i) {
    const double v = lo + step * static_cast<double>(i);
    const double raw = (v - input) * pix_per_unit + yctr + 0.5;
    const float p = static_cast<float>(std::trunc(std::clamp(raw, -1e6, 1e6)));
    if (vertical)
      OLD_OGL_char(ox + x_tic - 3.0f, oy + p - 2.0f, '_', font);
    else
      OLD_OGL_char(ox + p - 3.0f, oy + x_tic - 4.0f, '|', font);
    if (p >= exc_lo && p <= exc_hi) continue;
    const double mag = std::fabs(v);
    const double n = tp_round(mag);
    if (std::fabs(n - mag) >= 0.01 || std::fmod(n, static_cast<double>(mod)) != 0.0) continue;
    double shown = mag;
    if (!vertical) {
      // Into 0..360 with 360 itself kept, as a heading scale reads it.
      if (v > 360.0) {
        shown = std::fmod(v, 360.0);
        if (shown == 0.0) shown = 360.0;
      } else if (v < 0.0) {
        shown = std::fmod(v, 360.0);
        if (shown < 0.0) shown += 360.0;
      } else {
        shown = v;
      }
    }
    int d = static_cast<int>(std::clamp(shown + 0.5, 0.0, static_cast<double>(TP_SHOWN_LIMIT)));
    const float ax = vertical ? ox + x_num : ox + p - 9.0f;
    const float ay = vertical ? oy + p - 5.0f : oy + x_num;
    bool two = false;
    if (d > 999) {
      d /= 100;
      two = true;
      OLD_OGL_char(ax + 3.0f, ay - 1.0f, '.', font);
      OLD_OGL_char(ax + 12.0f, ay, 'k', font);
    }
    const int h = d / 100, t = (d - 100 * h) / 10, u = d - 100 * h - 10 * t;
    float px = ax;
    if (!two) {
      tp_digit(px, ay, h, font);
      px += TP_DIGIT_DX;
    }
    tp_digit(px, ay, t, font);
    tp_digit(px + TP_DIGIT_DX, ay, u, font);
  }
  gl.end();
  gl.scissors_end();
  if (pointer_color >= 0)
    gl.line(pointer_color, 1.0f, -TP_INDEX_HALF, 0.0f, TP_INDEX_HALF, 0.0f);
}

int OLD_plot_econ(float top_setting, float bot_setting, float* val, float top_trav, float bot_trav,
                  float w, int graball) {
  const float lo_trav = std::min(top_trav, bot_trav), hi_trav = std::max(top_trav, bot_trav);
  float pos = (top_trav + bot_trav) * 0.5f;
  if (top_setting != bot_setting) {
    pos = top_trav + (*val - top_setting) * (bot_trav - top_trav) / (bot_setting - top_setting);
    pos = std::isfinite(pos) ? std::clamp(pos, lo_trav, hi_trav) : (top_trav + bot_trav) * 0.5f;
  }
  OLD_plot_INS_handle(0.0f, pos, 0);
  // The box is given in unscaled units; a slot of no size has none.
  bool in_box = false;
  if (ins_size > 0.0f && std::isfinite(ins_size)) {
    in_box = OLD_in_ins_box(-w, bot_trav / ins_size - TP_GRAB_PAST, w,
                            top_trav / ins_size + TP_GRAB_PAST) != 0;
    if (in_box)
      mnw.cursor_type = ins_type >= TP_GRIP_LO && ins_type <= TP_GRIP_HI ? CURSOR_GRIP : CURSOR_HAND;
  }
  if (!((in_box && mnw.now_dragging) || graball)) return 0;
  if (top_trav == bot_trav) {
    *val = (top_setting + bot_setting) * 0.5f;
  } else {
    const float m = mnw.my - mnw.win_y;
    const float v = top_setting + (m - top_trav) * (bot_setting - top_setting) / (bot_trav - top_trav);
    const float lo = std::min(top_setting, bot_setting), hi = std::max(top_setting, bot_setting);
    *val = std::isfinite(v) ? std::clamp(v, lo, hi) : (top_setting + bot_setting) * 0.5f;
  }
  return 1;
}
