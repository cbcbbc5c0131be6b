// Lightning's state: the last strike's distance, its end and brightness, and its bolt. One
// instance, the global ligt, main thread only; the lightning code strikes and draws it
// (render/ligt.h).
#pragma once

const int LIGT_BRANCHES = 3;
const int LIGT_JOINTS = 200;

class ligt_class {
 public:
  ligt_class();

  // The strike's flickering brightness in this render, 0..1.
  float brt_rat_strike() const { return strike_alpha; }

  float strike_distance_mtr;  // horizontal distance of the last strike from the viewer
  float strike_stop_time;     // seconds of total time at which the current strike ends
  float strike_alpha;         // brightness in this render, 0..1; 0 with no strike in progress
  // The bolt: branch, joint, x y z in local metres. Kept until the next strike overwrites it.
  float strike_xyz[LIGT_BRANCHES][LIGT_JOINTS][3];
};

// Idle until the first strike; the bolt table is left as loaded, since nothing reads it before
// a strike fills it.
inline ligt_class::ligt_class()
    : strike_distance_mtr(0.0f), strike_stop_time(0.0f), strike_alpha(0.0f) {}

// Defined with the other globals in core/hl_types.cpp.
extern ligt_class ligt;
