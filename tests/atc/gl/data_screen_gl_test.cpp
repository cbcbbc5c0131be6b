// The on-screen data sets under GL: a row's translucent headings box at its place in the left and
// right columns of rows, and the values drawn in their columns only where the set has a value.
// No glyph sheet is loaded, so every drawn glyph is a solid quad of its colour.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "atc/data_output.h"
#include "core/acf_struct.h"
#include "core/flt_struct.h"
#include "core/hl_types.h"
#include "core/mnw_struct.h"
#include "core/records_reset.h"
#include "core/ren_struct.h"
#include "core/stl_struct.h"
#include "shell/ogl_color.h"
#include "shell/ogl_draw.h"
#include "shell/ogl_text.h"
#include "tests/support/gl/shell_gl_fixture.h"

namespace {

constexpr int kBackground = 61;
constexpr float kGrey = 0.6f;
constexpr int kTolerance = 3;

using rgba = std::array<unsigned char, 4>;

int level(float v) { return static_cast<int>(std::lround(255.0f * v)); }
bool grey_near(const rgba& px, float v) {
  const int g = level(v);
  return std::abs(px[0] - g) <= kTolerance && std::abs(px[1] - g) <= kTolerance &&
         std::abs(px[2] - g) <= kTolerance;
}
std::string str(const rgba& px) {
  return std::to_string(px[0]) + "," + std::to_string(px[1]) + "," + std::to_string(px[2]);
}

// Set 3's label: four headed columns (Mach and three loads), the other four blank; each heading
// line right-aligned in its five characters.
std::string set3_label() {
  const char* heads[8][2] = {{"Mach", "ratio"}, {"norml", "G"}, {"axial", "G"}, {"side", "G"},
                             {"", ""},          {"", ""},       {"", ""},       {"", ""}};
  std::string block;
  for (int k = 0; k < 8; ++k) {
    for (int l = 0; l < 2; ++l) {
      const std::string h = heads[k][l];
      block += std::string(5 - h.size(), ' ') + h + (l == 0 || k < 7 ? " " : "");
    }
  }
  return "Mach|" + block;
}

class DataScreenGL : public gl_shell_test_class {
 protected:
  void SetUp() override {
    gl_shell_test_class::SetUp();
    std::memcpy(saved_palette_, col_rgb, sizeof col_rgb);
    saved_text_ = stl.text[412];
    stl.text[412] = set3_label();
    clear_acf(0);
    clear_flt(0);
    mnw.x_off = mnw.y_off = 0.0f;
    mnw.win_x = mnw.win_y = 0.0f;
    saved_light_[0] = r_manual_lighting;
    saved_light_[1] = g_manual_lighting;
    saved_light_[2] = b_manual_lighting;
    r_manual_lighting = g_manual_lighting = b_manual_lighting = 1.0f;
    saved_alpha_ = ren.current_alpha;
    ren.current_alpha = 1.0f;
    OGL_set_fixed_colors();
    OGL_assigncolor(kBackground, kGrey, kGrey, kGrey);
    OGL_assigncolor(40, 1.0f, 1.0f, 1.0f);
  }
  void TearDown() override {
    stl.text[412] = saved_text_;
    std::memcpy(col_rgb, saved_palette_, sizeof col_rgb);
    ren.current_alpha = saved_alpha_;
    r_manual_lighting = saved_light_[0];
    g_manual_lighting = saved_light_[1];
    b_manual_lighting = saved_light_[2];
    clear_acf(0);
    clear_flt(0);
    gl_shell_test_class::TearDown();
  }
  static void background() {
    OGL_viewport(OGL_PASS_2D, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1.0f);
    OGL_fill_screen(kBackground);
  }
  // Whether any pixel of the rectangle differs from the plain background.
  static bool drawn_in(int x1, int y1, int x2, int y2) {
    for (int y = y1; y <= y2; ++y)
      for (int x = x1; x <= x2; ++x)
        if (!grey_near(GL_TEST_read_pixel(x, y), kGrey)) return true;
    return false;
  }

