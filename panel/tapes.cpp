// Tapes and rolling drums.
#include "panel/tapes.h"

#include <cmath>
#include <cstdint>
#include <initializer_list>

#include "aircraft/geometry/engine_kinds.h"
#include "aircraft/ins_specs.h"
#include "core/acf_struct.h"
#include "core/con_struct.h"
#include "core/flt_struct.h"
#include "core/hl_consts.h"
#include "core/hl_types.h"
#include "core/mnw_struct.h"
#include "core/nav_struct.h"
#include "core/ren_struct.h"
#include "flightmodel/pilot/autopilot.h"
#include "panel/art_contract.h"
#include "panel/ins_draw.h"
#include "panel/panel_gl.h"
#include "panel/panel_text.h"

namespace {

// The strip routines' type-to-entry tables.
struct type_entry_struct {
  int type;
  int entry;
};
constexpr type_entry_struct kTapeEntries[] = {{518, 0}, {512, 1}, {615, 2}, {514, 3},
                                              {544, 4}, {580, 5}, {533, 6}};
constexpr type_entry_struct kScrollEntries[] = {
    {542, 0}, {536, 1}, {537, 2},  {538, 3},  {540, 4},  {541, 5},  {434, 6},  {435, 7},
    {437, 8}, {436, 9}, {243, 10}, {235, 11}, {482, 12}, {481, 13}, {397, 14}, {640, 15}};

int entry_of(const type_entry_struct* table, int n, int type) {
  for (int i = 0; i < n; ++i)
    if (table[i].type == type) return table[i].entry;
  return -1;
}

// Margin beyond each end of a glyph tape, so glyphs slide into the clip smoothly.
constexpr float kTapeMargin = 12.0f;
constexpr float kMinPixPerUnit = 0.01f;
// Heading tapes: 430 units across the strip, -35 at the left edge; compass cards 464 units, 412
// at the left edge.
constexpr float kHeadingUnits = 430.0f, kHeadingRight = 395.0f;
constexpr float kCompassUnits = 464.0f, kCompassOffset = 52.0f;
// Drum strips hold 14 cells; a digit f is centred at f + 1.5 cells.
constexpr float kDrumCells = 14.0f, kDrumCentre = 1.5f;
// Speed band edges of the glass airspeed tape, knots.
constexpr float kBandLowKts = 20.0f, kBandHighKts = 999.0f;

// a / b, or 0 when b is 0 (a layer without an image has sizes 0).
float ratio(float a, float b) { return b != 0.0f ? a / b : 0.0f; }

// Nearest integer, halves away from zero, for values already known to be in range.
double round_half_away(double v) { return v < 0.0 ? -std::floor(-v + 0.5) : std::floor(v + 0.5); }

// Limits v to [a, b] whichever way round they are; a value that is not a number gives the middle.
float limit_between(float v, float a, float b) {
  const float lo = a < b ? a : b, hi = a < b ? b : a;
  if (std::isnan(v)) return 0.5f * (lo + hi);
  return v < lo ? lo : (v > hi ? hi : v);
}

bool finite_all(std::initializer_list<float> vs) {
  for (float v : vs)
    if (!std::isfinite(v)) return false;
  return true;
}

// A speed mark in the unit the aircraft's airspeed reads.
float speed_unit(float kts) { return veh[0].asi_is_kts ? kts : kts * con.nm_to_sm; }

// Layer 1 mark at art height y, when it is a number.
void mark(float y, int frame, float frames) {
  if (std::isfinite(y)) plot_ins_overlay(0.0f, y, 0.0f, frame, frames, 1, 1, 1);
}

// The speed marks of the glass and head-up speed tapes (types 235 and 481).
void speed_marks(float input, float P, float y_ctr, float s) {
  auto pos = [&](float v) { return (v - input) * P + y_ctr; };
  float h = nav.asi_hold_kts_mac;
  if (nav.km_is_mach) h = kias_with_mach(h);
  h = speed_unit(h);
  const veh_struct& v = veh[0];
  const panel_gl_struct& gl = PANEL_gl();
  if (ins_type == 235 && en_is_prop(0, 0)) {
    struct band_struct {
      int color;
      float from_kts, to_kts, width;
    };
    const band_struct bands[5] = {{51, kBandLowKts, v.Vso_kts, 6.0f},
                                  {50, v.Vs_kts, v.Vno_kts, 6.0f},
                                  {52, v.Vno_kts, v.Vne_kts, 6.0f},
                                  {43, v.Vso_kts, v.Vfe_kts, 3.0f},
                                  {51, v.Vne_kts, kBandHighKts, 6.0f}};
    for (const band_struct& b : bands) {
      const float a = pos(speed_unit(b.from_kts)), c = pos(speed_unit(b.to_kts));
      if (!std::isfinite(a) || !std::isfinite(c)) continue;
      const float y0 = a < c ? a : c, dy = std::fabs(c - a);
      gl.fillrect(b.color, ren.ins_brt, 9.0f * s, y0, b.width * s, dy);
    }
  } else {
    constexpr float kFrames = 5.0f;
    mark(pos(speed_unit(v.Vso_kts)) / s - tex_dy_vis[1] / 2.0f, 4, kFrames);
    mark(pos(speed_unit(v.Vne_kts)) / s + tex_dy_vis[1] / 2.0f, 3, kFrames);
  }
  mark(pos(h) / s, 2, 5.0f);
}

// The ground mark and altitude bug of the glass and head-up altitude tapes (243 and 482).
void altitude_marks(float input, float P, float y_ctr, float s) {
  constexpr float kFrames = 6.0f;
  const float agl_ft = flt[0].y_agl_mtr * con.mtrstoft;
  mark((y_ctr - agl_ft * P) / s, 3, kFrames);
  mark(((nav.alt_hold_ft_dial - input) * P + y_ctr) / s, 2, kFrames);
}

// 10^k for k = 0..5.
constexpr int kPow10[6] = {1, 10, 100, 1000, 10000, 100000};

}  // namespace

