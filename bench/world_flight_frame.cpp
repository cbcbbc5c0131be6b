// One frame of the world's side of a flying frame: the world step in all cases and the world step
// in flight (clocks, logbook, magnetic variation, icing, radio reception, the aircraft systems,
// the limits), with 30,000 navaids of which 5,000 are marker beacons, and every receiver tuned to
// a frequency many stations share. The default trainer at 1,500 m in the harness's pilot-input
// placing, every tick flag set. Reads the generated tree (CORVESSA_TREE, else the "Corvessa"
// folder beside the build folder).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>

#include "aircraft/files/acf_defaults.h"
#include "bench/support/bench_support.h"
#include "core/atmosphere_struct.h"
#include "core/flt_struct.h"
#include "core/hl_types.h"
#include "core/mnw_struct.h"
#include "core/nav_data_struct.h"
#include "core/nav_struct.h"
#include "flightmodel/world/world_flight.h"
#include "flightmodel/world/world_step.h"
#include "tests/support/call_record.h"
#include "tests/support/flight/flight_harness.h"

namespace {

std::string tree_folder;
std::unique_ptr<flight_harness_class> harness;

constexpr int WFB_STATIONS = 25000;
constexpr int WFB_MARKERS = 5000;
constexpr int WFB_VHF_CHANNELS = 200;  // 108.00 .. 117.95 MHz
constexpr int WFB_NDB_CHANNELS = 300;

// A fixed scatter: the same set on every run.
uint32_t wfb_seed = 12345u;
float wfb_unit() {
  wfb_seed = wfb_seed * 1664525u + 1013904223u;
  return static_cast<float>(wfb_seed >> 8) / static_cast<float>(1u << 24);
}

// Stations within 8 degrees of the aircraft, so each tuned frequency has dozens in the box.
void wfb_fill_navaids(float lat0, float lon0) {
  vec_nav.clear();
  nav_hash.clear();
  const int kinds[] = {3, 4, 6, 12, 2};
  for (int k = 0; k < WFB_STATIONS + WFB_MARKERS; ++k) {
    vec_nav_struct n;
    n.lat = lat0 + (wfb_unit() * 2.0f - 1.0f) * 8.0f;
    n.lon = lon0 + (wfb_unit() * 2.0f - 1.0f) * 8.0f;
    n.ele = 100.0f;
    n.psi_true = wfb_unit() * 360.0f;
    n.in_reg = 1;
    n.nav_id[0] = 'B';
    n.nav_id[1] = static_cast<char>('A' + k % 26);
    if (k < WFB_STATIONS) {
      n.type = kinds[k % 5];
      n.frq = n.type == 2 ? 200 + (k / 5) % WFB_NDB_CHANNELS
                          : 10800 + 5 * ((k / 5) % WFB_VHF_CHANNELS);
      if (n.type == 6) n.psi_true = 300000.0f + static_cast<float>(static_cast<int>(n.psi_true));
      n.sqr_range_deg = 0.5f + wfb_unit();
    } else {
      n.type = 7 + k % 3;
      n.frq = 0;
      n.sqr_range_deg = 0.0001f;
    }
    nav_hash.emplace(n.frq, static_cast<long>(vec_nav.size()));
    vec_nav.push_back(n);
  }
}

void BM_world_flight_frame(benchmark::State& state) {
  harness = std::make_unique<flight_harness_class>(tree_folder);
  if (harness->load(ACF_DEFAULT_AIRCRAFT) != 1) {
    state.SkipWithError("the trainer did not load");
    return;
  }
  flight_place_struct w;
  w.y = 1500.0;
  w.airspeed = 50.0f;
  w.throttle = 0.8f;
  w.engines = flight_engine_start::running;
  harness->place_with_pilot_inputs(w);
  wfb_fill_navaids(static_cast<float>(flt[0].dob_lat), static_cast<float>(flt[0].dob_lon));
  for (int r = 0; r < NAV_RADIOS; ++r) nav.nav_power[r] = 2;
  nav.Nfreq[0] = nav.Nfreq[5] = 10800 + 5 * 7;
  nav.Nfreq[1] = 10800 + 5 * 8;
  nav.Nfreq[2] = 200 + 11;
  nav.Nfreq[3] = 200 + 12;
  nav.gps_type = 3;
  nav.gps_use_index = 0;
  // The calls to the stand-ins go unrecorded; recording them would measure the record.
  STANDIN_record(false);
  mnw.puff02 = mnw.puff05 = mnw.puff1 = mnw.puff2 = mnw.puff20 = mnw.puff40 = 1;
  mnw.prd_FM = 0.02f;
  for (auto _ : state) {
    mnw.real_time += 0.02f;
    WORLD_math_all_cases();
    WORLD_math_in_flight();
  }
  benchmark::DoNotOptimize(nav.hdef_dots[0][0]);
  benchmark::DoNotOptimize(env.mag_var);
}
BENCHMARK(BM_world_flight_frame)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  tree_folder = BENCH_tree_folder(argv[0]);
  if (tree_folder.empty()) return 1;
  const int r = BENCH_run(argc, argv);
  harness.reset();
  vec_nav.clear();
  nav_hash.clear();
  return r;
}
