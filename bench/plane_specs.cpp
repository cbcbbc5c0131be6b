// The aircraft editor's recompute of one frame on the generated trainer: the derived values
// (settings, contact springs and resting attitude, propeller blades) followed by the geometry
// rebuild, as every frame and every menu command run them (aim under 1 ms); and the contact and
// propeller rules alone (aim well under 0.1 ms). No GL context: the geometry loads no texture.
// Reads the generated tree: CORVESSA_TREE names it, else the "Corvessa" folder beside the
// benchmark's own build folder.
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>

#include "aircraft/acf_checks.h"
#include "aircraft/acf_contact_rule.h"
#include "aircraft/acf_prop_design.h"
#include "aircraft/files/acf_defaults.h"
#include "aircraft/files/acf_io.h"
#include "aircraft/load_plane_geo.h"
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

// The trainer in the editor's slot 0, read as the editor opens it.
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
  return true;
}

void BM_plane_specs_frame(benchmark::State& state) {
  if (!open_trainer()) {
    state.SkipWithError("the trainer did not read: build the default tree first");
    return;
  }
  for (auto _ : state) {
    update_plane_specs();
    load_plane_geo(0, 0, 0, 0);
    benchmark::DoNotOptimize(veh[0].h_eqlbm);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_plane_specs_frame)->Unit(benchmark::kMicrosecond);

void BM_contact_and_propeller_rules(benchmark::State& state) {
  if (!open_trainer()) {
    state.SkipWithError("the trainer did not read: build the default tree first");
    return;
  }
  for (auto _ : state) {
    ACF_contact_rest_step(0);
    ACF_prop_design(0, mnw.prd_FM);
    benchmark::DoNotOptimize(veh[0].h_eqlbm);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_contact_and_propeller_rules)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  tree_folder = BENCH_tree_folder(argv[0]);
  if (tree_folder.empty()) return 1;
  // The editor's forms of the derived settings and the reader's after-read steps.
  app_program = PROG_HULLCRAFT;
  MACIBM_set_constants();
  return BENCH_run(argc, argv);
}
