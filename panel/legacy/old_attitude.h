// The legacy attitude indicators and flight director.
//
// Called by the legacy loop (old_loop.h) with the current-instrument globals set and the origin on
// the slot, and by the legacy EFIS elements (236, 237) and the orbiter's primary display (230) with
// their own type in ins_type. The director's smoothed commands are shared by every horizon and step
// once a frame (PANEL_new_frame), so two horizons or a panel drawn twice do not double the rate.
// Receiver selectors go through panel/nav_source.h. Main thread, inside the panel pass.
#pragma once

// Attitude indicators 520-531, 230, 236 and 237. Glass types (520-522, 230, 236, 237) draw nothing
// without avionics power or with the display failed; mechanical types move the origin by (-2, +2)
// and leave it there (the caller restores it).
void OLD_update_arthoriz();

// The single- and double-cue command bars and the miniature aircraft (raised by ah_adjust panel
// pixels) of a horizon. The caller holds one matrix pushed and translated to the origin: this pops
// it first and pushes it back, translated to the origin again, before it returns.
void OLD_update_flite_dir(int glass, int vac_ele, float pitch_k, float ah_adjust);
