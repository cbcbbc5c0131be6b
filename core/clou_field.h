// The cloud field's density grid: a 3-D grid over a 92.6 km square that repeats in both
// horizontal directions, and the inline cell lookups the world step reads it through. Records and
// inline code only, so the flight model below the rendering reads it without linking upward.
//
// One instance, the global clou_field: the grid of the global cloud field clou (below),
// whose class derives from this record. Both names are one object (core/hl_types.cpp), so
// whatever lays the grid out and whatever reads it see the same cells. It has no construction of
// its own: the 16 MB grid stays as loaded (zero), so programs that never draw clouds never touch
// its pages.
#pragma once

#include <cmath>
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
  int puff_number = 0;
  int p1 = 0, p2 = 0;  // the slice [p1, p2) the current colour stage processes
  std::vector<puff_struct> puff;
  std::vector<unsigned long> view_index;  // draw order, farthest first
  std::vector<unsigned long> shad_index;  // light order, nearest to the light first
};

struct clou_field_struct {
  // Grid cell of a local-frame x, a height above sea level and a local-frame z. The horizontal
  // indices wrap, since the field repeats; the height index stops at the grid's floor and roof.
  // Computed in double so a position any distance away still lands on a cell; a grid not laid
  // out yet (zero extents) or a non-finite position gives cell 0.
  int ret_parcel_i(float x) const {
    return clou_wrap_index((double(x) - cld_buc00_origin_x) / all_bucs_dx * 255.0, all_bucs_dx);
  }
  int ret_parcel_j(float height) const {
    if (!(all_bucs_dh > 0.0f)) return 0;
    const double v = double(height) / all_bucs_dh * 63.0;
    if (!std::isfinite(v)) return 0;
    if (v <= 0.0) return 0;
    if (v >= CLOU_PARCELS_H - 1) return CLOU_PARCELS_H - 1;
    return static_cast<int>(v);
  }
  int ret_parcel_k(float z) const {
    return clou_wrap_index((double(z) - cld_buc00_origin_z) / (-double(all_bucs_dz)) * 255.0,
                           all_bucs_dz);
  }
  static int CLOU_intlim(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
  float parcel_rho_ijk(int i, int j, int k) const { return parcel_rho[i][j][k]; }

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

 private:
  static int clou_wrap_index(double v, float span) {
    if (!(span > 0.0f) || !std::isfinite(v)) return 0;
    if (v >= 0.0 && v < CLOU_PARCELS_XZ) return static_cast<int>(v);  // inside the field
    double m = std::fmod(std::trunc(v), double(CLOU_PARCELS_XZ));
    if (m < 0.0) m += CLOU_PARCELS_XZ;
    return static_cast<int>(m);
  }
};

// The cloud field: its grid and the sizes of its puffs and shadow textures. The cloud code
// (render/clou.h) builds, colours and draws it.
class clou_class : public clou_field_struct {
 public:
  int cld_shadow_text_dxy;   // side of the shadow textures, pixels
  int max_puf_num;           // puff placement attempts per bucket
  float act_puf_rad;         // mean puff radius, metres
};

// Defined with the other globals in core/hl_types.cpp: the global cloud field, and its grid.
extern clou_class clou;
extern clou_field_struct& clou_field;
