// The instrument layer kit: for every instrument type whose art row lists layers, the layer
// images "-1.png" ... "-4.png" beside its base image, drawn from the row: strips of frames (the
// family face, with the frame number when there are several), digit and text fonts (one font
// routine over the pixel font), scale strips, counter drums and masks. Switches show their
// positions plainly (a toggle up or down, a lamp lit or dark, a selector's pointer per position)
// and levers paint their handle, shaft and pointer frames. Families that need their own picture
// (needles, cards) register their painters here as their instruments come.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/app_paths.h"
#include "core/hl_consts.h"
#include "core/hl_types.h"
#include "core/ins_tables.h"
#include "aircraft/ins_specs.h"
#include "panel/art_contract.h"
#include "panel/attitude.h"
#include "tools/datagen/datagen.h"
#include "tools/datagen/ins_spec_table.h"
#include "tools/datagen/pixel_font.h"

namespace {

// A font cell's least size: the pixel font's 8 x 11 cell and a texel above it.
constexpr int kLayCellDx = 8, kLayCellDy = 12;

constexpr char kLayTextCells[] = " 0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ%()-_+=|:<.>,/`*";

std::string lay_bitmaps() {
  for (const app_path_entry_struct& e : APP_path_table())
    if (e.path == &bmp_path) return e.literal;
  return "";
}

// The type and layer a table path names; false for none.
bool lay_type_of(const std::string& path, int* type, int* layer) {
  const std::string bitmaps = lay_bitmaps();
  if (path.compare(0, bitmaps.size(), bitmaps) != 0) return false;
  const std::string name = path.substr(bitmaps.size());
  for (int t = 0; t < INS_TYPE_COUNT; ++t)
    for (int L = 0; L < 4; ++L)
      if (INS_art(t).layer[L].kind != ART_NONE && INS_layer_path(ins_path[t], L) == name) {
        *type = t;
        *layer = L;
        return true;
      }
  return false;
}

bool lay_is_font(ins_art_kind_enum kind) {
  return kind == ART_DIGIT_FONT || kind == ART_TEXT_FONT;
}

int lay_cells(const ins_layer_art_struct& l) {
  if (l.kind == ART_DIGIT_FONT) return static_cast<int>(NUM_DIM);
  if (l.kind == ART_TEXT_FONT) return static_cast<int>(TXT_DIM);
  return std::max(1, l.frames);
}
int lay_rows(const ins_layer_art_struct& l) { return std::max(1, l.rows); }

// The sides a layer image is drawn at: exact where the row fixes them; else fonts by the cell
// size, strips and masks a base-sized frame each, drums a column of eleven cells per drum.
void lay_size(const ins_art_struct& a, const ins_layer_art_struct& l, int* dx, int* dy) {
  const int cells = lay_cells(l), rows = lay_rows(l);
  int cell_dy = std::max(kLayCellDy, l.min_height);
  switch (l.kind) {
    case ART_DIGIT_FONT:
    case ART_TEXT_FONT:
      *dx = cells * kLayCellDx;
      *dy = rows * cell_dy;
      break;
    case ART_DRUMS:
      *dx = cells * kLayCellDx;
      *dy = 11 * cell_dy;
      break;
    case ART_STRIP:
      *dx = a.base_dx / 4 > 0 ? a.base_dx / 4 : kLayCellDx;
      *dy = a.base_dy * 4;
      break;
    default:
      *dx = cells * a.base_dx;
      *dy = rows * std::max(a.base_dy, l.min_height);
      break;
  }
  if (l.width > 0) *dx = l.width;
  if (l.height > 0) *dy = l.height;
}

// The character a font cell shows: text cells by the text-font table, digit cells 0..9 and
// '.', '_', '-', ':'; 0 for a blank cell (the leading zero, the text font's space) and 1 for the
// tick, which is a bar rather than a glyph.
int lay_cell_char(ins_art_kind_enum kind, int cell) {
  if (kind == ART_TEXT_FONT) return cell == 0 ? 0 : kLayTextCells[cell];
  if (cell <= 9) return '0' + cell;
  switch (cell) {
    case 10: return '.';
    case 11: return '_';
    case 12: return '-';
    case 13: return ':';
    case 15: return 1;
    default: return 0;
  }
}

// The one font routine: every cell of every row, its glyph at the largest whole scale that fits
// the cell, centred across it and standing on the cell's bottom.
void lay_paint_font(raster_canvas_class& c, const ins_layer_art_struct& l) {
  const int cells = lay_cells(l), rows = lay_rows(l);
  const int cw = c.width() / cells, ch = c.height() / rows;
  const int scale = std::max(1, std::min(cw / kLayCellDx, ch / kLayCellDy));
  for (int row = 0; row < rows; ++row)
    for (int cell = 0; cell < cells; ++cell) {
      const int x0 = cell * cw, y0 = row * ch;
      const int chr = lay_cell_char(l.kind, cell);
      if (chr == 0) continue;
      if (chr == 1) {  // the tick: a bar across the cell's middle
        c.fill({x0, y0 + ch / 2 - 1, x0 + cw, y0 + ch / 2 + 1}, RGBA(255, 255, 255));
        continue;
      }
      const pixel_glyph_struct* g = PFONT_glyph(static_cast<unsigned char>(chr), true);
      const int gw = g ? g->width : PFONT_MONO_MAX_DX;
      // A cell one texel wider than the widest glyph: the glyphs keep off its left edge, which
      // a colon takes, so a label's colon and a value written from the same cell ("G-Load:" and
      // its number) stand side by side instead of over each other.
      const bool tight = scale == 1 && cw == PFONT_MONO_MAX_DX + 1;
      const int at = tight ? (chr == ':' ? 0 : std::max(1, (cw - gw + 1) / 2))
                           : std::max(0, (cw - gw * scale) / 2);
      PFONT_draw_glyph(&c, x0 + at, y0, static_cast<unsigned char>(chr), true, RGBA(255, 255, 255),
                       scale);
    }
}

// Frames: the family face of the type in each frame, its frame number over it where the strip has
// frames to tell apart. A single frame is the instrument's own picture, drawn on the panel as it
// is: a number there would stand over the instrument's readings.
void lay_paint_frames(raster_canvas_class& c, int type, const ins_layer_art_struct& l) {
  const int frames = lay_cells(l), rows = lay_rows(l);
  const int fw = c.width() / frames, fh = c.height() / rows;
  const raster_canvas_class face = DATAGEN_paint_instrument(type);
  for (int row = 0; row < rows; ++row)
    for (int f = 0; f < frames; ++f) {
      const int x0 = f * fw, y0 = row * fh;
      for (int y = 0; y < fh; ++y)
        for (int x = 0; x < fw; ++x)
          c.set(x0 + x, y0 + y, face.get(x * face.width() / fw, y * face.height() / fh));
      if (frames * rows == 1) continue;
      const std::string n = std::to_string(f);
      PFONT_draw_text(&c, x0 + 2, y0 + 2, n, RGBA(255, 220, 40));
    }
}

// ---- the radio stack's controls and lamps ----

void lay_legend_text(raster_canvas_class& c, int x0, int fw, int fh, const std::string& text,
                     rgba_struct ink);

// The radio heads' strips: in layer 0 the knobs and buttons (a selector button dark at its even
// frames and lit at its odd ones on the audio panel and the combined heads, a knob whose pointer
// turns a step a frame elsewhere), in layer 1 the lamps (the marker beacons' O, M and I; the
// transponder's reply light; the combined head's selection light) and the DME's unit legends.
void lay_paint_radio_frames(raster_canvas_class& c, int type, int layer, const ins_layer_art_struct& l) {
  const int frames = lay_cells(l), fw = c.width() / frames, fh = c.height();
  for (int f = 0; f < frames; ++f) {
    const int x0 = f * fw;
    const float cx = x0 + fw * 0.5f, cy = fh * 0.5f, r = std::min(fw, fh) * 0.42f;
    const raster_rect_struct box{x0 + 1, 1, x0 + fw - 1, fh - 1};
    if (layer == 1 && type >= 193 && type <= 197) {
      static const char* const kDmeUnits[6] = {"", "", "KT", "NM", "MIN", "MHZ"};
      lay_legend_text(c, x0, fw, fh, kDmeUnits[f % 6], RGBA(250, 250, 250));
    } else if (layer == 1 && (type == 175 || type == 176)) {
      const rgba_struct lamp[3] = {RGBA(70, 130, 255), RGBA(255, 180, 40), RGBA(245, 245, 245)};
      c.disc(cx, cy, r, lamp[f % 3]);
      lay_legend_text(c, x0, fw, fh, std::string(1, "OMI"[f % 3]), RGBA(20, 20, 20));
    } else if (layer == 1) {
      const bool lit = frames == 1 || f % 2 == 1;
      c.disc(cx, cy, r, lit ? (type >= 200 ? RGBA(255, 180, 40) : RGBA(70, 230, 90)) : RGBA(52, 50, 46));
    } else if (type == 173 || type == 174 || type == 198 || type == 199 || type >= 204) {
      const bool lit = f % 2 == 1;
      c.fill(box, lit ? RGBA(90, 200, 110) : RGBA(70, 72, 78));
      c.bevel(box, RGBA(170, 172, 176), RGBA(24, 24, 26));
    } else {
      c.disc(cx, cy, r, RGBA(70, 72, 78));
      c.ring(cx, cy, r, r - 1.5f, RGBA(150, 152, 156));
      const float a = (-120.0f + 240.0f * (frames > 1 ? static_cast<float>(f) / (frames - 1) : 0.5f)) *
                      3.14159265f / 180.0f;
      c.thick_line(cx, cy, cx + std::sin(a) * r * 0.85f, cy + std::cos(a) * r * 0.85f, 2.0f,
                   RGBA(250, 250, 250));
    }
  }
}

// ---- the glass HSIs' label pictures ----

// A word in a rectangle of the image (bottom-up pixels, ends exclusive): across a wide rectangle,
// its letters stacked in a tall one, centred either way, over a dark plate so it reads on the card.
void lay_label_word(raster_canvas_class& c, int x1, int x2, int y1, int y2, const std::string& word,
                    rgba_struct colour) {
  c.fill({x1, y1, x2, y2}, RGBA(8, 10, 12, 230));
  constexpr int kInk = 7;  // capitals and digits stand 7 rows on the baseline
  const int n = static_cast<int>(word.size()), w = x2 - x1, h = y2 - y1;
  if (w >= h) {
    const int dx = n * (PFONT_MONO_MAX_DX + 1) - 1;
    int x = x1 + std::max(0, (w - dx) / 2);
    const int yb = y1 + std::max(0, (h - kInk) / 2);
    for (char ch : word) {
      PFONT_draw_glyph(&c, x, yb - PFONT_BASELINE_ROW, static_cast<unsigned char>(ch), true, colour);
      x += PFONT_MONO_MAX_DX + 1;
    }
    return;
  }
  const int pitch = std::min(kInk + 1, h / std::max(n, 1));
  const int x = x1 + std::max(0, (w - PFONT_MONO_MAX_DX) / 2);
  int yb = y1 + std::max(0, (h - n * pitch) / 2) + (n - 1) * pitch;
  for (char ch : word) {
    PFONT_draw_glyph(&c, x, yb - PFONT_BASELINE_ROW, static_cast<unsigned char>(ch), true, colour);
    yb -= pitch;
  }
}

// The source and pointer labels of the glass HSIs, at the pixel rectangles the instrument cuts
// from layer 1 (label numbers: source NAV1 0-2, NAV2 3-5 by VOR, localizer, NDB; GPS 6; pointer 1
// 7-9, pointer 2 10-12). Radio sources are green, ADFs cyan, the GPS magenta, as on the real
// displays, so each picture is told from its neighbour by colour as well as by its word.
void lay_paint_hsi_labels(raster_canvas_class& c, int type) {
  struct rect {
    int num, x1, x2, y1, y2;
  };
  static const rect k566[] = {{0, 176, 184, 96, 128}, {3, 184, 192, 96, 128}, {2, 192, 200, 96, 128},
                              {5, 200, 208, 96, 128}, {1, 176, 184, 64, 96},  {4, 184, 192, 64, 96},
                              {6, 192, 200, 64, 96},  {11, 176, 208, 3, 13},  {12, 176, 208, 13, 23},
                              {10, 176, 208, 23, 33}, {8, 176, 208, 33, 43},  {9, 176, 208, 43, 53},
                              {7, 176, 208, 53, 63}};
  static const rect k567[] = {{4, 288, 312, 0, 12},    {1, 288, 312, 12, 24},   {5, 288, 312, 24, 36},
                              {2, 288, 312, 36, 48},   {3, 288, 312, 48, 60},   {0, 288, 312, 60, 72},
                              {8, 288, 300, 134, 162}, {9, 288, 300, 162, 188}, {7, 288, 300, 188, 216},
                              {11, 300, 312, 134, 162}, {12, 300, 312, 162, 188},
                              {10, 300, 312, 188, 216}};
  static const rect k568[] = {{4, 288, 324, 36, 54},  {1, 288, 324, 54, 72},  {3, 288, 324, 72, 90},
                              {0, 288, 324, 90, 108}, {12, 288, 324, 0, 18},  {9, 288, 324, 18, 36},
                              {11, 288, 324, 36, 54}, {8, 288, 324, 54, 72},  {10, 288, 324, 72, 90},
                              {7, 288, 324, 90, 108}};
  static const char* const kWords[13] = {"NAV1", "LOC1", "ADF1", "NAV2", "LOC2", "ADF2", "GPS",
                                         "NAV1", "LOC1", "ADF1", "NAV2", "LOC2", "ADF2"};
  const auto colour = [](int num) {
    if (num == 6) return RGBA(235, 70, 235);
    const int kind = num < 6 ? num % 3 : (num - 7) % 3;
    return kind == 2 ? RGBA(70, 210, 235) : RGBA(60, 230, 80);
  };
  const auto paint = [&](const rect* r, size_t n) {
    for (size_t i = 0; i < n; ++i)
      lay_label_word(c, r[i].x1, r[i].x2, r[i].y1, r[i].y2, kWords[r[i].num], colour(r[i].num));
  };
  if (type == 566 || type == 569) paint(k566, std::size(k566));
  if (type == 567) paint(k567, std::size(k567));
  if (type == 568) {
    // Type 568's pointer and source rectangles share rows: its source labels are the pointer
    // words too, and the arc picture's TO and FROM words sit above them.
    paint(k568, std::size(k568));
    lay_label_word(c, 288, 324, 198, 216, "TO", RGBA(255, 255, 255));
    lay_label_word(c, 288, 324, 180, 198, "FROM", RGBA(255, 255, 255));
  }
}

// ---- switches, lamps, selectors and levers: each position painted plainly ----

enum lay_switch_kind { LAY_GENERIC, LAY_TOGGLE, LAY_LAMP, LAY_SELECTOR, LAY_LEVER, LAY_GEAR };

bool lay_is_lever(int type) { return (type >= 133 && type <= 151) || type == 635; }

lay_switch_kind lay_switch_of(int type, const ins_layer_art_struct& l) {
  if (l.kind != ART_FRAMES || l.rows > 1) return LAY_GENERIC;
  if (lay_is_lever(type)) return LAY_LEVER;
  if (type >= 13 && type <= 15) return LAY_GEAR;
  // Gear, clutch and fuel-pump lights.
  if ((type >= 81 && type <= 86) || type == 636 || (type >= 154 && type <= 157)) return LAY_LAMP;
  const bool panel_switch = (type >= 1 && type <= 96) || type == 395 || type == 396 ||
                            type == 630 || (type >= 636 && type <= 647) || type == 652;
  if (!panel_switch) return LAY_GENERIC;
  return l.frames == 2 ? LAY_TOGGLE : LAY_SELECTOR;
}

// The frame's own face, scaled from the family face, so every position sits on the same plate.
void lay_face(raster_canvas_class& c, const raster_canvas_class& face, int x0, int fw, int fh) {
  for (int y = 0; y < fh; ++y)
    for (int x = 0; x < fw; ++x)
      c.set(x0 + x, y, face.get(x * face.width() / fw, y * face.height() / fh));
}

// A toggle: a bat lever from the middle to the top (frame 1, on) or to the bottom (frame 0, off),
// its tip white for on and dark for off.
void lay_paint_toggle(raster_canvas_class& c, int x0, int fw, int fh, int frame) {
  const float cx = x0 + fw * 0.5f, cy = fh * 0.5f;
  const float tip = frame ? fh * 0.88f : fh * 0.12f;
  c.disc(cx, cy, fw * 0.22f, RGBA(70, 72, 78));
  c.thick_line(cx, cy, cx, tip, std::max(2.0f, fw * 0.16f), RGBA(200, 202, 206));
  c.disc(cx, tip, std::max(2.0f, fw * 0.14f), frame ? RGBA(255, 255, 255) : RGBA(40, 40, 44));
}

// A gear handle: a wheel-shaped knob on a shaft in a slot the height of the handle's travel, up
// in frame 0 (gear up) and down in the others; a third frame shows the wheel red.
void lay_paint_gear_handle(raster_canvas_class& c, int x0, int fw, int fh, int frame) {
  const float cx = x0 + fw * 0.5f, r = fw * 0.3f;
  const float top = fh - r - 2.0f, bottom = r + 2.0f, y = frame == 0 ? top : bottom;
  const int slot_x0 = static_cast<int>(cx - fw * 0.09f);
  const int slot_x1 = static_cast<int>(cx + fw * 0.09f) + 1;
  c.fill({slot_x0, static_cast<int>(bottom), slot_x1, static_cast<int>(top) + 1}, RGBA(18, 18, 20));
  c.thick_line(cx, fh * 0.5f, cx, y, std::max(2.0f, fw * 0.12f), RGBA(190, 192, 196));
  c.disc(cx, y, r, frame == 2 ? RGBA(225, 40, 30) : RGBA(240, 240, 236));
  c.disc(cx, y, r * 0.35f, RGBA(70, 72, 78));
}

// A lamp: dark glass for frame 0, lit for the others (amber in transit, green down and locked).
void lay_paint_lamp(raster_canvas_class& c, int type, int x0, int fw, int fh, int frame,
                    int frames) {
  const float cx = x0 + fw * 0.5f, cy = fh * 0.5f, r = std::min(fw, fh) * 0.36f;
  c.disc(cx, cy, r + 1.5f, RGBA(30, 30, 32));
  rgba_struct lit = RGBA(80, 240, 90);
  if (frames == 3 && frame == 1) lit = RGBA(255, 170, 30);
  if (type == 81 || type == 85) lit = RGBA(255, 60, 40);
  c.disc(cx, cy, r, frame == 0 ? RGBA(52, 50, 46) : lit);
  if (frame != 0) c.disc(cx - r * 0.3f, cy + r * 0.3f, r * 0.25f, RGBA(255, 255, 240));
}

// A rotary selector: a round knob with a white pointer, the positions spread from lower left
// (frame 0) over the top to lower right (the last frame).
void lay_paint_selector(raster_canvas_class& c, int x0, int fw, int fh, int frame, int frames) {
  const float cx = x0 + fw * 0.5f, cy = fh * 0.5f, r = std::min(fw, fh) * 0.42f;
  c.disc(cx, cy, r, RGBA(34, 34, 38));
  const float span = 240.0f, first = 210.0f;  // degrees counter-clockwise from the right
  const float deg = first - span * (frames > 1 ? static_cast<float>(frame) / (frames - 1) : 0.5f);
  const float a = deg * 3.14159265f / 180.0f;
  c.thick_line(cx, cy, cx + std::cos(a) * r * 0.92f, cy + std::sin(a) * r * 0.92f,
               std::max(2.0f, r * 0.22f), RGBA(250, 250, 250));
  c.disc(cx, cy, r * 0.2f, RGBA(90, 90, 96));
}

// A lever: a handle frame (a grip across the middle rows over a short stub of shaft), a shaft
// frame (the shaft down the middle columns, so its middle texel row is the shaft the slider
// stretches) and, for the vector, sweep and incidence handles, the position pointer.
void lay_paint_lever(raster_canvas_class& c, int type, int x0, int fw, int fh, int frame,
                     int frames) {
  const int handles = frames == 6 ? 3 : 1;
  const bool shaft = frames > 1 && frame >= handles && frame < 2 * handles;
  const bool pointer = frames == 3 && frame == 2;
  const int sw = std::max(2, fw / 6), sx0 = x0 + (fw - sw) / 2;
  if (pointer) {
    c.triangle(x0 + fw * 0.2f, fh * 0.5f, x0 + fw * 0.8f, fh * 0.8f, x0 + fw * 0.8f, fh * 0.2f,
               RGBA(250, 250, 250));
    return;
  }
  if (shaft) {
    c.fill({sx0, 0, sx0 + sw, fh}, RGBA(170, 172, 178));
    c.fill({sx0, 0, sx0 + 1, fh}, RGBA(220, 222, 228));
    return;
  }
  rgba_struct grip = RGBA(30, 30, 30);  // throttles, collective, speed brakes
  if (type == 135 || type == 136) grip = RGBA(40, 70, 200);   // propeller
  if (type == 137 || type == 138) grip = RGBA(200, 40, 40);   // mixture
  if (type == 139 || type == 140) grip = RGBA(220, 140, 40);  // carburettor heat
  if (type == 141 || type == 635) grip = RGBA(120, 120, 120);
  c.fill({sx0, fh / 4, sx0 + sw, fh / 2}, RGBA(170, 172, 178));
  const int gh = std::max(4, fh / 3), gy0 = (fh - gh) / 2;
  const int gx0 = x0 + fw / 8, gx1 = x0 + fw - fw / 8;
  c.fill({gx0, gy0, gx1, gy0 + gh}, grip);
  c.bevel({gx0, gy0, gx1, gy0 + gh}, RGBA(235, 235, 235), RGBA(10, 10, 10));
  // The handle's own number for the quadrant's several handles (left, middle, right).
  if (handles > 1) c.fill({x0 + fw / 2 - 1, gy0 + gh / 2 - 1, x0 + fw / 2 + 1 + frame, gy0 + gh / 2 + 1},
                          RGBA(250, 250, 250));
}

// A scale strip: ticks every eighth of its height, a number by every other one.
void lay_paint_strip(raster_canvas_class& c) {
  c.fill({0, 0, c.width(), c.height()}, RGBA(20, 20, 22));
  const int step = std::max(4, c.height() / 8);
  for (int y = 0, k = 0; y < c.height(); y += step, ++k) {
    c.fill({0, y, c.width() / 3, y + 1}, RGBA(240, 240, 240));
    if (k % 2 == 0) PFONT_draw_text(&c, c.width() / 3 + 1, y, std::to_string(k), RGBA(240, 240, 240));
  }
}

// Drums: per column the digits 0 to 9 and a second 0 from the bottom up.
void lay_paint_drums(raster_canvas_class& c, const ins_layer_art_struct& l) {
  const int cols = lay_cells(l), cw = c.width() / cols, ch = c.height() / 11;
  c.fill({0, 0, c.width(), c.height()}, RGBA(16, 16, 16));
  for (int col = 0; col < cols; ++col)
    for (int k = 0; k <= 10; ++k)
      PFONT_draw_glyph(&c, col * cw + std::max(0, (cw - PFONT_MONO_MAX_DX) / 2), k * ch,
                       static_cast<unsigned char>('0' + k % 10), true, RGBA(250, 250, 250));
}

// Masks: an opaque bezel with a clear window in the middle of each frame.
void lay_paint_masks(raster_canvas_class& c, const ins_layer_art_struct& l) {
  const int frames = lay_cells(l), fw = c.width() / frames, fh = c.height();
  for (int f = 0; f < frames; ++f) {
    const int x0 = f * fw;
    c.fill({x0, 0, x0 + fw, fh}, RGBA(40, 42, 46));
    c.fill({x0 + fw / 4, fh / 3, x0 + fw - fw / 4, fh - fh / 3}, RGBA(0, 0, 0, 0));
  }
}

// The square gauges, whose needle turns about the face's centre over a scale along the top.
bool lay_is_square_gauge(int type) {
  float tick = 0.0f, number = 0.0f;
  return DATAGEN_dial_radii(type, &tick, &number) && tick == 0.0f;
}

// A square gauge's mask: its frame and a cap over the needle's pivot. The scale above the pivot
// and the legend below it stay in view: a window in the middle would hide both, and the tip.
void lay_paint_square_gauge_mask(raster_canvas_class& c) {
  const int w = c.width(), h = c.height();
  c.fill({0, 0, w, h}, RGBA(0, 0, 0, 0));
  const rgba_struct frame = RGBA(40, 42, 46);
  c.fill({0, 0, w, 3}, frame);
  c.fill({0, h - 3, w, h}, frame);
  c.fill({0, 0, 3, h}, frame);
  c.fill({w - 3, 0, w, h}, frame);
  c.disc(w * 0.5f, h * 0.5f, std::max(1.5f, std::min(w, h) / 20.0f), RGBA(60, 60, 64));
}

// The dials of the engine and airspeed families: their needle and pointer frames, gauge bars,
// the pie's colour rows and the tape strips.
bool lay_is_dial(int type) {
  return (type >= 295 && type <= 375) || (type >= 499 && type <= 514) || type == 570 ||
         type == 238 || type == 408 || type == 413 || type == 414 || type == 631 || type == 632 ||
         type == 645 || type == 646;
}

// Needle frames: each frame's pivot at its centre. Frame 0 a white needle pointing up, tapering to
// its tip at 0.4 of the frame's smaller side; frame 1 (the maximum-speed pointer) striped red and
// white; frame 2 the hub.
void lay_paint_needles(raster_canvas_class& c, const ins_layer_art_struct& l, int length = 0) {
  const int frames = lay_cells(l), fw = c.width() / frames, fh = c.height();
  const int len = length > 0 ? length : DATAGEN_needle_length(std::min(fw, fh));
  for (int f = 0; f < frames; ++f) {
    const int cx = f * fw + fw / 2, cy = fh / 2;
    if (f == 2) {
      for (int y = -3; y <= 3; ++y)
        for (int x = -3; x <= 3; ++x)
          if (x * x + y * y <= 9) c.set(cx + x, cy + y, RGBA(60, 60, 64));
      continue;
    }
    for (int y = 0; y < len; ++y) {
      const int half = y < len - 4 ? 2 : 1;
      const rgba_struct col = f == 1 ? ((y / 4) % 2 ? RGBA(230, 30, 30) : RGBA(250, 250, 250))
                                     : RGBA(250, 250, 250);
      c.fill({cx - half, cy + y, cx + half, cy + y + 1}, col);
    }
  }
}

// The straight gauges' bar: one even fill the gauge stretches to the value.
void lay_paint_bar(raster_canvas_class& c) {
  c.fill({0, 0, c.width(), c.height()}, RGBA(240, 240, 240));
}

// The pie's colours from the bottom row up: normal, above 95 %, above 100 %.
void lay_paint_pie_rows(raster_canvas_class& c) {
  const int rh = c.height() / 3;
  c.fill({0, 0, c.width(), rh}, RGBA(40, 220, 60));
  c.fill({0, rh, c.width(), 2 * rh}, RGBA(250, 180, 20));
  c.fill({0, 2 * rh, c.width(), c.height()}, RGBA(240, 30, 30));
}

// A tape strip painted from its tape entry: a tick every `step`, a number every `num`, at the
// height the entry's texture rows give the value.
void lay_paint_tape(raster_canvas_class& c, int tape_en, float step, float num, float shown) {
  float row[5] = {};
  DATAGEN_ins_tape_row(tape_en, row);
  c.fill({0, 0, c.width(), c.height()}, RGBA(20, 20, 22));
  if (row[3] == row[2] || step <= 0.0f) return;
  const int count = static_cast<int>((row[3] - row[2]) / step + 0.5f);
  for (int k = 0; k <= count; ++k) {
    const float v = row[2] + static_cast<float>(k) * step;
    const int y = static_cast<int>(row[0] + (v - row[2]) / (row[3] - row[2]) * (row[1] - row[0]) + 0.5f);
    const bool major = k % static_cast<int>(num / step + 0.5f) == 0;
    c.fill({0, y, major ? c.width() / 3 : c.width() / 5, y + 1}, RGBA(240, 240, 240));
    if (major)
      PFONT_draw_text(&c, c.width() / 3 + 1, y - kLayCellDy / 2,
                      std::to_string(std::lround(v * shown)), RGBA(240, 240, 240));
  }
}

// ---- clocks, small gauges and their lamps ----

// The clock hands, each turning about its frame's centre and pointing up: frame 0 the second hand
// (thin, to 0.42 of the side), 1 the minute hand (0.38), 2 the hour hand (broad, to 0.25).
void lay_paint_clock_hands(raster_canvas_class& c, const ins_layer_art_struct& l) {
  const int frames = lay_cells(l), fw = c.width() / frames, fh = c.height();
  const int side = std::min(fw, fh);
  const float len[3] = {0.42f, 0.38f, 0.25f}, width[3] = {1.0f, 2.5f, 4.0f};
  const rgba_struct col[3] = {RGBA(240, 40, 30), RGBA(250, 250, 250), RGBA(250, 250, 250)};
  for (int f = 0; f < frames && f < 3; ++f) {
    const float cx = f * fw + fw * 0.5f, cy = fh * 0.5f;
    c.thick_line(cx, cy, cx, cy + len[f] * side, std::max(1.0f, width[f] * side / 128.0f), col[f]);
    c.disc(cx, cy, std::max(1.5f, side / 40.0f), RGBA(60, 60, 64));
  }
}

// A cover over needles: clear inside, a dark rim at the edge and a hub at the centre.
void lay_paint_cover(raster_canvas_class& c) {
  const float cx = c.width() * 0.5f, cy = c.height() * 0.5f;
  const float r = std::min(c.width(), c.height()) * 0.5f;
  c.ring(cx, cy, r, r - std::max(1.0f, r / 16.0f), RGBA(30, 30, 34));
  c.disc(cx, cy, std::max(1.5f, r / 12.0f), RGBA(60, 60, 64));
}

// Small frames of lamps, buttons and labels, by type: each frame its own picture.
void lay_paint_small_frames(raster_canvas_class& c, int type, int layer,
                            const ins_layer_art_struct& l) {
  const int frames = lay_cells(l), fw = c.width() / frames, fh = c.height();
  for (int f = 0; f < frames; ++f) {
    const int x0 = f * fw;
    const float cx = x0 + fw * 0.5f, cy = fh * 0.5f, r = std::min(fw, fh) * 0.45f;
    const raster_rect_struct box{x0, 0, x0 + fw, fh};
    if (type == 412 && f < 2) {  // the unit labels
      c.fill(box, RGBA(0, 0, 0, 0));
      PFONT_draw_text(&c, x0 + std::max(0, (fw - 6) / 2), std::max(0, (fh - 11) / 2),
                      f == 0 ? "C" : "F", RGBA(255, 255, 255));
    } else if ((type >= 168 && type <= 172 && layer == 0) || type == 412) {
      // Buttons: raised, or pressed (the odd frames) darker with the bevel turned.
      const bool pressed = f % 2 == 1;
      c.fill(box, pressed ? RGBA(70, 70, 76) : RGBA(120, 120, 128));
      c.bevel(box, pressed ? RGBA(30, 30, 30) : RGBA(220, 220, 220),
              pressed ? RGBA(200, 200, 200) : RGBA(20, 20, 20));
    } else if (type == 170 || type == 171) {  // mode lamps: a bar lit per mode
      c.fill({x0 + 1, 1, x0 + fw - 1, fh - 1}, RGBA(255, 190, 40));
      c.fill({x0 + 2 + f * 3, 2, x0 + 4 + f * 3, fh - 2}, RGBA(40, 20, 0));
    } else if (type == 623) {  // water segments: dark, lit
      c.fill({x0 + 1, 0, x0 + fw - 1, fh - 1}, f ? RGBA(60, 160, 255) : RGBA(30, 34, 40));
    } else if (type == 519) {  // indexer: fast (down chevron), on speed (ring), slow (up chevron)
      const rgba_struct col = f == 1 ? RGBA(60, 230, 80) : (f == 0 ? RGBA(255, 200, 40) : RGBA(250, 60, 40));
      if (f == 1) {
        c.ring(cx, cy, r, r * 0.6f, col);
      } else {
        const float tip = f == 0 ? cy - r * 0.8f : cy + r * 0.8f, base = f == 0 ? cy + r * 0.8f : cy - r * 0.8f;
        c.triangle(cx - fw * 0.4f, base, cx + fw * 0.4f, base, cx, tip, col);
      }
    } else if (type == 544 && layer == 1 && f == 1) {  // the decision-height bug
      c.triangle(x0 + 1.0f, cy, x0 + fw - 1.0f, cy + r, x0 + fw - 1.0f, cy - r, RGBA(250, 200, 40));
    } else if (type == 620) {  // a strike
      c.disc(cx, cy, r, RGBA(255, 230, 60));
    } else {  // the decision-height and stall lamps
      c.disc(cx, cy, r, type == 621 ? RGBA(250, 50, 40) : RGBA(255, 190, 40));
    }
  }
}

bool lay_is_clock_hands(int type, int layer) {
  return layer == 1 && (type == 166 || type == 167 || type == 172);
}

// The needles of the fuel, pressurization, radio-altimeter and small gauges (layer 1).
bool lay_is_small_needle(int type, int layer) {
  if (layer != 1) return false;
  for (int t : {409, 410, 398, 399, 400, 401, 543, 614, 616, 617, 624, 517, 642})
    if (t == type) return true;
  return false;
}

// Covers drawn over needles or plots (layer 2 single frames).
bool lay_is_cover(int type, int layer) {
  if (layer != 2) return false;
  for (int t : {410, 399, 400, 616, 617, 620, 623})
    if (t == type) return true;
  return false;
}

bool lay_is_small_frames(int type, int layer) {
  if (type >= 168 && type <= 172 && layer == 0) return true;
  if ((type == 170 || type == 171) && layer == 2) return true;
  if (type == 412 && layer == 0) return true;
  if (layer == 0 && (type == 543 || type == 620 || type == 621 || type == 623)) return true;
  return layer == 1 && (type == 544 || type == 519);
}

// ---- flaps, trims, rockets, synchroscope, annunciators and the autopilot panel ----

// The legend a lamp or button carries: its words in the face table.
std::string lay_legend(int type) { return DATAGEN_face_words(type); }

bool lay_is_lamp_strip(int type) {
  return (type >= 376 && type <= 394) || type == 633 || (type >= 402 && type <= 407) ||
         (type >= 419 && type <= 429) || (type >= 446 && type <= 478);
}

// A legend centred in the frame whose left edge is x0.
void lay_legend_text(raster_canvas_class& c, int x0, int fw, int fh, const std::string& text,
                     rgba_struct ink) {
  const int tx = x0 + std::max(0, (fw - PFONT_text_dx(text)) / 2);
  PFONT_draw_text(&c, tx, std::max(0, (fh - PFONT_CELL_DY) / 2), text, ink);
}

// Lamps and buttons with a legend: frame 0 dark glass with a grey legend; frame 1 lit (warnings
// red, cautions amber, modes green) with a dark legend; frame 2 (a captured navigation mode)
// white.
void lay_paint_legend_lamps(raster_canvas_class& c, int type, const ins_layer_art_struct& l) {
  const int frames = lay_cells(l), fw = c.width() / frames, fh = c.height();
  const std::string text = lay_legend(type);
  rgba_struct lit = RGBA(250, 180, 30);
  if (type == 378 || type == 394 || type == 380 || type == 381) lit = RGBA(240, 40, 30);
  if (type >= 419 && type <= 478) lit = RGBA(70, 230, 90);
  if (type == 376 || (type >= 402 && type <= 407)) lit = RGBA(150, 150, 156);
  for (int f = 0; f < frames; ++f) {
    const int x0 = f * fw;
    const raster_rect_struct r{x0 + 1, 1, x0 + fw - 1, fh - 1};
    c.fill({x0, 0, x0 + fw, fh}, RGBA(24, 24, 26));
    c.fill(r, f == 0 ? RGBA(46, 44, 40) : (f == 1 ? lit : RGBA(245, 245, 240)));
    c.bevel(r, RGBA(120, 120, 124), RGBA(10, 10, 10));
    lay_legend_text(c, x0, fw, fh, text, f == 0 ? RGBA(130, 126, 118) : RGBA(20, 20, 20));
  }
}

// The trim wheel: ridges across its face that move one step a frame, so the ten frames turn it.
void lay_paint_trim_wheel(raster_canvas_class& c, int type, const ins_layer_art_struct& l) {
  const int frames = lay_cells(l), fw = c.width() / frames, fh = c.height();
  const bool across = type == 158 || type == 161;  // pitch and rotor wheels turn up and down
  for (int f = 0; f < frames; ++f) {
    const int x0 = f * fw;
    c.fill({x0 + 2, 0, x0 + fw - 2, fh}, RGBA(40, 40, 44));
    const int len = across ? fh : fw - 4;
    for (int k = 0; k < len; ++k) {
      if ((k + f) % 5 != 0) continue;
      if (across) c.fill({x0 + 3, k, x0 + fw - 3, k + 1}, RGBA(190, 190, 196));
      else c.fill({x0 + 2 + k, 1, x0 + 3 + k, fh - 1}, RGBA(190, 190, 196));
    }
    c.frame({x0 + 2, 0, x0 + fw - 2, fh}, RGBA(10, 10, 12));
  }
}

// The synchroscope's disc: grey with a clear pointer slot from the centre up.
void lay_paint_sync_disc(raster_canvas_class& c) {
  const float cx = c.width() * 0.5f, cy = c.height() * 0.5f;
  const float r = std::min(c.width(), c.height()) * 0.42f;
  c.disc(cx, cy, r, RGBA(70, 72, 78));
  for (int y = static_cast<int>(cy); y < static_cast<int>(cy + r); ++y)
    for (int x = static_cast<int>(cx) - 2; x <= static_cast<int>(cx) + 2; ++x)
      c.set(x, y, RGBA(0, 0, 0, 0));
}

// The autopilot console: 14 dark lamps, then the same 14 lit, each with its legend.
void lay_paint_console(raster_canvas_class& c, const ins_layer_art_struct& l) {
  static const char* const legend[14] = {"FD", "HN", "AR", "AL", "AP", "HD", "NV",
                                         "CP", "GS", "TS", "BC", "OM", "MM", "IM"};
  const int frames = lay_cells(l), fw = c.width() / frames, fh = c.height();
  for (int f = 0; f < frames; ++f) {
    const int x0 = f * fw;
    const bool lit = f >= 14;
    c.fill({x0, 0, x0 + fw, fh}, lit ? RGBA(250, 190, 40) : RGBA(48, 46, 42));
    c.frame({x0, 0, x0 + fw, fh}, RGBA(10, 10, 10));
    lay_legend_text(c, x0, fw, fh, legend[f % 14], lit ? RGBA(20, 20, 20) : RGBA(130, 126, 118));
  }
}

// The bank-angle ring: a clear middle for the knob and a white index at one of seven positions,
// from the left through the top to the right.
void lay_paint_bank_ring(raster_canvas_class& c, const ins_layer_art_struct& l) {
  const int frames = lay_cells(l), fw = c.width() / frames, fh = c.height();
  for (int f = 0; f < frames; ++f) {
    const float cx = f * fw + fw * 0.5f, cy = fh * 0.5f, r = std::min(fw, fh) * 0.48f;
    c.ring(cx, cy, r, r * 0.55f, RGBA(54, 54, 60));
    const float a = (150.0f - 20.0f * static_cast<float>(f)) * 3.14159265f / 180.0f;
    c.thick_line(cx + std::cos(a) * r * 0.6f, cy + std::sin(a) * r * 0.6f, cx + std::cos(a) * r,
                 cy + std::sin(a) * r, 3.0f, RGBA(250, 250, 250));
  }
}

// The mask over the autopilot drums: a window as wide as the drums and one digit high.
void lay_paint_drum_window(raster_canvas_class& c, int drums) {
  c.fill({0, 0, c.width(), c.height()}, RGBA(36, 38, 42));
  const int half_w = drums * INS_DRUM_DX / 2 + 1, half_h = INS_DRUM_CELL_DY / 2 + 1;
  const int cx = c.width() / 2, cy = c.height() / 2;
  c.fill({cx - half_w, cy - half_h, cx + half_w, cy + half_h}, RGBA(0, 0, 0, 0));
}


// The Hobbs meter's mask: a window over its four drums, one digit high so the digits above and
// below keep out of it, and the unit under it. The drums' quad reaches the face's edges, so
// the mask hides the face whole and carries the unit itself.
void lay_paint_hobbs_mask(raster_canvas_class& c, const ins_layer_art_struct& l) {
  const int frames = lay_cells(l), fw = c.width() / frames, fh = c.height();
  constexpr int kDrums = 4;
  const std::string unit = "HOURS";
  for (int f = 0; f < frames; ++f) {
    const int x0 = f * fw, cx = x0 + fw / 2, cy = fh / 2;
    c.fill({x0, 0, x0 + fw, fh}, RGBA(36, 38, 42));
    const int half_w = kDrums * INS_DRUM_DX / 2 + 1, half_h = INS_DRUM_CELL_DY / 2 + 1;
    c.fill({cx - half_w, cy - half_h, cx + half_w, cy + half_h}, RGBA(0, 0, 0, 0));
    // The bold capitals, which keep their strokes at the trainer's three-quarter size.
    const int tx = cx - PFONT_bold_text_dx(unit) / 2;
    const int ty = cy - half_h - 4 - PFONT_BOLD_CAP_DY - PFONT_BASELINE_ROW;
    PFONT_draw_bold_text(&c, std::max(x0, tx), std::max(0, ty), unit, RGBA(240, 240, 240), true);
  }
}

// ---- the flight instruments: horizon cards, spheres, needles, flags, bezels and compass cards ----

constexpr rgba_struct kFlySky = RGBA(46, 120, 214), kFlyGround = RGBA(132, 84, 38);
constexpr rgba_struct kFlyWhite = RGBA(245, 245, 245), kFlyAmber = RGBA(255, 176, 30);
// The slip ball rides over the dark faces, between white marks: a pale ball, or it would not show.
constexpr rgba_struct kSlipBall = RGBA(225, 225, 215);
constexpr rgba_struct kFlyMagenta = RGBA(235, 60, 220), kFlyRed = RGBA(225, 40, 30);
constexpr rgba_struct kFlyBezel = RGBA(36, 37, 40), kFlyClear = RGBA(0, 0, 0, 0);

bool lay_is_horizon(int type) { return (type >= 520 && type <= 530) || type == 236 || type == 237; }
bool lay_is_cdi(int type) { return INS_type_row(type) && INS_type_row(type)->family == FAM_VOR; }
bool lay_is_flight(int type) {
  // 543..545 are the radio altimeters, painted with the small gauges.
  return lay_is_horizon(type) || (type >= 531 && type <= 542) || (type >= 546 && type <= 550) ||
         (type >= 554 && type <= 556) ||
         (type >= 571 && type <= 579) || type == 239 || lay_is_cdi(type);
}

// The horizon card of a pitch ladder (tape entry): sky above the row of 0 degrees, ground below,
// a mark every 5 degrees and a numbered one every 10, at the entry's pixels a degree.
void lay_paint_horizon_card(raster_canvas_class& c, int tape_en) {
  float row[5] = {};
  DATAGEN_ins_tape_row(tape_en, row);
  const int w = c.width(), h = c.height();
  const float ppd = row[3] != row[2] ? (row[1] - row[0]) / (row[3] - row[2]) : 0.0f;
  const float y0 = row[0] + (0.0f - row[2]) * ppd;
  const int yh = static_cast<int>(std::lround(y0));
  c.fill({0, 0, w, yh}, kFlyGround);
  c.fill({0, yh, w, h}, kFlySky);
  c.fill({0, yh - 1, w, yh + 1}, kFlyWhite);
  if (ppd <= 0.0f) return;
  for (int deg = -80; deg <= 80; deg += 5) {
    if (deg == 0) continue;
    const int y = static_cast<int>(std::lround(y0 + deg * ppd));
    const int half = deg % 10 == 0 ? w / 6 : w / 12;
    c.fill({w / 2 - half, y, w / 2 + half, y + 1}, kFlyWhite);
    if (deg % 10 == 0) {
      const std::string n = std::to_string(std::abs(deg));
      PFONT_draw_text(&c, w / 2 + half + 2, y - 4, n, kFlyWhite);
      PFONT_draw_text(&c, w / 2 - half - 2 - PFONT_text_dx(n), y - 4, n, kFlyWhite);
    }
  }
}

// The ball: an equirectangular sphere, column s at heading 360 s - 180 (the ball turns by
// 180 - heading), row t at elevation 180 t - 90; sky, ground, a line every 10 degrees and the
// heading letters on the horizon.
void lay_paint_ball(raster_canvas_class& c) {
  const int w = c.width(), h = c.height();
  c.fill({0, 0, w, h / 2}, kFlyGround);
  c.fill({0, h / 2, w, h}, kFlySky);
  for (int deg = -80; deg <= 80; deg += 10) {
    const int y = static_cast<int>(std::lround((deg + 90.0f) / 180.0f * h));
    c.fill({0, y, w, y + 1}, deg == 0 ? kFlyWhite : RGBA(220, 220, 220));
  }
  const char* letters[4] = {"N", "E", "S", "W"};
  for (int k = 0; k < 4; ++k) {
    const float col = std::fmod(k * 90.0f + 180.0f, 360.0f) / 360.0f * w;
    PFONT_draw_text(&c, static_cast<int>(col) - 2, h / 2 + 2, letters[k], kFlyWhite);
  }
}

// The globe: land and sea from the generator's own value noise on a coarse grid.
void lay_paint_globe(raster_canvas_class& c) {
  const int w = c.width(), h = c.height();
  constexpr int kGx = 16, kGy = 8;
  float grid[kGy + 1][kGx + 1];
  raster_random_class rnd(532);
  for (int j = 0; j <= kGy; ++j)
    for (int i = 0; i <= kGx; ++i) grid[j][i] = rnd.next() / 32767.0f;
  for (int j = 0; j <= kGy; ++j) grid[j][kGx] = grid[j][0];  // the seam closes
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const float gx = static_cast<float>(x) / w * kGx, gy = static_cast<float>(y) / h * kGy;
      const int i = std::min(kGx - 1, static_cast<int>(gx)), j = std::min(kGy - 1, static_cast<int>(gy));
      const float fx = gx - i, fy = gy - j;
      const float v = (grid[j][i] * (1 - fx) + grid[j][i + 1] * fx) * (1 - fy) +
                      (grid[j + 1][i] * (1 - fx) + grid[j + 1][i + 1] * fx) * fy;
      const bool polar = y < h / 12 || y >= h - h / 12;
      c.set(x, y, polar ? RGBA(235, 240, 245)
                        : (v > 0.55f ? RGBA(70, 140, 60) : RGBA(30, 70, 160)));
    }
}

