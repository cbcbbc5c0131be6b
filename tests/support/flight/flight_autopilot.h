// The trainer's autopilot flights: the loaded aircraft trimmed level and placed in the harness's
// pilot-input mode, the pilot's hands off the yoke and the throttle lever where the trim put it,
// ready for a test to dial targets and engage modes.
#pragma once

#include "tests/support/flight/flight_harness.h"
#include "tests/support/flight/flight_trim.h"

struct flight_autopilot_start_struct {
  flight_trim_struct trim;     // the level trim the placing used
  float throttle_axis = 0.0f;  // 0..1: the throttle lever's axis value at the trim throttle
};

// Trims the loaded aircraft in level flight at `kias` indicated (kt) at `alt_ft` (ft above the
// frame's origin, in standard air), heading north, and places it there with
// place_with_pilot_inputs: the engines running at the trim's throttle and propeller speed, the
// elevator trim at the trim's pitch command (the yoke centred), the throttle axis assigned at
// the trim throttle, the carburettor heat of carburetted engines on (set before the trim). ok of
// the trim is false when the trim failed (nothing is placed then). The gear handle is
// `gear_handle` (down by default).
flight_autopilot_start_struct FLIGHT_place_on_autopilot(flight_harness_class& h, float alt_ft,
                                                        float kias, int gear_handle = 1);
// The same at `base`'s position, height and gear handle, at `tas_msc` true (m/s), heading north.
flight_autopilot_start_struct FLIGHT_place_on_autopilot(flight_harness_class& h,
                                                        const flight_place_struct& base,
                                                        float tas_msc);

// Hands a flight placed on the autopilot to its level holds, as a pilot who has trimmed it does:
// the panel's speed, altitude, heading and vertical-speed selectors fitted, one frame hands off,
// then the autothrottle on the indicated speed it flies now, the altitude hold on `alt_ft` and
// the heading hold on its heading now.
void FLIGHT_engage_level_holds(flight_harness_class& h, const flight_autopilot_start_struct& start,
                               float alt_ft);

// What the pilot does every frame of an autopilot flight: yoke and pedals centred, the throttle
// axis assigned at `throttle_axis`, no other axis.
void FLIGHT_hands_off(float throttle_axis);
