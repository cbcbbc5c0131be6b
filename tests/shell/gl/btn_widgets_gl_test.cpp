// Widgets on a real context: the interface image is replaced by a sheet whose every texel names
// itself (red = s mod 256, green = t mod 256), so a pixel read says which texel landed there.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/hl_types.h"
#include "core/mnw_struct.h"
#include "core/ren_struct.h"
#include "core/stl_struct.h"
#include "shell/btn_widgets.h"
#include "shell/macibm_init.h"
#include "shell/ogl_color.h"
#include "shell/ogl_draw.h"
#include "shell/ogl_start.h"
#include "shell/tman.h"
#include "shell/ui_texels.h"
#include "tests/support/gl/shell_gl_fixture.h"
#include "tests/support/gl_fixture.h"
#include "tests/support/test_support.h"
#include "tests/support/ui_naming_sheet.h"
#include "tools/png/png_writer.h"

namespace {

class btn_widgets_gl_test : public gl_shell_test_class {
 protected:
  static void SetUpTestSuite() {
    suite_guard_ = new global_guard_class;
    GL_TEST_start_shell();
    temp_ = new temp_folder_class;
    app_path = temp_->path();
    const std::vector<unsigned char> sheet = TEST_ui_naming_sheet();
    const std::string path = *temp_ / "naming.png";
    ASSERT_EQ(PNGW_write_texels(path, UI_IMAGE_SIDE, UI_IMAGE_SIDE, 4, sheet.data()), "");
    tman.unload_texture(UI_TEXTURE_REF);
    ASSERT_EQ(tman.load_texture(1, -100, UI_TEXTURE_REF, -113, path), UI_TEXTURE_REF);
  }
  static void TearDownTestSuite() {
    tman.unload_texture(UI_TEXTURE_REF);
    delete temp_;
    temp_ = nullptr;
    delete suite_guard_;
    suite_guard_ = nullptr;
  }

  void SetUp() override {
    gl_shell_test_class::SetUp();
    OGL_set_fixed_colors();
    r_manual_lighting = g_manual_lighting = b_manual_lighting = 1.0f;
    ren.current_alpha = 1.0f;
    ren.night_vision_on = 0;
    mnw.win_x = mnw.win_y = 0.0f;
    mnw.win_dx = 600.0f;
    mnw.win_dy = 400.0f;
    mnw.top_win = 5;
    mnw.menu_up = -1;
    mnw.mouse_clicked = mnw.now_dragging = 0;
    stl.win_name.clear();
    OGL_viewport(OGL_PASS_2D, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1);
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);
  }

  // The texel a pixel shows, as (s mod 256, t mod 256); (-1, -1) where nothing was drawn.
  static std::array<int, 2> texel_at(int x, int y) {
    const std::array<unsigned char, 4> px = GL_TEST_read_pixel(x, y);
    if (px[2] == 0) return {-1, -1};
    return {px[0], px[1]};
  }

 private:
  static inline global_guard_class* suite_guard_ = nullptr;
  static temp_folder_class* temp_;
};
temp_folder_class* btn_widgets_gl_test::temp_ = nullptr;

}  // namespace

