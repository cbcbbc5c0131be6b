// The shell's images: the interface image with the widget art, the glyph sheets and the palette
// swatches; the blank texture; the intro picture; and the Korean glyph sheet. Their checks too.
//
// Index:
//   colours of the interface
//   painters of bars, panels and single elements
//   the interface image
//   blank, intro and the Korean glyph sheet
//   writers (the file table's make functions)
//   verify passes
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <set>
#include <utility>
#include <vector>

#include "core/hl_types.h"
#include "shell/image_files.h"
#include "shell/macibm_init.h"
#include "shell/ogl_text.h"
#include "shell/tex_scale.h"
#include "shell/ui_texels.h"
#include "tools/datagen/datagen.h"
#include "tools/datagen/pixel_font.h"

namespace {

// ---- colours of the interface ----------------------------------------------------------------

struct swatch_color_struct {
  int color;
  rgba_struct rgba;
};

// The interface colours (palette entries 28..41 read back from the swatches).
const swatch_color_struct kSwatchColors[] = {
    {UI_COL_BORDER, RGBA(46, 54, 68)},        {UI_COL_RULE_DARK, RGBA(122, 126, 136)},
    {UI_COL_HILITE, RGBA(70, 122, 212)},      {UI_COL_RULE_LIGHT, RGBA(252, 252, 253)},
    {UI_COL_MENU_TEXT, RGBA(16, 18, 26)},     {UI_COL_TITLE, RGBA(250, 250, 246)},
    {UI_COL_TAB_SEL, RGBA(12, 16, 28)},       {UI_COL_TAB_UNSEL, RGBA(22, 26, 36)},
    {UI_COL_LABEL, RGBA(16, 18, 26)},         {UI_COL_VALUE, RGBA(12, 38, 104)},
    {UI_COL_TEXT_OTHER, RGBA(92, 44, 20)},    {UI_COL_TEXT_DARK, RGBA(255, 236, 168)},
    {UI_COL_TEXT_OTHER2, RGBA(28, 84, 44)},
};

// Faces of the art.
const rgba_struct kOutline = RGBA(36, 40, 50);
const rgba_struct kShadow = RGBA(0, 0, 0, 90);
const rgba_struct kLight = RGBA(255, 255, 255);
const rgba_struct kFaceLight = RGBA(226, 229, 235);     // panels 11..13, buttons, tabs
const rgba_struct kFaceLightLow = RGBA(196, 200, 208);
const rgba_struct kFaceSub = RGBA(212, 216, 224);       // sub-panel 13
const rgba_struct kFacePlain = RGBA(218, 221, 228);     // panel 12
const rgba_struct kFaceDark = RGBA(26, 30, 40);         // panel 15
const rgba_struct kFaceTooltip = RGBA(36, 40, 54);      // panel 14
const rgba_struct kTitleBar = RGBA(38, 62, 112);
const rgba_struct kTitleBarLight = RGBA(62, 94, 156);
const rgba_struct kMenuBarTop = RGBA(236, 238, 242);
const rgba_struct kMenuBarLow = RGBA(200, 205, 214);
const rgba_struct kFieldFace = RGBA(250, 250, 246);
const rgba_struct kTabUnsel = RGBA(164, 170, 182);
const rgba_struct kFill = RGBA(92, 168, 238);
const rgba_struct kFillLow = RGBA(44, 110, 196);
const rgba_struct kGroove = RGBA(70, 76, 88);
const rgba_struct kMark = RGBA(20, 22, 30);
const rgba_struct kClear = RGBA(0, 0, 0, 0);

raster_rect_struct rect_of(const ui_texel_rect_struct& r) { return {r.s0, r.t0, r.s1, r.t1}; }

// A region clipped to the image: rows at or past 512 belong to the texel they wrap onto, which
// the region sharing it paints.
raster_rect_struct clipped(const ui_texel_rect_struct& r) {
  return {r.s0, r.t0, std::min(r.s1, UI_IMAGE_SIDE), std::min(r.t1, UI_IMAGE_SIDE)};
}

raster_rect_struct inset(const raster_rect_struct& r, int d) {
  return {r.x0 + d, r.y0 + d, r.x1 - d, r.y1 - d};
}

// Clears the corner texels of a rectangle, rounding it by `radius` (1 or 2).
void round_corners(raster_canvas_class* c, const raster_rect_struct& r, int radius) {
  for (int k = 0; k < radius; ++k)
    for (int j = 0; j < radius - k; ++j) {
      c->set(r.x0 + k, r.y0 + j, kClear);
      c->set(r.x1 - 1 - k, r.y0 + j, kClear);
      c->set(r.x0 + k, r.y1 - 1 - j, kClear);
      c->set(r.x1 - 1 - k, r.y1 - 1 - j, kClear);
    }
}

// ---- painters ----------------------------------------------------------------------------------

// A raised bar: outline, a vertical gradient face with a highlight under its top edge, rounded
// ends. `r` is the art's rectangle inside its cell.
void raised_bar(raster_canvas_class* c, const raster_rect_struct& r, rgba_struct low,
                rgba_struct high, rgba_struct outline) {
  c->fill(r, outline);
  c->gradient(inset(r, 1), low, high);
  c->fill({r.x0 + 1, r.y1 - 2, r.x1 - 1, r.y1 - 1}, RASTER_mix(high, kLight, 0.6f));
  round_corners(c, r, 2);
}

// A sunken groove: dark face, light lower edge.
void sunken_bar(raster_canvas_class* c, const raster_rect_struct& r, rgba_struct face) {
  c->fill(r, RASTER_shade(face, 0.7f));
  c->fill(inset(r, 1), face);
  c->fill({r.x0 + 1, r.y0, r.x1 - 1, r.y0 + 1}, RASTER_mix(face, kLight, 0.5f));
  round_corners(c, r, 1);
}

// A panel cell: a drop shadow in the margins, an outlined face with a light inner edge.
void panel(raster_canvas_class* c, const ui_panel_style_struct& p, rgba_struct face,
           rgba_struct edge_light, rgba_struct edge_dark) {
  const int n = p.total_dxy;
  const raster_rect_struct cell{p.s_base, p.t_base, p.s_base + n, p.t_base + n};
  c->fill(cell, kClear);
  const raster_rect_struct f{cell.x0 + p.shadow_dx, cell.y0 + p.shadow_dyb, cell.x1 - p.shadow_dx,
                             cell.y1 - p.shadow_dyt};
  // The shadow falls to the lower right, fading over the margin.
  const int reach = std::min(p.shadow_dx, p.shadow_dyb);
  for (int k = reach; k >= 1; --k) {
    rgba_struct s = kShadow;
    s.a = static_cast<uint8_t>(kShadow.a * (reach - k + 1) / (reach + 1));
    c->fill({f.x0 + k, f.y0 - k, f.x1 + k, f.y1 - k}, s);
  }
  c->fill(f, edge_dark);
  c->fill(inset(f, 1), face);
  c->fill({f.x0 + 1, f.y1 - 2, f.x1 - 1, f.y1 - 1}, edge_light);
  c->fill({f.x0 + 1, f.y0 + 1, f.x0 + 2, f.y1 - 1}, edge_light);
  c->noise(inset(f, 2), static_cast<uint32_t>(p.type * 7919), 2);
}

void triangle_up(raster_canvas_class* c, float cx, float cy, float w, float h, rgba_struct col) {
  c->triangle(cx - w / 2, cy - h / 2, cx + w / 2, cy - h / 2, cx, cy + h / 2, col);
}
void triangle_down(raster_canvas_class* c, float cx, float cy, float w, float h, rgba_struct col) {
  c->triangle(cx - w / 2, cy + h / 2, cx + w / 2, cy + h / 2, cx, cy - h / 2, col);
}
void triangle_right(raster_canvas_class* c, float cx, float cy, float w, float h,
                    rgba_struct col) {
  c->triangle(cx - w / 2, cy - h / 2, cx - w / 2, cy + h / 2, cx + w / 2, cy, col);
}
void triangle_left(raster_canvas_class* c, float cx, float cy, float w, float h, rgba_struct col) {
  c->triangle(cx + w / 2, cy - h / 2, cx + w / 2, cy + h / 2, cx - w / 2, cy, col);
}

float mid_x(const raster_rect_struct& r) { return (r.x0 + r.x1) * 0.5f; }
float mid_y(const raster_rect_struct& r) { return (r.y0 + r.y1) * 0.5f; }

// A check mark inside a rectangle.
void check_mark(raster_canvas_class* c, const raster_rect_struct& r, rgba_struct col) {
  float x = static_cast<float>(r.x0), y = static_cast<float>(r.y0);
  c->thick_line(x + 4.5f, y + 9.0f, x + 7.5f, y + 5.0f, 2.2f, col);
  c->thick_line(x + 7.5f, y + 5.0f, x + 13.5f, y + 13.5f, 2.2f, col);
}

// ---- the glyph sheets of the interface ---------------------------------------------------------

void glyph_cells(raster_canvas_class* c, const ui_texel_rect_struct& area, bool mono) {
  for (int b = 1; b < 256; ++b) {
    int cell = OGL_char_cell(static_cast<char>(b));
    if (cell < 0 || cell >= UI_GLYPH_CELLS) continue;
    int x = area.s0 + (cell % UI_GLYPHS_PER_ROW) * UI_GLYPH_DX;
    int y = area.t0 + (cell / UI_GLYPHS_PER_ROW) * UI_GLYPH_DY;
    PFONT_draw_glyph(c, x, y, static_cast<unsigned char>(b), mono, kLight);
  }
}

// ---- cursors -----------------------------------------------------------------------------------

// A cursor is a list of strokes, drawn twice: a dark outline under a white core, so it reads on
// any ground.
struct stroke_struct {
  float x0, y0, x1, y1;
};

void draw_strokes(raster_canvas_class* c, const std::vector<stroke_struct>& strokes) {
  for (const stroke_struct& s : strokes) c->thick_line(s.x0, s.y0, s.x1, s.y1, 4.0f, kMark);
  for (const stroke_struct& s : strokes) c->thick_line(s.x0, s.y0, s.x1, s.y1, 2.0f, kLight);
}

// A shaft from (x0, y0) to (x1, y1) with a head of two strokes at (x1, y1).
void add_arrow(std::vector<stroke_struct>* s, float x0, float y0, float x1, float y1, float head) {
  float dx = x1 - x0, dy = y1 - y0;
  float len = std::sqrt(dx * dx + dy * dy);
  if (len <= 0.0f) return;
  dx /= len;
  dy /= len;
  s->push_back({x0, y0, x1, y1});
  s->push_back({x1, y1, x1 - dx * head - dy * head, y1 - dy * head + dx * head});
  s->push_back({x1, y1, x1 - dx * head + dy * head, y1 - dy * head - dx * head});
}

// A curved arrow over the top of the cell's centre: clockwise (its head on the right) for an
// increase, counter-clockwise for a decrease; the large knob's arc is wider.
void add_knob(std::vector<stroke_struct>* s, float cx, float cy, bool increase, bool large) {
  const float rad = large ? 11.0f : 7.0f;
  const float pi = 3.14159265f;
  const int steps = 12;
  const float a0 = pi * 0.9f, a1 = pi * 0.1f;
  for (int k = 0; k < steps; ++k) {
    float t0 = a0 + (a1 - a0) * k / steps, t1 = a0 + (a1 - a0) * (k + 1) / steps;
    s->push_back({cx + rad * std::cos(t0), cy + rad * std::sin(t0), cx + rad * std::cos(t1),
                  cy + rad * std::sin(t1)});
  }
  float ta = increase ? a1 : a0;
  float tx = cx + rad * std::cos(ta), ty = cy + rad * std::sin(ta);
  float head = large ? 6.0f : 4.5f;
  float side = increase ? -1.0f : 1.0f;
  s->push_back({tx, ty, tx + side * head, ty});
  s->push_back({tx, ty, tx, ty + head});
}

// An open hand (fingers spread) or a closed one (fingers folded over the palm).
void add_hand(std::vector<stroke_struct>* s, float x, float y, bool closed) {
  const float finger_top = closed ? 19.0f : 25.0f;
  for (float f : {9.0f, 13.0f, 17.0f, 21.0f})
    s->push_back({x + f, y + 13.0f, x + f, y + finger_top});
  s->push_back({x + 5.0f, y + 14.0f, x + 8.0f, y + 10.0f});  // thumb
  for (float py = 6.0f; py <= 13.0f; py += 1.5f)
    s->push_back({x + 9.0f, y + py, x + 21.0f, y + py});
}

void paint_cursor(raster_canvas_class* c, int type, const raster_rect_struct& r, bool dragging) {
  const float cx = mid_x(r), cy = mid_y(r);
  std::vector<stroke_struct> s;
  switch (type) {
    case 2: add_knob(&s, cx, cy - 3, false, false); break;
    case 3: add_knob(&s, cx, cy - 3, true, false); break;
    case 4: add_knob(&s, cx, cy - 5, false, true); break;
    case 5: add_knob(&s, cx, cy - 5, true, true); break;
    case 6: add_arrow(&s, cx, cy + 10, cx, cy - 10, 6); break;
    case 7: add_arrow(&s, cx, cy - 10, cx, cy + 10, 6); break;
    case 8: add_arrow(&s, cx + 10, cy, cx - 10, cy, 6); break;
    case 9: add_arrow(&s, cx - 10, cy, cx + 10, cy, 6); break;
    case 10: add_hand(&s, static_cast<float>(r.x0), static_cast<float>(r.y0), dragging); break;
    case 11: {
      // Four arrows out of the centre; drawn shorter while the grip holds on.
      float reach = dragging ? 8.0f : 11.0f;
      add_arrow(&s, cx, cy, cx + reach, cy, 4);
      add_arrow(&s, cx, cy, cx - reach, cy, 4);
      add_arrow(&s, cx, cy, cx, cy + reach, 4);
      add_arrow(&s, cx, cy, cx, cy - reach, 4);
      break;
    }
    default: break;
  }
  draw_strokes(c, s);
}

// ---- file-list icons ---------------------------------------------------------------------------

void file_icon(raster_canvas_class* c, const raster_rect_struct& r, int file_code) {
  if (file_code == 1) {  // a folder
    c->fill({r.x0, r.y0 + 1, r.x1, r.y1 - 3}, RGBA(224, 176, 60));
    c->fill({r.x0, r.y1 - 3, r.x0 + 5, r.y1 - 1}, RGBA(224, 176, 60));
    c->frame({r.x0, r.y0 + 1, r.x1, r.y1 - 3}, RGBA(120, 86, 20));
    return;
  }
  // A page with a coloured band and the kind's letter.
  struct kind_struct {
    int code;
    char letter;
    rgba_struct color;
  };
  static const kind_struct kinds[] = {
      {2, 'A', RGBA(60, 110, 200)}, {3, 'F', RGBA(40, 150, 110)}, {18, 'E', RGBA(110, 140, 60)},
      {4, 'W', RGBA(180, 60, 50)},  {8, 'S', RGBA(130, 80, 170)}, {9, 'M', RGBA(200, 110, 40)},
      {11, 'P', RGBA(50, 140, 170)}, {5, 'O', RGBA(120, 120, 130)}};
  rgba_struct band = RGBA(120, 120, 130);
  char letter = '?';
  for (const kind_struct& k : kinds)
    if (k.code == file_code) {
      band = k.color;
      letter = k.letter;
    }
  c->fill({r.x0 + 1, r.y0, r.x1 - 1, r.y1}, RGBA(248, 248, 248));
  c->frame({r.x0 + 1, r.y0, r.x1 - 1, r.y1}, RGBA(90, 94, 104));
  c->fill({r.x0 + 2, r.y1 - 4, r.x1 - 2, r.y1 - 1}, band);
  c->set(r.x1 - 2, r.y1 - 1, kClear);
  PFONT_draw_glyph(c, r.x0 + 4, r.y0 - 2, static_cast<unsigned char>(letter), true, band);
}

// ---- map icons -----------------------------------------------------------------------------------

// The map's pictures: simple white symbols on transparent texels, tinted by the icon colour.
void paint_map_icons(raster_canvas_class* c) {
  const rgba_struct w = kLight;
  auto centre = [](const ui_texel_rect_struct& r) {
    return std::pair<float, float>{UI_rect_sc(r), UI_rect_tc(r)};
  };
  {  // airport: a runway cross in a ring
    auto [x, y] = centre(UI_MAP_AIRPORT);
    c->ring(x, y, 6.5f, 5.0f, w);
    c->thick_line(x - 5.0f, y - 5.0f, x + 5.0f, y + 5.0f, 2.0f, w);
    c->thick_line(x - 5.0f, y + 5.0f, x + 5.0f, y - 5.0f, 2.0f, w);
  }
  {  // NDB: a dotted ring around a dot
    auto [x, y] = centre(UI_MAP_NDB);
    c->disc(x, y, 1.8f, w);
    for (int k = 0; k < 12; ++k) {
      const float a = float(k) * float(M_PI) / 6.0f;
      c->disc(x + 5.5f * std::cos(a), y + 5.5f * std::sin(a), 0.9f, w);
    }
  }
  {  // small VOR: a hexagon
    auto [x, y] = centre(UI_MAP_VOR_SMALL);
    for (int k = 0; k < 6; ++k) {
      const float a0 = float(k) * float(M_PI) / 3.0f, a1 = a0 + float(M_PI) / 3.0f;
      c->thick_line(x + 6.0f * std::cos(a0), y + 6.0f * std::sin(a0), x + 6.0f * std::cos(a1),
                    y + 6.0f * std::sin(a1), 1.5f, w);
    }
    c->disc(x, y, 1.2f, w);
  }
  {  // glide slope: a wedge
    auto [x, y] = centre(UI_MAP_GLIDE_SLOPE);
    c->triangle(x - 7.0f, y - 5.0f, x + 6.0f, y - 5.0f, x + 6.0f, y + 6.0f, w);
  }
  {  // marker beacon: an ellipse outline
    auto [x, y] = centre(UI_MAP_MARKER);
    for (int k = 0; k < 24; ++k) {
      const float a0 = float(k) * float(M_PI) / 12.0f, a1 = a0 + float(M_PI) / 12.0f;
      c->thick_line(x + 6.0f * std::cos(a0), y + 3.5f * std::sin(a0), x + 6.0f * std::cos(a1),
                    y + 3.5f * std::sin(a1), 1.5f, w);
    }
    c->disc(x, y, 1.2f, w);
  }
  {  // fix: a triangle
    auto [x, y] = centre(UI_MAP_FIX);
    c->triangle(x - 6.0f, y - 5.0f, x + 6.0f, y - 5.0f, x, y + 6.0f, w);
  }
  {  // DME: a square outline with a dot
    raster_rect_struct r = inset(rect_of(UI_MAP_DME), 2);
    c->frame(r, w, 2);
    c->disc(mid_x(r), mid_y(r), 1.2f, w);
  }
  {  // oil rig: a square deck with a derrick
    auto [x, y] = centre(UI_MAP_OIL_RIG);
    c->frame({int(x) - 5, int(y) - 5, int(x) + 5, int(y) + 5}, w, 2);
    c->triangle(x - 3.0f, y - 3.0f, x + 3.0f, y - 3.0f, x, y + 4.0f, w);
  }
  {  // oil platform: a filled deck with its legs
    auto [x, y] = centre(UI_MAP_PLATFORM);
    c->fill({int(x) - 4, int(y) - 4, int(x) + 4, int(y) + 4}, w);
    for (int k = 0; k < 4; ++k)
      c->disc(x + (k % 2 ? 5.5f : -5.5f), y + (k / 2 ? 5.5f : -5.5f), 1.2f, w);
  }
  {  // the big VOR rose: a ring with 36 ticks, the long ones every 30 degrees, and an N mark
    auto [x, y] = centre(UI_MAP_VOR_ROSE);
    c->ring(x, y, 34.0f, 32.5f, w);
    for (int k = 0; k < 36; ++k) {
      const float a = float(k) * float(M_PI) / 18.0f;
      const float in = k % 3 == 0 ? 26.0f : 29.5f;
      c->thick_line(x + in * std::sin(a), y + in * std::cos(a), x + 33.0f * std::sin(a),
                    y + 33.0f * std::cos(a), 1.2f, w);
    }
    // The N at the top, inside the ring.
    c->thick_line(x - 3.0f, y + 17.0f, x - 3.0f, y + 24.0f, 1.2f, w);
    c->thick_line(x - 3.0f, y + 24.0f, x + 3.0f, y + 17.0f, 1.2f, w);
    c->thick_line(x + 3.0f, y + 17.0f, x + 3.0f, y + 24.0f, 1.2f, w);
    c->disc(x, y, 1.5f, w);
  }
  {  // start location: a flag on its pole (the editor's aircraft cell lies within it)
    const raster_rect_struct r = rect_of(UI_MAP_START);
    c->fill({r.x0 + 3, r.y0 + 1, r.x0 + 5, r.y1 - 1}, w);
    c->triangle(float(r.x0 + 5), float(r.y1 - 3), float(r.x0 + 5), float(r.y0 + 7),
                float(r.x1 - 1), 0.5f * float(r.y0 + r.y1), w);
  }
  for (const ui_texel_rect_struct& ship : {UI_MAP_CARRIER, UI_MAP_FRIGATE}) {
    // A hull seen from above: pointed bow up, square stern, an island on the carrier's side.
    const raster_rect_struct r = rect_of(ship);
    const float x0 = float(r.x0) + 1.5f, x1 = float(r.x1) - 1.5f, xm = 0.5f * (x0 + x1);
    c->fill({r.x0 + 2, r.y0 + 1, r.x1 - 2, r.y1 - 12}, w);
    c->triangle(x0 + 0.5f, float(r.y1 - 12), x1 - 0.5f, float(r.y1 - 12), xm, float(r.y1 - 1), w);
    if (ship.s0 == UI_MAP_CARRIER.s0)
      c->fill({r.x1 - 5, r.y0 + 18, r.x1 - 3, r.y0 + 28}, kClear);
  }
}

}  // namespace

