// The suite's clocks: wall time only, never process CPU time, so frame clocks, time-outs and
// profiles do not depend on the machine's load.
#pragma once
#include <cstdint>

// Monotonic wall-clock seconds since the program started (the first call of either clock
// function, or static start-up, whichever comes first). Never goes backwards.
double PLAT_seconds();

// Monotonic tick counter in microseconds, with the same origin as PLAT_seconds.
int64_t PLAT_ticks_us();
