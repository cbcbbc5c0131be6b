// The legacy orbiter displays.
//
// Called by the legacy loop (old_loop.h) with the current-instrument globals set and the origin on
// the slot; each call notes itself (STANDIN_note under its own name) for the loop's dispatch
// checks. The primary and horizontal-situation displays draw; the vertical-situation display only
// notes its call so far. Main thread, inside the panel pass.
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
// The orbiter's vertical-situation display (232); reads OLD_nomin_* (old_loop.h).
void OLD_update_orb_vert();
