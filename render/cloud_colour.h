// The puffs' colours and self-shadowing, and the shadow splats they paint: the arithmetic of the
// colour stage as plain functions over the buckets, a light map and the light, so each step can
// be checked without a window. The GL side (the canvas and the splat quads) is in
// render/cloud_colour.cpp and render/cloud_shadow.cpp. Main thread only.
#pragma once

#include <vector>

#include "core/clou_field.h"

// Side of the light map; only the shadow texture's side of it is used.
const int CLOU_LIGHT_MAP = 512;
// Stages of one colour cycle.
const int CLOU_STAGES = 100;

// Where a colour stage stands.
struct clou_stage_struct {
  int stage;   // 0..99 for a staged call; -1 after a full reset
  bool first;  // clears the light map (and the shadow canvas)
  bool last;   // stores the finished shadow
};
// The stage after `stage`: the next of 0..99, or with full_reset -1 with both flags set, so the
// next staged call starts a new cycle.
clou_stage_struct CLOU_next_stage(int stage, bool full_reset);
// The part [p1, p2) of a bucket's puff_number puffs that a stage works on.
void CLOU_slice(int puff_number, int stage, bool full_reset, int* p1, int* p2);

// The light and the scales of a stage, from the light's azimuth and declination (sines and
// cosines; non-finite ones count as 0), the bucket extents and the used side of the light map.
struct clou_light_struct {
  float sin_azi, cos_azi, sin_dec, cos_dec;
  float sun[3];  // the far light point, bucket-relative metres
  float ppm_x, ppm_z, ppm_r;  // light-map (and canvas) pixels per metre along x, z and across
  int side;
};
clou_light_struct CLOU_light(float sin_azi, float cos_azi, float sin_dec, float cos_dec,
                             float buc_dx, float buc_dz, int side);

// A light-map coordinate: truncated and held to 0..side - 1 (a non-finite one is 0).
int CLOU_map_cell(float v, int side);
// The colour of a puff whose light-map cell holds s (255 fully lit, 0 fully shadowed): between
// the lit and the shadowed cloud colour, never outside them.
void CLOU_puff_colour(float s, const float lgt[3], const float drk[3], float out[3]);
// Darkens by 0.65 the cells [x - size, x + size) x [y - size, y + size) of the map, held to the
// used side: what lies behind a puff as the light sees it.
void CLOU_darken(float (*map)[CLOU_LIGHT_MAP], int side, int x, int y, int size);

// One shadow splat: a square of the canvas, pixels.
struct clou_splat_struct {
  float x1, y1, x2, y2;
};

// Sorts a bucket's index list: stage 0 the light order (nearest to the light first), stage 1 the
// draw order (farthest from the viewer first); other stages leave it. A non-finite key counts as
// the farthest, and equal keys keep index order, so the order is always a total one.
void CLOU_sort_index(std::vector<unsigned long>& index, const std::vector<puff_struct>& puffs,
                     int stage);

// What a colour stage reads besides the buckets.
struct clou_colour_in_struct {
  float sin_azi, cos_azi, sin_dec, cos_dec;
  float cld_lgt[3], cld_drk[3];
  float buc_dx, buc_dz;
  int side;  // used side of the light map and of the shadow canvas
};

// One colour stage over all buckets (see the class's cloud_reset_col): advances `stage`, works
// on each bucket's slice when has_3d, and appends a splat per puff worked on to `splats` when it
// is given. Returns where the stage stands.
clou_stage_struct CLOU_colour_stage(int& stage, float (*map)[CLOU_LIGHT_MAP],
                                    puff_buck_struct (&buck)[CLOU_BUCKETS][CLOU_BUCKETS],
                                    const clou_colour_in_struct& in, bool has_3d, bool full_reset,
                                    std::vector<clou_splat_struct>* splats);

// The program's stage counter: -1 at start and after a full reset.
int CLOU_colour_stage_now();

// Side of the shadow canvas and textures: `want` when the canvas is a framebuffer object;
// otherwise it is a corner of the window's colour buffer, so at most the largest power of two
// that fits in the window's smaller dimension (at least 1).
int CLOU_canvas_side(int want, int fbo, int win_w, int win_h);
