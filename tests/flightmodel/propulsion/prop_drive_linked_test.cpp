// The linked shaft, pre-rotation, the freewheel, bleed-driven lift fans and the rotors' torque
// reaction on the rotorcraft fixtures, and the drive's degenerate inputs.
#include <gtest/gtest.h>

#include <cmath>

#include "core/acf_parts_struct.h"
#include "core/acf_struct.h"
#include "core/con_struct.h"
#include "core/flt_struct.h"
#include "core/mnw_struct.h"
#include "flightmodel/state/fm_settings.h"
#include "flightmodel/propulsion/jet_rocket.h"
#include "flightmodel/propulsion/prop_drive.h"
#include "tests/flightmodel/rotor_fixture.h"

namespace {

using rotor_fixture::RotorTest;

constexpr int kRotTailItem = 356;

class LinkedDriveTest : public RotorTest {
 protected:
  // The helicopter still at 2,000 m, discs at design speed, induced speeds settled by a second
  // of passes at collective 8 degrees with the disc speeds held.
  void start_hover() {
    start_helicopter();
    if (HasFatalFailure()) return;
    place_still(2000.0);
    for (int i = 0; i < 50; ++i) {
      hold_discs();
      clear_sums();
      flt[0].engn[0].pitch_deg_use = 8.0f;
      do_all_props();
    }
    hold_discs();
  }
};

// Every float of the drive's discs and the sums is finite.
void rot_expect_finite(const flt_struct& f, int discs) {
  for (int t = 0; t < discs; ++t) {
    const flt_engn_struct& e = f.engn[t];
    const float v[] = {e.tacrad_ENGN, e.omegadot_ENGN, e.tacrad_PROP, e.omegadot_PROP,
                       e.TRQ_nm,      e.N1,            e.power,       e.thrust,
                       e.drag_TRQ,    e.DVinc,         e.cone_rad,    e.Q_rotor_rad,
                       e.R_rotor_rad, e.cyclic_elev_disc_tilt, e.cyclic_ailn_disc_tilt};
    for (size_t i = 0; i < sizeof(v) / sizeof(v[0]); ++i)
      EXPECT_TRUE(std::isfinite(v[i])) << "disc " << t << " field " << i;
  }
  EXPECT_TRUE(std::isfinite(f.L) && std::isfinite(f.M) && std::isfinite(f.N));
}

TEST_F(LinkedDriveTest, AutorotatingRotorDrawsNoEngineTorque) {
  start_hover();
  const veh_struct& v = veh[0];
  flt_engn_struct& e = flt[0].engn[0];
  const float shaft = FIXTURE_HELI_ROTOR_RAD_S * v.engn[0].prop_gear_rat;
  struct row {
    const char* name;
    float engine_speed;  // times the shaft's
    bool drives;
  };
  const row rows[] = {{"engine slower than the rotor", 0.5f, false},
                      {"engine faster than the rotor", 1.05f, true}};
  for (const row& r : rows) {
    SCOPED_TRACE(r.name);
    e.tacrad_ENGN = r.engine_speed * shaft;
    e.TRQ_nm = 0.2f * v.trq_max_eng;
    const float trq = get_clutch_TRQ(0, shaft);
    if (r.drives)
      EXPECT_GT(trq, 0.0f);
    else
      EXPECT_EQ(trq, 0.0f);
  }
}

TEST_F(LinkedDriveTest, PreRotatorDrivesTheRotorAndTheEnginesLoseItsTorque) {
  start_hover();
  // A gyroplane's layout: the engine's own disc 0 on the shaft and the pre-rotated rotor beyond
  // the engines at thrust point 1.
  veh_struct& v = veh[0];
  v.has_pre_rotate = 1;
  v.engn[0].prop_type = 1;
  v.engn[1].prop_type = 3;
  const fm_settings_struct& s = FM_settings();
  const float gear0 = v.engn[0].prop_gear_rat, gear1 = v.engn[1].prop_gear_rat;
  const float shaft = FIXTURE_HELI_ROTOR_RAD_S * gear0;
  const float shaft_mi = 0.01f + v.engn[0].mi_prop_rpm / (gear0 * gear0);
  struct row {
    const char* name;
    int on, level;
    float rotor_lag;  // rad/s the rotor runs below the geared shaft speed
    float ratio;      // of trq_max_eng
  };
  const row rows[] = {{"off", 0, 1, 10.0f, 0.0f},
                      {"level 0, far behind", 1, 0, 10.0f, 0.5f},
                      {"level 1, far behind", 1, 1, 10.0f, 1.5f},
                      {"level 1, near the lead", 1, 1, 0.5f, 1.35f},
                      {"level 0, ahead", 1, 0, -10.0f, -0.5f}};
  float disc0_off = 0.0f;
  for (const row& r : rows) {
    SCOPED_TRACE(r.name);
    *s.pre_rotating = r.on;
    *s.pre_rotate_level = r.level;
    flt_struct& f = flt[0];
    f.pre_rot_total_power = 0.0f;
    f.engn[0].tacrad_PROP = FIXTURE_HELI_ROTOR_RAD_S;
    f.engn[0].tacrad_ENGN = shaft;  // no torque of its own, so the clutch carries nothing
    f.engn[0].TRQ_nm = 0.0f;
    f.engn[0].drag_TRQ = f.engn[1].drag_TRQ = 0.0f;
    f.engn[1].tacrad_PROP = shaft / gear1 - r.rotor_lag;
    do_all_props();
    const float torque = r.ratio * v.trq_max_eng;
    EXPECT_NEAR(f.engn[1].omegadot_PROP * v.engn[1].mi_prop_rpm, torque * gear1,
                1e-3f * v.trq_max_eng * gear1);
    // The shaft, and with it disc 0, loses the pre-rotator's torque.
    if (!r.on) {
      disc0_off = f.engn[0].tacrad_PROP;
      EXPECT_NEAR(disc0_off, FIXTURE_HELI_ROTOR_RAD_S, 1e-3f);
    } else {
      const float expect = -torque / shaft_mi * 0.02f / gear0;
      EXPECT_NEAR(f.engn[0].tacrad_PROP - disc0_off, expect, 0.01f * std::fabs(expect) + 1e-4f);
    }
  }
}

TEST_F(LinkedDriveTest, TailRotorTurnsOnlyThroughTheShaftAndStopsWhenFailed) {
  start_hover();
  veh_struct& v = veh[0];
  flt_struct& f = flt[0];
  const float tail_speed = f.engn[1].tacrad_PROP, tail_thrust = f.engn[1].thrust;
  ASSERT_GT(tail_speed, 100.0f);
  ASSERT_GT(tail_thrust, 10.0f);
  ASSERT_GE(1, v.num_engines) << "the tail rotor is a thrust point beyond the engines";
  // On separate shafts nothing drives it: it slows by its own drag alone.
  v.linked_prop_EQ = 0;
  const float drag = f.engn[1].drag_TRQ;
  ASSERT_GT(drag, 0.0f);
  do_all_props();
  EXPECT_NEAR(f.engn[1].omegadot_PROP, -drag / v.engn[1].mi_prop_rpm,
              1e-3f * drag / v.engn[1].mi_prop_rpm);
  // Failed on the linked shaft, it stops.
  v.linked_prop_EQ = 1;
  f.fail_stat[kRotTailItem] = FLT_FAILED;
  for (int i = 0; i < 10; ++i) {
    f.engn[0].tacrad_PROP = FIXTURE_HELI_ROTOR_RAD_S;
    do_all_props();
  }
  EXPECT_LT(std::fabs(f.engn[1].tacrad_PROP), 0.01f * tail_speed);
  EXPECT_LT(std::fabs(f.engn[1].thrust), 0.05f * tail_thrust);
}

TEST_F(LinkedDriveTest, MainRotorReactionYawsTheFuselageRight) {
  start_hover();
  flt_struct& f = flt[0];
  // Without the tail rotor's thrust: the main rotor's driving torque alone.
  f.fail_stat[kRotTailItem] = FLT_FAILED;
  do_all_props();
  hold_discs();
  const float drag = f.engn[0].drag_TRQ;
  ASSERT_GT(drag, 0.0f);
  // The engine holds the shaft's speed against the rotor's drag.
  f.engn[0].TRQ_nm = drag / veh[0].engn[0].prop_gear_rat;
  clear_sums();
  do_all_props();
  EXPECT_GT(f.N, 0.5f * drag);
  EXPECT_LT(f.N, 1.5f * drag);
}

TEST_F(RotorTest, LiftFanTorqueIsCappedAndTheirSpeedFollowsTheBleed) {
  start_lift_fan_jet();
  place_still(2000.0);
  const veh_struct& v = veh[0];
  flt_struct& f = flt[0];
  ASSERT_LT(v.RSC_redline_ENGN, 1.0f) << "a jet has no red line";
  const float cap = 1.5f * v.thrust_max * v.lift_fan_rat * 340.0f / 1.0f;
  struct row {
    const char* name;
    float power, speed, torque;
  };
  const row rows[] = {
      {"bleed within the cap, shared by the two fans", 1000.0f, 50.0f, 10.0f},
      {"bleed at a standstill", 1000.0f, 0.0f, 500.0f},
      {"bleed above the cap", 1.0e9f, 10.0f, cap},
      {"bleed reversed above the cap", -1.0e9f, 10.0f, -cap},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.name);
    f.lift_fan_total_power = r.power;
    for (int t = 1; t <= 2; ++t) f.engn[t].tacrad_PROP = r.speed;
    do_all_props();
    for (int t = 1; t <= 2; ++t) {
      EXPECT_NEAR(f.engn[t].TRQ_nm, r.torque, 1e-4f * std::fabs(r.torque)) << t;
      EXPECT_TRUE(std::isfinite(f.engn[t].N1));
    }
  }
  // Given steady bleed the fans run up to where their drag takes it all.
  f.lift_fan_total_power = 20000.0f;
  for (int t = 1; t <= 2; ++t) f.engn[t].tacrad_PROP = 0.0f;
  for (int i = 0; i < 2000; ++i) do_all_props();
  for (int t = 1; t <= 2; ++t) {
    const flt_engn_struct& e = f.engn[t];
    EXPECT_GT(e.tacrad_PROP, 50.0f) << t;
    EXPECT_NEAR(e.drag_TRQ * e.tacrad_PROP, 10000.0f, 500.0f) << t;
  }
  rot_expect_finite(f, 3);
}

