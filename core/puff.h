// Smoke puffs' list: every puff's position, motion, size, colour and age. One instance, the global
// puff, main thread (and the region shift's worker while the main thread draws nothing); the
// puff code moves and draws it (render/puff.h).
#pragma once

#include <vector>

// One puff. A slot whose in_play is 0 is free and reused before the list grows.
struct vec_puf_struct {
  char in_play;              // 1 while the puff lives
  float s_x, s_y, s_z;       // position, local metres
  float s_vx, s_vy, s_vz;    // own velocity, m/s (the wind is added when moving)
  float s_miny;              // ground height for the bounce test, metres
  float s_size;              // half-width of the quad, metres
  float s_dsize;             // growth per metre travelled
  int s_color;               // palette index and behaviour code
  float s_alpha;             // opacity, drawn clamped to 0..1
  float s_rot;               // spin about the view axis, degrees
};

class puff_class {
 public:
  // Grows up to PUFF_MAX_LIVE slots and never shrinks.
  std::vector<vec_puf_struct> vec_puf;
};

// Defined with the other globals in core/hl_types.cpp.
extern puff_class puff;
