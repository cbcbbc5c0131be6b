// The generated open-water tile.
#include "scenery/build/region_default_tile.h"

#include <algorithm>
#include <cmath>

#include "core/atmosphere_struct.h"
#include "core/con_struct.h"
#include "core/geo_convert.h"
#include "core/hl_consts.h"
#include "core/hl_types.h"
#include "core/tex_refs.h"
#include "scenery/build/patch_dl.h"
#include "scenery/build/region_edges.h"
#include "scenery/build/scene_traits.h"
#include "scenery/build/tile_record.h"
#include "shell/xdl.h"

namespace {

// The bounds around the tile's corners and edge midpoints, metres.
constexpr float DEF_BOX_MARGIN_M = 100.0f;
// Levels of the tile's bucket trees.
constexpr unsigned DEF_BUCKET_LEVELS = 7;

// Converts in double at elevation 0 and narrows to float only at the end.
d3_struct def_position(float lat, float lon) {
  double x, y, z;
  xdob_xyz_with_latlonel(&x, &y, &z, lat, lon, 0.0);
  return {{static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)}};
}

// The sphere's normal in the local frame, leaning away from the region centre.
d3_struct def_normal(float lat, float lon, double lat_ctr_reg, double lon_ctr_reg) {
  // One degree east of the centre gives nx = sin(1 degree), about 0.017; a vertex north of the
  // centre gets a negative nz.
  const float nx = static_cast<float>(std::sin((lon - lon_ctr_reg) * con.degtorad));
  const float nz = static_cast<float>(-std::sin((lat - lat_ctr_reg) * con.degtorad));
  // Completes the vector to unit length; the floor at 0 keeps the root real should the two squares
  // exceed 1.
  const float ny = std::sqrt(std::max(0.0f, 1.0f - nx * nx - nz * nz));
  return {{nx, ny, nz}};
}

}  // namespace

