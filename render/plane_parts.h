// One part of an aircraft posed by its flight state, and the binding of its paint: propeller
// blades, wings with their moving surfaces and panels, bodies following what they hang on, gear
// legs with struts and tyres. Immediate-mode GL in the aircraft's own frame (x right, y up, z aft,
// metres). Main thread, GL context current.
#pragma once

// Binds paint texture set t (0 or 1; any other value counts as 0) of aircraft p on unit 0 and,
// while want_lite_tex and the lit image of that set is loaded, its lit layer added on unit 1;
// sets the airframe's drawing state.
void bind_plane_texes(int p, int t, int want_lite_tex);

// Draws part en (0..94) of aircraft p, which the caller has found present. Leaves the model-view
// matrix and the front-face winding as it found them (clockwise).
void plot_plane_part(int p, int en, int want_lite_tex);
