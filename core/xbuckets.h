// Quadtree of one tile's scene items over the tile's horizontal extent, one cell per item.
//
// A bucket id packs the level into bits 24..31 and the cell index x + (y << level) into bits
// 0..23; level 0 is the root cell covering the whole bounds, id 0. Each level keeps a hash map of
// only its occupied cells, so a 64 x 64 level costs nothing where it is empty.
//
// The index stores item pointers and never owns them: its destructor frees the tables and leaves
// the items alive. Copying an index copies the tables, and both copies then point at the same
// items; RemoveAllAndDestroy is the one way items die through the index.
//
// All cell arithmetic is single precision. Bounds and items come from scenery files and peers, so
// the arithmetic is guarded: a bounds size not above 0 puts every point in cell 0, a non-finite
// point touches nothing, and an item whose box is non-finite or not wholly inside the bounds
// (strict filing) goes to the root. No column or row outside its level ever enters an id.
//
// Header-only: the flight model's ground-height lookup walks this index and links below the
// scenery libraries. Main thread only.
#pragma once

#include <algorithm>
#include <cassert>
#include <cmath>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "core/geometry.h"

// Bucket ids. The index part is not masked: a level above 12 could carry its index into the
// level bits, and every index in the system has 7 levels.
inline unsigned XBucket_Compose(unsigned level, unsigned x, unsigned y) {
  return (x + (y << level)) | (level << 24);
}
inline unsigned XBucket_MakeBucketID(unsigned level, unsigned index) {
  return index | (level << 24);
}
inline unsigned XBucket_GetLevel(unsigned id) { return id >> 24; }
inline unsigned XBucket_GetIndex(unsigned id) { return id & 0x00FFFFFFu; }
inline void XBucket_Decompose(unsigned id, unsigned& level, unsigned& x, unsigned& y) {
  level = id >> 24;
  const unsigned index = id & 0x00FFFFFFu;
  x = index & ((1u << level) - 1u);
  y = index >> level;
}
// Child 0..3 of a bucket: bit 0 picks the column, bit 1 the row, one level deeper.
inline unsigned XBucket_GetChild(unsigned id, unsigned child) {
  unsigned level, x, y;
  XBucket_Decompose(id, level, x, y);
  return XBucket_Compose(level + 1, 2 * x + (child & 1u), 2 * y + (child >> 1));
}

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

  // Drops every table (the items stay alive) and starts over with `levels` empty levels over
  // min..max in the given filing mode.
  void Reset(unsigned levels, const Point2& min, const Point2& max, int mode);
  // Files the item and returns its bucket id. An index without levels files nothing and returns
  // 0; the caller keeps the item.
  unsigned Insert(T item);
  // The id Insert would use, without filing.
  unsigned FindBucket(T item) const;
  // Appends the bucket's items in insertion order; nothing for an empty bucket.
  void GetOneBucket(unsigned id, std::vector<T>& out) const;
  // Calls callback(item, ref) for each item of the bucket, in insertion order.
  template <class R>
  void GetOneBucket(unsigned id, void (*callback)(T, R), std::type_identity_t<R> ref) const;
  // Calls callback(id, ref1, ref2) for every occupied bucket of the level, in the map's order.
  template <class R1, class R2>
  void IterateBucketLayer(int level, void (*callback)(unsigned, R1, R2),
                          std::type_identity_t<R1> ref1, std::type_identity_t<R2> ref2) const;
  // The bucket's stored items as a range, both null when it holds none; valid until the bucket
  // changes.
  void GetOneBucketUnsafe(unsigned id, T** begin, T** end);
  // Every item whose box holds p: one cell per level, two or four where p lies on a cell border.
  void FindTouchesPt(const Point2& p, std::vector<T>& out) const;
  template <class R>
  void FindTouchesPt(const Point2& p, void (*callback)(T, R), std::type_identity_t<R> ref) const;
  // The square a bucket stands for.
  void GetBucketDimensions(unsigned id, Point2& min, Point2& max) const;
  // The cells of one level that the rectangle min..max covers: x1..x2 by y1..y2, inclusive. A
  // rectangle starting exactly on a cell border includes the cell before it; one wholly past the
  // upper bounds, or with a non-finite corner, gives an empty range.
  void GetIndicesForLevel(const Point2& min, const Point2& max, unsigned level, unsigned& x1,
                          unsigned& y1, unsigned& x2, unsigned& y2) const;
  // Destroys every item through the traits and empties every level; levels, bounds and mode
  // stay, so items can be filed again at once.
  void RemoveAllAndDestroy();
  bool Empty() const { return mTotal == 0; }
  int GetLayerCount() const { return static_cast<int>(mItems.size()); }
  static void InsertIntoVector(T item, std::vector<T>* out) { out->push_back(item); }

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

 private:
  // Coordinate v of an axis normalised to 0..1 over the bounds; 0 when the axis has no size.
  static float NormaliseAxis(float v, float lo, float size) {
    return size > 0.0f ? (v - lo) / size : 0.0f;
  }
  unsigned LooseBucket(float x1, float y1, float x2, float y2) const;
  unsigned StrictBucket(float x1, float y1, float x2, float y2) const;
};

