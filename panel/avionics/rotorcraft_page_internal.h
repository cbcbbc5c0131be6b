// What panel/avionics/rotorcraft_page.h keeps for its own folder's code and tests (resets, state
// peeks, test seams); other folders include panel/avionics/rotorcraft_page.h alone.
#pragma once
#include "panel/avionics/rotorcraft_page.h"

// Forgets the warning text (tests).
void ROTOR_reset();
