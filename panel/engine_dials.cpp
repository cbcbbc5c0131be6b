// The round engine dials and the airspeed, Mach and adaptive vertical-speed dials.
#include "panel/engine_dials.h"

#include <algorithm>
#include <cmath>

#include "aircraft/geometry/engine_kinds.h"
#include "aircraft/ins_specs.h"
#include "core/acf_struct.h"
#include "core/con_struct.h"
#include "core/flt_struct.h"
#include "core/hl_types.h"
#include "core/mnw_struct.h"
#include "core/nav_struct.h"
#include "core/ren_struct.h"
#include "core/util.h"
#include "panel/art_contract.h"
#include "panel/eng_scale.h"
#include "panel/ins_draw.h"
#include "panel/panel_gl.h"
#include "panel/panel_text.h"
#include "panel/tapes.h"

namespace {

// Draws one panel slot as an engine, airspeed, Mach or vertical-speed dial. update_eng_asi lets
// ed_choose fill an ed_dial_struct for the slot's type, replaces its range and digit format with
// the aircraft's own where given, and has ESC_build make the scale. The low end that comes back
// rounded then serves ticks, arcs and the main needle alike, while airspeed faces with a printed
// scale take their angle from the curves in asi_to_ang_of. Scale and arcs go down first, digits
// and needles on top. Position, size and power state come from panel globals such as ins_type,
// ins_size and mnw, which must describe the slot before the call.
constexpr float ed_kPi = 3.14159265358979f;
constexpr float ed_kDegToRad = ed_kPi / 180.0f;
// Glyph numbers beyond the digits 0..9, passed to the same routine that draws digits.
constexpr int ed_kNumTick = 15;
constexpr int ed_kNumPeriod = 10;

bool ed_fin(float v) { return std::isfinite(v); }

// A gear ratio the aircraft file left at 0 (or worse) would make the dial divide by zero.
float ed_gear_ratio(int en) {
  const veh_struct& v = veh[0];
  // An engine outside the list counts as ungeared, so callers can divide by the result without a
  // test of their own.
  if (en < 0 || en >= static_cast<int>(v.engn.size())) return 1.0f;
  const float g = v.engn[en].prop_gear_rat;
  return (ed_fin(g) && g != 0.0f) ? g : 1.0f;
}

// An item of -1 stands for a quantity without a failure and is never failed.
bool ed_failed(int item) {
  return item >= 0 && item < FLT_FAIL_ITEMS && flt[0].fail_stat[item] == FLT_FAILED;
}

// Halves go away from zero; 1.72 with a mod of 0.1 gives 1.7.
float ed_mult_of(float v, float mod) { return std::round(v / mod) * mod; }

// Everything a dial is drawn from.
struct ed_dial_struct {
  float value = 0;
  // On a straight gauge the two angles are vertical offsets in art pixels instead of degrees.
  float lo = 0, hi = 0, lo_ang = 0, hi_ang = 0;
  // Index into the aircraft's custom range and digit tables; -1 leaves the built-in range and
  // format.
  int cus = -1;
  int dig = 3, dec = 0;
  // The digits show value * dig_scale + dig_offset; the needle uses the plain value.
  float dig_scale = 1, dig_offset = 0;
  bool is_round = true;
  // A self-lit display, drawn only while ins_avio is set.
  bool lit_all = false;
  bool units_one = false;
  bool round_low = true;
  // Rows of glyphs in the number font's art, needed to find a glyph's cell.
  int font_rows = 4;
  int tach = 0;  // 1 engine limits, 2 propeller limits
};

bool ed_is_ecam(int t) { return t >= 328 && t <= 360; }
// Six groups of eleven types: (type - 295) / 11 is the style and the remainder the quantity. Type
// 312 gives 17, so style 1, quantity 6 (torque). The last three groups are the ECAM ones.
bool ed_is_family(int t) { return t >= 295 && t <= 360; }
bool ed_is_asi(int t) { return t >= 499 && t <= 514; }
bool ed_is_vvi(int t) { return t == 570 || t == 238; }

// The eleven engine quantities (PRP ... CHT): value, range, digits, custom dial, failure item.
void ed_engine_quantity(int q, int en, ed_dial_struct& d) {
  const veh_struct& v = veh[0];
  // en is not checked here; update_eng_asi has tested it against this list. The aircraft's own
  // engine list is a separate one and needs its own tests.
  const flt_engn_struct& e = flt[0].engn[en];
  int fail = -1;
  switch (q) {
    case 0: {
      d.value = con.rsctorpm * e.tacrad_PROP;
      d.hi = 1.2f * v.RSC_redline_PROP * con.rsctorpm;
      // Scales the range by the gearing relative to engine 0: ratios of 2 for engine 0 and 4 for
      // this one halve it.
      if (en < static_cast<int>(v.engn.size()) && v.engn[en].prop_type == 5)
        d.hi *= ed_gear_ratio(0) / ed_gear_ratio(en);
      d.dig = 4, d.cus = 4, fail = 494 + en;
      break;
    }
    case 1:
      d.value = con.rsctorpm * e.tacrad_ENGN;
      d.hi = 1.2f * v.RSC_redline_ENGN * con.rsctorpm;
      d.dig = 4, d.cus = 4, fail = 486 + en;
      break;
    case 2: d.value = e.N1, d.hi = 100, d.dig = 3, d.cus = 5, fail = 502 + en; break;
    case 3: d.value = e.N2, d.hi = 100, d.dig = 3, d.cus = 6, fail = 510 + en; break;
    case 4:
      // The added 1 leaves headroom above the maximum: 29.6 becomes 30.6 and rounds to 31.
      d.value = e.MPR, d.hi = std::round(v.MP_max + 1.0f);
      d.dig = 3, d.dec = 1, d.cus = 7, fail = 534 + en;
      break;
    case 5:
      d.value = e.EPR, d.lo = 1, d.hi = ed_mult_of(v.EPR_max + 0.1f, 0.1f);
      d.dig = 3, d.dec = 2, d.cus = 8, fail = 534 + en;
      break;
    case 6: {
      // The floor of 1 prevents a division by zero when the aircraft gives no maximum torque; the
      // dial then reads in percent of that maximum.
      const float T = v.trq_max_eng > 1.0f ? v.trq_max_eng : 1.0f;
      d.value = e.TRQ_nm / T * 100.0f, d.hi = 100, d.dig = 3, d.cus = 9, fail = 518 + en;
      break;
    }
    case 7: {
      // F is the largest expected flow, consumption times full output for the engine's kind,
      // tripled for a jet with an afterburner. The start value keeps the range above zero for an
      // engine of none of these kinds.
      float F = 0.001f;
      const float sfc = en < ACF_ENGINES ? v.SFC_max[en] : 0.0f;
      if (en_is_roc(0, en))
        F = sfc * v.rock_max_opt;
      else if (en_is_jet(0, en))
        F = sfc * v.thrust_max * (v.burner_inc > 1.0f ? 3.0f : 1.0f);
      else if (en_is_prop(0, en))
        F = sfc * v.power_max;
      d.value = con.kgstolbs * e.FF_kgs * 3600.0f;
      // Must carry the same factors as the value above, or needle and range would be in different
      // units.
      d.hi = con.kgstolbs * 3600.0f * F;
      d.dig = 4, d.cus = 10, fail = 526 + en;
      break;
    }
    case 8: d.value = e.ITT, d.hi = v.max_ITT, d.dig = 4, d.cus = 11, fail = 542 + en; break;
    // EGT and CHT set no failure item, so the test at the end never blanks them.
    case 9: d.value = e.EGT, d.hi = v.max_EGT, d.dig = 4, d.cus = 12; break;
    default: d.value = e.CHT, d.hi = v.max_CHT, d.dig = 4, d.cus = 13; break;
  }
  // A failed quantity reads 0 instead of freezing; for EPR that lies below the low end of 1.
  if (ed_failed(fail)) d.value = 0.0f;
}

// The dial's parameters by type; false for a type this handler does not draw.
bool ed_choose(int type, int en, int side, ed_dial_struct& d) {
  // Fills only what differs from the struct's defaults, so d has to arrive freshly constructed.
  const veh_struct& v = veh[0];
  const flt_struct& f = flt[0];
  if (ed_is_family(type)) {
    const int q = (type - 295) % 11;
    ed_engine_quantity(q, en, d);
    const int fam = (type - 295) / 11;
    // Styles 2 and 5 (types 317-327 and 350-360) are the straight gauges.
    d.is_round = fam != 2 && fam != 5;
    d.lit_all = ed_is_ecam(type);
    if (d.is_round) {
      d.lo_ang = -135, d.hi_ang = 135;
    } else {
      // Offsets, not degrees: the bar runs from 50 art pixels below the centre to 34 above, with
      // half range at -8.
      d.lo_ang = -50, d.hi_ang = 34;
    }
    // N1 through torque print their numbers as they are; the others are divided by the units of
    // the chosen interval.
    d.units_one = q >= 2 && q <= 6;
    // Tachometers: the engine's limits on the engine-speed round dials, else the propeller's.
    if (q <= 1 && fam != 2 && fam != 5) d.tach = (type == 296 || type == 307) ? 1 : 2;
    return true;
  }
  const flt_engn_struct& e = f.engn[en];
  d.lo_ang = -135, d.hi_ang = 135, d.dig = 3;
  switch (type) {
    case 361: d.value = e.FUELP, d.hi = v.max_FUELP, d.cus = 27; return true;
    case 362: d.value = e.OILP, d.hi = v.max_OILP, d.cus = 14; return true;
    case 363: d.value = e.OILT, d.hi = v.max_OILT, d.cus = 15; return true;
    case 364:
    case 365:
      // Two needles share one face, one per call. Side 0 climbs the left half clockwise from 200
      // to 320 degrees, the other side climbs the right half from 160 back to 40, so both read low
      // at the bottom.
      if (side == 0) {
        d.value = type == 364 ? e.OILT : e.CHT;
        d.hi = type == 364 ? v.max_OILT : v.max_CHT;
        d.lo_ang = 200, d.hi_ang = 320;
      } else {
        d.value = type == 364 ? e.OILP : e.EGT;
        d.hi = type == 364 ? v.max_OILP : v.max_EGT;
        d.lo_ang = 160, d.hi_ang = 40;
        if (type == 365) d.dig = 4;
      }
      return true;
    case 366:
    case 367:
      d.value = con.rsctorpm * (type == 366 ? e.tacrad_PROP : e.tacrad_ENGN);
      // Both types use the engine's redline, so propeller and engine speed are read against one
      // scale.
      d.hi = 1.2f * v.RSC_redline_ENGN * con.rsctorpm;
      d.dig = 4, d.cus = 4, d.tach = 1;
      return true;
    default: break;
  }
  if (ed_is_asi(type) || type == 238 || type == 570) {
    d.units_one = ed_is_asi(type);
    d.lit_all = type == 238;
    // The aircraft's speeds are in knots; this factor brings them to the dial's unit, so limits
    // and reading need it alike.
    const float kt = v.asi_is_kts ? 1.0f : con.nm_to_sm;
    if (type >= 499 && type <= 504) {
      d.cus = 0;
      // The scale starts about 20 below the stall speed, in whole tens: 53 gives 33, then 30.
      d.lo = v.vect_EQ ? 0.0f : fltlim(std::round((v.Vso_kts * kt - 20.0f) / 10.0f) * 10.0f, 0, 9999);
      // 163 gives 183, then 180.
      d.hi = fltlim(std::round((v.Vne_kts * kt + 20.0f) / 10.0f) * 10.0f, 0, 9999);
      d.lo_ang = 0, d.hi_ang = 330;
      d.value = f.ind_v_kts[ins_emer01 ? 1 : 0] * kt;
    } else if (type == 513) {
      d.cus = 1;
      d.lo = 0, d.hi = ed_mult_of(v.Mmo + 0.1f, 0.1f);
      d.lo_ang = 0, d.hi_ang = 330;
      d.value = f.Mach;
    } else if (type == 570 || type == 238) {
      d.cus = 2;
      // Zero is the middle of the range, and the middle of either sweep is 270 degrees, pointing
      // left.
      d.lo = -2000, d.hi = 2000;
      d.lo_ang = type == 570 ? 110.0f : 210.0f;
      d.hi_ang = type == 570 ? 430.0f : 330.0f;
      // Rounding the low end alone would move zero away from the middle of the sweep.
      d.round_low = false;
      d.font_rows = type == 570 ? 2 : 4;
      d.value = f.ind_vvi_fpm[ins_emer01 ? 1 : 0];
    } else {
      d.value = f.ind_v_kts[ins_emer01 ? 1 : 0] * kt;  // fixed-art faces and tapes
    }
    return true;
  }
  return false;
}

// Palette colour times the manual lighting, green only in night vision.
void ed_arc_color(int index) {
  float r = col_rgb[index][0] * r_manual_lighting;
  float g = col_rgb[index][1] * g_manual_lighting;
  float b = col_rgb[index][2] * b_manual_lighting;
  if (ren.night_vision_on) {
    // The sum has to be taken before red and blue are cleared: 0.3, 0.2 and 0.1 become a green of
    // 0.6.
    g = fltlim(r + g + b, 0.0f, 1.0f);
    r = b = 0.0f;
  }
  PANEL_gl().color_rgba(r, g, b, 0.6f * ren.current_alpha);
}

// A quad strip between radii r1 and r2 from angle a1 up to a2 (radians, clock-hand sense).
void ed_plot_arc(float Xc, float Yc, float a1, float a2, float r1, float r2, int color) {
  // Limits that map to a falling angle draw nothing.
  if (!ed_fin(a1) || !ed_fin(a2) || !ed_fin(r1) || !ed_fin(r2) || a2 < a1) return;
  // Whole steps of 0.1 rad, so a width of 0.35 ends at 0.3. The small addition saves the last step
  // when a width such as 0.2 divides to just under 2.
  const int n = static_cast<int>(std::floor((a2 - a1) / 0.1f + 1e-4f));
  if (n > 80) return;  // more than a turn: not an arc
  const panel_gl_struct& gl = PANEL_gl();
  gl.setstate(1, 0, 3, 5, 9, 11);
  ed_arc_color(color);
  gl.begin(PANEL_GL_QUAD_STRIP);
  for (int i = 0; i <= n; ++i) {
    const float a = a1 + 0.1f * static_cast<float>(i);
    // Sine for x and cosine for y put angle 0 at the top and turn clockwise, like the needles.
    gl.vertex(Xc + r1 * std::sin(a), Yc + r1 * std::cos(a));
    gl.vertex(Xc + r2 * std::sin(a), Yc + r2 * std::cos(a));
  }
  gl.end();
}

// A mark around angle a: from a - 0.06 in steps of 0.1 while not beyond a + 0.06.
void ed_plot_mark(float Xc, float Yc, float a, float r1, float r2, int color) {
  if (!ed_fin(a)) return;
  const panel_gl_struct& gl = PANEL_gl();
  gl.setstate(1, 0, 3, 5, 9, 11);
  ed_arc_color(color);
  gl.begin(PANEL_GL_QUAD_STRIP);
  for (int i = 0; i < 2; ++i) {
    // Two edges, at a - 0.06 and a + 0.04; a third at a + 0.14 would pass the limit.
    const float b = a - 0.06f + 0.1f * static_cast<float>(i);
    gl.vertex(Xc + r1 * std::sin(b), Yc + r1 * std::cos(b));
    gl.vertex(Xc + r2 * std::sin(b), Yc + r2 * std::cos(b));
  }
  gl.end();
}

// The tachometer's green arc and red line.
void ed_plot_tach_arcs(const ed_dial_struct& d, const esc_dial_struct& sd, const esc_scale_struct& sc,
                    float Xc, float Yc, float tic_rad) {
  const veh_struct& v = veh[0];
  const bool eng = d.tach == 1;
  // The limits get the same speed factor as the dial's value, so they fit its law.
  const float g1 = (eng ? v.RSC_mingreen_ENGN : v.RSC_mingreen_PROP) * con.rsctorpm;
  const float g2 = (eng ? v.RSC_maxgreen_ENGN : v.RSC_maxgreen_PROP) * con.rsctorpm;
  const float red = (eng ? v.RSC_redline_ENGN : v.RSC_redline_PROP) * con.rsctorpm;
  ed_plot_arc(Xc, Yc, ESC_law(sd, sc.lo_val, g1) * ed_kDegToRad, ESC_law(sd, sc.lo_val, g2) * ed_kDegToRad,
           tic_rad - 2.0f, tic_rad, 10);
  // Drawn after the green arc so that it stays visible where they meet. It spans 0.2 rad, about 11
  // degrees, and reaches further inward.
  const float ar = ESC_law(sd, sc.lo_val, red) * ed_kDegToRad;
  ed_plot_arc(Xc, Yc, ar - 0.1f, ar + 0.1f, tic_rad - 8.0f, tic_rad, 1);
}

// The airspeed arcs and marks of the adaptive dials, in the dial's unit.
void ed_plot_asi_arcs(const esc_dial_struct& sd, float lo, float Xc, float Yc, float r) {
  const veh_struct& v = veh[0];
  const float kt = v.asi_is_kts ? 1.0f : con.nm_to_sm;
  // lo must be the rounded low end the ticks were built with, or the arcs would sit beside their
  // numbers.
  auto ang = [&](float kts) { return ESC_law(sd, lo, kts * kt) * ed_kDegToRad; };
  // A speed of 0 counts as not given and drops the arcs and marks that depend on it.
  if (v.Vno_kts > 0 && v.Vne_kts > 0)
    ed_plot_arc(Xc, Yc, ang(v.Vno_kts), ang(v.Vne_kts), r - 3.0f, r, 2);
  if (v.Vs_kts > 0 && v.Vno_kts > 0)
    ed_plot_arc(Xc, Yc, ang(v.Vs_kts), ang(v.Vno_kts), r - 3.0f, r, 10);
  // Lies outside the tick radius, so it can overlap the other arcs in speed without covering them.
  if (v.Vso_kts > 0 && v.Vfe_kts > 0)
    ed_plot_arc(Xc, Yc, ang(v.Vso_kts), ang(v.Vfe_kts), r, r + 3.0f, 0);
  if (v.Vne_kts > 0) ed_plot_mark(Xc, Yc, ang(v.Vne_kts), r - 3.0f, r + 3.0f, 1);
  if (v.Vmca_kts > 0) ed_plot_mark(Xc, Yc, ang(v.Vmca_kts), r - 3.0f, r + 3.0f, 1);
  if (v.Vyse_kts > 0) ed_plot_mark(Xc, Yc, ang(v.Vyse_kts), r - 3.0f, r + 3.0f, 12);
}

// Ticks and numbers of a generated scale.
void ed_plot_scale(const ed_dial_struct& d, const esc_scale_struct& sc, bool lit_scale, float Xc,
                float Yc, float tic_rad, float num_rad) {
  const panel_gl_struct& gl = PANEL_gl();
  gl.setstate(1, 1, 3, 5, 9, 11);
  gl.bind_ref(INS_layer_ref(3, ins_index), 0, 0);
  if (lit_scale)
    gl.color_index(42, ren.current_alpha);
  else
    gl.color_index(0, ren.current_alpha);
  const float rows = static_cast<float>(d.font_rows);
  // The font art has 16 glyphs side by side; this is the screen width of one.
  const float cell = tex_dx_vis[3] / 16.0f * ins_size;
  const float num_dx = 6.0f * ins_size;
  for (const esc_tick_struct& t : sc.ticks) {
    if (!ed_fin(t.angle)) continue;
    const float a = t.angle * ed_kDegToRad;
    if (d.is_round) {
      // Whole pixels keep the small glyphs from being blurred by texture filtering.
      const float X = std::round(Xc + tic_rad * std::sin(a));
      const float Y = std::round(Yc + tic_rad * std::cos(a));
      // Each tick turns about its own anchor. Matrix calls are not allowed between begin and end,
      // so every tick needs its own pair.
      gl.push_matrix();
      gl.translate(X, Y, 0.0f);
      gl.rotate(-t.angle, 0.0f, 0.0f, 1.0f);
      gl.begin(PANEL_GL_QUADS);
      NUM_plot_dig_INLOOP(0.0f, 0.0f, ed_kNumTick, t.major ? 0 : 1, 3, rows);
      gl.end();
      gl.pop_matrix();
    }
    // On a straight gauge minor ticks leave no trace, since only round dials draw tick marks.
    if (!t.major) continue;
    float x, y;
    if (d.is_round) {
      x = std::round(Xc + num_rad * std::sin(a));
      y = std::round(Yc + num_rad * std::cos(a));
      // Centres the number: it moves left by half a cell for each digit after the first.
      if (t.digits == 2) x -= std::round(cell * 0.5f);
      if (t.digits == 3) x -= cell;
    } else {
      x = Xc + num_dx;
      y = Yc + t.angle * ins_size;
    }
    const int N = t.number;
    gl.begin(PANEL_GL_QUADS);
    // Leading zeros are left out, and x moves on only past digits that were drawn.
    if (N >= 100) {
      NUM_plot_dig_INLOOP(x, y, (N / 100) % 10, 2, 3, rows);
      x += cell;
    }
    if (N >= 10) {
      NUM_plot_dig_INLOOP(x, y, (N / 10) % 10, 1, 3, rows);
      x += cell;
    }
    NUM_plot_dig_INLOOP(x, y, N % 10, 0, 3, rows);
    x += cell;
    // Placed back from the end of the number, between hundreds and tens: 150 reads as 1.50 and 50
    // as .50.
    if (t.point) NUM_plot_dig_INLOOP(x - 2.5f * cell, y - 2.0f, ed_kNumPeriod, 0, 3, rows);
    gl.end();
  }
}

// The ECAM pie: a fan from the angle of 0 to the value's, one texel of layer 1 as its colour.
void ed_plot_pie(const ed_dial_struct& d, float a0, float a1) {
  if (!ed_fin(a0) || !ed_fin(a1)) return;
  // The value may lie on either side of zero, and the fan is always filled upward from the smaller
  // angle.
  float lo = std::min(a0, a1), hi = std::max(a0, a1);
  if (hi - lo > 360.0f) hi = lo + 360.0f;
  // The texture row picks the colour: up to 95% of the range, from there to the top, and beyond
  // it. With a top of 100, 96 takes the middle one.
  const float t = d.value > d.hi ? 1.0f : (d.value > 0.95f * d.hi ? 0.5f : 0.0f);
  const panel_gl_struct& gl = PANEL_gl();
  gl.setstate(1, 1, 3, 5, 9, 11);
  gl.bind_ref(INS_layer_ref(1, ins_index), 0, 0);
  gl.color_index(43, 1.0f);
  const float R = 26.0f * ins_size;
  gl.begin(PANEL_GL_TRIANGLE_FAN);
  gl.tex_coord(0.5f, t);
  // The first vertex of a triangle fan is the centre that all later ones share.
  gl.vertex(mnw.win_x, mnw.win_y);
  // Counted by index from a start wrapped into one turn: far from zero a float step of two
  // degrees would not move.
  const double start = std::trunc(static_cast<double>(lo));
  // From -135 to 0 this gives 68 rim points, the last at -1 degree.
  const int count = static_cast<int>(std::floor((static_cast<double>(hi) - start) / 2.0)) + 1;
  const int first = static_cast<int>(std::fmod(start, 360.0));
  // At most 181 points, which at two degrees each just close a full turn.
  for (int i = 0; i < count && i <= 180; ++i) {
    int k = (first + 2 * i) % 360;
    // The remainder of a negative number is negative in C++, and the tables are indexed by whole
    // degrees 0..359: -135 becomes 225.
    if (k < 0) k += 360;
    gl.tex_coord(0.5f, t);
    gl.vertex(mnw.win_x + R * lookup_sin[k], mnw.win_y + R * lookup_cos[k]);
  }
  gl.end();
}

// The bar and digits of a straight gauge.
void ed_plot_straight(const ed_dial_struct& d, float a) {
  const float s = ins_size;
  const float w = tex_dx_vis[0];
  const float y1 = d.lo_ang * s, y2 = a * s;
  // Only part of a texture may hold art, so the coordinates stop at the visible share; the test
  // covers a texture without a size.
  const float sT = tex_dx_tot[0] != 0 ? tex_dx_vis[0] / tex_dx_tot[0] : 0.0f;
  const float tT = tex_dy_tot[0] != 0 ? tex_dy_vis[0] / tex_dy_tot[0] : 0.0f;
  if (ed_fin(y1) && ed_fin(y2))
    PANEL_gl().quad2d(INS_layer_ref(0, ins_index), d.lit_all ? 42 : 0, 1.0f, -w / 2 * s, y1, 0.0f,
                      0.0f, -w / 2 * s, y2, 0.0f, tT, w / 2 * s, y2, sT, tT, w / 2 * s, y1, sT,
                      0.0f, 1, 5);
  plot_ins_overlay(0.0f, -8.0f, 0.0f, 0, 1.0f, d.lit_all ? 1 : 0, 0, 1);

  // Digits in the font of layer 2, no leading-zero blanking; negatives show 0.
  const double dv = static_cast<double>(d.value) * d.dig_scale + d.dig_offset;
  // Digits are cut, not rounded: 99.9 shows 99. A value that is not finite shows 0.
  double n = std::isfinite(dv) && dv > 0.0 ? std::trunc(dv) : 0.0;
  if (n > 9999.0) n = 9999.0;
  const int N = static_cast<int>(n);
  const panel_gl_struct& gl = PANEL_gl();
  gl.setstate(1, 1, 3, 5, 9, 11);
  gl.bind_ref(INS_layer_ref(2, ins_index), 0, 0);
  gl.color_index(42, 1.0f);
  const float c2 = tex_dx_vis[2] / 16.0f;
  const int dig = std::clamp(d.dig, 1, 4);
  // The decimal point takes a cell of its own and is counted when centring.
  float x = std::round(mnw.win_x - static_cast<float>(dig + (d.dec != 0 ? 1 : 0)) * c2 / 2.0f);
  const float y = std::round(mnw.win_y + 44.0f * s);
  const float rows = static_cast<float>(dig);
  gl.begin(PANEL_GL_QUADS);
  // Each call moves x on, so the glyphs must be requested from left to right.
  auto glyph = [&](int g, int row) {
    NUM_plot_dig_INLOOP(x, y, g, row, 2, rows);
    x += c2;
  };
  // Digits beyond the requested count are dropped: 1234 with 3 digits shows 234.
  if (dig > 3) glyph((N / 1000) % 10, 3);
  if (dig > 2) glyph((N / 100) % 10, 2);
  // The value already carries the power of ten, so only the place of the point remains: an EPR of
  // 1.52 arrives as 152.
  if (d.dec == 2) glyph(ed_kNumPeriod, 0);
  if (dig > 1) glyph((N / 10) % 10, 1);
  if (d.dec == 1) glyph(ed_kNumPeriod, 0);
  glyph(N % 10, 0);
  gl.end();
}

}  // namespace

