// The flight instruments drawn through the real GL record with the generated art: the ball's sky
// and ground, the globe, and the trainer's six flight instruments at a fixed state, where the
// pixels on the screen must show what the worked angles say.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "aircraft/ins_specs.h"
#include "core/acf_struct.h"
#include "core/flt_struct.h"
#include "core/hl_types.h"
#include "core/ins_tables.h"
#include "core/mnw_struct.h"
#include "core/nav_struct.h"
#include "core/ren_struct.h"
#include "core/tex_refs.h"
#include "panel/attitude.h"
#include "panel/panel_gl.h"
#include "panel/panel_loop.h"
#include "shell/tex_scale.h"
#include "shell/tman.h"
#include "tests/support/gl_fixture.h"
#include "tests/support/panel/panel_fixture.h"
#include "tests/support/panel/panel_gl_art.h"
#include "tests/support/panel/panel_gl_slot.h"
#include "tests/support/panel/panel_recorder.h"

namespace {

constexpr float kFigPi = 3.14159265358979f;

std::array<unsigned char, 4> fig_px(float x, float y) {
  return GL_TEST_read_pixel(static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y)));
}

class FlightInstrumentsGl : public panel_gl_slot_test_class {
 protected:
  void SetUp() override {
    panel_gl_slot_test_class::SetUp();
    nav_saved_ = nav;
    flt_saved_ = flt[0];
    for (int k = 0; k < 3; ++k) col_rgb[0][k] = col_rgb[42][k] = 1.0f;
    r_manual_lighting = g_manual_lighting = b_manual_lighting = 1.0f;
    ren.current_alpha = 1.0f;
    ren.night_vision_on = 0;
    AH_reset_filters();
    for (int d = 0; d <= 360; ++d) {
      lookup_sin[d] = static_cast<float>(std::sin(d * 3.14159265358979 / 180.0));
      lookup_cos[d] = static_cast<float>(std::cos(d * 3.14159265358979 / 180.0));
    }
  }
  void TearDown() override {
    nav = nav_saved_;
    flt[0] = flt_saved_;
    PANELT_aircraft({});
    AH_reset_filters();
    panel_gl_slot_test_class::TearDown();
  }

 private:
  nav_struct nav_saved_{};
  flt_struct flt_saved_;
};

TEST_F(FlightInstrumentsGl, BallShowsSkyAboveAndGroundBelowItsCentre) {
  constexpr int kSlot = 11;
  PANELT_aircraft({{531, 512, 384}});
  ASSERT_TRUE(PANELT_gl_load_type_art(kSlot, 531));
  struct ball_case {
    float pitch;
    bool sky;
  };
  for (const ball_case& c : {ball_case{10, true}, ball_case{-10, false}}) {
    SCOPED_TRACE(c.pitch);
    PANELT_gl_make_current(kSlot);
    ins_type = 531;
    ins_size = 1.0f;
    ins_emer01 = 0;
    flt[0].ind_the_deg[2] = c.pitch;
    flt[0].ind_phi_deg[2] = 0.0f;
    flt[0].ind_psi_mag[2] = 0.0f;
    PANELT_gl_clear_at(512.0f, 384.0f);
    panel_recorder_class rec(true);
    update_art_horiz();
    glFinish();
    EXPECT_TRUE(rec.faults().empty());
    // Nose up the horizon sinks about 18 pixels below the centre (a sphere of radius 1 seven
    // units away through a frustum of +-0.1 at 1 unit, on a 63-pixel half box): 12 pixels below
    // the centre is still sky, 26 below is ground; nose down the other way round.
    const float sign = c.sky ? -1.0f : 1.0f;
    const auto near_px = fig_px(512.0f, 384.0f + sign * 12.0f);
    const auto far_px = fig_px(512.0f, 384.0f + sign * 26.0f);
    const auto above = fig_px(512.0f, 384.0f + 6.0f), below = fig_px(512.0f, 384.0f - 6.0f);
    if (c.sky) {
      EXPECT_GT(near_px[2], near_px[0] + 60) << "sky between the centre and the horizon";
      EXPECT_GT(far_px[0], far_px[2] + 40) << "ground past the horizon";
      EXPECT_GT(above[2], above[0] + 60);
      EXPECT_GT(below[2], below[0] + 60);
    } else {
      EXPECT_GT(near_px[0], near_px[2] + 40) << "ground between the centre and the horizon";
      EXPECT_GT(far_px[2], far_px[0] + 60) << "sky past the horizon";
      EXPECT_GT(above[0], above[2] + 40);
      EXPECT_GT(below[0], below[2] + 40);
    }
    // The next 2-D quad lands on the screen: the bezel's corner is drawn, dark grey, not black.
    const auto corner = fig_px(512.0f - 60.0f, 384.0f - 60.0f);
    EXPECT_GT(corner[0], 20);
    GL_TEST_expect_no_error();
  }
}

