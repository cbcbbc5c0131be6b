// Extruded primitives sorted into patches by cell and visibility range, and the patches filed
// into their layer: producers' streams made in code, patches inspected before and after bucketing.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "scenery/build/extrude_patch.h"
#include "scenery/build/scene_traits.h"
#include "scenery/build/tile_record.h"
#include "shell/xdl.h"

namespace {

// A 10 x 10 grid over 0..1000 in x and z.
class ExtrudePatch : public ::testing::Test {
 protected:
  ExtrudePatch() { SetupExtrusionHelper(10, 10, 0.0f, 0.0f, 1000.0f, 1000.0f, h_); }
  ~ExtrudePatch() override { clear_degree(tile_); }

  void prim(int code, std::vector<float> xyz, float near_lod, float far_lod, bool with_st = true) {
    std::vector<float> st(xyz.size() / 3 * 2, 0.5f);
    ExtrudeToPatch(code, static_cast<int>(xyz.size() / 3), xyz.data(), with_st ? st.data() : nullptr,
                   near_lod, far_lod, &h_);
  }
  void marker(int code) { ExtrudeToPatch(code, 0, nullptr, nullptr, 0.0f, 0.0f, &h_); }
  const std::vector<scene_patch_struct*>& cell(int i, int j) const {
    return h_.patches[static_cast<size_t>(i + j * h_.x_divs)];
  }
  size_t held() const {
    size_t n = 0;
    for (const auto& c : h_.patches) n += c.size();
    return n;
  }

