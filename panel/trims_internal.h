// What panel/trims.h keeps for its own folder's code and tests (resets, state peeks, test seams);
// other folders include panel/trims.h alone.
#pragma once
#include "panel/trims.h"

// The animation of one axis's actuator wheel: its phase 0..9.99 (the frame drawn is the phase
// truncated), the phase change per frame while it turns and the simulated time until which it
// turns. Axes 0 pitch, 1 roll, 2 yaw, 3 rotor.
struct trim_actuator_struct {
  float phase_rot = 0.0f;
  float del_rot = 0.0f;
  float time_rot = 0.0f;
};
inline constexpr int TRIM_AXES = 4;
trim_actuator_struct TRIM_actuator(int axis);