TEST_F(FlightInstrumentsGl, GlobeFillsItsClipBox) {
  constexpr int kSlot = 12;
  PANELT_aircraft({{532, 512, 384}});
  ASSERT_TRUE(PANELT_gl_load_type_art(kSlot, 532));
  PANELT_gl_make_current(kSlot);
  ins_type = 532;
  ins_size = 1.0f;
  flt[0].dob_lat = 34.1;
  flt[0].dob_lon = -117.2;
  PANELT_gl_clear_at(512.0f, 384.0f);
  panel_recorder_class rec(true);
  update_art_horiz();
  glFinish();
  EXPECT_TRUE(rec.faults().empty());
  // Inside the bezel's opening (radius 0.45 x 128), away from the silhouette in the middle.
  int drawn = 0, probed = 0;
  for (int y = -40; y <= 40; y += 4)
    for (int x = -40; x <= 40; x += 4) {
      if (x * x + y * y > 40 * 40 || (std::abs(x) < 12 && std::abs(y) < 12)) continue;
      const auto p = fig_px(512.0f + x, 384.0f + y);
      ++probed;
      drawn += p[0] + p[1] + p[2] > 60;
    }
  EXPECT_EQ(drawn, probed);
  GL_TEST_expect_no_error();
}

// Rows of a screen box whose run of bright pixels is at least `run` long.
int fig_bar_rows(int x0, int y0, int x1, int y1, int run) {
  int rows = 0;
  for (int y = y0; y <= y1; ++y) {
    int best = 0, cur = 0;
    for (int x = x0; x <= x1; ++x) {
      cur = PANELT_gl_bright(x, y) ? cur + 1 : 0;
      best = std::max(best, cur);
    }
    rows += best >= run;
  }
  return rows;
}

TEST_F(FlightInstrumentsGl, TrainerSixAtAFixedState) {
  // The trainer's six: attitude 526, altimeter 536, turn coordinator 546, DG 556, VSI 573 and
  // CDI 587, laid out as two rows of three on the 1024 x 768 screen.
  PANELT_aircraft({{526, 300, 500}, {587, 500, 500}, {536, 700, 500},
                   {546, 300, 250}, {556, 500, 250}, {573, 700, 250}});
  for (int n = 0; n < 6; ++n) ASSERT_TRUE(PANELT_gl_load_type_art(n, veh[0].ins_type[n]));
  // The attitude's pitch ladder (tape entry 10) as the generated file gives it: 8/3 pixels a
  // degree.
  const float tape_saved[4] = {t_bot_tape[10][0], t_top_tape[10][0], v_bot_tape[10][0],
                               v_top_tape[10][0]};
  t_bot_tape[10][0] = 16, t_top_tape[10][0] = 496, v_bot_tape[10][0] = -90, v_top_tape[10][0] = 90;
  // The turn coordinator's ball arc as the generated file gives it.
  const float cus_saved[2] = {cus_dat_1[546], cus_dat_2[546]};
  cus_dat_1[546] = 100, cus_dat_2[546] = -34;
  for (int g = 0; g < 4; ++g) {
    flt[0].ind_the_deg[g] = 5.0f;
    flt[0].ind_phi_deg[g] = 20.0f;
    flt[0].ind_psi_mag[g] = 90.0f;
    flt[0].gyr_force[g] = 1.0f;
  }
  flt[0].ind_h_ft[0] = flt[0].ind_h_ft[1] = 1250.0f;
  nav.baro_setting_HG[0] = nav.baro_setting_HG[1] = 29.92f;
  nav.hdg_hold_mag[0] = 90.0f;
  mnw.win_x = mnw.win_y = 0.0f;
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  PANEL_real_gl().viewport(2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1);
  {
    panel_recorder_class rec(true);
    APP_update_panel();
    EXPECT_TRUE(rec.faults().empty());
  }
  glFinish();
  GL_TEST_expect_no_error();
  // The altimeter at 1,250 ft: the 100-ft needle at 450 degrees (one and a quarter turns) points
  // right; 38 pixels out on that side the needle is white, and nothing white stands there at
  // 270 degrees.
  const float ax = 700.0f, ay = 500.0f, r = 38.0f;
  const float a100 = 450.0f * kFigPi / 180.0f;
  const auto tip = fig_px(ax + r * std::sin(a100), ay + r * std::cos(a100));
  EXPECT_GT(tip[0], 200);
  EXPECT_GT(tip[1], 200);
  EXPECT_FALSE(PANELT_gl_bright(static_cast<int>(ax - r), static_cast<int>(ay)));
  // The DG at heading 90: the card's "E" stands upright at the top (three full bars), not the
  // "N", which now lies at the left.
  const int dx = 500, dy = 250;
  EXPECT_GE(fig_bar_rows(dx - 6, dy + 32, dx + 6, dy + 50, 4), 2);
  // The horizon: banked 20 degrees right and 5 up, the card's sky reaches below the centre on
  // the left side (the horizon line turns against the clock).
  // The horizon point sits at (4.6, -12.5) from the centre and the line rises 0.36 a pixel to
  // the right: 40 pixels left of the centre it is at -28.7, 40 right at +0.4.
  const auto left = fig_px(300.0f - 40.0f, 500.0f - 10.0f);
  const auto right = fig_px(300.0f + 40.0f, 500.0f - 14.0f);
  // Under the centre the horizon is 14 pixels down: 5 pixels down is still sky.
  const auto above = fig_px(300.0f, 500.0f - 5.0f);
  EXPECT_GT(left[2], left[0] + 40) << "sky left of the centre";
  EXPECT_GT(right[0], right[2] + 40) << "ground right of the centre";
  EXPECT_GT(above[2], above[0] + 40) << "sky over the centre";
  cus_dat_1[546] = cus_saved[0], cus_dat_2[546] = cus_saved[1];
  t_bot_tape[10][0] = tape_saved[0], t_top_tape[10][0] = tape_saved[1];
  v_bot_tape[10][0] = tape_saved[2], v_top_tape[10][0] = tape_saved[3];
}

}  // namespace
