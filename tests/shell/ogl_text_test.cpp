// Text and number layout without a GL context: widths, cells, glyph placement, wrapping, the
// two-byte charset and the cells a number fills.
#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "shell/ogl_text.h"

namespace {

// Gathers what OGL_layout_string emits, in the order it emits it. The callback is a lambda without
// captures, so the vector travels through the void pointer that is handed back as ctx.
std::vector<OGL_glyph_struct> layout(float x, float y, const std::string& text, float dx,
                                     int charset) {
  std::vector<OGL_glyph_struct> glyphs;
  OGL_layout_string(x, y, text, dx, charset,
                    [](void* ctx, const OGL_glyph_struct& g) {
                      // The cast must name the exact type of the object whose address is passed
                      // below, because void* carries no type to check.
                      static_cast<std::vector<OGL_glyph_struct>*>(ctx)->push_back(g);
                    },
                    &glyphs);
  return glyphs;
}

// The number counterpart of layout, with the marks kept in drawing order. The default pitch of 6
// is the one charset 101 advances by, and 10 is that of the wide charset 102.
std::vector<OGL_number_mark_struct> number_marks(float input, int dig, int dec, int pitch = 6) {
  std::vector<OGL_number_mark_struct> marks;
  // The first cell lands at (100, 50): the quads sit 2 below the rounded y.
  OGL_layout_number(99.5f, 52.4f, pitch, input, dig, dec,
                    [](void* ctx, const OGL_number_mark_struct& m) {
                      static_cast<std::vector<OGL_number_mark_struct>*>(ctx)->push_back(m);
                    },
                    &marks);
  return marks;
}

// What a reader sees: the marks from left to right.
std::string reading(std::vector<OGL_number_mark_struct> marks) {
  // Needed because the point and the separators can be emitted before the digits: '.' at 111, then
  // '0' at 100 and '3' at 106 read "03." only once sorted. The vector is taken by value, so the
  // caller's drawing order survives.
  std::stable_sort(marks.begin(), marks.end(),
                   [](const OGL_number_mark_struct& a, const OGL_number_mark_struct& b) {
                     return a.x < b.x;
                   });
  std::string s;
  for (const OGL_number_mark_struct& m : marks) s += m.chr;
  return s;
}

}  // namespace

// Characters without a glyph add nothing, so "{x}" is as wide as "x" alone. The table holds whole
// numbers, which is why the sums can be compared exactly.
TEST(OglTextWidth, StringWidthsAddTheProportionalTable) {
  struct case_struct {
    std::string text;
    float dx;
  };
  const case_struct cases[] = {
      {"Wi", 12.0f},
      {"", 0.0f},
      {"{x}", 6.0f},
      {"\"~", 0.0f},
      // 7+6+3+3+6 + 2 + 4 + 9+6+4+3+6 + 3, counted by hand from the width table.
      {"Hello, World!", 62.0f},
      {"@#M%W&mw", 9 + 8 + 9 + 8 + 9 + 8 + 8 + 8},
      {"\t\r\n\x7f", 0.0f},
  };
  for (const case_struct& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(str_dx(c.text), c.dx);
  }
}

TEST(OglTextWidth, HighBytesHaveNoWidthAndNoCell) {
  // The counter is an int because a char could not hold 128 to 255 on every platform. Where char
  // is signed these bytes turn negative, so a table lookup that used one directly as an index
  // would read before the table.
  for (int b = 128; b <= 255; ++b) {
    SCOPED_TRACE(b);
    const char c = static_cast<char>(b);
    EXPECT_EQ(chr_dx(c), 0.0f);
    EXPECT_EQ(OGL_char_cell(c), -1);
  }
}

// After the space and the ten digits, capitals and small letters alternate: 'A' is 11, 'a' 12, 'B'
// 13. A capital is therefore at 11 + 2n and a small letter at 12 + 2n, which puts 'x' (n = 23) at
// 58. A cell of -1 means that there is no glyph.
TEST(OglTextCells, CellTable) {
  struct case_struct {
    char c;
    int cell;
  };
  const case_struct cases[] = {
      {' ', 0},  {'0', 1},  {'9', 10}, {'A', 11}, {'B', 13}, {'Z', 61}, {'a', 12},
      {'z', 62}, {'x', 58}, {'!', 63}, {'@', 64}, {')', 72}, {'-', 73}, {'|', 79},
      {'\\', 80}, {':', 82}, {';', 83}, {'.', 85}, {',', 87}, {'`', 90}, {'"', -1},
      {'{', -1}, {'}', -1}, {'~', -1}, {'\n', -1}, {'\0', -1},
  };
  for (const case_struct& c : cases) {
    // Building the string with a count keeps the '\0' case as a one-character string, where a C
    // string would come out empty.
    SCOPED_TRACE(std::string(1, c.c));
    EXPECT_EQ(OGL_char_cell(c.c), c.cell);
  }
}