int TAPE_number_digits(int m, int dig, tape_digit_struct out[6]) {
  if (m < 0) m = -m;
  int n = 0, pen = -1;
  for (int k = 5; k >= 1; --k) {
    if (m > kPow10[k] - 1) out[n++] = {(m / kPow10[k]) % 10, k, pen};
    if (dig > k) ++pen;
  }
  out[n++] = {m % 10, 0, pen};
  return n;
}

std::vector<tape_tick_struct> TAPE_clear_ticks(float y_ctr, float y_siz, float input, int dig,
                                               float sma_tic_mod, int big_tic_mod, int num_mod,
                                               float pix_per_unit, int dir, float s) {
  std::vector<tape_tick_struct> out;
  const float step = sma_tic_mod;
  if (!finite_all({y_ctr, y_siz, input, step, pix_per_unit, s}) || !(step > 0.0f)) return out;
  const double yc = static_cast<double>(y_ctr) * s, ys = static_cast<double>(y_siz) * s;
  const double pp = static_cast<double>(pix_per_unit) * s;
  const double P = pp > kMinPixPerUnit ? pp : kMinPixPerUnit;
  const double reach = (ys + kTapeMargin) / P;
  const double lo_q = (static_cast<double>(input) - reach) / step;
  const double hi_q = (static_cast<double>(input) + reach) / step;
  // Indices beyond this cannot be counted exactly; such a scale has far too many ticks anyway.
  constexpr double kMaxIndex = 1.0e15;
  if (!std::isfinite(lo_q) || !std::isfinite(hi_q) || std::fabs(lo_q) > kMaxIndex ||
      std::fabs(hi_q) > kMaxIndex)
    return out;
  int64_t lo_i = static_cast<int64_t>(round_half_away(lo_q));
  const int64_t hi_i = static_cast<int64_t>(round_half_away(hi_q));
  if (dir == 1 && lo_i < 0) lo_i = 0;
  if (hi_i < lo_i || hi_i - lo_i + 1 > TAPE_MAX_TICKS) return out;
  for (int64_t i = lo_i; i <= hi_i; ++i) {
    const double v = static_cast<double>(i) * step;
    tape_tick_struct t{};
    t.value = static_cast<float>(v);
    t.pos = static_cast<float>((v - input) * P + yc);
    if (!std::isfinite(t.pos)) continue;
    const double av = std::fabs(v);
    const double n = round_half_away(av);
    t.row = big_tic_mod > 0 && std::fmod(n, static_cast<double>(big_tic_mod)) == 0.0 ? 0 : 1;
    // Numbers only on whole values the printed field can hold.
    if (num_mod > 0 && av < 1.0e9 && std::fmod(n, static_cast<double>(num_mod)) == 0.0 &&
        std::fabs(av - n) < 0.01) {
      double m = n;
      if (dir == 0) {
        double w = std::fmod(v, 360.0);
        if (w < 0.0) w += 360.0;
        if (w == 0.0 && v > 0.0) w = 360.0;  // subtracting while above 360 stops at 360
        m = round_half_away(w);
      }
      t.numbered = true;
      t.number = static_cast<int>(m);
      t.digits = TAPE_number_digits(t.number, dig, t.cells);
    }
    out.push_back(t);
  }
  return out;
}

