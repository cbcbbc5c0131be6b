// The orbiting 3-D view the road and the facade previews share: the geometry's extents as it is
// drawn, the camera fitted to them, and the mouse drag that turns it. Main thread, inside a frame.
#pragma once

// Extents that any first vertex replaces (min above max).
void GW_preview_reset_extents(float mn[3], float mx[3]);

// Draws one primitive of a builder (polyType 0..4: triangles, strip, fan, quads, quad strip) with
// its texture coordinates and grows the extents by its vertices. A bad type, no vertices or a
// missing array draws nothing.
void GW_preview_draw_polys(int polyType, int count, const float* xyz, const float* st, float mn[3],
                           float mx[3]);

// The centre of the extents and the square of their diagonal. False, both unchanged, when nothing
// grew them since the reset.
bool GW_preview_fit(const float mn[3], const float mx[3], float ctr[3], float* radius_sqr);

// The view box (l, b, r, t, logical units) set up for the model: a perspective whose far plane
// takes in the whole model, the camera at heading psi and pitch the (degrees) looking at ctr from
// the model's radius plus 15, and the model scaled by zoom. Depth is cleared.
void GW_preview_camera(float l, float b, float r, float t, const float ctr[3], float radius_sqr,
                       float psi, float the, float zoom);

// A drag over the view box turns the camera: across the box's width is 90 degrees of heading,
// up its height 90 degrees of pitch down. (*lmx, *lmy) is the last mouse place, moved along.
void GW_preview_orbit(float l, float b, float r, float t, float* psi, float* the, float* lmx,
                      float* lmy);
