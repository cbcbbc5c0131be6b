// Glyph-sheet text and mono-spaced numbers: the cell and width tables, the layout of strings and
// numbers into glyph positions, and the GL batches that draw them.
//
// Sections: tables, string layout, number layout, drawing.
#include "shell/ogl_text.h"

#include <GL/gl.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "core/alert.h"
#include "core/hl_types.h"
#include "core/mnw_struct.h"
#include "core/tex_refs.h"
#include "core/util.h"
#include "shell/ogl_color.h"
#include "shell/ogl_setstate.h"
#include "shell/tman.h"

// ---- tables -----------------------------------------------------------------------------------

// Texture coordinates are texture pixels over this size, whatever the texture's real size: the
// interface image is made exactly this size.
static constexpr float SHEET_PIX = 512.0f;

static constexpr int LINE_DY = 10;       // pixels between lines, downwards
static constexpr int BASELINE_DROP = 2;  // glyph quads sit this far below the rounded y
static constexpr int WORD_EST_DX = 6;    // the wrap test's guess per character of the next word

static constexpr const char* CELLS_SYM1 = "!@#$%^&*()";   // cells 63..72
static constexpr const char* CELLS_SYM2 = "-_+=[]|\\':";  // cells 73..82
static constexpr const char* CELLS_SYM3 = ";<.>,?/`";     // cells 83..90

static constexpr std::array<signed char, 256> make_cell_table() {
  std::array<signed char, 256> t{};
  for (auto& c : t) c = -1;
  t[' '] = 0;
  for (int d = 0; d < 10; ++d) t['0' + d] = static_cast<signed char>(1 + d);
  for (int l = 0; l < 26; ++l) {
    t['A' + l] = static_cast<signed char>(11 + 2 * l);
    t['a' + l] = static_cast<signed char>(12 + 2 * l);
  }
  for (int i = 0; CELLS_SYM1[i]; ++i) t[static_cast<unsigned char>(CELLS_SYM1[i])] = 63 + i;
  for (int i = 0; CELLS_SYM2[i]; ++i) t[static_cast<unsigned char>(CELLS_SYM2[i])] = 73 + i;
  for (int i = 0; CELLS_SYM3[i]; ++i) t[static_cast<unsigned char>(CELLS_SYM3[i])] = 83 + i;
  return t;
}

static constexpr std::array<unsigned char, 256> make_width_table() {
  struct row_struct {
    int width;
    const char* chars;
  };
  constexpr row_struct rows[] = {
      {2, ",."},
      {3, "!':;I`il"},
      {4, " ()*[]frt|"},
      {5, "$/?EFJLScjks"},
      {6, "+-0123456789=BKPRZ\\^_abdeghnopquvxyz"},
      {7, "<>ACDGHNTUVXY"},
      {8, "#%&OQmw"},
      {9, "@MW"},
  };
  std::array<unsigned char, 256> t{};
  for (const row_struct& r : rows)
    for (int i = 0; r.chars[i]; ++i)
      t[static_cast<unsigned char>(r.chars[i])] = static_cast<unsigned char>(r.width);
  return t;
}

static constexpr std::array<signed char, 256> cell_table = make_cell_table();
static constexpr std::array<unsigned char, 256> width_table = make_width_table();

bool OGL_charset_info(int charset, OGL_charset_struct* info) {
  // The mono-spaced glyphs sit to the right of the 21 proportional cells of 8 pixels.
  static constexpr OGL_charset_struct sets[] = {
      {UI_TEXTURE_REF, 0.0f, 0.0f, 8.0f, 11.0f, 0, 21},
      {UI_TEXTURE_REF, 168.0f, 0.0f, 8.0f, 11.0f, 6, 21},
      {UI_TEXTURE_REF, 168.0f, 0.0f, 8.0f, 11.0f, 10, 21},
      {TEX_REF_TWO_BYTE_GLYPHS, 0.0f, 0.0f, 13.0f, 13.0f, 15, 40},
  };
  if (charset < CHARSET_PROP || charset > CHARSET_TWO_BYTE) return false;
  *info = sets[charset - CHARSET_PROP];
  return true;
}

int OGL_char_cell(char n) { return cell_table[static_cast<unsigned char>(n)]; }

float chr_dx(const char& n) { return width_table[static_cast<unsigned char>(n)]; }

float str_dx(const std::string& str) {
  float dx = 0.0f;
  for (char c : str) dx += chr_dx(c);
  return dx;
}

