// The legacy glass display elements.
//
// Called by the legacy loop (old_loop.h) with the current-instrument globals set and the origin on
// the slot. Until the elements are built each handler only notes its call and arguments
// (STANDIN_note under its own name) and draws nothing. Main thread, inside the panel pass.
#pragma once

// EFIS elements 235-246 and 248-264.
void OLD_update_EFIS_element();
