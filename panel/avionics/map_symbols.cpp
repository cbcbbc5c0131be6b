// Map symbols and their labels, cut from the map's symbol sheet (art layer 2): the 512 x 512 sheet
// of the maps, whose label font lies on its side, and the strip of the supplementary unit
// (type 225), whose glyphs stand upright.
#include <cmath>
#include <cstring>
#include <string>

#include "core/hl_types.h"
#include "core/mnw_struct.h"
#include "core/nav_data_struct.h"
#include "core/util.h"
#include "panel/avionics/efis_map.h"
#include "panel/ins_draw.h"
#include "panel/panel_gl.h"

namespace {

// Turns map items, given as metre offsets, into textured four-vertex shapes. HS_plot_ico and
// HS_plot_traffic both feed ms_plot, which rotates and box-tests the offset through HS_place,
// picks a text with HS_label and hands both to ms_draw_symbol. That looks up the art with
// HS_symbol_cell and writes the text with HS_plot_str. The global ins_type selects between the two
// art layouts throughout. Nothing here begins a primitive or binds a texture, so that state has to
// be in place before a call.
constexpr int ms_SUPP_TYPE = 225;
constexpr float ms_SHEET = 512.0f;
// The sheet: symbol cells of 16 texels from (392, 144); label font rows 6 texels wide from s 456,
// glyphs 4 texels along t.
constexpr float ms_CELL_S0 = 392.0f, ms_CELL_T0 = 144.0f, ms_CELL = 16.0f;
// As fractions of the 512-texel sheet: 456 / 512 = 0.890625, 6 / 512 = 0.01171875 and 4 / 512 = 1
// / 128.
constexpr float ms_FONT_S0 = 0.890625f, ms_FONT_DS = 0.01171875f, ms_GLYPH_DT = 1.0f / 128.0f;
// The strip: glyphs across the first 212 texels, symbol cells of 12 texels from 212.
constexpr float ms_STRIP_CELL_S0 = 212.0f, ms_STRIP_CELL = 12.0f, ms_STRIP_CELL_DY = 24.0f;
// A fixed fraction of the strip's height, unlike the symbol cells, whose lower t is divided by the
// loaded texture height.
constexpr float ms_STRIP_GLYPH_T = 0.375f;
// Kept below the int maximum of 2147483647, so the cast in HS_plot_traffic stays in range.
constexpr float ms_MAX_LABEL_HEIGHT = 2.0e9f;

// Bounded copy of a fixed character field: it need not end in a NUL.
std::string ms_field(const char* s, size_t cap) { return std::string(s, strnlen(s, cap)); }

// The texture coordinate goes first, because a vertex takes the coordinate current when it is
// issued.
void ms_emit(float x, float y, float s, float t) {
  const panel_gl_struct& gl = PANEL_gl();
  gl.tex_coord(s, t);
  gl.vertex(x, y);
}

// (x, y) is the symbol's centre. The label is centred too: glyphs advance 4 pixels, so it starts 2
// pixels left per character, 6 for a three-letter name.
void ms_draw_symbol(int ico_typ, float x, float y, const std::string& label) {
  float s1 = 0, t1 = 0, s2 = 0, t2 = 0;
  // An unknown symbol leaves before the first vertex, so no partial shape is emitted and its label
  // is dropped as well.
  if (!HS_symbol_cell(ins_type, ico_typ, tex_dy_tot[2], &s1, &t1, &s2, &t2)) {
    PANEL_type_alert("Bad nav type for map!", "hl_map", __LINE__);
    return;
  }
  // Half the cell size in each art, so one texel covers one pixel: 12 x 24 on the strip, 16 x 16
  // on the sheet.
  const float hx = ins_type == ms_SUPP_TYPE ? 6.0f : 8.0f;
  const float hy = ins_type == ms_SUPP_TYPE ? 12.0f : 8.0f;
  ms_emit(x - hx, y - hy, s1, t1);
  ms_emit(x - hx, y + hy, s1, t2);
  ms_emit(x + hx, y + hy, s2, t2);
  ms_emit(x + hx, y - hy, s2, t1);
  if (!label.empty())
    HS_plot_str(x - 2.0f * static_cast<float>(label.size()), y - 11.0f, label.c_str(), 0.0f);
}

// Places and draws: the label is chosen only for a symbol inside the box.
void ms_plot(int ico_typ, bool has_n, int n, float dx_mtr, float dz_mtr, float mapx1, float mapy1,
          float mapx2, float mapy2, float map_ran, float pix_per_meter, float psi_map) {
  float x = 0, y = 0;
  if (!HS_place(dx_mtr, dz_mtr, mapx1, mapy1, mapx2, mapy2, pix_per_meter, psi_map, &x, &y))
    return;
  // Rounded after the window offset is added, so a fractional offset cannot put the art between
  // pixels.
  const float X = static_cast<float>(intround(x + mnw.win_x));
  const float Y = static_cast<float>(intround(y + mnw.win_y));
  ms_draw_symbol(ico_typ, X, Y, has_n ? HS_label(ins_type, ico_typ, n, map_ran) : std::string());
}

}  // namespace

