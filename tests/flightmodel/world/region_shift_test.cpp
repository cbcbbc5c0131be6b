// The scenery region following the aircraft: when it moves, where everything ends up in the new
// local frame, and what the region load asks of the tile loader.
#include "flightmodel/world/region_shift.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "core/acf_struct.h"
#include "core/geo_convert.h"
#include "core/hl_thread.h"
#include "core/hl_types.h"
#include "core/round_struct.h"
#include "core/scn_struct.h"
#include "core/zoom.h"
#include "flightmodel/state/quat.h"
#include "flightmodel/state/wind.h"
#include "platform/random.h"
#include "shell/showinit.h"
#include "tests/flightmodel/terrain_fixture.h"
#include "tests/support/call_record.h"
#include "tests/support/flight/flight_harness.h"
#include "tests/support/flight/region_recorder.h"

namespace {

using terrain_fixture::kLatSou;
using terrain_fixture::kLonWes;

struct rst_geo {
  double lat, lon, ele;
};

rst_geo rst_geo_of(double x, double y, double z) {
  rst_geo g;
  xdob_latlonel_with_xyz(&g.lat, &g.lon, &g.ele, x, y, z);
  return g;
}

// Distance in metres between two geographic points (close together).
double rst_apart(const rst_geo& a, const rst_geo& b) {
  const double m = con.planet_rad * M_PI / 180.0;
  double dlon = b.lon - a.lon;
  if (dlon > 180.0) dlon -= 360.0;
  if (dlon < -180.0) dlon += 360.0;
  const double dn = (b.lat - a.lat) * m;
  const double de = dlon * m * std::cos(a.lat * M_PI / 180.0);
  const double du = b.ele - a.ele;
  return std::sqrt(dn * dn + de * de + du * du);
}

double rst_apart_horizontally(rst_geo a, rst_geo b) {
  b.ele = a.ele;
  return rst_apart(a, b);
}

class RegionShiftTest : public terrain_fixture::TerrainTest {
 protected:
  void SetUp() override {
    TerrainTest::SetUp();
    saved_flt_ = std::make_unique<std::array<flt_struct, ACF_SLOTS>>();
    for (int p = 0; p < ACF_SLOTS; ++p) (*saved_flt_)[p] = flt[p];
    for (int p = 0; p < ACF_SLOTS; ++p) saved_wpn_[p] = veh[p].wpn;
    saved_scn_ = std::make_unique<scn_struct>(scn);
    saved_zoom_ = zoom;
    saved_bro_ = vec_bro;
    WIND_reset_cloud_field();
    PLAT_rand_reset();
    FM_set_hooks(FLIGHT_noting_hooks());
    STANDIN_record(true);
    region_hooks_ = std::make_unique<region_recorder_class>();
    THREAD_Init();
  }

  void TearDown() override {
    THREAD_Cleanup();
    region_hooks_.reset();
    FM_set_hooks(fm_hooks_struct());
    STANDIN_reset();
    WIND_reset_cloud_field();
    for (int p = 0; p < ACF_SLOTS; ++p) flt[p] = (*saved_flt_)[p];
    for (int p = 0; p < ACF_SLOTS; ++p) veh[p].wpn = saved_wpn_[p];
    scn = *saved_scn_;
    zoom = saved_zoom_;
    vec_bro = saved_bro_;
    TerrainTest::TearDown();
  }

  // Aircraft p at a geographic place of the current region, moving and turned.
  static void place_aircraft(int p, double lat, double lon, double ele) {
    flt_struct& f = flt[p];
    xdob_xyz_with_latlonel(&f.dob_x, &f.dob_y, &f.dob_z, lat, lon, ele);
    f.vx = 60.0f, f.vy = -3.0f, f.vz = -40.0f;
    init_quaternion(35.0f, 5.0f, -20.0f, f.q);
    quat_to_euler(f.q, &f.psi, &f.the, &f.phi);
  }

