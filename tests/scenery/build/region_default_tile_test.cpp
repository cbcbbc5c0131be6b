// The generated open-water tile: its layer, patches and wet height-test patches, the sphere its
// grid points lie on, its normals, and how its edges are recorded and snapped onto neighbours.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "core/con_struct.h"
#include "core/geo_convert.h"
#include "core/hl_types.h"
#include "scenery/build/region_default_tile.h"
#include "scenery/build/region_edges_internal.h"
#include "tests/scenery/build/region_fixture.h"

namespace {

using region_fixture::RegionTest;

// One vertex record of a draw list.
struct vertex_struct {
  d3_struct geo, nrm;
};

template <class T, class Traits>
std::vector<T> all_items(const XBuckets<T, Traits>& b) {
  std::vector<T> out;
  for (const auto& level : b.mItems)
    for (const auto& cell : level) out.insert(out.end(), cell.second.begin(), cell.second.end());
  return out;
}

// The vertex records of the tile's first layer in the order they were built (the tile not yet
// finished, so its draw lists are still in client memory).
std::vector<vertex_struct> tile_vertices(const xdeg_struct& d) {
  std::vector<scene_patch_struct*> patches = all_items(d.tex_layers.front().scene_buckets);
  std::sort(patches.begin(), patches.end(), [](const scene_patch_struct* a, const scene_patch_struct* b) {
    return a->patch_DL->geo_substart < b->patch_DL->geo_substart;
  });
  std::vector<vertex_struct> out;
  for (const scene_patch_struct* p : patches) {
    const xdl* dl = p->patch_DL;
    EXPECT_TRUE(dl->flags & XDL_NORMAL);
    const int stride = (dl->flags & XDL_TEX0 ? 8 : 0) + (dl->flags & XDL_TEX1 ? 8 : 0) +
                       (dl->flags & XDL_COLOR ? 4 : 0) + 12 + 12;
    const unsigned char* base = dl->group->geo_buffer->data();
    for (int at = dl->geo_substart; at < dl->geo_substop; at += stride) {
      vertex_struct v;
      std::memcpy(v.nrm.xyz, base + at + stride - 24, 12);
      std::memcpy(v.geo.xyz, base + at + stride - 12, 12);
      out.push_back(v);
    }
  }
  return out;
}

d3_struct local_of(double lat, double lon, double ele = 0.0) {
  double x, y, z;
  xdob_xyz_with_latlonel(&x, &y, &z, lat, lon, ele);
  return {{float(x), float(y), float(z)}};
}

bool same(const d3_struct& a, const d3_struct& b) {
  return a.xyz[0] == b.xyz[0] && a.xyz[1] == b.xyz[1] && a.xyz[2] == b.xyz[2];
}

TEST_F(RegionTest, DefaultTileIsOneWaterLayerOfWetPatches) {
  xdeg_struct& d = xdeg[0][0];
  EXPECT_EQ(make_DEF_file(33, 0, -119, 0), 1);
  ASSERT_EQ(d.tex_layers.size(), 1u);
  const xlay_struct& l = d.tex_layers.front();
  EXPECT_EQ(l.plane_tex_ref, 128);
  EXPECT_EQ(l.compo_tex_ref + l.night_tex_ref + l.plane_bor_ref, 0);
  EXPECT_EQ(l.on_sectional, 1);
  EXPECT_EQ(l.before_airports, 1);
  EXPECT_EQ(l.project_texes, 1);
  EXPECT_EQ(l.alpha_blnd + l.two_sided + l.composite_texes + l.has_night_lite +
                l.has_border_mask + l.zap_base_alpha + l.use_night_lite,
            0);
  EXPECT_EQ(l.poly_offset, 0);
  EXPECT_EQ(l.scene_buckets.GetLayerCount(), 7);
  EXPECT_EQ(l.scene_buckets.mMode, 0);
  EXPECT_EQ(d.ytest_buckets.GetLayerCount(), 7);
  EXPECT_EQ(d.ytest_buckets.mMode, 1);

  const auto patches = all_items(l.scene_buckets);
  ASSERT_EQ(patches.size(), 80u);
  for (const scene_patch_struct* p : patches) {
    EXPECT_TRUE(p->built);
    EXPECT_EQ(p->dis_near_sqr, -1.0f);
    EXPECT_EQ(p->dis_far_sqr, -1.0f);
    EXPECT_EQ(p->patch_DL->tri_count, 32 * 3);
  }
  const auto ytests = all_items(d.ytest_buckets);
  ASSERT_EQ(ytests.size(), 80u);
  for (const ytest_patch_struct* y : ytests) {
    EXPECT_EQ(y->patch_surface, 0xFFFFFFFFu);
    ASSERT_EQ(y->ytest_pol.size(), 32u);
    for (const ytest_pol_struct& pol : y->ytest_pol) {
      ASSERT_EQ(pol.geo.size(), 3u);
      for (const d3_struct& g : pol.geo) {
        EXPECT_GE(g.xyz[0], y->min_x);
        EXPECT_LE(g.xyz[2], y->max_z);
        // On the sphere at elevation 0 (to the float rounding of ~100 km coordinates).
        double lat, lon, ele;
        xdob_latlonel_with_xyz(&lat, &lon, &ele, g.xyz[0], g.xyz[1], g.xyz[2]);
        EXPECT_NEAR(ele, 0.0, 0.02);
        EXPECT_GE(lat, 33.0 - 1e-4);
        EXPECT_LE(lon, -118.0 + 1e-4);
      }
    }
  }
  // The tile's south-west corner is a grid point of the mesh.
  const d3_struct sw = local_of(33.0, -119.0);
  bool found = false;
  for (const ytest_patch_struct* y : ytests)
    for (const ytest_pol_struct& pol : y->ytest_pol)
      for (const d3_struct& g : pol.geo) found = found || same(g, sw);
  EXPECT_TRUE(found);

  // The first tile of the region snaps nothing; it records each triangle corner on its east
  // edge (41 points, 120 corners) and on its north edge (33 points, 96 corners).
  EXPECT_EQ(REGION_edge(0, 0).rgt_edge_geo.size(), 120u);
  EXPECT_EQ(REGION_edge(0, 0).rgt_edge_nrm.size(), 120u);
  EXPECT_EQ(REGION_edge(0, 0).top_edge_geo.size(), 96u);
  for (const d3_struct& g : REGION_edge(0, 0).rgt_edge_geo) {
    double lat, lon, ele;
    xdob_latlonel_with_xyz(&lat, &lon, &ele, g.xyz[0], g.xyz[1], g.xyz[2]);
    EXPECT_NEAR(lon, -118.0, 1e-6);
  }
  for (const vertex_struct& v : tile_vertices(d)) {
    double lat, lon, ele;
    xdob_latlonel_with_xyz(&lat, &lon, &ele, v.geo.xyz[0], v.geo.xyz[1], v.geo.xyz[2]);
    const float lat_grid = std::round((lat - 33.0) * 40.0) / 40.0 + 33.0;
    const float lon_grid = std::round((lon + 119.0) * 32.0) / 32.0 - 119.0;
    ASSERT_TRUE(same(v.geo, local_of(lat_grid, lon_grid))) << lat << " " << lon;
  }
}

// Normals are unit vectors leaning away from the region centre (34 N, 117.5 W), straight up at
// it: north of it they lean north (-z), east of it east (+x).
TEST_F(RegionTest, DefaultTileNormalsLeanAwayFromTheCentre) {
  make_DEF_file(34, 1, -118, 1);
  const d3_struct centre = local_of(34.0, -117.5);
  int at_centre = 0;
  for (const vertex_struct& v : tile_vertices(xdeg[1][1])) {
    const float* n = v.nrm.xyz;
    EXPECT_NEAR(n[0] * n[0] + n[1] * n[1] + n[2] * n[2], 1.0f, 1e-5f);
    if (same(v.geo, centre)) {
      ++at_centre;
      EXPECT_EQ(n[0], 0.0f);
      EXPECT_EQ(n[1], 1.0f);
      EXPECT_EQ(n[2], 0.0f);
      continue;
    }
    double lat, lon, ele;
    xdob_latlonel_with_xyz(&lat, &lon, &ele, v.geo.xyz[0], v.geo.xyz[1], v.geo.xyz[2]);
    EXPECT_EQ(n[0] > 0.0f, lon > -117.5 + 1e-6);
    EXPECT_EQ(n[0] < 0.0f, lon < -117.5 - 1e-6);
    EXPECT_EQ(n[2] < 0.0f, lat > 34.0 + 1e-6);
    // About a degree of lean per degree (~100 km) from the centre.
    EXPECT_NEAR(n[0], v.geo.xyz[0] / (con.planet_rad * std::cos(34.0 * M_PI / 180.0)), 0.004);
  }
  EXPECT_EQ(at_centre, 3);  // on the tile's south edge: a corner of three triangles
}

// A default tile east of a tile whose east edge was recorded with heights of its own takes
// those positions on its west edge but keeps its own normals.
TEST_F(RegionTest, DefaultTileTakesItsNeighboursEdgePositions) {
  make_DEF_file(33, 0, -118, 1);
  const std::vector<vertex_struct> alone = tile_vertices(xdeg[1][0]);
  region_fixture::clear_all_tiles();
  region_fixture::release_region_services();

  // The west tile's east edge at longitude -118, 7 m above the sea, with tilted normals.
  for (int J = 0; J <= 40; ++J) {
    d3_struct g = local_of(33.0f + J / 40.0f, -118.0, 7.0);
    d3_struct n = {{0.6f, 0.8f, 0.0f}};
    handle_edge(0, 0, &g, &n, EDGE_RECORD_EAST);
  }
  make_DEF_file(33, 0, -118, 1);
  const std::vector<vertex_struct> stitched = tile_vertices(xdeg[1][0]);
  ASSERT_EQ(stitched.size(), alone.size());
  int moved = 0;
  for (size_t k = 0; k < alone.size(); ++k) {
    EXPECT_TRUE(same(stitched[k].nrm, alone[k].nrm));
    if (same(stitched[k].geo, alone[k].geo)) continue;
    ++moved;
    double lat, lon, ele;
    xdob_latlonel_with_xyz(&lat, &lon, &ele, stitched[k].geo.xyz[0], stitched[k].geo.xyz[1],
                           stitched[k].geo.xyz[2]);
    EXPECT_NEAR(ele, 7.0, 0.02);
    EXPECT_NEAR(lon, -118.0, 1e-6);
  }
  EXPECT_EQ(moved, 120);  // every triangle corner of the west edge
}

// The corner I = 0, J = 0 of a tile with both neighbours is snapped west, then south, and keeps
// the south one; the corner I = 32, J = 0 is recorded for the east neighbour before its snap.
TEST_F(RegionTest, DefaultTileCornersSnapWestThenSouth) {
  const d3_struct up = {{0.0f, 1.0f, 0.0f}};
  for (int J = 0; J <= 40; ++J) {  // west neighbour's east edge, 3 m up
    d3_struct g = local_of(34.0f + J / 40.0f, -118.0, 3.0), n = up;
    handle_edge(0, 1, &g, &n, EDGE_RECORD_EAST);
  }
  for (int I = 0; I <= 32; ++I) {  // south neighbour's north edge, 5 m up
    d3_struct g = local_of(34.0, -118.0f + I / 32.0f, 5.0), n = up;
    handle_edge(1, 0, &g, &n, EDGE_RECORD_NORTH);
  }
  make_DEF_file(34, 1, -118, 1);
  const d3_struct sw = local_of(34.0, -118.0, 5.0), sw_west = local_of(34.0, -118.0, 3.0);
  int corners = 0;
  for (const vertex_struct& v : tile_vertices(xdeg[1][1])) {
    EXPECT_FALSE(same(v.geo, sw_west));
    corners += same(v.geo, sw);
  }
  EXPECT_EQ(corners, 2);  // the corner of cell (0, 0)'s two triangles

  // The south-east corner's recorded copy is the unsnapped point at sea level.
  const d3_struct se = local_of(34.0, -117.0);
  const auto& east = REGION_edge(1, 1).rgt_edge_geo;
  EXPECT_EQ(std::count_if(east.begin(), east.end(), [&](const d3_struct& g) { return same(g, se); }),
            1);
}

}  // namespace