  extrude_helper h_;
  xdeg_struct tile_;
};

TEST_F(ExtrudePatch, ObjectsStayWholeInTheCellOfTheirFirstVertex) {
  // First vertex west of and south of the grid: the nearest edge cell, the whole object there
  // although its later primitives lie far inside.
  marker(6);
  prim(0, {-50, 0, 1500, 10, 0, 990, 20, 0, 980}, 0, 100);
  prim(0, {500, 0, 500, 510, 0, 500, 500, 0, 510}, 0, 100);
  marker(7);
  ASSERT_EQ(cell(0, 9).size(), 1u);
  EXPECT_EQ(held(), 1u);
  ASSERT_EQ(cell(0, 9)[0]->temp->scene_pol.size(), 1u) << "two triangle calls, one run";
  EXPECT_EQ(cell(0, 9)[0]->temp->scene_pol[0].geo.size(), 6u);

  // After the end code the next primitive chooses again from its own first vertex.
  prim(1, {555, 1, 444, 556, 1, 445, 557, 1, 444}, 0, 100);
  ASSERT_EQ(cell(5, 4).size(), 1u);
  // A begin code also forgets the cell.
  marker(6);
  prim(1, {999, 1, 1, 998, 1, 2, 997, 1, 1}, 0, 100);
  EXPECT_EQ(cell(9, 0).size(), 1u);
  EXPECT_EQ(held(), 3u);
}

TEST_F(ExtrudePatch, RunsAndRangesWithinAPatch) {
  prim(0, {1, 0, 1, 2, 0, 1, 1, 0, 2}, 10, 500);
  prim(0, {3, 5, 1, 4, -2, 1, 3, 0, 2}, 10, 500);   // joins the triangles
  prim(3, {1, 0, 1, 2, 0, 1, 2, 0, 2, 1, 0, 2}, 10, 500);
  prim(3, {1, 0, 1, 2, 0, 1, 2, 0, 2, 1, 0, 2}, 10, 500);  // joins the quads
  prim(1, {1, 0, 1, 2, 0, 1, 1, 0, 2}, 10, 500);
  prim(1, {1, 0, 1, 2, 0, 1, 1, 0, 2}, 10, 500);  // strips never join
  prim(5, {1, 0, 1, 50, 30, 60}, 10, 500, false);
  prim(0, {1, 0, 1, 2, 0, 1, 1, 0, 2}, 10, 500);  // after a line strip: a new triangle run
  ASSERT_EQ(cell(0, 0).size(), 1u);
  scene_patch_struct* p = cell(0, 0)[0];
  EXPECT_EQ(p->dis_near_sqr, 100.0f);
  EXPECT_EQ(p->dis_far_sqr, 250000.0f);
  const std::vector<scene_pol_struct>& runs = p->temp->scene_pol;
  std::vector<int> types;
  for (const scene_pol_struct& r : runs) types.push_back(r.pol_type);
  EXPECT_EQ(types, (std::vector<int>{4, 7, 5, 5, 3, 4}));
  EXPECT_EQ(runs[0].geo.size(), 6u);
  EXPECT_EQ(runs[1].geo.size(), 8u);
  EXPECT_EQ(runs[0].nrm.size(), 6u);
  EXPECT_EQ(runs[0].nrm[0].xyz[1], 1.0f);
  EXPECT_EQ(runs[4].geo.size(), 2u);
  EXPECT_TRUE(runs[4].nrm.empty()) << "lines have no normals";
  EXPECT_TRUE(runs[4].color.empty()) << "no coordinates given";
  EXPECT_EQ(runs[0].color.size(), 6u);
  // The box spans every run.
  EXPECT_EQ(p->temp->min_y, -2.0f);
  EXPECT_EQ(p->temp->max_y, 30.0f);
  EXPECT_EQ(p->temp->max_x, 50.0f);
  EXPECT_EQ(p->temp->max_z, 60.0f);

  // Distances of 0 and below stay unsquared and match only their equals.
  marker(7);
  prim(0, {1, 0, 1, 2, 0, 1, 1, 0, 2}, 0, -1);
  marker(7);
  prim(0, {1, 0, 1, 2, 0, 1, 1, 0, 2}, 0, 1);
  marker(7);
  prim(0, {1, 0, 1, 2, 0, 1, 1, 0, 2}, 0, -1);
  ASSERT_EQ(cell(0, 0).size(), 3u);
  EXPECT_EQ(cell(0, 0)[1]->dis_far_sqr, -1.0f);
  EXPECT_EQ(cell(0, 0)[1]->dis_near_sqr, 0.0f);
  EXPECT_EQ(cell(0, 0)[2]->dis_far_sqr, 1.0f);
  EXPECT_EQ(cell(0, 0)[1]->temp->scene_pol[0].geo.size(), 6u) << "the -1 patch found again";
}

TEST_F(ExtrudePatch, CallsThatCarryNothingAreIgnored) {
  const float xyz[3] = {1, 1, 1};
  ExtrudeToPatch(0, 0, xyz, nullptr, 0, -1, &h_);
  ExtrudeToPatch(0, -3, xyz, nullptr, 0, -1, &h_);
  ExtrudeToPatch(0, 3, nullptr, nullptr, 0, -1, &h_);
  EXPECT_EQ(held(), 0u);
  // An unknown code picks its patch but adds no run.
  ExtrudeToPatch(9, 1, xyz, nullptr, 0, -1, &h_);
  ASSERT_EQ(held(), 1u);
  EXPECT_TRUE(cell(0, 0)[0]->temp->scene_pol.empty());
}

TEST(ExtrudeCell, DegenerateGridsGiveCellZero) {
  struct row_struct {
    const char* name;
    float v, lo, hi;
    int divs, cell;
  };
  const row_struct kRows[] = {
      {"inside", 250.0f, 0.0f, 1000.0f, 64, 16},
      {"below", -5.0f, 0.0f, 1000.0f, 64, 0},
      {"above", 5000.0f, 0.0f, 1000.0f, 64, 63},
      {"on the upper bound", 1000.0f, 0.0f, 1000.0f, 64, 63},
      {"inverted extent", 5.0f, 9.9e9f, -9.9e9f, 64, 0},
      {"zero extent", 5.0f, 3.0f, 3.0f, 64, 0},
      {"not a number", std::nanf(""), 0.0f, 1000.0f, 64, 0},
      {"infinite", INFINITY, 0.0f, 1000.0f, 64, 0},
  };
  for (const row_struct& r : kRows) {
    SCOPED_TRACE(r.name);
    EXPECT_EQ(extrude_cell_of(r.v, r.lo, r.hi, r.divs), r.cell);
  }
}

TEST_F(ExtrudePatch, BucketingFilesEveryPatchWithItsList) {
  xlay_struct* l = UTIL_find_build_layer(tile_, 1900, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0,
                                         nullptr);
  l->dl_group = xdl_allocate_group(0, 0);
  l->scene_buckets.Reset(7, Point2(0, 0), Point2(1000, 1000), 0);
  prim(3, {100, 0, 100, 110, 0, 100, 110, 10, 100, 100, 10, 100}, 0, 2000);
  marker(7);
  prim(0, {900, 0, 900, 910, 0, 900, 900, 5, 910}, 0, -1);
  marker(7);
  prim(0, {905, 0, 905, 910, 0, 900, 900, 5, 910}, 0, 1000);
  ASSERT_EQ(held(), 3u);
  BucketExtrusion(l, h_);
  EXPECT_EQ(held(), 0u);
  std::vector<scene_patch_struct*> found;
  using ctx = std::pair<xlay_struct*, std::vector<scene_patch_struct*>*>;
  ctx c{l, &found};
  for (int lev = 0; lev < l->scene_buckets.GetLayerCount(); ++lev)
    l->scene_buckets.IterateBucketLayer<ctx*, int>(
        lev, [](unsigned id, ctx* c, int) { c->first->scene_buckets.GetOneBucket(id, *c->second); },
        &c, 0);
  ASSERT_EQ(found.size(), 3u);
  for (scene_patch_struct* p : found) {
    EXPECT_TRUE(p->built);
    EXPECT_NE(p->patch_DL, nullptr);
    EXPECT_GT(p->radius, 0.0f);
  }
}

}  // namespace
