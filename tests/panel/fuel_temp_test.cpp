// Fuel gauges, thermometers and the cabin-pressure instruments through the panel recorder: which
// tank each gauge of a pass shows, the needles and digits, the thermometer's unit button, and the
// pressurization knobs with their coupled settings.
#include "panel/fuel_temp.h"

#include <gtest/gtest.h>

#include "aircraft/std_atmosphere.h"
#include "core/wpn_struct.h"
#include "panel/fuel_temp_internal.h"
#include "tests/panel/small_ins_fixture.h"

namespace {

class fuel_temp_test : public small_ins_test {
 protected:
  // Two tanks of 100 and 300 kg holding 25 and 150.
  static void two_tanks() {
    veh_struct& v = veh[0];
    v.num_tanks = 2;
    v.m_fuel_tot = 400.0f;
    v.tank_rat[0] = 0.25f;
    v.tank_rat[1] = 0.75f;
    flt[0].m_fuel[0] = 25.0f;
    flt[0].m_fuel[1] = 150.0f;
  }
};

TEST_F(fuel_temp_test, GaugesOfAPassWalkTanksThenDropTanks) {
  two_tanks();
  struct pass_case {
    const char* name;
    std::vector<bool> drop;
    bool released_first;
    // Per gauge: fraction shown and scale number.
    std::vector<std::pair<float, int>> shown;
  };
  const pass_case cases[] = {
      {"no drop tank", {}, false, {{0.25f, 18}, {0.5f, 19}, {0.25f, 18}, {0.5f, 19}}},
      // Slot 0 a bomb, slot 1 the first drop tank (50 of 200 kg), slot 2 the second (100 kg).
      {"two drop tanks", {false, true, true}, false,
       {{0.25f, 18}, {0.5f, 19}, {0.25f, 21}, {0.5f, 21}, {0.0f, 21}}},
      {"released", {false, true, true}, true, {{0.25f, 18}, {0.5f, 19}, {0.0f, 21}, {0.5f, 21}}},
  };
  for (const pass_case& c : cases) {
    SCOPED_TRACE(c.name);
    veh[0].wpn.clear();
    if (!c.drop.empty()) {
      veh[0].wpn.assign(24, wpn_struct{});
      for (size_t i = 0; i < c.drop.size(); ++i) {
        veh[0].wpn[i].type = c.drop[i] ? 23 : 5;
        veh[0].wpn[i].fuel_warhead_mass_max = 200.0f;
        veh[0].wpn[i].fuel_warhead_mass_now = 50.0f * static_cast<float>(i);
      }
      veh[0].wpn[1].free_flyer = veh[0].wpn[1].action_mode = c.released_first ? 1 : 0;
    }
    int counter = 0;
    for (size_t g = 0; g < c.shown.size(); ++g) {
      SCOPED_TRACE(g);
      update_type(408, &counter);
      // The first tanks carry 0.01 kg of capacity more than their share.
      EXPECT_NEAR(crt_fuel_rat, c.shown[g].first, 1e-3f);
      EXPECT_EQ(crt_fuel_en, c.shown[g].second);
    }
  }
}

TEST_F(fuel_temp_test, TwinGaugeShowsTanksOneAndTwoAndTakesTwoCounts) {
  two_tanks();
  cus_dat_1[410] = -24.0f;
  cus_dat_2[410] = 4.0f;
  struct twin_case {
    float cap0, cap1;
    int power;
    float left, right;
  };
  const twin_case cases[] = {
      {0.25f, 0.75f, 1, 135.0f - 90.0f * 0.25f, -135.0f + 90.0f * 0.5f},
      {0.0f, 0.0f, 1, 90.0f, -90.0f},  // no capacity
      {0.25f, 0.75f, 0, 135.0f, -135.0f},  // unpowered reads empty
  };
  for (const twin_case& c : cases) {
    SCOPED_TRACE(c.cap0);
    rec_.clear();
    veh[0].tank_rat[0] = c.cap0;
    veh[0].tank_rat[1] = c.cap1;
    ins_esys = c.power;
    int counter = 0;
    update_type(410, &counter);
    EXPECT_EQ(counter, 2);
    const std::vector<panel_frame_struct> f = frames(1);
    ASSERT_EQ(f.size(), 2u);
    EXPECT_TRUE(same_direction(f[0].angle, c.left));
    EXPECT_TRUE(same_direction(f[1].angle, c.right));
    EXPECT_NEAR(f[0].x, mnw.win_x - 24.0f, 1e-3f);
    EXPECT_NEAR(f[1].x, mnw.win_x + 24.0f, 1e-3f);
    EXPECT_NEAR(f[0].y, mnw.win_y + 4.0f, 1e-3f);
  }
  // A gauge after the twin shows tank 3.
  veh[0].num_tanks = 3;
  veh[0].tank_rat[2] = 0.5f;
  flt[0].m_fuel[2] = 100.0f;
  int counter = 0;
  update_type(410, &counter);
  update_type(409, &counter);
  EXPECT_EQ(crt_fuel_en, 20);
  EXPECT_NEAR(crt_fuel_rat, 0.5f, 1e-3f);
}

TEST_F(fuel_temp_test, RoundGaugeAndDigitalGauge) {
  two_tanks();
  struct round_case {
    int power;
    bool custom;
    float angle;
  };
  // Tank 1 a quarter full.
  const round_case cases[] = {{1, false, -135.0f + 270.0f * 0.25f}, {0, false, -135.0f},
                              {1, true, 0.0f + 100.0f * 0.25f}};
  for (const round_case& c : cases) {
    SCOPED_TRACE(c.angle);
    rec_.clear();
    ins_esys = c.power;
    veh[0].cus_rnd_use[18] = c.custom;
    veh[0].cus_rnd_lo_val[18] = 0.0f, veh[0].cus_rnd_hi_val[18] = 1.0f;
    veh[0].cus_rnd_lo_ang[18] = 0.0f, veh[0].cus_rnd_hi_ang[18] = 100.0f;
    update_type(409);
    const std::vector<float> a = angles(1);
    ASSERT_EQ(a.size(), 1u);
    EXPECT_NEAR(a[0], c.angle, 0.05f);
  }
  // 411: pounds of tank 1 in six digits: 25 kg = 55.1 lb shows 55.
  rec_.clear();
  ins_esys = 1;
  update_type(411);
  EXPECT_EQ(cells(), (std::vector<int>{14, 14, 14, 14, 5, 5}));
  rec_.clear();
  ins_esys = 0;
  update_type(411);
  EXPECT_TRUE(cells().empty());
}

TEST_F(fuel_temp_test, ThermometerUnitButtonAndDigits) {
  con.lcl_T_cel = -12.7f;
  slot(412);
  struct thermo_case {
    int clicked, power;
    int metric_after;
    std::vector<int> digits;
    int label;  // -1: none
  };
  // -12.7 C is 9.14 F.
  const thermo_case cases[] = {
      {0, 1, 0, {14, 14, 9}, 1},
      {1, 1, 1, {12, 14, 1, 2}, 0},  // the dash, then 12
      {1, 0, 0, {}, -1},              // the button works unpowered; no digits, no label
  };
  for (const thermo_case& c : cases) {
    SCOPED_TRACE(c.metric_after);
    rec_.clear();
    ins_esys = c.power;
    mouse_at(30.0f, 0.0f, c.clicked, c.clicked, 0);
    update_thermo();
    EXPECT_EQ(THERMO_metric_units(), c.metric_after);
    EXPECT_EQ(cells(), c.digits);
    const std::vector<panel_frame_struct> f = frames(0);
    ASSERT_EQ(f.size(), c.label < 0 ? 1u : 2u);
    EXPECT_EQ(f[0].frame, c.clicked ? 3 : 2);  // the button, pressed while held
    if (c.label >= 0) EXPECT_EQ(f[1].frame, c.label);
    next_frame();
  }
}

TEST_F(fuel_temp_test, CabinKnobsCoupleTheSettingsOverFrames) {
  veh[0].max_press_diff = 40000.0f;
  float& cab = *FM_settings().cabin_alt_set_ft;
  float& max = *FM_settings().max_allowable_alt_ft;
  cab = 8000.0f;
  max = 20000.0f;
  // Let the highest altitude settle for 8,000 ft of cabin.
  slot(397);
  for (int k = 0; k < 200; ++k) update_cabin_press();
  const float settled = max;
  // The settled pair keeps the differential: outside pressure = cabin pressure - differential.
  const float rho0 = con.sl_r_met;
  const float p_cab = find_standard_rho(0, cab * 0.3048f) / rho0 * 101325.0f;
  const float p_out = find_standard_rho(0, settled * 0.3048f) / rho0 * 101325.0f;
  EXPECT_NEAR(p_cab - p_out, 40000.0f, 400.0f);
  // Raising the cabin setting (held, 500 ft a second) raises the highest altitude frame by frame.
  float last = max;
  for (int k = 0; k < 5; ++k) {
    mouse_at(8.0f, -11.0f, 0, 1, 1);
    update_cabin_press();
    EXPECT_GT(max, last);
    last = max;
    next_frame();
  }
  EXPECT_NEAR(cab, 8000.0f + 5 * 500.0f * mnw.prd_FM, 1e-2f);
  // Lowering the aircraft altitude lowers the cabin setting.
  slot(640);
  float last_cab = cab;
  for (int k = 0; k < 5; ++k) {
    mouse_at(-8.0f, -27.0f, k == 0, 1, k > 0);
    update_cabin_press();
    EXPECT_LT(cab, last_cab);
    last_cab = cab;
    next_frame();
  }
  // A click on the rate knob changes nothing; held it moves 1,000 fpm a second within 250..2,500.
  slot(398);
  float& rate = *FM_settings().cabin_vvi_set_fpm;
  rate = 500.0f;
  mouse_at(10.0f, 10.0f, 1, 1, 0);
  update_cabin_press();
  EXPECT_EQ(rate, 500.0f);
  mouse_at(10.0f, 10.0f, 0, 1, 1);
  update_cabin_press();
  EXPECT_NEAR(rate, 550.0f, 1e-3f);
  rate = 260.0f;
  mouse_at(-10.0f, -10.0f, 0, 1, 1);
  update_cabin_press();
  EXPECT_EQ(rate, 250.0f);
  EXPECT_EQ(mnw.cursor_type, 4);
}

TEST_F(fuel_temp_test, CabinIndicatorLaws) {
  struct law_case {
    float value;
    float expect;
  };
  const law_case combo[] = {{10000.0f, 10.0f * std::pow(10.0f, 1.06f)}, {0.0f, 0.0f},
                            {-500.0f, 0.0f}, {1000.0f, 10.0f}};
  for (const law_case& c : combo) {
    SCOPED_TRACE(c.value);
    EXPECT_NEAR(CABIN_combo_needle(c.value), c.expect, 0.01f);
  }
  EXPECT_NEAR(CABIN_combo_needle(10000.0f), 115.0f, 0.2f);
  EXPECT_EQ(CABIN_combo_setting(10000.0f), 330.0f);
  EXPECT_NEAR(CABIN_combo_setting(5000.0f), 165.0f, 1e-3f);
  const law_case vvi[] = {{-4000.0f, -245.0f}, {0.0f, -90.0f}, {4000.0f, 65.0f},
                          {1000.0f, 170.0f * std::pow(0.25f, 0.6f) - 90.0f}};
  for (const law_case& c : vvi) {
    SCOPED_TRACE(c.value);
    EXPECT_NEAR(CABIN_vvi_angle(c.value), c.expect, 0.01f);
  }
  float ten = 0.0f, one = 0.0f;
  CABIN_alt_hands(2500.0f, &ten, &one);
  EXPECT_NEAR(ten, 90.0f, 1e-3f);   // a quarter turn per 2,500 ft
  EXPECT_NEAR(one, 900.0f, 1e-2f);  // two and a half turns
  // Drawn: 401 at 10,000 ft of cabin and a 10,000 ft setting.
  *FM_settings().cabin_alt_act_ft = 10000.0f;
  *FM_settings().cabin_alt_set_ft = 10000.0f;
  update_type(401);
  const std::vector<float> a = angles(1);
  ASSERT_EQ(a.size(), 2u);
  EXPECT_NEAR(a[0], 114.8f, 0.5f);
  EXPECT_TRUE(same_direction(a[1], 330.0f));
}

}  // namespace
