// The legacy panel's moving scales: rolling strips of the linear art sheet (digit drums, the
// compass and heading strips), odometer counters built of drums, see-through tapes of ticks and
// numbers in the legacy bitmap fonts, and the vertical lever knob that shows and sets a value.
//
// Called by instrument handlers while the legacy loop has moved the origin (mnw.win_x, mnw.win_y)
// to the slot and set ins_type and ins_size. None keeps state between calls. Main thread, inside
// the panel pass.
#pragma once

// Strip style `style` (0 digit drum, 1 compass strip, 2 heading strip; any other draws nothing)
// at (x, y) in unscaled instrument units, showing `val`. The caller keeps `val` in the strip's
// range; a non-finite value shows 0.
void OLD_plot_solid_tape(int style, float x, float y, float val);

// `fnum` on `dig` digit drums (1..6 drawn; more leave the left positions empty) whose leftmost
// stands at (x, y), unscaled units; each drum turns to its next digit during the last unit of the
// drum on its right, and a negative value adds a minus sign left of the first drum.
void OLD_plot_solid_tape_group(float x, float y, float fnum, int dig);

// A see-through tape of ticks and numbers (panel pixels from the origin, not scaled): `input`
// sits at `yctr` along the tape, `dely` is half the visible length, numbers within `delyexc` of
// the centre are left out (-999 for none). `dir` 0 a horizontal tape (headings, 0..360), 1 a
// vertical one that shows nothing below 0, any other a vertical one showing magnitudes. A tick
// carries a number when its value is whole and divisible by `modnum`; numbers above 999 read in
// hundreds with a "k". `colorcode` 2 adds the ground band under the radio height; a negative
// `pointer_color` draws no index line. A non-finite input draws no ticks; at most 500 ticks.
void OLD_plot_clear_tape(int disp_color, int pointer_color, float x_num, float x_tic, float yctr,
                         float dely, float delyexc, float input, float step, int modnum,
                         float pix_per_unit, int dir, int colorcode, int font);

// A vertical lever of the current type's knob art for `*val`, `top_setting` at screen height
// `top_trav` and `bot_setting` at `bot_trav` (panel pixels, scaled); `w` the half-width of the
// grab box in unscaled units. While dragged in its box, or always with `graball`, sets `*val`
// from the mouse height and returns 1; else 0 and `*val` untouched.
int OLD_plot_econ(float top_setting, float bot_setting, float* val, float top_trav, float bot_trav,
                  float w, int graball);
