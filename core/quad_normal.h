// The unit normal of a quad (or triangle) from three of its corners, as every quad emitter gives
// it to GL: the normalised (p3 - p2) x (p2 - p1). Corners running clockwise seen from outside
// give the outward normal. Degenerate corners (coincident or in a line) and non-finite ones give
// (0, 1, 0), so no NaN reaches the lighting.
#pragma once
#include <cmath>

inline void quad_normal(const float* p1, const float* p2, const float* p3, float n[3]) {
  const float a[3] = {p3[0] - p2[0], p3[1] - p2[1], p3[2] - p2[2]};
  const float b[3] = {p2[0] - p1[0], p2[1] - p1[1], p2[2] - p1[2]};
  n[0] = a[1] * b[2] - a[2] * b[1];
  n[1] = a[2] * b[0] - a[0] * b[2];
  n[2] = a[0] * b[1] - a[1] * b[0];
  const float len = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
  if (len > 0.0f && std::isfinite(len)) {
    n[0] /= len;
    n[1] /= len;
    n[2] /= len;
  } else {
    n[0] = 0.0f;
    n[1] = 1.0f;
    n[2] = 0.0f;
  }
}
