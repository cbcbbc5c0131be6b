// The panel's lettering and numbers, drawn from fonts that are art layers of the instrument: a
// text font of 53 cells a row and a digit font of 16 cells a row (the cells of core/hl_consts.h),
// each with one or more rows stacked from the image's bottom (row 0).
//
// All drawing goes through PANEL_gl(). Main thread, inside the panel pass.
#pragma once

#include <string_view>

// Draws `input` in the current slot's text font (layer 3; layer 2 for the orbiter primary display,
// type 230) from font row `row` of `num_rows`, the first cell's lower-left corner at (x, y) in art
// pixels from the slot origin. Lower case shows as capitals; a character without a cell takes a
// cell and draws nothing. Lit, but unlit for the tail-number plate (type 0). One batch.
void TEXT_plot_string(float x, float y, std::string_view input, float row, float num_rows);

// The text-font cell of a character, or -1 when the font has none.
int TEXT_cell_of(char c);

// Emits one quad of digit-font cell `input` (0..15) from row `dig_from_right` of art layer `layer`
// of the current slot, whose image holds `num_rows` rows; (x, y) in screen pixels: the cell's left
// edge and the baseline 6 art pixels above its bottom. Inside the caller's quad batch, with the
// caller's texture and colour; nothing is rounded. A layer outside 0..3 raises "Out of range layer!".
void NUM_plot_dig_INLOOP(float x, float y, int input, int dig_from_right, int layer,
                         float num_rows);

// The most places a readout has.
inline constexpr int NUM_MAX_PLACES = 18;

// The cells of a readout of v with n digits (1..NUM_MAX_PLACES), k of them decimals, into
// digits[0..n-1] by place p counted from the right (decimals included): 0..9, or NUM_lead_zero for
// a zero that only fills a leading place. |v| scaled by 10^k saturates at 10^n - 1, so a huge value
// shows n nines at any n; a NaN or infinite v gives -1 (blank) in every place and no dash.
// Returns 1 when the readout takes the dash (v < 0; -0 is not below zero), else 0.
int NUM_digits(float v, int n, int k, int digits[]);

// Draws the readout of v (n digits, k decimals) from the current slot's digit font in layer 3,
// whose image holds num_rows rows, lit: the first cell at (x, y) in art pixels from the slot
// origin (the baseline of NUM_plot_dig_INLOOP), digit place p in font row r0 + p, the dash one cell
// left of the first cell and the decimal point in row r0. A non-finite v draws no cell. One batch.
void NUM_plot_readout(float x, float y, float v, int n, int k, float num_rows, int r0 = 0);

// Draws a short text with the digit font's cells, as the readout does, all in row 0: a space the
// leading-zero cell, digits, '.', '-', ':', '_' and '|'; any other character draws nothing but
// takes its cell.
void NUM_plot_cells(float x, float y, std::string_view text, float num_rows);
