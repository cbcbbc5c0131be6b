// The in-flight world side of the user's aircraft, once per flying frame (not paused, no window
// open, no replay): clocks, logbook times, magnetic variation, icing, radio reception, the
// aircraft systems, then the limits, crash and restart stages. Main thread; acts on slot 0.
#pragma once

void WORLD_math_in_flight();

// The step's module state back to its start. Tests only.
void WORLD_reset_flight_state();
