// The surface query: runways of the local airport with their cell grid and cached segment, the
// Mars arresting catch, ship decks, object tops, network terrain, the bumps under the user's
// wheels, the per-frame reset of the surface findings, and malformed input.
#include "flightmodel/contact/terrain_query.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "core/geo_convert.h"
#include "core/patch_struct.h"
#include "scenery/build/xdeg_struct.h"
#include "tests/flightmodel/terrain_fixture.h"

namespace {

using terrain_fixture::TerrainTest;

constexpr int TQT_CG = 0;     // the user's centre of gravity
constexpr int TQT_MAP = 10;   // plain terrain
constexpr int TQT_TYRE = 82;  // the user's first tyre
constexpr float TQT_MESH_Y = 49.5f;

// Flat ground at 49.5 m and a north-south runway at 50 m, 2 km long and 40 m wide, centred on the
// origin; end 0 is the south end.
class RunwayTest : public TerrainTest {
 protected:
  void SetUp() override {
    TerrainTest::SetUp();
    terrain_tile_def t;
    t.height = TERRAIN_plane(TQT_MESH_Y, 0, 0);
    TERRAIN_build_tile(t);
    rwy.y0 = 50.0f;
    TERRAIN_add_airport({rwy});
  }
  terrain_runway_def rwy;
};

// (i, j) of the runway grid for a point of the airport box.
std::pair<int, int> tqt_cell(float x, float z) {
  const auto f = [](float v, float lo, float hi) {
    return lo == hi ? 499 : static_cast<int>((v - lo) * 999.0f / (hi - lo));
  };
  return {f(x, msc.loc_apt_min_x, msc.loc_apt_max_x), f(z, msc.loc_apt_min_z, msc.loc_apt_max_z)};
}

TEST_F(RunwayTest, PavedRunwayAboveTheMesh) {
  EXPECT_EQ(return_terrain_y(5, 0, TQT_TYRE), 50.0f);
  EXPECT_EQ(env.terrain_nrm[0], 0.0f);
  EXPECT_EQ(env.terrain_nrm[1], 1.0f);
  EXPECT_EQ(env.over_rwy_this, 1);
  EXPECT_EQ(env.surf_tex, 'q');
  EXPECT_EQ(env.roughness, 0.0f);
  // Other callers see the mesh.
  env.over_rwy_this = 0;
  EXPECT_NEAR(return_terrain_y(5, 0, TQT_MAP), TQT_MESH_Y, 1e-4);
  EXPECT_EQ(env.over_rwy_this, 0);
  // Off the runway, inside the airport box, an own slot reads the mesh too.
  EXPECT_NEAR(return_terrain_y(5, 1500, TQT_TYRE), TQT_MESH_Y, 1e-4);  // land without waves
}

TEST_F(RunwayTest, RoughRunwayRecordsItsSurface) {
  vec_apt[0].rwy[0].roughness = 0.5f;
  vec_apt[0].rwy[0].surf_tex = 'u';
  const float y = return_terrain_y(-3, 200, TQT_TYRE);
  EXPECT_EQ(env.roughness, 0.5f);
  EXPECT_EQ(env.surf_tex, 'u');
  // The roughness field is at most 0.08 m times the roughness, the 'u' pattern 0.04 m.
  EXPECT_NEAR(y, 50.0f, 0.5f * 0.08f + 0.04f);
  EXPECT_NE(y, 50.0f);
}

TEST_F(RunwayTest, SlopedRunwayFollowsItsSegment) {
  vec_apt.clear();
  vec_rwy_geo.clear();
  rwy.slope = 0.01f;  // rises 1 m per 100 m towards the north end
  TERRAIN_add_airport({rwy});
  // 900 m from the south end: 59 m, found in the segment between cross-sections 1 and 2.
  EXPECT_NEAR(return_terrain_y(5, 100, TQT_TYRE), 59.0f, 1e-3);
  EXPECT_EQ(ren.rwy_pol[TQT_TYRE], 2);
  EXPECT_GT(env.terrain_nrm[2], 0.0f);
  // A runway of exactly two cross-sections is one segment.
  vec_apt.clear();
  vec_rwy_geo.clear();
  rwy.sections = 2;
  TERRAIN_add_airport({rwy});
  clear_terrain_cache();
  EXPECT_NEAR(return_terrain_y(5, 100, TQT_TYRE), 59.0f, 1e-3);
  EXPECT_EQ(ren.rwy_pol[TQT_TYRE], 1);
}

TEST_F(RunwayTest, CellGridIsWorkedOutOncePerCell) {
  const auto [i, j] = tqt_cell(5, 0);
  ASSERT_EQ(msc.bucket_code[i][j], 0);
  zero_counters();
  return_terrain_y(5, 0, TQT_TYRE);
  EXPECT_EQ(msc.bucket_code[i][j], 2);
  EXPECT_EQ(ren.num_rwy_finds, 1);
  return_terrain_y(5.001f, 0.001f, TQT_TYRE);
  return_terrain_y(5, 0, 0);
  EXPECT_EQ(ren.num_rwy_finds, 1);
  // A cell of the box away from the runway: the box is the runway here, so take its corner
  // widened by another airport box.
  msc.loc_apt_min_x = -500.0f;
  std::memset(msc.bucket_code, 0, sizeof(msc.bucket_code));
  const auto [i2, j2] = tqt_cell(-400, 0);
  env.over_rwy_this = 0;
  return_terrain_y(-400, 0, TQT_TYRE);
  EXPECT_EQ(msc.bucket_code[i2][j2], 1);
  EXPECT_EQ(env.over_rwy_this, 0);
  // A box of no width uses the middle column.
  msc.loc_apt_min_x = msc.loc_apt_max_x = 0.0f;
  std::memset(msc.bucket_code, 0, sizeof(msc.bucket_code));
  EXPECT_EQ(return_terrain_y(0, 0, TQT_TYRE), 50.0f);
  EXPECT_EQ(msc.bucket_code[499][tqt_cell(0, 0).second], 2);
  // No airports in the region: no runway.
  apt_lcl_max = -1;
  EXPECT_NEAR(return_terrain_y(0, 0, TQT_TYRE), TQT_MESH_Y + 0.0f, 0.06f);
  EXPECT_NE(return_terrain_y(0, 0, TQT_TYRE), 50.0f);
}

TEST_F(RunwayTest, RecordsThatNeverMatch) {
  int a = -5, r = -5, g = -5, k = -5;
  ASSERT_EQ(find_rwy_pol(&a, &r, &g, &k, 5, 0), 1);
  EXPECT_EQ(a, 0);
  EXPECT_EQ(r, 0);
  EXPECT_EQ(g, 0);
  EXPECT_EQ(k, 2);
  const struct {
    const char* name;
    unsigned char surf;
    int geo;
    int sections;
  } rows[] = {
      {"surface 128", 128, 0, 5},          {"geometry -1", 'q', -1, 5},
      {"geometry past the end", 'q', 1, 5}, {"one cross-section", 'q', 0, 1},
      {"no cross-sections", 'q', 0, 0},
  };
  const auto strip = vec_rwy_geo[0].vec_rwy_pol;
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    vec_apt[0].rwy[0].surf_tex = row.surf;
    vec_apt[0].rwy[0].geo_ind = row.geo;
    vec_rwy_geo[0].vec_rwy_pol.assign(strip.begin(), strip.begin() + row.sections);
    EXPECT_EQ(find_rwy_pol(&a, &r, &g, &k, 5, 0), 0);
    std::memset(msc.bucket_code, 0, sizeof(msc.bucket_code));
    clear_terrain_cache();
    const float y = return_terrain_y(5, 0, TQT_TYRE);
    EXPECT_TRUE(std::isfinite(y));
    EXPECT_NE(y, 50.0f);
  }
  // No local airport, or one past the list.
  for (int apt : {-1, 1, 1000}) {
    msc.loc_apt_wrl = apt;
    EXPECT_EQ(find_rwy_pol(&a, &r, &g, &k, 5, 0), 0);
  }
}

