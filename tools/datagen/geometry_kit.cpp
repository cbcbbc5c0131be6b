// The geometry kit: the images the aircraft texture loading falls back to (propeller disc,
// flames; the legacy panel sheets are the legacy panel kit's) and the paints of the generated
// aircraft, each drawn from its aircraft's own texture layout. Every name comes from the table the
// texture loading itself reads.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "aircraft/files/acf_defaults.h"
#include "aircraft/files/acf_io.h"
#include "aircraft/geometry/geo_names.h"
#include "aircraft/geometry/geo_tex_iface.h"
#include "aircraft/geometry/geometry.h"
#include "aircraft/load_plane.h"
#include "core/acf_parts_struct.h"
#include "core/acf_struct.h"
#include "core/app_paths.h"
#include "core/con_struct.h"
#include "core/con_units.h"
#include "core/file_io.h"
#include "core/hl_types.h"
#include "core/records_reset.h"
#include "core/scan.h"
#include "platform/files.h"
#include "tools/datagen/datagen.h"
#include "tools/datagen/file_table.h"

namespace {

constexpr float kGeoPi = 3.14159265f;
// Scratch slot for loading. Slot 0 is touched only by the two functions that run the texture stage
// as the user's aircraft.
constexpr int kLoadSlot = 1;

std::string write_canvas(const std::string& tree, const datagen_file_struct& file,
                         const raster_canvas_class& c) {
  const std::string path = DATAGEN_tree_path(tree, file.path);
  std::error_code ec;
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
  if (ec) return "cannot create the folder of " + path + ": " + ec.message();
  return RASTER_write_png(c, path);
}

// The file's name below the bitmaps folder.
std::string bitmap_name(const datagen_file_struct& file) {
  // A path outside the bitmaps folder comes back whole and so matches none of the kit's image
  // names.
  const std::string bitmaps = DATAGEN_folder_literal(&bmp_path);
  return file.path.compare(0, bitmaps.size(), bitmaps) == 0 ? file.path.substr(bitmaps.size())
                                                            : file.path;
}

// One tint for each flame, in the order of GEO_FLAME_IMAGES.
const rgba_struct kFlameTint[GEO_FLAMES] = {RGBA(255, 170, 90), RGBA(255, 120, 60),
                                            RGBA(200, 210, 255), RGBA(255, 230, 170)};

// The aircraft a paint belongs to: "<name>_paint.png" beside "<name>.acf".
std::string aircraft_of_paint(const std::string& paint) {
  const std::string tail = "_paint.png";
  // A bare "_paint.png" is refused as well, as no aircraft name would be left. The empty result
  // makes load_aircraft fail.
  if (paint.size() <= tail.size() || paint.compare(paint.size() - tail.size(), tail.size(), tail))
    return "";
  return paint.substr(0, paint.size() - tail.size()) + ".acf";
}

// Loads the generated aircraft at the table path `acf` into kLoadSlot with the simulator's loader
// (no GL: geometry only).
bool load_aircraft(const std::string& tree, const std::string& acf) {
  CON_set_units(con);
  // Sets app_path, which is read below, so it has to come before the path is built. The tree gets
  // a closing '/' unless it is empty or has one.
  APP_set_paths(tree.empty() || tree.back() == '/' ? tree : tree + "/");
  ACF_reset_post_read_policy();
  // The slot is emptied before the path is looked at, so nothing of an earlier aircraft remains
  // even when the path is empty.
  clear_acf(kLoadSlot);
  clear_flt(kLoadSlot);
  if (acf.empty()) return false;
  const std::string path = app_path + acf;
  // The name is what follows the last ':', so "Aircraft:General Aviation:Trainer:Trainer.acf"
  // gives "Trainer.acf". Without a ':' the whole path is the name.
  const size_t cut = acf.rfind(':');
  C_to_C(acf.substr(cut == std::string::npos ? 0 : cut + 1).c_str(), veh[kLoadSlot].name,
         sizeof(veh[kLoadSlot].name));
  C_to_C(path.c_str(), veh[kLoadSlot].path, sizeof(veh[kLoadSlot].path));
  return load_plane(kLoadSlot, 0) == 1;
}

// Checks that each image the texture stage asks for exists, as the readers would find it (the
// PNG of the name, else the BMP), and collects the required ones that do not.
class exists_tex_class : public geo_tex_iface_class {
 public:
  // Paths as the texture stage gave them, required images only. An optional image that is absent
  // leaves no trace here.
  std::vector<std::string> missing;
  bool can_load() override { return true; }
  void setstate(int, int, int, int, int, int) override {}
  void setcolor(int, float) override {}
  int load(int require, int, int, int, const std::string& path) override {
    // A path that already starts with app_path is taken as it is; any other is relative to the
    // bitmaps folder.
    std::string full = path.compare(0, app_path.size(), app_path) == 0 ? path : bmp_path + path;
    set_dir_chars(&full);
    bool found = false;
    // The last four characters are taken to be the extension and are replaced by each of the two
    // in turn. A name too short to have one counts as not found.
    if (full.size() > 4)
      for (const char* ext : {".png", ".bmp"})
        found = found || PLAT_file_exists(full.substr(0, full.size() - 4) + ext);
    if (!found && require) missing.push_back(path);
    // Every image found gets the same number 1, as nothing is really loaded; unload therefore has
    // nothing to release.
    return found ? 1 : 0;
  }
  void unload(int) override {}
  float tex_dx_vis(int) override { return 0.0f; }
  float tex_dy_vis(int) override { return 0.0f; }
  float scale_rat() override { return 1.0f; }
  int read_paint(const std::string&, int*, int*) override { return 0; }
  int write_bmp(const std::string&, int, int) override { return 0; }
};

// The paint's background, where no part's rectangle lies.
constexpr rgba_struct kPaintBackground = {236, 236, 236, 255};

// The texture rectangles the aircraft drawing reads outside the parts' own: the strut strip of
// the gear legs, the tyres' hub and tread, and both faces of every door and speed brake; texture
// fractions, each with the colour the paint gives it.
struct paint_detail_struct {
  const char* what;
  float s1, t1, s2, t2;
  rgba_struct colour;
};
// Shared by the maker and the verifier, so both work on the same rectangles. The order counts:
// they are filled in turn, and a later one covers an earlier one where they overlap.
std::vector<paint_detail_struct> paint_details(const veh_struct& v) {
  // The strut strip is the same for every aircraft, 16 texels wide and 127 high on a 1024 sheet;
  // the tyre rectangles come from the aircraft.
  std::vector<paint_detail_struct> out = {
      {"the gear struts", 0.0f, 132.0f / 1024.0f, 16.0f / 1024.0f, 259.0f / 1024.0f,
       RGBA(150, 154, 160)},
      {"the tyre hubs", v.wheel_tire_s1[0], v.wheel_tire_t1[0], v.wheel_tire_s2[0],
       v.wheel_tire_t2[0], RGBA(172, 172, 178)},
      {"the tyre treads", v.wheel_tire_s1[1], v.wheel_tire_t1[1], v.wheel_tire_s2[1],
       v.wheel_tire_t2[1], RGBA(28, 28, 30)}};
  for (const std::vector<veh_door_struct>* doors : {&v.door, &v.sbrk})
    for (const veh_door_struct& d : *doors) {
      // Entries of type 0 are no doors or brakes, and their rectangles are not to be painted.
      if (!d.type) continue;
      out.push_back({doors == &v.door ? "a door" : "a speed brake", d.out_s1, d.out_t1, d.out_s2,
                     d.out_t2, RGBA(205, 208, 215)});
      out.push_back({doors == &v.door ? "a door's inside" : "a speed brake's inside", d.inn_s1,
                     d.inn_t1, d.inn_s2, d.inn_t2, RGBA(120, 124, 130)});
    }
  return out;
}

// The texels of a rectangle on a side x side canvas, rows from the bottom as the template's.
raster_rect_struct paint_rect(const paint_detail_struct& d, int side) {
  // Fractions are cut to whole texels and held within the sheet: 132/1024 gives 132 on a side of
  // 1024 and 66 on 512. The upper edges are exclusive. Taking min and max lets a rectangle with
  // swapped corners still come out the right way round.
  const auto px = [side](float f) { return std::clamp(static_cast<int>(f * side), 0, side); };
  return {px(std::min(d.s1, d.s2)), px(std::min(d.t1, d.t2)), px(std::max(d.s1, d.s2)),
          px(std::max(d.t1, d.t2))};
}

}  // namespace

