// The legacy switches, knobs, levers, flaps and trims driven by scripted mouse frames.
#include <gtest/gtest.h>

#include <limits>

#include "panel/legacy/old_levers.h"
#include "panel/legacy/old_switches.h"
#include "tests/panel/legacy/old_controls_fixture.h"

namespace {

class OldSwitchesTest : public old_controls_test {
 protected:
  void dashbool(int type, int en) { frame(type, [en] { OLD_update_dashbool(-1, en); }); }
};

TEST_F(OldSwitchesTest, TogglesFlipOncePerPress) {
  struct toggle_case {
    int type, en;
    int* (*field)(int en);
  };
  const toggle_case cases[] = {
      {90, 2, [](int e) { return &FM_settings().fuel_pump[e]; }},
      {91, 0, [](int e) { return &FM_settings().igniter[e]; }},
      {92, 7, [](int e) { return &FM_settings().generator[e]; }},
      {93, 1, [](int e) { return &FM_settings().inverter[e]; }},
      {94, 3, [](int e) { return &FM_settings().fadec_on[e]; }},
      {95, 5, [](int e) { return &FM_settings().idle_speed[e]; }},
  };
  for (const toggle_case& c : cases) {
    SCOPED_TRACE(c.type);
    int& f = *c.field(c.en);
    f = 0;
    mouse(3, 4, 1, 1, 0);  // the press
    dashbool(c.type, c.en);
    EXPECT_EQ(f, 1);
    EXPECT_EQ(states(c.type), std::vector<int>{0});
    for (int k = 0; k < 3; ++k) {  // held, past the delay too: no further flip
      mouse(3, 4, 0, 1, k > 0);
      dashbool(c.type, c.en);
      EXPECT_EQ(f, 1);
    }
    mouse(3, 4, 1, 1, 0);
    dashbool(c.type, c.en);
    EXPECT_EQ(f, 0);
    EXPECT_TRUE(handles(c.type).empty());
  }
  // Indices outside the tables (an engineless aircraft's counters) touch nothing.
  mouse(0, 0, 1, 1, 0);
  dashbool(93, 2);
  dashbool(90, 8);
  dashbool(90, -1);
  EXPECT_TRUE(rec_.faults().empty());
}

TEST_F(OldSwitchesTest, GearLightsFollowHandleAndGear) {
  struct gear_case {
    const char* name;
    int handle;
    float dep;
    bool test_held;
    int esys;
    std::vector<int> shown;
  };
  const gear_case cases[] = {
      {"down and locked", 1, 1.0f, false, 1, {1}},
      {"down, at 0.99", 1, 0.99f, false, 1, {0}},
      {"down, just past 0.99", 1, 0.995f, false, 1, {1}},
      {"up handle, gear moving", 0, 0.01f, false, 1, {0}},
      {"up and stowed", 0, 0.0f, false, 1, {}},
      {"up and stowed, press to test", 0, 0.0f, true, 1, {1}},
      {"no power", 1, 1.0f, true, 0, {}},
  };
  for (const gear_case& c : cases) {
    SCOPED_TRACE(c.name);
    flt[0].gear_handle = c.handle;
    veh[0].gear[4].dep_rat = c.dep;
    ins_esys = c.esys;
    mouse(2, -2, 0, c.test_held, 0);
    dashbool(82, 4);
    EXPECT_EQ(states(82), c.shown);
  }
  // The test works only with the button held on the light itself.
  ins_esys = 1;
  flt[0].gear_handle = 0;
  veh[0].gear[4].dep_rat = 0.0f;
  mouse(9, 0, 0, 1, 0);
  dashbool(82, 4);
  EXPECT_TRUE(handles(82).empty());
}

TEST_F(OldSwitchesTest, IgnitionKeyStepsOncePerPressWithinItsStops) {
  veh[0].engn[1].engn_type = 0;  // a piston engine: four positions
  int& ign = flt[0].engn[1].ignition;
  ins_esys = 0;  // as the loop gives the starters: the key never engages the starter
  struct step_case {
    int from;
    float dx, dy;
    int clicked, delayed;
    int to;
  };
  const step_case cases[] = {
      {0, 5, 5, 1, 0, 1},    {2, 5, 5, 1, 0, 3},  {3, 5, 5, 1, 0, 3},  {1, -5, -5, 1, 0, 0},
      {0, -5, -5, 1, 0, 0},  {2, 5, -5, 1, 0, 2},  // on the diagonal
      {1, 5, 5, 0, 0, 1},    // no press
      {1, 5, 5, 1, 1, 1},    // past the drag delay
      {1, 15, 15, 1, 0, 1},  // outside the key
      // A position written from outside is held to the stops before the step.
      {std::numeric_limits<int>::max(), -5, -5, 1, 0, 2},
      {std::numeric_limits<int>::min(), 5, 5, 1, 0, 1},
  };
  for (const step_case& c : cases) {
    SCOPED_TRACE(c.from);
    SCOPED_TRACE(c.dx + c.dy);
    ign = c.from;
    mouse(c.dx, c.dy, c.clicked, 1, c.delayed);
    dashbool(87, 1);
    EXPECT_EQ(ign, c.to);
    EXPECT_EQ(states(87), std::vector<int>{c.to});
  }
}

TEST_F(OldSwitchesTest, TurbineKeyUsesOnlyOffAndOn) {
  veh[0].engn[0].engn_type = 4;
  int& ign = flt[0].engn[0].ignition;
  ign = 0;
  mouse(5, 5, 1, 1, 0);
  dashbool(88, 0);
  EXPECT_EQ(states(88), std::vector<int>{1});  // one frame shows the step itself
  EXPECT_EQ(ign, 3);
  mouse(5, 5, 0, 0, 0);
  dashbool(88, 0);
  EXPECT_EQ(states(88), std::vector<int>{3});
  mouse(-5, -5, 1, 1, 0);
  dashbool(88, 0);
  EXPECT_EQ(ign, 0);
}

TEST_F(OldSwitchesTest, StarterEngagesOnlyWithPowerWhileHeld) {
  float& start = FM_settings().start_time[2];
  start = 0.0f;
  flt[0].engn[2].ignition = 3;
  // The loop gives the starter types no power: holding the key never engages the starter.
  ins_esys = 0;
  mouse(5, 5, 0, 1, 1);
  dashbool(87, 2);
  EXPECT_EQ(start, 0.0f);
  EXPECT_EQ(states(87), std::vector<int>{3});
  ins_esys = 1;
  dashbool(87, 2);
  EXPECT_FLOAT_EQ(start, mnw.totl_time + 2.0f * mnw.prd_FM);
  EXPECT_EQ(states(87), std::vector<int>{4});
  // Another input's start time shows the start position without the key.
  ins_esys = 0;
  mouse(-100, 0, 0, 0, 0);
  start = mnw.totl_time + 5.0f;
  dashbool(87, 2);
  EXPECT_EQ(states(87), std::vector<int>{4});
}

TEST_F(OldSwitchesTest, BleedAirStoresOnlyOffAndEither) {
  int& mode = *FM_settings().bleed_air_mode;
  struct bleed_case {
    int from;
    float dx, dy;
    int clicked;
    int to;
  };
  const bleed_case cases[] = {
      {3, 0, 30, 0, 5},   {-2, 0, 30, 0, 0},  {5, -4, -4, 1, 0},
      {0, 4, 4, 1, 5},    {5, 4, 4, 1, 5},    {0, 4, -4, 1, 0},
      {std::numeric_limits<int>::max(), 4, 4, 1, 5}, {std::numeric_limits<int>::min(), -4, -4, 1, 0},
  };
  for (const bleed_case& c : cases) {
    SCOPED_TRACE(c.from);
    mode = c.from;
    mouse(c.dx, c.dy, c.clicked, c.clicked, 0);
    dashbool(395, 0);
    EXPECT_EQ(mode, c.to);
    EXPECT_EQ(states(395), std::vector<int>{c.to ? 1 : 0});
  }
}

TEST_F(OldSwitchesTest, TimedButtonsRunWhileHeldAndLapse) {
  float& amvo = PANEL_settings().amvo_timeout[3];
  mouse(0, 0, 0, 1, 1);
  dashbool(96, 3);
  EXPECT_FLOAT_EQ(amvo, mnw.totl_time + 0.1f);
  mnw.totl_time += 1.0f;
  dashbool(96, 3);  // a held button pushes it on
  EXPECT_FLOAT_EQ(amvo, mnw.totl_time + 0.1f);
  float& test = *FM_settings().press_test_timeout;
  test = 0.0f;
  mouse(15, 10, 0, 1, 0);  // held, not pressed: the test button takes presses only
  dashbool(396, 0);
  EXPECT_EQ(test, 0.0f);
  mouse(15, 10, 1, 1, 0);
  dashbool(396, 0);
  EXPECT_FLOAT_EQ(test, mnw.totl_time + 0.2f);
  mouse(-9, 0, 1, 1, 0);
  test = 0.0f;
  dashbool(396, 0);
  EXPECT_EQ(test, 0.0f);
}

class OldKnobsTest : public old_controls_test {
 protected:
  void knob(int type, float dx, float dy, int clicked, int delayed) {
    mouse(dx, dy, clicked, clicked || delayed, delayed);
    frame(type, [] { OLD_update_rhe(); });
  }
};

TEST_F(OldKnobsTest, CourseKnobsWrapAtThreeSixty) {
  float& obs = nav.OBS_mag[0][0];
  struct wrap_case {
    float from;
    float dx, dy;
    float to;
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const wrap_case cases[] = {
      {359, 5, 5, 360},  {360, 5, 5, 1},     {0, -5, -5, 359},  {180, 5, -5, 180},
      {720, 50, 50, 360}, {-360, 50, 50, 0}, {1e30f, 50, 50, -1}, {nan, 5, 5, 0},
  };
  for (const wrap_case& c : cases) {
    SCOPED_TRACE(c.from);
    obs = c.from;
    knob(106, c.dx, c.dy, 1, 0);
    if (c.to < 0.0f) {  // huge: any heading, at once
      EXPECT_TRUE(obs >= 0.0f && obs <= 360.0f) << obs;
    } else {
      EXPECT_FLOAT_EQ(obs, c.to);
    }
  }
  // The ADF card turns against its knob; the copilot's knob sets the copilot's card.
  ins_copi01 = 1;
  nav.CARD_mag[2][1] = 10.0f;
  nav.CARD_mag[2][0] = 10.0f;
  knob(115, 5, 5, 1, 0);
  EXPECT_FLOAT_EQ(nav.CARD_mag[2][1], 9.0f);
  EXPECT_FLOAT_EQ(nav.CARD_mag[2][0], 10.0f);
  // The any-source knob follows the HSI: the GPS is receiver 4.
  nav.HSIsel[1] = 2;
  nav.OBS_mag[4][1] = 90.0f;
  knob(112, 5, 5, 1, 0);
  EXPECT_FLOAT_EQ(nav.OBS_mag[4][1], 91.0f);
}

TEST_F(OldKnobsTest, RadioAltimeterBugRatesAndStops) {
  float& bug = nav.radalt_bug_ft;
  struct bug_case {
    float from;
    float dx, dy;
    int clicked, delayed;
    float to;
  };
  // Held one 0.05 s frame: 100 ft/s below 500, 500 ft/s from 500.
  const bug_case cases[] = {
      {400, 5, 5, 0, 1, 405},   {500, 5, 5, 0, 1, 525},   {600, -5, -5, 0, 1, 575},
      {200, 5, 5, 1, 0, 210},   {2495, 5, 5, 0, 1, 2500}, {2500, 5, 5, 1, 0, 2500},
      {5, -5, -5, 1, 0, 0},     {0, -5, -5, 0, 1, 0},     {300, 0, 0, 1, 0, 300},
  };
  for (const bug_case& c : cases) {
    SCOPED_TRACE(c.from);
    bug = c.from;
    knob(124, c.dx, c.dy, c.clicked, c.delayed);
    EXPECT_FLOAT_EQ(bug, c.to);
  }
  // Brightness: any press drives the HUD knob to an end; the baro stops at 0 and 35.
  ren.hud_brt = 0.5f;
  knob(97, 5, 5, 1, 0);
  EXPECT_FLOAT_EQ(ren.hud_brt, 1.0f);
  nav.baro_setting_HG[0] = 34.995f;
  knob(121, 5, 5, 1, 0);
  EXPECT_FLOAT_EQ(nav.baro_setting_HG[0], 35.0f);
  // The inert variants change nothing.
  ren.pan_brt = 0.5f;
  knob(98, 5, 5, 1, 0);
  EXPECT_FLOAT_EQ(ren.pan_brt, 0.5f);
}

class OldLeversTest : public old_controls_test {
 protected:
  void SetUp() override {
    old_controls_test::SetUp();
    veh[0].num_engines = 2;
    veh[0].throt_max_FWD = 1.0f;
    veh[0].throt_max_REV = 1.0f;
    veh[0].rev_thrust_EQ = 1;
    veh[0].beta_prop_EQ = 1;
    for (int e = 0; e < 2; ++e) flt[0].engn[e].prop_mode = 1;
  }
  void lever(int type, int en) { frame(type, [en] { OLD_update_econs(en, 76.0f); }); }
};

TEST_F(OldLeversTest, ThrottleStopsAtIdleUntilHeldPastTheDelay) {
  flt_engn_struct& e = flt[0].engn[0];
  // The linear throttle's travel is +-33 pixels: the top is full forward thrust.
  mouse(0, 33, 1, 1, 0);
  lever(134, 0);
  EXPECT_EQ(e.prop_mode, 1);
  EXPECT_FLOAT_EQ(e.thro_ref, 1.0f);
  ASSERT_EQ(handles(134).size(), 1u);
  EXPECT_NEAR(handles(134)[0].y, 33.0f, 0.01f);
  // A quick pull to the bottom stops at idle.
  mouse(0, -33, 0, 1, 0);
  lever(134, 0);
  EXPECT_EQ(e.prop_mode, 1);
  EXPECT_FLOAT_EQ(e.thro_ref, 0.0f);
  // The drag held past 0.25 s goes on into reverse.
  mouse(0, -33, 0, 1, 1);
  lever(134, 0);
  EXPECT_EQ(e.prop_mode, 3);
  EXPECT_FLOAT_EQ(e.thro_ref, 1.0f);
  EXPECT_NEAR(handles(134)[0].y, -33.0f, 0.01f);
  // Another slot's engine is untouched without a family box.
  EXPECT_EQ(flt[0].engn[1].prop_mode, 1);
}

TEST_F(OldLeversTest, FamilyBoxMovesEveryThrottle) {
  const float fam_dx = 120.0f;
  for (const int ctr : {0, 1}) {
    SCOPED_TRACE(ctr);
    veh[0].thro_x_ctr = ctr ? OC_OX + fam_dx : 0.0f;
    for (int e = 0; e < 2; ++e) flt[0].engn[e].thro_ref = 0.5f;
    mouse(fam_dx, 33, 1, 1, 0);
    lever(134, 0);
    lever(134, 1);
    for (int e = 0; e < 2; ++e) EXPECT_FLOAT_EQ(flt[0].engn[e].thro_ref, ctr ? 1.0f : 0.5f);
  }
}

TEST_F(OldLeversTest, SpeedBrakeSnapsToItsDetents) {
  float& sb = flt[0].sbrk_rqst;
  struct sb_case {
    int engines, armed;
    float from, to;
  };
  const sb_case cases[] = {
      {2, 0, 0.3f, 0.5f},  {2, 0, 0.8f, 1.0f},   {2, 0, 0.2f, 0.0f}, {2, 0, -0.4f, 0.0f},
      {2, 1, -0.4f, -0.5f}, {2, 1, 0.25f, 0.5f}, {0, 0, 0.3f, 0.3f}, {0, 1, -0.3f, -0.3f},
  };
  for (const sb_case& c : cases) {
    SCOPED_TRACE(c.from);
    veh[0].num_engines = c.engines;
    veh[0].sbrk_on_td_EQ = c.armed;
    sb = c.from;
    lever(142, 0);
    EXPECT_FLOAT_EQ(sb, c.to);
  }
}

TEST_F(OldLeversTest, FlapHandleSnapsToDetents) {
  veh[0].flap_detents = 3;
  const float dn[] = {0, 10, 20, 40};
  for (int k = 0; k < 4; ++k) veh[0].fla1_dn[k] = dn[k];
  float& req = flt[0].handle_rat_req;
  struct flap_case {
    float dy;
    float req;
  };
  // The handle's travel is +-28 (top flaps up); detents at 0, 0.25, 0.5 and 1.
  const flap_case cases[] = {{28, 0.0f}, {-28, 1.0f}, {0, 0.5f}, {14, 0.25f}, {7, 0.25f}};
  for (const flap_case& c : cases) {
    SCOPED_TRACE(c.dy);
    mouse(0, c.dy, 1, 1, 0);
    frame(149, [] { OLD_update_flaps(); });
    EXPECT_FLOAT_EQ(req, c.req);
    ASSERT_EQ(handles(149).size(), 1u);
    EXPECT_NEAR(handles(149)[0].y, 28.0f * (1.0f - 2.0f * c.req), 0.01f);
  }
  // One detent only: the first and last deflections are the same, the handle sits in the middle.
  veh[0].flap_detents = 0;
  mouse(-100, 0, 0, 0, 0);
  frame(150, [] { OLD_update_flaps(); });
  EXPECT_FLOAT_EQ(req, 0.5f);
  // At size 2 the box and the travel scale once: the top of the art is still flaps up.
  veh[0].flap_detents = 3;
  ins_size = 2.0f;
  mouse(0, 56, 1, 1, 0);
  frame(149, [] { OLD_update_flaps(); });
  EXPECT_FLOAT_EQ(req, 0.0f);
  mouse(0, 80, 1, 1, 0);  // past the travel: outside the box
  req = 1.0f;
  frame(149, [] { OLD_update_flaps(); });
  EXPECT_FLOAT_EQ(req, 1.0f);
}

TEST_F(OldLeversTest, TrimStepsHoldRatesAndIndicators) {
  veh[0].elev_trim_speedrat = 2.0f;
  float& trim = flt[0].elev_trim;
  trim = 0.0f;
  // The upper box lowers the trim: a press moves 0.0005 x rate.
  mouse(0, 15, 1, 1, 0);
  frame(158, [] { OLD_update_trims(-1, 0); });
  EXPECT_FLOAT_EQ(trim, -0.001f);
  // Held within the delay: nothing; past it: 0.05 x rate per second.
  mouse(0, -15, 0, 1, 0);
  frame(158, [] { OLD_update_trims(-1, 0); });
  EXPECT_FLOAT_EQ(trim, -0.001f);
  mouse(0, -15, 0, 1, 1);
  frame(158, [] { OLD_update_trims(-1, 1); });
  EXPECT_NEAR(trim, -0.001f + 0.05f * 2.0f * 0.05f, 1e-6f);
  // The rotor trim moves 0.2 per second, a press one frame's worth, within 0..1.
  float& rotor = flt[0].rotr_trim;
  rotor = 0.995f;
  mouse(0, -15, 1, 1, 0);
  frame(161, [] { OLD_update_trims(-1, 0); });
  EXPECT_FLOAT_EQ(rotor, 1.0f);
  rotor = 0.5f;
  frame(161, [] { OLD_update_trims(-1, 0); });
  EXPECT_NEAR(rotor, 0.51f, 1e-6f);
  // Indicators: the trim over its side's limit; a limit of 0 keeps the marker centred.
  struct ind_case {
    float trim, lo, hi;
    float y;
  };
  const ind_case cases[] = {{0.5f, 1.0f, 1.0f, -12.5f}, {-0.5f, 0.5f, 1.0f, 25.0f},
                            {0.5f, 1.0f, 0.0f, 0.0f},   {-0.5f, 0.0f, 1.0f, 0.0f}};
  mouse(-100, 0, 0, 0, 0);
  for (const ind_case& c : cases) {
    SCOPED_TRACE(c.trim);
    trim = c.trim;
    veh[0].min_trim_elev = c.lo;
    veh[0].max_trim_elev = c.hi;
    frame(162, [] { OLD_update_trims(-1, 0); });
    ASSERT_EQ(handles(162).size(), 1u);
    EXPECT_NEAR(handles(162)[0].y, c.y, 0.01f);
  }
}

TEST_F(OldLeversTest, TrimWheelTurnsForHalfASecondAfterAStep) {
  veh[0].rudd_trim_speedrat = 1.0f;
  // Frame periods of 1/8 s keep the sums exact.
  mnw.prd_FM = 0.125f;
  mouse(15, 0, 1, 1, 0);
  frame(159, [] { OLD_update_trims(-1, 0); });
  EXPECT_EQ(states(159), std::vector<int>{0});
  EXPECT_GT(flt[0].rudd_trim, 0.0f);
  mouse(-100, 0, 0, 0, 0);
  std::vector<int> seen;
  for (int k = 0; k < 8; ++k) {
    mnw.totl_time += 0.125f;
    frame(159, [] { OLD_update_trims(-1, 0); });
    const std::vector<int> s = states(159);
    seen.push_back(s.empty() ? -1 : s[0]);
  }
  // A step up turns the wheel backwards 5 phases a second over three frames (0, 1 and the bare
  // panel): 0 -> 2.375 (bare) -> 1.75 -> 1.125, then it rests once half a second has passed.
  const std::vector<int> want = {-1, 1, 1, 1, 1, 1, 1, 1};
  EXPECT_EQ(seen, want);
}

}  // namespace
