// The instruments kit: the base image of every instrument type at its path of the instrument
// table (painted from the face table, instrument_faces.cpp), and the sheet of light sprites.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "core/app_paths.h"
#include "core/hl_types.h"
#include "core/ins_tables.h"
#include "core/mem_map.h"
#include "panel/art_contract.h"
#include "panel/engine_dials.h"
#include "tools/datagen/datagen.h"
#include "tools/datagen/pixel_font.h"

namespace {

// Writes the canvas at the table path, making its folder first.
std::string ink_write(const raster_canvas_class& c, const std::string& tree,
                      const std::string& table_path) {
  const std::string path = DATAGEN_tree_path(tree, table_path);
  std::error_code ec;
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
  return RASTER_write_png(c, path);
}

std::string ink_bitmaps() {
  for (const app_path_entry_struct& e : APP_path_table())
    if (e.path == &bmp_path) return e.literal;
  return "";
}

// The instrument type whose image a table path names, or -1.
int ink_type_of(const std::string& path) {
  const std::string bitmaps = ink_bitmaps();
  if (path.compare(0, bitmaps.size(), bitmaps) != 0) return -1;
  const std::string name = path.substr(bitmaps.size());
  for (int t = 0; t < INS_TYPE_COUNT; ++t)
    if (ins_path[t] == name) return t;
  return -1;
}

// Header sides and colour type of a PNG the image check has already read whole.
bool ink_png_header(const std::string& path, int* dx, int* dy, int* color_type) {
  unsigned char* add = nullptr;
  XMappedFile map(path, &add);
  if (!add || map.size() < 26) return false;
  auto be32 = [&](int at) {
    return int(uint32_t(add[at]) << 24 | uint32_t(add[at + 1]) << 16 |
               uint32_t(add[at + 2]) << 8 | uint32_t(add[at + 3]));
  };
  *dx = be32(16);
  *dy = be32(20);
  *color_type = add[25];
  return true;
}

// ---- the light sheet ---------------------------------------------------------------------------

constexpr int kInkSheetDx = 256, kInkSheetDy = 128;

struct ink_region_struct {
  const char* name;
  raster_rect_struct r;
};
// The five regions, in texels of the 256 x 128 sheet (rows from the bottom).
constexpr ink_region_struct kInkRegions[] = {
    {"light point", {0, 0, 64, 64}},      {"aircraft light", {64, 64, 128, 128}},
    {"ground pool", {64, 0, 128, 64}},    {"sun disc", {0, 64, 64, 128}},
    {"sun glare", {128, 0, 256, 128}},
};

// A radial sprite over the region: `core` of the radius at full alpha, fading to 0 at the
// region's inscribed circle less one texel, so no region bleeds into its neighbour.
void ink_sprite(raster_canvas_class& c, const raster_rect_struct& r, rgba_struct color,
                float core, float power, int rays) {
  const float cx = (r.x0 + r.x1) * 0.5f, cy = (r.y0 + r.y1) * 0.5f;
  const float radius = std::min(r.x1 - r.x0, r.y1 - r.y0) * 0.5f - 1.5f;
  for (int y = r.y0; y < r.y1; ++y)
    for (int x = r.x0; x < r.x1; ++x) {
      const float dx = x + 0.5f - cx, dy = y + 0.5f - cy;
      const float d = std::sqrt(dx * dx + dy * dy) / radius;
      if (d >= 1.0f) continue;
      float a = d <= core ? 1.0f : std::pow(1.0f - (d - core) / (1.0f - core), power);
      if (rays > 0) {
        const float ray = std::pow(std::fabs(std::cos(std::atan2(dy, dx) * rays * 0.5f)), 24.0f);
        a = std::min(1.0f, a + ray * (1.0f - d) * 0.6f);
      }
      rgba_struct t = color;
      t.a = static_cast<uint8_t>(std::lround(a * color.a));
      c.set(x, y, t);
    }
}

}  // namespace

bool DATAGEN_instrument_size(const std::string& ins_name, int* dx, int* dy) {
  return INS_art_family_size(ins_name, dx, dy);
}

std::string DATAGEN_make_instrument(const std::string& tree, const datagen_file_struct& file) {
  const int type = ink_type_of(file.path);
  if (type < 0) return "no instrument type has this image";
  if (!DATAGEN_instrument_has_family(type))
    return "instrument " + std::to_string(type) + " has no family";
  return ink_write(DATAGEN_paint_instrument(type), tree, file.path);
}

void DATAGEN_verify_instrument(const std::string& tree, const datagen_file_struct& file,
                               std::vector<std::string>* faults) {
  const std::string where = file.path + ": ";
  const int type = ink_type_of(file.path);
  int want_dx = 0, want_dy = 0;
  if (type < 0 || !DATAGEN_instrument_size(ins_path[type], &want_dx, &want_dy)) {
    faults->push_back(where + "no instrument family for this image");
    return;
  }
  // The panel draws the type's layers scaled from the size its art row gives.
  want_dx = INS_art(type).base_dx;
  want_dy = INS_art(type).base_dy;
  int dx = 0, dy = 0, color_type = 0;
  if (!ink_png_header(DATAGEN_tree_path(tree, file.path), &dx, &dy, &color_type)) {
    faults->push_back(where + "unreadable image header");
    return;
  }
  if (dx != want_dx || dy != want_dy)
    faults->push_back(where + "instrument image of " + std::to_string(dx) + " x " +
                      std::to_string(dy) + ", its art row takes " + std::to_string(want_dx) +
                      " x " + std::to_string(want_dy));
}

