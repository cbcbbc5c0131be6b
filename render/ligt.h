// Lightning: when a strike happens, its jagged three-branch bolt and its flickering brightness.
// One instance, the global ligt, main thread only.
#pragma once

const int LIGT_BRANCHES = 3;
const int LIGT_JOINTS = 200;

class ligt_class {
 public:
  ligt_class();

  // Starts, ages and ends strikes for this render.
  void build();
  // Brightness of the current flash as the viewer sees it, 0..1.
  float brt_rat_view();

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
