// The legacy FMS's leg pass over a full plan: 99 legs measured from the aircraft through entry 98,
// with the hand-off and the time to go, as the unit runs it once a second. Ceiling well under
// 0.1 ms: it runs inside a panel frame. No tree needed.
#include <benchmark/benchmark.h>

#include <cstdio>

#include "core/atmosphere_struct.h"
#include "core/con_struct.h"
#include "core/con_units.h"
#include "core/flt_struct.h"
#include "core/nav_struct.h"
#include "panel/avionics/flight_plan.h"
#include "panel/legacy/old_fms.h"

namespace {

void lfb_plan() {
  CON_set_units(con);
  env.lat_sou = 34.0f;
  env.lon_wes = -118.0f;
  env.mag_var = 0.0f;
  flt[0].dob_lat = 34.0;
  flt[0].dob_lon = -117.5;
  flt[0].psi = 0.0f;
  flt[0].V_msc = 60.0f;
  nav = nav_struct{};
  // A plan running north then east, far enough apart that nothing is passed.
  for (int e = 0; e < NAV_FMS_ENTRIES; ++e) {
    nav.fms_type[e] = FMS_LATLON;
    std::snprintf(nav.fms_idstr[e], NAV_FMS_ID_CHARS, "W%02d", e);
    std::snprintf(nav.fms_altstr[e], NAV_FMS_ALT_CHARS, "%d", 1000 + 100 * (e % 50));
    nav.fms_lat[e] = 34.5f + 0.25f * static_cast<float>(e % 40);
    nav.fms_lon[e] = -117.5f + 0.25f * static_cast<float>(e / 40);
  }
  nav.HSIsel[0] = 2;
  nav.mode_hnav = 19;
  nav.fms_disp_index = 98;
}

void BM_legacy_fms_leg_pass(benchmark::State& state) {
  lfb_plan();
  OLD_fms_reset_statics();
  for (auto _ : state) {
    nav.fms_next_index = 0;
    OLD_fms_leg_pass();
    benchmark::DoNotOptimize(OLD_fms_state().dis_to_go_nm);
  }
  if (nav.fms_next_index != 0) state.SkipWithError("the plan was sequenced: legs were skipped");
}
BENCHMARK(BM_legacy_fms_leg_pass)->Unit(benchmark::kMicrosecond);

}  // namespace