// The cached segment's four indices are checked against the current lists; a stale one sends
// the query to the full search, which rewrites the cache.
TEST_F(RunwayTest, StaleCachedSegmentFallsBackToTheSearch) {
  ASSERT_EQ(return_terrain_y(5, 0, TQT_TYRE), 50.0f);
  const struct {
    const char* name;
    int apt, rwy, geo, pol;
  } rows[] = {
      {"airport past the list", 3, 0, 0, 2}, {"airport negative", -1, 0, 0, 2},
      {"runway past the list", 0, 4, 0, 2},  {"runway negative", 0, -2, 0, 2},
      {"geometry past the list", 0, 0, 9, 2}, {"section 0", 0, 0, 0, 0},
      {"section past the strip", 0, 0, 0, 5},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    ren.apt_wrl[TQT_TYRE] = row.apt, ren.rwy_wrl[TQT_TYRE] = row.rwy;
    ren.rwy_geo[TQT_TYRE] = row.geo, ren.rwy_pol[TQT_TYRE] = row.pol;
    EXPECT_EQ(return_terrain_y(5, 0, TQT_TYRE), 50.0f);
    EXPECT_EQ(ren.apt_wrl[TQT_TYRE], 0);
    EXPECT_EQ(ren.rwy_wrl[TQT_TYRE], 0);
    EXPECT_EQ(ren.rwy_pol[TQT_TYRE], 2);
  }
  // The airport list refilled with a shorter runway list under a filled slot.
  vec_apt[0].rwy.clear();
  EXPECT_NE(return_terrain_y(5, 0, TQT_TYRE), 50.0f);
  vec_apt.clear();
  EXPECT_NE(return_terrain_y(5, 0, TQT_TYRE), 50.0f);
}

