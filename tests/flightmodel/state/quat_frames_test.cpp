// Attitude quaternions and the frame turns of the force build-up: Euler round trips, wraps,
// scaled and zero quaternions, products into aliased arrays, the quaternion turn against the
// Euler turn, a position turned about the planet's centre, and forces applied away from the
// centre of gravity.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/con_struct.h"
#include "core/con_units.h"
#include "core/flt_struct.h"
#include "core/records_reset.h"
#include "flightmodel/state/fm_inline.h"
#include "flightmodel/state/quat.h"

namespace {

constexpr float QF_DEG = 0.017453292f;

class QuatFramesTest : public ::testing::Test {
 protected:
  con_struct saved_con_ = con;
  void SetUp() override {
    CON_set_units(con);
    con.planet_rad = 6378145.0f;
    clear_flt(0);
  }
  void TearDown() override {
    con = saved_con_;
    clear_flt(0);
  }
};

// Sines and cosines of an attitude, as the flight state keeps them.
struct attitude {
  float sp, cp, st, ct, sf, cf;
};
attitude qf_attitude(float psi, float the, float phi) {
  return {std::sin(psi * QF_DEG), std::cos(psi * QF_DEG), std::sin(the * QF_DEG),
          std::cos(the * QF_DEG), std::sin(phi * QF_DEG), std::cos(phi * QF_DEG)};
}

TEST_F(QuatFramesTest, EulerAnglesComeBack) {
  struct row {
    const char* name;
    float psi, the, phi;      // given
    float psi2, the2, phi2;   // returned
    float scale;
  };
  const row rows[] = {
      {"level north", 0, 0, 0, 0, 0, 0, 1},
      {"heading -10", -10, 0, 0, 350, 0, 0, 1},
      {"roll 190", 0, 0, 190, 0, 0, -170, 1},
      {"climbing turn", 30, 20, 10, 30, 20, 10, 1},
      {"scaled by 2", 30, 20, 10, 30, 20, 10, 2},
      {"drifted short", 200, -35, -60, 200, -35, -60, 0.97f},
      {"steep", 123, 80, 45, 123, 80, 45, 1},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.name);
    float q[4];
    init_quaternion(r.psi, r.the, r.phi, q);
    for (float& c : q) c *= r.scale;
    float psi, the, phi;
    quat_to_euler(q, &psi, &the, &phi);
    EXPECT_NEAR(psi, r.psi2, 2e-3f);
    EXPECT_NEAR(the, r.the2, 2e-3f);
    EXPECT_NEAR(phi, r.phi2, 2e-3f);
    EXPECT_NEAR(q[0] * q[0] + q[1] * q[1] + q[2] * q[2] + q[3] * q[3], 1.0f, 1e-6f);
  }
  float q[4];
  init_quaternion(0, 0, 0, q);
  EXPECT_EQ(q[0], 1.0f);
  EXPECT_EQ(q[1], 0.0f);
  EXPECT_EQ(q[2], 0.0f);
  EXPECT_EQ(q[3], 0.0f);
}

TEST_F(QuatFramesTest, QuaternionsWithoutALengthBecomeLevel) {
  const float nan = std::nanf("");
  const float inf = INFINITY;
  const float cases[][4] = {{0, 0, 0, 0}, {nan, 0, 0, 0}, {1, inf, 0, 0}, {1e30f, 1e30f, 0, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c[0]) + " " + std::to_string(c[1]));
    float q[4] = {c[0], c[1], c[2], c[3]};
    float psi = 7, the = 7, phi = 7;
    quat_to_euler(q, &psi, &the, &phi);
    EXPECT_EQ(q[0], 1.0f);
    EXPECT_EQ(q[1] + q[2] + q[3], 0.0f);
    EXPECT_EQ(psi, 0.0f);
    EXPECT_EQ(the, 0.0f);
    EXPECT_EQ(phi, 0.0f);
  }
}

