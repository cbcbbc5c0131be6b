// The transponder: its code, mode knob and ident button. Main thread.
#pragma once

// With a nonzero argument starts the ident, as the ident button does: 5 s of reply light and
// tran_ID 1, in every state (power, mode, failure and the current slot are not looked at).
// With 0 draws and operates the current slot's transponder head (types 200-203).
void update_XPNDR(int manual_press);

// The selector and edit positions back to their program-start values (tests only).
void XPNDR_reset_statics();
