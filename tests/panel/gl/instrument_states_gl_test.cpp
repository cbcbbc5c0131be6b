// What a pilot sees of the flags, needles and cards of the standard instruments, drawn through the
// real GL record with the generated art: the gyro flag only while the gyro lacks its drive, the
// course indicator's needles and flags through its course card, the ADF's card and needle.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "core/flt_struct.h"
#include "core/hl_types.h"
#include "core/ins_tables.h"
#include "core/mnw_struct.h"
#include "core/nav_struct.h"
#include "core/ren_struct.h"
#include "panel/art_contract.h"
#include "panel/attitude.h"
#include "panel/dg_cdi.h"
#include "panel/rmi_adf.h"
#include "panel/rmi_adf_internal.h"
#include "shell/tex_scale.h"
#include "shell/tman.h"
#include "tests/support/gl_fixture.h"
#include "tests/support/panel/panel_fixture.h"
#include "tests/support/panel/panel_gl_art.h"
#include "tests/support/panel/panel_gl_slot.h"
#include "tests/support/panel/panel_recorder.h"

namespace {

constexpr float kCx = 512.0f, kCy = 384.0f;

// Pixels of the screen disc of radius r around the instrument's centre that pass `pick`.
template <class Pick>
int ist_count(float r, Pick pick) {
  int n = 0;
  for (int y = static_cast<int>(-r); y <= static_cast<int>(r); ++y)
    for (int x = static_cast<int>(-r); x <= static_cast<int>(r); ++x) {
      if (x * x + y * y > r * r) continue;
      const auto p = GL_TEST_read_pixel(static_cast<int>(kCx) + x, static_cast<int>(kCy) + y);
      n += pick(p[0], p[1], p[2]);
    }
  return n;
}

bool ist_red(int r, int g, int b) { return r > 150 && g < 90 && b < 90; }
bool ist_white(int r, int g, int b) { return r > 180 && g > 180 && b > 180; }
bool ist_yellow(int r, int g, int b) { return r > 180 && g > 150 && b < 90; }

class InstrumentStatesGl : public panel_gl_slot_test_class {
 protected:
  void SetUp() override {
    panel_gl_slot_test_class::SetUp();
    nav_saved_ = nav;
    flt_saved_ = flt[0];
    prd_saved_ = mnw.prd_FM;
    time_saved_ = mnw.real_time;
    for (int k = 0; k < 3; ++k) col_rgb[0][k] = col_rgb[42][k] = 1.0f;
    r_manual_lighting = g_manual_lighting = b_manual_lighting = 1.0f;
    ren.current_alpha = 1.0f;
    ren.night_vision_on = 0;
    AH_reset_filters();
    RMI_reset_needles();
  }
  void TearDown() override {
    nav = nav_saved_;
    flt[0] = flt_saved_;
    mnw.prd_FM = prd_saved_;
    mnw.real_time = time_saved_;
    PANELT_aircraft({});
    AH_reset_filters();
    RMI_reset_needles();
    panel_gl_slot_test_class::TearDown();
  }
  // Draws the slot's instrument once, as one new frame, on a black screen.
  template <class Draw>
  void draw(int slot, int type, Draw d) {
    PANELT_gl_make_current(slot);
    ins_type = type;
    ins_size = 1.0f;
    ins_emer01 = 0;
    ins_copi01 = 0;
    mnw.real_time += 1.0f;
    PANELT_gl_clear_at(kCx, kCy);
    panel_recorder_class rec(true);
    d();
    glFinish();
    EXPECT_TRUE(rec.faults().empty());
    GL_TEST_expect_no_error();
  }

