// Steered rotors: the element locations, settling with power, the blade cyclic through delta-3,
// the disc's tilt and hub moments at and inside its stops, coning, tip rockets, and the
// helicopter's main rotor in the hover.
#include "flightmodel/propulsion/rotor_disc.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "core/acf_parts_struct.h"
#include "core/con_units.h"
#include "core/acf_struct.h"
#include "core/con_struct.h"
#include "core/flt_struct.h"
#include "core/hl_types.h"
#include "core/mnw_struct.h"
#include "flightmodel/propulsion/prop_disc.h"
#include "tests/flightmodel/rotor_fixture.h"

namespace {

using rotor_fixture::RotorTest;

constexpr float kRotD2R = 0.017453292f;

// The pure stages on the program's unit constants.
class RotorMathTest : public ::testing::Test {
 protected:
  void SetUp() override { CON_set_units(con); }
  global_guard_class guard;
};

TEST_F(RotorMathTest, ElementLocationsLieAQuarterTurnOnInTheSenseOfRotation) {
  struct row {
    const char* name;
    bool steered;
    float dir;
    float x[4], y[4];  // per position, unit radius
  };
  const row rows[] = {
      {"propeller", false, 1.0f, {0, 1, 0, -1}, {1, 0, -1, 0}},
      {"propeller, counter-clockwise", false, -1.0f, {0, 1, 0, -1}, {1, 0, -1, 0}},
      {"rotor, clockwise", true, 1.0f, {1, 0, -1, 0}, {0, -1, 0, 1}},
      {"rotor, counter-clockwise", true, -1.0f, {-1, 0, 1, 0}, {0, 1, 0, -1}},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.name);
    for (int p = 0; p < 4; ++p) {
      float x, y;
      RDC_location(r.steered, r.dir, p, 2.0f, &x, &y);
      EXPECT_FLOAT_EQ(x, 2.0f * r.x[p]) << "position " << p;
      EXPECT_FLOAT_EQ(y, 2.0f * r.y[p]) << "position " << p;
    }
    if (!r.steered) continue;
    // A quarter turn in the sense of rotation: clockwise seen from behind takes 12 o'clock
    // (0, 1) to 3 o'clock (1, 0).
    float px, py, rx, ry;
    for (int p = 0; p < 4; ++p) {
      RDC_location(false, r.dir, p, 1.0f, &px, &py);
      RDC_location(true, r.dir, p, 1.0f, &rx, &ry);
      EXPECT_NEAR(rx, r.dir * py, 1e-6f);
      EXPECT_NEAR(ry, -r.dir * px, 1e-6f);
    }
  }
}

TEST_F(RotorMathTest, SettleRatioAndItsRandomIndex) {
  struct row {
    float descent, wash, ratio;
  };
  const row rows[] = {{-1.0f, 5.0f, 0.0f}, {5.0f, 0.0f, 0.0f},  {4.4f, 5.0f, 0.0f},
                      {5.0f, 5.0f, 0.5f},  {5.5f, 5.0f, 1.0f},  {7.5f, 5.0f, 1.0f},
                      {9.5f, 5.0f, 1.0f},  {10.0f, 5.0f, 0.5f}, {10.6f, 5.0f, 0.0f}};
  for (const row& r : rows) {
    SCOPED_TRACE(testing::Message() << r.descent << " / " << r.wash);
    EXPECT_NEAR(RDC_settle_ratio(r.descent, r.wash), r.ratio, 1e-5f);
  }
  // The table is indexed by the position and twice the time rounded, wrapped into it.
  EXPECT_EQ(RDC_settle_random(1, 2.0), randrat[5]);
  EXPECT_EQ(RDC_settle_random(0, 2.25), randrat[5]);  // 4.5 rounds away from zero
  EXPECT_EQ(RDC_settle_random(3, -5.0), randrat[9993]);
  EXPECT_EQ(RDC_settle_random(0, 1.0e12), randrat[0]);
  EXPECT_EQ(RDC_settle_random(2, -1.0e15), randrat[2]);
  EXPECT_EQ(RDC_settle_random(0, std::numeric_limits<double>::infinity()), 0.0f);
  EXPECT_EQ(RDC_settle_random(0, std::numeric_limits<double>::quiet_NaN()), 0.0f);
}