// ---- the interface image -----------------------------------------------------------------------

rgba_struct DATAGEN_interface_color(int color) {
  for (const swatch_color_struct& s : kSwatchColors)
    if (s.color == color) return s.rgba;
  return RGBA(0, 0, 0);
}

raster_canvas_class DATAGEN_paint_interface() {
  raster_canvas_class c(UI_IMAGE_SIDE, UI_IMAGE_SIDE, kClear);

  // Glyphs: white on transparent, tinted by the text colour when drawn.
  glyph_cells(&c, UI_GLYPHS_PROP, false);
  glyph_cells(&c, UI_GLYPHS_MONO, true);

  // Bars. Painted inside the image only: the top row of styles 0, 1 and 10 wraps onto row 0,
  // which the glyph cells and the tall bar own.
  for (const ui_bar_style_struct& b : UI_BAR_STYLES) {
    raster_rect_struct r = clipped(UI_bar_rect(b));
    switch (b.type) {
      case UI_BAR_MENU:
        c.gradient(r, kMenuBarLow, kMenuBarTop);
        c.fill({r.x0, r.y0, r.x1, r.y0 + 1}, kOutline);
        c.fill({r.x0, r.y1 - 1, r.x1, r.y1}, kLight);
        break;
      case UI_BAR_WINDOW:
        c.gradient(r, RGBA(150, 160, 178), RGBA(204, 210, 222));
        c.fill({r.x0, r.y0, r.x1, r.y0 + 1}, kOutline);
        c.fill({r.x0, r.y1 - 1, r.x1, r.y1}, RGBA(236, 238, 244));
        break;
      case UI_BAR_BUTTON:
        raised_bar(&c, inset(r, 1), kFaceLightLow, kFaceLight, kOutline);
        break;
      case UI_BAR_BUTTON_DOWN:
        raised_bar(&c, inset(r, 1), RGBA(176, 182, 194), RGBA(150, 156, 170), kOutline);
        break;
      case UI_BAR_SMALL:
        sunken_bar(&c, {r.x0, r.y0 + 2, r.x1, r.y1 - 2}, kGroove);
        break;
      case UI_BAR_SMALL_FILL:
        // No outline on the upper-left: those texels are also the value-field arrow's.
        c.gradient({r.x0, r.y0 + 2, r.x1, r.y1}, kFillLow, kFill);
        c.fill({r.x0, r.y0 + 2, r.x1, r.y0 + 3}, RASTER_shade(kFillLow, 0.7f));
        break;
      case UI_BAR_SLIDER: {
        int cy = (r.y0 + r.y1) / 2;
        sunken_bar(&c, {r.x0 + 2, cy - 3, r.x1 - 2, cy + 3}, kGroove);
        break;
      }
      case UI_BAR_SLIDER_FILL:
        c.gradient({r.x0, r.y0 + 4, r.x1, r.y1 - 4}, RGBA(214, 214, 214), kLight);
        break;
      case UI_BAR_VALUE: {
        raster_rect_struct f{r.x0 + b.shadow_dx, r.y0 + 2, r.x1 - b.shadow_dx, r.y1 - 2};
        c.fill(f, kFieldFace);
        c.bevel(f, RGBA(120, 126, 138), RGBA(236, 238, 242));  // sunken: dark on top
        break;
      }
      case UI_BAR_POPUP: {
        raster_rect_struct f{r.x0 + b.shadow_dx, r.y0 + 1, r.x1 - b.shadow_dx, r.y1};
        raised_bar(&c, f, kFaceLightLow, kFaceLight, kOutline);
        float ax = static_cast<float>(r.x1 - b.dx_border / 2);
        triangle_down(&c, ax, mid_y(f), 9.0f, 6.0f, kMark);
        break;
      }
      case UI_BAR_TALL:
        // Its bottom row is also the pop-up button's top row: an edge for both.
        raised_bar(&c, r, RGBA(170, 178, 192), RGBA(222, 226, 234), kOutline);
        c.fill({r.x0, r.y0, r.x1, r.y0 + 1}, kOutline);
        break;
      default:
        break;
    }
  }

  // The vertical track: a groove along y, round at both ends.
  {
    raster_rect_struct r = rect_of(UI_VERT_TRACK);
    int cx = (r.x0 + r.x1) / 2;
    sunken_bar(&c, {cx - 3, r.y0 + 4, cx + 3, r.y1 - 4}, kGroove);
  }

  // Panels.
  for (const ui_panel_style_struct& p : UI_PANEL_STYLES) {
    switch (p.type) {
      case UI_PANEL_TITLED: {
        panel(&c, p, kFaceLight, kLight, kOutline);
        // The title bar: the top 22 texels of the face, where the title is written.
        int top = p.t_base + p.total_dxy - p.shadow_dyt - 1;
        c.gradient({p.s_base + p.shadow_dx + 1, top - 22, p.s_base + p.total_dxy - p.shadow_dx - 1,
                    top},
                   kTitleBar, kTitleBarLight);
        break;
      }
      case UI_PANEL_PLAIN: panel(&c, p, kFacePlain, kLight, kOutline); break;
      case UI_PANEL_SUB: panel(&c, p, kFaceSub, kLight, RGBA(120, 126, 140)); break;
      case UI_PANEL_TOOLTIP: panel(&c, p, kFaceTooltip, RGBA(90, 98, 118), kMark); break;
      case UI_PANEL_DARK: panel(&c, p, kFaceDark, RGBA(70, 78, 96), kMark); break;
      case UI_PANEL_LIST:
        panel(&c, p, RGBA(244, 245, 248), RGBA(150, 156, 168), RGBA(96, 100, 112));
        break;
      case UI_PANEL_PULLDOWN: panel(&c, p, RGBA(238, 240, 244), kLight, kOutline); break;
      case UI_PANEL_SMALL: panel(&c, p, kFaceSub, kLight, kOutline); break;
      default: break;
    }
  }

  // Close boxes: a small button with a cross.
  for (int pressed = 0; pressed < 2; ++pressed) {
    raster_rect_struct r = inset(rect_of(pressed ? UI_CLOSE_BOX_DOWN : UI_CLOSE_BOX), 1);
    raised_bar(&c, r, pressed ? RGBA(150, 60, 50) : RGBA(196, 84, 70),
               pressed ? RGBA(130, 50, 42) : RGBA(232, 120, 104), kOutline);
    c.thick_line(r.x0 + 4.5f, r.y0 + 4.5f, r.x1 - 4.5f, r.y1 - 4.5f, 2.0f, kLight);
    c.thick_line(r.x0 + 4.5f, r.y1 - 4.5f, r.x1 - 4.5f, r.y0 + 4.5f, 2.0f, kLight);
  }

  // Check box: a white box; its "on" element is only the mark, drawn over the box.
  {
    raster_rect_struct r = inset(rect_of(UI_CHECK_BOX), 2);
    c.fill(r, kFieldFace);
    c.bevel(r, RGBA(100, 106, 120), RGBA(220, 224, 232), 1);
    c.frame(inset(r, -1), RGBA(60, 64, 76));
    check_mark(&c, rect_of(UI_CHECK_BOX_ON), kMark);
  }

  // Menu check marks: a faint box when off, a mark when on.
  c.frame(inset(rect_of(UI_MENU_CHECK_OFF), 5), RGBA(150, 156, 168));
  check_mark(&c, rect_of(UI_MENU_CHECK_ON), kMark);

  // The submenu arrow.
  {
    raster_rect_struct r = rect_of(UI_SUBMENU_ARROW);
    triangle_right(&c, mid_x(r), mid_y(r), 6.0f, 9.0f, kMark);
  }

  // Radio button: a white disc; its "on" element is a dot.
  {
    raster_rect_struct r = rect_of(UI_RADIO);
    c.disc(mid_x(r), mid_y(r), 7.5f, RGBA(60, 64, 76));
    c.disc(mid_x(r), mid_y(r), 6.5f, kFieldFace);
    raster_rect_struct on = rect_of(UI_RADIO_ON);
    c.disc(mid_x(on), mid_y(on), 3.5f, kMark);
  }

  // Scroll bar: arrows as buttons; the thumb light, since it is tinted while dragged.
  {
    raster_rect_struct up = inset(rect_of(UI_SCROLL_UP), 1);
    raised_bar(&c, up, kFaceLightLow, kFaceLight, kOutline);
    triangle_up(&c, mid_x(up), mid_y(up), 9.0f, 6.0f, kMark);
    raster_rect_struct down = inset(rect_of(UI_SCROLL_DOWN), 1);
    raised_bar(&c, down, kFaceLightLow, kFaceLight, kOutline);
    triangle_down(&c, mid_x(down), mid_y(down), 9.0f, 6.0f, kMark);
    raster_rect_struct thumb = inset(rect_of(UI_SCROLL_THUMB), 1);
    raised_bar(&c, thumb, RGBA(224, 226, 230), kLight, RGBA(90, 96, 110));
    for (int k = -1; k <= 1; ++k) {
      int y = static_cast<int>(mid_y(thumb)) + 3 * k;
      c.fill({thumb.x0 + 4, y, thumb.x1 - 4, y + 1}, RGBA(130, 136, 150));
    }
  }

  // Horizontal slider thumb: a raised knob pointing down onto the track.
  {
    raster_rect_struct r = rect_of(UI_SLIDER_THUMB);
    raised_bar(&c, {r.x0 + 2, r.y0 + 7, r.x1 - 2, r.y1 - 1}, kFaceLightLow, kFaceLight, kOutline);
    c.triangle(r.x0 + 2.0f, r.y0 + 7.5f, r.x1 - 2.0f, r.y0 + 7.5f, mid_x(r), r.y0 + 1.0f, kOutline);
    c.triangle(r.x0 + 4.0f, r.y0 + 8.0f, r.x1 - 4.0f, r.y0 + 8.0f, mid_x(r), r.y0 + 3.0f,
               kFaceLightLow);
  }

  // Tabs: the selected one light and open at the bottom, the others darker.
  for (int sel = 0; sel < 2; ++sel) {
    raster_rect_struct r = rect_of(sel ? UI_TAB_SEL : UI_TAB_UNSEL);
    raster_rect_struct f{r.x0 + 1, r.y0, r.x1 - 1, r.y1 - 1};
    rgba_struct face = sel ? kFaceLight : kTabUnsel;
    c.fill(f, kOutline);
    c.gradient({f.x0 + 1, f.y0 + (sel ? 0 : 1), f.x1 - 1, f.y1 - 1}, RASTER_shade(face, 0.94f),
               face);
    c.fill({f.x0 + 1, f.y1 - 2, f.x1 - 1, f.y1 - 1}, RASTER_mix(face, kLight, 0.6f));
    round_corners(&c, {f.x0, f.y1 - 3, f.x1, f.y1}, 2);
  }

  // The map's pan disc with its four arrows, and the zoom buttons.
  {
    raster_rect_struct r = rect_of(UI_PAN_DISC);
    float cx = mid_x(r), cy = mid_y(r);
    c.disc(cx, cy, 27.5f, kOutline);
    c.disc(cx, cy, 26.5f, RGBA(200, 206, 218));
    c.disc(cx, cy, 9.0f, RGBA(150, 158, 174));
    triangle_up(&c, cx, cy + 18, 10, 8, kMark);
    triangle_down(&c, cx, cy - 18, 10, 8, kMark);
    triangle_left(&c, cx - 18, cy, 8, 10, kMark);
    triangle_right(&c, cx + 18, cy, 8, 10, kMark);
    for (int in = 0; in < 2; ++in) {
      raster_rect_struct z = inset(rect_of(in ? UI_ZOOM_IN : UI_ZOOM_OUT), 1);
      raised_bar(&c, z, kFaceLightLow, kFaceLight, kOutline);
      float zx = mid_x(z), zy = mid_y(z);
      c.fill({static_cast<int>(zx) - 4, static_cast<int>(zy) - 1, static_cast<int>(zx) + 5,
              static_cast<int>(zy) + 1},
             kMark);
      if (in)
        c.fill({static_cast<int>(zx) - 1, static_cast<int>(zy) - 4, static_cast<int>(zx) + 2,
                static_cast<int>(zy) + 4},
               kMark);
    }
  }

  // Value-field arrows, in the colours of the progress fill: the decrement arrow's lower right
  // is the fill bar's upper-left cap, so its own texels continue that cap's rows.
  {
    raster_rect_struct dec = rect_of(UI_VALUE_DEC);
    raster_rect_struct inc = rect_of(UI_VALUE_INC);
    const ui_bar_style_struct* fill = UI_bar_style(UI_BAR_SMALL_FILL);
    for (int y = dec.y0; y < dec.y1; ++y)
      for (int x = dec.x0; x < fill->s_base; ++x) {
        rgba_struct row = c.get(fill->s_base, std::min(y, fill->t_base + fill->dy_tex - 1));
        c.set(x, y, y < fill->t_base + fill->dy_tex ? row : RASTER_mix(kFillLow, kFill, 0.8f));
      }
    for (int y = fill->t_base + fill->dy_tex; y < dec.y1; ++y)
      for (int x = fill->s_base; x < dec.x1; ++x) c.set(x, y, RASTER_mix(kFillLow, kFill, 0.8f));
    triangle_down(&c, mid_x(dec), dec.y1 - 5.0f, 9.0f, 6.0f, kMark);
    c.gradient(inc, kFillLow, kFill);
    triangle_up(&c, mid_x(inc), mid_y(inc), 9.0f, 6.0f, kMark);
  }

  // The file selector's folder button.
  {
    raster_rect_struct r = inset(rect_of(UI_FOLDER_BUTTON), 1);
    raised_bar(&c, r, kFaceLightLow, kFaceLight, kOutline);
    file_icon(&c, {r.x0 + 6, r.y0 + 6, r.x0 + 18, r.y0 + 18}, 1);
  }

  for (int k = 0; k < UI_FILE_ICONS; ++k)
    file_icon(&c, rect_of(UI_file_icon_rect(k)), UI_FILE_ICON_CODES[k]);

  // The panel editor palette's icons: small buttons, the pressed or set state darker.
  {
    auto button = [&c](const ui_texel_rect_struct& cell, bool down) {
      raster_rect_struct r = inset(rect_of(cell), 1);
      if (down)
        raised_bar(&c, r, RGBA(150, 156, 170), RGBA(176, 182, 194), kOutline);
      else
        raised_bar(&c, r, kFaceLightLow, kFaceLight, kOutline);
      return r;
    };
    // Fold: folded shows an arrow that opens the palette, open one that folds it away.
    raster_rect_struct r = button(UI_PALETTE_FOLD_OFF, false);
    triangle_down(&c, mid_x(r), mid_y(r), 9.0f, 6.0f, kMark);
    r = button(UI_PALETTE_FOLD_ON, true);
    triangle_up(&c, mid_x(r), mid_y(r), 9.0f, 6.0f, kMark);
    // The panel background: an empty frame while hidden, a filled board while shown.
    r = button(UI_PALETTE_PANEL_OFF, false);
    c.frame({r.x0 + 3, r.y0 + 4, r.x1 - 3, r.y1 - 4}, kMark);
    r = button(UI_PALETTE_PANEL_ON, true);
    c.fill({r.x0 + 3, r.y0 + 4, r.x1 - 3, r.y1 - 4}, RGBA(60, 66, 80));
    c.disc(mid_x(r) - 2.5f, mid_y(r), 2.0f, kLight);
    c.disc(mid_x(r) + 2.5f, mid_y(r), 2.0f, kLight);
    // Up one folder: a folder under an arrow; pressed darker; greyed at the root.
    for (int k = 0; k < 3; ++k) {
      const ui_texel_rect_struct& cell =
          k == 0 ? UI_PALETTE_UP : k == 1 ? UI_PALETTE_UP_DOWN : UI_PALETTE_UP_INERT;
      r = button(cell, k == 1);
      if (k == 2) {
        c.fill({r.x0 + 3, r.y0 + 3, r.x1 - 3, r.y1 - 9}, RGBA(170, 174, 184));
        triangle_up(&c, mid_x(r), r.y1 - 5.0f, 7.0f, 4.0f, RGBA(150, 154, 164));
      } else {
        file_icon(&c, {r.x0 + 2, r.y0 + 1, r.x1 - 2, r.y1 - 6}, 1);
        triangle_up(&c, mid_x(r), r.y1 - 4.0f, 7.0f, 4.0f, kMark);
      }
    }
  }

  for (const ui_cursor_cell_struct& cur : UI_CURSOR_CELLS) {
    paint_cursor(&c, cur.cursor_type, rect_of(UI_cursor_rect(cur.i, cur.j)), false);
    if (cur.drag_i != cur.i || cur.drag_j != cur.j)
      paint_cursor(&c, cur.cursor_type, rect_of(UI_cursor_rect(cur.drag_i, cur.drag_j)), true);
  }

  paint_map_icons(&c);

  // Swatches last: single opaque texels.
  for (const ui_swatch_struct& s : UI_SWATCHES) c.set(s.s, s.t, DATAGEN_interface_color(s.color));
  return c;
}