void TAPE_drum_digits(float val, float d[6]) {
  double v = std::isnan(val) ? 0.0 : std::fabs(static_cast<double>(val));
  if (v > TAPE_DRUM_MAX) v = TAPE_DRUM_MAX;
  const int64_t i = static_cast<int64_t>(v);
  d[0] = static_cast<float>((i / 100000) % 10);
  d[1] = static_cast<float>((i / 10000) % 10);
  d[2] = static_cast<float>((i / 1000) % 10);
  d[3] = static_cast<float>((i / 100) % 10);
  d[4] = static_cast<float>((i / 10) % 10);
  d[5] = static_cast<float>(v - (100000.0 * d[0] + 10000.0 * d[1] + 1000.0 * d[2] +
                                 100.0 * d[3] + 10.0 * d[4]));
  // A drum turns only while every drum to its right is between 9 and 10, by the same fraction.
  for (int k = 5; k >= 1; --k)
    if (d[k] > 9.0f) d[k - 1] += d[k] - 9.0f;
  // A zero with a non-zero drum to its left shows from strip cell 10, a leading zero from 0.
  for (int k = 1; k <= 5; ++k)
    if (d[k] == 0.0f && d[k - 1] > 0.0f) d[k] = 10.0f;
}

void plot_clear_tape(float x_num, float x_tic, float y_ctr, float y_siz, float input, int dig,
                     float sma_tic_mod, int big_tic_mod, int num_mod, float pix_per_unit, int dir,
                     int num_digits) {
  const float s = ins_size;
  if (!finite_all({x_num, x_tic, y_ctr, y_siz, s})) return;
  const panel_gl_struct& gl = PANEL_gl();
  // The clip: along the tape and 100 art pixels either side of the tick column. The clip, the
  // bands and the strip quads take positions from the origin; vertices are screen pixels.
  const float a0 = (y_ctr - y_siz + 1.0f) * s, a1 = (y_ctr + y_siz - 1.0f) * s;
  const float c0 = (x_tic - 100.0f) * s, c1 = (x_tic + 100.0f) * s;
  if (dir == 0) gl.scissors(a0, c0, a1 - a0, c1 - c0);
  else gl.scissors(c0, a0, c1 - c0, a1 - a0);

  const float xn = x_num * s, xt = x_tic * s, yc = y_ctr * s;
  const float pp = pix_per_unit * s;
  const float P = pp > kMinPixPerUnit ? pp : kMinPixPerUnit;
  const float w = tex_dx_vis[3] / NUM_DIM * s;
  const std::vector<tape_tick_struct> ticks =
      TAPE_clear_ticks(y_ctr, y_siz, input, dig, sma_tic_mod, big_tic_mod, num_mod, pix_per_unit,
                       dir, s);
  gl.setstate(1, 1, 3, 5, 9, 11);
  gl.bind_ref(INS_layer_ref(3, ins_index), 0, 0);
  gl.color_index(42, 1.0f);
  gl.begin(PANEL_GL_QUADS);
  for (const tape_tick_struct& t : ticks) {
    if (dir == 0)
      NUM_plot_dig_INLOOP(mnw.win_x + t.pos, mnw.win_y + xt, static_cast<int>(NUM_tick), t.row, 3,
                          static_cast<float>(num_digits));
    else
      NUM_plot_dig_INLOOP(mnw.win_x + xt, mnw.win_y + t.pos, static_cast<int>(NUM_tick), t.row, 3,
                          static_cast<float>(num_digits));
    if (!t.numbered) continue;
    const float px = dir == 0 ? mnw.win_x + t.pos : mnw.win_x + xn;
    const float py = dir == 0 ? mnw.win_y + xn : mnw.win_y + t.pos;
    for (int k = 0; k < t.digits; ++k)
      NUM_plot_dig_INLOOP(px + t.cells[k].cell * w, py, t.cells[k].digit, t.cells[k].row, 3,
                          static_cast<float>(num_digits));
  }
  gl.end();

  if (std::isfinite(input) && s > 0.0f) {
    if (ins_type == 235 || ins_type == 481) speed_marks(input, P, yc, s);
    if (ins_type == 243 || ins_type == 482) altitude_marks(input, P, yc, s);
  }
  gl.scissors_end();
}