// Angle of the needle on an airspeed face whose scale is part of the art, built up from three
// curved segments. Results are limited to 0..360, which leaves -1 free to mean a type without such
// a face.
float asi_to_ang_of(int type, float v) {
  struct face_struct {
    // Segment bounds in the dial's unit, the exponent that bends each segment, its degrees per
    // unit, and the starting angle.
    float s[4], e[3], c[3], a0;
  };
  static constexpr face_struct k505 = {{0, 40, 120, 200}, {1.2f, 1.0f, 0.85f}, {0.75f, 2.2f, 1.425f}, 0};
  static constexpr face_struct k506 = {{0, 60, 140, 300}, {2.0f, 0.95f, 0.95f}, {0.7f, 1.625f, 1.025f}, 0};
  static constexpr face_struct k507 = {{0, 60, 200, 400}, {1.2f, 1.0f, 0.86f}, {0.4333f, 1.1f, 0.75f}, 0};
  // The start of -8 holds the needle at 0 until the first segment has added 8 degrees.
  static constexpr face_struct k509 = {{0, 60, 250, 450}, {1.2f, 1.0f, 0.86f}, {0.1333f, 1.2842f, 0.45f}, -8};
  const face_struct* f;
  switch (type) {
    case 505: f = &k505; break;
    case 506: f = &k506; break;
    case 507:
    case 508: f = &k507; break;
    case 509:
    case 510:
    case 511: f = &k509; break;
    default: return -1.0f;
  }
  if (!ed_fin(v)) return 0.0f;
  float a = f->a0;
  for (int j = 1; j <= 3; ++j) {
    const float s0 = f->s[j - 1], s1 = f->s[j];
    // Segments above the speed add nothing; a negative speed stops at the first and keeps the
    // starting angle.
    if (v < s0) break;
    const float t = interp(s0, 0.0f, s1, 1.0f, v);
    // A negative base with a fractional exponent would give NaN. On type 505 a speed of 20 has t =
    // 0.5, p = 0.435 and adds 0.435 * 40 * 0.75, about 13 degrees.
    const float p = t <= 0.0f ? 0.0f : std::pow(t, f->e[j - 1]);
    a += p * (s1 - s0) * f->c[j - 1];
  }
  return fltlim(a, 0.0f, 360.0f);
}

