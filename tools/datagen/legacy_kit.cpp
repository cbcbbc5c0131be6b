// The legacy tiles' library content in the default scenery package: the seven models a legacy
// tile places (buildings in five sizes, a radio mast, a smoke stack) with their one shared
// texture under "lib/legacy/", and their export rows together with the road network definition's
// under "lib/legacy/roads.net". The check resolves each through the package's library file and
// reads it with the programs' own readers.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <sstream>

#include "core/hl_types.h"
#include "scenery/formats/io_locate.h"
#include "scenery/formats/road_struct.h"
#include "tools/datagen/datagen.h"
#include "tools/datagen/file_table.h"
#include "tools/datagen/raster.h"
#include "tools/datagen/verify_door.h"

namespace {

constexpr const char* kLegacyFolder = "lib/legacy/";
constexpr const char* kLegacyTexture = "legacy_objects";
constexpr int kLegacyTexSide = 128;

// Each model: its file name and the box it is made of (half width x, half depth z, height), a
// mast and a stack being narrow boxes.
struct legacy_model_struct {
  const char* name;
  float half_x, half_z, height;
  const char* what;
};
constexpr legacy_model_struct kModels[] = {
    {"small_building.obj", 6.0f, 5.0f, 7.0f, "a small building"},
    {"big_building1.obj", 12.0f, 10.0f, 18.0f, "an office block"},
    {"big_building2.obj", 10.0f, 10.0f, 36.0f, "a tower block"},
    {"big_building3.obj", 18.0f, 12.0f, 12.0f, "a warehouse"},
    {"big_building4.obj", 9.0f, 9.0f, 60.0f, "a high-rise"},
    {"radio_tower.obj", 0.6f, 0.6f, 120.0f, "a radio mast"},
    {"smoke_stack.obj", 2.5f, 2.5f, 70.0f, "a smoke stack"},
};

std::string legacy_name(const std::string& table_path) {
  const size_t cut = table_path.rfind(':');
  return cut == std::string::npos ? table_path : table_path.substr(cut + 1);
}

const legacy_model_struct* legacy_model(const std::string& name) {
  for (const legacy_model_struct& m : kModels)
    if (name == m.name) return &m;
  return nullptr;
}

// The texture: walls with windows in the left half, a roof top right, red and white bands of a
// mast or stack bottom right.
raster_canvas_class paint_legacy() {
  const int h = kLegacyTexSide / 2;
  raster_canvas_class c(kLegacyTexSide, kLegacyTexSide, RGBA(168, 160, 148));
  c.noise({0, 0, h, kLegacyTexSide}, 82, 12);
  for (int y = 6; y < kLegacyTexSide; y += 16)
    for (int x = 4; x < h; x += 12) c.fill({x, y, x + 6, y + 8}, RGBA(60, 72, 90));
  c.fill({h, 0, kLegacyTexSide, h}, RGBA(96, 92, 88));
  c.noise({h, 0, kLegacyTexSide, h}, 83, 10);
  for (int y = h; y < kLegacyTexSide; y += 16) {
    c.fill({h, y, kLegacyTexSide, y + 8}, RGBA(200, 40, 36));
    c.fill({h, y + 8, kLegacyTexSide, y + 16}, RGBA(236, 236, 232));
  }
  return c;
}

}  // namespace

std::vector<std::string> DATAGEN_legacy_files() {
  std::vector<std::string> out;
  for (const legacy_model_struct& m : kModels) out.push_back(std::string(kLegacyFolder) + m.name);
  out.push_back(std::string(kLegacyFolder) + kLegacyTexture + ".png");
  return out;
}

std::vector<datagen_export_struct> DATAGEN_legacy_exports() {
  std::vector<datagen_export_struct> rows = {
      {std::string(kLegacyFolder) + DATAGEN_ROAD_NET, DATAGEN_ROAD_NET}};
  for (const legacy_model_struct& m : kModels) {
    const std::string p = std::string(kLegacyFolder) + m.name;
    rows.push_back({p, p});
  }
  return rows;
}

