// The tail-number plate's lettering drawn through the real GL record with the generated font:
// what the recorder says was drawn is what lands on the screen.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/hl_types.h"
#include "core/ins_tables.h"
#include "core/mnw_struct.h"
#include "core/ren_struct.h"
#include "panel/art_contract.h"
#include "panel/panel_gl.h"
#include "panel/panel_text.h"
#include "shell/tex_scale.h"
#include "shell/tman.h"
#include "tests/support/gl/shell_gl_fixture.h"
#include "tests/support/gl_fixture.h"
#include "tests/support/panel/panel_recorder.h"
#include "tests/support/test_support.h"

namespace {

constexpr int kSlot = 7;

bool tpg_bright(int x, int y) {
  const auto px = GL_TEST_read_pixel(x, y);
  return px[0] > 100 && px[1] > 100 && px[2] > 100;
}

class TailPlateGl : public ::testing::Test {
 protected:
  void SetUp() override {
    GL_TEST_start_shell();
    saved_ = {ins_index, ins_type};
    saved_size_ = ins_size;
    for (int k = 0; k < 3; ++k) saved_col_[k] = col_rgb[0][k];
    saved_light_[0] = r_manual_lighting;
    saved_light_[1] = g_manual_lighting;
    saved_light_[2] = b_manual_lighting;
    saved_alpha_ = ren.current_alpha;
    saved_night_ = ren.night_vision_on;
  }
  void TearDown() override {
    ins_index = saved_[0];
    ins_type = saved_[1];
    ins_size = saved_size_;
    for (int k = 0; k < 3; ++k) col_rgb[0][k] = saved_col_[k];
    r_manual_lighting = saved_light_[0];
    g_manual_lighting = saved_light_[1];
    b_manual_lighting = saved_light_[2];
    ren.current_alpha = saved_alpha_;
    ren.night_vision_on = saved_night_;
  }
  global_guard_class guard_;

 private:
  std::vector<int> saved_;
  float saved_size_ = 1.0f;
  float saved_col_[3] = {};
  float saved_light_[3] = {};
  float saved_alpha_ = 1.0f;
  int saved_night_ = 0;
};

TEST_F(TailPlateGl, RecordedCellsAreThePixelsOnScreen) {
  const int ref = INS_layer_ref(3, kSlot);
  const std::string font = std::string(CORVESSA_TREE) + "/Resources/bitmaps/" +
                           INS_layer_path("cockpit/supplement/tailnum.png", 3);
  ASSERT_EQ(tman.load_texture(1, LOAD_TEXTURE, ref, FILTER_RGBA, font), ref);
  ins_index = kSlot;
  ins_type = 0;
  for (int L = 0; L < 4; ++L) {
    const int r = INS_layer_ref(L, kSlot);
    tex_dx_vis[L] = tman.tex_dx_vis(r);
    tex_dy_vis[L] = tman.tex_dy_vis(r);
    tex_dx_tot[L] = tman.tex_dx_tot(r);
    tex_dy_tot[L] = tman.tex_dy_tot(r);
  }
  ASSERT_EQ(tex_dx_vis[3], 424.0f);
  // The plate is unlit: palette entry 0 under full manual lighting is white.
  for (int k = 0; k < 3; ++k) col_rgb[0][k] = 1.0f;
  r_manual_lighting = g_manual_lighting = b_manual_lighting = 1.0f;
  ren.current_alpha = 1.0f;
  ren.night_vision_on = 0;

  for (float size : {1.0f, 1.5f}) {
    SCOPED_TRACE(size);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    PANEL_real_gl().viewport(2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1);
    ins_size = size;
    mnw.win_x = 512.0f;
    mnw.win_y = 384.0f;
    panel_recorder_class rec(true);
    TEXT_plot_string(-18, -7, "N1234", 0, 1);
    glFinish();
    EXPECT_TRUE(rec.faults().empty());
    EXPECT_EQ(rec.text_of(kSlot), "N1234");
    const auto cells = rec.cells_of(kSlot, 3);
    ASSERT_EQ(cells.size(), 5u);
    const int dx = static_cast<int>(std::lround(8 * size)), dy = static_cast<int>(std::lround(12 * size));
    // Each cell box holds font pixels.
    for (const panel_cell_struct& c : cells) {
      SCOPED_TRACE(c.cell);
      int lit = 0;
      for (int y = static_cast<int>(c.y); y < static_cast<int>(c.y) + dy; ++y)
        for (int x = static_cast<int>(c.x); x < static_cast<int>(c.x) + dx; ++x) lit += tpg_bright(x, y);
      EXPECT_GT(lit, 0);
    }
    // Around the string nothing is lit.
    const int x0 = static_cast<int>(cells.front().x), y0 = static_cast<int>(cells.front().y);
    const int x1 = static_cast<int>(cells.back().x) + dx, y1 = y0 + dy;
    int stray = 0;
    for (int y = y0 - 8; y < y1 + 8; ++y)
      for (int x = x0 - 8; x < x1 + 8; ++x)
        if ((x < x0 || x >= x1 || y < y0 || y >= y1) && tpg_bright(x, y)) ++stray;
    EXPECT_EQ(stray, 0);
    GL_TEST_expect_no_error();
  }
}

}  // namespace
