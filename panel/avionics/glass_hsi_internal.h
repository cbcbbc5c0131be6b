// What panel/avionics/glass_hsi.h keeps for its own folder's code and tests (resets, state peeks,
// test seams); other folders include panel/avionics/glass_hsi.h alone.
#pragma once
#include "panel/avionics/glass_hsi.h"

// Back to the start-of-run trend state (tests).
void GHSI_reset_trend();
