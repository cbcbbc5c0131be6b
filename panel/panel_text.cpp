// Text and digit fonts of the panel.
#include "panel/panel_text.h"

#include <cmath>
#include <cstdint>

#include "core/hl_consts.h"
#include "core/hl_types.h"
#include "core/mnw_struct.h"
#include "panel/art_contract.h"
#include "panel/ins_draw.h"
#include "panel/panel_gl.h"

namespace {

// Turns strings and numbers into textured quads cut from font images that are art layers of the
// current instrument. A character or digit becomes a cell index, the index becomes a span of
// texture coordinates, and the pen moves on by one cell width. NUM_digits only works out cells;
// the readout and the cell text open a batch with begin_digits, emit quads through
// NUM_plot_dig_INLOOP and close the batch. Slot, scale, layer sizes and origin come from the
// shared current-instrument globals, so the slot must be made current first.
float txt_ratio(float a, float b) { return b != 0.0f ? a / b : 0.0f; }
// A row count below one (or not a number) is one.
float rows_of(float num_rows) { return num_rows >= 1.0f ? num_rows : 1.0f; }

constexpr int kDigitLayer = 3;

// Opens a digit-font batch: the 2-D state, layer 3's texture, the lit colour.
void begin_digits() {
  const panel_gl_struct& gl = PANEL_gl();
  gl.setstate(1, 1, 3, 5, 9, 11);
  gl.bind_ref(INS_layer_ref(kDigitLayer, ins_index), 0, 0);
  gl.color_index(42, 1.0f);
  gl.begin(PANEL_GL_QUADS);
}

}  // namespace

// Cell 0 is the space, 1 to 10 the digits, 11 to 36 the letters and 37 to 52 the symbols: '7'
// gives 8, and 'C' and 'c' both give 13.
int TEXT_cell_of(char c) {
  if (c == ' ') return 0;
  if (c >= '0' && c <= '9') return 1 + (c - '0');
  if (c >= 'A' && c <= 'Z') return 11 + (c - 'A');
  if (c >= 'a' && c <= 'z') return 11 + (c - 'a');
  switch (c) {
    case '%': return 37;
    case '(': return 38;
    case ')': return 39;
    case '-': return 40;
    case '_': return 41;
    case '+': return 42;
    case '=': return 43;
    case '|': return 44;
    case ':': return 45;
    case '<': return 46;
    case '.': return 47;
    case '>': return 48;
    case ',': return 49;
    case '/': return 50;
    case '`': return 51;
    case '*': return 52;
    default: return -1;
  }
}

void TEXT_plot_string(float x, float y, std::string_view input, float row, float num_rows) {
  float X = std::round(x * ins_size + mnw.win_x);
  const float Y = std::round(y * ins_size + mnw.win_y);
  const int F = ins_type == 230 ? 2 : 3;
  const float cw = tex_dx_vis[F] / TXT_DIM;
  const float ch = tex_dy_vis[F] / rows_of(num_rows);
  // Cells are measured on the visible art but texture coordinates span the whole texture, so a
  // 10-pixel cell in a 1024-pixel texture covers 10/1024. A layer of total size 0 gives 0 instead
  // of a division by zero.
  const float ds = txt_ratio(cw, tex_dx_tot[F]);
  const float t1 = txt_ratio(row * ch, tex_dy_tot[F]);
  const float t2 = txt_ratio((row + 1.0f) * ch, tex_dy_tot[F]);
  // The cell size is rounded once and then used as the step, which keeps every cell on whole
  // pixels: a 7.6-pixel cell is drawn 8 wide, and ten of them take 80 pixels, not 76.
  const float DX = std::round(cw * ins_size);
  const float DY = std::round(ch * ins_size);

  const panel_gl_struct& gl = PANEL_gl();
  gl.setstate(1, 1, 3, 5, 9, 11);
  gl.bind_ref(INS_layer_ref(F, ins_index), 0, 0);
  PANEL_art_color(ins_type != 0);
  gl.begin(PANEL_GL_QUADS);
  for (char c : input) {
    const int k = TEXT_cell_of(c);
    if (k >= 0) {
      const float s1 = static_cast<float>(k) * ds, s2 = static_cast<float>(k + 1) * ds;
      gl.tex_coord(s1, t1);
      gl.vertex(X, Y);
      gl.tex_coord(s1, t2);
      gl.vertex(X, Y + DY);
      gl.tex_coord(s2, t2);
      gl.vertex(X + DX, Y + DY);
      gl.tex_coord(s2, t1);
      gl.vertex(X + DX, Y);
    }
    X += DX;
  }
  gl.end();
}

void NUM_plot_dig_INLOOP(float x, float y, int input, int dig_from_right, int layer,
                         float num_rows) {
  // Checked before `layer` indexes the size tables; no vertex has been emitted yet, so the
  // caller's batch stays whole.
  if (layer < 0 || layer > 3) {
    PANEL_type_alert("Out of range layer!", "p_inline", __LINE__);
    return;
  }
  const float rows = rows_of(num_rows);
  const float yb = y - 6.0f * ins_size;
  const float w = tex_dx_vis[layer] / NUM_DIM * ins_size;
  const float h = tex_dy_vis[layer] / rows * ins_size;
  const float ds = txt_ratio(tex_dx_vis[layer], tex_dx_tot[layer]) / NUM_DIM;
  const float dt = txt_ratio(tex_dy_vis[layer] / rows, tex_dy_tot[layer]);
  const float s1 = static_cast<float>(input) * ds, s2 = s1 + ds;
  const float t1 = static_cast<float>(dig_from_right) * dt, t2 = t1 + dt;
  const panel_gl_struct& gl = PANEL_gl();
  gl.tex_coord(s1, t1);
  gl.vertex(x, yb);
  gl.tex_coord(s1, t2);
  gl.vertex(x, yb + h);
  gl.tex_coord(s2, t2);
  gl.vertex(x + w, yb + h);
  gl.tex_coord(s2, t1);
  gl.vertex(x + w, yb);
}

