// The panels kit: the eight class panels, the last pictures the forward view falls back to when an
// aircraft brings no panel of its own. Each is an instrument panel face below a glare shield;
// above the shield the texels are transparent, so the world shows through the windscreen.
//
// The trainer also gets its own copy of its class panel in its folder, where the loader looks
// before the shared pictures: the class art with a placard naming each switch of its switch row.
// The shared picture cannot carry those, since every aircraft of the class shows it.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "aircraft/files/acf_defaults.h"
#include "core/app_paths.h"
#include "core/hl_types.h"
#include "tools/datagen/datagen.h"
#include "tools/datagen/file_table.h"
#include "tools/datagen/panel_layouts.h"
#include "tools/datagen/pixel_font.h"

namespace {

constexpr int kSide = 1024;
// Rows of the shield itself, below its top edge.
constexpr int kShieldRows = 46;
// Shield heights and slots are laid out on the 768-row logical screen, but the loader shows a
// 1024-row picture's top 768 rows on it (it lifts every slot by the rows it hides): the picture
// is painted that many rows higher, or the face ends below the instruments it should hold.
constexpr int kRowsBelowScreen = kSide - 768;

const std::vector<datagen_class_panel_struct>& panels() {
  // The shield's height follows the cockpit: low in a glider or a rotorcraft's bubble, high in
  // an airliner with its deep overhead-free panel.
  static const std::vector<datagen_class_panel_struct> table = {
      {"cockpit:-panels-:Panel_General.png", 420, RGBA(74, 78, 84)},
      {"cockpit:-panels-:Panel_Airliner.png", 480, RGBA(88, 96, 106)},
      {"cockpit:-panels-:Panel_Fighter.png", 380, RGBA(70, 74, 70)},
      {"cockpit:-panels-:Panel_Glider.png", 300, RGBA(96, 96, 92)},
      {"cockpit:-panels-:Panel_Helo.png", 330, RGBA(66, 70, 76)},
      {"cockpit:-panels-:Panel_Autogyro.png", 300, RGBA(84, 80, 76)},
      {"cockpit:-panels-:Panel_General_IFR.png", 440, RGBA(62, 66, 72)},
      {"cockpit:-panels-:Panel_Autogyro_Twin.png", 320, RGBA(80, 80, 84)},
  };
  return table;
}

// The class panel behind the trainer's slots.
const datagen_class_panel_struct* trainer_class() {
  const datagen_panel_layout_struct* layout = DATAGEN_panel_layout(ACF_DEFAULT_AIRCRAFT);
  if (!layout || layout->cockpit_type < 0 ||
      layout->cockpit_type >= static_cast<int>(panels().size()))
    return nullptr;
  return &panels()[static_cast<size_t>(layout->cockpit_type)];
}

const datagen_class_panel_struct* panel_of(const datagen_file_struct& file) {
  const std::string bitmaps = DATAGEN_folder_literal(&bmp_path);
  for (const datagen_class_panel_struct& p : panels())
    if (file.path == bitmaps + p.name) return &p;
  if (file.path == DATAGEN_trainer_panel_path()) return trainer_class();
  return nullptr;
}

// ---- switch placards ---------------------------------------------------------------------------

// What a pilot reads above each switch: its function in at most two lines ('|' splits them) of
// at most 32 pixels, so a row of switches 34 pixels apart keeps its placards apart.
struct pk_placard_struct {
  int type;
  const char* text;
};
constexpr pk_placard_struct kPlacards[] = {
    {1, "NAV|LT"},      {2, "BCN|LT"},      {3, "STRB|LT"},   {4, "TAXI|LT"},
    {5, "LAND|LT"},     {40, "PITOT|HEAT"}, {66, "PARK|BRAKE"}, {67, "AVN|MSTR"},
    {68, "BAT|MSTR"},   {87, "IGN|KEY"},      {90, "FUEL|PUMP"}, {92, "GEN"},
};
// The switch types: the ones the switch handler draws as toggles, buttons and selectors. A row is
// at least three of them side by side on one line; a button of another console (the autopilot's
// test, say) is named by its own face among its neighbours.
constexpr int kPlacardFirstSwitch = 1, kPlacardLastSwitch = 96;
constexpr int kPlacardRowMin = 3;
// A placard line is one row of the pixel font: capitals 7 rows tall, 3 rows apart, with 2 rows of
// plate above and below and 2 rows between the plate and the switch's art.
constexpr int kPlacardLineRows = 10, kPlacardMargin = 2, kPlacardGap = 1;
constexpr rgba_struct kPlacardPlate = RGBA(22, 22, 24);
constexpr rgba_struct kPlacardInk = RGBA(234, 234, 226);

std::vector<std::string> placard_lines(const char* text) {
  std::vector<std::string> lines;
  std::string line;
  for (const char* c = text; *c; ++c) {
    if (*c == '|') {
      lines.push_back(line);
      line.clear();
    } else {
      line += *c;
    }
  }
  lines.push_back(line);
  return lines;
}

const pk_placard_struct* placard_of(int type) {
  for (const pk_placard_struct& p : kPlacards)
    if (p.type == type) return &p;
  return nullptr;
}

bool is_switch(int type) { return type >= kPlacardFirstSwitch && type <= kPlacardLastSwitch; }

// Whether slot k is a switch of a switch row of the layout.
bool in_switch_row(const std::vector<datagen_panel_slot_struct>& slots, size_t k) {
  if (!is_switch(slots[k].type)) return false;
  int row = 0;
  for (const datagen_panel_slot_struct& s : slots) row += is_switch(s.type) && s.y == slots[k].y;
  return row >= kPlacardRowMin;
}

// The plates of one row stand equally tall, their words from the top: the most lines of the row.
size_t row_lines(const std::vector<datagen_panel_slot_struct>& slots, size_t k) {
  size_t most = 1;
  for (const datagen_panel_slot_struct& s : slots)
    if (is_switch(s.type) && s.y == slots[k].y)
      if (const pk_placard_struct* p = placard_of(s.type))
        most = std::max(most, placard_lines(p->text).size());
  return most;
}

// The plate of a switch slot's placard, in picture texels: across the switch's art, just above it.
raster_rect_struct placard_plate(const datagen_panel_slot_struct& slot, size_t lines) {
  const datagen_slot_box_struct b = DATAGEN_slot_box(slot);
  const int y0 = static_cast<int>(std::ceil(b.y2)) + kPlacardGap + kRowsBelowScreen;
  return {static_cast<int>(std::floor(b.x1)), y0, static_cast<int>(std::ceil(b.x2)),
          y0 + kPlacardLineRows * static_cast<int>(lines) + 1};
}

void paint_placard(raster_canvas_class& c, const raster_rect_struct& plate,
                   const std::vector<std::string>& lines) {
  c.fill(plate, kPlacardPlate);
  c.bevel(plate, RGBA(12, 12, 13), RGBA(96, 98, 104));
  const int cx2 = plate.x0 + plate.x1;  // twice the centre
  for (size_t k = 0; k < lines.size(); ++k) {
    // Line 0 on top; the font's baseline stands 2 rows above the cell's corner.
    const int caps_bottom = plate.y1 - kPlacardMargin - 7 - kPlacardLineRows * static_cast<int>(k);
    const int ink_dx = PFONT_text_dx(lines[k]) - 1;
    PFONT_draw_text(&c, (cx2 - ink_dx) / 2, caps_bottom - PFONT_BASELINE_ROW, lines[k],
                    kPlacardInk);
  }
}

// A screw head: a dark ring around a lighter slotted disc.
void screw(raster_canvas_class& c, float x, float y, rgba_struct face) {
  c.disc(x, y, 6.0f, RASTER_shade(face, 0.55f));
  c.disc(x, y, 4.5f, RASTER_shade(face, 1.45f));
  c.thick_line(x - 3.0f, y + 1.0f, x + 3.0f, y - 1.0f, 1.2f, RASTER_shade(face, 0.5f));
}

}  // namespace

