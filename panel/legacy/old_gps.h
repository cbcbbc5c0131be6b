// The legacy GPS heads.
//
// Called by the legacy loop (old_loop.h) with the current-instrument globals set and the origin on
// the slot. Main thread, inside the panel pass.
#pragma once

// GPS heads 204-206; the loop passes 0.
void OLD_update_GPS(int input);