TEST_F(RotorMathTest, ConingTargetAndLimit) {
  const float lim = 8.0f * kRotD2R;
  struct row {
    const char* name;
    float thrust, mass, w, r_mid, target;
  };
  const row rows[] = {
      {"at rest, lifting", 100.0f, 20.0f, 0.0f, 2.0f, lim},
      {"at rest, hanging", 10.0f, 20.0f, 0.0f, 2.0f, -lim},
      {"at rest, neither", 20.0f, 20.0f, 0.0f, 2.0f, lim},
      {"turning", 1000.0f, 20.0f, 40.0f, 2.5f, std::atan(980.0f / (1600.0f * 2.5f * 20.0f))},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.name);
    EXPECT_NEAR(RDC_cone_target(r.thrust, r.mass, r.w, r.r_mid), r.target, 1e-5f);
  }
  // Relaxed with a lag of one second, and never past 8 degrees whatever the period.
  EXPECT_NEAR(RDC_coning(0.0f, 0.1f, 0.02f), 0.002f, 1e-7f);
  for (float dt : {0.5f, 1.0f, 2.0f, 5.0f})
    EXPECT_LE(std::fabs(RDC_coning(-lim, lim, dt)), lim + 1e-6f) << dt;
}

TEST_F(RotorMathTest, BladeRadii) {
  const float sweep[10] = {};
  float mid = 0.0f;
  EXPECT_FLOAT_EQ(RDC_blade_radii(sweep, 0.5f, 8, &mid), 4.0f);
  EXPECT_FLOAT_EQ(mid, 2.0f);
  // An odd count: the middle element counts by half.
  EXPECT_FLOAT_EQ(RDC_blade_radii(sweep, 1.0f, 5, &mid), 5.0f);
  EXPECT_FLOAT_EQ(mid, 2.5f);
}

TEST_F(RotorMathTest, TipRocketsPushAlongTheBladeChord) {
  for (float pitch : {0.0f, 10.0f, 30.0f}) {
    SCOPED_TRACE(pitch);
    float a = -5.0f, d = 2.0f;
    RDC_tip_rockets(400.0f, pitch, &a, &d);
    EXPECT_NEAR(a, -5.0f - 100.0f * std::sin(pitch * kRotD2R), 1e-4f);
    EXPECT_NEAR(d, 2.0f - 100.0f * std::cos(pitch * kRotD2R), 1e-4f);
  }
}

class RotorDiscTest : public RotorTest {};

TEST_F(RotorDiscTest, BladeCyclicEqualsCommandErrorsWithoutDelta3) {
  start_helicopter();
  place_still();
  veh_struct& v = veh[0];
  flt_struct& f = flt[0];
  flt_engn_struct& e = f.engn[0];
  f.FC_ptch = 0.5f, f.FC_roll = -0.3f, f.FC_hdng = 0.0f, f.rotr_trim = 0.0f;
  e.cyclic_elev_disc_tilt = 1.0f, e.cyclic_ailn_disc_tilt = 2.0f;
  RDC_commands(v, f, 0, e);
  EXPECT_FLOAT_EQ(e.cyclic_elev_command, 5.0f);
  EXPECT_FLOAT_EQ(e.cyclic_ailn_command, -3.0f);
  EXPECT_FLOAT_EQ(e.cyclic_elev_blad_alph, 4.0f);
  EXPECT_FLOAT_EQ(e.cyclic_ailn_blad_alph, -5.0f);
  // A delta-3 hinge couples them: each axis loses or gains through the other's error.
  v.delta3 = 45.0f;
  RDC_commands(v, f, 0, e);
  EXPECT_GT(e.cyclic_elev_blad_alph, 4.0f);
  EXPECT_GT(e.cyclic_ailn_blad_alph, -5.0f);
}

TEST_F(RotorDiscTest, VectoredDiscAtZeroLosesItsCommands) {
  start_helicopter();
  place_still();
  veh_struct& v = veh[0];
  flt_struct& f = flt[0];
  flt_engn_struct& e = f.engn[0];
  v.vect_EQ = 1;
  v.disc_tilt_elev = 5.0f;
  f.FC_ptch = 1.0f, f.FC_roll = 1.0f;
  e.vert_disc_vector = 0.0f;
  e.cyclic_elev_disc_tilt = e.cyclic_ailn_disc_tilt = 0.0f;
  RDC_commands(v, f, 0, e);
  EXPECT_EQ(e.cyclic_elev_command, 0.0f);
  EXPECT_EQ(e.cyclic_ailn_command, 0.0f);
  EXPECT_FLOAT_EQ(RDC_vector_fade(1, 90.0f), 1.0f);
  EXPECT_FLOAT_EQ(RDC_vector_fade(1, 30.0f), std::sqrt(0.5f));
  EXPECT_FLOAT_EQ(RDC_vector_fade(1, -30.0f), -std::sqrt(0.5f));
}

