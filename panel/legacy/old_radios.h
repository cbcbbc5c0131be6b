// The legacy audio panels, NAV/COM/ADF heads and DME units, and the scroll box their knobs share.
//
// Called by the legacy loop (old_loop.h) with the current-instrument globals set and the origin on
// the slot. The heads keep no frequencies of their own: everything they tune or select lives in
// `nav`, shared with the current panel and the flight model. Main thread, inside the panel pass.
#pragma once

// Audio panels 173-174 (they need the slot's electrical power, not the avionics switch).
void OLD_update_rad_audiopanel();
// NAV, COM, NAV/COM and ADF heads 177-192 and 198-199: receiver w and what the head shows.
void OLD_update_navcomadf(int w, int is_nav, int is_com, int is_adf, int is_FF);
// DME heads 193-197. A DME_01 outside 0..5 (written by a plug-in or a peer) shows no readouts.
void OLD_update_DME();

// The scroll box of half size s about (x, y) in unscaled instrument units: outlined while hot
// spots are shown; with no menu open and the mouse inside, it answers -step on the lowering half
// and +step on the raising half, and shows the half's cursor even without a press. but_typ 0
// splits along the diagonal (cursors 2/3 up to s 10, 4/5 above), 1 above/below (6/7), 2
// left/right (8/9). step is rate1 in the press frame, rate2 per second (times mnw.prd_FM) once
// the button has been held past the delay when keep_going is set. On the dividing line, for
// another but_typ or outside: 0 and the cursor untouched.
float OLD_but_scroll(int but_typ, float x, float y, float s, float rate1, float rate2,
                     int keep_going);
