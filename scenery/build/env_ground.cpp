// The height of the legacy tile's mesh under a local point while the tile is being read: the cell
// and triangle holding the point, found from the caller's hint by a bounded walk and a search of
// the cells around, and the height of that triangle's plane there.
#include <algorithm>
#include <cmath>

#include "aircraft/airfoils/airfoils.h"
#include "core/alert.h"
#include "core/region_test.h"
#include "scenery/build/env_grids.h"

namespace {

// The walk's cell before its first pass: no cell.
constexpr int kEnvNoCell = -999;
// A triangle whose doubled area seen from above is under this (square metres) has no plane.
constexpr float kEnvMinRun = 1.0f;

const float* env_v(int i, int j) { return plane_xyz7[i][j]; }

// Whether (x, z) lies on the inner side of the directed edge a -> b, or on it.
bool env_edge(const float* a, const float* b, float x, float z) {
  return inside_cw_reg(a[0], a[2], b[0], b[2], x, z);
}

// Triangle 0 (south-west half) and 1 (north-east half) of cell (i, j); with `relaxed`, the edges
// on the grid's outer border accept points beyond them.
bool env_in_tri0(int i, int j, float x, float z, bool relaxed) {
  return ((relaxed && i == 0) || env_edge(env_v(i, j), env_v(i, j + 1), x, z)) &&
         env_edge(env_v(i, j + 1), env_v(i + 1, j), x, z) &&
         ((relaxed && j == 0) || env_edge(env_v(i + 1, j), env_v(i, j), x, z));
}
bool env_in_tri1(int i, int j, float x, float z, bool relaxed, int imax, int jmax) {
  return ((relaxed && j == jmax - 1) || env_edge(env_v(i, j + 1), env_v(i + 1, j + 1), x, z)) &&
         ((relaxed && i == imax - 1) || env_edge(env_v(i + 1, j + 1), env_v(i + 1, j), x, z)) &&
         env_edge(env_v(i + 1, j), env_v(i, j + 1), x, z);
}

// One pass of the walk toward the point, one vertex at a time.
void env_walk_pass(int* i, int* j, float x, float z, int imax, int jmax) {
  while (env_v(*i, *j)[0] <= x && *i < imax - 1) ++*i;
  while (env_v(*i, *j)[0] >= x && *i > 0) --*i;
  while (env_v(*i, *j)[2] >= z && *j < jmax - 1) ++*j;
  while (env_v(*i, *j)[2] <= z && *j > 0) --*j;
}

}  // namespace

float find_local_y(float x, float z, int* ir, int* jr) {
  const int planet = ENV_planet();
  const int imax = file_imax[planet], jmax = file_jmax[planet];
  int i = std::clamp(*ir, 0, imax - 1);
  int j = std::clamp(*jr, 0, jmax - 1);
  int tri = -1;
  if (env_in_tri0(i, j, x, z, false))
    tri = 0;
  else if (env_in_tri1(i, j, x, z, false, imax, jmax))
    tri = 1;

  if (tri < 0) {
    // The walk settles, or swings between two cells, on any sound grid; a grid folded into a
    // cycle of three or more cells is damaged, and the bound ends it there.
    const int max_passes = imax + jmax + 2;
    int prev_i = kEnvNoCell, prev_j = kEnvNoCell;
    bool settled = false;
    for (int pass = 0; pass < max_passes; ++pass) {
      const int start_i = i, start_j = j;
      env_walk_pass(&i, &j, x, z, imax, jmax);
      if (i == prev_i && j == prev_j) {
        settled = true;
        break;
      }
      prev_i = start_i, prev_j = start_j;
    }
    if (!settled) {
      ENV_refuse("the ground-height walk does not settle on its grid");
      *ir = i, *jr = j;
      return env_v(i, j)[1];
    }
    const int ci = i, cj = j;
    for (int si = std::max(ci - 1, 0); tri < 0 && si <= std::min(ci + 1, imax - 1); ++si)
      for (int sj = std::max(cj - 1, 0); tri < 0 && sj <= std::min(cj + 1, jmax - 1); ++sj) {
        if (env_in_tri0(si, sj, x, z, true))
          tri = 0, i = si, j = sj;
        else if (env_in_tri1(si, sj, x, z, true, imax, jmax))
          tri = 1, i = si, j = sj;
      }
    if (tri < 0) tri = 0, i = ci, j = cj;  // the plane of the walk's cell, extended
  }

  const float* v1 = tri == 0 ? env_v(i, j) : env_v(i + 1, j + 1);
  const float* v2 = tri == 0 ? env_v(i + 1, j) : env_v(i, j + 1);
  const float* v3 = tri == 0 ? env_v(i, j + 1) : env_v(i + 1, j);
  const float dx12 = v2[0] - v1[0], dz12 = v2[2] - v1[2];
  const float dx13 = v3[0] - v1[0], dz13 = v3[2] - v1[2];
  const float runx = dx13 * dz12 - dx12 * dz13;
  const float runz = dz13 * dx12 - dz12 * dx13;
  if (std::fabs(runx) < kEnvMinRun || std::fabs(runz) < kEnvMinRun) return v1[1];
  const float dy12 = v2[1] - v1[1], dy13 = v3[1] - v1[1];
  const float rise_x = dy13 * dz12 - dy12 * dz13;
  const float rise_z = dy13 * dx12 - dy12 * dx13;
  *ir = i, *jr = j;
  const float y = (rise_x / runx) * (x - v1[0]) + v1[1] + (rise_z / runz) * (z - v1[2]);
  if (check_nan(y))
    __MACIBM_alert(0, "Nan value!", "", "", "", ALERT_FATAL, "io_env", __LINE__);
  return y;
}
