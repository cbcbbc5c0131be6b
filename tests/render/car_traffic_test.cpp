// Road traffic: which chains carry vehicles, how many and of what kind, where each is at a given
// time, and which the frame lists.
#include "render/car_traffic.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "core/atmosphere_struct.h"
#include "core/car_struct.h"
#include "core/hl_types.h"
#include "core/mnw_struct.h"
#include "core/ren_struct.h"
#include "core/scn_struct.h"
#include "core/skyc.h"
#include "platform/random.h"
#include "scenery/build/xdeg_struct.h"
#include "shell/macibm_init.h"

namespace {

// The fixed random ratios as start-up makes them, for the tests of this file; the table is put
// back afterwards.
class RatiosFilled : public ::testing::Test {
 protected:
  void SetUp() override {
    std::copy(std::begin(randrat), std::end(randrat), saved_.begin());
    PLAT_rand_reset();
    MACIBM_fill_random();
    PLAT_rand_reset();
  }
  void TearDown() override { std::copy(saved_.begin(), saved_.end(), std::begin(randrat)); }
  std::vector<float> saved_ = std::vector<float>(10000);
};

constexpr int kRoad = 30, kHighway = 2, kPowerLine = 54, kTrack = 7, kUnknown = 99;

// The road types of the default network, and a 4 m track: the two-lane road (8 m) and the
// highway (24 m) carry traffic; the power line has wires; the track is too narrow.
void fill_def(RoadDef_t& def) {
  RoadType road;
  road.width = 8.0f;
  road.segments.resize(1);
  def.road_types[kRoad] = road;
  RoadType hwy = road;
  hwy.width = 24.0f;
  hwy.segments.resize(3);
  def.road_types[kHighway] = hwy;
  RoadType power = road;
  power.width = 20.0f;
  power.has_wires = true;
  power.wires.resize(2);
  def.road_types[kPowerLine] = power;
  RoadType track = road;
  track.width = 4.0f;
  def.road_types[kTrack] = track;
}

// Junctions owned by the test; chains point at them.
struct network_struct {
  std::vector<std::unique_ptr<RoadJunction_t>> juncs;
  RoadJunction_t* junc(float x, float y, float z) {
    juncs.push_back(std::make_unique<RoadJunction_t>());
    RoadJunction_t* j = juncs.back().get();
    j->location[0] = x, j->location[1] = y, j->location[2] = z;
    return j;
  }
  // A straight chain north from (x, 0, z) of `len` metres, with one shape point halfway.
  RoadChain_t north(int type, float x, float z, float len) {
    RoadChain_t c;
    c.type = type;
    c.start_node = junc(x, 0.0f, z);
    c.end_node = junc(x, 0.0f, z - len);
    c.shape_points = {x, 0.0f, z - 0.5f * len};
    return c;
  }
};

// One 2 km two-lane road, a power line and a chain of a type the definition lacks.
struct fixture_tile_struct {
  network_struct net;
  RoadData roads;
  RoadDef_t def;
  fixture_tile_struct() {
    fill_def(def);
    auto& chains = roads.final_chains[0][0];
    chains.push_back(net.north(kRoad, 0.0f, 0.0f, 2000.0f));
    chains.push_back(net.north(kPowerLine, 500.0f, 0.0f, 2000.0f));
    chains.push_back(net.north(kUnknown, 1000.0f, 0.0f, 2000.0f));
  }
  ~fixture_tile_struct() { roads.final_chains[0][0].clear(); }
};

using CarTrafficRatios = RatiosFilled;

TEST(CarTraffic, DrivableTypes) {
  RoadDef_t def;
  fill_def(def);
  const struct {
    int type;
    bool drivable;
  } rows[] = {{kRoad, true}, {kHighway, true}, {kPowerLine, false}, {kTrack, false},
              {kUnknown, false}};
  for (const auto& r : rows) {
    SCOPED_TRACE(r.type);
    RoadChain_t c;
    c.type = r.type;
    EXPECT_EQ(CAR_drivable_type(c, def) != nullptr, r.drivable);
  }
  // A type without strips is no road either, and looking a type up never adds it.
  RoadType bare;
  bare.width = 10.0f;
  def.road_types[kTrack] = bare;
  RoadChain_t c;
  c.type = kTrack;
  EXPECT_EQ(CAR_drivable_type(c, def), nullptr);
  c.type = kUnknown;
  const size_t types = def.road_types.size();
  EXPECT_EQ(CAR_drivable_type(c, def), nullptr);
  EXPECT_EQ(def.road_types.size(), types);
}

TEST_F(CarTrafficRatios, VehiclesOfAChain) {
  const struct {
    float len;
    size_t count;
  } rows[] = {{50.0f, 0}, {99.0f, 0}, {100.0f, 1}, {249.0f, 1}, {500.0f, 2}, {2000.0f, 8}};
  for (const auto& r : rows) {
    SCOPED_TRACE(r.len);
    std::vector<car_vehicle_struct> v;
    CAR_chain_vehicles(123, r.len, 8.0f, v);
    EXPECT_EQ(v.size(), r.count);
  }
  // Over many chains: phases on the chain, speeds in range, both directions, types 0..10 with
  // tractors only on narrow roads, and never the boat.
  int dirs[2] = {0, 0}, tractors_narrow = 0, tractors_wide = 0, police = 0;
  for (int seed = 0; seed < 400; ++seed) {
    for (float width : {6.0f, 12.0f}) {
      std::vector<car_vehicle_struct> v;
      CAR_chain_vehicles(seed * 53, 2000.0f, width, v);
      for (const car_vehicle_struct& c : v) {
        EXPECT_GE(c.phase_m, 0.0f);
        EXPECT_LT(c.phase_m, 2000.0f);
        EXPECT_GE(c.speed_mps, 13.0f);
        EXPECT_LE(c.speed_mps, 30.0f);
        ASSERT_TRUE(c.dir == 1 || c.dir == -1);
        ++dirs[c.dir > 0];
        ASSERT_GE(c.type, 0);
        ASSERT_LE(c.type, 10);
        if (c.type == 10) ++(width < 8.0f ? tractors_narrow : tractors_wide);
        if (c.type == 8) ++police;
      }
    }
  }
  EXPECT_GT(dirs[0], 2800);
  EXPECT_GT(dirs[1], 2800);
  EXPECT_GT(tractors_narrow, 50);
  EXPECT_EQ(tractors_wide, 0);
  EXPECT_GT(police, 50);
}

TEST_F(CarTrafficRatios, OnlyTheRoadOfATileCarriesVehicles) {
  fixture_tile_struct tile;
  std::vector<car_path_struct> paths;
  CAR_tile_paths(tile.roads, tile.def, 0, paths);
  ASSERT_EQ(paths.size(), 1u);
  EXPECT_EQ(paths[0].vehicles.size(), 8u);
  EXPECT_NEAR(paths[0].cum.back(), 2000.0f, 1e-3f);
  EXPECT_FLOAT_EQ(paths[0].lane_m, 2.0f);

  // The same tile gives the same traffic whatever the generator did meanwhile.
  for (int k = 0; k < 37; ++k) PLAT_rand();
  std::vector<car_path_struct> again;
  CAR_tile_paths(tile.roads, tile.def, 0, again);
  ASSERT_EQ(again.size(), 1u);
  for (size_t i = 0; i < 8; ++i) {
    float a[4], b[4];
    CAR_position(paths[0], paths[0].vehicles[i], 1234.5, a);
    CAR_position(again[0], again[0].vehicles[i], 1234.5, b);
    for (int k = 0; k < 4; ++k) EXPECT_EQ(a[k], b[k]);
  }
}

TEST(CarTraffic, BrokenChainsAreLeftOut) {
  network_struct net;
  RoadData roads;
  RoadDef_t def;
  fill_def(def);
  auto& chains = roads.final_chains[0][0];
  RoadChain_t no_start = net.north(kRoad, 0, 0, 1000);
  no_start.start_node = nullptr;
  RoadChain_t no_end = net.north(kRoad, 0, 0, 1000);
  no_end.end_node = nullptr;
  RoadChain_t point = net.north(kRoad, 0, 0, 0);  // all three points in one place
  RoadChain_t bad = net.north(kRoad, 0, 0, 1000);
  bad.shape_points[1] = NAN;
  chains = {no_start, no_end, point, bad};
  std::vector<car_path_struct> paths;
  CAR_tile_paths(roads, def, 3, paths);
  EXPECT_TRUE(paths.empty());
  chains.clear();
  CAR_tile_paths(roads, def, 3, paths);
  EXPECT_TRUE(paths.empty());
}

// A vehicle drives its speed along the chain, wrapping from one end to the other, in the lane a
// quarter of the width right of its way.
TEST_F(CarTrafficRatios, PositionAlongTheChain) {
  fixture_tile_struct tile;
  std::vector<car_path_struct> paths;
  CAR_tile_paths(tile.roads, tile.def, 5, paths);
  ASSERT_EQ(paths.size(), 1u);
  const car_path_struct& p = paths[0];
  // The chain runs north from z = 0 to z = -2000 at x = 0: distance along it is -z.
  for (const double t0 : {0.0, 100.0, 86000.0}) {
    for (const car_vehicle_struct& v : p.vehicles) {
      SCOPED_TRACE(v.phase_m);
      float a[4], b[4];
      CAR_position(p, v, t0, a);
      CAR_position(p, v, t0 + 10.0, b);
      // Northbound (dir +1) heads 0 in the east lane; southbound heads 180 in the west lane.
      EXPECT_NEAR(a[3], v.dir > 0 ? 0.0f : 180.0f, 1e-3f);
      EXPECT_NEAR(a[0], v.dir > 0 ? 2.0f : -2.0f, 1e-3f);
      EXPECT_FLOAT_EQ(a[1], 0.0f);
      EXPECT_LE(a[2], 0.0f);
      EXPECT_GE(a[2], -2000.0f);
      const double moved = std::fmod(-double(b[2]) + double(a[2]) + 4000.0, 2000.0);
      const double want = std::fmod(v.dir * v.speed_mps * 10.0 + 4000.0, 2000.0);
      EXPECT_NEAR(std::fmod(moved - want + 2000.5, 2000.0), 0.5, 0.05);
    }
  }
  // At time 0 a vehicle stands at its phase.
  const car_vehicle_struct& v = p.vehicles[0];
  float at[4];
  CAR_position(p, v, 0.0, at);
  EXPECT_NEAR(-at[2], v.phase_m, 1e-2f);
}

// A bend: heading follows the segment it is on (east then north) and height follows the road.
TEST(CarTraffic, PositionOnABend) {
  network_struct net;
  car_path_struct p;
  p.pts = {0, 0, 0, 100, 10, 0, 100, 20, -100};
  p.cum = {0.0f, std::sqrt(10100.0f), std::sqrt(10100.0f) * 2};
  p.lane_m = 0.0f;
  const float half = std::sqrt(10100.0f) / 2;
  const car_vehicle_struct east{half, 1.0f, 1, 0};
  float at[4];
  CAR_position(p, east, 0.0, at);
  EXPECT_NEAR(at[0], 50.0f, 1e-3f);
  EXPECT_NEAR(at[1], 5.0f, 1e-3f);
  EXPECT_NEAR(at[3], 90.0f, 1e-3f);
  const car_vehicle_struct north{3 * half, 1.0f, 1, 0};
  CAR_position(p, north, 0.0, at);
  EXPECT_NEAR(at[2], -50.0f, 1e-3f);
  EXPECT_NEAR(at[1], 15.0f, 1e-3f);
  EXPECT_NEAR(at[3], 0.0f, 1e-3f);
}

TEST_F(CarTrafficRatios, ListingKeepsToTheDistanceAndTheRoom) {
  fixture_tile_struct tile;
  std::vector<car_path_struct> paths;
  CAR_tile_paths(tile.roads, tile.def, 0, paths);
  std::vector<vec_any_car_struct> out(CAR_TRAFFIC_MAX);
  const float here[3] = {0.0f, 0.0f, -1000.0f};
  const float far_away[3] = {50000.0f, 0.0f, 0.0f};
  // Everything within 10 km; nothing seen from 50 km; within 300 m only those that near.
  EXPECT_EQ(CAR_list(paths, 10.0, here, 1e8f, 1, out.data(), CAR_TRAFFIC_MAX), 8);
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(out[i].lites, 1);
    EXPECT_EQ(out[i].brakes, 0);
    EXPECT_EQ(out[i].blinker, 0);
  }
  EXPECT_EQ(CAR_list(paths, 10.0, far_away, 1e8f, 0, out.data(), CAR_TRAFFIC_MAX), 0);
  const int near = CAR_list(paths, 10.0, here, 300.0f * 300.0f, 0, out.data(), CAR_TRAFFIC_MAX);
  EXPECT_LT(near, 8);
  for (int i = 0; i < near; ++i) {
    EXPECT_LT(out[i].xyzpsidissqr[4], 90000.0f);
    EXPECT_LT(std::fabs(out[i].xyzpsidissqr[2] + 1000.0f), 300.0f);
    EXPECT_EQ(out[i].lites, 0);
  }

