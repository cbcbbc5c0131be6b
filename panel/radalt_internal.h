// What panel/radalt.h keeps for its own folder's code and tests (resets, state peeks, test seams);
// other folders include panel/radalt.h alone.
#pragma once
#include "panel/radalt.h"

// The shared state every radio altimeter reads and steps.
radalt_state_struct& RADALT_state();