std::string DATAGEN_legacy_model_bytes(const std::string& name) {
  const legacy_model_struct* m = legacy_model(name);
  if (m == nullptr) return "";
  const float x = m->half_x, z = m->half_z, h = m->height;
  const bool banded = x < 3.0f;  // a mast or a stack wears the bands
  const float s0 = banded ? 0.5f : 0.0f, s1 = banded ? 1.0f : 0.5f;
  const float t0 = 0.0f, t1 = banded ? 0.5f : 1.0f;
  std::string out = std::string("A\n700 version\nOBJ ") + m->what + "\n" + kLegacyTexture +
                    "  // texture\n";
  // Four walls, then the roof (the texture's top right).
  const float c[5][2] = {{-x, -z}, {x, -z}, {x, z}, {-x, z}, {-x, -z}};
  for (int k = 0; k < 4; ++k)
    out += DATAGEN_obj_quad({{c[k][0], 0.0f, c[k][1], s0, t0}, {c[k][0], h, c[k][1], s0, t1},
                 {c[k + 1][0], h, c[k + 1][1], s1, t1}, {c[k + 1][0], 0.0f, c[k + 1][1], s1, t0}});
  out += DATAGEN_obj_quad({{-x, h, -z, 0.5f, 0.5f}, {-x, h, z, 0.5f, 1.0f}, {x, h, z, 1.0f, 1.0f},
               {x, h, -z, 1.0f, 0.5f}});
  return out + "end\n";
}

std::string DATAGEN_make_legacy_file(const std::string& tree, const datagen_file_struct& file) {
  const std::string path = DATAGEN_tree_path(tree, file.path);
  std::error_code ec;
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
  const std::string name = legacy_name(file.path);
  if (name == std::string(kLegacyTexture) + ".png")
    return RASTER_write_png(paint_legacy(), path);
  const std::string bytes = DATAGEN_legacy_model_bytes(name);
  if (bytes.empty()) return "no legacy model " + name;
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
  out.close();
  return out ? "" : "cannot write " + path;
}

namespace {

std::string legacy_read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The file the package's library exports under `virtual_path` (its one export, joined to the
// package folder), or "" with a fault.
std::string legacy_resolve(const std::string& tree, const std::string& virtual_path,
                           const std::string& table_path, std::vector<std::string>* faults) {
  const std::string pkg_dir = DATAGEN_tree_path(tree, DATAGEN_default_package());
  const std::string bytes = legacy_read(pkg_dir + DATAGEN_LIBRARY_FILE);
  zad_library_map library;
  std::ostringstream log;
  ZAD_ReadLibraryBytes(reinterpret_cast<const unsigned char*>(bytes.data()),
                       static_cast<long>(bytes.size()), 0, DATAGEN_LIBRARY_FILE, &library, log);
  auto it = library.find(virtual_path);
  if (it == library.end() || it->second.second.size() != 1) {
    faults->push_back(table_path + ": '" + virtual_path + "' is not exported once by the library");
    return "";
  }
  return pkg_dir + it->second.second[0];
}

}  // namespace

void DATAGEN_verify_legacy_file(const std::string& tree, const datagen_file_struct& file,
                                std::vector<std::string>* faults) {
  const std::string name = legacy_name(file.path);
  if (name == DATAGEN_ROAD_NET) {
    // A legacy tile asks for the definition under its virtual path, without a package.
    const std::string virtual_path = std::string(kLegacyFolder) + DATAGEN_ROAD_NET;
    const std::string found = legacy_resolve(tree, virtual_path, file.path, faults);
    if (found.empty()) return;
    if (found != DATAGEN_tree_path(tree, file.path))
      faults->push_back(file.path + ": '" + virtual_path + "' resolves to another file");
    const std::string bytes = legacy_read(found);
    std::string folder = found;
    folder.erase(folder.rfind('/') + 1);
    // Found objects are handed on as paths below the program folder: the tree is that folder.
    struct app_path_scope_struct {
      explicit app_path_scope_struct(const std::string& t) : saved(app_path) {
        app_path = t.empty() || t.back() == '/' ? t : t + "/";
      }
      ~app_path_scope_struct() { app_path = saved; }
      std::string saved;
    } app_scope(tree);
    datagen_verify_door_class door;
    struct install_struct {
      explicit install_struct(scn_res_class* res) { SCN_set_res(res); }
      ~install_struct() { SCN_set_res(nullptr); }
    } install(&door);
    RoadDef_t def;
    if (!def.ReadFromBytes(reinterpret_cast<const unsigned char*>(bytes.data()),
                           static_cast<long>(bytes.size()), folder))
      faults->push_back(file.path + ": the road network reader refuses '" + virtual_path + "'");
    return;
  }
  if (legacy_model(name) == nullptr) return DATAGEN_verify_land_use_image(tree, file, faults);
  // A model: the library's export is this file, and the object reader takes it.
  const std::string virtual_path = std::string(kLegacyFolder) + name;
  const std::string found = legacy_resolve(tree, virtual_path, file.path, faults);
  if (found.empty()) return;
  if (found != DATAGEN_tree_path(tree, file.path))
    faults->push_back(file.path + ": '" + virtual_path + "' resolves to another file");
  DATAGEN_verify_object(tree, file, faults, name == kModels[0].name);
}