void plot_solid_tape_horz(float x, float y, float val, int mask_num, int num_masks, int lit) {
  const float s = ins_size;
  const float W0 = tex_dx_vis[0], H0 = tex_dy_vis[0];
  const float w2 = std::trunc(tex_dx_vis[2] / 2.0f), h2 = std::trunc(H0 / 2.0f);
  float c = (ins_type == 244 || ins_type == 484)
                ? W0 + (val - kHeadingRight) * W0 / kHeadingUnits
                : W0 - (val + kCompassOffset) * W0 / kCompassUnits;
  c = limit_between(c, 0.0f, W0);
  const float x1 = (x - w2) * s, x2 = (x + w2) * s;
  const float y1 = (y - h2) * s, y2 = (y - h2 + H0) * s;
  const float s1 = ratio(c - w2, tex_dx_tot[0]), s2 = ratio(c + w2, tex_dx_tot[0]);
  const float t2 = ratio(H0, tex_dy_tot[0]);
  if (finite_all({x1, x2, y1, y2}))
    PANEL_gl().quad2d(INS_layer_ref(0, ins_index), lit ? 42 : 0, 1.0f, x1, y1, s1, 0.0f, x1, y2,
                      s1, t2, x2, y2, s2, t2, x2, y1, s2, 0.0f, 1, 5);
  if (mask_num >= 0) plot_ins_overlay(x, y, 0.0f, mask_num, static_cast<float>(num_masks), 0, 0, 2);
}

void plot_solid_tape_vert(float x, float y, float val, int mask_num, int num_masks) {
  const int e = entry_of(kTapeEntries, sizeof kTapeEntries / sizeof kTapeEntries[0], ins_type);
  if (e < 0) {
    PANEL_type_alert("Bad plot_solid_tape_vert type!", "p_tapes", __LINE__);
    return;
  }
  const float s = ins_size;
  // The tape row is the mask index; a row the entry does not have shows row 0.
  const int r = mask_num >= 0 && mask_num < INS_TAPE_ROWS ? mask_num : 0;
  const float W0 = tex_dx_vis[0];
  float s1 = 0.0f, s2 = W0;
  if (ins_type == 533) {
    s1 = r * W0 / 2.0f;
    s2 = (r + 1) * W0 / 2.0f;
  }
  const float ds = s2 - s1;
  const float tb = t_bot_tape[e][r], tt = t_top_tape[e][r];
  const float vb = v_bot_tape[e][r], vt = v_top_tape[e][r];
  float c = 0.5f * (tb + tt);
  if (vb != vt) c = limit_between(tb + (val - vb) * (tt - tb) / (vt - vb), tb, tt);
  if (!std::isfinite(c)) c = 0.0f;
  const float hh = std::trunc(tex_dy_vis[2] / 2.0f), hw = std::trunc(ds / 2.0f);
  const float x1 = (x - hw) * s, x2 = (x - hw + ds) * s;
  const float y1 = (y - hh) * s, y2 = (y + hh) * s;
  const float u1 = ratio(s1, tex_dx_tot[0]), u2 = ratio(s2, tex_dx_tot[0]);
  const float v1 = ratio(c - hh, tex_dy_tot[0]), v2 = ratio(c + hh, tex_dy_tot[0]);
  const panel_gl_struct& gl = PANEL_gl();
  if (finite_all({x1, x2, y1, y2, u1, u2, v1, v2}))
    gl.quad2d(INS_layer_ref(0, ins_index), 0, 1.0f, x1, y1, u1, v1, x1, y2, u1, v2, x2, y2, u2, v2,
              x2, y1, u2, v1, 1, 5);

  if (ins_type == 544 && std::isfinite(val)) {
    // The decision-height bug, measured from the instrument centre, clipped to the window.
    const float dv0 = v_top_tape[e][0] - v_bot_tape[e][0];
    const float dv = dv0 > 0.01f ? dv0 : 0.01f;
    const float P = (t_top_tape[e][0] - t_bot_tape[e][0]) / dv;
    double off = (static_cast<double>(nav.radalt_bug_ft) - val) * P;
    if (std::isfinite(off)) {
      // Far outside the window it is clipped away anyway; held so the rounding stays in range.
      constexpr double kFar = 1.0e6;
      off = off > kFar ? kFar : (off < -kFar ? -kFar : off);
      const float b = static_cast<float>(round_half_away(off));
      gl.scissors((x - hw) * s, (y - hh) * s, 2.0f * hw * s, 2.0f * hh * s);
      plot_ins_overlay(-16.0f, b, 0.0f, 1, 2.0f, 0, 0, 1);
      gl.scissors_end();
    }
  }
  plot_ins_overlay(x, y, 0.0f, mask_num, static_cast<float>(num_masks), 0, 0, 2);
}

