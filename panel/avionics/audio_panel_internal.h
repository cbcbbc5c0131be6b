// What panel/avionics/audio_panel.h keeps for its own folder's code and tests (resets, state peeks,
// test seams); other folders include panel/avionics/audio_panel.h alone.
#pragma once
#include "panel/avionics/audio_panel.h"

// The two art-only push buttons of type 173 back to off (tests only).
void AUDIO_panel_reset_statics();
