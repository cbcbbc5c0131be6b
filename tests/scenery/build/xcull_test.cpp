// The culler's per-level tables: sizes after a reset and what survives a resize.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <memory>
#include <unordered_map>
#include <vector>

#include "scenery/build/xcull.h"
#include "scenery/build/xdeg_struct.h"
#include "tests/support/dirty_storage.h"

namespace {

typedef XCull<camera_cull_traits> culler_type;

void expect_levels(const culler_type& cull, unsigned levels) {
  ASSERT_EQ(cull.mVisible.size(), levels);
  ASSERT_EQ(cull.mDistances.size(), levels);
  std::size_t cells = 1;
  for (unsigned level = 0; level < levels; ++level) {
    SCOPED_TRACE(testing::Message() << "level " << level);
    EXPECT_EQ(cull.mVisible[level].size(), cells);
    EXPECT_EQ(cull.mDistances[level].size(), cells);
    cells *= 4;
  }
}

// Built over a non-zero pattern, so a field the constructor forgets shows.
TEST(XCull, NewCullerHasNoLevelsAndNothingVisible) {
  on_dirty_storage<culler_type> cull;
  expect_levels(*cull, 0);
  EXPECT_EQ(cull->mTotalVisible, 0);
}

TEST(XCull, ResetGivesFourTimesTheCellsPerLevel) {
  struct reset_case {
    unsigned levels;
    std::size_t last_level_cells;
  };
  // A tile tree has 7 levels: 64 x 64 cells at the finest.
  const reset_case cases[] = {{0, 0}, {1, 1}, {3, 16}, {7, 4096}};
  for (const reset_case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.levels << " levels");
    culler_type cull;
    cull.Reset(c.levels);
    expect_levels(cull, c.levels);
    if (c.levels > 0) {
      EXPECT_EQ(cull.mVisible.back().size(), c.last_level_cells);
    }
  }
}

TEST(XCull, ResizeKeepsSurvivingEntriesAndZeroesNewOnes) {
  culler_type cull;
  cull.Reset(2);
  cull.mVisible[0][0] = true;
  cull.mDistances[0][0] = 9.0f;
  cull.mVisible[1][3] = true;
  cull.mDistances[1][3] = 42.5f;
  cull.mTotalVisible = 2;

  cull.Reset(3);
  expect_levels(cull, 3);
  EXPECT_TRUE(cull.mVisible[0][0]);
  EXPECT_EQ(cull.mDistances[0][0], 9.0f);
  EXPECT_TRUE(cull.mVisible[1][3]);
  EXPECT_EQ(cull.mDistances[1][3], 42.5f);
  for (std::size_t i = 0; i < 16; ++i) {
    SCOPED_TRACE(testing::Message() << "new cell " << i);
    EXPECT_FALSE(cull.mVisible[2][i]);
    EXPECT_EQ(cull.mDistances[2][i], 0.0f);
  }
  EXPECT_EQ(cull.mTotalVisible, 2) << "a reset leaves the last cull's count alone";

  // Shrinking drops the deeper levels; growing again brings them back cleared.
  cull.Reset(1);
  expect_levels(cull, 1);
  EXPECT_TRUE(cull.mVisible[0][0]);
  cull.Reset(2);
  expect_levels(cull, 2);
  EXPECT_FALSE(cull.mVisible[1][3]);
  EXPECT_EQ(cull.mDistances[1][3], 0.0f);

  cull.Reset(0);
  expect_levels(cull, 0);
}

}  // namespace

// ---- The cull walk and the visible-cell walk -------------------------------------------------

