// One aircraft drawn into the current 3-D frame from its own geometry and paint: its ground
// shadow, the 3-D cockpit object of the user's aircraft, the airframe with moving surfaces, gear,
// doors and speed brakes, external lights as camera-facing sprites, JATO and engine flames,
// propeller discs and the user's force display. Immediate-mode GL through the state cache.
// Main thread, GL context current, inside the world pass.
#pragma once

// Render types.
inline constexpr int PLANE_REN_LIGHTS = 0;     // lights only (far aircraft)
inline constexpr int PLANE_REN_FULL = 1;       // everything, in world coordinates
inline constexpr int PLANE_REN_OWN_FRAME = 2;  // everything; the caller set the aircraft's frame
inline constexpr int PLANE_REN_WIRE = 3;       // the airframe as lines

// Draws aircraft slot p (0..9) with render type ren_type. Leaves the model-view matrix and the
// front-face winding as it found them and polygon mode filled; the GL state is the last step's.
// Writes no aircraft record.
void plot_plane_3D(int p, int ren_type);
