// An inline arc tangent of two floats for the flight model's element loops.
//
// fast_atan2f(y, x) is the angle of the point (x, y) in radians, in [-pi, pi], with the
// quadrants, signed zeros and the +-pi on the negative x axis of std::atan2. For finite
// arguments it is the exact angle rounded to float: the reduction and polynomial run in
// double precision with a relative error below 1e-12, so the float result is the correctly
// rounded one except in about one case in 300,000, where it is the float beside it. The C
// library's float arc tangent is a call that costs several times as much as this inline code
// and is itself one unit in the last place off the correctly rounded angle in about one case
// in seven; the two agree to that unit. Both zero, an infinity or a NaN take the library's
// answer.
#pragma once
#include <cmath>

inline float fast_atan2f(float y, float x) {
  if (!std::isfinite(x) || !std::isfinite(y) || (x == 0.0f && y == 0.0f))
    return std::atan2(y, x);
  const double ax = std::fabs(static_cast<double>(x));
  const double ay = std::fabs(static_cast<double>(y));
  const double lo = ay < ax ? ay : ax;
  const double hi = ay < ax ? ax : ay;
  // atan(lo/hi) in [0, pi/4]: directly below tan(pi/8); above it as pi/4 + atan(u) with
  // u = (lo - hi)/(lo + hi), so that |u| <= tan(pi/8) and the series in u^2 is short.
  constexpr double kTanPi8 = 0.41421356237309503;
  constexpr double kPi = 3.141592653589793;
  const bool upper = lo > kTanPi8 * hi;
  const double u = upper ? (lo - hi) / (lo + hi) : lo / hi;
  const double s = u * u;
  // atan(u)/u as a polynomial in u^2 on [0, 0.1717]: a Chebyshev interpolation of degree 7,
  // relative error 7.6e-13.
  double p = -0.03764201876428291;
  p = p * s + 0.06973464649199926;
  p = p * s - 0.0899239220962666;
  p = p * s + 0.11103439500708377;
  p = p * s - 0.14285385588062097;
  p = p * s + 0.19999993028045193;
  p = p * s - 0.3333333327666806;
  p = p * s + 0.9999999999992406;
  double r = u * p;
  if (upper) r += kPi / 4.0;
  if (ay > ax) r = kPi / 2.0 - r;
  if (x < 0.0f) r = kPi - r;
  return std::copysign(static_cast<float>(r), y);
}
