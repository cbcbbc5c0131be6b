// What io/sound_levels.h keeps for its own folder's code and tests (resets, state peeks, inner
// steps); other folders include io/sound_levels.h alone.
#pragma once
#include "io/sound_levels.h"

// The program's record of the routine's state.
sound_levels_state_struct& SNDLVL_state();
// Back to the start values; for tests, the program never calls it.
void SNDLVL_reset_state();
