// Tapes and rolling drums: the four routines that turn a value into moving instrument art, shared
// by every strip, tape and drum instrument of the panel and the head-up display.
//
//   plot_clear_tape       a see-through tape of tick and digit glyphs (glass and head-up tapes)
//   plot_solid_tape_horz  a window sliding across a painted strip (compass cards, heading tapes)
//   plot_solid_tape_vert  a window sliding up a painted strip (linear gauges, setting tapes)
//   plot_solid_0_10_vert  a row of odometer drums that roll from digit to digit
//
// Strip geometry comes from the instrument specification arrays (aircraft/ins_specs.h), the art
// from the current slot's layers; positions are art pixels from the slot origin (mnw.win_x,
// mnw.win_y), y up, times ins_size. All drawing goes through PANEL_gl(). Main thread, inside the
// panel pass, with the current-instrument state set. No input value, tick step or digit count
// can hang, overflow or send a non-finite vertex: such requests draw less or nothing.
#pragma once

#include <vector>

// Ticks drawn per glyph tape at most; a scale asking for more draws no ticks.
inline constexpr int TAPE_MAX_TICKS = 400;
// Drum readouts: at most 6 drums; the lower-right window of a drum altimeter at most 5.
inline constexpr int TAPE_MAX_DRUMS = 6;
inline constexpr int TAPE_MAX_DRUMS_LOWER_RIGHT = 5;
// A drum readout shows at most this magnitude.
inline constexpr double TAPE_DRUM_MAX = 999999.99;

// One digit of a tape number: the digit, its font row and its cell offset from x_num (in cells
// of the digit font, -1 the first cell of the field).
struct tape_digit_struct {
  int digit;
  int row;
  int cell;
};

// One tick of a glyph tape.
struct tape_tick_struct {
  float value;  // the tick's value
  float pos;    // along the tape, screen pixels from the origin (y_ctr scaled included)
  int row;      // font row of the tick glyph: 0 big, 1 small
  bool numbered;
  int number;   // the printed value when numbered
  int digits;   // how many of `cells` are used
  tape_digit_struct cells[6];
};

// The ticks and numbers of a glyph tape, as plot_clear_tape draws them (its steps 2, 3 and 6):
// arguments as plot_clear_tape takes them, `s` the instrument scale. Ticks are counted by an
// integer index (v = lo + i * step); none when the step is not above 0 or not finite, an input
// is not finite, or the count exceeds TAPE_MAX_TICKS.
std::vector<tape_tick_struct> TAPE_clear_ticks(float y_ctr, float y_siz, float input, int dig,
                                               float sma_tic_mod, int big_tic_mod, int num_mod,
                                               float pix_per_unit, int dir, float s);

// The digits of a printed tape value m in a field of `dig` cells: right-aligned, starting one
// cell left of x_num, digit place k in font row k, leading zeros not drawn; a value with more
// digits than the field stacks its high digits on the first cell. Returns how many were filled.
int TAPE_number_digits(int m, int dig, tape_digit_struct out[6]);

// The drum positions of plot_solid_0_10_vert for |val|: d[0..5], the hundred-thousands to the
// units, each 0..10 (fractions while rolling; 10 the inner zero). |val| is held at TAPE_DRUM_MAX;
// a value that is not a number shows 0.
void TAPE_drum_digits(float val, float d[6]);

// A glyph tape for `input`: `dir` 0 horizontal (numbers brought into 0..360), 1 vertical showing
// no values below 0, any other value vertical with negatives (numbers without sign). For a
// vertical tape x_num is where numbers start, x_tic the tick column, y_ctr where `input` lies and
// y_siz the half length; a horizontal tape swaps the axes. Ticks every `sma_tic_mod`, big ones on
// multiples of `big_tic_mod`, numbers on multiples of `num_mod` (0 or less: none), `pix_per_unit`
// art pixels a unit (at least 0.01 on screen), `dig` number cells, `num_digits` rows in the
// layer-3 digit font. Types 235 and 481 add the speed marks and bug, 243 and 482 the ground mark
// and altitude bug.
void plot_clear_tape(float x_num, float x_tic, float y_ctr, float y_siz, float input, int dig,
                     float sma_tic_mod, int big_tic_mod, int num_mod, float pix_per_unit, int dir,
                     int num_digits);
// A horizontal strip window centred on (x, y) showing `val`: types 244 and 484 a heading tape
// (430 units, -35 at the left edge), every other type a compass card (464 units, 412 at the left
// edge, decreasing to the right). Mask frame `mask_num` of `num_masks` from layer 2 on top when
// `mask_num` >= 0; `lit` selects lit art.
void plot_solid_tape_horz(float x, float y, float val, int mask_num, int num_masks, int lit);
// A vertical strip window centred on (x, y) showing `val` from the type's tape entry (518, 512,
// 615, 514, 544, 580, 533), unlit; `mask_num` also picks the tape row (type 533: row 1 the right
// half of the strip). Type 544 adds its decision-height bug. Any other type is the fatal
// "Bad plot_solid_tape_vert type!".
void plot_solid_tape_vert(float x, float y, float val, int mask_num, int num_masks);
// `num_dig` (1..6) rolling drums showing |val|, centred on x, on the line y; mask frame on top
// when `mask_num` >= 0. The drum altimeters pick their drum rows by position (upper window y > 5,
// lower-left y < -5 and x < -5, lower-right y < -5 and x > 5); a position in none draws nothing.
void plot_solid_0_10_vert(float x, float y, float val, int num_dig, int mask_num, int num_masks,
                          int lit);