TEST_F(btn_widgets_gl_test, BarPiecesSampleTheirTexels) {
  // Style 1, 150 long from x 425, rows 184..209 (drawn 3 below 200): start cap, a whole middle,
  // the middle cut at 555 whose 50 units show texels 122..159.5, and the end cap.
  BTN_frame1(UI_BAR_WINDOW, 500, 200, 150, 0);
  struct {
    int x;
    int s;  // -1: nothing drawn
  } const cases[] = {
      {424, -1},       {425, 102},      {430, 107},       {470, 147},      {504, 181},
      {505, 122},      {530, 141},      {554, 159},       {560, 187},      {574, 201},
      {575, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("x " + std::to_string(c.x));
    const std::array<int, 2> got = texel_at(c.x, 197);
    EXPECT_EQ(got[0], c.s < 0 ? -1 : c.s & 255);
    if (c.s >= 0) {
      EXPECT_EQ(got[1], 500 & 255);
    }
  }
  // The bar's top row repeats to the image's row 0; above and below it nothing is drawn.
  EXPECT_EQ(texel_at(470, 209)[1], 0);
  EXPECT_EQ(texel_at(470, 184)[1], 487 & 255);
  EXPECT_EQ(texel_at(470, 210)[0], -1);
  EXPECT_EQ(texel_at(470, 183)[0], -1);
}

TEST_F(btn_widgets_gl_test, PanelsKeepOneTexelPerPixelAndCloseBoxesSitInTheCorners) {
  // Style 12 face (200, 100) 100 x 100: pieces across start at 191, 231, 251 (cut) and 269 with
  // texels from 102, 142, 142 and 162; up from 86, 126, 146 (cut) and 164 with 358, 398, 398, 418.
  BTN_frame2(UI_PANEL_PLAIN, 200, 100, 100, 100, "");
  struct {
    int x, y;
    int s, t;
  } const cases[] = {
      {191, 86, 102, 358}, {240, 130, 151, 402}, {260, 150, 151, 402},
      {268, 163, 159, 415}, {300, 200, 193, 454}, {308, 203, 201, 457},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.x) + ", " + std::to_string(c.y));
    const std::array<int, 2> got = texel_at(c.x, c.y);
    EXPECT_EQ(got[0], c.s & 255);
    EXPECT_EQ(got[1], c.t & 255);
  }
  EXPECT_EQ(texel_at(190, 150)[0], -1);
  EXPECT_EQ(texel_at(309, 150)[0], -1);

  // A titled window of 600 x 400: released close boxes centred at (16, 390) and (584, 390).
  glClear(GL_COLOR_BUFFER_BIT);
  BTN_fillwin(1, 19);
  const std::array<int, 2> left = texel_at(16, 390), right = texel_at(584, 390);
  EXPECT_EQ(left[0], 129);
  EXPECT_EQ(left[1], 187);
  EXPECT_EQ(right[0], 129);
  EXPECT_EQ(right[1], 187);
  BTN_zap_boxes(1);
  EXPECT_EQ(texel_at(16, 390)[1], 206);
}

TEST_F(btn_widgets_gl_test, SliderFillIsTintedWithItsColour) {
  // A fixed slider at 25 of 0..100 over x 100..300: the fill runs 101..151 on rows 197..212 in
  // colour 44 (0.1, 1, 0.1), which scales red and blue of the texel to a tenth.
  float data = 25.0f;
  BTN_horz_slider(100, 200, 200, UI_COL_FILL, 0, 100, data, 0, "", "");
  // x 120: the seventh middle piece of the 16-texel cell (caps 7), texel 296; row 205, t 227.
  const std::array<unsigned char, 4> px = GL_TEST_read_pixel(120, 205);
  EXPECT_NEAR(px[0], 0.1 * (296 - 256), 1.5);
  EXPECT_NEAR(px[1], 227, 1.5);
  EXPECT_NEAR(px[2], 25.5, 1.5);
  // Past the fill the untinted track shows.
  const std::array<unsigned char, 4> track = GL_TEST_read_pixel(200, 205);
  EXPECT_EQ(track[2], 255);
}

TEST_F(btn_widgets_gl_test, FramesDrawnTogetherMatchTheirPiecesDrawnOneByOne) {
  // Every frame painter draws its pieces as one primitive; each piece drawn as a quad of its own
  // must give the same pixels, blending over what lies below included.
  auto frames = [] {
    glClear(GL_COLOR_BUFFER_BIT);
    BTN_fillwin(1, 1);
    BTN_frame2(UI_PANEL_PLAIN, 200, 100, 100, 100, "");
    BTN_frame2(UI_PANEL_PLAIN, 250, 150, 123, 77, "");
    BTN_frame1(UI_BAR_WINDOW, 300, 200, 150, 0);
    BTN_frame1(UI_BAR_WINDOW, 300, 100, 333, 44);
    BTN_frame0(UI_TRACK_TYPE, 500, 200, 120);
    std::vector<unsigned char> px(600 * 400 * 4);
    glReadPixels(0, 0, 600, 400, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
    return px;
  };
  const std::vector<unsigned char> together = frames();
  btn_backend_struct one_by_one{};
  one_by_one.quad = &OGL_2dquad;
  const btn_backend_struct old = BTN_set_backend(one_by_one);
  const std::vector<unsigned char> apart = frames();
  BTN_set_backend(old);

  EXPECT_GT(std::count_if(together.begin(), together.end(), [](unsigned char c) { return c; }),
            600 * 400);
  size_t differ = 0;
  for (size_t i = 0; i < together.size(); ++i) differ += together[i] != apart[i];
  EXPECT_EQ(differ, 0u);
}
