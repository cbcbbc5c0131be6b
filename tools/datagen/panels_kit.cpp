// The panels kit: the eight class panels, the last pictures the forward view falls back to when an
// aircraft brings no panel of its own. Each is an instrument panel face below a glare shield;
// above the shield the texels are transparent, so the world shows through the windscreen.
#include <filesystem>
#include <string>
#include <vector>

#include "core/app_paths.h"
#include "core/hl_types.h"
#include "tools/datagen/datagen.h"
#include "tools/datagen/file_table.h"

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

const datagen_class_panel_struct* panel_of(const datagen_file_struct& file) {
  const std::string bitmaps = DATAGEN_folder_literal(&bmp_path);
  for (const datagen_class_panel_struct& p : panels())
    if (file.path == bitmaps + p.name) return &p;
  return nullptr;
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

std::string DATAGEN_make_class_panel(const std::string& tree, const datagen_file_struct& file) {
  const datagen_class_panel_struct* panel = panel_of(file);
  if (!panel) return "not a class panel";
  const std::string path = DATAGEN_tree_path(tree, file.path);
  std::error_code ec;
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
  if (ec) return "cannot create the folder of " + path + ": " + ec.message();
  return RASTER_write_png(DATAGEN_paint_class_panel(*panel), path);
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
}
