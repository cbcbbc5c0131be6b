// Writes the seed inputs of the ZAD tile loader's fuzz target into a folder: the composer's tiles
// over the target's package and the decoder's fixture tiles and regression inputs.
//
// Usage: zad_load_seeds FOLDER
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/fuzz/zad_load.h"
#include "tests/support/zad/zad_recorder.h"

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
  std::printf("%d seeds written to %s\n", n, argv[1]);
  return 0;
}
