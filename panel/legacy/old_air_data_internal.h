// What panel/legacy/old_air_data.h keeps for its own folder's code and tests (resets, state peeks,
// test seams); other folders include panel/legacy/old_air_data.h alone.
#pragma once
#include "panel/legacy/old_air_data.h"

// The call-out, variometer and stormscope memories back as at program start.
void OLD_reset_air_data_state();
