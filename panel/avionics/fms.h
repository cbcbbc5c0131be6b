// The flight-management computer. Until it exists, a stand-in in shell/standins.cpp only notes
// the call.
#pragma once

// One update of the flight-management computer; `plot` 1 also draws its display.
void update_FMS(int plot);
