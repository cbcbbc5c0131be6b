// One weapons stage of a force pass: 24 carried stores with bodies and four finned panels each
// on the default trainer at 1,500 m, and 5,000 bullets in flight. Reads the generated tree
// (CORVESSA_TREE, else the "Corvessa" folder beside the build folder).
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "aircraft/files/acf_defaults.h"
#include "bench/support/bench_support.h"
#include "core/acf_struct.h"
#include "core/flt_struct.h"
#include "core/mnw_struct.h"
#include "core/round_struct.h"
#include "flightmodel/forces/forces_stages.h"
#include "flightmodel/state/fm_settings.h"
#include "flightmodel/weapons/weapons.h"
#include "tests/support/call_record.h"
#include "tests/support/flight/flight_harness.h"

namespace {

constexpr int kRounds = 5000;

std::string tree_folder;
std::unique_ptr<flight_harness_class> harness;

void hang_store(int en) {
  const flt_struct& f = flt[0];
  wpn_struct& w = veh[0].wpn[static_cast<size_t>(en)];
  std::memset(&w, 0, sizeof(w));
  w.type = 15;
  w.free_flyer = 1;
  w.total_weapon_mass_max = 100.0f;
  w.s_frn = 0.05f;
  w.s_sid = w.s_top = 0.4f;
  w.part.cd = 0.2f;
  for (int i = 0; i < WPN_FINS; ++i) {
    w.mis_fin_z[i] = 1.0f;
    w.mis_fin_cr[i] = 0.3f;
    w.mis_fin_ct[i] = 0.2f;
    w.mis_fin_semilen[i] = 0.3f;
    w.mis_fin_sweep[i] = 30.0f;
    w.mis_fin_dihed[i][0] = 45.0f + 90.0f * static_cast<float>(i);
    w.mis_fin_dihed[i][1] = 225.0f + 90.0f * static_cast<float>(i);
  }
  veh_watt_struct& at = veh[0].watt[static_cast<size_t>(en)];
  at.watt_x = (en % 2 ? -1.0f : 1.0f) * (0.5f + 0.2f * static_cast<float>(en / 2));
  at.watt_y = -0.5f;
  at.watt_z = 0.1f * static_cast<float>(en);
  w.x = static_cast<float>(f.dob_x) + at.watt_x;
  w.y = static_cast<float>(f.dob_y) + at.watt_y;
  w.z = static_cast<float>(f.dob_z) + at.watt_z;
  w.vx = f.vx;
  w.vy = f.vy;
  w.vz = f.vz;
  w.psi_wrl = f.psi;
  w.the_wrl = f.the + 2.0f;
  w.phi_wrl = f.phi;
}

std::vector<vec_bro_struct> bullets() {
  const flt_struct& f = flt[0];
  std::vector<vec_bro_struct> out(kRounds);
  for (int i = 0; i < kRounds; ++i) {
    vec_bro_struct& b = out[static_cast<size_t>(i)];
    b.type = 3;
    b.S = 1e-4f;
    b.mass = 0.1f;
    b.ratz = -1.0f;
    b.vz = -800.0f;
    b.x = static_cast<float>(f.dob_x) + static_cast<float>(i % 50);
    b.y = static_cast<float>(f.dob_y);
    b.z = static_cast<float>(f.dob_z) - static_cast<float>(i / 50);
  }
  return out;
}

void BM_force_weapons(benchmark::State& state) {
  harness = std::make_unique<flight_harness_class>(tree_folder);
  if (harness->load(ACF_DEFAULT_AIRCRAFT) != 1) {
    state.SkipWithError("the trainer did not load");
    return;
  }
  flight_place_struct p;
  p.y = 1500.0;
  p.airspeed = 60.0f;
  harness->place(p);
  if (veh[0].wpn.size() < WPN_AIRCRAFT_SLOTS || veh[0].watt.size() < WPN_AIRCRAFT_SLOTS) {
    state.SkipWithError("no weapon slots");
    return;
  }
  // The puffs go to the stand-ins; recording them would measure the record.
  STANDIN_record(false);
  *FM_settings().num_acf = 1;
  mnw.prd_FM = 0.01f;
  for (int en = 0; en < WPN_AIRCRAFT_SLOTS; ++en) hang_store(en);
  const std::vector<vec_bro_struct> start = bullets();
  vec_bro = start;
  // The bullets fly 8 m a pass: put them back before they leave the region or slow down.
  BENCH_loop(
      state, 200, [&] { vec_bro = start; }, [] { force_weapons(); });
  benchmark::DoNotOptimize(flt[0].M);
  benchmark::DoNotOptimize(vec_bro.data());
  vec_bro.clear();
}
BENCHMARK(BM_force_weapons)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  tree_folder = BENCH_tree_folder(argv[0]);
  if (tree_folder.empty()) return 1;
  const int r = BENCH_run(argc, argv);
  harness.reset();
  return r;
}
