// Legacy bitmap text: glyph maps, the glyph step, strings and numbers.
//
// Sections: charsets and maps; glyph step; strings; numbers; plug-in font IDs.
#include "panel/legacy/old_text.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>

#include "core/acf_struct.h"
#include "core/alert.h"
#include "core/hl_types.h"
#include "core/ins_tables.h"
#include "core/mnw_struct.h"
#include "core/util.h"
#include "panel/legacy/old_art.h"
#include "panel/legacy/old_prims.h"
#include "panel/panel_gl.h"
#include "shell/ogl_text.h"

namespace {

// ---- charsets and maps --------------------------------------------------------------------------

constexpr int OT_PROP = 100, OT_MONO = 101, OT_TWO_BYTE = 103;
// A line width of this or more turns word wrap off in OLD_OGL_string; newlines still break the
// line.
constexpr int OT_NO_WRAP = 9999;
constexpr int OT_LINE_DY = 10;
// Wrapping charges each byte of the coming word this fixed width instead of its real step, so a
// line of narrow glyphs can wrap before it is full.
constexpr int OT_WORD_EST_DX = 10;
constexpr int OT_BASELINE_DROP = 2;
constexpr float OT_MONO_ADVANCE = 6.0f;
constexpr float OT_PROP_NO_GLYPH_ADVANCE = 4.0f;
constexpr int OT_TWO_BYTE_ROW = 127;
// The leftmost cell stands for 10^10. OT_MAX_DEC is one less, so at least one digit cell stays
// left of the decimal point.
constexpr int OT_MAX_DIGITS = 11;
constexpr int OT_MAX_DEC = 10;
// The scientific form's exponent never passes this (a float's magnitude stays below 10^39).
constexpr int OT_MAX_EXPONENT = 64;

// Drawing state of text: as the legacy pieces, depth writes off.
constexpr int OT_FOG_OFF = 1, OT_ONE_UNIT = 1, OT_LIGHTING_OFF = 3, OT_BLEND = 5;
constexpr int OT_DEPTH_TEST_OFF = 9, OT_DEPTH_WRITE_OFF = 11;

// Null means nobody listens. One observer serves every string, and setting another replaces it.
OLD_string_observer g_observer = nullptr;

const old_charset_struct* ot_panel_set(int charset) {
  for (const old_charset_struct& c : OLD_CHARSETS)
    if (c.charset == charset) return &c;
  return nullptr;
}

// Position of n in a map's tail of signs, counted on from cell `first`. The scan stops at the
// terminator, so byte 0 is never matched and falls to cell 0 like any missing sign.
int ot_tail_cell(const char* tail, int first, unsigned char n) {
  for (int i = 0; tail[i]; ++i)
    if (static_cast<unsigned char>(tail[i]) == n) return first + i;
  return 0;
}

// The cell of byte n in a panel map; cell 0 (the blank, or '0' in the digit maps) when it lacks n.
int ot_map_cell(int map, unsigned char n) {
  if (map == OLD_MAP_FULL) {
    // The full map puts digits at 1 to 10, then upper and lower case in turn: 'A' 11, 'a' 12, 'B'
    // 13, up to 'z' at 12 + 2 * 25 = 62. That is why the signs start at 63.
    if (n >= '0' && n <= '9') return 1 + (n - '0');
    if (n >= 'A' && n <= 'Z') return 11 + 2 * (n - 'A');
    if (n >= 'a' && n <= 'z') return 12 + 2 * (n - 'a');
    return ot_tail_cell(OLD_FULL_SIGNS, 63, n);
  }
  // The digit maps have no leading blank: '0' is cell 0 and the tail starts at 10. A map value
  // that is neither A nor B is read as C.
  if (n >= '0' && n <= '9') return n - '0';
  if (map == OLD_MAP_DIGITS_A) return ot_tail_cell(OLD_DIGITS_A_TAIL, 10, n);
  if (map == OLD_MAP_DIGITS_B) return ot_tail_cell(OLD_DIGITS_B_TAIL, 10, n);
  return ot_tail_cell(OLD_DIGITS_C_TAIL, 10, n);
}

// Must accept exactly the charsets OLD_OGL_char can draw, since OLD_OGL_string uses it to tell
// whether the last glyph raised the alert.
bool ot_has_specs(int charset) {
  return charset == OT_PROP || charset == OT_MONO || charset == OT_TWO_BYTE ||
         ot_panel_set(charset) != nullptr;
}

void ot_no_specs() {
  const std::string path = ins_type >= 0 && ins_type < INS_TYPE_COUNT ? ins_path[ins_type] : "";
  // The length is bounded by the array, so a name that fills it without a terminator is not read
  // past its end.
  const std::string name(veh[0].name, strnlen(veh[0].name, sizeof veh[0].name));
  __MACIBM_alert(0, "Asked for a font that does not set it's specs!", path, name, "", ALERT_FATAL,
                 __FILE__, __LINE__);
}

// The sheet a charset draws from, for this lighting; 0 for a charset without specs.
int ot_sheet(int charset) {
  if (charset == OT_PROP || charset == OT_MONO) return OLD_REF_INTERFACE;
  if (charset == OT_TWO_BYTE) return OLD_REF_TWO_BYTE;
  const old_charset_struct* set = ot_panel_set(charset);
  if (!set) return 0;
  return set->sheet == OLD_REF_LINEAR ? lin_tex() : near_tex();
}

// Adds one glyph quad to the open batch: place and size in window pixels, the source rectangle in
// sheet pixels, which the division turns into texture fractions. Call it only between begin and
// end.
void ot_emit(float x, float y, float w, float h, float s_pix, float t_pix, float ds_pix,
             float dt_pix) {
  const panel_gl_struct& gl = PANEL_gl();
  const float s = s_pix / OLD_SHEET_PIX, t = t_pix / OLD_SHEET_PIX;
  const float ds = ds_pix / OLD_SHEET_PIX, dt = dt_pix / OLD_SHEET_PIX;
  gl.tex_coord(s, t);
  gl.vertex(x, y);
  gl.tex_coord(s, t + dt);
  gl.vertex(x, y + h);
  gl.tex_coord(s + ds, t + dt);
  gl.vertex(x + w, y + h);
  gl.tex_coord(s + ds, t);
  gl.vertex(x + w, y);
}

// Glyphs grow with the slot's scale, never shrink.
float ot_grow(float v) { return ins_size > 1.0f ? v * ins_size : v; }

// The state, colour and sheet of one text batch; opens the batch.
void ot_open(int color, int charset) {
  // The caller must close the batch with end() on every path, early returns included.
  const panel_gl_struct& gl = PANEL_gl();
  gl.setstate(OT_FOG_OFF, OT_ONE_UNIT, OT_LIGHTING_OFF, OT_BLEND, OT_DEPTH_TEST_OFF,
              OT_DEPTH_WRITE_OFF);
  gl.color_index(color, 1.0f);
  const int sheet = ot_sheet(charset);
  // Without specs there is no sheet to bind; the batch still opens so that the caller's end() has
  // its match.
  if (sheet) gl.bind_ref(sheet, 0, 0);
  gl.begin(PANEL_GL_QUADS);
}

// The terminator counts as a break, which is what stops the look-ahead for the next word at the
// end of the string.
bool ot_is_break(unsigned char c) {
  return c == 0 || c == ' ' || c == '-' || c == '/' || c == ':';
}

}  // namespace

