// Scanline fill into whole-number spans.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "scenery/formats/poly_raster.h"

namespace {

typedef std::vector<std::pair<double, double>> pr_winding;
typedef std::vector<std::pair<int, int>> pr_spans;

// Sides of the windings as the forest generator adds them: horizontal sides left out, every
// side from its lower end up.
void pr_fill(PolyRasterizer& r, const std::vector<pr_winding>& windings) {
  for (const pr_winding& w : windings) {
    for (std::size_t i = 0; i < w.size(); ++i) {
      auto a = w[i];
      auto b = w[(i + 1) % w.size()];
      if (a.second == b.second) continue;
      if (b.second < a.second) std::swap(a, b);
      r.masters.push_back(PolyRasterSeg_t(a.first, a.second, b.first, b.second));
    }
  }
}

pr_spans pr_take(PolyRasterizer& r) {
  pr_spans out;
  int x1 = 12345, x2 = 12345;
  while (r.GetRange(x1, x2)) out.push_back({x1, x2});
  // Once false, false again until the next scanline.
  EXPECT_FALSE(r.GetRange(x1, x2));
  return out;
}

// The spans of every scanline in ys (ascending).
std::vector<pr_spans> pr_scan(PolyRasterizer& r, const std::vector<double>& ys) {
  std::vector<pr_spans> out;
  r.SortMasters();
  for (std::size_t i = 0; i < ys.size(); ++i) {
    if (i == 0) {
      r.StartScanline(ys[i]);
    } else {
      r.AdvanceScanline(ys[i]);
    }
    out.push_back(pr_take(r));
  }
  return out;
}

TEST(PolyRasterizer, NoMasters) {
  PolyRasterizer r;
  r.SortMasters();
  r.StartScanline(3.0);
  int x1 = 0, x2 = 0;
  EXPECT_FALSE(r.GetRange(x1, x2));
  EXPECT_TRUE(r.DoneScan());
}

TEST(PolyRasterizer, Polygons) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct {
    std::string name;
    std::vector<pr_winding> windings;
    std::vector<double> ys;
    std::vector<pr_spans> want;
  } cases[] = {
      {"triangle",
       {{{0, 0}, {8, 0}, {4, 8}}},
       {0, 2, 4, 6, 8},
       {{{0, 8}}, {{1, 7}}, {{2, 6}}, {{3, 5}}, {}}},
      // Lowest and highest vertex on scanlines: nothing there, the pair at the bottom is dropped.
      {"diamond",
       {{{4, 0}, {8, 4}, {4, 8}, {0, 4}}},
       {0, 2, 4, 6, 8},
       {{}, {{2, 6}}, {{0, 8}}, {{2, 6}}, {}}},
      {"square with a square hole",
       {{{0, 0}, {10, 0}, {10, 10}, {0, 10}}, {{3, 3}, {3, 7}, {7, 7}, {7, 3}}},
       {1, 5, 9},
       {{{0, 10}}, {{0, 3}, {7, 10}}, {{0, 10}}}},
      // After the crossing the sides keep their order: two overlapping spans, not the lobes.
      {"bow-tie",
       {{{0, 0}, {10, 10}, {10, 0}, {0, 10}}},
       {0, 2, 8},
       {{}, {{0, 2}, {8, 10}}, {{0, 8}, {2, 10}}}},
      {"negative coordinates",
       {{{-20.5, -10}, {-4.5, -10}, {-4.5, -2}, {-20.5, -2}}},
       {-10, -6, -2},
       {{{-19, -3}}, {{-19, -3}}, {}}},
      // A notch lying wholly between two scanlines never pairs with anything.
      {"notch between scanlines",
       {{{0, 0}, {10, 0}, {10, 2.2}, {6, 2.5}, {10, 2.8}, {10, 10}, {0, 10}}},
       {2, 3},
       {{{0, 10}}, {{0, 10}}}},
      {"NaN side dropped",
       {{{0, 0}, {8, 0}, {4, 8}}, {{nan, 1}, {3, 4}}},
       {2},
       {{{1, 7}}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PolyRasterizer r;
    pr_fill(r, c.windings);
    const auto got = pr_scan(r, c.ys);
    ASSERT_EQ(got.size(), c.want.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
      SCOPED_TRACE(testing::Message() << "y " << c.ys[i]);
      EXPECT_EQ(got[i], c.want[i]);
    }
  }
}

// Two sides meeting at the lowest vertex are ordered by where they go, whatever order the sort
// left them in.
TEST(PolyRasterizer, LowestVertexOrdersBySlope) {
  for (bool right_first : {true, false}) {
    SCOPED_TRACE(right_first ? "right side added first" : "left side added first");
    PolyRasterizer r;
    const PolyRasterSeg_t left(4, 0, 0, 4), right(4, 0, 8, 4);
    r.masters.push_back(right_first ? right : left);
    r.masters.push_back(right_first ? left : right);
    r.SortMasters();
    r.StartScanline(0);
    ASSERT_EQ(r.actives.size(), 2u);
    EXPECT_EQ(r.masters[r.actives[0]].x2, 0.0);
    EXPECT_EQ(r.masters[r.actives[1]].x2, 8.0);
  }
}

// Crossings rounded to whole numbers: truncated toward zero, plus one when that changed them.
TEST(PolyRasterizer, IntegerEnds) {
  struct {
    const char* name;
    std::vector<double> xs;  // upright sides from y 0 to 10, paired in order
    pr_spans want;
  } cases[] = {
      {"whole", {2.0, 8.0}, {{2, 8}}},
      {"halves", {2.5, 7.5}, {{3, 8}}},
      {"no whole number inside: dropped, next pair follows", {3.2, 3.9, 5.0, 6.0}, {{5, 6}}},
      {"negative halves", {-7.5, -2.5}, {{-6, -1}}},
      {"negative whole", {-3.0, 4.0}, {{-3, 4}}},
      {"beyond int", {-1e12, 1e12}, {{INT_MIN, INT_MAX}}},
      {"just below int's top: both ends become INT_MAX, dropped", {2147483646.5, 3e9}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PolyRasterizer r;
    for (double x : c.xs) r.masters.push_back(PolyRasterSeg_t(x, 0, x, 10));
    r.SortMasters();
    r.StartScanline(5);
    EXPECT_EQ(pr_take(r), c.want);
  }
}

// A horizontal side exactly on a scanline stays active there and leaves the last edge unpaired.
TEST(PolyRasterizer, HorizontalEdgeOnScanline) {
  PolyRasterizer r;
  r.masters.push_back(PolyRasterSeg_t(0, 0, 0, 10));
  r.masters.push_back(PolyRasterSeg_t(10, 0, 10, 10));
  r.masters.push_back(PolyRasterSeg_t(2, 5, 6, 5));
  const auto got = pr_scan(r, {5, 6});
  EXPECT_EQ(got[0], (pr_spans{{0, 2}}));
  EXPECT_EQ(got[1], (pr_spans{{0, 10}}));
}

// An open winding leaves one edge without a partner: no span, and the scan still ends.
TEST(PolyRasterizer, UnpairedEdge) {
  PolyRasterizer r;
  r.masters.push_back(PolyRasterSeg_t(0, 0, 5, 10));
  const auto got = pr_scan(r, {0, 5, 10});
  EXPECT_EQ(got, (std::vector<pr_spans>{{}, {}, {}}));
  EXPECT_TRUE(r.DoneScan());
}

// A rasterizer filled again after a scan that stopped half-way scans like a new one.
TEST(PolyRasterizer, SecondFillMatchesFresh) {
  const std::vector<pr_winding> first = {{{0, 0}, {100, 0}, {100, 100}, {0, 100}},
                                         {{10, 10}, {20, 10}, {20, 20}, {10, 20}}};
  const std::vector<pr_winding> second = {{{0, 0}, {8, 0}, {4, 8}}};
  PolyRasterizer reused;
  pr_fill(reused, first);
  pr_scan(reused, {0, 15});
  ASSERT_FALSE(reused.actives.empty());
  reused.masters.clear();
  pr_fill(reused, second);
  PolyRasterizer fresh;
  pr_fill(fresh, second);
  const std::vector<double> ys = {0, 2, 4, 6, 8};
  EXPECT_EQ(pr_scan(reused, ys), pr_scan(fresh, ys));
}

// The forest generator's loop: rows from the smallest z while the scan is not done and z has not
// passed the largest, trees every x_spacing along each span, end included.
TEST(PolyRasterizer, ForestGridOverRectangle) {
  PolyRasterizer r;
  pr_fill(r, {{{0, 0}, {100, 0}, {100, 60}, {0, 60}}});
  const double spacing = 10.0;
  std::vector<std::pair<double, double>> trees;
  r.SortMasters();
  double z = 0.0;
  r.StartScanline(z);
  while (!r.DoneScan() && z <= 60.0) {
    int x1 = 0, x2 = 0;
    while (r.GetRange(x1, x2))
      for (double x = x1; x <= x2; x += spacing) trees.push_back({x, z});
    z += spacing;
    r.AdvanceScanline(z);
  }
  ASSERT_EQ(trees.size(), 66u);
  EXPECT_EQ(trees.front(), std::make_pair(0.0, 0.0));
  EXPECT_EQ(trees.back(), std::make_pair(100.0, 50.0));
  EXPECT_TRUE(r.DoneScan());
}

}  // namespace
