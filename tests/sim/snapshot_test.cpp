// Snapshots of an aircraft: what a saved record holds, and the user's aircraft placed between two
// records (position and velocity blended, angles the short way round, attitude rebuilt).
#include "sim/snapshot.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>

#include "core/atmosphere_struct.h"
#include "core/con_struct.h"
#include "core/flt_struct.h"
#include "core/geo_convert.h"
#include "core/mnw_struct.h"
#include "core/records_reset.h"
#include "core/snap_struct.h"
#include "flightmodel/state/quat.h"
#include "shell/macibm_init.h"

namespace {

struct snp_t_state_struct {
  double x, y, z;
  float vx, vy, vz;
  float the, psi, phi;
};

class SnapshotTest : public ::testing::Test {
 protected:
  con_struct saved_con_ = con;
  env_struct saved_env_ = env;
  mnw_struct saved_mnw_ = mnw;

  void SetUp() override {
    MACIBM_set_constants();
    con.planet_rad = 6378145.0f;  // the Earth's, which the planet selection sets
    env = env_struct{};
    env.planet = 0;
    env.lat_sou = 34.0f;
    env.lon_wes = -118.0f;
    clear_flt(0);
    clear_flt(3);
  }
  void TearDown() override {
    clear_flt(0);
    clear_flt(3);
    con = saved_con_;
    env = saved_env_;
    mnw = saved_mnw_;
  }

