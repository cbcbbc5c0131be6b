// Released weapons in flight: free fall, the roll levelling, forces and moments acting along the
// weapon's own axes, weapons of no mass or inertia, and which slots are placed on the aircraft
// instead of flown.
#include <gtest/gtest.h>

#include <cmath>

#include "core/acf_struct.h"
#include "core/con_struct.h"
#include "core/mnw_struct.h"
#include "core/wpn_struct.h"
#include "flightmodel/forces/forces_stages.h"
#include "tests/flightmodel/weapons_fixture.h"

namespace {

using weapons_fixture::WeaponsCarrierTest;

class WeaponsFlightTest : public WeaponsCarrierTest {
 protected:
  void frames(int n) {
    for (int i = 0; i < n; ++i) integ_weapons(0);
  }
};

void wl_expect_finite(const wpn_struct& w) {
  for (float v : {w.x, w.y, w.z, w.vx, w.vy, w.vz, w.Prad, w.Qrad, w.Rrad, w.psi_wrl, w.the_wrl,
                  w.phi_wrl, w.q[0], w.q[1], w.q[2], w.q[3]})
    EXPECT_TRUE(std::isfinite(v));
}

TEST_F(WeaponsFlightTest, WithoutForcesItFallsAndKeepsItsHorizontalVelocity) {
  const float pos[3] = {0.0f, 1000.0f, 0.0f}, vel[3] = {100.0f, 0.0f, -20.0f};
  wpn_struct& w = release(4, 100.0f, pos, vel, 90.0f, 0.0f, 0.0f);
  const int n = 100;  // 2 s
  frames(n);
  const float t = n * mnw.prd_FM;
  EXPECT_FLOAT_EQ(w.vx, 100.0f);
  EXPECT_FLOAT_EQ(w.vz, -20.0f);
  EXPECT_NEAR(w.vy, -con.g * t, 1e-3f);
  EXPECT_NEAR(w.x, 100.0f * t, 1e-3f);
  EXPECT_NEAR(w.z, -20.0f * t, 1e-3f);
  // Half g t squared, within the one frame of lead the velocity-first step gives.
  EXPECT_NEAR(w.y, 1000.0f - 0.5f * con.g * t * t, con.g * t * mnw.prd_FM);
  EXPECT_LT(w.y, 1000.0f - 0.5f * con.g * t * t);
  EXPECT_EQ(w.action_mode, 1);
}

TEST_F(WeaponsFlightTest, ItRollsBackTowardsWingsLevel) {
  struct {
    float bank, P;
  } cases[] = {{0, 0}, {20, -0.2f}, {-10, 0.1f}, {30, -0.3f}, {45, -0.3f}, {-120, 0.3f}};
  const float pos[3] = {0, 500, 0}, vel[3] = {0, 0, -100};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bank);
    wpn_struct& w = release(0, 50.0f, pos, vel, 0.0f, 0.0f, c.bank);
    w.Prad = 5.0f;  // whatever it rolled at before, the levelling sets the rate
    frames(1);
    EXPECT_NEAR(w.Prad, c.P, 1e-6f);
    // The bank changes by that rate over the frame.
    EXPECT_NEAR(w.phi_wrl, c.bank + c.P * mnw.prd_FM * con.radtodeg, 1e-3f);
  }
  // Each frame the rate is that of the bank the frame began with.
  wpn_struct& w = release(0, 50.0f, pos, vel, 0.0f, 0.0f, 20.0f);
  for (int i = 0; i < 50; ++i) {
    const float bank = w.phi_wrl;
    frames(1);
    ASSERT_NEAR(w.Prad, -0.01f * bank, 1e-6f);
  }
  EXPECT_LT(w.phi_wrl, 20.0f);
  EXPECT_GT(w.phi_wrl, 0.0f);
}

// Thrust along the weapon's nose (negative fz) and lift along its top accelerate it along the
// world directions its attitude gives those axes.
TEST_F(WeaponsFlightTest, ForcesActAlongTheWeaponsAxes) {
  struct {
    const char* name;
    float psi, the, phi;
    float fy, fz;    // N
    float dv[3];     // m/s over one frame of 0.02 s, mass 10 kg, gravity aside
  } cases[] = {
      {"thrust, north", 0, 0, 0, 0, -1000, {0, 0, -2}},
      {"thrust, east", 90, 0, 0, 0, -1000, {2, 0, 0}},
      {"thrust, south-west", 225, 0, 0, 0, -1000, {-1.4142136f, 0, 1.4142136f}},
      {"thrust, climbing 30", 0, 30, 0, 0, -1000, {0, 1, -1.7320508f}},
      {"thrust, rolled: still along the nose", 90, 0, 60, 0, -1000, {2, 0, 0}},
      {"lift, level", 0, 0, 0, 1000, 0, {0, 2, 0}},
      {"lift, rolled right 90", 0, 0, 90, 1000, 0, {2, 0, 0}},
      {"lift, heading east rolled left 90", 90, 0, -90, 1000, 0, {0, 0, -2}},
  };
  const float pos[3] = {0, 800, 0}, vel[3] = {0, 0, 0};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    wpn_struct& w = release(6, 10.0f, pos, vel, c.psi, c.the, c.phi);
    w.fy_axis = c.fy;
    w.fz_axis = c.fz;
    frames(1);
    EXPECT_NEAR(w.vx, c.dv[0], 1e-4f);
    EXPECT_NEAR(w.vy, c.dv[1] - con.g * mnw.prd_FM, 1e-4f);
    EXPECT_NEAR(w.vz, c.dv[2], 1e-4f);
  }
}

