// What kind of view the camera shows now, and whether the aircraft's 3-D cockpit object and the
// 3-D panel belong in it. The panel, the camera, the aircraft drawing and the world pass all
// branch on these; they read the view state (ren, mnw, zoom, veh[0]) and change nothing, so any
// caller may ask any number of times a frame. Main thread only.
#pragma once

#include "render/cockpit_obj.h"

// View classes of view_type, the index of veh_struct's per-class flags.
inline constexpr int VIEW_CLASS_FORWARD = 0;
inline constexpr int VIEW_CLASS_INSIDE = 1;
inline constexpr int VIEW_CLASS_OUTSIDE = 2;

// 1 for an outside camera (tower, runway, chase, orbit, the two spots, weapon orbit), while a
// weapon is tracked, or while a program window is open.
int view_counts_as_outside();
// 0 in the forward cockpit view 1500 (whatever else holds), 2 when the view counts as outside,
// else 1.
int view_type();
// The cockpit object of the user's aircraft for this view: the outside one when the view counts
// as outside, else the inside one; -1 for none.
int cockpit_M();
// 1 when the forward view looks exactly ahead. A look-down counts as ahead; any head offset or
// turn above 0.01 (degrees or ratio) does not.
int view_is_perfectly_forward_cockpit();
// 1 when the screen scale lets the 3-D cockpit read the panel back (no magnification above 1).
int can_do_3d_read();
// 1 when the forward view shows the panel as a 3-D quad: view 1500, readable at this scale, no
// cockpit object drawn, and not looking exactly ahead.
int plot_AV3D_cock();
