// Random and armed equipment failures of the user's aircraft: the per-frame countdown of the
// timed items and the once-a-second check that moves an item into the failed state.
//
// The states of an item (flt_struct::fail_stat) and the value that goes with each
// (fail_tm_v): 0 may fail at random at the program-wide mean time between failures; 1 at the
// item's own (minutes); 2 when its timer (minutes left) runs below 0; 3 when the indicated
// airspeed rises above the value (kt); 4 when the altitude above sea level rises above it (ft);
// 5 on the pilot's fail-now command; 6 failed. Here an item only ever moves into state 6.
//
// Random numbers come from PLAT_rand; every draw is scaled in single precision, r * k / 32767,
// and a stage draws only when the stage before it passed, so the sequence of draws depends on
// nothing but the items' states and the numbers drawn. Main thread.
#pragma once

struct flt_struct;

// Whether random failure (states 0 and 1) may strike item i of an aircraft with num_engines
// engines: items 0..373 always; the per-engine items 374..549 (engine (i - 374) mod 8) only for
// an engine the aircraft has; never 550..587, nor an index outside the items.
bool FAIL_random_eligible(int item, int num_engines);

// Every item in state 2 loses prd_FM / 60 minutes (prd_FM in seconds).
void FAIL_count_down(flt_struct& f, float prd_FM);

// What the check compares with, besides the items themselves.
struct fail_check_in_struct {
  int num_engines = 0;          // engines of the aircraft, for the eligibility above
  float mtbf_hours = 0.0f;      // program-wide mean time between failures, hours
  float mtrstoft = 0.0f;        // metres to feet
  int fail_key_hit = 0;         // the fail-now command was given since the last check
};

// One check of all 588 items against the state rules; a failing item goes to state 6. A NaN
// mean time never fails an item at random; an item in state 1 with a value of 0 fails at once.
void FAIL_check(flt_struct& f, const fail_check_in_struct& in);

// The driver's part, on the global records: the countdown of the user's aircraft every frame,
// and on the one-second pulse (mnw.puff1) the check, after which stg.fail_key_hit is cleared.
void FAIL_timers();
void FAIL_pulse_check();