void plot_solid_0_10_vert(float x, float y, float val, int num_dig, int mask_num, int num_masks,
                          int lit) {
  const float s = ins_size;
  const int en =
      entry_of(kScrollEntries, sizeof kScrollEntries / sizeof kScrollEntries[0], ins_type);
  int n = num_dig < 1 ? 1 : (num_dig > TAPE_MAX_DRUMS ? TAPE_MAX_DRUMS : num_dig);
  const int L = ins_type == 544 ? 3 : 0;
  float s1[TAPE_MAX_DRUMS], s2[TAPE_MAX_DRUMS], t1[TAPE_MAX_DRUMS], t2[TAPE_MAX_DRUMS];
  if (en >= 0) {
    int first = 0;
    if (en <= 5) {
      first = -1;  // a drum altimeter: the position picks the window
      if (y > 5.0f || ins_type == 542) first = 0;
      if (y < -5.0f && x < -5.0f) first = 4;
      if (y < -5.0f && x > 5.0f) {
        first = 8;
        if (n > TAPE_MAX_DRUMS_LOWER_RIGHT) n = TAPE_MAX_DRUMS_LOWER_RIGHT;
      }
    }
    if (first < 0) return;
    for (int i = 0; i < n; ++i) {
      const int row = first + i;
      s1[i] = s_lft_scroll[en][row];
      s2[i] = s_rgt_scroll[en][row];
      t1[i] = t_bot_scroll[en][row];
      t2[i] = t_top_scroll[en][row];
    }
  } else {
    const float W = tex_dx_vis[L], H = tex_dy_vis[L];
    for (int i = 0; i < n; ++i) {
      s1[i] = i * W / n;
      s2[i] = (i + 1) * W / n;
      t1[i] = 0.0f;
      t2[i] = H;
    }
  }
  const int k = (ins_type == 243 || ins_type == 235) ? 1 : 2;
  const float e = static_cast<float>(round_half_away(tex_dy_vis[k] / 2.0f)) - 1.0f;
  const float DX = static_cast<float>(
      round_half_away(mnw.win_x + (x - s1[0] - (s2[n - 1] - s1[0]) / 2.0f) * s));
  const float DY = static_cast<float>(round_half_away(mnw.win_y + y * s));
  if (!finite_all({DX, DY, e})) return;

  float d[6];
  TAPE_drum_digits(val, d);
  const panel_gl_struct& gl = PANEL_gl();
  gl.setstate(1, 1, 3, 5, 9, 11);
  gl.bind_ref(INS_layer_ref(L, ins_index), 0, 0);
  PANEL_art_color(lit);
  gl.begin(PANEL_GL_QUADS);
  for (int i = 0; i < n; ++i) {
    const float f = d[6 - n + i];
    const float c = t1[i] + (t2[i] - t1[i]) * (f + kDrumCentre) / kDrumCells;
    const float xa = DX + s1[i] * s, xb = DX + s2[i] * s;
    const float ya = DY - e * s, yb = DY + e * s;
    const float ua = ratio(s1[i], tex_dx_tot[L]), ub = ratio(s2[i], tex_dx_tot[L]);
    const float va = ratio(c - e, tex_dy_tot[L]), vb = ratio(c + e, tex_dy_tot[L]);
    if (!finite_all({xa, xb, ya, yb, ua, ub, va, vb})) continue;
    gl.tex_coord(ua, va);
    gl.vertex(xa, ya);
    gl.tex_coord(ua, vb);
    gl.vertex(xa, yb);
    gl.tex_coord(ub, vb);
    gl.vertex(xb, yb);
    gl.tex_coord(ub, va);
    gl.vertex(xb, ya);
  }
  gl.end();
  if (mask_num >= 0)
    plot_ins_overlay(x, y, 0.0f, mask_num, static_cast<float>(num_masks), lit, 0, 2);
}