template <class T, class Traits>
XBuckets<T, Traits>::XBuckets() : mMode(0), mItems(), mMin(), mMax(), mSize(), mTotal(0) {
  mItems.resize(0);
}

// The tables go; the items they point at stay alive (their owner destroys them before this
// runs).
template <class T, class Traits>
XBuckets<T, Traits>::~XBuckets() = default;

template <class T, class Traits>
void XBuckets<T, Traits>::Reset(unsigned levels, const Point2& min, const Point2& max, int mode) {
  mMin = min;
  mMax = max;
  mMode = mode;
  mItems.clear();
  mSize = Point2(static_cast<float>(max.x) - static_cast<float>(min.x),
                 static_cast<float>(max.y) - static_cast<float>(min.y));
  mItems.resize(levels);
  mTotal = 0;
}

// By centre and size: the deepest level whose cell side is at least the item's larger extent,
// the cell holding the centre (clamped into the level).
template <class T, class Traits>
unsigned XBuckets<T, Traits>::LooseBucket(float x1, float y1, float x2, float y2) const {
  const float sx = static_cast<float>(mSize.x), sy = static_cast<float>(mSize.y);
  const float lox = static_cast<float>(mMin.x), loy = static_cast<float>(mMin.y);
  const float cx = NormaliseAxis((x1 + x2) * 0.5f, lox, sx);
  const float cy = NormaliseAxis((y1 + y2) * 0.5f, loy, sy);
  const float w = sx > 0.0f ? (x2 - x1) / sx : 0.0f;
  const float h = sy > 0.0f ? (y2 - y1) / sy : 0.0f;
  if (!std::isfinite(cx) || !std::isfinite(cy) || !std::isfinite(w) || !std::isfinite(h))
    return 0;
  float s = w > h ? w : h;
  unsigned level = 0;
  const unsigned last = static_cast<unsigned>(mItems.size()) - 1;
  while (level < last) {
    s *= 2.0f;
    if (s > 1.0f) break;
    ++level;
  }
  const float n = static_cast<float>(1u << level);
  float fx = cx * n, fy = cy * n;
  fx = fx < 0.0f ? 0.0f : (fx > n - 1.0f ? n - 1.0f : fx);
  fy = fy < 0.0f ? 0.0f : (fy > n - 1.0f ? n - 1.0f : fy);
  return XBucket_Compose(level, static_cast<unsigned>(fx), static_cast<unsigned>(fy));
}

