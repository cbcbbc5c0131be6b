// Glyph-sheet text and mono-spaced numbers on the logical screen.
//
// Every character is one quad cut from a grid of fixed-size cells in a texture. Four charsets:
// 100 the proportional interface font, 101 and 102 the mono-spaced glyphs (pitch 6 and 10) of
// the same sheet, 103 the two-byte glyph sheet of the language texture. Where each glyph goes is
// decided by the layout functions below, which draw nothing: the OGL_ entry points feed them the
// 2-D origin and turn what they emit into quads, so the layout is tested without a GL context.
#pragma once
#include <string>

inline constexpr int CHARSET_PROP = 100;      // proportional interface font
inline constexpr int CHARSET_MONO = 101;      // mono-spaced, pitch 6
inline constexpr int CHARSET_MONO_WIDE = 102; // the same glyphs, pitch 10
inline constexpr int CHARSET_TWO_BYTE = 103;  // two-byte glyphs of the language texture

inline constexpr float OGL_NO_WRAP = 9999.0f;  // a wrap width at or above this never wraps

// Where a charset's glyphs are: texture, grid origin and cell size in texture pixels of a
// 512-pixel sheet, the advance per character (0: each character's own width) and the cells per
// grid row.
struct OGL_charset_struct {
  int tex_ref;
  float s_pix, t_pix;
  float ds_pix, dt_pix;
  int pitch;
  int cells_per_row;
};

// The description of charset 100..103; false (and nothing written) for any other.
bool OGL_charset_info(int charset, OGL_charset_struct* info);

// Grid cell of a byte in charsets 100..102, -1 for a byte without a glyph. The byte is taken as
// unsigned, so bytes 128..255 (negative chars) have no cell rather than indexing backwards.
int OGL_char_cell(char n);

// Width of one character of the proportional font in logical pixels (0 for bytes without a
// glyph, among them '"', '{', '}', '~', control bytes and 127..255), and of a whole string.
float chr_dx(const char& n);
float str_dx(const std::string& str);

// One glyph quad to draw: its lower-left corner in logical pixels and the grid cell it shows.
struct OGL_glyph_struct {
  float x, y;
  int cell;
};
using OGL_glyph_sink = void (*)(void* ctx, const OGL_glyph_struct& glyph);

// Lays out a string for OGL_string without drawing: x, y are the requested position with the
// 2-D origin already added. The first glyph's lower-left corner is at (intround(x),
// intround(y) - 2); lines go 10 pixels down. dx is the wrap width (OGL_NO_WRAP for none); with
// wrapping a line ends after the space, '-', '/' or ':' before a word that would pass x0 + dx,
// and a line feed starts a new line. Carriage returns, line feeds and tabs draw nothing and
// take no room; bytes without a glyph take their advance and are not emitted. In charset 103 a
// glyph takes two bytes b1, b2 (cell b1 * 127 + b2 - 128); a pair cut off by the string's end
// takes 0 as its second byte. An unknown charset emits nothing.
void OGL_layout_string(float x, float y, const std::string& input, float dx, int charset,
                       OGL_glyph_sink sink, void* ctx);

// The four corners of a glyph quad, in drawing order: lower-left, upper-left, upper-right,
// lower-right; positions in logical pixels, texture coordinates in sheet units (pixels / 512).
struct OGL_glyph_quad_struct {
  float x[4], y[4];
  float s[4], t[4];
};

// The quad of grid cell `cell` of a charset with its lower-left corner at (x, y). The quad is
// the cell size, multiplied by `scale` when that is above 1 (the instrument scale ins_size);
// the texture extent is always one cell. False, and nothing written, for a negative cell.
bool OGL_glyph_quad(const OGL_charset_struct& set, float x, float y, int cell, float scale,
                    OGL_glyph_quad_struct* quad);

// One glyph of a number: lower-left corner and the character it shows ('0'..'9', '-', '.', ',',
// 'x'), to be looked up in the cell table of charsets 101/102.
struct OGL_number_mark_struct {
  float x, y;
  char chr;
};
using OGL_number_sink = void (*)(void* ctx, const OGL_number_mark_struct& mark);

// The ink of the mono-spaced glyphs that number layout relies on (the generator draws the sheet
// to it and its verify pass checks it): a digit's ink lies in the first OGL_MONO_DIGIT_INK
// columns of its cell; the point's is OGL_MONO_POINT_INK columns wide, starting one column into
// its cell, on the baseline.
inline constexpr int OGL_MONO_DIGIT_INK = 5;
inline constexpr int OGL_MONO_POINT_INK = 2;
// The clear columns a point needs between two digits' ink: its own ink and one on either side.
inline constexpr int OGL_NUMBER_POINT_SPACE = OGL_MONO_POINT_INK + 2;

