// The legacy loop's own small instruments, read back from the panel recorder.
#include "panel/legacy/old_loop_instruments.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/acf_struct.h"
#include "core/flt_struct.h"
#include "core/hl_types.h"
#include "core/mnw_struct.h"
#include "core/msc_struct.h"
#include "core/nav_struct.h"
#include "tests/support/global_guard.h"
#include "tests/support/panel/panel_fixture.h"
#include "tests/support/panel/panel_recorder.h"

namespace {

// Drives the clock, g meter, suction, turn, airspeed trend, water and mute-button updates one at a
// time and checks what each draws or changes. A test writes the simulator globals, sets ins_type,
// calls the update function, then reads the recorder or the global that a click should alter. The
// recorder accumulates calls, so tests that draw repeatedly clear it before each measured call.
constexpr float LOOP_OX = 200.0f, LOOP_OY = 300.0f;

class OldLoopInstrumentsTest : public ::testing::Test {
 protected:
  global_guard_class guard_;
  // Member initialisers run before SetUp, so these copies hold the state from before
  // PANELT_aircraft and the test's own writes.
  veh_struct saved_veh_ = veh[0];
  flt_struct saved_flt_ = flt[0];
  nav_struct saved_nav_ = nav;
  int saved_hot_ = msc.show_hotspots;
  panel_recorder_class rec_;