TEST_F(RotorDiscTest, RigidTiltFollowsTheStickAndPassesTheHubMoment) {
  start_helicopter();
  place_still();
  veh_struct& v = veh[0];
  flt_struct& f = flt[0];
  v.cyclic_def_elev = v.cyclic_def_ailn = 0.0f;
  v.disc_tilt_elev = 6.0f, v.disc_tilt_ailn = 4.0f;
  const rdc_flags_struct flags = RDC_flags(v, v.engn[0]);
  ASSERT_TRUE(flags.apply_tilt && flags.steered && !flags.apply_cyclic);
  rdc_hub_inputs_struct in;
  in.ax = 0, in.ay = -1, in.az = 0, in.vert_disc_deg = 90.0f, in.r_tip = 5.0f, in.dt = 0.02f;
  flt_engn_struct& e = f.engn[0];
  for (float stick : {0.5f, -1.0f, 0.25f}) {
    SCOPED_TRACE(stick);
    f.FC_ptch = stick, f.FC_roll = -stick;
    clear_sums();
    float M_hub = 300.0f, N_hub = -200.0f;
    RDC_hub_moments(v, f, 0, flags, in, &M_hub, &N_hub);
    EXPECT_NEAR(e.cyclic_elev_disc_tilt, 6.0f * stick, 1e-3f);
    EXPECT_NEAR(e.cyclic_ailn_disc_tilt, -4.0f * stick, 1e-3f);
    // The whole hub moment, after the spring and the gyroscopic terms, reaches the airframe;
    // the disc's roll moment goes to roll with the disc axis up.
    EXPECT_FLOAT_EQ(f.M, M_hub);
    EXPECT_NEAR(f.L, N_hub, 1e-3f * std::fabs(N_hub) + 1e-3f);
    EXPECT_NEAR(f.N, 0.0f, 1e-3f * std::fabs(N_hub) + 1e-3f);
  }
  // A pass of no period leaves the disc where it is.
  f.FC_ptch = 1.0f;
  const float before = e.cyclic_elev_disc_tilt;
  in.dt = 0.0f;
  float M_hub = 1.0f, N_hub = 1.0f;
  RDC_hub_moments(v, f, 0, flags, in, &M_hub, &N_hub);
  EXPECT_EQ(e.cyclic_elev_disc_tilt, before);
  EXPECT_TRUE(std::isfinite(e.Q_rotor_rad) && std::isfinite(e.R_rotor_rad));
}

TEST_F(RotorDiscTest, CyclicRotorPassesItsHubMomentOnlyAtTheStops) {
  start_helicopter();
  place_still();
  veh_struct& v = veh[0];
  flt_struct& f = flt[0];
  v.flap_arm = 0.0f;  // no centrifugal moment: the hub moment alone
  const rdc_flags_struct flags = RDC_flags(v, v.engn[0]);
  ASSERT_TRUE(flags.apply_cyclic && !flags.apply_tilt);
  rdc_hub_inputs_struct in;
  in.ax = 0, in.ay = -1, in.az = 0, in.vert_disc_deg = 90.0f, in.r_tip = 5.0f, in.dt = 0.0f;
  flt_engn_struct& e = f.engn[0];
  struct row {
    const char* name;
    float tilt;     // deg, both axes; the cyclic range is 10
    float moment;   // N m, both axes
    bool passes;
  };
  const row rows[] = {
      {"inside the stops", 15.0f, 500.0f, false},
      {"at twice the range, moment toward it", 20.5f, 500.0f, true},
      {"at twice the range, moment away from it", 20.5f, -500.0f, false},
      {"at minus twice the range, moment toward it", -20.5f, -500.0f, true},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.name);
    e.tacrad_PROP = 0.0f;  // no gyroscopic terms
    e.Q_rotor_rad = e.R_rotor_rad = 0.0f;
    e.cyclic_elev_disc_tilt = e.cyclic_ailn_disc_tilt = r.tilt;
    clear_sums();
    // Against the tilt spring, so the moment arriving is the one given.
    const float spring = v.engn[0].prop_mass * in.r_tip * 0.01f * r.tilt;
    float M_hub = r.moment + spring, N_hub = r.moment + spring;
    RDC_hub_moments(v, f, 0, flags, in, &M_hub, &N_hub);
    EXPECT_NEAR(f.M, r.passes ? r.moment : 0.0f, 1e-2f);
    EXPECT_NEAR(f.L, r.passes ? r.moment : 0.0f, 1e-2f);
    // The tilt is held at twice the cyclic range.
    EXPECT_LE(std::fabs(e.cyclic_elev_disc_tilt), 20.0f + 1e-4f);
  }
}

