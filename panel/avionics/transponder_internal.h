// What panel/avionics/transponder.h keeps for its own folder's code and tests (resets, state peeks,
// test seams); other folders include panel/avionics/transponder.h alone.
#pragma once
#include "panel/avionics/transponder.h"

// The selector and edit positions back to their program-start values (tests only).
void XPNDR_reset_statics();
