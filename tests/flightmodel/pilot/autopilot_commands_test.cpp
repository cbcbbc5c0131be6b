// Artificial stability, trims, the final control commands with their failures, the touchdown and
// braking automation and the links, on a flight state set in the test.
#include <gtest/gtest.h>

#include <cmath>

#include "core/util.h"
#include "tests/flightmodel/autopilot_fixture.h"

namespace {

using ap_fixture::AutopilotTest;

TEST_F(AutopilotTest, CommandsFollowAuthorityTabsAndTrim) {
  struct authority_case {
    const char* name;
    float hyd0, hyd1;
    int flying_stab;
    float fc_ptch;
  };
  // Full stick, tab 0.1, trim 0.2; the authority is 1.5 x the better pressure, at least the
  // manual reversion ratio 0.3.
  const authority_case cases[] = {
      {"no hydraulics: manual reversion", 0.0f, 0.0f, 0, 0.3f + 0.1f + 0.2f},
      {"flying stabiliser: no trim in the command", 0.0f, 0.0f, 1, 0.3f + 0.1f},
      {"one system at 0.4", 0.0f, 0.4f, 0, 0.6f + 0.1f + 0.2f},
      {"full pressure: clamped", 1.0f, 0.0f, 0, 1.0f},
  };
  for (const authority_case& ac : cases) {
    SCOPED_TRACE(ac.name);
    SetUp();
    veh[0].manual_reversion_rat = 0.3f;
    veh[0].elev_tab = 0.1f;
    veh[0].flying_stab_EQ = ac.flying_stab;
    flt[0].elev_trim = 0.2f;
    flt[0].hyd_press[0] = ac.hyd0;
    flt[0].hyd_press[1] = ac.hyd1;
    mnw.YK_ptch = 1.0f;
    frames(1);
    EXPECT_NEAR(flt[0].FC_ptch, ac.fc_ptch, 1e-5f);
  }
}

TEST_F(AutopilotTest, ControlFailureCutsOneSide) {
  struct failure_case {
    int item;
    float* fc;
    float* yoke;
    float lo, hi;
  };
  flt_struct& f = flt[0];
  const failure_case cases[] = {
      {326, &f.FC_roll, &mnw.YK_roll, 0.0f, 1.0f},  {327, &f.FC_roll, &mnw.YK_roll, -1.0f, 0.0f},
      {328, &f.FC_ptch, &mnw.YK_ptch, -1.0f, 0.0f}, {329, &f.FC_ptch, &mnw.YK_ptch, 0.0f, 1.0f},
      {330, &f.FC_hdng, &mnw.YK_hdng, 0.0f, 1.0f},  {331, &f.FC_hdng, &mnw.YK_hdng, -1.0f, 0.0f},
  };
  for (const failure_case& fc : cases) {
    SCOPED_TRACE(fc.item);
    SetUp();
    f.fail_stat[fc.item] = FLT_FAILED;
    for (float stick : {-0.8f, 0.8f}) {
      *fc.yoke = stick;
      frames(1);
      EXPECT_EQ(*fc.fc, fltlim(stick, fc.lo, fc.hi));
    }
  }
}

// Whatever the gains, a stability command moves at most 5 per second; the yaw command stays 0
// with all wheels on the ground.
TEST_F(AutopilotTest, StabilityCommandsAreRateLimited) {
  veh_struct& v = veh[0];
  *FM_settings().art_stab_on = 1;
  *FM_settings().yaw_damper_on = 1;
  v.ASlo_the_V = v.ASlo_psi_V = v.ASlo_phi_V = 200.0f;  // 100 kt: the low-speed law alone
  v.AShi_the_V = v.AShi_psi_V = v.AShi_phi_V = 300.0f;
  v.ASlo_max_thedot = v.ASlo_max_psidot = v.ASlo_max_phidot = 20.0f;
  v.ASlo_thedot_k = v.ASlo_psidot_k = v.ASlo_phidot_k = 1000.0f;
  mnw.YK_ptch = mnw.YK_roll = mnw.YK_hdng = 1.0f;
  float last_p = 0.0f, last_r = 0.0f, last_y = 0.0f;
  for (int i = 0; i < 10; ++i) {
    frames(1);
    EXPECT_NEAR(mnw.AS_ptch - last_p, 5.0f * 0.05f, 1e-5f);
    EXPECT_NEAR(mnw.AS_roll - last_r, 5.0f * 0.05f, 1e-5f);
    EXPECT_NEAR(mnw.AS_hdng - last_y, 5.0f * 0.05f, 1e-5f);
    last_p = mnw.AS_ptch;
    last_r = mnw.AS_roll;
    last_y = mnw.AS_hdng;
  }
  flt[0].onground_all = 1;
  frames(200);
  EXPECT_EQ(mnw.AS_hdng, 0.0f);
  EXPECT_GT(mnw.AS_ptch, 0.0f);
  // Switched off, every command returns to 0.
  *FM_settings().art_stab_on = 0;
  frames(400);
  EXPECT_EQ(mnw.AS_ptch, 0.0f);
  EXPECT_EQ(mnw.AS_roll, 0.0f);
}

TEST_F(AutopilotTest, TrimsStayInTheirLimitsAndAFailedTrimIsZero) {
  veh_struct& v = veh[0];
  v.auto_trim_EQ = 1;
  v.min_trim_elev = 0.3f;
  v.max_trim_elev = 0.4f;
  v.min_trim_ailn = 0.1f;
  v.max_trim_rudd = 0.2f;
  flt[0].ailn_trim = -0.5f;
  flt[0].rudd_trim = 0.5f;
  mnw.YK_ptch = 1.0f;  // a held stick trims at 0.1 per second
  frames(1);
  EXPECT_NEAR(flt[0].elev_trim, 0.1f * 0.05f, 1e-6f);
  EXPECT_EQ(flt[0].ailn_trim, -0.1f);
  EXPECT_EQ(flt[0].rudd_trim, 0.2f);
  frames(200);
  EXPECT_EQ(flt[0].elev_trim, 0.4f);
  mnw.YK_ptch = -1.0f;
  frames(400);
  EXPECT_EQ(flt[0].elev_trim, -0.3f);
  for (int item : {332, 333, 334}) flt[0].fail_stat[item] = FLT_FAILED;
  frames(1);
  EXPECT_EQ(flt[0].elev_trim, 0.0f);
  EXPECT_EQ(flt[0].ailn_trim, 0.0f);
  EXPECT_EQ(flt[0].rudd_trim, 0.0f);
}

// The touchdown automation acts once per touchdown and only with the throttles below half.
TEST_F(AutopilotTest, TouchdownDeploysBrakesAndSendsKeyCommandsOnce) {
  struct touchdown_case {
    const char* name;
    float thro;
    int autopilot_on;
    bool acts;
  };
  const touchdown_case cases[] = {
      {"idle, autopilot on", 0.05f, 1, true},
      {"below half, autopilot off", 0.4f, 0, true},
      {"above half", 0.6f, 1, false},
  };
  for (const touchdown_case& tc : cases) {
    SCOPED_TRACE(tc.name);
    SetUp();
    veh_struct& v = veh[0];
    v.sbrk_on_td_EQ = v.revt_on_td_EQ = v.fbrk_on_td_EQ = 1;
    *FM_settings().auto_brake_lvl = 3;
    flt[0].sbrk_rqst = -0.5f;  // armed
    engine(0).thro_ref = tc.thro;
    flt[0].V_msc = 30.0f;
    if (tc.autopilot_on) {
      nav.mode_fdir = 2;
      nav.mode_hdng = 12;
    }
    frames(2);  // in the air: nothing
    EXPECT_EQ(flt[0].sbrk_rqst, -0.5f);
    EXPECT_TRUE(ap_fixture::ap_keys.empty());
    flt[0].onground_any = 1;
    frames(3);
    flt[0].onground_all = 1;
    frames(3);
    EXPECT_EQ(flt[0].sbrk_rqst, tc.acts ? 1.0f : -0.5f);
    std::vector<std::pair<int, int>> keys;
    if (tc.acts) keys.emplace_back(0, 'b');
    if (tc.acts && tc.autopilot_on) keys.emplace_back(2, 'z');
    EXPECT_EQ(ap_fixture::ap_keys, keys);
    EXPECT_EQ(*FM_settings().parkbrake, tc.acts ? 1.0f : 0.0f);
    // A bounce and a second touchdown act again.
    flt[0].sbrk_rqst = -0.5f;
    flt[0].onground_any = flt[0].onground_all = 0;
    frames(1);
    flt[0].onground_any = flt[0].onground_all = 1;
    frames(1);
    EXPECT_EQ(ap_fixture::ap_keys.size(), 2 * keys.size());
  }
}

// Throttles pulled to idle with the auto-brake selector at 0 set the parking brake on the ground,
// also at rest, but never in the air, where it would lock the wheels for the landing.
TEST_F(AutopilotTest, IdleThrottlesSetTheParkingBrakeOnlyOnTheGround) {
  struct idle_case {
    const char* name;
    int onground;
    float speed;
    int brake_lvl;
    float parkbrake;
  };
  const idle_case cases[] = {
      {"rolling", 1, 20.0f, 0, 1.0f},
      {"at rest", 1, 0.0f, 0, 1.0f},
      {"in the air", 0, 50.0f, 0, 0.0f},
      {"selector at 1", 1, 20.0f, 1, 0.0f},
  };
  for (const idle_case& ic : cases) {
    SCOPED_TRACE(ic.name);
    SetUp();
    flt[0].onground_any = flt[0].onground_all = ic.onground;
    flt[0].V_msc = ic.speed;
    *FM_settings().auto_brake_lvl = ic.brake_lvl;
    engine(0).thro_ref = 0.6f;
    frames(2);
    engine(0).thro_ref = 0.0f;
    frames(1);
    EXPECT_EQ(*FM_settings().parkbrake, ic.parkbrake);
  }
  // With pedal toe brakes, a brake pressed past 0.9 releases it.
  mnw.eq_ped_wibrk = 1;
  *FM_settings().parkbrake = 1.0f;
  *FM_settings().l_brake_add = 0.85f;
  frames(1);
  EXPECT_EQ(*FM_settings().parkbrake, 1.0f);
  *FM_settings().l_brake_add = 0.95f;
  frames(1);
  EXPECT_EQ(*FM_settings().parkbrake, 0.0f);
}

// A glider has no throttles: they are never at idle, and its touchdown sets nothing.
TEST_F(AutopilotTest, GliderTouchdownAutomatesNothing) {
  veh[0].num_engines = 0;
  veh[0].sbrk_on_td_EQ = veh[0].revt_on_td_EQ = 1;
  for (flt_engn_struct& e : flt[0].engn) e.thro_ref = 0.0f;
  flt[0].sbrk_rqst = -0.5f;
  flt[0].V_msc = 25.0f;
  nav.mode_thro = 10;  // an autothrottle engaged on it moves nothing that matters
  frames(2);
  flt[0].onground_any = flt[0].onground_all = 1;
  frames(2);
  EXPECT_EQ(flt[0].sbrk_rqst, -0.5f);
  EXPECT_TRUE(ap_fixture::ap_keys.empty());
  EXPECT_EQ(*FM_settings().parkbrake, 0.0f);
}

TEST_F(AutopilotTest, SteeringInputBrakesWithoutToeBrakes) {
  veh[0].nw_cutoff_omega = 5.0f;
  flt[0].gear[0].tire_omega = 1.0f;
  mnw.YK_roll = 0.95f;
  frames(1);
  EXPECT_EQ(*FM_settings().l_brake_add, 0.0f);
  EXPECT_NEAR(*FM_settings().r_brake_add, 0.95f, 1e-6f);
  // A fast wheel: the brake buttons alone.
  flt[0].gear[0].tire_omega = 10.0f;
  *FM_settings().l_brake_joy = 1;
  frames(1);
  EXPECT_EQ(*FM_settings().l_brake_add, 0.5f);
  EXPECT_EQ(*FM_settings().r_brake_add, 0.0f);
}

TEST_F(AutopilotTest, LinksFollowTheirLevers) {
  veh[0].flaps_with_gear_EQ = 1;
  veh[0].sweep_with_flaps_EQ = 1;
  flt[0].gear_handle = 1;
  frames(1);
  EXPECT_EQ(flt[0].handle_rat_req, 1.0f);
  EXPECT_EQ(flt[0].swdi_rqst, 0.0f);
  veh[0].flaps_with_gear_EQ = 0;
  veh[0].flaps_with_vec_EQ = 1;
  veh[0].sweep_with_flaps_EQ = 0;
  veh[0].sweep_with_vect_EQ = 1;
  flt[0].vect_rat = 0.25f;
  frames(1);
  EXPECT_EQ(flt[0].handle_rat_req, 0.25f);
  EXPECT_EQ(flt[0].swdi_rqst, 0.75f);
}

}  // namespace
