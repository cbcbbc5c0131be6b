// Loading the default trainer into an AI slot: the build-up stages that follow the file reads
// (target under 1 ms) and a whole load with its file reads (target under 50 ms; AI aircraft load
// between frames in flight); and the 165 instrument specification files the user's aircraft
// reads at every load (target under 20 ms, page cache warm). No GL context, so the geometry build loads no texture. Reads the
// generated tree: CORVESSA_TREE names it, else the "Corvessa" folder beside the benchmark's own
// build folder.
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>

#include "aircraft/acf_buildup.h"
#include "aircraft/acf_checks.h"
#include "aircraft/acf_convert.h"
#include "aircraft/acf_downwash.h"
#include "aircraft/acf_masses.h"
#include "aircraft/files/acf_defaults.h"
#include "aircraft/files/acf_io.h"
#include "aircraft/ins_specs.h"
#include "aircraft/load_plane.h"
#include "bench/support/bench_support.h"
#include "core/acf_struct.h"
#include "core/app_paths.h"
#include "core/atmosphere_struct.h"
#include "core/flt_struct.h"
#include "core/hl_consts.h"
#include "core/hl_types.h"
#include "core/records_reset.h"
#include "core/scan.h"
#include "shell/macibm_init.h"

namespace {

constexpr int kSlot = 1;
const char* const kTrainer = ACF_DEFAULT_AIRCRAFT;

std::string tree_folder;

void request_trainer() {
  const std::string path = app_path + kTrainer;
  std::memset(veh[kSlot].path, 0, sizeof(veh[kSlot].path));
  C_to_C(path.c_str(), veh[kSlot].path, sizeof(veh[kSlot].path));
}

bool set_up() {
  APP_set_paths(tree_folder);
  ACF_install_hooks();
  LOAD_reset_settings();
  for (int s = 0; s < ACF_SLOTS; ++s) clear_flt(s);
  request_trainer();
  return IO_acf(0, kSlot, 0) != 0;
}

// Everything of a load that follows the reads, on the trainer as read with its airfoils (the
// airfoil reads happen in the wing conversion, so the copy is taken after it).
void BM_buildup_stages(benchmark::State& state) {
  if (!set_up()) {
    state.SkipWithError("the trainer did not read: build the default tree first");
    return;
  }
  ACF_convert_wings(kSlot);
  const veh_struct read = veh[kSlot];
  const flt_struct flight = flt[kSlot];
  for (auto _ : state) {
    state.PauseTiming();
    veh[kSlot] = read;
    flt[kSlot] = flight;
    state.ResumeTiming();
    ACF_convert_engines(kSlot);
    ACF_convert_record(kSlot);
    ACF_convert_parts(kSlot);
    ACF_derive_singles(kSlot);
    ACF_prepare_elements(kSlot);
    ACF_build_wings(kSlot, nullptr);
    ACF_boost_limits(kSlot);
    ACF_prop_rings(kSlot, nullptr);
    ACF_engine_shell_masses(kSlot, nullptr);
    ACF_slats(kSlot, nullptr);
    ACF_downwash_map(kSlot);
    ACF_centroids(kSlot, nullptr);
    ACF_initial_loads(kSlot);
    benchmark::DoNotOptimize(veh[kSlot].Jyy_unitmass);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_buildup_stages)->Unit(benchmark::kMicrosecond);

void BM_load_plane_slot_1(benchmark::State& state) {
  if (!set_up()) {
    state.SkipWithError("the trainer did not read: build the default tree first");
    return;
  }
  for (auto _ : state) {
    request_trainer();
    if (load_plane(kSlot, 0) != 1) {
      state.SkipWithError("the trainer did not load");
      break;
    }
    benchmark::DoNotOptimize(veh[kSlot].average_MAC_acf);
  }
}
BENCHMARK(BM_load_plane_slot_1)->Unit(benchmark::kMillisecond);

// The trainer brings no files of its own, so each file costs a failed open beside it and a read
// from the default tree.
void BM_init_tapes_specs(benchmark::State& state) {
  APP_set_paths(tree_folder);
  const std::string path = app_path + kTrainer;
  std::memset(veh[0].path, 0, sizeof(veh[0].path));
  C_to_C(path.c_str(), veh[0].path, sizeof(veh[0].path));
  init_tapes_specs();  // the page cache warm
  for (auto _ : state) {
    init_tapes_specs();
    benchmark::DoNotOptimize(t_top_tape[1][0]);
  }
}
BENCHMARK(BM_init_tapes_specs)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  tree_folder = BENCH_tree_folder(argv[0]);
  if (tree_folder.empty()) return 1;
  MACIBM_set_constants();
  return BENCH_run(argc, argv);
}
