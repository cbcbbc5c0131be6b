// The water stage of the seaplane fixture (the point-mass aircraft on two box floats) floating
// on calm water: one pass of the stage alone, two floats of six lines and ten stations each,
// every point with its wave term (a low swell running). The starting state is put back every
// 500 iterations, outside the timing.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "bench/support/bench_support.h"
#include "core/atmosphere_struct.h"
#include "core/flt_struct.h"
#include "core/mnw_struct.h"
#include "flightmodel/forces/forces_stages.h"
#include "tests/support/flight/flight_harness.h"
#include "tests/support/flight/water_scene.h"

namespace {

constexpr int kWcRestoreEvery = 500;
constexpr float kWcPeriod = 0.02f;
inline const char* const kWcAircraft = "Aircraft/Fixture/PointMass.acf";

std::string wc_folder;
std::unique_ptr<flight_harness_class> wc_harness;

bool wc_start() {
  if (wc_harness) return true;
  wc_folder = (std::filesystem::temp_directory_path() / "corvessa_bench_water").string() + "/";
  std::filesystem::create_directories(wc_folder);
  wc_harness = std::make_unique<flight_harness_class>(wc_folder);
  if (!FLIGHT_write_point_mass(kWcAircraft) || wc_harness->load(kWcAircraft) != 1) return false;
  WATER_FIX_add_floats();
  WATER_FIX_build_water_tile();
  flight_place_struct w;
  w.y = 0.91;
  w.gear_handle = 0;
  wc_harness->place(w);
  atm.wave_height = 0.2f, atm.wave_length = 30.0f, atm.wave_speed = 4.0f, atm.wave_dir = 40;
  wc_harness->run(100, {}, kWcPeriod);
  return true;
}

void BM_water_stage(benchmark::State& state) {
  if (!wc_start()) {
    state.SkipWithError("the seaplane did not load");
    return;
  }
  const flt_struct start_state = flt[0];
  mnw.prd_FM = kWcPeriod * 0.5f;
  BENCH_loop(state, kWcRestoreEvery, [&] { flt[0] = start_state; }, [] {
    flt[0].onground_any = flt[0].onground_all = 0;
    FS_water_branch();
  });
}
BENCHMARK(BM_water_stage)->Unit(benchmark::kMicrosecond);

}  // namespace

// The harness goes before the records it restores are destroyed at exit.
int main(int argc, char** argv) {
  const int rc = BENCH_run(argc, argv);
  wc_harness.reset();
  return rc;
}
