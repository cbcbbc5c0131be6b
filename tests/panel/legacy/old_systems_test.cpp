// The legacy annunciators, small gauges, ECAM pages, engine, fuel and temperature gauges, radio
// altimeters, variometers, stormscope and planet symbol, read back from the panel recorder and
// the stand-in record of sound calls.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "aircraft/std_atmosphere.h"
#include "core/wpn_struct.h"
#include "panel/legacy/old_air_data.h"
#include "panel/legacy/old_systems.h"
#include "panel/legacy/old_text.h"
#include "tests/panel/legacy/old_controls_fixture.h"

namespace {

class OldSystemsTest : public old_controls_test {
 protected:
  void SetUp() override {
    old_controls_test::SetUp();
    con.kgstolbs = 2.2046226f;
    con.msctokts = 1.9438445f;
    con.mtrstoft = 3.2808399f;
    con.fttomtrs = 0.3048f;
    con.mtrstonm = 1.0f / 1852.0f;
    con.degtorad = 0.017453292f;
    con.g = 9.8f;
    con.msctofpm = 196.85f;
    con.sl_r_met = 1.225f;
    con.endtomed = 515.379f;
    env.planet = 0;
  }
  // The texts drawn in one frame of `draw`, in order.
  std::vector<std::string> texts(int type, const std::function<void()>& draw) {
    g_texts().clear();
    OLD_set_string_observer([](int, float, float, const std::string& t, int) {
      g_texts().push_back(t);
    });
    frame(type, draw);
    OLD_set_string_observer(nullptr);
    return g_texts();
  }
  static std::vector<std::string>& g_texts() {
    static std::vector<std::string> t;
    return t;
  }
};

TEST_F(OldSystemsTest, AnnunciatorsUnderTestAndPerEngine) {
  for (int k = 0; k < FM_SET_ANNUNCIATORS; ++k) FM_settings().ann_code[k] = 511;
  for (int t = 376; t <= 394; ++t) {
    for (int en = 0; en < 8; en += 3) {
      SCOPED_TRACE(t);
      SCOPED_TRACE(en);
      frame(t, [en] { OLD_update_annunciator(en); });
      const bool has_row = t == 377 || t == 379 || t == 381 || t >= 383;
      EXPECT_EQ(states(t).size(), has_row ? 1u : 0u);
    }
  }
  // Only engine 2's fuel-pressure flag: the third fuel-pressure slot lights.
  for (int k = 0; k < FM_SET_ANNUNCIATORS; ++k) FM_settings().ann_code[k] = 0;
  FM_settings().ann_code[10] = 4;
  for (int en = 0; en < 3; ++en) {
    frame(389, [en] { OLD_update_annunciator(en); });
    EXPECT_EQ(states(389).size(), en == 2 ? 1u : 0u) << en;
  }
  // No power: dark, and the master caution takes no click.
  FM_settings().ann_code[10] = 4;
  ins_esys = 0;
  frame(389, [] { OLD_update_annunciator(2); });
  EXPECT_TRUE(rec_.prims().empty());
}

TEST_F(OldSystemsTest, MasterCautionClickClearsEvenWhenDark) {
  *FM_settings().master_caution_working = 1;
  *FM_settings().master_accept__working = 1;
  FM_settings().ann_code[0] = 0;
  mouse(14, -14, 1, 1, 0);
  frame(377, [] { OLD_update_annunciator(0); });
  EXPECT_EQ(*FM_settings().master_caution_working, 0);
  EXPECT_EQ(*FM_settings().master_accept__working, 1);
  ins_esys = 0;
  frame(379, [] { OLD_update_annunciator(0); });
  EXPECT_EQ(*FM_settings().master_accept__working, 1);
  ins_esys = 1;
  frame(379, [] { OLD_update_annunciator(0); });
  EXPECT_EQ(*FM_settings().master_accept__working, 0);
}

TEST_F(OldSystemsTest, AngleOfAttackGauges) {
  flt[0].V_msc = 50.0f;
  veh[0].Vso_kts = 50.0f;
  veh[0].stall_warn_aoa = 15.0f;  // optimum 9 degrees
  struct cue_case {
    float kt, alpha;
    std::vector<int> cues;
  };
  const cue_case cases[] = {
      {60, 9.0f, {1}},       {60, 10.5f, {0, 1}}, {60, 12.0f, {0}}, {60, 7.5f, {1, 2}},
      {60, 5.0f, {2}},       {9, 9.0f, {}},       {10, 9.0f, {1}},  {100, 9.0f, {1}},
      {101, 9.0f, {}},
  };
  for (const cue_case& c : cases) {
    SCOPED_TRACE(c.kt);
    SCOPED_TRACE(c.alpha);
    flt[0].ind_v_kts[0] = c.kt;
    flt[0].alpha = c.alpha;
    frame(519, [] { OLD_update_AOA(); });
    EXPECT_EQ(states(519), c.cues);
  }
  // The round gauge stops at 30 degrees: 40 reads as 30, at -90.
  flt[0].alpha = 40.0f;
  frame(517, [] { OLD_update_AOA(); });
  ASSERT_EQ(needles().size(), 1u);
  EXPECT_NEAR(needles()[0], -90.0f, 1e-3f);
  // The reading fades with the square of the airspeed below 1 m/s.
  flt[0].V_msc = 0.5f;
  flt[0].alpha = 8.0f;
  frame(517, [] { OLD_update_AOA(); });
  EXPECT_NEAR(needles()[0], 90.0f - 6.0f * 2.0f, 1e-3f);
}

TEST_F(OldSystemsTest, CabinAltitudeKnobStepsAndStops) {
  float& set = *FM_settings().cabin_alt_set_ft;
  struct cab_case {
    float from;
    float dx, dy;
    int clicked, delayed;
    float to;
  };
  // The knob's centre is 19 below the slot's: above its diagonal raises.
  const cab_case cases[] = {
      {5000, 5, -14, 1, 0, 5010},    {5000, -5, -24, 1, 0, 4990},  {5000, 5, -24, 1, 0, 5000},
      {5000, 5, -14, 0, 1, 5012.5f}, {12495, 5, -14, 1, 0, 12500}, {20000, -100, 0, 0, 0, 12500},
      {std::numeric_limits<float>::quiet_NaN(), -100, 0, 0, 0, 0},
  };
  veh[0].max_press_diff = 30000.0f;
  for (const cab_case& c : cases) {
    SCOPED_TRACE(c.from);
    set = c.from;
    mouse(c.dx, c.dy, c.clicked, c.clicked || c.delayed, c.delayed);
    frame(397, [] { OLD_update_cabin_press(); });
    EXPECT_NEAR(set, c.to, 1e-3f);
  }
  // The altitude limit settles where the outside density is the cabin's less the difference.
  set = 8000.0f;
  float& max_alt = *FM_settings().max_allowable_alt_ft;
  max_alt = 0.0f;
  mouse(-100, 0, 0, 0, 0);
  for (int k = 0; k < 400; ++k) frame(397, [] { OLD_update_cabin_press(); });
  const float cabin_rho = find_standard_rho(0, 8000.0f * 0.3048f);
  const float out_rho = cabin_rho - 30000.0f / 101325.0f * 1.225f;
  EXPECT_NEAR(find_standard_rho(0, max_alt * 0.3048f), out_rho, 0.002f);
  EXPECT_GT(max_alt, 8000.0f);
}

TEST_F(OldSystemsTest, KnotsMachRoundTrip) {
  con.lcl_sig = 0.7f;
  con.lcl_a = 320.0f;
  nav.km_is_mach = 0;
  nav.asi_hold_kts_mac = 250.0f;
  mouse(5, 5, 1, 1, 0);
  frame(78, [] { OLD_update_but_knots_mach(0); });
  EXPECT_EQ(nav.km_is_mach, 1);
  // Indicated 250 kt at sigma 0.7 with a = 320 m/s: 250 / (622 kt x 0.837).
  EXPECT_NEAR(nav.asi_hold_kts_mac, 250.0f / (320.0f * 1.9438445f * std::sqrt(0.7f)), 1e-4f);
  frame(78, [] { OLD_update_but_knots_mach(0); });
  EXPECT_EQ(nav.km_is_mach, 0);
  EXPECT_NEAR(nav.asi_hold_kts_mac, 250.0f, 1e-3f);
  mouse(11, 0, 1, 1, 0);  // outside
  frame(78, [] { OLD_update_but_knots_mach(0); });
  EXPECT_EQ(nav.km_is_mach, 0);
}

TEST_F(OldSystemsTest, EcamPagesAndButtons) {
  nav.mode_ecam = 0;
  // Page 3 from the screen's own row: every screen shows hydraulics and lights button 271.
  mouse(30, -70, 1, 1, 0);
  const std::vector<std::string> hyd = texts(266, [] { OLD_update_ECAM_display(); });
  EXPECT_EQ(nav.mode_ecam, 3);
  EXPECT_EQ(hyd.size(), 3u);
  mouse(-1000, 0, 0, 0, 0);
  EXPECT_EQ(texts(265, [] { OLD_update_ECAM_display(); }), hyd);
  frame(271, [] { OLD_update_ECAM_mode(); });
  EXPECT_EQ(states(271).size(), 1u);
  frame(270, [] { OLD_update_ECAM_mode(); });
  EXPECT_TRUE(states(270).empty());
  // The fuel page lists each engine's flow, none without engines.
  nav.mode_ecam = 1;
  veh[0].num_engines = 3;
  std::vector<std::string> fuel = texts(265, [] { OLD_update_ECAM_display(); });
  ASSERT_EQ(fuel.size(), 10u);
  EXPECT_EQ(fuel[4].substr(0, 6), "FF #1:");
  EXPECT_EQ(fuel[6].substr(0, 6), "FF #3:");
  veh[0].num_engines = 0;
  EXPECT_TRUE(texts(265, [] { OLD_update_ECAM_display(); }).empty());
  // No power: dark, and no page changes.
  ins_esys = 0;
  mouse(0, 0, 1, 1, 0);
  frame(268, [] { OLD_update_ECAM_mode(); });
  EXPECT_EQ(nav.mode_ecam, 1);
  EXPECT_TRUE(rec_.prims().empty());
}

TEST_F(OldSystemsTest, EcamHydraulicPumpsAndFailureColumn) {
  veh[0].num_engines = 2;
  nav.mode_ecam = 3;
  struct pump_case {
    float n1_0, n1_1;
    int pump1_col, pump2_col;
  };
  const pump_case cases[] = {{11, 11, 61, 61}, {10, 11, 51, 61}, {50, 5, 61, 51}};
  for (const pump_case& c : cases) {
    SCOPED_TRACE(c.n1_0);
    flt[0].engn[0].N1 = c.n1_0;
    flt[0].engn[1].N1 = c.n1_1;
    static std::vector<int> cols;
    cols.clear();
    OLD_set_string_observer([](int col, float, float, const std::string&, int) {
      cols.push_back(col);
    });
    frame(265, [] { OLD_update_ECAM_display(); });
    OLD_set_string_observer(nullptr);
    ASSERT_EQ(cols.size(), 3u);
    EXPECT_EQ(cols[0], c.pump1_col);
    EXPECT_EQ(cols[1], c.pump2_col);
  }
  nav.mode_ecam = 4;
  veh[0].skid_EQ = 1;
  veh[0].hydraulic_sys = 0;
  const std::vector<std::string> skids = texts(265, [] { OLD_update_ECAM_display(); });
  for (const std::string& t : skids) EXPECT_EQ(t.find("GEAR"), std::string::npos) << t;
  veh[0].skid_EQ = 0;
  veh[0].hydraulic_sys = 1;
  const std::vector<std::string> wheels = texts(265, [] { OLD_update_ECAM_display(); });
  EXPECT_EQ(wheels.size(), skids.size() + 4u);
}

TEST_F(OldSystemsTest, EcamFlapBarsFollowTheHandle) {
  veh[0].flap_EQ = 1;
  nav.mode_ecam = 2;
  struct flap_case {
    float rat, req;
    int col;  // -1: no bar
  };
  const flap_case cases[] = {{0.3f, 0.5f, 52}, {0.495f, 0.5f, 44}, {0.005f, 0.0f, -1}};
  for (const flap_case& c : cases) {
    SCOPED_TRACE(c.rat);
    flt[0].fla1_rat = c.rat;
    flt[0].handle_rat_req = c.req;
    frame(265, [] { OLD_update_ECAM_display(); });
    int bars = 0;
    for (const panel_call_struct& f : rec_.calls_named("fillrect"))
      if (f.args.size() >= 6 && f.args[4] == 44.0f && f.args[5] == 5.0f) {
        ++bars;
        EXPECT_EQ(static_cast<int>(f.args[0]), c.col);
      }
    EXPECT_EQ(bars, c.col < 0 ? 0 : 2);
  }
}

TEST_F(OldSystemsTest, FuelGaugesWalkTanksThenExternalTanks) {
  veh[0].num_tanks = 2;
  veh[0].m_fuel_tot = 300.0f;
  veh[0].tank_rat[0] = veh[0].tank_rat[1] = 0.5f;
  flt[0].m_fuel[0] = 37.5f;   // a quarter
  flt[0].m_fuel[1] = 150.0f;  // full
  veh[0].cus_rnd_use[21] = 1;  // the external tank's own scale: 0..1 over 0..90 degrees
  veh[0].cus_rnd_hi_val[21] = 1.0f;
  veh[0].cus_rnd_hi_ang[21] = 90.0f;
  auto walk = [this](int gauges, int type) {
    std::vector<float> out;
    int counter = 0;
    for (int g = 0; g < gauges; ++g) {
      frame(type, [&counter] { OLD_update_fuel(&counter); });
      out.push_back(needles().empty() ? -999.0f : needles()[0]);
    }
    return out;
  };
  // No external tanks: 0, 1, then tank 0 again.
  EXPECT_EQ(walk(3, 409), (std::vector<float>{-67.5f, 135.0f, -67.5f}));
  // One external tank, half full, on its own scale; then an empty gauge.
  veh[0].wpn[5].type = 23;
  veh[0].wpn[5].fuel_warhead_mass_max = 200.0f;
  veh[0].wpn[5].fuel_warhead_mass_now = 100.0f;
  EXPECT_EQ(walk(4, 409), (std::vector<float>{-67.5f, 135.0f, 45.0f, 0.0f}));
  // Released, it reads empty; a tank of no capacity reads empty too.
  veh[0].wpn[5].free_flyer = veh[0].wpn[5].action_mode = 1;
  EXPECT_EQ(walk(3, 409)[2], 0.0f);
  veh[0].wpn[5].free_flyer = 0;
  veh[0].wpn[5].fuel_warhead_mass_max = 0.0f;
  EXPECT_EQ(walk(3, 409)[2], 0.0f);
  // The twin gauge takes two places: the single gauge after it shows tank 2 (an external one).
  veh[0].wpn[5].fuel_warhead_mass_max = 200.0f;
  int counter = 0;
  frame(410, [&counter] { OLD_update_fuel(&counter); });
  EXPECT_EQ(needles(), (std::vector<float>{112.5f, -45.0f}));
  EXPECT_EQ(counter, 2);
  frame(409, [&counter] { OLD_update_fuel(&counter); });
  EXPECT_EQ(needles(), std::vector<float>{45.0f});
}

TEST_F(OldSystemsTest, RocketFiresWhileHeldAndCabinGaugesBorrowTheirDials) {
  mouse(5, -5, 1, 1, 0);
  frame(405, [] { OLD_update_rocket(0, -1, 2.0f * mnw.prd_FM); });
  EXPECT_EQ(flt[0].rocket_mode, 405);
  EXPECT_FLOAT_EQ(flt[0].rocket_timeout, mnw.totl_time + 0.1f);
  mouse(5, -5, 0, 0, 0);
  flt[0].rocket_mode = 0;
  frame(405, [] { OLD_update_rocket(0, -1, 2.0f * mnw.prd_FM); });
  EXPECT_EQ(flt[0].rocket_mode, 0);
  // The cabin altitude shows on the altimeter's hand, the indicated altitude put back after.
  *FM_settings().cabin_alt_act_ft = 500.0f;
  flt[0].ind_h_ft[0] = 9000.0f;
  frame(399, [] { OLD_update_cabin_press(); });
  ASSERT_EQ(needles().size(), 1u);
  EXPECT_NEAR(needles()[0], 18.0f, 1e-3f);  // 500 ft on the thousands hand: 36 per 1000
  EXPECT_EQ(flt[0].ind_h_ft[0], 9000.0f);
  // The climb-rate setting's needle: 250 ft/min at -135, 2500 at +135.
  *FM_settings().cabin_vvi_set_fpm = 2500.0f;
  frame(398, [] { OLD_update_cabin_press(); });
  EXPECT_NEAR(needles()[0], 135.0f, 1e-3f);
  *FM_settings().cabin_vvi_set_fpm = 0.0f;
  frame(398, [] { OLD_update_cabin_press(); });
  EXPECT_FLOAT_EQ(*FM_settings().cabin_vvi_set_fpm, 250.0f);
  EXPECT_NEAR(needles()[0], -135.0f, 1e-3f);
}

TEST_F(OldSystemsTest, RotorcraftPageDividesByAtLeastATenth) {
  nav.mode_ecam = 1;
  flt[0].V_msc = 20.0f;
  flt[0].engn[1].tacrad_PROP = 0.0f;  // a stopped rotor
  static std::vector<std::string> rows;
  rows.clear();
  frame(267, [] { OLD_update_ECAM_display(); });
  // Mu reads 20 / 0.1 = 200; its digits are drawn, nothing is left non-finite.
  EXPECT_TRUE(rec_.faults().empty());
  const std::vector<std::string> t = texts(267, [] { OLD_update_ECAM_display(); });
  ASSERT_EQ(t.size(), 8u);
  EXPECT_EQ(t[1].substr(0, 2), "Mu");
  nav.mode_ecam = 7;  // another input's page out of range: nothing
  EXPECT_TRUE(texts(267, [] { OLD_update_ECAM_display(); }).empty());
}

TEST_F(OldSystemsTest, ThermometersAndTheUnitButton) {
  struct temp_case {
    int type;
    float c;
    float angle;
  };
  const temp_case cases[] = {{413, 100.0f, 30.0f}, {413, -40.0f, -30.0f}, {413, 20.0f, 0.0f},
                             {414, -40.0f, -30.0f}, {414, 20.0f, 24.0f}};
  for (const temp_case& c : cases) {
    SCOPED_TRACE(c.type);
    SCOPED_TRACE(c.c);
    con.lcl_T_cel = c.c;
    frame(c.type, [] { OLD_update_thermo(); });
    ASSERT_EQ(needles().size(), 1u);
    EXPECT_NEAR(needles()[0], c.angle, 1e-3f);
    EXPECT_TRUE(rec_.faults().empty());
  }
  con.lcl_T_cel = 20.0f;
  EXPECT_EQ(texts(412, [] { OLD_update_thermo(); }).back(), "F");
  mouse(25, 0, 1, 1, 0);
  EXPECT_EQ(texts(412, [] { OLD_update_thermo(); }).back(), "C");
  mouse(-100, 0, 0, 0, 0);
  EXPECT_EQ(texts(412, [] { OLD_update_thermo(); }).back(), "C");  // every thermometer
}

TEST_F(OldSystemsTest, SquareGaugesMirrorAndPower) {
  veh[0].num_engines = 2;
  veh[0].max_EGT = 1000.0f;
  flt[0].engn[0].EGT = flt[0].engn[1].EGT = 750.0f;
  frame(368, [] { OLD_update_mini_eng(0); });
  EXPECT_NEAR(needles()[0], 15.0f, 1e-3f);
  EXPECT_EQ(rec_.calls_named("scissors").size(), 1u);
  veh[0].cus_rnd_use[12] = 1;
  veh[0].cus_rnd_mirror[12] = 1;
  veh[0].cus_rnd_hi_val[12] = 1000.0f;
  veh[0].cus_rnd_lo_ang[12] = 10.0f;
  veh[0].cus_rnd_hi_ang[12] = 90.0f;
  frame(368, [] { OLD_update_mini_eng(0); });
  EXPECT_NEAR(needles()[0], 70.0f, 1e-3f);
  frame(368, [] { OLD_update_mini_eng(1); });
  EXPECT_NEAR(needles()[0], 290.0f, 1e-3f);
  // The ammeter reads the voltage while its button holds.
  flt[0].engn[0].bat_amp = -0.5f;
  flt[0].engn[0].bat_volt = 0.5f;
  frame(373, [] { OLD_update_mini_eng(0); });
  EXPECT_NEAR(needles()[0], -15.0f, 1e-3f);
  PANEL_settings().amvo_timeout[0] = mnw.totl_time + 0.05f;
  frame(373, [] { OLD_update_mini_eng(0); });
  EXPECT_NEAR(needles()[0], 15.0f, 1e-3f);
  ins_esys = 0;  // no power: the low end
  frame(373, [] { OLD_update_mini_eng(0); });
  EXPECT_NEAR(needles()[0], -30.0f, 1e-3f);
}

class OldRadioVarioTest : public OldSystemsTest {
 protected:
  int callouts() const { return static_cast<int>(sounds(50).size()); }
  void radalt(int type, float ft) {
    flt[0].y_agl_mtr = ft / 3.2808399f;
    frame(type, [] { OLD_update_radalt(); });
  }
};

TEST_F(OldRadioVarioTest, DecisionHeightCallout) {
  nav.radalt_bug_ft = 200.0f;
  radalt(543, 150.0f);  // starting below: nothing
  EXPECT_EQ(callouts(), 0);
  radalt(543, 300.0f);
  radalt(543, 199.0f);
  EXPECT_EQ(callouts(), 1);
  EXPECT_EQ(sounds(50)[0], (std::vector<double>{50, 1, 1}));
  radalt(545, 150.0f);  // a second altimeter: still one
  EXPECT_EQ(callouts(), 1);
  ins_avio = 0;  // avionics off and on below the bug: no new call
  radalt(543, 150.0f);
  ins_avio = 1;
  radalt(543, 150.0f);
  EXPECT_EQ(callouts(), 1);
  radalt(544, 400.0f);
  radalt(544, 100.0f);
  EXPECT_EQ(callouts(), 2);
}

TEST_F(OldRadioVarioTest, RoundDialAboveTheScaleAndDigits) {
  nav.radalt_bug_ft = 500.0f;
  radalt(543, 4000.0f);
  ASSERT_EQ(needles().size(), 2u);
  EXPECT_NEAR(needles()[0], 165.0f, 1e-3f);
  EXPECT_NEAR(needles()[1], 165.0f + 2000.0f * 74.0f / 1500.0f, 1e-3f);  // about 263.7
  // The digital one blanks the height at the top of the scale and keeps the decision height.
  radalt(545, 4000.0f);
  const size_t top = rec_.quads_on(350).size();
  radalt(545, 1000.0f);
  EXPECT_GT(rec_.quads_on(350).size(), top);
  // Click and hold the bug knob.
  nav.radalt_bug_ft = 200.0f;
  mouse(49, -42, 1, 1, 0);
  radalt(543, 1000.0f);
  EXPECT_FLOAT_EQ(nav.radalt_bug_ft, 210.0f);
}

TEST_F(OldRadioVarioTest, VariometerNeedleAndTones) {
  *PANEL_settings().tot_ener_audio = 1;
  flt[0].V_msc = 30.0f;
  flt[0].dob_y = 1000.0;
  mnw.miss_time = 50.0f;
  frame(617, [] { OLD_update_totenergy(); });
  // The first call sees no climb: level, -90 degrees; 617 sinks at ratio 1, no climb tone.
  EXPECT_NEAR(needles()[0], -90.0f, 1e-3f);
  EXPECT_EQ(sounds(38).back(), (std::vector<double>{38, 0, 0}));
  EXPECT_EQ(sounds(37).back(), (std::vector<double>{37, 1, 1}));
  frame(616, [] { OLD_update_totenergy(); });
  EXPECT_EQ(sounds(37).back(), (std::vector<double>{37, 0, 0}));
  // A climb of 2 m in 0.05 s: 40 m/s, 7874 ft/min, the needle at the top stop and full climb.
  flt[0].dob_y = 1002.0;
  frame(616, [] { OLD_update_totenergy(); });
  EXPECT_NEAR(needles()[0], 38.0f, 1e-3f);
  EXPECT_EQ(sounds(38).back(), (std::vector<double>{38, 2, 2}));
  // A new flight far away: its first call reads level.
  mnw.miss_time = 0.0f;
  flt[0].dob_y = 5000.0;
  frame(616, [] { OLD_update_totenergy(); });
  EXPECT_NEAR(needles()[0], -90.0f, 1e-3f);
  EXPECT_EQ(sounds(38).back(), (std::vector<double>{38, 0, 0}));
  // Audio off: both silent.
  *PANEL_settings().tot_ener_audio = 0;
  frame(617, [] { OLD_update_totenergy(); });
  EXPECT_EQ(sounds(37).back(), (std::vector<double>{37, 0, 0}));
}

TEST_F(OldRadioVarioTest, StormscopeRemembersStrikesForTwoMinutes) {
  flt[0].dob_x = 0.0;
  flt[0].dob_z = 0.0;
  flt[0].psi = 0.0f;
  static std::vector<std::pair<float, float>> marks;
  OLD_set_string_observer([](int, float x, float y, const std::string& t, int) {
    if (t == "+") marks.push_back({x - OC_OX, y - OC_OY});
  });
  auto strike = [this](float x, float z) {
    ligt.strike_xyz[0][0][0] = x;
    ligt.strike_xyz[0][0][2] = z;
    ligt.strike_stop_time = mnw.totl_time + 0.5f;
    marks.clear();
    frame(620, [] { OLD_update_stormscope(); });
    ligt.strike_stop_time = 0.0f;
    frame(620, [] { OLD_update_stormscope(); });
  };
  // 100 nm dead ahead (north is -z): 25 pixels up at size 1.
  strike(0.0f, -185200.0f);
  ASSERT_FALSE(marks.empty());
  EXPECT_NEAR(marks.back().first, -2.0f, 0.6f);
  EXPECT_NEAR(marks.back().second, 25.0f - 2.0f, 2.6f);
  marks.clear();
  mnw.totl_time += 121.0f;
  frame(620, [] { OLD_update_stormscope(); });
  EXPECT_TRUE(marks.empty());
  OLD_set_string_observer(nullptr);
}

TEST_F(OldRadioVarioTest, ThirtyFirstStrikeReplacesTheOldest) {
  flt[0].dob_x = flt[0].dob_z = 0.0;
  flt[0].psi = 0.0f;
  static int marks;
  OLD_set_string_observer([](int, float, float, const std::string& t, int) {
    if (t == "+") ++marks;
  });
  // 31 strikes one second apart, each 5 nm further east: 1.25 pixels apart on the screen.
  for (int k = 0; k < 31; ++k) {
    ligt.strike_xyz[0][0][0] = 9260.0f * static_cast<float>(k + 1);
    ligt.strike_xyz[0][0][2] = 0.0f;
    ligt.strike_stop_time = mnw.totl_time + 0.5f;
    frame(620, [] { OLD_update_stormscope(); });
    ligt.strike_stop_time = 0.0f;
    frame(620, [] { OLD_update_stormscope(); });
    mnw.totl_time += 1.0f;
  }
  static std::vector<float> xs;
  xs.clear();
  OLD_set_string_observer([](int, float x, float, const std::string& t, int) {
    if (t == "+") xs.push_back(x - OC_OX);
  });
  frame(620, [] { OLD_update_stormscope(); });
  ASSERT_EQ(xs.size(), 30u);
  // The first strike (its "+" drawn from x -0.75) is the one gone; the second starts at 0.5.
  EXPECT_GT(*std::min_element(xs.begin(), xs.end()), -0.5f);
  OLD_set_string_observer([](int, float, float, const std::string& t, int) {
    if (t == "+") ++marks;
  });
  // Without power nothing is drawn and a strike then is never recorded.
  ins_esys = 0;
  ligt.strike_stop_time = mnw.totl_time + 0.5f;
  marks = 0;
  frame(620, [] { OLD_update_stormscope(); });
  EXPECT_EQ(marks, 0);
  OLD_set_string_observer(nullptr);
}

TEST_F(OldRadioVarioTest, PlanetSymbolTurnsWithHeading) {
  flt[0].psi = 90.0f;
  frame(532, [] { OLD_update_planet(); });
  EXPECT_TRUE(rec_.faults().empty());
  const std::vector<panel_quad_struct> q = rec_.quads_on(278);
  ASSERT_EQ(q.size(), 1u);
  // Turned clockwise by 90: the texture's top edge (t = 1) now faces right.
  float tx = 0.0f, ty = 0.0f;
  for (const panel_vertex_struct& v : q[0].v)
    if (v.t == 1.0f) {
      tx += (v.x - OC_OX) / 2.0f;
      ty += (v.y - OC_OY) / 2.0f;
    }
  EXPECT_NEAR(tx, 10.0f, 1e-3f);
  EXPECT_NEAR(ty, 0.0f, 1e-3f);
}

}  // namespace
