// The inline float arc tangent against the double-precision library arc tangent rounded to
// float, and against the exact angles and special values of atan2.
#include "core/fast_atan2.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>

namespace {

constexpr float kFaPi = 3.14159265358979f;
const float kFaInf = std::numeric_limits<float>::infinity();
const float kFaNaN = std::numeric_limits<float>::quiet_NaN();

int32_t fa_ulps_apart(float a, float b) {
  int32_t ia, ib;
  std::memcpy(&ia, &a, sizeof ia);
  std::memcpy(&ib, &b, sizeof ib);
  return ia > ib ? ia - ib : ib - ia;
}

float fa_reference(float y, float x) {
  return static_cast<float>(std::atan2(static_cast<double>(y), static_cast<double>(x)));
}

bool fa_same_float(float a, float b) {
  if (std::isnan(a) || std::isnan(b)) return std::isnan(a) && std::isnan(b);
  return a == b && std::signbit(a) == std::signbit(b);
}

TEST(FastAtan2, ExactAnglesQuadrantsAndSignedZeros) {
  struct {
    float y, x, want;
  } cases[] = {
      {0.0f, 1.0f, 0.0f},           {-0.0f, 1.0f, -0.0f},
      {0.0f, -1.0f, kFaPi},           {-0.0f, -1.0f, -kFaPi},
      {1.0f, 0.0f, kFaPi / 2},        {1.0f, -0.0f, kFaPi / 2},
      {-1.0f, 0.0f, -kFaPi / 2},      {2.0f, 2.0f, kFaPi / 4},
      {-2.0f, -2.0f, -3 * kFaPi / 4}, {3.0f, -3.0f, 3 * kFaPi / 4},
      // tan(30 deg) = 1/sqrt(3): both sides of the reduction's split at tan(22.5 deg).
      {1.0f, 1.7320508f, kFaPi / 6},  {1.7320508f, 1.0f, kFaPi / 3},
      // An angle of 1e-60 rad underflows to zero; subnormal sides still give their angle.
      {1e-30f, 1e30f, 0.0f},
      {1e-38f, 3e-38f, static_cast<float>(std::atan(1e-38 / 3e-38))},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "atan2(" << c.y << ", " << c.x << ")");
    const float got = fast_atan2f(c.y, c.x);
    EXPECT_LE(fa_ulps_apart(got, c.want), 1) << got;
    EXPECT_EQ(std::signbit(got), std::signbit(c.want));
  }
}

TEST(FastAtan2, ZerosInfinitiesAndNaNAreTheLibrarys) {
  const float special[] = {0.0f, -0.0f, kFaInf, -kFaInf, kFaNaN, 1.0f, -2.5f};
  for (float y : special)
    for (float x : special) {
      SCOPED_TRACE(testing::Message() << "atan2(" << y << ", " << x << ")");
      EXPECT_TRUE(fa_same_float(fast_atan2f(y, x), std::atan2(y, x)));
    }
}

TEST(FastAtan2, WithinOneUnitOfTheRoundedAngleEverywhere) {
  // Points on rays at every angle, over magnitudes from 1e-30 to 1e30, and random pairs: each
  // result is the double-precision angle rounded to float or the float beside it, and all but
  // a very few are the rounded angle itself.
  int checked = 0, off = 0;
  const auto check = [&](float y, float x) {
    const float got = fast_atan2f(y, x), want = fa_reference(y, x);
    ++checked;
    if (got != want) ++off;
    ASSERT_LE(fa_ulps_apart(got, want), 1) << "atan2(" << y << ", " << x << ")";
  };
  for (int i = 0; i < 36000; ++i) {
    const double a = (static_cast<double>(i) / 36000.0 - 0.5) * 2.0 * 3.141592653589793;
    for (double m : {1e-30, 1e-3, 1.0, 57.3, 1e30})
      check(static_cast<float>(m * std::sin(a)), static_cast<float>(m * std::cos(a)));
  }
  std::mt19937 gen(7);
  std::uniform_real_distribution<float> any(-200.0f, 200.0f);
  for (int i = 0; i < 200000; ++i) check(any(gen), any(gen));
  EXPECT_LT(off, checked / 10000);
}

}  // namespace
