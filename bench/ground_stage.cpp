// The ground stage of the default trainer at its maximum mass standing on a paved runway on a
// land tile: one pass of the stage alone (three tyres, the wing tips and the fuselage points, each
// with its terrain query), and one whole 50 Hz frame with the stage filled. The starting state is
// put back every 500 iterations, outside the timing. Reads the generated tree (CORVESSA_TREE,
// else the "Corvessa" folder beside the build folder).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "aircraft/files/acf_defaults.h"
#include "bench/support/bench_support.h"
#include "core/flt_struct.h"
#include "core/mnw_struct.h"
#include "flightmodel/forces/forces_pass.h"
#include "flightmodel/forces/forces_stages.h"
#include "tests/support/call_record.h"
#include "tests/support/flight/flight_harness.h"
#include "tests/support/flight/terrain_scene.h"

namespace {

constexpr int kGsRestoreEvery = 500;
constexpr float kGsPeriod = 0.02f;  // s, a 50 Hz frame

std::string gs_tree;
std::unique_ptr<flight_harness_class> gs_harness;

// Loads the trainer, lays the runway and lets the trainer settle on it for two seconds.
bool gs_start() {
  if (gs_harness) return true;
  gs_harness = std::make_unique<flight_harness_class>(gs_tree);
  if (gs_harness->load(ACF_DEFAULT_AIRCRAFT) != 1) return false;
  // The simulator records no stand-in calls; recording them would measure the record.
  STANDIN_record(false);
  TERRAIN_build_tile(terrain_tile_def{});
  TERRAIN_add_airport({terrain_runway_def{}});
  FLIGHT_fill_to_max_mass();
  gs_harness->place_on_ground(0.0, 250.0, 0.0f);
  gs_harness->run(100);
  return true;
}

void BM_ground_stage(benchmark::State& state) {
  if (!gs_start()) {
    state.SkipWithError("the trainer did not load");
    return;
  }
  const flt_struct start_state = flt[0];
  mnw.prd_FM = kGsPeriod * 0.5f;
  int n = 0;
  for (auto _ : state) {
    if (++n == kGsRestoreEvery) {
      state.PauseTiming();
      flt[0] = start_state;
      n = 0;
      state.ResumeTiming();
    }
    FS_contact();
  }
}
BENCHMARK(BM_ground_stage)->Unit(benchmark::kMicrosecond);

void BM_ground_frame(benchmark::State& state) {
  if (!gs_start()) {
    state.SkipWithError("the trainer did not load");
    return;
  }
  const flt_struct start_state = flt[0];
  int n = 0;
  for (auto _ : state) {
    if (++n == kGsRestoreEvery) {
      state.PauseTiming();
      flt[0] = start_state;
      n = 0;
      state.ResumeTiming();
    }
    gs_harness->run(1, {}, kGsPeriod);
  }
}
BENCHMARK(BM_ground_frame)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  gs_tree = BENCH_tree_folder(argv[0]);
  if (gs_tree.empty()) return 1;
  const int rc = BENCH_run(argc, argv);
  gs_harness.reset();
  return rc;
}