// In the smallest aligned cell that holds the whole box; the root when no cell does or the box
// does not lie wholly inside the bounds.
template <class T, class Traits>
unsigned XBuckets<T, Traits>::StrictBucket(float x1, float y1, float x2, float y2) const {
  const float sx = static_cast<float>(mSize.x), sy = static_cast<float>(mSize.y);
  const float lox = static_cast<float>(mMin.x), loy = static_cast<float>(mMin.y);
  const int levels = static_cast<int>(mItems.size());
  const float n = static_cast<float>(1u << (levels - 1));
  const float fxa = std::floor(NormaliseAxis(x1, lox, sx) * n);
  const float fxb = std::ceil(NormaliseAxis(x2, lox, sx) * n);
  const float fya = std::floor(NormaliseAxis(y1, loy, sy) * n);
  const float fyb = std::ceil(NormaliseAxis(y2, loy, sy) * n);
  // Written so that NaN fails too. A box whose corners are swapped (a damaged file's) is not
  // wholly inside anything: its low corner may lie far past the bounds, and a cell column taken
  // from it would run past its level into the next one's ids.
  if (!(fxa >= 0.0f && fya >= 0.0f && fxb <= n && fyb <= n && fxa <= fxb && fya <= fyb))
    return 0;
  // A box that only touches the upper bounds belongs to the last cell, not one past it.
  const int last = static_cast<int>(n) - 1;
  const int xa = std::min(static_cast<int>(fxa), last), xb = static_cast<int>(fxb);
  const int ya = std::min(static_cast<int>(fya), last), yb = static_cast<int>(fyb);
  for (int l = levels - 1; l >= 0; --l) {
    const int s = levels - l - 1;
    const int v = 1 << s;
    const int cx = xa & ~(v - 1), cy = ya & ~(v - 1);
    if (cx + v >= xb && cy + v >= yb)
      return XBucket_Compose(static_cast<unsigned>(l), static_cast<unsigned>(cx >> s),
                             static_cast<unsigned>(cy >> s));
  }
  return 0;
}

template <class T, class Traits>
unsigned XBuckets<T, Traits>::FindBucket(T item) const {
  if (mItems.empty()) return 0;
  Point2 lo, hi;
  Traits::GetObjectBounds(item, lo, hi);
  const float x1 = Traits::X(lo), y1 = Traits::Y(lo), x2 = Traits::X(hi), y2 = Traits::Y(hi);
  return mMode == 0 ? LooseBucket(x1, y1, x2, y2) : StrictBucket(x1, y1, x2, y2);
}

template <class T, class Traits>
unsigned XBuckets<T, Traits>::Insert(T item) {
  assert(!mItems.empty() && "Insert before Reset");
  if (mItems.empty()) return 0;
  const unsigned id = FindBucket(item);
  mItems[XBucket_GetLevel(id)][XBucket_GetIndex(id)].push_back(item);
  ++mTotal;
  return id;
}

template <class T, class Traits>
void XBuckets<T, Traits>::GetOneBucket(unsigned id, std::vector<T>& out) const {
  GetOneBucket<std::vector<T>*>(id, &InsertIntoVector, &out);
}

template <class T, class Traits>
template <class R>
void XBuckets<T, Traits>::GetOneBucket(unsigned id, void (*callback)(T, R),
                                       std::type_identity_t<R> ref) const {
  const unsigned level = XBucket_GetLevel(id);
  if (level >= mItems.size()) return;
  const auto found = mItems[level].find(XBucket_GetIndex(id));
  if (found == mItems[level].end()) return;
  for (T item : found->second) callback(item, ref);
}

template <class T, class Traits>
template <class R1, class R2>
void XBuckets<T, Traits>::IterateBucketLayer(int level, void (*callback)(unsigned, R1, R2),
                                             std::type_identity_t<R1> ref1,
                                             std::type_identity_t<R2> ref2) const {
  if (level < 0 || static_cast<std::size_t>(level) >= mItems.size()) return;
  for (const auto& cell : mItems[level])
    callback(XBucket_MakeBucketID(static_cast<unsigned>(level), cell.first), ref1, ref2);
}

template <class T, class Traits>
void XBuckets<T, Traits>::GetOneBucketUnsafe(unsigned id, T** begin, T** end) {
  *begin = *end = nullptr;
  const unsigned level = XBucket_GetLevel(id);
  if (level >= mItems.size()) return;
  const auto found = mItems[level].find(XBucket_GetIndex(id));
  if (found == mItems[level].end() || found->second.empty()) return;
  *begin = found->second.data();
  *end = found->second.data() + found->second.size();
}