// The 8-pixel charsets have 21 cells to a row, so cell 58 is column 16 of the third row: t is 2 x
// 11 = 22. The mono glyphs start 168 pixels to the right of the interface ones, giving s = 168 +
// 16 x 8 = 296.
TEST(OglTextCells, GlyphQuadCutsTheCellFromTheSheet) {
  struct case_struct {
    const char* name;
    int charset;
    int cell;
    float scale;
    float s_pix, t_pix;  // the cell's corner on the 512-pixel sheet, by hand
    float w, h;
  };
  const case_struct cases[] = {
      {"interface 'A'", 100, 11, 1.0f, 88.0f, 0.0f, 8.0f, 11.0f},
      {"mono 'x' on the third row", 101, 58, 1.0f, 168.0f + 16 * 8, 22.0f, 8.0f, 11.0f},
      {"wide mono, same glyphs", 102, 58, 1.0f, 168.0f + 16 * 8, 22.0f, 8.0f, 11.0f},
      {"two-byte cell 131", 103, 131, 1.0f, 11 * 13.0f, 3 * 13.0f, 13.0f, 13.0f},
      {"instrument scale 2 doubles the quad", 100, 11, 2.0f, 88.0f, 0.0f, 16.0f, 22.0f},
      {"a scale below 1 leaves it", 100, 11, 0.5f, 88.0f, 0.0f, 8.0f, 11.0f},
  };
  for (const case_struct& c : cases) {
    SCOPED_TRACE(c.name);
    OGL_charset_struct set;
    ASSERT_TRUE(OGL_charset_info(c.charset, &set));
    OGL_glyph_quad_struct q;
    // An ASSERT, since q has no usable contents when the call refuses and the loop below would
    // read it.
    ASSERT_TRUE(OGL_glyph_quad(set, 10.0f, 20.0f, c.cell, c.scale, &q));
    const float s = c.s_pix / 512.0f, t = c.t_pix / 512.0f;
    // The texture extent comes from the charset and ignores the scale. Scale 2 stretches the same
    // 8 x 11 texels over a 16 x 22 quad.
    const float ds = set.ds_pix / 512.0f, dt = set.dt_pix / 512.0f;
    // The corners run from (x, y) up the left side, across and down the right. Position and
    // texture arrays must share this order, or the glyph is drawn twisted or mirrored.
    const float xs[4] = {10.0f, 10.0f, 10.0f + c.w, 10.0f + c.w};
    const float ys[4] = {20.0f, 20.0f + c.h, 20.0f + c.h, 20.0f};
    const float ss[4] = {s, s, s + ds, s + ds};
    const float ts[4] = {t, t + dt, t + dt, t};
    for (int v = 0; v < 4; ++v) {
      SCOPED_TRACE(v);
      EXPECT_FLOAT_EQ(q.x[v], xs[v]);
      EXPECT_FLOAT_EQ(q.y[v], ys[v]);
      EXPECT_FLOAT_EQ(q.s[v], ss[v]);
      EXPECT_FLOAT_EQ(q.t[v], ts[v]);
    }
  }
  OGL_charset_struct set;
  ASSERT_TRUE(OGL_charset_info(100, &set));
  OGL_glyph_quad_struct q;
  // A cell of -1, the answer for a character without a glyph, has to be refused here and not
  // turned into a place on the sheet. The charsets in use are 100 to 103, so 99 and 104 test both
  // edges.
  EXPECT_FALSE(OGL_glyph_quad(set, 0.0f, 0.0f, -1, 1.0f, &q));
  EXPECT_FALSE(OGL_charset_info(99, &set));
  EXPECT_FALSE(OGL_charset_info(104, &set));
}

