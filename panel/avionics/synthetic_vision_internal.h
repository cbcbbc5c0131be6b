// What panel/avionics/synthetic_vision.h keeps for its own folder's code and tests (resets, state
// peeks, test seams); other folders include panel/avionics/synthetic_vision.h alone.
#pragma once
#include "panel/avionics/synthetic_vision.h"

// Sets the region HITS_in_region tests against, as if it had been drawn last.
void HITS_set_region(const hits_region_struct& r);
