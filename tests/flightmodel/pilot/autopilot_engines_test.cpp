// Engine and propeller automation: governing, feathering, synchronisation, the overspeed test,
// reverse, afterburners, the rotorcraft FADEC and the throttle failures.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/flightmodel/autopilot_fixture.h"

namespace {

// A governed propeller on a piston engine: green 150..250 rad/s, pitch 10..40 deg, at 20 deg,
// on speed at 200 rad/s.
class AutopilotEngineTest : public ap_fixture::AutopilotTest {
 protected:
  void SetUp() override {
    AutopilotTest::SetUp();
    veh_struct& v = veh[0];
    v.num_engines = v.num_thrustpoints = 2;
    for (int e = 0; e < 2; ++e) {
      v.engn[static_cast<size_t>(e)].engn_type = 0;
      v.engn[static_cast<size_t>(e)].prop_type = 1;
      v.engn[static_cast<size_t>(e)].min_pitch = 10.0f;
      v.engn[static_cast<size_t>(e)].max_pitch = 40.0f;
      v.wing[static_cast<size_t>(e)].semilen_SEG = 1.0f;
      flt_engn_struct& fe = engine(e);
      fe.prop_mode = 1;
      fe.pitch_deg_ref = 20.0f;
      fe.prop_rsc = fe.tacrad_PROP = 200.0f;
      fe.thro_ref = 0.5f;
      fe.burning_fuel = 1;
    }
    v.RSC_mingreen_PROP = 150.0f;
    v.RSC_maxgreen_PROP = v.RSC_redline_PROP = 250.0f;
    v.feathered_pitch = 85.0f;
    v.reversed_pitch = -20.0f;
    con.lcl_a = 340.0f;
  }
};

TEST_F(AutopilotEngineTest, GovernorMovesPitchAtMost30DegreesPerSecond) {
  struct gov_case {
    const char* name;
    float speed_error_rat;  // of the red line
    float pitch_after;
  };
  // 30 % of the red line gives 100 x 0.3 = 30 deg/s: 1.5 deg in a frame of 0.05 s.
  const gov_case cases[] = {
      {"on speed", 0.0f, 20.0f},
      {"30 % over", 0.3f, 21.5f},
      {"60 % over: the same rate", 0.6f, 21.5f},
      {"10 % under", -0.1f, 19.5f},
  };
  for (const gov_case& gc : cases) {
    SCOPED_TRACE(gc.name);
    SetUp();
    engine(0).tacrad_PROP = 200.0f + gc.speed_error_rat * 250.0f;
    frames(1);
    EXPECT_NEAR(engine(0).pitch_deg_ref, gc.pitch_after, 1e-4f);
  }
}

TEST_F(AutopilotEngineTest, LeverAtLowGreenFeathersAndFasterThan120RpmUnfeathers) {
  veh[0].feather_with_prop_EQ = 1;
  engine(0).prop_rsc = 150.0f;
  frames(1);
  EXPECT_EQ(engine(0).prop_mode, 0);
  EXPECT_GT(engine(0).pitch_deg_ref, 20.0f);  // on its way to the feathered pitch
  engine(0).prop_rsc = 200.0f;
  engine(0).tacrad_PROP = 110.0f / con.rsctorpm;
  frames(1);
  EXPECT_EQ(engine(0).prop_mode, 0);
  engine(0).tacrad_PROP = 130.0f / con.rsctorpm;
  frames(1);
  EXPECT_EQ(engine(0).prop_mode, 1);
}

// Engine 1's lever asks for 230 rad/s but turns at engine 0's 200: synchronised it is on speed,
// alone it fines its pitch towards 230.
TEST_F(AutopilotEngineTest, SynchroniserAndOverspeedTestChangeTheWantedSpeed) {
  engine(1).prop_rsc = 230.0f;
  *FM_settings().prop_sync_on = 1;
  frames(1);
  EXPECT_FLOAT_EQ(engine(1).pitch_deg_ref, 20.0f);
  *FM_settings().prop_sync_on = 0;
  frames(1);
  EXPECT_LT(engine(1).pitch_deg_ref, 20.0f);

  // During the overspeed test 175 rad/s is on speed for a lever at 200.
  SetUp();
  flt[0].prop_ospeed_test_timeout = mnw.totl_time + 10.0f;
  engine(0).tacrad_PROP = 175.0f;
  frames(1);
  EXPECT_FLOAT_EQ(engine(0).pitch_deg_ref, 20.0f);
  flt[0].prop_ospeed_test_timeout = mnw.totl_time - 1.0f;
  frames(1);
  EXPECT_LT(engine(0).pitch_deg_ref, 20.0f);
}

TEST_F(AutopilotEngineTest, ThrottleFailures) {
  struct thro_case {
    const char* name;
    int item;
    float after;
  };
  // Requested 0.37, then the lever moves to 0.9 with the failure set.
  const thro_case cases[] = {
      {"stuck keeps its value", 359, 0.37f},
      {"low", 358, 0.0f},
      {"high", 360, 1.0f},
      {"none", 0, 0.9f},
  };
  for (const thro_case& tc : cases) {
    SCOPED_TRACE(tc.name);
    SetUp();
    engine(0).thro_ref = 0.37f;
    frames(1);
    if (tc.item) flt[0].fail_stat[tc.item] = FLT_FAILED;
    for (int i = 0; i < 3; ++i) {
      engine(0).thro_ref = 0.9f;
      frames(1);
      EXPECT_FLOAT_EQ(engine(0).thro_ref, tc.after);
    }
  }
}

TEST_F(AutopilotEngineTest, AfterburnerAndReverser) {
  veh_struct& v = veh[0];
  v.engn[0].engn_type = 4;
  v.burner_inc = 1000.0f;
  *FM_settings().burner_enabled = 1;
  flt_engn_struct& fe = engine(0);
  fe.thro_use = 1.0f;
  fe.N1 = 100.0f;
  frames(1);
  EXPECT_EQ(fe.burner_on, 1);
  nav.mode_thro = 10;  // under the autothrottle it does not light
  frames(1);
  EXPECT_EQ(fe.burner_on, 0);
  nav.mode_thro = 9;
  fe.prop_mode = 3;
  frames(1);
  EXPECT_EQ(fe.burner_on, 0);
  // A failed reverser puts the engine back to normal.
  flt[0].fail_stat[406] = FLT_FAILED;
  frames(1);
  EXPECT_EQ(fe.prop_mode, 1);
}

// Without an idle-speed switch a turboprop's condition lever sets its idle.
TEST_F(AutopilotEngineTest, TurbopropIdleFollowsTheConditionLever) {
  veh[0].engn[0].engn_type = 2;
  int* idle = FM_settings().idle_speed;
  engine(0).mixt = 0.3f;
  frames(1);
  EXPECT_EQ(idle[0], 1);
  EXPECT_EQ(idle[1], 0);  // a piston engine is left alone
  engine(0).mixt = 0.2f;
  frames(1);
  EXPECT_EQ(idle[0], 0);
  veh[0].has_idlespeed = 1;  // the pilot's switch rules
  idle[0] = 1;
  frames(1);
  EXPECT_EQ(idle[0], 1);
}

TEST_F(AutopilotEngineTest, HelicopterFadecDrivesTowardsTheRedLine) {
  veh_struct& v = veh[0];
  v.num_engines = v.num_thrustpoints = 1;
  v.collective_EQ = 1;
  v.RSC_redline_ENGN = 300.0f;
  FM_settings().fadec_on[0] = 1;
  engine(0).tacrad_ENGN = 250.0f;
  frames(1);
  EXPECT_GT(engine(0).thro_ref, 0.5f);
  const float thro = engine(0).thro_ref;
  engine(0).tacrad_ENGN = 350.0f;
  frames(1);
  EXPECT_LT(engine(0).thro_ref, thro);
  // Switched off, the throttle stays where the pilot put it.
  FM_settings().fadec_on[0] = 0;
  engine(0).thro_ref = 0.5f;
  frames(1);
  EXPECT_EQ(engine(0).thro_ref, 0.5f);
}

// A blade length, red line or reverse limit of 0 from the aircraft file leaves finite values.
TEST_F(AutopilotEngineTest, ZeroDivisorsFromTheFileGiveFinitePitches) {
  veh_struct& v = veh[0];
  v.tip_mach_des_50 = v.tip_mach_des_100 = 0.7f;
  v.power_max = 100000.0f;
  v.engn[0].prop_type = 4;
  v.wing[0].semilen_SEG = 0.0f;
  frames(1);
  EXPECT_EQ(engine(0).prop_rsc, 200.0f);  // no tip-Mach schedule without a blade
  v.wing[0].semilen_SEG = 1.0f;           // 238 m/s tip speed at 1 m: above the red line
  frames(1);
  EXPECT_GT(engine(0).prop_rsc, 200.0f);

  SetUp();
  v.RSC_redline_PROP = 0.0f;
  engine(0).tacrad_PROP = 300.0f;
  frames(1);
  EXPECT_EQ(engine(0).pitch_deg_ref, 20.0f);

  SetUp();
  v.throt_max_REV = 0.0f;
  engine(0).prop_mode = 3;
  engine(0).prop_rsc = 240.0f;  // above three quarters of the red line: reverse stays
  engine(0).thro_ref = 0.3f;
  frames(40);
  EXPECT_EQ(engine(0).prop_mode, 3);
  EXPECT_FLOAT_EQ(engine(0).pitch_deg_ref, -20.0f);
}

}  // namespace
