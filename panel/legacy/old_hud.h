// The legacy head-up and highway display and the TV weapon guide.
//
// Called by the legacy loop (old_loop.h) with the current-instrument globals set and the origin on
// the slot. Until these displays are built each handler only notes its call and arguments
// (STANDIN_note under its own name) and draws nothing. Main thread, inside the panel pass.
#pragma once

// The highway display 227 (index 0 and 1 alternately in slot order) and the TV guide 229 (0).
void OLD_update_HITS(int index);
