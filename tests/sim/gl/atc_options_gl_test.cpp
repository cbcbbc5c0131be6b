// The ATC options window's main list under GL: each shown line at x = 5, y = 737 - 10 r in
// palette colour 40 (69 when highlighted), blank separators left empty, and the selection frame
// around the selected row. No glyph sheet is loaded, so every glyph is a solid quad of its colour.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "core/acf_struct.h"
#include "core/atc_struct.h"
#include "core/flt_struct.h"
#include "core/hl_types.h"
#include "core/mnw_struct.h"
#include "core/msc_struct.h"
#include "core/nav_data_struct.h"
#include "core/ren_struct.h"
#include "core/stl_struct.h"
#include "shell/ogl_color.h"
#include "shell/ogl_draw.h"
#include "sim/windows/windows.h"
#include "tests/support/gl/shell_gl_fixture.h"
#include "tests/support/gl_fixture.h"

namespace {

constexpr int kAoglBackground = 61;
constexpr int kAoglTolerance = 3;
using aogl_rgba = std::array<unsigned char, 4>;

// Palette 40 drawn pure red, 69 pure green, the background mid grey.
enum aogl_kind { AOGL_GREY, AOGL_RED, AOGL_GREEN, AOGL_OTHER };
aogl_kind aogl_kind_of(const aogl_rgba& p) {
  auto near = [](int v, int want) { return std::abs(v - want) <= kAoglTolerance; };
  if (near(p[0], 153) && near(p[1], 153) && near(p[2], 153)) return AOGL_GREY;
  if (near(p[0], 255) && near(p[1], 0) && near(p[2], 0)) return AOGL_RED;
  if (near(p[0], 0) && near(p[1], 255) && near(p[2], 0)) return AOGL_GREEN;
  return AOGL_OTHER;
}

class AtcOptionsGL : public gl_shell_test_class {
 protected:
  void SetUp() override {
    gl_shell_test_class::SetUp();
    std::memcpy(saved_palette_, col_rgb, sizeof col_rgb);
    saved_apt_ = vec_apt;
    saved_light_[0] = r_manual_lighting, saved_light_[1] = g_manual_lighting,
    saved_light_[2] = b_manual_lighting;
    r_manual_lighting = g_manual_lighting = b_manual_lighting = 1.0f;
    saved_alpha_ = ren.current_alpha;
    ren.current_alpha = 1.0f;
    OGL_set_fixed_colors();
    OGL_assigncolor(kAoglBackground, 0.6f, 0.6f, 0.6f);
    OGL_assigncolor(40, 1.0f, 0.0f, 0.0f);
    OGL_assigncolor(69, 0.0f, 1.0f, 0.0f);
    mnw.x_off = mnw.y_off = 0.0f;
    mnw.mx = mnw.my = 0.0f;
    ATC_options_forget();
    vec_apt.clear();
    vec_apt_struct a;
    a.apt_name = "San Bernardino International";
    std::memcpy(a.apt_id, "KSBD", 4);
    a.atc_twr = 1;
    a.in_reg = 1;
    vec_apt.push_back(a);
    msc.loc_apt_wrl = 0;
    atc = atc_struct{};
    atc.menu_up = 1;
    fpl = fpl_struct{};
    flt[0].onground_all = 1;
    std::strcpy(veh[0].tailnum, "N101TR");
    stl.verbal_string.clear();
  }
  void TearDown() override {
    ATC_options_forget();
    vec_apt = saved_apt_;
    std::memcpy(col_rgb, saved_palette_, sizeof col_rgb);
    ren.current_alpha = saved_alpha_;
    r_manual_lighting = saved_light_[0], g_manual_lighting = saved_light_[1],
    b_manual_lighting = saved_light_[2];
    gl_shell_test_class::TearDown();
  }
  static void draw() {
    OGL_viewport(OGL_PASS_2D, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1.0f);
    OGL_fill_screen(kAoglBackground);
    plot_atc_options(0);
  }
  // How many pixels of each kind the rectangle holds.
  static std::array<int, 4> census(int x1, int y1, int x2, int y2) {
    std::array<int, 4> n{};
    for (int y = y1; y <= y2; ++y)
      for (int x = x1; x <= x2; ++x) ++n[aogl_kind_of(GL_TEST_read_pixel(x, y))];
    return n;
  }

  float saved_palette_[94][3] = {};
  std::vector<vec_apt_struct> saved_apt_;
  float saved_light_[3] = {};
  float saved_alpha_ = 1.0f;
};

TEST_F(AtcOptionsGL, MainListLinesAndSelectionFrame) {
  draw();
  // Text boxes of rows r: x 6..80, y 738 - 10 r .. 743 - 10 r (inside the row, off the frame).
  struct row {
    int r;
    aogl_kind kind;  // AOGL_GREY: nothing drawn
  } rows[] = {{0, AOGL_GREEN}, {1, AOGL_GREY},  {2, AOGL_RED},  {3, AOGL_RED},
              {4, AOGL_GREY},  {5, AOGL_GREY},  {10, AOGL_RED}, {12, AOGL_GREY},
              {18, AOGL_RED},  {22, AOGL_GREY}, {27, AOGL_RED}, {28, AOGL_GREY}};
  for (const row& w : rows) {
    SCOPED_TRACE(w.r);
    const std::array<int, 4> n = census(6, 738 - 10 * w.r, 80, 743 - 10 * w.r);
    if (w.kind == AOGL_GREY) {
      EXPECT_EQ(n[AOGL_RED] + n[AOGL_GREEN], 0);
    } else {
      EXPECT_GT(n[w.kind], 10);
      EXPECT_EQ(n[w.kind == AOGL_RED ? AOGL_GREEN : AOGL_RED], 0);
    }
  }
  // The frame of row 0 (highlighted): its left edge at x = 3 from y = 735 to 745, green.
  EXPECT_GT(census(2, 737, 4, 743)[AOGL_GREEN], 3);

  // Row 18 selected: a red frame there, none at row 0.
  atc.sel_j = 18;
  draw();
  EXPECT_GT(census(2, 737 - 180, 4, 743 - 180)[AOGL_RED], 3);
  EXPECT_EQ(census(2, 737, 4, 743)[AOGL_GREEN] + census(2, 737, 4, 743)[AOGL_RED], 0);
}

}  // namespace
