// The bucket tree's own lifetime: it frees its tables but never the items filed in it.
#include <gtest/gtest.h>

#include <memory>

#include "scenery/build/patch_struct.h"
#include "scenery/build/xbuckets.h"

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

TEST(XBuckets, NewTreeIsEmptyWithZeroBounds) {
  XBuckets<ytest_patch_struct*, ytest_patch_bucket_traits> tree;
  EXPECT_TRUE(tree.mItems.empty());
  EXPECT_EQ(tree.mTotal, 0);
  const Point2* corners[] = {&tree.mMin, &tree.mMax, &tree.mSize};
  for (const Point2* p : corners) {
    EXPECT_EQ(p->x, 0.0);
    EXPECT_EQ(p->y, 0.0);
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

TEST(XBuckets, HeightTestTreeLeavesItsPatchesAlive) {
  std::unique_ptr<ytest_patch_struct> patch(new ytest_patch_struct());
  patch->patch_surface = 0xffffffffu;
  patch->ytest_pol.resize(1);
  patch->ytest_pol[0].geo.resize(3);
  {
    XBuckets<ytest_patch_struct*, ytest_patch_bucket_traits> tree;
    tree.mItems.resize(1);
    tree.mItems[0][0].push_back(patch.get());
    tree.mTotal = 1;
  }
  EXPECT_EQ(patch->patch_surface, 0xffffffffu);
  ASSERT_EQ(patch->ytest_pol.size(), 1u);
  EXPECT_EQ(patch->ytest_pol[0].geo.size(), 3u);
}

}  // namespace