TEST_F(RunwayTest, MarsArrestingCatch) {
  TERRAIN_set_region(1, 10.0f, 20.0f);
  TERRAIN_build_tile([] {
    terrain_tile_def t;
    t.height = TERRAIN_plane(TQT_MESH_Y, 0, 0);
    return t;
  }());
  const fm_settings_struct& s = FM_settings();
  const struct {
    const char* name;
    float speed, beta;
    int onground, arrest, wired;
    const char* num;
    int want_wired;
  } rows[] = {
      {"10.0 m/s", 10.0f, 0, 1, 1, 0, "36", 0},
      {"10.1 m/s", 10.1f, 0, 1, 1, 0, "36", 1},
      {"sliding sideways", 20.0f, 95.0f, 1, 1, 0, "36", 0},
      {"in the air", 20.0f, 0, 0, 1, 0, "36", 0},
      {"option off", 20.0f, 0, 1, 0, 0, "36", 0},
      {"taxiway", 20.0f, 0, 1, 1, 0, "x1", 0},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    flt[0].V_msc = r.speed, flt[0].beta = r.beta, flt[0].onground_any = r.onground;
    *s.arrest_gear = r.arrest, *s.wired = r.wired, *s.trap_accel = 0.0f;
    vec_apt[0].rwy[0].num_str[0] = r.num[0];
    EXPECT_EQ(return_terrain_y(5, 0, TQT_TYRE), 50.0f);
    EXPECT_EQ(*s.wired, r.want_wired);
    EXPECT_EQ(*s.trap_accel, r.want_wired ? 9.8f : 0.0f);
  }
  // Once wired, no new catch is made.
  flt[0].V_msc = 30.0f, flt[0].beta = 0, flt[0].onground_any = 1;
  vec_apt[0].rwy[0].num_str[0] = '3';
  *s.arrest_gear = 1, *s.wired = 1, *s.trap_accel = 2.0f;
  return_terrain_y(5, 0, TQT_TYRE);
  EXPECT_EQ(*s.trap_accel, 2.0f);
  // Never on Earth.
  TERRAIN_set_region(0, terrain_fixture::kLatSou, terrain_fixture::kLonWes);
  *s.wired = 0, *s.trap_accel = 0.0f;
  return_terrain_y(5, 0, TQT_TYRE);
  EXPECT_EQ(*s.wired, 0);
}