// Sets up the layer and both bucket trees first, then makes the patches one by one: mesh and
// height-test polygons together, then the draw list, then the filing in the trees. Vertices on the
// west and south borders are snapped through handle_edge, which works from edges recorded earlier.
int make_DEF_file(int lat_file, int lat_os, int lon_file, int lon_os) {
  if (lon_os < 0 || lon_os >= 12 || lat_os < 0 || lat_os >= 8) return 0;
  xdeg_struct& deg = xdeg[lon_os][lat_os];
  const int pl = env.planet == 1 ? 1 : 0;
  const double lat_ctr_reg = env.lat_sou + lat_secs_os[pl];
  const double lon_ctr_reg = env.lon_wes + lon_secs_os[pl];

  float x1 = 9.9e9f, x2 = -9.9e9f, z1 = 9.9e9f, z2 = -9.9e9f;
  // A parallel is curved in the local frame, so the middle of the north or south edge can lie
  // beyond the line between its corners; that is why longitude is sampled at 0.5 as well.
  for (int dlat = 0; dlat <= 1; ++dlat)
    for (double dlon : {0.0, 0.5, 1.0}) {
      double x, y, z;
      xdob_xyz_with_latlonel(&x, &y, &z, lat_file + dlat, lon_file + dlon, 0.0);
      x1 = std::min(x1, static_cast<float>(x)), x2 = std::max(x2, static_cast<float>(x));
      z1 = std::min(z1, static_cast<float>(z)), z2 = std::max(z2, static_cast<float>(z));
    }
  const Point2 box_lo(x1 - DEF_BOX_MARGIN_M, z1 - DEF_BOX_MARGIN_M);
  const Point2 box_hi(x2 + DEF_BOX_MARGIN_M, z2 + DEF_BOX_MARGIN_M);

  // This reference is used to the end of the function, so no other layer may be added to
  // tex_layers meanwhile: growth could move the layers and leave it dangling.
  xlay_struct& water = deg.tex_layers.emplace_back();
  water.plane_tex_ref = WTEX_REF_SEA;
  water.on_sectional = 1;
  water.before_airports = 1;
  water.project_texes = 1;
  water.dl_group = xdl_allocate_group(0, 0);
  water.scene_buckets.Reset(DEF_BUCKET_LEVELS, box_lo, box_hi, 0);
  deg.ytest_buckets.Reset(DEF_BUCKET_LEVELS, box_lo, box_hi, 1);

  // The two triangles of cell (I, J) as grid offsets, in their vertex order.
  static constexpr int tri_corner[2][3][2] = {{{0, 0}, {0, 1}, {1, 1}}, {{0, 0}, {1, 1}, {1, 0}}};

  for (int pi = 0; pi < DEF_COLUMNS; pi += DEF_PATCH_CELLS)
    for (int pj = 0; pj < DEF_ROWS; pj += DEF_PATCH_CELLS) {
      auto* patch = new scene_patch_struct{};
      patch->dis_near_sqr = patch->dis_far_sqr = -1.0f;
      // The box starts inside out, so the first vertex sets both its minima and maxima. The null
      // at the end leaves no ready list, so UTIL_build_DL builds from the runs.
      patch->temp = new scene_patch_struct_temp{
          {}, 9.9e9f, 9.9e9f, 9.9e9f, -9.9e9f, -9.9e9f, -9.9e9f, nullptr};
      scene_patch_struct_temp& build = *patch->temp;
      auto* ytest = new ytest_patch_struct{};
      ytest->patch_surface = DEF_WET_SURFACE;
      // Two triangles for each of 4 x 4 cells make 32 runs.
      build.scene_pol.reserve(2 * DEF_PATCH_CELLS * DEF_PATCH_CELLS);
      ytest->ytest_pol.reserve(2 * DEF_PATCH_CELLS * DEF_PATCH_CELLS);

      for (int i = 0; i < DEF_PATCH_CELLS; ++i)
        for (int j = 0; j < DEF_PATCH_CELLS; ++j)
          for (const auto& tri : tri_corner) {
            // Each triangle is a run of its own with three positions and three normals and no
            // other list. All runs thus share one layout, as run_matches demands, and a patch
            // comes to 96 vertices and 32 triangles.
            scene_pol_struct pol;
            pol.pol_type = 4;
            ytest_pol_struct ypol;
            for (const auto& corner : tri) {
              // The corner offset lets the last cell reach the far border: pi = 28, i = 3 and
              // offset 1 give I = 32. Neighbouring triangles compute their shared vertices anew,
              // so handle_edge sees the same border point more than once.
              const int I = pi + i + corner[0], J = pj + j + corner[1];
              // J = 10 of 40 rows lies 0.25 degrees north of the tile's south edge.
              const float lat = static_cast<float>(lat_file) + static_cast<float>(J) / DEF_ROWS;
              const float lon = static_cast<float>(lon_file) + static_cast<float>(I) / DEF_COLUMNS;
              d3_struct geo = def_position(lat, lon);
              const d3_struct nrm = def_normal(lat, lon, lat_ctr_reg, lon_ctr_reg);
              d3_struct edge_nrm = nrm;
              // The north-east corner, I = 32 and J = 40, lies on both borders and is recorded for
              // each.
              if (I == DEF_COLUMNS) handle_edge(lon_os, lat_os, &geo, &edge_nrm, EDGE_RECORD_EAST);
              if (J == DEF_ROWS) handle_edge(lon_os, lat_os, &geo, &edge_nrm, EDGE_RECORD_NORTH);
              // A snap takes the neighbour's position; the vertex keeps its own normal, so the
              // snap writes its normal into a scratch copy.
              if (lon_os > 0 && I == 0) handle_edge(lon_os, lat_os, &geo, &edge_nrm, EDGE_SNAP_WEST);
              // Tiles with lat_os 0 have no neighbour to the south in the grid, so their south
              // border stays as computed. At I = 0, J = 0 this snap comes after the western one.
              if (lat_os > 0 && J == 0)
                handle_edge(lon_os, lat_os, &geo, &edge_nrm, EDGE_SNAP_SOUTH);
              // From here on the position is the snapped one, and the drawn triangle, the
              // height-test triangle and the box all take it, so the water seen and the water
              // tested coincide.
              pol.geo.push_back(geo);
              pol.nrm.push_back(nrm);
              ypol.geo.push_back(geo);
              build.min_x = std::min(build.min_x, geo.xyz[0]);
              build.min_y = std::min(build.min_y, geo.xyz[1]);
              build.min_z = std::min(build.min_z, geo.xyz[2]);
              build.max_x = std::max(build.max_x, geo.xyz[0]);
              build.max_y = std::max(build.max_y, geo.xyz[1]);
              build.max_z = std::max(build.max_z, geo.xyz[2]);
            }
            build.scene_pol.push_back(std::move(pol));
            ytest->ytest_pol.push_back(std::move(ypol));
          }

      // Has to come before UTIL_build_DL, which frees the data that build refers to.
      ytest->min_x = build.min_x, ytest->min_y = build.min_y, ytest->min_z = build.min_z;
      ytest->max_x = build.max_x, ytest->max_y = build.max_y, ytest->max_z = build.max_z;
      deg.ytest_buckets.Insert(ytest);
      // Run before the insertion, so the patch enters the tree with its sphere and draw list set.
      UTIL_build_DL(&water, patch);
      water.scene_buckets.Insert(patch);
    }
  return 1;
}
