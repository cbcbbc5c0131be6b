// Resolving paths whose letter case differs from the disk: three levels of 1000-entry folders.
// Target: under 1 ms per path, for an installed tree and for folders that have just changed.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "platform/files.h"

namespace fs = std::filesystem;

namespace {

// Three nested folders of 1000 entries each; the path to the deepest file is built in the
// other case in every component.
class tree_class {
 public:
  tree_class() {
    root_ = fs::temp_directory_path() /
            ("corvessa_bench_" + std::to_string(std::random_device{}()));
    fs::path level = root_;
    const char* names[] = {"Custom Scenery", "Alpine Region", "Terrain Tile.ter"};
    for (int depth = 0; depth < 3; ++depth) {
      fs::create_directories(level);
      for (int i = 0; i < 999; ++i) {
        fs::path entry = level / ("Entry Number " + std::to_string(i));
        if (depth < 2) {
          fs::create_directory(entry);
        } else {
          std::ofstream(entry).put('x');
        }
      }
      level /= names[depth];
    }
    std::ofstream(level).put('x');
    folders_ = {root_ / names[0], root_ / names[0] / names[1]};
    folders_.insert(folders_.begin(), root_);
    settle();
    exact_ = (root_ / names[0] / names[1] / names[2]).string();
    other_case_ = root_.string() + "/cUSTOM sCENERY/aLPINE rEGION/tERRAIN tILE.TER";
  }
  ~tree_class() {
    std::error_code ec;
    fs::remove_all(root_, ec);
  }
  // As an installed tree: nothing has changed in it for a long time.
  void settle() {
    for (const fs::path& f : folders_)
      fs::last_write_time(f, fs::file_time_type::clock::now() - std::chrono::hours(24));
  }
  // As after a save in every folder a moment ago.
  void touch() {
    for (const fs::path& f : folders_) fs::last_write_time(f, fs::file_time_type::clock::now());
  }
  const std::string& exact() const { return exact_; }
  const std::string& other_case() const { return other_case_; }

 private:
  fs::path root_;
  std::vector<fs::path> folders_;
  std::string exact_, other_case_;
};

tree_class& tree() {
  static tree_class t;
  return t;
}

void BM_ResolveOtherCase(benchmark::State& state) {
  tree().settle();
  const std::string& path = tree().other_case();
  std::string resolved;
  for (auto _ : state) {
    bool found = PLAT_resolve_case(path, &resolved);
    benchmark::DoNotOptimize(found);
    if (!found || resolved != tree().exact()) state.SkipWithError("path not resolved");
  }
}
BENCHMARK(BM_ResolveOtherCase)->Unit(benchmark::kMicrosecond);

void BM_ResolveOtherCaseJustChanged(benchmark::State& state) {
  const std::string& path = tree().other_case();
  std::string resolved;
  for (auto _ : state) {
    state.PauseTiming();
    tree().touch();
    state.ResumeTiming();
    bool found = PLAT_resolve_case(path, &resolved);
    benchmark::DoNotOptimize(found);
    if (!found) state.SkipWithError("path not resolved");
  }
}
BENCHMARK(BM_ResolveOtherCaseJustChanged)->Unit(benchmark::kMicrosecond);

void BM_ResolveExact(benchmark::State& state) {
  const std::string& path = tree().exact();
  std::string resolved;
  for (auto _ : state) benchmark::DoNotOptimize(PLAT_resolve_case(path, &resolved));
}
BENCHMARK(BM_ResolveExact)->Unit(benchmark::kMicrosecond);

}  // namespace
