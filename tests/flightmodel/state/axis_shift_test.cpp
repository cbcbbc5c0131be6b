// The turn between the local axes at the region centre and at another point: an attitude held
// level and region-north at the centre, seen from 50 km east, west, north and south of a centre
// at 34 N, and the region offsets of each planet.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/atmosphere_struct.h"
#include "core/con_struct.h"
#include "core/con_units.h"
#include "flightmodel/state/quat.h"

namespace {

// 50 km along the surface, in degrees of latitude on Earth's sphere.
constexpr float AXS_NORTH_50KM = 0.449152f;

class AxisShiftTest : public ::testing::Test {
 protected:
  con_struct saved_con_ = con;
  env_struct saved_env_ = env;
  void SetUp() override {
    CON_set_units(con);
    env.planet = 0;
    env.lat_sou = 33.0f;  // centre at 34 N
    env.lon_wes = -119.0f;
  }
  void TearDown() override {
    con = saved_con_;
    env = saved_env_;
  }

  // The attitude that is level and region-north at the centre, as read at the point offset by
  // (dlat, dlon) = centre minus point.
  static void attitude_at(float dlat, float dlon, float* psi, float* the, float* phi) {
    float shift[4], level[4], out[4];
    axis_shift_to_quat(dlat, dlon, shift);
    const float conj[4] = {shift[0], -shift[1], -shift[2], -shift[3]};
    init_quaternion(0.0f, 0.0f, 0.0f, level);
    mul_quat(conj, level, out);
    quat_to_euler(out, psi, the, phi);
  }
};

TEST_F(AxisShiftTest, CentreIsNoTurn) {
  float q[4];
  axis_shift_to_quat(0.0f, 0.0f, q);
  EXPECT_EQ(q[0], 1.0f);
  EXPECT_EQ(q[1], 0.0f);
  EXPECT_EQ(q[2], 0.0f);
  EXPECT_EQ(q[3], 0.0f);
}

TEST_F(AxisShiftTest, LevelAttitudeSeenFiftyKilometresAway) {
  struct place_case {
    const char* name;
    float dlat, dlon;
    float psi, the, phi;
  };
  const place_case cases[] = {
      // East: the point lies a little south of the centre's latitude circle on the tangent
      // plane, its meridian converges towards the centre's, and its vertical leans east.
      {"east", 0.00119f, -0.54176f, 0.303f, 0.0f, -0.449f},
      {"west", 0.00119f, 0.54176f, 359.697f, 0.0f, 0.449f},
      {"north", -AXS_NORTH_50KM, 0.0f, 0.0f, 0.449f, 0.0f},
      {"south", AXS_NORTH_50KM, 0.0f, 0.0f, -0.449f, 0.0f},
  };
  for (const place_case& c : cases) {
    SCOPED_TRACE(c.name);
    float psi, the, phi;
    attitude_at(c.dlat, c.dlon, &psi, &the, &phi);
    EXPECT_NEAR(psi, c.psi, 0.002f);
    EXPECT_NEAR(the, c.the, 0.002f);
    EXPECT_NEAR(phi, c.phi, 0.002f);
  }
}

TEST_F(AxisShiftTest, RegionCentreIsOffsetByPlanet) {
  float earth[4], mars[4];
  axis_shift_to_quat(0.00119f, -0.54176f, earth);
  // The same centre latitude on Mars, whose regions are three degrees tall.
  env.planet = 1;
  env.lat_sou = 31.0f;
  axis_shift_to_quat(0.00119f, -0.54176f, mars);
  for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(mars[i], earth[i]) << i;
  // A planet index outside the table counts as Earth.
  env.planet = 7;
  env.lat_sou = 33.0f;
  axis_shift_to_quat(0.00119f, -0.54176f, mars);
  for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(mars[i], earth[i]) << i;
}

}  // namespace
