// Interpolation in the span-efficiency table.
#include "aircraft/oswald.h"

#include "core/util.h"

namespace {

// Upper index of the grid interval that brackets v: at least 1, at most the last index, so an
// input below the grid uses the first interval and one above it the last.
template <int N>
int upper_index(const float (&grid)[N], float v) {
  int i2 = 1;
  while (v > grid[i2] && i2 < N - 1) ++i2;
  return i2;
}

}  // namespace

float ret_e(float aspec, float washo, float sweep, float taper) {
  const int a2 = upper_index(oswald_aspect_grid, aspec);
  const int w2 = upper_index(oswald_washout_grid, washo);
  const int s2 = upper_index(oswald_sweep_grid, sweep);
  const int t2 = upper_index(oswald_taper_grid, taper);
  const int a1 = a2 - 1, w1 = w2 - 1, s1 = s2 - 1, t1 = t2 - 1;

  // interp holds each step within its two values, which is what makes out-of-grid inputs act
  // as the nearest grid end. Order: taper, sweep, washout, aspect ratio.
  float by_sweep[2][2][2];
  for (int a = 0; a < 2; ++a)
    for (int w = 0; w < 2; ++w)
      for (int s = 0; s < 2; ++s) {
        const float* row = oswald_e_table[a ? a2 : a1][w ? w2 : w1][s ? s2 : s1];
        by_sweep[a][w][s] =
            interp(oswald_taper_grid[t1], row[t1], oswald_taper_grid[t2], row[t2], taper);
      }
  float by_washout[2][2];
  for (int a = 0; a < 2; ++a)
    for (int w = 0; w < 2; ++w)
      by_washout[a][w] = interp(oswald_sweep_grid[s1], by_sweep[a][w][0], oswald_sweep_grid[s2],
                                by_sweep[a][w][1], sweep);
  float by_aspect[2];
  for (int a = 0; a < 2; ++a)
    by_aspect[a] = interp(oswald_washout_grid[w1], by_washout[a][0], oswald_washout_grid[w2],
                          by_washout[a][1], washo);
  return interp(oswald_aspect_grid[a1], by_aspect[0], oswald_aspect_grid[a2], by_aspect[1], aspec);
}
