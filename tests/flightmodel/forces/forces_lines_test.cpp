// Tow rope, winch cable and slung load: the line stage on records the test sets, and in flight
// through the harness with the tow plane, the winch and the load.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "core/acf_struct.h"
#include "core/atmosphere_struct.h"
#include "core/con_struct.h"
#include "core/flt_struct.h"
#include "core/mnw_struct.h"
#include "core/records_reset.h"
#include "core/util.h"
#include "flightmodel/state/fm_guard.h"
#include "flightmodel/state/fm_inline.h"
#include "flightmodel/state/fm_settings.h"
#include "flightmodel/forces/forces_lines.h"
#include "flightmodel/forces/forces_pass.h"
#include "flightmodel/forces/forces_stages.h"
#include "flightmodel/state/quat.h"
#include "flightmodel/state/wind.h"
#include "tests/flightmodel/flight_fixture.h"
#include "tests/support/flight/flight_lines.h"
#include "tests/support/flight/terrain_scene.h"

namespace {

using flight_fixture::FlightTest;

constexpr float kLinMass = 500.0f;  // kg, the user's aircraft
constexpr float kLinPrd = 0.01f;    // s, one pass
constexpr float kLinY = 300.0f;     // m, height of the user's hook
// 55 kt in m/s: 55 nautical miles of 1,852 m an hour.
constexpr float kLinWinchFull = 55.0f * 1852.0f / 3600.0f;
constexpr float kLinLb = 0.45359237f;  // kg

// The line stage alone: a level aircraft of kLinMass kg heading north at the origin, its hooks
// at its reference point, calm air, passes of kLinPrd.
class LinesStageTest : public FlightTest {
 protected:
  void SetUp() override {
    start();
    clear_acf(0);
    clear_flt(0);
    clear_flt(1);
    FM_clear_pass_state();
    flt_struct& f = flt[0];
    f.dob_y = kLinY;
    set_attitude_trig(f, con.degtorad);
    f.m_total = kLinMass;
    veh[0].m_max = 100.0f * kLinMass;  // no weak link unless a case sets one
    con.lcl_g = con.g;
    con.lcl_r_met = 1.225f;
    mnw.prd_FM = kLinPrd;
    wind.final_dir_true = 0.0f;
    wind.final_spd_msc = 0.0f;
  }
  // One stage with cleared sums.
  void pass() {
    flt_struct& f = flt[0];
    f.faxil_prop_acf = f.fside_prop_acf = f.fnrml_prop_acf = 0.0f;
    f.L = f.M = f.N = 0.0f;
    FS_lines();
  }
  // The rope or cable from the hook (at the origin, kLinY up) to a far end `dist` metres away,
  // `up_deg` above the horizon and `right_deg` right of the nose.
  static void rope_to(float dist, float up_deg, float right_deg = 0.0f) {
    const float d2r = con.degtorad;
    const float h = dist * std::cos(up_deg * d2r);
    const float end[3] = {h * std::sin(right_deg * d2r), kLinY + dist * std::sin(up_deg * d2r),
                          -h * std::cos(right_deg * d2r)};
    for (int k = 0; k < 3; ++k) {
      env.tow_line[0][k] = k == 1 ? kLinY : 0.0f;
      env.tow_line[1][k] = end[k];
    }
  }
  static float pull() {
    const flt_struct& f = flt[0];
    return pythag(f.faxil_prop_acf, f.fside_prop_acf, f.fnrml_prop_acf);
  }
};

TEST_F(LinesStageTest, TowRopePullsWithItsStretchAndClosingSpeed) {
  struct row_struct {
    const char* name;
    float dist, up_deg, right_deg;  // where the tow plane's hook is
    float v_user, v_tow;            // m/s
    float tension;                  // N, expected
    float alph, beta;               // deg, expected rope angles
  };
  const row_struct rows[] = {
      {"slack rope pulls 1 N", 50.0f, 0.0f, 0.0f, 30.0f, 30.0f, 1.0f, 0.0f, 0.0f},
      {"2 m longer at equal speeds", 57.0f, 0.0f, 0.0f, 30.0f, 30.0f, 2.0f * kLinMass, 0.0f,
       0.0f},
      {"closing faster than the stretch", 57.0f, 0.0f, 0.0f, 33.0f, 30.0f, 1.0f, 0.0f, 0.0f},
      {"tow plane pulling away", 55.0f, 0.0f, 0.0f, 30.0f, 33.0f, 3.0f * kLinMass, 0.0f, 0.0f},
      // Rope up ahead: pull forward (fzt < 0) and up, atan(up / forward) is negative.
      {"tow plane 30 deg above", 57.0f, 30.0f, 0.0f, 30.0f, 30.0f, 2.0f * kLinMass, -30.0f,
       0.0f},
      {"tow plane 30 deg right", 57.0f, 0.0f, 30.0f, 30.0f, 30.0f, 2.0f * kLinMass, 0.0f,
       -30.0f},
  };
  for (const row_struct& r : rows) {
    SCOPED_TRACE(r.name);
    *FM_settings().tow_inprog = 1;
    rope_to(r.dist, r.up_deg, r.right_deg);
    flt[0].V_msc = r.v_user;
    flt[1].V_msc = r.v_tow;
    pass();
    EXPECT_NEAR(pull(), r.tension, r.tension * 1e-4f + 1e-4f);
    EXPECT_LT(flt[0].faxil_prop_acf, 0.0f);  // always towards the tow plane, ahead
    EXPECT_NEAR(env.tow_line_alph, r.alph, 0.01f);
    EXPECT_NEAR(env.tow_line_beta, r.beta, 0.01f);
  }
}

TEST_F(LinesStageTest, RopeAnglesWithNoAxialPullAreTheLimitNotNaN) {
  struct row_struct {
    float num, fzt, deg;
  };
  const row_struct rows[] = {{5.0f, 0.0f, 90.0f},  {-5.0f, 0.0f, -90.0f}, {0.0f, 0.0f, 0.0f},
                             {0.0f, -0.0f, 0.0f},  {-0.0f, 0.0f, 0.0f},   {1e-30f, 0.0f, 90.0f},
                             {1.0f, 1e-30f, 90.0f}, {1.0f, -1.0f, -45.0f}};
  for (const row_struct& r : rows) {
    SCOPED_TRACE(testing::Message() << r.num << " / " << r.fzt);
    EXPECT_NEAR(LINES_rope_angle(r.num, r.fzt) * con.radtodeg, r.deg, 1e-4f);
  }

  // The tow plane straight overhead: all pull is upward, none axial or sideways.
  *FM_settings().tow_inprog = 1;
  rope_to(60.0f, 90.0f);
  env.tow_line[1][0] = env.tow_line[1][2] = 0.0f;
  pass();
  EXPECT_EQ(flt[0].faxil_prop_acf, 0.0f);
  EXPECT_FLOAT_EQ(env.tow_line_alph, 90.0f);
  EXPECT_EQ(env.tow_line_beta, 0.0f);
  // A rope of no length: no pull in any direction.
  rope_to(0.0f, 0.0f);
  pass();
  EXPECT_EQ(env.tow_line_alph, 0.0f);
  EXPECT_EQ(env.tow_line_beta, 0.0f);
}

TEST_F(LinesStageTest, WinchRampsUpOverFiveSeconds) {
  const fm_settings_struct& s = FM_settings();
  *s.win_inprog = 1;
  *s.win_len = 300.0f;
  rope_to(300.0f, -10.0f);
  for (int i = 0; i < 250; ++i) pass();
  EXPECT_NEAR(fm_pass.ramp_up, 0.5f, 1e-3f);
  for (int i = 0; i < 260; ++i) pass();
  EXPECT_EQ(fm_pass.ramp_up, 1.0f);
  // Reeled in, calm: the sum of 28.29 m/s x ramp over every pass, 0.002 more ramp each pass.
  const float ramped = kLinWinchFull * 0.002f * kLinPrd * (500.0f * 501.0f / 2.0f);
  EXPECT_NEAR(300.0f - *s.win_len, ramped + kLinWinchFull * 10.0f * kLinPrd, 0.05f);
}

TEST_F(LinesStageTest, WinchSpeedHeadWindAngleReleaseAndWeakLink) {
  struct row_struct {
    const char* name;
    float wind_from_deg, wind_msc;
    float cable_deg;  // below the nose, the winch ahead on the ground
    float m_max;      // kg
    float rate;       // m/s reeled in, expected
    int still_in_progress;
  };
  const row_struct rows[] = {
      {"calm", 0.0f, 0.0f, 10.0f, 1e5f, kLinWinchFull, 1},
      {"10 m/s head wind", 0.0f, 10.0f, 10.0f, 1e5f, kLinWinchFull - 10.0f, 1},
      {"10 m/s tail wind", 180.0f, 10.0f, 10.0f, 1e5f, kLinWinchFull + 10.0f, 1},
      {"10 m/s cross wind", 90.0f, 10.0f, 10.0f, 1e5f, kLinWinchFull, 1},
      {"head wind at 44 deg", 0.0f, 10.0f, 44.0f, 1e5f, kLinWinchFull - 10.0f, 1},
      {"head wind at 50 deg: half", 0.0f, 10.0f, 50.0f, 1e5f, (kLinWinchFull - 10.0f) * 0.5f, 1},
      {"head wind at 61 deg: released", 0.0f, 10.0f, 61.0f, 1e5f,
       (kLinWinchFull - 10.0f) * 0.5f, 0},
      // The cable pulls (10 m + 18.29 m/s) x 500 kg = 14,147 N, above 2 x 100 kg x g.
      {"weak link", 0.0f, 10.0f, 10.0f, 100.0f, kLinWinchFull - 10.0f, 0},
  };
  const fm_settings_struct& s = FM_settings();
  for (const row_struct& r : rows) {
    SCOPED_TRACE(r.name);
    *s.win_inprog = 1;
    fm_pass.ramp_up = 1.0f;  // after the ramp
    *s.win_len = 290.0f;
    rope_to(300.0f, -r.cable_deg);
    wind.final_dir_true = r.wind_from_deg;
    wind.final_spd_msc = r.wind_msc;
    veh[0].m_max = r.m_max;
    flt[0].V_msc = 0.0f;
    pass();
    EXPECT_NEAR((290.0f - *s.win_len) / kLinPrd, r.rate, 0.01f);
    EXPECT_EQ(*s.win_inprog, r.still_in_progress);
    // The pass that releases still pulls with the tension of its cable.
    // Its target length is the cable left after this pass's reeling.
    EXPECT_NEAR(pull(), (10.0f + r.rate * (1.0f + kLinPrd)) * kLinMass, 1.0f);
    EXPECT_LT(flt[0].faxil_prop_acf, 0.0f);
    // The ramp is 0 the pass the winch stops.
    EXPECT_EQ(fm_pass.ramp_up, r.still_in_progress ? 1.0f : 0.0f);
  }
}

TEST_F(LinesStageTest, RampWaitsAtZeroOutsideAWinchLaunch) {
  const fm_settings_struct& s = FM_settings();
  struct row_struct {
    const char* name;
    int win_waiting, tow_inprog;
  };
  const row_struct rows[] = {
      {"winch waiting", 1, 0}, {"aero-tow", 0, 1}, {"no line at all", 0, 0}};
  for (const row_struct& r : rows) {
    SCOPED_TRACE(r.name);
    *s.win_inprog = 0;
    *s.win_waiting = r.win_waiting;
    *s.tow_inprog = r.tow_inprog;
    *s.win_len = 950.0f;
    fm_pass.ramp_up = 0.7f;
    rope_to(100.0f, 0.0f);
    pass();
    EXPECT_EQ(fm_pass.ramp_up, 0.0f);
    EXPECT_EQ(*s.win_len, 950.0f);
  }
  // A waiting winch pulls with its slack cable only.
  *s.win_waiting = 1;
  *s.tow_inprog = 0;
  pass();
  EXPECT_NEAR(pull(), 1.0f, 1e-5f);
}

// The slung load on records the test sets: the sling hooked at the reference point, 10 m long.
class SlungStageTest : public LinesStageTest {
 protected:
  static constexpr float kLen = 10.0f;
  static constexpr float kLoad = 200.0f;  // kg
  void SetUp() override {
    LinesStageTest::SetUp();
    veh[0].jett_is_slung = 1;
    flt[0].m_jettison = kLoad;
    flt[0].jett_len = kLen;
    flt[0].terrain_y_cg = 0.0f;
  }
  // The load `below` metres under the hook, at rest.
  static void load_below(float below) {
    for (int k = 0; k < 3; ++k) {
      env.jet_line[0][k] = k == 1 ? kLinY : 0.0f;
      env.jet_line[1][k] = k == 1 ? kLinY - below : 0.0f;
      env.jet_vel[k] = 0.0f;
    }
  }
  static float weight() { return kLoad * con.g; }
};

TEST_F(SlungStageTest, StretchRateOnlyFromTheSecondLoadedPass) {
  load_below(kLen + 0.1f);
  fm_pass.prev_len = 0.0f;
  pass();
  // 5 weights per metre of stretch: half a weight, pulling the aircraft down.
  EXPECT_NEAR(-flt[0].fnrml_prop_acf, 0.5f * weight(), 0.01f * weight());
  EXPECT_NEAR(fm_pass.prev_len, kLen + 0.1f, 1e-4f);
  // 1 cm further in one pass: 1 m/s, 5.55 weights, held at 5.
  env.jet_line[1][1] -= 0.01f;
  pass();
  EXPECT_NEAR(-flt[0].fnrml_prop_acf, 5.0f * weight(), 1e-3f * weight());
  // The load feels the same tension upwards, less its weight.
  EXPECT_GT(env.jet_vel[1], 0.0f);
}

TEST_F(SlungStageTest, LoadOfTenGramsOrLessIsNoLoad) {
  for (const float m : {0.01f, 0.0f, -5.0f}) {
    SCOPED_TRACE(m);
    flt[0].m_jettison = m;
    load_below(kLen + 1.0f);
    env.jet_vel[0] = 3.0f;
    fm_pass.prev_len = 12.0f;
    pass();
    EXPECT_EQ(fm_pass.prev_len, 0.0f);
    EXPECT_EQ(pull(), 0.0f);
    EXPECT_EQ(env.jet_vel[0], 3.0f);
  }
  // Without a slung load at all the sling keeps no length either.
  veh[0].jett_is_slung = 0;
  flt[0].m_jettison = kLoad;
  fm_pass.prev_len = 12.0f;
  pass();
  EXPECT_EQ(fm_pass.prev_len, 0.0f);
  EXPECT_EQ(pull(), 0.0f);
}

TEST_F(SlungStageTest, LoadSizeFromItsWeight) {
  struct row_struct {
    float lb, size_m;
  };
  // A 2,000 lb load has 1.5 m2 of frontal area; the area goes with the weight.
  const row_struct rows[] = {{2000.0f, std::sqrt(1.5f)}, {8000.0f, std::sqrt(6.0f)},
                             {500.0f, std::sqrt(0.375f)}};
  for (const row_struct& r : rows) {
    SCOPED_TRACE(r.lb);
    flt[0].m_jettison = r.lb * kLinLb;
    load_below(kLen);
    pass();
    EXPECT_NEAR(flt[0].jett_size, r.size_m, 1e-4f);
  }
}

TEST_F(SlungStageTest, LoadTouchingTheGroundStaysThereUntilTheLinePullsItUp) {
  flt[0].m_jettison = 2000.0f * kLinLb;  // 1.22 m across: rests 0.61 m up
  const float rest = std::sqrt(1.5f) * 0.5f;
  // The hook 13 m up, the load sinking just below its resting height: the sling is stretched
  // 2.4 m, far beyond the load's weight.
  for (int k = 0; k < 3; ++k) env.jet_line[0][k] = k == 1 ? 13.0f : 0.0f;
  env.jet_line[1][0] = env.jet_line[1][2] = 0.0f;
  env.jet_line[1][1] = rest - 0.01f;
  env.jet_vel[0] = 0.5f;
  env.jet_vel[1] = -2.0f;
  env.jet_vel[2] = -3.0f;
  pass();
  EXPECT_FLOAT_EQ(env.jet_line[1][1], rest);
  EXPECT_EQ(env.jet_vel[1], 0.0f);
  // Friction: half a g at 0.5 m/s, one g above 1 m/s, against the slide.
  EXPECT_NEAR(env.jet_vel[0], 0.5f - 0.5f * con.g * kLinPrd, 2e-3f);
  EXPECT_NEAR(env.jet_vel[2], -3.0f + con.g * kLinPrd, 0.02f);
  // The aircraft still feels the stretched sling: 5 weights, its limit.
  EXPECT_NEAR(-flt[0].fnrml_prop_acf, 5.0f * flt[0].m_jettison * con.g, 1.0f);
  // Resting on its height the load is free again, and the sling lifts it.
  pass();
  EXPECT_GT(env.jet_vel[1], 0.0f);
}

TEST_F(SlungStageTest, LoadPassDirectly) {
  // Falling freely in still air: gravity only.
  lines_load_struct load{{0.0f, 0.0f, 0.0f}, 50.0f};
  const float none[3] = {0.0f, 0.0f, 0.0f};
  EXPECT_FALSE(LINES_load_pass(&load, none, 1.0f, 1.225f, 100.0f, 0.5f, 9.8f, 0.1f));
  EXPECT_NEAR(load.vel[1], -0.98f, 1e-6f);
  // Held by a line with its weight: no acceleration.
  const float held[3] = {0.0f, 980.0f, 0.0f};
  load.vel[1] = 0.0f;
  LINES_load_pass(&load, held, 1.0f, 1.225f, 100.0f, 0.5f, 9.8f, 0.1f);
  EXPECT_NEAR(load.vel[1], 0.0f, 1e-5f);
  // Square-law drag at 10 m/s on 1 m2: 61.25 N on 100 kg.
  load.vel[0] = 10.0f;
  LINES_load_pass(&load, held, 1.0f, 1.225f, 100.0f, 0.5f, 9.8f, 0.1f);
  EXPECT_NEAR(load.vel[0], 10.0f - 0.06125f, 1e-4f);
}

// Rows that would divide by zero, each leaving the records finite.
TEST_F(SlungStageTest, DegenerateLinesLeaveTheRecordsFinite) {
  struct row_struct {
    const char* name;
    std::function<void()> setup;
  };
  const fm_settings_struct& s = FM_settings();
  const std::vector<row_struct> rows = {
      {"pass of period 0 with a stretched sling",
       [] {
         load_below(kLen + 0.2f);
         fm_pass.prev_len = kLen + 0.2f;
         env.jet_vel[1] = -1.0f;
         mnw.prd_FM = 0.0f;
       }},
      {"pass of period 0 with the first loaded pass",
       [] {
         load_below(kLen + 0.2f);
         fm_pass.prev_len = 0.0f;
         mnw.prd_FM = 0.0f;
       }},
      {"load exactly at the hook", [] { load_below(0.0f); }},
      {"load exactly at the hook, period 0",
       [] {
         load_below(0.0f);
         fm_pass.prev_len = 0.5f;
         mnw.prd_FM = 0.0f;
       }},
      {"tow rope of no length",
       [&s] {
         *s.tow_inprog = 1;
         rope_to(0.0f, 0.0f);
       }},
      {"winch launch in a pass of period 0",
       [&s] {
         *s.win_inprog = 1;
         *s.win_len = 100.0f;
         rope_to(100.0f, -20.0f);
         mnw.prd_FM = 0.0f;
       }},
  };
  for (const row_struct& r : rows) {
    SCOPED_TRACE(r.name);
    mnw.prd_FM = kLinPrd;
    *s.tow_inprog = *s.win_inprog = 0;
    r.setup();
    pass();
    pass();
    const flt_struct& f = flt[0];
    const float values[] = {f.faxil_prop_acf, f.fside_prop_acf, f.fnrml_prop_acf, f.L, f.M, f.N,
                            f.jett_size, fm_pass.prev_len, fm_pass.ramp_up, *s.win_len,
                            env.tow_line_alph, env.tow_line_beta};
    for (const float v : values) EXPECT_TRUE(std::isfinite(v));
    for (int k = 0; k < 3; ++k) {
      EXPECT_TRUE(std::isfinite(env.jet_vel[k]));
      EXPECT_TRUE(std::isfinite(env.jet_line[1][k]));
    }
  }
  // Period 0 leaves the load's velocity as it was.
  load_below(kLen + 0.2f);
  env.jet_vel[1] = -1.0f;
  mnw.prd_FM = 0.0f;
  pass();
  EXPECT_EQ(env.jet_vel[1], -1.0f);
}

// In flight, through the harness, with the point-mass aircraft.
class LinesFlightTest : public FlightTest {
 protected:
  void SetUp() override { start_point_mass(); }
  // A script that holds the aircraft where `w` placed it, at rest and level.
  static flight_harness_class::script_fn hold(const flight_place_struct& w) {
    return [w](int, flt_struct& f) {
      f.dob_x = w.x, f.dob_y = w.y, f.dob_z = w.z;
      f.vx = f.vy = f.vz = 0.0f;
      f.P = f.Q = f.R = f.Prad = f.Qrad = f.Rrad = 0.0f;
      init_quaternion(w.psi, 0.0f, 0.0f, f.q);
    };
  }
};

TEST_F(LinesFlightTest, TowPlaneAheadPullsTheGliderAlong) {
  struct row_struct {
    float ahead_m, tension_per_kg;  // the slack rope pulls 1 N whatever the mass
    bool slack;
  };
  for (const row_struct r : {row_struct{50.0f, 0.0f, true}, row_struct{57.0f, 2.0f, false}}) {
    SCOPED_TRACE(r.ahead_m);
    flight_place_struct w;
    w.y = 1000.0;
    w.psi = 120.0f;
    w.airspeed = 30.0f;
    place(w);
    FLIGHT_place_tow_plane(r.ahead_m, 30.0f);
    harness->frame(0.0f);
    const flt_struct& f = flt[0];
    const float expected = r.slack ? 1.0f : r.tension_per_kg * f.m_total;
    EXPECT_NEAR(-f.faxil_prop_acf, expected, expected * 1e-3f);
    EXPECT_NEAR(f.fside_prop_acf, 0.0f, expected * 1e-3f);
    EXPECT_NEAR(env.tow_line_alph, 0.0f, 0.1f);
  }
  // Towed for a second by the tow plane flying on at 30 m/s, the glider speeds up.
  harness->run(50, [](int, flt_struct&) { FLIGHT_move_tow_plane(0.02f); });
  const flt_struct& f = flt[0];
  const float forward = f.vx * f.sin_psi - f.vz * f.cos_psi;
  EXPECT_GT(forward, 30.3f);
  const float rope = pythag(env.tow_line[1][0] - env.tow_line[0][0],
                            env.tow_line[1][1] - env.tow_line[0][1],
                            env.tow_line[1][2] - env.tow_line[0][2]);
  EXPECT_GT(rope, 50.0f);
  EXPECT_LT(rope, 60.0f);
  EXPECT_EQ(fm_guard.fault, 0);
}

TEST_F(LinesFlightTest, WinchOfAGroundStartPullsAlongTheNose) {
  flight_place_struct w;
  w.x = 100.0, w.y = 200.0, w.z = -50.0;
  w.psi = 30.0f;
  place(w);
  FLIGHT_place_winch();
  const fm_settings_struct& s = FM_settings();
  EXPECT_EQ(*s.win_len, 950.0f);
  EXPECT_NEAR(s.winxyz[0], 100.0f + 475.0f, 1e-3f);             // 950 sin 30
  EXPECT_NEAR(s.winxyz[2], -50.0f - 950.0f * 0.8660254f, 1e-2f);  // 950 cos 30
  EXPECT_FLOAT_EQ(s.winxyz[1], 200.0f);
  EXPECT_FLOAT_EQ(env.tow_line[1][0], 100.0f);
  EXPECT_FLOAT_EQ(env.jet_line[1][2], -50.0f);
  EXPECT_EQ(*s.win_waiting, 1);

  // Waiting, the cable runs out to the winch and lies slack along the nose.
  harness->run(2, hold(w));
  EXPECT_FLOAT_EQ(env.tow_line[1][0], s.winxyz[0]);
  EXPECT_FLOAT_EQ(env.tow_line[1][2], s.winxyz[2]);
  EXPECT_NEAR(-flt[0].faxil_prop_acf, 1.0f, 1e-3f);
  EXPECT_EQ(*s.win_len, 950.0f);
  EXPECT_EQ(fm_pass.ramp_up, 0.0f);

  *s.win_inprog = 1;
  harness->run(50, hold(w));
  const flt_struct& f = flt[0];
  EXPECT_LT(f.faxil_prop_acf, -1000.0f);
  EXPECT_NEAR(f.fside_prop_acf, 0.0f, 1.0f);
  EXPECT_NEAR(env.tow_line_alph, 0.0f, 0.1f);
  EXPECT_NEAR(fm_pass.ramp_up, 0.2f, 1e-3f);
  // Calm: 28.29 m/s x ramp, the ramp rising 0.002 each of the 100 passes.
  EXPECT_NEAR(950.0f - *s.win_len, kLinWinchFull * 0.002f * 0.01f * (100.0f * 101.0f / 2.0f),
              0.05f);
  EXPECT_EQ(*s.win_inprog, 1);
  EXPECT_EQ(fm_guard.fault, 0);
}

// The load 12.19 m under the hook of an aircraft held still, at rest at first.
class SlungFlightTest : public LinesFlightTest {
 protected:
  static constexpr float kLoad = 200.0f;  // kg
  void SetUp() override {
    LinesFlightTest::SetUp();
    veh[0].jett_is_slung = 1;
    veh[0].jett_xyz[1] = -1.0f;
  }
  void place_with_load(const flight_place_struct& w) {
    place(w);
    flt[0].m_jettison = kLoad;
    env.jet_line[1][0] = static_cast<float>(w.x);
    env.jet_line[1][1] = static_cast<float>(w.y) - 1.0f - flt[0].jett_len;
    env.jet_line[1][2] = static_cast<float>(w.z);
    for (float& v : env.jet_vel) v = 0.0f;
  }
};

TEST_F(SlungFlightTest, LoadHangsStillWithItsWeightAndTwentyCentimetresOfStretch) {
  flight_place_struct w;
  w.y = 500.0;
  place_with_load(w);
  // The hook held too: the half steps put it where the aircraft moved within the frame.
  const flight_harness_class::script_fn held = hold(w);
  harness->run(500, [&](int frame, flt_struct& f) {
    held(frame, f);
    env.jet_line[0][0] = static_cast<float>(w.x);
    env.jet_line[0][1] = static_cast<float>(w.y) - 1.0f;
    env.jet_line[0][2] = static_cast<float>(w.z);
  });
  const flt_struct& f = flt[0];
  EXPECT_NEAR(-f.fnrml_prop_acf, kLoad * con.lcl_g, 0.02f * kLoad * con.lcl_g);
  EXPECT_NEAR(f.fside_prop_acf, 0.0f, 1.0f);
  EXPECT_NEAR(fm_pass.prev_len - f.jett_len, 0.2f, 0.004f);  // from the held hook
  EXPECT_NEAR(pythag(env.jet_vel[0], env.jet_vel[1], env.jet_vel[2]), 0.0f, 0.01f);
  EXPECT_EQ(fm_guard.fault, 0);
}

TEST_F(SlungFlightTest, LoadOnTheGroundRestsAtHalfItsSizeAndStopsSliding) {
  TERRAIN_build_tile(terrain_tile_def());  // flat land at 0
  flight_place_struct w;
  w.y = 6.0;  // the hook 5 m up: the sling is slack with the load on the ground
  place_with_load(w);
  env.jet_line[1][1] = 1.0f;
  env.jet_vel[0] = 3.0f;
  const float rest = 0.5f * std::sqrt(1.5f * kLoad / (2000.0f * kLinLb));
  float highest = -1e9f, lowest = 1e9f;
  harness->run(200, hold(w), 0.02f, [&](int frame, const flt_struct&) {
    if (frame < 50) return;  // landed and slowed
    highest = std::max(highest, env.jet_line[1][1]);
    lowest = std::min(lowest, env.jet_line[1][1]);
  });
  EXPECT_NEAR(flt[0].jett_size * 0.5f, rest, 1e-4f);
  // Put back on its height every pass that finds it below; it never bounces up, and gravity
  // between two such passes sinks it by no more than one pass's fall.
  EXPECT_LE(highest, rest + 1e-4f);
  EXPECT_GE(lowest, rest - con.lcl_g * 0.01f * 0.02f - 1e-4f);
  EXPECT_NEAR(env.jet_vel[0], 0.0f, 0.01f);
  EXPECT_NEAR(env.jet_vel[2], 0.0f, 0.01f);
  EXPECT_EQ(fm_guard.fault, 0);
}

}  // namespace
