// The user's aircraft's flight control computer: autopilot modes and captures, the flight
// director, the autothrottle and the servo channels; artificial stability, trims and the final
// control commands; touchdown and braking automation; engine and propeller automation. Also the
// power-lever mapping and the tests the panel and the world step share with it.
//
// Aircraft slot p as in core/flt_struct.h; modes and targets live in the avionics record nav.
// Main thread.
#pragma once

// Once per frame, before the moving parts, on slot p.
void update_autopilot(int p);
// Single-lever power: lever 0..1 in; throttle ratio and propeller-speed ratio 0..1 out.
void auto_set_thro_prop(float in_rat, float* thro_rat, float* prop_rat);
// Non-zero while the autopilot is engaged.
int otto_running();
// Indicated airspeed (kt) of the given Mach number in the local air.
float kias_with_mach(float mach);