// ---- blank, intro and the Korean sheet ---------------------------------------------------------

// A convex polygon of the aircraft drawing, in its own units, turned and placed on the canvas.
struct placed_shape_struct {
  float cx, cy, scale, cos_a, sin_a;
  void point(float x, float y, float* px, float* py) const {
    *px = cx + scale * (x * cos_a - y * sin_a);
    *py = cy + scale * (x * sin_a + y * cos_a);
  }
  void quad(raster_canvas_class* c, const float (&p)[8], rgba_struct col, bool mirror) const {
    float q[8];
    for (int k = 0; k < 4; ++k)
      point(p[2 * k], mirror ? -p[2 * k + 1] : p[2 * k + 1], &q[2 * k], &q[2 * k + 1]);
    c->triangle(q[0], q[1], q[2], q[3], q[4], q[5], col);
    c->triangle(q[0], q[1], q[4], q[5], q[6], q[7], col);
  }
};

raster_canvas_class DATAGEN_paint_intro() {
  const int side = 1024, horizon = 300;
  raster_canvas_class c(side, side, RGBA(0, 0, 0));
  // The logical screen shows rows 0..767; the sky runs on above so nothing ends at the edge.
  c.gradient({0, horizon, side, side}, RGBA(246, 196, 140), RGBA(36, 64, 136));
  c.gradient({0, 0, side, horizon}, RGBA(38, 74, 42), RGBA(98, 130, 72));
  c.disc(790.0f, 390.0f, 64.0f, RGBA(255, 236, 190, 50));
  c.disc(790.0f, 390.0f, 42.0f, RGBA(255, 238, 200));

  // Two mountain ranges, each a random walk of its slope, the nearer one darker.
  for (int range = 0; range < 2; ++range) {
    raster_random_class rnd(1000u + static_cast<uint32_t>(range));
    const float lo = range == 0 ? 340.0f : 310.0f, hi = range == 0 ? 440.0f : 380.0f;
    float h = (lo + hi) * 0.5f, slope = 0.0f;
    const rgba_struct col = range == 0 ? RGBA(112, 118, 156) : RGBA(72, 86, 98);
    for (int x = 0; x < side; ++x) {
      slope = std::clamp(slope + (rnd.next() % 5 - 2) * 0.12f, -1.3f, 1.3f);
      h += slope;
      if (h < lo || h > hi) slope = -slope * 0.5f;
      h = std::clamp(h, lo, hi);
      c.fill({x, horizon, x + 1, static_cast<int>(h)}, col);
    }
  }
  c.noise({0, 0, side, horizon}, 77u, 5);

  // A runway in perspective towards the horizon, with its centre line.
  const float rw_x = 512.0f, rw_half = 150.0f;
  auto half_width = [&](float y) { return rw_half * (1.0f - y / horizon); };
  c.triangle(rw_x - rw_half, 0.0f, rw_x + rw_half, 0.0f, rw_x, static_cast<float>(horizon),
             RGBA(72, 74, 80));
  for (int k = 0; k < 7; ++k) {
    float y0 = 12.0f + k * 38.0f, y1 = y0 + 22.0f * (1.0f - y0 / horizon);
    float w0 = 0.035f * half_width(y0), w1 = 0.035f * half_width(y1);
    c.triangle(rw_x - w0, y0, rw_x + w0, y0, rw_x + w1, y1, RGBA(236, 236, 230));
    c.triangle(rw_x - w0, y0, rw_x + w1, y1, rw_x - w1, y1, RGBA(236, 236, 230));
  }

  // An aircraft climbing away, seen from below: fuselage, swept wings, tailplane.
  const float angle = 0.44f;
  const placed_shape_struct plane{640.0f, 470.0f, 1.8f, std::cos(angle), std::sin(angle)};
  const rgba_struct body = RGBA(238, 240, 244), wing = RGBA(212, 216, 226),
                    trim = RGBA(186, 40, 40);
  const float wing_shape[8] = {14, 4, -8, 4, -26, 70, -14, 70};
  const float tail_shape[8] = {-38, 3, -50, 3, -58, 26, -50, 26};
  for (bool mirror : {false, true}) {
    plane.quad(&c, wing_shape, wing, mirror);
    plane.quad(&c, tail_shape, wing, mirror);
  }
  float x0, y0, x1, y1;
  plane.point(-56, 0, &x0, &y0);
  plane.point(58, 0, &x1, &y1);
  c.thick_line(x0, y0, x1, y1, 12.0f * plane.scale, body);
  plane.point(-50, 0, &x0, &y0);
  plane.point(50, 0, &x1, &y1);
  c.thick_line(x0, y0, x1, y1, 2.5f, trim);

  // The title, centred on the logical screen's width.
  const std::string title = "Corvessa";
  const int scale = 10;
  int w = PFONT_text_dx(title) * scale;
  PFONT_draw_text(&c, (side - w) / 2 + 4, 640 - 4, title, RGBA(20, 30, 60, 160), scale);
  PFONT_draw_text(&c, (side - w) / 2, 640, title, RGBA(255, 255, 255), scale);
  const std::string sub = "flight simulation";
  int sw = PFONT_text_dx(sub) * 3;
  PFONT_draw_text(&c, (side - sw) / 2, 596, sub, RGBA(255, 248, 230), 3);
  return c;
}

