// The weights tab of the weight window: the fuel total shared out over the tanks, every limit
// held each frame whether its slider shows or not, the colours of an overloaded or badly
// balanced aircraft, the rocket-assist time from its mass, the sling line in feet, and the
// endurance by engine kind.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "sim/windows/windows.h"
#include "tests/sim/win_fixture.h"

namespace win_weight_test {

constexpr float kSliderX = 110.0f, kSliderDx = 750.0f;

class WinWeight : public win_fixture::WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    open_window(6, 0.0f, 59.0f, 1024.0f, 650.0f);
    stg.wgtW_tab = 0;
    veh_struct& v = veh[0];
    v.m_empty = 500.0f;
    v.m_max = 1000.0f;
    v.m_fuel_tot = 300.0f;
    v.num_tanks = 3;
    v.tank_rat[0] = 0.5f, v.tank_rat[1] = 0.3f, v.tank_rat[2] = 0.2f;
    v.cgZ_fwd = -0.2f, v.cgZ_aft = 0.3f;
  }
  // The mouse x on a slider of range 0..1.5 m_max that sets `kg`.
  static float x_for(float kg) { return kSliderX + kSliderDx * kg / (1.5f * veh[0].m_max); }
  static std::string pounds(float kg) {
    return std::to_string(static_cast<int>(std::trunc(kg * con.kgstolbs)));
  }
  // Whether a slider track is drawn at height y.
  static bool slider_at(float y) { return !quads_at(UI_bar_rect(UI_BAR_STYLES[6]), y).empty(); }
  // The tint of the slider fill drawn at height y (the fill sits 5 above the track), -1 for none.
  static int fill_colour(float y) {
    const auto q = quads_at(UI_bar_rect(UI_BAR_STYLES[7]), y + 5.0f);
    return q.empty() ? -1 : q.front().col;
  }
  static float m_jato_max() {
    const veh_struct& v = veh[0];
    return v.jato_dur * v.jato_thrust * v.jato_sfc / 3600.0f / con.g;
  }
};

TEST_F(WinWeight, FuelTotalIsSharedOverTheTanksAndATankAloneMovesOnlyItself) {
  flt[0].m_fuel[0] = flt[0].m_fuel[1] = flt[0].m_fuel[2] = 10.0f;
  // Dragged past the end of the total's slider, which reaches 1.5 times the maximum mass.
  frame(manage_wgt, kSliderX + kSliderDx + 9.0f, 410.0f, true);
  EXPECT_FLOAT_EQ(flt[0].m_fuel[0], 150.0f);
  EXPECT_FLOAT_EQ(flt[0].m_fuel[1], 90.0f);
  EXPECT_FLOAT_EQ(flt[0].m_fuel[2], 60.0f);
  frame(manage_wgt);
  ASSERT_NE(text(pounds(300.0f)), nullptr) << "the total slider shows 300 kg";
  EXPECT_FLOAT_EQ(text(pounds(300.0f))->y, 420.0f);

  // Tank 2 alone: the total still shows the old sum in this frame, the new one in the next.
  frame(manage_wgt, x_for(50.0f), 310.0f, true);
  EXPECT_FLOAT_EQ(flt[0].m_fuel[0], 150.0f);
  EXPECT_NEAR(flt[0].m_fuel[1], 50.0f, 0.01f);
  EXPECT_FLOAT_EQ(flt[0].m_fuel[2], 60.0f);
  EXPECT_NE(text(pounds(300.0f)), nullptr);
  frame(manage_wgt);
  EXPECT_NE(text(pounds(150.0f + flt[0].m_fuel[1] + 60.0f)), nullptr);
}

TEST_F(WinWeight, LimitsHoldEveryFrameWhetherTheirSliderShowsOrNot) {
  veh[0].num_tanks = 1;
  flt[0].m_fuel[0] = 400.0f;  // as a situation file may hold it
  flt[0].m_fuel[1] = 200.0f;
  flt[0].m_fuel[2] = -5.0f;
  veh[0].m_jettison = 0.0f;
  flt[0].m_jettison = 40.0f;
  frame(manage_wgt);
  EXPECT_FLOAT_EQ(flt[0].m_fuel[0], 150.0f);
  EXPECT_FLOAT_EQ(flt[0].m_fuel[1], 90.0f);
  EXPECT_FLOAT_EQ(flt[0].m_fuel[2], 0.0f);
  EXPECT_FLOAT_EQ(flt[0].m_jettison, 0.0f);
  EXPECT_TRUE(slider_at(360.0f));
  EXPECT_FALSE(slider_at(310.0f));
  EXPECT_FALSE(slider_at(260.0f));
  EXPECT_FALSE(slider_at(160.0f)) << "no jettison slider without a jettisonable load";
}

TEST_F(WinWeight, ColoursOfWeightAndBalance) {
  struct row {
    float payload, cg;
    int total_col, balance_col;
  } rows[] = {
      {100.0f, 0.0f, 44, 44},   // within every limit, at the default
      {600.0f, 0.0f, 51, 44},   // 1100 kg over a 1000 kg maximum
      {100.0f, 0.1f, 44, 52},   // aft of the default, within the aft limit
      {100.0f, 0.31f, 44, 51},  // aft of the aft limit
      {100.0f, -0.1f, 44, 44},  // forward, within the limit
      {100.0f, -0.25f, 44, 51}, // forward of the forward limit
  };
  for (const row& r : rows) {
    SCOPED_TRACE(std::to_string(r.payload) + " kg, cg " + std::to_string(r.cg));
    flt[0].m_fixed = r.payload;
    flt[0].cgz_ref_to_default = r.cg;
    veh[0].average_MAC_acf = 0.4f;  // the slider runs 0.1 past both limits
    frame(manage_wgt);
    EXPECT_FLOAT_EQ(flt[0].m_total, 500.0f + r.payload);
    EXPECT_EQ(fill_colour(110.0f), r.total_col);
    EXPECT_EQ(fill_colour(60.0f), r.total_col);
    EXPECT_EQ(fill_colour(560.0f), r.balance_col);
  }
}

