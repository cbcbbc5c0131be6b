// The engine synchroscope and the autopilot console. Until the family is built each handler only
// notes its call (its name and arguments) while stand-in recording is on and draws nothing. Main
// thread, inside the panel pass.
#pragma once

// Type 625: draws the current slot.
void update_engine_sync();
// Type 653: draws and works the current slot.
void update_otto_console();
