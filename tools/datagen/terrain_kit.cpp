// The default terrain definitions and their images, in the default scenery package: grass, scrub,
// rock, sand and a wet shore. The verify pass reads each definition back through the programs'
// own reader with a door that checks every image it names.
#include <filesystem>
#include <fstream>
#include <set>

#include "core/helpers.h"
#include "core/ren_struct.h"
#include "platform/files.h"
#include "scenery/formats/io_locate.h"
#include "scenery/formats/scenery_res.h"
#include "scenery/formats/terrain_def.h"
#include "tools/datagen/datagen.h"
#include "tools/datagen/verify_door.h"

namespace {

const int kTerSide = 256;
const char* const kTerFolder = "lib/terrain/";

struct ter_kind_struct {
  const char* name;  // the definition's leaf name without ".ter"
  const char* body;  // its keyword lines after BASE_TEX
  rgba_struct base;
  uint32_t seed;
  int grain;       // noise amount
  bool has_mask;
};

// The tiles carry no texture coordinates, so every kind is projected: its image repeats every
// 500 m on the ground whatever the patch.
const ter_kind_struct kTerKinds[] = {
    {"grass", "BORDER_TEX grass_mask.png\r\nPROJECTED 500 500\r\nBUMPY 2 0.05 8 0.02\r\n",
     RGBA(84, 118, 58), 11, 24, true},
    {"scrub", "BORDER_TEX scrub_mask.png\r\nPROJECTED 500 500\r\n", RGBA(112, 110, 70), 23, 30,
     true},
    {"rock_gray", "PROJECTED 500 500\r\nNO_ALPHA\r\n", RGBA(118, 116, 112), 37, 40, false},
    {"sand", "BORDER_TEX sand_mask.png\r\nPROJECTED 500 500\r\n", RGBA(196, 178, 132), 41, 16,
     true},
    {"shore_wet", "BORDER_TEX shore_wet_mask.png\r\nPROJECTED 500 500\r\nWET\r\n",
     RGBA(92, 108, 110), 53, 12, true},
    // The ground under the town, and the three of Mars; each fades in over its neighbours.
    {"town", "BORDER_TEX town_mask.png\r\nPROJECTED 500 500\r\n", RGBA(128, 122, 114), 61, 36,
     true},
    {"mars_sand", "BORDER_TEX mars_sand_mask.png\r\nPROJECTED 500 500\r\n", RGBA(186, 112, 70),
     67, 18, true},
    {"mars_dust", "BORDER_TEX mars_dust_mask.png\r\nPROJECTED 500 500\r\n", RGBA(160, 98, 66),
     71, 26, true},
    {"mars_rock", "BORDER_TEX mars_rock_mask.png\r\nPROJECTED 500 500\r\n", RGBA(104, 70, 56),
     79, 40, true},
};

const ter_kind_struct* ter_kind(const std::string& leaf, std::string* what) {
  for (const ter_kind_struct& k : kTerKinds) {
    const std::string n = k.name;
    if (leaf == n + ".ter") return *what = "def", &k;
    if (leaf == n + ".png") return *what = "base", &k;
    if (k.has_mask && leaf == n + "_mask.png") return *what = "mask", &k;
  }
  return nullptr;
}

raster_canvas_class ter_paint_base(const ter_kind_struct& k) {
  raster_canvas_class c(kTerSide, kTerSide, k.base);
  c.noise({0, 0, kTerSide, kTerSide}, k.seed, k.grain);
  return c;
}

// White, fading out towards the edges: the border overlay shows the terrain where it is opaque.
raster_canvas_class ter_paint_mask(const ter_kind_struct& k) {
  raster_canvas_class c(kTerSide, kTerSide, RGBA(255, 255, 255, 255));
  for (int y = 0; y < kTerSide; ++y)
    for (int x = 0; x < kTerSide; ++x) {
      const int edge = std::min(std::min(x, kTerSide - 1 - x), std::min(y, kTerSide - 1 - y));
      const int a = std::min(255, edge * 255 / 64);
      c.set(x, y, RGBA(255, 255, 255, a));
    }
  c.noise({0, 0, kTerSide, kTerSide}, k.seed + 1, 8);
  return c;
}


}  // namespace

std::vector<std::string> DATAGEN_terrain_files() {
  std::vector<std::string> out;
  for (const ter_kind_struct& k : kTerKinds) {
    const std::string base = std::string(kTerFolder) + k.name;
    out.push_back(base + ".png");
    if (k.has_mask) out.push_back(base + "_mask.png");
    out.push_back(base + ".ter");
  }
  return out;
}

std::string DATAGEN_terrain_def_bytes(const std::string& name) {
  for (const ter_kind_struct& k : kTerKinds)
    if (name == k.name)
      return std::string("I\r\n800 version\r\nTERRAIN\r\n\r\nBASE_TEX ") + k.name + ".png\r\n" +
             k.body;
  return std::string();
}

std::string DATAGEN_make_terrain_file(const std::string& tree, const datagen_file_struct& file) {
  const std::string path = DATAGEN_tree_path(tree, file.path);
  std::error_code ec;
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
  const std::string leaf = std::filesystem::path(path).filename().string();
  std::string what;
  const ter_kind_struct* k = ter_kind(leaf, &what);
  if (!k) return "no terrain file " + leaf;
  if (what == "base") return RASTER_write_png(ter_paint_base(*k), path);
  if (what == "mask") return RASTER_write_png(ter_paint_mask(*k), path);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << DATAGEN_terrain_def_bytes(k->name);
  out.close();
  return out ? "" : "cannot write " + path;
}

void DATAGEN_verify_terrain_def(const std::string& tree, const datagen_file_struct& file,
                                std::vector<std::string>* faults) {
  auto fault = [&](const std::string& what) { faults->push_back(file.path + ": " + what); };
  const std::string path = DATAGEN_tree_path(tree, file.path);
  std::ifstream in(path, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());

  datagen_verify_door_class door;
  struct install_struct {
    explicit install_struct(scn_res_class* res) { SCN_set_res(res); }
    ~install_struct() { SCN_set_res(nullptr); }
  } install(&door);
  const int units = ren.num_tex_units;
  ren.num_tex_units = 4;
  terrain_info_struct t;
  bool ok = false;
  try {
    ok = io_read_terrain_bytes(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(),
                               path, t);
  } catch (...) {
    ren.num_tex_units = units;
    fault("the terrain reader raised an alert");
    return;
  }
  ren.num_tex_units = units;
  for (const std::string& f : door.faults) fault(f);
  if (!ok) fault("the terrain reader refused it");
  else if (t.plane_tex_ref == 0) fault("no base image");
}
