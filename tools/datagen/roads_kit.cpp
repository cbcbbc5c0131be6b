// The default road network definition and its textures, in the default scenery package: a
// two-lane road, a highway with a raised median and a power line with two wires. The verify pass
// reads the file back through the programs' own reader with a door that checks every image.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "core/app_paths.h"
#include "core/helpers.h"
#include "core/hl_types.h"
#include "platform/files.h"
#include "scenery/formats/io_locate.h"
#include "scenery/formats/road_extrude.h"
#include "scenery/formats/scenery_res.h"
#include "tools/datagen/datagen.h"
#include "tools/datagen/verify_door.h"

const char* const DATAGEN_DEFAULT_PACKAGE_NAME = "Corvessa Default";

std::string DATAGEN_default_package() {
  return DATAGEN_folder_literal(&def_path) + DATAGEN_DEFAULT_PACKAGE_NAME + ":";
}

namespace {

const int kTexSide = 256;

// The three road textures, by texture index: s runs across the road, t along it.
const char* const kRoadTextures[] = {"road_two_lane.png", "road_highway.png",
                                     "powerline_track.png"};

const rgba_struct kAsphalt = RGBA(72, 72, 76);
const rgba_struct kPaintWhite = RGBA(232, 232, 228);
const rgba_struct kPaintYellow = RGBA(222, 184, 52);
const rgba_struct kMedianGrass = RGBA(78, 108, 56);
const rgba_struct kKerb = RGBA(168, 166, 160);
const rgba_struct kDirt = RGBA(128, 108, 80);

// Columns of the texture from fraction a to b of its width.
raster_rect_struct columns(float a, float b) {
  return {int(a * kTexSide), 0, int(b * kTexSide), kTexSide};
}

// Dashes along t: `count` per texture height, each `frac` of its period long.
void dashes(raster_canvas_class* c, float s0, float s1, int count, float frac, rgba_struct color) {
  const int period = kTexSide / count;
  for (int k = 0; k < count; ++k)
    c->fill({int(s0 * kTexSide), k * period, int(s1 * kTexSide), k * period + int(frac * period)},
            color);
}

raster_canvas_class paint_two_lane() {
  raster_canvas_class c(kTexSide, kTexSide, kAsphalt);
  c.noise({0, 0, kTexSide, kTexSide}, 57, 10);
  c.fill(columns(0.04f, 0.07f), kPaintWhite);
  c.fill(columns(0.93f, 0.96f), kPaintWhite);
  dashes(&c, 0.485f, 0.515f, 2, 0.5f, kPaintYellow);
  return c;
}

// Two carriageways of two lanes and a kerbed grass median between 0.45 and 0.55.
raster_canvas_class paint_highway() {
  raster_canvas_class c(kTexSide, kTexSide, kAsphalt);
  c.noise({0, 0, kTexSide, kTexSide}, 58, 10);
  for (float edge : {0.02f, 0.42f, 0.58f, 0.96f}) c.fill(columns(edge, edge + 0.02f), kPaintWhite);
  dashes(&c, 0.215f, 0.235f, 4, 0.4f, kPaintWhite);
  dashes(&c, 0.765f, 0.785f, 4, 0.4f, kPaintWhite);
  c.fill(columns(0.45f, 0.55f), kMedianGrass);
  c.noise(columns(0.45f, 0.55f), 59, 14);
  c.fill(columns(0.45f, 0.46f), kKerb);
  c.fill(columns(0.54f, 0.55f), kKerb);
  return c;
}

// The cleared track under the power line: dirt fading out to both sides.
raster_canvas_class paint_track() {
  raster_canvas_class c(kTexSide, kTexSide, RGBA(0, 0, 0, 0));
  for (int x = 0; x < kTexSide; ++x) {
    const float u = (x + 0.5f) / kTexSide;
    const float edge = std::min(u, 1.0f - u) * 2.0f;  // 0 at the sides, 1 in the middle
    rgba_struct d = kDirt;
    d.a = static_cast<uint8_t>(std::min(1.0f, edge * 1.5f) * 200.0f);
    c.fill({x, 0, x + 1, kTexSide}, d);
  }
  c.noise({0, 0, kTexSide, kTexSide}, 60, 12);
  return c;
}

// File name of a table path.
std::string leaf(const std::string& path) {
  const size_t cut = path.rfind(':');
  return cut == std::string::npos ? path : path.substr(cut + 1);
}

// The verify door; object files must exist.
class verify_res_class : public datagen_verify_door_class {
 public:
  int build_obs(const std::string& path, int, int) override {
    if (!PLAT_file_exists(app_path + path)) faults.push_back("missing object " + path);
    return 0;
  }
  int build_obs_lib(const std::string&) override { return 0; }
};

}  // namespace

std::vector<std::string> DATAGEN_road_files() {
  std::vector<std::string> files = {DATAGEN_ROAD_NET};
  for (const char* t : kRoadTextures) files.push_back(t);
  return files;
}

