// Legacy bitmap text and numbers, read back from the panel recorder: glyph cells, advances,
// wrapping, line feeds, the two-byte sheet, digit layouts and the scientific form.
#include "panel/legacy/old_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "core/hl_types.h"
#include "core/mnw_struct.h"
#include "tests/support/global_guard.h"
#include "tests/support/panel/panel_recorder.h"
#include "tests/support/test_support.h"

namespace {

// One drawn glyph: lower-left corner, size, texel origin of its cut.
struct olt_glyph_struct {
  float x, y, w, h;
  float s, t;  // texels
  float ds, dt;
};

class OldTextTest : public ::testing::Test {
 protected:
  global_guard_class guard_;
  panel_recorder_class rec_;
  void SetUp() override {
    mnw.win_x = mnw.win_y = 0.0f;
    ins_size = 1.0f;
    ins_type = -1;
  }
  void TearDown() override { ins_size = 1.0f; }
  std::vector<olt_glyph_struct> glyphs() const {
    std::vector<olt_glyph_struct> out;
    for (const panel_prim_struct& p : rec_.prims())
      for (size_t k = 0; k + 3 < p.v.size(); k += 4) {
        const panel_vertex_struct& a = p.v[k];
        const panel_vertex_struct& c = p.v[k + 2];
        out.push_back({a.x, a.y, c.x - a.x, c.y - a.y, a.s * 512.0f, a.t * 512.0f,
                       (c.s - a.s) * 512.0f, (c.t - a.t) * 512.0f});
      }
    return out;
  }
  // Draws one string and returns its glyphs.
  std::vector<olt_glyph_struct> draw(const char* text, int charset, float dx = 9999.0f,
                                     float x = 0.0f, float y = 0.0f) {
    rec_.clear();
    OLD_OGL_string(43, x, y, text, dx, charset);
    EXPECT_TRUE(rec_.faults().empty());
    return glyphs();
  }
};

TEST_F(OldTextTest, GlyphCellsOfTheCharsets) {
  struct cell_case {
    const char* name;
    int charset;
    char c;
    float s, t, w, h;
    float size;
  };
  const cell_case cases[] = {
      // 'K' is cell 31: column 10, row 1 of the block at (1, 387).
      {"110 K", 110, 'K', 61, 398, 6, 11, 1},
      {"110 k, its own cell 32", 110, 'k', 67, 398, 6, 11, 1},
      {"110 quote, blank", 110, '"', 1, 387, 6, 11, 1},
      {"110 tilde, blank", 110, '~', 1, 387, 6, 11, 1},
      {"112 X draws 0", 112, 'X', 1, 178, 6, 11, 1},
      {"110 at size 2", 110, 'K', 61, 398, 12, 22, 2},
      {"110 at size 0.5", 110, 'K', 61, 398, 6, 11, 0.5f},
      {"115 colon, cell 10", 115, ':', 61, 138, 6, 11, 1},
      {"116 point, cell 10", 116, '.', 85.5f, 148, 6, 11, 1},
      {"byte 200, blank", 110, static_cast<char>(200), 1, 387, 6, 11, 1},
  };
  for (const cell_case& c : cases) {
    SCOPED_TRACE(c.name);
    ins_size = c.size;
    const char text[2] = {c.c, 0};
    const std::vector<olt_glyph_struct> g = draw(text, c.charset);
    ASSERT_EQ(g.size(), 1u);
    EXPECT_FLOAT_EQ(g[0].s, c.s);
    EXPECT_FLOAT_EQ(g[0].t, c.t);
    EXPECT_FLOAT_EQ(g[0].ds, 6.0f);
    EXPECT_FLOAT_EQ(g[0].dt, 11.0f);
    EXPECT_FLOAT_EQ(g[0].w, c.w);
    EXPECT_FLOAT_EQ(g[0].h, c.h);
  }
}

TEST_F(OldTextTest, AdvancesAndPenShifts) {
  struct advance_case {
    const char* name;
    int charset;
    float size;
    float second_x;  // where the second glyph starts, pen at 100
    float first_x;
  };
  const advance_case cases[] = {
      {"110 at 1", 110, 1, 106, 100},   {"110 at 2", 110, 2, 112, 100},
      {"110 at 0.5", 110, 0.5f, 106, 100}, {"101 at 2 still 6", 101, 2, 106, 100},
      {"116 one left", 116, 1, 105, 99}, {"117 one right", 117, 1, 107, 101},
  };
  for (const advance_case& c : cases) {
    SCOPED_TRACE(c.name);
    ins_size = c.size;
    const std::vector<olt_glyph_struct> g = draw("11", c.charset, 9999.0f, 100.0f);
    ASSERT_EQ(g.size(), 2u);
    EXPECT_FLOAT_EQ(g[0].x, c.first_x);
    EXPECT_FLOAT_EQ(g[1].x, c.second_x);
  }
  // Proportional: 'M' 9 then 'i' 3 on the interface grid; a byte without a cell advances 4.
  ins_size = 1.0f;
  std::vector<olt_glyph_struct> g = draw("Mi!", 100, 9999.0f, 10.0f);
  ASSERT_EQ(g.size(), 3u);
  EXPECT_FLOAT_EQ(g[1].x, 19.0f);
  EXPECT_FLOAT_EQ(g[2].x, 22.0f);
  g = draw("M~i", 100, 9999.0f, 10.0f);
  ASSERT_EQ(g.size(), 2u);
  EXPECT_FLOAT_EQ(g[1].x, 23.0f);
  // The pen is rounded after the origin is added, then set 2 lower.
  mnw.win_x = 0.4f;
  mnw.win_y = 10.6f;
  g = draw("A", 110, 9999.0f, 5.0f, 0.0f);
  EXPECT_FLOAT_EQ(g[0].x, 5.0f);
  EXPECT_FLOAT_EQ(g[0].y, 9.0f);
}

TEST_F(OldTextTest, WrapsAndLineFeeds) {
  // 30 characters of words: never wrapped at 9999, 9999.9 or 10000.
  const char* longer = "AAAA BBBB CCCC DDDD EEEE FFFFF";
  for (float dx : {9999.0f, 9999.9f, 10000.0f}) {
    SCOPED_TRACE(dx);
    for (const olt_glyph_struct& g : draw(longer, 110, dx)) EXPECT_FLOAT_EQ(g.y, -2.0f);
  }
  // At 99: "AAAA " ends at 30, the next word is estimated to end at 30 + 40 = 70 < 99, stays;
  // "BBBB " ends at 60, estimate 100 > 99: CCCC starts the second line at x 0.
  std::vector<olt_glyph_struct> g = draw("AAAA BBBB CCCC", 110, 99.0f);
  ASSERT_EQ(g.size(), 14u);
  EXPECT_FLOAT_EQ(g[9].y, -2.0f);  // the blank after BBBB stays on its line
  EXPECT_FLOAT_EQ(g[10].x, 0.0f);
  EXPECT_FLOAT_EQ(g[10].y, -12.0f);
  // A long word with no separator before it never breaks.
  g = draw("ABCDEFGHIJKLMNOPQRSTU", 110, 99.0f);
  EXPECT_FLOAT_EQ(g.back().y, -2.0f);
  // A first line feed starts no line; two later ones leave one empty line.
  g = draw("\nA\n\nB", 110);
  ASSERT_EQ(g.size(), 2u);
  EXPECT_FLOAT_EQ(g[0].y, -2.0f);
  EXPECT_FLOAT_EQ(g[1].y, -22.0f);
  EXPECT_FLOAT_EQ(g[1].x, 0.0f);
  // A tab: the blank cell in a full map, '0' in a digit map.
  g = draw("\t", 110);
  EXPECT_FLOAT_EQ(g[0].s, 1.0f);
  g = draw("\t", 113);
  EXPECT_FLOAT_EQ(g[0].s, 1.0f);
  EXPECT_FLOAT_EQ(g[0].t, 158.0f);
}

TEST_F(OldTextTest, TwoByteCharacters) {
  // (1 - 1) x 127 + (0x31 - 1) = 48: column 8, row 1 of 13 x 13 cells, 40 a row.
  std::vector<olt_glyph_struct> g = draw("\x01\x31", 103);
  ASSERT_EQ(g.size(), 1u);
  EXPECT_FLOAT_EQ(g[0].s, 104.0f);
  EXPECT_FLOAT_EQ(g[0].t, 13.0f);
  EXPECT_EQ(rec_.prims()[0].ref, 326);
  // A lone byte after a pair draws nothing more and reads nothing past the end.
  g = draw("\x01\x31\x05", 103);
  EXPECT_EQ(g.size(), 1u);
}

TEST_F(OldTextTest, FontWithoutSpecsIsFatalForTheProgramsOwnCallers) {
  const auto report = TEST_fatal_of([] { OLD_OGL_string(43, 0, 0, "A", 9999.0f, 102); });
  ASSERT_TRUE(report.has_value());
  EXPECT_EQ(report->lines[0], "Asked for a font that does not set it's specs!");
  // Plug-in font IDs outside 0..17 map to no charset; inside, the two tables.
  EXPECT_EQ(OLD_charset_of_font_id(18, 0), -1);
  EXPECT_EQ(OLD_charset_of_font_id(-1, 1), -1);
  EXPECT_EQ(OLD_charset_of_font_id(0, 0), 101);
  EXPECT_EQ(OLD_charset_of_font_id(0, 1), 100);
  EXPECT_EQ(OLD_charset_of_font_id(4, 0), 102);
  EXPECT_EQ(OLD_charset_of_font_id(17, 1), 103);
  EXPECT_EQ(OLD_charset_of_font_id(14, 0), 115);
}

// What a number shows: the characters its glyphs cut, in drawing order, as cells of charset
// 110's full map, read back into characters.
std::string olt_read_110(const std::vector<olt_glyph_struct>& g) {
  static const std::string cells =
      " 0123456789AaBbCcDdEeFfGgHhIiJjKkLlMmNnOoPpQqRrSsTtUuVvWwXxYyZz!@#$%^&*()-_+=[]|\\':;<.>,?/`";
  std::string out;
  for (const olt_glyph_struct& q : g) {
    const int cell = static_cast<int>(std::lround((q.s - 1.0f) / 6.0f)) +
                     21 * static_cast<int>(std::lround((q.t - 387.0f) / 11.0f));
    out += cell >= 0 && cell < static_cast<int>(cells.size()) ? cells[cell] : '?';
  }
  return out;
}

TEST_F(OldTextTest, NumbersFixedAndScientific) {
  struct number_case {
    const char* name;
    float input;
    int dig, dec, sign;
    const char* shown;  // drawing order: sign; a point just before the digit whose cell it sits in
  };
  const number_case cases[] = {
      {"5 in three", 5, 3, 0, 0, "005"},
      {"12.34", 12.34f, 4, 2, 0, "1.234"},
      {"-3.2 signed", -3.2f, 2, 1, 1, "-.32"},
      {"-3.2 unsigned", -3.2f, 2, 1, 0, ".32"},
      {"-0.3 signed", -0.3f, 1, 0, 1, "-0"},
      {"-0.05 signed", -0.05f, 1, 0, 1, " 0"},
      {"9 in one", 9.0f, 1, 0, 0, "9"},
      {"9.4 in one", 9.4f, 1, 0, 0, ".009x2"},
      {"99.4 in two", 99.4f, 2, 0, 0, ".099x2"},
      {"123456 in four", 123456.0f, 4, 0, 0, ".123x5"},
      {"999 in two", 999.0f, 2, 0, 0, ".100x3"},
      {"1.5e12 in four", 1.5e12f, 4, 0, 0, ".150x0"},
      // float(3e10) is 30000001024: the quotients of the two last cells, 3000000102 and
      // 30000001024, pass 2^31 and show '0'.
      {"2^31 and more in eleven", 3.0e10f, 11, 0, 0, "30000001000"},
  };
  for (const number_case& c : cases) {
    SCOPED_TRACE(c.name);
    rec_.clear();
    OLD_OGL_number(43, 0.0f, 0.0f, c.input, c.dig, c.dec, c.sign, 110);
    EXPECT_EQ(olt_read_110(glyphs()), c.shown);
    EXPECT_TRUE(rec_.faults().empty());
  }
  // Places: the first cell on x, the point half a cell into the cell after the units digit, the
  // sign one cell left plus one.
  rec_.clear();
  OLD_OGL_number(43, 50.0f, 20.0f, -3.2f, 2, 1, 1, 110);
  std::vector<olt_glyph_struct> g = glyphs();
  ASSERT_EQ(g.size(), 4u);
  EXPECT_FLOAT_EQ(g[0].x, 45.0f);  // '-'
  EXPECT_FLOAT_EQ(g[1].x, 53.0f);  // '.', half into the 3's cell, one lower
  EXPECT_FLOAT_EQ(g[1].y, 17.0f);
  EXPECT_FLOAT_EQ(g[2].x, 50.0f);  // '3'
  EXPECT_FLOAT_EQ(g[3].x, 56.0f);  // '2'
  // Charset 115 has no point: it shows '0' (cell 0 at s 1).
  rec_.clear();
  OLD_OGL_number(43, 0.0f, 0.0f, 1.5f, 2, 1, 0, 115);
  g = glyphs();
  ASSERT_EQ(g.size(), 3u);
  EXPECT_FLOAT_EQ(g[0].s, 1.0f);
  // Non-finite values draw no digits, open and close their batch, raise nothing.
  for (float bad : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                    -std::numeric_limits<float>::infinity()}) {
    rec_.clear();
    const auto report = TEST_fatal_of([bad] { OLD_OGL_number(43, 0, 0, bad, 4, 1, 1, 110); });
    EXPECT_FALSE(report.has_value());
    EXPECT_TRUE(glyphs().empty());
    EXPECT_TRUE(rec_.faults().empty());
  }
}

}  // namespace
