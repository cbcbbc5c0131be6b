// The round engine dials and the airspeed, Mach and adaptive vertical-speed dials. Until the family
// is built each handler only notes its call (its name and arguments) while stand-in recording is on
// and draws nothing. Main thread, inside the panel pass.
#pragma once

// Draws the current slot's dial for engine `en` (0..7); `side` 1 is the second needle of the
// two-needle dials 364 and 365.
void update_eng_asi(int en, int side);
