// The engine step of the default trainer's piston engine, running at 2,400 rpm and full
// throttle at 1,000 m: one call on the frame's first pass (burn flag set, no one-second tick)
// and one on the second. Reads the generated tree (CORVESSA_TREE, else the "Corvessa" folder
// beside the build folder).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "aircraft/files/acf_defaults.h"
#include "bench/support/bench_support.h"
#include "core/con_struct.h"
#include "core/flt_struct.h"
#include "core/mnw_struct.h"
#include "flightmodel/propulsion/engine_step.h"
#include "flightmodel/state/fm_settings.h"
#include "tests/support/flight/flight_harness.h"

namespace {

constexpr float kPeriod = 0.02f;  // s, a 50 Hz frame

std::string tree_folder;
std::unique_ptr<flight_harness_class> harness;

bool start() {
  if (harness) return true;
  harness = std::make_unique<flight_harness_class>(tree_folder);
  if (harness->load(ACF_DEFAULT_AIRCRAFT) != 1) return false;
  flight_place_struct w;
  w.y = 1000.0;
  w.airspeed = 100.0f * 0.514444f;
  w.throttle = 1.0f;
  harness->place(w);
  flt_engn_struct& e = flt[0].engn[0];
  e.ignition = 3;
  e.burning_fuel = 1;
  e.burning_rat = 1.0f;
  e.tacrad_ENGN = 2400.0f * con.rpmtorsc;
  *FM_settings().fuel_tank_sel = 4;
  mnw.prd_FM = kPeriod * 0.5f;
  mnw.puff1 = 0;
  return true;
}

void BM_init_engine_specs(benchmark::State& state) {
  if (!start()) {
    state.SkipWithError("the trainer did not load");
    return;
  }
  const int burn_fuel = static_cast<int>(state.range(0));
  for (auto _ : state) {
    init_engine_specs(0, burn_fuel);
    benchmark::DoNotOptimize(flt[0].engn[0].TRQ_nm);
  }
  if (!flt[0].engn[0].burning_fuel) state.SkipWithError("the engine stopped");
}
BENCHMARK(BM_init_engine_specs)->Arg(1)->Arg(0)->ArgName("burn_fuel");

}  // namespace

int main(int argc, char** argv) {
  tree_folder = BENCH_tree_folder(argv[0]);
  if (tree_folder.empty()) return 1;
  const int rc = BENCH_run(argc, argv);
  harness.reset();
  return rc;
}