  // Geographic places of what defines aircraft p's state: its position, where its velocity
  // takes it in a second, and points 100 m along its nose and its right wing.
  static std::array<rst_geo, 4> aircraft_marks(int p) {
    const flt_struct& f = flt[p];
    float nx, ny, nz, rx, ry, rz;
    rot_quat(f.q, 0.0f, 0.0f, -100.0f, &nx, &ny, &nz);
    rot_quat(f.q, 100.0f, 0.0f, 0.0f, &rx, &ry, &rz);
    return {rst_geo_of(f.dob_x, f.dob_y, f.dob_z),
            rst_geo_of(f.dob_x + f.vx, f.dob_y + f.vy, f.dob_z + f.vz),
            rst_geo_of(f.dob_x + nx, f.dob_y + ny, f.dob_z + nz),
            rst_geo_of(f.dob_x + rx, f.dob_y + ry, f.dob_z + rz)};
  }

 private:
  std::unique_ptr<std::array<flt_struct, ACF_SLOTS>> saved_flt_;
  std::vector<wpn_struct> saved_wpn_[ACF_SLOTS];
  std::unique_ptr<scn_struct> saved_scn_;
  zoom_class saved_zoom_;
  std::vector<vec_bro_struct> saved_bro_;
  std::unique_ptr<region_recorder_class> region_hooks_;
};

TEST_F(RegionShiftTest, MarginsMoveOrRecentreTheRegion) {
  struct margin_case {
    const char* what;
    double dlat, dlon;  // from the south-west corner, degrees
    float lat_sou, lon_wes;
  };
  const margin_case cases[] = {
      {"0.47 north of the south edge", 0.47, 1.5, kLatSou - 1, kLonWes},
      {"0.48 north of the south edge", 0.48, 1.5, kLatSou, kLonWes},
      {"0.94 east of the west edge", 1.0, 0.94, kLatSou, kLonWes - 1},
      {"0.96 east of the west edge", 1.0, 0.96, kLatSou, kLonWes},
      {"1.53 north of the south edge", 1.53, 1.5, kLatSou + 1, kLonWes},
      {"1.52 north of the south edge", 1.52, 1.5, kLatSou, kLonWes},
      {"2.06 east of the west edge", 1.0, 2.06, kLatSou, kLonWes + 1},
      {"2.04 east of the west edge", 1.0, 2.04, kLatSou, kLonWes},
      {"0.53 south of the region", -0.53, 1.5, kLatSou - 2, kLonWes},
      {"0.52 south of the region", -0.52, 1.5, kLatSou - 1, kLonWes},
      {"0.53 north of the region", 2.53, 1.5, kLatSou + 2, kLonWes},
      {"0.06 west of the region", 1.0, -0.06, kLatSou, kLonWes - 2},
      {"0.04 west of the region", 1.0, -0.04, kLatSou, kLonWes - 1},
      {"0.06 east of the region", 1.0, 3.06, kLatSou, kLonWes + 2},
  };
  for (const margin_case& c : cases) {
    SCOPED_TRACE(c.what);
    TERRAIN_set_region(0, kLatSou, kLonWes);
    check_for_shift(kLatSou + c.dlat, kLonWes + c.dlon);
    EXPECT_EQ(env.lat_sou, c.lat_sou);
    EXPECT_EQ(env.lon_wes, c.lon_wes);
    EXPECT_DOUBLE_EQ(flt[0].dob_lat, kLatSou + c.dlat);
  }
}

TEST_F(RegionShiftTest, CrossingTheDateLineEastward) {
  TERRAIN_set_region(0, kLatSou, 179.0f);
  check_for_shift(34.0, -178.94);
  EXPECT_EQ(env.lon_wes, 180.0f);
  check_for_shift(34.0, -177.9);
  EXPECT_EQ(env.lon_wes, -179.0f);
  EXPECT_EQ(env.lat_sou, kLatSou);
}

TEST_F(RegionShiftTest, OutsidePositionsChangeNothingAndLogOnce) {
  std::stringstream log;
  std::streambuf* old_log = xer.std::ios::rdbuf(log.rdbuf());
  REGION_reset_state();
  flt[0].dob_lat = 34.0;
  const double bad[][2] = {{91.0, 0.0}, {0.0, -180.5}, {NAN, -117.0}, {34.0, INFINITY}};
  for (const auto& p : bad) {
    SCOPED_TRACE(p[0]);
    check_for_shift(p[0], p[1]);
    EXPECT_EQ(env.lat_sou, kLatSou);
    EXPECT_EQ(env.lon_wes, kLonWes);
    EXPECT_EQ(flt[0].dob_lat, 34.0);
  }
  xer.std::ios::rdbuf(old_log);
  REGION_reset_state();
  EXPECT_TRUE(STANDIN_calls_of("start_region").empty());
  const std::string text = log.str();
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1) << text;
  EXPECT_NE(text.find("latitude 91"), std::string::npos) << text;
}

