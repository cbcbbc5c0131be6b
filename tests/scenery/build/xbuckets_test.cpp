// The bucket tree: its lifetime, id arithmetic, both filing modes, the point search and the
// destruction of its items.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "core/patch_struct.h"
#include "core/xbuckets.h"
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

// An item with a box, filed through a probe traits class that counts destructions per item.
struct xbt_box_item {
  float x1, z1, x2, z2;
  int destroyed = 0;
};

int g_xbt_destroy_calls = 0;

struct xbt_box_traits {
  static float X(const Point2& p) { return static_cast<float>(p.x); }
  static float Y(const Point2& p) { return static_cast<float>(p.y); }
  static void GetObjectBounds(xbt_box_item* it, Point2& lo, Point2& hi) {
    lo = Point2(it->x1, it->z1);
    hi = Point2(it->x2, it->z2);
  }
  static void DestroyObject(xbt_box_item* it) {
    ++g_xbt_destroy_calls;
    ++it->destroyed;
  }
  static void MakePoint(float x, float y, Point2& p) { p = Point2(x, y); }
  static bool ObjectTouchesPoint(xbt_box_item* it, const Point2& p) {
    return it->x1 <= X(p) && X(p) <= it->x2 && it->z1 <= Y(p) && Y(p) <= it->z2;
  }
};

using xbt_tree = XBuckets<xbt_box_item*, xbt_box_traits>;

constexpr float XBT_NAN = std::numeric_limits<float>::quiet_NaN();

// Level, column and row of an id, as one value to compare.
struct xbt_cell {
  unsigned level, x, y;
  bool operator==(const xbt_cell& o) const { return level == o.level && x == o.x && y == o.y; }
};
xbt_cell xbt_split(unsigned id) {
  xbt_cell c{};
  XBucket_Decompose(id, c.level, c.x, c.y);
  return c;
}

void xbt_reset_6400(xbt_tree& t, int mode) {
  t.Reset(7, Point2(0.0, 0.0), Point2(6400.0, 6400.0), mode);
}

TEST(XBuckets, IdArithmetic) {
  EXPECT_EQ(XBucket_Compose(0, 0, 0), 0u);
  const unsigned corner = XBucket_Compose(6, 63, 63);
  EXPECT_EQ(XBucket_GetLevel(corner), 6u);
  EXPECT_EQ(XBucket_GetIndex(corner), 4095u);
  EXPECT_EQ(XBucket_MakeBucketID(6, 4095), corner);
  const unsigned c3 = XBucket_GetChild(0, 3);
  EXPECT_EQ(XBucket_GetLevel(c3), 1u);
  EXPECT_EQ(XBucket_GetIndex(c3), 3u);
  const unsigned c30 = XBucket_GetChild(c3, 0);
  EXPECT_EQ(XBucket_GetLevel(c30), 2u);
  EXPECT_EQ(XBucket_GetIndex(c30), 10u);
  EXPECT_TRUE(xbt_split(c30) == (xbt_cell{2, 2, 2}));
}

// Loose filing by centre and size over 0..6400 m with 7 levels. A square of side 2r has
// s = 2r / 6400.
TEST(XBuckets, LooseFilingByCentreAndSize) {
  const struct {
    const char* name;
    float cx, cz, half;
    xbt_cell want;
  } cases[] = {
      // s = 0.0125 doubles to 0.8 six times without passing 1: the last level.
      {"40 m radius", 3210, 1010, 40, {6, 32, 10}},
      // 1.0 is not above 1.0, so s = 0.5 goes one level down.
      {"s 0.5", 3200, 3200, 1600, {1, 1, 1}},
      {"s 0.625", 3200, 3200, 2000, {0, 0, 0}},
      {"point", 100, 100, 0, {6, 1, 1}},
      {"centre west of the bounds", -50, 1010, 40, {6, 0, 10}},
      {"centre east of the bounds", 6450, 1010, 40, {6, 63, 10}},
      {"non-finite box", XBT_NAN, 1010, 40, {0, 0, 0}},
      {"infinite box", std::numeric_limits<float>::infinity(), 10, 40, {0, 0, 0}},
  };
  xbt_tree tree;
  xbt_reset_6400(tree, 0);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    xbt_box_item it{c.cx - c.half, c.cz - c.half, c.cx + c.half, c.cz + c.half};
    EXPECT_TRUE(xbt_split(tree.FindBucket(&it)) == c.want);
  }
}