int NUM_digits(float v, int n, int k, int digits[]) {
  if (n <= 0) return 0;
  if (n > NUM_MAX_PLACES) n = NUM_MAX_PLACES;
  // A NaN fails the saturation comparison below and would otherwise show as a row of nines.
  if (!std::isfinite(v)) {
    for (int p = 0; p < n; ++p) digits[p] = -1;
    return 0;
  }
  if (k < 0) k = 0;
  if (k > NUM_MAX_PLACES) k = NUM_MAX_PLACES;
  int64_t top = 1;  // 10^n, at most 10^18, inside int64_t
  for (int p = 0; p < n; ++p) top *= 10;
  float scale = 1.0f;
  for (int p = 0; p < k; ++p) scale *= 10.0f;
  // Scaled in float, as the readout always was (0.82 at three decimals is 820, not 819.99...).
  // Saturated before it becomes an integer: 1e30 overflows any integer, and past 2^53 the double
  // nearest to 10^n - 1 is 10^n itself, one digit too many, so the limit is taken as the integer.
  const double scaled = static_cast<double>(scale * std::fabs(v));
  // The cast drops the fraction, it does not round. A product that overflows float to infinity
  // fails the comparison too and takes the limit.
  const int64_t N = scaled < static_cast<double>(top - 1) ? static_cast<int64_t>(scaled) : top - 1;
  int64_t place = 1;  // 10^p
  for (int p = 0; p < n; ++p) {
    const int d = static_cast<int>((N / place) % 10);
    // Both conditions hold only when nothing is left at this place or above it. For -12.5 with n 4
    // and k 1, N is 125: places 0 to 2 get 5, 2, 1 and place 3 the leading-zero cell. In 105 the
    // middle zero stays 0, since 105 / 10 is 10. A value of 0 gets the leading-zero cell in every
    // place.
    digits[p] = d == 0 && N / place < 10 ? static_cast<int>(NUM_lead_zero) : d;
    place *= 10;
  }
  // -0 counts as zero: no dash.
  return v < 0.0f ? 1 : 0;
}

void NUM_plot_readout(float x, float y, float v, int n, int k, float num_rows, int r0) {
  const float X = std::round(x * ins_size + mnw.win_x);
  const float Y = std::round(y * ins_size + mnw.win_y);
  // Must stay the width NUM_plot_dig_INLOOP gives its quad, or neighbouring cells would gap or
  // overlap.
  const float c = tex_dx_vis[kDigitLayer] / NUM_DIM * ins_size;
  if (n > NUM_MAX_PLACES) n = NUM_MAX_PLACES;
  int digits[NUM_MAX_PLACES];
  const int dash = NUM_digits(v, n, k, digits);
  begin_digits();
  if (dash) NUM_plot_dig_INLOOP(X - c, Y, static_cast<int>(NUM_dash), r0, kDigitLayer, num_rows);
  float at = X;
  // Runs from the leftmost place down to the units of the last decimal. With n 4 and k 1, 12.5
  // fills five cells: leading zero, 1, 2, point, 5.
  for (int p = n - 1; p >= 0; --p) {
    // The point sits between places k and k - 1 and takes a cell of its own.
    if (k > 0 && p == k - 1 && digits[p] >= 0) {
      NUM_plot_dig_INLOOP(at, Y, static_cast<int>(NUM_period), r0, kDigitLayer, num_rows);
      at += c;
    }
    if (digits[p] >= 0) NUM_plot_dig_INLOOP(at, Y, digits[p], r0 + p, kDigitLayer, num_rows);
    at += c;
  }
  PANEL_gl().end();
}

void NUM_plot_cells(float x, float y, std::string_view text, float num_rows) {
  const float X = std::round(x * ins_size + mnw.win_x);
  const float Y = std::round(y * ins_size + mnw.win_y);
  const float c = tex_dx_vis[kDigitLayer] / NUM_DIM * ins_size;
  begin_digits();
  float at = X;
  for (char ch : text) {
    int cell = -1;
    if (ch >= '0' && ch <= '9') cell = ch - '0';
    else if (ch == ' ') cell = static_cast<int>(NUM_lead_zero);
    else if (ch == '-') cell = static_cast<int>(NUM_dash);
    else if (ch == '.') cell = static_cast<int>(NUM_period);
    else if (ch == ':') cell = static_cast<int>(NUM_colon);
    else if (ch == '_') cell = static_cast<int>(NUM_underscore);
    else if (ch == '|') cell = static_cast<int>(NUM_tick);
    // Unlike in the readout, every character uses row 0, and a point is a character like the rest:
    // "12.5" takes four cells.
    if (cell >= 0) NUM_plot_dig_INLOOP(at, Y, cell, 0, kDigitLayer, num_rows);
    at += c;
  }
  PANEL_gl().end();
}
