// The legacy audio panels, NAV/COM/ADF heads and DME units.
//
// Called by the legacy loop (old_loop.h) with the current-instrument globals set and the origin on
// the slot. Until these units are built each handler only notes its call and arguments
// (STANDIN_note under its own name) and draws nothing. Main thread, inside the panel pass.
#pragma once

// Audio panels 173-174.
void OLD_update_rad_audiopanel();
// NAV, COM, NAV/COM and ADF heads 177-192 and 198-199: receiver w and what the head shows.
void OLD_update_navcomadf(int w, int is_nav, int is_com, int is_adf, int is_FF);
// DME heads 193-197.
void OLD_update_DME();
