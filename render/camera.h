// The camera: where the eye is and where it looks for each world pass, and the small pieces of
// arithmetic it is built from (exposed so they can be checked on plain values). The per-pass entry
// is ZOOM_update_per_frame, over the view state of core/zoom.h. Main thread only.
#pragma once

// The camera of one world pass: eye, view angles, frustum ratios, and the easing of zoom,
// look-down and panel scroll. Does nothing outside the simulator.
void ZOOM_update_per_frame();

// The panel direction slot (0..8) of the current view: the look directions 1505..1513 have their
// own slots, the forward view 1500 uses 8 with the cockpit lights on and lit panel art, else 0;
// every other view 0. A look direction whose panel art is missing while the 3-D cockpit is drawn
// falls back to the forward slot.
int return_cockpit_array();

// Back to the program-start camera memory: orbit distance and the eased orbit angles at 0.
void CAMERA_reset();

// Angle arithmetic, degrees unless named otherwise. Every wrap ends for huge or non-finite input.
// v wrapped into lo..lo + 360.
float CAM_wrap_deg(float v, float lo);
// The chase camera's blend between the nose heading h and the path heading p (both wrapped into
// -180..180 first): the nose below 10 m/s, the path from 20 m/s, linear between.
float CAM_chase_blend(float h, float p, float speed);
// Pitch into -90..90 (turning heading and roll by 180 past the vertical), heading into 0..360,
// roll into -180..180.
void CAM_normalise_angles(float* the, float* psi, float* phi);
// The eye on the carrier's island for a carrier at (x, y, z) with heading, pitch and roll.
void CAM_island_eye(float bx, float by, float bz, float psi, float the, float phi, float out[3]);
// Pact_zoom one call nearer to req: both clamped to 1..50000, the step at most 6 x prd x act.
float CAM_ease_zoom(float act, float req, float prd);
