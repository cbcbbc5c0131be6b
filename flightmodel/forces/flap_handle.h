// The forces room: the force and moment pass and its stages, element forces, mass and
// integration, the half steps, moving parts and surfaces, and the flap handle.
//
// The flap handle of an aircraft slot: its requested position snapped and stepped by detents,
// the actual handle following it at the aircraft's rate, and the slat and flap ratios the actual
// handle gives through the detent tables; flaps and slats that deploy by themselves at the stall.
//
// The moving-parts step calls it once a frame with dir 0; the flap keys with -1 (a detent up) or
// +1 (a detent down). Main thread.
#pragma once

void update_flap_slat_rqst_with_hand(int p, int dir);
