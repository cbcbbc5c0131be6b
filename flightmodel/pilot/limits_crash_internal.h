// What flightmodel/pilot/limits_crash.h keeps for its own folder's code and tests (resets, state
// peeks, inner steps); other folders include flightmodel/pilot/limits_crash.h alone.
#pragma once
#include "flightmodel/pilot/limits_crash.h"

// The stages' module state back to its start, all of it. Tests only.
void LIMITS_reset_state();
