// The legacy attitude indicators and flight director.
//
// Called by the legacy loop (old_loop.h) with the current-instrument globals set and the origin on
// the slot. Until the attitude indicators are built each handler only notes its call and arguments
// (STANDIN_note under its own name) and draws nothing. Main thread, inside the panel pass.
#pragma once

// Attitude indicators 520-531.
void OLD_update_arthoriz();
