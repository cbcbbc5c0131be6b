// The legacy annunciators and the planet symbol drawn through the real GL record on the generated
// legacy sheets: a lamp's legend lights only while its code is set, and the planet's perspective
// view, its return to the flat panel and the shadow texture's quad leave GL without errors.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/flt_struct.h"
#include "core/hl_types.h"
#include "core/mnw_struct.h"
#include "core/ren_struct.h"
#include "core/skyc.h"
#include "flightmodel/state/fm_settings.h"
#include "panel/legacy/old_air_data.h"
#include "panel/legacy/old_systems.h"
#include "panel/panel_gl.h"
#include "shell/tex_scale.h"
#include "shell/tman.h"
#include "tests/support/gl/shell_gl_fixture.h"
#include "tests/support/gl_fixture.h"
#include "tests/support/panel/panel_recorder.h"
#include "tests/support/test_support.h"

namespace {

int osg_level(int x, int y) {
  const auto px = GL_TEST_read_pixel(x, y);
  return (px[0] + px[1] + px[2]) / 3;
}

class OldSystemsGl : public ::testing::Test {
 protected:
  global_guard_class guard_;
  ren_struct saved_ren_ = ren;
  skyc_class saved_skyc_ = skyc;
  flt_struct saved_flt_ = flt[0];
  float saved_col_[2][3] = {};
  float saved_light_[3] = {r_manual_lighting, g_manual_lighting, b_manual_lighting};
  int saved_code_ = FM_settings().ann_code[6];

  void SetUp() override {
    GL_TEST_start_shell();
    for (int k = 0; k < 3; ++k) {
      saved_col_[0][k] = col_rgb[8][k];
      saved_col_[1][k] = col_rgb[43][k];
      col_rgb[8][k] = col_rgb[43][k] = 1.0f;
    }
    r_manual_lighting = g_manual_lighting = b_manual_lighting = 1.0f;
    ren.current_alpha = 1.0f;
    ren.night_vision_on = 0;
    ren.trans_panel = 0;
    skyc.cockpit_lites_on_priv = 0;
    const std::string dir = std::string(CORVESSA_TREE) + "/Resources/bitmaps/legacy custom panels/";
    ASSERT_EQ(tman.load_texture(1, LOAD_TEXTURE, 350, FILTER_RGBA, dir + "panel_test_nearest.png"), 350);
    // Any picture stands in for the aircraft's shadow.
    ASSERT_EQ(tman.load_texture(1, LOAD_TEXTURE, 278, FILTER_RGBA, dir + "panel_test_nearest.png"), 278);
    ins_size = 1.0f;
    ins_esys = 1;
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    PANEL_real_gl().viewport(2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1);
  }
  void TearDown() override {
    tman.unload_texture(350);
    tman.unload_texture(278);
    for (int k = 0; k < 3; ++k) {
      col_rgb[8][k] = saved_col_[0][k];
      col_rgb[43][k] = saved_col_[1][k];
    }
    r_manual_lighting = saved_light_[0];
    g_manual_lighting = saved_light_[1];
    b_manual_lighting = saved_light_[2];
    ren = saved_ren_;
    skyc = saved_skyc_;
    flt[0] = saved_flt_;
    FM_settings().ann_code[6] = saved_code_;
    ins_size = 1.0f;
    ins_type = -1;
  }
  // Bright legend pixels within the 40 x 10 lamp centred on (cx, cy).
  static int legend_pixels(int cx, int cy) {
    int n = 0;
    for (int y = cy - 5; y < cy + 5; ++y)
      for (int x = cx - 20; x < cx + 20; ++x) n += osg_level(x, y) > 150;
    return n;
  }
};

TEST_F(OldSystemsGl, AnnunciatorLegendLightsOnlyWithItsCode) {
  panel_recorder_class rec(true);
  mnw.win_x = 200.0f;
  mnw.win_y = 300.0f;
  ins_type = 385;  // "ann_fuel_quantity"
  FM_settings().ann_code[6] = 511;
  OLD_update_annunciator(0);
  mnw.win_x = 400.0f;
  FM_settings().ann_code[6] = 0;
  OLD_update_annunciator(0);
  glFinish();
  EXPECT_TRUE(rec.faults().empty());
  GL_TEST_expect_no_error();
  const int lit = legend_pixels(200, 300);
  EXPECT_GT(lit, 20);         // the word's strokes
  EXPECT_LT(lit, 40 * 10 / 2);  // and not the whole glass
  EXPECT_EQ(legend_pixels(400, 300), 0);
}

TEST_F(OldSystemsGl, PlanetViewAndShadowDrawWithoutErrors) {
  panel_recorder_class rec(true);
  mnw.win_x = 300.0f;
  mnw.win_y = 300.0f;
  ins_type = 532;
  flt[0].psi = 30.0f;
  OLD_update_planet();
  // The panel goes on drawing in its flat projection.
  ins_type = 385;
  FM_settings().ann_code[6] = 1;
  mnw.win_x = 500.0f;
  OLD_update_annunciator(0);
  glFinish();
  EXPECT_TRUE(rec.faults().empty());
  GL_TEST_expect_no_error();
  EXPECT_EQ(rec.quads_on(278).size(), 1u);
  EXPECT_GT(legend_pixels(500, 300), 20);
}

}  // namespace