TEST(XBuckets, StrictFilingInSmallestAlignedCell) {
  const float inf = std::numeric_limits<float>::infinity();
  const struct {
    const char* name;
    xbt_box_item box;
    xbt_cell want;
  } cases[] = {
      {"xa 1 xb 3 ya 0 yb 1", {150, 0, 250, 90}, {4, 0, 0}},
      {"one last-level cell", {100, 0, 200, 100}, {6, 1, 0}},
      {"ends on the upper bounds", {6300, 6300, 6400, 6400}, {6, 63, 63}},
      {"crosses the edge", {6350, 100, 6450, 200}, {0, 0, 0}},
      {"crosses the lower edge", {-10, 100, 50, 200}, {0, 0, 0}},
      {"wholly outside", {-900, -900, -800, -800}, {0, 0, 0}},
      {"wholly past the upper bounds", {9000, 9000, 9100, 9100}, {0, 0, 0}},
      {"NaN corner", {XBT_NAN, 0, 100, 100}, {0, 0, 0}},
      {"infinite corner", {0, 0, inf, 100}, {0, 0, 0}},
      {"a point on the upper corner", {6400, 6400, 6400, 6400}, {6, 63, 63}},
      {"corners swapped inside", {300, 300, 100, 100}, {0, 0, 0}},
      {"corners swapped, low corner far past the bounds", {1e30f, 0, 100, 100}, {0, 0, 0}},
      {"corners swapped, low corner just past the bounds", {6500, 6500, 6300, 6300}, {0, 0, 0}},
  };
  xbt_tree tree;
  xbt_reset_6400(tree, 1);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    xbt_box_item it = c.box;
    EXPECT_TRUE(xbt_split(tree.FindBucket(&it)) == c.want);
    const unsigned id = tree.Insert(&it);
    EXPECT_TRUE(xbt_split(id) == c.want);
    std::vector<xbt_box_item*> got;
    tree.GetOneBucket(id, got);
    ASSERT_FALSE(got.empty());
    EXPECT_EQ(got.back(), &it);
  }
  EXPECT_EQ(tree.mTotal, static_cast<int>(std::size(cases)));
  tree.Reset(7, Point2(0, 0), Point2(6400, 6400), 1);  // the items live on the stack
}

TEST(XBuckets, PointOnCellBorderVisitsBothCells) {
  xbt_tree tree;
  xbt_reset_6400(tree, 1);
  unsigned x1, y1, x2, y2;
  tree.GetIndicesForLevel(Point2(200, 50), Point2(200, 50), 6, x1, y1, x2, y2);
  EXPECT_EQ(x1, 1u);
  EXPECT_EQ(x2, 2u);
  EXPECT_EQ(y1, 0u);
  EXPECT_EQ(y2, 0u);

  xbt_box_item west{100, 0, 200, 100};  // ends exactly at x = 200, filed in column 1
  xbt_box_item east{200.5f, 0, 300, 100};
  xbt_box_item wide{0, 0, 3000, 3000};
  tree.Insert(&west);
  tree.Insert(&east);
  tree.Insert(&wide);
  std::vector<xbt_box_item*> found;
  tree.FindTouchesPt(Point2(200, 50), found);
  ASSERT_EQ(found.size(), 2u);
  EXPECT_EQ(found[0], &wide);  // levels from the root down
  EXPECT_EQ(found[1], &west);

  // The callback form finds the same.
  std::vector<xbt_box_item*> again;
  tree.FindTouchesPt<std::vector<xbt_box_item*>*>(Point2(200, 50), &xbt_tree::InsertIntoVector,
                                                  &again);
  EXPECT_EQ(again, found);
  tree.Reset(7, Point2(0, 0), Point2(6400, 6400), 1);
}

