// The tile decoder's seed corpus, made by the tile writer: with a folder it writes every fixture
// tile and regression input there (the fuzzer's seeds); without one it runs them all through the
// fuzz entry, as the corpus case of every build.
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/zad/zad_recorder.h"

int main(int argc, char** argv) {
  std::vector<std::pair<std::string, std::string>> inputs;
  for (const zadr_fixture_struct& f : ZADR_Fixtures()) inputs.push_back({f.name, f.bytes});
  int k = 0;
  for (const std::string& r : ZADR_RegressionInputs()) inputs.push_back({"regression " + std::to_string(k++), r});

  if (argc > 1) {
    // Seeds stay small so the fuzzer's length limit stays small; the big fixtures are tests only.
    constexpr size_t kMaxSeed = 64 * 1024;
    int written = 0;
    for (size_t i = 0; i < inputs.size(); ++i) {
      if (inputs[i].second.size() > kMaxSeed) continue;
      char name[32];
      std::snprintf(name, sizeof(name), "/seed-%03zu.zad", i);
      std::ofstream out(argv[1] + std::string(name), std::ios::binary);
      out << inputs[i].second;
      if (!out) {
        std::fprintf(stderr, "%s: cannot write %s%s\n", argv[0], argv[1], name);
        return 1;
      }
      ++written;
    }
    std::fprintf(stderr, "%d seeds written\n", written);
    return 0;
  }
  for (const auto& [name, bytes] : inputs) {
    std::fprintf(stderr, "replaying %s (%zu bytes)\n", name.c_str(), bytes.size());
    ZADR_FuzzEntry(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
  }
  std::fprintf(stderr, "%zu inputs replayed\n", inputs.size());
  return 0;
}
