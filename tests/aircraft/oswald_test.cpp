// The span-efficiency table and its interpolation.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "aircraft/oswald.h"

namespace {

// Checks the stored span-efficiency table against reference rows, and the lookup ret_e at points
// on, between and beyond the grid. The table test turns each row's aspect ratio, washout and sweep
// into indices with grid_index, then compares all its tapers; a second test bounds the whole
// table. The lookup test calls ret_e with plain values, and its expected results are worked out
// from the same reference entries.
template <int N>
int grid_index(const float (&grid)[N], float v) {
  // The comparison is exact, so a row has to name a grid value just as the grid holds it; anything
  // between two grid points gives -1, not the nearest index.
  for (int i = 0; i < N; ++i)
    if (grid[i] == v) return i;
  return -1;
}

TEST(OswaldTable, HoldsTheReferenceRowsExactly) {
  struct row {
    float aspect, washout, sweep;
    float e[OSWALD_TAPERS];
  };
  const row rows[] = {
      {1, 0, 0, {0.972f, 0.982f, 0.983f, 0.983f, 0.983f, 0.983f, 0.983f, 0.983f}},
      {5, 0, -40, {0.802f, 0.881f, 0.919f, 0.942f, 0.957f, 0.967f, 0.980f, 0.988f}},
      {5, 0, -25, {0.854f, 0.927f, 0.955f, 0.971f, 0.980f, 0.986f, 0.992f, 0.994f}},
      {5, 0, 0, {0.911f, 0.968f, 0.984f, 0.991f, 0.994f, 0.994f, 0.993f, 0.986f}},
      {5, 0, 25, {0.941f, 0.987f, 0.994f, 0.995f, 0.992f, 0.988f, 0.979f, 0.963f}},
      {5, 0, 40, {0.950f, 0.993f, 0.995f, 0.991f, 0.984f, 0.976f, 0.959f, 0.932f}},
      {5, 0, 70, {0.930f, 0.990f, 0.983f, 0.959f, 0.932f, 0.904f, 0.852f, 0.787f}},
      {10, 0, 0, {0.864f, 0.947f, 0.978f, 0.991f, 0.996f, 0.995f, 0.986f, 0.964f}},
      {10, 2, 25, {0.877f, 0.957f, 0.985f, 0.995f, 0.997f, 0.993f, 0.979f, 0.950f}},
      {10, 5, 25, {0.820f, 0.902f, 0.943f, 0.968f, 0.983f, 0.992f, 1.000f, 0.996f}},
      {25, 0, 0, {0.805f, 0.908f, 0.958f, 0.978f, 0.982f, 0.975f, 0.947f, 0.893f}},
      {60, 0, 0, {0.766f, 0.878f, 0.935f, 0.954f, 0.951f, 0.934f, 0.882f, 0.801f}},
      {60, 5, -40, {0.505f, 0.582f, 0.650f, 0.710f, 0.762f, 0.804f, 0.866f, 0.909f}},
  };
  for (const row& r : rows) {
    char name[64];
    std::snprintf(name, sizeof name, "AR %g washout %g sweep %g", r.aspect, r.washout, r.sweep);
    SCOPED_TRACE(name);
    const int a = grid_index(oswald_aspect_grid, r.aspect);
    const int w = grid_index(oswald_washout_grid, r.washout);
    const int s = grid_index(oswald_sweep_grid, r.sweep);
    // These stop the test at once, because an index of -1 would read outside the table in the loop
    // below.
    ASSERT_GE(a, 0);
    ASSERT_GE(w, 0);
    ASSERT_GE(s, 0);
    for (int t = 0; t < OSWALD_TAPERS; ++t) EXPECT_EQ(oswald_e_table[a][w][s][t], r.e[t]) << "taper " << t;
  }
}

TEST(OswaldTable, EveryValueLiesWithinRange) {
  for (int a = 0; a < OSWALD_ASPECTS; ++a)
    for (int w = 0; w < OSWALD_WASHOUTS; ++w)
      for (int s = 0; s < OSWALD_SWEEPS; ++s)
        for (int t = 0; t < OSWALD_TAPERS; ++t) {
          const float e = oswald_e_table[a][w][s][t];
          // The limits are the extremes of the reference rows above: 0.505 at aspect ratio 60,
          // washout 5, sweep -40, and 1.000 at aspect ratio 10, washout 5, sweep 25.
          EXPECT_TRUE(e >= 0.505f && e <= 1.000f) << a << " " << w << " " << s << " " << t << ": " << e;
        }
}

// Expected values are reference-row entries or hand interpolations between them.
TEST(RetE, InterpolatesAndHoldsInputsToTheGrid) {
  struct row {
    const char* what;
    float aspect, washout, sweep, taper;
    float e;
  };
  // At aspect ratio 7.5 and taper 0.05, the taper step gives 0.9395 for aspect ratio 5 (0.911 and
  // 0.968) and 0.9055 for 10 (0.864 and 0.947); their mean is 0.9225.
  const row rows[] = {
      {"grid point", 5, 0, 0, 0.4f, 0.994f},
      {"grid point with washout", 10, 2, 25, 0.3f, 0.995f},
      {"aspect ratio above the grid", 100, 0, 0, 0.3f, 0.954f},
      {"last aspect ratio", 60, 0, 0, 0.3f, 0.954f},
      {"aspect ratio below the grid", 0.5f, 0, 0, 0, 0.972f},
      {"first aspect ratio", 1, 0, 0, 0, 0.972f},
      {"negative washout", 5, -3, 0, 0.4f, 0.994f},
      {"negative washout, aspect ratio 10", 10, -4, 0, 0.3f, 0.991f},
      {"halfway in aspect ratio", 7.5f, 0, 0, 0, 0.8875f},
      {"a fifth of the way in aspect ratio", 6, 0, 0, 1, 0.9816f},
      {"halfway in sweep", 5, 0, -32.5f, 0, 0.828f},
      {"halfway in washout", 10, 3.5f, 25, 0.3f, 0.9815f},
      {"halfway in aspect ratio and taper", 7.5f, 0, 0, 0.05f, 0.9225f},
      {"taper above 1", 5, 0, 0, 1.5f, 0.986f},
      {"sweep beyond 70", 5, 0, 85, 1, 0.787f},
      {"sweep beyond -40", 5, 0, -60, 0, 0.802f},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.what);
    // The tolerance covers float rounding in the interpolation yet stays far below 0.001, the last
    // digit of the reference entries.
    EXPECT_NEAR(ret_e(r.aspect, r.washout, r.sweep, r.taper), r.e, 2e-6f);
  }
}

}  // namespace