bool OGL_glyph_quad(const OGL_charset_struct& set, float x, float y, int cell, float scale,
                    OGL_glyph_quad_struct* quad) {
  if (cell < 0) return false;
  const float col = static_cast<float>(cell % set.cells_per_row);
  const float row = static_cast<float>(cell / set.cells_per_row);
  const float s = (set.s_pix + col * set.ds_pix) / SHEET_PIX;
  const float t = (set.t_pix + row * set.dt_pix) / SHEET_PIX;
  const float ds = set.ds_pix / SHEET_PIX;
  const float dt = set.dt_pix / SHEET_PIX;
  float w = set.ds_pix;
  float h = set.dt_pix;
  if (scale > 1.0f) {
    w *= scale;
    h *= scale;
  }
  *quad = OGL_glyph_quad_struct{{x, x, x + w, x + w}, {y, y + h, y + h, y},
                                {s, s, s + ds, s + ds}, {t, t + dt, t + dt, t}};
  return true;
}

// ---- string layout ----------------------------------------------------------------------------

static bool is_line_control(unsigned char c) { return c == '\r' || c == '\n' || c == '\t'; }

// Bytes after which a line may end.
static bool is_break(unsigned char c) {
  return c == 0 || c == ' ' || c == '-' || c == '/' || c == ':';
}

// The byte at p, or the terminator past the end (a two-byte pair may reach it).
static unsigned char byte_at(const std::string& s, size_t p) {
  return p < s.size() ? static_cast<unsigned char>(s[p]) : 0;
}

void OGL_layout_string(float x, float y, const std::string& input, float dx, int charset,
                       OGL_glyph_sink sink, void* ctx) {
  OGL_charset_struct set;
  if (!OGL_charset_info(charset, &set)) return;
  const bool two_byte = charset == CHARSET_TWO_BYTE;
  const bool wrap = dx < OGL_NO_WRAP;

  const float x0 = static_cast<float>(intround(x));
  float cx = x0;
  float cy = static_cast<float>(intround(y) - BASELINE_DROP);

  for (size_t p = 0; p < input.size(); ++p) {
    const unsigned char b = byte_at(input, p);
    if (!is_line_control(b)) {
      int cell;
      if (two_byte)
        cell = static_cast<int>(b) * 127 + static_cast<int>(byte_at(input, p + 1)) - 128;
      else
        cell = cell_table[b];
      if (cell >= 0) sink(ctx, OGL_glyph_struct{cx, cy, cell});
      cx += set.pitch != 0 ? static_cast<float>(set.pitch) : chr_dx(input[p]);
    }
    if (two_byte) ++p;

    if (wrap) {
      const unsigned char at = byte_at(input, p);
      if (is_break(at)) {
        float word_end = cx;
        for (size_t q = p + 1; !is_break(byte_at(input, q)); ++q) word_end += WORD_EST_DX;
        if (x0 + dx < word_end) {
          cx = x0;
          cy -= LINE_DY;
        }
      }
      if (at == '\n') {
        cx = x0;
        cy -= LINE_DY;
      }
    }
  }
}

// ---- number layout ----------------------------------------------------------------------------

// Powers of ten are computed, not looked up, so any digit count or decimal count is safe.
static double pow10_of(int n) { return std::pow(10.0, static_cast<double>(n)); }

int OGL_number_point_room(int pitch) {
  const int clear = pitch - OGL_MONO_DIGIT_INK;
  return clear >= OGL_NUMBER_POINT_SPACE ? 0 : OGL_NUMBER_POINT_SPACE - std::max(clear, 0);
}