TEST_F(RotorTest, DegenerateDrivesStayFinite) {
  struct row {
    const char* name;
    int fixture;     // 0 helicopter, 1 lift-fan jet
    float gear;      // main rotor and tail rotor gear ratio, when not negative
    float period;    // s
    float clock;     // s
    int passes;
  };
  const row rows[] = {
      {"lift fans of a jet with red line 0", 1, -1.0f, 0.02f, 0.0f, 500},
      {"linked shaft with gear ratio 0", 0, 0.0f, 0.02f, 0.0f, 500},
      {"linked shaft and steered rotor, pass of period 0", 0, -1.0f, 0.0f, 0.0f, 1},
      {"settling rotor at a rewound clock", 0, -1.0f, 0.02f, -5.0f, 500},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.name);
    if (r.fixture == 0)
      start_helicopter();
    else
      start_lift_fan_jet();
    ASSERT_FALSE(HasFatalFailure());
    place_still(2000.0);
    veh_struct& v = veh[0];
    flt_struct& f = flt[0];
    if (r.gear >= 0.0f) v.engn[0].prop_gear_rat = v.engn[1].prop_gear_rat = r.gear;
    if (r.fixture == 0) {
      f.engn[0].pitch_deg_use = 8.0f;
      f.FC_ptch = 0.5f, f.FC_roll = -0.5f;
    }
    f.lift_fan_total_power = 5000.0f;
    mnw.prd_FM = r.period;
    const float before = f.engn[0].tacrad_PROP;
    for (int i = 0; i < r.passes; ++i) {
      mnw.totl_time = r.clock;
      if (r.clock < 0.0f) {
        f.vy_air_on_acf = 1.5f * 0.6f * f.engn[0].DVinc;
      }
      clear_sums();
      do_all_props();
    }
    if (r.period == 0.0f) {
      EXPECT_EQ(f.engn[0].tacrad_PROP, before);
    }
    rot_expect_finite(f, r.fixture == 0 ? 2 : 3);
    harness.reset();
  }
}

}  // namespace