namespace {

// A tile as the culler sees it: only the sphere map.
struct cull_tile {
  std::unordered_map<unsigned, Sphere3> sphere_hash;
};

// What a walk handed to its drawer, in order.
struct walk_call {
  unsigned id;
  float dist_sqr;
};
std::vector<walk_call>* g_walk = nullptr;
void record_walk(unsigned id, float dist_sqr, xlay_struct*) { g_walk->push_back({id, dist_sqr}); }

std::vector<walk_call> walk(const culler_type& cull, unsigned max_level, float max_lod,
                            float size, bool near_first = false) {
  std::vector<walk_call> calls;
  g_walk = &calls;
  cull.Iterate(max_level, max_lod, size, record_walk, nullptr, near_first);
  g_walk = nullptr;
  return calls;
}

std::vector<unsigned> ids_of(const std::vector<walk_call>& calls) {
  std::vector<unsigned> ids;
  for (const walk_call& c : calls) ids.push_back(c.id);
  return ids;
}

// A culler of `levels` levels with every cell visible at distance 1.
culler_type all_visible(unsigned levels) {
  culler_type cull;
  cull.Reset(levels);
  for (unsigned l = 0; l < levels; ++l)
    for (std::size_t i = 0; i < cull.mVisible[l].size(); ++i) {
      cull.mVisible[l][i] = true;
      cull.mDistances[l][i] = 1.0f;
    }
  return cull;
}

// A perspective camera at the origin looking down -z, 90 degrees wide, near 1, far 1000.
xcam_class looking_down_minus_z() {
  xcam_class cam;
  cam.SetupFrustum(-1, 1, -1, 1, 1, 1000);
  cam.Identity();
  return cam;
}

}  // namespace

TEST(XCullWalk, ChildIdsGoOneLevelDownInChildOrder) {
  const unsigned c = XBucket_GetChild(0, 3);
  EXPECT_EQ(XBucket_GetLevel(c), 1u);
  EXPECT_EQ(XBucket_GetIndex(c), 3u);
  const unsigned cc = XBucket_GetChild(c, 0);
  EXPECT_EQ(XBucket_GetLevel(cc), 2u);
  EXPECT_EQ(XBucket_GetIndex(cc), 10u);
}

TEST(XCullWalk, IterateVisitsParentsFirstAndChildrenInOrder) {
  const culler_type cull = all_visible(3);
  const std::vector<unsigned> got = ids_of(walk(cull, 2, -1.0f, 100.0f));
  ASSERT_EQ(got.size(), 1u + 4u + 16u) << "inMaxLOD -1 visits every visible cell";
  // Depth first: the root, child 0, its four children, child 1, ...
  std::vector<unsigned> want = {0};
  for (unsigned c = 0; c < 4; ++c) {
    const unsigned child = XBucket_GetChild(0, c);
    want.push_back(child);
    for (unsigned g = 0; g < 4; ++g) want.push_back(XBucket_GetChild(child, g));
  }
  EXPECT_EQ(got, want);
}

// Nearest first: each cell's visible children by their own distance, a hidden child's subtree
// left out as before, equal distances in the plain order.
TEST(XCullWalk, NearFirstTakesEachCellsVisibleChildrenNearestFirst) {
  culler_type cull = all_visible(3);
  const unsigned c[4] = {XBucket_GetChild(0, 0), XBucket_GetChild(0, 1), XBucket_GetChild(0, 2),
                         XBucket_GetChild(0, 3)};
  cull.mDistances[1][XBucket_GetIndex(c[0])] = 40.0f;
  cull.mDistances[1][XBucket_GetIndex(c[1])] = 10.0f;
  cull.mDistances[1][XBucket_GetIndex(c[2])] = 30.0f;
  cull.mVisible[1][XBucket_GetIndex(c[3])] = false;
  cull.mDistances[1][XBucket_GetIndex(c[3])] = 0.0f;  // stale: a hidden cell's distance is not read
  for (unsigned g = 0; g < 4; ++g)
    cull.mDistances[2][XBucket_GetIndex(XBucket_GetChild(c[1], g))] = 4.0f - float(g);
  std::vector<unsigned> want = {0, c[1]};
  for (unsigned g = 4; g-- > 0;) want.push_back(XBucket_GetChild(c[1], g));
  for (unsigned k : {2u, 0u}) {
    want.push_back(c[k]);
    for (unsigned g = 0; g < 4; ++g) want.push_back(XBucket_GetChild(c[k], g));
  }
  EXPECT_EQ(ids_of(walk(cull, 2, -1.0f, 100.0f, true)), want);
  // The same cells, drawn once each, in the plain walk too.
  std::vector<unsigned> plain = ids_of(walk(cull, 2, -1.0f, 100.0f));
  std::sort(plain.begin(), plain.end());
  std::sort(want.begin(), want.end());
  EXPECT_EQ(plain, want);
}