TEST_F(TerrainTest, ShipDecks) {
  const float d2r = static_cast<float>(M_PI / 180.0);
  // Carrier at heading 90 (east), at rest otherwise.
  TERRAIN_set_ship(0, 1000, 2, -500, 90);
  TERRAIN_set_ship(1, -3000, 1, 800, 180);
  TERRAIN_set_over(1, 0, 0, 0);
  EXPECT_NEAR(return_terrain_y(1000, -500, TQT_TYRE), 23.0f, 1e-4);
  EXPECT_NEAR(env.terrain_vel[0], 15.0f, 1e-4);
  EXPECT_NEAR(env.terrain_vel[1], 0.0f, 1e-4);
  EXPECT_NEAR(env.terrain_vel[2], 0.0f, 1e-4);
  // Not for other callers: the sea-level sphere there.
  EXPECT_NEAR(return_terrain_y(1000, -500, TQT_MAP), y_with_xhz(1000, 0, -500), 1e-3);
  // The frigate heading south.
  TERRAIN_set_over(0, 1, 0, 0);
  EXPECT_NEAR(return_terrain_y(-3000, 800, TQT_CG), 8.0f, 1e-4);
  EXPECT_NEAR(env.terrain_vel[0], 0.0f, 1e-4);
  EXPECT_NEAR(env.terrain_vel[2], 10.0f, 1e-4);
  // Ships move as the ship pass moves them, along their headings at deck speed.
  TERRAIN_move_ships(2.0f);
  EXPECT_NEAR(env.boat_x[0], 1030.0f, 1e-3);
  EXPECT_NEAR(env.boat_z[1], 820.0f, 1e-3);
  EXPECT_NEAR(return_terrain_y(-3000, 820, TQT_CG), 8.0f, 1e-4);

  // Rolled 5 degrees: the normal leans 5 degrees from the vertical.
  TERRAIN_set_ship(0, 0, 0, 0, 30, 0, 5);
  TERRAIN_set_over(1, 0, 0, 0);
  return_terrain_y(0, 0, TQT_TYRE);
  const float* n = env.terrain_nrm;
  EXPECT_NEAR(std::acos(n[1] / std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2])), 5.0f * d2r,
              1e-5);

  // Turning: heading north, yawing right at 0.1 rad/s. A deck point 100 m east of the centre
  // moves south at 10 m/s against the ship's 15 m/s north.
  TERRAIN_set_ship(0, 0, 0, 0, 0, 0, 0, 0, 0.1f / d2r, 0);
  return_terrain_y(100, 0, TQT_TYRE);
  EXPECT_NEAR(env.terrain_vel[0], 0.0f, 1e-4);
  EXPECT_NEAR(env.terrain_vel[2], -5.0f, 1e-4);
  // Pitching up at 0.1 rad/s: a point 100 m ahead rises at 10 m/s.
  TERRAIN_set_ship(0, 0, 0, 0, 0, 0, 0, 0.1f / d2r, 0, 0);
  return_terrain_y(0, -100, TQT_TYRE);
  EXPECT_NEAR(env.terrain_vel[1], 10.0f, 1e-4);
  // Rolling right at 0.1 rad/s: a point 100 m to starboard sinks at 10 m/s.
  TERRAIN_set_ship(0, 0, 0, 0, 0, 0, 0, 0, 0, 0.1f / d2r);
  return_terrain_y(100, 0, TQT_TYRE);
  EXPECT_NEAR(env.terrain_vel[1], -10.0f, 1e-4);
}

TEST_F(TerrainTest, ObjectTopsAndNetworkTerrain) {
  terrain_tile_def t;
  t.height = TERRAIN_plane(10, 0.01f, 0);
  TERRAIN_build_tile(t);
  TERRAIN_set_over(0, 0, 1, 123.0f);
  EXPECT_EQ(return_terrain_y(300, 100, TQT_TYRE), 123.0f);
  EXPECT_EQ(env.terrain_nrm[1], 1.0f);
  EXPECT_NEAR(return_terrain_y(300, 100, TQT_MAP), 13.0f, 1e-4);
  TERRAIN_set_over(0, 0, 0, 0);

  // Terrain over the network: own slots keep the stored plane, other callers read the mesh.
  net.getting_terrain = 1;
  env.terrain_ctr[0] = 0, env.terrain_ctr[1] = 33, env.terrain_ctr[2] = 0;
  env.terrain_nrm[0] = 0, env.terrain_nrm[1] = 1, env.terrain_nrm[2] = 0;
  EXPECT_EQ(return_terrain_y(300, 100, TQT_CG), 33.0f);
  EXPECT_EQ(return_terrain_y(300, 100, TQT_TYRE), 33.0f);
  EXPECT_NEAR(return_terrain_y(300, 100, TQT_MAP), 13.0f, 1e-4);
}

