// The project's own pixel font: the glyphs of the interface sheet, the Korean sheet and the
// intro picture, drawn from a table in the source (no system font is read).
//
// A glyph sits left-aligned in an 8 x 11 cell with its baseline on the cell's third row from the
// bottom (row 2): text is drawn 2 units below its y, so rows 0 and 1 hold the descenders. Capitals
// and digits are 7 rows tall (rows 2..8), small letters 5 (rows 2..6). Every byte the
// proportional font gives a width (`chr_dx`) has a glyph at most that width minus one texels wide,
// so neighbours never touch; the mono-spaced set keeps every glyph at most 5 wide for its 6-unit
// pitch. Bytes of width 0 have no glyph.
#pragma once
#include <cstdint>
#include <string>

#include "tools/datagen/raster.h"

inline constexpr int PFONT_CELL_DX = 8;
inline constexpr int PFONT_CELL_DY = 11;
inline constexpr int PFONT_BASELINE_ROW = 2;  // rows below it are descenders
inline constexpr int PFONT_MONO_MAX_DX = 5;

// One glyph: `rows[k]` holds the ink of cell row k (0 the bottom), bit i set for column i.
struct pixel_glyph_struct {
  int width;  // columns from the left edge of the cell
  uint8_t rows[PFONT_CELL_DY];
};

// The glyph of a byte, or null for a byte without one (width 0, control bytes, 127..255). The
// mono-spaced set differs only where the proportional glyph is wider than 5.
const pixel_glyph_struct* PFONT_glyph(unsigned char c, bool mono);

// Draws the glyph of c with the lower-left corner of its cell at (x, y), each glyph texel a
// scale x scale block. Returns false when c has no glyph (nothing drawn).
bool PFONT_draw_glyph(raster_canvas_class* canvas, int x, int y, unsigned char c, bool mono,
                      rgba_struct color, int scale = 1);

// Draws text in the proportional font, the first cell's lower-left corner at (x, y), advancing
// each byte by its `chr_dx` times scale. Returns the width drawn. With `open_zeros` a zero is
// drawn without its slash (instrument faces, where a slashed zero reads as an 8).
int PFONT_draw_text(raster_canvas_class* canvas, int x, int y, const std::string& text,
                    rgba_struct color, int scale = 1, bool open_zeros = false);

// Width the proportional font gives the text at scale 1 (the sum of `chr_dx`).
int PFONT_text_dx(const std::string& text);

// The face font: the proportional glyphs grown so that every stroke of a capital or digit is two
// texels thick. An instrument drawn at three quarters of its art's size samples a one-texel stroke
// at a third of its contrast when it falls between two pixels; a two-texel one keeps it. The
// capitals' three stroke rows (bottom, middle, top) and each glyph's first and last columns are
// doubled, the rows between them kept: capitals stand PFONT_BOLD_CAP_DY rows from the baseline
// row (cell row 2, as in the plain font), with the descender rows below and two rows above.
inline constexpr int PFONT_BOLD_CAP_DY = 10;
inline constexpr int PFONT_BOLD_CELL_DY = PFONT_BASELINE_ROW + PFONT_BOLD_CAP_DY + 2;
// Draws text in the face font, the first cell's lower-left corner at (x, y). Returns the width.
int PFONT_draw_bold_text(raster_canvas_class* canvas, int x, int y, const std::string& text,
                         rgba_struct color, bool open_zeros = false);
// Width the face font gives the text.
int PFONT_bold_text_dx(const std::string& text);
