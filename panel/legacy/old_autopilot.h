// The legacy autopilot panel.
//
// Called by the legacy loop (old_loop.h) with the current-instrument globals set and the origin on
// the slot. Until the autopilot panel are built each handler only notes its call and arguments
// (STANDIN_note under its own name) and draws nothing. Main thread, inside the panel pass.
#pragma once

// Autopilot selectors, annunciators and engage buttons 415-478.
void OLD_update_otto();
