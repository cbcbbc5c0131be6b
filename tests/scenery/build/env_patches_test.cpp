// Patches of legacy tiles read whole through the spine: the layers' flags, the scene and
// height-test patches per block, the triangles, wet patches and the recorded seams.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "core/tex_refs.h"
#include "scenery/build/env_texturing.h"
#include "scenery/build/env_tile.h"
#include "scenery/build/region_edges.h"
#include "scenery/build/region_edges_internal.h"
#include "tests/scenery/build/env_fixture.h"

namespace {

using env_fixture::EnvTest;
using env_fixture::env_filed_items;

constexpr unsigned kDry = 0x01060406u;

class EnvPatchesTest : public EnvTest {
 protected:
  static envw_tile_struct tile_of(int planet, const std::vector<std::array<int, 3>>& marks) {
    envw_tile_struct t = flat_tile(33, -119, 100, planet);
    for (const auto& m : marks) ENVW_vertex(t, m[0], m[1]).terrain = ENVW_terrain_code(m[2]);
    return t;
  }
  static const xlay_struct* layer_of(int tex, int bor) {
    for (const xlay_struct& l : xdeg[0][0].tex_layers)
      if (l.plane_tex_ref == tex && l.plane_bor_ref == bor) return &l;
    return nullptr;
  }
};

TEST_F(EnvPatchesTest, OneTextureGivesAHundredBlocksOfSixHundredTriangles) {
  ASSERT_EQ(read(tile_of(0, {})), 1);
  const int a = door->refs.at("terrain:farmland0_000.png");
  const xlay_struct* l = layer_of(a, 0);
  ASSERT_NE(l, nullptr);
  EXPECT_EQ(l->alpha_blnd, 0);
  EXPECT_EQ(l->poly_offset, 0);
  EXPECT_EQ(l->on_sectional, 1);
  EXPECT_EQ(l->before_airports, 1);
  EXPECT_NE(l->dl_group, nullptr);
  EXPECT_EQ(env_filed_items(l->scene_buckets).size(), 100u);
  const auto ytest = env_filed_items(xdeg[0][0].ytest_buckets);
  ASSERT_EQ(ytest.size(), 100u);
  for (const ytest_patch_struct* y : ytest) {
    EXPECT_EQ(y->patch_surface, kDry);
    EXPECT_EQ(y->ytest_pol.size(), 600u);
    for (const ytest_pol_struct& p : y->ytest_pol) {
      ASSERT_EQ(p.geo.size(), 3u);
      // Clockwise seen from above: with x east and z south, the cross product's y is negative.
      const float ax = p.geo[1].xyz[0] - p.geo[0].xyz[0], az = p.geo[1].xyz[2] - p.geo[0].xyz[2];
      const float bx = p.geo[2].xyz[0] - p.geo[0].xyz[0], bz = p.geo[2].xyz[2] - p.geo[0].xyz[2];
      EXPECT_LT(az * bx - ax * bz, 0.0f);
      EXPECT_GE(p.geo[0].xyz[1], y->min_y);
      EXPECT_LE(p.geo[0].xyz[1], y->max_y);
    }
  }
  // The water layer stands first with nothing in it.
  EXPECT_EQ(xdeg[0][0].tex_layers.front().project_texes, 1);
  EXPECT_TRUE(xdeg[0][0].tex_layers.front().scene_buckets.Empty());
}

TEST_F(EnvPatchesTest, WaterMakesItsPatchWetAndBordersFileNoHeightTest) {
  ASSERT_EQ(read(tile_of(0, {{3, 4, 15}})), 1);
  const int a = door->refs.at("terrain:farmland0_000.png");
  const int ab = door->refs.at("terrain:farmland0_000_C.png");
  const xlay_struct* bordered = layer_of(a, ab);
  ASSERT_NE(bordered, nullptr);
  EXPECT_EQ(bordered->alpha_blnd, 1);
  EXPECT_EQ(bordered->poly_offset, 1);
  EXPECT_EQ(bordered->has_border_mask, 1);
  EXPECT_EQ(env_filed_items(bordered->scene_buckets).size(), 1u);
  const xlay_struct* water = layer_of(WTEX_REF_SEA, 0);
  ASSERT_NE(water, nullptr);
  EXPECT_EQ(water->project_texes, 1);
  // Block (0, 0) of the water layer: the four cells around the water vertex take water as
  // their bottom layer, and the water cell makes it wet.
  const auto ytest = env_filed_items(xdeg[0][0].ytest_buckets);
  int wet = 0;
  for (const ytest_patch_struct* y : ytest)
    if (y->patch_surface == 0xFFFFFFFFu) {
      ++wet;
      EXPECT_EQ(y->ytest_pol.size(), 8u);
    }
  EXPECT_EQ(wet, 1);
  EXPECT_EQ(ytest.size(), 101u);  // 100 of the land use, one of water, none of the border
}

TEST_F(EnvPatchesTest, EdgesAreRecordedForTheTilesReadLater) {
  ASSERT_EQ(read(tile_of(0, {})), 1);
  const edge_struct& e = REGION_edge(0, 0);
  // Every vertex of the east column appears, once per triangle using it.
  std::set<float> east_z, north_x;
  for (const d3_struct& g : e.rgt_edge_geo) east_z.insert(g.xyz[2]);
  for (const d3_struct& g : e.top_edge_geo) north_x.insert(g.xyz[0]);
  EXPECT_EQ(east_z.size(), 201u);
  EXPECT_EQ(north_x.size(), 151u);
  EXPECT_EQ(e.rgt_edge_geo.size(), e.rgt_edge_nrm.size());
  bool corner_east = false, corner_north = false;
  for (const d3_struct& g : e.rgt_edge_geo)
    corner_east |= g.xyz[0] == plane_xyz7[150][200][0] && g.xyz[2] == plane_xyz7[150][200][2];
  for (const d3_struct& g : e.top_edge_geo)
    corner_north |= g.xyz[0] == plane_xyz7[150][200][0] && g.xyz[2] == plane_xyz7[150][200][2];
  EXPECT_TRUE(corner_east);
  EXPECT_TRUE(corner_north);
}

TEST_F(EnvPatchesTest, AMarsTileIsCutIntoSixteenBlocks) {
  env.planet = 1;
  ASSERT_EQ(read(tile_of(1, {})), 1);
  const int a = door->refs.at("terrain:farmland0_000.png");
  const xlay_struct* l = layer_of(a, 0);
  ASSERT_NE(l, nullptr);
  EXPECT_EQ(env_filed_items(l->scene_buckets).size(), 16u);
  const auto ytest = env_filed_items(xdeg[0][0].ytest_buckets);
  ASSERT_EQ(ytest.size(), 16u);
  for (const ytest_patch_struct* y : ytest) EXPECT_EQ(y->ytest_pol.size(), 512u);
  EXPECT_TRUE(door->calls_of("set_state").empty());
  env.planet = 0;
}

// A read textured and cut over part of the grid only (the fuzz target's form): blocks of the
// part's cells, the last one narrower, and its east and north edges where the part ends.
TEST_F(EnvPatchesTest, APartOfAMarsTileIsCutIntoBlocksOfThatPartOnly) {
  env.planet = 1;
  clear_degree(xdeg[0][0]);
  const std::string bytes = ENVW_write(tile_of(1, {}));
  ASSERT_EQ(ENV_read_tile_bytes_within(reinterpret_cast<const unsigned char*>(bytes.data()),
                                       static_cast<long>(bytes.size()), 33, 0, -119, 0, pkg,
                                       "part.env", 20, 5),
            1);
  const int a = door->refs.at("terrain:farmland0_000.png");
  const xlay_struct* l = layer_of(a, 0);
  ASSERT_NE(l, nullptr);
  // Cells 0..15 and 16..19 west to east, 0..4 south to north: two blocks, of 16 x 5 and 4 x 5
  // cells, two triangles each.
  EXPECT_EQ(env_filed_items(l->scene_buckets).size(), 2u);
  // Every triangle's corner is a vertex of the part.
  std::set<std::pair<float, float>> part;
  for (int i = 0; i <= 20; ++i)
    for (int j = 0; j <= 5; ++j) part.insert({plane_xyz7[i][j][0], plane_xyz7[i][j][2]});
  const auto ytest = env_filed_items(xdeg[0][0].ytest_buckets);
  std::multiset<size_t> triangles;
  for (const ytest_patch_struct* y : ytest) {
    triangles.insert(y->ytest_pol.size());
    for (const ytest_pol_struct& p : y->ytest_pol)
      for (const d3_struct& g : p.geo) EXPECT_EQ(part.count({g.xyz[0], g.xyz[2]}), 1u);
  }
  EXPECT_EQ(triangles, (std::multiset<size_t>{40u, 160u}));
  // The part's east column holds vertices j = 0..5, its north row i = 0..20.
  const edge_struct& e = REGION_edge(0, 0);
  std::set<float> east_z, north_x;
  for (const d3_struct& g : e.rgt_edge_geo) east_z.insert(g.xyz[2]);
  for (const d3_struct& g : e.top_edge_geo) north_x.insert(g.xyz[0]);
  EXPECT_EQ(east_z.size(), 6u);
  EXPECT_EQ(north_x.size(), 21u);
  env.planet = 0;
}

}  // namespace
