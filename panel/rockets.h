// The push buttons of the attitude rockets: the panel's buttons and the joystick buttons that
// fire the same rockets. Main thread.
#pragma once

// Rocket types: 402 +longitudinal, 403 -longitudinal, 404 +lateral, 405 -lateral, 406 +vertical,
// 407 -vertical.
//
// joy_sel > 0: fires rocket type joy_sel of aircraft p until mnw.totl_time + dt (the flight
// model fires flt[p].rocket_mode while flt[p].rocket_timeout lies ahead), so a button held
// renews it every frame; ins_type is left at joy_sel. p outside the aircraft slots fires nothing.
// joy_sel -1 is the panel's drawing call for the current slot (p 0, dt 2 x mnw.prd_FM): while
// the mouse button holds the +-12 square about its centre it fires the slot's type the same way
// and shows the pressed frame (1 of 2), else the released one.
void update_rocket(int p, int joy_sel, float dt);
