// The local airport search: the sweep's batches, the runway spheres, the choice of the nearest
// airport and what is published, over airports made in code.
#include "render/apt_local.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "core/atmosphere_struct.h"
#include "core/flt_struct.h"
#include "shell/xcam.h"
#include "tests/support/airport_scene.h"
#include "tests/support/global_guard.h"

namespace apt_local_test {

class AptLocal : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_flt_ = std::make_unique<flt_struct>(flt[0]);
    saved_wind_dir_ = atm.set_wind_dir_mag[0];
    saved_cam_ = xcam;
    find_apt_lcl_reset();
    // A camera 100 m above the origin looking straight down.
    xcam = xcam_class();
    xcam.SetupFrustum(-1, 1, -0.75, 0.75, 1, 5000);
    xcam.Identity();
    xcam.Rotate(90, 1, 0, 0);
    xcam.Translate(0, -100, 0);
    flt[0].dob_lat = 0;
    flt[0].dob_lon = 0;
    atm.set_wind_dir_mag[0] = 0;
  }
  void TearDown() override {
    find_apt_lcl_reset();
    flt[0] = *saved_flt_;
    atm.set_wind_dir_mag[0] = saved_wind_dir_;
    xcam = saved_cam_;
  }

  // An airport of one runway at (lat, lon), drawn about (x, z) in local metres.
  static int airport_at(int lcl, float lat, float lon, float x = 0, float z = 0, int type = 1,
                        const char* id = "TEST") {
    apt_test_rwy_struct r;
    r.x0 = x, r.z0 = z + 500, r.x1 = x, r.z1 = z - 500;
    r.lat = lat, r.lon = lon;
    return APT_TEST_airport({r}, lcl, type, id);
  }

  global_guard_class guard_;
  apt_test_scene_guard_class scene_;
  std::unique_ptr<flt_struct> saved_flt_;
  float saved_wind_dir_ = 0;
  xcam_class saved_cam_;
};

TEST(AptLocalPieces, BatchesStepTenAndShareTheirBoundary) {
  struct batch_case {
    int lcl_max;
    int full;
    std::vector<std::vector<int>> want;  // first, last, sweep end, per call
  };
  const batch_case cases[] = {
      {24, 0, {{0, 10, 0}, {10, 20, 0}, {20, 24, 1}, {0, 10, 0}, {10, 20, 0}}},
      {0, 0, {{0, 0, 1}, {0, 0, 1}}},
      {-1, 0, {{0, -1, 0}, {0, -1, 0}}},
      {10, 0, {{0, 10, 1}, {0, 10, 1}}},
      {24, 1, {{0, 24, 1}, {0, 24, 1}}},
      {-1, 1, {{0, -1, 0}}},
  };
  for (const batch_case& c : cases) {
    SCOPED_TRACE("lcl_max " + std::to_string(c.lcl_max) + " full " + std::to_string(c.full));
    apt_lcl_sweep_struct sweep;
    for (const std::vector<int>& w : c.want) {
      const apt_lcl_batch_struct b = APT_LCL_next_batch(sweep, c.lcl_max, c.full);
      EXPECT_EQ(b.first, w[0]);
      EXPECT_EQ(b.last, w[1]);
      EXPECT_EQ(b.sweep_end, w[2] != 0);
    }
  }
}

TEST(AptLocalPieces, AiDirectionFollowsTheWindAgainstRunwayZero) {
  struct dir_case {
    float wind, psi;
    int want;
  };
  const dir_case cases[] = {{0, 0, 1},      {89, 0, 1},    {90, 0, -1},  {270, 0, -1},
                            {350, 10, 1},   {10, 350, 1},  {181, 0, -1}, {240, 60, -1},
                            {60, 240, -1},  {719, 0, 1},   {-80, 0, 1}};
  for (const dir_case& c : cases) {
    SCOPED_TRACE(std::to_string(c.wind) + " against " + std::to_string(c.psi));
    EXPECT_EQ(APT_LCL_ai_direction(c.wind, c.psi), c.want);
  }
}

