// Fuel gauges, thermometers and the cabin-pressure controls. Until the family is built each handler
// only notes its call (its name and arguments) while stand-in recording is on and draws nothing.
// Main thread, inside the panel pass.
#pragma once

// Types 408-411: `fen` points at the pass's fuel-gauge counter, which the gauge advances past the
// tanks it shows.
void update_fuel(int* fen);
// Types 412-414.
void update_thermo();
// Types 397-401 and 640.
void update_cabin_press();
