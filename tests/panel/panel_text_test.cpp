// The text font, the digit font's cells, the digit readout and its string form, checked through
// the panel recorder.
#include "panel/panel_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "core/hl_consts.h"
#include "panel/art_contract.h"
#include "tests/panel/panel_draw_fixture.h"

namespace {

using panel_text_test = panel_draw_test;

struct cell_want {
  int cell, row;
  float x;  // in cell widths from the first cell
};

TEST_F(panel_text_test, TextCellsAndPlacement) {
  // A text font of 53 cells of 8 x 12 in a 512 x 16 texture.
  layer(3, 424, 12, 512, 16);
  TEXT_plot_string(-18, -7, "Ab/", 0, 1);
  const auto cells = rec_.cells_of(5, 3);
  ASSERT_EQ(cells.size(), 3u);
  const int want[3] = {11, 12, 50};
  for (int k = 0; k < 3; ++k) {
    EXPECT_EQ(cells[k].cell, want[k]) << k;
    EXPECT_EQ(cells[k].row, 0);
    EXPECT_FLOAT_EQ(cells[k].x, 182.0f + 8.0f * k);
    EXPECT_FLOAT_EQ(cells[k].y, 293.0f);
  }
  EXPECT_EQ(rec_.text_of(5), "AB/");
  // Lower case draws the capitals' cells.
  rec_.clear();
  TEXT_plot_string(0, 0, "tail number n1234", 0, 1);
  const std::string lower = rec_.text_of(5);
  rec_.clear();
  TEXT_plot_string(0, 0, "TAIL NUMBER N1234", 0, 1);
  EXPECT_EQ(rec_.text_of(5), lower);
  EXPECT_EQ(lower, "TAIL NUMBER N1234");
  // Every character of the table reads back as itself.
  rec_.clear();
  const std::string all = " 0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ%()-_+=|:<.>,/`*";
  TEXT_plot_string(0, 0, all, 0, 1);
  EXPECT_EQ(rec_.text_of(5), all);
  const auto every = rec_.cells_of(5, 3);
  for (int k = 0; k < static_cast<int>(every.size()); ++k) EXPECT_EQ(every[k].cell, k);
  EXPECT_TRUE(rec_.faults().empty());
}

TEST_F(panel_text_test, CharactersWithoutACellTakeOneAndDrawNothing) {
  layer(3, 424, 12, 512, 16);
  TEXT_plot_string(0, 0, "A#?\t!'B", 0, 1);
  const auto cells = rec_.cells_of(5, 3);
  ASSERT_EQ(cells.size(), 2u);
  EXPECT_FLOAT_EQ(cells[0].x, 200.0f);
  EXPECT_FLOAT_EQ(cells[1].x, 200.0f + 6 * 8.0f);
  // An empty string still sets the state and binds the font, and draws no quad.
  rec_.clear();
  TEXT_plot_string(0, 0, "", 0, 1);
  EXPECT_EQ(rec_.calls_named("setstate").size(), 1u);
  EXPECT_EQ(rec_.calls_named("bind_ref").size(), 1u);
  EXPECT_TRUE(rec_.quads_on(INS_layer_ref(3, 5)).empty());
  EXPECT_TRUE(rec_.faults().empty());
}

TEST_F(panel_text_test, TextAtHalfSizeUsesRoundedCells) {
  // Cells of 7 x 10: at half size 3.5 x 5 pixels, the width rounded to 4.
  layer(3, 371, 20, 512, 32);
  ins_size = 0.5f;
  TEXT_plot_string(-18, -7, "N12", 1, 2);
  const auto q = rec_.quads_on(INS_layer_ref(3, 5));
  ASSERT_EQ(q.size(), 3u);
  for (int k = 0; k < 3; ++k) {
    SCOPED_TRACE(k);
    // -18 x 0.5 + 200 = 191; -7 x 0.5 + 300 = 296.5, away from zero 297.
    EXPECT_FLOAT_EQ(q[k].v[0].x, 191.0f + 4.0f * k);
    EXPECT_FLOAT_EQ(q[k].v[2].x - q[k].v[0].x, 4.0f);
    EXPECT_FLOAT_EQ(q[k].v[0].y, 297.0f);
    EXPECT_FLOAT_EQ(q[k].v[2].y - q[k].v[0].y, 5.0f);
  }
  // Row 1 of 2: t from 10 / 32 to 20 / 32.
  EXPECT_FLOAT_EQ(q[0].v[0].t, 10.0f / 32.0f);
  EXPECT_FLOAT_EQ(q[0].v[1].t, 20.0f / 32.0f);
  EXPECT_EQ(rec_.cells_of(5, 3)[0].row, 1);
}

TEST_F(panel_text_test, TextLayerAndColourByType) {
  struct type_case {
    int type;
    int layer;
    int color;
  };
  const type_case cases[] = {{0, 3, 0}, {230, 2, 42}, {231, 3, 42}, {177, 3, 42}};
  for (const type_case& c : cases) {
    SCOPED_TRACE(c.type);
    rec_.clear();
    ins_type = c.type;
    layer(2, 424, 12, 512, 16);
    layer(3, 424, 12, 512, 16);
    TEXT_plot_string(0, 0, "OK", 0, 1);
    ASSERT_EQ(rec_.prims().size(), 1u);
    EXPECT_EQ(rec_.prims()[0].ref, INS_layer_ref(c.layer, 5));
    EXPECT_EQ(rec_.prims()[0].color_index, c.color);
  }
}

TEST_F(panel_text_test, DigitCellQuad) {
  // A digit font of 16 cells of 10 x 10, three rows, in a 256 x 32 texture.
  layer(1, 160, 30, 256, 32);
  ins_size = 1.5f;
  rec_.on_begin(PANEL_GL_QUADS);
  NUM_plot_dig_INLOOP(100.25f, 50.5f, 12, 2, 1, 3);
  rec_.on_end();
  const auto q = rec_.quads_on(0);
  ASSERT_EQ(q.size(), 1u);
  // Cell 12, the dash: s from 12 x 10 / 256 to 13 x 10 / 256; row 2 of 3 is the image's top row.
  EXPECT_FLOAT_EQ(q[0].v[0].s, 120.0f / 256.0f);
  EXPECT_FLOAT_EQ(q[0].v[2].s, 130.0f / 256.0f);
  EXPECT_FLOAT_EQ(q[0].v[0].t, 20.0f / 32.0f);
  EXPECT_FLOAT_EQ(q[0].v[1].t, 30.0f / 32.0f);
  // Unrounded: the bottom 6 art pixels below the baseline, 15 x 15 on screen.
  EXPECT_FLOAT_EQ(q[0].v[0].x, 100.25f);
  EXPECT_FLOAT_EQ(q[0].v[0].y, 50.5f - 9.0f);
  EXPECT_FLOAT_EQ(q[0].v[2].x, 115.25f);
  EXPECT_FLOAT_EQ(q[0].v[2].y, 56.5f);
  EXPECT_TRUE(rec_.faults().empty());

  ins_type = 306;
  auto fatal = TEST_fatal_of([] { NUM_plot_dig_INLOOP(0, 0, 1, 0, 4, 1); });
  ASSERT_TRUE(fatal.has_value());
  EXPECT_EQ(fatal->lines[0], "Out of range layer!");
  EXPECT_EQ(fatal->lines[1], "cockpit:engine:engine round dig:engine_dig_RPM_prop.png");
}

TEST_F(panel_text_test, ReadoutCells) {
  // Layer 3: 16 cells of 10 pixels, six rows of 10 in a 256 x 64 texture.
  layer(3, 160, 60, 256, 64);
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const int LZ = 14, PT = 10, DASH = 12;
  struct readout_case {
    const char* name;
    float v;
    int n, k;
    std::vector<cell_want> cells;
  };
  const std::vector<readout_case> cases = {
      {"123.25, 5 digits, 2 decimals", 123.25f, 5, 2,
       {{1, 4, 0}, {2, 3, 1}, {3, 2, 2}, {PT, 0, 3}, {2, 1, 4}, {5, 0, 5}}},
      {"7.5, 4 digits, 1 decimal", 7.5f, 4, 1,
       {{LZ, 3, 0}, {LZ, 2, 1}, {7, 1, 2}, {PT, 0, 3}, {5, 0, 4}}},
      {"zero", 0.0f, 3, 0, {{LZ, 2, 0}, {LZ, 1, 1}, {LZ, 0, 2}}},
      {"-3", -3.0f, 2, 0, {{DASH, 0, -1}, {LZ, 1, 0}, {3, 0, 1}}},
      {"a zero inside", 105.0f, 3, 0, {{1, 2, 0}, {0, 1, 1}, {5, 0, 2}}},
      {"truncated, not rounded", 9.99f, 2, 0, {{LZ, 1, 0}, {9, 0, 1}}},
      {"a half below one", 0.5f, 2, 1, {{LZ, 1, 0}, {PT, 0, 1}, {5, 0, 2}}},
      {"not a number", nan, 3, 1, {}},
      {"infinite", std::numeric_limits<float>::infinity(), 3, 0, {}},
      {"huge", 1e30f, 5, 0, {{9, 4, 0}, {9, 3, 1}, {9, 2, 2}, {9, 1, 3}, {9, 0, 4}}},
      {"huge below zero, decimals", -1e30f, 3, 1,
       {{DASH, 0, -1}, {9, 2, 0}, {9, 1, 1}, {PT, 0, 2}, {9, 0, 3}}},
  };
  for (const readout_case& c : cases) {
    SCOPED_TRACE(c.name);
    rec_.clear();
    NUM_plot_readout(10.4f, -20.6f, c.v, c.n, c.k, 6);
    const auto cells = rec_.cells_of(5, 3);
    ASSERT_EQ(cells.size(), c.cells.size());
    for (size_t i = 0; i < cells.size(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(cells[i].cell, c.cells[i].cell);
      EXPECT_EQ(cells[i].row, c.cells[i].row);
      // First cell at round(210.4) = 210; the baseline round(279.4) = 279 is 6 above the bottom.
      EXPECT_FLOAT_EQ(cells[i].x, 210.0f + 10.0f * c.cells[i].x);
      EXPECT_FLOAT_EQ(cells[i].y, 273.0f);
    }
    // One batch, one binding, lit.
    EXPECT_EQ(rec_.prims().size(), 1u);
    EXPECT_EQ(rec_.prims()[0].color_index, 42);
    EXPECT_EQ(rec_.prims()[0].ref, INS_layer_ref(3, 5));
    EXPECT_TRUE(rec_.faults().empty());
  }
}

TEST_F(panel_text_test, ReadoutRowsFromAFirstRow) {
  layer(3, 160, 60, 256, 64);
  NUM_plot_readout(0, 0, -4.5f, 2, 1, 6, 2);
  const auto cells = rec_.cells_of(5, 3);
  ASSERT_EQ(cells.size(), 4u);
  // Dash and point in row r0, digit place p in row r0 + p.
  const cell_want want[4] = {{12, 2, -1}, {4, 3, 0}, {10, 2, 1}, {5, 2, 2}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(cells[i].cell, want[i].cell) << i;
    EXPECT_EQ(cells[i].row, want[i].row) << i;
  }
}

TEST_F(panel_text_test, DigitsOfValues) {
  struct digits_case {
    const char* name;
    float v;
    int n, k;
    int dash;
    std::vector<int> places;  // from the right
  };
  const std::vector<digits_case> cases = {
      {"plain", 42.0f, 3, 0, 0, {2, 4, 14}},
      {"scaled", 1.25f, 3, 2, 0, {5, 2, 1}},
      {"held at nines", 1e30f, 4, 2, 0, {9, 9, 9, 9}},
      {"1e30 in one place", 1e30f, 1, 0, 0, {9}},
      {"1e30 in five places", 1e30f, 5, 0, 0, {9, 9, 9, 9, 9}},
      // 10^18 - 1 has no double of its own: the nearest is 10^18, nineteen digits.
      {"1e30 in eighteen places", 1e30f, 18, 0, 0, std::vector<int>(18, 9)},
      {"-1e30 in eighteen places, decimals", -1e30f, 18, 3, 1, std::vector<int>(18, 9)},
      {"just below 10^18", 9.99999e17f, 18, 0, 0, {}},
      {"minus zero", -0.0f, 3, 1, 0, {14, 14, 14}},
      {"just below the top", 999.0f, 3, 0, 0, {9, 9, 9}},
      {"the first unreadable", 1000.0f, 3, 0, 0, {9, 9, 9}},
      {"negative", -12.0f, 2, 0, 1, {2, 1}},
      {"not a number", std::nanf(""), 3, 0, 0, {-1, -1, -1}},
      {"minus infinity", -std::numeric_limits<float>::infinity(), 2, 0, 0, {-1, -1}},
  };
  for (const digits_case& c : cases) {
    SCOPED_TRACE(c.name);
    int d[18];
    EXPECT_EQ(NUM_digits(c.v, c.n, c.k, d), c.dash);
    if (c.places.empty()) {
      // The leading place of a value just short of the limit is its own digit, never a blank.
      EXPECT_EQ(d[c.n - 1], 9);
      continue;
    }
    EXPECT_EQ(std::vector<int>(d, d + c.n), c.places);
  }
}

TEST_F(panel_text_test, CellsOfAString) {
  layer(3, 160, 60, 256, 64);
  NUM_plot_cells(0, 0, " 1-2.3:_|x9", 6);
  const auto cells = rec_.cells_of(5, 3);
  const cell_want want[] = {{14, 0, 0}, {1, 0, 1},  {12, 0, 2}, {2, 0, 3}, {10, 0, 4},
                            {3, 0, 5},  {13, 0, 6}, {11, 0, 7}, {15, 0, 8}, {9, 0, 10}};
  ASSERT_EQ(cells.size(), std::size(want));
  for (size_t i = 0; i < cells.size(); ++i) {
    EXPECT_EQ(cells[i].cell, want[i].cell) << i;
    EXPECT_EQ(cells[i].row, 0) << i;
    EXPECT_FLOAT_EQ(cells[i].x, 200.0f + 10.0f * want[i].x) << i;
  }
  EXPECT_TRUE(rec_.faults().empty());
}

}  // namespace
