// The sky's per-render update (SKYC_conditions_update) at KSBD at local noon in clear
// default weather, from the generated Earth colour tables: the sun and moon, the weather weights,
// the light colours, the 16 x 64 dome blend in integers and the upload of the dome texture 348.
// Ceiling 0.5 ms, aim 0.1 ms. Needs a GL context (SDL_VIDEODRIVER=offscreen) and the generated
// tree (CORVESSA_TREE, else the "Corvessa" folder beside the build folder).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "bench/support/bench_support.h"
#include "core/app_paths.h"
#include "core/atmosphere_struct.h"
#include "core/con_struct.h"
#include "core/con_units.h"
#include "core/flt_struct.h"
#include "core/hl_types.h"
#include "core/mnw_struct.h"
#include "core/ren_struct.h"
#include "core/skyc.h"
#include "platform/gl_window.h"
#include "render/sky_colors.h"
#include "shell/menu_commands.h"
#include "shell/ogl_start.h"
#include "shell/tman.h"

namespace {

std::string g_tree;

void BM_sky_update(benchmark::State& state) {
  if (g_tree.empty()) {
    state.SkipWithError("no generated tree");
    return;
  }
  MACIBM_probe_gl();
  MACIBM_gl_fixed_state();
  MACIBM_resolve_gl_procs();
  APP_set_paths(g_tree);
  CON_set_units(con);
  con.planet_rad = 6378145.0f;
  con.sl_r_met = 1.225f;
  env.planet = 0;
  env.lat_sou = 34.0f;
  env.lon_wes = -118.0f;
  SKYC_conditions_init();
  // KSBD, 34.1 N 117.2 W, a level eye 30 m up at local noon on the spring equinox.
  flt[0].dob_lat = 34.1;
  flt[0].dob_lon = -117.2;
  ren.view_ele_msl = ren.view_ele_agl = 30.0f;
  ren.view_type_act = MENU_CMD_VIEW_FORWARD;
  ren.wpn_to_track = -1;
  atm.vis_rep = atm.vis_ground = atm.vis_sky = 40000.0f;
  atm.vis_frmult = 1.0f;
  mnw.locl_time = 12.0f * 3600.0f;
  mnw.zulu_time = 20.0f * 3600.0f;
  mnw.locl_date_jan1 = 80;
  for (auto _ : state) {
    SKYC_conditions_update();
    benchmark::DoNotOptimize(skyc.fog_col[0]);
  }
}
BENCHMARK(BM_sky_update)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  setenv("LP_NUM_THREADS", "2", 0);
  g_tree = BENCH_tree_folder(argv[0]);
  return BENCH_run_with_gl(argc, argv);
}
