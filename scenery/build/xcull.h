// Per-tile visibility of the bucket tree's cells against the camera.
//
// Two tables record, level by level, which cells are in view and their squared distance from
// the eye. Level L of both tables holds 4^L entries, one per cell, indexed by the cell index of
// the bucket id. Entries below an invisible cell may hold stale values.
#pragma once

#include <cstddef>
#include <vector>

class xcam_class;
struct xdeg_struct;
struct xlay_struct;

// The culler's traits for a tile's bucket tree.
struct camera_cull_traits {};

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

  std::vector<std::vector<bool>> mVisible;
  // Squared eye-to-sphere-centre distances, metres^2, written for visible cells only.
  std::vector<std::vector<float>> mDistances;
  int mTotalVisible = 0;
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