const char* const DATAGEN_TRAINER_PAINT = "Aircraft:General Aviation:Trainer:Trainer_paint.png";

// The reverse of aircraft_of_paint: "Trainer.acf" gives "Trainer_paint.png". A path without the
// extension just has the tail added.
std::string DATAGEN_paint_path(const std::string& acf_path) {
  const std::string ext = ".acf";
  const size_t n = acf_path.size();
  const bool has_ext = n > ext.size() && acf_path.compare(n - ext.size(), ext.size(), ext) == 0;
  return (has_ext ? acf_path.substr(0, n - ext.size()) : acf_path) + "_paint.png";
}

const char* const DATAGEN_EXAMPLE_AIRCRAFT = "-EXAMPLE PLANE-:Example.acf";
const char* const DATAGEN_EXAMPLE_PAINT = "-EXAMPLE PLANE-:Example_paint.png";

// Reads the trainer's paint from the tree itself, so that paint must be written earlier; otherwise
// the copy fails and the message is returned. An older copy is replaced.
std::string DATAGEN_copy_trainer_paint(const std::string& tree, const datagen_file_struct& file) {
  const std::string from = DATAGEN_tree_path(tree, DATAGEN_TRAINER_PAINT);
  const std::string to = DATAGEN_tree_path(tree, file.path);
  std::error_code ec;
  std::filesystem::create_directories(std::filesystem::path(to).parent_path(), ec);
  if (ec) return "cannot create the folder of " + to + ": " + ec.message();
  std::filesystem::copy_file(from, to, std::filesystem::copy_options::overwrite_existing, ec);
  return ec ? "cannot copy the trainer's paint to " + to + ": " + ec.message() : "";
}

