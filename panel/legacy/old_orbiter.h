// The legacy orbiter displays.
//
// Called by the legacy loop (old_loop.h) with the current-instrument globals set and the origin on
// the slot. Main thread, inside the panel pass.
#pragma once

// The orbiter's primary display (230): the glass attitude indicator about (0, 70) and HSI about
// (0, -75) (each sized by ins_size), and the ALPH, KIAS, VERT, ALT and DEC tapes with their
// labels and readouts and the Mach readout at fixed pixel offsets. Draws its tapes and readouts
// with or without power; leaves the origin as found.
void OLD_update_orb_prim();
// The orbiter's horizontal-situation display (231): the approach round the heading-alignment
// circle to the GPS destination (panel/avionics/shuttle_guidance.h), heading up, with the passed
// fixes, the 20, 40 and 60 s predictions and the load factor. Sets OLD_dis_nm and the heading hold
// of the slot's side (0..360) toward the next fix; with no destination to fly to it draws only
// its title and changes nothing. Its shared state steps once a frame (PANEL_new_frame).
void OLD_update_orb_horz();
// Distance still to fly along the approach, nautical miles; written by the horizontal-situation
// display only, read by the vertical-situation display.
extern float OLD_dis_nm;
// The orbiter's entry and vertical-situation display (232); reads OLD_nomin_enr (old_loop.h) and
// OLD_dis_nm. Its page follows the distance to go; it draws the page's title, the row of page
// boxes, the plot frame, the four scale labels of the page's segment (distances in "nm", speeds
// in "kt", energy in "kft", heights in "ft", values truncated), the nominal line, the orbiter with
// its trail and predictor, and the guidance: the roll cue, dynamic pressure, cross-range and the
// attack and deceleration column on the entry pages, the energy error on the altitude pages. Its
// shared state (trail, predictor, roll side) steps once a frame. Nothing to fly to draws nothing.
void OLD_update_orb_vert();
// The page the entry display shows (0..6).
extern int OLD_EFIS_mode;