void DATAGEN_verify_instrument_table(std::vector<std::string>* faults) {
  DATAGEN_verify_face_table(faults);
  // The aircraft editor refuses to start when two types share an image, and a file system that
  // ignores case would make two differently written names one file.
  std::vector<std::pair<std::string, int>> lower;
  for (int t = 0; t < INS_TYPE_COUNT; ++t) {
    std::string l = ins_path[t];
    std::transform(l.begin(), l.end(), l.begin(),
                   [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
    lower.emplace_back(l, t);
  }
  std::sort(lower.begin(), lower.end());
  for (size_t i = 1; i < lower.size(); ++i)
    if (lower[i].first == lower[i - 1].first)
      faults->push_back(ins_path[lower[i].second] + ": image of instrument types " +
                        std::to_string(lower[i - 1].second) + " and " +
                        std::to_string(lower[i].second) + " (case ignored)");
}

const char* const DATAGEN_LIGHT_SHEET = "Resources:bitmaps:world:lites:lights.png";

raster_canvas_class DATAGEN_paint_light_sheet() {
  raster_canvas_class c(kInkSheetDx, kInkSheetDy, RGBA(255, 255, 255, 0));
  ink_sprite(c, kInkRegions[0].r, RGBA(255, 255, 240), 0.25f, 1.5f, 0);
  ink_sprite(c, kInkRegions[1].r, RGBA(255, 250, 235), 0.08f, 3.0f, 4);
  ink_sprite(c, kInkRegions[2].r, RGBA(255, 236, 190, 200), 0.30f, 1.5f, 0);
  ink_sprite(c, kInkRegions[3].r, RGBA(255, 252, 230), 0.80f, 0.5f, 0);
  ink_sprite(c, kInkRegions[4].r, RGBA(255, 244, 214, 220), 0.02f, 2.5f, 8);
  return c;
}

std::string DATAGEN_make_light_sheet(const std::string& tree, const datagen_file_struct& file) {
  return ink_write(DATAGEN_paint_light_sheet(), tree, file.path);
}

void DATAGEN_verify_light_sheet(const std::string& tree, const datagen_file_struct& file,
                                std::vector<std::string>* faults) {
  const std::string where = file.path + ": ";
  const std::string path = DATAGEN_tree_path(tree, file.path);
  int dx = 0, dy = 0, color_type = 0;
  if (!ink_png_header(path, &dx, &dy, &color_type) || color_type != 6) {
    faults->push_back(where + "not an RGBA image");
    return;
  }
  raster_canvas_class sheet(1, 1);
  std::string fault = DATAGEN_read_image(path, &sheet);
  if (!fault.empty()) {
    faults->push_back(where + fault);
    return;
  }
  if (sheet.width() != kInkSheetDx || sheet.height() != kInkSheetDy) {
    faults->push_back(where + "light sheet of " + std::to_string(sheet.width()) + " x " +
                      std::to_string(sheet.height()) + ", 256 x 128 wanted");
    return;
  }
  // Each region shows its sprite at its centre and is clear along its edges, so the sprites stay
  // apart when the texture is filtered.
  for (const ink_region_struct& g : kInkRegions) {
    const raster_rect_struct& r = g.r;
    if (sheet.get((r.x0 + r.x1) / 2, (r.y0 + r.y1) / 2).a < 128)
      faults->push_back(where + "the " + g.name + " region is empty at its centre");
    bool clear = true;
    for (int x = r.x0; x < r.x1; ++x)
      clear = clear && sheet.get(x, r.y0).a == 0 && sheet.get(x, r.y1 - 1).a == 0;
    for (int y = r.y0; y < r.y1; ++y)
      clear = clear && sheet.get(r.x0, y).a == 0 && sheet.get(r.x1 - 1, y).a == 0;
    if (!clear) faults->push_back(where + "the " + g.name + " region reaches its edge");
  }
}

void DATAGEN_verify_asi_face(const std::string& tree, const datagen_file_struct& file,
                             std::vector<std::string>* faults) {
  const std::string where = file.path + ": ";
  const int type = ink_type_of(file.path);
  const std::vector<datagen_face_label_struct> labels = DATAGEN_asi_face_labels(type);
  const datagen_face_label_struct* l120 = nullptr;
  for (const datagen_face_label_struct& l : labels)
    if (l.value == 120) l120 = &l;
  if (!l120) {
    faults->push_back(where + "no 120 label on a fixed-art airspeed face");
    return;
  }
  raster_canvas_class c(1, 1);
  const std::string fault = DATAGEN_read_image(DATAGEN_tree_path(tree, file.path), &c);
  if (!fault.empty()) {
    faults->push_back(where + fault);
    return;
  }
  // The label's place in the table lies on the needle's law at 120 ...
  const float dx = l120->x - c.width() / 2.0f, dy = l120->y - c.height() / 2.0f;
  float deg = std::atan2(dx, dy) * 180.0f / 3.14159265f;
  if (deg < 0.0f) deg += 360.0f;
  if (std::fabs(deg - asi_to_ang_of(type, 120.0f)) > 1.0f)
    faults->push_back(where + "the 120 label lies at " + std::to_string(deg) + " degrees, the needle at " +
                      std::to_string(asi_to_ang_of(type, 120.0f)));
  // ... and the image holds its digits there.
  int ink = 0;
  for (int y = static_cast<int>(l120->y) - 5; y <= static_cast<int>(l120->y) + 5; ++y)
    for (int x = static_cast<int>(l120->x) - 8; x <= static_cast<int>(l120->x) + 8; ++x) {
      if (!c.inside(x, y)) continue;
      const rgba_struct p = c.get(x, y);
      ink += p.r > 200 && p.g > 200 && p.b > 200;
    }
  if (ink < 6) faults->push_back(where + "no 120 printed where the label table puts it");
}
