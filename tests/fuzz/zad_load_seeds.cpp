// Writes the seed inputs of the ZAD tile loader's fuzz target into a folder: the composer's tiles
// over the target's package, the decoder's fixture tiles and regression inputs, and a small Earth
// and Mars tile of the default scenery made the way the generator makes its tiles.
//
// Usage: zad_load_seeds FOLDER
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "core/program.h"
#include "tests/fuzz/zad_load.h"
#include "tests/support/zad/zad_recorder.h"
#include "tools/datagen/scenery_kit.h"

// The generator's kits read the program identity.
int app_program = PROG_AVIORNA;

int main(int argc, char** argv) {
  namespace fs = std::filesystem;
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
    return 2;
  }
  const fs::path dir = argv[1];
  fs::remove_all(dir);
  fs::create_directories(dir);
  int n = 0;
  auto put = [&](const std::string& name, const std::string& bytes) {
    std::ofstream out(dir / name, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    ++n;
  };
  int k = 0;
  for (const std::string& t : ZAD_load_seed_tiles()) put("composed_" + std::to_string(k++), t);
  k = 0;
  for (const zadr_fixture_struct& f : ZADR_Fixtures()) put("fixture_" + std::to_string(k++), f.bytes);
  k = 0;
  for (const std::string& r : ZADR_RegressionInputs()) put("regression_" + std::to_string(k++), r);
  // The generated tiles at 33 x 33 points: their land-use overlays with blend levels, the shared
  // elevation range, the sea at 0 m.
  for (const datagen_tile_struct& t : DATAGEN_scenery_tiles()) {
    const bool first_earth = t.planet == 0 && t.lat_sw == 33 && t.lon_sw == -119;
    const bool first_mars = t.planet == 1 && t.lat_sw == -8 && t.lon_sw == 133;
    if (first_earth || first_mars)
      put(std::string("generated_") + (t.planet ? "mars" : "earth"),
          DATAGEN_scenery_tile_bytes(t, 33, false));
  }
  std::printf("%d seeds written to %s\n", n, argv[1]);
  return 0;
}
