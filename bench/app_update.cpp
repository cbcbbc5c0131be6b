// The simulator's per-frame driver without the picture: one APP_simulate with the trainer
// rolling at full throttle on flat ground (the failure timers, the broadcast with every
// destination off, no traffic, the flight model's whole frame); the once-a-second check of the
// 588 failure items; and building one "STAT" record. The starting state is put back every 500
// iterations, outside the timing. Reads the generated tree (CORVESSA_TREE, else the "Corvessa"
// folder beside the build folder).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "aircraft/files/acf_defaults.h"
#include "bench/support/bench_support.h"
#include "core/acf_struct.h"
#include "core/con_struct.h"
#include "core/flt_struct.h"
#include "core/inet_struct.h"
#include "core/mnw_struct.h"
#include "core/net_records.h"
#include "shell/event_proc.h"
#include "sim/app_update.h"
#include "sim/failures.h"
#include "sim/net_status.h"
#include "sim/stg_struct.h"
#include "tests/support/flight/flight_harness.h"
#include "tests/support/flight/terrain_scene.h"

namespace {

constexpr int kRestoreEvery = 500;
constexpr float kPeriod = 0.02f;  // s, a 50 Hz frame

std::string tree_folder;
std::unique_ptr<flight_harness_class> harness;

bool start() {
  if (harness) return true;
  harness = std::make_unique<flight_harness_class>(tree_folder);
  if (harness->load(ACF_DEFAULT_AIRCRAFT) != 1) return false;
  terrain_tile_def land;
  land.x1 = land.z1 = -8000.0f;
  land.x2 = land.z2 = 8000.0f;
  TERRAIN_build_tile(land);
  stg.num_acf = 1;
  net = inet_struct{};
  return true;
}

void roll() {
  flight_place_struct w;
  w.y_above_ground = true;
  w.y = veh[0].h_eqlbm;
  w.the = veh[0].the_eqlbm;
  w.psi = 60.0f;
  w.airspeed = 10.0f;
  w.throttle = 1.0f;
  w.engines = flight_engine_start::running;
  harness->place_with_pilot_inputs(w);
}

void BM_app_simulate(benchmark::State& state) {
  if (!start()) {
    state.SkipWithError("the trainer did not load");
    return;
  }
  roll();
  BENCH_loop(state, kRestoreEvery, roll, [] {
    MACIBM_periodic_flags();
    mnw.real_time += kPeriod;
    mnw.prd_FM = kPeriod;
    APP_simulate();
  });
}
BENCHMARK(BM_app_simulate)->Unit(benchmark::kMicrosecond);

void BM_failure_check(benchmark::State& state) {
  auto f = std::make_unique<flt_struct>();
  fail_check_in_struct in;
  in.num_engines = 1;
  in.mtbf_hours = 1000.0f;
  in.mtrstoft = 3.2808399f;
  for (auto _ : state) {
    FAIL_check(*f, in);
    benchmark::DoNotOptimize(f->fail_stat[0]);
  }
}
BENCHMARK(BM_failure_check)->Unit(benchmark::kMicrosecond);

void BM_stat_record(benchmark::State& state) {
  const stat_sources_struct in = NETSTAT_sources();
  stat_struct out;
  for (auto _ : state) {
    NETSTAT_fill_stat(out, in);
    benchmark::DoNotOptimize(out);
  }
}
BENCHMARK(BM_stat_record)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  tree_folder = BENCH_tree_folder(argv[0]);
  if (tree_folder.empty()) return 1;
  const int rc = BENCH_run(argc, argv);
  harness.reset();
  return rc;
}
