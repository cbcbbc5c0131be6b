// Forest polygons planted with a tree model made in code: the rows and spans of the planting
// grid, the tree's primitives shifted onto the terrain, and what an unusable forest plants.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <vector>

#include "core/obj_model_struct.h"
#include "flightmodel/contact/terrain_query.h"
#include "scenery/build/forest_extrude.h"
#include "tests/scenery/build/zad_tile_fixture.h"

namespace {

// One call received from the planter, kept by value so that a test can look at it after planting
// has ended. Both arrays are empty for the begin and end markers, whose count is 0.
struct call_struct {
  int code, count;
  std::vector<float> xyz, st;
  float near_lod, far_lod;
};

// Matches the callback signature extrude_forest takes; ref must point to a vector of call_struct.
// The arrays are copied by count, three floats of position and two of texture per vertex, and a
// null pointer leaves its array empty.
void forest_record(int code, int count, const float* xyz, const float* st, float near_lod, float far_lod,
            void* ref) {
  call_struct c{code, count, {}, {}, near_lod, far_lod};
  if (xyz) c.xyz.assign(xyz, xyz + 3 * count);
  if (st) c.st.assign(st, st + 2 * count);
  static_cast<std::vector<call_struct>*>(ref)->push_back(c);
}

// One model command with six data values: position, texture coordinates and a trailing 0. Commands
// that carry no vertex leave them all at 0.
vec_act_struct act(int code, float x = 0, float y = 0, float z = 0, float s = 0, float t = 0) {
  return vec_act_struct{code, {x, y, z, s, t, 0}};
}

// A winding in the x-z plane with y at 0. The last point does not repeat the first.
Polygon3 ring(std::vector<std::pair<double, double>> xz) {
  Polygon3 p;
  for (auto [x, z] : xz) p.push_back(Point3(x, 0.0, z));
  return p;
}

class ForestExtrude : public ::testing::Test {
 protected:
  // The default tree is a single triangle whose first vertex sits at (1, 2, 3), so every planted
  // vertex shows its offset from the tree's origin. rows() relies on the 1 and the 3.
  ForestExtrude() : mods_(vec_mod.size()) {
    forest_.x_spacing_m = 10.0f;
    forest_.y_spacing_m = 10.0f;
    forest_.tree_models = {add_tree({act(3), act(15, 1, 2, 3, 0.25f, 0.5f), act(15, 4, 5, 6),
                                     act(15, 7, 8, 9), act(19)})};
  }
  // Drops the models added by the test, since vec_mod is global and would otherwise carry them
  // into later tests.
  ~ForestExtrude() override { vec_mod.resize(mods_); }

  // Adds a model with one level of detail and returns its index in vec_mod, the form tree_models
  // holds. The distances are given squared; a far value of -1 is the default.
  int add_tree(std::vector<vec_act_struct> acts, float near_sqr = 0.0f, float far_sqr = -1.0f) {
    vec_mod_struct m;
    m.path = "objects/tree.obj";
    vec_lod_struct lod;
    lod.dis_near_sqr = near_sqr;
    lod.dis_far_sqr = far_sqr;
    lod.vec_act = std::move(acts);
    m.vec_lod.push_back(lod);
    vec_mod.push_back(m);
    return static_cast<int>(vec_mod.size()) - 1;
  }
  std::vector<call_struct> plant(const std::vector<Polygon3>& windings) {
    std::vector<call_struct> calls;
    extrude_forest(forest_, windings, forest_record, &calls);
    return calls;
  }
  // Tree positions by row z: the x of each tree's first vertex minus the model's offset.
  static std::map<int, std::vector<int>> rows(const std::vector<call_struct>& calls) {
    std::map<int, std::vector<int>> out;
    // Only triangle calls count, so this suits the default tree, which has one per tree. Rounding
    // absorbs float error before the positions become exact keys, and the x values keep their
    // planting order.
    for (const call_struct& c : calls)
      if (c.code == 0) out[static_cast<int>(std::lround(c.xyz[2] - 3))].push_back(
          static_cast<int>(std::lround(c.xyz[0] - 1)));
    return out;
  }

