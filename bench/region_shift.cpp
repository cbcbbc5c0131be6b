// One one-degree shift of the local frame as the region load's worker runs it: ten aircraft with
// their weapons, 5,000 rounds in flight, ten fires, five ships with all their wake points.
#include <benchmark/benchmark.h>

#include "core/acf_struct.h"
#include "core/atmosphere_struct.h"
#include "core/flt_struct.h"
#include "core/hl_consts.h"
#include "core/round_struct.h"
#include "core/scn_struct.h"
#include "flightmodel/state/fm_settings.h"
#include "flightmodel/state/quat.h"
#include "flightmodel/world/region_shift.h"
#include "shell/macibm_init.h"

namespace {

void BM_shift_region(benchmark::State& state) {
  MACIBM_set_constants();
  env.planet = 0;
  env.lat_sou = 34.0f;
  env.lon_wes = -119.0f;
  *FM_settings().num_acf = ACF_SLOTS;
  for (int p = 0; p < ACF_SLOTS; ++p) {
    flt[p].dob_x = 1000.0 * p, flt[p].dob_y = 1500.0, flt[p].dob_z = 100000.0;
    flt[p].vx = 80.0f, flt[p].vy = 0.0f, flt[p].vz = -20.0f;
    init_quaternion(30.0f, 2.0f, 0.0f, flt[p].q);
    veh[p].wpn.assign(25, wpn_struct{});
    for (int i = 0; i < 24; ++i) {
      wpn_struct& w = veh[p].wpn[i];
      w.type = 9, w.free_flyer = 1, w.action_mode = i % 2;
      w.x = 1000.0f * p, w.y = 1400.0f, w.z = 100000.0f;
    }
  }
  vec_bro.assign(5000, vec_bro_struct{});
  for (size_t i = 0; i < vec_bro.size(); ++i) {
    vec_bro[i].type = 3;
    vec_bro[i].x = 5.0f * i, vec_bro[i].y = 1400.0f, vec_bro[i].z = 100000.0f;
    vec_bro[i].vx = 400.0f;
  }
  for (auto& f : scn.firexyz) f[0] = 20000.0f, f[1] = 0.0f, f[2] = 30000.0f;
  for (int s = 0; s < ENV_SHIPS; ++s) env.boat_x[s] = -30000.0f, env.boat_z[s] = 40000.0f;
  // Alternate north and south, so the frame stays where it started.
  int dir = REGION_NORTH;
  for (auto _ : state) {
    benchmark::DoNotOptimize(shift_region(dir));
    dir = dir == REGION_NORTH ? REGION_SOUTH : REGION_NORTH;
  }
  vec_bro.clear();
  FM_reset_settings();
}
BENCHMARK(BM_shift_region)->Unit(benchmark::kMicrosecond);

}  // namespace