// A needle of `len` texels up from the frame's centre, `half` texels each side of its axis.
void lay_needle(raster_canvas_class& c, int cx, int cy, int len, int half, rgba_struct col) {
  for (int y = 0; y < len; ++y) {
    const int hw = y < len - 4 ? half : std::max(0, half - 1);
    c.fill({cx - hw, cy + y, cx + hw + 1, cy + y + 1}, col);
  }
}

void lay_turned_picture(raster_canvas_class& c, float x, float y, float deg,
                        const raster_canvas_class& t);

// The gyro flag of the mechanical horizons hangs from a pivot half way down the dial and swings
// 45 degrees either side of its rest in the strip. It sits at nine o'clock from the pivot, 0.8 of
// the dial's half height out, painted turned 45 degrees against the clock: turned +45 it stands
// upright left of the dial's centre; turned -45 it lies under the bezel below the opening.
void lay_paint_swing_flag(raster_canvas_class& c, int cx, int cy, int fh) {
  const float reach = 0.8f * (fh * 0.5f - 1.0f);
  raster_canvas_class flag(PFONT_text_dx("ATT") + 6, PFONT_CELL_DY + 3, kFlyRed);
  PFONT_draw_text(&flag, 3, 1, "ATT", kFlyWhite);
  lay_turned_picture(c, cx - reach, static_cast<float>(cy), -45.0f, flag);
}

