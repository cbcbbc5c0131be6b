// The per-aircraft step of a user's aircraft that a plug-in moves (update type 3): the geographic
// position, the puffs of the 40-per-second tick, the lights, the propeller disc and the cockpit
// audio with the avionics on, without any simulation. The default trainer at 1,500 m with its
// engine running, every tick flag set, so each frame takes every path the step has. Reads the
// generated tree (CORVESSA_TREE, else the "Corvessa" folder beside the build folder).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "aircraft/files/acf_defaults.h"
#include "bench/support/bench_support.h"
#include "core/flt_struct.h"
#include "core/mnw_struct.h"
#include "flightmodel/world/plane_step.h"
#include "tests/support/call_record.h"
#include "tests/support/flight/flight_harness.h"

namespace {

std::string tree_folder;
std::unique_ptr<flight_harness_class> harness;

void BM_plane_step_held(benchmark::State& state) {
  harness = std::make_unique<flight_harness_class>(tree_folder);
  if (harness->load(ACF_DEFAULT_AIRCRAFT) != 1) {
    state.SkipWithError("the trainer did not load");
    return;
  }
  flight_place_struct w;
  w.y = 1500.0;
  w.airspeed = 50.0f;
  w.throttle = 0.8f;
  w.engines = flight_engine_start::running;
  harness->place_with_pilot_inputs(w);
  flt[0].update_type = 3;
  // The puffs and sounds go to the stand-ins; recording them would measure the record.
  STANDIN_record(false);
  mnw.puff02 = mnw.puff05 = mnw.puff1 = mnw.puff20 = mnw.puff40 = 1;
  mnw.prd_FM = 0.02f;
  for (auto _ : state) {
    mnw.totl_time += 0.02f;
    mnw.real_time += 0.02f;
    PLANE_math_in_flight(0);
  }
  benchmark::DoNotOptimize(flt[0].dat_lat);
}
BENCHMARK(BM_plane_step_held)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  tree_folder = BENCH_tree_folder(argv[0]);
  if (tree_folder.empty()) return 1;
  const int r = BENCH_run(argc, argv);
  harness.reset();
  return r;
}
