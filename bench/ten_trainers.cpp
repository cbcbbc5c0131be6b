// Ten trainers in one frame as the simulator moves them: the user's trainer by the full
// simulation (the frame of bench_flight_frame: 1,000 m, 100 kt, engine running, two half steps)
// 20 km east of a 2,500 m runway at the region centre, and nine AI trainers (slots 9 down to 1)
// in that runway's pattern, five inbound and four on the final, by the AI step, the only
// simulation other slots get. No scenery, so the ground is the sea-level surface. The states are
// put back every 500 frames, outside the timing. Reads the generated tree (CORVESSA_TREE, else the
// "Corvessa" folder beside the build folder).
#include <benchmark/benchmark.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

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
constexpr int kRestoreEvery = 500;
constexpr int kTraffic = ACF_SLOTS - 1;

std::string tree_folder;
std::unique_ptr<flight_harness_class> harness;
std::unique_ptr<flight_airport_class> airport;

flight_place_struct user_cruise() {
  flight_place_struct w;
  w.x = 20000.0;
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
  for (int p = 1; p <= kTraffic; ++p)
    if (FLIGHT_load_slot(p, ACF_DEFAULT_AIRCRAFT) != 1) return false;
  // The simulator records no stand-in calls; recording them would measure the record.
  STANDIN_record(false);
  BENCH_place_pattern_traffic(kTraffic, airport);
  return true;
}

void fixed_controls(int, flt_struct& f) {
  f.FC_ptch = 0.05f;
  f.FC_roll = 0.0f;
  f.FC_hdng = 0.0f;
}

void BM_ten_trainers_frame(benchmark::State& state) {
  if (!start()) {
    state.SkipWithError("the trainers did not load");
    return;
  }
  std::array<flt_struct, ACF_SLOTS> placed;
  for (int p = 1; p < ACF_SLOTS; ++p) placed[static_cast<size_t>(p)] = flt[p];
  harness->place(user_cruise());
  BENCH_loop(
      state, kRestoreEvery,
      [&] {
        for (int p = 1; p < ACF_SLOTS; ++p) flt[p] = placed[static_cast<size_t>(p)];
        harness->place(user_cruise());
      },
      [] {
        // The traffic first, from the last slot down, then the user's aircraft, as the driver
        // steps them; the AI step reads the frame's period, which the half steps halve.
        mnw.prd_FM = kPeriod;
        for (int p = kTraffic; p >= 1; --p) update_with_AI(p);
        harness->run(1, fixed_controls, kPeriod);
      });
  benchmark::DoNotOptimize(flt[1].dob_x);
  // Milliseconds of work per simulated second.
  state.counters["ms_per_sim_s"] = benchmark::Counter(
      static_cast<double>(state.iterations()) * kPeriod / 1000.0,
      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ten_trainers_frame)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  tree_folder = BENCH_tree_folder(argv[0]);
  if (tree_folder.empty()) return 1;
  const int rc = BENCH_run(argc, argv);
  airport.reset();
  harness.reset();
  return rc;
}