TEST_F(AptLocal, RunwaySphereAndVisibilitySkipBadGeometry) {
  apt_test_rwy_struct d;
  d.x0 = 10, d.z0 = 500, d.x1 = 10, d.z1 = -500, d.width = 40;
  const vec_rwy_struct r = APT_TEST_runway(d);
  float c[3], rad;
  ASSERT_TRUE(APT_LCL_runway_sphere(r, vec_rwy_geo, c, &rad));
  // Heading north, left is west: between the first section's left point (-10, 500) and the
  // last one's right point (30, -500).
  EXPECT_FLOAT_EQ(c[0], 10.0f);
  EXPECT_FLOAT_EQ(c[2], 0.0f);
  EXPECT_FLOAT_EQ(rad, 750.0f);

  struct bad_case {
    const char* name;
    int geo_ind;
  };
  vec_rwy_geo.emplace_back();  // an empty strip
  const bad_case bad[] = {{"negative index", -1},
                          {"past the list", static_cast<int>(vec_rwy_geo.size())},
                          {"empty strip", static_cast<int>(vec_rwy_geo.size() - 1)}};
  for (const bad_case& b : bad) {
    SCOPED_TRACE(b.name);
    vec_rwy_struct x = r;
    x.geo_ind = b.geo_ind;
    EXPECT_FALSE(APT_LCL_runway_sphere(x, vec_rwy_geo, c, &rad));
    vec_apt_struct a;
    a.rwy.push_back(x);
    EXPECT_FALSE(APT_LCL_airport_visible(a, vec_rwy_geo, [](double, double, double, double) {
      return true;
    }));
  }
  vec_apt_struct none;
  EXPECT_FALSE(APT_LCL_airport_visible(none, vec_rwy_geo,
                                       [](double, double, double, double) { return true; }));
}

TEST_F(AptLocal, VisibilityWalkEndsAfterTheFirstTaxiway) {
  // Runway (not seen), taxiway (not seen), runway (seen): the walk stops at the taxiway.
  apt_test_rwy_struct a, t, b;
  a.x0 = a.x1 = 5000;
  t.num = "xA";
  t.x0 = t.x1 = 6000;
  b.x0 = b.x1 = 0;
  APT_TEST_airport({a, t, b});
  int asked = 0;
  const apt_lcl_view_fn seen_near_origin = [&](double x, double, double, double) {
    ++asked;
    return x < 1000.0;
  };
  EXPECT_FALSE(APT_LCL_airport_visible(vec_apt[0], vec_rwy_geo, seen_near_origin));
  EXPECT_EQ(asked, 2);
  std::swap(vec_apt[0].rwy[1], vec_apt[0].rwy[2]);
  EXPECT_TRUE(APT_LCL_airport_visible(vec_apt[0], vec_rwy_geo, seen_near_origin));
}

TEST_F(AptLocal, SweepPublishesTheNearestAfterItsLastBatch) {
  // 25 airports; the nearest to the aircraft at (lat 0, lon 0) is local index 22.
  for (int i = 0; i < 25; ++i) airport_at(i, 1.0f + i, 1.0f);
  vec_apt[22].rwy[0].lat = 0.01f;
  vec_apt[22].rwy[0].lon = 0.02f;
  msc.bucket_code[3][4] = 7;
  find_apt_lcl(0);
  find_apt_lcl(0);
  EXPECT_EQ(msc.loc_apt_wrl, -1) << "nothing before the sweep ends";
  find_apt_lcl(0);
  EXPECT_EQ(msc.loc_apt_wrl, 22);
  EXPECT_EQ(msc.ai_apt_wrl_use, 22);
  EXPECT_EQ(msc.bucket_code[3][4], 0);
  // Unchanged, an incremental sweep publishes nothing again.
  msc.bucket_code[3][4] = 7;
  msc.lcl_rwy_ram = 5;
  for (int k = 0; k < 3; ++k) find_apt_lcl(0);
  EXPECT_EQ(msc.bucket_code[3][4], 7);
  EXPECT_EQ(msc.lcl_rwy_ram, 5);
  // A full search publishes even so, keeping the runway chosen at that airport.
  find_apt_lcl(1);
  EXPECT_EQ(msc.loc_apt_wrl, 22);
  EXPECT_EQ(msc.lcl_rwy_ram, 5);
  EXPECT_EQ(msc.bucket_code[3][4], 0);
  // A new airport starts on its runway 0.
  vec_apt[22].rwy[0].lat = 30.0f;
  find_apt_lcl(1);
  EXPECT_EQ(msc.loc_apt_wrl, 0);
  EXPECT_EQ(msc.lcl_rwy_ram, 0);
}

