// The legacy radio stack drawn through the real GL record on the generated legacy sheets: the
// transponder's reply light is an 8-pixel lamp at its place whatever the slot's size, and its mode
// knob's art covers the knob; the DME's distance readout inks its cells and nothing above them.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <string>

#include "core/hl_types.h"
#include "core/mnw_struct.h"
#include "core/nav_struct.h"
#include "core/ren_struct.h"
#include "core/skyc.h"
#include "flightmodel/state/fm_settings.h"
#include "panel/legacy/old_radios.h"
#include "panel/legacy/old_xpndr.h"
#include "panel/panel_gl.h"
#include "shell/tex_scale.h"
#include "shell/tman.h"
#include "tests/support/gl/shell_gl_fixture.h"
#include "tests/support/gl_fixture.h"
#include "tests/support/panel/panel_recorder.h"
#include "tests/support/test_support.h"

namespace {

int org_level(int x, int y) {
  const auto px = GL_TEST_read_pixel(x, y);
  return (px[0] + px[1] + px[2]) / 3;
}

class OldRadiosGl : public ::testing::Test {
 protected:
  global_guard_class guard_;
  ren_struct saved_ren_ = ren;
  skyc_class saved_skyc_ = skyc;
  nav_struct* saved_nav_ = new nav_struct(nav);
  float saved_col_[2][3] = {};
  float saved_light_[3] = {r_manual_lighting, g_manual_lighting, b_manual_lighting};
  int saved_stg_ = *FM_settings().tran_mode;
  float saved_alpha_ = *FM_settings().tran_alpha;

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
    ASSERT_EQ(tman.load_texture(1, LOAD_TEXTURE, 350, FILTER_RGBA, dir + "panel_test_nearest.png"),
              350);
    mnw.menu_up = -1;
    mnw.mx = mnw.my = -5000.0f;
    mnw.mouse_clicked = mnw.now_dragging = mnw.delay_dragging = 0;
    ins_avio = ins_esys = 1;
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    PANEL_real_gl().viewport(2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1);
  }
  void TearDown() override {
    tman.unload_texture(350);
    for (int k = 0; k < 3; ++k) {
      col_rgb[0][k] = saved_col_[0][k];
      col_rgb[43][k] = saved_col_[1][k];
    }
    r_manual_lighting = saved_light_[0];
    g_manual_lighting = saved_light_[1];
    b_manual_lighting = saved_light_[2];
    ren = saved_ren_;
    skyc = saved_skyc_;
    nav = *saved_nav_;
    delete saved_nav_;
    *FM_settings().tran_mode = saved_stg_;
    *FM_settings().tran_alpha = saved_alpha_;
    OLD_xpndr_reset_statics();
    ins_size = 1.0f;
    ins_type = -1;
  }
};

TEST_F(OldRadiosGl, ReplyLightKnobAndReadoutLandWhereTheyAreAsked) {
  panel_recorder_class rec(true);
  // Transponder 202 at (400, 300), size 2: the light's centre at (-16, 21) x 2.
  ins_type = 202;
  ins_size = 2.0f;
  mnw.win_x = 400.0f;
  mnw.win_y = 300.0f;
  *FM_settings().tran_mode = 1;
  *FM_settings().tran_alpha = 1.0f;
  nav.transponder = 1200;
  OLD_update_xpndr(0);
  // DME 195 at (700, 200), size 1: 12.39 nm on NAV1 from (-76, -1).
  ins_type = 195;
  ins_size = 1.0f;
  mnw.win_x = 700.0f;
  mnw.win_y = 200.0f;
  nav.DME_01 = 0;
  nav.has_dme[0] = 1;
  nav.dme_dist_nm[0] = 12.39f;
  OLD_update_DME();
  glFinish();
  EXPECT_TRUE(rec.faults().empty());
  GL_TEST_expect_no_error();

  // The light: lit inside its 8-pixel square at (368, 342), dark 6 pixels out of it.
  int lit = 0;
  for (int y = 340; y < 345; ++y)
    for (int x = 366; x < 371; ++x) lit += org_level(x, y) > 150;
  EXPECT_GT(lit, 20);
  EXPECT_LT(org_level(368, 352), 5);
  EXPECT_LT(org_level(378, 342), 5);

  // The mode knob's art at (50, -17) x 2: its face covers the knob's middle.
  EXPECT_GT(org_level(500, 266), 20);

  // The distance: ink in its five cells from x 624, none in the row of cells above them.
  int ink = 0, above = 0;
  for (int x = 624; x < 654; ++x) {
    for (int y = 194; y < 206; ++y) ink += org_level(x, y) > 100;
    for (int y = 210; y < 222; ++y) above += org_level(x, y) > 100;
  }
  EXPECT_GT(ink, 20);
  EXPECT_EQ(above, 0);
}

}  // namespace