TEST_F(QuatFramesTest, ProductIntoEitherInputEqualsProductIntoFreshArray) {
  float a[4], b[4], fresh[4];
  init_quaternion(40, 10, -20, a);
  init_quaternion(-75, 5, 30, b);
  mul_quat(a, b, fresh);
  float a2[4] = {a[0], a[1], a[2], a[3]};
  mul_quat(a2, b, a2);
  float b2[4] = {b[0], b[1], b[2], b[3]};
  mul_quat(a, b2, b2);
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(a2[i], fresh[i]);
    EXPECT_EQ(b2[i], fresh[i]);
  }
  // Turning by the product is turning by b, then by a.
  float x1, y1, z1, x2, y2, z2, x3, y3, z3;
  rot_quat(fresh, 1.0f, 2.0f, 3.0f, &x1, &y1, &z1);
  rot_quat(b, 1.0f, 2.0f, 3.0f, &x2, &y2, &z2);
  rot_quat(a, x2, y2, z2, &x3, &y3, &z3);
  EXPECT_NEAR(x1, x3, 1e-5f);
  EXPECT_NEAR(y1, y3, 1e-5f);
  EXPECT_NEAR(z1, z3, 1e-5f);
}

// The quaternion of an attitude turns aircraft axes into the world as the Euler turn does.
TEST_F(QuatFramesTest, QuaternionTurnMatchesTheFrameTurn) {
  const float attitudes[][3] = {{0, 0, 0}, {90, 0, 0}, {30, 20, 10}, {250, -40, 120}, {0, 89, 0}};
  const float vectors[][3] = {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}, {0.3f, -2.0f, 5.0f}};
  for (const auto& at : attitudes) {
    float q[4];
    init_quaternion(at[0], at[1], at[2], q);
    const attitude a = qf_attitude(at[0], at[1], at[2]);
    for (const auto& v : vectors) {
      SCOPED_TRACE(std::to_string(at[0]) + " " + std::to_string(at[1]) + " " +
                   std::to_string(at[2]) + " / " + std::to_string(v[0]) + " " +
                   std::to_string(v[1]) + " " + std::to_string(v[2]));
      float qx, qy, qz, ex, ey, ez, bx, by, bz;
      rot_quat(q, v[0], v[1], v[2], &qx, &qy, &qz);
      any_to_wrl(v[0], v[1], v[2], &ex, &ey, &ez, a.sp, a.cp, a.st, a.ct, a.sf, a.cf);
      EXPECT_NEAR(qx, ex, 1e-5f);
      EXPECT_NEAR(qy, ey, 1e-5f);
      EXPECT_NEAR(qz, ez, 1e-5f);
      wrl_to_any(ex, ey, ez, &bx, &by, &bz, a.sp, a.cp, a.st, a.ct, a.sf, a.cf);
      EXPECT_NEAR(bx, v[0], 1e-5f);
      EXPECT_NEAR(by, v[1], 1e-5f);
      EXPECT_NEAR(bz, v[2], 1e-5f);
    }
  }
  // Heading 90 turns the nose, forward (0, 0, -1), to the east.
  const attitude east = qf_attitude(90, 0, 0);
  float x, y, z;
  any_to_wrl(0, 0, -1, &x, &y, &z, east.sp, east.cp, east.st, east.ct, east.sf, east.cf);
  EXPECT_NEAR(x, 1.0f, 1e-6f);
  EXPECT_NEAR(y, 0.0f, 1e-6f);
  EXPECT_NEAR(z, 0.0f, 1e-6f);
  // The unit quaternion leaves a vector as it is.
  const float unit[4] = {1, 0, 0, 0};
  rot_quat(unit, 3.5f, -2.0f, 7.25f, &x, &y, &z);
  EXPECT_EQ(x, 3.5f);
  EXPECT_EQ(y, -2.0f);
  EXPECT_EQ(z, 7.25f);
}

