// The cloud field: a 3-D density grid over a 92.6 km square that repeats in both horizontal
// directions (its record, render/clou_field.h), and the puffs of heaped clouds placed where the
// grid holds cloud.
//
// One instance, the global clou, whose grid is the global clou_field. It has no construction of
// its own: the 16 MB grid stays as loaded (zero), so programs that never draw clouds never touch
// its pages.
#pragma once

#include <vector>

#include "render/clou_field.h"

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

class clou_class : public clou_field_struct {
 public:
  void cloud_update();

  // The weather radar picture clipped to (clip_x1, clip_y1)..(clip_x2, clip_y2) with its texts
  // in (text_x1, text_y1)..(text_x2, text_y2), screen pixels, in palette colour `col` at `alpha`,
  // turned to `heading` degrees.
  void radar_plot(float clip_x1, float clip_y1, float clip_x2, float clip_y2, float text_x1,
                  float text_y1, float text_x2, float text_y2, int col, float alpha,
                  float heading);

  int cld_shadow_text_dxy;   // side of the shadow textures, pixels
  int max_puf_num;           // puff placement attempts per bucket
  float act_puf_rad;         // mean puff radius, metres
};

// Defined with the other globals in core/hl_types.cpp.
extern clou_class clou;
