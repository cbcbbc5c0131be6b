// What flightmodel/pilot/autopilot.h keeps for its own folder's code and tests (resets, state
// peeks, inner steps); other folders include flightmodel/pilot/autopilot.h alone.
#pragma once
#include "flightmodel/pilot/autopilot.h"

// The computer's kept values (read-only view for tests and displays).
const autopilot_statics_struct& AP_statics();
