// The legacy transponder heads.
//
// Called by the legacy loop (old_loop.h) with the current-instrument globals set and the origin on
// the slot. Until the transponders are built each handler only notes its call and arguments
// (STANDIN_note under its own name) and draws nothing. Main thread, inside the panel pass.
#pragma once

// Transponders 200-203; the loop passes 0.
void OLD_update_xpndr(int manual_press);
