// The once-per-frame ship step, headless: both ships sailing 2,000 m off a coast (land east of
// x = 5,000 m, so the look-ahead probes cross the shore and the ships keep turning), a 2 m swell,
// the six ship navaids, and the user's aircraft parked on the carrier's deck, so every deck test,
// the wire and the catapult rule run. The ships' poses are put back every 500 iterations,
// outside the timing, so they stay near the coast.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench/support/bench_support.h"
#include "core/atmosphere_struct.h"
#include "core/flt_struct.h"
#include "core/mnw_struct.h"
#include "core/nav_data_struct.h"
#include "render/ship_motion.h"
#include "scenery/draw/draw_settings.h"
#include "tests/support/flight/flight_harness.h"
#include "tests/support/flight/terrain_scene.h"

namespace {

constexpr int kShRestoreEvery = 500;
constexpr float kShPeriod = 0.02f;

std::unique_ptr<flight_harness_class> sh_harness;

bool sh_start() {
  if (sh_harness) return true;
  const std::string folder =
      (std::filesystem::temp_directory_path() / "corvessa_bench_ships").string() + "/";
  std::filesystem::create_directories(folder);
  sh_harness = std::make_unique<flight_harness_class>(folder);
  terrain_tile_def sea;
  sea.surface = 0xFFFFFFFFu;  // water west of the coast
  TERRAIN_build_tile(sea);
  terrain_tile_def land;
  land.lon = 1;
  land.x1 = 5000.0f;
  land.x2 = 15000.0f;
  land.height = TERRAIN_plane(5.0f, 0.0f, 0.0f);
  TERRAIN_build_tile(land);
  TERRAIN_set_ship(0, 3000.0f, 0.0f, 0.0f, 45.0f);
  TERRAIN_set_ship(1, 3000.0f, 0.0f, 2000.0f, 120.0f);
  TERRAIN_set_ship(2, -3000.0f, 0.0f, 0.0f, 0.0f);
  TERRAIN_set_ship(3, -3000.0f, 0.0f, 3000.0f, 0.0f);
  flt[0].dob_x = 3000.0;
  flt[0].dob_z = 40.0;
  flt[0].onground_any = flt[0].onground_all = 1;
  flt[0].V_msc = 15.0f;
  vec_nav.assign(6, vec_nav_struct{});
  *DRAW_settings().draw_boats = 1;
  atm.wave_height = 2.0f;
  mnw.top_win = 0;
  mnw.paused = 0;
  mnw.replay_mode = 0;
  mnw.prd_FM = kShPeriod;
  return true;
}

void BM_ships_per_frame(benchmark::State& state) {
  if (!sh_start()) {
    state.SkipWithError("no scene");
    return;
  }
  const env_struct start_env = env;
  BENCH_loop(state, kShRestoreEvery, [&] { env = start_env; }, [] {
    mnw.totl_time += kShPeriod;
    env.over_carr = env.over_frig = env.over_obs_this = 0;
    ships_per_frame();
    benchmark::DoNotOptimize(env.boat_x[0]);
  });
}
BENCHMARK(BM_ships_per_frame)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  const int rc = BENCH_run(argc, argv);
  // The harness clears the terrain scene it built, whose records are statics of their own: it
  // goes while they are still there, not among the exit's destructors, where they may be gone.
  sh_harness.reset();
  return rc;
}
