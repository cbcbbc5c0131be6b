// The generated dial scale.
#include "panel/eng_scale.h"

#include <cmath>

#include "panel/ins_draw.h"

namespace {

// Turns a dial's value range and needle angles into a list of ticks and printed numbers. ESC_build
// limits the sweep to one turn, finds the last value that fits, divides the range by a size factor
// on round dials to pick a row of the table, rounds the low end and then steps upward. Tick angles
// come from ESC_law, which also serves the needle, so the two agree as long as both pass the same
// rounded low value.
struct esc_row_struct {
  float bound;
  esc_interval_struct iv;
};

// Keep the bounds descending: the search stops at the first row reached. A range of 240 lands on
// the 200 row: a tick every 10, a number every 50.
constexpr esc_row_struct esc_kRows[] = {
    {40000000.0f, {2000000.0f, 10000000.0f, 100000.0f}},
    {20000000.0f, {1000000.0f, 5000000.0f, 100000.0f}},
    {8000000.0f, {500000.0f, 2000000.0f, 100000.0f}},
    {4000000.0f, {200000.0f, 1000000.0f, 10000.0f}},
    {2000000.0f, {100000.0f, 500000.0f, 10000.0f}},
    {800000.0f, {50000.0f, 200000.0f, 10000.0f}},
    {400000.0f, {20000.0f, 100000.0f, 1000.0f}},
    {200000.0f, {10000.0f, 50000.0f, 1000.0f}},
    {80000.0f, {5000.0f, 20000.0f, 1000.0f}},
    {40000.0f, {2000.0f, 10000.0f, 1000.0f}},
    {20000.0f, {1000.0f, 5000.0f, 1000.0f}},
    {8000.0f, {500.0f, 2000.0f, 100.0f}},
    {4000.0f, {200.0f, 1000.0f, 100.0f}},
    {2000.0f, {100.0f, 500.0f, 100.0f}},
    {800.0f, {50.0f, 200.0f, 100.0f}},
    {400.0f, {20.0f, 100.0f, 10.0f}},
    {200.0f, {10.0f, 50.0f, 10.0f}},
    {80.0f, {5.0f, 20.0f, 10.0f}},
    {40.0f, {2.0f, 10.0f, 10.0f}},
    {20.0f, {1.0f, 5.0f, 1.0f}},
    {8.0f, {0.5f, 2.0f, 1.0f}},
    {4.0f, {0.2f, 1.0f, 1.0f}},
    {2.0f, {0.1f, 0.5f, 0.1f}},
    {0.8f, {0.05f, 0.2f, 0.1f}},
};

bool esc_finite(float v) { return std::isfinite(v); }

}  // namespace

esc_interval_struct ESC_label_interval(float r) {
  for (const esc_row_struct& row : esc_kRows)
    if (r >= row.bound) return row.iv;
  // A negative range, from a high value below the low one, also ends here.
  return {0.02f, 0.1f, 0.1f};
}

float ESC_sweep_end(float lo_ang, float hi_ang) {
  const float a = std::trunc(hi_ang);
  const float lo = std::trunc(lo_ang - 360.0f);
  const float hi = std::trunc(lo_ang + 360.0f);
  return a < lo ? lo : (a > hi ? hi : a);
}

float ESC_size_factor(float lo_ang, float a_end, float num_rad) {
  float s = a_end - lo_ang;
  // A zero sweep stays 0 and yields a factor of 0, which ESC_build rejects for round dials.
  if (s != 0.0f) {
    s = std::fmod(s, 360.0f);
    if (s < 0.0f) s += 360.0f;
    if (s == 0.0f) s = 360.0f;  // a whole turn
  }
  const float x = s / 330.0f * num_rad / 30.0f;
  // A negative radius would otherwise give NaN.
  return x < 0.0f ? -std::sqrt(-x) : std::sqrt(x);
}

float ESC_round_to(float v, float mod) { return std::round(v / mod) * mod; }

