// The cloud field: a 3-D density grid over a 92.6 km square that repeats in both horizontal
// directions, and the puffs of heaped clouds placed where the grid holds cloud.
//
// One instance, the global clou. It has no construction of its own: the 16 MB grid stays as
// loaded (zero), so programs that never draw clouds never touch its pages.
#pragma once

#include <vector>

// Grid cells per side along x and z, and along the height.
const int CLOU_PARCELS_XZ = 256;
const int CLOU_PARCELS_H = 64;
// Puff buckets per side of the field.
const int CLOU_BUCKETS = 8;

// One cloud puff.
struct puff_struct {
  // x, y, z relative to its bucket's origin corner (y above sea level), then the radius; metres.
  float xyzr[4];
  float rgba[4];        // colour of the last colour pass; alpha rewritten every render
  float dis_sqr_shad;   // squared distance to the far light point (self-shadow sort key)
  float dis_sqr_view;   // squared distance to the viewer at the last draw (draw-order key)
};

// One bucket of the field's 8 x 8 puff grid.
struct puff_buck_struct {
  int puff_number;
  int p1, p2;  // the slice [p1, p2) the current colour stage processes
  std::vector<puff_struct> puff;
  std::vector<unsigned long> view_index;  // draw order, farthest first
  std::vector<unsigned long> shad_index;  // light order, nearest to the light first
};

class clou_class {
 public:
  void cloud_update();

  int cld_shadow_text_dxy;   // side of the shadow textures, pixels
  int max_puf_num;           // puff placement attempts per bucket
  float act_puf_rad;         // mean puff radius, metres
  // Local-frame position of the corner of bucket 0,0, metres; moved by the wind and the
  // origin shift.
  float cld_buc00_origin_x;
  float cld_buc00_origin_z;
  // Bucket, field and grid-cell extents, metres.
  float cld_buc_dx;
  float all_bucs_dx;
  float parcel_dx;
  float cld_buc_dh;
  float all_bucs_dh;
  float parcel_dh;
  float cld_buc_dz;
  float all_bucs_dz;
  float parcel_dz;
  // Cloud density 0..1, [i along x][j height][k along z].
  float parcel_rho[CLOU_PARCELS_XZ][CLOU_PARCELS_H][CLOU_PARCELS_XZ];
};

// Defined with the other globals in core/hl_types.cpp.
extern clou_class clou;
