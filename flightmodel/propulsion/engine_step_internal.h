// What flightmodel/propulsion/engine_step.h keeps for its own folder's code and tests (resets,
// state peeks, inner steps); other folders include flightmodel/propulsion/engine_step.h alone.
#pragma once
#include "flightmodel/propulsion/engine_step.h"

// ENG_turbo at the local air.
float turbo_now(float ramair_boost, float max_boost_pas);
// ENG_fuelburn of aircraft slot 0.
float fuelburn_kgpersec(float pow_thr, int en);
