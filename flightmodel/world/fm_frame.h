// What the program does with the flight model in one frame, and what a new flight asks of it.
// Main thread.
#pragma once
#include <functional>

#include "core/hook_table.h"

// One frame of the flight model alone, of the given period (s; it becomes mnw.prd_FM, which
// every step reads): the world's own upkeep every frame (WORLD_math_all_cases: clock, weather,
// replay; the simulator's frame list runs the same steps with its services between them); then, unless paused or a setting window is open, the world in flight (not
// during a replay) and the moved aircraft from the last slot down to the user's; then the region
// check at the user's position and the clearing of what the drawing pass found under the
// aircraft, every frame. With mnw.track_cpu the error log gets the profile marks "math",
// "world" and one "plane" per moved aircraft. The slots moved are the planes_to_handle hook's
// answer for the slots in use, held to 1..ACF_SLOTS and asked once.
//
// between, when given, runs after the world steps and before the aircraft steps (also on a frame
// that moves nothing), where a test script writes its pilot's inputs.
void FM_frame(float period, const std::function<void()>& between = {});

// The steps FM_frame (and FM_flight) runs. The record starts bound to the flight model's own
// steps and no program rebinds it; a test binds recorders or quiet steps in their place (to see
// which run, and in what order) and puts the flight model's back when it ends.
#define FM_FRAME_STEP_ENTRIES(X)                                                                   \
  /* The world's own upkeep, every frame (WORLD_math_all_cases). */                                \
  X(void, world_all_cases, ())                                                                     \
  /* The world in flight, on a frame that flies, outside a replay (WORLD_math_in_flight). */       \
  X(void, world_in_flight, ())                                                                     \
  /* One moved aircraft, from the last slot down to the user's (PLANE_math_in_flight). */          \
  X(void, plane, (int p))                                                                          \
  /* The region check at the user's position (check_for_shift). */                                 \
  X(void, region_check, (double lat, double lon))                                                  \
  /* The clearing of what the drawing pass found under the aircraft (reset_surface_findings). */   \
  X(void, clear_surface_findings, ())

struct fm_frame_steps_struct {
  FM_FRAME_STEP_ENTRIES(HOOK_MEMBER)
};

// Replaces the whole record (copied); a null entry keeps the flight model's step, so an empty
// record puts them all back.
void FM_set_frame_steps(const fm_frame_steps_struct& steps);

// FM_frame's two halves after the world's upkeep, for the simulator's frame list, which runs its
// services between the upkeep and these: FM_decide_flying reads the gate (no window open, not
// paused) once for the frame, marks "math" and keeps the shell drawing at full rate when the
// frame flies, and answers whether it does; FM_flight runs the rest of the frame on that answer
// (deciding first if nothing did this frame).
bool FM_decide_flying();
void FM_flight(const std::function<void()>& between = {});

// The slots a frame moves: the planes_to_handle hook's answer for the slots in use, held to
// 1..ACF_SLOTS.
int FM_planes_moved();

// Brings the geographic copies of the moved slots' positions (latitude, longitude, elevation and
// their single-precision copies) up to their places now. A flight's start calls it, since
// the data output sends those copies on every frame, also while the flight waits on a window.
void FM_place_geo_positions();

// Puts the flight model's own per-flight state back to a flight's start: the autopilot, the
// control inputs' AI timers, the instruments, the radios, the limits' automatic views, the force
// pass, the engines, jets and rockets, weapons fire, the per-aircraft step, the replay, the world
// in flight, the wind's filters and running microburst (their times are of the last flight's
// clock, which a loaded situation sets back) and the non-finite guard. It reads and writes none
// of the shared records a flight start fills (flt, veh, stg, nav, mnw), so a start may call it
// first. What outlives a flight stays: the world step's first-frame flag, network-send timer and
// weather download, the weather server, the clouds' drift, the frame-rate protection and the
// radio chatter.
void FM_new_flight();
