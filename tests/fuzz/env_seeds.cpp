// Writes the seed inputs of the legacy tile fuzz targets from the tile writer and the generator:
// for `env`, Earth and Mars tiles in both byte orders and each version, a tile with every section
// filled and the same tile cut at each section border; for `land_use`, the generated table in the
// file form and as records alone, and a few broken tables.
//
// Usage: env_seeds ENV_FOLDER LAND_USE_FOLDER
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "core/program.h"
#include "tests/support/env/env_writer.h"
#include "tools/datagen/datagen.h"

int app_program = PROG_AVIORNA;

namespace {

using seed_list = std::vector<std::pair<std::string, std::string>>;

bool write_seeds(const std::filesystem::path& dir, const seed_list& seeds) {
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  for (const auto& [name, bytes] : seeds) {
    std::ofstream out(dir / name, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
      std::fprintf(stderr, "cannot write %s\n", (dir / name).c_str());
      return false;
    }
  }
  return true;
}

// A whole file as the target's input: byte 0 a multiple of two takes the rest as the file.
std::string as_file(const std::string& bytes) { return std::string(1, '\0') + bytes; }

seed_list env_seed_list() {
  seed_list seeds;
  for (int planet : {0, 1})
    for (unsigned char order : {'i', 'a'})
      for (int version : {650, 631, 61}) {
        envw_tile_struct t = ENVW_busy_tile(planet, 33, -119, version, 6, 24, 2);
        t.order = order;
        seeds.push_back({std::string(planet ? "mars_" : "earth_") + char(order) + "_" +
                             std::to_string(version),
                         as_file(ENVW_write(t))});
      }
  const envw_tile_struct full = ENVW_busy_tile(0, 33, -119, 650, 40, 200, 8);
  const std::string bytes = ENVW_write(full);
  seeds.push_back({"earth_full", as_file(bytes)});
  // Objects of every type with custom names (safe, escaping, filling the field) and headings
  // that are not numbers; roads of the three kinds crossing at shared codes, a power line across
  // the whole tile, a road along the south edge.
  {
    envw_tile_struct t = ENVW_busy_tile(0, 33, -119, 650, 0, 0, 2);
    const float nan = std::nanf(""), inf = INFINITY;
    t.objects = {{2, 33.5f, -118.5f, 155.0f, ""},      {2, 33.4f, -118.4f, nan, ""},
                 {3, 33.3f, -118.3f, inf, ""},         {5, 33.2f, -118.2f, 0.0f, ""},
                 {6, 33.1f, -118.1f, 10.0f, ""},       {8, 33.6f, -118.6f, 0.0f, "tower"},
                 {8, 33.7f, -118.7f, 0.0f, "../../x"}, {8, 33.8f, -118.8f, 0.0f, std::string(150, 'n')},
                 {7, 33.9f, -118.9f, 0.0f, ""}};
    const int a = ENVW_steps_code(1000, 1000), b = ENVW_steps_code(5000, 5000),
              c = ENVW_steps_code(9000, 2000);
    t.lists[0].points = {{a}, {b}, {-c}, {ENVW_steps_code(0, 0)}, {-ENVW_steps_code(0, 9999)}};
    t.lists[1].points = {{c}, {-a}};
    t.lists[2].points = {{b}, {ENVW_steps_code(9999, 9999)}};
    t.lists[3].points = {{ENVW_steps_code(0, 0)}, {-ENVW_steps_code(9999, 9999)}, {a}, {-b}};
    t.lists[4].points = {{0, 33.5f, -118.5f, 'c'}, {0, 33.6f, -118.4f, 'e'}};
    t.lists[5].points = {{a}, {b}};
    seeds.push_back({"earth_roads_objects", as_file(ENVW_write(t))});
  }
  // Cut at the section borders: inside the grid, after it, after the objects, inside a list.
  const size_t grid_end = size_t(ENVW_grid_end(0));
  size_t objects_end = grid_end + 4;
  for (const envw_object_struct& o : full.objects) objects_end += o.type == 8 ? 166 : 16;
  for (size_t cut : {grid_end - 1, grid_end, grid_end + 3, objects_end, objects_end + 7,
                     bytes.size() - 75000, bytes.size() - 149})
    seeds.push_back({"earth_cut_" + std::to_string(cut), as_file(ENVW_cut(bytes, cut))});
  // The first object's type made a custom object's, so a name is read where the next record
  // stands (a whole Earth file: the target's patches go on a Mars tile).
  seeds.push_back({"earth_first_object_custom",
                   as_file(ENVW_patch(bytes, grid_end, ENVW_int_bytes(8, 'i')))});
  // The patch form on the target's base tile (the Mars tile it writes at start): vertex [0][0]
  // moved to the far corner of the tile, its elevation to the highest the format holds, and the
  // terrain code of vertex [1][0] a rotated custom piece.
  std::string patch(1, '\x01');
  auto add_patch = [&patch](size_t offset, const std::string& with) {
    for (int k = 0; k < 3; ++k) patch.push_back(static_cast<char>((offset >> (8 * k)) & 0xff));
    patch.push_back(static_cast<char>(with.size()));
    patch += with;
  };
  add_patch(5, ENVW_int_bytes(ENVW_steps_code(9999, 9999), 'i'));
  add_patch(9, std::string("\xff\xff", 2));
  add_patch(5 + 10 + 6, ENVW_int_bytes(ENVW_terrain_code(1003, 3, 2, 1, 1), 'i'));
  seeds.push_back({"patch_mars_corner_vertex", patch});
  return seeds;
}

seed_list land_use_seed_list() {
  const std::string table = DATAGEN_land_use_bytes();
  const size_t body_at = table.find('\n', table.find('\n') + 1) + 1;
  seed_list seeds = {{"generated_file", std::string(1, '\0') + table},
                     {"generated_records", std::string(1, '\1') + table.substr(body_at)}};
  std::string high = table;
  high.replace(high.find(" 14 "), 4, " 98 ");
  seeds.push_back({"number_98", std::string(1, '\0') + high});
  seeds.push_back({"records_79", std::string(1, '\0') + table.substr(0, table.rfind('\n', table.size() - 2) + 1)});
  seeds.push_back({"version_2", std::string(1, '\0') + "I\n2" + table.substr(3)});
  seeds.push_back({"letter_x", std::string(1, '\0') + "X" + table.substr(1)});
  return seeds;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s ENV_FOLDER LAND_USE_FOLDER\n", argv[0]);
    return 2;
  }
  const seed_list env = env_seed_list(), land_use = land_use_seed_list();
  if (!write_seeds(argv[1], env) || !write_seeds(argv[2], land_use)) return 1;
  std::printf("%zu tile seeds and %zu land-use seeds written\n", env.size(), land_use.size());
  return 0;
}
