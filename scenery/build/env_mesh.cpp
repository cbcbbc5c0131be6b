// The legacy tile's terrain mesh in the working grids: each vertex placed in the region's local
// frame, laid on the elevation of a flattened airport, its west and south edges snapped onto the
// neighbours loaded before it; then the folds taken out of the interior, the city patterns marked
// in the land use and one unit normal computed per vertex.
#include <algorithm>

#include "core/alert.h"
#include "core/geo_convert.h"
#include "core/program.h"
#include "core/util.h"
#include "scenery/build/env_file.h"
#include "scenery/build/env_grids.h"
#include "scenery/build/region_airports.h"
#include "scenery/build/region_edges.h"
#include "scenery/build/scn_settings.h"

namespace {

constexpr float kEnvDefoldStepM = 10.0f;  // each de-folding step moves a vertex 10 m in x and z
// The rows the northmost land-use fix copies, on either planet.
constexpr int kEnvTopRowFrom = 199;
constexpr int kEnvTopRowTo = 200;

// True when the seam with the tile west (or south) applies to vertex (i, j).
bool env_on_seam(const env_mesh_tile_struct& t, int i, int j) {
  return (t.lon_os > 0 && i == 0) || (t.lat_os > 0 && j == 0);
}

// Snaps geo (and its normal) west first, then south; the south result wins at the corner.
void env_snap_seam(const env_mesh_tile_struct& t, int i, int j, d3_struct* geo, d3_struct* nrm) {
  if (t.lon_os > 0 && i == 0) handle_edge(t.lon_os, t.lat_os, geo, nrm, EDGE_SNAP_WEST);
  if (t.lat_os > 0 && j == 0) handle_edge(t.lon_os, t.lat_os, geo, nrm, EDGE_SNAP_SOUTH);
}

}  // namespace

bool ENV_vertex_pass(env_cursor_struct& cur, const env_mesh_tile_struct& t) {
  const int imax = file_imax[t.planet], jmax = file_jmax[t.planet];
  // The scenery editor shows every vertex at its file's height.
  const bool flatten = is_sim() && *SCN_settings().flat_airports != 0;
  for (int j = 0; j <= jmax; ++j) {
    for (int i = 0; i <= imax; ++i) {
      env_vertex_struct v;
      if (!ENV_read_vertex(cur, i, j, imax, jmax, t.lat_file, t.lon_file, &v)) {
        __MACIBM_alert(0, "Terrain lat/lon out of range!", t.env_path, "", "", ALERT_FATAL,
                       "io_env", __LINE__);
        return false;
      }
      int tex_polys = 0, i_into = 0, j_into = 0, rotation = 0;
      float(*st)[2] = color_st7[i][j][0];
      code_to_state(&land_use7[i][j], st, &tex_polys, &i_into, &j_into, &ter_body_id7[i][j],
                    &rotation, v.terrain);
      // A custom piece without a rotation shows unturned, never what an earlier tile left here.
      if (rotation == 0 && land_use7[i][j] >= ENV_LU_CUSTOM) {
        if (tex_polys < 0 || i_into < 0 || j_into < 0) tex_polys = i_into = j_into = 0;
        ENV_piece_st(st, 4, tex_polys, i_into, j_into);
      }

      double x, y, z;
      xdob_xyz_with_latlonel(&x, &y, &z, v.lat, v.lon, v.ele);
      d3_struct geo{{static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)}};
      if (flatten) {
        const float elev = handle_airport(&geo, APT_GRID_QUERY);
        if (elev > 0.0f) {
          double lat, lon, ele;
          xdob_latlonel_with_xyz(&lat, &lon, &ele, geo.xyz[0], elev, geo.xyz[2]);
          float fx, fy, fz;
          xyz_with_latlonel(&fx, &fy, &fz, lat, lon, elev);
          geo.xyz[1] = fy;
        }
      }
      if (env_on_seam(t, i, j)) {
        d3_struct scratch{{0.0f, 0.0f, 0.0f}};
        env_snap_seam(t, i, j, &geo, &scratch);
      }
      std::copy(geo.xyz, geo.xyz + 3, plane_xyz7[i][j]);
      std::fill(plane_tex_ref7[i][j], plane_tex_ref7[i][j] + ENV_LAYERS, uint16_t(0));
      std::fill(plane_bor_ref7[i][j], plane_bor_ref7[i][j] + ENV_LAYERS, uint16_t(0));
    }
  }
  return true;
}

