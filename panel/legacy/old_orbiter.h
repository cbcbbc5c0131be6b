// The legacy orbiter displays.
//
// Called by the legacy loop (old_loop.h) with the current-instrument globals set and the origin on
// the slot. Until the orbiter displays are built each handler only notes its call and arguments
// (STANDIN_note under its own name) and draws nothing. Main thread, inside the panel pass.
#pragma once

// The orbiter's primary display (230).
void OLD_update_orb_prim();
// The orbiter's horizontal-situation display (231).
void OLD_update_orb_horz();
// The orbiter's vertical-situation display (232); reads OLD_nomin_* (old_loop.h).
void OLD_update_orb_vert();