const std::vector<datagen_class_panel_struct>& DATAGEN_class_panels() { return panels(); }

raster_canvas_class DATAGEN_paint_class_panel(const datagen_class_panel_struct& panel) {
  raster_canvas_class c(kSide, kSide, RGBA(0, 0, 0, 0));
  const int top = panel.glare_top + kRowsBelowScreen;
  const int shield_bottom = top - kShieldRows;
  const rgba_struct face = panel.face;

  // The panel face: a little lighter towards the shield, where the windscreen lights it.
  c.gradient({0, 0, kSide, shield_bottom}, RASTER_shade(face, 0.8f), RASTER_shade(face, 1.1f));
  c.noise({0, 0, kSide, shield_bottom}, 0x5eed0000u + static_cast<uint32_t>(top), 5);

  // Sub-panel seams dividing the face into a left flight group, a centre stack and a right
  // engine group.
  const rgba_struct seam = RASTER_shade(face, 0.6f);
  for (int x : {330, 694}) c.fill({x, 0, x + 3, shield_bottom}, seam);
  c.fill({0, shield_bottom - 3, kSide, shield_bottom}, seam);
  for (int x : {30, 300, 360, 664, 724, 994})
    for (int y : {kRowsBelowScreen + 40, shield_bottom - 30})
      if (y > kRowsBelowScreen + 20) screw(c, static_cast<float>(x), static_cast<float>(y), face);

  // The glare shield: a dark coaming with a lighter lip along its lower edge.
  c.gradient({0, shield_bottom, kSide, top}, RGBA(20, 20, 22), RGBA(34, 34, 38));
  c.noise({0, shield_bottom, kSide, top}, 0x91a4e000u + static_cast<uint32_t>(top), 3);
  c.bevel({0, shield_bottom, kSide, shield_bottom + 8}, RGBA(58, 58, 62), RGBA(12, 12, 14), 2);
  return c;
}

