// The control inputs of the user's aircraft for one frame: joystick axes into control requests,
// the power levers, the AI flight of the user's aircraft, the stick limits, then the autopilot.
// Main thread.
#pragma once

// Slot 0 only: any other slot is a program error (a fatal alert).
void update_with_fullsim1(int p);

// The AI flight's heading and altitude timers back to a flight's start (due at once).
void INPUTS_reset_state();
