// Quadtree of one tile's scene items over the tile's horizontal extent, one cell per item.
//
// A bucket id packs the level into bits 24..31 and the cell index x + (y << level) into bits
// 0..23; level 0 is the root cell covering the whole bounds, id 0. Each level keeps a hash map of
// only its occupied cells, so a 64 x 64 level costs nothing where it is empty.
//
// The index stores item pointers and never owns them on its own: the tables are freed by the
// destructor and by Reset, and items are destroyed only by RemoveAllAndDestroy, through the
// traits. Copying an index copies the tables, and both copies then point at the same items.
#pragma once

#include <unordered_map>
#include <vector>

// A point in bucket space: x is local x (east), y is local z (south), metres.
struct Point2 {
  double x;
  double y;
  Point2() : x(0.0), y(0.0) {}
  Point2(const Point2& rhs) = default;
  Point2(double in_x, double in_y) : x(in_x), y(in_y) {}
  Point2& operator=(const Point2& rhs) = default;
};

unsigned XBucket_Compose(unsigned level, unsigned x, unsigned y);
unsigned XBucket_MakeBucketID(unsigned level, unsigned index);
unsigned XBucket_GetLevel(unsigned id);
unsigned XBucket_GetIndex(unsigned id);
void XBucket_Decompose(unsigned id, unsigned& level, unsigned& x, unsigned& y);
unsigned XBucket_GetChild(unsigned id, unsigned child);

// Traits supply, all static: X and Y (a Point2 coordinate as float), GetObjectBounds(item, min,
// max), DestroyObject(item), MakePoint(x, y, point) and, for point searches,
// ObjectTouchesPoint(item, point).
template <class T, class Traits>
class XBuckets {
 public:
  // Items of one cell, in insertion order.
  typedef std::vector<T> bucket_type;
  // Occupied cells of one level, keyed by the index part of the bucket id.
  typedef std::unordered_map<unsigned, bucket_type> level_type;

  XBuckets();
  ~XBuckets();

  void Reset(unsigned levels, const Point2& min, const Point2& max, int mode);
  unsigned Insert(T item);
  unsigned FindBucket(T item) const;

  void GetOneBucket(unsigned id, std::vector<T>& out_items) const;
  template <class R>
  void GetOneBucket(unsigned id, void (*callback)(T, R), R ref) const;
  template <class R1, class R2>
  void IterateBucketLayer(int level, void (*callback)(unsigned, R1, R2), R1 ref1, R2 ref2) const;
  void GetOneBucketUnsafe(unsigned id, T** begin, T** end);

  void FindTouchesPt(const Point2& p, std::vector<T>& out_items) const;
  template <class R>
  void FindTouchesPt(const Point2& p, void (*callback)(T, R), R ref) const;

  void GetBucketDimensions(unsigned id, Point2& min, Point2& max) const;
  void GetIndicesForLevel(const Point2& min, const Point2& max, unsigned level, unsigned& x1,
                          unsigned& y1, unsigned& x2, unsigned& y2) const;

  void RemoveAllAndDestroy();
  bool Empty() const;
  int GetLayerCount() const;

  static void InsertIntoVector(T item, std::vector<T>* out_items);

  // 0 files an item loosely by its centre and size; anything else strictly, in the smallest
  // aligned cell that holds its whole box.
  int mMode;
  // One map per level; the number of levels is the size of this table.
  std::vector<level_type> mItems;
  Point2 mMin;
  Point2 mMax;
  // mMax - mMin per axis, each corner narrowed to float before the subtraction.
  Point2 mSize;
  int mTotal;
};

template <class T, class Traits>
XBuckets<T, Traits>::XBuckets() : mMode(0), mItems(), mMin(), mMax(), mSize(), mTotal(0) {
  mItems.resize(0);
}

// The tables go; the items they point at stay alive (their owner destroys them through
// RemoveAllAndDestroy before this runs).
template <class T, class Traits>
XBuckets<T, Traits>::~XBuckets() = default;