// The horizons' symbol strip: airplane, single-cue airplane, single-cue bars, the double-cue
// roll and pitch bars, the flag (or the failed picture) and the slip mark. `swing` marks the
// mechanical horizons, whose flag swings about the frame's centre; the glass ones show their
// failed picture where it is.
void lay_paint_horizon_symbols(raster_canvas_class& c, int frames, bool swing = false) {
  const int fw = c.width() / frames, fh = c.height();
  for (int f = 0; f < frames; ++f) {
    const int x0 = f * fw, cx = x0 + fw / 2, cy = fh / 2;
    switch (f) {
      case 0:
        c.fill({x0 + fw / 8, cy - 1, x0 + fw * 3 / 8, cy + 2}, kFlyAmber);
        c.fill({x0 + fw * 5 / 8, cy - 1, x0 + fw * 7 / 8, cy + 2}, kFlyAmber);
        c.disc(cx + 0.5f, cy + 0.5f, 2.5f, kFlyAmber);
        break;
      case 1:
        c.triangle(cx, cy, cx - fw * 0.3f, cy - fh * 0.12f, cx + fw * 0.3f, cy - fh * 0.12f,
                   kFlyAmber);
        break;
      case 2:
        c.thick_line(cx, cy, cx - fw * 0.35f, cy - fh * 0.15f, 2.0f, kFlyMagenta);
        c.thick_line(cx, cy, cx + fw * 0.35f, cy - fh * 0.15f, 2.0f, kFlyMagenta);
        break;
      case 3: c.fill({cx - 1, fh / 8, cx + 1, fh - fh / 8}, kFlyMagenta); break;
      case 4: c.fill({x0 + fw / 8, cy - 1, x0 + fw - fw / 8, cy + 1}, kFlyMagenta); break;
      case 5:
        if (swing) {
          lay_paint_swing_flag(c, cx, cy, fh);
          break;
        }
        c.fill({cx - fw / 6, cy - fh / 12, cx + fw / 6, cy + fh / 12}, kFlyRed);
        PFONT_draw_text(&c, cx - PFONT_text_dx("ATT") / 2, cy - 4, "ATT", kFlyWhite);
        break;
      default: c.fill({cx - 5, fh / 5, cx + 5, fh / 5 + 4}, kFlyWhite); break;
    }
  }
}

