// The transponder: its code, mode knob and ident button. Main thread.
#pragma once

// With a nonzero argument starts the ident, as the ident button does. Until the transponder is
// built this only notes its call ("update_XPNDR" with the argument) while stand-in recording is
// on.
void update_XPNDR(int manual_press);