// Each one-degree step keeps the user's aircraft where it is on the planet, heading and all, and
// the ground its last step found under it: a turn worked in single precision would move it by
// decimetres.
TEST_F(RegionShiftTest, AircraftKeepsItsPlaceAcrossEachBoundary) {
  *FM_settings().num_acf = 1;
  struct step_case {
    const char* what;
    double lat, lon;
  };
  const step_case cases[] = {{"south", 33.3, -117.5},
                             {"north", 34.7, -117.5},
                             {"west", 34.0, -118.7},
                             {"east", 34.0, -116.2}};
  for (const step_case& c : cases) {
    SCOPED_TRACE(c.what);
    TERRAIN_set_region(0, kLatSou, kLonWes);
    place_aircraft(0, c.lat, c.lon, 2500.0);
    // The ground its last step found: sea level below it.
    flt_struct& f = flt[0];
    double gx, gy, gz;
    xdob_xyz_with_latlonel(&gx, &gy, &gz, c.lat, c.lon, 0.0);
    f.terrain_y_cg = static_cast<float>(gy);
    const rst_geo ground = rst_geo_of(f.dob_x, f.terrain_y_cg, f.dob_z);
    const auto before = aircraft_marks(0);
    const float sou = env.lat_sou, wes = env.lon_wes;
    check_for_shift(c.lat, c.lon);
    ASSERT_TRUE(env.lat_sou != sou || env.lon_wes != wes);
    const auto after = aircraft_marks(0);
    // Still at sea level, not where that height lies in the new frame, tens of metres off.
    EXPECT_NEAR(rst_geo_of(f.dob_x, f.terrain_y_cg, f.dob_z).ele, ground.ele, 0.5);
    EXPECT_LT(rst_apart(before[0], after[0]), 0.01);
    EXPECT_NEAR(after[0].ele, before[0].ele, 0.01);
    EXPECT_LT(rst_apart(before[1], after[1]), 72.0 * 1e-4);  // |v| 72 m/s
    EXPECT_LT(rst_apart(before[2], after[2]), 100.0 * 0.01 * M_PI / 180.0);
    EXPECT_LT(rst_apart(before[3], after[3]), 100.0 * 0.01 * M_PI / 180.0);
  }
}

