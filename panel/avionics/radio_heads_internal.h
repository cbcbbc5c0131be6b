// What panel/avionics/radio_heads.h keeps for its own folder's code and tests (resets, state peeks,
// test seams); other folders include panel/avionics/radio_heads.h alone.
#pragma once
#include "panel/avionics/radio_heads.h"

// The knob statics, back to their program-start values (tests only: the heads never reset them).
void RADIO_heads_reset_statics();