// Glyph order in the font: 0 blank, 1-10 digits, 11-36 capitals, 37-52 the signs of kMore in their
// order. 'A' gives 11 and '%' 37. Lower-case letters and unlisted characters take the blank, so
// they still use up a character's width.
int HS_glyph_of(char c) {
  if (c == ' ') return 0;
  if (c >= '0' && c <= '9') return 1 + (c - '0');
  if (c >= 'A' && c <= 'Z') return 11 + (c - 'A');
  static constexpr char kMore[] = "%()-_+=|:<.>,/`*";
  for (int k = 0; kMore[k]; ++k)
    if (kMore[k] == c) return 37 + k;
  return 0;
}

// Rotates the offset by -psi_map and scales it to pixels, before any window offset. z is negated
// to make y point up. When x is outside the box the function returns early and *y is not written,
// so use the outputs only after true.
bool HS_place(float dx_mtr, float dz_mtr, float mapx1, float mapy1, float mapx2, float mapy2,
              float pix_per_meter, float psi_map, float* x, float* y) {
  *x = rx3d(dx_mtr, dz_mtr, -psi_map) * pix_per_meter;
  if (!fltrange(*x, mapx1, mapx2)) return false;
  *y = -rz3d(dx_mtr, dz_mtr, -psi_map) * pix_per_meter;
  return fltrange(*y, mapy1, mapy2) != 0;
}

// The meaning of n depends on ico_typ: an index into the airport, navaid or fix list, or a height
// in feet for 21 to 24. An index outside its list gives an empty label.
std::string HS_label(int type, int ico_typ, int n, float map_ran) {
  const bool supp = type == ms_SUPP_TYPE;
  switch (ico_typ) {
    case 1:
      if (n < 0 || n >= static_cast<int>(vec_apt.size())) return "";
      return ms_field(vec_apt[n].apt_id, APT_ID_CHARS);
    case 2:
    case 3:
      // Written as a negated "less than" so that a NaN range also hides the label; exactly 80
      // hides it too. The supplementary unit skips the range test.
      if (!supp && !(map_ran < 80.0f)) return "";
      if (n < 0 || n >= static_cast<int>(vec_nav.size())) return "";
      return ms_field(vec_nav[n].nav_id, NAV_ID_CHARS);
    case 11:
      if (!supp && !(map_ran < 40.0f)) return "";
      if (n < 0 || n >= static_cast<int>(vec_fix.size())) return "";
      return ms_field(vec_fix[n].fix_name, FIX_NAME_CHARS);
    case 21:
    case 22:
    case 23:
    case 24: {
      if (supp) return "";
      std::string s;
      // Hundreds of feet, cut toward zero: 1250 gives 12, -1250 gives -12 and 99 gives 0.
      int_to_str(n / 100, &s, 1, 0);
      return s;
    }
    default: return "";
  }
}

