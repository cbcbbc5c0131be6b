// Per-tile visibility of the bucket tree's cells against the camera.
//
// Two tables record, level by level, which cells are in view and their squared distance from
// the eye. Level L of both tables holds 4^L entries, one per cell, indexed by the cell index of
// the bucket id. Entries below an invisible cell may hold stale values; no walk reads them.
//
// Cull refreshes both tables for one tile from the root down; Iterate then walks the visible
// cells only, parents before children, with a reach that halves at each level. Header-only
// templates, like the storage. Main thread only.
#pragma once

#include <cmath>
#include <cstddef>
#include <utility>
#include <vector>

#include "core/xbuckets.h"
#include "shell/xcam.h"

struct xdeg_struct;
struct xlay_struct;

// The culler's traits for a tile's bucket tree: a cell is in view when its sphere in the tile's
// sphere map is; its distance is from the eye to the sphere's centre. Tile is the tile record
// (xdeg_struct), a template argument so this header needs only its name.
struct camera_cull_traits {
  // A cell without a sphere gets an empty one, which is never in view.
  template <class Tile>
  static bool IsVisible(unsigned id, xcam_class* camera, Tile* reference) {
    const auto& sphere = reference->sphere_hash[id];
    if (sphere.radius_squared == 0.0) return false;
    return camera->SphereInView(sphere.c.x, sphere.c.y, sphere.c.z,
                                std::sqrt(sphere.radius_squared));
  }
  // Squared distance, metres^2: each difference narrowed to float before it is squared.
  template <class Tile>
  static float DistanceSquared(unsigned id, xcam_class* camera, Tile* reference) {
    double eye[3];
    camera->CalcLocation(eye);
    const auto& sphere = reference->sphere_hash[id];
    const float dy = static_cast<float>(eye[1] - sphere.c.y);
    const float dx = static_cast<float>(eye[0] - sphere.c.x);
    const float dz = static_cast<float>(eye[2] - sphere.c.z);
    return dy * dy + dx * dx + dz * dz;
  }
};

template <class Traits>
class XCull {
 public:
  // What draws one visible cell, given its id and squared distance from the eye.
  typedef void (*draw_func)(unsigned id, float dist_sqr, xlay_struct* ref);

  XCull();
  ~XCull();

  // Sizes both tables to in_layers levels of 4^L entries; surviving entries keep their values
  // and added ones are 0. mTotalVisible is left alone.
  void Reset(unsigned inLayers);

  // Refreshes the visibility and distances of the whole tree of one tile; returns how many
  // cells are in view. A tree without levels has none.
  template <class Tile>
  int Cull(xcam_class* inCamera, Tile* reference);

  // Calls func(id, squared distance, inRef) for each visible cell down to inMaxLevel (clipped to
  // the tree and to the 32 levels the walk's stacks hold) whose distance is within inMaxLOD plus
  // the cell's reach (inBucketSize at the root, halved per level); inMaxLOD -1 means no reach
  // limit. A rejected cell's children are never visited; parents come before their children,
  // children in the order 0, 1, 2, 3, or with inNearFirst the visible ones nearest first (the
  // invisible ones after them, in their order), so that opaque cells come roughly front to back
  // and the depth test spares the shading of what nearer cells already hide.
  void Iterate(unsigned inMaxLevel, float inMaxLOD, float inBucketSize, draw_func func,
               xlay_struct* inRef, bool inNearFirst = false) const;

  std::vector<std::vector<bool>> mVisible;
  // Squared eye-to-sphere-centre distances, metres^2, written for visible cells only.
  std::vector<std::vector<float>> mDistances;
  int mTotalVisible = 0;

 private:
  // One step of the cull walk: the cell, then (when in view and not on the last level) its
  // four children depth first.
  template <class Tile>
  void CullBucket(unsigned bucket, xcam_class* inCamera, Tile* reference);
};

template <class Traits>
XCull<Traits>::XCull() : mVisible(), mDistances() {
  Reset(0);
}

// Members go in reverse order of declaration: mDistances, then mVisible.
template <class Traits>
XCull<Traits>::~XCull() = default;

