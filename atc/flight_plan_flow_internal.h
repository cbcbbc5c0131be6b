// What atc/flight_plan_flow.h keeps for its own folder's code and tests (resets, state peeks, inner
// steps); other folders include atc/flight_plan_flow.h alone.
#pragma once
#include "atc/flight_plan_flow.h"

// Forgets the three timers and flags kept between calls (tests; a new program start).
void handle_plan_reset();