  // Many roads: the list stops at its room.
  network_struct net;
  RoadData roads;
  for (int k = 0; k < 300; ++k) roads.final_chains[0][0].push_back(net.north(kRoad, 10.0f * k, 0, 2000));
  std::vector<car_path_struct> many;
  CAR_tile_paths(roads, tile.def, 1, many);
  EXPECT_EQ(CAR_list(many, 0.0, here, 1e10f, 0, out.data(), CAR_TRAFFIC_MAX), CAR_TRAFFIC_MAX);
  roads.final_chains[0][0].clear();
}

// The frame's producer over the loaded tiles: the region's traffic at the simulated time, within
// the moving distance, with the lights the sky asks for.
class CarTrafficFill : public RatiosFilled {
 protected:
  void SetUp() override {
    RatiosFilled::SetUp();
    saved_ren_ = ren;
    saved_scn_ = scn;
    saved_env_ = env;
    saved_time_ = mnw.totl_time;
    saved_lites_ = skyc.car_lites_on_priv;
    saved_cars_ = vec_any_car;
    env.planet = 0;
    env.lat_sou = 34.0f;
    env.lon_wes = -118.0f;
    ren.car_size = 0;
    ren.view_xyz[0] = ren.view_xyz[1] = 0.0f;
    ren.view_xyz[2] = -1000.0f;
    scn.sqr_max_dis_moving = 3429904.0f;
    mnw.totl_time = 50.0f;
    CAR_traffic_forget();
  }
  void TearDown() override {
    for (int ilon = 0; ilon < 12; ++ilon)
      for (int ilat = 0; ilat < 8; ++ilat) xdeg[ilon][ilat].road_data.final_chains[0][0].clear();
    xdeg[1][1].road_def.Clear();
    CAR_traffic_forget();
    ren = saved_ren_;
    scn = saved_scn_;
    env = saved_env_;
    mnw.totl_time = saved_time_;
    skyc.car_lites_on_priv = saved_lites_;
    vec_any_car = saved_cars_;
    RatiosFilled::TearDown();
  }
  ren_struct saved_ren_{};
  scn_struct saved_scn_{};
  env_struct saved_env_{};
  float saved_time_ = 0.0f;
  int saved_lites_ = 0;
  std::vector<vec_any_car_struct> saved_cars_;
};