namespace {

// Moves P in 10 m steps while it lies on or beyond the line from A to B (seen from above) and
// short of B in x and past A in z: the fold between the two neighbours is opened. `sign` 1 works
// against the west and south neighbours, -1 against the east and north ones (mirrored tests).
void env_defold(float* P, const float* A, const float* B, float sign) {
  const float dx = B[0] - A[0], dz = B[2] - A[2];
  if (dx == 0.0f && dz == 0.0f) return;
  while ((P[0] - A[0]) * dz - (P[2] - A[2]) * dx <= 0.0f && sign * P[0] < sign * B[0] &&
         sign * P[2] > sign * A[2]) {
    P[0] += sign * kEnvDefoldStepM;
    P[2] -= sign * kEnvDefoldStepM;
  }
}

}  // namespace

void ENV_grid_fixes(int planet) {
  const int imax = file_imax[planet], jmax = file_jmax[planet];
  for (int i = 0; i <= imax; ++i) land_use7[i][kEnvTopRowTo] = land_use7[i][kEnvTopRowFrom];

  for (int j = 1; j < jmax - 1; ++j)
    for (int i = 1; i < imax - 1; ++i) {
      float* P = plane_xyz7[i][j];
      env_defold(P, plane_xyz7[i - 1][j], plane_xyz7[i][j - 1], 1.0f);
      env_defold(P, plane_xyz7[i + 1][j], plane_xyz7[i][j + 1], -1.0f);
    }

  if (planet != 0) return;
  for (int i = 0; i <= imax; ++i)
    for (int j = 0; j <= jmax; ++j)
      if (land_use7[i][j] == ENV_LU_TOWN) land_use7[i][j] = ENV_LU_CITY;
  for (int j = 0; j <= jmax; ++j)
    for (int i = 0; i <= imax; ++i) {
      if (land_use7[i][j] != ENV_LU_CITY) continue;
      const int im = std::max(i - 2, 0), ip = std::min(i + 2, imax);
      const int jm = std::max(j - 2, 0), jp = std::min(j + 2, jmax);
      bool dense = true;
      for (int a : {im, i, ip})
        for (int b : {jm, j, jp}) dense = dense && land_use7[a][b] >= ENV_LU_CITY;
      int use = ENV_LU_CITY;
      if (dense) use = ENV_LU_CITY_DENSE;
      if (i % 10 <= 3 && j % 10 <= 3) use = ENV_LU_CITY_GRID;
      if (i % 8 <= 1 && j % 8 <= 1) use = ENV_LU_CITY_CORE;
      land_use7[i][j] = static_cast<uint16_t>(use);
    }
}

void ENV_build_normals(const env_mesh_tile_struct& t) {
  const int imax = file_imax[t.planet], jmax = file_jmax[t.planet];
  for (int i = 0; i <= imax; ++i)
    for (int j = 0; j <= jmax; ++j) {
      const int im1 = std::max(i - 1, 0), ip1 = std::min(i + 1, imax);
      const int jm1 = std::max(j - 1, 0), jp1 = std::min(j + 1, jmax);
      float E[3], N[3];
      for (int k = 0; k < 3; ++k) {
        E[k] = plane_xyz7[ip1][j][k] - plane_xyz7[im1][j][k];
        N[k] = plane_xyz7[i][jp1][k] - plane_xyz7[i][jm1][k];
      }
      E[1] *= 2.0f;  // heights count double: the shading shows relief more strongly
      N[1] *= 2.0f;
      d3_struct nrm{{E[1] * N[2] - E[2] * N[1], E[2] * N[0] - E[0] * N[2],
                     E[0] * N[1] - E[1] * N[0]}};
      const float L = pythag(nrm.xyz[0], nrm.xyz[1], nrm.xyz[2]);
      if (L == 0.0f) {
        nrm = d3_struct{{0.0f, 1.0f, 0.0f}};
      } else {
        const float inv = 1.0f / L;
        for (float& c : nrm.xyz) c *= inv;
      }
      if (env_on_seam(t, i, j)) {
        d3_struct geo{{plane_xyz7[i][j][0], plane_xyz7[i][j][1], plane_xyz7[i][j][2]}};
        env_snap_seam(t, i, j, &geo, &nrm);
      }
      std::copy(nrm.xyz, nrm.xyz + 3, plane_nrm7[i][j]);
    }
}
