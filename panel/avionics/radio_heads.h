// The radio heads: the separate NAV, COM, NAV/COM and ADF heads (types 177-192), the DME heads
// (193-197) and the combined NAV/COM/ADF head (198-199). They write only frequencies, power knob
// positions and the DME selections of `nav`; what a tuned frequency receives is the flight
// model's radio stage. Main thread, inside the panel pass.
#pragma once

// Draws the current slot's radio head and applies this frame's clicks. `w` is the receiver the
// head serves (0 NAV1/COM1, 1 NAV2/COM2, 2 ADF1, 3 ADF2, 5 the DME's own); the flags name the
// sections it has; `is_FF` 1 gives an active and a standby frequency with a flip-flop button.
// A `w` outside 0..5 counts as 0; a slaved DME head (195-197) takes its receiver from DME_01,
// and a DME_01 other than 0 or 1 counts as 0 (the setting itself is left alone).
void update_NAV_COM_ADF(int w, int is_nav, int is_com, int is_adf, int is_dme, int is_FF);

// A scroll-box test of one renderer (the current panel's or the legacy one's): the signed step of
// a click in the box of half size s about (x, y), split by but_typ; it sets the cursor shape.
using RADIO_scroll_fn = float (*)(int but_typ, float x, float y, float s, float rate1, float rate2,
                                  int keep_going);
// The concentric tuning knob every head shares, tested through `scroll`: the inner square (half
// size 5) gives +-2, the ring (half size 15) +-1, one step per click, the half below the diagonal
// downward; 0 for none. The ring is tested only when the inner square gave nothing, and the
// small-knob cursor the inner square chose wins over the ring's, so it shows over the inner knob.
int RADIO_concentric_knob(float x, float y, RADIO_scroll_fn scroll);