TEST_F(RotorDiscTest, SettlingWithPowerTriplesTheRandomisedWash) {
  start_helicopter();
  place_still();
  flt_struct& f = flt[0];
  flt_engn_struct& e = f.engn[0];
  hold_discs();
  settle_disc(0, 8.0f);
  const float dv = e.DVinc;
  ASSERT_GT(dv, 1.0f);
  // Sinking straight down at 1.5 x 0.6 x the induced speed, the air rising through the disc
  // against its wash; also at a rewound clock and at a huge one.
  for (float t : {0.0f, -5.0f, 3.0e9f}) {
    SCOPED_TRACE(t);
    mnw.totl_time = t;
    f.vy_air_on_acf = 1.5f * 0.6f * dv;
    e.DVinc = dv;
    clear_sums();
    harness->clear_logs();
    mnw.cyc_out = 1;
    do_a_prop(0);
    mnw.cyc_out = 0;
    const std::string log = harness->cycle_log();
    EXPECT_NE(log.find("Randomization in propwash from settling with power  :      2.00"),
              std::string::npos)
        << log.substr(0, 2000);
    EXPECT_NE(log.find("Dirty air factor                                    :"), std::string::npos);
    EXPECT_TRUE(std::isfinite(e.thrust) && std::isfinite(e.drag_TRQ));
  }
  f.vy_air_on_acf = 0.0f;
}

TEST_F(RotorDiscTest, CyclicTiltsTheDiscTheSameWayInBothSensesOfRotation) {
  start_helicopter();
  place_still();
  struct row {
    const char* name;
    float dir, ptch, roll;
    int q_sign, r_sign;  // of the disc's pitch and roll rates after one pass
  };
  const row rows[] = {
      {"clockwise, stick back", 1.0f, 0.2f, 0.0f, 1, 0},
      {"clockwise, stick forward", 1.0f, -0.2f, 0.0f, -1, 0},
      {"clockwise, stick right", 1.0f, 0.0f, 0.2f, 0, 1},
      {"counter-clockwise, stick back", -1.0f, 0.2f, 0.0f, 1, 0},
      {"counter-clockwise, stick left", -1.0f, 0.0f, -0.2f, 0, -1},
  };
  const auto sign = [](float x) { return std::fabs(x) < 1e-6f ? 0 : x > 0.0f ? 1 : -1; };
  for (const row& r : rows) {
    SCOPED_TRACE(r.name);
    veh[0].engn[0].prop_dir = r.dir;
    flt_struct& f = flt[0];
    flt_engn_struct& e = f.engn[0];
    f.FC_ptch = f.FC_roll = 0.0f;
    settle_disc(0, 10.0f, 100);
    e.Q_rotor_rad = e.R_rotor_rad = 0.0f;
    e.cyclic_elev_disc_tilt = e.cyclic_ailn_disc_tilt = 0.0f;
    f.FC_ptch = r.ptch, f.FC_roll = r.roll;
    settle_disc(0, 10.0f, 1);
    EXPECT_EQ(sign(e.Q_rotor_rad), r.q_sign) << e.Q_rotor_rad;
    EXPECT_EQ(sign(e.R_rotor_rad), r.r_sign) << e.R_rotor_rad;
  }
}

TEST_F(RotorDiscTest, HoverThrustRisesWithCollectiveAndHoldsTheWeight) {
  start_helicopter();
  place_still();
  flt_engn_struct& e = flt[0].engn[0];
  hold_discs();
  float last = -1e9f;
  for (float pitch = 0.0f; pitch <= 16.0f; pitch += 2.0f) {
    settle_disc(0, pitch);
    SCOPED_TRACE(pitch);
    EXPECT_GT(e.thrust, last);
    last = e.thrust;
  }
  const float weight = FIXTURE_HELI_MASS_KG * con.g;
  float lo = 0.0f, hi = 16.0f;
  for (int i = 0; i < 20; ++i) {
    const float mid = 0.5f * (lo + hi);
    settle_disc(0, mid);
    (e.thrust < weight ? lo : hi) = mid;
  }
  settle_disc(0, 0.5f * (lo + hi));
  EXPECT_NEAR(e.thrust, weight, 0.01f * weight);
  const float power = e.drag_TRQ * FIXTURE_HELI_ROTOR_RAD_S;
  const float ideal = std::pow(e.thrust, 1.5f) / std::sqrt(2.0f * con.lcl_r_met * veh[0].engn[0].discarea);
  RecordProperty("hover_collective_deg", testing::PrintToString(0.5f * (lo + hi)));
  RecordProperty("hover_power_ratio", testing::PrintToString(power / ideal));
  EXPECT_GT(power, ideal);
  EXPECT_LT(power, 2.5f * ideal);
  EXPECT_GT(e.cone_rad, 0.0f);
  EXPECT_LE(e.cone_rad, 8.0f * kRotD2R);
}

}  // namespace
