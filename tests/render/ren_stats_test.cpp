// The rendering-statistics panel without GL: every cell's place, captions and value text, the
// figures without a denominator, and the cells the grid leaves empty.
#include "render/ren_stats.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/ren_struct.h"
#include "shell/ogl_text.h"

namespace {

// A record whose counters each hold a distinct value, so a cell reading the wrong one shows.
std::unique_ptr<ren_struct> rst_counters() {
  auto r = std::make_unique<ren_struct>();
  std::memset(static_cast<void*>(r.get()), 0, sizeof(ren_struct));
  r->num_ins_finds = 30;
  r->num_fas_finds = 10;
  r->num_slo_finds = 60;
  r->stat_debug = 2.5f;
  r->num_cloud_buckets = 7;
  r->num_cloud_buckets_vis = 3;
  r->num_patches = 25;
  r->num_objects = 11;
  r->num_patches_test = 200;
  r->num_objects_test = 44;
  r->num_patch_buckets = 12;
  r->num_object_buckets = 13;
  r->num_vis_buckets = 14;
  r->num_xdl_draw = 400;
  r->num_tri_draw = 12345678;
  r->num_quad_draw = 16;
  r->num_line_draw = 17;
  r->num_xdl_group_bind = 3;
  r->num_total_xdl_group = 18;
  r->num_total_xdl = 19;
  r->num_total_xdl_tri = 20;
  r->num_total_xdl_quad = 21;
  r->num_total_xdl_line = 22;
  r->num_total_xdl_geo_mem = 1048576;
  r->num_total_xdl_ind_mem = -5;
  r->stat_near_clip = 0.25f;
  r->stat_far_clip = 40000;
  r->stat_fakefar_clip = 12000.5f;
  r->stat_zoom_factor = 1;
  r->stat_fov_rat = 0.577f;
  return r;
}

struct rst_cell_row {
  float x, y;
  const char* caption1;
  const char* caption2;
  const char* value;
};

// Every cell, in drawing order, with the texts worked out by hand from rst_counters() and a
// frame period of 0.04 s.
const rst_cell_row kRstRows[RSTAT_CELLS] = {
    {17, 683, "frame", "rate", "   25.00"},
    {117, 683, "Instant", "ytest", "      30"},
    {217, 683, "fast", "ytest", "      10"},
    {317, 683, "slow", "ytest", "      60"},
    {417, 683, "ytest", "cache hit", "40.0%"},
    {817, 683, "misc", "debug", "    2.50"},
    {17, 633, "cloud", "buckets", "       7"},
    {117, 633, "cloud", "vis buckets", "       3"},
    {17, 583, "num", "patches", "      25"},
    {117, 583, "num", "objects", "      11"},
    {217, 583, "patch", "check", "     200"},
    {317, 583, "obj", "check", "      44"},
    {417, 583, "patch", "buckets", "      12"},
    {517, 583, "obj", "buckets", "      13"},
    {617, 583, "patch", "cull", "12.5%"},
    {717, 583, "object", "cull", "25.0%"},
    {817, 583, "bucket", "vis", "      14"},
    {17, 533, "xdl", "draw", "     400"},
    {117, 533, "xdl", "tris", " 12345678"},
    {217, 533, "xdl", "quads", "      16"},
    {317, 533, "xdl", "lines", "      17"},
    {417, 533, "xdl bind", "cache-miss", "       3"},
    {517, 533, "xdl bind", "cache-miss", " 0.8%"},
    {17, 483, "xdl", "groups", "      18"},
    {117, 483, "xdl", "count", "      19"},
    {217, 483, "xdl", "tris", "      20"},
    {317, 483, "xdl", "quads", "      21"},
    {417, 483, "xdl", "lines", "      22"},
    {517, 483, "geo", "mem", " 1048576"},
    {617, 483, "index", "mem", "      -5"},
    {17, 433, "near", "clip", "    0.25"},
    {117, 433, "far", "clip", "40000.00"},
    {217, 433, "fakefar", "clip", "12000.50"},
    {317, 433, "zoom", "factor", "    1.00"},
    {417, 433, "fov", "rat", "    0.58"},
};

TEST(RenderStatistics, EveryCellsPlaceCaptionsAndValue) {
  const auto r = rst_counters();
  const ovl_items items = RSTAT_items(*r, 0.04f);
  ASSERT_EQ(items.size(), 4u * RSTAT_CELLS);
  for (int c = 0; c < RSTAT_CELLS; ++c) {
    const rst_cell_row& row = kRstRows[c];
    SCOPED_TRACE(std::string(row.caption1) + " " + row.caption2);
    const ovl_item_struct& box = items[4 * c];
    EXPECT_EQ(box.kind, OVL_GRAYRECT);
    EXPECT_FLOAT_EQ(box.x1, row.x);
    EXPECT_FLOAT_EQ(box.y1, row.y);
    EXPECT_FLOAT_EQ(box.x2, row.x + 90);
    EXPECT_FLOAT_EQ(box.y2, row.y + 40);
    EXPECT_FLOAT_EQ(box.alpha, 0.5f);
    const char* texts[3] = {row.caption1, row.caption2, row.value};
    const float dys[3] = {28, 16, 4};
    for (int k = 0; k < 3; ++k) {
      const ovl_item_struct& t = items[4 * c + 1 + k];
      EXPECT_EQ(t.kind, OVL_STRING);
      EXPECT_EQ(t.text, texts[k]);
      EXPECT_FLOAT_EQ(t.x1, row.x);
      EXPECT_FLOAT_EQ(t.y1, row.y + dys[k]);
      EXPECT_EQ(t.color, 40);
      EXPECT_EQ(t.charset, CHARSET_MONO);
      EXPECT_GE(t.wrap, OGL_NO_WRAP);
    }
  }
}

// A figure whose denominator is 0 reads "  - ", the frame rate of a paused frame too.
TEST(RenderStatistics, NoFigureWithoutADenominator) {
  auto r = rst_counters();
  r->num_ins_finds = r->num_fas_finds = r->num_slo_finds = 0;
  r->num_patches_test = 0;
  r->num_objects_test = 0;
  r->num_xdl_draw = 0;
  struct row_struct {
    float prd;
    std::set<std::pair<float, float>> dashed;  // cells (x, y) that read "  - "
  };
  const std::set<std::pair<float, float>> zero_den = {{417, 683}, {617, 583}, {717, 583}, {517, 533}};
  std::set<std::pair<float, float>> with_rate = zero_den;
  with_rate.insert({17, 683});
  const row_struct rows[] = {{0.02f, zero_den}, {0.0f, with_rate}, {-0.01f, with_rate}};
  for (const row_struct& row : rows) {
    SCOPED_TRACE(row.prd);
    const ovl_items items = RSTAT_items(*r, row.prd);
    for (size_t i = 0; i + 3 < items.size(); i += 4) {
      const std::string& value = items[i + 3].text;
      const bool dashed = row.dashed.count({items[i].x1, items[i].y1}) == 1;
      EXPECT_EQ(value == "  - ", dashed) << items[i + 1].text << " " << items[i + 2].text;
      EXPECT_EQ(value.find("inf"), std::string::npos);
      EXPECT_EQ(value.find("nan"), std::string::npos);
    }
    if (row.prd > 0) {
      EXPECT_EQ(items[3].text, "   50.00");
    }
  }
}

TEST(RenderStatistics, FormatsOfTheValues) {
  struct row_struct {
    int format;
    ren_stat_value_struct v;
    const char* want;
  };
  const row_struct rows[] = {
      {RSTAT_INT, {7, 0}, "       7"},         {RSTAT_INT, {-123, 0}, "    -123"},
      {RSTAT_FLOAT, {3.14159, 0}, "    3.14"},  {RSTAT_FLOAT, {-0.5, 0}, "   -0.50"},
      {RSTAT_PERCENT, {1, 3}, "33.3%"},        {RSTAT_PERCENT, {5, 5}, "100.0%"},
      {RSTAT_PERCENT, {5, 0}, "  - "},         {RSTAT_PERCENT, {0, 0}, "  - "},
      {RSTAT_RATE, {0.02, 0}, "   50.00"},     {RSTAT_RATE, {0.001, 0}, " 1000.00"},
      {RSTAT_RATE, {0, 0}, "  - "},
  };
  for (const row_struct& row : rows) {
    SCOPED_TRACE(row.want);
    EXPECT_EQ(RSTAT_format(row.format, row.v), row.want);
  }
}

// The grid's empty places draw neither box nor text: columns 5..7 of the first row, 2..8 of the
// second, 6..8 of the fourth, 7 and 8 of the fifth and 5..8 of the last.
TEST(RenderStatistics, EmptyCellsDrawNothing) {
  const std::pair<float, std::set<int>> empty_cols[] = {
      {683, {5, 6, 7}}, {633, {2, 3, 4, 5, 6, 7, 8}}, {583, {}},
      {533, {6, 7, 8}}, {483, {7, 8}},                 {433, {5, 6, 7, 8}}};
  const auto r = rst_counters();
  const ovl_items items = RSTAT_items(*r, 0.05f);
  std::set<std::pair<int, float>> drawn;  // (column, row) of every box
  for (const ovl_item_struct& it : items) {
    const int column = static_cast<int>((it.x1 - 17) / 100);
    EXPECT_FLOAT_EQ(it.x1, 17 + 100 * column);
    if (it.kind == OVL_GRAYRECT) drawn.insert({column, it.y1});
  }
  for (const auto& [y, cols] : empty_cols)
    for (int c = 0; c < 9; ++c) {
      SCOPED_TRACE(std::to_string(c) + " at " + std::to_string(y));
      EXPECT_EQ(drawn.count({c, y}) == 0, cols.count(c) == 1);
    }
  // Every text belongs to a box: it lies inside one drawn at its x.
  for (const ovl_item_struct& it : items) {
    if (it.kind != OVL_STRING) continue;
    bool inside = false;
    for (const ovl_item_struct& b : items)
      if (b.kind == OVL_GRAYRECT && b.x1 == it.x1 && it.y1 > b.y1 && it.y1 < b.y2) inside = true;
    EXPECT_TRUE(inside) << it.text;
  }
}

// Drawn boxes first, the panel must look as drawn cell by cell: that holds while no text reaches
// a box drawn after it. Texts run right and never reach the row above or below, so what can
// break it is a text long enough to run into the next box of its row, or glyphs scaled up.
TEST(RenderStatistics, BoxesFirstOnlyWhenNoTextReachesALaterBox) {
  struct row_struct {
    const char* name;
    float near_clip;    // the first cell of the last row, which has a box right of it
    float fov_rat;      // the last cell of that row: nothing drawn right of it
    float glyph_scale;
    bool boxes_first;
  };
  // Mono glyphs are 6 apart and 8 wide: a text from a box's left edge reaches the next box
  // (100 on) with its 17th character.
  const row_struct rows[] = {
      {"ordinary values", 0.25f, 0.577f, 1, true},
      {"sixteen characters end short of the next box", 1234567.0f, 0.577f, 1, true},
      {"a value that runs into the next box", 1e30f, 0.577f, 1, false},
      {"a long value with no box after it", 0.25f, 1e30f, 1, true},
      {"glyphs eight times their size run into the next box", 0.25f, 0.577f, 8, false},
  };
  for (const row_struct& row : rows) {
    SCOPED_TRACE(row.name);
    auto r = rst_counters();
    r->stat_near_clip = row.near_clip;
    r->stat_fov_rat = row.fov_rat;
    const ovl_items items = RSTAT_items(*r, 0.05f);
    const ovl_items drawn = RSTAT_draw_order(items, row.glyph_scale);
    ASSERT_EQ(drawn.size(), items.size());
    if (!row.boxes_first) {
      for (size_t i = 0; i < items.size(); ++i) {
        EXPECT_EQ(drawn[i].kind, items[i].kind);
        EXPECT_EQ(drawn[i].text, items[i].text);
      }
      continue;
    }
    // The 35 boxes, then the texts, each kind in its own order.
    std::vector<const ovl_item_struct*> boxes, texts;
    for (const ovl_item_struct& it : items)
      (it.kind == OVL_GRAYRECT ? boxes : texts).push_back(&it);
    ASSERT_EQ(boxes.size(), static_cast<size_t>(RSTAT_CELLS));
    for (size_t i = 0; i < drawn.size(); ++i) {
      const ovl_item_struct& want = i < boxes.size() ? *boxes[i] : *texts[i - boxes.size()];
      EXPECT_EQ(drawn[i].kind, want.kind);
      EXPECT_EQ(drawn[i].x1, want.x1);
      EXPECT_EQ(drawn[i].y1, want.y1);
      EXPECT_EQ(drawn[i].text, want.text);
    }
  }
}

}  // namespace
