// The HSIs drawn on GL from the generated art: the mechanical card turned so the heading stands
// at the top, and the glass display's source label cut from the right rectangle of its strip.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "core/con_struct.h"
#include "core/flt_struct.h"
#include "core/hl_types.h"
#include "core/mnw_struct.h"
#include "core/nav_struct.h"
#include "core/ren_struct.h"
#include "core/wind.h"
#include "panel/hsi.h"
#include "panel/panel_settings.h"
#include "tests/support/gl_fixture.h"
#include "tests/support/panel/panel_fixture.h"
#include "tests/support/panel/panel_gl_art.h"
#include "tests/support/panel/panel_gl_slot.h"
#include "tests/support/panel/panel_recorder.h"

namespace {

constexpr int kHgSlot = 7;
constexpr float kHgX = 512.0f, kHgY = 384.0f;

class HsiGl : public panel_gl_slot_test_class {
 protected:
  void SetUp() override {
    panel_gl_slot_test_class::SetUp();
    nav_saved_ = nav;
    flt_saved_ = flt[0];
    std::memcpy(cus_saved_, cus_dat_1, sizeof cus_saved_);
    power_[0] = ins_avio, power_[1] = ins_copi01, power_[2] = ins_emer01, power_[3] = is_3dc;
    arc_ = *PANEL_settings().HSI_is_arc;
    wind_ = wind.final_spd_msc;
    std::memset(&nav, 0, sizeof nav);
    std::memset(flt[0].fail_stat, 0, sizeof flt[0].fail_stat);
    for (int k = 0; k < 3; ++k) col_rgb[0][k] = col_rgb[42][k] = 1.0f;
    r_manual_lighting = g_manual_lighting = b_manual_lighting = 1.0f;
    ren.current_alpha = 1.0f;
    ren.night_vision_on = 0;
    ins_avio = 1;
    ins_copi01 = ins_emer01 = 0;
    is_3dc = 0;
    ins_size = 1.0f;
    *PANEL_settings().HSI_is_arc = 0;
    wind.final_spd_msc = 0.0f;
    mnw.menu_up = -1;
    PANELT_mouse(-5000.0f, -5000.0f, 0, 0, 0);
  }
  void TearDown() override {
    nav = nav_saved_;
    flt[0] = flt_saved_;
    std::memcpy(cus_dat_1, cus_saved_, sizeof cus_saved_);
    ins_avio = power_[0], ins_copi01 = power_[1], ins_emer01 = power_[2], is_3dc = power_[3];
    *PANEL_settings().HSI_is_arc = arc_;
    wind.final_spd_msc = wind_;
    PANELT_aircraft({});
    panel_gl_slot_test_class::TearDown();
  }

  // Type `type` in the test slot with its generated layers, the card's centre on the slot's.
  void place(int type) {
    PANELT_aircraft({{type, kHgX, kHgY}});
    ASSERT_TRUE(PANELT_gl_load_type_art(kHgSlot, type));
    veh[0].ins_type[kHgSlot] = type;
    cus_dat_1[type] = cus_dat_2[type] = 0.0f;
    PANELT_gl_select(kHgSlot, type, kHgX, kHgY);
  }
  // The gyro heading, the course and the bug, the NAV1 receiver on a VOR.
  static void state(float heading, float course, float bug) {
    for (int g = 0; g < 4; ++g) flt[0].ind_psi_mag[g] = heading;
    flt[0].psi_mag_act = heading;
    nav.OBS_mag[0][0] = course;
    nav.hdg_hold_mag[0] = bug;
    nav.nav_type[0] = 3;
    nav.ntf[0][0] = 1;
  }
  void draw() {
    PANELT_gl_clear_2d();
    panel_recorder_class rec(true);
    update_HSI();
    glFinish();
    EXPECT_TRUE(rec.faults().empty());
    GL_TEST_expect_no_error();
  }

 private:
  nav_struct nav_saved_{};
  flt_struct flt_saved_;
  float cus_saved_[sizeof cus_dat_1 / sizeof cus_dat_1[0]] = {};
  int power_[4] = {};
  int arc_ = 0;
  float wind_ = 0.0f;
};

// Rows of the box holding a run of at least three lit pixels: the bars of an "E" give three, an
// "N" (two uprights and a diagonal) none. The card's white letters, turned and filtered, stay
// well above the dark card's grey.
int hg_bar_rows(int x0, int y0, int x1, int y1) {
  int rows = 0;
  for (int y = y0; y <= y1; ++y) {
    int best = 0, run = 0;
    for (int x = x0; x <= x1; ++x) {
      const auto p = GL_TEST_read_pixel(x, y);
      run = p[0] + p[1] + p[2] > 360 ? run + 1 : 0;
      best = std::max(best, run);
    }
    rows += best >= 3;
  }
  return rows;
}

TEST_F(HsiGl, MechanicalCardShowsTheHeadingAtTheTop) {
  place(563);
  struct card_case {
    float heading;
    bool e_on_top;
  };
  // The course arrow lies across the card and the bug below it, away from the top label.
  for (const card_case& c : {card_case{90.0f, true}, card_case{0.0f, false}}) {
    SCOPED_TRACE(c.heading);
    state(c.heading, c.heading + 90.0f, c.heading + 180.0f);
    draw();
    // The card's labels stand 42 pixels from its centre on the 128-pixel rose.
    const int rows = hg_bar_rows(static_cast<int>(kHgX) - 6, static_cast<int>(kHgY) + 32,
                                 static_cast<int>(kHgX) + 6, static_cast<int>(kHgY) + 50);
    if (c.e_on_top) EXPECT_GE(rows, 2);
    else EXPECT_LT(rows, 2);
  }
}

// Green (a radio source's label) and magenta (the GPS's) pixels of a screen box.
struct hg_inks {
  int green = 0, magenta = 0;
};
hg_inks hg_count_inks(const panelt_gl_box_struct& b) {
  hg_inks n;
  for (const auto& p : PANELT_gl_pixels(b)) {
    n.green += p[1] > 150 && p[1] > p[0] + 80 && p[1] > p[2] + 80;
    n.magenta += p[0] > 150 && p[2] > 150 && p[1] + 80 < p[0];
  }
  return n;
}

TEST_F(HsiGl, GlassSourceLabelIsCutFromItsOwnRectangle) {
  place(566);
  // The source label of type 566 is an 8 x 32 picture centred 65 pixels left of the centre.
  const panelt_gl_box_struct label = {static_cast<int>(kHgX) - 69, static_cast<int>(kHgY) - 16,
                                      static_cast<int>(kHgX) - 61, static_cast<int>(kHgY) + 16};
  struct label_case {
    const char* what;
    int selector;
    bool nav1;
  };
  for (const label_case& c : {label_case{"NAV1 on a VOR", 0, true}, label_case{"the GPS", 2, false}}) {
    SCOPED_TRACE(c.what);
    state(60.0f, 60.0f, 60.0f);
    nav.HSIsel[0] = c.selector;
    draw();
    const hg_inks inks = hg_count_inks(label);
    if (c.nav1) {
      EXPECT_GT(inks.green, 10);
      EXPECT_EQ(inks.magenta, 0);
    } else {
      EXPECT_GT(inks.magenta, 10);
      EXPECT_EQ(inks.green, 0);
    }
  }
}

}  // namespace
