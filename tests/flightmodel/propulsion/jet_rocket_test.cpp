// Jet and rocket thrust, and the rest of the propulsion stage's own forces: a jet's thrust from
// its spool with ram drag, the throttle cap, reverse, afterburner and the shares the lift fans,
// blown flaps and pre-rotator take; compressor stall; EPR; the rocket's thrust over density; the
// rocket force, manoeuvring rockets, JATO and puffers; the clearing of the diverted-power sums;
// and the jet's cycle report.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "aircraft/std_atmosphere.h"
#include "core/acf_parts_struct.h"
#include "core/acf_struct.h"
#include "core/con_struct.h"
#include "core/flt_struct.h"
#include "core/mnw_struct.h"
#include "flightmodel/state/atmosphere.h"
#include "flightmodel/propulsion/engine_step.h"
#include "flightmodel/state/fm_settings.h"
#include "flightmodel/forces/forces_pass.h"
#include "flightmodel/forces/forces_propulsion.h"
#include "flightmodel/propulsion/jet_rocket.h"
#include "tests/flightmodel/flight_fixture.h"

namespace {

constexpr float kJetThrust = 40000.0f;  // N
constexpr float kJetFace = 0.5f;        // m2
constexpr float kJetRho = 1.225f;
constexpr float kJetPas = 101325.0f;

// Formats a number the way the cycle report prints it, right-aligned in ten columns with two
// decimals, so 10 becomes five spaces and 10.00. The 64 characters hold the longest float at the
// default precision.
std::string jet_num(float v, int width = 10, int precision = 2) {
  char text[64];
  std::snprintf(text, sizeof text, "%*.*f", width, precision, static_cast<double>(v));
  return text;
}

// Calls the jet code directly on private copies of the aircraft and flight records, with its own
// pass inputs and state, so a test can change one input without disturbing the global records. The
// usual order is reset_records(), then the changes for the case, then jet(), then reading eng() or
// the sums in f.
class JetRocketTest : public flight_fixture::FlightTest {
 protected:
  void SetUp() override {
    start_point_mass();
    // A failed ASSERT inside start_point_mass() leaves only that function, so the check here stops
    // the set-up before it copies a record that may not be loaded.
    if (HasFatalFailure()) return;
    reset_records();
  }

  // A single low-bypass jet at rest in sea-level air, its spool at N1, on copies of the records.
  void reset_records(float n1 = 100.0f) {
    // The aircraft is copied from the loaded point mass, so fields not set below keep its values,
    // whereas the flight record starts new, with its force, moment and power sums at zero.
    // Anything a test changed in either is lost here, so case values must be set after this call.
    v = std::make_unique<veh_struct>(veh[0]);
    f = std::make_unique<flt_struct>();
    v->engn.assign(ACF_ENGINES, veh_engn_struct{});
    f->engn.assign(FLT_ENGN_COUNT, flt_engn_struct{});
    // Engine i's thrust is also stored in wing[i], so there must be an entry for every engine.
    // Taking the larger size avoids shrinking a record that already has more.
    f->wing.resize(std::max<size_t>(f->wing.size(), ACF_ENGINES));
    v->num_engines = v->num_thrustpoints = 1;
    v->engn[0].engn_type = 4;
    v->thrust_max = kJetThrust;
    v->face_jet = kJetFace;
    v->throt_max_FWD = 1.0f;
    v->burner_inc = 0.0f;
    f->engn[0].N1 = n1;
    // Sigma scales the rated thrust; at 1 the expected values below are plain fractions of
    // kJetThrust.
    f->engn[0].sigma = 1.0f;
    pass = jet_pass_struct{};
    pass.prd = 0.01f;
    pass.totl_time = 10.0f;
    pass.lcl_r_met = kJetRho;
    pass.lcl_P_pas = kJetPas;
    // Cleared with the records, so a stall ratio held in one case cannot reach into the next.
    state = jet_rocket_state_struct{};
  }
  flt_engn_struct& eng() { return f->engn[0]; }
  // Runs one pass of engine 0. The engine's thrust is set anew on each call, but sums such as
  // lift_fan_total_power are added to, so a test that reads them resets the records before a
  // second measurement.
  jet_thrust_terms_struct jet() { return JR_jet(0, *v, *f, pass, state); }