// The y result is the rounded value less 2: 20.5 rounds to 21 and gives 19, and -0.5 rounds to -1
// and gives -3. The negative cases matter because floor(x + 0.5) would turn -10.5 into -10.
TEST(OglTextLayout, PlacementRoundsHalvesAwayFromZero) {
  struct case_struct {
    float x, y;
    float gx, gy;
  };
  const case_struct cases[] = {
      {10.5f, 20.0f, 11.0f, 18.0f},
      {-10.5f, 20.0f, -11.0f, 18.0f},
      {10.4f, 20.5f, 10.0f, 19.0f},
      {0.0f, -0.5f, 0.0f, -3.0f},
  };
  for (const case_struct& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
    const auto g = layout(c.x, c.y, "A", OGL_NO_WRAP, 100);
    ASSERT_EQ(g.size(), 1u);
    EXPECT_EQ(g[0].x, c.gx);
    EXPECT_EQ(g[0].y, c.gy);
    EXPECT_EQ(g[0].cell, 11);
  }
}

TEST(OglTextLayout, AdvancesAndLines) {
  struct glyph {
    float x, y;
    int cell;
  };
  struct case_struct {
    const char* name;
    std::string text;
    float dx;
    int charset;
    std::vector<glyph> expected;
  };
  const float l1 = -2.0f, l2 = -12.0f;
  // The width test guesses 6 per character for the coming word, whatever its real widths, and is
  // made only after a break character, which itself stays on the line it ends. In the two-byte
  // charset a pair gives 2 x 127 + 5 - 128 = 131 and advances 15. A lone last byte pairs with the
  // string's terminator: 3 x 127 + 0 - 128 = 253. The pair 0, 5 gives -123, which draws nothing,
  // and its string needs an explicit length because it contains a zero byte.
  const case_struct cases[] = {
      // a6 b6 c5 space4: def is guessed to end at 21 + 18 = 39 and stays; after "def " the
      // cursor is at 41 and ghi's guess of 59 passes 50.
      {"wrap before the word that passes the width", "abc def ghi", 50.0f, 100,
       {{0, l1, 12}, {6, l1, 14}, {12, l1, 16}, {17, l1, 0}, {21, l1, 18}, {27, l1, 20},
        {33, l1, 22}, {37, l1, 0}, {0, l2, 24}, {6, l2, 26}, {12, l2, 28}}},
      {"no wrapping: one line, line feed skipped", "abc def ghi\nab", OGL_NO_WRAP, 100,
       {{0, l1, 12}, {6, l1, 14}, {12, l1, 16}, {17, l1, 0}, {21, l1, 18}, {27, l1, 20},
        {33, l1, 22}, {37, l1, 0}, {41, l1, 24}, {47, l1, 26}, {53, l1, 28}, {56, l1, 12},
        {62, l1, 14}}},
      {"line feed starts a line when wrapping", "ab\r\n\tcd", 500.0f, 100,
       {{0, l1, 12}, {6, l1, 14}, {0, l2, 16}, {5, l2, 18}}},
      {"a word without break characters is never split", "abcdefghijkl", 20.0f, 100,
       {{0, l1, 12}, {6, l1, 14}, {12, l1, 16}, {17, l1, 18}, {23, l1, 20}, {29, l1, 22},
        {33, l1, 24}, {39, l1, 26}, {45, l1, 28}, {48, l1, 30}, {53, l1, 32}, {58, l1, 34}}},
      {"hyphen, slash and colon end lines", "ab-cd/ef:gh", 10.0f, 101,
       {{0, l1, 12}, {6, l1, 14}, {12, l1, 73}, {0, l2, 16}, {6, l2, 18}, {12, l2, 89},
        {0, -22, 20}, {6, -22, 22}, {12, -22, 82}, {0, -32, 24}, {6, -32, 26}}},
      {"wide mono pitch", "ab", OGL_NO_WRAP, 102, {{0, l1, 12}, {10, l1, 14}}},
      {"interface font: glyphless bytes take no room", "a\xC3{b", OGL_NO_WRAP, 100,
       {{0, l1, 12}, {6, l1, 14}}},
      {"mono: glyphless bytes keep the pitch", "a\xC3{b", OGL_NO_WRAP, 101,
       {{0, l1, 12}, {18, l1, 14}}},
      {"two-byte glyphs b1 * 127 + b2 - 128", "\x02\x05\x03\x01", OGL_NO_WRAP, 103,
       {{0, l1, 131}, {15, l1, 254}}},
      {"a pair cut off by the end reads the terminator", "\x02\x05\x03", OGL_NO_WRAP, 103,
       {{0, l1, 131}, {15, l1, 253}}},
      {"a control byte in the two-byte charset takes its partner along", "\n\x07\x02\x05",
       OGL_NO_WRAP, 103, {{0, l1, 131}}},
      {"a pair below glyph 0 draws nothing but advances", std::string("\0\x05\x02\x05", 4),
       OGL_NO_WRAP, 103, {{15, l1, 131}}},
      {"unknown charset", "abc", OGL_NO_WRAP, 104, {}},
  };
  for (const case_struct& c : cases) {
    SCOPED_TRACE(c.name);
    const auto g = layout(0.0f, 0.0f, c.text, c.dx, c.charset);
    // Stops here on a wrong count, because the loop indexes the expected list by the glyphs
    // received.
    ASSERT_EQ(g.size(), c.expected.size());
    for (size_t i = 0; i < g.size(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(g[i].x, c.expected[i].x);
      EXPECT_EQ(g[i].y, c.expected[i].y);
      EXPECT_EQ(g[i].cell, c.expected[i].cell);
    }
  }
}

// The digit count includes the decimals: 4 and 2 leave two integer places, so 3.14159 reads 03.14.
// A value that does not fit becomes a mantissa and a power of ten, 1.23x4 for 12345.
TEST(OglTextNumber, CellsOfTheFixedAndScientificForms) {
  const float inf = std::numeric_limits<float>::infinity();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct case_struct {
    const char* name;
    float input;
    int dig, dec;
    std::string reads;
  };
  // Several inputs sit on an edge of single precision. 0.125 is exact in binary, so it is a true
  // half. Floats near 10^8 are 8 apart, which makes 99999992 the last one below it, and near 1.2 x
  // 10^10 they are 1024 apart, so 12345678901 is stored as 12345678848. With one decimal the sign
  // appears from 0.01 on: -0.04 keeps it and -0.004 loses it. 1e30 with ten decimals would need
  // 1e40, beyond the largest float.
  const case_struct cases[] = {
      {"leading zero and two decimals", 3.14159f, 4, 2, "03.14"},
      {"thousands separators", 1234567.0f, 7, 0, "1,234,567"},
      {"too many digits: scientific", 12345.0f, 3, 0, "1.23x4"},
      {"two digits in one cell", 50.0f, 1, 0, "0.50x2"},
      {"sign from a tenth of the last place", -0.04f, 2, 1, "-0.0"},
      {"no sign below it", -0.004f, 2, 1, "0.0"},
      {"rounds half up", 0.125f, 3, 2, "0.13"},
      {"negative scientific", -12345.0f, 3, 0, "-1.23x4"},
      {"rounding that carries into a new place", 999.6f, 3, 0, "1.00x3"},
      {"two-digit exponent in a ten-cell field", 1e10f, 10, 0, "1.00x10"},
      {"two-digit exponent in a short field", 1e10f, 4, 0, "1.00x10"},
      {"largest float", FLT_MAX, 4, 0, "3.40x38"},
      {"exactly 10^8 does not fit eight cells", 1e8f, 8, 0, "1.00x8"},
      {"the float just below 10^8 fits", 99999992.0f, 8, 0, "99,999,992"},
      {"more than ten digits, separators go on", 12345678901.0f, 12, 0, "012,345,678,848"},
      {"decimals that overflow single precision", 1e30f, 4, 10, "1.00x30"},
      {"infinity", inf, 4, 2, "----"},
      {"minus infinity", -inf, 3, 0, "---"},
      {"not a number", nan, 5, 1, "-----"},
  };
  for (const case_struct& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(reading(number_marks(c.input, c.dig, c.dec)), c.reads);
  }
}

TEST(OglTextNumber, MarksSitBetweenTheCells) {
  struct mark {
    float x, y;
    char chr;
  };
  struct case_struct {
    const char* name;
    float input;
    int dig, dec, pitch;
    std::vector<mark> expected;  // drawing order, first cell at (100, 50)
  };
  // A point or separator is placed 5 after its digit's x, the width of the digit's ink: the digit
  // at 106 puts the point at 111. At pitch 6 the next cell, 112, would collide with it, so the
  // decimals move 3 on to 115. At pitch 10 there is room and they stay at 120 and 130. The sign is
  // one pitch left and one pixel in, 100 - 6 + 1 = 95. Separators are emitted from right to left,
  // before the digits.
  const case_struct cases[] = {
      {"point right after the second digit's ink, decimals a room on", 3.14159f, 4, 2, 6,
       {{111, 50, '.'}, {100, 50, '0'}, {106, 50, '3'}, {115, 50, '1'}, {121, 50, '4'}}},
      {"at the wide pitch the decimals keep their cells", 3.14159f, 4, 2, 10,
       {{115, 50, '.'}, {100, 50, '0'}, {110, 50, '3'}, {120, 50, '1'}, {130, 50, '4'}}},
      {"separators after the first and fourth digit", 1234567.0f, 7, 0, 10,
       {{135, 50, ','}, {105, 50, ','}, {100, 50, '1'}, {110, 50, '2'}, {120, 50, '3'},
        {130, 50, '4'}, {140, 50, '5'}, {150, 50, '6'}, {160, 50, '7'}}},
      {"sign one cell left, a pixel in", -0.04f, 2, 1, 6,
       {{95, 50, '-'}, {105, 50, '.'}, {100, 50, '0'}, {109, 50, '0'}}},
      {"scientific point as the fixed form's", -12345.0f, 3, 0, 6,
       {{95, 50, '-'}, {100, 50, '1'}, {105, 50, '.'}, {109, 50, '2'}, {115, 50, '3'},
        {121, 50, 'x'}, {127, 50, '4'}}},
      {"exponent digits in cells 4 and 5", 1e10f, 6, 0, 10,
       {{100, 50, '1'}, {105, 50, '.'}, {110, 50, '0'}, {120, 50, '0'}, {130, 50, 'x'},
        {140, 50, '1'}, {150, 50, '0'}}},
      {"dashes only", std::numeric_limits<float>::infinity(), 3, 1, 6,
       {{100, 50, '-'}, {106, 50, '-'}, {112, 50, '-'}}},
  };
  for (const case_struct& c : cases) {
    SCOPED_TRACE(c.name);
    const auto m = number_marks(c.input, c.dig, c.dec, c.pitch);
    ASSERT_EQ(m.size(), c.expected.size());
    for (size_t i = 0; i < m.size(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(m[i].x, c.expected[i].x);
      EXPECT_EQ(m[i].y, c.expected[i].y);
      EXPECT_EQ(m[i].chr, c.expected[i].chr);
    }
  }
}

// The ink a reader sees, from the marks and the glyph columns the generated sheet is checked to
// keep: a digit's first five columns, the point's two from its cell's second, the minus's four.
TEST(OglTextNumber, ThePointAndTheSignStandClearOfTheDigits) {
  struct ink_struct {
    int x1, x2;  // first and last inked column
    char chr;
  };
  // Turns marks into inked column ranges and sorts them from left to right, so that neighbours in
  // the list are neighbours on screen. Commas are left out and therefore not held to the spacing
  // rule.
  auto inks = [](const std::vector<OGL_number_mark_struct>& marks) {
    std::vector<ink_struct> out;
    for (const OGL_number_mark_struct& m : marks) {
      const int x = static_cast<int>(m.x);
      if (m.chr == '.')
        out.push_back({x + 1, x + OGL_MONO_POINT_INK, m.chr});
      else if (m.chr == '-')
        out.push_back({x, x + 3, m.chr});
      else if (m.chr != ',')
        out.push_back({x, x + OGL_MONO_DIGIT_INK - 1, m.chr});
    }
    std::sort(out.begin(), out.end(),
              [](const ink_struct& a, const ink_struct& b) { return a.x1 < b.x1; });
    return out;
  };
  struct case_struct {
    float input;
    int dig, dec;
  };
  const case_struct cases[] = {{4.5437f, 5, 4}, {-0.0121f, 5, 4}, {3.3f, 4, 1},
                               {121.0f, 5, 2},  {-12345.0f, 3, 0}, {0.82f, 3, 2}};
  for (int pitch : {6, 10})
    for (const case_struct& c : cases) {
      SCOPED_TRACE("pitch " + std::to_string(pitch) + ", " + std::to_string(c.input));
      const std::vector<ink_struct> ink = inks(number_marks(c.input, c.dig, c.dec, pitch));
      // A difference of 2 leaves one blank column. At pitch 6 a digit at 106 inks 106 to 110, the
      // point's cell at 111 inks 112 and 113, and the next digit starts at 115, so both gaps are
      // exactly 2. Starting at 1 also copes with an empty list.
      for (size_t i = 1; i < ink.size(); ++i) {
        SCOPED_TRACE(std::string(1, ink[i - 1].chr) + " then " + ink[i].chr);
        // At least one clear column between any two marks.
        EXPECT_GE(ink[i].x1 - ink[i - 1].x2, 2);
      }
    }
}