std::string DATAGEN_trainer_panel_path() {
  const std::string acf = ACF_DEFAULT_AIRCRAFT;
  const datagen_class_panel_struct* panel = trainer_class();
  return acf.substr(0, acf.rfind(':') + 1) + (panel ? panel->name : "");
}

raster_canvas_class DATAGEN_paint_trainer_panel() {
  const datagen_class_panel_struct* panel = trainer_class();
  if (!panel) return raster_canvas_class(kSide, kSide);
  raster_canvas_class c = DATAGEN_paint_class_panel(*panel);
  const std::vector<datagen_panel_slot_struct>& slots =
      DATAGEN_panel_layout(ACF_DEFAULT_AIRCRAFT)->slots;
  for (size_t k = 0; k < slots.size(); ++k) {
    const datagen_panel_slot_struct& s = slots[k];
    const pk_placard_struct* p = placard_of(s.type);
    if (!p || !in_switch_row(slots, k)) continue;
    paint_placard(c, placard_plate(s, row_lines(slots, k)), placard_lines(p->text));
  }
  return c;
}

std::string DATAGEN_make_class_panel(const std::string& tree, const datagen_file_struct& file) {
  const datagen_class_panel_struct* panel = panel_of(file);
  if (!panel) return "not a class panel";
  const std::string path = DATAGEN_tree_path(tree, file.path);
  std::error_code ec;
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
  if (ec) return "cannot create the folder of " + path + ": " + ec.message();
  if (file.path == DATAGEN_trainer_panel_path())
    return RASTER_write_png(DATAGEN_paint_trainer_panel(), path);
  return RASTER_write_png(DATAGEN_paint_class_panel(*panel), path);
}

