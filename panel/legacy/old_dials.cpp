// The legacy engine and airspeed dials and their drawn scales.
#include "panel/legacy/old_dials.h"

#include <algorithm>
#include <cmath>

#include "aircraft/geometry/engine_kinds.h"
#include "core/acf_struct.h"
#include "core/con_struct.h"
#include "core/flt_struct.h"
#include "core/hl_types.h"
#include "core/mnw_struct.h"
#include "core/ren_struct.h"
#include "core/util.h"
#include "panel/engine_dials.h"
#include "panel/legacy/old_art.h"
#include "panel/legacy/old_prims.h"
#include "panel/legacy/old_tapes.h"
#include "panel/legacy/old_text.h"
#include "panel/panel_gl.h"

namespace {

// The preset faces the legacy dials know; 511 has no legacy face.
constexpr int OD_PRESET_LO = 505, OD_PRESET_HI = 510;

// Needle styles.
constexpr int OD_NEEDLE_ASI_THIN = 0, OD_NEEDLE_ASI = 1, OD_NEEDLE_BARBER = 2, OD_NEEDLE_VVI = 11;
constexpr int OD_NEEDLE_ENG = 53, OD_NEEDLE_ENG_DRUM = 54;

constexpr int OD_FONT_SMALL_DIAL = 116, OD_FONT_ENG = 117, OD_FONT_READOUT = 115;
constexpr int OD_COLOR = 0;
// Failure item of the first propeller or rotor disc; one per thrust point.
constexpr int OD_FAIL_DISC = 414;
constexpr int OD_SELF_LIT = 43;

// Drawing states: untextured opaque arcs, textured blended marks.
constexpr int OD_FOG_OFF = 1, OD_NO_UNIT = 0, OD_ONE_UNIT = 1, OD_LIGHTING_OFF = 3;
constexpr int OD_NO_BLEND = 4, OD_BLEND = 5, OD_DEPTH_TEST_OFF = 9, OD_DEPTH_WRITE_OFF = 11;
constexpr int OD_QUAD_BLEND = 1;

// Tick cells on the linear sheet and the tape-bar texel on the nearest sheet.
constexpr float OD_MAJOR_S1 = OLD_TICK_MAJOR_S1, OD_MAJOR_S2 = OLD_TICK_MAJOR_S2,
                OD_MINOR_S1 = OLD_TICK_MINOR_S1, OD_MINOR_S2 = OLD_TICK_MINOR_S2,
                OD_TICK_T1 = OLD_TICK_T1, OD_TICK_T2 = OLD_TICK_T2;
// One point stands for both texture corners of a tape bar, so the bar is filled with a single
// colour however long it grows.
constexpr float OD_BAR_S = OLD_BAR_S, OD_BAR_T = OLD_BAR_T;
// The "KT" label of the round airspeed dials, in unscaled pixels from the slot.
constexpr float OD_KT_X1 = -10.0f, OD_KT_X2 = 10.0f, OD_KT_Y1 = 21.0f, OD_KT_Y2 = 29.0f;
constexpr float OD_KT_S1 = OLD_KT_S1, OD_KT_S2 = OLD_KT_S2, OD_KT_T1 = OLD_KT_T1, OD_KT_T2 = OLD_KT_T2;

// A scale never draws more ticks than this, nor an arc more than a turn and a step.
constexpr double OD_MAX_TICKS = 500.0;
// In radians, about 5.7 degrees. od_arc and od_line take degrees but step in this unit.
constexpr float OD_ARC_STEP = 0.1f;
// This half-width and the next are radians too. od_line turns them into degrees before it calls
// od_arc.
constexpr float OD_LIMIT_HALF = 0.06f;
constexpr float OD_RED_HALF = 0.1f;
constexpr float OD_TWO_PI = 6.2831853f;

// A row of the step table: the range it starts at and its tick, major and label divisor.
struct od_step_struct {
  // In the table each modnum is a whole multiple (4 or 5) of its step, so the major marks always
  // fall on ticks. Keep that when adding a row.
  double range, step, modnum, units;
};
// Sorted by falling range, since od_scale takes the first row whose range is not above its own.
// The last row's -1e300 catches any finite value, negative ones included, so a row is always
// found.
constexpr od_step_struct OD_STEPS[] = {
    {40000000, 2000000, 10000000, 100000}, {20000000, 1000000, 5000000, 100000},
    {8000000, 500000, 2000000, 100000},    {4000000, 200000, 1000000, 10000},
    {2000000, 100000, 500000, 10000},      {800000, 50000, 200000, 10000},
    {400000, 20000, 100000, 1000},         {200000, 10000, 50000, 1000},
    {80000, 5000, 20000, 1000},            {40000, 2000, 10000, 1000},
    {20000, 1000, 5000, 1000},             {8000, 500, 2000, 100},
    {4000, 200, 1000, 100},                {2000, 100, 500, 100},
    {800, 50, 200, 100},                   {400, 20, 100, 10},
    {200, 10, 50, 10},                     {80, 5, 20, 10},
    {40, 2, 10, 10},                       {20, 1, 5, 1},
    {8, 0.5, 2, 1},                        {4, 0.2, 1, 1},
    {2, 0.1, 0.5, 0.1},                    {-1e300, 0.05, 0.2, 0.1},
};

// The dial of one call: its range, its custom row, the engine whose parity mirrors it and what
// kind of dial it is.
struct od_dial_struct {
  // od_setup fills in only what differs from these defaults, so it needs a freshly made struct.
  // For round dials lo_ang and hi_ang are degrees clockwise from straight up; for tapes they are
  // heights in panel pixels.
  int type = 0;
  float lo_val = 0, hi_val = 0, lo_ang = 0, hi_ang = 0;
  // Index into the aircraft's cus_ arrays, or -1 for no row. Test it before indexing.
  int cus = -1;
  bool round = true, tac = false, mach = false, vvi = false, asi = false;
};

bool od_in(int t, int lo, int hi) { return t >= lo && t <= hi; }

// The quantity of an engine type: 0 prop RPM, 1 engine RPM, 2 N1, 4 MP, 5 EPR, 6 torque, 7 fuel
// flow, 8 ITT (3 has no dial); -1 for other types.
int od_quantity(int type) {
  // Four banks of nine types share one order of quantities, so the offset in the bank is the
  // quantity: 297 - 295 = 2, N1. The banks differ in display: digits, needle, needle with drum,
  // tape.
  if (od_in(type, 284, 292)) return type - 284;
  if (od_in(type, 295, 303)) return type - 295;
  if (od_in(type, 306, 314)) return type - 306;
  if (od_in(type, 317, 325)) return type - 317;
  return -1;
}

constexpr int OD_Q_PROP = 0, OD_Q_ENGN = 1, OD_Q_N1 = 2, OD_Q_MP = 4, OD_Q_EPR = 5, OD_Q_TRQ = 6,
              OD_Q_FF = 7, OD_Q_ITT = 8;
// Indexed by quantity. Propeller and engine RPM share row 4, so a custom range set there applies
// to both.
constexpr int OD_Q_CUS[9] = {4, 4, 5, -1, 7, 8, 9, 10, 11};

float od_fin(float v) { return std::isfinite(v) ? v : 0.0f; }

// Whole number nearest v, halves away from zero, kept in float.
float od_nint(float v) { return std::round(v); }

const veh_engn_struct* od_veh_engn(int e) {
  // Gives null for an engine number outside the vector, so callers must test the result before
  // using it.
  const auto& engn = veh[0].engn;
  return e >= 0 && static_cast<size_t>(e) < engn.size() ? &engn[static_cast<size_t>(e)] : nullptr;
}
const flt_engn_struct* od_flt_engn(int e) {
  const auto& engn = flt[0].engn;
  return e >= 0 && static_cast<size_t>(e) < engn.size() ? &engn[static_cast<size_t>(e)] : nullptr;
}

// The angle (or tape height) of value v on the dial, mirrored for odd `mirror_en` when the row
// asks. Always finite: a broken row gives the low angle, or 0.
float od_map(const od_dial_struct& d, float v, int mirror_en, bool mirror) {
  const veh_struct& a = veh[0];
  float ang;
  // The bounds test comes first because d.cus may be -1. When the row is not in use, both the
  // two-slope scale and the mirroring are off.
  const bool row = d.cus >= 0 && d.cus < ACF_CUS_GAUGES && a.cus_rnd_use[d.cus];
  if (row && a.cus_non_lin[d.cus]) {
    // Two straight pieces: full slope up to D, half slope above it. With L = 0, D = 100, H = 200
    // and angles 0 to 300, k is 300 / (50 + 100) = 2, so 50 reads 100 degrees, 100 reads 200 and
    // 150 reads 250.
    const float L = a.cus_rnd_lo_val[d.cus], H = a.cus_rnd_hi_val[d.cus];
    const float D = a.cus_doub_val[d.cus];
    const float A0 = d.lo_ang, A1 = d.hi_ang;
    const float k = (A1 - A0) / ((H - D) * 0.5f + (D - L));
    ang = v < D ? A0 + (v - L) * k : A0 + k * (D - L) + (v - D) * k * 0.5f;
    // The low angle may be the larger one on a dial that runs backwards, hence the min and max.
    ang = fltlim(ang, std::min(A0, A1), std::max(A0, A1));
  } else {
    ang = interp(d.lo_val, d.lo_ang, d.hi_val, d.hi_ang, v);
  }
  if (!std::isfinite(ang)) ang = od_fin(d.lo_ang);
  // Reflects the angle about the vertical: 100 degrees becomes 260.
  if (mirror && row && a.cus_rnd_mirror[d.cus] && (mirror_en % 2) != 0) ang = 360.0f - ang;
  return ang;
}

float od_rad(float deg) { return deg * con.degtorad; }

// One arc of the drawn scale as a quad strip, radii r1..r2, from a1 to a2 degrees.
void od_arc(float cx, float cy, float a1_deg, float a2_deg, float r1, float r2, int col) {
  const panel_gl_struct& gl = PANEL_gl();
  // A whole count of steps, at most a turn and one step: angles of 1e30 cannot stall the frame.
  const double a1 = static_cast<double>(od_rad(a1_deg)), a2 = static_cast<double>(od_rad(a2_deg));
  // The sweep counted in steps. od_line's 0.06 half-width spans 0.12 radians, or 1.2 steps, which
  // gives two vertex pairs and so one quad. The strip ends on the last whole step, not exactly on
  // a2.
  const double span = (a2 - a1) / OD_ARC_STEP;
  const double limit = (OD_TWO_PI + OD_ARC_STEP) / OD_ARC_STEP;
  // A negative or non-finite sweep gives no steps and an empty strip, so a1 must not exceed a2.
  // The small added amount keeps a sweep of a whole number of steps from losing its last pair to
  // rounding.
  const int steps = std::isfinite(span) && span >= 0.0
                        ? static_cast<int>(std::floor(std::min(span, limit) + 1e-6)) + 1
                        : 0;
  gl.color_index(col, 1.0f);
  gl.begin(PANEL_GL_QUAD_STRIP);
  for (int i = 0; i < steps; ++i) {
    // Computed from the index rather than summed, so rounding does not build up along the arc.
    // Sine goes to x and cosine to y, which puts 0 at the top and runs clockwise.
    const float a = static_cast<float>(a1 + OD_ARC_STEP * i);
    gl.vertex(cx + r1 * std::sin(a), cy + r1 * std::cos(a));
    gl.vertex(cx + r2 * std::sin(a), cy + r2 * std::cos(a));
  }
  gl.end();
}

// A limit line: a short arc about one angle, a half-width in radians either side.
void od_line(float cx, float cy, float ang_deg, float half, float r1, float r2, int col) {
  // od_arc expects degrees.
  const float h = half / con.degtorad;
  od_arc(cx, cy, ang_deg - h, ang_deg + h, r1, r2, col);
}

// Emits four vertices and nothing else, so it must be called between begin and end of a quad batch
// with the tick sheet bound. Corners go clockwise, starting at the lower left for a tick at the
// top of the dial.
void od_tick_quad(float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4,
                  bool major) {
  const panel_gl_struct& gl = PANEL_gl();
  const float k = 1.0f / OLD_SHEET_PIX;
  const float s1 = (major ? OD_MAJOR_S1 : OD_MINOR_S1) * k;
  const float s2 = (major ? OD_MAJOR_S2 : OD_MINOR_S2) * k;
  gl.tex_coord(s1, OD_TICK_T1 * k);
  gl.vertex(x1, y1);
  gl.tex_coord(s1, OD_TICK_T2 * k);
  gl.vertex(x2, y2);
  gl.tex_coord(s2, OD_TICK_T2 * k);
  gl.vertex(x3, y3);
  gl.tex_coord(s2, OD_TICK_T1 * k);
  gl.vertex(x4, y4);
}

void od_digit(float x, float y, int d, int font) {
  // A number outside 0 to 9 is drawn as 0, so no other character of the font can appear.
  OLD_OGL_char(x, y, d >= 0 && d <= 9 ? '0' + d : '0', font);
}

// The drawn scale: arcs and limit lines, then ticks and labels. Moves d.lo_val onto the major
// grid, as the needles then read it.
void od_scale(od_dial_struct& d, float dx, float dy, int en) {
  const float s = ins_size;
  // Nothing is drawn and d.lo_val stays as it was. The size must be above zero because the range
  // is divided by it below.
  if (!std::isfinite(d.lo_val) || !std::isfinite(d.hi_val) || !std::isfinite(d.lo_ang) ||
      !std::isfinite(d.hi_ang) || !std::isfinite(s) || !(s > 0.0f))
    return;
  // The airspeed, Mach and vertical speed dials have their labels inside the tick ring (35 against
  // 42 to 57); the engine dials have them just outside it (27 against 15 to 25).
  const bool big = d.asi || d.vvi;
  const float tic_arc = (big ? 1.5f : 1.0f) * s;
  const float tic_drad = (big ? 15.0f : 10.0f) * s;
  const float tic_rad1 = (big ? 42.0f : 15.0f) * s;
  const float tic_rad2 = tic_rad1 + tic_drad;
  const float num_rad = (big ? 35.0f : 27.0f) * s;
  const float tic_x = s, num_x = 16.0f * s;
  const float X = dx * s + mnw.win_x, Y = dy * s + mnw.win_y;
  const int font = big ? OD_FONT_SMALL_DIAL : OD_FONT_ENG;

  // Label range along the straight line through the ends, whole angles and values.
  const double lo_ang_lab = std::trunc(static_cast<double>(d.lo_ang));
  // At most one full turn past the low angle, so labels cannot run over each other on a second
  // lap.
  const double hi_ang_lab =
      std::clamp(std::trunc(static_cast<double>(d.hi_ang)), lo_ang_lab,
                 std::max(lo_ang_lab, std::trunc(static_cast<double>(d.lo_ang) + 360.0)));
  // Reads the value back from an angle, by the straight line even if the row has two slopes. For
  // -1000 to 1000 over 110 to 440 degrees, 275 gives 0. Equal angles would divide by zero, so they
  // give the middle value; the clamp catches truncated angles that fall outside the ends.
  auto line_val = [&](double a) {
    if (d.hi_ang == d.lo_ang) return (static_cast<double>(d.lo_val) + d.hi_val) * 0.5;
    const double v = d.lo_val + (a - d.lo_ang) * (static_cast<double>(d.hi_val) - d.lo_val) /
                                    (static_cast<double>(d.hi_ang) - d.lo_ang);
    return std::clamp(v, static_cast<double>(std::min(d.lo_val, d.hi_val)),
                      static_cast<double>(std::max(d.lo_val, d.hi_val)));
  };
  double lo_val_lab = std::trunc(line_val(lo_ang_lab));
  const double hi_val_lab = std::trunc(line_val(hi_ang_lab));
  double range = hi_val_lab - lo_val_lab;
  if (d.round) {
    // Weighs the range against a 330 degree dial: 0 to 100 over 270 degrees counts as about 82,
    // which picks the row starting at 80.
    double sweep = std::fmod(hi_ang_lab - lo_ang_lab, 360.0);
    if (sweep < 0.0) sweep += 360.0;
    range *= sweep / 330.0;
  }
  // A larger instrument has room for finer ticks: a range of 160 gets steps of 5 at size 1, but
  // counts as 64 at size 2.5 and gets steps of 2.
  range /= s;
  if (!std::isfinite(range)) return;
  const od_step_struct* row = &OD_STEPS[0];
  for (const od_step_struct& r : OD_STEPS)
    if (range >= r.range) {
      row = &r;
      break;
    }
  const double step = row->step, modnum = row->modnum;
  double units = row->units;
  const int q = od_quantity(d.type);
  // These dials show the value itself. Others are divided down, so 3000 rpm with units of 100 is
  // labelled 30.
  if (d.asi || q == OD_Q_N1 || q == OD_Q_MP || q == OD_Q_EPR || q == OD_Q_TRQ) units = 1.0;
  // d belongs to the caller, so a needle mapped afterwards by the straight line uses the same low
  // end as the ticks. With majors every 20, a low end of 50 becomes 60 while lo_ang stays put.
  d.lo_val = static_cast<float>(modnum * std::round(d.lo_val / modnum));
  // Starting on a major value makes every later tick a whole number of steps from one, which the
  // major test below relies on.
  lo_val_lab = std::trunc(modnum * std::round(lo_val_lab / modnum));

  const panel_gl_struct& gl = PANEL_gl();
  const veh_struct& a = veh[0];
  const bool arcs_asi = od_in(d.type, 499, 511);
  const bool arcs_tac = d.tac && d.round;
  if (arcs_asi || arcs_tac) {
    gl.setstate(OD_FOG_OFF, OD_NO_UNIT, OD_LIGHTING_OFF, OD_NO_BLEND, OD_DEPTH_TEST_OFF,
                OD_DEPTH_WRITE_OFF);
    if (arcs_asi) {
      const float r3 = 49.0f * s, r4 = 52.0f * s, r5 = 51.0f * s, r6 = 54.0f * s;
      // Runs after d.lo_val was moved, so the speed arcs agree with the ticks. Airspeed arcs are
      // not mirrored.
      auto ang = [&](float kt) { return od_map(d, kt, 0, false); };
      // An arc needs both of its speeds above zero and a line needs its one speed, so a speed left
      // at zero just drops its mark.
      if (a.Vno_kts > 0.0f && a.Vne_kts > 0.0f)
        od_arc(X, Y, ang(a.Vno_kts), ang(a.Vne_kts), r3, r4, 2);
      if (a.Vs_kts > 0.0f && a.Vno_kts > 0.0f)
        od_arc(X, Y, ang(a.Vs_kts), ang(a.Vno_kts), r3, r4, 10);
      if (a.Vso_kts > 0.0f && a.Vfe_kts > 0.0f)
        od_arc(X, Y, ang(a.Vso_kts), ang(a.Vfe_kts), r5, r6, 0);
      if (a.Vne_kts > 0.0f) od_line(X, Y, ang(a.Vne_kts), OD_LIMIT_HALF, r3, r6, 1);
      if (a.Vmca_kts > 0.0f) od_line(X, Y, ang(a.Vmca_kts), OD_LIMIT_HALF, r3, r6, 1);
      if (a.Vyse_kts > 0.0f) od_line(X, Y, ang(a.Vyse_kts), OD_LIMIT_HALF, r3, r6, 12);
    } else {
      // The engine RPM types and both combined tachometers take the engine's limits; the remaining
      // tachometers take the propeller's.
      const bool engn = d.type == 285 || d.type == 296 || d.type == 307 || d.type == 318 ||
                        d.type == 366 || d.type == 367;
      // The limits are converted to rpm because d's range is in rpm.
      const float k = con.rsctorpm;
      const float lo = (engn ? a.RSC_mingreen_ENGN : a.RSC_mingreen_PROP) * k;
      const float hi = (engn ? a.RSC_maxgreen_ENGN : a.RSC_maxgreen_PROP) * k;
      const float red = (engn ? a.RSC_redline_ENGN : a.RSC_redline_PROP) * k;
      od_arc(X, Y, od_map(d, lo, en, true), od_map(d, hi, en, true), 19.0f * s, 22.0f * s, 10);
      od_line(X, Y, od_map(d, red, en, true), OD_RED_HALF, 16.0f * s, 22.0f * s, 1);
    }
  }

  // Set again here because the arcs leave texturing and blending off.
  gl.setstate(OD_FOG_OFF, OD_ONE_UNIT, OD_LIGHTING_OFF, OD_BLEND, OD_DEPTH_TEST_OFF,
              OD_DEPTH_WRITE_OFF);
  gl.bind_ref(lin_tex(), 0, 0);
  gl.color_index(OD_COLOR, 1.0f);
  // The tick loop, labels included, runs inside this begin and the end after it. OpenGL does not
  // allow state or texture changes there, so keep them out of the loop.
  gl.begin(PANEL_GL_QUADS);
  // A whole count of ticks: values of 1e30 or a vanishing step cannot stall the frame.
  const double span = (hi_val_lab - lo_val_lab) / step + 1.0;
  // For 40 to 200 by 5 the span is 33, giving 33 ticks with both ends included. The small
  // subtraction keeps a rounding error just above 33 from adding another.
  const double count = std::isfinite(span) && span > 0.0
                           ? std::min(std::ceil(span - 1e-4), OD_MAX_TICKS)
                           : 0.0;
  for (int i = 0; i < static_cast<int>(count); ++i) {
    const double v = lo_val_lab + step * i;
    const double qv = v / modnum;
    // Nudged away from zero before truncating, so 2.9999999 counts as 3. With majors every 20, 60
    // gives 3 and is major, while 65 gives 3.25 and is not.
    const double whole = std::trunc(v < 0.0 ? qv - 0.00001 : qv + 0.00001);
    const bool major = std::fabs(qv - whole) < 0.00002;
    const float ang = od_map(d, static_cast<float>(v), en, true);
    float ax, ay;
    if (d.round) {
      // (S, C) points outward along the tick and (C, -S) across it, so each corner is a radius
      // along the first plus or minus tic_arc along the second.
      const float S = std::sin(od_rad(ang)), C = std::cos(od_rad(ang));
      od_tick_quad(X + tic_rad1 * S - tic_arc * C, Y + tic_rad1 * C + tic_arc * S,
                   X + tic_rad2 * S - tic_arc * C, Y + tic_rad2 * C + tic_arc * S,
                   X + tic_rad2 * S + tic_arc * C, Y + tic_rad2 * C - tic_arc * S,
                   X + tic_rad1 * S + tic_arc * C, Y + tic_rad1 * C - tic_arc * S, major);
      ax = X + num_rad * S;
      ay = Y + num_rad * C;
    } else {
      // For a tape od_map returns a height that od_setup has already scaled by the instrument
      // size, so it is added as it is.
      const float y = Y + ang;
      od_tick_quad(X + tic_x, y - tic_arc, X + tic_x, y + tic_arc, X + tic_x + tic_drad,
                   y + tic_arc, X + tic_x + tic_drad, y - tic_arc, major);
      ax = X + num_x;
      ay = Y + ang;
    }
    if (!major) continue;
    // Labels are put on whole pixels.
    float xn = std::round(ax);
    const float yn = std::round(ay) - 5.0f;
    double plot_num = v / units;
    // Decided by the top of the scale, so all labels of a dial have the same form. Values are then
    // drawn in hundredths: 2.5 on an EPR dial becomes 250, with the point placed after the first
    // digit.
    const bool hasdec = hi_val_lab < 10.0;
    if (hasdec) plot_num *= 100.0;
    // The sign is dropped, so -1000 and 1000 on the vertical speed dial get the same label. The
    // cap keeps the conversions to int below in range.
    plot_num = std::min(std::fabs(plot_num), 1e6);
    const int digits = plot_num >= 100.0 ? 3 : plot_num >= 10.0 ? 2 : 1;
    // Shifts the label left by about half its width, to centre it on its spot.
    xn -= digits == 3 ? 8.0f : digits == 2 ? 5.0f : 2.0f;
    if (hasdec) OLD_OGL_char(xn + 2.0f, yn - 2.0f, '.', font);
    // Keeps a value such as 249.99999 from being cut down to 249.
    const double x = plot_num + 0.0001;
    const int hundreds = static_cast<int>(x / 100.0);
    const double r = x - 100.0 * hundreds;
    const int tens = static_cast<int>(r / 10.0);
    const int ones = static_cast<int>(r - 10.0 * tens);
    if (digits == 3) {
      od_digit(xn, yn, hundreds, font);
      xn += 5.0f;
    }
    if (digits >= 2) {
      od_digit(xn, yn, tens, font);
      xn += 5.0f;
    }
    od_digit(xn, yn, ones, font);
  }
  gl.end();
}

// The dial's range from the type tables, then the aircraft's own row. False for a type that has
// none.
bool od_setup(int type, int en, od_dial_struct& d) {
  const veh_struct& a = veh[0];
  d.type = type;
  d.round = !od_in(type, 317, 325);
  d.mach = type == 513;
  d.vvi = type == 570;
  d.asi = od_in(type, 499, 514);
  d.tac = type == 284 || type == 285 || type == 295 || type == 296 || type == 306 ||
          type == 307 || type == 317 || type == 318 || type == 366 || type == 367;
  const int q = od_quantity(type);
  if (q >= 0) {
    if (q == 3) return false;
    d.cus = OD_Q_CUS[q];
    d.lo_ang = -135.0f;
    d.hi_ang = 135.0f;
    if (!d.round) {
      // Tape ends are pixel heights about the dial's centre, so they grow with the instrument.
      d.lo_ang = -48.0f * ins_size;
      d.hi_ang = 33.0f * ins_size;
    }
    const veh_engn_struct* ve = od_veh_engn(en);
    const veh_engn_struct* ve0 = od_veh_engn(0);
    switch (q) {
      case OD_Q_PROP:
        // A fifth above the redline, so the needle still has room to move past it.
        d.hi_val = 1.2f * a.RSC_redline_PROP * con.rsctorpm;
        // Scales the top by engine 0's gear ratio over this engine's own: ratios of 2 and 4 halve
        // it. The zero test guards the division.
        if (ve && ve0 && ve->prop_type == 5 && ve->prop_gear_rat != 0.0f)
          d.hi_val = d.hi_val * ve0->prop_gear_rat / ve->prop_gear_rat;
        break;
      case OD_Q_ENGN: d.hi_val = 1.2f * a.RSC_redline_ENGN * con.rsctorpm; break;
      case OD_Q_N1: d.hi_val = 100.0f; break;
      case OD_Q_MP: d.hi_val = a.MP_max; break;
      case OD_Q_EPR:
        // A pressure ratio of 1 means no pressure rise, so the scale starts there.
        d.lo_val = 1.0f;
        d.hi_val = a.thrust_max / a.face_jet / con.sl_P_pas + 1.0f;
        break;
      case OD_Q_TRQ: d.hi_val = 100.0f; break;
      case OD_Q_FF: {
        // The fallback for an engine that is none of the three kinds; it gives a top of about 8
        // pounds an hour.
        float F = 0.001f;
        const float sfc = en >= 0 && en < ACF_ENGINES ? a.SFC_max[en] : 0.0f;
        if (en_is_roc(0, en)) F = sfc * a.rock_max_opt;
        else if (en_is_jet(0, en)) F = sfc * a.thrust_max * (a.burner_inc > 1.0f ? 3.0f : 1.0f);
        else if (en_is_prop(0, en)) F = sfc * a.power_max;
        // Kilograms a second to pounds an hour, the same conversion the needle's value gets in
        // OLD_update_eng_asi.
        d.hi_val = F * con.kgstolbs * 3600.0f;
        break;
      }
      case OD_Q_ITT: d.hi_val = a.max_ITT; break;
      default: return false;
    }
  } else if (type == 366 || type == 367) {
    d.cus = 4;
    d.lo_ang = -135.0f;
    d.hi_ang = 135.0f;
    d.hi_val = 1.2f * a.RSC_redline_ENGN * con.rsctorpm;
  } else if (od_in(type, 499, 504)) {
    d.cus = 0;
    // Both ends are rounded to tens, about 20 knots outside the stall and never-exceed speeds: Vso
    // 48 gives 30 and Vne 163 gives 180. The low end cannot go below zero.
    d.lo_val = a.vect_EQ ? 0.0f : 10.0f * fltlim(od_nint((a.Vso_kts - 20.0f) / 10.0f), 0.0f, 9999.0f);
    d.hi_val = 10.0f * fltlim(od_nint((a.Vne_kts + 20.0f) / 10.0f), 0.0f, 9999.0f);
    d.hi_ang = 330.0f;
  } else if (od_in(type, OD_PRESET_LO, OD_PRESET_HI)) {
    // No range is set, because OLD_a_of_v gives the needle angles of these faces.
    d.cus = -1;
  } else if (type == 513) {
    d.cus = 1;
    // Mmo 0.82 gives 0.9 here, which the one-unit minimum at the end then raises to 1.0.
    d.hi_val = 0.1f * od_nint((a.Mmo + 0.1f) / 0.1f);
    d.hi_ang = 330.0f;
  } else if (type == 570) {
    d.cus = 2;
    d.lo_val = -1000.0f;
    d.hi_val = 1000.0f;
    // The high angle goes past 360 to keep the sweep rising. Zero climb falls at 275 degrees, just
    // above the left-hand horizontal.
    d.lo_ang = 110.0f;
    d.hi_ang = 440.0f;
  } else {
    return false;
  }
  // The aircraft's own row replaces the whole range set above. Its tape ends are given for size 1
  // and scaled here; real angles are not.
  if (d.cus >= 0 && a.cus_rnd_use[d.cus]) {
    d.lo_val = a.cus_rnd_lo_val[d.cus];
    d.hi_val = a.cus_rnd_hi_val[d.cus];
    const float f = d.round ? 1.0f : ins_size;
    d.lo_ang = a.cus_rnd_lo_ang[d.cus] * f;
    d.hi_ang = a.cus_rnd_hi_ang[d.cus] * f;
  }
  // Done after the custom row so that it covers both sources. It also replaces a reversed or empty
  // range, so the two ends can never be equal when od_map interpolates between them.
  if (d.hi_val < d.lo_val + 1.0f) d.hi_val = d.lo_val + 1.0f;
  return true;
}

// Whether the dial draws its own scale (without a forward panel picture).
bool od_draws_scale(int type) {
  if (ren.view_bmp_avail[0] != 0) return false;
  if (od_in(type, 499, 504) || type == 513) return true;
  // The preset faces' curves are art of their own; a straight scale would not match them.
  if (od_in(type, OD_PRESET_LO, OD_PRESET_HI)) return false;
  // Must come before the tape test at the end, which would otherwise accept 318.
  if (type == 285 || type == 318) return false;
  if (od_in(type, 295, 303) || od_in(type, 306, 314) || type == 366 || type == 367 || type == 570)
    return true;
  // Tapes get their linear marks; the digit readouts have no dial to mark.
  return od_in(type, 317, 325);
}

void od_quad(int ref, int col, float x1, float y1, float x2, float y2, float s1, float t1, float s2,
             float t2) {
  const float k = 1.0f / OLD_SHEET_PIX;
  OLD_plot_quad(ref, col, 1.0f, OD_QUAD_BLEND, x1, y1, x2, y2, s1 * k, t1 * k, s2 * k, t2 * k);
}

}  // namespace

