// Road vehicle bodies and the decisions of their drawing: the shape of every type, its texture
// window, which listed vehicles are drawn, the draw distances and where the lights sit.
#include "render/cars.h"

#include <gtest/gtest.h>

#include <cmath>

#include "core/car_struct.h"
#include "core/ren_struct.h"
#include "core/scn_struct.h"
#include "core/skyc.h"

namespace {

constexpr float kTol = 1e-4f;

void expect_xyz(const float* got, float x, float y, float z) {
  EXPECT_NEAR(got[0], x, kTol);
  EXPECT_NEAR(got[1], y, kTol);
  EXPECT_NEAR(got[2], z, kTol);
}

// Ring points at the front (station 0) and rear (station 9) of a body, worked out by hand from
// the dimension and shape tables: x = half the width times xrat, y = height times yrat (the car's
// heights in units of 13.5), z = length times (zrat - 0.5) (the car's stations in units of 50.4).
TEST(CarGeometry, RingEndsOfEveryShape) {
  struct row_struct {
    int type;
    float lo0[3], hi0[3], lo9[3], hi9[3];
  };
  // Car: 4.56438 x 1.86944 x 1.21158 m.
  const float cw = 0.5f * 1.86944f, ch = 1.21158f, cl = 4.56438f;
  const row_struct rows[] = {
      {0,
       {cw * 0.9f, ch * 2.5f / 13.5f, -cl / 2},
       {cw * 0.9f, ch * 5.2f / 13.5f, cl * (0.9f / 50.4f - 0.5f)},
       {cw * 0.9f, ch * 2.6f / 13.5f, cl / 2},
       {cw * 0.9f, ch * 9.6f / 13.5f, cl * (50.1f / 50.4f - 0.5f)}},
      {8,  // the police car is a car
       {cw * 0.9f, ch * 2.5f / 13.5f, -cl / 2},
       {cw * 0.9f, ch * 5.2f / 13.5f, cl * (0.9f / 50.4f - 0.5f)},
       {cw * 0.9f, ch * 2.6f / 13.5f, cl / 2},
       {cw * 0.9f, ch * 9.6f / 13.5f, cl * (50.1f / 50.4f - 0.5f)}},
      {9,  // fire truck 11 x 2.4 x 2.5
       {1.2f, 0.5f, -5.5f}, {1.2f, 1.25f, -5.5f}, {1.2f, 0.5f, 5.5f}, {1.2f, 0.75f, 5.5f}},
      {10,  // tractor 5 x 2.4 x 2.5
       {1.08f, 0.5f, -2.5f}, {1.08f, 0.75f, -2.5f}, {1.08f, 0.5f, 2.5f}, {1.08f, 0.75f, 2.5f}},
      {11,  // boat 8 x 2 x 1.5: a point at the bow, open at the stern top
       {0.0f, 0.75f, -4.0f}, {0.0f, 0.75f, -4.0f}, {0.8f, 0.0f, 4.0f}, {0.8f, 0.0f, 4.0f}},
  };
  for (const row_struct& r : rows) {
    SCOPED_TRACE(r.type);
    car_geo_struct g;
    ASSERT_TRUE(CAR_geometry(r.type, g));
    expect_xyz(g.lo[0].xyz, r.lo0[0], r.lo0[1], r.lo0[2]);
    expect_xyz(g.hi[0].xyz, r.hi0[0], r.hi0[1], r.hi0[2]);
    expect_xyz(g.lo[9].xyz, r.lo9[0], r.lo9[1], r.lo9[2]);
    expect_xyz(g.hi[9].xyz, r.hi9[0], r.hi9[1], r.hi9[2]);
    // The left half mirrors the right: point 19 is station 0, point 10 station 9.
    expect_xyz(g.lo[19].xyz, -r.lo0[0], r.lo0[1], r.lo0[2]);
    expect_xyz(g.hi[10].xyz, -r.hi9[0], r.hi9[1], r.hi9[2]);
  }
}

// Band b of the texture runs from row 34 b to 34 b + 33 of 256; 4..7 reuse the bands of 0..3,
// the police car is band 4, the fire truck 5, the tractor 6; the boat takes the whole texture.
TEST(CarGeometry, TextureWindows) {
  const struct {
    int type, band;
  } rows[] = {{0, 0}, {1, 1}, {3, 3}, {4, 0}, {7, 3}, {8, 4}, {9, 5}, {10, 6}};
  for (const auto& r : rows) {
    SCOPED_TRACE(r.type);
    car_geo_struct g;
    ASSERT_TRUE(CAR_geometry(r.type, g));
    EXPECT_FLOAT_EQ(g.t1, 34.0f * r.band / 256.0f);
    EXPECT_FLOAT_EQ(g.t2, (34.0f * r.band + 33.0f) / 256.0f);
    EXPECT_FLOAT_EQ(g.s1, 0.0f);
    EXPECT_FLOAT_EQ(g.s2, 1.0f);
    // Front of the body at s1, bottom at t1.
    car_geo_struct same;
    ASSERT_TRUE(CAR_geometry(r.type > 3 && r.type < 8 ? r.type - 4 : r.type, same));
    for (int i = 0; i < CAR_RING; ++i) {
      EXPECT_FLOAT_EQ(g.hi[i].st[0], same.hi[i].st[0]);
      EXPECT_FLOAT_EQ(g.hi[i].st[1], same.hi[i].st[1]);
    }
  }
  car_geo_struct boat;
  ASSERT_TRUE(CAR_geometry(CAR_TYPE_BOAT, boat));
  EXPECT_FLOAT_EQ(boat.t1, 0.0f);
  EXPECT_FLOAT_EQ(boat.t2, 1.0f);
  // The boat's bow bottom (y 0.75 of 1.5, at the front) sits at s 0 and t one half.
  EXPECT_NEAR(boat.lo[0].st[0], 0.0f, kTol);
  EXPECT_NEAR(boat.lo[0].st[1], 0.5f, kTol);
  // The car's roof (station 4, the full height) reaches the top of its band.
  car_geo_struct car;
  ASSERT_TRUE(CAR_geometry(2, car));
  EXPECT_NEAR(car.hi[4].st[1], car.t2, kTol);
  EXPECT_NEAR(car.lo[2].st[1], car.t1, kTol);
}

// The side band goes round the ring and closes on point 0; the top pairs the left and right
// points of each station from the front; normals lead the pairs the shape's faces start at.
TEST(CarGeometry, StripsAndNormals) {
  car_geo_struct g;
  ASSERT_TRUE(CAR_geometry(0, g));
  for (int k = 0; k < CAR_RING; ++k) EXPECT_EQ(g.side_k[k], k);
  EXPECT_EQ(g.side_k[CAR_RING], 0);
  const struct {
    int pair;
    float n[3];
  } side[] = {{0, {1, 0, 0}}, {9, {0, 0, 1}}, {10, {-1, 0, 0}}, {18, {0, 0, -1}}, {20, {1, 0, 0}}};
  int side_normals = 0;
  for (bool b : g.side_has_normal) side_normals += b;
  EXPECT_EQ(side_normals, 5);
  for (const auto& s : side) {
    ASSERT_TRUE(g.side_has_normal[s.pair]) << s.pair;
    expect_xyz(g.side_normal[s.pair], s.n[0], s.n[1], s.n[2]);
  }
  EXPECT_EQ(g.top_pair[0][0], 19);
  EXPECT_EQ(g.top_pair[0][1], 0);
  EXPECT_EQ(g.top_pair[9][0], 10);
  EXPECT_EQ(g.top_pair[9][1], 9);
  const struct {
    int pair;
    float n[3];
  } top[] = {{0, {0, 1, 0}}, {3, {0, 0.7f, -0.7f}}, {5, {0, 1, 0}}, {6, {0, 0.7f, 0.7f}},
             {8, {0, 1, 0}}};
  for (const auto& t : top) {
    ASSERT_TRUE(g.top_has_normal[t.pair]) << t.pair;
    expect_xyz(g.top_normal[t.pair], t.n[0], t.n[1], t.n[2]);
  }
  // Every quad of the side band is wound the same way: its first two points are upper then lower
  // of one station, so each face's outward normal agrees with the one that leads it.
  EXPECT_GT(g.hi[0].xyz[1], g.lo[0].xyz[1]);
}

TEST(CarGeometry, TypesOutsideTheTableHaveNoBody) {
  for (int t : {-1, 12, 1000}) {
    SCOPED_TRACE(t);
    car_geo_struct g;
    EXPECT_FALSE(CAR_geometry(t, g));
    EXPECT_FALSE(CAR_body_drawn(vec_any_car_struct{t, {0, 0, 0, 0, 1}, 0, 0, 0}));
    EXPECT_EQ(CAR_display_list(t), 0);
  }
}

// Bodies are drawn strictly inside one nautical mile (1852 m).
TEST(CarDrawing, BodyWithinOneNauticalMile) {
  const struct {
    float dis_m;
    bool drawn;
  } rows[] = {{0.0f, true}, {1851.9f, true}, {1852.0f, false}, {5000.0f, false}};
  for (const auto& r : rows) {
    SCOPED_TRACE(r.dis_m);
    const vec_any_car_struct c{3, {0, 0, 0, 0, r.dis_m * r.dis_m}, 0, 0, 0};
    EXPECT_EQ(CAR_body_drawn(c), r.drawn);
  }
}

// Heading 0 faces north (-z) and heading 90 east (+x): the lights at the front lie that way from
// the vehicle's middle, white ones first, then the red ones at the rear.
TEST(CarDrawing, LightsFollowTheHeading) {
  const float half_len = 0.5f * 4.56438f, half_gap = 0.35f * 1.86944f;
  const struct {
    float psi;
    float front[3];  // middle of the two front lights, relative to the vehicle
    float side[3];   // front light 0 minus front light 1
  } rows[] = {
      {0.0f, {0, 0.6f, -half_len}, {2 * half_gap, 0, 0}},
      {90.0f, {half_len, 0.6f, 0}, {0, 0, 2 * half_gap}},
      {180.0f, {0, 0.6f, half_len}, {-2 * half_gap, 0, 0}},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.psi);
    const vec_any_car_struct c{0, {100.0f, 5.0f, -200.0f, r.psi, 1.0f}, 1, 0, 0};
    float p[4][3];
    CAR_light_points(c, p);
    for (int a = 0; a < 3; ++a) {
      const float at[3] = {100.0f, 5.0f, -200.0f};
      EXPECT_NEAR(0.5f * (p[0][a] + p[1][a]) - at[a], r.front[a], 1e-3f);
      EXPECT_NEAR(0.5f * (p[2][a] + p[3][a]) - at[a], (a == 1 ? 0.6f : -r.front[a]), 1e-3f);
      EXPECT_NEAR(p[0][a] - p[1][a], r.side[a], 1e-3f);
    }
  }
}

class CarReset : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_size_ = ren.car_size;
    saved_scn_ = scn;
    saved_lites_ = skyc.car_lites_on_priv;
  }
  void TearDown() override {
    ren.car_size = saved_size_;
    scn = saved_scn_;
    skyc.car_lites_on_priv = saved_lites_;
  }
  int saved_size_ = 0;
  scn_struct saved_scn_{};
  int saved_lites_ = 0;
};

// Moving vehicles are listed out to the farthest terrain visibility (46.3 km) while their lights
// are on, else out to one nautical mile; parked ones always one nautical mile.
TEST_F(CarReset, EmptiesTheListAndSetsTheDistances) {
  const struct {
    int lites;
    float moving;
  } rows[] = {{0, 1852.0f * 1852.0f}, {1, 46300.0f * 46300.0f}};
  for (const auto& r : rows) {
    SCOPED_TRACE(r.lites);
    ren.car_size = 17;
    skyc.car_lites_on_priv = r.lites;
    car_reset();
    EXPECT_EQ(ren.car_size, 0);
    EXPECT_FLOAT_EQ(scn.sqr_max_dis_moving, r.moving);
    EXPECT_FLOAT_EQ(scn.sqr_max_dis_parked, 3429904.0f);
  }
}

}  // namespace
