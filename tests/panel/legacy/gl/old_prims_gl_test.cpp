// The legacy primitives and text drawn through the real GL record on the generated legacy sheets:
// a needle's ink lies along its axis and not beside it, a knob fills its box, a card's ring lies
// at the radius the call returns, and a glyph's ink stays inside its cell.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/hl_types.h"
#include "core/mnw_struct.h"
#include "core/ren_struct.h"
#include "core/skyc.h"
#include "panel/legacy/old_art.h"
#include "panel/legacy/old_prims.h"
#include "panel/legacy/old_text.h"
#include "panel/panel_gl.h"
#include "shell/tex_scale.h"
#include "shell/tman.h"
#include "tests/support/gl/shell_gl_fixture.h"
#include "tests/support/gl_fixture.h"
#include "tests/support/panel/panel_recorder.h"
#include "tests/support/test_support.h"

namespace {

int opg_level(int x, int y) {
  const auto px = GL_TEST_read_pixel(x, y);
  return (px[0] + px[1] + px[2]) / 3;
}
bool opg_bright(int x, int y) { return opg_level(x, y) > 150; }

class OldPrimsGl : public ::testing::Test {
 protected:
  global_guard_class guard_;
  ren_struct saved_ren_ = ren;
  skyc_class saved_skyc_ = skyc;
  float saved_col_[2][3] = {};
  float saved_light_[3] = {r_manual_lighting, g_manual_lighting, b_manual_lighting};

