// The legacy altimeters, airspeed tapes and vertical-speed dials, read back from the recorder.
#include "panel/legacy/old_air_data.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/acf_struct.h"
#include "core/con_struct.h"
#include "core/flt_struct.h"
#include "core/hl_types.h"
#include "core/mnw_struct.h"
#include "core/msc_struct.h"
#include "core/nav_struct.h"
#include "tests/support/global_guard.h"
#include "tests/support/panel/panel_fixture.h"
#include "tests/support/panel/panel_recorder.h"

namespace {

// Sets global flight, aircraft and navigation state, runs one legacy instrument update per check,
// and asserts on what the recorder captured or on the setting the update changed. The fixture puts
// the instrument at a known origin with power on, and restores the saved state afterwards.
// Recorded calls accumulate, so a test that draws again clears the recorder first.
constexpr float AIR_OX = 250.0f, AIR_OY = 350.0f;

class OldAirDataTest : public ::testing::Test {
 protected:
  global_guard_class guard_;
  // These initialisers copy the globals at construction, before SetUp overwrites them, so TearDown
  // can put the earlier values back.
  veh_struct saved_veh_ = veh[0];
  flt_struct saved_flt_ = flt[0];
  nav_struct saved_nav_ = nav;
  con_struct saved_con_ = con;
  int saved_hot_ = msc.show_hotspots;
  panel_recorder_class rec_;

  void SetUp() override {
    PANELT_aircraft({});
    mnw.win_x = AIR_OX;
    mnw.win_y = AIR_OY;
    mnw.menu_up = -1;
    msc.show_hotspots = 0;
    ins_size = 1.0f;
    ins_avio = ins_esys = 1;
    ins_emer01 = ins_copi01 = 0;
    con.hg_tomil = 33.8639f;
    con.metric_press = 0;
    // Parks the pointer at the window corner with no button down; the slot is at (250, 350), so no
    // knob there reacts until a test moves it.
    PANELT_mouse(0.0f, 0.0f, 0, 0, 0);
  }
  void TearDown() override {
    veh[0] = saved_veh_;
    flt[0] = saved_flt_;
    nav = saved_nav_;
    con = saved_con_;
    msc.show_hotspots = saved_hot_;
    ins_size = 1.0f;
    ins_type = -1;
  }
  // Flips the sign of each recorded rotation so that clockwise reads positive, in drawing order.
  std::vector<float> needles() const {
    std::vector<float> out;
    for (const panel_call_struct& c : rec_.calls_named("rotate")) out.push_back(-c.args[0]);
    return out;
  }
};

TEST_F(OldAirDataTest, ThreeNeedleAltimeter) {
  flt[0].ind_h_ft[0] = 12345.0f;
  ins_type = 534;
  OLD_update_altitude();
  // One turn per 100 000, 10 000 and 1 000 ft, drawn slowest first.
  const std::vector<float> n = needles();
  ASSERT_EQ(n.size(), 3u);
  // 12345 / 100000 x 360 = 44.442; the faster needles are not wrapped to one turn, hence 444.42
  // and 4444.2.
  EXPECT_NEAR(n[0], 44.442f, 1e-3f);
  EXPECT_NEAR(n[1], 444.42f, 1e-2f);
  EXPECT_NEAR(n[2], 4444.2f, 1e-1f);
  for (int t : {539, 540, 541}) {
    SCOPED_TRACE(t);
    rec_.clear();
    ins_type = t;
    OLD_update_altitude();
    EXPECT_TRUE(rec_.prims().empty());
  }
}

TEST_F(OldAirDataTest, RoundVerticalSpeedLaws) {
  struct vvi_case {
    int type;
    float fpm, deflection;
  };
  const vvi_case cases[] = {
      {578, 1000.0f, 60.0f},  {578, 3500.0f, 130.10f}, {578, 9000.0f, 170.0f},
      {578, -1000.0f, -60.0f}, {579, 3500.0f, 130.10f}, {571, 1000.0f, 80.0f},
      {572, 500.0f, 35.0f},   {572, 2000.0f, 110.0f},  {239, 6000.0f, 70.0f},
  };
  for (const vvi_case& c : cases) {
    SCOPED_TRACE(c.type);
    SCOPED_TRACE(c.fpm);
    EXPECT_NEAR(OLD_vvi_deflection(c.type, c.fpm), c.deflection, 0.02f);
  }
  // The needle points left at zero and pins at full scale.
  flt[0].ind_vvi_fpm[0] = 20000.0f;
  ins_type = 578;
  OLD_update_VVI();
  ASSERT_EQ(needles().size(), 1u);
  // Deflection pins at 170 degrees, and the needle's zero lies 90 degrees anticlockwise of up: 170
  // - 90 = 80.
  EXPECT_NEAR(needles()[0], 80.0f, 1e-3f);
}

TEST_F(OldAirDataTest, BaroKnobStepsHoldsAndStops) {
  struct knob_case {
    const char* name;
    float start;
    float mx, my;  // from the origin
    int clicked, delayed;
    float after;
  };
  // A held knob moves 0.1 per second, so this frame time gives 0.005, half of a click's 0.01.
  mnw.prd_FM = 0.05f;
  // Knob at (-47, -55): upper-right raises, lower-left lowers.
  const knob_case cases[] = {
      {"click up", 29.92f, -43, -51, 1, 0, 29.93f},
      {"click down", 29.92f, -51, -59, 1, 0, 29.91f},
      {"held a frame", 29.92f, -43, -51, 0, 1, 29.925f},
      {"stops at 35", 34.999f, -43, -51, 1, 0, 35.0f},
      {"stops at 0", 0.001f, -51, -59, 1, 0, 0.0f},
      {"diagonal", 29.92f, -51, -51, 1, 0, 29.92f},
  };
  for (const knob_case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from its own setting, so the order of the cases does not matter.
    nav.baro_setting_HG[0] = c.start;
    PANELT_mouse(AIR_OX + c.mx, AIR_OY + c.my, c.clicked, 1, c.delayed);
    ins_type = 533;
    OLD_update_altitude();
    EXPECT_NEAR(nav.baro_setting_HG[0], c.after, 1e-4f);
  }
}

TEST_F(OldAirDataTest, GlassAirspeedMarksAndDarkness) {
  veh[0].Vne_kts = 130.0f;
  flt[0].ind_v_kts[0] = 100.0f;
  ins_type = 235;
  OLD_update_airspeed();
  ASSERT_EQ(rec_.calls_named("fillrect").size(), 1u);  // Vne 30 kt above: offset 60, drawn
  // At 2 pixels per knot, 30.5 kt above the present speed is offset 61, just past the last drawn
  // position.
  veh[0].Vne_kts = 130.5f;
  rec_.clear();
  OLD_update_airspeed();
  EXPECT_TRUE(rec_.calls_named("fillrect").empty());
  flt[0].fail_stat[14] = FLT_FAILED;
  rec_.clear();
  OLD_update_airspeed();
  EXPECT_TRUE(rec_.prims().empty());
}

}  // namespace
