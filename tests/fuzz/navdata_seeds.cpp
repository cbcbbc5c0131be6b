// Writes the seed inputs of the airport, library, navaid, fix and airway fuzz targets (the
// generated files, the tests' fixtures and the regression inputs) into OUT/apt, OUT/library,
// OUT/nav, OUT/fix and OUT/awy, then runs every seed through every entry function: a finding that
// was mended stays mended in every build.
//
//   navdata_seeds OUT
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "core/program.h"
#include "tests/support/navdata/navdata_support.h"
#include "tools/datagen/datagen.h"

int app_program = PROG_AVIORNA;

int main(int argc, char** argv) {
  namespace fs = std::filesystem;
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUT\n", argv[0]);
    return 2;
  }
  std::vector<std::pair<std::string, std::string>> apt = NAVDATA_seeds(true);
  apt.push_back({"default_earth", DATAGEN_airport_file_bytes(0)});
  apt.push_back({"default_mars", DATAGEN_airport_file_bytes(1)});
  std::vector<std::pair<std::string, std::string>> library = NAVDATA_seeds(false);
  library.push_back({"default_package", DATAGEN_library_bytes()});
  std::vector<std::pair<std::string, std::string>> nav = NAVDATA_seeds_of("nav");
  std::vector<std::pair<std::string, std::string>> fix = NAVDATA_seeds_of("fix");
  std::vector<std::pair<std::string, std::string>> awy = NAVDATA_seeds_of("awy");
  const char* planets[] = {"earth", "mars"};
  for (int p = 0; p < 2; ++p) {
    nav.push_back({std::string("default_") + planets[p], DATAGEN_navaid_file_bytes(p)});
    fix.push_back({std::string("default_") + planets[p], DATAGEN_fix_file_bytes(p)});
    awy.push_back({std::string("default_") + planets[p], DATAGEN_airway_file_bytes(p)});
  }
  using seed_list = std::vector<std::pair<std::string, std::string>>;
  const std::pair<const char*, seed_list*> sets[] = {
      {"apt", &apt}, {"library", &library}, {"nav", &nav}, {"fix", &fix}, {"awy", &awy}};
  for (const auto& [folder, seeds] : sets) {
    const fs::path dir = fs::path(argv[1]) / folder;
    fs::create_directories(dir);
    for (const auto& [name, bytes] : *seeds) {
      std::ofstream out(dir / name, std::ios::binary | std::ios::trunc);
      out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
      if (!out) {
        std::fprintf(stderr, "cannot write %s\n", (dir / name).c_str());
        return 1;
      }
    }
  }
  // Every seed through both readers: neither may break an invariant on any input.
  for (const auto& set : sets)
    for (const auto& [name, bytes] : *set.second) {
      const auto* data = reinterpret_cast<const uint8_t*>(bytes.data());
      NAVDATA_fuzz_apt(data, bytes.size());
      NAVDATA_fuzz_library(data, bytes.size());
      NAVDATA_fuzz_nav(data, bytes.size());
      NAVDATA_fuzz_fix(data, bytes.size());
      NAVDATA_fuzz_awy(data, bytes.size());
    }
  std::printf("%zu airport, %zu library, %zu navaid, %zu fix and %zu airway seeds written and "
              "read\n",
              apt.size(), library.size(), nav.size(), fix.size(), awy.size());
  return 0;
}