TEST_F(CarTrafficFill, ListsTheLoadedRoads) {
  // No roads anywhere: nothing, and no failure.
  car_traffic_fill();
  EXPECT_EQ(ren.car_size, 0);

  network_struct net;
  fill_def(xdeg[1][1].road_def);
  xdeg[1][1].road_data.final_chains[0][0].push_back(net.north(kRoad, 0, 0, 2000));
  RoadChain_t broken = net.north(kRoad, 0, 0, 2000);
  broken.end_node = nullptr;
  xdeg[1][1].road_data.final_chains[0][0].push_back(broken);
  for (int lites : {0, 1}) {
    SCOPED_TRACE(lites);
    skyc.car_lites_on_priv = lites;
    ren.car_size = 0;
    car_traffic_fill();
    ASSERT_EQ(ren.car_size, 8);  // the whole 2 km road lies within a nautical mile
    for (int i = 0; i < ren.car_size; ++i) EXPECT_EQ(vec_any_car[i].lites, lites);
  }
  // A second pass at the same time lists the same vehicles in the same places.
  const std::vector<vec_any_car_struct> first(vec_any_car.begin(), vec_any_car.begin() + 8);
  ren.car_size = 0;
  car_traffic_fill();
  ASSERT_EQ(ren.car_size, 8);
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(vec_any_car[i].type, first[i].type);
    for (int k = 0; k < 5; ++k) EXPECT_EQ(vec_any_car[i].xyzpsidissqr[k], first[i].xyzpsidissqr[k]);
  }
  // Seen from 5 km away, beyond the moving distance, none.
  ren.view_xyz[0] = 5000.0f;
  ren.car_size = 0;
  car_traffic_fill();
  EXPECT_EQ(ren.car_size, 0);
}

}  // namespace
