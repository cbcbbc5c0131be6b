// Text and numbers drawn on a real context: a fixture sheet whose cells name themselves lets a
// pixel read tell which glyph landed where; feedback mode gives the exact quads; the fatal
// charset checks end the program.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cfloat>
#include <limits>
#include <string>
#include <vector>

#include "core/hl_types.h"
#include "core/mnw_struct.h"
#include "core/ren_struct.h"
#include "shell/macibm_init.h"
#include "shell/ogl_color.h"
#include "shell/ogl_draw.h"
#include "shell/ogl_start.h"
#include "shell/ogl_text.h"
#include "shell/tman.h"
#include "shell/ogl_color.h"
#include "tests/support/gl/shell_gl_fixture.h"
#include "tests/support/gl_fixture.h"
#include "tests/support/test_support.h"
#include "tools/png/png_writer.h"

namespace {

constexpr int kSheet = 512;
constexpr int kTextWhite = 43;  // a white palette entry the manual lighting does not dim

// Marker colours of the fixture sheet: each cell has one opaque column (its left edge) of
// red = cell number, green = which grid, blue 255; everything else is transparent, so glyphs
// drawn a pitch apart do not cover each other's markers.
constexpr unsigned char kGreenProp = 100;
constexpr unsigned char kGreenMono = 150;

std::vector<unsigned char> fixture_sheet() {
  std::vector<unsigned char> texels(kSheet * kSheet * 4, 0);
  struct grid_struct {
    int s0;
    unsigned char green;
  };
  for (const grid_struct& g : {grid_struct{0, kGreenProp}, grid_struct{168, kGreenMono}}) {
    for (int cell = 0; cell <= 90; ++cell) {
      const int s = g.s0 + (cell % 21) * 8;
      const int t0 = (cell / 21) * 11;
      for (int t = t0; t < t0 + 11; ++t) {
        unsigned char* px = &texels[(t * kSheet + s) * 4];  // rows bottom-up: t is the row
        px[0] = static_cast<unsigned char>(cell);
        px[1] = g.green;
        px[2] = 255;
        px[3] = 255;
      }
    }
  }
  return texels;
}

// The character whose cell is `cell`, from the cell table itself inverted.
char char_of_cell(int cell) {
  for (int b = 0; b < 256; ++b)
    if (OGL_char_cell(static_cast<char>(b)) == cell) return static_cast<char>(b);
  return '?';
}

// One drawn quad as feedback returns it (two triangles): its bounding box in window pixels and
// the lower-left texture coordinate.
struct fb_quad_struct {
  float x1, y1, x2, y2;
  float s, t;
};

class ogl_text_gl_test : public gl_shell_test_class {
 protected:
  static void SetUpTestSuite() {
    suite_guard_ = new global_guard_class;
    GL_TEST_start_shell();
    temp_ = new temp_folder_class;
    app_path = temp_->path();
    const std::vector<unsigned char> sheet = fixture_sheet();
    const std::string path = *temp_ / "sheet.png";
    ASSERT_EQ(PNGW_write_texels(path, kSheet, kSheet, 4, sheet.data()), "");
    ASSERT_EQ(tman.load_texture(1, -100, 325, -113, path), 325);
  }
  static void TearDownTestSuite() {
    delete temp_;
    temp_ = nullptr;
    delete suite_guard_;
    suite_guard_ = nullptr;
  }

  // Other suites share the context and the globals: the fixed state and the bind cache are set
  // afresh for each test.
  void SetUp() override {
    gl_shell_test_class::SetUp();
    OGL_set_fixed_colors();
    ren.current_alpha = 1.0f;
    ren.night_vision_on = 0;
    ins_size = 1.0f;
    mnw.win_x = 0.0f;
    mnw.win_y = 0.0f;
    mnw.top_win = 0;
    OGL_viewport(OGL_PASS_2D, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1);
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);
  }

