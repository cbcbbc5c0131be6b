// The per-frame work of the user's aircraft's control inputs and autopilot and of its
// instruments, without the force pass: the default trainer trimmed level at 5,000 ft and 100 kt
// in the harness's pilot-input mode, the autopilot in altitude hold and heading hold with the
// autothrottle; one frame is the input stage with the autopilot at 50 Hz and the instrument
// update of each of the two half steps. The flight state does not move between frames. Reads
// the generated tree (CORVESSA_TREE, else the "Corvessa" folder beside the build folder).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "aircraft/files/acf_defaults.h"
#include "bench/support/bench_support.h"
#include "core/acf_struct.h"
#include "core/flt_struct.h"
#include "core/mnw_struct.h"
#include "core/nav_struct.h"
#include "flightmodel/pilot/fm_inputs.h"
#include "flightmodel/forces/forces_stages.h"
#include "tests/support/flight/flight_autopilot.h"
#include "tests/support/flight/flight_harness.h"

namespace {

constexpr float kPeriod = 0.02f;  // s, a 50 Hz frame

std::string tree_folder;
std::unique_ptr<flight_harness_class> harness;

void BM_autopilot_frame(benchmark::State& state) {
  // The library calls this more than once; one harness at a time, since each puts back the
  // streams it found when it goes, and the old one's would be gone.
  harness.reset();
  harness = std::make_unique<flight_harness_class>(tree_folder);
  if (harness->load(ACF_DEFAULT_AIRCRAFT) != 1) {
    state.SkipWithError("the trainer did not load");
    return;
  }
  const flight_autopilot_start_struct start = FLIGHT_place_on_autopilot(*harness, 5000.0f, 100.0f);
  if (!start.trim.ok) {
    state.SkipWithError("the trainer did not trim");
    return;
  }
  veh[0].has_asi_set = veh[0].has_hdg_set = veh[0].has_alt_set = 1;
  nav.asi_hold_kts_mac = 100.0f;
  nav.alt_hold_ft_dial = nav.alt_hold_ft_use = 5000.0f;
  nav.hdg_hold_mag[0] = nav.hdg_hold_mag[1] = 0.0f;
  nav.mode_thro = 10;
  nav.mode_alt_ = 15;
  nav.mode_hdng = 11;
  FLIGHT_hands_off(start.throttle_axis);
  for (auto _ : state) {
    mnw.prd_FM = kPeriod;
    update_with_fullsim1(0);
    mnw.prd_FM = 0.5f * kPeriod;
    update_flight_instruments(0);
    update_flight_instruments(0);
  }
  mnw.prd_FM = kPeriod;
  benchmark::DoNotOptimize(flt[0].FC_ptch);
}
BENCHMARK(BM_autopilot_frame)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  tree_folder = BENCH_tree_folder(argv[0]);
  if (tree_folder.empty()) return 1;
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  harness.reset();
  return 0;
}