  float saved_palette_[94][3] = {};
  float saved_light_[3] = {};
  float saved_alpha_ = 1.0f;
  std::string saved_text_;
};

TEST_F(DataScreenGL, TheHeadingsBoxSitsAtItsRowInEitherColumn) {
  struct probe_struct {
    const char* name;
    int x, y;
    bool dark;
  };
  // Row 0: the box from (1, 713) to (352, 744); row 8: the same, 671 further right (x0 = 674),
  // ending at the screen's right edge.
  // Probes lie where no heading of set 3's four columns is drawn.
  const struct {
    int row;
    int dx;
  } rows[] = {{0, 0}, {8, 671}};
  for (const auto& r : rows) {
    SCOPED_TRACE(r.row);
    background();
    in_out_dat(7, 3, r.row);
    const probe_struct probes[] = {
        {"left edge inside", 2 + r.dx, 728, true},    {"left of the box", 0 + r.dx, 728, false},
        {"right edge inside", 350 + r.dx, 728, true}, {"right of the box", 354 + r.dx, 728, false},
        {"bottom inside", 200 + r.dx, 714, true},     {"below the box", 200 + r.dx, 711, false},
        {"top inside", 200 + r.dx, 743, true},        {"above the box", 200 + r.dx, 746, false},
    };
    for (const probe_struct& p : probes) {
      if (p.x > 1023) continue;  // row 8's box ends at the window's right edge
      const rgba px = GL_TEST_read_pixel(p.x, p.y);
      EXPECT_TRUE(grey_near(px, p.dark ? kGrey * 0.5f : kGrey))
          << p.name << " (" << p.x << "," << p.y << "): " << str(px);
    }
  }
}

TEST_F(DataScreenGL, ValuesAreDrawnInTheirColumnsOnlyWhereTheSetHasOne) {
  // Set 23 on a single-engine aircraft: only engine 1's throttle exists.
  veh[0].num_engines = 1;
  flt[0].engn[0].thro_ref = 0.5f;
  flt[0].engn[1].thro_ref = 0.5f;
  background();
  in_out_dat(6, 23, 0);
  // Row 0's values stand on y = 725, column k's first digit at x = 3 + 6 + 44 k.
  EXPECT_TRUE(drawn_in(9, 718, 9 + 33, 734)) << "engine 1";
  for (int k = 1; k < 8; ++k)
    EXPECT_FALSE(drawn_in(3 + 44 * k, 718, 9 + 44 * k + 33, 734)) << "position " << k + 1;
  background();
  in_out_dat(6, 23, 9);  // the right column's second row: x0 = 674, y = 725 - 38
  EXPECT_TRUE(drawn_in(680, 680, 713, 696));
  EXPECT_FALSE(drawn_in(9, 718, 42, 734));
}

TEST_F(DataScreenGL, NegativeValuesOfNeighbouringColumnsStayApart) {
  // Eight reversing throttles: every column shows a minus and four decimals. This screen's
  // glyphs are whole cells (8 pixels wide at a pitch of 6), so one value is one run of drawn
  // pixels from its minus to its last digit; between the last digit of one column and the minus
  // of the next there must be background, in both screen columns.
  veh[0].num_engines = 8;
  for (int e = 0; e < 8; ++e) flt[0].engn[e].thro_ref = -4.5437f;
  for (int row : {0, 8}) {
    SCOPED_TRACE(row);
    background();
    in_out_dat(6, 23, row);
    std::vector<std::pair<int, int>> runs;  // drawn runs [x1, x2] of the row's band
    for (int x = 0; x < 1024; ++x) {
      if (!drawn_in(x, 718, x, 734)) continue;
      if (runs.empty() || runs.back().second != x - 1)
        runs.push_back({x, x});
      else
        runs.back().second = x;
    }
    ASSERT_EQ(runs.size(), 8u);
    for (size_t c = 0; c + 1 < runs.size(); ++c)
      EXPECT_GE(runs[c + 1].first - runs[c].second - 1, 2) << "between columns " << c;
  }
}

struct seen_string_struct {
  float x, y;
  std::string text;
};
std::vector<seen_string_struct> g_seen;
void see_string(int, float x, float y, const std::string& text, int) {
  g_seen.push_back({x, y, text});
}

TEST_F(DataScreenGL, ABlankColumnIsLeftOutOfTheHeadingsAndTheLegend) {
  // Set 3 with column 4's line 1 ending in a space ("side " instead of " side"): its value is
  // still reported, but no heading or legend line is drawn for it.
  std::string label = set3_label();
  label.replace(label.find(" side"), 5, "side ");
  stl.text[412] = label;
  OGL_set_string_observer(see_string);
  g_seen.clear();
  background();
  in_out_dat(7, 3, 0);
  in_out_dat(5, 3, 600);
  OGL_set_string_observer(nullptr);
  std::vector<std::string> headings, legend;
  for (const seen_string_struct& s : g_seen) (s.y > 100.0f ? headings : legend).push_back(s.text);
  EXPECT_EQ(headings, (std::vector<std::string>{" Mach", "ratio", "norml", "    G", "axial",
                                                "    G"}));
  EXPECT_EQ(legend, headings);
  for (const seen_string_struct& s : g_seen) EXPECT_NE(s.text, "side ");
}

}  // namespace