TEST(XCullWalk, IterateStopsAtTheLevelAskedAndClipsToTheTree) {
  struct level_case {
    unsigned levels, max_level;
    std::size_t calls;
  };
  const level_case cases[] = {
      {1, 0, 1}, {1, 5, 1},     // a one-level tree calls the drawer for the root once
      {3, 0, 1}, {3, 1, 5},     // down to level 1 only
      {3, 2, 21}, {3, 7, 21},   // beyond the tree: clipped, no read past the last level
      {3, 200, 21},
  };
  for (const level_case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.levels << " levels, max " << c.max_level);
    const culler_type cull = all_visible(c.levels);
    EXPECT_EQ(walk(cull, c.max_level, -1.0f, 10.0f).size(), c.calls);
  }
  culler_type none;
  EXPECT_TRUE(walk(none, 3, -1.0f, 10.0f).empty()) << "a tree without levels";
}

TEST(XCullWalk, HiddenCellCutsItsSubtree) {
  culler_type cull = all_visible(3);
  const unsigned hidden = XBucket_GetChild(0, 1);
  cull.mVisible[1][XBucket_GetIndex(hidden)] = false;
  const std::vector<unsigned> got = ids_of(walk(cull, 2, -1.0f, 10.0f));
  EXPECT_EQ(got.size(), 1u + 3u + 12u);
  for (unsigned g = 0; g < 4; ++g) {
    const unsigned grandchild = XBucket_GetChild(hidden, g);
    EXPECT_EQ(std::count(got.begin(), got.end(), grandchild), 0) << g;
  }
}

TEST(XCullWalk, ReachIsTheLodPlusTheHalvedCellSize) {
  // Level 1 cells have reach 10 + 40 / 2 = 30: 900 m^2 is in, just past it out.
  struct reach_case {
    float child_dist;
    bool accepted;
  };
  const reach_case cases[] = {{899.0f, true}, {900.0f, true}, {900.001f, false}, {5000.0f, false}};
  for (const reach_case& c : cases) {
    SCOPED_TRACE(c.child_dist);
    culler_type cull = all_visible(2);
    for (float& d : cull.mDistances[1]) d = c.child_dist;
    const std::vector<walk_call> got = walk(cull, 1, 10.0f, 40.0f);
    EXPECT_EQ(got.size(), c.accepted ? 5u : 1u);
    if (c.accepted) EXPECT_EQ(got[1].dist_sqr, c.child_dist) << "the drawer gets the distance";
  }
  // A root beyond its reach (10 + 40)^2 takes its children with it.
  culler_type far_root = all_visible(2);
  far_root.mDistances[0][0] = 2501.0f;
  EXPECT_TRUE(walk(far_root, 1, 10.0f, 40.0f).empty());
}