// ---- glyph step ---------------------------------------------------------------------------------

int OLD_OGL_char(float x, float y, int n, int charset) {
  // The maps look up a single byte, but the two-byte charset needs the whole of n, whose codes run
  // far past 255.
  const unsigned char b = static_cast<unsigned char>(n);
  if (charset == OT_PROP || charset == OT_MONO) {
    // The interface grid the shell's own text uses.
    OGL_charset_struct grid;
    OGL_charset_info(charset, &grid);
    int cell = OGL_char_cell(static_cast<char>(b));
    float advance = OT_MONO_ADVANCE;
    if (charset == OT_PROP) {
      // A proportional character without a glyph draws nothing but still moves the pen, while the
      // monospaced set draws cell 0 for it. Steps are cut to whole pixels: at scale 1.3 this one
      // is 4 * 1.3 = 5.2, returned as 5.
      if (cell < 0) return static_cast<int>(ot_grow(OT_PROP_NO_GLYPH_ADVANCE));
      advance = ot_grow(chr_dx(static_cast<char>(b)));
    } else if (cell < 0) {
      cell = 0;
    }
    const float col = static_cast<float>(cell % grid.cells_per_row);
    const float row = static_cast<float>(cell / grid.cells_per_row);
    ot_emit(x, y, ot_grow(grid.ds_pix), ot_grow(grid.dt_pix), grid.s_pix + col * grid.ds_pix,
            grid.t_pix + row * grid.dt_pix, grid.ds_pix, grid.dt_pix);
    return charset == OT_MONO ? static_cast<int>(OT_MONO_ADVANCE) : static_cast<int>(advance);
  }
  if (charset == OT_TWO_BYTE) {
    OGL_charset_struct grid;
    OGL_charset_info(charset, &grid);
    const int cell = n < 0 ? 0 : n;
    const float w = ot_grow(grid.ds_pix), h = ot_grow(grid.dt_pix);
    ot_emit(x, y, w, h, grid.s_pix + static_cast<float>(cell % grid.cells_per_row) * grid.ds_pix,
            grid.t_pix + static_cast<float>(cell / grid.cells_per_row) * grid.dt_pix, grid.ds_pix,
            grid.dt_pix);
    return static_cast<int>(w);
  }
  const old_charset_struct* set = ot_panel_set(charset);
  if (!set) {
    ot_no_specs();
    return 0;
  }
  const int cell = ot_map_cell(set->map, b);
  const float w = ot_grow(set->ds_pix), h = ot_grow(set->dt_pix);
  // The pen shift moves only the drawn quad; it is not scaled and not part of the returned step.
  ot_emit(x + set->pen_shift, y, w, h,
          set->s_pix + static_cast<float>(cell % set->cells_per_row) * set->ds_pix,
          set->t_pix + static_cast<float>(cell / set->cells_per_row) * set->dt_pix, set->ds_pix,
          set->dt_pix);
  return static_cast<int>(w);
}

