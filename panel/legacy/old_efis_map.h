// The legacy EFIS map-option buttons and moving maps.
//
// Called by the legacy loop (old_loop.h) with the current-instrument globals set and the origin on
// the slot. Until the maps are built each handler only notes its call and arguments
// (STANDIN_note under its own name) and draws nothing. Main thread, inside the panel pass.
#pragma once

// EFIS map-option buttons (218).
void OLD_update_EFIS_mode();
// EFIS maps, Argus and radar 219-226.
void OLD_update_EFIS_map();