template <class T, class Traits>
void XBuckets<T, Traits>::FindTouchesPt(const Point2& p, std::vector<T>& out) const {
  FindTouchesPt<std::vector<T>*>(p, &InsertIntoVector, &out);
}

template <class T, class Traits>
template <class R>
void XBuckets<T, Traits>::FindTouchesPt(const Point2& p, void (*callback)(T, R),
                                        std::type_identity_t<R> ref) const {
  if (!std::isfinite(Traits::X(p)) || !std::isfinite(Traits::Y(p))) return;
  for (unsigned level = 0; level < mItems.size(); ++level) {
    const level_type& cells = mItems[level];
    if (cells.empty()) continue;
    unsigned x1, y1, x2, y2;
    GetIndicesForLevel(p, p, level, x1, y1, x2, y2);
    for (unsigned y = y1; y <= y2; ++y)
      for (unsigned x = x1; x <= x2; ++x) {
        const auto found = cells.find(x + (y << level));
        if (found == cells.end()) continue;
        for (T item : found->second)
          if (Traits::ObjectTouchesPoint(item, p)) callback(item, ref);
      }
  }
}

template <class T, class Traits>
void XBuckets<T, Traits>::GetBucketDimensions(unsigned id, Point2& min, Point2& max) const {
  unsigned level, x, y;
  XBucket_Decompose(id, level, x, y);
  const float n = static_cast<float>(1u << (level & 31u));
  const float sx = static_cast<float>(mSize.x), sy = static_cast<float>(mSize.y);
  const float lox = static_cast<float>(mMin.x), loy = static_cast<float>(mMin.y);
  min.x = sx * static_cast<float>(x) / n + lox;
  min.y = sy * static_cast<float>(y) / n + loy;
  max.x = sx * static_cast<float>(x + 1) / n + lox;
  max.y = sy * static_cast<float>(y + 1) / n + loy;
}

template <class T, class Traits>
void XBuckets<T, Traits>::GetIndicesForLevel(const Point2& min, const Point2& max, unsigned level,
                                             unsigned& x1, unsigned& y1, unsigned& x2,
                                             unsigned& y2) const {
  const unsigned n = 1u << level;
  const float fn = static_cast<float>(n);
  const float sx = static_cast<float>(mSize.x), sy = static_cast<float>(mSize.y);
  const float lox = static_cast<float>(mMin.x), loy = static_cast<float>(mMin.y);
  const float f[4] = {sx > 0.0f ? fn * (Traits::X(min) - lox) / sx : 0.0f,
                      sy > 0.0f ? fn * (Traits::Y(min) - loy) / sy : 0.0f,
                      sx > 0.0f ? fn * (Traits::X(max) - lox) / sx : 0.0f,
                      sy > 0.0f ? fn * (Traits::Y(max) - loy) / sy : 0.0f};
  for (float v : f)
    if (!std::isfinite(v)) {
      x1 = y1 = n;  // empty: x1 > x2
      x2 = y2 = n - 1;
      return;
    }
  // Lower cells are not limited to the level (a rectangle past the bounds gives an empty
  // range), but held at n so the truncation stays defined; upper cells stop at n - 1.
  const auto lower = [fn, n](float v) -> unsigned {
    if (!(v > 0.0f)) return 0;
    if (v >= fn) return v == fn ? n - 1 : n;
    const unsigned c = static_cast<unsigned>(v);
    return (c != 0 && static_cast<float>(c) == v) ? c - 1 : c;
  };
  const auto upper = [fn, n](float v) -> unsigned {
    if (!(v > 0.0f)) return 0;
    return v >= fn ? n - 1 : static_cast<unsigned>(v);
  };
  x1 = lower(f[0]);
  y1 = lower(f[1]);
  x2 = upper(f[2]);
  y2 = upper(f[3]);
}

template <class T, class Traits>
void XBuckets<T, Traits>::RemoveAllAndDestroy() {
  for (level_type& cells : mItems) {
    for (auto& cell : cells)
      for (T item : cell.second) Traits::DestroyObject(item);
    cells.clear();
  }
  mTotal = 0;
}