TEST_F(AptLocal, PublishedRecordAndBounds) {
  // A runway and a taxiway; the box takes both, the identifier its first four characters.
  apt_test_rwy_struct r, t;
  r.x0 = -100, r.z0 = 400, r.x1 = -100, r.z1 = -600, r.width = 40, r.lat = 0.1f, r.lon = 0.1f;
  t.num = "xB";
  t.x0 = 300, t.z0 = 0, t.x1 = 300, t.z1 = -800, t.width = 20;
  APT_TEST_airport({r, t}, 0, 1, "KABC");
  atm.set_wind_dir_mag[0] = 170;  // runway 0 heads north: wind from 170 is more than 90 off
  find_apt_lcl(1);
  EXPECT_EQ(msc.loc_apt_wrl, 0);
  EXPECT_STREQ(msc.apt_id_str, "KABC");
  EXPECT_EQ(msc.ai_rwy_wrl_use, 0);
  EXPECT_EQ(msc.ai_directn_use, -1);
  EXPECT_FLOAT_EQ(msc.loc_apt_min_x, -120.0f);
  EXPECT_FLOAT_EQ(msc.loc_apt_max_x, 310.0f);
  EXPECT_FLOAT_EQ(msc.loc_apt_min_z, -800.0f);
  EXPECT_FLOAT_EQ(msc.loc_apt_max_z, 400.0f);
  EXPECT_EQ(scn.apt_is_vis[0], 1) << "the runway lies under the camera";
}

TEST_F(AptLocal, WhatNeverBecomesTheLocalAirport) {
  struct never_case {
    const char* name;
    // Changes the scene of one near airport (local 1) and one far (local 0, world 0).
    void (*spoil)();
    int want;  // the published airport, -1 for nothing
  };
  const never_case cases[] = {
      {"plain: the near one", [] {}, 1},
      {"heliport", [] { vec_apt[1].apt_type = 17; }, 0},
      {"seaplane base", [] { vec_apt[1].apt_type = 16; }, 0},
      {"type 20", [] { vec_apt[1].apt_type = 20; }, 0},
      {"no runway record", [] { vec_apt[1].rwy.clear(); }, 0},
      {"world index past the list", [] { apt_lcl_to_wrl[1] = 99; }, 0},
      {"nothing qualifies",
       [] {
         vec_apt[0].apt_type = 17;
         vec_apt[1].rwy.clear();
       },
       -1},
      {"no local airport", [] { apt_lcl_max = -1; }, -1},
      {"list claims more than it holds", [] { apt_lcl_max = 100000; }, 1},

  };
  for (const never_case& c : cases) {
    SCOPED_TRACE(c.name);
    vec_apt.clear();
    vec_rwy_geo.clear();
    apt_lcl_max = -1;
    for (int& w : apt_lcl_to_wrl) w = 1 << 20;
    find_apt_lcl_reset();
    airport_at(0, 5.0f, 5.0f, 0, 0, 1, "FAR");
    airport_at(1, 0.1f, 0.1f, 0, 0, 1, "NEAR");
    msc.loc_apt_wrl = -1;
    std::strcpy(msc.apt_id_str, "OLD");
    c.spoil();
    find_apt_lcl(1);
    EXPECT_EQ(msc.loc_apt_wrl, c.want);
    if (c.want < 0) {
      EXPECT_STREQ(msc.apt_id_str, "OLD") << "nothing published";
    }
  }
}

TEST_F(AptLocal, NearestThatLeftTheRegionMidSweepIsNotPublished) {
  // 15 local airports; local 3 is near. The first batch (0..10) finds it, then the region's
  // list changes before the sweep's last batch.
  for (int i = 0; i < 15; ++i) airport_at(i, i == 3 ? 0.01f : 5.0f + i, 5.0f);
  find_apt_lcl(0);
  EXPECT_EQ(msc.loc_apt_wrl, -1);
  apt_lcl_to_wrl[3] = 4;
  find_apt_lcl(0);
  EXPECT_EQ(msc.loc_apt_wrl, -1) << "airport 3 is no longer local";
  // The next sweep publishes from the list as it is now.
  find_apt_lcl(0);
  find_apt_lcl(0);
  EXPECT_EQ(msc.loc_apt_wrl, 0);
}

TEST_F(AptLocal, HeliportIsMarkedVisibleButNeverLocal) {
  airport_at(0, 0.0f, 0.0f, 0, 0, 17, "HELI");
  airport_at(1, 3.0f, 3.0f, 50000, 0, 1, "FAR");
  find_apt_lcl(1);
  EXPECT_EQ(scn.apt_is_vis[0], 1);
  EXPECT_EQ(scn.apt_is_vis[1], 0) << "50 km east, out of the camera";
  EXPECT_EQ(msc.loc_apt_wrl, 1);
}

}  // namespace apt_local_test