namespace {

TEST_F(RotorTest, RunningStartSetsLinkedPreRotatedAndFanSpeeds) {
  struct row {
    const char* name;
    int fixture;        // 0 helicopter, 1 lift-fan jet, 2 helicopter with a pre-rotator
  };
  const row rows[] = {{"linked shaft", 0}, {"lift fans", 1}, {"pre-rotated rotor", 2}};
  for (const row& r : rows) {
    SCOPED_TRACE(r.name);
    if (r.fixture == 1)
      start_lift_fan_jet();
    else
      start_helicopter();
    ASSERT_FALSE(HasFatalFailure());
    veh_struct& v = veh[0];
    if (r.fixture == 2) v.has_pre_rotate = 1;
    place_still(2000.0);
    const flt_struct& f = flt[0];
    if (r.fixture == 0) {
      EXPECT_FLOAT_EQ(f.engn[0].tacrad_ENGN, v.RSC_redline_ENGN);
      EXPECT_FLOAT_EQ(f.engn[0].tacrad_PROP, v.RSC_redline_PROP);
      EXPECT_NEAR(f.engn[1].tacrad_PROP,
                  v.RSC_redline_PROP * v.engn[0].prop_gear_rat / v.engn[1].prop_gear_rat,
                  1e-3f * f.engn[1].tacrad_PROP);
    } else if (r.fixture == 1) {
      EXPECT_EQ(f.engn[1].tacrad_PROP, 0.0f);
      EXPECT_EQ(f.engn[2].tacrad_PROP, 0.0f);
    } else {
      EXPECT_EQ(f.engn[0].tacrad_PROP, 0.0f);
    }
    harness.reset();
  }
}

// The tip rockets turn the disc through its blade drag, lit or not, the disc's speed changes by
// its own drag alone: no engine torque reaches it.
TEST_F(RotorTest, TipRocketRotorGetsNoShaftTorque) {
  start_tip_rocket();
  const struct {
    const char* name;
    float throttle;
    bool pushed;  // the rockets overcome the blades' drag
  } cases[] = {{"rockets lit", 1.0f, true}, {"rockets at zero throttle", 0.0f, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    place_still(2000.0);
    const veh_struct& v = veh[0];
    flt_struct& f = flt[0];
    ASSERT_EQ(v.engn[0].engn_type, 7);
    f.engn[0].thro_use = c.throttle;
    f.engn[0].tacrad_PROP = FIXTURE_HELI_ROTOR_RAD_S;
    f.engn[0].pitch_deg_use = 8.0f;
    f.engn[0].TRQ_nm = 1000.0f;
    do_all_props();
    f.engn[0].tacrad_PROP = FIXTURE_HELI_ROTOR_RAD_S;
    const float drag = f.engn[0].drag_TRQ;
    EXPECT_EQ(drag < 0.0f, c.pushed) << drag;
    do_all_props();
    EXPECT_NEAR(f.engn[0].omegadot_PROP, -drag / v.engn[0].mi_prop_rpm,
                1e-4f * std::fabs(drag) / v.engn[0].mi_prop_rpm);
  }
}

// Held still, the lit rockets spin a slow rotor up and lift with it, and at zero throttle the
// rotor runs down; in flight the engine step burns the rocket flow of every blade and gives the
// shaft nothing.
TEST_F(RotorTest, TipRocketRotorSpinsUpOnItsRockets) {
  start_tip_rocket();
  constexpr float kSlow = 0.5f * FIXTURE_HELI_ROTOR_RAD_S;
  for (int lit = 0; lit < 2; ++lit) {
    SCOPED_TRACE(lit ? "rockets lit" : "rockets at zero throttle");
    place_still(2000.0);
    flt_engn_struct& e = flt[0].engn[0];
    e.thro_use = lit ? 1.0f : 0.0f;
    e.pitch_deg_use = 4.0f;
    e.tacrad_PROP = kSlow;
    for (int i = 0; i < 150; ++i) {
      clear_sums();
      do_all_props();
    }
    if (lit) {
      EXPECT_GT(e.tacrad_PROP, 1.15f * kSlow);
      EXPECT_GT(e.thrust, 0.0f);
    } else {
      EXPECT_LT(e.tacrad_PROP, kSlow);
    }
  }

  place_still(2000.0);
  const veh_struct& v = veh[0];
  flt_struct& f = flt[0];
  f.engn[0].tacrad_PROP = kSlow;
  harness->run(
      150,
      [](int, flt_struct& g) {
        g.engn[0].thro_ref = 1.0f;
        g.engn[0].pitch_deg_ref = 4.0f;
      },
      0.02f);
  const flt_engn_struct& e = f.engn[0];
  EXPECT_EQ(e.TRQ_nm, 0.0f);
  EXPECT_GT(e.tacrad_PROP, kSlow);
  const float rocket = get_rocket_thrust(0);
  ASSERT_GT(rocket, 0.0f);
  // The fixture's consumption is the same at every spool, so the flow is the one rate.
  EXPECT_NEAR(e.FF_kgs, v.SFC_max[0] * rocket * v.engn[0].num_blades, 0.01f * e.FF_kgs);
}

TEST_F(RotorTest, EightDiscFixtureTurnsAndLiftsWithEveryDisc) {
  start();
  ASSERT_TRUE(FIXTURE_write_eight_discs(rotor_fixture::kEightDiscs));
  ASSERT_EQ(harness->load(rotor_fixture::kEightDiscs), 1);
  place_still(2000.0);
  flt_struct& f = flt[0];
  for (int t = 0; t < 8; ++t) f.engn[t].pitch_deg_use = 8.0f;
  for (int i = 0; i < 20; ++i) do_all_props();
  for (int t = 0; t < 8; ++t) {
    SCOPED_TRACE(t);
    EXPECT_EQ(veh[0].wing[t].els, 10);
    EXPECT_GT(f.engn[t].tacrad_PROP, 10.0f);
    EXPECT_GT(f.engn[t].thrust, 100.0f);
  }
}

}  // namespace
