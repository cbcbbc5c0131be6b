// The reaction of the ground on one point and the tyre's state after it, driven directly on a
// flat land tile with level attitude, and the small steps they are built from.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "core/acf_struct.h"
#include "core/atmosphere_struct.h"
#include "core/con_struct.h"
#include "core/fail_items.h"
#include "core/flt_struct.h"
#include "core/hl_types.h"
#include "core/mnw_struct.h"
#include "core/msc_struct.h"
#include "core/nav_data_struct.h"
#include "core/records_reset.h"
#include "core/stl_struct.h"
#include "flightmodel/contact/contact_point.h"
#include "flightmodel/forces/forces_pass.h"
#include "flightmodel/state/fm_inline.h"
#include "flightmodel/state/fm_settings.h"
#include "tests/flightmodel/flight_fixture.h"
#include "tests/support/call_record.h"
#include "tests/support/flight/terrain_scene.h"
#include "tests/support/sound_recorder.h"

namespace {

using flight_fixture::FlightTest;

constexpr float kCpMass = 1000.0f;     // kg, maximum
constexpr float kCpRadius = 0.3f;      // m
constexpr float kCpSpring = 50000.0f;  // N/m
constexpr float kCpDamp = 2000.0f;     // N s/m

class ContactPointTest : public FlightTest {
 protected:
  void SetUp() override {
    start();
    FM_set_hooks(FLIGHT_noting_hooks());
    clear_acf(0);
    clear_flt(0);
    FM_clear_pass_state();
    veh_struct& v = veh[0];
    v.m_max = kCpMass;
    for (int g = 0; g < 10; ++g) {
      v.gear[g].gear_type = 2;
      v.gear[g].tire_radius = kCpRadius;
      v.gear[g].tire_mi = 1.0f;
    }
    flt_struct& f = flt[0];
    f.dob_y = 1.0;
    set_attitude_trig(f, con.degtorad);
    mnw.prd_FM = 0.02f;
    mnw.puff20 = 0;
    mnw.cyc_out = 0;
    con.lcl_T_cel = 15.0f;
    atm.rway_fric_code = 0;
    atm.rway_patchy = 0;
    // Land without runways.
    saved_apt_ = vec_apt;
    saved_loc_apt_ = msc.loc_apt_wrl;
    vec_apt.clear();
    msc.loc_apt_wrl = -1;
    terrain_tile_def land;
    TERRAIN_build_tile(land);
  }
  void TearDown() override {
    mnw.cyc_out = 0;
    FM_set_hooks(fm_hooks_struct());
    FlightTest::TearDown();
    vec_apt = saved_apt_;
    msc.loc_apt_wrl = saved_loc_apt_;
  }

  // One point (a tyre when en is a gear) at (x, y, z) in aircraft axes.
  int touch(int en, int is_tire, float x, float y, float z, float fs = 0.8f, float fk = 0.6f,
            float k = kCpSpring, float c = kCpDamp, int castors = 0, float roll = 0.02f) {
    flt_struct& f = flt[0];
    float* steer = is_tire ? &f.gear[en].tire_steer : &point_steer;
    return handle_contact_point(0, en, is_tire, f.dob_x, f.vx, x, 0.0f, roll, f.dob_y, f.vy, y,
                                0.0f, fs, k, steer, f.dob_z, f.vz, z, 0.0f, fk, c, castors);
  }
  static void clear_sums() {
    flt_struct& f = flt[0];
    f.fside_gear_acf = f.fnrml_gear_acf = f.faxil_gear_acf = 0.0f;
    f.L = f.M = f.N = 0.0f;
  }

  float point_steer = 0.0f;

