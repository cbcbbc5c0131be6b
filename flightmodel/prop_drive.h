// The drive from the engines of the user's aircraft to its propeller and rotor discs: engine
// power, clutches, disc speeds, the torque reaction and the engine report, then each disc's
// blade elements. Aircraft slot 0; main thread.
#pragma once

// Once per pass, after every engine's state is known.
void do_all_props();
// Torque reaching the disc side of engine en's clutch (N·m, engine side) for a disc-side speed
// rsc_prop_side referred to the engine (rad/s); integrates the engine speed as it goes.
float get_clutch_TRQ(int en, float rsc_prop_side);
