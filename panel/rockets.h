// The push buttons of the attitude rockets: the panel's buttons and the joystick buttons that
// fire the same rockets. Main thread.
#pragma once

// Rocket types: 402 +longitudinal, 403 -longitudinal, 404 +lateral, 405 -lateral, 406 +vertical,
// 407 -vertical.
//
// joy_sel > 0: fires rocket type joy_sel of aircraft p until mnw.totl_time + dt (the flight
// model fires flt[p].rocket_mode while flt[p].rocket_timeout lies ahead), so a button held
// renews it every frame. p outside the aircraft slots does nothing.
// joy_sel -1 is the panel's drawing call for the current slot, which draws nothing yet and notes
// its call ("update_rocket", p, -1, dt) while stand-in recording is on.
void update_rocket(int p, int joy_sel, float dt);
