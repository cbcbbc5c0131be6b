// The land-use table of the legacy tiles: one table in code, written as the text file and read
// back through the tile reader's own table reader.
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "core/hl_types.h"
#include "scenery/build/env_landuse.h"
#include "tools/datagen/datagen.h"
#include "tools/datagen/file_table.h"

const std::vector<datagen_land_use_struct>& DATAGEN_land_use_records() {
  static const std::vector<datagen_land_use_struct> records = [] {
    // A dozen textures shared by the ordinary numbers, in bands so neighbouring numbers look
    // alike; water lies at the bottom of every stack, town and city on top.
    static const char* const kTextures[] = {"grass", "farmland", "meadow", "scrub", "forest",
                                            "marsh", "sand",     "rock",   "tundra", "snow"};
    std::vector<datagen_land_use_struct> r;
    r.push_back({"ocean", 14, "water"});
    r.push_back({"lake", 15, "water"});
    std::vector<int> numbers = {0};
    for (int n = 2; n <= 13; ++n) numbers.push_back(n);
    for (int n = 16; n <= 75; ++n) numbers.push_back(n);
    for (int n : numbers) {
      const char* tex = kTextures[(n / 8) % 10];
      r.push_back({tex, n, tex});
    }
    r.push_back({"town", 1, "town"});
    r.push_back({"city", 80, "city"});
    r.push_back({"city_dense", 81, "city"});
    r.push_back({"city_grid", 82, "city"});
    r.push_back({"city_core", 83, "city"});
    return r;
  }();
  return records;
}

std::string DATAGEN_land_use_path() {
  return DATAGEN_folder_literal(&bmp_path) + ENV_LANDUSE_FILE;
}

std::string DATAGEN_land_use_bytes() {
  std::string out = "I\n3 version\n";
  out += "Land-use table of the legacy environment tiles.\n";
  out += "Each record: a description word, the land-use number (0 to 97), the texture name.\n";
  out += "The base texture is terrain:<name>0_000.png, its border terrain:<name>0_000_C.png.\n";
  out += "Later records lie higher in a cell's stack of textures.\n";
  out += "Water (14, 15) comes first; town and city last.\n";
  for (const datagen_land_use_struct& r : DATAGEN_land_use_records())
    out += std::string(r.word) + " " + std::to_string(r.number) + " " + r.texture + "\n";
  return out;
}

std::string DATAGEN_make_land_use(const std::string& tree, const datagen_file_struct& file) {
  const std::string path = DATAGEN_tree_path(tree, file.path);
  std::error_code ec;
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
  const std::string bytes = DATAGEN_land_use_bytes();
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), std::streamsize(bytes.size()));
  out.close();
  return out ? "" : "cannot write";
}

void DATAGEN_verify_land_use(const std::string& tree, const datagen_file_struct& file,
                             std::vector<std::string>* faults) {
  const auto fault = [&](const std::string& what) { faults->push_back(file.path + ": " + what); };
  std::ifstream in(DATAGEN_tree_path(tree, file.path), std::ios::binary);
  std::string letter, version;
  std::getline(in, letter);
  std::getline(in, version);
  if (letter != "I" || version.rfind("3 ", 0) != 0) return fault("header is not \"I\", \"3 ...\"");
  std::map<int, std::string> paths;
  std::map<int, int> ranks;
  ENV_read_land_use_stream(in, file.path, &paths, &ranks);
  if (DATAGEN_land_use_records().size() != ENV_LANDUSE_RECORDS) fault("not 80 records");
  for (int n : {14, 15, 1, 80, 81, 82, 83})
    if (!paths.count(n)) fault("land use " + std::to_string(n) + " missing");
  std::map<int, std::string> first;
  for (const datagen_land_use_struct& r : DATAGEN_land_use_records())
    first.emplace(r.number, std::string("terrain:") + r.texture + "0_000");
  if (paths != first) fault("the base paths read back differ from the table");
  for (const auto& [n, path] : paths)
    if (n < 0 || n > ENV_LANDUSE_MAX) fault("land use " + std::to_string(n) + " out of range");
}