raster_canvas_class DATAGEN_paint_glyph_sheet() {
  const int side = 512;
  raster_canvas_class c(side, side, kClear);
  for (int b = 32; b < 127; ++b) {
    const int n = b + DATAGEN_GLYPH_BASE;
    const int col = n % DATAGEN_SHEET_CELLS_PER_ROW, row = n / DATAGEN_SHEET_CELLS_PER_ROW;
    // 40 cells of 13 pass the sheet's 512 columns: a last-column cell samples columns 507..511
    // and then 0..7 again, the first 8 columns of the first-column cell of its row. Those two
    // glyphs share the cell's other columns with each other, so each keeps to its own: the
    // last-column glyph to 507..511, the first-column glyph to 8..12, both of the 5-texel
    // mono-spaced set. Every other glyph starts two texels into its cell.
    const bool last = col == DATAGEN_SHEET_CELLS_PER_ROW - 1, first = col == 0;
    const int x_in = last ? 0 : first ? 8 : 2;
    raster_canvas_class cell(DATAGEN_SHEET_CELL, DATAGEN_SHEET_CELL, kClear);
    if (!PFONT_draw_glyph(&cell, x_in, 1, static_cast<unsigned char>(b), first || last, kLight))
      continue;
    for (int y = 0; y < DATAGEN_SHEET_CELL; ++y)
      for (int x = 0; x < DATAGEN_SHEET_CELL; ++x) {
        rgba_struct t = cell.get(x, y);
        if (t.a)
          c.set((col * DATAGEN_SHEET_CELL + x) % side, (row * DATAGEN_SHEET_CELL + y) % side, t);
      }
  }
  return c;
}

