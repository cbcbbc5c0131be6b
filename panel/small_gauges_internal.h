// What panel/small_gauges.h keeps for its own folder's code and tests (resets, state peeks, test
// seams); other folders include panel/small_gauges.h alone.
#pragma once
#include "panel/small_gauges.h"

// The stormscope's strike ring, shared by every stormscope.
storm_ring_struct& STORM_ring();

// The variometer's filter, shared by every variometer.
vario_state_struct& VARIO_state();

// The shown angle of attack, shared by every angle-of-attack instrument.
float& AOA_alpha_use();