// ---- strings ------------------------------------------------------------------------------------

void OLD_set_string_observer(OLD_string_observer observer) { g_observer = observer; }

// Draws from a whole-pixel start and adds up the steps OLD_OGL_char returns. Each turn draws one
// character, moves past it, then decides whether the next one starts a new line. A null input
// draws nothing and does not reach the observer.
void OLD_OGL_string(int color, float x, float y, const char* input, float dx, int charset) {
  if (!input) return;
  // The observer gets the window position before rounding and before the baseline drop.
  if (g_observer) g_observer(color, x + mnw.win_x, y + mnw.win_y, input, charset);
  float px = static_cast<float>(intround(x + mnw.win_x));
  // In float: a far-off y rounds to the int range's end, where the drop would overflow.
  float py = static_cast<float>(intround(y + mnw.win_y)) - static_cast<float>(OT_BASELINE_DROP);
  ot_open(color, charset);
  const bool wrap = dx < static_cast<float>(OT_NO_WRAP);
  const bool two_byte = charset == OT_TWO_BYTE;
  const float x1 = px;
  // Read as unsigned so that bytes above 127 do not turn negative in the two-byte code.
  const auto at = [input](size_t i) { return static_cast<unsigned char>(input[i]); };
  size_t p = 0;
  while (at(p) != 0) {
    if (at(p) != '\n') {
      int code = at(p);
      if (two_byte) {
        // A lone final byte has no partner: the string ends there.
        if (at(p + 1) == 0) break;
        // Both bytes count from 1, the first choosing a row of 127: bytes 2 and 3 give 1 * 127 + 2
        // = 129.
        code = (at(p) - 1) * OT_TWO_BYTE_ROW + (at(p + 1) - 1);
      }
      px += static_cast<float>(OLD_OGL_char(px, py, code, charset));
      if (!ot_has_specs(charset)) break;  // the alert ended the string
    }
    // A newline is one byte in the two-byte charset too. Stepping by 2 cannot jump the terminator,
    // because a lone final byte has already ended the loop.
    p += two_byte && at(p) != '\n' ? 2 : 1;
    if (wrap) {
      float x_eow = px;
      size_t p_eow = p;
      while (!ot_is_break(at(p_eow))) {
        ++p_eow;
        x_eow += static_cast<float>(OT_WORD_EST_DX);
      }
      // Tested only just after a break character, so words are never split and one wider than the
      // line runs over. With dx 100 and the pen 70 past the start, a four-letter word is put at 70
      // + 40 = 110 and moves to the next line.
      if (ot_is_break(at(p - 1)) && x1 + dx < x_eow) {
        px = x1;
        py -= static_cast<float>(OT_LINE_DY);
      }
    }
    // The line moves down when the newline comes up as the next byte; the following turn only
    // steps over it.
    if (at(p) == '\n') {
      px = x1;
      py -= static_cast<float>(OT_LINE_DY);
    }
  }
  PANEL_gl().end();
}

// ---- numbers ------------------------------------------------------------------------------------

namespace {

float ot_pitch(int charset) {
  if (charset == OT_TWO_BYTE) return 14.0f;
  if (charset == 118) return 12.0f;
  if (charset == OT_PROP || charset == OT_MONO || (charset >= 109 && charset <= 117)) return 6.0f;
  return 0.0f;
}

}  // namespace

