// The weapons of the user's aircraft and the rounds of every aircraft: firing and release, the
// forces of carried and released stores (force_weapons, a stage of the force pass), released
// flight (integ_weapons, after the half steps) and the marks detonations leave. force_weapons and
// integ_weapons are declared with the other stages in flightmodel/forces/forces_stages.h. Main thread.
#pragma once

// The aircraft's own weapon slots: the last of the 25 is the aircraft editor's design slot and
// is never fired, flown or drawn.
inline constexpr int WPN_AIRCRAFT_SLOTS = 24;

// Seconds between ripple releases for the set fire rate: 0 gives 1.0, 1 0.5, 2 0.2, 3 0.1, any
// other 0.
float ripple_delay();

// 1 when x1 <= x <= x2 and y1 <= y <= y2 (bounds included), else 0.
int flt_box(float x, float y, float x1, float y1, float x2, float y2);

// Draws a dark mark on the ground at every detonated weapon of the user's aircraft and keeps a
// smoke plume rising from it. Once per 3-D world pass, with the world transform current.
void plot_explosions();

// The ripple's next release time and the once-only notes back to their start; at each flight
// start.
void WPN_reset_fire_state();