// A region shift turns positions about the planet's centre through a few degrees and back; the
// distance from the centre must not creep.
TEST_F(QuatFramesTest, PositionTurnedAboutThePlanetKeepsItsDistance) {
  float there[4], back[4];
  init_quaternion(0, 3, 0, there);
  init_quaternion(0, -3, 0, back);
  const double R = con.planet_rad;
  struct row {
    double x, y, z;
  };
  const row rows[] = {{0, 0, 0}, {12345.6, 3000.0, -54321.0}, {-140000, 10, 112000}};
  for (const row& r : rows) {
    SCOPED_TRACE(std::to_string(r.x) + " " + std::to_string(r.z));
    const double dist = std::sqrt(r.x * r.x + (r.y + R) * (r.y + R) + r.z * r.z);
    double x = r.x, y = r.y, z = r.z;
    rot_quat_position(there, &x, &y, &z);
    const double dist_there = std::sqrt(x * x + (y + R) * (y + R) + z * z);
    EXPECT_NEAR(dist_there, dist, 0.01);
    // Three degrees of arc moved the point about 334 km.
    EXPECT_GT(std::fabs(z - r.z), 300000.0);
    rot_quat_position(back, &x, &y, &z);
    const double dist_back = std::sqrt(x * x + (y + R) * (y + R) + z * z);
    EXPECT_NEAR(dist_back, dist, 0.01);
    // The two quaternions are inverse only to single precision.
    EXPECT_NEAR(x, r.x, 2.0);
    EXPECT_NEAR(z, r.z, 2.0);
  }
}

TEST_F(QuatFramesTest, ForceAwayFromTheCentreOfGravityTurnsTheAircraft) {
  struct row {
    const char* name;
    float f_side, f_nrml, f_axil, x, y, z;
    float L, M, N;
  };
  const row rows[] = {
      {"up, right of the CG", 0, 1000, 0, 2, 0, 0, -2000, 0, 0},  // right wing rises
      {"up, aft of the CG", 0, 1000, 0, 0, 0, 5, 0, -5000, 0},    // tail rises, nose down
      {"aft, right of the CG", 0, 0, 1000, 2, 0, 0, 0, 0, 2000},  // right side held back
      {"right, aft of the CG", 1000, 0, 0, 0, 0, 5, 0, 0, -5000}, // tail pushed right
      {"right, above the CG", 1000, 0, 0, 0, 1, 0, 1000, 0, 0},   // rolls right
      {"aft, above the CG", 0, 0, 1000, 0, 1, 0, 0, 1000, 0},     // pitches up
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.name);
    flt_struct& f = flt[0];
    f.L = f.M = f.N = 0.0f;
    add_force_moments(f, r.f_side, r.f_nrml, r.f_axil, r.x, r.y, r.z);
    EXPECT_FLOAT_EQ(f.L, r.L);
    EXPECT_FLOAT_EQ(f.M, r.M);
    EXPECT_FLOAT_EQ(f.N, r.N);
  }
}

TEST_F(QuatFramesTest, PathForcesIntoAircraftAxes) {
  flt_struct& f = flt[0];
  struct row {
    const char* name;
    float alpha, beta;
    float drag, side, lift;
    float f_side, f_nrml, f_axil;
  };
  const row rows[] = {
      {"straight", 0, 0, 100, 20, 300, 20, 300, 100},
      // Air from below: the path's drag pushes the aircraft up, its lift pushes it forward.
      {"alpha 90", 90, 0, 100, 0, 300, 0, 100, -300},
      // Air from the right: drag pushes right, the side force forward.
      {"beta 90", 0, 90, 100, 20, 0, 100, 0, -20},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.name);
    f.sin_alph = std::sin(r.alpha * QF_DEG);
    f.cos_alph = std::cos(r.alpha * QF_DEG);
    f.sin_beta = std::sin(r.beta * QF_DEG);
    f.cos_beta = std::cos(r.beta * QF_DEG);
    float fs, fn, fa;
    path_to_acf(f, r.drag, r.side, r.lift, &fs, &fn, &fa);
    EXPECT_NEAR(fs, r.f_side, 1e-3f);
    EXPECT_NEAR(fn, r.f_nrml, 1e-3f);
    EXPECT_NEAR(fa, r.f_axil, 1e-3f);
  }
}

}  // namespace