// The given low value sits at the unchanged lo_ang, and the high end is the full one, not the
// one-turn limit.
float ESC_law(const esc_dial_struct& d, float lo_val, float v) {
  return val_to_ang(d.cus_sel, lo_val, d.lo_ang, d.hi_val, d.hi_ang, d.en, v);
}

esc_scale_struct ESC_build(const esc_dial_struct& d) {
  esc_scale_struct out;
  if (!esc_finite(d.lo_val) || !esc_finite(d.hi_val) || !esc_finite(d.lo_ang) || !esc_finite(d.hi_ang) ||
      !esc_finite(d.num_rad))
    return out;
  const float a_end = ESC_sweep_end(d.lo_ang, d.hi_ang);
  float hi_lab;
  // Equal angles would divide by zero in the other branch.
  if (d.hi_ang == d.lo_ang) {
    hi_lab = (d.lo_val + d.hi_val) * 0.5f;
  } else {
    // The value at the limited end: 0..100 over 0..720 degrees stops at 360, so the last number is
    // 50.
    hi_lab = d.lo_val + (a_end - d.lo_ang) * (d.hi_val - d.lo_val) / (d.hi_ang - d.lo_ang);
    const float vmin = d.lo_val < d.hi_val ? d.lo_val : d.hi_val;
    const float vmax = d.lo_val < d.hi_val ? d.hi_val : d.lo_val;
    hi_lab = hi_lab < vmin ? vmin : (hi_lab > vmax ? vmax : hi_lab);
  }
  const float range = hi_lab - d.lo_val;
  float r = range;
  if (d.is_round) {
    const float k = ESC_size_factor(d.lo_ang, a_end, d.num_rad);
    if (k == 0.0f || !esc_finite(k)) return out;
    r = range / k;
  }
  if (!esc_finite(r) || !esc_finite(hi_lab)) return out;
  out.iv = ESC_label_interval(r);
  if (d.units_one) out.iv.units = 1.0f;
  float lo = d.lo_val;
  if (d.round_low) lo = ESC_round_to(lo, out.iv.modnum);
  if (!esc_finite(lo)) return out;
  // Set before the ticks are counted, so the rounded low end counts even if the list stays empty.
  out.valid = true;
  out.lo_val = lo;
  out.hi_lab = hi_lab;

  // Counted by index: a value far from zero with a tiny step would never move in single
  // precision, and a huge range would draw millions of ticks.
  const double step = out.iv.step;
  // The extra step includes the end itself: 0..100 by 10 gives 11 ticks. With an end of 105 it
  // gives 12, the last at 110.
  const double span = (static_cast<double>(hi_lab) + step - lo) / step;
  if (!(span > 0.0)) return out;
  double count_d = std::ceil(span);
  if (count_d > ESC_MAX_TICKS) count_d = ESC_MAX_TICKS;
  const int count = static_cast<int>(count_d);
  const bool point = hi_lab < 10.0f;
  out.ticks.reserve(count);
  for (int i = 0; i < count; ++i) {
    const float v = static_cast<float>(lo + i * step);
    esc_tick_struct t{};
    t.value = v;
    t.angle = ESC_law(d, lo, v);
    const float q = v / out.iv.modnum;
    // The nudge away from zero keeps a quotient such as 2.999999 from being cut to 2 and losing
    // its number.
    const float w = std::trunc(q + std::copysign(0.00001f, v));
    t.major = std::fabs(w - q) < 0.00002f;
    if (t.major) {
      // The sign is dropped: -2000 and 2000 with units of 100 both print 20.
      double n = std::fabs(static_cast<double>(v) / out.iv.units);
      if (point) n *= 100.0;
      n = std::round(n);
      if (!(n <= 999.0)) n = 999.0;  // three cells at most
      t.number = static_cast<int>(n);
      t.digits = t.number >= 100 ? 3 : (t.number >= 10 ? 2 : 1);
      t.point = point;
    }
    out.ticks.push_back(t);
  }
  return out;
}
