// The bucket tree's own lifetime: it starts empty, and it frees its tables but never the items
// filed in it.
#include <gtest/gtest.h>

#include <memory>

#include "scenery/build/patch_struct.h"
#include "scenery/build/xbuckets.h"
#include "tests/support/dirty_storage.h"

namespace {

struct probe_item {
  int tag;
};

int g_destroyed = 0;

struct probe_traits {
  static void DestroyObject(probe_item* item) {
    ++g_destroyed;
    delete item;
  }
};

// Built over a non-zero pattern, so a field the constructor forgets shows.
TEST(XBuckets, NewTreeIsEmptyWithZeroBoundsAndLooseMode) {
  on_dirty_storage<XBuckets<ytest_patch_struct*, ytest_patch_bucket_traits>> tree;
  EXPECT_TRUE(tree->mItems.empty());
  EXPECT_EQ(tree->mTotal, 0);
  EXPECT_EQ(tree->mMode, 0);
  const struct {
    const char* name;
    const Point2& p;
  } corners[] = {{"mMin", tree->mMin}, {"mMax", tree->mMax}, {"mSize", tree->mSize}};
  for (const auto& c : corners) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.p.x, 0.0);
    EXPECT_EQ(c.p.y, 0.0);
  }
}

TEST(XBuckets, DestroyingTreeLeavesItsItemsAlive) {
  g_destroyed = 0;
  std::unique_ptr<probe_item> root_item(new probe_item{7});
  std::unique_ptr<probe_item> deep_item(new probe_item{11});
  {
    XBuckets<probe_item*, probe_traits> tree;
    tree.mItems.resize(7);
    tree.mItems[0][0].push_back(root_item.get());
    tree.mItems[6][672].push_back(deep_item.get());
    tree.mTotal = 2;
    {
      // A copy shares the items; destroying it must leave them to the original.
      XBuckets<probe_item*, probe_traits> copy(tree);
      EXPECT_EQ(copy.mItems[6][672].front(), deep_item.get());
    }
    EXPECT_EQ(tree.mItems[6][672].front(), deep_item.get());
  }
  EXPECT_EQ(g_destroyed, 0);
  // Under the address sanitizer a freed item would fail these reads.
  EXPECT_EQ(root_item->tag, 7);
  EXPECT_EQ(deep_item->tag, 11);
}

}  // namespace
