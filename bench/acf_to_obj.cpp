// The aircraft editor's object export on the generated trainer: `BM_acf_to_obj` is one menu
// command, the text of every strip of every wing and body written to "aircraft.obj" with the
// safe save (into a scratch folder, not the tree); `BM_acf_obj_text` the text alone. Target under
// 20 ms for the command: it runs once per command, never per frame.
// Reads the generated tree: CORVESSA_TREE names it, else the "Corvessa" folder beside the
// benchmark's own build folder.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "aircraft/acf_checks.h"
#include "aircraft/files/acf_defaults.h"
#include "aircraft/files/acf_io.h"
#include "aircraft/load_plane_geo.h"
#include "apps/hullcraft/acf_to_obj.h"
#include "apps/hullcraft/plane_specs.h"
#include "bench/support/bench_support.h"
#include "core/acf_struct.h"
#include "core/app_paths.h"
#include "core/flt_struct.h"
#include "core/hl_types.h"
#include "core/mnw_struct.h"
#include "core/program.h"
#include "core/records_reset.h"
#include "core/scan.h"
#include "shell/macibm_init.h"

namespace {

std::string tree_folder;

// The trainer in the editor's slot 0 with its geometry built; app_path then a scratch folder.
bool open_trainer() {
  APP_set_paths(tree_folder);
  ACF_install_hooks();
  for (int s = 0; s < ACF_SLOTS; ++s) clear_flt(s);
  clear_acf(0);
  const std::string path = app_path + ACF_DEFAULT_AIRCRAFT;
  C_to_C(path.c_str(), veh[0].path, sizeof(veh[0].path));
  C_to_C("Trainer.acf", veh[0].name, sizeof(veh[0].name));
  if (IO_acf(0, 0, 0) == 0) return false;
  mnw.prd_FM = 0.02f;
  update_plane_specs();
  load_plane_geo(0, 0, 0, 0);
  const std::filesystem::path scratch = std::filesystem::temp_directory_path() / "bench_acf_to_obj";
  std::filesystem::create_directories(scratch);
  app_path = scratch.string() + "/";
  return true;
}

void BM_acf_to_obj(benchmark::State& state) {
  if (!open_trainer()) {
    state.SkipWithError("the trainer did not read: build the default tree first");
    return;
  }
  for (auto _ : state) {
    if (!acf_to_obj(0)) {
      state.SkipWithError("the export failed");
      return;
    }
  }
  std::filesystem::remove_all(app_path);
}
BENCHMARK(BM_acf_to_obj)->Unit(benchmark::kMillisecond);

void BM_acf_obj_text(benchmark::State& state) {
  if (!open_trainer()) {
    state.SkipWithError("the trainer did not read: build the default tree first");
    return;
  }
  std::string text, fault;
  for (auto _ : state) {
    acf_obj_text(0, &text, &fault);
    benchmark::DoNotOptimize(text.data());
  }
  state.counters["bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_acf_obj_text)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  tree_folder = BENCH_tree_folder(argv[0]);
  if (tree_folder.empty()) return 1;
  app_program = PROG_HULLCRAFT;
  MACIBM_set_constants();
  return BENCH_run(argc, argv);
}
