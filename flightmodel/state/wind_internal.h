// What flightmodel/state/wind.h keeps for its own folder's code and tests (resets, state peeks,
// inner steps); other folders include flightmodel/state/wind.h alone.
#pragma once
#include "flightmodel/state/wind.h"

// The module's state (read-only).
const wind_state_struct& WIND_state();
