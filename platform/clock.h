// The suite's clocks: wall time only, never process CPU time, so frame clocks, time-outs and
// profiles do not depend on the machine's load.
#pragma once
#include <cstdint>

// Monotonic wall-clock seconds since the program started (the first call of either clock
// function, or static start-up, whichever comes first). Never goes backwards. A substitute clock
// set by a test (platform/plat_test_seams.h) answers instead.
double PLAT_seconds();

// Monotonic tick counter in microseconds, with the same origin as PLAT_seconds. Always the real
// clock: it measures how long work took.
int64_t PLAT_ticks_us();

// The real seconds of PLAT_seconds whatever clock is substituted: for time limits on waits, which
// a substitute clock that only moves per frame would never let run out.
double PLAT_monotonic_seconds();

// A calendar reading: the date and the time of day.
struct plat_calendar_struct {
  int year = 0;    // e.g. 2026
  int month = 0;   // 1..12
  int day = 0;     // 1..31
  int hour = 0;    // 0..23
  int minute = 0;  // 0..59
  int second = 0;  // 0..60
};

// The calendar now, in UTC or in the machine's local time. A substitute a test sets
// (platform/plat_test_seams.h) answers instead.
plat_calendar_struct PLAT_calendar(bool utc);

// Holds the calling thread for `s` seconds (nothing for s not above 0). A substitute a test sets
// is called instead, so tests record the request and never wait.
void PLAT_sleep_seconds(double s);