std::string DATAGEN_road_net_bytes() {
  // Highway 2 and the power line 54 are kept at the lowest road density, the two-lane road 30
  // from density 2 up.
  const char* lines[] = {
      "I",
      "800 version",
      "ROADS",
      "",
      "TEXTURE 0 road_two_lane.png",
      "TEXTURE 0 road_highway.png",
      "TEXTURE 1 powerline_track.png",
      "",
      "# Two-lane road, 8 m, markings repeating every 32 m.",
      "ROAD_TYPE 30 8 32 0 0.55 0.55 0.55",
      "SEGMENT 0 8000 0 0 0 1 0 1",
      "",
      "# Highway, 24 m: two carriageways and a median raised 15 cm, in texels of the 256 texture.",
      "ROAD_TYPE 2 24 64 1 0.9 0.55 0.1",
      "SCALE 256",
      "SEGMENT 0 16000 0 0 0 0.45 0 115",
      "SEGMENT 0 16000 0.45 0.15 115 0.55 0.15 141",
      "SEGMENT 0 16000 0.55 0 141 1 0 256",
      "SCALE 1",
      "# Lamp posts on the outer edge, every 40 m, turned to reach over the road.",
      "OBJECT lamp_post.obj 0 180 1 40 20",
      "",
      "# Power line: a cleared track and two wires 18 m up, sagging a quarter between towers.",
      "ROAD_TYPE 54 20 40 2 0.35 0.35 0.35",
      "SEGMENT 0 6000 0.2 0 0 0.8 0 1",
      "WIRE 0 6000 0.25 18 0.25",
      "WIRE 0 6000 0.75 18 0.25",
      "99",
  };
  std::string out;
  for (const char* l : lines) out += std::string(l) + "\r\n";
  return out;
}

std::string DATAGEN_make_road_file(const std::string& tree, const datagen_file_struct& file) {
  const std::string path = DATAGEN_tree_path(tree, file.path);
  std::error_code ec;
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
  const std::string name = leaf(file.path);
  if (name == DATAGEN_ROAD_NET) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << DATAGEN_road_net_bytes();
    out.close();
    return out ? "" : "cannot write " + path;
  }
  if (name == kRoadTextures[0]) return RASTER_write_png(paint_two_lane(), path);
  if (name == kRoadTextures[1]) return RASTER_write_png(paint_highway(), path);
  if (name == kRoadTextures[2]) return RASTER_write_png(paint_track(), path);
  return "no road file " + name;
}

void DATAGEN_verify_road_net(const std::string& tree, const datagen_file_struct& file,
                             std::vector<std::string>* faults) {
  auto fault = [&](const std::string& what) { faults->push_back(file.path + ": " + what); };
  const std::string path = DATAGEN_tree_path(tree, file.path);
  std::ifstream in(path, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::string folder = path;
  folder.erase(folder.rfind('/') + 1);

  // Found objects are handed on as paths below the program folder: the tree is that folder here.
  struct app_path_scope_struct {
    explicit app_path_scope_struct(const std::string& tree)
        : saved(app_path) {
      app_path = tree.empty() || tree.back() == '/' ? tree : tree + "/";
    }
    ~app_path_scope_struct() { app_path = saved; }
    std::string saved;
  } app_scope(tree);
  verify_res_class door;
  // Installed for the read only, also when a fatal alert leaves it as an exception.
  struct install_struct {
    explicit install_struct(scn_res_class* res) { SCN_set_res(res); }
    ~install_struct() { SCN_set_res(nullptr); }
  } install(&door);
  RoadDef_t def;
  const bool ok = def.ReadFromBytes(reinterpret_cast<const unsigned char*>(bytes.data()),
                                    static_cast<long>(bytes.size()), folder);
  for (const std::string& f : door.faults) fault(f);
  if (!ok) {
    fault("the road network reader refused it");
    return;
  }
  if (def.road_types.size() != 3)
    fault(std::to_string(def.road_types.size()) + " road types, 3 wanted");
  if (def.texes.size() != 4 || def.texes.back() != kRoadWireTexRef)
    fault("three textures and the wire texture wanted");
  if (def.offsets.size() != def.texes.size()) fault("offsets and textures differ in number");
  std::set<int> indices;
  int wires = 0;
  for (const auto& [id, rt] : def.road_types) {
    const std::string which = "road type " + std::to_string(id);
    if (!(rt.width > 0.0f)) fault(which + " has no width");
    if (!(rt.length > 0.0f)) fault(which + " has no length");
    if (rt.tex_index < 0 || rt.tex_index >= 3) fault(which + " names no road texture");
    indices.insert(rt.tex_index);
    wires += static_cast<int>(rt.wires.size());
  }
  if (indices.size() != 3) fault("the road types do not use the three textures");
  if (wires != 2) fault(std::to_string(wires) + " wires, 2 wanted");
  auto highway = def.road_types.find(2);
  if (highway == def.road_types.end() || highway->second.objects.size() != 1)
    fault("the highway places no lamp post");
}
