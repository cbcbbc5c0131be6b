// Tapes and rolling drums.
#include "panel/tapes.h"

#include "shell/standins.h"

void plot_clear_tape(float x_num, float x_tic, float y_ctr, float y_siz, float input, int dig,
                     float sma_tic_mod, int big_tic_mod, int num_mod, float pix_per_unit, int dir,
                     int num_digits) {
  STANDIN_note("plot_clear_tape",
               {x_num, x_tic, y_ctr, y_siz, input, double(dig), sma_tic_mod, double(big_tic_mod),
                double(num_mod), pix_per_unit, double(dir), double(num_digits)});
}

void plot_solid_tape_horz(float x, float y, float val, int mask_num, int num_masks, int lit) {
  STANDIN_note("plot_solid_tape_horz",
               {x, y, val, double(mask_num), double(num_masks), double(lit)});
}

void plot_solid_tape_vert(float x, float y, float val, int mask_num, int num_masks) {
  STANDIN_note("plot_solid_tape_vert", {x, y, val, double(mask_num), double(num_masks)});
}

void plot_solid_0_10_vert(float x, float y, float val, int num_dig, int mask_num, int num_masks,
                          int lit) {
  STANDIN_note("plot_solid_0_10_vert",
               {x, y, val, double(num_dig), double(mask_num), double(num_masks), double(lit)});
}