TEST_F(RegionShiftTest, OneDegreeStepMovesEverythingInFlightWithTheFrame) {
  *FM_settings().num_acf = 2;
  place_aircraft(0, 34.7, -117.5, 300.0);
  place_aircraft(1, 34.2, -117.0, 900.0);
  place_aircraft(2, 34.3, -117.0, 900.0);
  const flt_struct third = flt[2];

  for (int i = 0; i < SCN_FIRES; ++i)
    xyz_with_latlonel(&scn.firexyz[i][0], &scn.firexyz[i][1], &scn.firexyz[i][2],
                      33.5 + 0.1 * i, -118.0, 10.0);
  xyz_with_latlonel(&ren.view_xyz[0], &ren.view_xyz[1], &ren.view_xyz[2], 34.6, -117.4, 400.0);
  xyz_with_latlonel(&zoom.Pspot_x, &zoom.Pspot_y, &zoom.Pspot_z, 34.5, -117.6, 20.0);
  for (int s = 0; s < ENV_SHIPS; ++s) {
    // Inside the new region, so the region load leaves them where they are.
    xyz_with_latlonel(&env.boat_x[s], &env.boat_y[s], &env.boat_z[s], 34.6, -118.0 + 0.2 * s,
                      0.0);
    scn.xlast[s] = env.boat_x[s] - 50.0f;
    scn.zlast[s] = env.boat_z[s] + 20.0f;
    for (int e = 0; e < SCN_WAKE_ENTRIES; ++e)
      for (int k = 0; k < SCN_WAKE_POINTS; ++k) {
        scn.cp[s][e][k][0] = env.boat_x[s] - 10.0f * e + 5.0f * k;
        scn.cp[s][e][k][1] = env.boat_z[s] + 3.0f * e;
      }
  }
  float cloud_x = -40000.0f, cloud_z = 30000.0f;
  wind_cloud_field_struct cloud;
  cloud.origin_x = &cloud_x;
  cloud.origin_z = &cloud_z;
  WIND_bind_cloud_field(cloud);

  vec_bro.assign(3000, vec_bro_struct{});
  for (size_t i = 0; i < vec_bro.size(); ++i) {
    vec_bro_struct& b = vec_bro[i];
    b.type = i % 3 == 0 ? 0 : 3;
    b.x = -20000.0f + 10.0f * i, b.y = 1500.0f, b.z = -50000.0f;
    b.vx = 300.0f, b.vy = 0.0f, b.vz = 0.0f;
  }
  for (int p : {0, 1, 2}) {
    veh[p].wpn.assign(25, wpn_struct{});
    for (int i = 0; i < 3; ++i) {
      wpn_struct& w = veh[p].wpn[i];
      w.type = 9;
      w.free_flyer = i != 2;
      w.action_mode = i == 0 ? 1 : 0;
      w.x = 1000.0f * (p + 1), w.y = 800.0f, w.z = -60000.0f + 100.0f * i;
      w.vx = 0.0f, w.vy = -50.0f, w.vz = 250.0f;
    }
  }

  auto geo_f = [](float x, float y, float z) { return rst_geo_of(x, y, z); };
  std::vector<rst_geo> fires;
  for (auto& f : scn.firexyz) fires.push_back(geo_f(f[0], f[1], f[2]));
  const rst_geo view = geo_f(ren.view_xyz[0], ren.view_xyz[1], ren.view_xyz[2]);
  const rst_geo spot = geo_f(zoom.Pspot_x, zoom.Pspot_y, zoom.Pspot_z);
  std::vector<rst_geo> ships, lasts, wakes;
  for (int s = 0; s < ENV_SHIPS; ++s) {
    ships.push_back(geo_f(env.boat_x[s], env.boat_y[s], env.boat_z[s]));
    lasts.push_back(geo_f(scn.xlast[s], env.boat_y[s], scn.zlast[s]));
    wakes.push_back(geo_f(scn.cp[s][29][2][0], env.boat_y[s], scn.cp[s][29][2][1]));
  }
  const rst_geo round_moving = geo_f(vec_bro[1].x, vec_bro[1].y, vec_bro[1].z);
  const vec_bro_struct round_free = vec_bro[0];
  const rst_geo flying1 = geo_f(veh[1].wpn[0].x, veh[1].wpn[0].y, veh[1].wpn[0].z);
  const wpn_struct carried = veh[1].wpn[1];
  const wpn_struct beyond = veh[2].wpn[0];
  const auto marks1 = aircraft_marks(1);

  check_for_shift(34.7, -117.5);  // north
  ASSERT_EQ(env.lat_sou, kLatSou + 1);

  const double fl = 0.05;  // float fields a hundred kilometres out
  for (int i = 0; i < SCN_FIRES; ++i)
    EXPECT_LT(rst_apart(fires[i], geo_f(scn.firexyz[i][0], scn.firexyz[i][1],
                                        scn.firexyz[i][2])), fl);
  EXPECT_LT(rst_apart(view, geo_f(ren.view_xyz[0], ren.view_xyz[1], ren.view_xyz[2])), fl);
  EXPECT_LT(rst_apart(spot, geo_f(zoom.Pspot_x, zoom.Pspot_y, zoom.Pspot_z)), fl);
  for (int s = 0; s < ENV_SHIPS; ++s) {
    SCOPED_TRACE(s);
    EXPECT_LT(rst_apart(ships[s], geo_f(env.boat_x[s], env.boat_y[s], env.boat_z[s])), fl);
    // Points known only horizontally keep their place on the ground.
    EXPECT_LT(rst_apart_horizontally(lasts[s], geo_f(scn.xlast[s], env.boat_y[s], scn.zlast[s])),
              fl);
    EXPECT_LT(rst_apart_horizontally(wakes[s], geo_f(scn.cp[s][29][2][0], env.boat_y[s],
                                                     scn.cp[s][29][2][1])),
              fl);
  }
  EXPECT_LT(rst_apart(round_moving, geo_f(vec_bro[1].x, vec_bro[1].y, vec_bro[1].z)), fl);
  EXPECT_EQ(vec_bro[0].x, round_free.x);
  EXPECT_EQ(vec_bro[0].z, round_free.z);
  EXPECT_LT(rst_apart(flying1, geo_f(veh[1].wpn[0].x, veh[1].wpn[0].y, veh[1].wpn[0].z)), fl);
  EXPECT_EQ(veh[1].wpn[1].z, carried.z);
  EXPECT_EQ(veh[2].wpn[0].z, beyond.z);
  EXPECT_EQ(flt[2].dob_z, third.dob_z);
  EXPECT_EQ(flt[2].psi, third.psi);
  const auto after1 = aircraft_marks(1);
  EXPECT_LT(rst_apart(marks1[0], after1[0]), 0.01);
  EXPECT_LT(rst_apart(marks1[2], after1[2]), 100.0 * 0.01 * M_PI / 180.0);

  // The cloud origin is kept at the sphere and only its horizontal place carried over: the
  // region moved a degree north, so it lies a degree further south in the new frame.
  EXPECT_NEAR(cloud_z - 30000.0f, con.planet_deg_mtrs, 300.0);
  EXPECT_NEAR(cloud_x, -40000.0f, 1000.0);

  const auto puffs = STANDIN_calls_of("shift_puffs");
  ASSERT_EQ(puffs.size(), 1u);
  double q[4];
  region_shift_quat(34.0, 35.0, 0.0, q);
  for (int i = 0; i < 4; ++i) EXPECT_NEAR(puffs[0].args[i], q[i], 1e-7);
  ASSERT_EQ(STANDIN_calls_of("AVPGetNumberPlanesToHandle").size(), 1u);
  EXPECT_EQ(STANDIN_calls_of("AVPGetNumberPlanesToHandle")[0].args[0], 2.0);
}