TEST_F(WeaponsFlightTest, MomentsTurnTheWeapon) {
  const float pos[3] = {0, 800, 0}, vel[3] = {0, 0, -200};
  // 10 kg with unit radii of gyration: 10 N m gives 1 rad/s per second.
  wpn_struct& w = release(0, 10.0f, pos, vel, 0.0f, 0.0f, 0.0f);
  w.M = 10.0f;  // nose up
  frames(1);
  EXPECT_NEAR(w.Qrad, 0.02f, 1e-6f);
  EXPECT_NEAR(w.the_wrl, 0.02f * 0.02f * con.radtodeg, 1e-4f);
  EXPECT_NEAR(w.psi_wrl, 0.0f, 1e-4f);

  wpn_struct& y = release(1, 10.0f, pos, vel, 0.0f, 0.0f, 0.0f);
  y.N = 10.0f;  // nose right
  frames(1);
  EXPECT_NEAR(y.Rrad, 0.02f, 1e-6f);
  EXPECT_NEAR(y.psi_wrl, 0.02f * 0.02f * con.radtodeg, 1e-4f);
  EXPECT_NEAR(y.the_wrl, 0.0f, 1e-4f);
}

TEST_F(WeaponsFlightTest, NoMassOrNoInertiaStaysFiniteAndFallsUnderGravity) {
  struct {
    const char* name;
    float mass, J;
  } cases[] = {{"no mass", 0.0f, 1.0f},
               {"negative mass", -5.0f, 1.0f},
               {"no inertia", 10.0f, 0.0f},
               {"neither", 0.0f, 0.0f}};
  const float pos[3] = {0, 800, 0}, vel[3] = {30, 0, 0};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    wpn_struct& w = release(2, c.mass, pos, vel, 10.0f, 5.0f, 0.0f);
    w.Jxx_unitmass = w.Jyy_unitmass = w.Jzz_unitmass = c.J;
    w.fx_axis = 50.0f, w.fy_axis = 60.0f, w.fz_axis = -70.0f;
    w.L = 1.0f, w.M = 2.0f, w.N = 3.0f;
    frames(10);
    wl_expect_finite(w);
    EXPECT_EQ(w.action_mode, 1);
    if (!(c.mass > 0.0f)) {
      EXPECT_FLOAT_EQ(w.vx, 30.0f);
      EXPECT_NEAR(w.vy, -con.g * 10 * mnw.prd_FM, 1e-4f);
    }
    if (!(c.J * c.mass > 0.0f)) {
      EXPECT_FLOAT_EQ(w.Qrad, 0.0f);
      EXPECT_FLOAT_EQ(w.Rrad, 0.0f);
    }
  }
}

TEST_F(WeaponsFlightTest, CarriedStoresArePlacedAndOthersLeftAlone) {
  flt[0].vx = 70.0f;
  wpn_struct& carried = hang(0, 14, 0.0f, -1.0f, 0.0f);
  wpn_struct& gun = hang(1, 3, 2.0f, 0.0f, 0.0f);
  gun.action_mode = 1;  // firing: a gun stays on the aircraft
  wpn_struct& gone = hang(2, 14);
  gone.action_mode = 2;
  gone.x = 5.0f, gone.y = 6.0f, gone.z = 7.0f;
  wpn_struct& design = veh[0].wpn[24];
  design.type = 14, design.free_flyer = 1, design.action_mode = 1;
  design.total_weapon_mass_now = 10.0f;
  design.y = 500.0f;
  frames(1);
  EXPECT_FLOAT_EQ(carried.y, 999.0f);
  EXPECT_FLOAT_EQ(carried.vx, 70.0f);
  EXPECT_FLOAT_EQ(gun.x, 102.0f);
  EXPECT_FLOAT_EQ(gone.x, 5.0f);
  EXPECT_FLOAT_EQ(gone.y, 6.0f);
  EXPECT_FLOAT_EQ(gone.z, 7.0f);
  EXPECT_FLOAT_EQ(design.y, 500.0f);
}

}  // namespace
