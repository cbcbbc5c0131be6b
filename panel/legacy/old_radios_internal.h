// What panel/legacy/old_radios.h keeps for its own folder's code and tests (resets, state peeks,
// test seams); other folders include panel/legacy/old_radios.h alone.
#pragma once
#include "panel/legacy/old_radios.h"

// The knob statics back to their program-start values (tests only: the heads never reset them).
void OLD_radios_reset_statics();