// The names DATAGEN_make_geometry_image accepts, the disc first.
std::vector<std::string> DATAGEN_geometry_images() {
  std::vector<std::string> names = {GEO_PROP_DISC_IMAGE};
  for (const char* f : GEO_FLAME_IMAGES) names.push_back(f);
  return names;
}

raster_canvas_class DATAGEN_paint_prop_disc() {
  const int side = 128;
  raster_canvas_class c(side, side, RGBA(0, 0, 0, 0));
  const float r = side * 0.5f;
  for (int y = 0; y < side; ++y)
    for (int x = 0; x < side; ++x) {
      // Measured from the texel's centre, so the disc is symmetrical; d runs from 0 at the hub to
      // 1 at the rim.
      const float dx = x + 0.5f - r, dy = y + 0.5f - r;
      const float d = std::sqrt(dx * dx + dy * dy) / r;
      if (d >= 1.0f) continue;
      // Faint streaks of the two blades sweeping round, thinning towards the hub.
      const float a = std::atan2(dy, dx);
      // The doubled angle gives two peaks per turn, one for each blade, with streak between 0 and
      // 1.
      const float streak = 0.5f + 0.5f * std::cos(2.0f * a);
      // About 40 at the hub; near the rim it approaches 120 on a streak and 90 between streaks.
      const int alpha = static_cast<int>(40.0f + 50.0f * d + 30.0f * streak * d);
      c.set(x, y, RGBA(140, 140, 140, std::min(alpha, 200)));
    }
  return c;
}

