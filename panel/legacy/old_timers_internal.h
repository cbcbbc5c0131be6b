// What panel/legacy/old_timers.h keeps for its own folder's code and tests (resets, state peeks,
// test seams); other folders include panel/legacy/old_timers.h alone.
#pragma once
#include "panel/legacy/old_timers.h"

// Every timer back in timer mode, as at program start.
void OLD_reset_timer_mode();