float asi_to_ang(float v) {
  // Works on the current slot's type, so ins_type must still be that of the dial being drawn.
  const float a = asi_to_ang_of(ins_type, v);
  if (a < 0.0f) {
    PANEL_type_alert("Bad asi_to_ang ins_type!", "p_inline", __LINE__);
    return 0.0f;
  }
  return a;
}

void update_eng_asi(int en, int side) {
  const int type = ins_type;
  // The one check of en for the live engine data; ed_choose and its helpers index with it
  // directly.
  if (en < 0 || en >= static_cast<int>(flt[0].engn.size())) return;
  const veh_struct& v = veh[0];

  // The tapes draw themselves completely and need neither law nor scale.
  if (type == 512 || type == 514) {
    const float kt = v.asi_is_kts ? 1.0f : con.nm_to_sm;
    plot_solid_tape_vert(0.0f, 0.0f,
                         type == 512 ? flt[0].ind_v_kts[ins_emer01 ? 1 : 0] * kt : flt[0].Mach, 0,
                         1);
    return;
  }

  ed_dial_struct d;
  if (!ed_choose(type, en, side, d)) return;
  // The ECAM dials belong to page 0 and vanish while another page is selected.
  if (ed_is_ecam(type) && nav.mode_ecam != 0) return;
  if (d.lit_all && !ins_avio) return;

  // Other dials stay unlit as a whole but light their scale with avionics power, except airspeed
  // and vertical speed.
  const bool lit_scale = d.lit_all || (!ed_is_asi(type) && !ed_is_vvi(type) && ins_avio);
  bool draw_scale = true;
  // Types 505-511 carry their scale in the art, so a generated one would overprint it.
  if (ed_is_asi(type)) draw_scale = (type >= 499 && type <= 504) || type == 513;
  if (!ed_is_ecam(type) && ren.view_bmp_avail[0] != 0) draw_scale = false;

  // The aircraft's own range for this dial.
  const int c = d.cus;
  const bool custom = c >= 0 && c < ACF_CUS_GAUGES && v.cus_rnd_use[c];
  if (custom) {
    // Must precede the building of the scale, so that ticks, arcs and needle all follow the
    // aircraft's range.
    d.lo = v.cus_rnd_lo_val[c], d.hi = v.cus_rnd_hi_val[c];
    d.lo_ang = v.cus_rnd_lo_ang[c], d.hi_ang = v.cus_rnd_hi_ang[c];
  }
  // Digit format; limited so that aircraft values cannot overflow the digit routines.
  if (c >= 0 && c < ACF_CUS_GAUGES && v.cus_dig_use[c]) {
    d.dig_offset = v.cus_dig_offset[c];
    d.dig_scale = v.cus_dig_scale[c];
    d.dig = v.cus_dig_dig[c];
    d.dec = v.cus_dig_dec[c];
  } else {
    d.dig_scale = std::pow(10.0f, static_cast<float>(std::clamp(d.dec, 0, 3)));
    // Fuel flow above four digits is shown in hundreds: 12000 reads 120.
    if ((type - 302) % 11 == 0 && type >= 302 && type <= 357 && d.hi > 9999.0f)
      d.dig_scale *= 0.01f;
  }
  d.dig = std::clamp(d.dig, 1, TAPE_MAX_DRUMS);
  d.dec = std::clamp(d.dec, 0, 3);

  const float xc = cus_dat_1[type], yc = cus_dat_2[type];
  const float tic_rad = cus_dat_3[type] * ins_size;
  const float num_rad = cus_dat_4[type] * ins_size;
  // A radius under one art pixel means the face has no place for a live scale.
  if (d.is_round && (cus_dat_3[type] < 1.0f || cus_dat_4[type] < 1.0f)) draw_scale = false;

  const float Xc = xc * ins_size + mnw.win_x, Yc = yc * ins_size + mnw.win_y;
  const int mirror_en = en;
  esc_dial_struct sd{d.lo, d.hi, d.lo_ang, d.hi_ang, num_rad, d.is_round, d.units_one,
                     d.round_low, c, mirror_en};
  // The needle follows the scale's law (its low end rounded to the numbers) whether or not the
  // scale is drawn live: a panel image that carries the ticks must not move the needle.
  float law_lo = d.lo;
  const esc_scale_struct sc = ESC_build(sd);
  // Without a valid scale, as with a number radius of 0 on a round dial, the needle keeps the
  // unrounded low end.
  if (sc.valid) law_lo = sc.lo_val;
  if (draw_scale) {
    if (sc.valid) {
      // Arcs go down before the ticks, which would otherwise be covered.
      if (d.is_round && d.tach) ed_plot_tach_arcs(d, sd, sc, Xc, Yc, tic_rad);
      if (type >= 499 && type <= 504) ed_plot_asi_arcs(sd, law_lo, Xc, Yc, tic_rad);
      ed_plot_scale(d, sc, lit_scale, Xc, Yc, tic_rad, num_rad);
    }
  }
  auto law = [&](float val) { return ESC_law(sd, law_lo, val); };

  if (ed_is_asi(type)) {
    const float kt = v.asi_is_kts ? 1.0f : con.nm_to_sm;
    // Turns the Mach limit into an indicated speed for the present air: Mach 0.8 at a sound speed
    // of 300 and a density ratio of 0.25 gives 120, then converted to knots. It is capped at Vne,
    // which rules low down.
    float vm = v.Mmo * con.lcl_a * std::sqrt(std::max(con.lcl_sig, 0.0f)) * con.msctokts;
    vm = fltlim(vm, 0.0f, std::max(v.Vne_kts, 0.0f));
    float a_ias, a_max;
    if (type == 513) {
      a_ias = law(d.value), a_max = law(v.Mmo);
    } else if (type >= 505) {
      a_ias = asi_to_ang(d.value), a_max = asi_to_ang(vm * kt);
    } else {
      a_ias = law(d.value), a_max = law(vm * kt);
    }
    // Height of the digit window for the types that have one; 0 means none.
    float dy = 0;
    switch (type) {
      case 500: case 510: dy = -20; break;
      case 502: dy = -23; break;
      case 504: dy = -21; break;
      case 508: dy = -22; break;
      default: break;
    }
    if (dy != 0) plot_solid_0_10_vert(0.0f, dy, d.value, 3, 0, 1, 0);
    // The limit needle comes first so that the speed needle lies over it.
    if (v.Mmo > 0.0f && ed_fin(a_max)) plot_ins_overlay(xc, yc, a_max, 1, 3, d.lit_all, 1, 1);
    if (ed_fin(a_ias)) plot_ins_overlay(xc, yc, a_ias, 0, 3, d.lit_all, 1, 1);
    return;
  }
  if (ed_is_vvi(type)) {
    if (type == 238) plot_ins_overlay(0, 0, 0, 0, 1, 1, 0, 2);
    // The second needle marks the vertical speed the autopilot is set to hold, on the same law as
    // the reading.
    const float a = law(d.value), b = law(nav.vvi_hold_fpm);
    if (ed_fin(a)) plot_ins_overlay(xc, yc, a, 0, 3, d.lit_all, 1, 1);
    if (ed_fin(b)) plot_ins_overlay(xc, yc, b, 2, 3, d.lit_all, 1, 1);
    // Fixed at -90 degrees, the same direction as 270, the middle of the built-in sweeps.
    plot_ins_overlay(xc, yc, -90.0f, 1, 3, d.lit_all, 1, 1);
    return;
  }

  if (type >= 339 && type <= 349) {
    ed_plot_pie(d, law(0.0f), law(d.value));
    return;
  }
  const float a = law(d.value);
  const float digits = d.value * d.dig_scale + d.dig_offset;
  // The second group of gauges and the first ECAM group have digits beside the needle.
  if ((type >= 306 && type <= 316) || (type >= 328 && type <= 338))
    plot_solid_0_10_vert(0.0f, -23.0f, ed_fin(digits) ? digits : 0.0f, d.dig, 0, 1, d.lit_all);
  if (d.is_round) {
    if (ed_fin(a)) plot_ins_overlay(xc, yc, a, 0, 1, d.lit_all, 1, 1);
  } else if (ins_esys && ed_fin(a)) {
    ed_plot_straight(d, a);
  }
  if (type == 366 || type == 367) {
    if (ed_fin(a)) plot_ins_overlay(0, 0, a, 0, 1, d.lit_all, 1, 1);
    const flt_struct& f = flt[0];
    if (type == 366) {
      // The aircraft's engine count may exceed the live list, so it is limited before indexing.
      const int n = std::clamp(v.num_engines, 0, static_cast<int>(f.engn.size()));
      for (int i = 0; i < n; ++i) {
        const float ai = val_to_ang(c, d.lo, d.lo_ang, d.hi, d.hi_ang, en,
                                    con.rsctorpm * f.engn[i].tacrad_ENGN / ed_gear_ratio(en));
        if (ed_fin(ai)) plot_ins_overlay(0, 0, ai, 0, 1, d.lit_all, 1, 1);
      }
    } else {
      const int n = std::clamp(v.num_thrustpoints, 0, 8);
      for (int i = 0; i < n; ++i) {
        if (!has_this_thru(0, i, 6)) continue;
        // A thrust point without an engine entry has no prop_type to read.
        if (i >= static_cast<int>(v.engn.size())) continue;
        const int pt = v.engn[i].prop_type;
        if (pt != 3 && pt != 7) continue;
        const float rpm = f.engn.size() > 1 ? con.rsctorpm * f.engn[1].tacrad_PROP * 10.0f : 0.0f;
        const float ai = val_to_ang(c, d.lo, d.lo_ang, d.hi, d.hi_ang, i, rpm);
        if (ed_fin(ai)) plot_ins_overlay(0, 0, ai, 0, 1, d.lit_all, 1, 1);
      }
    }
  }
}
