// The terrain triangle search: heights on a known plane, the cache's widening steps as counted
// by the frame statistics, tile clears, the region margin, the sea-level sphere and the water
// tests.
#include "flightmodel/contact/terrain_lookup.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "core/geo_convert.h"
#include "core/patch_struct.h"
#include "flightmodel/contact/terrain_query.h"
#include "scenery/build/xdeg_struct.h"
#include "tests/flightmodel/terrain_fixture.h"

namespace {

using terrain_fixture::TerrainTest;

constexpr int TLT_MAP = 10;    // map and camera: plain terrain, no own-aircraft surfaces
constexpr int TLT_SCENE = 26;  // scenery building

// y = 100 + 0.05 x - 0.02 z over a 10 km tile of 500 m cells, 4 x 4 cells per patch.
terrain_tile_def tlt_sloped_tile() {
  terrain_tile_def t;
  t.height = TERRAIN_plane(100.0f, 0.05f, -0.02f);
  return t;
}

float tlt_plane(float x, float z) { return 100.0f + 0.05f * x - 0.02f * z; }

TEST_F(TerrainTest, HeightsOnAPlaneTile) {
  TERRAIN_build_tile(tlt_sloped_tile());
  const struct {
    const char* name;
    float x, z;
  } points[] = {
      {"origin vertex", 0, 0},          {"vertex", 1500, -2000},
      {"cell edge", 250, 0},            {"cell edge along z", 500, 1250},
      {"shared diagonal", 250, 250},    {"diagonal of another cell", -1750, 3250},
      {"patch corner", 2000, 2000},     {"inside", 1234.5f, -3210.25f},
      {"near the tile corner", -4999, 4999}, {"east edge", 4999.5f, -17},
  };
  for (const auto& p : points) {
    SCOPED_TRACE(p.name);
    EXPECT_NEAR(return_terrain_y(p.x, p.z, TLT_MAP), tlt_plane(p.x, p.z), 1e-3);
    EXPECT_NEAR(env.terrain_nrm[0], -0.05f, 1e-6);
    EXPECT_NEAR(env.terrain_nrm[1], std::sqrt(1.0f - 0.0025f - 0.0004f), 1e-6);
    EXPECT_NEAR(env.terrain_nrm[2], 0.02f, 1e-6);
    EXPECT_EQ(env.terrain_vel[0], 0.0f);
  }
}

// Each row starts from the state the rows before it left and names the one counter it adds.
TEST_F(TerrainTest, CacheStepsAreCounted) {
  TERRAIN_build_tile(tlt_sloped_tile());
  enum counter { INS, FAS, SLO };
  const struct {
    const char* name;
    float x, z;
    counter want;
  } rows[] = {
      {"first query of the slot", 300, 100, SLO},
      {"same point again", 300, 100, INS},
      {"other triangle of the cell", 100, 300, FAS},
      {"neighbouring patch of the tile", 2100, 100, SLO},
      {"back in the first patch, another cell", 700, 900, SLO},
      {"same cell again", 900, 700, FAS},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    zero_counters();
    ASSERT_EQ(find_terrain_poly(r.x, r.z, TLT_MAP), 1);
    EXPECT_EQ(ren.num_ins_finds, r.want == INS ? 1 : 0);
    EXPECT_EQ(ren.num_fas_finds, r.want == FAS ? 1 : 0);
    EXPECT_EQ(ren.num_slo_finds, r.want == SLO ? 1 : 0);
    EXPECT_EQ(ren.num_rwy_finds, 0);
    EXPECT_EQ(ren.is_set[TLT_MAP], 1);
    EXPECT_EQ(ren.is_wet[TLT_MAP], 0);
  }
}

TEST_F(TerrainTest, SharedEdgeFoundInTheCachedTriangleFirst) {
  TERRAIN_build_tile(tlt_sloped_tile());
  for (const auto& first : {std::pair<float, float>{300, 100}, {100, 300}}) {
    ASSERT_EQ(find_terrain_poly(first.first, first.second, TLT_MAP), 1);
    d3_struct* cached = ren.i_geo0[TLT_MAP];
    d3_struct* cached2 = ren.i_geo2[TLT_MAP];
    zero_counters();
    ASSERT_EQ(find_terrain_poly(250, 250, TLT_MAP), 1);
    EXPECT_EQ(ren.num_ins_finds, 1);
    EXPECT_EQ(ren.i_geo0[TLT_MAP], cached);
    EXPECT_EQ(ren.i_geo2[TLT_MAP], cached2);
  }
}

TEST_F(TerrainTest, TriangleWithTwoEqualVerticesContainsNothing) {
  ytest_patch_struct patch{};
  patch.ytest_pol.resize(1);
  d3_struct a{{0, 0, 0}}, b{{100, 0, 0}}, c{{100, 0, 100}};
  EXPECT_EQ(find_in_tri(0, 0, &patch, &patch.ytest_pol[0], &a, &b, &c, 90, 10, TLT_MAP), 1);
  clear_terrain_cache();
  const struct {
    const char* name;
    d3_struct *g0, *g1, *g2;
  } degenerate[] = {{"first two equal", &a, &a, &c}, {"last two equal", &a, &b, &b},
                    {"first and last equal", &a, &b, &a}, {"all equal", &b, &b, &b}};
  for (const auto& d : degenerate) {
    SCOPED_TRACE(d.name);
    for (const auto& p : {std::pair<float, float>{90, 10}, {100, 0}, {50, 0}, {0, 0}})
      EXPECT_EQ(find_in_tri(0, 0, &patch, &patch.ytest_pol[0], d.g0, d.g1, d.g2, p.first,
                            p.second, TLT_MAP),
                0);
  }
  EXPECT_EQ(ren.is_set[TLT_MAP], 0);
  // Null parts find nothing.
  EXPECT_EQ(find_in_tri(0, 0, nullptr, &patch.ytest_pol[0], &a, &b, &c, 90, 10, TLT_MAP), 0);
  EXPECT_EQ(find_in_tri(0, 0, &patch, nullptr, &a, &b, &c, 90, 10, TLT_MAP), 0);
  EXPECT_EQ(find_in_tri(0, 0, &patch, &patch.ytest_pol[0], &a, nullptr, &c, 90, 10, TLT_MAP), 0);
  EXPECT_EQ(find_in_pol(0, 0, &patch, nullptr, 90, 10, TLT_MAP), 0);
  EXPECT_EQ(find_in_pat(0, 0, nullptr, 90, 10, TLT_MAP), 0);
}

// A tile cleared under a slot: the slot reset keeps it from the freed patches (the address
// sanitizer checks), and the next query finds the rebuilt tile through the region search.
TEST_F(TerrainTest, QueryAfterTileClearAndRebuild) {
  terrain_tile_def east = tlt_sloped_tile();
  east.lon = 1;
  east.x1 = 5000, east.x2 = 15000;
  TERRAIN_build_tile(tlt_sloped_tile());
  TERRAIN_build_tile(east);
  ASSERT_EQ(find_terrain_poly(6000, 100, TLT_SCENE), 1);
  EXPECT_EQ(ren.i_lon[TLT_SCENE], 1);

  TERRAIN_clear_scene();
  EXPECT_EQ(find_terrain_poly(6000, 100, TLT_SCENE), 0);
  TERRAIN_build_tile(tlt_sloped_tile());
  TERRAIN_build_tile(east);
  zero_counters();
  ASSERT_EQ(find_terrain_poly(6000, 100, TLT_SCENE), 1);
  EXPECT_EQ(ren.num_slo_finds, 1);
  EXPECT_EQ(ren.i_lon[TLT_SCENE], 1);
  EXPECT_NEAR(return_terrain_y(6000, 100, TLT_SCENE), tlt_plane(6000, 100), 1e-3);

  // On the border of the two tiles the point is found in either, with the same height.
  for (float z : {-4000.0f, 0.0f, 250.0f, 3000.0f}) {
    SCOPED_TRACE(z);
    clear_terrain_cache();
    EXPECT_NEAR(return_terrain_y(5000, z, TLT_SCENE), tlt_plane(5000, z), 1e-3);
  }
}

TEST_F(TerrainTest, RegionMarginAndSeaLevelSphere) {
  const float sentinel[3] = {1.5f, 2.5f, 3.5f};
  const float edge_x = env.reg_x2_mtr - 2499.0f;
  for (float* f : {env.terrain_ctr, env.terrain_nrm, env.terrain_vel, env.terrain_nrm_CG})
    std::copy(sentinel, sentinel + 3, f);
  EXPECT_EQ(return_terrain_y(edge_x, 0, 0), 0.0f);
  EXPECT_EQ(return_terrain_y(0, env.reg_z1_mtr + 2499.0f, TLT_MAP), 0.0f);
  for (const float* f : {env.terrain_ctr, env.terrain_nrm, env.terrain_vel, env.terrain_nrm_CG})
    for (int k = 0; k < 3; ++k) EXPECT_EQ(f[k], sentinel[k]);

  // Exactly 2,500 m inside is queried: the sphere, far below the tangent plane out there.
  const float at_margin = env.reg_x2_mtr - 2500.0f;
  EXPECT_NEAR(return_terrain_y(at_margin, 0, TLT_MAP), y_with_xhz(at_margin, 0, 0), 1e-2);
  EXPECT_LT(return_terrain_y(at_margin, 0, TLT_MAP), -1000.0f);

  // Ten kilometres east with no tile: d^2 / 2R below the plane, normal up.
  EXPECT_NEAR(return_terrain_y(10000, 0, TLT_MAP), -7.84f, 0.01f);
  EXPECT_EQ(env.terrain_nrm[0], 0.0f);
  EXPECT_EQ(env.terrain_nrm[1], 1.0f);
  EXPECT_EQ(env.terrain_nrm[2], 0.0f);
  EXPECT_EQ(find_terrain_poly(10000, 0, TLT_MAP), 0);
}

TEST_F(TerrainTest, WaterTests) {
  terrain_tile_def land = tlt_sloped_tile();
  terrain_tile_def sea;
  sea.lon = 1, sea.x1 = 5000, sea.x2 = 15000, sea.surface = 0xFFFFFFFFu;
  TERRAIN_build_tile(land);
  TERRAIN_build_tile(sea);
  EXPECT_EQ(terrain_is_wet(100, 100, TLT_MAP), 0);
  EXPECT_EQ(terrain_is_wet(8000, 100, TLT_MAP), 1);
  EXPECT_EQ(terrain_is_wet(30000, 100, TLT_MAP), 1);                       // no tile
  EXPECT_EQ(terrain_is_wet(100, env.reg_z2_mtr - 2400.0f, TLT_MAP), 1);    // in the margin
  EXPECT_EQ(terrain_is_wet(std::numeric_limits<float>::quiet_NaN(), 100, TLT_MAP), 1);

  const struct {
    const char* name;
    double x;
    int carr, frig, obs, rwy;
    int want;
  } rows[] = {
      {"over land", 100, 0, 0, 0, 0, 0},        {"over water", 8000, 0, 0, 0, 0, 1},
      {"over the carrier", 8000, 1, 0, 0, 0, 0}, {"over the frigate", 8000, 0, 1, 0, 0, 0},
      {"on an object top", 8000, 0, 0, 1, 0, 0}, {"on a runway", 8000, 0, 0, 0, 1, 0},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    flt[0].dob_x = r.x;
    flt[0].dob_z = 100;
    env.over_carr = r.carr, env.over_frig = r.frig;
    env.over_obs_last = r.obs, env.over_rwy_last = r.rwy;
    EXPECT_EQ(wheels_are_wet(), r.want);
  }
}

TEST_F(TerrainTest, SlotResetZeroesEveryField) {
  ytest_patch_struct patch{};
  patch.ytest_pol.resize(1);
  d3_struct g{};
  for (int s = 0; s < REN_PROBE_SLOTS; ++s) {
    ren.is_set[s] = ren.is_wet[s] = 1;
    ren.i_lat[s] = ren.i_lon[s] = 3;
    ren.i_patch[s] = &patch;
    ren.i_pol[s] = &patch.ytest_pol[0];
    ren.i_geo0[s] = ren.i_geo1[s] = ren.i_geo2[s] = &g;
    ren.apt_wrl[s] = ren.rwy_wrl[s] = ren.rwy_geo[s] = ren.rwy_pol[s] = 7;
  }
  clear_terrain_cache();
  for (int s = 0; s < REN_PROBE_SLOTS; ++s) {
    SCOPED_TRACE(s);
    EXPECT_EQ(ren.is_set[s] | ren.is_wet[s], 0);
    EXPECT_EQ(ren.i_lat[s] | ren.i_lon[s], 0);
    EXPECT_EQ(ren.i_patch[s], nullptr);
    EXPECT_EQ(ren.i_pol[s], nullptr);
    EXPECT_EQ(ren.i_geo0[s], nullptr);
    EXPECT_EQ(ren.i_geo1[s], nullptr);
    EXPECT_EQ(ren.i_geo2[s], nullptr);
    EXPECT_EQ(ren.apt_wrl[s] | ren.rwy_wrl[s] | ren.rwy_geo[s] | ren.rwy_pol[s], 0);
  }
}

// Patches from outside: a list of 7 vertices holds two triangles and a stray vertex, which is
// never read as part of a third; a tile of no size; slots and points out of range.
TEST_F(TerrainTest, MalformedPatchesAndPoints) {
  auto& index = xdeg[0][0].ytest_buckets;
  index.Reset(7, Point2(-1000, -1000), Point2(1000, 1000), 1);
  auto* patch = new ytest_patch_struct();
  patch->min_x = patch->min_z = -1000, patch->max_x = patch->max_z = 1000;
  patch->ytest_pol.resize(1);
  auto& geo = patch->ytest_pol[0].geo;
  // Two triangles over x 0..100, z 0..100, then one stray vertex.
  for (const d3_struct& v : {d3_struct{{0, 5, 0}}, d3_struct{{100, 5, 0}}, d3_struct{{100, 5, 100}},
                             d3_struct{{0, 5, 0}}, d3_struct{{100, 5, 100}}, d3_struct{{0, 5, 100}},
                             d3_struct{{-500, 5, -500}}})
    geo.push_back(v);
  geo.shrink_to_fit();  // a read past the seventh vertex is outside the allocation
  index.Insert(patch);
  EXPECT_EQ(find_terrain_poly(50, 40, TLT_MAP), 1);
  EXPECT_EQ(find_terrain_poly(-300, -100, TLT_MAP), 0);

  // A tile of no size: every patch in cell 0, the root extent a single point.
  auto& flat = xdeg[1][0].ytest_buckets;
  flat.Reset(7, Point2(3000, 3000), Point2(3000, 3000), 1);
  auto* dot = new ytest_patch_struct();
  dot->min_x = dot->max_x = dot->min_z = dot->max_z = 3000;
  flat.Insert(dot);
  clear_terrain_cache();
  EXPECT_EQ(find_terrain_poly(3000, 3000, TLT_MAP), 0);

  const float inf = std::numeric_limits<float>::infinity();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  for (const auto& p : {std::pair<float, float>{nan, 0}, {0, nan}, {inf, 0}, {-inf, -inf}}) {
    EXPECT_EQ(find_terrain_poly(p.first, p.second, TLT_MAP), 0);
    EXPECT_EQ(return_terrain_y(p.first, p.second, TLT_MAP), 0.0f);
  }
  for (int bad : {-1, REN_PROBE_SLOTS, 100000}) {
    SCOPED_TRACE(bad);
    EXPECT_EQ(find_terrain_poly(50, 40, bad), 0);
    EXPECT_EQ(find_in_deg(0, 0, 50, 40, bad), 0);
  }
  EXPECT_EQ(find_in_deg(8, 0, 50, 40, TLT_MAP), 0);
  EXPECT_EQ(find_in_deg(0, 12, 50, 40, TLT_MAP), 0);
  EXPECT_EQ(find_in_deg(-1, 0, 50, 40, TLT_MAP), 0);
}

}  // namespace