  void SetUp() override {
    GL_TEST_start_shell();
    for (int k = 0; k < 3; ++k) {
      saved_col_[0][k] = col_rgb[0][k];
      saved_col_[1][k] = col_rgb[43][k];
      col_rgb[0][k] = col_rgb[43][k] = 1.0f;
    }
    r_manual_lighting = g_manual_lighting = b_manual_lighting = 1.0f;
    ren.current_alpha = 1.0f;
    ren.night_vision_on = 0;
    ren.trans_panel = 0;
    skyc.cockpit_lites_on_priv = 0;
    const std::string dir = std::string(CORVESSA_TREE) + "/Resources/bitmaps/legacy custom panels/";
    ASSERT_EQ(tman.load_texture(1, LOAD_TEXTURE, 350, FILTER_RGBA, dir + "panel_test_nearest.png"), 350);
    ASSERT_EQ(tman.load_texture(1, LOAD_TEXTURE, 352, FILTER_RGBA, dir + "panel_test_linear.png"), 352);
    ins_size = 1.0f;
    ins_type = -1;
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    PANEL_real_gl().viewport(2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1);
  }
  void TearDown() override {
    tman.unload_texture(350);
    tman.unload_texture(352);
    for (int k = 0; k < 3; ++k) {
      col_rgb[0][k] = saved_col_[0][k];
      col_rgb[43][k] = saved_col_[1][k];
    }
    r_manual_lighting = saved_light_[0];
    g_manual_lighting = saved_light_[1];
    b_manual_lighting = saved_light_[2];
    ren = saved_ren_;
    skyc = saved_skyc_;
    ins_size = 1.0f;
    ins_type = -1;
  }
};

TEST_F(OldPrimsGl, NeedleKnobCardAndGlyphLandWhereTheyAreAsked) {
  panel_recorder_class rec(true);
  // Needle style 0 pointing right from (300, 500): 98 long, a third behind the pivot.
  mnw.win_x = 300.0f;
  mnw.win_y = 500.0f;
  OLD_plot_INS_needle(0.0f, 0.0f, 90.0f, 0);
  // The type-1 button (30 x 30) at (150, 200).
  mnw.win_x = 150.0f;
  mnw.win_y = 200.0f;
  ins_type = 1;
  OLD_plot_INS_handle(0.0f, 0.0f, 0);
  // Card 1 at (700, 400).
  mnw.win_x = 700.0f;
  mnw.win_y = 400.0f;
  const float rad = OLD_plot_DG(0.0f, 1, 0);
  // 'K' of charset 110 at (500, 150): its cell from (500, 148), 6 x 11.
  mnw.win_x = 0.0f;
  mnw.win_y = 0.0f;
  OLD_OGL_string(43, 500.0f, 150.0f, "K", 9999.0f, 110);
  glFinish();
  EXPECT_TRUE(rec.faults().empty());
  GL_TEST_expect_no_error();

  // The needle: ink along y 500 from the pivot out, none 12 pixels beside it.
  int along = 0, beside = 0;
  for (int x = 305; x < 360; ++x) {
    along += opg_bright(x, 500);
    beside += opg_bright(x, 512) + opg_bright(x, 488);
  }
  EXPECT_GT(along, 40);
  EXPECT_EQ(beside, 0);
  // Nothing where the needle would point at 0 degrees.
  int up = 0;
  for (int y = 510; y < 560; ++y) up += opg_bright(300, y);
  EXPECT_EQ(up, 0);

  // The knob: its face covers its box and stops at the edge.
  int face = 0;
  for (int y = 188; y < 212; ++y)
    for (int x = 138; x < 162; ++x) face += opg_level(x, y) > 20;
  EXPECT_GT(face, 24 * 24 * 9 / 10);
  EXPECT_LT(opg_level(150, 220), 5);
  EXPECT_LT(opg_level(170, 200), 5);

  // The card: radius 59 on the 512-pixel sheet; its ring lies just inside it, nothing outside.
  ASSERT_NEAR(rad, 59.0f, 1e-3f);
  int ring = 0, outside = 0;
  for (int k = 0; k < 36; ++k) {
    const float a = static_cast<float>(k) * 10.0f * 3.14159265f / 180.0f;
    bool hit = false;
    for (float r = rad - 3.0f; r <= rad + 0.5f; r += 0.5f)
      hit = hit || opg_bright(static_cast<int>(700.0f + std::sin(a) * r),
                              static_cast<int>(400.0f + std::cos(a) * r));
    ring += hit;
    outside += opg_bright(static_cast<int>(700.0f + std::sin(a) * (rad + 4.0f)),
                          static_cast<int>(400.0f + std::cos(a) * (rad + 4.0f)));
  }
  EXPECT_GT(ring, 30);
  EXPECT_EQ(outside, 0);

  // The glyph: ink inside its cell, none in the cells beside it.
  int inside = 0, around = 0;
  for (int y = 148; y < 159; ++y) {
    for (int x = 500; x < 506; ++x) inside += opg_bright(x, y);
    for (int x = 490; x < 498; ++x) around += opg_bright(x, y);
    for (int x = 508; x < 516; ++x) around += opg_bright(x, y);
  }
  EXPECT_GT(inside, 5);
  EXPECT_EQ(around, 0);
}

// The turn coordinator's aircraft (needle style 9, turned a quarter turn to the right when the
// turn is nil) reads as an aircraft from behind: wings of one width either side of the pivot that
// bank with the turn, and the fin above the fuselage whichever way it banks.
TEST_F(OldPrimsGl, TurnCoordinatorAircraftHasLevelWingsAndItsFinOnTop) {
  constexpr float kPi = 3.14159265f;
  struct bank_case {
    float roll;  // degrees of bank shown, right wing down for positive
  };
  for (const bank_case& k : {bank_case{0.0f}, bank_case{20.0f}, bank_case{-20.0f}}) {
    SCOPED_TRACE(k.roll);
    glClear(GL_COLOR_BUFFER_BIT);
    panel_recorder_class rec(true);
    mnw.win_x = 400.0f;
    mnw.win_y = 300.0f;
    OLD_plot_INS_needle(0.0f, 0.0f, 90.0f + k.roll, 9);
    glFinish();
    EXPECT_TRUE(rec.faults().empty());
    GL_TEST_expect_no_error();
    const float c = std::cos(k.roll * kPi / 180.0f), s = std::sin(k.roll * kPi / 180.0f);
    // Ink within a pixel of the point (either way), as the filtered edges of a thin bar fall.
    const auto at = [](float x, float y) {
      const int px = static_cast<int>(std::lround(x)), py = static_cast<int>(std::lround(y));
      bool ink = false;
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) ink = ink || opg_bright(px + dx, py + dy);
      return ink;
    };
    // Both wing tips, 35 pixels out along the banked span.
    EXPECT_TRUE(at(400.0f + 35.0f * c, 300.0f - 35.0f * s));
    EXPECT_TRUE(at(400.0f - 35.0f * c, 300.0f + 35.0f * s));
    // The fin 7 pixels above the fuselage, square to the wings; nothing as far below it.
    EXPECT_TRUE(at(400.0f + 7.0f * s, 300.0f + 7.0f * c));
    EXPECT_FALSE(at(400.0f - 7.0f * s, 300.0f - 7.0f * c));
    if (k.roll != 0.0f) continue;
    // Level: each wing as thick as the other, all along the span.
    for (int d : {15, 25, 35}) {
      int left = 0, right = 0;
      for (int y = 285; y <= 315; ++y) {
        left += opg_bright(400 - d, y);
        right += opg_bright(400 + d, y);
      }
      EXPECT_GT(left, 0) << d;
      EXPECT_NEAR(left, right, 1) << d;
    }
  }
}

}  // namespace