  void SetUp() override {
    PANELT_aircraft({});
    mnw.win_x = LOOP_OX;
    mnw.win_y = LOOP_OY;
    mnw.menu_up = -1;
    msc.show_hotspots = 0;
    ins_size = 1.0f;
    ins_esys = 1;
    ins_emer01 = 0;
    // Parks the mouse unpressed and away from the instrument, so only a test that places its own
    // click can trigger one.
    PANELT_mouse(0.0f, 0.0f, 0, 0, 0);
  }
  void TearDown() override {
    veh[0] = saved_veh_;
    flt[0] = saved_flt_;
    nav = saved_nav_;
    msc.show_hotspots = saved_hot_;
    ins_size = 1.0f;
    ins_type = -1;
  }
  // Returns needle angles in drawing order, with the sign of each recorded rotation reversed.
  // Angles are not wrapped, so values above 360 can appear.
  std::vector<float> needles() const {
    std::vector<float> out;
    for (const panel_call_struct& c : rec_.calls_named("rotate")) out.push_back(-c.args[0]);
    return out;
  }
};

TEST_F(OldLoopInstrumentsTest, ClockHandsAndThirtyDayCalendar) {
  mnw.locl_time = 13 * 3600 + 45 * 60 + 30;
  ins_type = 166;
  OLD_update_clock();
  const std::vector<float> n = needles();
  ASSERT_EQ(n.size(), 3u);
  // At 13:45:30 the hour hand stands at 13.7583 x 30 = 412.75 degrees, the minute hand at 45.5 x 6
  // = 273 and the second hand at 30 x 6 = 180.
  EXPECT_NEAR(n[0], 412.75f, 1e-3f);
  EXPECT_NEAR(n[1], 273.0f, 1e-3f);
  EXPECT_NEAR(n[2], 180.0f, 1e-3f);

  struct date_case {
    int day;
    std::string shown;  // month, day, hours, minutes
  };
  // Days count from zero in months of 30: day 59 is 1 x 30 + 29, shown as month 02 day 30, and day
  // 364 is 12 x 30 + 4, shown as month 13 day 05.
  const date_case cases[] = {{0, "01011345"}, {59, "02301345"}, {364, "13051345"}};
  for (const date_case& c : cases) {
    SCOPED_TRACE(c.day);
    mnw.locl_date_jan1 = c.day;
    ins_type = 172;
    rec_.clear();
    OLD_update_clock();
    // Font 114: cells of 6 x 11 from (1, 261), 21 a row; digits are cells 1..10.
    std::string digits;
    for (const panel_quad_struct& q : rec_.quads_on(350)) {
      float s0 = 1e9f, t0 = 1e9f;
      for (const panel_vertex_struct& v : q.v) {
        s0 = std::min(s0, v.s * 512.0f);
        t0 = std::min(t0, v.t * 512.0f);
      }
      // The smallest s and t give the cell's corner whatever the vertex order, and rounding
      // absorbs float error. A corner at s = 25 in the top row is cell 4, the digit 3.
      const int cell = static_cast<int>(std::lround((s0 - 1.0f) / 6.0f)) +
                       21 * static_cast<int>(std::lround((t0 - 261.0f) / 11.0f));
      if (cell >= 1 && cell <= 10) digits += static_cast<char>('0' + cell - 1);
    }
    EXPECT_EQ(digits, c.shown);
    EXPECT_TRUE(rec_.faults().empty());
  }
}

TEST_F(OldLoopInstrumentsTest, NeedleLaws) {
  struct law_case {
    const char* name;
    int type;
    float value;
    float angle;
  };
  // The g needle moves 17 degrees per g from -90; the vacuum needle sweeps 225 degrees from -180
  // to 45.
  const law_case cases[] = {{"1 g", 614, 1.0f, -73.0f},       {"0 g", 614, 0.0f, -90.0f},
                            {"full vacuum", 624, 1.0f, 45.0f}, {"no vacuum", 624, 0.0f, -180.0f},
                            {"turn level", 546, 0.0f, 90.0f},  {"turn needle", 547, 3.0f, 3.0f}};
  for (const law_case& c : cases) {
    SCOPED_TRACE(c.name);
    // Every source gets the same value, so ins_type and the function called decide which law is
    // measured.
    flt[0].g_nrml = c.value;
    flt[0].vacuum[0] = c.value;
    flt[0].ind_TR_roll_deg[0] = c.value;
    flt[0].ind_TR_hdng_deg[0] = c.value;
    ins_type = c.type;
    rec_.clear();
    if (c.type == 614) OLD_update_gmeter();
    if (c.type == 624) OLD_update_suction();
    if (c.type == 546 || c.type == 547) OLD_update_turn();
    const std::vector<float> n = needles();
    // Stops the test before n[0] could read an empty vector.
    ASSERT_EQ(n.size(), 1u);
    EXPECT_NEAR(n[0], c.angle, 1e-3f);
  }
}

TEST_F(OldLoopInstrumentsTest, TrendVectorIsLimited) {
  mnw.prd_FM = 0.05f;
  flt[0].ind_v_kts[0] = 100.0f;
  ins_type = 247;
  // The rate comes from the change since the previous call, so this call sets the baseline, and
  // the cases below depend on their order.
  OLD_update_asi_trend();  // starts from the current speed
  struct trend_case {
    float kt;
    float len;
  };
  // +20 kt/s would be 80 px: held at 62. +1 kt/s: 4 px. Steady: 0.
  const trend_case cases[] = {{101.0f, 62.0f}, {101.05f, 4.0f}, {101.05f, 0.0f}, {0.0f, -62.0f}};
  for (const trend_case& c : cases) {
    SCOPED_TRACE(c.kt);
    flt[0].ind_v_kts[0] = c.kt;
    rec_.clear();
    OLD_update_asi_trend();
    const std::vector<panel_call_struct> lines = rec_.calls_named("line");
    ASSERT_EQ(lines.size(), 2u);
    // Lines are placed about the origin.
    EXPECT_NEAR(lines[0].args[5], c.len, 0.05f);
    // The second line keeps its 8 px width even when the trend is zero.
    EXPECT_NEAR(lines[1].args[4] - lines[1].args[2], 8.0f, 1e-4f);
  }
}

TEST_F(OldLoopInstrumentsTest, WaterLightsCountTheLoad) {
  struct water_case {
    float cap, load;
    int esys;
    size_t lights;
  };
  // Half a load lights five of nine. Zero capacity lights none despite the load, and a huge load
  // stays at nine.
  const water_case cases[] = {{100.0f, 100.0f, 1, 9}, {100.0f, 50.0f, 1, 5}, {100.0f, 0.0f, 1, 0},
                              {0.0f, 50.0f, 1, 0},    {100.0f, 100.0f, 0, 0}, {100.0f, 1e30f, 1, 9}};
  for (const water_case& c : cases) {
    SCOPED_TRACE(c.load);
    SCOPED_TRACE(c.cap);
    veh[0].m_jettison = c.cap;
    flt[0].m_jettison = c.load;
    ins_esys = c.esys;
    ins_type = 623;
    rec_.clear();
    OLD_update_water();
    EXPECT_EQ(rec_.prims().size(), c.lights);
  }
}

TEST_F(OldLoopInstrumentsTest, BeaconMuteBoxEdges) {
  struct click_case {
    float dx;
    int menu;
    int silenced;
  };
  // The box includes its edge at 10 px and excludes 11; an open menu blocks even a centred click.
  const click_case cases[] = {{0.0f, -1, 1}, {10.0f, -1, 1}, {11.0f, -1, 0}, {0.0f, 2, 0}};
  for (const click_case& c : cases) {
    SCOPED_TRACE(c.dx);
    // Switched back on for each case, because a successful click leaves it at 0.
    nav.marker_audio_working = 1;
    mnw.menu_up = c.menu;
    PANELT_mouse(LOOP_OX + c.dx, LOOP_OY, 1, 1, 0);
    ins_type = 73;
    OLD_update_mute_button();
    EXPECT_EQ(nav.marker_audio_working, c.silenced ? 0 : 1);
  }
}

}  // namespace