// How far the digits after a point move right so that the point has a place of its own: 0 where
// the pitch already leaves OGL_NUMBER_POINT_SPACE clear columns between two digits (pitch 10,
// whose digits stay in the number fields' click columns), else the columns that are missing (3 at
// pitch 6, where digits stand one column apart).
int OGL_number_point_room(int pitch);

// Lays out a number for OGL_number without drawing: x, y are the requested position with the
// 2-D origin added. The first digit cell's lower-left corner is (x0, y0) = (intround(x),
// intround(y) - 2); integer digit k starts at x0 + k * pitch. The value is rounded half up to dec
// decimals and shown in dig cells with leading zeros. The point takes a place of its own between
// the last integer digit and the first decimal: its cell starts right after the last integer
// digit's ink, and the decimals move OGL_number_point_room(pitch) right. The ',' every three
// integer digits sits half a pitch after the digit it follows, a '-' one cell left of the first
// digit (moved one pixel right) when the value is negative and at least 0.1 at the shown
// precision. A value that needs more than dig digits takes the scientific form d.ddxE (cells 0..4,
// the exponent's two digits in cells 4 and 5 from 10 on; its point as the fixed form's after
// cell 0). A NaN or infinite value shows '-' in each of the dig cells and nothing else. Marks
// come out in drawing order: sign, point, separators, digits (fixed form); sign, first digit,
// point, two digits, 'x', exponent (scientific form).
void OGL_layout_number(float x, float y, int pitch, float input, int dig, int dec,
                       OGL_number_sink sink, void* ctx);

// ---- drawing (main thread, GL context current) ------------------------------------------------

// Sets the text state (no fog, lighting, depth test or depth writes; one texture unit;
// blending), the colour `color` at alpha 1 and the charset's texture on unit 0. Writes the grid
// origin and cell size through the pointers and returns the pitch (0 for charset 100). Any other
// charset is a fatal alert; nothing is written and the result is 0.
int OGL_strtex(int charset, int color, float* s1_pix, float* t1_pix, float* ds_pix,
               float* dt_pix);

// The four vertices of one glyph quad with its lower-left corner at (x, y), inside the caller's
// GL_QUADS batch: n is a character in charsets 100..102 (one without a glyph emits nothing) and
// a cell number in 103. The quad is the cell size, grown by ins_size when that is above 1.
void OGL_char(float x, float y, float s_pix, float t_pix, float ds_pix, float dt_pix, int n,
              int charset);

// Draws `input` in one batch, the first glyph's lower-left corner near (x, y) from the 2-D
// origin (see OGL_layout_string); dx is the wrap width, OGL_NO_WRAP for none.
void OGL_string(int color, float x, float y, const std::string& input, float dx, int charset);

// Between these two calls the strings OGL_string draws go into one GL_QUADS batch (a new one
// only where the charset changes), the text state and texture set once: a window of many short
// strings is one textured pass instead of one per string, with the same quads in the same order.
// Only OGL_string may draw in between. Ending a batch that is not open does nothing.
void OGL_text_batch_begin();
void OGL_text_batch_end();

// Sees every string OGL_string draws, before it is drawn: its colour, position with the 2-D
// origin added, text and charset (null = none). Lets end-to-end tests check what a whole program
// showed, which pixels alone cannot name.
using OGL_string_observer = void (*)(int color, float x, float y, const std::string& text,
                                     int charset);
void OGL_set_string_observer(OGL_string_observer observer);

// Sees what the string observer sees and the wrap width as well (OGL_NO_WRAP for none), so that
// a check of where text lands can lay a wrapped string out as it is drawn.
using OGL_string_wrap_observer = void (*)(int color, float x, float y, const std::string& text,
                                          float dx, int charset);
void OGL_set_string_wrap_observer(OGL_string_wrap_observer observer);

// Sees every number OGL_number draws, before it is drawn, as the string observer sees strings:
// its colour, position with the 2-D origin added, value, digits, decimals and charset.
using OGL_number_observer = void (*)(int color, float x, float y, float input, int dig, int dec,
                                     int charset);
void OGL_set_number_observer(OGL_number_observer observer);

// Draws a number in dig mono-spaced cells with dec decimals (see OGL_layout_number), the first
// cell at (x, y) from the 2-D origin. Only charsets 101 and 102 are accepted: any other is a
// fatal alert.
void OGL_number(int color, float x, float y, float input, int dig, int dec, int charset);
