// The legacy transponder heads.
//
// Called by the legacy loop (old_loop.h) with the current-instrument globals set and the origin on
// the slot, whether or not it has power. Main thread, inside the panel pass.
#pragma once

// Transponders 200-203 (types 200 four code knobs, 201 a double knob, 202 and 203 keypads);
// the loop passes 0.
void OLD_update_xpndr(int manual_press);

// The picked and keypad digits back to their program-start values (tests only).
void OLD_xpndr_reset_statics();
