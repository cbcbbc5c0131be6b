// The GPS unit: its waypoint kinds and knobs, and the flight-plan entry made its target. Main
// thread.
#pragma once

// With input 0 draws and operates the current slot's GPS head (types 204-206). Any other input
// operates the unit as if a control were used: 10, 11, 12, 13 select the waypoint kind (airport,
// VOR, NDB, fix), 3 steps the kind, -2 and +2 move the cursor, -1 is the down button and +1 the
// up button; anything else does nothing. Without avionics power (the slot's inside the panel
// pass, the main bus's outside it), with the unit switched off (nav.nav_power[4] 0) or failed,
// nothing happens.
void update_GPS(int input);

// Makes flight-plan entry `index` (0..99) the GPS target: its identifier, kind and list index, and
// its altitude as the altitude target when the pilot's HSI follows the GPS and lateral navigation
// is captured. Any other index is ignored.
void get_targ_for_index(int index);

// The cursor back on the name line (tests only).
void GPS_reset_statics();
