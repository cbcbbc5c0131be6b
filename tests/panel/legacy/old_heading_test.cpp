// The legacy directional gyros, HSIs and heading-bug knob, read back from the recorder.
#include "panel/legacy/old_heading.h"

#include <gtest/gtest.h>

#include <cmath>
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

constexpr float HDG_OX = 220.0f, HDG_OY = 330.0f;

class OldHeadingTest : public ::testing::Test {
 protected:
  global_guard_class guard_;
  flt_struct saved_flt_ = flt[0];
  nav_struct saved_nav_ = nav;
  int saved_hot_ = msc.show_hotspots;
  panel_recorder_class rec_;

  void SetUp() override {
    mnw.win_x = HDG_OX;
    mnw.win_y = HDG_OY;
    mnw.menu_up = -1;
    mnw.prd_FM = 0.05f;
    msc.show_hotspots = 0;
    ins_size = 1.0f;
    ins_avio = ins_esys = 1;
    ins_emer01 = ins_copi01 = 0;
    std::fill(std::begin(flt[0].fail_stat), std::end(flt[0].fail_stat), 0);
    PANELT_mouse(0.0f, 0.0f, 0, 0, 0);
  }
  void TearDown() override {
    flt[0] = saved_flt_;
    nav = saved_nav_;
    msc.show_hotspots = saved_hot_;
    ins_size = 1.0f;
    ins_type = -1;
  }
};

TEST_F(OldHeadingTest, HeadingBugKnob) {
  struct bug_case {
    const char* name;
    float start;
    float mx, my;
    int clicked, delayed, frames;
    float after;
  };
  const bug_case cases[] = {
      {"click down through north", 0.0f, -4, -4, 1, 0, 1, 359.0f},
      {"click up", 10.0f, 4, 4, 1, 0, 1, 11.0f},
      // 40 frames of 0.05 s: two seconds at 30 deg/s.
      {"held two seconds", 100.0f, 4, 4, 0, 1, 40, 160.0f},
      {"diagonal", 10.0f, 4, -4, 1, 0, 1, 10.0f},
      {"outside", 10.0f, 11, 11, 1, 0, 1, 10.0f},
      {"broken setting", NAN, 0, 20, 0, 0, 1, 0.0f},
  };
  for (const bug_case& c : cases) {
    SCOPED_TRACE(c.name);
    nav.hdg_hold_mag[0] = c.start;
    PANELT_mouse(HDG_OX + c.mx, HDG_OY + c.my, c.clicked, 1, c.delayed);
    ins_type = 129;
    for (int f = 0; f < c.frames; ++f) OLD_update_heading_bug();
    EXPECT_NEAR(nav.hdg_hold_mag[0], c.after, 1e-3f);
  }
}

TEST_F(OldHeadingTest, CourseKnobFollowsTheSelector) {
  struct sel_case {
    int sel;
    int receiver;
  };
  // GPS reads receiver 4; a selector a plug-in broke reads NAV1.
  const sel_case cases[] = {{0, 0}, {1, 1}, {2, 4}, {7, 0}, {-3, 0}};
  for (const sel_case& c : cases) {
    SCOPED_TRACE(c.sel);
    for (auto& r : nav.OBS_mag) r[0] = 100.0f;
    nav.HSIsel[0] = c.sel;
    // The course knob of type 563 sits at (-55, -59); a click on its upper-right half.
    PANELT_mouse(HDG_OX - 55.0f + 4.0f, HDG_OY - 59.0f + 4.0f, 1, 1, 0);
    ins_type = 563;
    OLD_update_DG_HSI();
    for (int r = 0; r < 5; ++r) EXPECT_NEAR(nav.OBS_mag[r][0], r == c.receiver ? 101.0f : 100.0f, 1e-4f) << r;
  }
}

TEST_F(OldHeadingTest, TapeBugShownWithinItsWindow) {
  struct tape_case {
    float psi, bug;
    bool shown;
  };
  // 1.2 px per degree in a +-49 px window: 40.8 degrees either side.
  const tape_case cases[] = {{100.0f, 140.0f, true}, {100.0f, 141.0f, false},
                             {350.0f, 20.0f, true},  {10.0f, 320.0f, false},
                             {1e30f, 0.0f, true}};
  for (const tape_case& c : cases) {
    SCOPED_TRACE(c.bug);
    flt[0].ind_psi_mag[2] = c.psi;
    nav.hdg_hold_mag[0] = c.bug;
    nav.OBS_mag[0][0] = c.psi + 180.0f;  // course pointer off the tape
    rec_.clear();
    ins_type = 244;
    OLD_update_DG_HSI();
    EXPECT_EQ(rec_.calls_named("rotate").size(), c.shown ? 1u : 0u);
    EXPECT_TRUE(rec_.faults().empty());
  }
}

TEST_F(OldHeadingTest, CourseIndicatorNeedlesAndFlags) {
  struct vor_case {
    const char* name;
    int type;
    float hdef, vdef;
    float first, second;  // the two needle angles
  };
  // Sliding needles stay upright and sideways; wiper needles swing 18 degrees per dot.
  const vor_case cases[] = {{"sliding", 581, 1.0f, -1.0f, 0.0f, 90.0f},
                            {"wiper", 587, 1.0f, -1.0f, 162.0f, 72.0f},
                            {"broken deviation", 587, NAN, INFINITY, 180.0f, 90.0f}};
  for (const vor_case& c : cases) {
    SCOPED_TRACE(c.name);
    nav.hdef_dots[0][0] = c.hdef;
    nav.vdef_dots[0][0] = c.vdef;
    nav.ntf[0][0] = 1;
    rec_.clear();
    const float ox = mnw.win_x, oy = mnw.win_y;
    ins_type = c.type;
    OLD_update_VOR_GS(0);
    mnw.win_x = ox;
    mnw.win_y = oy;
    std::vector<float> n;
    for (const panel_call_struct& r : rec_.calls_named("rotate")) n.push_back(-r.args[0]);
    // The course card turns first, then the two needles.
    ASSERT_EQ(n.size(), 3u);
    EXPECT_NEAR(n[1], c.first, 1e-3f);
    EXPECT_NEAR(n[2], c.second, 1e-3f);
    EXPECT_TRUE(rec_.faults().empty());
  }
}

TEST_F(OldHeadingTest, RmiNeedleTurnsAtMostFortyFiveDegreesASecond) {
  ins_type = 596;  // ADF 1 on a slaved card
  ins_ac = 1;
  auto needle = [&] {
    rec_.clear();
    OLD_update_RMI_ADF();
    const std::vector<panel_call_struct> r = rec_.calls_named("rotate");
    return r.empty() ? NAN : -r.back().args[0];
  };
  mnw.real_time = 5000.0f;
  const float a0 = needle();
  struct rmi_case {
    float gap;       // station bearing ahead of the needle
    float real_time;
    float moved;     // degrees this frame at 0.05 s
  };
  const rmi_case cases[] = {{170.0f, 5001.0f, 2.25f},
                            {170.0f, 5001.0f, 0.0f},  // the same frame drawn again
                            {-10.0f, 5002.0f, -0.5f}};
  float before = a0;
  for (const rmi_case& c : cases) {
    SCOPED_TRACE(c.gap);
    nav.rel_crs[2] = before + c.gap;
    mnw.real_time = c.real_time;
    const float after = needle();
    float d = std::fmod(after - before + 540.0f, 360.0f) - 180.0f;
    EXPECT_NEAR(d, c.moved, 1e-3f);
    before = after;
  }
}

}  // namespace
