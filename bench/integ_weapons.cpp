// The released-weapon step of the user's aircraft with all 24 slots flying: the default trainer
// carrying the generated practice bomb on every attachment, each released with forces and
// moments on it. Reads the generated tree (CORVESSA_TREE, else the "Corvessa" folder beside the
// build folder).
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "aircraft/files/acf_defaults.h"
#include "aircraft/files/acf_io.h"
#include "bench/support/bench_support.h"
#include "core/acf_struct.h"
#include "core/mnw_struct.h"
#include "core/wpn_struct.h"
#include "flightmodel/forces/forces_stages.h"
#include "flightmodel/weapons/weapons.h"
#include "tests/support/flight/flight_harness.h"

namespace {

std::string tree_folder;
std::unique_ptr<flight_harness_class> harness;
std::vector<wpn_struct> released;

void BM_integ_weapons_24_released(benchmark::State& state) {
  harness = std::make_unique<flight_harness_class>(tree_folder);
  if (harness->load(ACF_DEFAULT_AIRCRAFT) != 1) {
    state.SkipWithError("the trainer did not load");
    return;
  }
  flight_place_struct where;
  where.y = 3000.0;
  where.airspeed = 60.0f;
  harness->place(where);
  veh_struct& v = veh[0];
  for (int en = 0; en < WPN_AIRCRAFT_SLOTS; ++en) {
    const char* name = "Practice Bomb.wpn";
    std::strcpy(v.watt[static_cast<size_t>(en)].watt_name, name);
    v.watt[static_cast<size_t>(en)].watt_x = 0.2f * static_cast<float>(en - 12);
    std::string path;
    if (load_weapon(0, en, name, &path, 0) != 1) {
      state.SkipWithError("the practice bomb did not load");
      return;
    }
  }
  // Placed on their attachments, then let go with something to integrate on every axis.
  integ_weapons(0);
  for (int en = 0; en < WPN_AIRCRAFT_SLOTS; ++en) {
    wpn_struct& w = v.wpn[static_cast<size_t>(en)];
    w.action_mode = 1;
    w.sin_the = 0.0f, w.cos_the = 1.0f, w.sin_psi = 0.0f, w.cos_psi = 1.0f;
    w.sin_phi = 0.0f, w.cos_phi = 1.0f;
    w.fx_axis = 1.0f, w.fy_axis = 20.0f, w.fz_axis = 150.0f;
    w.L = 0.1f, w.M = -0.5f, w.N = 0.2f;
    w.phi_wrl = 10.0f;
  }
  released = v.wpn;
  mnw.prd_FM = 0.02f;
  BENCH_loop(state, 1000, [&] { v.wpn = released; }, [] { integ_weapons(0); });
  benchmark::DoNotOptimize(v.wpn[0].y);
}
BENCHMARK(BM_integ_weapons_24_released)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  tree_folder = BENCH_tree_folder(argv[0]);
  if (tree_folder.empty()) return 1;
  const int r = BENCH_run(argc, argv);
  harness.reset();
  return r;
}
