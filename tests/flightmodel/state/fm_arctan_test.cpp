// The blade elements' arc tangent against a double-precision arc tangent: every octant, the
// octant edges and the reduction's switch point, a fine sweep round the circle at several
// radii, and the zeros, infinities and NaN it hands to the library.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "flightmodel/state/fm_arctan.h"

namespace {

// Two units in the last place of a float near pi, and a few near the smallest angles: the
// polynomial's own error is about 2e-7 relative, and the octant turns add one rounding each.
double allowed_error(double angle) { return 4.0e-7 * std::fabs(angle) + 1.0e-9; }

TEST(FmArctanTest, MatchesTheTrueAngleInEveryOctant) {
  const struct {
    float y, x;
  } cases[] = {
      {1.0f, 2.0f},    {2.0f, 1.0f},    {2.0f, -1.0f},   {1.0f, -2.0f},  {-1.0f, -2.0f},
      {-2.0f, -1.0f},  {-2.0f, 1.0f},   {-1.0f, 2.0f},   {1.0f, 1.0f},   {-1.0f, -1.0f},
      {0.414213f, 1.0f}, {0.414214f, 1.0f}, {1.0f, 0.414213f}, {1.0f, 0.414214f},
      {1e-6f, 1.0f},   {1.0f, 1e-6f},   {-1e-6f, -1.0f}, {3e4f, -2e-3f}, {-60.0f, 250.0f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "y=" << c.y << " x=" << c.x);
    const double want = std::atan2(static_cast<double>(c.y), static_cast<double>(c.x));
    EXPECT_NEAR(FM_atan2(c.y, c.x), want, allowed_error(want));
  }
}

TEST(FmArctanTest, FineSweepRoundTheCircle) {
  double worst = 0.0;
  for (const float radius : {1e-3f, 1.0f, 37.5f, 2.5e4f}) {
    for (int i = 0; i < 20000; ++i) {
      const double a = -3.14159 + 6.28318 * i / 20000.0;
      const float y = static_cast<float>(radius * std::sin(a));
      const float x = static_cast<float>(radius * std::cos(a));
      const double want = std::atan2(static_cast<double>(y), static_cast<double>(x));
      const double err = std::fabs(FM_atan2(y, x) - want);
      worst = std::fmax(worst, err / allowed_error(want));
    }
  }
  EXPECT_LE(worst, 1.0);
}

TEST(FmArctanTest, SpecialValuesFollowTheLibrary) {
  const float inf = std::numeric_limits<float>::infinity();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const struct {
    float y, x;
  } cases[] = {
      {0.0f, 1.0f},  {-0.0f, 1.0f}, {0.0f, -1.0f}, {-0.0f, -1.0f}, {0.0f, 0.0f},
      {-0.0f, -0.0f}, {1.0f, 0.0f}, {-1.0f, -0.0f}, {inf, 1.0f},   {1.0f, -inf},
      {-inf, inf},   {inf, -inf},  {nan, 1.0f},    {1.0f, nan},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "y=" << c.y << " x=" << c.x);
    const float want = std::atan2(c.y, c.x);
    const float got = FM_atan2(c.y, c.x);
    if (std::isnan(want)) {
      EXPECT_TRUE(std::isnan(got));
    } else {
      EXPECT_EQ(got, want);
      EXPECT_EQ(std::signbit(got), std::signbit(want));
    }
  }
}

}  // namespace