// A bezel: opaque outside a round opening of 0.45 the smaller side, bank marks at 10, 20, 30, 60
// degrees either side of the top.
void lay_paint_bezel(raster_canvas_class& c) {
  const int w = c.width(), h = c.height();
  const float cx = w * 0.5f, cy = h * 0.5f, r = std::min(w, h) * 0.45f;
  c.fill({0, 0, w, h}, kFlyBezel);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      if (std::hypot(x + 0.5f - cx, y + 0.5f - cy) < r) c.set(x, y, kFlyClear);
  for (int deg : {-60, -30, -20, -10, 10, 20, 30, 60}) {
    const float a = deg * 3.14159265f / 180.0f;
    c.thick_line(cx + r * std::sin(a), cy + r * std::cos(a), cx + (r - 5) * std::sin(a),
                 cy + (r - 5) * std::cos(a), 1.5f, kFlyWhite);
  }
}

// A picture turned about (x, y), its centre, by `deg` the way a clock's hands turn: each canvas
// texel near (x, y) samples the upright picture.
void lay_turned_picture(raster_canvas_class& c, float x, float y, float deg,
                        const raster_canvas_class& t) {
  const int tw = t.width(), th = t.height();
  const float a = deg * 3.14159265f / 180.0f, ca = std::cos(a), sa = std::sin(a);
  const int r = std::max(tw, th);
  for (int dy = -r; dy <= r; ++dy)
    for (int dx = -r; dx <= r; ++dx) {
      // Back from the canvas to the upright picture: turn the offset against the clock.
      const float u = dx * ca - dy * sa + tw * 0.5f, v = dx * sa + dy * ca + th * 0.5f;
      if (u < 0.0f || v < 0.0f) continue;
      const rgba_struct p = t.get(static_cast<int>(std::floor(u)), static_cast<int>(std::floor(v)));
      if (p.a > 0) c.set(static_cast<int>(x) + dx, static_cast<int>(y) + dy, p);
    }
}

// Text turned about (x, y) by `deg` the way a clock's hands turn.
void lay_turned_text(raster_canvas_class& c, float x, float y, float deg, const std::string& text,
                     rgba_struct col) {
  raster_canvas_class t(PFONT_text_dx(text) + 2, PFONT_CELL_DY + 2, kFlyClear);
  PFONT_draw_text(&t, 1, 1, text, col);
  lay_turned_picture(c, x, y, deg, t);
}

// A compass card: a rose of ticks every 5 degrees, long ones every 10, with N, 3, 6, E, ... every
// 30 degrees, each label upright when its heading is at the top. A course card is a ring: the
// course indicators draw it over their needles and flags, which show through its clear middle.
void lay_paint_compass_rose(raster_canvas_class& c, bool ring = false) {
  const int w = c.width(), h = c.height();
  const float cx = w * 0.5f, cy = h * 0.5f, r = std::min(w, h) * 0.45f;
  if (ring) c.ring(cx, cy, r, r - 22.0f, RGBA(22, 22, 24));
  else c.disc(cx, cy, r, RGBA(22, 22, 24));
  const char* labels[12] = {"N", "3", "6", "E", "12", "15", "S", "21", "24", "W", "30", "33"};
  for (int deg = 0; deg < 360; deg += 5) {
    const float a = deg * 3.14159265f / 180.0f;
    const float len = deg % 10 == 0 ? 7.0f : 4.0f;
    c.thick_line(cx + r * std::sin(a), cy + r * std::cos(a), cx + (r - len) * std::sin(a),
                 cy + (r - len) * std::cos(a), 1.2f, kFlyWhite);
    if (deg % 30 == 0)
      lay_turned_text(c, cx + (r - 16) * std::sin(a), cy + (r - 16) * std::cos(a),
                      static_cast<float>(deg), labels[deg / 30], kFlyWhite);
  }
}

// Round-dial needles by family: the altimeter's 100-ft needle, 1,000-ft needle, 10,000-ft pointer
// and hub; the vertical-speed needle, hub and bug; the turn needle and ball.
void lay_paint_dial_frames(raster_canvas_class& c, int type, int frames) {
  const int fw = c.width() / frames, fh = c.height(), side = std::min(fw, fh);
  for (int f = 0; f < frames; ++f) {
    const int cx = f * fw + fw / 2, cy = fh / 2;
    if (type >= 533 && type <= 542) {
      if (f == 0) lay_needle(c, cx, cy, side * 2 / 5, 1, kFlyWhite);
      if (f == 1) lay_needle(c, cx, cy, side / 4, 3, kFlyWhite);
      if (f == 2) {
        lay_needle(c, cx, cy, side * 9 / 20, 0, kFlyWhite);
        c.triangle(cx, cy + side * 0.45f, cx - 4, cy + side * 0.38f, cx + 4, cy + side * 0.38f,
                   kFlyWhite);
      }
      if (f == 3) c.disc(cx + 0.5f, cy + 0.5f, 4.0f, RGBA(60, 60, 64));
    } else if (type >= 571 && type <= 579) {
      if (f == 0) lay_needle(c, cx, cy, side * 2 / 5, 2, kFlyWhite);
      if (f == 1) c.disc(cx + 0.5f, cy + 0.5f, 5.0f, RGBA(60, 60, 64));
      if (f == 2)
        c.triangle(cx, cy + side * 0.40f, cx - 5, cy + side * 0.47f, cx + 5, cy + side * 0.47f,
                   kFlyAmber);
    } else if (type == 546) {
      if (f == 0) {  // the aircraft seen from behind, drawn on its side
        c.fill({cx - 2, cy - side * 3 / 10, cx + 2, cy + side * 3 / 10}, kFlyWhite);
        c.disc(cx + 0.5f, cy + 0.5f, 5.0f, kFlyWhite);
        c.fill({cx - 8, cy - 1, cx, cy + 2}, kFlyWhite);
      } else {
        c.disc(cx + 0.5f, cy + 0.5f, 6.0f, kSlipBall);
      }
    } else if (type == 547) {
      if (f == 0) lay_needle(c, cx, cy, side * 2 / 5, 2, kFlyWhite);
      else c.disc(cx + 0.5f, cy + 0.5f, 6.0f, kSlipBall);
    } else {  // the slip tubes' ball
      c.disc(cx + 0.5f, cy + 0.5f, 6.0f, kSlipBall);
    }
  }
}

// The course indicators' strip: needles (straight types) or wipers hanging from their pivot (wiper
// types), then the TO, FROM, glideslope and OFF flags.
void lay_paint_cdi_frames(raster_canvas_class& c, int type, int frames) {
  const int fw = c.width() / frames, fh = c.height(), side = std::min(fw, fh);
  const char* flags[4] = {"TO", "FR", "GS", "OFF"};
  for (int f = 0; f < frames; ++f) {
    const int x0 = f * fw, cx = x0 + fw / 2, cy = fh / 2;
    if (f <= 1) {
      if (type <= 584) c.fill({cx - 1, cy - side * 7 / 20, cx + 1, cy + side * 7 / 20}, kFlyWhite);
      else c.fill({cx - 1, cy - side / 2 + 4, cx + 1, cy}, kFlyWhite);
      continue;
    }
    const std::string t = flags[f - 2];
    const rgba_struct back = f >= 4 ? kFlyRed : RGBA(20, 20, 20);
    const int tw = PFONT_text_dx(t);
    c.fill({cx - tw / 2 - 2, cy - 6, cx + tw / 2 + 3, cy + 7}, back);
    PFONT_draw_text(&c, cx - tw / 2, cy - 4, t, kFlyWhite);
  }
}

// Custom value k (0..7) of a type's specification file as the generator writes it; 0 for none.
float lay_custom_value(int type, int k) {
  for (int i = 0; i < INS_SPEC_FILES; ++i) {
    const ins_spec_file_struct& f = INS_spec_files()[i];
    if (f.kind == INS_SPEC_CUSTOM && f.index == type && k / 2 < f.rows)
      return DATAGEN_ins_spec_values(f).row[k / 2][k % 2];
  }
  return 0.0f;
}

// Covers: the directional gyro's lubber line, the course indicator's dots, the turn and slip
// instruments' tube marks around the ball's rest; everything else clear.
void lay_paint_cover(raster_canvas_class& c, int type) {
  const int w = c.width(), h = c.height();
  const float cx = w * 0.5f, cy = h * 0.5f;
  if (type >= 554 && type <= 556) {
    c.triangle(cx, h * 0.93f - 8, cx - 4, h * 0.98f, cx + 4, h * 0.98f, kFlyAmber);
  } else if (type >= 557 && type <= 569) {
    // The HSI's glass: the lubber mark over the card's top and the marks every 45 degrees,
    // clear elsewhere so the card, the arrow and the bar show through.
    const float r = std::min(w, h) * 0.47f;
    c.triangle(cx, cy + r - 9, cx - 4, cy + r, cx + 4, cy + r, kFlyAmber);
    for (int k = 1; k < 8; ++k) {
      const float a = k * 3.14159265f / 4.0f;
      c.thick_line(cx + r * std::sin(a), cy + r * std::cos(a), cx + (r - 6) * std::sin(a),
                   cy + (r - 6) * std::cos(a), 1.5f, kFlyWhite);
    }
  } else if (lay_is_cdi(type)) {
    for (int k = -2; k <= 2; ++k)
      if (k != 0) c.disc(cx + 12.0f * k, cy, 1.8f, kFlyWhite);
    c.ring(cx, cy, 5.0f, 3.5f, kFlyWhite);
  } else if (type >= 546 && type <= 550) {
    // The tube's marks stand either side of the ball's lowest point (0, c).
    const int yb = static_cast<int>(cy + (type == 546 ? lay_custom_value(546, 1) : 0.0f));
    const int xc = static_cast<int>(cx);
    c.fill({xc - 9, yb - 8, xc - 7, yb + 8}, kFlyWhite);
    c.fill({xc + 7, yb - 8, xc + 9, yb + 8}, kFlyWhite);
  } else if (type == 239) {
    c.frame({0, 0, w, h}, kFlyWhite, 1);
  }
}

// The setting tapes of altimeter 533 (tape entry 6): millibars in the left half, a mark every 5
// and a number every 20; inches in the right half, a mark every 0.1 and a number (in hundredths)
// every 0.5; each at the rows the entry's two rows give.
void lay_paint_setting_tapes(raster_canvas_class& c) {
  ins_spec_file_struct tape{INS_SPEC_TAPE, INS_MISC1_TAPE, 2, ""};
  const ins_spec_record_struct r = DATAGEN_ins_spec_values(tape);
  c.fill({0, 0, c.width(), c.height()}, RGBA(20, 20, 22));
  const int half = c.width() / 2;
  const float steps[2] = {5.0f, 0.1f}, nums[2] = {20.0f, 0.5f}, shown[2] = {1.0f, 100.0f};
  for (int side = 0; side < 2; ++side) {
    const float* row = r.row[side];
    if (row[3] == row[2]) continue;
    const int x0 = side * half;
    const int count = static_cast<int>((row[3] - row[2]) / steps[side] + 0.5f);
    for (int k = 0; k <= count; ++k) {
      const float v = row[2] + static_cast<float>(k) * steps[side];
      const int y = static_cast<int>(std::lround(row[0] + (v - row[2]) / (row[3] - row[2]) * (row[1] - row[0])));
      const float q = v / nums[side];
      const bool major = std::fabs(q - std::round(q)) < 1e-3f;
      c.fill({x0, y, x0 + (major ? 6 : 3), y + 1}, kFlyWhite);
      if (major)
        PFONT_draw_text(&c, x0 + 7, y - 4, std::to_string(std::lround(v * shown[side])), kFlyWhite);
    }
  }
}

// The altimeter with the airspeed window: its drums, and in the last drum column the speed strip,
// 0 knots at row 24 and 550 at row 244 (0.4 rows a knot), a mark every 10 and a number every 50.
void lay_paint_alt_ias_strip(raster_canvas_class& c) {
  const raster_canvas_class drums =
      DATAGEN_paint_drum_strip(13, DATAGEN_DRUM_DX, DATAGEN_DRUM_CELL_DY);
  c.paste(drums, {0, 0, drums.width(), drums.height()}, 0, 0);
  const int x0 = 12 * DATAGEN_DRUM_DX, x1 = 13 * DATAGEN_DRUM_DX;
  c.fill({x0, 0, x1, c.height()}, RGBA(16, 16, 16));
  for (int kt = 0; kt <= 550; kt += 10) {
    const int y = 24 + kt * 2 / 5;
    c.fill({x0, y, x0 + (kt % 50 == 0 ? 6 : 3), y + 1}, kFlyWhite);
  }
}

// The altimeters' window plates: a clear window as wide as four of the altimeters' nine-texel
// drums, three texels in from top and bottom, framed by a one-texel edge; the rest of the frame
// clear, so the plate of one pressure window never covers its neighbour's drums.
constexpr int kLayAltWindowHalfDx = 18;
void lay_paint_window_plates(raster_canvas_class& c, const ins_layer_art_struct& l) {
  const int frames = lay_cells(l), fw = c.width() / frames, fh = c.height();
  for (int f = 0; f < frames; ++f) {
    const int mid = f * fw + fw / 2;
    c.fill({f * fw, 0, f * fw + fw, fh}, kFlyClear);
    c.fill({mid - kLayAltWindowHalfDx - 1, 0, mid + kLayAltWindowHalfDx + 1, fh}, RGBA(40, 42, 46));
    c.fill({mid - kLayAltWindowHalfDx, 3, mid + kLayAltWindowHalfDx, fh - 3}, kFlyClear);
  }
}