 private:
  nav_struct nav_saved_{};
  flt_struct flt_saved_;
  float prd_saved_ = 0.0f, time_saved_ = 0.0f;
};

TEST_F(InstrumentStatesGl, GyroFlagShowsOnlyWhileTheGyroLacksItsDrive) {
  // Vacuum horizons with a flag (525, 526) and the electric one (527): a whole period a frame
  // moves the flag all the way to its side at once.
  for (int type : {525, 526, 527}) {
    SCOPED_TRACE(type);
    const int slot = type - 520;
    PANELT_aircraft({{type, static_cast<int>(kCx), static_cast<int>(kCy)}});
    ASSERT_TRUE(PANELT_gl_load_type_art(slot, type));
    mnw.prd_FM = 1.0f;
    for (int g = 0; g < 4; ++g) {
      flt[0].ind_the_deg[g] = 0.0f;
      flt[0].ind_phi_deg[g] = 0.0f;
    }
    struct drive_case {
      float force;
      bool shown;
    };
    for (const drive_case& c : {drive_case{1.0f, false}, drive_case{0.1f, true},
                                drive_case{0.3f, false}}) {
      SCOPED_TRACE(c.force);
      for (int g = 0; g < 4; ++g) flt[0].gyr_force[g] = c.force;
      draw(slot, type, [] { update_art_horiz(); });
      const int red = ist_count(60.0f, ist_red);
      if (c.shown) EXPECT_GT(red, 80) << "the flag in view";
      else EXPECT_EQ(red, 0) << "no flag while the gyro is driven";
    }
  }
}

TEST_F(InstrumentStatesGl, CourseIndicatorShowsNeedlesAndFlagsThroughItsCard) {
  constexpr int kSlot = 21;
  PANELT_aircraft({{581, static_cast<int>(kCx), static_cast<int>(kCy)}});
  ASSERT_TRUE(PANELT_gl_load_type_art(kSlot, 581));
  nav.Nfreq[0] = 11330;  // a VOR: no glideslope flag
  nav.nav_type[0] = 3;
  nav.OBS_mag[0][0] = 40.0f;
  nav.vdef_dots[0][0] = 2.5f;  // the glideslope needle parked low, out of the way

  // Nothing received: the OFF flag stands in the middle, over the needle.
  nav.ntf[0][0] = 0;
  nav.hdef_dots[0][0] = 0.0f;
  draw(kSlot, 581, [] { update_VOR(); });
  EXPECT_GT(ist_count(20.0f, ist_red), 20) << "OFF flag";

  // Received TO, one and a half dots right: the needle stands 18 pixels right of the centre,
  // white from well above to well below it, and no OFF flag is left.
  nav.ntf[0][0] = 1;
  nav.hdef_dots[0][0] = 1.5f;
  draw(kSlot, 581, [] { update_VOR(); });
  EXPECT_EQ(ist_count(20.0f, ist_red), 0);
  int column = 0;
  for (int y = -20; y <= 20; y += 4) {
    const auto p = GL_TEST_read_pixel(static_cast<int>(kCx) + 18, static_cast<int>(kCy) + y);
    column += ist_white(p[0], p[1], p[2]);
  }
  EXPECT_GE(column, 8) << "the course needle through the card's middle";
  // The card still turns round the rim: its white ticks are there.
  EXPECT_GT(ist_count(56.0f, ist_white) - ist_count(34.0f, ist_white), 40);
}

TEST_F(InstrumentStatesGl, AdfShowsItsCardAndNeedle) {
  constexpr int kSlot = 22;
  PANELT_aircraft({{593, static_cast<int>(kCx), static_cast<int>(kCy)}});
  ASSERT_TRUE(PANELT_gl_load_type_art(kSlot, 593));
  nav.CARD_mag[2][0] = 0.0f;
  nav.nav_power[2] = 0;  // the needle stays at its start, straight up
  draw(kSlot, 593, [] { update_RMI_ADF(); });
  // The needle: yellow above the hub, along the vertical axis.
  int up = 0, down = 0;
  for (int y = 10; y <= 40; y += 2) {
    const auto p = GL_TEST_read_pixel(static_cast<int>(kCx), static_cast<int>(kCy) + y);
    up += ist_yellow(p[0], p[1], p[2]);
    const auto q = GL_TEST_read_pixel(static_cast<int>(kCx) + 1, static_cast<int>(kCy) + y);
    up += ist_yellow(q[0], q[1], q[2]);
  }
  for (int x = -40; x <= -10; x += 2) {
    const auto p = GL_TEST_read_pixel(static_cast<int>(kCx) + x, static_cast<int>(kCy));
    down += ist_yellow(p[0], p[1], p[2]);
  }
  EXPECT_GE(up, 12) << "the needle points up";
  EXPECT_EQ(down, 0) << "and nowhere else";
  // The card: ticks round the rim, and its labels.
  EXPECT_GT(ist_count(56.0f, ist_white) - ist_count(34.0f, ist_white), 40);
}

}  // namespace
