// The second half of the full simulation of the user's aircraft: the frame split into two half
// steps, each a force and moment pass followed by the attitude and position integration and the
// derived flight state (air data, height above ground, path angles, body-axis velocities,
// relative wind); then the tow, winch and sling lines, the ground-proximity flags and the
// released weapons.
//
// Reads and writes flt[0], veh[0] and mnw (the period is halved during the half steps and
// restored after them), reads flt[1] while carried or towed. Main thread.
#pragma once

// p must be 0: the user's aircraft is the only one fully simulated; any other slot ends the
// program with a fatal alert.
void update_with_fullsim2(int p);