// ---- writers -----------------------------------------------------------------------------------

std::string DATAGEN_make_interface(const std::string& tree, const datagen_file_struct& file) {
  return RASTER_write_png(DATAGEN_paint_interface(), DATAGEN_tree_path(tree, file.path));
}

std::string DATAGEN_make_blank(const std::string& tree, const datagen_file_struct& file) {
  return RASTER_write_png(raster_canvas_class(8, 8, RGBA(255, 255, 255)),
                          DATAGEN_tree_path(tree, file.path));
}

std::string DATAGEN_make_intro(const std::string& tree, const datagen_file_struct& file) {
  return RASTER_write_png(DATAGEN_paint_intro(), DATAGEN_tree_path(tree, file.path));
}

std::string DATAGEN_make_glyph_sheet(const std::string& tree, const datagen_file_struct& file) {
  return RASTER_write_png(DATAGEN_paint_glyph_sheet(), DATAGEN_tree_path(tree, file.path));
}

// ---- verify ------------------------------------------------------------------------------------

std::string DATAGEN_read_image(const std::string& path, raster_canvas_class* canvas) {
  if (!scratch_array) MACIBM_align_image_areas();
  unsigned char bytes = 4;
  int dx_vis = 0, dy_vis = 0, dx_tot = 0, dy_tot = 0;
  if (!load_png_into_scratch(path, 0, LOAD_CANVAS, bytes, 0, &dx_vis, &dy_vis, &dx_tot, &dy_tot))
    return "unreadable image";
  if (bytes != 4) return "not an RGBA image";
  // A canvas load keeps rows 1024 texels apart.
  *canvas = raster_canvas_class(dx_vis, dy_vis);
  for (int y = 0; y < dy_vis; ++y)
    for (int x = 0; x < dx_vis; ++x) {
      const unsigned char* p = scratch_array + (static_cast<size_t>(y) * 1024 + x) * 4;
      canvas->set(x, y, rgba_struct{p[0], p[1], p[2], p[3]});
    }
  return "";
}

