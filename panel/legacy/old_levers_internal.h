// What panel/legacy/old_levers.h keeps for its own folder's code and tests (resets, state peeks,
// test seams); other folders include panel/legacy/old_levers.h alone.
#pragma once
#include "panel/legacy/old_levers.h"

// The trim wheels back at rest, as at program start.
void OLD_reset_trim_wheels();