TEST_F(TerrainTest, BumpsUnderTheWheels) {
  terrain_tile_def t;
  t.height = TERRAIN_plane(2, 0, 0);
  t.surface = 0xFFFFFFFFu;
  TERRAIN_build_tile(t);
  // Water waves at the origin: two cosines of 0.025 m.
  EXPECT_NEAR(return_terrain_y(0, 0, TQT_TYRE), 2.05f, 1e-5);
  EXPECT_NEAR(return_terrain_y(0, 0, TQT_MAP), 2.0f, 1e-5);
  // A slot that never found a triangle gets the same waves over the sphere.
  TERRAIN_clear_scene();
  EXPECT_NEAR(return_terrain_y(0, 0, TQT_TYRE), 0.05f, 1e-5);
  // A patch's own waves: frequency 2 rad/m, amplitude 64/256 m, and no second wave.
  t.surface = (2u << 24) | (64u << 16);
  TERRAIN_build_tile(t);
  const float x = 0.3f, z = 0.7f;
  EXPECT_NEAR(return_terrain_y(x, z, TQT_TYRE),
              2.0f + 0.25f * (std::cos(2.0f * z) + std::sin(2.0f * x)), 1e-5);
  // The roughness field keeps its sign: at the origin only its cosines count.
  env.roughness = 1.0f;
  t.surface = 0;
  TERRAIN_build_tile(t);
  clear_terrain_cache();
  EXPECT_NEAR(return_terrain_y(0, 0, TQT_TYRE), 2.0f + 0.025f + 0.01f + 0.005f, 1e-5);
}

TEST_F(TerrainTest, SliverTriangleAndTheCentreOfGravityCopy) {
  auto& index = xdeg[0][0].ytest_buckets;
  index.Reset(7, Point2(-1000, -1000), Point2(1000, 1000), 1);
  auto* patch = new ytest_patch_struct();
  patch->min_x = 0, patch->max_x = 1, patch->min_z = 0, patch->max_z = 0.5f;
  patch->ytest_pol.resize(1);
  // Area 0.25 m^2 (|A| = 0.5 < 1): no plane.
  for (const d3_struct& v : {d3_struct{{0, 7, 0}}, d3_struct{{1, 8, 0}}, d3_struct{{1, 9, 0.5f}}})
    patch->ytest_pol[0].geo.push_back(v);
  index.Insert(patch);
  for (float* f : {env.terrain_nrm, env.terrain_nrm_CG}) f[0] = 0.3f, f[1] = 0.4f, f[2] = 0.5f;
  EXPECT_EQ(return_terrain_y(0.9f, 0.1f, TQT_CG), 7.0f);
  EXPECT_EQ(env.terrain_nrm[0], 0.3f);
  EXPECT_EQ(env.terrain_nrm_CG[2], 0.5f);

  // Off the sliver the sphere (0.04 m down here, water waves of at most 0.1 m on it): checker 0
  // copies its normal, a tyre slot does not.
  EXPECT_NEAR(return_terrain_y(500, 500, TQT_TYRE), -0.04f, 0.1f);
  EXPECT_EQ(env.terrain_nrm[1], 1.0f);
  EXPECT_EQ(env.terrain_nrm_CG[1], 0.4f);
  return_terrain_y(500, 500, TQT_CG);
  EXPECT_EQ(env.terrain_nrm_CG[0], 0.0f);
  EXPECT_EQ(env.terrain_nrm_CG[1], 1.0f);
}