namespace {

bool cell_has_ink(const raster_canvas_class& c, int x0, int y0, int dx, int dy) {
  for (int y = y0; y < y0 + dy; ++y)
    for (int x = x0; x < x0 + dx; ++x)
      if (c.get(x % c.width(), y % c.height()).a) return true;
  return false;
}

// The colour type and depth from the file's header: the shell's sheets must be 8-bit RGBA.
std::string rgba_header_fault(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  unsigned char head[26] = {};
  if (!in.read(reinterpret_cast<char*>(head), sizeof head)) return "not a PNG image";
  if (head[24] != 8 || head[25] != 6)
    return "not an 8-bit RGBA image (depth " + std::to_string(head[24]) + ", colour type " +
           std::to_string(head[25]) + ")";
  return "";
}

// Share of a cell's texels that are opaque: a painted cell is mostly covered.
double opaque_share(const raster_canvas_class& c, const ui_texel_rect_struct& r) {
  int opaque = 0;
  for (int t = r.t0; t < r.t1; ++t)
    for (int s = r.s0; s < r.s1; ++s)
      if (c.get(s % c.width(), t % c.height()).a == 255) ++opaque;
  return static_cast<double>(opaque) / (UI_rect_width(r) * UI_rect_height(r));
}

// Whether two cells of one size hold the same texels.
bool same_texels(const raster_canvas_class& c, const ui_texel_rect_struct& a,
                 const ui_texel_rect_struct& b) {
  for (int t = 0; t < UI_rect_height(a); ++t)
    for (int s = 0; s < UI_rect_width(a); ++s) {
      const rgba_struct p = c.get(a.s0 + s, a.t0 + t), q = c.get(b.s0 + s, b.t0 + t);
      if (p.r != q.r || p.g != q.g || p.b != q.b || p.a != q.a) return false;
    }
  return true;
}

bool overlap(const ui_texel_rect_struct& a, const ui_texel_rect_struct& b,
             ui_texel_rect_struct* both) {
  // Rows are taken mod 512: a region reaching past the top also covers the rows it wraps onto.
  auto rows = [](const ui_texel_rect_struct& r, int shift) {
    return ui_texel_rect_struct{r.s0, r.t0 - shift, r.s1, r.t1 - shift};
  };
  for (int sa : {0, UI_IMAGE_SIDE})
    for (int sb : {0, UI_IMAGE_SIDE}) {
      ui_texel_rect_struct p = rows(a, sa), q = rows(b, sb);
      ui_texel_rect_struct i{std::max(p.s0, q.s0), std::max(p.t0, q.t0), std::min(p.s1, q.s1),
                             std::min(p.t1, q.t1)};
      if (i.s0 < i.s1 && i.t0 < i.t1 && i.t0 >= 0) {
        *both = i;
        return true;
      }
    }
  return false;
}

bool inside_rect(const ui_texel_rect_struct& in, const ui_texel_rect_struct& out) {
  return in.s0 >= out.s0 && in.t0 >= out.t0 && in.s1 <= out.s1 && in.t1 <= out.t1;
}

// The ink texels of a glyph cell of the interface image, as (column, row) from the cell's
// lower-left corner.
std::vector<std::pair<int, int>> cell_ink(const raster_canvas_class& c,
                                          const ui_texel_rect_struct& area, char ch) {
  std::vector<std::pair<int, int>> ink;
  const int cell = OGL_char_cell(ch);
  if (cell < 0) return ink;
  const int s0 = area.s0 + cell % UI_GLYPHS_PER_ROW * UI_GLYPH_DX;
  const int t0 = area.t0 + cell / UI_GLYPHS_PER_ROW * UI_GLYPH_DY;
  for (int y = 0; y < UI_GLYPH_DY; ++y)
    for (int x = 0; x < UI_GLYPH_DX; ++x)
      if (c.get((s0 + x) % c.width(), (t0 + y) % c.height()).a > 0) ink.push_back({x, y});
  return ink;
}

// The marks inside drawn numbers, measured where numbers put them at both mono-spaced pitches:
// the point right after a digit's ink with the decimals moved by the point's room, the thousands
// comma half a pitch after a digit's cell, the minus one cell before the first digit and a texel
// to the right. Each must be at least two texels wide and share no texel or edge with any
// digit's ink beside it, or it is lost between the digits; the digits' ink must keep to the
// columns the layout counts on.
void number_mark_faults(const raster_canvas_class& c, const std::string& where,
                        std::vector<std::string>* faults) {
  for (char d = '0'; d <= '9'; ++d)
    for (const auto& q : cell_ink(c, UI_GLYPHS_MONO, d))
      if (q.first >= OGL_MONO_DIGIT_INK) {
        faults->push_back(where + "the mono-spaced '" + std::string(1, d) + "' has ink in column " +
                          std::to_string(q.first) + "; numbers count on " +
                          std::to_string(OGL_MONO_DIGIT_INK));
        break;
      }
  enum mark_place { AFTER_INK, AFTER_CELL, BEFORE_FIRST };
  struct mark_struct {
    char ch;
    mark_place place;
  };
  const mark_struct marks[] = {{'.', AFTER_INK}, {',', AFTER_CELL}, {'-', BEFORE_FIRST}};
  for (const mark_struct& m : marks) {
    const std::vector<std::pair<int, int>> ink = cell_ink(c, UI_GLYPHS_MONO, m.ch);
    std::set<int> columns;
    for (const auto& p : ink) columns.insert(p.first);
    const std::string name = std::string("the mono-spaced '") + m.ch + "'";
    if (columns.size() < 2) {
      faults->push_back(where + name + " is " + std::to_string(columns.size()) +
                        " texel(s) wide; numbers need at least 2");
      continue;
    }
    for (int pitch : {6, 10}) {
      // Digit positions relative to the mark's cell.
      std::vector<int> digit_at;
      if (m.place == AFTER_INK)
        digit_at = {-OGL_MONO_DIGIT_INK,
                    pitch - OGL_MONO_DIGIT_INK + OGL_number_point_room(pitch)};
      else if (m.place == AFTER_CELL)
        digit_at = {-pitch / 2, pitch - pitch / 2};
      else
        digit_at = {pitch - 1};
      std::string touched;
      for (char d = '0'; d <= '9' && touched.empty(); ++d)
        for (const auto& q : cell_ink(c, UI_GLYPHS_MONO, d))
          for (int at : digit_at)
            for (const auto& p : ink) {
              const int dx = q.first + at - p.first, dy = q.second - p.second;
              if (std::abs(dx) + std::abs(dy) <= 1) touched = std::string(1, d);
            }
      if (!touched.empty())
        faults->push_back(where + name + " touches the digit '" + touched + "' at pitch " +
                          std::to_string(pitch));
    }
  }
}

}  // namespace

