// The flight control computer's mode logic, captures, bank limit, knots/Mach switch, power and
// the servo channels, on a flight state set in the test.
#include <gtest/gtest.h>

#include <cmath>

#include "flightmodel/pilot/autopilot_internal.h"
#include "tests/flightmodel/autopilot_fixture.h"

namespace {

using ap_fixture::AutopilotTest;

// Engaging a mode takes the current value only where the panel has no selector for it.
TEST_F(AutopilotTest, EngagementGrabsWhatThePanelCannotSelect) {
  struct grab_case {
    const char* name;
    int has_hdg_set, has_alt_set, has_asi_set;
    int mode_hdng, mode_alt_;
    float hdg, alt_use, asi;
  };
  // Current: heading 123 on the vacuum gyro, 5,000 ft, 100 kt. Dialled: heading 45, 8,000 ft,
  // 150 kt; the altitude in use is 6,000 ft before the engagement.
  const grab_case cases[] = {
      {"heading hold without selector", 0, 0, 0, 11, 9, 123.0f, 6000.0f, 150.0f},
      {"heading hold with selector", 1, 0, 0, 11, 9, 45.0f, 6000.0f, 150.0f},
      // The dial is copied first, then the grab overwrites it.
      {"altitude hold without selector", 0, 0, 0, 9, 15, 45.0f, 5000.0f, 150.0f},
      {"altitude hold with selector", 0, 1, 0, 9, 15, 45.0f, 8000.0f, 150.0f},
      // Level change grabs the speed even with a selector, and always flies to the dial.
      {"level change with selectors", 0, 1, 1, 9, 16, 45.0f, 8000.0f, 100.0f},
      {"level change without selectors", 0, 0, 0, 9, 16, 45.0f, 8000.0f, 100.0f},
      {"speed by pitch with selector", 0, 0, 1, 9, 13, 45.0f, 6000.0f, 150.0f},
      {"speed by pitch without selector", 0, 0, 0, 9, 13, 45.0f, 6000.0f, 100.0f},
  };
  for (const grab_case& gc : cases) {
    SCOPED_TRACE(gc.name);
    SetUp();
    veh[0].has_hdg_set = gc.has_hdg_set;
    veh[0].has_alt_set = gc.has_alt_set;
    veh[0].has_asi_set = gc.has_asi_set;
    flt[0].ind_psi_mag[0] = 123.0f;
    nav.hdg_hold_mag[0] = 45.0f;
    nav.alt_hold_ft_dial = 8000.0f;
    nav.alt_hold_ft_use = 6000.0f;
    nav.asi_hold_kts_mac = 150.0f;
    nav.mode_hdng = gc.mode_hdng;
    nav.mode_alt_ = gc.mode_alt_;
    frames(1);
    EXPECT_FLOAT_EQ(nav.hdg_hold_mag[0], gc.hdg);
    EXPECT_FLOAT_EQ(nav.alt_hold_ft_use, gc.alt_use);
    EXPECT_FLOAT_EQ(nav.asi_hold_kts_mac, gc.asi);
    EXPECT_EQ(nav.mode_fdir, 2);  // no director fitted: engaging raises it to servos
    // The grab happens once: a later change of the current value is not taken.
    flt[0].ind_psi_mag[0] = 200.0f;
    flt[0].ind_h_ft[0] = 7000.0f;
    frames(1);
    EXPECT_FLOAT_EQ(nav.hdg_hold_mag[0], gc.hdg);
    if (gc.mode_alt_ == 15) {
      EXPECT_FLOAT_EQ(nav.alt_hold_ft_use, gc.alt_use);
    }
  }
}

TEST_F(AutopilotTest, SpeedByThrottleAndSpeedByPitchExcludeEachOther) {
  struct excl_case {
    const char* name;
    int thro_before, alt_before, thro_set, alt_set;
    int thro_after, alt_after;
  };
  const excl_case cases[] = {
      {"autothrottle turns speed-by-pitch off", 9, 13, 10, 13, 10, 9},
      {"autothrottle turns level change off", 9, 16, 10, 16, 10, 9},
      {"autothrottle keeps altitude hold", 9, 15, 10, 15, 10, 15},
      {"speed-by-pitch turns the autothrottle off", 10, 9, 10, 13, 9, 13},
      {"level change turns the autothrottle off", 10, 15, 10, 16, 9, 16},
      {"vertical speed keeps the autothrottle", 10, 9, 10, 14, 10, 14},
  };
  for (const excl_case& ec : cases) {
    SCOPED_TRACE(ec.name);
    SetUp();
    nav.mode_thro = ec.thro_before;
    nav.mode_alt_ = ec.alt_before;
    frames(1);
    nav.mode_thro = ec.thro_set;
    nav.mode_alt_ = ec.alt_set;
    frames(1);
    EXPECT_EQ(nav.mode_thro, ec.thro_after);
    EXPECT_EQ(nav.mode_alt_, ec.alt_after);
  }
}

TEST_F(AutopilotTest, ThrottleStepsBetweenAltitudeHoldAndLevelChange) {
  struct step_case {
    const char* name;
    float dial_ft, thro_before, thro_max, thro_after;
  };
  const step_case cases[] = {
      {"climb adds a step", 8000.0f, 0.5f, 1.0f, 0.6f},
      {"descent takes a step", 3000.0f, 0.5f, 1.0f, 0.4f},
      {"clamped at full forward", 8000.0f, 0.95f, 0.97f, 0.97f},
      {"clamped at idle", 3000.0f, 0.05f, 1.0f, 0.0f},
  };
  for (const step_case& sc : cases) {
    SCOPED_TRACE(sc.name);
    SetUp();
    veh[0].throt_max_FWD = sc.thro_max;
    veh[0].has_alt_set = 1;
    nav.alt_hold_ft_dial = 5000.0f;
    nav.mode_alt_ = 15;
    frames(1);
    engine(0).thro_ref = sc.thro_before;
    nav.alt_hold_ft_dial = sc.dial_ft;
    nav.mode_alt_ = 16;
    mnw.prd_FM = 0.0f;  // nothing else moves the throttle
    frames(1);
    EXPECT_NEAR(engine(0).thro_ref, sc.thro_after, 1e-6f);
  }
  // Back from level change: the step is taken off again.
  SetUp();
  veh[0].has_alt_set = 1;
  nav.alt_hold_ft_dial = 8000.0f;
  nav.mode_alt_ = 16;
  frames(1);
  engine(0).thro_ref = 0.6f;
  mnw.prd_FM = 0.0f;
  nav.mode_alt_ = 15;
  frames(1);
  EXPECT_NEAR(engine(0).thro_ref, 0.5f, 1e-6f);
}

TEST_F(AutopilotTest, CapturesAtTheirThresholds) {
  struct capture_case {
    const char* name;
    int hsi_sel;
    float hdef, vdef, alt_off_ft;
    int network_modes;
    int hnav, hdng, vnav, alt, thro;
  };
  // Armed course and glide path with heading hold and altitude hold on; level change is tested
  // with the altitude target alt_off_ft above the aircraft.
  const capture_case cases[] = {
      {"course at 2.24 dots", 0, 2.24f, 1.0f, 0.0f, 0, 19, 9, 20, 15, 9},
      {"course not at 2.26 dots", 0, 2.26f, 1.0f, 0.0f, 0, 18, 11, 20, 15, 9},
      {"GPS source at once", 2, 2.4f, 1.0f, 0.0f, 0, 19, 9, 20, 15, 9},
      {"glide path at 0.049 dots", 0, 2.4f, 0.049f, 0.0f, 0, 18, 11, 21, 9, 9},
      {"glide path not at 0.051 dots", 0, 2.4f, 0.051f, 0.0f, 0, 18, 11, 20, 15, 9},
      {"level change 149 ft away", 0, 2.4f, 1.0f, 149.0f, 0, 18, 11, 20, 15, 10},
      {"level change not 151 ft away", 0, 2.4f, 1.0f, 151.0f, 0, 18, 11, 20, 16, 9},
      {"nothing while the network writes the modes", 0, 0.0f, 0.0f, 10.0f, 1, 18, 11, 20, 16, 9},
  };
  for (const capture_case& cc : cases) {
    SCOPED_TRACE(cc.name);
    SetUp();
    veh[0].has_alt_set = 1;
    nav.HSIsel[0] = cc.hsi_sel;
    const int d = cc.hsi_sel == 2 ? 4 : cc.hsi_sel;
    nav.hdef_dots[d][0] = cc.hdef;
    nav.vdef_dots[d][0] = cc.vdef;
    nav.mode_hdng = 11;
    nav.mode_alt_ = cc.alt_off_ft > 0.0f ? 16 : 15;
    nav.alt_hold_ft_dial = 5000.0f + cc.alt_off_ft;
    net.getting_auto_mode = cc.network_modes;
    frames(1);
    nav.mode_hnav = 18;
    nav.mode_vnav = 20;
    frames(1);
    EXPECT_EQ(nav.mode_hnav, cc.hnav);
    EXPECT_EQ(nav.mode_hdng, cc.hdng);
    EXPECT_EQ(nav.mode_vnav, cc.vnav);
    EXPECT_EQ(nav.mode_alt_, cc.alt);
    EXPECT_EQ(nav.mode_thro, cc.thro);
  }
}

// Standard rate at 100 kt: atan(51.444 / 9.8 x 3 deg/s in rad) = 15.37 deg; the selector limits
// it further to 5 deg per step, values outside its six steps leave it.
TEST_F(AutopilotTest, BankLimitIsStandardRateOrTheSelectedStep) {
  struct bank_case {
    int roll_mode;
    float bank;
  };
  const bank_case cases[] = {{0, 15.37f}, {1, 5.0f}, {3, 15.0f}, {4, 15.37f}, {7, 15.37f},
                             {-2, 15.37f}};
  for (const bank_case& bc : cases) {
    SCOPED_TRACE(bc.roll_mode);
    SetUp();
    flt[0].V_msc = 51.444f;
    con.g = 9.8f;
    nav.hdg_roll_mode = bc.roll_mode;
    veh[0].has_hdg_set = 1;
    nav.hdg_hold_mag[0] = 90.0f;
    nav.mode_hdng = 11;
    frames(1);
    EXPECT_NEAR(nav.fd_roll, bc.bank, 0.01f);
    EXPECT_GT(flt[0].FC_roll, 0.0f);  // the servo banks right
    nav.hdg_hold_mag[0] = 270.0f;     // the short way round is left
    frames(1);
    EXPECT_NEAR(nav.fd_roll, -bc.bank, 0.01f);
  }
}

TEST_F(AutopilotTest, CapturedGlidePathClosesTheThrottleBelow15Metres) {
  nav.mode_thro = 10;
  nav.asi_hold_kts_mac = 100.0f;  // on speed: the autothrottle wants half throttle
  frames(1);
  nav.mode_vnav = 21;
  flt[0].y_agl_mtr = 20.0f;
  frames(200);
  EXPECT_NEAR(engine(0).thro_ref, 0.5f, 1e-5f);
  flt[0].y_agl_mtr = 14.0f;
  frames(1);
  // Moved towards 0 by the tuned rate: 0.04 per second.
  EXPECT_NEAR(engine(0).thro_ref, 0.5f - 0.04f * 0.05f, 1e-5f);
  frames(300);
  EXPECT_EQ(engine(0).thro_ref, 0.0f);
  EXPECT_EQ(engine(7).thro_ref, 0.0f);  // every engine follows engine 0
}

TEST_F(AutopilotTest, SpeedTargetSwitchesToMachAbove28000Feet) {
  const double crossover_m = 28000.0 * con.fttomtrs;
  flt[0].dob_y = crossover_m + 10.0;
  frames(3);
  ASSERT_EQ(ap_fixture::ap_switches.size(), 1u);
  EXPECT_EQ(ap_fixture::ap_switches[0], std::make_pair(78, 0));
  EXPECT_EQ(nav.km_is_mach, 1);
  flt[0].dob_y = crossover_m - 10.0;
  frames(3);
  EXPECT_EQ(ap_fixture::ap_switches.size(), 2u);
  EXPECT_EQ(nav.km_is_mach, 0);
  // A panel with its own button leaves the unit to the pilot.
  veh[0].has_kts_mac = 1;
  flt[0].dob_y = crossover_m + 10.0;
  frames(3);
  EXPECT_EQ(ap_fixture::ap_switches.size(), 2u);
}

// Without power the modes stay selected but neither the bars nor the servos move.
TEST_F(AutopilotTest, PowerLossKeepsModesAndZeroesBarsAndServos) {
  struct power_case {
    const char* name;
    int battery, inverter0, inverter1, failed_item;
    bool powered;
  };
  const power_case cases[] = {
      {"powered", 1, 1, 0, 0, true},
      {"second inverter alone", 1, 0, 1, 0, true},
      {"no bus power", 0, 1, 1, 0, false},
      {"both inverters off", 1, 0, 0, 0, false},
      {"only inverter failed", 1, 1, 0, 372, false},
      {"second inverter failed", 1, 0, 1, 373, false},
      {"autopilot failed", 1, 1, 1, 355, false},
  };
  for (const power_case& pc : cases) {
    SCOPED_TRACE(pc.name);
    SetUp();
    const fm_settings_struct& s = FM_settings();
    *s.battery = pc.battery;
    s.inverter[0] = pc.inverter0;
    s.inverter[1] = pc.inverter1;
    if (pc.failed_item) flt[0].fail_stat[pc.failed_item] = FLT_FAILED;
    veh[0].has_hdg_set = veh[0].has_alt_set = 1;
    nav.hdg_hold_mag[0] = 90.0f;
    nav.alt_hold_ft_dial = 6000.0f;
    nav.mode_hdng = 11;
    nav.mode_alt_ = 15;
    frames(20);
    EXPECT_EQ(nav.mode_hdng, 11);
    EXPECT_EQ(nav.mode_alt_, 15);
    EXPECT_EQ(nav.fd_roll != 0.0f, pc.powered);
    EXPECT_EQ(nav.fd_ptch != 0.0f, pc.powered);
    // Stick, stability, trim and tabs are all 0: the commands are the servos alone.
    EXPECT_EQ(flt[0].FC_roll != 0.0f, pc.powered);
    EXPECT_EQ(flt[0].FC_ptch != 0.0f, pc.powered);
    if (!pc.powered) {
      EXPECT_EQ(flt[0].elev_trim, 0.0f);
    }
  }
}

// The lateral modes: the wing leveller rolls the bank out, a captured course turns towards the
// needle, on a back course the other way.
TEST_F(AutopilotTest, LateralModesBankTheRightWay) {
  struct lat_case {
    const char* name;
    int hdng, hnav, back;
    float heading, bank, hdef;
    float fd_roll;  // expected bar, or its sign when `sign_only`
    bool sign_only;
  };
  const lat_case cases[] = {
      {"wing leveller, banked 10 right", 12, 9, 0, 0.0f, 10.0f, 0.0f, -10.0f, false},
      {"wing leveller, banked 5 left", 12, 9, 0, 0.0f, -5.0f, 0.0f, 5.0f, false},
      {"course, needle right", 9, 19, 0, 0.0f, 0.0f, 1.0f, 1.0f, true},
      {"course, needle left", 9, 19, 0, 0.0f, 0.0f, -1.0f, -1.0f, true},
      {"back course, needle right", 9, 19, 1, 180.0f, 0.0f, 1.0f, -1.0f, true},
  };
  for (const lat_case& lc : cases) {
    SCOPED_TRACE(lc.name);
    SetUp();
    frames(1);  // the rates start from this frame's values
    for (int i = 0; i < 4; ++i) {
      flt[0].ind_psi_mag[i] = lc.heading;
      flt[0].ind_phi_deg[i] = lc.bank;
    }
    nav.loc_is_back = lc.back;
    nav.hdef_dots[0][0] = lc.hdef;
    nav.sel_crs_mag[0][0] = 0.0f;
    nav.mode_hdng = lc.hdng;
    nav.mode_hnav = lc.hnav;
    frames(1);
    if (lc.sign_only) {
      EXPECT_GT(nav.fd_roll * lc.fd_roll, 0.0f);
    } else {
      EXPECT_NEAR(nav.fd_roll, lc.fd_roll, 1e-4f);
    }
  }
}

TEST_F(AutopilotTest, AutothrottleOpensWhenSlowWithinTheForwardLimit) {
  veh[0].has_asi_set = 1;
  veh[0].throt_max_FWD = 0.8f;
  nav.asi_hold_kts_mac = 120.0f;
  nav.mode_thro = 10;
  frames(1);
  EXPECT_EQ(engine(0).thro_ref, 0.5f);  // the autothrottle alone does not switch the computer on
  nav.mode_fdir = 1;
  frames(1);
  EXPECT_NEAR(engine(0).thro_ref, 0.5f + 0.04f * 0.05f, 1e-5f);
  frames(400);
  EXPECT_FLOAT_EQ(engine(0).thro_ref, 0.8f);
  EXPECT_FLOAT_EQ(engine(3).thro_ref, 0.8f);
  // Too fast: it closes.
  for (int s = 0; s < 2; ++s) flt[0].ind_v_kts[s] = 140.0f;
  frames(2);
  EXPECT_LT(engine(0).thro_ref, 0.8f);
}

// The bars and the elevator servo point the right way in each vertical mode.
TEST_F(AutopilotTest, VerticalModesPitchTheRightWay) {
  struct vert_case {
    const char* name;
    int mode;
    float target;  // ft, fpm, kt or deg by mode
    float sign;
  };
  const vert_case cases[] = {
      {"altitude hold 200 ft below the target", 15, 5200.0f, 1.0f},
      {"altitude hold 200 ft above the target", 15, 4800.0f, -1.0f},
      {"climb at 500 fpm", 14, 500.0f, 1.0f},
      {"descend at 500 fpm", 14, -500.0f, -1.0f},
      {"speed by pitch, too slow: nose down", 13, 110.0f, -1.0f},
      {"speed by pitch, too fast: nose up", 13, 90.0f, 1.0f},
      {"pitch hold 5 deg", 17, 5.0f, 1.0f},
  };
  for (const vert_case& vc : cases) {
    SCOPED_TRACE(vc.name);
    SetUp();
    veh[0].has_alt_set = veh[0].has_vvi_set = veh[0].has_asi_set = 1;
    nav.alt_hold_ft_dial = vc.target;
    nav.vvi_hold_fpm = vc.target;
    nav.asi_hold_kts_mac = vc.target;
    frames(1);  // the rates start from this frame's values
    flt[0].ind_the_deg[0] = vc.mode == 17 ? vc.target : 0.0f;  // the grab takes the attitude
    nav.mode_alt_ = vc.mode;
    frames(1);
    if (vc.mode == 17) flt[0].ind_the_deg[0] = 0.0f;
    frames(1);
    EXPECT_GT(nav.fd_ptch * vc.sign, 0.0f);
    EXPECT_GT(flt[0].FC_ptch * vc.sign, 0.0f);
  }
}

// Level change holds, after the capture, the dial with a selector and the altitude at which the
// mode changed without one.
TEST_F(AutopilotTest, LevelChangeCaptureHoldsDialOrCaptureAltitude) {
  for (int selector : {1, 0}) {
    SCOPED_TRACE(selector);
    SetUp();
    veh[0].has_alt_set = selector;
    nav.alt_hold_ft_dial = 8000.0f;
    nav.mode_alt_ = 16;
    frames(1);
    for (int s = 0; s < 2; ++s) flt[0].ind_h_ft[s] = 7860.0f;
    frames(1);
    EXPECT_EQ(nav.mode_alt_, 15);
    EXPECT_EQ(nav.mode_thro, 10);
    frames(1);
    EXPECT_FLOAT_EQ(nav.alt_hold_ft_use, selector ? 8000.0f : 7860.0f);
  }
}

// The reference speed is never 0 after a load; a later write of 0 must behave as a dynamic
// pressure ratio of 1, as a very high reference speed does.
TEST_F(AutopilotTest, NoReferenceSpeedMeansFullAuthority) {
  float fc_roll[2] = {};
  const float v_ref[2] = {0.0f, 1000.0f};
  for (int i = 0; i < 2; ++i) {
    SetUp();
    veh[0].V_ref_ms = v_ref[i];
    veh[0].has_hdg_set = 1;
    nav.hdg_hold_mag[0] = 90.0f;
    nav.mode_hdng = 11;
    frames(5);
    fc_roll[i] = flt[0].FC_roll;
  }
  EXPECT_TRUE(std::isfinite(fc_roll[0]));
  EXPECT_GT(fc_roll[0], 0.0f);
  EXPECT_EQ(fc_roll[0], fc_roll[1]);
}

// A rotorcraft's pedals are coordinated against sideslip and yaw rate.
TEST_F(AutopilotTest, RotorcraftPedalsCoordinated) {
  veh[0].tailrotor_EQ = 1;
  flt[0].beta = 10.0f;
  frames(1);
  EXPECT_EQ(flt[0].FC_hdng, 0.0f);  // neither the switch nor a heading mode
  *FM_settings().auto_coord_helos = 1;
  frames(1);
  EXPECT_LT(flt[0].FC_hdng, 0.0f);
}

// Indices from panels and datagrams outside their ranges count as 0; the stored values stay.
TEST_F(AutopilotTest, OutOfRangeSelectionsCountAsZero) {
  for (int i = 0; i < 4; ++i) flt[0].ind_psi_mag[i] = 10.0f * static_cast<float>(i + 1);
  nav.ap_src = 7;
  nav.otto_dg_is_elec = -3;
  nav.HSIsel[0] = 9;
  nav.mode_hdng = 11;
  nav.mode_hnav = 18;
  nav.hdef_dots[0][0] = 1.0f;  // source 0 is within capture range
  frames(1);
  EXPECT_FLOAT_EQ(nav.hdg_hold_mag[0], 10.0f);  // gyro 0: side 0, vacuum
  EXPECT_EQ(nav.mode_hnav, 19);
  EXPECT_EQ(nav.ap_src, 7);
  EXPECT_EQ(nav.otto_dg_is_elec, -3);
  EXPECT_EQ(nav.HSIsel[0], 9);
  EXPECT_TRUE(std::isfinite(flt[0].FC_roll));
  // The electric gyro on side 1 is instrument 3.
  SetUp();
  for (int i = 0; i < 4; ++i) flt[0].ind_psi_mag[i] = 10.0f * static_cast<float>(i + 1);
  nav.ap_src = 1;
  nav.otto_dg_is_elec = 1;
  nav.mode_hdng = 11;
  frames(1);
  EXPECT_FLOAT_EQ(nav.hdg_hold_mag[1], 40.0f);
}

// A frame of no period (the harness's placing frame) moves nothing and makes no NaN, also after
// a run has left rates and integrators non-zero.
TEST_F(AutopilotTest, FrameOfNoPeriodMovesNothing) {
  veh_struct& v = veh[0];
  *FM_settings().art_stab_on = 1;
  *FM_settings().yaw_damper_on = 1;
  v.ASlo_the_V = 20.0f;
  v.AShi_the_V = 60.0f;
  v.AShi_max_G = 2.0f;
  v.AShi_G_k = 1.0f;
  v.AShi_Gdot_k = 1.0f;
  v.AShi_alphadot_k = 1.0f;
  v.auto_trim_EQ = 1;
  veh[0].has_hdg_set = veh[0].has_alt_set = 1;
  nav.hdg_hold_mag[0] = 90.0f;
  nav.alt_hold_ft_dial = 5200.0f;
  nav.asi_hold_kts_mac = 110.0f;
  nav.mode_thro = 10;
  nav.mode_hdng = 11;
  nav.mode_alt_ = 15;
  mnw.YK_ptch = 0.2f;
  frames(40);
  const autopilot_statics_struct kept = AP_statics();
  const float thro = engine(0).thro_ref, trim = flt[0].elev_trim;
  const float as_p = mnw.AS_ptch, as_y = mnw.AS_hdng, as_r = mnw.AS_roll;

  mnw.prd_FM = 0.0f;
  flt[0].ind_the_deg[0] += 5.0f;  // jumps that a rate would divide by the period
  flt[0].ind_v_kts[0] += 3.0f;
  flt[0].g_nrml += 0.5f;
  flt[0].alpha += 2.0f;
  frames(1);
  EXPECT_EQ(engine(0).thro_ref, thro);
  EXPECT_EQ(flt[0].elev_trim, trim);
  EXPECT_EQ(mnw.AS_ptch, as_p);
  EXPECT_EQ(mnw.AS_hdng, as_y);
  EXPECT_EQ(mnw.AS_roll, as_r);
  EXPECT_EQ(AP_statics().roll_tune, kept.roll_tune);
  EXPECT_EQ(AP_statics().OTTO_tune, kept.OTTO_tune);
  EXPECT_EQ(AP_statics().FDIR_tune, kept.FDIR_tune);
  for (float x : {flt[0].FC_ptch, flt[0].FC_roll, flt[0].FC_hdng, nav.fd_ptch, nav.fd_roll})
    EXPECT_TRUE(std::isfinite(x));
  // The frame after it, with a period again, is finite too.
  mnw.prd_FM = 0.05f;
  frames(1);
  for (float x : {flt[0].FC_ptch, flt[0].FC_roll, flt[0].FC_hdng, mnw.AS_ptch})
    EXPECT_TRUE(std::isfinite(x));
}

}  // namespace
