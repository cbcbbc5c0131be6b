// Quadtree of one tile's scene items over the tile's horizontal extent, one cell per item.
//
// A bucket id packs the level into bits 24..31 and the cell index x + (y << level) into bits
// 0..23; level 0 is the root cell covering the whole bounds, id 0. Each level keeps a hash map of
// only its occupied cells, so a 64 x 64 level costs nothing where it is empty.
//
// The index stores item pointers and never owns them: its destructor frees the tables and leaves
// the items alive. Copying an index copies the tables, and both copies then point at the same
// items.
#pragma once

#include <unordered_map>
#include <vector>

#include "scenery/formats/geometry.h"

// T is the item pointer type; Traits names the kind of item filed.
template <class T, class Traits>
class XBuckets {
 public:
  // Items of one cell, in insertion order.
  typedef std::vector<T> bucket_type;
  // Occupied cells of one level, keyed by the index part of the bucket id.
  typedef std::unordered_map<unsigned, bucket_type> level_type;

  XBuckets();
  ~XBuckets();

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

// The tables go; the items they point at stay alive (their owner destroys them before this
// runs).
template <class T, class Traits>
XBuckets<T, Traits>::~XBuckets() = default;