// The mechanical HSIs' layer 1: twelve 64 x 128 frames, each symbol about its frame's centre as
// the instrument places it (the course arrow alone spans the first two frames). Frames: arrow,
// (arrow), deviation bar, TO, FROM, heading bug, NAV1 and NAV2 annunciators, glideslope pointer,
// and the glideslope, NAV and HDG flags.
void lay_paint_hsi_mech_frames(raster_canvas_class& c) {
  const int fw = 64, fh = c.height();
  const float cy = fh * 0.5f;
  const auto mid = [&](int f) { return f * fw + fw * 0.5f; };
  // The course arrow: head at the top, the shaft broken where the deviation bar swings.
  const float ax = fw;  // centre of the two-frame arrow
  c.thick_line(ax, cy + 26, ax, cy + 46, 3.0f, kFlyAmber);
  c.triangle(ax, cy + 56, ax - 6, cy + 44, ax + 6, cy + 44, kFlyAmber);
  c.thick_line(ax, cy - 46, ax, cy - 26, 3.0f, kFlyAmber);
  c.thick_line(mid(2), cy - 24, mid(2), cy + 24, 3.0f, kFlyAmber);
  c.triangle(mid(3), cy + 22, mid(3) - 5, cy + 14, mid(3) + 5, cy + 14, kFlyWhite);
  c.triangle(mid(4), cy - 22, mid(4) - 5, cy - 14, mid(4) + 5, cy - 14, kFlyWhite);
  // The heading bug: a notched block on the card's rim.
  c.fill({static_cast<int>(mid(5)) - 6, static_cast<int>(cy) + 50, static_cast<int>(mid(5)) - 1,
          static_cast<int>(cy) + 57},
         kFlyMagenta);
  c.fill({static_cast<int>(mid(5)) + 1, static_cast<int>(cy) + 50, static_cast<int>(mid(5)) + 6,
          static_cast<int>(cy) + 57},
         kFlyMagenta);
  const auto word = [&](int f, const char* text, rgba_struct ink, rgba_struct plate) {
    const int w = PFONT_text_dx(text), x0 = static_cast<int>(mid(f)) - w / 2 - 2;
    c.fill({x0, static_cast<int>(cy) - 6, x0 + w + 4, static_cast<int>(cy) + 6}, plate);
    PFONT_draw_text(&c, x0 + 2, static_cast<int>(cy) - 5, text, ink);
  };
  word(6, "NAV1", RGBA(60, 230, 80), RGBA(10, 12, 14));
  word(7, "NAV2", RGBA(60, 230, 80), RGBA(10, 12, 14));
  c.triangle(mid(8) + 6, cy, mid(8) - 4, cy + 6, mid(8) - 4, cy - 6, kFlyMagenta);
  word(9, "GS", kFlyWhite, kFlyRed);
  word(10, "NAV", kFlyWhite, kFlyRed);
  word(11, "HDG", kFlyWhite, kFlyRed);
}

// The glass flight-display tapes' and HSIs' frames and windows; false for their other layers.
bool lay_paint_glass_elements(raster_canvas_class& c, int type, int layer) {
  const int w = c.width(), h = c.height();
  if ((type == 235 || type == 243) && layer == 1) {
    // Frame 0 the drum window's dark ground, frame 1 its border over the drums.
    c.fill({0, 0, 64, h}, RGBA(6, 6, 8));
    c.frame({64, 0, 128, h}, kFlyWhite, 1);
    return true;
  }
  if ((type == 235 || type == 243) && layer == 2) {
    c.fill({0, 0, w, h}, RGBA(44, 48, 58, 210));
    return true;
  }
  if (type == 244 && layer == 1) {
    // Course (magenta arrow head), bug (magenta notch), track (white diamond), 16 pixels each.
    c.triangle(8, 2, 2, 14, 14, 14, kFlyMagenta);
    c.fill({16 + 2, 2, 16 + 7, 12}, kFlyMagenta);
    c.fill({16 + 9, 2, 16 + 14, 12}, kFlyMagenta);
    c.triangle(40, 2, 35, 8, 45, 8, kFlyWhite);
    c.triangle(40, 14, 35, 8, 45, 8, kFlyWhite);
    return true;
  }
  if (type == 244 && layer == 2) {
    c.frame({0, 0, w, h}, kFlyWhite, 1);
    c.fill({w / 2 - 1, 0, w / 2 + 1, h}, kFlyAmber);
    return true;
  }
  if ((type == 245 || type == 246) && layer == 1) {
    // Nine frames about the card's centre: course arrow, deviation bar, deviation dots, TO, FROM,
    // the GPS's arrow and bar, the track mark and the heading bug.
    const int fw = w / 9;
    const float cy = h * 0.5f, r = h * 0.45f;
    const auto cx = [&](int f) { return f * fw + fw * 0.5f; };
    const auto arrow = [&](int f, rgba_struct ink) {
      c.thick_line(cx(f), cy + r * 0.35f, cx(f), cy + r * 0.8f, 3.0f, ink);
      c.triangle(cx(f), cy + r * 0.92f, cx(f) - 7, cy + r * 0.76f, cx(f) + 7, cy + r * 0.76f, ink);
      c.thick_line(cx(f), cy - r * 0.8f, cx(f), cy - r * 0.35f, 3.0f, ink);
    };
    const auto bar = [&](int f, rgba_struct ink) {
      c.thick_line(cx(f), cy - r * 0.3f, cx(f), cy + r * 0.3f, 3.0f, ink);
    };
    arrow(0, kFlyMagenta);
    bar(1, kFlyMagenta);
    for (int k = -2; k <= 2; ++k)
      if (k != 0) c.ring(cx(2) + k * 20.0f, cy, 3.0f, 1.5f, kFlyWhite);
    c.triangle(cx(3), cy + r * 0.3f, cx(3) - 6, cy + r * 0.18f, cx(3) + 6, cy + r * 0.18f, kFlyWhite);
    c.triangle(cx(4), cy - r * 0.3f, cx(4) - 6, cy - r * 0.18f, cx(4) + 6, cy - r * 0.18f, kFlyWhite);
    arrow(5, RGBA(60, 230, 80));
    bar(6, RGBA(60, 230, 80));
    c.triangle(cx(7), cy + r * 0.98f, cx(7) - 5, cy + r * 0.9f, cx(7), cy + r * 0.82f, kFlyWhite);
    c.triangle(cx(7), cy + r * 0.98f, cx(7) + 5, cy + r * 0.9f, cx(7), cy + r * 0.82f, kFlyWhite);
    c.fill({static_cast<int>(cx(8)) - 7, static_cast<int>(cy + r * 0.9f), static_cast<int>(cx(8)) - 2,
            static_cast<int>(cy + r)},
           kFlyMagenta);
    c.fill({static_cast<int>(cx(8)) + 2, static_cast<int>(cy + r * 0.9f), static_cast<int>(cx(8)) + 7,
            static_cast<int>(cy + r)},
           kFlyMagenta);
    return true;
  }
  if ((type == 245 || type == 246) && layer == 0) {
    lay_paint_compass_rose(c);
    return true;
  }
  if ((type == 245 || type == 246) && layer == 2) {
    lay_paint_cover(c, 557);
    return true;
  }
  return false;
}

// The glass HSI's heading strip: 430 degrees from -35 at the left edge, a mark every 5, a longer
// one every 10 and the heading in tens every 30.
void lay_paint_heading_strip(raster_canvas_class& c) {
  const int w = c.width(), h = c.height();
  c.fill({0, 0, w, h}, RGBA(20, 20, 22));
  for (int deg = -35; deg <= 395; deg += 5) {
    const int x = static_cast<int>(std::lround((deg + 35) * w / 430.0));
    const int len = deg % 10 == 0 ? 8 : 4;
    c.fill({x, h - len, x + 1, h}, kFlyWhite);
    if (deg % 30 == 0) {
      const int hdg = ((deg % 360) + 360) % 360 / 10;
      const std::string label = std::to_string(hdg);
      PFONT_draw_text(&c, x - PFONT_text_dx(label) / 2, 2, label, kFlyWhite);
    }
  }
}

// The bearing indicators (ADFs and RMIs): the card a full rose; two needles pivoting at their
// frame's centre, the first a narrow yellow pointer, the second a broad green double one, each
// with its head at the top and a tail below the hub; the glass with the lubber mark; the NAV/ADF
// RMIs' four button pictures (left NAV, left ADF, right NAV, right ADF) where the buttons sit.
bool lay_is_bearing(int type) { return (type >= 593 && type <= 613) || (type >= 648 && type <= 650); }

void lay_paint_bearing(raster_canvas_class& c, int type, int layer, const ins_layer_art_struct& l) {
  const int frames = lay_cells(l), fw = c.width() / frames, fh = c.height();
  const float r = std::min(fw, fh) * 0.45f;
  if (layer == 0) {
    lay_paint_compass_rose(c);
  } else if (layer == 1) {
    for (int f = 0; f < frames; ++f) {
      const float cx = f * fw + fw * 0.5f, cy = fh * 0.5f;
      const rgba_struct ink = f == 0 ? RGBA(250, 210, 40) : RGBA(70, 230, 110);
      const float head = r - 6.0f, tail = r * 0.6f;
      if (f == 0) {
        c.thick_line(cx, cy - tail, cx, cy + head - 8.0f, 2.5f, ink);
      } else {
        c.thick_line(cx - 3.0f, cy - tail, cx - 3.0f, cy + head - 10.0f, 1.8f, ink);
        c.thick_line(cx + 3.0f, cy - tail, cx + 3.0f, cy + head - 10.0f, 1.8f, ink);
      }
      c.triangle(cx, cy + head, cx - 6.0f, cy + head - 12.0f, cx + 6.0f, cy + head - 12.0f, ink);
      c.disc(cx, cy, 4.0f, RGBA(60, 60, 64));
    }
  } else if (layer == 2) {
    lay_paint_cover(c, 557);
  } else if (type >= 611 && type <= 613) {
    // The button pictures stand where update_RMI_ADF draws them: each frame's centre.
    for (int f = 0; f < frames; ++f) {
      const int cx = f * fw + fw / 2, cy = fh / 2;
      const std::string word = f % 2 ? "ADF" : "NAV";
      c.fill({cx - 13, cy - 9, cx + 14, cy + 10}, RGBA(50, 52, 56));
      c.frame({cx - 13, cy - 9, cx + 14, cy + 10}, RGBA(150, 150, 156), 1);
      PFONT_draw_text(&c, cx - PFONT_text_dx(word) / 2, cy - 4, word,
                      f % 2 ? RGBA(250, 210, 40) : RGBA(70, 230, 110));
    }
  }
}

// The flight instruments' own layers; false for the layers painted by the common routines.
bool lay_paint_flight(raster_canvas_class& c, int type, int layer,
                      const ins_layer_art_struct& l) {
  if (!lay_is_flight(type) || l.kind != ART_FRAMES) return false;
  const int frames = lay_cells(l);
  if (lay_is_horizon(type)) {
    ah_type_struct d{};
    AH_type(type, &d);
    if (layer == 0) lay_paint_horizon_card(c, d.tape_entry);
    else if (layer == 1) lay_paint_horizon_symbols(c, frames, d.flag && !d.glass);
    else if (layer == 2) c.triangle(c.width() * 0.5f, c.height() * 0.88f, c.width() * 0.5f - 5,
                                    c.height() * 0.80f, c.width() * 0.5f + 5, c.height() * 0.80f,
                                    kFlyWhite);
    else lay_paint_bezel(c);
    return true;
  }
  if (type == 531 || type == 532) {
    if (layer == 0) {
      if (type == 531) lay_paint_ball(c);
      else lay_paint_globe(c);
    } else if (layer == 1) {
      lay_paint_horizon_symbols(c, frames);
    } else if (layer == 2) {
      c.triangle(c.width() * 0.5f, c.height() * 0.88f, c.width() * 0.5f - 5, c.height() * 0.80f,
                 c.width() * 0.5f + 5, c.height() * 0.80f, kFlyWhite);
    } else {
      lay_paint_bezel(c);
    }
    return true;
  }
  if ((type >= 554 && type <= 556) || lay_is_cdi(type)) {
    if (layer == 0) lay_paint_compass_rose(c, lay_is_cdi(type));
    else if (layer == 2) lay_paint_cover(c, type);
    else if (lay_is_cdi(type)) lay_paint_cdi_frames(c, type, frames);
    else c.fill({c.width() / 2 - 4, c.height() * 19 / 20 - 6, c.width() / 2 + 4, c.height() * 19 / 20}, kFlyAmber);
    return true;
  }
  if (type == 239) {
    if (layer == 1) {
      const int fw = c.width() / frames, fh = c.height();
      lay_needle(c, fw / 2, fh / 2, std::min(fw, fh) * 2 / 5, 1, kFlyWhite);
      c.triangle(fw + fw / 2.0f, fh * 0.5f, fw + fw / 2.0f - 5, fh * 0.5f + 8,
                 fw + fw / 2.0f + 5, fh * 0.5f + 8, kFlyMagenta);
    } else if (layer == 2) {
      lay_paint_cover(c, type);
    } else {
      c.fill({0, 0, c.width(), c.height()}, RGBA(16, 16, 18, 160));
    }
    return true;
  }
  if (layer == 1) lay_paint_dial_frames(c, type, frames);
  else lay_paint_cover(c, type);
  return true;
}



}  // namespace

// ---- the orbiter displays' symbols: 16-pixel frames, white on clear -------------------------

namespace {

void lay_orbiter_dot(raster_canvas_class& c, int x0, int fh, float r, bool ring) {
  const float cx = fh / 2.0f, cy = fh / 2.0f;
  for (int y = 0; y < fh; ++y)
    for (int x = 0; x < fh; ++x) {
      const float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy);
      if (d <= r && (!ring || d >= r - 1.5f)) c.set(x0 + x, y, RGBA(255, 255, 255));
    }
}

// Type 231: the aircraft seen from above (nose up), the predictor dot. Type 232: the orbiter
// seen from the side (nose right, turned with the pitch), the predictor ring, a trail point.
void lay_paint_orbiter_symbols(raster_canvas_class& c, int type) {
  const int frames = INS_art(type).layer[0].frames;
  const int fh = c.height(), fw = c.width() / std::max(1, frames);
  const rgba_struct white = RGBA(255, 255, 255);
  for (int f = 0; f < frames; ++f) {
    const int x0 = f * fw;
    const float m = fh / 2.0f;
    if (type == 231 && f == 0) {
      c.thick_line(x0 + m, 1.0f, x0 + m, fh - 2.0f, 2.0f, white);         // fuselage
      c.thick_line(x0 + 2.0f, m + 2.0f, x0 + fw - 2.0f, m + 2.0f, 2.0f, white);  // wings
      c.thick_line(x0 + m - 3.0f, 3.0f, x0 + m + 3.0f, 3.0f, 2.0f, white);  // tail
    } else if (type == 232 && f == 0) {
      c.thick_line(x0 + 2.0f, m, x0 + fw - 2.0f, m, 2.0f, white);            // body
      c.thick_line(x0 + 3.0f, m, x0 + 3.0f, fh - 3.0f, 2.0f, white);          // fin
      c.thick_line(x0 + fw - 2.0f, m, x0 + fw - 6.0f, m - 3.0f, 2.0f, white);  // nose
    } else if (type == 232 && f == 1) {
      lay_orbiter_dot(c, x0, fh, fh / 2.0f - 2.0f, true);
    } else if (type == 232 && f == 2) {
      lay_orbiter_dot(c, x0, fh, 2.5f, false);
    } else {
      lay_orbiter_dot(c, x0, fh, 3.5f, false);
    }
  }
}

// ---- the head-up display ----
//
// HUD art is light strokes on clear ground, drawn in the lit HUD colour over the outside view:
// the glass a faint tinted pane in a dark frame; the ladder's rungs standing on their side (the
// drawing lays them level), solid above the horizon and dashed below it; the symbols, scales,
// plates, lights and source legends as plain outlines and text.
constexpr rgba_struct kHudInk = RGBA(255, 255, 255);

bool lay_is_hud(int type) { return INS_type_row(type) && INS_type_row(type)->family == FAM_HUD; }

