// The primitives every instrument draws its art layers with: one frame of a layer strip placed
// and turned, the needle angle of a round scale, the panel art colour and the instruments' fatal
// alert; and the at-rest picture of a type for the aircraft editor.
//
// All drawing goes through PANEL_gl(). Positions are the instrument's art pixels from the slot
// origin (mnw.win_x, mnw.win_y), y up, times ins_size. Main thread, inside the panel pass.
#pragma once

#include <string>

// Draws frame `val` of art layer `layer` (0..3) of the current slot, centred at (x, y): a strip of
// `num_vals` equally wide frames; a val below 0 draws frame 0, one past the end the last frame.
// `lit` chooses the lit colour; `rotated` 1 turns the quad by -ang degrees (clockwise for a
// positive angle), 0 puts it on whole pixels. A layer outside 0..3 raises "Out of range layer!".
void plot_ins_overlay(float x, float y, float ang, int val, float num_vals, int lit, int rotated,
                      int layer);

// The needle angle in degrees of `val` on a round scale from (lo_val, lo_ang) to (hi_val, hi_ang),
// limited to that span; lo_val = hi_val gives the mean angle. `cus_sel` >= 0 picks the aircraft's
// custom dial: a non-linear one doubles the resolution in a band around zero, and a mirrored one
// turns the other way (360 - angle) on the odd engines `en`.
float val_to_ang(int cus_sel, float lo_val_ned, float lo_ang_ned, float hi_val_ned,
                 float hi_ang_ned, int en, float val);

// Sets the colour of panel art: lit (palette entry 42, set by set_lit_ins each pass) or unlit
// (entry 0 under the manual lighting), at the renderer's alpha, green in night vision.
void PANEL_art_color(int lit);

// The fatal alert of an instrument: `text`, the current type's art path ("(no art path)" for a
// type outside the table), the aircraft's name and an empty line, reported from `file`.
void PANEL_type_alert(const std::string& text, const char* file = "p_inline", int line = 0);

// The texture reference the texture manager holds an art image under, found by its art path (as
// loaded, or with a folder in front of it); 0 when it is not loaded.
int PANEL_art_ref(const std::string& art_path);

// Draws instrument type `type` at rest into the rectangle with lower-left corner (x, y) and size
// (dx, dy): its base image, then each picture layer of its art row at frame 0, scaled from the
// base size to the rectangle and centred in it. Fonts draw nothing at rest. Drawn in the
// caller's colour; an image that is not loaded draws nothing.
void PANEL_plot_ins_at_rest(int type, float x, float y, float dx, float dy);