TEST(XCullWalk, CullMarksCellsBySphereAndCountsThem) {
  const xcam_class base = looking_down_minus_z();
  cull_tile tile;
  // The root and child 0 ahead of the eye; child 1 behind it with a visible child of its own
  // (cut with it); child 2 has no sphere; child 3 has an empty one.
  tile.sphere_hash[0] = Sphere3(Point3(0, 0, -100), 100.0 * 100.0);
  tile.sphere_hash[XBucket_GetChild(0, 0)] = Sphere3(Point3(3, 4, -12), 1.0);
  const unsigned behind = XBucket_GetChild(0, 1);
  tile.sphere_hash[behind] = Sphere3(Point3(0, 0, 50), 1.0);
  tile.sphere_hash[XBucket_GetChild(behind, 0)] = Sphere3(Point3(0, 0, -50), 1.0);
  tile.sphere_hash[XBucket_GetChild(0, 3)] = Sphere3(Point3(0, 0, -50), 0.0);

  xcam_class cam = base;
  culler_type cull;
  cull.Reset(3);
  cull.mVisible[1][1] = true;  // a stale mark from an earlier cull
  EXPECT_EQ(cull.Cull(&cam, &tile), 2);
  EXPECT_EQ(cull.mTotalVisible, 2);
  EXPECT_TRUE(cull.mVisible[0][0]);
  EXPECT_TRUE(cull.mVisible[1][0]);
  EXPECT_FALSE(cull.mVisible[1][1]) << "cleared by this cull";
  EXPECT_FALSE(cull.mVisible[1][2]) << "no sphere reads as out of view";
  EXPECT_FALSE(cull.mVisible[1][3]) << "an empty sphere is never in view";
  EXPECT_EQ(tile.sphere_hash.count(XBucket_GetChild(0, 2)), 1u) << "the missing entry is made";
  EXPECT_FALSE(cull.mVisible[2][XBucket_GetIndex(XBucket_GetChild(behind, 0))]);
  EXPECT_FLOAT_EQ(cull.mDistances[1][0], 9.0f + 16.0f + 144.0f);
  EXPECT_FLOAT_EQ(cull.mDistances[0][0], 10000.0f);

  // Moving the eye 5 m east moves every distance with it.
  cam.Translate(-5, 0, 0);
  cull.Cull(&cam, &tile);
  EXPECT_FLOAT_EQ(cull.mDistances[1][0], 4.0f + 16.0f + 144.0f);

  culler_type empty;
  EXPECT_EQ(empty.Cull(&cam, &tile), 0) << "a tree without levels culls nothing";
}

TEST(XCullWalk, DistancesAreRoundedToFloatPerAxis) {
  xcam_class cam = looking_down_minus_z();
  cull_tile tile;
  // A centre far off in double precision: each difference narrows to float before squaring.
  const double far_x = 1.0e7 + 0.3;
  tile.sphere_hash[0] = Sphere3(Point3(far_x, 0, -10), 4.0);
  const float want_dx = static_cast<float>(0.0 - far_x);
  EXPECT_EQ(camera_cull_traits::DistanceSquared(0, &cam, &tile),
            0.0f * 0.0f + want_dx * want_dx + 10.0f * 10.0f);
}

TEST(XCullWalk, OrthographicCameraIgnoresTheSidePlanes) {
  xcam_class cam;
  cam.SetupOrtho(-10, 10, -10, 10, 1, 100);
  cam.Identity();
  // Stale side planes of an earlier frustum that would reject everything.
  for (double* n : {cam.mTop, cam.mLeft, cam.mRight, cam.mBottom}) {
    n[0] = 0;
    n[1] = 0;
    n[2] = -1;
  }
  cull_tile tile;
  tile.sphere_hash[0] = Sphere3(Point3(5, 5, -50), 1.0);
  EXPECT_TRUE(camera_cull_traits::IsVisible(0, &cam, &tile));
  tile.sphere_hash[0] = Sphere3(Point3(12, 0, -50), 1.0);
  EXPECT_FALSE(camera_cull_traits::IsVisible(0, &cam, &tile)) << "beyond the right bound";
}

TEST(XCullWalk, CullsTheRealTileRecord) {
  auto deg = std::make_unique<xdeg_struct>();
  deg->visibles.Reset(2);
  deg->sphere_hash[0] = Sphere3(Point3(0, 0, -100), 400.0);
  xcam_class cam = looking_down_minus_z();
  EXPECT_EQ(deg->visibles.Cull(&cam, deg.get()), 1);
}
