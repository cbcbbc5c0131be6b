// Tapes and rolling drums: glyph tapes, solid strip windows and 0-10 drums. Until the family is
// built each handler only notes its call (its name and arguments) while stand-in recording is on
// and draws nothing. Main thread, inside the panel pass.
#pragma once

// A glyph tape for `input`: `dir` 0 horizontal, 1 vertical.
void plot_clear_tape(float x_num, float x_tic, float y_ctr, float y_siz, float input, int dig,
                     float sma_tic_mod, int big_tic_mod, int num_mod, float pix_per_unit, int dir,
                     int num_digits);
// A horizontal strip window centred on (x, y) showing `val`, mask frame `mask_num` of `num_masks`
// on top when `mask_num` >= 0.
void plot_solid_tape_horz(float x, float y, float val, int mask_num, int num_masks, int lit);
// A vertical strip window centred on (x, y) showing `val`, unlit.
void plot_solid_tape_vert(float x, float y, float val, int mask_num, int num_masks);
// `num_dig` (1..6) rolling drums showing |val|, centred on x, on the line y.
void plot_solid_0_10_vert(float x, float y, float val, int num_dig, int mask_num, int num_masks,
                          int lit);