// The symbols the horizon element draws turned a quarter to the right (boresight, flight-path
// markers, pitch limit) lie on their side here, like the ladder's rungs; all of them are symmetric,
// so the direction of the turn does not matter.
void lay_paint_hud_symbol(raster_canvas_class& c, int x0, int fw, int fh, int f) {
  const float cx = x0 + fw * 0.5f, cy = fh * 0.5f, r = std::min(fw, fh) * 0.5f;
  switch (f) {
    case 0:  // boresight: two arms and a dot
      c.thick_line(cx, cy - r * 0.8f, cx, cy - r * 0.3f, 2.0f, kHudInk);
      c.thick_line(cx, cy + r * 0.3f, cx, cy + r * 0.8f, 2.0f, kHudInk);
      c.disc(cx, cy, 1.5f, kHudInk);
      break;
    case 1:  // flight-path marker: a ring and its wings
    case 2:  // rearward marker: a ring with a cross
      c.ring(cx, cy, r * 0.4f, r * 0.4f - 2.0f, kHudInk);
      if (f == 1) {
        c.thick_line(cx, cy - r * 0.95f, cx, cy - r * 0.4f, 2.0f, kHudInk);
        c.thick_line(cx, cy + r * 0.4f, cx, cy + r * 0.95f, 2.0f, kHudInk);
      } else {
        c.thick_line(cx - r * 0.3f, cy - r * 0.3f, cx + r * 0.3f, cy + r * 0.3f, 1.5f, kHudInk);
        c.thick_line(cx - r * 0.3f, cy + r * 0.3f, cx + r * 0.3f, cy - r * 0.3f, 1.5f, kHudInk);
      }
      break;
    case 3:  // the bars: upright (the glideslope bar is turned level when drawn)
    case 4: c.thick_line(cx, cy - r * 0.9f, cx, cy + r * 0.9f, 2.0f, kHudInk); break;
    case 5:  // roll pointer
      c.triangle(cx, cy + r * 0.6f, cx - r * 0.4f, cy - r * 0.3f, cx + r * 0.4f, cy - r * 0.3f,
                 kHudInk);
      break;
    case 6: c.fill({x0 + fw / 3, fh / 3, x0 + fw - fw / 3, fh - fh / 3}, kHudInk); break;
    case 7:  // pitch limit: a bar with end ticks
      c.thick_line(cx, cy - r * 0.7f, cx, cy + r * 0.7f, 2.0f, kHudInk);
      c.thick_line(cx - r * 0.3f, cy - r * 0.7f, cx + r * 0.3f, cy - r * 0.7f, 2.0f, kHudInk);
      c.thick_line(cx - r * 0.3f, cy + r * 0.7f, cx + r * 0.3f, cy + r * 0.7f, 2.0f, kHudInk);
      break;
    default:  // the failure flag
      c.frame({x0, 0, x0 + fw, fh}, kHudInk);
      PFONT_draw_text(&c, x0 + 1, fh / 2 - 4, "AT", kHudInk);
      break;
  }
}

void lay_paint_hud(raster_canvas_class& c, int type, int layer, const ins_layer_art_struct& l) {
  const int frames = lay_cells(l), fw = c.width() / frames, fh = c.height();
  for (int f = 0; f < frames; ++f) {
    const int x0 = f * fw;
    const float cx = x0 + fw * 0.5f, cy = fh * 0.5f;
    if (type == 479) {
      c.fill({0, 0, c.width(), c.height()}, RGBA(150, 190, 170, 40));
      c.frame({0, 0, c.width(), c.height()}, RGBA(40, 40, 40), 3);
    } else if (type == 480 && layer == 0) {
      const int deg = 85 - 5 * f;
      const int gap = fh / 5;
      for (int y = fh / 16; y < fh - fh / 16; ++y) {
        if (deg != 0 && std::abs(y - fh / 2) < gap) continue;
        if (deg < 0 && (y / 6) % 2 == 1) continue;
        c.fill({x0 + fw / 2 - 1, y, x0 + fw / 2 + 1, y + 1}, kHudInk);
      }
    } else if (type == 480 && layer == 1) {
      lay_paint_hud_symbol(c, x0, fw, fh, f);
    } else if (type == 480 && layer == 2) {
      const int m = 12;  // corner marks of the clip window
      for (int k = 0; k < 4; ++k) {
        const int x = (k & 1) ? c.width() - m : 0, y = (k & 2) ? c.height() - 2 : 0;
        c.fill({x, y, x + m, y + 2}, kHudInk);
      }
    } else if ((type == 481 || type == 482) && layer == 2) {
      c.frame({0, 0, c.width(), c.height()}, kHudInk);
    } else if ((type == 485 || type == 486) && layer == 0) {
      const bool across = type == 485;
      for (int k = -2; k <= 2; ++k) {
        const float d = k * (across ? c.width() : c.height()) * 0.52f / 2.5f;
        c.ring(across ? cx + d : cx, across ? cy : cy + d, 3.0f, 1.5f, kHudInk);
      }
    } else if (type == 493 && layer == 1) {
      c.thick_line(cx, fh * 0.1f, cx, fh * 0.9f, 2.0f, kHudInk);
      c.triangle(cx, fh * 0.95f, cx - fw * 0.25f, fh * 0.6f, cx + fw * 0.25f, fh * 0.6f, kHudInk);
    } else if (type >= 495 && type <= 497) {
      c.ring(cx, cy, fh * 0.45f, fh * 0.45f - 2.0f, kHudInk);
      const std::string letter(1, "OMI"[type - 495]);
      PFONT_draw_text(&c, static_cast<int>(cx) - PFONT_text_dx(letter) / 2, fh / 2 - 5, letter,
                      kHudInk);
    } else if (type == 498) {
      static const char* const kSources[5] = {"VOR1", "VOR2", "ILS1", "ILS2", "GPS"};
      const std::string t = kSources[f];
      PFONT_draw_text(&c, static_cast<int>(cx) - PFONT_text_dx(t) / 2, fh / 2 - 5, t, kHudInk);
    } else if (type == 490 && layer == 0) {
      c.frame({x0, 0, x0 + fw, fh}, kHudInk);
      const std::string unit = f == 0 ? "IN" : "MB";
      PFONT_draw_text(&c, x0 + fw - PFONT_text_dx(unit) - 2, fh / 2 - 5, unit, kHudInk);
    } else if (layer == 0 && type >= 488 && type <= 494) {
      c.frame({x0, 0, x0 + fw, fh}, kHudInk);
    } else {
      // Marks, pointers and trend frames: a bar across the frame's middle.
      c.fill({x0 + 1, fh / 2 - 1, x0 + fw - 1, fh / 2 + 1}, kHudInk);
      c.fill({static_cast<int>(cx) - 1, 1, static_cast<int>(cx) + 1, fh - 1}, kHudInk);
    }
  }
}

}  // namespace

// ---- the moving maps: layer buttons, backgrounds, roses, the symbol sheet and strip ----------

namespace {

constexpr rgba_struct kMapWhite = RGBA(240, 240, 240), kMapCyan = RGBA(60, 220, 240);
constexpr rgba_struct kMapGreen = RGBA(70, 230, 90), kMapMagenta = RGBA(235, 60, 220);
constexpr rgba_struct kMapAmber = RGBA(255, 176, 30), kMapGrey = RGBA(90, 92, 96);
// The sheet's fixed texels: needle frames across x 0..384 (36 frames over 512), symbol cells of
// 16 from (392, 144), label glyph rows from s 456 (glyph g at t 4g), heading digits from (458, 226).
constexpr int kMapSheetDx = 512;
constexpr float kMapNeedleFrames = 36.0f;
constexpr int kMapCellS0 = 392, kMapCellT0 = 144, kMapCell = 16;
constexpr int kMapGlyphS0 = 456, kMapHdgS0 = 458, kMapHdgT0 = 226;
// The strip of type 225: upright glyphs 4 x 12 from x 0, symbol cells 12 x 24 from x 212; the
// needle frames it shares with them keep their ink above row 24 from x 327 on.
constexpr int kMapStripCellS0 = 212, kMapStripCell = 12, kMapStripCellDy = 24;
constexpr int kMapStripFixRight = 326, kMapStripNeedleRow = 24;

// The pixel-font glyph of ch sampled to w x h texels: ink[y][x], y from the bottom.
void map_glyph(char ch, int w, int h, bool ink[12][8]) {
  raster_canvas_class g(PFONT_CELL_DX, 12, RGBA(0, 0, 0, 0));
  PFONT_draw_glyph(&g, 1, 0, static_cast<unsigned char>(ch), true, kMapWhite, 1);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      bool any = false;
      for (int yy = y * 12 / h; yy < (y + 1) * 12 / h && !any; ++yy)
        for (int xx = x * PFONT_CELL_DX / w; xx < (x + 1) * PFONT_CELL_DX / w && !any; ++xx)
          any = g.get(xx, yy).a > 0;
      ink[y][x] = any;
    }
}

void map_frame_border(raster_canvas_class& c, int x0, int fw, int fh, rgba_struct col) {
  c.fill({x0, 0, x0 + fw, 2}, col);
  c.fill({x0, fh - 2, x0 + fw, fh}, col);
  c.fill({x0, 0, x0 + 2, fh}, col);
  c.fill({x0 + fw - 2, 0, x0 + fw, fh}, col);
}

// A compass rose of radius r about (cx, cy): a tick every 10 degrees, longer every 30, a
// triangle at north.
void map_rose(raster_canvas_class& c, float cx, float cy, float r) {
  for (int a = 0; a < 360; a += 10) {
    const float rad = static_cast<float>(a) * 3.14159265f / 180.0f;
    const float len = a % 30 == 0 ? 10.0f : 5.0f;
    c.thick_line(cx + std::sin(rad) * r, cy + std::cos(rad) * r, cx + std::sin(rad) * (r - len),
                 cy + std::cos(rad) * (r - len), 1.5f, kMapWhite);
  }
  c.triangle(cx - 4.0f, cy + r + 1.0f, cx + 4.0f, cy + r + 1.0f, cx, cy + r - 8.0f, kMapWhite);
}

// One needle frame: what frame k (counted from its base) shows, along the frame's middle.
void map_needle_frame(raster_canvas_class& c, float cx, float cy, int k, int min_row) {
  auto bar = [&](float y0, float y1, float w, rgba_struct col) {
    c.thick_line(cx, std::max(y0, static_cast<float>(min_row)), cx,
                 std::max(y1, static_cast<float>(min_row)), w, col);
  };
  switch (k) {
    case 0:
      bar(cy - 90.0f, cy + 90.0f, 2.0f, kMapMagenta);
      c.triangle(cx - 5.0f, cy + 80.0f, cx + 5.0f, cy + 80.0f, cx, cy + 92.0f, kMapMagenta);
      break;
    case 1: bar(cy - 40.0f, cy + 40.0f, 2.0f, kMapMagenta); break;
    case 2: bar(cy - 105.0f, cy - 95.0f, 2.0f, kMapMagenta); break;
    case 3: c.triangle(cx - 4.0f, cy + 50.0f, cx + 4.0f, cy + 50.0f, cx, cy + 58.0f, kMapWhite); break;
    case 4: c.triangle(cx - 4.0f, cy - 50.0f, cx + 4.0f, cy - 50.0f, cx, cy - 58.0f, kMapWhite); break;
    case 5:
    case 6: bar(cy - 100.0f, cy + 100.0f, 1.0f, kMapCyan); break;
    case 7:
    case 8: bar(cy - 100.0f, cy + 100.0f, 1.0f, kMapGreen); break;
    case 9:
    case 10: bar(cy + 100.0f, cy + 108.0f, k == 9 ? 5.0f : 2.0f, kMapAmber); break;
    case 11: bar(cy + 110.0f, cy + 118.0f, 4.0f, kMapWhite); break;
    case 12: bar(cy + 100.0f, cy + 116.0f, 1.0f, kMapWhite); break;
    default: break;
  }
}

// A symbol of code `code` in a cell of side w x h with lower-left corner (x0, y0).
void map_symbol(raster_canvas_class& c, int code, int x0, int y0, int w, int h) {
  const float cx = x0 + w / 2.0f, cy = y0 + h / 2.0f, r = std::min(w, h) / 2.0f - 1.0f;
  switch (code) {
    case 1: c.ring(cx, cy, r, r - 2.0f, kMapCyan); break;                   // airport
    case 2: c.ring(cx, cy, r, r - 1.5f, kMapAmber); c.disc(cx, cy, 1.5f, kMapAmber); break;
    case 3: c.disc(cx, cy, r, kMapGreen); break;                              // VOR
    case 11: c.triangle(cx - r, cy - r, cx + r, cy - r, cx, cy + r, kMapWhite); break;
    case 21:
    case 23:
      c.triangle(cx - r, cy, cx, cy + r, cx + r, cy, kMapWhite);
      c.triangle(cx - r, cy, cx, cy - r, cx + r, cy, kMapWhite);
      c.disc(cx, cy, r / 2.0f, RGBA(0, 0, 0, 0));
      break;
    case 22:
    case 24:
      c.disc(cx, cy, r, kMapAmber);
      break;
    case 25: c.fill({x0 + 3, y0 + 5, x0 + w - 3, y0 + h - 5}, kMapWhite); break;  // ship
    case 0:  // the own aircraft of the strip
      c.triangle(cx - r, cy - r, cx + r, cy - r, cx, cy + r, kMapWhite);
      break;
    default: break;
  }
}

void map_paint_sheet(raster_canvas_class& c) {
  const float fw = kMapSheetDx / kMapNeedleFrames;
  for (int f = 0; f < 27; ++f)
    map_needle_frame(c, (f + 0.5f) * fw, c.height() / 2.0f, f % 14, 0);
  const int cells[][3] = {{1, 1, 8}, {2, 0, 5}, {3, 1, 6}, {11, 3, 5}, {21, 0, 2},
                          {22, 1, 2}, {23, 2, 2}, {24, 3, 2}, {25, 0, 7}};
  for (const auto& k : cells)
    map_symbol(c, k[0], kMapCellS0 + kMapCell * k[1], kMapCellT0 + kMapCell * k[2], kMapCell,
               kMapCell);
  // Label glyphs lie on their side: the glyph's up runs toward smaller s.
  bool ink[12][8];
  for (int g = 1; g < static_cast<int>(TXT_DIM); ++g) {
    map_glyph(kLayTextCells[g], 4, 6, ink);
    for (int y = 0; y < 6; ++y)
      for (int x = 0; x < 4; ++x)
        if (ink[y][x]) c.set(kMapGlyphS0 + (5 - y), 4 * g + x, kMapWhite);
  }
  // Heading digits the same way, a column per digit position, a cell per value.
  for (int d = 0; d < 3; ++d)
    for (int v = 0; v < 10; ++v) {
      map_glyph(static_cast<char>('0' + v), 6, 12, ink);
      for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 6; ++x)
          if (ink[y][x]) c.set(kMapHdgS0 + 12 * d + (11 - y), kMapHdgT0 + 6 * v + x, kMapWhite);
    }
}

void map_paint_strip(raster_canvas_class& c) {
  bool ink[12][8];
  for (int g = 1; g < static_cast<int>(TXT_DIM); ++g) {
    map_glyph(kLayTextCells[g], 4, 12, ink);
    for (int y = 0; y < 12; ++y)
      for (int x = 0; x < 4; ++x)
        if (ink[y][x]) c.set(4 * g + x, y, kMapWhite);
  }
  const int cells[][2] = {{0, 0}, {1, 2}, {3, 3}, {2, 4}};
  for (const auto& k : cells)
    map_symbol(c, k[0], kMapStripCellS0 + kMapStripCell * k[1], 0, kMapStripCell, kMapStripCellDy);
  // The fix stays left of the needle frames' columns.
  const int fx = kMapStripCellS0 + kMapStripCell * 9;
  c.triangle(fx + 0.5f, 6.0f, kMapStripFixRight + 0.5f, 6.0f, fx + 3.5f, 18.0f, kMapWhite);
  const float fw = kMapSheetDx / kMapNeedleFrames;
  for (int k = 9; k <= 12; ++k)
    map_needle_frame(c, (14 + k + 0.5f) * fw, c.height() / 2.0f, k, kMapStripNeedleRow);
}

