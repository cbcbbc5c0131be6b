// Snapshots of the loaded trainer flying at 1,500 m with its engine running: saving one record
// (ceiling 5 us, aim 2 us), and recalling the user's aircraft between two records of the same
// region, as the replay does once a frame (ceiling 10 us, aim 4 us; no region move, no tiles, so
// the terrain query finds no ground). Reads the generated tree (CORVESSA_TREE, else the
// "Corvessa" folder beside the build folder).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "aircraft/files/acf_defaults.h"
#include "bench/support/bench_support.h"
#include "core/flt_struct.h"
#include "core/mnw_struct.h"
#include "core/snap_struct.h"
#include "sim/snapshot.h"
#include "tests/support/call_record.h"
#include "tests/support/flight/flight_harness.h"

namespace {

std::string tree_folder;
std::unique_ptr<flight_harness_class> harness;

bool place_trainer(benchmark::State& state) {
  harness = std::make_unique<flight_harness_class>(tree_folder);
  if (harness->load(ACF_DEFAULT_AIRCRAFT) != 1) {
    state.SkipWithError("the trainer did not load");
    return false;
  }
  flight_place_struct w;
  w.y = 1500.0;
  w.airspeed = 50.0f;
  w.throttle = 0.8f;
  w.engines = flight_engine_start::running;
  harness->place_with_pilot_inputs(w);
  STANDIN_record(false);
  harness->run(50);
  return true;
}

void BM_snapshot_save(benchmark::State& state) {
  if (!place_trainer(state)) return;
  snap_struct s{};
  for (auto _ : state) {
    snap_save(&s, 0);
    benchmark::DoNotOptimize(s);
  }
}
BENCHMARK(BM_snapshot_save)->Unit(benchmark::kMicrosecond);

void BM_snapshot_recall(benchmark::State& state) {
  if (!place_trainer(state)) return;
  snap_struct a{}, b{};
  snap_save(&a, 0);
  harness->run(10);  // 0.2 s later, as the next sample of the ring
  snap_save(&b, 0);
  float part = 0.0f;
  for (auto _ : state) {
    snap_recall(a, b, part);
    part = part < 1.0f ? part + 0.01f : 0.0f;
    benchmark::DoNotOptimize(flt[0].dob_x);
  }
}
BENCHMARK(BM_snapshot_recall)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  tree_folder = BENCH_tree_folder(argv[0]);
  if (tree_folder.empty()) return 1;
  const int r = BENCH_run(argc, argv);
  harness.reset();
  return r;
}
