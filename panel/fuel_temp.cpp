// Fuel gauges, thermometers and the cabin-pressure controls.
#include "panel/fuel_temp.h"

#include "shell/standins.h"

void update_fuel(int* fen) { STANDIN_note("update_fuel", {double(fen ? *fen : 0)}); }

void update_thermo() { STANDIN_note("update_thermo", {}); }

void update_cabin_press() { STANDIN_note("update_cabin_press", {}); }