TEST(XBuckets, BucketDimensions) {
  xbt_tree tree;
  tree.Reset(7, Point2(-3200, 1000), Point2(3200, 7400), 1);
  Point2 lo, hi;
  tree.GetBucketDimensions(0, lo, hi);
  EXPECT_EQ(lo.x, -3200.0);
  EXPECT_EQ(lo.y, 1000.0);
  EXPECT_EQ(hi.x, 3200.0);
  EXPECT_EQ(hi.y, 7400.0);
  tree.GetBucketDimensions(XBucket_Compose(6, 1, 2), lo, hi);
  EXPECT_EQ(lo.x, -3100.0);
  EXPECT_EQ(hi.x, -3000.0);
  EXPECT_EQ(lo.y, 1200.0);
  EXPECT_EQ(hi.y, 1300.0);
}

TEST(XBuckets, RemoveAllAndDestroyDestroysEachItemOnce) {
  xbt_tree tree;
  xbt_reset_6400(tree, 0);
  std::vector<xbt_box_item> items = {
      {0, 0, 10, 10}, {0, 0, 10, 10}, {100, 100, 3000, 3000}, {5000, 5000, 5100, 5100}};
  for (auto& it : items) tree.Insert(&it);
  g_xbt_destroy_calls = 0;
  tree.RemoveAllAndDestroy();
  EXPECT_EQ(g_xbt_destroy_calls, 4);
  for (const auto& it : items) EXPECT_EQ(it.destroyed, 1);
  EXPECT_TRUE(tree.Empty());
  EXPECT_EQ(tree.GetLayerCount(), 7);
  for (const auto& level : tree.mItems) EXPECT_TRUE(level.empty());

  // Filing again needs no Reset.
  xbt_box_item again{3190, 990, 3230, 1030};
  EXPECT_TRUE(xbt_split(tree.Insert(&again)) == (xbt_cell{6, 32, 10}));
  EXPECT_FALSE(tree.Empty());

  // Reset drops the tables only: the item is left alone.
  g_xbt_destroy_calls = 0;
  xbt_reset_6400(tree, 0);
  EXPECT_EQ(g_xbt_destroy_calls, 0);
  EXPECT_EQ(again.destroyed, 0);
  EXPECT_TRUE(tree.Empty());
  std::vector<xbt_box_item*> found;
  tree.FindTouchesPt(Point2(3200, 1000), found);
  EXPECT_TRUE(found.empty());
}

// Per-bucket access: the range form, the callback form and the walk over one level.
TEST(XBuckets, BucketAccessAndLayerWalk) {
  xbt_tree tree;
  xbt_reset_6400(tree, 1);
  xbt_box_item a{100, 0, 200, 100}, b{110, 10, 190, 90}, c{6300, 6300, 6400, 6400};
  const unsigned id = tree.Insert(&a);
  EXPECT_EQ(tree.Insert(&b), id);
  tree.Insert(&c);
  xbt_box_item** begin = nullptr;
  xbt_box_item** end = nullptr;
  tree.GetOneBucketUnsafe(id, &begin, &end);
  ASSERT_EQ(end - begin, 2);
  EXPECT_EQ(begin[0], &a);
  EXPECT_EQ(begin[1], &b);
  tree.GetOneBucketUnsafe(XBucket_Compose(6, 5, 5), &begin, &end);
  EXPECT_EQ(begin, nullptr);
  EXPECT_EQ(end, nullptr);

  std::vector<unsigned> ids;
  int calls = 0;
  tree.IterateBucketLayer<std::vector<unsigned>&, int&>(
      6, [](unsigned bucket, std::vector<unsigned>& out, int& n) { out.push_back(bucket); ++n; },
      ids, calls);
  std::sort(ids.begin(), ids.end());
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(ids, (std::vector<unsigned>{XBucket_Compose(6, 1, 0), XBucket_Compose(6, 63, 63)}));
  tree.IterateBucketLayer<std::vector<unsigned>&, int&>(
      9, [](unsigned, std::vector<unsigned>&, int& n) { ++n; }, ids, calls);
  EXPECT_EQ(calls, 2);
  tree.Reset(7, Point2(0, 0), Point2(6400, 6400), 1);
}