void OGL_layout_number(float x, float y, int pitch, float input, int dig, int dec,
                       OGL_number_sink sink, void* ctx) {
  const float x0 = static_cast<float>(intround(x));
  const float y0 = static_cast<float>(intround(y) - BASELINE_DROP);
  const float fp = static_cast<float>(pitch);
  const float room = static_cast<float>(OGL_number_point_room(pitch));
  auto emit = [&](float mx, float my, char chr) {
    sink(ctx, OGL_number_mark_struct{mx, my, chr});
  };
  auto emit_cell = [&](double k, char chr) { emit(x0 + static_cast<float>(k) * fp, y0, chr); };
  // The point after cell k - 1: its cell starts where that digit's ink ends, so its ink stands
  // a column clear of it; the cells from k on take the room after it.
  auto point_after = [&](double k) {
    emit(x0 + static_cast<float>(k - 1.0) * fp + static_cast<float>(OGL_MONO_DIGIT_INK), y0, '.');
  };
  auto emit_after_point = [&](double k, char chr) {
    emit(x0 + static_cast<float>(k) * fp + room, y0, chr);
  };

  if (!std::isfinite(input)) {
    for (int k = 0; k < dig; ++k) emit_cell(k, '-');
    return;
  }

  const bool neg = input < 0.0f;
  float a = std::fabs(input);
  const float scaled = a * static_cast<float>(pow10_of(dec));

  // Digits the rounded value needs. The thresholds 10^k - 1 are compared exactly: in single
  // precision 99999999 becomes 10^8, and 10^8 would then pass as eight digits and show as
  // zeros. Counting goes on past ten, so whatever does not fit takes the scientific form.
  // Beyond 2^53 the threshold test cannot tell 10^k - 1 from 10^k, hence the second test.
  const double r = std::floor(static_cast<double>(scaled) + 0.5);
  bool fits = false;
  if (std::isfinite(scaled)) {
    int dig_req = 1;
    while (static_cast<double>(scaled) > pow10_of(dig_req) - 1.0) ++dig_req;
    fits = dig_req <= dig && r < pow10_of(dig);
  }

  if (neg && static_cast<double>(scaled) > 0.1) emit(x0 - fp + 1.0f, y0, '-');

  if (fits) {
    // Wide so that no digit or decimal count overflows it.
    const long long int_digits = static_cast<long long>(dig) - dec;
    if (dec > 0) point_after(static_cast<double>(int_digits));
    for (long long m = 3; m < int_digits; m += 3)
      emit_cell(static_cast<double>(int_digits - m) - 0.5, ',');
    for (int k = 0; k < dig; ++k) {
      const double digit = std::fmod(std::floor(r / pow10_of(dig - 1 - k)), 10.0);
      const char chr = static_cast<char>('0' + static_cast<int>(digit));
      if (dec > 0 && k >= int_digits)
        emit_after_point(k, chr);
      else
        emit_cell(k, chr);
    }
    return;
  }

  int e = 2;
  while (a >= 999.0f) {
    a = a / 10.0f;
    ++e;
  }
  const int mant = static_cast<int>(std::floor(static_cast<double>(a) + 0.5));
  emit_cell(0, int_to_chr(mant / 100 % 10));
  point_after(1);
  emit_after_point(1, int_to_chr(mant / 10 % 10));
  emit_after_point(2, int_to_chr(mant % 10));
  emit_after_point(3, 'x');
  if (e < 10) {
    emit_after_point(4, int_to_chr(e));
  } else {
    emit_after_point(4, int_to_chr(e / 10 % 10));
    emit_after_point(5, int_to_chr(e % 10));
  }
}

// ---- drawing ----------------------------------------------------------------------------------

int OGL_strtex(int charset, int color, float* s1_pix, float* t1_pix, float* ds_pix,
               float* dt_pix) {
  OGL_setstate(fog_off, 1, lit_off, blend_on, depth_test_off, depth_write_off);
  OGL_setcolorINDEX(color, 1.0f);
  OGL_charset_struct set;
  if (!OGL_charset_info(charset, &set)) {
    __MACIBM_alert(0, "String proc with bad charset!", "", "", "", ALERT_FATAL, __FILE__,
                   __LINE__);
    return 0;
  }
  tman.bind_ref(set.tex_ref, 0, 0);
  *s1_pix = set.s_pix;
  *t1_pix = set.t_pix;
  *ds_pix = set.ds_pix;
  *dt_pix = set.dt_pix;
  return set.pitch;
}

// The vertices of one cell's quad; a negative cell draws nothing.
static void emit_cell_quad(const OGL_charset_struct& set, float x, float y, int cell) {
  OGL_glyph_quad_struct q;
  if (!OGL_glyph_quad(set, x, y, cell, ins_size, &q)) return;
  for (int v = 0; v < 4; ++v) {
    glTexCoord2f(q.s[v], q.t[v]);
    glVertex2f(q.x[v], q.y[v]);
  }
}

// A grid as OGL_strtex described it, with the charset's cells per row.
static OGL_charset_struct charset_from(float s_pix, float t_pix, float ds_pix, float dt_pix,
                                       int charset) {
  OGL_charset_struct set{0, s_pix, t_pix, ds_pix, dt_pix, 0, 21};
  if (charset == CHARSET_TWO_BYTE) set.cells_per_row = 40;
  return set;
}

