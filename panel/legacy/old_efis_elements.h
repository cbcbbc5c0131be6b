// The legacy glass display elements 235-264: eleven drawn by the legacy flight-instrument gauges
// (airspeed, attitude, vertical speed, altitude, heading, deviation), eleven readouts drawn here
// (speeds and wind, ground speed, Mach, courses, DME, GPS waypoint, decision height, flaps, gear)
// and eight blank ones.
//
// Called by the legacy loop (old_loop.h) with the current-instrument globals set and the origin on
// the slot. Every value shown is limited in floating point before it is drawn, so a broken or
// plug-in-written field shows a bounded number, never an undefined conversion. Keeps no state. Main
// thread, inside the panel pass.
#pragma once

// EFIS elements 235-264.
void OLD_update_EFIS_element();

// The localizer (259) and glideslope (260) elements draw through OLD_update_loc_gls (old_heading.h)
// against the indicated magnetic heading.