raster_canvas_class DATAGEN_paint_flame(int k) {
  const int dx = 128, dy = 64;
  raster_canvas_class c(dx, dy, RGBA(0, 0, 0, 0));
  // An index out of range takes the first tint instead of reading past the table.
  const rgba_struct tint = kFlameTint[k < 0 || k >= GEO_FLAMES ? 0 : k];
  for (int x = 0; x < dx; ++x) {
    const float s = static_cast<float>(x) / static_cast<float>(dx - 1);
    // The nozzle disc (s up to 0.1) glows white-hot; the plume fades to nothing at the tail.
    const rgba_struct col = s < 0.1f ? RASTER_mix(RGBA(255, 255, 240), tint, s / 0.1f) : tint;
    // Falls from 255 in the first column to 0 in the last. The factor 0.9 beyond the nozzle makes
    // a small step: column 12 has 230, column 13 has 206.
    const int alpha = static_cast<int>(255.0f * (1.0f - s) * (s < 0.1f ? 1.0f : 0.9f));
    for (int y = 0; y < dy; ++y) c.set(x, y, RGBA(col.r, col.g, col.b, alpha));
  }
  return c;
}

std::string DATAGEN_make_geometry_image(const std::string& tree, const datagen_file_struct& file) {
  const std::string name = bitmap_name(file);
  if (name == GEO_PROP_DISC_IMAGE) return write_canvas(tree, file, DATAGEN_paint_prop_disc());
  for (int k = 0; k < GEO_FLAMES; ++k)
    if (name == GEO_FLAME_IMAGES[k]) return write_canvas(tree, file, DATAGEN_paint_flame(k));
  return "not an image of the geometry kit";
}

std::string DATAGEN_make_trainer_paint(const std::string& tree, const datagen_file_struct& file) {
  if (!load_aircraft(tree, aircraft_of_paint(file.path))) {
    clear_acf(kLoadSlot);
    return "its aircraft does not load";
  }
  const int side = 1024;
  std::vector<unsigned char> px(static_cast<size_t>(side) * side * 3);
  // Pure red marks texels the template does not touch, so that they can be told apart below.
  for (size_t k = 0; k < px.size(); k += 3) px[k] = 255, px[k + 1] = 0, px[k + 2] = 0;
  GEO_template_raster(kLoadSlot, 0, 1, px.data(), side, side, side);
  raster_canvas_class c(side, side);
  for (int y = 0; y < side; ++y)
    for (int x = 0; x < side; ++x) {
      const unsigned char* s = &px[(static_cast<size_t>(y) * side + x) * 3];
      // Texels still red, and those the template gave a red value of 0, become background; the
      // rest keep the template's colour.
      const bool background = (s[0] == 255 && s[1] == 0 && s[2] == 0) || s[0] == 0;
      c.set(x, y, background ? kPaintBackground : RGBA(s[0], s[1], s[2]));
    }
  // A coloured stripe along the middle of the fuselage's rectangles.
  const veh_part_struct& body = veh[kLoadSlot].part[56];
  // First pass the top rectangle, second pass the bottom one.
  for (int side_k = 0; side_k < 2; ++side_k) {
    const float s1 = side_k ? body.bot_s1 : body.top_s1, s2 = side_k ? body.bot_s2 : body.top_s2;
    const float t1 = side_k ? body.bot_t1 : body.top_t1, t2 = side_k ? body.bot_t2 : body.top_t2;
    // Skips an empty or reversed rectangle, and a fuselage whose part_tex is not 0.
    if (!(s2 > s1) || !(t2 > t1) || body.part_tex != 0) continue;
    // The stripe takes 12 percent of the height. With t from 0.2 to 0.6, mid is 0.4 and half
    // 0.024, which fills rows 385 up to 434.
    const float mid = 0.5f * (t1 + t2), half = 0.06f * (t2 - t1);
    c.fill({static_cast<int>(s1 * side), static_cast<int>((mid - half) * side),
            static_cast<int>(s2 * side), static_cast<int>((mid + half) * side)},
           RGBA(30, 70, 170));
  }
  // Comes last so that the details cover template and stripe, and before the slot is cleared,
  // because the rectangles are read from it.
  for (const paint_detail_struct& d : paint_details(veh[kLoadSlot])) c.fill(paint_rect(d, side), d.colour);
  clear_acf(kLoadSlot);
  return write_canvas(tree, file, c);
}

