// The panel's switches and buttons, operated by a click or by a command from elsewhere in the
// program (the keyboard, joystick buttons, cockpit hardware, the autopilot). Main thread.
//
// Only the knots/Mach button (78) acts so far; every other switch type, and the drawing request
// (-1), does nothing until the panel's switches are built.
#pragma once

// manual_type -1 draws the switch of the current panel slot; any other value operates that
// switch type as a click would, for instance en (an engine, gear leg or inverter; 0 when the
// switch has none).
//
// 78: flips nav.km_is_mach and converts the autopilot speed target nav.asi_hold_kts_mac between
// knots and Mach with the local speed of sound in knots times the root of the density ratio
// (the root held within 0.01..1), so the speed the autopilot holds does not jump.
void update_dashbool(int manual_type, int en);
