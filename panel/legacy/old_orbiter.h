// The legacy orbiter displays.
//
// Called by the legacy loop (old_loop.h) with the current-instrument globals set and the origin on
// the slot; each call notes itself (STANDIN_note under its own name) for the loop's dispatch
// checks. The primary display draws; the horizontal- and vertical-situation displays only note
// their call so far. Main thread, inside the panel pass.
#pragma once

// The orbiter's primary display (230): the glass attitude indicator about (0, 70) and HSI about
// (0, -75) (each sized by ins_size), and the ALPH, KIAS, VERT, ALT and DEC tapes with their
// labels and readouts and the Mach readout at fixed pixel offsets. Draws its tapes and readouts
// with or without power; leaves the origin as found.
void OLD_update_orb_prim();
// The orbiter's horizontal-situation display (231).
void OLD_update_orb_horz();
// The orbiter's vertical-situation display (232); reads OLD_nomin_* (old_loop.h).
void OLD_update_orb_vert();
