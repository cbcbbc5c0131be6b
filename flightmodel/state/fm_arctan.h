// A float arc tangent for the flow angle of every blade element at every clock position, asked
// hundreds of times a frame: a few dozen instructions where the C library's atan2f takes over a
// hundred, and within a few units in the last place of the true angle.
//
// Method: S. L. Moshier, "Methods and Programs for Mathematical Functions" (1989), the float
// arc tangent of the Cephes library. The smaller of |x| and |y| over the larger is a ratio in
// [0, 1]; above tan(pi/8) it is moved below by atan(a) = pi/4 + atan((a - 1) / (a + 1)), taken
// here straight from |x| and |y| so that one division serves; a degree-9 odd polynomial gives
// the arc tangent there (peak relative error about 2e-7 on [0, tan(pi/8)]). The octant, then
// the half-plane and the sign of y, put the angle back in (-pi, pi].
//
// Zeros, infinities and NaN go to the library: their signed and limiting results are its rules.
#pragma once

#include <cmath>

inline float FM_atan2(float y, float x) {
  const float ax = std::fabs(x), ay = std::fabs(y);
  if (!(ax > 0.0f && ay > 0.0f && std::isfinite(ax) && std::isfinite(ay)))
    return std::atan2(y, x);
  constexpr float kPi = 3.14159265358979f, kHalfPi = 1.57079632679490f;
  constexpr float kQuarterPi = 0.785398163397448f;
  constexpr float kTanEighthPi = 0.414213562373095f;
  const float lo = ax < ay ? ax : ay, hi = ax < ay ? ay : ax;
  float t, base;
  if (lo <= kTanEighthPi * hi) {
    t = lo / hi;
    base = 0.0f;
  } else {
    t = (lo - hi) / (lo + hi);
    base = kQuarterPi;
  }
  const float z = t * t;
  float r = (((8.05374449538e-2f * z - 1.38776856032e-1f) * z + 1.99777106478e-1f) * z -
             3.33329491539e-1f) * z * t + t + base;
  if (ay > ax) r = kHalfPi - r;
  if (x < 0.0f) r = kPi - r;
  return y < 0.0f ? -r : r;
}
