// The quad normal every emitter gives GL: unit length, outward for corners running clockwise seen
// from outside, and straight up for corners that span no area.
#include "core/quad_normal.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

TEST(QuadNormalTest, HandWorkedCasesAndDegenerateCorners) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct qn_case {
    const char* name;
    float p1[3], p2[3], p3[3];
    float want[3];
  };
  // (p3 - p2) x (p2 - p1) worked by hand: for the floor square p1 (0,0,0), p2 (0,0,1),
  // p3 (1,0,1), a = (1,0,0), b = (0,0,1), a x b = (0*1 - 0*0, 0*0 - 1*1, 1*0 - 0*0) = (0,-1,0).
  const qn_case cases[] = {
      {"floor, clockwise from below", {0, 0, 0}, {0, 0, 1}, {1, 0, 1}, {0, -1, 0}},
      {"floor, the other way round", {1, 0, 1}, {0, 0, 1}, {0, 0, 0}, {0, 1, 0}},
      // a = (0,3,0), b = (2,0,0): a x b = (0, 0, -6), length 6.
      {"wall of a 2 x 3 quad", {0, 0, 0}, {2, 0, 0}, {2, 3, 0}, {0, 0, -1}},
      {"coincident corners", {1, 2, 3}, {1, 2, 3}, {1, 2, 3}, {0, 1, 0}},
      {"corners in a line", {0, 0, 0}, {1, 1, 1}, {2, 2, 2}, {0, 1, 0}},
      {"a NaN corner", {0, 0, 0}, {nan, 0, 1}, {1, 0, 1}, {0, 1, 0}},
      {"corners past the float range", {-3e38f, 0, 0}, {3e38f, 0, 0}, {3e38f, 3e38f, 0},
       {0, 1, 0}},
  };
  for (const qn_case& c : cases) {
    SCOPED_TRACE(c.name);
    float n[3] = {9, 9, 9};
    quad_normal(c.p1, c.p2, c.p3, n);
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(n[k], c.want[k], 1e-6f) << k;
  }
}

TEST(QuadNormalTest, SlantedQuadIsUnitAndPerpendicular) {
  const float p1[3] = {0.3f, -1.2f, 4.0f}, p2[3] = {2.5f, 0.7f, 3.1f}, p3[3] = {1.9f, 3.3f, -0.4f};
  float n[3];
  quad_normal(p1, p2, p3, n);
  EXPECT_NEAR(n[0] * n[0] + n[1] * n[1] + n[2] * n[2], 1.0f, 1e-6f);
  const float e1[3] = {p2[0] - p1[0], p2[1] - p1[1], p2[2] - p1[2]};
  const float e2[3] = {p3[0] - p2[0], p3[1] - p2[1], p3[2] - p2[2]};
  EXPECT_NEAR(n[0] * e1[0] + n[1] * e1[1] + n[2] * e1[2], 0.0f, 1e-5f);
  EXPECT_NEAR(n[0] * e2[0] + n[1] * e2[1] + n[2] * e2[2], 0.0f, 1e-5f);
}

}  // namespace
