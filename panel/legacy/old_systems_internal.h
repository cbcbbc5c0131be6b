// What panel/legacy/old_systems.h keeps for its own folder's code and tests (resets, state peeks,
// test seams); other folders include panel/legacy/old_systems.h alone.
#pragma once
#include "panel/legacy/old_systems.h"

// The fuel gauges' carried tank and the thermometers' unit back as at program start.
void OLD_reset_systems_state();