  // Slot p in the given state, its geographic position worked out as the step does.
  static void put(int p, const snp_t_state_struct& s) {
    flt_struct& f = flt[p];
    f.dob_x = s.x;
    f.dob_y = s.y;
    f.dob_z = s.z;
    xdob_latlonel_with_xyz(&f.dob_lat, &f.dob_lon, &f.dob_ele, s.x, s.y, s.z);
    f.vx = s.vx;
    f.vy = s.vy;
    f.vz = s.vz;
    f.the = s.the;
    f.psi = s.psi;
    f.phi = s.phi;
  }
  static snap_struct saved(int p, const snp_t_state_struct& s) {
    put(p, s);
    snap_struct r;
    snap_save(&r, p);
    return r;
  }
};

TEST_F(SnapshotTest, SaveFillsTheStateAndZeroesTheRest) {
  mnw.locl_time = 43200.5f;
  mnw.totl_time = 812.25f;
  flt_struct& f = flt[3];
  f.dob_lat = 35.125;
  f.dob_lon = -116.75;
  f.dob_ele = 1523.5;
  const float vel_angs[9] = {1.5f, -2.5f, 3.5f, 4.0f, -5.0f, 6.0f, 7.5f, 271.0f, -33.0f};
  f.vx = vel_angs[0];
  f.vy = vel_angs[1];
  f.vz = vel_angs[2];
  f.P = vel_angs[3];
  f.Q = vel_angs[4];
  f.R = vel_angs[5];
  f.the = vel_angs[6];
  f.psi = vel_angs[7];
  f.phi = vel_angs[8];
  f.m_fixed = 90.0f;  // not part of the minimal record
  f.smoking = 1;

  snap_struct s;
  std::memset(&s, 0xAB, sizeof(s));
  snap_save(&s, 3);
  EXPECT_EQ(s.lcl_tot_time[0], 43200.5f);
  EXPECT_EQ(s.lcl_tot_time[1], 812.25f);
  EXPECT_EQ(s.lat_lon_ele[0], 35.125);
  EXPECT_EQ(s.lat_lon_ele[1], -116.75);
  EXPECT_EQ(s.lat_lon_ele[2], 1523.5);
  for (int k = 0; k < 9; ++k) EXPECT_EQ(s.pln_vel_angs[k], vel_angs[k]) << k;
  EXPECT_EQ(s.byt_dat[0], 1);
  EXPECT_EQ(s.byt_dat[1], 3);
  for (int k = 0; k < 10; ++k) EXPECT_EQ(s.hi_defs[k], 0.0f) << k;
  EXPECT_EQ(s.radio_frqs[0], 0);
  EXPECT_EQ(s.radio_frqs[1], 0);
  EXPECT_EQ(s.int_sit, 0u);
  for (int k = 0; k < 4; ++k) EXPECT_EQ(s.boat_loc[k], 0.0f) << k;
  for (int k = 2; k < SNAP_BYTES; ++k) EXPECT_EQ(s.byt_dat[k], 0) << k;

  // A slot past the aircraft gives an empty record.
  for (int p : {-1, 10}) {
    SCOPED_TRACE(p);
    std::memset(&s, 0xAB, sizeof(s));
    snap_save(&s, p);
    EXPECT_EQ(s.byt_dat[0], 0);
  }
}

TEST_F(SnapshotTest, RecallBlendsPositionAndVelocityInTheLocalFrame) {
  const snp_t_state_struct a = {1000.0, 500.0, -2000.0, 50.0f, 2.0f, -10.0f, 5.0f, 30.0f, 10.0f};
  const snp_t_state_struct b = {1300.0, 540.0, -2400.0, 70.0f, -2.0f, -30.0f, 7.0f, 40.0f, 20.0f};
  // Stored where the doubles fall on a 4-byte boundary, as every other ring slot has them.
  auto ring = std::make_unique<path_struct>();
  ring->snap[1] = saved(0, a);
  ring->snap[2] = saved(0, b);
  put(0, {0, 0, 0, 0, 0, 0, 0, 0, 0});
  struct snp_t_case {
    float ratio;
    double x, y, z;
    float vx, vy, vz;
  };
  const snp_t_case cases[] = {
      {0.0f, 1000.0, 500.0, -2000.0, 50.0f, 2.0f, -10.0f},
      {0.25f, 1075.0, 510.0, -2100.0, 55.0f, 1.0f, -15.0f},
      {1.0f, 1300.0, 540.0, -2400.0, 70.0f, -2.0f, -30.0f},
  };
  const flt_struct& f = flt[0];
  for (const snp_t_case& c : cases) {
    SCOPED_TRACE(c.ratio);
    snap_recall(ring->snap[1], ring->snap[2], c.ratio);
    EXPECT_NEAR(f.dob_x, c.x, 1e-5);
    EXPECT_NEAR(f.dob_y, c.y, 1e-5);
    EXPECT_NEAR(f.dob_z, c.z, 1e-5);
    EXPECT_FLOAT_EQ(f.vx, c.vx);
    EXPECT_FLOAT_EQ(f.vy, c.vy);
    EXPECT_FLOAT_EQ(f.vz, c.vz);
  }
}

TEST_F(SnapshotTest, RecallTurnsAnglesTheShortWayAndRebuildsTheAttitude) {
  struct snp_t_case {
    const char* name;
    float the1, psi1, phi1, the2, psi2, phi2, ratio;
    float the, psi, phi;
  };
  const snp_t_case cases[] = {
      {"through north at half way", 0, 350, 0, 0, 10, 0, 0.5f, 0, 360, 0},
      {"through north a quarter of the way", 0, 350, 0, 0, 10, 0, 0.25f, 0, 355, 0},
      {"through north the other way", 0, 10, 0, 0, 350, 0, 0.75f, 0, 355, 0},
      {"pitch and roll linear", 10, 90, -20, 20, 120, 40, 0.5f, 15, 105, 10},
      {"roll through inverted", 0, 90, 170, 0, 90, -170, 0.5f, 0, 90, 180},
      {"climbing turn", 5, 350, -30, 25, 30, -10, 0.25f, 10, 360, -25},
  };
  for (const snp_t_case& c : cases) {
    SCOPED_TRACE(c.name);
    const snap_struct s1 = saved(0, {0, 100, 0, 0, 0, 0, c.the1, c.psi1, c.phi1});
    const snap_struct s2 = saved(0, {0, 100, 0, 0, 0, 0, c.the2, c.psi2, c.phi2});
    put(0, {0, 0, 0, 0, 0, 0, 0, 0, 0});
    flt_struct& f = flt[0];
    f.q[0] = 1.0f;
    f.q[1] = f.q[2] = f.q[3] = 0.0f;
    f.sin_psi = f.sin_the = f.sin_phi = 0.0f;
    f.cos_psi = f.cos_the = f.cos_phi = 1.0f;

    snap_recall(s1, s2, c.ratio);
    EXPECT_NEAR(f.the, c.the, 1e-4f);
    EXPECT_NEAR(f.psi, c.psi, 1e-4f);
    EXPECT_NEAR(f.phi, c.phi, 1e-4f);

    // The quaternion gives the same attitude back, and the cached sines and cosines follow.
    float q[4] = {f.q[0], f.q[1], f.q[2], f.q[3]};
    float psi, the, phi;
    quat_to_euler(q, &psi, &the, &phi);
    EXPECT_NEAR(std::remainder(psi - c.psi, 360.0f), 0.0f, 1e-2f);
    EXPECT_NEAR(the, c.the, 1e-2f);
    EXPECT_NEAR(std::remainder(phi - c.phi, 360.0f), 0.0f, 1e-2f);
    const float d = con.degtorad;
    EXPECT_NEAR(f.sin_psi, std::sin(c.psi * d), 1e-5f);
    EXPECT_NEAR(f.cos_psi, std::cos(c.psi * d), 1e-5f);
    EXPECT_NEAR(f.sin_the, std::sin(c.the * d), 1e-5f);
    EXPECT_NEAR(f.cos_the, std::cos(c.the * d), 1e-5f);
    EXPECT_NEAR(f.sin_phi, std::sin(c.phi * d), 1e-5f);
    EXPECT_NEAR(f.cos_phi, std::cos(c.phi * d), 1e-5f);
  }
}

TEST_F(SnapshotTest, RecallOfAnEmptyRecordOrAnotherSlotLeavesTheAircraft) {
  const snap_struct user = saved(0, {200, 300, 400, 1, 2, 3, 4, 5, 6});
  const snap_struct other = saved(3, {900, 900, 900, 9, 9, 9, 9, 9, 9});
  snap_struct empty = user;
  empty.byt_dat[0] = 0;
  put(0, {10, 20, 30, 0, 0, 0, 0, 45, 0});

  struct snp_t_case {
    const char* name;
    snap_struct a, b;
  };
  const snp_t_case cases[] = {
      {"empty first", empty, user}, {"empty second", user, empty}, {"other slot", other, other}};
  for (const snp_t_case& c : cases) {
    SCOPED_TRACE(c.name);
    snap_recall(c.a, c.b, 0.5f);
    EXPECT_EQ(flt[0].dob_x, 10.0);
    EXPECT_EQ(flt[0].vx, 0.0f);
    EXPECT_EQ(flt[0].psi, 45.0f);
  }
}

}  // namespace
