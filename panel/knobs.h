// The standard-gauge knobs and rheostats: instrument lighting, course, heading and barometer knobs.
// Until the family is built each handler only notes its call (its name and arguments) while
// stand-in recording is on and draws nothing. Main thread, inside the panel pass.
#pragma once

// Draws and works the knob `lcl_type` centred at (x, y) art pixels from the current slot's centre;
// the panel loop passes (0, 0, ins_type) for types 97-130.
void update_rhe(float x, float y, int lcl_type);
