// The aircraft's derived values, recomputed after every frame and every command, and the small
// helpers the data windows share: which parts are edited directly and the texture view's
// mapping between texture coordinates and screen positions.
//
// Main thread only: they read and write veh[0] and read stg and mnw.
#pragma once

// Recomputes veh[0]'s derived values, in file units: the settings that follow from the edited
// ones, the contact springs with one relaxation step of the resting height and pitch, and one
// frame (mnw.prd_FM seconds) of the propeller blades' sweep with their twist.
void update_plane_specs();

// -1 for x below 0, else 1 (also for -0.0 and NaN).
float sign(float x);

// 0 for a part of kind `typ` 0 whose values follow from another part (the left-hand twins and
// the derived surfaces: 1..7, 8, 10, 12, 14, 16, 41..47, 49..55), else 1.
int edit_part(int typ, int en);

// The texture view (stg.tex_osx, stg.tex_osy, stg.tex_zoom) of a texture drawn between screen
// positions x1 and x2 (y1 and y2): the screen position of texture coordinate s (t).
float ret_pix_x(float x1, float x2, float s);
float ret_pix_y(float y1, float y2, float t);
// The texture coordinate under screen position x (y); 0 when the texture spans no screen width
// (zoom 0, x1 equal to x2) or the view is not finite, so a drag never stores a NaN.
float ret_rat_s(float x1, float x2, float x);
float ret_rat_t(float y1, float y2, float y);