void DATAGEN_verify_interface(const std::string& tree, const datagen_file_struct& file,
                              std::vector<std::string>* faults) {
  const std::string where = file.path + ": ";
  std::string header = rgba_header_fault(DATAGEN_tree_path(tree, file.path));
  if (!header.empty()) faults->push_back(where + header);
  raster_canvas_class c(0, 0);
  std::string err = DATAGEN_read_image(DATAGEN_tree_path(tree, file.path), &c);
  if (!err.empty()) {
    faults->push_back(where + err);
    return;
  }
  if (c.width() != UI_IMAGE_SIDE || c.height() != UI_IMAGE_SIDE) {
    faults->push_back(where + "interface image is " + std::to_string(c.width()) + " x " +
                      std::to_string(c.height()) + ", must be 512 x 512");
    return;
  }

  // Every visible character has ink in both glyph sets.
  for (int b = 1; b < 256; ++b) {
    char ch = static_cast<char>(b);
    int cell = OGL_char_cell(ch);
    if (b == ' ' || chr_dx(ch) <= 0.0f || cell < 0) continue;
    for (const ui_texel_rect_struct* area : {&UI_GLYPHS_PROP, &UI_GLYPHS_MONO})
      if (!cell_has_ink(c, area->s0 + cell % UI_GLYPHS_PER_ROW * UI_GLYPH_DX,
                        area->t0 + cell / UI_GLYPHS_PER_ROW * UI_GLYPH_DY, UI_GLYPH_DX,
                        UI_GLYPH_DY))
        faults->push_back(where + "glyph cell " + std::to_string(cell) + " of '" +
                          std::string(1, ch) + "' is empty in the " +
                          (area == &UI_GLYPHS_PROP ? "proportional" : "mono-spaced") + " set");
  }

  number_mark_faults(c, where, faults);

  for (const ui_swatch_struct& s : UI_SWATCHES)
    if (c.get(s.s, s.t).a != 255)
      faults->push_back(where + "swatch of colour " + std::to_string(s.color) + " at (" +
                        std::to_string(s.s) + ", " + std::to_string(s.t) + ") is not opaque");

  // Contrast of each text colour on its face; the fixed white and grey are the palette's own.
  for (const ui_contrast_pair_struct& p : UI_CONTRAST_PAIRS) {
    rgba_struct text;
    if (p.text_color == UI_COL_WHITE)
      text = RGBA(255, 255, 255);
    else if (p.text_color == UI_COL_GREY)
      text = RGBA(204, 204, 204);
    else {
      bool found = false;
      for (const ui_swatch_struct& s : UI_SWATCHES)
        if (s.color == p.text_color) {
          text = c.get(s.s, s.t);
          found = true;
        }
      if (!found) continue;
    }
    rgba_struct face = c.get(p.s, p.t);
    double ratio = RASTER_contrast(text, face);
    if (face.a != 255 || ratio < 4.5) {
      char buf[64];
      std::snprintf(buf, sizeof buf, "%.2f", ratio);
      faults->push_back(where + "colour " + std::to_string(p.text_color) + " on " + p.where +
                        " has contrast " + buf + " : 1, needs 4.5 : 1");
    }
  }

  // The cells of the value fields, the file selector and the file list.
  std::vector<ui_region_struct> cells = {{"value decrement", UI_VALUE_DEC},
                                         {"value increment", UI_VALUE_INC},
                                         {"folder button", UI_FOLDER_BUTTON}};
  for (int k = 0; k < UI_FILE_ICONS; ++k)
    cells.push_back({"file icon", UI_file_icon_rect(k)});
  for (const ui_region_struct& cell : cells)
    if (opaque_share(c, cell.rect) < 0.5)
      faults->push_back(where + cell.name + " cell at s " + std::to_string(cell.rect.s0) + ", t " +
                        std::to_string(cell.rect.t0) + " is not painted");

  // The palette's icons: painted, and each toggle's two states tell apart.
  const ui_region_struct palette_cells[] = {
      {"palette folded icon", UI_PALETTE_FOLD_OFF},  {"palette open icon", UI_PALETTE_FOLD_ON},
      {"palette panel-hidden icon", UI_PALETTE_PANEL_OFF},
      {"palette panel-shown icon", UI_PALETTE_PANEL_ON}, {"palette up-folder icon", UI_PALETTE_UP},
      {"palette up-folder pressed icon", UI_PALETTE_UP_DOWN},
      {"palette up-folder inert icon", UI_PALETTE_UP_INERT}};
  for (const ui_region_struct& cell : palette_cells)
    if (opaque_share(c, cell.rect) < 0.5)
      faults->push_back(where + cell.name + " cell at s " + std::to_string(cell.rect.s0) + ", t " +
                        std::to_string(cell.rect.t0) + " is not painted");
  for (int k = 0; k + 1 < 6; k += 2)
    if (same_texels(c, palette_cells[k].rect, palette_cells[k + 1].rect))
      faults->push_back(where + palette_cells[k].name + " and " + palette_cells[k + 1].name +
                        " are the same picture");

  // The map's pictures: each has ink and clear texels around it (the icon colour tints the ink).
  for (const ui_region_struct& r : UI_REGIONS) {
    if (std::strncmp(r.name, "map ", 4) != 0) continue;
    const double share = opaque_share(c, r.rect);
    if (share <= 0.0 || share >= 1.0)
      faults->push_back(where + r.name + " picture at s " + std::to_string(r.rect.s0) + ", t " +
                        std::to_string(r.rect.t0) + " is " + (share <= 0.0 ? "empty" : "solid"));
  }

  // The regions overlap only where the table of shared texels allows it.
  for (int i = 0; i < UI_REGION_COUNT; ++i)
    for (int j = i + 1; j < UI_REGION_COUNT; ++j) {
      ui_texel_rect_struct both{};
      if (!overlap(UI_REGIONS[i].rect, UI_REGIONS[j].rect, &both)) continue;
      bool allowed = false;
      for (const ui_shared_texels_struct& s : UI_SHARED_TEXELS) {
        bool names = (std::strcmp(s.first, UI_REGIONS[i].name) == 0 &&
                      std::strcmp(s.second, UI_REGIONS[j].name) == 0) ||
                     (std::strcmp(s.first, UI_REGIONS[j].name) == 0 &&
                      std::strcmp(s.second, UI_REGIONS[i].name) == 0);
        if (names && inside_rect(both, s.rect)) allowed = true;
      }
      if (!allowed)
        faults->push_back(where + "regions \"" + UI_REGIONS[i].name + "\" and \"" +
                          UI_REGIONS[j].name + "\" overlap at s " + std::to_string(both.s0) +
                          ".." + std::to_string(both.s1 - 1) + ", t " + std::to_string(both.t0) +
                          ".." + std::to_string(both.t1 - 1));
    }
}

