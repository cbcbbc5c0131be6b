// After the aircraft systems each flying frame: the automatic views, wire release and launch
// starts, the airframe limits and the failures they cause, the frame-rate protection, and the
// crash test with its explanations and the restart. Main thread; acts on slot 0.
#pragma once

void LIMITS_crash_stages();

// The stages' module state back to its start. Tests only.
void LIMITS_reset_state();
