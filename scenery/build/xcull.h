// Per-tile visibility of the bucket tree's cells against the camera.
//
// Cull walks the tree from the root and records, level by level, which cells are in view and
// their squared distance from the eye; Iterate then walks only the visible cells. Level L of
// both tables holds 4^L entries, one per cell, indexed by the cell index of the bucket id.
// Entries below an invisible cell keep stale values: no walk reads them.
#pragma once

#include <cstddef>
#include <vector>

class xcam_class;
struct xdeg_struct;
struct xlay_struct;

// The two questions the cull walk asks of a cell, answered from the tile's bucket spheres.
struct camera_cull_traits {
  static bool IsVisible(unsigned id, xcam_class* camera, xdeg_struct* reference);
  static float DistanceSquared(unsigned id, xcam_class* camera, xdeg_struct* reference);
};

template <class Traits>
class XCull {
 public:
  // Called with each accepted cell's id and squared distance, parents before children.
  typedef void (*draw_func)(unsigned id, float dist_sqr, xlay_struct* ref);

  XCull();
  ~XCull();

  // Sizes both tables to in_layers levels of 4^L entries; surviving entries keep their values
  // and added ones are 0. mTotalVisible is left alone.
  void Reset(unsigned inLayers);

  int Cull(xcam_class* inCamera, xdeg_struct* reference);
  void Iterate(unsigned inMaxLevel, float inMaxLOD, float inBucketSize, draw_func func,
               xlay_struct* inRef);

  std::vector<std::vector<bool>> mVisible;
  // Squared eye-to-sphere-centre distances, metres^2, written for visible cells only.
  std::vector<std::vector<float>> mDistances;
  int mTotalVisible = 0;

 private:
  void CullBucket(unsigned bucket, xcam_class* inCamera, xdeg_struct* reference);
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
