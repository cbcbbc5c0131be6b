// The propeller drive and discs of the default trainer for one pass: its one piston engine
// through the clutch into its one 10-element propeller, 40 element evaluations with a wind query
// each and a terrain query for the tips. Placed at 1,000 m and 100 kt, the engine turning near
// 2,400 rpm with a steady torque set by hand (the engine step is not part of the figure). The
// starting state is put back every 500 iterations, outside the timing.
// Reads the generated tree (CORVESSA_TREE, else the "Corvessa" folder beside the build folder).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "aircraft/files/acf_defaults.h"
#include "bench/support/bench_support.h"
#include "core/con_struct.h"
#include "core/flt_struct.h"
#include "core/mnw_struct.h"
#include "flightmodel/state/fm_settings.h"
#include "flightmodel/propulsion/prop_drive.h"
#include "tests/support/flight/flight_harness.h"

namespace {

constexpr int kRestoreEvery = 500;
constexpr float kPeriod = 0.02f;       // s, a 50 Hz frame
constexpr float kRpm = 2400.0f;
constexpr float kTorque = 440.0f;      // N m

std::string tree_folder;
std::unique_ptr<flight_harness_class> harness;

void place_turning() {
  flight_place_struct w;
  w.y = 1000.0;
  w.airspeed = 100.0f * 0.514444f;
  w.throttle = 1.0f;
  harness->place(w);
  *FM_settings().clutch_trq_engag = 1;
  flt_engn_struct& e = flt[0].engn[0];
  e.tacrad_ENGN = e.tacrad_PROP = kRpm * con.rpmtorsc;
  e.TRQ_nm = kTorque;
  mnw.prd_FM = kPeriod * 0.5f;
}

void BM_do_all_props(benchmark::State& state) {
  if (!harness) {
    harness = std::make_unique<flight_harness_class>(tree_folder);
    if (harness->load(ACF_DEFAULT_AIRCRAFT) != 1) {
      state.SkipWithError("the trainer did not load");
      return;
    }
  }
  place_turning();
  const flt_struct start_state = flt[0];
  BENCH_loop(state, kRestoreEvery, [&] { flt[0] = start_state; }, [] { do_all_props(); });
}
BENCHMARK(BM_do_all_props)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  tree_folder = BENCH_tree_folder(argv[0]);
  if (tree_folder.empty()) return 1;
  const int rc = BENCH_run(argc, argv);
  harness.reset();
  return rc;
}