bool map_paint_layer(raster_canvas_class& c, int type, int layer, const ins_layer_art_struct& l) {
  const bool map = type >= 219 && type <= 224;
  const int frames = lay_cells(l), fw = c.width() / frames, fh = c.height();
  if ((type == 218 || type == 225) && layer == 0) {
    for (int f = 0; f < frames; ++f) {
      map_frame_border(c, f * fw, fw, fh, kMapGrey);
      if (f == 1) c.fill({f * fw + 3, 3, f * fw + fw - 3, fh - 3}, kMapGreen);
    }
    return true;
  }
  if (map && layer == 0) {
    // Clear frames with a border and range arcs about the rose centre of each mode.
    const float arc_y = fh / 2.0f + DATAGEN_map_arc_rose_y(type);
    for (int f = 0; f < frames; ++f) {
      const float cx = f * fw + fw / 2.0f;
      map_frame_border(c, f * fw, fw, fh, kMapGrey);
      const float cy = f == 0 ? arc_y : fh / 2.0f;
      const float r = f == 0 ? fh * 0.3f : fh * 0.25f;
      c.ring(cx, cy, r, r - 1.0f, kMapGrey);
    }
    return true;
  }
  if (map && layer == 1) {
    for (int f = 0; f < frames; ++f) map_rose(c, f * fw + fw / 2.0f, fh / 2.0f, fh * 0.42f);
    return true;
  }
  if (map && layer == 2) {
    map_paint_sheet(c);
    return true;
  }
  if (map && layer == 3) {
    for (int f = 0; f < frames; ++f) {
      map_frame_border(c, f * fw, fw, fh, kMapWhite);
      if (f >= 2) c.fill({f * fw + fw / 2 - 2, fh - 4, f * fw + fw / 2 + 2, fh}, kMapWhite);
    }
    return true;
  }
  if (type == 225 && layer == 1) {
    map_frame_border(c, 0, c.width(), fh, kMapWhite);
    return true;
  }
  if (type == 225 && layer == 2) {
    map_paint_strip(c);
    return true;
  }
  if (type == 226 && layer == 1) {
    for (float r : {0.45f, 0.3f, 0.15f}) c.ring(fw / 2.0f, fh / 2.0f, fh * r, fh * r - 1.0f, kMapGreen);
    c.triangle(fw / 2.0f - 3.0f, fh / 2.0f - 3.0f, fw / 2.0f + 3.0f, fh / 2.0f - 3.0f, fw / 2.0f,
               fh / 2.0f + 4.0f, kMapWhite);
    return true;
  }
  return false;
}

}  // namespace

// ---- the glass PFD, the MFD and the 3-D windows ----

constexpr rgba_struct kGlassCyan = RGBA(40, 220, 240), kGlassGreen = RGBA(60, 230, 80);
constexpr rgba_struct kGlassScreen = RGBA(20, 22, 26);

// The PFD's sky-and-ground picture: 2 pixels a degree of pitch, lines every 10 degrees.
void lay_paint_pfd_attitude(raster_canvas_class& c) {
  const int w = c.width(), h = c.height(), yh = h / 2;
  c.fill({0, 0, w, yh}, kFlyGround);
  c.fill({0, yh, w, h}, kFlySky);
  c.fill({0, yh - 1, w, yh + 1}, kFlyWhite);
  for (int deg = -80; deg <= 80; deg += 10) {
    if (deg == 0) continue;
    const int y = yh + 2 * deg, half = deg % 20 == 0 ? 30 : 15;
    c.fill({w / 2 - half, y, w / 2 + half, y + 1}, kFlyWhite);
  }
}

// One outlined box centred in a frame: (cx, cy) and its sides.
void lay_box(raster_canvas_class& c, int cx, int cy, int dx, int dy, rgba_struct col) {
  c.frame({cx - dx / 2, cy - dy / 2, cx + dx / 2, cy + dy / 2}, col, 2);
}

// The PFD's 32 symbols, each drawn about its frame's centre (the point the display turns it
// about); frames 30 and 31 together hold the soft-key highlight, which the display turns by 90.
void lay_paint_pfd_symbols(raster_canvas_class& c) {
  const int fw = c.width() / 32, fh = c.height();
  for (int f = 0; f < 32; ++f) {
    const float cx = f * fw + fw * 0.5f, cy = fh * 0.5f;
    auto ray = [&](float r1, float r2, float t, rgba_struct col) {
      c.thick_line(cx, cy + r1, cx, cy + r2, t, col);
    };
    switch (f) {
      case 0: ray(52, 57, 1.5f, kFlyWhite); break;
      case 1: ray(50, 59, 2.0f, kFlyWhite); break;
      case 2: ray(51, 58, 3.0f, kFlyWhite); break;
      case 3:
        c.thick_line(cx - 15, cy, cx - 5, cy, 2.5f, kFlyAmber);
        c.thick_line(cx + 5, cy, cx + 15, cy, 2.5f, kFlyAmber);
        c.fill({static_cast<int>(cx) - 2, static_cast<int>(cy) - 2, static_cast<int>(cx) + 2,
                static_cast<int>(cy) + 2}, kFlyAmber);
        break;
      case 4: c.fill({int(cx) - 5, int(cy) + 40, int(cx) + 5, int(cy) + 44}, kFlyWhite); break;
      case 5:
        for (int k = -2; k <= 2; ++k)
          if (k != 0) c.fill({int(cx) - 2, int(cy) + 9 * k - 2, int(cx) + 2, int(cy) + 9 * k + 2},
                             kFlyWhite);
        break;
      case 6:
        for (int k = 0; k < 4; ++k) c.thick_line(cx - 4 + k, cy, cx, cy + 4 - k, 1.0f, kFlyMagenta);
        c.thick_line(cx - 4, cy, cx, cy - 4, 1.5f, kFlyMagenta);
        c.thick_line(cx + 4, cy, cx, cy - 4, 1.5f, kFlyMagenta);
        c.thick_line(cx + 4, cy, cx, cy + 4, 1.5f, kFlyMagenta);
        break;
      case 7:
        c.thick_line(cx - 4, cy - 20, cx + 4, cy + 20, 1.5f, kFlyRed);
        c.thick_line(cx + 4, cy - 20, cx - 4, cy + 20, 1.5f, kFlyRed);
        break;
      case 8: ray(4, 40, 2.0f, kFlyWhite); break;
      case 9: lay_box(c, int(cx), int(cy + 42), 6, 4, kGlassCyan); break;
      case 10: c.fill({int(cx) - 3, int(cy) + 40, int(cx) + 3, int(cy) + 44}, kGlassCyan); break;
      case 11:
        ray(-8, 8, 1.5f, kFlyWhite);
        c.thick_line(cx, cy + 8, cx - 3, cy + 4, 1.5f, kFlyWhite);
        c.thick_line(cx, cy + 8, cx + 3, cy + 4, 1.5f, kFlyWhite);
        break;
      case 12: ray(27, 30, 1.0f, kFlyWhite); break;
      case 13: ray(25, 30, 1.5f, kFlyWhite); break;
      case 14: ray(46, 50, 1.0f, kFlyWhite); break;
      case 15: ray(43, 50, 1.5f, kFlyWhite); break;
      case 16:  // turned a quarter from the course: the dots lie across it
        for (int k : {-23, -12, 12, 23})
          c.fill({int(cx) - 2, int(cy) + k - 2, int(cx) + 2, int(cy) + k + 2}, kFlyWhite);
        break;
      case 17:
        c.thick_line(cx - 4, cy + 12, cx, cy + 18, 1.5f, kFlyMagenta);
        c.thick_line(cx + 4, cy + 12, cx, cy + 18, 1.5f, kFlyMagenta);
        break;
      case 18:
        ray(22, 44, 2.0f, kFlyMagenta);
        ray(-44, -22, 2.0f, kFlyMagenta);
        c.thick_line(cx - 4, cy + 38, cx, cy + 44, 1.5f, kFlyMagenta);
        c.thick_line(cx + 4, cy + 38, cx, cy + 44, 1.5f, kFlyMagenta);
        break;
      case 19: ray(-18, 18, 2.0f, kFlyMagenta); break;
      case 20: ray(-46, 46, 1.0f, kGlassCyan); break;
      case 21: c.fill({int(cx) - 2, int(cy) + 44, int(cx) + 2, int(cy) + 50}, kGlassGreen); break;
      case 22:
      case 27: lay_box(c, int(cx), int(cy) + (f == 22 ? 31 : 51), 8, 4, kGlassCyan); break;
      case 23:
      case 28:
        c.fill({int(cx) - 4, int(cy) + (f == 23 ? 29 : 49), int(cx) + 4,
                int(cy) + (f == 23 ? 33 : 53)}, kGlassCyan);
        break;
      case 24:
        c.thick_line(cx - 8, cy, cx + 8, cy, 2.0f, kFlyWhite);
        c.thick_line(cx, cy - 8, cx, cy + 6, 2.0f, kFlyWhite);
        break;
      case 25:
      case 26: lay_box(c, int(cx), int(cy), 14, 44, kGlassCyan); break;  // turned a quarter
      case 30: lay_box(c, (f + 1) * fw, int(cy), 24, 44, kGlassCyan); break;
      default: break;
    }
  }
}

// The PFD's screen art: clear. It fixes the display's design grid by its width, but the glass
// and its frame are the face's, which is wider; a border of its own would cross the picture and
// the readouts inside the face's glass.
void lay_paint_pfd_screen(raster_canvas_class& c) { c.fill({0, 0, c.width(), c.height()}, kFlyClear); }

// A bezel whose rectangular window (half-sizes dx, dy, centre yc above the middle) is clear.
void lay_paint_window_bezel(raster_canvas_class& c, int dx, int dy, int yc) {
  const int w = c.width(), h = c.height();
  c.fill({0, 0, w, h}, kFlyBezel);
  const int cx = w / 2, cy = h / 2 + yc;
  c.fill({cx - dx, cy - dy, cx + dx, cy + dy}, kFlyClear);
  c.frame({cx - dx - 2, cy - dy - 2, cx + dx + 2, cy + dy + 2}, RGBA(90, 90, 96), 2);
}

// The MFD's background, rose ring and heading boxes.
bool lay_paint_glass(raster_canvas_class& c, int type, int layer) {
  if (type == 233) {
    if (layer == 0) lay_paint_pfd_attitude(c);
    else if (layer == 1) lay_paint_pfd_symbols(c);
    else if (layer == 2) lay_paint_pfd_screen(c);
    else return false;
    return true;
  }
  if (type == 234) {
    const int w = c.width(), h = c.height();
    if (layer == 0) {
      c.fill({0, 0, w, h}, kGlassScreen);
      c.frame({0, 0, w, h}, kFlyBezel, 6);
    } else if (layer == 1) {
      const float r = std::min(w, h) * 0.4f;
      for (int d = 0; d < 360; d += 10) {
        const float a = d * 3.14159265f / 180.0f, in = d % 30 == 0 ? r - 8 : r - 4;
        c.thick_line(w / 2 + in * std::sin(a), h / 2 + in * std::cos(a), w / 2 + r * std::sin(a),
                     h / 2 + r * std::cos(a), 1.5f, kFlyWhite);
      }
    } else if (layer == 2) {
      // The moving map it shows takes its symbols from the maps' own sheet.
      map_paint_sheet(c);
    } else if (layer == 3) {
      for (int f = 0; f < 2; ++f) lay_box(c, f * (w / 2) + w / 4, h / 2, w / 2 - 4, h - 4,
                                          f ? kGlassCyan : kFlyWhite);
    } else {
      return false;
    }
    return true;
  }
  if (type >= 227 && type <= 229 && layer == 0) {
    if (type == 227) lay_paint_window_bezel(c, 83, 83, 0);
    else lay_paint_window_bezel(c, 74, 64, 7);
    return true;
  }
  return false;
}

raster_canvas_class DATAGEN_paint_instrument_layer(int type, int layer) {
  const ins_art_struct& a = INS_art(type);
  const ins_layer_art_struct& l = a.layer[layer & 3];
  int dx = 1, dy = 1;
  lay_size(a, l, &dx, &dy);
  raster_canvas_class c(std::max(dx, 1), std::max(dy, 1), RGBA(0, 0, 0, 0));
  switch (l.kind) {
    case ART_DIGIT_FONT:
    case ART_TEXT_FONT: lay_paint_font(c, l); break;
    case ART_FRAMES:
    case ART_SHEET: {
      // The HUD's glass HSIs wear their glass twins' art.
      if ((type == 483 || type == 484) &&
          lay_paint_glass_elements(c, type == 483 ? 245 : 244, layer))
        break;
      if (lay_is_hud(type)) {
        lay_paint_hud(c, type, layer, l);
        break;
      }
      if (lay_paint_flight(c, type, layer, l)) break;
      if (lay_is_bearing(type)) {
        lay_paint_bearing(c, type, layer, l);
        break;
      }
      if (lay_paint_glass_elements(c, type, layer)) break;
      if (type >= 557 && type <= 569 && (layer == 0 || layer == 2)) {
        // The HSIs' compass cards, north up, and their glass: one in each mode's frame.
        const int frames = lay_cells(l), fw = c.width() / frames;
        raster_canvas_class one(fw, c.height(), RGBA(0, 0, 0, 0));
        if (layer == 0) lay_paint_compass_rose(one);
        else lay_paint_cover(one, type);
        for (int f = 0; f < frames; ++f)
          for (int y = 0; y < c.height(); ++y)
            for (int x = 0; x < fw; ++x) c.set(f * fw + x, y, one.get(x, y));
        break;
      }
      if (type >= 557 && type <= 565 && layer == 1) {
        lay_paint_hsi_mech_frames(c);
        break;
      }
      if (type >= 566 && type <= 569 && layer == 1) {
        lay_paint_frames(c, type, l);
        lay_paint_hsi_labels(c, type);
        break;
      }
      if (map_paint_layer(c, type, layer, l)) break;
      if (lay_paint_glass(c, type, layer)) break;
      if (lay_is_lamp_strip(type)) {
        lay_paint_legend_lamps(c, type, l);
        break;
      }
      if (type >= 158 && type <= 161) {
        lay_paint_trim_wheel(c, type, l);
        break;
      }
      if (type == 152) {
        lay_paint_needles(c, l);
        break;
      }
      if (type == 153 || (type >= 162 && type <= 165)) {
        lay_paint_bar(c);
        break;
      }
      if (type == 625) {
        lay_paint_sync_disc(c);
        break;
      }
      if (type == 653) {
        lay_paint_console(c, l);
        break;
      }
      if (type == 443) {
        lay_paint_bank_ring(c, l);
        break;
      }
      if ((type == 231 || type == 232) && layer == 0) {
        lay_paint_orbiter_symbols(c, type);
        break;
      }
      if (type >= 339 && type <= 349 && layer == 1) {
        lay_paint_pie_rows(c);
        break;
      }
      if (lay_is_clock_hands(type, layer)) {
        lay_paint_clock_hands(c, l);
        break;
      }
      if (lay_is_small_needle(type, layer)) {
        // The twin gauge's needles are short: two of them share the face.
        if (type == 410) lay_paint_needles(c, l, DATAGEN_FUEL_TWIN_NEEDLE);
        else lay_paint_needles(c, l);
        break;
      }
      if (lay_is_cover(type, layer)) {
        lay_paint_cover(c);
        break;
      }
      if (lay_is_small_frames(type, layer)) {
        lay_paint_small_frames(c, type, layer, l);
        break;
      }
      if (lay_is_dial(type) && layer <= 1) {
        if (layer == 0) lay_paint_bar(c);
        else lay_paint_needles(c, l);
        break;
      }
      if (type >= 173 && type <= 206 && layer <= 1) {
        lay_paint_radio_frames(c, type, layer, l);
        break;
      }
      const lay_switch_kind kind = lay_switch_of(type, l);
      if (kind == LAY_GENERIC) {
        lay_paint_frames(c, type, l);
        break;
      }
      const int frames = lay_cells(l), fw = c.width() / frames, fh = c.height();
      const raster_canvas_class face = DATAGEN_paint_instrument(type);
      // The switch keeps below the band that holds its name.
      const int body = fh - DATAGEN_face_band(type) * fh / std::max(1, face.height());
      for (int f = 0; f < frames; ++f) {
        const int x0 = f * fw;
        switch (kind) {
          case LAY_TOGGLE:
            lay_face(c, face, x0, fw, fh);
            lay_paint_toggle(c, x0, fw, body, f);
            break;
          case LAY_LAMP:
            lay_face(c, face, x0, fw, fh);
            lay_paint_lamp(c, type, x0, fw, body, f, frames);
            break;
          case LAY_SELECTOR:
            lay_face(c, face, x0, fw, fh);
            lay_paint_selector(c, x0, fw, body, f, frames);
            break;
          case LAY_GEAR:
            lay_face(c, face, x0, fw, fh);
            lay_paint_gear_handle(c, x0, fw, body, f);
            break;
          default: lay_paint_lever(c, type, x0, fw, fh, f, frames); break;
        }
      }
      break;
    }
    case ART_STRIP:
      // Compass cards are painted from the card geometry, the airspeed and Mach tapes from their
      // tape entries (knots every 5, numbers every 20; Mach every 0.05, numbers every 0.1 in
      // hundredths); other strips by their families.
      if (type >= 551 && type <= 553) c = DATAGEN_paint_compass_card(dx, dy);
      else if (type == 512) lay_paint_tape(c, 1, 5.0f, 20.0f, 1.0f);
      else if (type == 514) lay_paint_tape(c, 3, 0.05f, 0.1f, 100.0f);
      // Radio altitude every 100 ft, numbers every 500; g every 0.5, numbers every g; angle of
      // attack every degree, numbers every 5.
      else if (type == 544) lay_paint_tape(c, 4, 100.0f, 500.0f, 1.0f);
      else if (type == 615) lay_paint_tape(c, 2, 0.5f, 1.0f, 1.0f);
      else if (type == 518) lay_paint_tape(c, 0, 1.0f, 5.0f, 1.0f);
      else if (type == 580) lay_paint_tape(c, 5, 250.0f, 1000.0f, 0.001f);
      else if (type == 533) lay_paint_setting_tapes(c);
      else if (type == 244) lay_paint_heading_strip(c);
      else if (type == 484) lay_paint_heading_strip(c);  // the HUD's heading tape, as the glass one
      else lay_paint_strip(c);
      break;
    case ART_DRUMS:
      if (type == 541) lay_paint_alt_ias_strip(c);
      else if (dy == DATAGEN_DRUM_CELLS * DATAGEN_DRUM_CELL_DY && dx == l.frames * DATAGEN_DRUM_DX)
        c = DATAGEN_paint_drum_strip(l.frames, DATAGEN_DRUM_DX, DATAGEN_DRUM_CELL_DY);
      else lay_paint_drums(c, l);
      break;
    case ART_MASKS:
      if (type >= 434 && type <= 437) lay_paint_drum_window(c, INS_art(type).layer[0].frames);
      else if (type >= 533 && type <= 542) lay_paint_window_plates(c, l);
      else if (lay_is_square_gauge(type)) lay_paint_square_gauge_mask(c);
      else if (type == 622) lay_paint_hobbs_mask(c, l);
      else lay_paint_masks(c, l);
      break;
    case ART_NONE: break;
  }
  return c;
}

