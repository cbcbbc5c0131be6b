// Extruded geometry (roads, facades, forests) into render patches of one layer: each extruded
// object goes whole into the grid cell of its first vertex, and within the cell into the patch of
// its exact visibility range; BucketExtrusion then builds every patch's draw list and files it
// into the layer's patch tree. Main thread only, inside a tile load.
#pragma once
#include <vector>

#include "scenery/build/xdeg_struct.h"

struct extrude_helper {
  float x_min = 0.0f, x_max = 0.0f;  // local metres
  float z_min = 0.0f, z_max = 0.0f;
  int x_divs = 0, z_divs = 0;
  // Cell (i, j) is entry i + j x x_divs. The helper owns the lists, not the patches: they pass to
  // the layer in BucketExtrusion (or are destroyed with the helper when never bucketed).
  std::vector<std::vector<scene_patch_struct*>> patches;
  // Patches the cells hold: a layer with nothing extruded (a tile without roads of its texture)
  // is set up and bucketed without walking its cells.
  int held = 0;
  scene_patch_struct* current_patch = nullptr;
  float current_lod_near = -1.0f;  // unsquared, as the producer passed them
  float current_lod_far = -1.0f;
  std::vector<scene_patch_struct*>* current_bucket = nullptr;

  extrude_helper() = default;
  // Patches still held (a load that stopped before bucketing) are destroyed with their runs.
  ~extrude_helper();
  extrude_helper(const extrude_helper&) = delete;
  extrude_helper& operator=(const extrude_helper&) = delete;
};

// Bounds and divisions, x_div x z_div empty cells, no current patch or cell, distances -1.
// A division below 1 is taken as 1. Patches held from an earlier setup are destroyed, so a caller
// that feeds one layer from several producers sets its helper up once.
void SetupExtrusionHelper(int x_div, int z_div, float x_min, float z_min, float x_max, float z_max,
                          extrude_helper& ioHelper);

// The geometry receiver (ExtrudeFunc_t) with the helper as reference. Codes 0..5 add a primitive
// of `count` vertices; 6 and 7 end the current object; a primitive without vertices or positions
// is ignored.
void ExtrudeToPatch(int polyType, int count, const float* xyz, const float* sts, float near_lod,
                    float far_lod, void* inRef);

// Builds the draw list of each held patch (cells x outer, z inner) and files it into the layer's
// patch tree; the helper holds nothing afterwards.
void BucketExtrusion(xlay_struct* layer, extrude_helper& ioHelper);

// As BucketExtrusion, in steps: the patches, in the same order, go in runs that each hold at
// least vertices_per_step vertices (the last one what is left), and between two runs
// between_steps(layer, ref) is called, which may hand the layer a new draw-list group (the
// patches built so far keep theirs). Each run reserves room for its own lists.
void BucketExtrusionInSteps(xlay_struct* layer, extrude_helper& ioHelper, long vertices_per_step,
                            void (*between_steps)(xlay_struct* layer, void* ref), void* ref);

// The cell index along one axis of value v over [lo, hi] with `divs` cells, clamped; an extent
// not above 0 or a non-finite value gives cell 0.
int extrude_cell_of(float v, float lo, float hi, int divs);