// A jump 500 km away recentres the region on the aircraft; the caller places the attitude.
TEST_F(RegionShiftTest, JumpRecentresAndCarriesOnlyTheUsersPositionAndVelocity) {
  *FM_settings().num_acf = 2;
  place_aircraft(0, 38.6, -116.2, 1200.0);
  place_aircraft(1, 34.0, -117.5, 900.0);
  const auto before = aircraft_marks(0);
  const flt_struct f0 = flt[0], f1 = flt[1];
  for (auto& f : scn.firexyz) f[0] = 5000.0f, f[1] = 0.0f, f[2] = 5000.0f;
  const float view_x = ren.view_xyz[0] = 123.0f;
  env.boat_x[4] = 777.0f;

  check_for_shift(38.6, -116.2);
  EXPECT_EQ(env.lat_sou, 38.0f);   // 37.6 rounded
  EXPECT_EQ(env.lon_wes, -118.0f); // -117.7 rounded
  const auto after = aircraft_marks(0);
  EXPECT_LT(rst_apart(before[0], after[0]), 0.01);
  EXPECT_LT(rst_apart(before[1], after[1]), 72.0 * 1e-4);
  EXPECT_EQ(flt[0].psi, f0.psi);
  EXPECT_EQ(flt[0].the, f0.the);
  EXPECT_EQ(flt[0].phi, f0.phi);
  EXPECT_EQ(flt[1].dob_x, f1.dob_x);
  EXPECT_EQ(flt[1].vx, f1.vx);
  EXPECT_EQ(ren.view_xyz[0], view_x);
  EXPECT_EQ(env.boat_x[4], 777.0f);
  EXPECT_TRUE(STANDIN_calls_of("shift_puffs").empty());
  // Without tiles there is no dry land to burn.
  EXPECT_EQ(scn.fire_avail, 0);

  env.boat_psi[0] = env.boat_psi[1] = env.boat_psi[2] = 90.0f;
  EXPECT_EQ(shift_region(REGION_JUMP), 1);
  for (int s = 0; s < 4; ++s) {
    EXPECT_EQ(env.boat_x[s], -9.9e9f);
    EXPECT_EQ(env.boat_z[s], -9.9e9f);
  }
  EXPECT_EQ(env.boat_x[4], 777.0f);
  EXPECT_EQ(env.boat_psi[0], 0.0f);
  EXPECT_EQ(env.boat_psi[1], 0.0f);
  EXPECT_EQ(env.boat_psi[2], 90.0f);
}