  // Reads what was drawn along row y from x1 to x2: one character per marker pixel of the grid
  // with the given green.
  static std::string read_row(int x1, int x2, int y, unsigned char green) {
    std::string s;
    for (int x = x1; x < x2; ++x) {
      const std::array<unsigned char, 4> px = GL_TEST_read_pixel(x, y);
      if (px[2] != 255) continue;
      EXPECT_EQ(px[1], green) << "glyph from the wrong grid at x " << x;
      s += char_of_cell(px[0]);
    }
    return s;
  }

  // Runs draw() in feedback mode with a projection that puts logical (0, 0) at window (100, 100),
  // so that quads left of the logical origin are not clipped.
  template <class F>
  static std::vector<fb_quad_struct> feedback(F draw) {
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(-100, 924, -100, 668, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    std::vector<GLfloat> buf(1 << 16);
    glFeedbackBuffer(static_cast<GLsizei>(buf.size()), GL_3D_COLOR_TEXTURE, buf.data());
    glRenderMode(GL_FEEDBACK);
    draw();
    const GLint n = glRenderMode(GL_RENDER);
    EXPECT_GE(n, 0) << "feedback buffer overflowed";

    // Each vertex: x, y, z, RGBA, s, t, r, q.
    constexpr int kVertexFloats = 11;
    std::vector<fb_quad_struct> quads;
    int triangles = 0;
    for (GLint i = 0; i < n;) {
      EXPECT_EQ(buf[i], static_cast<GLfloat>(GL_POLYGON_TOKEN));
      const int count = static_cast<int>(buf[i + 1]);
      EXPECT_EQ(count, 3);
      i += 2;
      if (triangles % 2 == 0)
        quads.push_back({FLT_MAX, FLT_MAX, -FLT_MAX, -FLT_MAX, FLT_MAX, FLT_MAX});
      fb_quad_struct& q = quads.back();
      for (int v = 0; v < count; ++v, i += kVertexFloats) {
        q.x1 = std::min(q.x1, buf[i] - 100);
        q.y1 = std::min(q.y1, buf[i + 1] - 100);
        q.x2 = std::max(q.x2, buf[i] - 100);
        q.y2 = std::max(q.y2, buf[i + 1] - 100);
        q.s = std::min(q.s, buf[i + 7]);
        q.t = std::min(q.t, buf[i + 8]);
      }
      ++triangles;
    }
    EXPECT_EQ(triangles % 2, 0);
    return quads;
  }

  static inline global_guard_class* suite_guard_ = nullptr;
  static temp_folder_class* temp_;
};

temp_folder_class* ogl_text_gl_test::temp_ = nullptr;

TEST_F(ogl_text_gl_test, NumbersReadBackGlyphByGlyph) {
  const float inf = std::numeric_limits<float>::infinity();
  struct case_struct {
    const char* name;
    float input;
    int dig, dec, charset;
    std::string reads;
  };
  const case_struct cases[] = {
      {"point half a pitch after the second cell", 3.14159f, 4, 2, 101, "03.14"},
      {"separators", 1234567.0f, 7, 0, 101, "1,234,567"},
      {"scientific", 12345.0f, 3, 0, 101, "1.23x4"},
      {"scientific from one cell", 50.0f, 1, 0, 101, "0.50x2"},
      {"small negative keeps its sign", -0.04f, 2, 1, 101, "-0.0"},
      {"smaller negative loses it", -0.004f, 2, 1, 101, "0.0"},
      {"two-digit exponent", 1e10f, 10, 0, 101, "1.00x10"},
      {"infinity", inf, 4, 1, 101, "----"},
      {"not a number", std::numeric_limits<float>::quiet_NaN(), 3, 0, 101, "---"},
      {"wide pitch", 1234567.0f, 7, 0, 102, "1,234,567"},
  };
  for (const case_struct& c : cases) {
    SCOPED_TRACE(c.name);
    glClear(GL_COLOR_BUFFER_BIT);
    // The first cell at (300, 400); its quads run from y 398 to 409.
    OGL_number(kTextWhite, 300.0f, 400.0f, c.input, c.dig, c.dec, c.charset);
    EXPECT_EQ(read_row(280, 500, 403, kGreenMono), c.reads);
  }
}

TEST_F(ogl_text_gl_test, GlyphPixelsSitOnTheirCells) {
  // Marker columns: integer digit k at x0 + 6k, the point's cell right after the second digit's
  // ink (x0 + 11), the decimals three columns further on than their cells, the sign at x0 - 5.
  OGL_number(kTextWhite, 300.0f, 400.0f, -3.14159f, 4, 2, 101);
  struct case_struct {
    int x;
    char shows;
  };
  const case_struct cases[] = {{295, '-'}, {300, '0'}, {306, '3'}, {311, '.'}, {315, '1'},
                               {321, '4'}};
  for (const case_struct& c : cases) {
    SCOPED_TRACE(c.x);
    const std::array<unsigned char, 4> px = GL_TEST_read_pixel(c.x, 403);
    EXPECT_EQ(px[2], 255);
    EXPECT_EQ(char_of_cell(px[0]), c.shows);
  }

  // A string in the interface font, shifted by the 2-D origin: "Wi" then a byte with no glyph
  // (no room, nothing drawn), then "x".
  glClear(GL_COLOR_BUFFER_BIT);
  mnw.win_x = 50.0f;
  mnw.win_y = 20.0f;
  OGL_string(kTextWhite, 100.0f, 200.0f, "Wi\xE9x", OGL_NO_WRAP, 100);
  EXPECT_EQ(read_row(140, 180, 222, kGreenProp), "Wix");
  EXPECT_EQ(GL_TEST_read_pixel(150, 222)[0], OGL_char_cell('W'));
  EXPECT_EQ(GL_TEST_read_pixel(159, 222)[0], OGL_char_cell('i'));
  EXPECT_EQ(GL_TEST_read_pixel(162, 222)[0], OGL_char_cell('x'));
}

TEST_F(ogl_text_gl_test, StringQuadsInFeedback) {
  struct quad {
    float x1, y1, x2, y2;
  };
  struct case_struct {
    const char* name;
    float x, y;
    std::string text;
    float dx;
    float scale;
    std::vector<quad> expected;
  };
  const case_struct cases[] = {
      {"rounds 10.5 up, quads 2 below y", 10.5f, 20.0f, "A", OGL_NO_WRAP, 1.0f,
       {{11, 18, 19, 29}}},
      {"rounds -10.5 down", -10.5f, 20.4f, "A", OGL_NO_WRAP, 1.0f, {{-11, 18, -3, 29}}},
      {"wraps ghi 10 lower", 0.0f, 0.0f, "abc def ghi", 50.0f, 1.0f,
       {{0, -2, 8, 9}, {6, -2, 14, 9}, {12, -2, 20, 9}, {17, -2, 25, 9}, {21, -2, 29, 9},
        {27, -2, 35, 9}, {33, -2, 41, 9}, {37, -2, 45, 9}, {0, -12, 8, -1}, {6, -12, 14, -1},
        {12, -12, 20, -1}}},
      {"no wrap, line feed skipped", 0.0f, 0.0f, "ab\ncd", OGL_NO_WRAP, 1.0f,
       {{0, -2, 8, 9}, {6, -2, 14, 9}, {12, -2, 20, 9}, {17, -2, 25, 9}}},
      {"instrument scale doubles the quad, not the advance", 0.0f, 0.0f, "ab", OGL_NO_WRAP,
       2.0f, {{0, -2, 16, 20}, {6, -2, 22, 20}}},
      {"glyphless bytes draw nothing", 0.0f, 0.0f, "a\x80\xff{b", OGL_NO_WRAP, 1.0f,
       {{0, -2, 8, 9}, {6, -2, 14, 9}}},
  };
  for (const case_struct& c : cases) {
    SCOPED_TRACE(c.name);
    ins_size = c.scale;
    const auto quads = feedback([&] { OGL_string(kTextWhite, c.x, c.y, c.text, c.dx, 100); });
    ASSERT_EQ(quads.size(), c.expected.size());
    for (size_t i = 0; i < quads.size(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_FLOAT_EQ(quads[i].x1, c.expected[i].x1);
      EXPECT_FLOAT_EQ(quads[i].y1, c.expected[i].y1);
      EXPECT_FLOAT_EQ(quads[i].x2, c.expected[i].x2);
      EXPECT_FLOAT_EQ(quads[i].y2, c.expected[i].y2);
    }
  }
}

// A batch of strings gives GL the same quads, texture coordinates and colours in the same order
// as the strings drawn one by one, across colour changes and a change of charset in the middle,
// and leaves GL outside any batch: nothing is refused and a later drawing stands on its own.
TEST_F(ogl_text_gl_test, BatchedStringsAreTheStringsDrawnOneByOne) {
  struct line_struct {
    int color;
    float x, y;
    std::string text;
    int charset;
  };
  const std::vector<line_struct> lines = {
      {kTextWhite, 5, 700, "KSBD San Bernardino", 100},  {69, 5, 690, "KTNP Twentynine", 100},
      {kTextWhite, 175, 700, "KEDW Edwards", 100},       {kTextWhite, 5, 600, "118.30", 101},
      {69, 60, 600, "121.70", 101},                      {kTextWhite, 5, 500, "back again", 100},
  };
  auto raw_feedback = [](auto draw) {
    std::vector<GLfloat> buf(1 << 16);
    glFeedbackBuffer(static_cast<GLsizei>(buf.size()), GL_3D_COLOR_TEXTURE, buf.data());
    glRenderMode(GL_FEEDBACK);
    draw();
    const GLint n = glRenderMode(GL_RENDER);
    EXPECT_GT(n, 0);
    buf.resize(static_cast<size_t>(std::max(n, 0)));
    return buf;
  };
  auto one_by_one = [&] {
    for (const line_struct& l : lines) OGL_string(l.color, l.x, l.y, l.text, OGL_NO_WRAP, l.charset);
  };
  const std::vector<GLfloat> single = raw_feedback(one_by_one);
  const std::vector<GLfloat> batched = raw_feedback([&] {
    OGL_text_batch_begin();
    one_by_one();
    OGL_text_batch_end();
  });
  EXPECT_EQ(batched, single);
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));

