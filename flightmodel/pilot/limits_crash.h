// After the aircraft systems each flying frame: the automatic views, wire release and launch
// starts, the airframe limits and the failures they cause, the frame-rate protection, and the
// crash test with its explanations and the restart. Main thread; acts on slot 0.
#pragma once

void LIMITS_crash_stages();

// The automatic views' timer back to a flight's start. The frame-rate protection's count and its
// once-a-run advisory watch the computer, not the flight, and stay.
void LIMITS_reset_flight_state();
