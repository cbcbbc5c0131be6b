// The flight-management computer. Until it exists, its body (panel/avionics/fms.cpp) only notes
// the call. The radios of the flight model reach it through flightmodel/state/fm_hooks.h, which
// the simulator binds.
#pragma once

// One update of the flight-management computer; `plot` 1 also draws its display.
void update_FMS(int plot);
