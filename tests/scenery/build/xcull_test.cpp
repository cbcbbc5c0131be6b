// The culler's per-level tables: sizes after a reset and what survives a resize.
#include <gtest/gtest.h>

#include <cstddef>

#include "scenery/build/xcull.h"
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
