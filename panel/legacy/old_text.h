// The legacy panel's bitmap text: strings, numbers and single glyphs in the legacy charsets.
//
// Charsets 100 and 101 are the interface image's glyph grid that the shell's text uses (100 the
// proportional font at (0, 0), 101 its mono-spaced glyphs at (168, 0), advancing 6); 103 the
// two-byte glyph sheet; 109..118 the blocks of the legacy art sheets (old_art.h). Positions are
// panel pixels from the drawing origin, y up. Plug-in text reaches these too, so every byte is
// read as unsigned, no string is read past its terminator and a non-finite number draws no
// digits. Main thread, inside a drawing pass.
#pragma once
#include <string>

// The advance of one glyph and its quad, emitted inside the caller's open quad batch with the
// sheet bound: lower-left corner at (x, y) in absolute panel pixels (the origin is not added), n
// the character code 0..255 (103: the cell). A charset without specs raises the fatal alert
// "Asked for a font that does not set it's specs!" and answers 0.
int OLD_OGL_char(float x, float y, int n, int charset);

// Draws `input` in palette entry `color` with the pen at (x, y) from the origin, rounded to whole
// pixels and 2 lower. dx below 9999 wraps words past x + dx at a blank, '-', '/' or ':'; line feeds
// start new lines 10 pixels down. One batch; sets its own drawing state and binds the sheet.
void OLD_OGL_string(int color, float x, float y, const char* input, float dx, int charset);

// Draws `input` in `dig` zero-padded cells from (x, y) with `dec` of them decimals (0..10) and a
// sign cell left of the first when `sign` is nonzero; a value that needs more digits shows the
// scientific form d.ddxE. Non-finite values draw no digits.
void OLD_OGL_number(int color, float x, float y, float input, int dig, int dec, int sign,
                    int charset);

// The charset of a plug-in font ID (0..17) from the plain or the proportional table; -1 for any
// other ID (which draws nothing).
int OLD_charset_of_font_id(int id, int proportional);

// Sees every string OLD_OGL_string draws: colour, position with the origin added, text, charset
// (null = none). For whole-program tests, as OGL_set_string_observer is for the shell's text.
using OLD_string_observer = void (*)(int color, float x, float y, const std::string& text,
                                     int charset);
void OLD_set_string_observer(OLD_string_observer observer);