void DATAGEN_verify_paint_details(const std::string& tree, const datagen_file_struct& file,
                                  std::vector<std::string>* faults) {
  const std::string where = file.path + ": ";
  raster_canvas_class c(1, 1);
  const std::string err = DATAGEN_read_image(DATAGEN_tree_path(tree, file.path), &c);
  if (!err.empty()) {
    faults->push_back(where + err);
    return;
  }
  if (!load_aircraft(tree, aircraft_of_paint(file.path))) {
    faults->push_back(where + "its aircraft does not load for the paint check");
    clear_acf(kLoadSlot);
    return;
  }
  const int side = c.width();
  for (const paint_detail_struct& d : paint_details(veh[kLoadSlot])) {
    const raster_rect_struct r = paint_rect(d, side);
    // An empty rectangle has no texel to count and would pass the test below, so it is a fault of
    // its own.
    if (r.x1 <= r.x0 || r.y1 <= r.y0) {
      faults->push_back(where + "the rectangle of " + d.what + " is empty");
      continue;
    }
    int bare = 0;
    // The side is the image's width, so the height is checked separately in case the image is not
    // square.
    for (int y = r.y0; y < r.y1 && y < c.height(); ++y)
      for (int x = r.x0; x < r.x1 && x < c.width(); ++x) {
        const rgba_struct t = c.get(x, y);
        // Adds 1 for each texel of exactly the background's colour, alpha left out. This works
        // only while no detail colour equals kPaintBackground.
        bare += t.r == kPaintBackground.r && t.g == kPaintBackground.g && t.b == kPaintBackground.b;
      }
    if (bare)
      faults->push_back(where + std::to_string(bare) + " texels of " + d.what +
                        " are the paint's background");
  }
  clear_acf(kLoadSlot);
}

void DATAGEN_verify_texture_stage(const std::string& tree, const datagen_file_struct& file,
                                  std::vector<std::string>* faults) {
  if (!load_aircraft(tree, aircraft_of_paint(file.path))) {
    faults->push_back(file.path + ": its aircraft does not load for the texture check");
    clear_acf(kLoadSlot);
    return;
  }
  // As the user's aircraft: every shared slot is asked for too.
  veh[0] = veh[kLoadSlot];
  exists_tex_class tex;
  geo_paths_struct paths;
  // Takes the paths from slot 0, so it must follow the copy above.
  GEO_paths(0, &paths);
  GEO_load_textures(0, paths, tex);
  for (const std::string& m : tex.missing)
    faults->push_back(file.path + ": the texture stage misses the required image " + m);
  clear_acf(0);
  clear_acf(kLoadSlot);
}

// Gives -1 if the aircraft does not load, else old_cus_layers as it stands after the texture stage
// has run. Missing images are not reported here.
int DATAGEN_legacy_flag_of(const std::string& tree, const std::string& acf) {
  if (!load_aircraft(tree, acf)) {
    clear_acf(kLoadSlot);
    return -1;
  }
  veh[0] = veh[kLoadSlot];
  exists_tex_class tex;
  geo_paths_struct paths;
  GEO_paths(0, &paths);
  GEO_load_textures(0, paths, tex);
  // Read before slot 0 is cleared, which would lose it.
  const int flag = veh[0].old_cus_layers;
  clear_acf(0);
  clear_acf(kLoadSlot);
  return flag;
}
