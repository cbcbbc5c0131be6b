// The AI traffic step of one frame: nine AI trainers (slots 9 down to 1) in the pattern of one
// 2,500 m runway at the region centre, spread over the inbound leg and the final, the user's
// trainer parked 20 km east and not moved; no scenery, so the ground is the sea-level surface.
// One iteration is update_with_AI for the nine slots at 50 Hz. The slots are put back every
// 2,000 frames, outside the timing. Reads the generated tree (CORVESSA_TREE, else the
// "Corvessa" folder beside the build folder).
#include <benchmark/benchmark.h>

#include <array>
#include <memory>
#include <string>

#include "aircraft/files/acf_defaults.h"
#include "bench/support/bench_support.h"
#include "bench/support/traffic_pattern.h"
#include "core/acf_struct.h"
#include "core/con_struct.h"
#include "core/flt_struct.h"
#include "core/hl_consts.h"
#include "core/mnw_struct.h"
#include "flightmodel/world/plane_step.h"
#include "tests/support/call_record.h"
#include "tests/support/flight/flight_harness.h"
#include "tests/support/flight/flight_traffic.h"

namespace {

constexpr float kPeriod = 0.02f;  // s, a 50 Hz frame
constexpr int kRestoreEvery = 2000;
constexpr int kTraffic = ACF_SLOTS - 1;

std::string tree_folder;
std::unique_ptr<flight_harness_class> harness;
std::unique_ptr<flight_airport_class> airport;

bool start() {
  if (harness) return true;
  harness = std::make_unique<flight_harness_class>(tree_folder);
  if (harness->load(ACF_DEFAULT_AIRCRAFT) != 1) return false;
  for (int p = 1; p <= kTraffic; ++p)
    if (FLIGHT_load_slot(p, ACF_DEFAULT_AIRCRAFT) != 1) return false;
  // The stand-ins' recording would keep every plug-in count the step asks for.
  STANDIN_record(false);
  flight_slot_place_struct user;
  user.x = 20000.0;
  user.update_type = 3;
  FLIGHT_place_slot(0, user);
  flt[0].onground_all = 1;
  BENCH_place_pattern_traffic(kTraffic, airport);
  return true;
}

void BM_ai_traffic_frame(benchmark::State& state) {
  if (!start()) {
    state.SkipWithError("the trainer did not load");
    return;
  }
  std::array<flt_struct, ACF_SLOTS> placed;
  for (int p = 0; p < ACF_SLOTS; ++p) placed[static_cast<size_t>(p)] = flt[p];
  mnw.prd_FM = kPeriod;
  BENCH_loop(
      state, kRestoreEvery,
      [&] {
        for (int p = 1; p < ACF_SLOTS; ++p) flt[p] = placed[static_cast<size_t>(p)];
      },
      [] {
        for (int p = kTraffic; p >= 1; --p) update_with_AI(p);
      });
  benchmark::DoNotOptimize(flt[1].dob_x);
}
BENCHMARK(BM_ai_traffic_frame)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  tree_folder = BENCH_tree_folder(argv[0]);
  if (tree_folder.empty()) return 1;
  const int rc = BENCH_run(argc, argv);
  airport.reset();
  harness.reset();
  return rc;
}