void DATAGEN_verify_glyph_sheet(const std::string& tree, const datagen_file_struct& file,
                                std::vector<std::string>* faults) {
  const std::string where = file.path + ": ";
  std::string header = rgba_header_fault(DATAGEN_tree_path(tree, file.path));
  if (!header.empty()) faults->push_back(where + header);
  raster_canvas_class c(0, 0);
  std::string err = DATAGEN_read_image(DATAGEN_tree_path(tree, file.path), &c);
  if (!err.empty()) {
    faults->push_back(where + err);
    return;
  }
  if (c.width() != 512 || c.height() != 512) {
    faults->push_back(where + "glyph sheet is " + std::to_string(c.width()) + " x " +
                      std::to_string(c.height()) + ", must be 512 x 512");
    return;
  }
  for (int b = 33; b < 127; ++b) {
    if (!PFONT_glyph(static_cast<unsigned char>(b), false)) continue;
    int n = b + DATAGEN_GLYPH_BASE;
    if (!cell_has_ink(c, n % DATAGEN_SHEET_CELLS_PER_ROW * DATAGEN_SHEET_CELL,
                      n / DATAGEN_SHEET_CELLS_PER_ROW * DATAGEN_SHEET_CELL, DATAGEN_SHEET_CELL,
                      DATAGEN_SHEET_CELL))
      faults->push_back(where + "glyph " + std::to_string(n) + " ('" +
                        std::string(1, static_cast<char>(b)) + "') is empty");
  }
}