  OGL_text_batch_end();  // none open: nothing to end
  OGL_fillrect(kTextWhite, 1.0f, 0.0f, 0.0f, 4.0f, 4.0f);
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(ogl_text_gl_test, TwoByteGlyphsInFeedback) {
  // Glyph b1 * 127 + b2 - 128 of a grid of 40 cells of 13 x 13 per row, pitch 15; the last pair
  // ends on the string's last byte and takes the terminator as its second byte.
  const auto quads =
      feedback([] { OGL_string(kTextWhite, 0.0f, 0.0f, "\x02\x05\x03", OGL_NO_WRAP, 103); });
  struct case_struct {
    float x;
    int glyph;
  };
  const case_struct cases[] = {{0, 2 * 127 + 5 - 128}, {15, 3 * 127 - 128}};
  ASSERT_EQ(quads.size(), 2u);
  for (size_t i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    EXPECT_FLOAT_EQ(quads[i].x1, cases[i].x);
    EXPECT_FLOAT_EQ(quads[i].x2 - quads[i].x1, 13.0f);
    EXPECT_FLOAT_EQ(quads[i].y2 - quads[i].y1, 13.0f);
    EXPECT_FLOAT_EQ(quads[i].s, (cases[i].glyph % 40) * 13 / 512.0f);
    EXPECT_FLOAT_EQ(quads[i].t, (cases[i].glyph / 40) * 13 / 512.0f);
  }
}

TEST_F(ogl_text_gl_test, CharEmitsOneCellQuadInTheCallersBatch) {
  struct case_struct {
    const char* name;
    int n, charset;
    float scale;
    size_t quads;
    float w, s_pix, t_pix;
  };
  const case_struct cases[] = {
      {"a character through the cell table", 'A', 100, 1.0f, 1, 8, 88, 0},
      {"the instrument scale grows it", 'A', 100, 2.0f, 1, 16, 88, 0},
      {"mono grid", 'x', 101, 1.0f, 1, 8, 168 + 16 * 8, 22},
      {"a byte above 127 as an unsigned value", 0xE9, 100, 1.0f, 0, 0, 0, 0},
      {"the same byte as a signed char", static_cast<char>(0xE9), 100, 1.0f, 0, 0, 0, 0},
      {"a value beyond a byte", 'A' + 256, 101, 1.0f, 0, 0, 0, 0},
      {"a cell number in the two-byte charset", 131, 103, 1.0f, 1, 13, 11 * 13, 3 * 13},
  };
  for (const case_struct& c : cases) {
    SCOPED_TRACE(c.name);
    ins_size = c.scale;
    OGL_charset_struct set;
    ASSERT_TRUE(OGL_charset_info(c.charset, &set));
    const auto quads = feedback([&] {
      glBegin(GL_QUADS);
      OGL_char(5.0f, 6.0f, set.s_pix, set.t_pix, set.ds_pix, set.dt_pix, c.n, c.charset);
      glEnd();
    });
    ASSERT_EQ(quads.size(), c.quads);
    if (c.quads == 0) continue;
    EXPECT_FLOAT_EQ(quads[0].x1, 5.0f);
    EXPECT_FLOAT_EQ(quads[0].y1, 6.0f);
    EXPECT_FLOAT_EQ(quads[0].x2 - quads[0].x1, c.w);
    EXPECT_FLOAT_EQ(quads[0].s, c.s_pix / 512.0f);
    EXPECT_FLOAT_EQ(quads[0].t, c.t_pix / 512.0f);
  }
}

TEST_F(ogl_text_gl_test, NumberQuadsFollowTheOrigin) {
  mnw.win_x = 7.0f;
  mnw.win_y = 3.0f;
  // 5 in one cell of pitch 10 at (12.5 + 7, 30 + 3): the cell at x 20 (19.5 rounds up), y 31.
  const auto quads = feedback([] { OGL_number(kTextWhite, 12.5f, 30.0f, 5.0f, 1, 0, 102); });
  ASSERT_EQ(quads.size(), 1u);
  EXPECT_FLOAT_EQ(quads[0].x1, 20.0f);
  EXPECT_FLOAT_EQ(quads[0].y1, 31.0f);
  EXPECT_FLOAT_EQ(quads[0].s, (168.0f + 6 * 8) / 512.0f);
}

using OglTextGlDeathTest = ogl_text_gl_test;

TEST_F(OglTextGlDeathTest, BadCharsetsEndTheProgram) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(OGL_number(kTextWhite, 10.0f, 10.0f, 1.0f, 2, 0, 100), "Numbers must be mono-spaced!");
  EXPECT_DEATH(OGL_number(kTextWhite, 10.0f, 10.0f, 1.0f, 2, 0, 103), "Numbers must be mono-spaced!");
  EXPECT_DEATH(OGL_string(kTextWhite, 10.0f, 10.0f, "abc", OGL_NO_WRAP, 104),
               "String proc with bad charset!");
  EXPECT_DEATH(OGL_string(kTextWhite, 10.0f, 10.0f, "abc", OGL_NO_WRAP, 99),
               "String proc with bad charset!");
}

}  // namespace
