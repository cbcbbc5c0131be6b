// Smoke puffs: short-lived camera-facing quads for smoke, dust, spray, exhaust and fire-fighting
// drops, which drift, slow, grow, fade and may bounce. One instance, the global puff. The flight
// model reaches it through its hooks spawn_puff and shift_puffs (flightmodel/state/fm_hooks.h),
// which the simulator binds; until the puffs' drawing lands, both only note their calls.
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
  // Adds one puff at world position (x, y, z) moving at (vx, vy, vz) m/s, of half-width `size`
  // metres, colour and behaviour code `colour` and opacity `alpha`.
  void spawn_puff(float x, float y, float z, float vx, float vy, float vz, float size, int colour,
                  float alpha);

  // Moves every live puff with the local frame when the region shifts; q_shift is the shift's
  // turn (scalar first).
  void shift_puffs(const float q_shift[4]);

  // Grows without bound and never shrinks.
  std::vector<vec_puf_struct> vec_puf;
};

// Defined with the other globals in core/hl_types.cpp.
extern puff_class puff;