void OGL_char(float x, float y, float s_pix, float t_pix, float ds_pix, float dt_pix, int n,
              int charset) {
  OGL_charset_struct set = charset_from(s_pix, t_pix, ds_pix, dt_pix, charset);
  // A character comes as a signed or an unsigned byte; anything else has no glyph.
  int cell = n;
  if (charset != CHARSET_TWO_BYTE)
    cell = n >= -128 && n <= 255 ? OGL_char_cell(static_cast<char>(n)) : -1;
  emit_cell_quad(set, x, y, cell);
}

// The text's colour once more inside its batch, so that it travels with the vertices. Given only
// as the current colour, it reaches a textured draw as a constant of the fragment stage: Mesa's
// software rasteriser then takes every string as a new state, copies some 33 KB of state for it
// and stores it with every tile the string touches, and a panel of a hundred strings spent more
// on that than on its pixels. The colour is the same, so is the picture.
static void text_vertex_colour(int color) { OGL_setcolorINDEX(color, 1.0f); }

static OGL_string_observer g_string_observer = nullptr;

void OGL_set_string_observer(OGL_string_observer observer) { g_string_observer = observer; }

static OGL_string_wrap_observer g_string_wrap_observer = nullptr;

void OGL_set_string_wrap_observer(OGL_string_wrap_observer observer) {
  g_string_wrap_observer = observer;
}

static OGL_number_observer g_number_observer = nullptr;

void OGL_set_number_observer(OGL_number_observer observer) { g_number_observer = observer; }

// The open text batch: while `open`, strings of `charset` go into the GL_QUADS batch begun for
// it (`begun`), whose state and texture the first of them set.
struct text_batch_struct {
  bool open = false;
  bool begun = false;
  int charset = 0;
  OGL_charset_struct set{};
};
static text_batch_struct g_batch;

void OGL_text_batch_begin() {
  OGL_text_batch_end();
  g_batch.open = true;
}

void OGL_text_batch_end() {
  if (g_batch.begun) glEnd();
  g_batch = text_batch_struct{};
}

void OGL_string(int color, float x, float y, const std::string& input, float dx, int charset) {
  if (g_string_observer) g_string_observer(color, x + mnw.win_x, y + mnw.win_y, input, charset);
  if (g_string_wrap_observer)
    g_string_wrap_observer(color, x + mnw.win_x, y + mnw.win_y, input, dx, charset);
  OGL_charset_struct set;
  if (g_batch.begun && g_batch.charset == charset) {
    set = g_batch.set;
  } else {
    if (g_batch.begun) glEnd();
    float s_pix = 0.0f, t_pix = 0.0f, ds_pix = 0.0f, dt_pix = 0.0f;
    OGL_strtex(charset, color, &s_pix, &t_pix, &ds_pix, &dt_pix);
    set = charset_from(s_pix, t_pix, ds_pix, dt_pix, charset);
    glBegin(GL_QUADS);
    if (g_batch.open) g_batch.begun = true, g_batch.charset = charset, g_batch.set = set;
  }
  text_vertex_colour(color);
  OGL_layout_string(x + mnw.win_x, y + mnw.win_y, input, dx, charset,
                    [](void* ctx, const OGL_glyph_struct& g) {
                      const auto& grid = *static_cast<const OGL_charset_struct*>(ctx);
                      emit_cell_quad(grid, g.x, g.y, g.cell);
                    },
                    &set);
  if (!g_batch.open) glEnd();
}

void OGL_number(int color, float x, float y, float input, int dig, int dec, int charset) {
  if (charset != CHARSET_MONO && charset != CHARSET_MONO_WIDE) {
    __MACIBM_alert(0, "Numbers must be mono-spaced!",
                   "This is because we increment by a constant step size for each digit.", "", "",
                   ALERT_FATAL, __FILE__, __LINE__);
    return;
  }
  if (g_number_observer)
    g_number_observer(color, x + mnw.win_x, y + mnw.win_y, input, dig, dec, charset);
  float s_pix = 0.0f, t_pix = 0.0f, ds_pix = 0.0f, dt_pix = 0.0f;
  const int pitch = OGL_strtex(charset, color, &s_pix, &t_pix, &ds_pix, &dt_pix);
  OGL_charset_struct set = charset_from(s_pix, t_pix, ds_pix, dt_pix, charset);
  glBegin(GL_QUADS);
  text_vertex_colour(color);
  OGL_layout_number(x + mnw.win_x, y + mnw.win_y, pitch, input, dig, dec,
                    [](void* ctx, const OGL_number_mark_struct& m) {
                      emit_cell_quad(*static_cast<const OGL_charset_struct*>(ctx), m.x, m.y,
                                     OGL_char_cell(m.chr));
                    },
                    &set);
  glEnd();
}
