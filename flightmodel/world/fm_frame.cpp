// The flight model's frame and new flight.
#include "flightmodel/world/fm_frame.h"

#include <algorithm>

#include "core/flt_struct.h"
#include "core/helpers.h"
#include "core/hl_consts.h"
#include "core/mnw_struct.h"
#include "flightmodel/contact/terrain_query.h"
#include "flightmodel/forces/forces_pass.h"
#include "flightmodel/forces/forces_stages.h"
#include "flightmodel/pilot/autopilot.h"
#include "flightmodel/pilot/fm_inputs.h"
#include "flightmodel/pilot/limits_crash.h"
#include "flightmodel/pilot/radios.h"
#include "flightmodel/propulsion/engine_step.h"
#include "flightmodel/propulsion/jet_rocket.h"
#include "flightmodel/state/fm_guard.h"
#include "flightmodel/state/fm_hooks.h"
#include "flightmodel/state/fm_settings.h"
#include "flightmodel/state/geo_position.h"
#include "flightmodel/state/wind.h"
#include "flightmodel/weapons/weapons.h"
#include "flightmodel/world/plane_step.h"
#include "flightmodel/world/region_shift.h"
#include "flightmodel/world/world_flight.h"
#include "flightmodel/world/world_step.h"
#include "shell/event_proc.h"

namespace {

// A step left null gets its built-in function here, so the frame code can call these steps without
// checking them first.
fm_frame_steps_struct frm_filled(const fm_frame_steps_struct& s) {
  fm_frame_steps_struct r;
  r.world_all_cases = s.world_all_cases ? s.world_all_cases : WORLD_math_all_cases;
  r.world_in_flight = s.world_in_flight ? s.world_in_flight : WORLD_math_in_flight;
  r.plane = s.plane ? s.plane : PLANE_math_in_flight;
  r.region_check = s.region_check ? s.region_check : check_for_shift;
  r.clear_surface_findings =
      s.clear_surface_findings ? s.clear_surface_findings : reset_surface_findings;
  return r;
}

fm_frame_steps_struct frm_steps = frm_filled(fm_frame_steps_struct());

void frm_profile(const char* loc) {
  if (mnw.track_cpu) profile_chart(loc, 0);
}

bool frm_decided = false;  // FM_decide_flying ran this frame; FM_flight clears it
bool frm_flying = false;

}  // namespace

// Replaces the whole table instead of merging into it: a step left null returns to its built-in
// function even if an earlier call had overridden it.
void FM_set_frame_steps(const fm_frame_steps_struct& steps) { frm_steps = frm_filled(steps); }

// The period is stored first because the steps integrate with mnw.prd_FM. The all-cases world step
// runs before the gate is read, so it also runs while paused.
void FM_frame(float period, const std::function<void()>& between) {
  mnw.prd_FM = period;
  frm_steps.world_all_cases();
  FM_decide_flying();
  FM_flight(between);
}

// May be called ahead of FM_flight, which then uses this stored answer instead of reading the
// window and pause state again.
bool FM_decide_flying() {
  frm_profile("math");
  frm_flying = mnw.top_win == 0 && mnw.paused == 0;
  frm_decided = true;
  // A moving world is never a still screen: the shell keeps drawing at full rate.
  if (frm_flying) MACIBM_keep_animating();
  return frm_flying;
}

void FM_flight(const std::function<void()>& between) {
  if (!frm_decided) FM_decide_flying();
  // Cleared at once, so the next frame has to decide afresh and cannot reuse this answer.
  frm_decided = false;
  // The gate is read once, so a frame either moves the world and every aircraft or neither.
  const bool flying = frm_flying;
  if (flying) {
    if (!mnw.replay_mode) frm_steps.world_in_flight();
    frm_profile("world");
  }
  // Runs in a paused frame too, after any world step and before the first aircraft moves.
  if (between) between();
  if (flying) {
    // Counts down, so with three aircraft the order is 2, 1, 0: the user's aircraft moves last,
    // after the others.
    for (int p = FM_planes_moved() - 1; p >= 0; --p) {
      frm_steps.plane(p);
      frm_profile("plane");
    }
  }
  frm_steps.region_check(flt[0].dob_lat, flt[0].dob_lon);
  frm_steps.clear_surface_findings();
}

int FM_planes_moved() {
  // The lower bound keeps aircraft 0 in the loops even when the hook answers 0; the upper one
  // keeps indices within the aircraft slots.
  return std::clamp(FM_hooks().planes_to_handle(*FM_settings().num_acf), 1, ACF_SLOTS);
}

void FM_place_geo_positions() {
  for (int p = FM_planes_moved() - 1; p >= 0; --p) update_geo_position(p);
}

// The frame steps table is not touched here, so overrides carry over into the new flight.
void FM_new_flight() {
  AP_reset_statics();
  INPUTS_reset_state();
  INSTRUMENTS_reset_state();
  RADIO_reset_state();
  LIMITS_reset_flight_state();
  FM_clear_pass_state();
  reset_engine_step_state();
  reset_jet_rocket_state();
  WPN_reset_fire_state();
  PLANE_reset_flight_state();
  REPLAY_reset_state();
  WORLD_reset_flight_state();
  WIND_new_flight();
  FM_guard_clear();
}