TEST_F(TerrainTest, PerFrameSurfaceFindingsReset) {
  for (int getting : {0, 1}) {
    SCOPED_TRACE(getting);
    net.getting_terrain = getting;
    env.roughness = 0.7f, env.surf_tex = 'u';
    env.over_carr = env.over_frig = 1;
    env.over_obs_this = 1, env.over_obs_last = 0;
    env.over_rwy_this = 0, env.over_rwy_last = 1;
    reset_surface_findings();
    EXPECT_EQ(env.roughness, 0.0f);
    EXPECT_EQ(env.surf_tex, getting ? 'u' : 0);
    EXPECT_EQ(env.over_carr, 0);
    EXPECT_EQ(env.over_frig, 0);
    EXPECT_EQ(env.over_obs_last, 1);
    EXPECT_EQ(env.over_rwy_last, 0);
    EXPECT_EQ(env.over_obs_this, 0);
    EXPECT_EQ(env.over_rwy_this, 0);
  }
}

// Input from files and peers, each case run on an own slot and a plain one: the answer is
// finite and env gets nothing non-finite.
TEST_F(TerrainTest, MalformedInputStaysFinite) {
  const float inf = std::numeric_limits<float>::infinity();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct row {
    const char* name;
    float x, z;
    void (*setup)();
  };
  const row rows[] = {
      {"NaN x", nan, 0, [] {}},
      {"NaN z", 0, nan, [] {}},
      {"infinite x", inf, 0, [] {}},
      {"geometry -1", 0, 0, [] { vec_apt[0].rwy[0].geo_ind = -1; }},
      {"geometry past the end", 0, 0, [] { vec_apt[0].rwy[0].geo_ind = 5; }},
      {"no cross-sections", 0, 0, [] { vec_rwy_geo[0].vec_rwy_pol.clear(); }},
      {"one cross-section", 0, 0, [] { vec_rwy_geo[0].vec_rwy_pol.resize(1); }},
      {"patch of 7 vertices", 0, 0,
       [] {
         auto* p = new ytest_patch_struct();
         p->max_x = p->max_z = 10;
         p->ytest_pol.resize(1);
         p->ytest_pol[0].geo.resize(7);
         xdeg[2][0].ytest_buckets.Reset(7, Point2(-10, -10), Point2(10, 10), 1);
         xdeg[2][0].ytest_buckets.Insert(p);
       }},
      {"tile of no size", 0, 0,
       [] {
         auto* p = new ytest_patch_struct();
         xdeg[1][1].ytest_buckets.Reset(7, Point2(0, 0), Point2(0, 0), 1);
         xdeg[1][1].ytest_buckets.Insert(p);
       }},
      {"airport list refilled", 0, 0,
       [] {
         for (int s = 0; s < REN_PROBE_SLOTS; ++s) ren.apt_wrl[s] = 0, ren.rwy_pol[s] = 3;
         vec_apt.assign(1, vec_apt_struct());
       }},
      {"airport box of NaN", 0, 0, [] { msc.loc_apt_min_x = std::nanf(""); }},
      {"carrier pose of NaN", 0, 0,
       [] {
         TERRAIN_set_ship(0, 0, 0, 0, std::nanf(""));
         TERRAIN_set_over(1, 0, 0, 0);
       }},
      {"frigate rate infinite", 0, 0,
       [] {
         TERRAIN_set_ship(1, 0, 0, 0, 0, 0, 0, 0, std::numeric_limits<float>::infinity());
         TERRAIN_set_over(0, 1, 0, 0);
       }},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.name);
    TERRAIN_clear_scene();
    vec_apt.clear();
    vec_rwy_geo.clear();
    TERRAIN_add_airport({terrain_runway_def()});
    TERRAIN_set_over(0, 0, 0, 0);
    r.setup();
    for (int checker : {TQT_CG, TQT_TYRE, TQT_MAP}) {
      SCOPED_TRACE(checker);
      EXPECT_TRUE(std::isfinite(return_terrain_y(r.x, r.z, checker)));
      for (const float* f : {env.terrain_ctr, env.terrain_nrm, env.terrain_vel,
                             env.terrain_nrm_CG})
        for (int k = 0; k < 3; ++k) EXPECT_TRUE(std::isfinite(f[k]));
      EXPECT_TRUE(std::isfinite(env.roughness));
    }
  }
}

}  // namespace