// Crossing the date line in a jump: the west edge changes by -356 degrees, a turn of +4.
TEST_F(RegionShiftTest, JumpAcrossTheDateLine) {
  TERRAIN_set_region(0, kLatSou, 179.0f);
  place_aircraft(0, 34.0, -175.0, 500.0);
  const auto before = aircraft_marks(0);
  check_for_shift(34.0, -175.0);
  EXPECT_EQ(env.lon_wes, -177.0f);
  const auto after = aircraft_marks(0);
  EXPECT_LT(rst_apart(before[0], after[0]), 0.01);
  EXPECT_LT(rst_apart(before[1], after[1]), 72.0 * 1e-4);
}

TEST_F(RegionShiftTest, LoadRegionSetsTheExtentAndLoadsEachTileInTurn) {
  TERRAIN_set_region(0, 34.0f, kLonWes);
  env.reg_x2_mtr = env.reg_z2_mtr = 0.0f;
  ren.is_set[0] = ren.is_set[30] = 1;
  const int lines = MACIBM_showinit_count();
  load_region(REGION_JUMP);
  EXPECT_NEAR(env.reg_x2_mtr, 1.5 * 60 * 1852 * std::cos(34.0 * M_PI / 180.0), 0.05);
  EXPECT_NEAR(env.reg_x2_mtr, 138184.0, 1.0);
  EXPECT_EQ(env.reg_x1_mtr, -env.reg_x2_mtr);
  EXPECT_NEAR(env.reg_z2_mtr, 111120.0, 0.01);
  EXPECT_EQ(env.reg_z1_mtr, -env.reg_z2_mtr);
  EXPECT_NEAR(ren.deg_per_mtr_x, 1.0 / (111120.0 * std::cos(35.0 * M_PI / 180.0)), 1e-11);
  EXPECT_NEAR(ren.deg_per_mtr_z, 1.0 / 111120.0, 1e-11);
  EXPECT_EQ(MACIBM_showinit_count(), lines + 2);
  EXPECT_EQ(MACIBM_showinit_last(), "Will finalize region.");
  EXPECT_EQ(ren.is_set[0], 0);
  EXPECT_EQ(ren.is_set[30], 0);

  // The main thread's calls in order (the worker notes its own in between).
  std::vector<standin_call_struct> main_calls;
  for (const auto& c : STANDIN_calls())
    if (c.name != "AVPGetNumberPlanesToHandle" && c.name != "shift_puffs") main_calls.push_back(c);
  ASSERT_EQ(main_calls.size(), 9u);
  EXPECT_EQ(main_calls[0].name, "start_region");
  int n = 1;
  for (int i = 0; i < 2; ++i)
    for (int j = 0; j < 3; ++j, ++n) {
      SCOPED_TRACE(n);
      EXPECT_EQ(main_calls[n].name, "IO_scene");
      EXPECT_EQ(main_calls[n].args, (std::vector<double>{0, 34.0 + i, double(i), -119.0 + j,
                                                          double(j)}));
    }
  EXPECT_EQ(main_calls[7].name, "finish_region");
  EXPECT_EQ(main_calls[8].name, "AVPEventHook");
  EXPECT_EQ(main_calls[8].args[0], 6.0);
}

TEST_F(RegionShiftTest, RegionCornersAtThePole) {
  TERRAIN_set_region(0, 89.0f, 0.0f);  // north edge beyond the pole, centre at it
  load_region(REGION_JUMP);
  EXPECT_NEAR(env.reg_x2_mtr, 1.5 * 60 * 1852 * std::cos(89.0 * M_PI / 180.0), 0.01);
  EXPECT_TRUE(std::isfinite(ren.deg_per_mtr_x));
  EXPECT_GT(ren.deg_per_mtr_x, 1.0e3f);
}

