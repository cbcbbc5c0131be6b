// The file browser's listing: enumeration, classification and sort of a folder of 1000 entries,
// as the browser redoes it in every frame it is open (target: well under 2 ms).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "core/file_io.h"
#include "core/hl_types.h"
#include "core/opensave.h"

namespace {

class folder_class {
 public:
  folder_class() {
    folder_ = std::filesystem::temp_directory_path() /
              ("corvessa_browser_listing_bench_" + std::to_string(std::random_device{}()));
    std::filesystem::create_directories(folder_);
    // Mixed kinds, created out of order: 100 folders, 500 aircraft, 400 other files.
    std::mt19937 order(7);
    for (int i = 0; i < 1000; ++i) {
      const int k = static_cast<int>(order() % 100000);
      char name[32];
      if (i < 100) {
        std::snprintf(name, sizeof name, "Folder-%05d-%d", k, i);
        std::filesystem::create_directory(folder_ / name);
      } else {
        std::snprintf(name, sizeof name, i < 600 ? "plane%05d-%d.acf" : "notes%05d-%d.txt", k, i);
        std::ofstream(folder_ / name) << "x";
      }
    }
  }
  ~folder_class() {
    std::error_code ec;
    std::filesystem::remove_all(folder_, ec);
  }
  std::string path() const { return folder_.string() + "/"; }

 private:
  std::filesystem::path folder_;
};

void BM_opensave_getitems(benchmark::State& state) {
  folder_class folder;
  wrk_path = folder.path();
  const int file_type = static_cast<int>(state.range(0));
  int count = 0;
  for (auto _ : state) {
    count = opensave_getitems(file_type);
    benchmark::DoNotOptimize(count);
  }
  state.counters["entries"] = count;
}
BENCHMARK(BM_opensave_getitems)->Arg(FTYPE_ANY)->Arg(FTYPE_ACF)->Unit(benchmark::kMicrosecond);

}  // namespace