  std::unique_ptr<veh_struct> v;
  std::unique_ptr<flt_struct> f;
  jet_pass_struct pass;
  jet_rocket_state_struct state;
};

// ---- jet thrust ---------------------------------------------------------------------------

TEST_F(JetRocketTest, StaticFullThrottleGivesRatedThrust) {
  // The engine step and the jet together, as the propulsion stage runs them, at sea level.
  reset_records(0.0f);
  // A one-second spool time is short beside the 40 s run below, which leaves the spool time to
  // settle from a standstill.
  v->spool_time_jet = 1.0f;
  v->max_mach_eff = 2.0f;
  v->fuel_intro_time_jet = 1.0f;
  v->engn[0].SFC_idle = 1e-5f;
  v->SFC_max[0] = 1e-5f;
  // update_local_air() works on the global record, so flt[0] is put at sea level and at rest
  // first; the result is then copied to a local that the engine pass points to for the whole loop.
  flt[0].dob_y = flt[0].dob_ele = 0.0;
  flt[0].AV_msc = 0.0f;
  update_local_air();
  const con_struct air = con;
  engine_pass_struct ep;
  ep.prd = 0.01f;
  ep.totl_time = 10.0f;
  ep.air = &air;
  ep.settings = &FM_settings();
  engine_step_state_struct es;
  // Must come before the tank is selected, since the reset would undo the selection.
  FM_reset_settings();
  *FM_settings().fuel_tank_sel = 1;
  f->m_fuel[0] = 1000.0f;
  // The engine is handed over already lit, with mixture, ignition, oil and N2 in place, so the run
  // measures the spool-up to full thrust and not the start.
  eng().mixt = 1.0f;
  eng().ignition = 3;
  eng().oil_lube_rat = 1.0f;
  eng().N2 = 30.0f;
  eng().burning_fuel = 1;
  eng().thro_use = 1.0f;
  // The jet gets the same density as the engine step instead of the fixture's constant.
  pass.lcl_r_met = air.lcl_r_met;
  // 4000 passes of 0.01 s are 40 s. The engine step goes first because it moves N1, from which the
  // jet then takes its thrust.
  for (int i = 0; i < 4000; ++i) {
    ENG_step(0, *v, *f, ep, es);
    jet();
  }
  const float rated = kJetThrust * eng().sigma;
  EXPECT_NEAR(eng().thrust, rated, 0.01f * rated);
  // The spool settles just short of 100 %. Thrust goes with the cube of N1, so 0.9955 corresponds
  // to an N1 of about 99.85 %; with sigma at 1 that is 39,820 N, give or take 20 N.
  EXPECT_NEAR(eng().thrust, 0.9955f * rated, 0.0005f * rated);
  EXPECT_GT(eng().FF_kgs, 0.0f);
}

// The thrust runs from ram drag at a stopped spool to rated thrust at 100 %, along the cube of the
// spool ratio. That ratio is held between 0 and the throttle cap, the afterburner is added on top,
// and reverse multiplies the whole by -0.5.
TEST_F(JetRocketTest, ThrustCases) {
  struct thrust_case {
    const char* name;
    float n1, throt_max, qstatic;
    int burner_on, reverse;
    float expected;
  };
  // Ram drag is 0.3 x 0.5 m2 x 5000 Pa = 750 N, negative because it pulls back.
  const float ram = -0.3f * kJetFace * 5000.0f;
  // Half spool gives 0.5 cubed = 0.125 of 40,000 N, which is 5,000 N. A cap of 1.2 lets a spool at
  // 150 % count as 120 %, and 1.2 cubed is 1.728. Reverse also turns the sign of ram drag, so -750
  // N becomes +375 N.
  const thrust_case cases[] = {
      {"full spool", 100, 1.0f, 0, 0, 0, kJetThrust},
      {"half spool static", 50, 1.0f, 0, 0, 0, kJetThrust * 0.125f},
      {"spool stopped: ram drag", 0, 1.0f, 5000, 0, 0, ram},
      {"negative spool counts as stopped", -5, 1.0f, 5000, 0, 0, ram},
      {"spool above the throttle's cap", 150, 1.0f, 0, 0, 0, kJetThrust},
      {"a cap above 100 %", 150, 1.2f, 0, 0, 0, kJetThrust * 1.728f},
      {"afterburner", 100, 1.0f, 0, 1, 0, kJetThrust + 10000.0f},
      {"reverse", 100, 1.0f, 0, 0, 1, -0.5f * kJetThrust},
      {"reverse with afterburner", 100, 1.0f, 0, 1, 1, -0.5f * (kJetThrust + 10000.0f)},
      {"reverse of ram drag", 0, 1.0f, 5000, 0, 1, -0.5f * ram},
  };
  for (const thrust_case& c : cases) {
    SCOPED_TRACE(c.name);
    // Resets first, because it puts throt_max_FWD and burner_inc back to their defaults and clears
    // the burner switch and propeller mode of the case before.
    reset_records(c.n1);
    v->throt_max_FWD = c.throt_max;
    v->burner_inc = 10000.0f;
    f->Qstatic = c.qstatic;
    eng().burner_on = c.burner_on;
    // Mode 3 is the one the jet treats as reverse.
    eng().prop_mode = c.reverse ? 3 : 0;
    jet();
    EXPECT_NEAR(eng().thrust, c.expected, 0.5f);
  }
}

// Thrust handed to the lift fans, blown flaps or pre-rotator must leave the nozzle thrust, and the
// part for fans and pre-rotator must turn up as power in their sums. The blown flaps take thrust
// without adding to either sum checked here.
TEST_F(JetRocketTest, DivertedShares) {
  struct share_case {
    const char* name;
    int lift_fans;
    float vector_deg, blown_engage, blown_add_speed;
    int pre_rotating;
    float thrust_share, lift_fan_share, pre_rot_share;
  };
  // Two fans at 60 degrees match 2 x 0.2 x sin squared of 60 = 0.3 of the thrust, and one fan at
  // 90 degrees gives 0.2. Blown flaps take 0.3 x 0.5 = 0.15 when half engaged, but nothing when
  // they add no speed. Pre-rotation takes a fixed 0.75.
  const share_case cases[] = {
      {"nothing diverted", 0, 60, 0, 0, 0, 1.0f, 0, 0},
      {"lift fans with the nozzle aft", 2, 0, 0, 0, 0, 1.0f, 0, 0},
      {"two lift fans at 60 degrees", 2, 60, 0, 0, 0, 0.7f, 0.3f, 0},
      {"one lift fan straight down", 1, 90, 0, 0, 0, 0.8f, 0.2f, 0},
      {"blown flaps engaged without added speed", 0, 0, 1, 0, 0, 1.0f, 0, 0},
      {"blown flaps half engaged", 0, 0, 0.5f, 10, 0, 0.85f, 0, 0},
      {"pre-rotation", 0, 0, 0, 0, 1, 0.25f, 0, 0.75f},
  };
  // The speed at which thrust equals density x area x speed squared: the root of 40,000 / 0.6125,
  // about 255.6 m/s. Diverted thrust becomes power at 0.75 of its product with this speed, so two
  // fans at 60 degrees get 12,000 N x 255.6 x 0.75, about 2.3 MW.
  const float jet_speed = std::sqrt(kJetThrust / (kJetFace * kJetRho));
  for (const share_case& c : cases) {
    SCOPED_TRACE(c.name);
    reset_records(100.0f);
    // Lift fans are thrust points listed after the engines, recognised by prop_type 6; num_engines
    // stays at 1, so they do not count as engines.
    v->num_thrustpoints = 1 + c.lift_fans;
    for (int i = 1; i <= c.lift_fans; ++i) v->engn[i].prop_type = 6;
    v->lift_fan_rat = 0.2f;
    eng().vert_disc_vector = c.vector_deg;
    f->blown_flap_engage_rat = c.blown_engage;
    v->blown_flap_add_speed = c.blown_add_speed;
    v->blown_flap_throt_red = 0.3f;
    pass.pre_rotating = c.pre_rotating;
    f->lift_fan_total_power = 100.0f;  // the sums are added to
    jet();
    EXPECT_NEAR(eng().thrust, c.thrust_share * kJetThrust, 1.0f);
    EXPECT_NEAR(f->lift_fan_total_power,
                100.0f + kJetThrust * c.lift_fan_share * jet_speed * 0.75f, 10.0f);
    EXPECT_NEAR(f->pre_rot_total_power, kJetThrust * c.pre_rot_share * jet_speed * 0.75f, 10.0f);
  }
}

// Side force is positive to the right, normal force up and axial force aft, so forward thrust is
// negative. Positions follow the same axes, with z growing toward the tail.
TEST_F(JetRocketTest, ThrustVectorAndMoments) {
  reset_records(100.0f);
  eng().vert_disc_cyclic = 30.0f;
  eng().XYZ[0] = 0.0f, eng().XYZ[1] = 1.0f, eng().XYZ[2] = 2.0f;
  const jet_thrust_terms_struct t = jet();
  // At 30 degrees up, 20,000 N lift and 34,641 N push forward. With the point 1 m up and 2 m aft,
  // the pitch moment is -34,641 x 1 - 20,000 x 2 = -74,641 N m.
  const float up = kJetThrust * 0.5f, fwd = -kJetThrust * std::sqrt(3.0f) / 2.0f;
  EXPECT_NEAR(t.fx, 0.0f, 1e-2f);
  EXPECT_NEAR(f->fnrml_prop_acf, up, 1.0f);
  EXPECT_NEAR(f->faxil_prop_acf, fwd, 1.0f);
  EXPECT_NEAR(f->wing[0].force_XYZ[0][0][1], up, 1.0f);
  EXPECT_NEAR(f->wing[0].force_XYZ[0][0][2], fwd, 1.0f);
  EXPECT_NEAR(f->L, 0.0f, 1e-2f);
  EXPECT_NEAR(f->M, fwd * 1.0f - up * 2.0f, 2.0f);
  EXPECT_NEAR(f->N, 0.0f, 1e-2f);
  // A side tilt yaws the aircraft about a thrust point behind the centre of gravity.
  reset_records(100.0f);
  // At 90 degrees the whole thrust acts to the right; 5 m behind the centre of gravity that makes
  // a yaw moment of -200,000 N m, nose left.
  eng().side_disc_cyclic = 90.0f;
  eng().XYZ[2] = 5.0f;
  jet();
  EXPECT_NEAR(f->fside_prop_acf, kJetThrust, 1.0f);
  EXPECT_NEAR(f->N, -kJetThrust * 5.0f, 5.0f);
}

// EPR is the thrust per face area over the outside pressure, plus 1, so it needs a fallback when
// the pressure is zero.
TEST_F(JetRocketTest, PressureRatioAndWash) {
  reset_records(100.0f);
  jet();
  // 40,000 N over 0.5 m2 is 80,000 Pa; divided by 101,325 Pa and raised by 1, that gives about
  // 1.79.
  EXPECT_NEAR(eng().EPR, kJetThrust / kJetFace / kJetPas + 1.0f, 1e-4f);
  // Above the atmosphere there is no pressure and no density: EPR 1, every value finite.
  reset_records(100.0f);
  pass.lcl_P_pas = 0.0f;
  pass.lcl_r_met = 0.0f;
  // The wash carries over from pass to pass, so a hundred passes would let a value that grows
  // without bound show itself.
  for (int i = 0; i < 100; ++i) jet();
  EXPECT_EQ(eng().EPR, 1.0f);
  EXPECT_TRUE(std::isfinite(eng().DVinc));
  EXPECT_TRUE(std::isfinite(eng().power));
  // With the spool stopped as well, the thrust is zero too, so the ratio would be 0 / 0 and not
  // merely a division by zero.
  reset_records(0.0f);
  pass.lcl_P_pas = 0.0f;
  jet();
  EXPECT_EQ(eng().EPR, 1.0f);
  // The wash speeds up toward the jet's own with a static engine, and the power follows it.
  reset_records(100.0f);
  // The wash is still approaching the jet's speed after these 2 s, so power is compared with
  // thrust x wash within 5 % and not exactly.
  for (int i = 0; i < 200; ++i) jet();
  EXPECT_GT(eng().DVinc, 0.0f);
  EXPECT_NEAR(eng().power, eng().thrust * eng().DVinc, 0.05f * eng().power);
}

// A stalled compressor gives a thrust ratio that is held for a while and then changed. The test
// watches the thrust for 10 s and times each hold from one change to the next.
TEST_F(JetRocketTest, CompressorStallHoldsEachRatio) {
  f->fail_stat[JR_FAIL_COMPRESSOR_STALL] = FLT_FAILED;
  float held_since = pass.totl_time;
  // No ratio between 0 and 1 can equal -1, so the first pass counts as a change and starts the
  // timing.
  float ratio = -1.0f;
  int changes = 0;
  for (int i = 0; i < 1000; ++i) {  // 10 s
    jet();
    const float thrust_rat = eng().thrust / kJetThrust;
    if (std::fabs(thrust_rat - ratio) > 1e-6f) {
      // The first ratio met and the hold that follows it are not timed; measuring starts with the
      // hold after the second change.
      if (changes > 1) {
        const float held = pass.totl_time - held_since;
        // Holds last 0.1 to 1 s. Changes are seen only at passes 0.01 s apart, so the limits are
        // widened by one pass and a little rounding.
        EXPECT_GE(held, 0.1f - 0.011f);
        EXPECT_LE(held, 1.0f + 0.011f);
      }
      ++changes;
      held_since = pass.totl_time;
      ratio = thrust_rat;
    }
    EXPECT_GE(thrust_rat, 0.0f);
    EXPECT_LE(thrust_rat, 1.0f);
    pass.totl_time += pass.prd;
  }
  // Over 10 s, holds of at most 1 s need more than 10 changes, counting the first, and holds of at
  // least 0.1 s leave room for about 100.
  EXPECT_GT(changes, 10);
  EXPECT_LT(changes, 101);
  // This is the global state, not the fixture's own copy. Both fields are made non-zero first so
  // that the reset has something to clear.
  jet_rocket_state.tog_time = 5.0f;
  jet_rocket_state.flow_rat = 0.5f;
  reset_jet_rocket_state();
  EXPECT_EQ(jet_rocket_state.tog_time, 0.0f);
  EXPECT_EQ(jet_rocket_state.flow_rat, 0.0f);
}

// ---- rocket thrust ------------------------------------------------------------------------

TEST_F(JetRocketTest, RocketThrustOverDensity) {
  v->engn[0].engn_type = 6;
  v->rock_max_sl = 9000.0f, v->rock_max_opt = 10000.0f, v->rock_max_vac = 11000.0f;
  v->rock_h_opt = 5000.0f;
  // The optimum rating is given at an altitude but looked up by density, so the test finds the
  // standard density at 5,000 m to hit that point exactly.
  const float rho_opt = find_standard_rho(0, 5000.0f);
  struct rocket_case {
    const char* name;
    float rho, throttle;
    int burning;
    float expected;
  };
  // Thrust is linear in density between the ratings: 11,000 N at zero, 10,000 N at rho_opt and
  // 9,000 N at 1.225, times the throttle. The densest case goes as far beyond sea level as rho_opt
  // lies below it, so it loses another 1,000 N.
  const rocket_case cases[] = {
      {"sea level", 1.225f, 1.0f, 1, 9000.0f},
      {"sea level at half throttle", 1.225f, 0.5f, 1, 4500.0f},
      {"optimum altitude", rho_opt, 0.8f, 1, 8000.0f},
      {"vacuum", 0.0f, 1.0f, 1, 11000.0f},
      {"not burning", 1.225f, 1.0f, 0, 0.0f},
      // Not limited: beyond sea-level density the line runs on.
      {"denser than sea level", 1.225f + (1.225f - rho_opt), 1.0f, 1, 8000.0f},
  };
  for (const rocket_case& c : cases) {
    SCOPED_TRACE(c.name);
    eng().thro_use = c.throttle;
    eng().burning_fuel = c.burning;
    EXPECT_NEAR(JR_rocket_thrust(0, *v, *f, c.rho), c.expected, 0.5f);
  }
  // An optimum above the air: both vacuum points coincide and the ratings are averaged.
  v->rock_h_opt = 200000.0f;
  eng().thro_use = 1.0f;
  eng().burning_fuel = 1;
  // At 200 km the optimum density is 0, the same as the vacuum's, so interpolating between them
  // would divide by zero; the result is the mean of 10,000 and 11,000 N.
  EXPECT_NEAR(JR_rocket_thrust(0, *v, *f, 0.0f), 10500.0f, 0.5f);
  // The indices just below and just above the engine array both give zero thrust.
  EXPECT_EQ(JR_rocket_thrust(-1, *v, *f, 1.0f), 0.0f);
  EXPECT_EQ(JR_rocket_thrust(ACF_ENGINES, *v, *f, 1.0f), 0.0f);
}

// ---- the propulsion stage's own forces ----------------------------------------------------

class PropulsionForcesTest : public flight_fixture::FlightTest {
 protected:
  // The functions tested here work on the global records, so the set-up writes to veh[0] and
  // flt[0] themselves.
  void SetUp() override {
    start_point_mass();
    if (HasFatalFailure()) return;
    veh_struct& v = veh[0];
    v.num_engines = 1;
    v.engn[0].engn_type = 6;
    // With all three ratings equal the thrust is 5,000 N at any density, so the force tests do not
    // depend on the air around the aircraft.
    v.rock_max_sl = v.rock_max_opt = v.rock_max_vac = 5000.0f;
    v.rock_h_opt = 1000.0f;
    clear();
    mnw.prd_FM = 0.01f;
    // Manoeuvring rocket timeouts are compared with this clock, which makes 20 s the boundary in
    // their cases.
    mnw.totl_time = 20.0f;
  }
  // The forces are added to these sums, so each case has to start them at zero. Engine fields are
  // left alone and must be set again by the case.
  static void clear() {
    flt_struct& f = flt[0];
    f.faxil_prop_acf = f.fside_prop_acf = f.fnrml_prop_acf = 0.0f;
    f.L = f.M = f.N = 0.0f;
  }
};

// The exhaust speed is thrust over fuel flow, which needs a floor: a flow smaller than 0.01 kg/s
// is replaced by 0.01 with its sign kept, and zero counts as positive.
TEST_F(PropulsionForcesTest, RocketForce) {
  struct rocket_case {
    const char* name;
    float flow, vert, side;
    float x, y, z;
    float dv_divisor;
    float side_f, nrml_f, axil_f;  // per unit thrust
  };
  const float r = std::sqrt(0.5f);
  // At 2 kg/s, 5,000 N gives 2,500 m/s and 12.5 MW. With no flow the divisor of 0.01 gives 500,000
  // m/s, and a flow of -0.001 gives the same speed with a minus sign.
  const rocket_case cases[] = {
      {"no fuel flow", 0.0f, 0, 0, 0, 1.5f, 0, 0.01f, 0, 0, -1},
      {"a small negative flow", -0.001f, 0, 0, 0, 1.5f, 0, -0.01f, 0, 0, -1},
      {"at the guard", 0.01f, 0, 0, 0, 0, 0, 0.01f, 0, 0, -1},
      {"a real flow", 2.0f, 0, 0, 0, 0, 0, 2.0f, 0, 0, -1},
      {"tilted up", 2.0f, 45, 0, 0, 0, 0, 2.0f, 0, r, -r},
      {"tilted right", 2.0f, 0, 45, 0, 0, 0, 2.0f, r, 0, -r},
  };
  for (const rocket_case& c : cases) {
    SCOPED_TRACE(c.name);
    clear();
    flt_engn_struct& e = flt[0].engn[0];
    e.thro_use = 1.0f;
    e.burning_fuel = 1;
    e.FF_kgs = c.flow;
    e.vert_disc_cyclic = c.vert;
    e.side_disc_cyclic = c.side;
    e.XYZ[0] = c.x, e.XYZ[1] = c.y, e.XYZ[2] = c.z;
    PROP_rocket_force(0);
    const float t = get_rocket_thrust(0);
    ASSERT_NEAR(t, 5000.0f, 0.5f);
    EXPECT_EQ(e.thrust, t);
    EXPECT_NEAR(e.DVinc, t / c.dv_divisor, 1e-3f * std::fabs(t / c.dv_divisor));
    EXPECT_NEAR(e.power, t * t / c.dv_divisor, 1e-3f * std::fabs(t * t / c.dv_divisor));
    const flt_struct& f = flt[0];
    EXPECT_NEAR(f.fside_prop_acf, c.side_f * t, 0.5f);
    EXPECT_NEAR(f.fnrml_prop_acf, c.nrml_f * t, 0.5f);
    EXPECT_NEAR(f.faxil_prop_acf, c.axil_f * t, 0.5f);
    EXPECT_NEAR(f.wing[0].force_XYZ[0][0][2], c.axil_f * t, 0.5f);
    // On the centre line, pushing straight: a pitch moment of -T y only.
    EXPECT_NEAR(f.M, c.axil_f * t * c.y, 0.5f);
    EXPECT_NEAR(f.L, 0.0f, 0.5f);
    EXPECT_NEAR(f.N, 0.0f, 0.5f);
  }
}

// Modes 402 to 407 push along one axis each, in pairs: aft and forward, right and left, up and
// down. The push acts only while the timeout lies after the current time.
TEST_F(PropulsionForcesTest, ManoeuvringRockets) {
  veh[0].puff_xyz[0] = 100.0f, veh[0].puff_xyz[1] = 200.0f, veh[0].puff_xyz[2] = 300.0f;
  struct puff_case {
    int mode;
    float timeout;
    float side, nrml, axil;
  };
  // The clock stands at 20 s, so a timeout of exactly 20 has already run out. Mode 0 with time
  // left gives no force.
  const puff_case cases[] = {
      {402, 25, 0, 0, 300},  {403, 25, 0, 0, -300}, {404, 25, 100, 0, 0},
      {405, 25, -100, 0, 0}, {406, 25, 0, 200, 0},  {407, 25, 0, -200, 0},
      {402, 20, 0, 0, 0},    {402, 10, 0, 0, 0},    {0, 25, 0, 0, 0},
  };
  for (const puff_case& c : cases) {
    SCOPED_TRACE(std::to_string(c.mode) + " until " + std::to_string(c.timeout));
    clear();
    flt[0].rocket_mode = c.mode;
    flt[0].rocket_timeout = c.timeout;
    // Emptied for each case; otherwise the report line of an earlier case would still be found
    // below.
    harness->clear_logs();
    mnw.cyc_out = 1;
    PROP_manoeuvring_rockets();
    mnw.cyc_out = 0;
    const flt_struct& f = flt[0];
    EXPECT_EQ(f.fside_prop_acf, c.side);
    EXPECT_EQ(f.fnrml_prop_acf, c.nrml);
    EXPECT_EQ(f.faxil_prop_acf, c.axil);
    // The push goes through the centre of gravity, so it makes no moment.
    EXPECT_EQ(f.L, 0.0f);
    EXPECT_EQ(f.M, 0.0f);
    EXPECT_EQ(f.N, 0.0f);
    // The report line is written while the timeout runs, whatever the mode.
    EXPECT_EQ(harness->cycle_log().find("After manuevering rockets:") != std::string::npos,
              c.timeout > 20.0f);
  }
}

// Each pass with the switch on applies the thrust first and takes the pass time off jato_left; the
// switch goes off once the remainder is below zero.
TEST_F(PropulsionForcesTest, JatoBurnsOut) {
  veh_struct& v = veh[0];
  v.jato_thrust = 1000.0f;
  v.jato_Y = -0.5f;
  v.jato_Z = 2.0f;
  struct jato_case {
    const char* name;
    float theta, left;
    int on;
    float axil, nrml, M;
    int on_after;
  };
  const float s30 = 0.5f, c30 = std::sqrt(3.0f) / 2.0f;
  // Straight thrust 0.5 m below the centre gives -1,000 x -0.5 = 500 N m, nose up. Tilted 30
  // degrees, it gives 433 - 2 x 500 = -567 N m. Starting from 0.01 s a pass leaves exactly 0 and
  // the switch on; starting from 0 it leaves -0.01 and the switch off, with that pass's thrust
  // still applied.
  const jato_case cases[] = {
      {"straight", 0, 5, 1, -1000, 0, 500, 1},
      {"thrust line 30 degrees up", 30, 5, 1, -1000 * c30, 1000 * s30,
       -0.5f * -1000 * c30 - 2.0f * 1000 * s30, 1},
      {"the last pass at 0 left still burns", 0, 0, 1, -1000, 0, 500, 0},
      {"a burn used up to exactly 0 stays lit", 0, 0.01f, 1, -1000, 0, 500, 1},
      {"switched off", 0, 5, 0, 0, 0, 0, 0},
  };
  for (const jato_case& c : cases) {
    SCOPED_TRACE(c.name);
    clear();
    v.jato_theta = c.theta;
    flt[0].jato_left = c.left;
    *FM_settings().jato_on = c.on;
    PROP_jato();
    const flt_struct& f = flt[0];
    EXPECT_NEAR(f.faxil_prop_acf, c.axil, 0.01f);
    EXPECT_NEAR(f.fnrml_prop_acf, c.nrml, 0.01f);
    EXPECT_EQ(f.fside_prop_acf, 0.0f);
    EXPECT_NEAR(f.M, c.M, 0.01f);
    EXPECT_EQ(f.L, 0.0f);
    EXPECT_EQ(f.N, 0.0f);
    EXPECT_EQ(*FM_settings().jato_on, c.on_after);
    // With the switch off no burn time is used up.
    EXPECT_FLOAT_EQ(f.jato_left, c.on ? c.left - 0.01f : c.left);
  }
}

// Each moment is the control deflection times that axis's authority. One positive authority on any
// axis enables all three; without one, nothing is applied.
TEST_F(PropulsionForcesTest, Puffers) {
  struct puffer_case {
    const char* name;
    int on;
    float l, m, n;
    float L, M, N;
  };
  // Controls: roll 0.5, pitch -1, yaw 0.25.
  const puffer_case cases[] = {
      {"all three", 1, 100, 200, 400, 50, -200, 100},
      {"only pitch has authority", 1, 0, 200, -400, 0, -200, -100},
      {"no positive authority", 1, 0, -200, -400, 0, 0, 0},
      {"switched off", 0, 100, 200, 400, 0, 0, 0},
  };
  for (const puffer_case& c : cases) {
    SCOPED_TRACE(c.name);
    clear();
    veh[0].puff_LMN[0] = c.l, veh[0].puff_LMN[1] = c.m, veh[0].puff_LMN[2] = c.n;
    flt[0].FC_roll = 0.5f, flt[0].FC_ptch = -1.0f, flt[0].FC_hdng = 0.25f;
    *FM_settings().puffers_on = c.on;
    PROP_puffers();
    const flt_struct& f = flt[0];
    EXPECT_FLOAT_EQ(f.L, c.L);
    EXPECT_FLOAT_EQ(f.M, c.M);
    EXPECT_FLOAT_EQ(f.N, c.N);
    // The puffers give pure moments, with no net force on the aircraft.
    EXPECT_EQ(f.faxil_prop_acf + f.fside_prop_acf + f.fnrml_prop_acf, 0.0f);
  }
}

TEST_F(PropulsionForcesTest, DivertedPowerSumsStartEachPassAtZero) {
  // A jet with a lift fan and the pre-rotator running: the same state passed twice gives the
  // same sums, so the pass clears them before the jet adds to them.
  flight_place_struct w;
  w.y = 1000.0;
  w.airspeed = 50.0f;
  place(w);
  veh_struct& v = veh[0];
  v.engn[0].engn_type = 4;
  v.thrust_max = kJetThrust;
  v.face_jet = kJetFace;
  v.throt_max_FWD = 1.0f;
  v.lift_fan_rat = 0.2f;
  v.num_thrustpoints = 2;
  v.engn[1].prop_type = 6;
  v.spool_time_jet = 1.0f;
  flt_struct& f = flt[0];
  // Set after the placing, so that the spool is already turning and the jet has thrust to divert
  // on the first pass.
  f.engn[0].N2 = f.engn[0].N1 = 100.0f;
  f.engn[0].vert_disc_vector = 45.0f;
  *FM_settings().pre_rotating = 1;
  mnw.prd_FM = 0.01f;
  // The pass changes both the flight record and fm_pass, so both are saved; restoring just one
  // would start the second pass from a different state.
  const flt_struct start = f;
  const fm_pass_state_struct pass_start = fm_pass;
  set_vel_flight(0);
  const float lift_fan = f.lift_fan_total_power;
  const float pre_rot = f.pre_rot_total_power;
  EXPECT_GT(lift_fan, 0.0f);
  EXPECT_GT(pre_rot, 0.0f);
  f = start;
  fm_pass = pass_start;
  // A large leftover in each sum would show at once if the pass added to it instead of starting
  // from zero.
  f.lift_fan_total_power = 1.0e6f;
  f.pre_rot_total_power = 1.0e6f;
  set_vel_flight(0);
  // Exact equality is meant: the same inputs go through the same arithmetic, so even a small
  // remainder would be a failure.
  EXPECT_EQ(f.lift_fan_total_power, lift_fan);
  EXPECT_EQ(f.pre_rot_total_power, pre_rot);
  *FM_settings().pre_rotating = 0;
}

// ---- the jet's cycle report ---------------------------------------------------------------

TEST_F(PropulsionForcesTest, JetReportGolden) {
  // Runs the same jet pass with the report off and on, to show that reporting changes no result,
  // then compares the text with values worked out separately from the inputs.
  veh_struct& v = veh[0];
  v.engn[0].engn_type = 4;
  v.thrust_max = kJetThrust;
  v.face_jet = kJetFace;
  v.throt_max_FWD = 1.0f;
  v.burner_inc = 5000.0f;
  // The part position and the engine's XYZ are given the same point, so the position printed and
  // the one used for the moments agree.
  v.part[0].part_x = 1.0f, v.part[0].part_y = -0.5f, v.part[0].part_z = 4.0f;
  flt_struct& f = flt[0];
  flt_engn_struct& e = f.engn[0];
  e.N1 = 80.0f;
  e.sigma = 0.9f;
  e.burner_on = 1;
  e.vert_disc_cyclic = 10.0f;
  e.side_disc_cyclic = -5.0f;
  e.XYZ[0] = 1.0f, e.XYZ[1] = -0.5f, e.XYZ[2] = 4.0f;
  f.Qstatic = 3000.0f;
  reset_jet_rocket_state();
  const flt_struct start = f;

  do_a_jet(0);
  const flt_struct off = f;
  // The forces are added to the sums, so the record must go back to its start before the second
  // run.
  f = start;
  harness->clear_logs();
  mnw.cyc_out = 1;
  do_a_jet(0);
  mnw.cyc_out = 0;
  const std::string log = harness->cycle_log();
  EXPECT_EQ(std::memcmp(&off.engn[0], &f.engn[0], sizeof(flt_engn_struct)), 0);
  EXPECT_EQ(std::memcmp(&off.wing[0], &f.wing[0], sizeof(flt_wing_struct)), 0);
  EXPECT_EQ(off.M, f.M);

  // By hand: full 36,000, idle -450, burn 4,500, total -450 + 36,450 x 0.512 = 18,212.4,
  // thrust 22,712.4; the vector turned 10 degrees up and 5 degrees left.
  const float total = -450.0f + 36450.0f * 0.512f;
  const float thrust = total + 4500.0f;
  const float d2r = 0.017453292f;
  // The side angle is taken first and the vertical one turns what remains: about 1,980 N to the
  // left, 3,929 N up and 22,282 N forward, the last negative because aft is positive.
  const float fx = thrust * std::sin(-5.0f * d2r);
  const float fy = thrust * std::cos(-5.0f * d2r) * std::sin(10.0f * d2r);
  const float fz = -thrust * std::cos(-5.0f * d2r) * std::cos(10.0f * d2r);
  // The moments are the position (1, -0.5, 4) crossed with the force, in the report's sign
  // convention; for pitch that is 11,141 - 15,716, about -4,575 N m.
  const float L = fx * -0.5f - fy * 1.0f;
  const float M = fz * -0.5f - fy * 4.0f;
  const float N = fz * 1.0f - fx * 4.0f;
  const std::string rule = std::string(100, '\xA5') + "\n";
  // A banner is three fill bytes, the title and more fill up to 100, so JET ENGINE #1 with its 13
  // characters gets 84. The title may not exceed 97 characters, because the count is unsigned and
  // would wrap round.
  const auto banner = [](const std::string& title) {
    return std::string(3, '\xA5') + title + std::string(100 - 3 - title.size(), '\xA5') + "\n";
  };
  // The match is byte for byte, tabs and unit labels included, so a change in the report's layout
  // has to be made here too. The running totals are the starting sums plus this engine's share.
  const std::string expected =
      "\n" + rule + banner("JET ENGINE #1") +
      "\tlongitudinal thrust vector=" + jet_num(10.0f) + " deg (0=full aft)\n" +
      "\tlateral\t\tthrust vector=" + jet_num(-5.0f) + " deg (0=full aft)\n" +
      "\tveh[0].thrust_max\t =" + jet_num(kJetThrust) + " N.\n" +
      "\tflt[0].sigma\t =" + jet_num(0.9f) + " N.\n" +
      "\tflt[0].N1\t\t=" + jet_num(80.0f) + " N.\n" +
      "\tflt[0].Qstatic\t\t =" + jet_num(3000.0f) + " N.\n" +
      "\tfull_thrust\t\t\t =" + jet_num(36000.0f) + " N.\n" +
      "\tidle_thrust\t\t\t =" + jet_num(-450.0f) + " N.\n" +
      "\tburn_thrust\t\t\t =" + jet_num(4500.0f) + " N.\n" +
      "\ttotal_thrust\t\t\t=" + jet_num(total) + " N.\n" +
      "\tthrust\t\t\t\t\t=" + jet_num(thrust) + " N.\n" +
      "\t\t\tx=" + jet_num(1.0f) + " m.\n" + "\t\t\ty=" + jet_num(-0.5f) + " m.\n" +
      "\t\t\tz=" + jet_num(4.0f) + " m.\n" + "\tf-axil=" + jet_num(fz) + " N.\n" +
      "\tf-nrml=" + jet_num(fy) + " N.\n" + "\tf-side=" + jet_num(fx) + " N.\n" + rule +
      banner("RUNNING PROPULSIVE FORCE AND TOTAL MOMENT TOTALS, AIRCRAFT AXIS SYSTEM") + rule +
      "After jet engine:\n" + "\tf_axil=" + jet_num(start.faxil_prop_acf + fz) +
      " N, pos aft,    L=" + jet_num(start.L + L) + " N-m, pos right.\n" +
      "\tf_side=" + jet_num(start.fside_prop_acf + fx) + " N, pos right,  M=" +
      jet_num(start.M + M) + " N-m, pos up.\n" + "\tf_nrml=" +
      jet_num(start.fnrml_prop_acf + fy) + " N, pos up,     N=" + jet_num(start.N + N) +
      " N-m, pos right.\n" + rule + "\n";
  EXPECT_EQ(log, expected);
}

}  // namespace