TEST_F(WinWeight, BrokenAircraftWithoutMaximumDrawsAndClamps) {
  veh[0].m_max = 0.0f;
  flt[0].m_fuel[0] = 30.0f;
  frame(manage_wgt, 500.0f, 410.0f, true);
  EXPECT_TRUE(std::isfinite(flt[0].m_fuel[0]));
  EXPECT_GE(flt[0].m_fuel[0], 0.0f);
  EXPECT_LE(flt[0].m_fuel[0], 150.0f);
  EXPECT_TRUE(std::isfinite(flt[0].m_total));
}

TEST_F(WinWeight, RocketAssistTimeFollowsItsMass) {
  veh_struct& v = veh[0];
  v.jato_dur = 10.0f;
  v.jato_sfc = 10.0f;
  v.jato_thrust = 3600.0f * con.g * 20.0f / (v.jato_dur * v.jato_sfc);  // 20 kg in all
  ASSERT_NEAR(m_jato_max(), 20.0f, 1e-3f);
  flt[0].jato_left = 10.0f;
  frame(manage_wgt);
  EXPECT_NEAR(flt[0].jato_left, 10.0f, 1e-4f);
  EXPECT_TRUE(slider_at(210.0f));
  EXPECT_NEAR(flt[0].m_total, 500.0f + 20.0f, 1e-3f);

  frame(manage_wgt, x_for(10.0f), 210.0f, true);
  EXPECT_NEAR(flt[0].jato_left, 5.0f, 0.01f);

  // Dragged beyond the units' full load: held at full.
  frame(manage_wgt, x_for(900.0f), 210.0f, true);
  EXPECT_NEAR(flt[0].jato_left, 10.0f, 1e-4f);

  // Too little propellant to edit: no slider.
  v.jato_thrust *= 0.1f / 20.0f * 0.9f;
  frame(manage_wgt);
  EXPECT_FALSE(slider_at(210.0f));

  // No units at all: the interpolation over an empty range gives half the burn time.
  v.jato_thrust = 0.0f;
  flt[0].jato_left = 3.0f;
  frame(manage_wgt);
  EXPECT_FLOAT_EQ(flt[0].jato_left, 5.0f);
}

TEST_F(WinWeight, SlingLineIsEditedInFeetAndStoredInMetres) {
  frame(manage_wgt);
  const size_t without = win_fixture::numbers().size();
  veh[0].jett_is_slung = 1;
  veh[0].m_jettison = 50.0f;
  struct row {
    float metres, expect_metres;
  } rows[] = {{1.0f, 5.0f * 0.3048f}, {30.0f, 30.0f}, {200.0f, 500.0f * 0.3048f}};
  for (const row& r : rows) {
    SCOPED_TRACE(r.metres);
    flt[0].jett_len = r.metres;
    frame(manage_wgt);
    EXPECT_NEAR(flt[0].jett_len, r.expect_metres, 1e-3f);
    EXPECT_GT(win_fixture::numbers().size(), without) << "the sling field is drawn";
  }
}

TEST_F(WinWeight, EnduranceInHoursByEngineKind) {
  struct row {
    const char* what;
    int engines;
    int type;
    float burner_inc;
    float per_engine_kg_per_hour;  // 0: nothing burns
  } rows[] = {
      {"electric", 1, 3, 0.0f, 0.0f},
      {"piston propeller", 1, 0, 0.0f, 2e-8f * 100000.0f * 0.65f * 3600.0f},
      {"turboprop", 2, 2, 0.0f, 2e-8f * 100000.0f * 0.65f * 3600.0f},
      {"jet", 1, 4, 0.0f, 2e-8f * 50000.0f * 0.2625f * 3600.0f},
      {"jet with afterburner", 1, 5, 2.0f, 3.0f * 2e-8f * 50000.0f * 0.2625f * 3600.0f},
      {"rocket", 1, 6, 0.0f, 2e-8f * 400.0f * 3600.0f},
      {"no engines", 0, 0, 0.0f, 0.0f},
      {"type 9", 1, 9, 0.0f, 0.0f},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.what);
    clear_acf(0);
    clear_flt(0);
    veh_struct& v = veh[0];
    v.num_engines = r.engines;
    for (int e = 0; e < 8; ++e) {
      v.engn[e].engn_type = r.type;
      v.SFC_max[e] = 2e-8f;
    }
    v.power_max = 100000.0f;
    v.thrust_max = 50000.0f;
    v.burner_inc = r.burner_inc;
    v.rock_max_opt = 400.0f;
    flt[0].m_fuel[0] = 100.0f, flt[0].m_fuel[1] = 20.0f, flt[0].m_fuel[2] = 30.0f;
    const float hours = util_hours_fuel();
    if (r.per_engine_kg_per_hour == 0.0f)
      EXPECT_FLOAT_EQ(hours, 999.9f);
    else
      EXPECT_NEAR(hours, 150.0f / (r.per_engine_kg_per_hour * r.engines), 1e-3f * hours);
  }
}

}  // namespace win_weight_test
