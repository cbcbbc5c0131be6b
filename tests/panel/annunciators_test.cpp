// The annunciator lamps with the world step that sets their codes: the master caution's flash,
// the acknowledge click and its re-arming, the lamp test button, the per-engine lamps and a dark
// bus.
#include <gtest/gtest.h>

#include <vector>

#include "core/flt_struct.h"
#include "core/nav_struct.h"
#include "flightmodel/state/fm_settings.h"
#include "flightmodel/world/world_flight.h"
#include "panel/annunciators.h"
#include "panel/panel_loop.h"
#include "tests/panel/panel_draw_fixture.h"

namespace {

class AnnunciatorTest : public panel_draw_test {
 protected:
  void SetUp() override {
    panel_draw_test::SetUp();
    FM_reset_settings();
    WORLD_reset_flight_state();
    saved_nav_ = nav;
    nav = nav_struct{};
    healthy_aircraft();
    mnw.menu_up = -1;
    mnw.totl_time = 100.0f;
    mnw.prd_FM = 0.05f;
    is_3dc = 0;
    ins_esys = 1;
    layer(0, 128, 32, 128, 32);  // dark and lit, 64 x 32 each
    PANELT_mouse(0, 0, 0, 0, 0);
  }
  void TearDown() override {
    nav = saved_nav_;
    FM_reset_settings();
    WORLD_reset_flight_state();
    is_3dc = 0;
    PANELT_mouse(0, 0, 0, 0, 0);
    panel_draw_test::TearDown();
  }
  // A single-engine aircraft with nothing to annunciate: vacuum, hydraulics, fuel, oil, a running
  // generator and an inverter on.
  static void healthy_aircraft() {
    veh_struct& v = veh[0];
    v.num_engines = 1;
    v.max_FUELP = 10.0f;
    v.max_OILP = 10.0f;
    v.m_fuel_tot = 100.0f;
    v.RSC_redline_ENGN = 300.0f;
    flt_struct& f = flt[0];
    f.vacuum[0] = f.vacuum[1] = 1.0f;
    f.hyd_press[0] = f.hyd_press[1] = 1.0f;
    f.m_fuel_total = 80.0f;
    f.m_fuel[0] = 80.0f;
    for (flt_engn_struct& e : f.engn) {
      e.FUELP = e.OILP = 5.0f;
      e.gen_amp = 10.0f;
      e.tacrad_ENGN = 250.0f;
      e.N1 = 50.0f;
      e.prop_mode = 1;
    }
    const fm_settings_struct& s = FM_settings();
    for (int e = 0; e < 8; ++e) s.generator[e] = 1;
    s.inverter[0] = 1;
    *s.master_caution_working = *s.master_warning_working = *s.master_accept__working = 1;
  }
  // One world step, then the frame's clock moves on a flight-model period.
  static void world_step() {
    WORLD_flight_annunciators();
    mnw.totl_time += mnw.prd_FM;
  }
  // The frame the slot's lamp shows, -1 when nothing is drawn.
  int lamp(int type, int en = 0) {
    ins_type = type;
    rec_.clear();
    update_annunciator(en);
    EXPECT_TRUE(rec_.faults().empty());
    const auto f = rec_.frames_of(5, 0);
    if (f.empty()) return -1;
    EXPECT_EQ(f.size(), 1u);
    return f[0].frame;
  }
  static void mouse_on_lamp(int clicked, int held) {
    PANELT_mouse(mnw.win_x, mnw.win_y, clicked, held, 0);
  }
  nav_struct saved_nav_;
};

TEST_F(AnnunciatorTest, MasterCautionFlashesWithTheClock) {
  struct flash_case {
    float t;
    int code;
    int frame;
  };
  // round(2.5 t), halves away from zero: odd lit, even dark (0.5 and 2.5 go up, to 1 and 3).
  const flash_case cases[] = {{0.4f, 1, 1}, {0.8f, 1, 0}, {0.2f, 1, 1},
                              {1.0f, 1, 1}, {0.6f, 1, 0}, {0.4f, 0, 0}};
  for (const flash_case& c : cases) {
    SCOPED_TRACE(c.t);
    mnw.totl_time = c.t;
    FM_settings().ann_code[0] = c.code;
    EXPECT_EQ(lamp(377), c.frame);
  }
}

TEST_F(AnnunciatorTest, AClickSilencesTheMasterUntilTheConditionHasGone) {
  veh[0].m_fuel_tot = 100.0f;
  flt[0].m_fuel_total = 5.0f;  // low fuel: a caution
  world_step();
  EXPECT_EQ(FM_settings().ann_code[0], 1);
  // The caution is held while the condition lasts; a click on the warning lamp, unlit, and on the
  // caution lamp acknowledge them.
  mouse_on_lamp(1, 1);
  lamp(377);
  lamp(378);
  EXPECT_EQ(*FM_settings().master_caution_working, 0);
  EXPECT_EQ(*FM_settings().master_warning_working, 0);
  mouse_on_lamp(0, 0);
  for (int k = 0; k < 5; ++k) {
    world_step();
    EXPECT_EQ(FM_settings().ann_code[0], 0) << k;
    EXPECT_EQ(lamp(377), 0);
  }
  // The condition ends: two periods later the flag is re-armed and the next caution lights.
  flt[0].m_fuel_total = 80.0f;
  for (int k = 0; k < 3; ++k) world_step();
  EXPECT_EQ(*FM_settings().master_caution_working, 1);
  flt[0].vacuum[0] = 0.0f;
  world_step();
  EXPECT_EQ(FM_settings().ann_code[0], 1);
  // Whatever the flash phase, the code is back.
  mnw.totl_time = 200.4f;
  EXPECT_EQ(lamp(377), 1);
}

TEST_F(AnnunciatorTest, AClickAcknowledgesEvenWithoutPower) {
  ins_esys = 0;
  for (int type : {377, 378, 379}) {
    SCOPED_TRACE(type);
    const fm_settings_struct& s = FM_settings();
    *s.master_caution_working = *s.master_warning_working = *s.master_accept__working = 1;
    mouse_on_lamp(1, 1);
    EXPECT_EQ(lamp(type), -1);
    EXPECT_EQ(*s.master_caution_working, type == 377 ? 0 : 1);
    EXPECT_EQ(*s.master_warning_working, type == 378 ? 0 : 1);
    EXPECT_EQ(*s.master_accept__working, type == 379 ? 0 : 1);
  }
  // Off the lamp, nothing.
  *FM_settings().master_caution_working = 1;
  PANELT_mouse(mnw.win_x + 16.0f, mnw.win_y, 1, 1, 0);
  lamp(377);
  EXPECT_EQ(*FM_settings().master_caution_working, 1);
}

TEST_F(AnnunciatorTest, HoldingTheTestButtonLightsEveryLamp) {
  const std::vector<int> single = {377, 378, 379, 380, 381, 382, 383, 384, 385, 386};
  const std::vector<int> per_engine = {387, 388, 389, 390, 391, 392, 393, 394, 633};
  world_step();
  for (int t : per_engine) EXPECT_EQ(lamp(t, 0), 0) << t;
  // Held: the button shows pressed and the test runs from the next world step.
  mouse_on_lamp(1, 1);
  EXPECT_EQ(lamp(376), 1);
  EXPECT_FLOAT_EQ(*FM_settings().annunciator_test_timeout, mnw.totl_time + 0.1f);
  world_step();
  mnw.totl_time = 300.4f;  // the caution's lit phase
  for (int t : single) EXPECT_EQ(lamp(t), 1) << t;
  for (int t : per_engine)
    for (int en = 0; en < 9; ++en) EXPECT_EQ(lamp(t, en), 1) << t << " engine " << en;
  // Released: the test holds for two flight-model periods, then ends.
  mnw.totl_time = 100.2f;
  mouse_on_lamp(0, 0);
  EXPECT_EQ(lamp(376), 0);
  const float timeout = *FM_settings().annunciator_test_timeout;
  mnw.totl_time = timeout - 0.01f;
  WORLD_flight_annunciators();
  EXPECT_EQ(FM_settings().ann_code[11], 511);
  mnw.totl_time = timeout;
  WORLD_flight_annunciators();
  EXPECT_EQ(lamp(390), 0);
  EXPECT_EQ(lamp(381), 0);
}

TEST_F(AnnunciatorTest, ADarkBusShowsNoLampEvenInTheTest) {
  ins_esys = 0;
  mouse_on_lamp(1, 1);
  EXPECT_EQ(lamp(376), 1);  // the button itself still works
  world_step();
  EXPECT_EQ(FM_settings().ann_code[5], 511);
  mouse_on_lamp(0, 0);
  for (int t : {377, 381, 384, 390, 633}) EXPECT_EQ(lamp(t), -1) << t;
}

TEST_F(AnnunciatorTest, PerEngineLampsShowTheirEnginesBit) {
  struct engine_case {
    int code;  // value of code 11, low oil pressure
    int en;
    int frame;
  };
  // Engine 1's lamp lights with the bit of value 2; engines outside 0..8 never.
  const engine_case cases[] = {{2, 1, 1}, {2, 0, 0}, {1, 0, 1}, {256, 8, 1},
                               {511, 9, 0}, {511, -1, 0}, {0, 1, 0}};
  for (const engine_case& c : cases) {
    SCOPED_TRACE(c.en);
    FM_settings().ann_code[11] = c.code;
    EXPECT_EQ(lamp(390, c.en), c.frame);
  }
  // Unknown types draw nothing.
  FM_settings().ann_code[0] = 1;
  EXPECT_EQ(lamp(395), -1);
}

TEST_F(AnnunciatorTest, OilPressureFromTheWorldStepOnATwin) {
  // Engine 1 of a twin loses oil pressure: the world step sets bit 2 of code 11. Three such lamps
  // on a twin are handed engines 0, 1, 0 by the panel loop: dark, lit, dark.
  veh[0].num_engines = 2;
  flt[0].engn[1].OILP = 1.0f;
  world_step();
  EXPECT_EQ(FM_settings().ann_code[11], 2);
  std::vector<int> frames;
  for (int en : {0, 1, 0}) frames.push_back(lamp(390, en));
  EXPECT_EQ(frames, (std::vector<int>{0, 1, 0}));
}

}  // namespace
