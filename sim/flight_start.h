// Starting the user's flight. Until the flight start exists, its bodies (sim/flight_start.cpp)
// only note their calls. The shell and the flight model reach them through their hook records
// (shell/program_hooks.h, flightmodel/state/fm_hooks.h), which the simulator binds.
#pragma once

// Starts or restarts the user's flight: 608 with placement 600 (ramp), 601 (runway), 602 (VFR
// approach) or 603 (IFR approach); 1200 with 0 the custom start; the special starts with 0.
void init_flt_0(int type_start1, int type_start2);

// Places other aircraft p (1-9) afresh: AI traffic that left the traffic square or stopped.
void init_flt_p_other_ai(int p);
