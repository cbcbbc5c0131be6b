// One full-simulation frame of the default trainer through the headless flight harness (tick
// flags, wind, local air, moving parts, both half steps with the whole force build-up and the
// geographic position), placed at 1,000 m and 100 kt with the engine running and fixed
// controls; and one force and moment pass alone. The starting state is put back every 500
// iterations, outside the timing. Reads the generated tree (CORVESSA_TREE, else the "Corvessa"
// folder beside the build folder).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "aircraft/files/acf_defaults.h"
#include "bench/support/bench_support.h"
#include "core/flt_struct.h"
#include "core/mnw_struct.h"
#include "flightmodel/forces/forces_pass.h"
#include "tests/support/call_record.h"
#include "tests/support/flight/flight_harness.h"

namespace {

constexpr int kRestoreEvery = 500;
constexpr float kPeriod = 0.02f;  // s, a 50 Hz frame

std::string tree_folder;
std::unique_ptr<flight_harness_class> harness;

flight_place_struct cruise() {
  flight_place_struct w;
  w.y = 1000.0;
  w.airspeed = 100.0f * 0.514444f;
  w.throttle = 0.75f;
  w.engines = flight_engine_start::running;
  return w;
}

bool start() {
  if (harness) return true;
  harness = std::make_unique<flight_harness_class>(tree_folder);
  if (harness->load(ACF_DEFAULT_AIRCRAFT) != 1) return false;
  // The simulator records no stand-in calls; recording them would measure the record.
  STANDIN_record(false);
  return true;
}

void fixed_controls(int, flt_struct& f) {
  f.FC_ptch = 0.05f;
  f.FC_roll = 0.0f;
  f.FC_hdng = 0.0f;
}

void BM_flight_frame(benchmark::State& state) {
  if (!start()) {
    state.SkipWithError("the trainer did not load");
    return;
  }
  harness->place(cruise());
  BENCH_loop(
      state, kRestoreEvery, [] { harness->place(cruise()); },
      [] { harness->run(1, fixed_controls, kPeriod); });
  // Milliseconds of work per simulated second.
  state.counters["ms_per_sim_s"] = benchmark::Counter(
      static_cast<double>(state.iterations()) * kPeriod / 1000.0,
      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_flight_frame)->Unit(benchmark::kMicrosecond);

void BM_force_pass(benchmark::State& state) {
  if (!start()) {
    state.SkipWithError("the trainer did not load");
    return;
  }
  harness->place(cruise());
  const flt_struct start_state = flt[0];
  mnw.prd_FM = kPeriod * 0.5f;
  BENCH_loop(
      state, kRestoreEvery, [&] { flt[0] = start_state; }, [] { set_vel_flight(0); });
}
BENCHMARK(BM_force_pass)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  tree_folder = BENCH_tree_folder(argv[0]);
  if (tree_folder.empty()) return 1;
  const int rc = BENCH_run(argc, argv);
  harness.reset();
  return rc;
}
