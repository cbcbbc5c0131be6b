// The guard against non-finite flight state of the user's aircraft.
//
// After each half step the integrated state (position, velocity, body rates, quaternion and
// angles) and every value the pass and the half step write are checked. When one is not finite,
// the integrated state goes back to what it was before the half step, every other non-finite
// value written becomes 0, one line naming the first non-finite field goes to the error log once
// per flight, and the fault flag is raised: the aircraft keeps its last finite state instead of
// vanishing. Main thread.
#pragma once

#include "core/flt_struct.h"

// The guard's own state; placing a flight clears it.
struct fm_guard_state_struct {
  int fault = 0;   // a non-finite value was found since the flight was placed
  int logged = 0;  // the error-log line of this flight is written
};
extern fm_guard_state_struct fm_guard;

void FM_guard_clear();

// The integrated state the guard puts back.
struct fm_guard_saved_struct {
  double dob_x, dob_y, dob_z;
  float vx, vy, vz;
  float P, Q, R, Prad, Qrad, Rrad;
  float q[4];
  float phi, the, psi;
};
fm_guard_saved_struct FM_guard_save(const flt_struct& f);

// Checks f after a half step that started from `before`; true when something was mended.
bool FM_guard_check(flt_struct& f, const fm_guard_saved_struct& before);