// Outputs are texture fractions and are written only when the result is true.
bool HS_symbol_cell(int type, int ico_typ, float tex_dy_tot2, float* s1, float* t1, float* s2,
                    float* t2) {
  // Only five symbols have a strip cell. Type 1 takes cell 2, so s runs from 236 / 512 to 248 /
  // 512. A texture height of zero gives t2 = 0 instead of a division by zero.
  if (type == ms_SUPP_TYPE) {
    int i = -1;
    switch (ico_typ) {
      case 1: i = 2; break;
      case 2: i = 4; break;
      case 3: i = 3; break;
      case 11: i = 9; break;
      case 24: i = 0; break;
      default: return false;
    }
    *s1 = (ms_STRIP_CELL_S0 + ms_STRIP_CELL * static_cast<float>(i)) / ms_SHEET;
    *s2 = (ms_STRIP_CELL_S0 + ms_STRIP_CELL * static_cast<float>(i + 1)) / ms_SHEET;
    *t1 = 0.0f;
    *t2 = tex_dy_tot2 > 0.0f ? ms_STRIP_CELL_DY / tex_dy_tot2 : 0.0f;
    return true;
  }
  // i counts cells along s and j along t. Type 1 has i = 1, j = 8, hence texels 408 to 424 by 272
  // to 288.
  int i = 0, j = 0;
  switch (ico_typ) {
    case 1: i = 1, j = 8; break;
    case 2: i = 0, j = 5; break;
    case 3: i = 1, j = 6; break;
    case 11: i = 3, j = 5; break;
    case 21: i = 0, j = 2; break;
    case 22: i = 1, j = 2; break;
    case 23: i = 2, j = 2; break;
    case 24: i = 3, j = 2; break;
    case 25: i = 0, j = 7; break;
    default: return false;
  }
  *s1 = (ms_CELL_S0 + ms_CELL * static_cast<float>(i)) / ms_SHEET;
  *s2 = (ms_CELL_S0 + ms_CELL * static_cast<float>(i + 1)) / ms_SHEET;
  *t1 = (ms_CELL_T0 + ms_CELL * static_cast<float>(j)) / ms_SHEET;
  *t2 = (ms_CELL_T0 + ms_CELL * static_cast<float>(j + 1)) / ms_SHEET;
  return true;
}

void HS_plot_ico(int ico_typ, int n, float dx_mtr, float dz_mtr, float mapx1, float mapy1,
                 float mapx2, float mapy2, float map_ran, float pix_per_meter, float psi_map) {
  ms_plot(ico_typ, true, n, dx_mtr, dz_mtr, mapx1, mapy1, mapx2, mapy2, map_ran, pix_per_meter,
       psi_map);
}

void HS_plot_traffic(int ico_typ, float delz_ft, float dx_mtr, float dz_mtr, float mapx1,
                     float mapy1, float mapx2, float mapy2, float map_ran, float pix_per_meter,
                     float psi_map) {
  // The height is cut toward zero; a value that is no finite number has no label.
  const bool has_n = std::isfinite(delz_ft);
  int n = 0;
  // Limited before the cast, since converting a float outside int's range is undefined in C++.
  if (has_n) n = static_cast<int>(fltlim(delz_ft, -ms_MAX_LABEL_HEIGHT, ms_MAX_LABEL_HEIGHT));
  ms_plot(ico_typ, has_n, n, dx_mtr, dz_mtr, mapx1, mapy1, mapx2, mapy2, map_ran, pix_per_meter,
       psi_map);
}

// (x, y) is the lower left corner of the first glyph. row picks a font row on the sheet and has no
// effect on the strip.
void HS_plot_str(float x, float y, const char* input, float row) {
  if (input == nullptr) return;
  const bool supp = ins_type == ms_SUPP_TYPE;
  for (const char* p = input; *p; ++p) {
    const float g = static_cast<float>(HS_glyph_of(*p));
    if (supp) {
      ms_emit(x, y, g * ms_GLYPH_DT, 0.0f);
      ms_emit(x, y + 12.0f, g * ms_GLYPH_DT, ms_STRIP_GLYPH_T);
      ms_emit(x + 4.0f, y + 12.0f, (g + 1.0f) * ms_GLYPH_DT, ms_STRIP_GLYPH_T);
      ms_emit(x + 4.0f, y, (g + 1.0f) * ms_GLYPH_DT, 0.0f);
    } else {
      // The font lies on its side, so s spans a glyph's height and t its width, with the larger s
      // at the bottom edge. In row 0, 'A' covers s texels 456 to 462 and t texels 44 to 48.
      const float s_lo = ms_FONT_S0 + ms_FONT_DS * row, s_hi = s_lo + ms_FONT_DS;
      const float t_lo = g * ms_GLYPH_DT, t_hi = t_lo + ms_GLYPH_DT;
      ms_emit(x, y, s_hi, t_lo);
      ms_emit(x, y + 6.0f, s_lo, t_lo);
      ms_emit(x + 4.0f, y + 6.0f, s_lo, t_hi);
      ms_emit(x + 4.0f, y, s_hi, t_hi);
    }
    x += 4.0f;
  }
}