// Draws in cells of fixed pitch, ignoring the steps OLD_OGL_char returns. `dig` counts all digit
// cells, the `dec` decimals included but not the point, and leading zeros are shown: 12.34 with
// dig 4 and dec 1 reads 012.3. A value too long for `dig` takes the exponent form. A non-finite
// input draws nothing.
void OLD_OGL_number(int color, float x, float y, float input, int dig, int dec, int sign,
                    int charset) {
  float px = static_cast<float>(intround(x + mnw.win_x));
  const float py = static_cast<float>(intround(y + mnw.win_y)) - static_cast<float>(OT_BASELINE_DROP);
  ot_open(color, charset);
  const float pitch = ot_pitch(charset) * ins_size;
  if (!std::isfinite(input)) {
    PANEL_gl().end();
    return;
  }
  if (dec < 0) dec = 0;
  if (dec > OT_MAX_DEC) dec = OT_MAX_DEC;
  const bool neg = input < 0.0f;
  float mag = std::fabs(input);
  // Scaled in double and held to the float range (a plug-in's 3e38 with 10 decimals stays finite).
  const float fnum = static_cast<float>(
      std::min(static_cast<double>(mag) * std::pow(10.0, dec), static_cast<double>(FLT_MAX)));
  static constexpr float thresholds[] = {9.0f,      99.0f,      999.0f,        9999.0f,
                                         99999.0f,  999999.0f,  9999999.0f,    99999999.0f,
                                         999999999.0f};
  // Compared before rounding, so any value above 9 asks for two digits: 9.5 would round to 10. The
  // count stops at 10, so a `dig` of 10 or more never gives the exponent form.
  int dig_req = 1;
  for (float th : thresholds)
    if (fnum > th) ++dig_req;
  // The test is on the scaled value: -0.004 with one decimal becomes 0.04 and gets no minus. The
  // sign stands one cell left of x, so the digits keep their place with or without it.
  if (sign) OLD_OGL_char(px - pitch + 1.0f, py, neg && fnum > 0.1f ? '-' : ' ', charset);
  px -= pitch;
  if (dig_req > dig) {
    // Three digits with the point after the first stand for m / 100, hence the start at 2: 12345
    // shrinks to 123.45 with exponent 4 and reads 1.23x4. It works on the unscaled magnitude, so
    // `dec` has no effect, and it takes five cells whatever `dig` is.
    int exponent = 2;
    // Stopping below 999 rather than 1000 keeps the rounded value to three digits: 999.6 becomes
    // 99.96 and reads 1.00x3.
    while (mag >= 999.0f && exponent < OT_MAX_EXPONENT) {
      mag /= 10.0f;
      ++exponent;
    }
    const int m = intround(mag);
    OLD_OGL_char(px + 1.5f * pitch + 2.0f, py - 1.0f, '.', charset);
    px += pitch;
    OLD_OGL_char(px, py, int_to_chr((m / 100) % 10), charset);
    px += pitch;
    OLD_OGL_char(px, py, int_to_chr((m / 10) % 10), charset);
    px += pitch;
    OLD_OGL_char(px, py, int_to_chr(m % 10), charset);
    px += pitch;
    OLD_OGL_char(px, py, 'x', charset);
    OLD_OGL_char(px + pitch, py, int_to_chr(exponent), charset);
  } else {
    // Each cell's quotient in 64 bits; one that a 32-bit cell counter could not hold shows '0'.
    const double inum = static_cast<double>(fnum) + 0.5;
    int digit[OT_MAX_DIGITS];
    for (int k = 0; k < OT_MAX_DIGITS; ++k) {
      const double q = std::floor(inum / std::pow(10.0, OT_MAX_DIGITS - 1 - k));
      digit[k] = q >= 2147483648.0 ? -1 : static_cast<int>(static_cast<long long>(q) % 10);
    }
    for (int k = 0; k < OT_MAX_DIGITS; ++k) {
      // Drawn before the pen moves to cell k, so one and a half pitches on falls between cell k
      // and the next. With dec 0 no k matches and there is no point.
      if (k < OT_MAX_DIGITS - 1 && dec == OT_MAX_DIGITS - 1 - k)
        OLD_OGL_char(px + 1.5f * pitch, py - 1.0f, '.', charset);
      // Only the rightmost `dig` cells are drawn, and skipped ones do not move the pen, so the
      // first digit shown always stands at x.
      if (dig >= OT_MAX_DIGITS - k) {
        px += pitch;
        OLD_OGL_char(px, py, int_to_chr(digit[k]), charset);
      }
    }
  }
  PANEL_gl().end();
}

// ---- plug-in font IDs ---------------------------------------------------------------------------

int OLD_charset_of_font_id(int id, int proportional) {
  // The two tables differ only in IDs 0 to 4; the others give the same charset either way. Both
  // must keep 18 entries to match the range check below.
  static constexpr int plain[18] = {101, 101, 101, 101, 102, 109, 110, 111, 112,
                                    113, 114, 112, 113, 114, 115, 116, 117, 103};
  static constexpr int prop[18] = {100, 100, 100, 100, 100, 109, 110, 111, 112,
                                   113, 114, 112, 113, 114, 115, 116, 117, 103};
  if (id < 0 || id > 17) return -1;
  return proportional ? prop[id] : plain[id];
}