  zad_tile_env_class env_;
  size_t mods_;
  forest_info_struct forest_;
};

const std::vector<std::pair<double, double>> kSquare = {{0, 0}, {100, 0}, {100, 100}, {0, 100}};

// Spacing 10 over a 100 by 100 square gives rows at z = 0 to 90, the upper edge being left out,
// while each row includes both ends, x = 0 to 100: 10 rows of 11 trees, three calls each, make
// 330.
TEST_F(ForestExtrude, SquareAndHole) {
  const std::vector<call_struct> calls = plant({ring(kSquare)});
  ASSERT_EQ(calls.size(), 330u) << "110 trees of begin, one triangle, end";
  for (size_t i = 0; i < calls.size(); i += 3) {
    EXPECT_EQ(calls[i].code, 6);
    EXPECT_EQ(calls[i].count, 0);
    EXPECT_EQ(calls[i + 1].code, 0);
    EXPECT_EQ(calls[i + 2].code, 7);
  }
  const std::vector<int> eleven = {0, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100};
  std::map<int, std::vector<int>> r = rows(calls);
  // Checked before the loop, because indexing the map with a missing row would add it.
  ASSERT_EQ(r.size(), 10u);
  for (int z = 0; z <= 90; z += 10) EXPECT_EQ(r[z], eleven) << "row " << z;

  // The hole takes the middle of the rows at 40, 50 and 60; the second span starts at its edge.
  r = rows(plant({ring(kSquare), ring({{35, 35}, {65, 35}, {65, 65}, {35, 65}})}));
  // Rows 40 to 60 cross the hole between x = 35 and 65. The first span stops at 30, the last step
  // before 35, and stepping restarts at 65, giving 65, 75, 85 and 95 instead of multiples of 10.
  for (int z = 0; z <= 90; z += 10) {
    if (z >= 40 && z <= 60)
      EXPECT_EQ(r[z], (std::vector<int>{0, 10, 20, 30, 65, 75, 85, 95})) << "row " << z;
    else
      EXPECT_EQ(r[z], eleven) << "row " << z;
  }

  // A triangle whose lowest point stands alone: its first row plants nothing.
  r = rows(plant({ring({{50, 0}, {100, 100}, {0, 100}})}));
  EXPECT_EQ(r.count(0), 0u);
  EXPECT_FALSE(r[10].empty());

  // No windings, or windings without extent in z: no call at all.
  EXPECT_TRUE(plant({}).empty());
  EXPECT_TRUE(plant({ring({{0, 5}, {100, 5}})}).empty());
}

TEST_F(ForestExtrude, TreeGeometryStandsOnTheTerrain) {
  // The polygon is smaller than one spacing both ways, so only the grid point at x = 0, z = 0 is
  // planted.
  const std::vector<call_struct> calls = plant({ring({{0, 0}, {5, 0}, {5, 5}, {0, 5}})});
  ASSERT_EQ(calls.size(), 3u) << "one tree at the origin";
  const call_struct& tri = calls[1];
  ASSERT_EQ(tri.count, 3);
  const float ground = return_terrain_y(0.0f, 0.0f, 26);
  EXPECT_FLOAT_EQ(tri.xyz[0], 1.0f);
  EXPECT_FLOAT_EQ(tri.xyz[1], 2.0f + ground);
  EXPECT_FLOAT_EQ(tri.xyz[2], 3.0f);
  // Index 7 is the y of the third vertex. It is raised by the same ground height, the one at the
  // tree's origin, so the tree keeps its shape.
  EXPECT_FLOAT_EQ(tri.xyz[7], 8.0f + ground);
  EXPECT_EQ(tri.st[0], 0.25f);
  EXPECT_EQ(tri.st[1], 0.5f);
  EXPECT_EQ(tri.near_lod, 0.0f);
  EXPECT_EQ(tri.far_lod, -1.0f);
}

// The simulator keeps only a model's per-frame commands once its drawing is compiled; its trees
// are still planted from the whole list.
TEST_F(ForestExtrude, ATreeCutToItsPerFrameCommandsStillPlants) {
  // add_tree filled only vec_act, so the swap leaves that list empty and the triangle can come
  // only from vec_act_whole.
  vec_lod_struct& lod = vec_mod[static_cast<size_t>(forest_.tree_models[0])].vec_lod[0];
  lod.vec_act_whole.swap(lod.vec_act);
  const std::vector<call_struct> calls = plant({ring({{0, 0}, {5, 0}, {5, 5}, {0, 5}})});
  ASSERT_EQ(calls.size(), 3u) << "one tree of begin, one triangle, end";
  EXPECT_EQ(calls[1].count, 3);
  EXPECT_FLOAT_EQ(calls[1].xyz[0], 1.0f);
}

TEST_F(ForestExtrude, PrimitiveKindsRangesAndLimits) {
  const std::vector<Polygon3> one_tree = {ring({{0, 0}, {5, 0}, {5, 5}, {0, 5}})};
  struct row_struct {
    const char* name;
    std::vector<vec_act_struct> acts;
    std::vector<int> codes;  // between the markers
  };
  // Each row lists model commands and the primitive codes they must produce, in order. The
  // vertices after commands 8 and 5 must vanish with them rather than join another primitive.
  const row_struct kRows[] = {
      {"quad_hard as quads", {act(7), act(15), act(15), act(15), act(15), act(19)}, {3}},
      {"strip, fan, quad strip",
       {act(10), act(15), act(19), act(11), act(15), act(19), act(9), act(15), act(19)},
       {1, 2, 4}},
      {"lights, lines and polygons give nothing",
       {act(1), act(13), act(14), act(2), act(16), act(17), act(8), act(15), act(19), act(5),
        act(15), act(19)},
       {}},
  };
  for (const row_struct& r : kRows) {
    SCOPED_TRACE(r.name);
    forest_.tree_models = {add_tree(r.acts)};
    std::vector<int> codes;
    for (const call_struct& c : plant(one_tree))
      if (c.code != 6 && c.code != 7) codes.push_back(c.code);
    EXPECT_EQ(codes, r.codes);
  }

  // The model's far distance is squared and the callback gets its root: 1.0e6 becomes 1000. The -1
  // seen earlier passes through unchanged.
  forest_.tree_models = {add_tree({act(3), act(15), act(15), act(15), act(19)}, 0.0f, 1.0e6f)};
  std::vector<call_struct> calls = plant(one_tree);
  ASSERT_EQ(calls.size(), 3u);
  EXPECT_EQ(calls[1].near_lod, 0.0f);
  EXPECT_EQ(calls[1].far_lod, 1000.0f);

  // Only the first tree is planted.
  forest_.tree_models.push_back(add_tree({act(4), act(15), act(19)}));
  calls = plant(one_tree);
  ASSERT_EQ(calls.size(), 3u);
  EXPECT_EQ(calls[1].code, 0);

  // 255 vertices pass; the 256th is the fatal alert naming the tree.
  std::vector<vec_act_struct> big = {act(3)};
  big.insert(big.end(), 255, act(15));
  big.push_back(act(19));
  forest_.tree_models = {add_tree(big)};
  calls = plant(one_tree);
  ASSERT_EQ(calls.size(), 3u);
  EXPECT_EQ(calls[1].count, 255);
  // Inserted behind the begin command, so the extra vertex belongs to the same primitive and
  // raises it from 255 to 256.
  big.insert(big.begin() + 1, act(15));
  forest_.tree_models = {add_tree(big)};
  // The fatal alert reaches the test as an exception; a normal return from plant is therefore a
  // failure.
  try {
    plant(one_tree);
    ADD_FAILURE() << "no alert";
  } catch (const scenery_fatal_struct& f) {
    EXPECT_EQ(f.report.lines[0], "Tree too complex for extrusion.");
    EXPECT_EQ(f.report.lines[3], "objects/tree.obj");
  }
}

TEST_F(ForestExtrude, UnusableForestsPlantNothingAndEnd) {
  const std::vector<Polygon3> square = {ring(kSquare)};
  struct row_struct {
    const char* name;
    float dx, dy;
    bool trees;
  };
  const row_struct kRows[] = {
      {"zero spacing", 0.0f, 10.0f, true},
      {"negative row spacing", 10.0f, -10.0f, true},
      {"spacing not a number", std::nanf(""), 10.0f, true},
      {"infinite spacing", 10.0f, INFINITY, true},
      {"no tree", 10.0f, 10.0f, false},
  };
  for (const row_struct& r : kRows) {
    SCOPED_TRACE(r.name);
    // A copy, so the broken values of one row reach neither the next row nor the limit check
    // below.
    forest_info_struct f = forest_;
    f.x_spacing_m = r.dx;
    f.y_spacing_m = r.dy;
    if (!r.trees) f.tree_models.clear();
    std::string why;
    EXPECT_FALSE(forest_plantable(f, &why));
    EXPECT_FALSE(why.empty());
    std::vector<call_struct> calls;
    extrude_forest(f, square, forest_record, &calls);
    EXPECT_TRUE(calls.empty());
  }

  // A spacing far too fine for the polygon stops at the tree limit.
  forest_.x_spacing_m = 0.001f;
  forest_.y_spacing_m = 0.001f;
  size_t trees = 0;
  // At this spacing the square would take about 100,000 trees in each of 100,000 rows. The
  // callback only counts begin markers, one per tree, instead of storing the calls.
  extrude_forest(forest_, square,
                 [](int code, int, const float*, const float*, float, float, void* ref) {
                   if (code == 6) ++*static_cast<size_t*>(ref);
                 },
                 &trees);
  EXPECT_EQ(trees, static_cast<size_t>(kForestMaxTrees));
  EXPECT_NE(env_.error_log().find("Forest polygon stopped"), std::string::npos);
}

}  // namespace