// Bounds of no size and non-finite points come from bad scenery: every point goes to cell 0, a
// NaN point touches nothing, and nothing is undefined (the sanitizer build checks the casts).
TEST(XBuckets, DegenerateBoundsAndPoints) {
  xbt_tree flat;
  flat.Reset(7, Point2(500, 500), Point2(500, 500), 1);
  xbt_box_item it{500, 500, 500, 500};
  EXPECT_TRUE(xbt_split(flat.Insert(&it)) == (xbt_cell{6, 0, 0}));
  std::vector<xbt_box_item*> found;
  flat.FindTouchesPt(Point2(500, 500), found);
  EXPECT_EQ(found.size(), 1u);

  xbt_tree loose;
  loose.Reset(7, Point2(0, 0), Point2(0, 6400), 0);
  xbt_box_item far_item{9000, 10, 9010, 20};
  EXPECT_EQ(xbt_split(loose.FindBucket(&far_item)).x, 0u);

  xbt_tree tree;
  xbt_reset_6400(tree, 1);
  xbt_box_item all{0, 0, 6400, 6400};
  tree.Insert(&all);
  const float inf = std::numeric_limits<float>::infinity();
  for (const Point2& p : {Point2(XBT_NAN, 10), Point2(10, XBT_NAN), Point2(inf, 10),
                          Point2(-inf, -inf), Point2(1e30, 1e30), Point2(-1e30, 10)}) {
    SCOPED_TRACE(p.x);
    found.clear();
    tree.FindTouchesPt(p, found);
    EXPECT_TRUE(found.empty());
  }
  // Found once only, on the upper bounds.
  found.clear();
  tree.FindTouchesPt(Point2(6400, 6400), found);
  EXPECT_EQ(found.size(), 1u);
  tree.Reset(7, Point2(0, 0), Point2(6400, 6400), 1);
}

// The height-test traits measure a patch by its box and free it with its polygons.
TEST(XBuckets, HeightTestPatchTraits) {
  XBuckets<ytest_patch_struct*, ytest_patch_bucket_traits> tree;
  tree.Reset(7, Point2(0, 0), Point2(6400, 6400), 1);
  auto* p = new ytest_patch_struct();
  p->min_x = 100, p->max_x = 200, p->min_z = 0, p->max_z = 100;
  p->ytest_pol.resize(2);
  p->ytest_pol[0].geo.resize(6);
  EXPECT_TRUE(xbt_split(tree.Insert(p)) == (xbt_cell{6, 1, 0}));
  Point2 q;
  ytest_patch_bucket_traits::MakePoint(200.0f, 100.0f, q);
  std::vector<ytest_patch_struct*> found;
  tree.FindTouchesPt(q, found);
  ASSERT_EQ(found.size(), 1u);
  ytest_patch_bucket_traits::MakePoint(200.5f, 100.0f, q);
  found.clear();
  tree.FindTouchesPt(q, found);
  EXPECT_TRUE(found.empty());
  ytest_patch_bucket_traits::DestroyObject(nullptr);
  tree.RemoveAllAndDestroy();  // the leak checker sees the patch and its polygons go
  EXPECT_TRUE(tree.Empty());
}

}  // namespace
