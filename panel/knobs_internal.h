// What panel/knobs.h keeps for its own folder's code and tests (resets, state peeks, test seams);
// other folders include panel/knobs.h alone.
#pragma once
#include "panel/knobs.h"

// A knob family's non-finite setting is logged once (by its first code: 106, 109, ...); this
// forgets which families were logged, so the next reset of each is logged again.
void RHE_forget_bad_settings();
