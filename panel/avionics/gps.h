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

// The destination rules every GPS head shares (the current panel's and the legacy one's). `mode`
// is the head's own edit position: 0 the buttons step the list, 1..5 they change that character
// of the identifier (nav.nav_id[4]). Every list read tests its index first.
//
// Makes `kind` (1 airport, 3 VOR, 2 NDB, 11 fix) the destination kind with its remembered index,
// and its identifier when the index lies in the list. Other kinds do nothing.
void GPS_select_kind(int kind);
// Moves the edit position by `step`, wrapped within 1..5 for fixes and 0..4 for the other kinds.
void GPS_move_cursor(int* mode, int step);
// Steps the destination by m records (mode 0: airports and fixes wrap through their list, the
// navaid kinds go to the first navaid of the kind), or character `mode` of the identifier by m
// codes within blank, digits, letters. A character past the identifier's end pads the gap with
// blanks and ends the identifier after it.
void GPS_step_target(int mode, int m);
// After the buttons: in mode 0 the identifier follows the list record; otherwise, in the frames of
// the once-a-second tick, the entered identifier is looked up (the nearest record of the kind
// wins; none keeps the index). The index is then remembered for the kind.
void GPS_follow(int mode);
// Records a held step button moves per frame: 200 a second, 1..200.
int GPS_held_step_size();