template <class Traits>
void XCull<Traits>::Reset(unsigned inLayers) {
  mVisible.resize(inLayers);
  mDistances.resize(inLayers);
  for (unsigned level = 0; level < inLayers; ++level) {
    const std::size_t cells = std::size_t(1) << (2 * level);
    mVisible[level].resize(cells, false);
    mDistances[level].resize(cells, 0.0f);
  }
}

template <class Traits>
template <class Tile>
int XCull<Traits>::Cull(xcam_class* inCamera, Tile* reference) {
  mTotalVisible = 0;
  if (!mVisible.empty()) CullBucket(0, inCamera, reference);
  return mTotalVisible;
}

template <class Traits>
template <class Tile>
void XCull<Traits>::CullBucket(unsigned bucket, xcam_class* inCamera, Tile* reference) {
  const unsigned level = XBucket_GetLevel(bucket);
  const unsigned index = XBucket_GetIndex(bucket);
  if (!Traits::IsVisible(bucket, inCamera, reference)) {
    mVisible[level][index] = false;
    return;
  }
  mDistances[level][index] = Traits::DistanceSquared(bucket, inCamera, reference);
  mVisible[level][index] = true;
  ++mTotalVisible;
  if (level + 1 < mVisible.size())
    for (unsigned child = 0; child < 4; ++child)
      CullBucket(XBucket_GetChild(bucket, child), inCamera, reference);
}

template <class Traits>
void XCull<Traits>::Iterate(unsigned inMaxLevel, float inMaxLOD, float inBucketSize,
                            draw_func func, xlay_struct* inRef, bool inNearFirst) const {
  if (mVisible.empty()) return;
  const unsigned levels = static_cast<unsigned>(mVisible.size());
  // The stacks below hold 32 levels.
  unsigned max_level = inMaxLevel;
  if (max_level > levels - 1) max_level = levels - 1;
  if (max_level > 31) max_level = 31;

  float bucket_sizes[32];
  bucket_sizes[0] = inBucketSize;
  for (unsigned l = 1; l <= max_level; ++l) bucket_sizes[l] = bucket_sizes[l - 1] * 0.5f;

  const bool limited = inMaxLOD != -1.0f;
  unsigned id[32];
  int step[32];
  unsigned order[32][4];  // the children of the cell on each level, in the order they are walked
  id[0] = 0;
  step[0] = 0;
  int level = 0;
  for (;;) {
    const unsigned index = XBucket_GetIndex(id[level]);
    bool accepted = false;
    if (mVisible[level][index]) {
      const float d = mDistances[level][index];
      const float reach = inMaxLOD + bucket_sizes[level];
      if (!limited || !(reach * reach < d)) {
        accepted = true;
        func(id[level], d, inRef);
      }
    }
    if (!(accepted && static_cast<unsigned>(level) < max_level && step[level] <= 3)) {
      // Leave the cell, and every ancestor whose four children are done.
      --level;
      while (level >= 0 && step[level] > 3) --level;
      if (level < 0) return;
    }
    if (step[level] == 0) {
      unsigned* o = order[level];
      for (unsigned c = 0; c < 4; ++c) o[c] = c;
      if (inNearFirst) {
        // Four entries: an insertion sort, stable, so equal distances keep the plain order.
        const std::vector<bool>& vis = mVisible[level + 1];
        const std::vector<float>& dis = mDistances[level + 1];
        auto key = [&](unsigned c) {
          const unsigned child = XBucket_GetIndex(XBucket_GetChild(id[level], c));
          return vis[child] ? dis[child] : INFINITY;
        };
        float k[4];
        for (unsigned c = 0; c < 4; ++c) k[c] = key(c);
        for (unsigned i = 1; i < 4; ++i)
          for (unsigned j = i; j > 0 && k[o[j]] < k[o[j - 1]]; --j) std::swap(o[j], o[j - 1]);
      }
    }
    id[level + 1] = XBucket_GetChild(id[level], order[level][step[level]]);
    step[level + 1] = 0;
    ++step[level];
    ++level;
  }
}