float OLD_a_of_v(float vel) {
  // Goes by the global ins_type, not by the type passed to OLD_update_eng_asi, so the two must
  // agree when a preset face is drawn.
  if (ins_type < OD_PRESET_LO || ins_type > OD_PRESET_HI) return 0.0f;
  return asi_to_ang_of(ins_type, vel);
}

void OLD_update_eng_asi(int type, float lo, float hi, int eng, int /*scale*/) {
  // Despite their names, lo and hi are the dial's x and y offset from the slot.
  const float dx = od_fin(lo), dy = od_fin(hi);
  const int en = eng;
  od_dial_struct d;
  if (!od_setup(type, en, d)) return;
  const veh_struct& a = veh[0];

  if (od_in(type, 499, 511) && type != 513)
    od_quad(lin_tex(), OLD_COL_ART, mnw.win_x + OD_KT_X1, mnw.win_y + OD_KT_Y1,
            mnw.win_x + OD_KT_X2, mnw.win_y + OD_KT_Y2, OD_KT_S1, OD_KT_T1, OD_KT_S2, OD_KT_T2);
  // Must run before any od_map call below, because it may move d.lo_val.
  if (od_draws_scale(type)) od_scale(d, dx, dy, en);

  if (d.asi) {
    const float vel = od_fin(flt[0].ind_v_kts[ins_emer01 ? 1 : 0]);
    const float mach = od_fin(flt[0].Mach);
    // The Mach limit as an indicated speed: Mach times the local speed of sound times the root of
    // the density ratio. Mach 0.8 at 300 m/s and a ratio of 0.25 is 120 m/s, about 233 knots. The
    // cap at Vne holds the limit needle there in dense air, and the inner max avoids the root of a
    // negative number.
    const float mmo_ind = fltlim(od_fin(a.Mmo * con.lcl_a * std::sqrt(std::max(con.lcl_sig, 0.0f)) *
                                        con.msctokts),
                                 0.0f, std::max(a.Vne_kts, 0.0f));
    float ang_asi = 0.0f, ang_bar = 0.0f;
    if (od_in(type, 499, 504)) {
      ang_asi = od_map(d, vel, 0, false);
      ang_bar = od_map(d, mmo_ind, 0, false);
    } else if (type == 513) {
      ang_asi = od_map(d, mach, 0, false);
      ang_bar = od_map(d, a.Mmo, 0, false);
    } else {
      ang_asi = OLD_a_of_v(vel);
      ang_bar = OLD_a_of_v(mmo_ind);
    }
    if (type == 500 || type == 502 || type == 504 || type == 508 || type == 510)
      OLD_plot_solid_tape_group(dx - 10.0f, dy - 21.0f, vel, 3);
    // Drawn before the airspeed needle, so that one ends up on top. An aircraft without an Mmo
    // gets no limit needle.
    if (a.Mmo > 0.0f) OLD_plot_INS_needle(dx, dy, ang_bar, OD_NEEDLE_BARBER);
    const bool thick = od_in(type, 501, 504) || od_in(type, 507, 510);
    OLD_plot_INS_needle(dx, dy, ang_asi, thick ? OD_NEEDLE_ASI : OD_NEEDLE_ASI_THIN);
    return;
  }
  if (d.vvi) {
    OLD_plot_INS_needle(dx, dy, od_map(d, od_fin(flt[0].ind_vvi_fpm[ins_emer01 ? 1 : 0]), 0, false),
                        OD_NEEDLE_VVI);
    return;
  }

  const flt_engn_struct* fe = od_flt_engn(en);
  // By now the scale has been drawn, so an engine number out of range leaves a dial with no needle
  // or digits.
  if (!fe) return;
  const int q = od_quantity(type);
  float dat = 0.0f, mult = 1.0f;
  // dec is used by the digit readouts and mult by the drums: a manifold pressure of 29.9 goes to
  // its three-digit drum as 299.
  int dig = 4, dec = 0;
  switch (q) {
    case OD_Q_PROP: dat = fe->tacrad_PROP * con.rsctorpm; break;
    case OD_Q_ENGN: dat = fe->tacrad_ENGN * con.rsctorpm; break;
    case OD_Q_N1: dat = fe->N1, dig = 3; break;
    case OD_Q_MP: dat = fe->MPR, dig = 3, dec = 1, mult = 10.0f; break;
    case OD_Q_EPR: dat = fe->EPR, dig = 3, dec = 2, mult = 10.0f; break;
    case OD_Q_TRQ:
      // Percent of the engine's maximum torque. A maximum of 1 or less is replaced by 1, which
      // avoids dividing by zero.
      dat = 100.0f * fe->TRQ_nm / (a.trq_max_eng > 1.0f ? a.trq_max_eng : 1.0f);
      dig = 3;
      break;
    case OD_Q_FF: dat = fe->FF_kgs * con.kgstolbs * 3600.0f; break;
    case OD_Q_ITT: dat = fe->ITT; break;
    default:
      // The combined tachometers: the rotor of 366, the engine of 367.
      dat = (type == 366 ? fe->tacrad_PROP : fe->tacrad_ENGN) * con.rsctorpm;
      break;
  }
  dat = od_fin(dat);
  const float angle = od_map(d, dat, en, true);
  // Digit groups start three pixels to the left per digit, which centres them on the dial.
  const float fdig = static_cast<float>(dig);
  if (od_in(type, 317, 325)) OLD_plot_solid_tape_group(dx - 3.0f * fdig, dy + 43.0f, dat * mult, dig);
  if (od_in(type, 306, 314)) OLD_plot_solid_tape_group(dx - 3.0f * fdig, dy - 22.0f, dat * mult, dig);
  if (od_in(type, 284, 292) && ins_esys)
    OLD_OGL_number(OD_COLOR, dx - 3.0f * fdig * ins_size + 3.0f, dy - 4.0f * ins_size, dat, dig, dec,
                   1, OD_FONT_READOUT);
  if (od_in(type, 295, 303) || type == 366) OLD_plot_INS_needle(dx, dy, angle, OD_NEEDLE_ENG);
  if (od_in(type, 306, 314) || type == 367) OLD_plot_INS_needle(dx, dy, angle, OD_NEEDLE_ENG_DRUM);
  if (od_in(type, 317, 325)) {
    // Unlike the needle and drum calls, this quad takes absolute panel positions, so the offset is
    // scaled and added to the origin here. The bar runs from the tape's low end up to the current
    // height.
    const float x1 = mnw.win_x + ins_size * (dx - 2.0f), x2 = mnw.win_x + ins_size * (dx + 2.0f);
    const float y1 = mnw.win_y + ins_size * dy + od_fin(d.lo_ang), y2 = mnw.win_y + ins_size * dy + angle;
    od_quad(near_tex(), OD_SELF_LIT, x1, y1, x2, y2, OD_BAR_S, OD_BAR_T, OD_BAR_S, OD_BAR_T);
  }
  if (type == 366) {
    const veh_engn_struct* ve = od_veh_engn(en);
    // Engine speeds are divided by the ratio to share the rotor's scale: 2400 rpm with a ratio of
    // 4 is shown at 600. A missing or zero ratio counts as 1.
    const float gear = ve && ve->prop_gear_rat != 0.0f ? ve->prop_gear_rat : 1.0f;
    // Limited by the vector's size as well, since the loop indexes it directly.
    const int n = std::min(a.num_engines, static_cast<int>(flt[0].engn.size()));
    for (int e = 0; e < n; ++e)
      OLD_plot_INS_needle(dx, dy,
                          od_map(d, od_fin(con.rsctorpm * flt[0].engn[e].tacrad_ENGN / gear), en, true),
                          OD_NEEDLE_ENG);
  }
  if (type == 367) {
    // The speed comes from engine entry 1 for each needle; e selects the thrust point tested and
    // the mirroring.
    const flt_engn_struct* rotor = od_flt_engn(1);
    const int n = std::min(a.num_thrustpoints, ACF_ENGINES);
    for (int e = 0; e < n; ++e) {
      const veh_engn_struct* ve = od_veh_engn(e);
      // A failed disc shows no rotor needle.
      if (!ve || !rotor || !has_this_thru(0, e, THRU_DISC)) continue;
      if (flt[0].fail_stat[OD_FAIL_DISC + e] == FLT_FAILED) continue;
      if (ve->prop_type != 3 && ve->prop_type != 7) continue;
      // Ten times the rotor speed, so it can be read on the engine's scale: 250 rpm stands at
      // 2500.
      OLD_plot_INS_needle(dx, dy, od_map(d, od_fin(10.0f * con.rsctorpm * rotor->tacrad_PROP), e, true),
                          OD_NEEDLE_ENG);
    }
  }
}
