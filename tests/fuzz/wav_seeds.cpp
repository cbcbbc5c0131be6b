// Writes the seed inputs of the WAV reader's fuzz target into a folder: every file of the reader's
// test table and two generated default sounds, a looping one and a one-shot.
//
// Usage: wav_seeds FOLDER
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "core/program.h"
#include "tests/support/wav_fixture.h"
#include "tools/datagen/datagen.h"

int app_program = PROG_AVIORNA;

int main(int argc, char** argv) {
  namespace fs = std::filesystem;
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
    return 2;
  }
  std::vector<std::pair<std::string, std::string>> seeds;
  for (const wav_fixture::reader_case_struct& c : wav_fixture::reader_cases()) {
    std::string name = c.what;
    for (char& ch : name)
      if (!((ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9')))
        ch = '_';
    seeds.push_back({"table_" + name, c.bytes});
  }
  bool looping = false, one_shot = false;
  for (const datagen_sound_struct& s : DATAGEN_sounds()) {
    if (s.loops ? looping : one_shot) continue;
    (s.loops ? looping : one_shot) = true;
    seeds.push_back({s.loops ? "generated_loop" : "generated_one_shot",
                     DATAGEN_sound_bytes(s.path, s.loops)});
  }
  const fs::path dir = argv[1];
  fs::remove_all(dir);
  fs::create_directories(dir);
  for (const auto& [name, bytes] : seeds) {
    std::ofstream out(dir / name, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
      std::fprintf(stderr, "cannot write %s\n", (dir / name).c_str());
      return 1;
    }
  }
  std::printf("%zu WAV seeds written\n", seeds.size());
  return looping && one_shot ? 0 : 1;
}
