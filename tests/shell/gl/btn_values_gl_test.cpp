// The value widgets on a real context, over an interface sheet whose every texel names itself
// (red = s mod 256, green = t mod 256): a pixel read says which cell landed where.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "core/hl_types.h"
#include "core/mnw_struct.h"
#include "core/ren_struct.h"
#include "shell/btn_values.h"
#include "shell/macibm_init.h"
#include "shell/ogl_color.h"
#include "shell/ogl_draw.h"
#include "shell/ogl_start.h"
#include "shell/tman.h"
#include "shell/ui_texels.h"
#include "shell/ogl_color.h"
#include "tests/support/gl/shell_gl_fixture.h"
#include "tests/support/gl_fixture.h"
#include "tests/support/test_support.h"
#include "tests/support/ui_naming_sheet.h"
#include "tools/png/png_writer.h"

namespace {

class btn_values_gl_test : public gl_shell_test_class {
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
    mnw.entry_field = -1;
    mnw.mx = mnw.my = 900.0f;
    mnw.mouse_clicked = mnw.now_dragging = 0;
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
temp_folder_class* btn_values_gl_test::temp_ = nullptr;

}  // namespace

TEST_F(btn_values_gl_test, DigitArrowsStandOverAndUnderEachColumn) {
  // Field at (100, 200) of three digits: arrows centred at x 106, 116, 126; the decrement arrow
  // spans y 181..199, the increment arrow 209..227.
  float v = 12.3f;
  BTN_flt_range(100, 200, v, 3, 1, 0, 99.9f, "");
  struct {
    int x, y;
    int s, t;
  } const cases[] = {
      {106, 190, 83, 178}, {126, 190, 83, 178}, {100, 182, 77, 170},
      {106, 218, 83, 197}, {116, 226, 83, 205},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.x) + ", " + std::to_string(c.y));
    const std::array<int, 2> got = texel_at(c.x, c.y);
    EXPECT_EQ(got[0], c.s);
    EXPECT_EQ(got[1], c.t);
  }
}

TEST_F(btn_values_gl_test, FolderButtonAndFileIconsComeFromTheirCells) {
  std::string file = "", path = "";
  BTN_select_file(100, 200, file, path, 9, 999, "");
  // 26 x 26 centred at (83, 203): x 70..96, y 190..216 from s 208, t 133.
  EXPECT_EQ(texel_at(83, 203), (std::array<int, 2>{221, 146}));
  EXPECT_EQ(texel_at(70, 190), (std::array<int, 2>{208, 133}));

  glClear(GL_COLOR_BUFFER_BIT);
  const int codes[] = {9, 5, 7};
  for (int i = 0; i < 3; ++i) {
    g_file[i] = "";
    g_file_type[i] = codes[i];
  }
  int ctr = 1, hil = 1;
  BTN_big_name_list(998, 20, 180, 0, 0, ctr, hil, 0, 2, C_s_input, nullptr);
  // Icons 12 x 12 centred at x 30: a movie (s 118) at row 190, an object (s 146) at row 180,
  // and nothing for the flight-data file at row 170: there the list's background shows, as
  // where no entry is listed at all.
  EXPECT_EQ(texel_at(30, 190), (std::array<int, 2>{124, 63}));
  EXPECT_EQ(texel_at(30, 180), (std::array<int, 2>{152, 63}));
  const std::array<int, 2> flight_data_row = texel_at(30, 170);
  glClear(GL_COLOR_BUFFER_BIT);
  BTN_big_name_list(998, 20, 180, 0, 0, ctr, hil, 0, 1, C_s_input, nullptr);
  EXPECT_EQ(flight_data_row, texel_at(30, 170));
  EXPECT_NE(flight_data_row[0], -1);
}

// The browser's list as the browser draws it, read back from the screen: the rectangle its
// painted frame covers and the rectangle its scroll bar covers (track and arrows). The bar stands
// against the frame's right side and is exactly as high as the frame.
TEST_F(btn_values_gl_test, TheBrowsersScrollBarStandsBesideItsListBoxAndAsHigh) {
  OGL_assigncolor(UI_COL_VALUE, 0.0f, 0.0f, 0.0f);  // the centre row's frame is not art
  for (int i = 0; i < 5; ++i) {
    g_file[i] = "";
    g_file_type[i] = 0;
  }
  int ctr = 2, hil = -1;
  BTN_big_name_list(998, 20, 180, 0, 0, ctr, hil, 0, 4, C_s_input, nullptr);

  struct box_struct {
    int x1 = 9999, y1 = 9999, x2 = -1, y2 = -1;
    void add(int x, int y) {
      x1 = std::min(x1, x), y1 = std::min(y1, y), x2 = std::max(x2, x), y2 = std::max(y2, y);
    }
  };
  const ui_texel_rect_struct list = UI_panel_rect(*UI_panel_style(UI_PANEL_LIST));
  auto in_rect = [](const std::array<int, 2>& st, const ui_texel_rect_struct& r) {
    // The sheet names texels modulo 256; every rectangle here is narrower than that.
    return ((st[0] - r.s0) & 255) < r.s1 - r.s0 && ((st[1] - r.t0) & 255) < r.t1 - r.t0;
  };
  std::vector<unsigned char> px(600 * 400 * 4);
  glReadPixels(0, 0, 600, 400, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
  box_struct frame, bar;
  for (int y = 0; y < 400; ++y)
    for (int x = 0; x < 600; ++x) {
      const unsigned char* p = &px[(y * 600 + x) * 4];
      if (p[2] == 0) continue;
      const std::array<int, 2> st{p[0], p[1]};
      if (in_rect(st, list)) frame.add(x, y);
      for (const ui_texel_rect_struct* r :
           {&UI_VERT_TRACK, &UI_SCROLL_UP, &UI_SCROLL_THUMB, &UI_SCROLL_DOWN})
        if (in_rect(st, *r)) bar.add(x, y);
    }
  // The list's face is x 20..300, y 70..290; its frame is painted 2 past each side.
  EXPECT_EQ(frame.x1, 18);
  EXPECT_EQ(frame.x2, 301);
  EXPECT_EQ(frame.y1, 68);
  EXPECT_EQ(frame.y2, 291);
  EXPECT_EQ(bar.y1, frame.y1) << "the bar's foot against the frame's";
  EXPECT_EQ(bar.y2, frame.y2) << "the bar's top against the frame's";
  EXPECT_EQ(bar.x1, frame.x2 + 1) << "the bar beside the frame, touching it";
  EXPECT_EQ(bar.x2 - bar.x1 + 1, 20);
}
