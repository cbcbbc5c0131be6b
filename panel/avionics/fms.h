// The flight-management computer and its flight plan. Until the computer exists, its update
// (panel/avionics/fms.cpp) only notes the call. The radios of the flight model reach it through flightmodel/state/fm_hooks.h, which
// the simulator binds.
#pragma once

// One update of the flight-management computer; `plot` 1 also draws its display.
void update_FMS(int plot);

// Empties flight-plan entry e of nav (0..NAV_FMS_ENTRIES-1): no type, identifier and altitude
// texts all zero bytes, position 0, 0. Its fms_index stays. Any other e does nothing.
void clear_an_entry(int e);