 private:
  std::vector<vec_apt_struct> saved_apt_;
  int saved_loc_apt_ = -1;
};

TEST_F(ContactPointTest, ContactCases) {
  flt_struct& f = flt[0];
  // Ground level without closing speed: no force.
  EXPECT_EQ(touch(0, 1, 0.0f, -1.0f, 0.0f), 0);
  EXPECT_EQ(f.fnrml_gear_acf, 0.0f);

  // A closing speed of 30 m/s: the normal force stops at four times the maximum weight.
  clear_sums();
  f.vy = -30.0f;
  EXPECT_EQ(touch(0, 1, 0.0f, -1.01f, 0.0f), 1);
  EXPECT_FLOAT_EQ(f.fnrml_gear_acf, 4.0f * con.g * kCpMass);
  f.vy = 0.0f;

  // Held on the waiting catapult in the air: contact, no force; a tyre aft of the reference or
  // a point that is not a tyre is not held.
  clear_sums();
  f.dob_y = 100.0;
  *FM_settings().cat_waiting = 1;
  EXPECT_EQ(touch(0, 1, 0.0f, -1.0f, -2.0f), 1);
  EXPECT_EQ(touch(1, 1, 0.0f, -1.0f, 2.0f), 0);
  EXPECT_EQ(touch(60, 0, 0.0f, -1.0f, -2.0f), 0);
  EXPECT_EQ(f.fnrml_gear_acf, 0.0f);
  EXPECT_EQ(f.fside_gear_acf, 0.0f);
  EXPECT_EQ(f.faxil_gear_acf, 0.0f);
  *FM_settings().cat_waiting = 0;
  f.dob_y = 1.0;

  // A castoring wheel sliding sideways at 0.05 m/s turns half-way into its travel.
  f.vx = 0.05f;
  f.gear[2].tire_steer = 0.0f;
  EXPECT_EQ(touch(2, 1, 0.0f, -1.01f, 0.0f, 0.8f, 0.6f, kCpSpring, kCpDamp, 1), 1);
  EXPECT_NEAR(f.gear[2].tire_steer, 45.0f, 1e-3f);
  f.vx = 0.0f;
}

// Side force of a point sliding sideways at 5 m/s: the whole kinetic friction.
TEST_F(ContactPointTest, WeatherScalesTheFrictionByRing) {
  flt_struct& f = flt[0];
  const float saved0 = randrat[0], saved1 = randrat[1];
  randrat[0] = 0.3f;  // ring 0 (0..2 m): the condition does not apply
  randrat[1] = 0.7f;  // ring 1 (2..4 m): it does
  auto side_force = [&](double x_glo) {
    clear_sums();
    f.dob_x = x_glo;
    f.vx = 5.0f;
    touch(60, 0, 0.0f, -1.01f, 0.0f, 0.8f, 0.8f, kCpSpring, 0.0f);
    f.vx = 0.0f;
    return -f.fside_gear_acf;
  };
  const float dry = side_force(1.0);
  EXPECT_NEAR(dry, 0.01f * kCpSpring * 0.8f, 1.0f);
  struct row {
    int code, patchy;
    float t_cel, x, factor;
  };
  const row rows[] = {
      {2, 0, -5.0f, 1.0f, 0.1f},  {2, 0, 5.0f, 1.0f, 0.5f},   {1, 0, 5.0f, 1.0f, 0.75f},
      {1, 0, -5.0f, 1.0f, 0.45f}, {0, 0, -5.0f, 1.0f, 0.8f},  {0, 0, 0.0f, 1.0f, 0.8f},
      {2, 1, 5.0f, 1.0f, 1.0f},   {2, 1, 5.0f, 3.0f, 0.5f},   {2, 1, -5.0f, 0.0f, 1.0f},
      {2, 1, -5.0f, -3.0f, 0.1f}, {7, 0, -5.0f, 1.0f, 1.0f},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(testing::Message() << r.code << " " << r.patchy << " " << r.t_cel << " " << r.x);
    atm.rway_fric_code = r.code;
    atm.rway_patchy = r.patchy;
    con.lcl_T_cel = r.t_cel;
    EXPECT_NEAR(side_force(r.x) / dry, r.factor, 1e-4f);
  }
  randrat[0] = saved0, randrat[1] = saved1;
}

TEST(ContactStepsTest, PatchRingsAndTheirEdges) {
  EXPECT_EQ(CONTACT_patch_ring(0.0), 0);
  EXPECT_EQ(CONTACT_patch_ring(1.0), 0);
  EXPECT_EQ(CONTACT_patch_ring(3.0), 1);
  EXPECT_EQ(CONTACT_patch_ring(20001.0), 0);  // the table wraps every 20 km
  EXPECT_EQ(CONTACT_patch_ring(std::nan("")), 0);
  EXPECT_EQ(CONTACT_patch_ring(INFINITY), 0);
  EXPECT_EQ(CONTACT_patch_ring(1e30), 0);
  const int far = CONTACT_patch_ring(1e15);
  EXPECT_GE(far, 0);
  EXPECT_LT(far, 10000);
}

TEST(ContactStepsTest, AntiChatterGains) {
  float flip = 2.0f, steady = 2.0f;
  float v = 1.0f;
  for (int i = 0; i < 40; ++i) {
    const float before = flip;
    flip = CONTACT_gain_step(flip, -v, v);
    v = -v;
    if (before > 0.2f / 0.9f) { EXPECT_FLOAT_EQ(flip, before * 0.9f); }
    steady = CONTACT_gain_step(steady, 1.0f, 1.0f);
  }
  EXPECT_FLOAT_EQ(flip, 0.2f);
  EXPECT_FLOAT_EQ(steady, 20.0f);
  EXPECT_FLOAT_EQ(CONTACT_gain_step(2.0f, 0.5f, 0.1f), 2.2f);
  EXPECT_FLOAT_EQ(CONTACT_gain_step(2.0f, 0.0f, -0.1f), 1.8f);  // 0 counts as not negative
  EXPECT_FLOAT_EQ(CONTACT_gain_step(0.2f, 1.0f, -1.0f), 0.2f);
  EXPECT_FLOAT_EQ(CONTACT_gain_step(20.0f, 1.0f, 1.0f), 20.0f);
}

TEST_F(ContactPointTest, GainsOfATyreFollowItsSlide) {
  flt_struct& f = flt[0];
  for (int i = 0; i < 30; ++i) {
    f.vx = (i % 2) ? 0.3f : -0.3f;
    ASSERT_EQ(touch(3, 1, 0.0f, -1.01f, 0.0f), 1);
  }
  EXPECT_FLOAT_EQ(fm_pass.gain_x[3], 0.2f);
  EXPECT_FLOAT_EQ(fm_pass.gain_x[4], 2.0f);  // untouched tyres keep the starting gain
}

TEST(ContactStepsTest, SpinLocksSpinsUpAndSkidsNeverSpin) {
  // Brake torque the ground can match: the spin ends at 0 and does not reverse.
  const tyre_spin_struct locked =
      TYRE_spin_step(2, 33.3f, 10.0f, 0.3f, 1.0f, -5000.0f, 0.0f, 1000.0f, 0.02f);
  EXPECT_EQ(locked.omega, 0.0f);
  // A free wheel touching down with grip enough spins up to the free-rolling speed at once.
  const tyre_spin_struct free =
      TYRE_spin_step(2, 0.0f, 30.0f, 0.3f, 0.5f, 0.0f, 0.0f, 10000.0f, 0.02f);
  EXPECT_FLOAT_EQ(free.omega, 100.0f);
  EXPECT_FLOAT_EQ(free.term_omega, 100.0f);
  // Too little grip: it spins up part of the way, limited by the ground's torque.
  const tyre_spin_struct part =
      TYRE_spin_step(2, 0.0f, 30.0f, 0.3f, 0.5f, 0.0f, 0.0f, 100.0f, 0.02f);
  EXPECT_NEAR(part.omega, 100.0f * 0.3f * 0.02f / 0.5f, 1e-4f);
  // A skid never spins.
  const tyre_spin_struct skid =
      TYRE_spin_step(1, 50.0f, 30.0f, 0.3f, 0.5f, -10.0f, 0.0f, 1e4f, 0.02f);
  EXPECT_EQ(skid.omega, 0.0f);
  EXPECT_EQ(skid.term_omega, 0.0f);
  // A pass of no length leaves the spin as it is.
  const tyre_spin_struct still =
      TYRE_spin_step(2, 7.0f, 30.0f, 0.3f, 0.5f, -100.0f, 0.0f, 1e4f, 0.0f);
  EXPECT_EQ(still.omega, 7.0f);
  // The angle wraps into 0..360 and ends for values that are not numbers.
  EXPECT_NEAR(TYRE_rot_step(350.0f, 1.0f, 0.5f), 350.0f + 28.6479f - 360.0f, 1e-3f);
  EXPECT_NEAR(TYRE_rot_step(10.0f, -1.0f, 0.5f), 10.0f - 28.6479f + 360.0f, 1e-3f);
  EXPECT_EQ(TYRE_rot_step(1e30f, 1.0f, 0.5f) >= 0.0f, true);
  EXPECT_EQ(TYRE_rot_step(0.0f, NAN, 0.5f), 0.0f);
}

// A main wheel of the loaded trainer under both full brakes: below the reference speed the brake
// holds in proportion to the spin, 540 N m per rad/s, on a wheel of 0.939 kg m2 at 100 passes a
// second, with 351 N m of grip. Taken at the old spin such a brake overshoots every pass (locked,
// spun up by the ground, driven past 0 and stopped by the reversal rule, ...), so it acts on every
// other pass only; taken at the new spin the wheel settles where brake and grip balance.
TEST(ContactStepsTest, StiffBrakeSettlesWhereBrakeAndGripBalance) {
  constexpr float k = 540.0f, mi = 0.939f, radius = 0.3f, dt = 0.01f, grip = 351.0f;
  constexpr float balance = grip / k;
  const auto run = [&](float v_roll, float omega, float brake_k, float* prev) {
    for (int i = 0; i < 60; ++i) {
      *prev = omega;
      omega = TYRE_spin_step(2, omega, v_roll, radius, mi, -k * omega, brake_k, grip / radius, dt)
                  .omega;
    }
    return omega;
  };
  float prev = 0.0f;
  // From locked, and from rolling at the brake's reference speed.
  for (const float start : {0.0f, 4.0f}) {
    SCOPED_TRACE(start);
    const float omega = run(20.0f, start, k, &prev);
    EXPECT_NEAR(omega, balance, 0.01f);
    EXPECT_NEAR(prev, omega, 0.001f);
  }
  // The same brake taken at the old spin: the fault, locked and spun up by turns.
  const float explicit_omega = run(20.0f, 0.0f, 0.0f, &prev);
  EXPECT_GT(std::fabs(explicit_omega - prev), 1.0f);
  // Creeping at 0.1 m/s the grip matches the brake: the wheel rolls at the free-rolling speed, as
  // before; and a wheel standing still stays still.
  EXPECT_FLOAT_EQ(run(0.1f, 0.0f, k, &prev), 0.1f / radius);
  EXPECT_EQ(run(0.0f, 0.0f, k, &prev), 0.0f);
}

TEST(ContactStepsTest, LockedWheelDraggedAt10MetresPerSecondBlowsAfterAbout14Seconds) {
  constexpr float dt = 0.02f;
  float dis = 0.0f, t = 0.0f;
  int blows = 0;
  while (!blows && t < 30.0f) {
    dis = TYRE_drag_step(dis, 0.0f, 10.0f / 0.3f, 0.3f, dt, 1, 0, &blows);
    t += dt;
  }
  EXPECT_NEAR(t, std::log(2.0f) / 0.05f, 0.3f);
  // Wet runway, a rolling wheel, a wheel in the air: nothing dragged.
  EXPECT_EQ(TYRE_drag_step(50.0f, 0.0f, 33.3f, 0.3f, 1.0f, 1, 1, &blows), 50.0f * 0.95f);
  EXPECT_EQ(TYRE_drag_step(50.0f, 33.3f, 33.3f, 0.3f, 1.0f, 1, 0, &blows), 50.0f * 0.95f);
  EXPECT_EQ(TYRE_drag_step(50.0f, 0.0f, 33.3f, 0.3f, 1.0f, 0, 0, &blows), 50.0f * 0.95f);
  EXPECT_EQ(blows, 0);
}

// A heavy wheel does not spin up in a pass: dragged at 10 m/s it stays locked.
TEST_F(ContactPointTest, OnlyTheFirstFiveTyresBlow) {
  flt_struct& f = flt[0];
  struct row {
    int tyre, code, item;
  };
  const row rows[] = {{2, 0, FAIL_TIRE + 2}, {6, 0, -1}, {2, 1, -1}};
  for (const row& r : rows) {
    SCOPED_TRACE(testing::Message() << r.tyre << " " << r.code);
    std::memset(f.fail_stat, 0, sizeof(f.fail_stat));
    veh[0].gear[r.tyre].tire_mi = 1e7f;
    f.gear[r.tyre] = flt_gear_struct{};
    atm.rway_fric_code = r.code;
    f.vz = -10.0f;
    for (int i = 0; i < 20 * 50; ++i) touch(r.tyre, 1, 0.0f, -1.05f, 0.0f);
    f.vz = 0.0f;
    if (r.code == 1) { EXPECT_EQ(f.gear[r.tyre].tire_drag_dis, 0.0f); }
    for (int item = 0; item < FLT_FAIL_ITEMS; ++item)
      EXPECT_EQ(f.fail_stat[item] == FLT_FAILED, item == r.item) << item;
  }
}

TEST_F(ContactPointTest, SmokeSprayAndThump) {
  struct row {
    int code, surf, puff20;
    float vz, vx, ddot;
    int puffs, colour, sound;
  };
  const row rows[] = {
      // A sideways skid of 0.7 m/s on a dry runway: no smoke; at 3 m/s smoke.
      {0, 'q', 1, 0.0f, 0.7f, 0.0f, 0, 0, 0},
      {0, 'q', 1, 0.0f, 3.0f, 0.0f, 1, 15, 0},
      // Wet runway: a rolling tyre throws spray.
      {1, 'q', 1, -5.0f, 0.0f, 0.0f, 1, 22, 0},
      // Off runways: by rolling speed.
      {0, 0, 1, -5.0f, 0.0f, 0.0f, 1, 15, 0},
      // No puffs on a frame without the flag.
      {0, 'q', 0, 0.0f, 3.0f, 0.0f, 1, 15, 0},
      // The thump by closing speed.
      {0, 'q', 0, 0.0f, 0.0f, 0.9f, 0, 0, 0},
      {0, 'q', 0, 0.0f, 0.0f, 1.5f, 0, 0, 41},
      {0, 'q', 0, 0.0f, 0.0f, 2.5f, 0, 0, 42},
      {0, 'q', 0, 0.0f, 0.0f, 3.5f, 0, 0, 43},
      {0, 'q', 0, 0.0f, 0.0f, 4.5f, 0, 0, 44},
  };
  flt_struct& f = flt[0];
  for (const row& r : rows) {
    SCOPED_TRACE(testing::Message() << r.code << " " << r.surf << " " << r.vz << " " << r.vx
                                    << " " << r.ddot);
    atm.rway_fric_code = r.code;
    mnw.puff20 = r.puff20;
    f.vx = r.vx, f.vz = r.vz, f.vy = -r.ddot;
    f.gear[0] = flt_gear_struct{};
    f.gear[0].tire_omega = -r.vz / kCpRadius;  // rolling freely
    STANDIN_record(true);
    // The surface letter is what the runway query leaves; the tile has none, so set it after.
    env.surf_tex = r.surf;
    float rate = 0.0f;
    int colour = 0;
    TYRE_smoke(std::fabs(r.vx), -r.vz, r.code, r.surf, &rate, &colour);
    EXPECT_EQ(rate > 0.01f, r.puffs == 1);
    if (r.puffs) { EXPECT_EQ(colour, r.colour); }
    ASSERT_EQ(touch(0, 1, 0.0f, -1.01f, 0.0f), 1);
    const auto puffs = STANDIN_calls_of("spawn_puff");
    const auto sounds = STANDIN_calls_of("SOUND_set");
    if (r.puffs && r.puff20) {
      ASSERT_EQ(puffs.size(), 1u);
      EXPECT_EQ(puffs[0].args[7], r.colour);
    }
    if (!r.puff20) { EXPECT_TRUE(puffs.empty()); }
    if (r.sound) {
      ASSERT_EQ(sounds.size(), 1u);
      EXPECT_EQ(sounds[0].args[0], r.sound);
    } else {
      EXPECT_TRUE(sounds.empty());
    }
    // Another aircraft's contact never sounds.
    STANDIN_record(true);
    flt[1] = flt[0];
    veh[1] = veh[0];
    handle_contact_point(1, 0, 1, f.dob_x, f.vx, 0.0f, 0.0f, 0.02f, f.dob_y, f.vy, -1.01f, 0.0f,
                         0.8f, kCpSpring, &flt[1].gear[0].tire_steer, f.dob_z, f.vz, 0.0f, 0.0f,
                         0.6f, kCpDamp, 0);
    EXPECT_TRUE(STANDIN_calls_of("SOUND_set").empty());
  }
  f.vx = f.vy = f.vz = 0.0f;
}

// A tyre touching down unspun at 5 m/s with 1 m/s of drift, 1 cm into the ground, then a
// fuselage point in the same place: every value can be followed by hand (the 1 cm is a little
// less in floats, and the level normal's aft part is a negative zero).
TEST_F(ContactPointTest, CycleReportOfATyreAndABodyPoint) {
  flt_struct& f = flt[0];
  const std::string saved_name = stl.text[1256];
  stl.text[1256] = "Fuselage";
  f.vx = 1.0f, f.vz = -5.0f;
  harness->clear_logs();
  mnw.cyc_out = 1;
  ASSERT_EQ(touch(0, 1, 0.0f, -1.01f, 0.0f), 1);
  ASSERT_EQ(touch(56, 0, 0.0f, -1.01f, 0.0f), 1);
  mnw.cyc_out = 0;
  stl.text[1256] = saved_name;
  f.vx = f.vz = 0.0f;
  const std::string rule(3, '\xA5'), tail(66, '\xA5');
  auto block = [&](const std::string& title, const char* gains) {
    return rule + "GROUND-CONTACT ON " + title + ":" + tail + "\n" +
           "slide_x_rat_tir=  -1.00000.\n"
           "slide_z_rat_tir=   1.00000.\n"
           "slide_x_vel_tir=  -1.00 m/s.\n"
           "slide_z_vel_tir=   5.00 m/s.\n"
           "vertical loc   =  -0.01 m.\n"
           "v_road         =   5.10 m/s.\n"
           "beta_road      = -11.31 deg.\n"
           "tire omega     =   0.00 rad/s.\n" +
           gains +
           "fco_max        =   0.60000.\n"
           "frc_max        = 299.99973.\n"
           "fx_friction_tir=   -300.00 N.\n"
           "fz_friction_tir=     10.00 N.\n"
           "fx_friction_veh=   -300.00 N.\n"
           "fz_friction_veh=     10.00 N.\n"
           "fx_spring_veh  =      0.00 N.\n"
           "fy_spring_veh  =    500.00 N.\n"
           "fz_spring_veh  =     -0.00 N.\n\n";
  };
  const std::string log = harness->cycle_log();
  const std::string tyre = block("LAND GEAR 0",
                                 "this_gain_x    =   1.80000.\n"
                                 "this_gain_z    =   2.20000.\n");
  const std::string body = block("Fuselage",
                                 "this_gain_x    =   2.00000.\n"
                                 "this_gain_z    =   2.00000.\n");
  ASSERT_EQ(log.compare(0, tyre.size(), tyre), 0) << log;
  const size_t at = log.find(body);
  ASSERT_NE(at, std::string::npos) << log;
  // Each block is followed by the running gear totals.
  const std::string after_tyre = log.substr(tyre.size(), at - tyre.size());
  EXPECT_NE(after_tyre.find("After landing gear:\n"), std::string::npos);
  EXPECT_NE(after_tyre.find("\tf_side=   -300.00 N, pos right,  M=    -10.00 N-m, pos up.\n"),
            std::string::npos)
      << after_tyre;
  EXPECT_NE(log.find("\tf_nrml=   1000.00 N, pos up,     N=      0.00 N-m, pos right.\n",
                     at + body.size()),
            std::string::npos)
      << log;
}

// The report reads the contact; it never changes it.
TEST_F(ContactPointTest, FlightStateIsTheSameWithTheReportOnAndOff) {
  flt_struct& f = flt[0];
  f.vx = 1.0f, f.vz = -5.0f, f.vy = -1.5f;
  f.Prad = 0.1f, f.Qrad = -0.05f, f.Rrad = 0.2f;
  mnw.puff20 = 1;
  const flt_struct start = flt[0];
  const fm_pass_state_struct start_pass = fm_pass;
  std::vector<unsigned char> after[2];
  for (int report = 0; report < 2; ++report) {
    flt[0] = start;
    fm_pass = start_pass;
    mnw.cyc_out = report;
    for (int i = 0; i < 5; ++i) {
      touch(0, 1, 0.3f, -1.01f, -2.0f);
      touch(60, 0, -4.0f, -0.99f, 1.0f);
    }
    mnw.cyc_out = 0;
    const flt_plain_struct& plain = flt[0];
    const auto* bytes = reinterpret_cast<const unsigned char*>(&plain);
    after[report].assign(bytes, bytes + sizeof(flt_plain_struct));
    for (const flt_gear_struct& g : flt[0].gear) {
      const auto* gb = reinterpret_cast<const unsigned char*>(&g);
      after[report].insert(after[report].end(), gb, gb + sizeof(g));
    }
  }
  EXPECT_TRUE(after[0] == after[1]);
  EXPECT_GT(harness->cycle_log().size(), 0u);
  f.vx = f.vy = f.vz = 0.0f;
  f.Prad = f.Qrad = f.Rrad = 0.0f;
}

}  // namespace