std::vector<std::string> DATAGEN_instrument_layer_paths() {
  std::vector<std::string> out;
  const std::string bitmaps = lay_bitmaps();
  for (int t = 0; t < INS_TYPE_COUNT; ++t)
    for (int L = 0; L < 4; ++L)
      if (INS_art(t).layer[L].kind != ART_NONE)
        out.push_back(bitmaps + INS_layer_path(ins_path[t], L));
  return out;
}

std::string DATAGEN_make_instrument_layer(const std::string& tree,
                                          const datagen_file_struct& file) {
  int type = -1, layer = -1;
  if (!lay_type_of(file.path, &type, &layer)) return "no instrument art row lists this layer";
  const std::string path = DATAGEN_tree_path(tree, file.path);
  std::error_code ec;
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
  return RASTER_write_png(DATAGEN_paint_instrument_layer(type, layer), path);
}

void DATAGEN_verify_instrument_layer(const std::string& tree, const datagen_file_struct& file,
                                     std::vector<std::string>* faults) {
  const std::string where = file.path + ": ";
  int type = -1, layer = -1;
  if (!lay_type_of(file.path, &type, &layer)) {
    faults->push_back(where + "no instrument art row lists this layer");
    return;
  }
  raster_canvas_class c(1, 1);
  const std::string fault = DATAGEN_read_image(DATAGEN_tree_path(tree, file.path), &c);
  if (!fault.empty()) {
    faults->push_back(where + fault);
    return;
  }
  const ins_layer_art_struct& l = INS_art(type).layer[layer];
  const int cells = lay_cells(l), rows = lay_rows(l);
  const std::string kind = "layer " + std::to_string(layer + 1) + " of type " + std::to_string(type);
  const std::string size = std::to_string(c.width()) + " x " + std::to_string(c.height());
  if (l.kind != ART_DRUMS && c.width() % cells != 0) {
    faults->push_back(where + kind + " is " + size + ": its width is no whole multiple of its " +
                      std::to_string(cells) + (lay_is_font(l.kind) ? " cells" : " frames"));
    return;
  }
  if (c.height() % rows != 0) {
    faults->push_back(where + kind + " is " + size + ": its " + std::to_string(rows) +
                      " rows are not whole");
    return;
  }
  if ((l.width > 0 && c.width() != l.width) || (l.height > 0 && c.height() != l.height)) {
    faults->push_back(where + kind + " is " + size + ", its art row fixes " +
                      std::to_string(l.width > 0 ? l.width : c.width()) + " x " +
                      std::to_string(l.height > 0 ? l.height : c.height()));
    return;
  }
  if (l.min_height > 0 && c.height() / rows < l.min_height)
    faults->push_back(where + kind + ": rows of " + std::to_string(c.height() / rows) +
                      " pixels, at least " + std::to_string(l.min_height) + " wanted");
  if (!lay_is_font(l.kind)) return;
  // Every glyph cell holds ink; the blank cells (the leading zero, the space) hold none.
  const int cw = c.width() / cells, ch = c.height() / rows;
  for (int row = 0; row < rows; ++row)
    for (int cell = 0; cell < cells; ++cell) {
      bool ink = false;
      for (int y = row * ch; y < (row + 1) * ch && !ink; ++y)
        for (int x = cell * cw; x < (cell + 1) * cw && !ink; ++x) ink = c.get(x, y).a > 0;
      const bool blank = lay_cell_char(l.kind, cell) == 0;
      if (ink && blank)
        faults->push_back(where + kind + ": the blank cell " + std::to_string(cell) + " of row " +
                          std::to_string(row) + " is not empty");
      if (!ink && !blank)
        faults->push_back(where + kind + ": font cell " + std::to_string(cell) + " of row " +
                          std::to_string(row) + " is empty");
    }
}

void DATAGEN_verify_dial_specs(const std::string& tree, const datagen_file_struct& file,
                               std::vector<std::string>* faults) {
  const std::string where = file.path + ": ";
  const std::string bitmaps = lay_bitmaps();
  const ins_spec_file_struct* f = nullptr;
  for (int i = 0; i < INS_SPEC_FILES && !f; ++i)
    if (file.path == bitmaps + INS_spec_files()[i].sub_path) f = &INS_spec_files()[i];
  float tick = 0, number = 0;
  if (!f || f->kind != INS_SPEC_CUSTOM || !DATAGEN_dial_radii(f->index, &tick, &number)) {
    faults->push_back(where + "not the custom file of a scaled dial or square gauge");
    return;
  }
  // Read back through the loader's own reader.
  std::ifstream in(DATAGEN_tree_path(tree, file.path), std::ios::binary);
  ins_spec_record_struct got;
  std::string fault;
  if (!in || !INS_parse_spec_file(in, *f, &got, &fault)) {
    faults->push_back(where + "the loader cannot read it: " + fault);
    return;
  }
  const int type = f->index;
  const ins_art_struct& a = INS_art(type);
  const float px = got.row[0][0], py = got.row[0][1];
  if (std::fabs(px) > a.base_dx / 2.0f || std::fabs(py) > a.base_dy / 2.0f)
    faults->push_back(where + "the pivot lies outside the face");
  // The pie has no needle: its colour rows fill a fan of its own radius.
  if (type >= 339 && type <= 349) return;
  // The needle frame (layer 2 of the art) turns about its centre: its ink runs from there up to the tick
  // radius, and none of it lies below the centre.
  raster_canvas_class c(1, 1);
  const std::string needle = bitmaps + INS_layer_path(ins_path[type], 1);
  fault = DATAGEN_read_image(DATAGEN_tree_path(tree, needle), &c);
  if (!fault.empty()) {
    faults->push_back(where + "its needle image: " + fault);
    return;
  }
  const int frames = std::max(1, a.layer[1].frames);
  const int fw = c.width() / frames, cx = fw / 2, cy = c.height() / 2;
  int tip = 0;
  while (cy + tip < c.height() && c.get(cx, cy + tip).a > 0) ++tip;
  if (tip < 4 || c.get(cx, cy - 3).a > 0)
    faults->push_back(where + "needle frame 0 does not point up from the pivot");
  if (f->rows < 2) return;
  const float t = got.row[1][0], n = got.row[1][1];
  if (std::fabs(t - static_cast<float>(tip)) > 1.0f)
    faults->push_back(where + "tick radius " + std::to_string(t) + " is not the needle's tip at " +
                      std::to_string(tip));
  if (!(n > 0.0f && n + INS_DRUM_CELL_DY <= t))
    faults->push_back(where + "numbers do not fit inside the ticks");
}

void DATAGEN_verify_fuel_specs(const std::string& tree, const datagen_file_struct& file,
                               std::vector<std::string>* faults) {
  const std::string where = file.path + ": ";
  const std::string bitmaps = lay_bitmaps();
  const ins_spec_file_struct* f = nullptr;
  for (int i = 0; i < INS_SPEC_FILES && !f; ++i)
    if (file.path == bitmaps + INS_spec_files()[i].sub_path) f = &INS_spec_files()[i];
  if (!f || f->kind != INS_SPEC_CUSTOM || (f->index != 408 && f->index != 410)) {
    faults->push_back(where + "not the custom file of a fuel gauge");
    return;
  }
  std::ifstream in(DATAGEN_tree_path(tree, file.path), std::ios::binary);
  ins_spec_record_struct got;
  std::string fault;
  if (!in || !INS_parse_spec_file(in, *f, &got, &fault)) {
    faults->push_back(where + "the loader cannot read it: " + fault);
    return;
  }
  const ins_art_struct& a = INS_art(f->index);
  const float px = got.row[0][0], py = got.row[0][1];
  if (std::fabs(px) > a.base_dx / 2.0f || std::fabs(py) > a.base_dy / 2.0f)
    faults->push_back(where + "the pivot lies outside the face");
  if (f->index != 410) return;
  if (px != DATAGEN_FUEL_TWIN_PIVOT_X || py != DATAGEN_FUEL_TWIN_PIVOT_Y)
    faults->push_back(where + "the pivot is not where the twin's needles are painted to turn");
  // The left needle sweeps 45..135 degrees (clockwise from up) about (px, py), the right one
  // the mirror: every tip of the sweep stays on the face.
  for (float deg = 45.0f; deg <= 135.0f; deg += 15.0f) {
    const float r = deg * 3.14159265f / 180.0f;
    const float tx = px + DATAGEN_FUEL_TWIN_NEEDLE * std::sin(r);
    const float ty = py + DATAGEN_FUEL_TWIN_NEEDLE * std::cos(r);
    if (std::fabs(tx) > a.base_dx / 2.0f || std::fabs(ty) > a.base_dy / 2.0f) {
      faults->push_back(where + "a needle reaches off the face at " + std::to_string(deg));
      break;
    }
  }
  // The needle frames turn about their centres: ink from there up, the painted length.
  raster_canvas_class c(1, 1);
  fault = DATAGEN_read_image(DATAGEN_tree_path(tree, bitmaps + INS_layer_path(ins_path[410], 1)), &c);
  if (!fault.empty()) {
    faults->push_back(where + "its needle image: " + fault);
    return;
  }
  const int frames = std::max(1, a.layer[1].frames), fw = c.width() / frames, cy = c.height() / 2;
  for (int fr = 0; fr < frames; ++fr) {
    const int cx = fr * fw + fw / 2;
    int tip = 0;
    while (cy + tip < c.height() && c.get(cx, cy + tip).a > 0) ++tip;
    if (std::abs(tip - DATAGEN_FUEL_TWIN_NEEDLE) > 1 || c.get(cx, cy - 3).a > 0)
      faults->push_back(where + "needle frame " + std::to_string(fr) + " is not " +
                        std::to_string(DATAGEN_FUEL_TWIN_NEEDLE) + " pixels up from its pivot");
  }
}

bool DATAGEN_is_map_sheet(const std::string& path) {
  int type = -1, layer = -1;
  return lay_type_of(path, &type, &layer) && layer == 2 && type >= 219 && type <= 225;
}

void DATAGEN_verify_map_sheet(const std::string& tree, const datagen_file_struct& file,
                              std::vector<std::string>* faults) {
  const std::string where = file.path + ": ";
  int type = -1, layer = -1;
  if (!lay_type_of(file.path, &type, &layer)) return;
  raster_canvas_class c(1, 1);
  if (!DATAGEN_read_image(DATAGEN_tree_path(tree, file.path), &c).empty()) return;
  auto ink = [&c](int x0, int y0, int x1, int y1) {
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x)
        if (c.inside(x, y) && c.get(x, y).a > 0) return true;
    return false;
  };
  auto want = [&](bool ok, const std::string& what) {
    if (!ok) faults->push_back(where + what);
  };
  if (c.width() != kMapSheetDx) {
    faults->push_back(where + "a map sheet is " + std::to_string(c.width()) + " wide, not 512");
    return;
  }
  if (type == 225) {
    for (int g = 1; g < static_cast<int>(TXT_DIM); ++g)
      want(ink(4 * g, 0, 4 * g + 4, 12), "glyph " + std::to_string(g) + " of the strip is empty");
    for (int i : {0, 2, 3, 4, 9}) {
      const int x0 = kMapStripCellS0 + kMapStripCell * i;
      want(ink(x0, 0, x0 + kMapStripCell, kMapStripCellDy),
           "symbol cell " + std::to_string(i) + " of the strip is empty");
    }
    want(!ink(kMapStripFixRight + 1, 0, c.width(), kMapStripCellDy),
         "ink right of x 326 in the strip's symbol rows, where needle frames are cut");
    return;
  }
  const int cells[][2] = {{1, 8}, {0, 5}, {1, 6}, {3, 5}, {0, 2}, {1, 2}, {2, 2}, {3, 2}, {0, 7}};
  for (const auto& k : cells) {
    const int x0 = kMapCellS0 + kMapCell * k[0], y0 = kMapCellT0 + kMapCell * k[1];
    want(ink(x0, y0, x0 + kMapCell, y0 + kMapCell), "symbol cell (" + std::to_string(k[0]) +
                                                        ", " + std::to_string(k[1]) + ") is empty");
  }
  for (int g = 1; g < static_cast<int>(TXT_DIM); ++g)
    want(ink(kMapGlyphS0, 4 * g, kMapGlyphS0 + 6, 4 * g + 4),
         "label glyph " + std::to_string(g) + " is empty");
  for (int d = 0; d < 3; ++d)
    for (int v = 0; v < 10; ++v)
      want(ink(kMapHdgS0 + 12 * d, kMapHdgT0 + 6 * v, kMapHdgS0 + 12 * d + 12, kMapHdgT0 + 6 * v + 6),
           "heading digit " + std::to_string(v) + " of column " + std::to_string(d) + " is empty");
  // The needle frames end where the symbol cells begin.
  want(!ink(384, 0, kMapCellS0, c.height()), "ink between the needle frames and the cells");
}
