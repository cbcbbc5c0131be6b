// What panel/clocks.h keeps for its own folder's code and tests (resets, state peeks, test seams);
// other folders include panel/clocks.h alone.
#pragma once
#include "panel/clocks.h"

// The shared state of the handlers, for tests: the timers' mode (initially 1), the
// chronometer's UTC flag (0) and date timeout (0).
struct clock_statics_struct {
  int mode;
  int time_is_GMT;
  float date_timeout;
};
clock_statics_struct& CLOCK_statics();