TEST_F(RegionShiftTest, MarsLoadsNineByNineTilesAndPlacesNothing) {
  TERRAIN_set_region(1, 10.0f, 20.0f);
  for (auto& f : scn.firexyz) f[0] = 9.0e6f;
  scn.fire_avail = 1;
  load_region(REGION_JUMP);
  const auto tiles = STANDIN_calls_of("IO_scene");
  ASSERT_EQ(tiles.size(), 54u);
  EXPECT_EQ(tiles.back().args, (std::vector<double>{0, 15, 5, 28, 8}));
  EXPECT_EQ(scn.fire_avail, 1);
  EXPECT_EQ(scn.firexyz[0][0], 9.0e6f);
  // Sent away by the jump and, on Mars, not brought back to the sea.
  for (int s = 0; s < 4; ++s) EXPECT_EQ(env.boat_x[s], -9.9e9f);
}

// Fires go to the steepest dry point; ships to sea-level water near the origin.
TEST_F(RegionShiftTest, FiresAndShipsArePlacedOnTheRightGround) {
  terrain_tile_def land;
  land.lat = 0, land.lon = 1;
  land.x1 = 0.0f, land.x2 = 140000.0f, land.z1 = -112000.0f, land.z2 = 112000.0f;
  land.cell_m = 20000.0f;
  land.height = TERRAIN_hill(0.0f, 60000.0f, 0.0f, 3000.0f, 40000.0f);
  terrain_tile_def sea = land;
  sea.lon = 0;
  sea.x1 = -140000.0f, sea.x2 = 0.0f;
  sea.surface = ~0u;
  // Flat in the frame: its elevation rises away from the origin with the curvature, so only a
  // circle of about 36 km counts as the sea.
  sea.height = TERRAIN_plane(0.0f, 0.0f, 0.0f);
  TERRAIN_build_tile(land);
  TERRAIN_build_tile(sea);
  for (int s = 0; s < 4; ++s) env.boat_x[s] = env.boat_z[s] = -9.9e9f;
  env.boat_x[4] = -9.9e9f;

  load_region(REGION_JUMP);
  ASSERT_EQ(scn.fire_avail, 1);
  for (int i = 0; i < SCN_FIRES; ++i) {
    EXPECT_EQ(scn.fire_on[i], 1);
    EXPECT_EQ(scn.firexyz[i][0], scn.firexyz[0][0]);
  }
  EXPECT_GT(scn.firexyz[0][0], 0.0f);
  const float fr = std::hypot(scn.firexyz[0][0] - 60000.0f, scn.firexyz[0][2]);
  EXPECT_LT(fr, 40000.0f);  // on the hill, not the flat ground around
  for (int s = 0; s < 4; ++s) {
    SCOPED_TRACE(s);
    EXPECT_LT(env.boat_x[s], 0.0f);
    const rst_geo g = rst_geo_of(env.boat_x[s], env.boat_y[s], env.boat_z[s]);
    EXPECT_LE(std::fabs(g.ele), 100.0);
  }
  EXPECT_EQ(env.boat_x[4], -9.9e9f);

  // A fire still inside the region burns on through a one-degree step, where it was; the
  // ships, carried a degree east of the origin, stay inside and are not placed again.
  scn.firexyz[3][0] = -1000.0f, scn.firexyz[3][2] = 0.0f;
  load_region(REGION_WEST);
  EXPECT_EQ(scn.fire_avail, 1);
  EXPECT_NE(scn.firexyz[3][0], scn.firexyz[0][0]);
  for (int s = 0; s < 4; ++s) EXPECT_GT(env.boat_x[s], 0.0f);
}

TEST_F(RegionShiftTest, NoDryLandNoFireAndNoSeaShipsStay) {
  terrain_tile_def deep;
  deep.x1 = -140000.0f, deep.x2 = 140000.0f, deep.z1 = -112000.0f, deep.z2 = 112000.0f;
  deep.cell_m = 20000.0f;
  deep.surface = ~0u;
  deep.height = TERRAIN_plane(-5000.0f, 0.0f, 0.0f);  // water far below the sea: a lake
  TERRAIN_build_tile(deep);
  scn.fire_avail = 1;
  for (auto& f : scn.firexyz) f[0] = 9.0e6f;
  load_region(REGION_JUMP);
  EXPECT_EQ(scn.fire_avail, 0);
  EXPECT_EQ(scn.firexyz[0][0], 9.0e6f);
  for (int s = 0; s < 4; ++s) EXPECT_EQ(env.boat_x[s], -9.9e9f);
}

}  // namespace
