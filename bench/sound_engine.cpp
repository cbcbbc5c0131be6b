// The sound engine on the silent output: one frame of the per-frame levels, 40 looping slots
// called with unchanged ratios (target under 2 µs in all, since nothing reaches the device), and
// loading the 61 default sounds from the generated tree (target under 100 ms). Sets
// ALSOFT_DRIVERS=null itself. Reads the tree CORVESSA_TREE names, else the "Corvessa" folder
// beside the benchmark's own build folder.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "core/app_paths.h"
#include "core/hl_types.h"
#include "core/mnw_struct.h"
#include "core/ren_struct.h"
#include "core/soun.h"
#include "core/sound_slots.h"
#include "io/sound_engine.h"
#include "shell/menu_commands.h"

namespace {

std::string bench_tree;

void bench_load_defaults() {
  for (int i = 0; i < 6; ++i) SNDENG_fill_buffer(i, SND_ENGINE_FOLDER, SND_ENGINE_FILES[i]);
  for (int i = 0; i < 4; ++i) SNDENG_fill_buffer(8 + i, SND_ENGINE_FOLDER, SND_PROP_FILES[i]);
  for (int i = 0; i < 3; ++i) SNDENG_fill_buffer(16 + i, SND_ENGINE_FOLDER, SND_STARTER_FILES[i]);
  for (const snd_slot_file_struct& s : SND_FIXED_SOUNDS) SNDENG_fill_buffer(s.slot, s.folder, s.file);
}

void BM_unchanged_loops(benchmark::State& state) {
  // Slots 0 to 15, 24 to 28 and 30 to 38 loop: 30 of them, called as one frame calls them, and
  // ten of them a second time, as the engine and propeller sounds of a multi-engine frame are.
  int slots[40], n = 0;
  for (int i = 0; i < SND_SLOTS && n < 30; ++i)
    if (SND_slot_loops(i)) slots[n++] = i;
  for (int i = 0; i < 10; ++i) slots[n++] = i;
  for (int s : slots) SNDENG_set(s, 1.0f, 1.0f);
  for (int s : slots) SNDENG_set(s, 1.0f, 1.0f);
  for (auto _ : state)
    for (int s : slots) SNDENG_set(s, 1.0f, 1.0f);
}
BENCHMARK(BM_unchanged_loops)->Unit(benchmark::kMicrosecond);

void BM_load_defaults(benchmark::State& state) {
  for (auto _ : state) bench_load_defaults();
}
BENCHMARK(BM_load_defaults)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  setenv("ALSOFT_DRIVERS", "null", 1);
  if (const char* env = std::getenv("CORVESSA_TREE")) {
    bench_tree = env;
  } else {
    const std::filesystem::path self = std::filesystem::absolute(argv[0]);
    bench_tree = (self.parent_path().parent_path() / "Corvessa").string();
  }
  if (!bench_tree.empty() && bench_tree.back() != '/') bench_tree += '/';
  if (!std::filesystem::exists(bench_tree + "Resources/sounds")) {
    std::fprintf(stderr, "%s: no generated tree at %s (set CORVESSA_TREE)\n", argv[0],
                 bench_tree.c_str());
    return 1;
  }
  APP_set_paths(bench_tree);
  ren.view_type_act = MENU_CMD_VIEW_FORWARD;
  ren.wpn_to_track = -1;
  mnw.top_win = 0;
  mnw.vol_rat = 1.0f;
  mnw.prd_FM = 0.0f;  // wobbles stay put, so unchanged ratios stay unchanged
  if (!SNDENG_init()) return 1;
  mnw.sound_avail = mnw.sound_on = 1;
  bench_load_defaults();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  SNDENG_close();
  return 0;
}