std::vector<std::string> DATAGEN_placard_faults(const raster_canvas_class& c) {
  std::vector<std::string> faults;
  const datagen_panel_layout_struct* layout = DATAGEN_panel_layout(ACF_DEFAULT_AIRCRAFT);
  if (!layout) return {"the trainer has no panel layout"};
  const int top = static_cast<int>(DATAGEN_panel_top(layout->cockpit_type)) + kRowsBelowScreen;
  for (size_t k = 0; k < layout->slots.size(); ++k) {
    const datagen_panel_slot_struct& s = layout->slots[k];
    if (!in_switch_row(layout->slots, k)) continue;
    const std::string name = "switch slot " + std::to_string(k) + " (type " +
                             std::to_string(s.type) + ")";
    const pk_placard_struct* p = placard_of(s.type);
    if (!p) {
      faults.push_back(name + ": no placard names it");
      continue;
    }
    const std::vector<std::string> lines = placard_lines(p->text);
    const raster_rect_struct plate = placard_plate(s, row_lines(layout->slots, k));
    // The plate keeps off every slot's art and below the shield.
    if (plate.y1 > top) faults.push_back(name + ": its placard reaches the glare shield");
    for (size_t j = 0; j < layout->slots.size(); ++j) {
      const datagen_slot_box_struct b = DATAGEN_slot_box(layout->slots[j]);
      if (plate.x0 < b.x2 && b.x1 < plate.x1 && plate.y0 < b.y2 + kRowsBelowScreen &&
          b.y1 + kRowsBelowScreen < plate.y1)
        faults.push_back(name + ": its placard lies on slot " + std::to_string(j));
    }
    // Read back: each line a run of light rows at least a capital's 7 rows tall, on a dark
    // plate, with no ink on the plate's edge columns (the words fit across it).
    std::vector<int> runs;
    int run = 0;
    rgba_struct darkest = RGBA(255, 255, 255), lightest = RGBA(0, 0, 0);
    auto luma = [](rgba_struct t) { return t.r * 3 + t.g * 6 + t.b; };
    bool edge_ink = false;
    for (int y = plate.y0; y < plate.y1; ++y) {
      bool light = false;
      for (int x = plate.x0; x < plate.x1; ++x) {
        const rgba_struct t = c.get(x, y);
        if (luma(t) < luma(darkest)) darkest = t;
        if (luma(t) > luma(lightest)) lightest = t;
        if (t.r < 180 || t.g < 180 || t.b < 180) continue;
        light = true;
        if (x == plate.x0 || x == plate.x1 - 1) edge_ink = true;
      }
      if (light) {
        ++run;
      } else if (run) {
        runs.push_back(run);
        run = 0;
      }
    }
    if (run) runs.push_back(run);
    if (runs.size() != lines.size()) {
      faults.push_back(name + ": its placard shows " + std::to_string(runs.size()) +
                       " lines of text, not " + std::to_string(lines.size()));
    } else {
      for (int r : runs)
        if (r < 7) faults.push_back(name + ": a placard line " + std::to_string(r) +
                                    " rows tall, under the 7 of a legible capital");
    }
    if (edge_ink) faults.push_back(name + ": its placard's words run off the plate");
    if (RASTER_contrast(lightest, darkest) < 7.0)
      faults.push_back(name + ": its placard's words hardly stand out from the plate");
  }
  return faults;
}

void DATAGEN_verify_class_panel(const std::string& tree, const datagen_file_struct& file,
                                std::vector<std::string>* faults) {
  const std::string where = file.path + ": ";
  const datagen_class_panel_struct* panel = panel_of(file);
  if (!panel) {
    faults->push_back(where + "not a class panel");
    return;
  }
  raster_canvas_class c(1, 1);
  const std::string err = DATAGEN_read_image(DATAGEN_tree_path(tree, file.path), &c);
  if (!err.empty()) {
    faults->push_back(where + err);
    return;
  }
  if (c.width() != kSide || c.height() != kSide) {
    faults->push_back(where + std::to_string(c.width()) + " x " + std::to_string(c.height()) +
                      ", must be 1024 x 1024");
    return;
  }
  int opaque_above = 0, clear_below = 0;
  const int top = panel->glare_top + kRowsBelowScreen;
  for (int y = 0; y < kSide; ++y)
    for (int x = 0; x < kSide; ++x) {
      const int a = c.get(x, y).a;
      if (y >= top && a != 0) ++opaque_above;
      if (y < top && a != 255) ++clear_below;
    }
  if (opaque_above)
    faults->push_back(where + std::to_string(opaque_above) +
                      " texels above the glare shield are not transparent");
  if (clear_below)
    faults->push_back(where + std::to_string(clear_below) +
                      " texels of the panel and shield are not opaque");
  if (file.path == DATAGEN_trainer_panel_path())
    for (const std::string& f : DATAGEN_placard_faults(c)) faults->push_back(where + f);
}
