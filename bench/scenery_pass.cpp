// The 3-D scenery pass at KSBD on the generated region: (a) the road traffic alone (listing the
// vehicles within a nautical mile at noon), (b) the whole pass at noon without precipitation in a
// 64 x 64 view with a recorded path of 6000 snapshots shown as a line, (c) rain at 1.0 at
// 1024 x 768. Ceilings: 0.3 ms, 1.5 ms and 2 ms. Needs the generated tree and a GL context: run
// headless with SDL_VIDEODRIVER=offscreen.
#include <GL/gl.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

#include "aircraft/scn_struct.h"
#include "bench/support/bench_support.h"
#include "core/app_paths.h"
#include "core/atmosphere_struct.h"
#include "core/con_struct.h"
#include "core/flt_struct.h"
#include "core/geo_convert.h"
#include "core/hl_thread.h"
#include "core/hl_types.h"
#include "core/mnw_struct.h"
#include "core/nav_data_struct.h"
#include "core/ren_struct.h"
#include "core/skyc.h"
#include "core/snap_struct.h"
#include "core/zoom.h"
#include "flightmodel/world/region_shift.h"
#include "platform/gl_window.h"
#include "render/car_struct.h"
#include "render/car_traffic.h"
#include "render/cars.h"
#include "render/effects.h"
#include "render/scenery_pass.h"
#include "scenery/build/region_load.h"
#include "scenery/build/tile_record.h"
#include "scenery/formats/io_apt_nav.h"
#include "scenery/formats/io_locate.h"
#include "scenery/formats/planet.h"
#include "shell/macibm_init.h"
#include "shell/ogl_color.h"
#include "shell/ogl_draw.h"
#include "shell/ogl_start.h"
#include "sim/aviorna_app.h"
#include "tests/support/flight/terrain_scene.h"

namespace {

std::string tree_folder;
bool region_loaded = false;
float ksbd_xyz[3] = {0, 0, 0};

// Loads the generated region round KSBD once and puts the eye 20 m above its first runway's end.
bool load_ksbd() {
  if (region_loaded) return true;
  APP_set_paths(tree_folder);
  env.planet = 0;
  set_planet_specs(0);
  ZAD_ScanSceneryFolder();
  read_planet_nav();
  const auto it = std::find_if(vec_apt.begin(), vec_apt.end(), [](const vec_apt_struct& a) {
    return std::strncmp(a.apt_id, "KSBD", 4) == 0;
  });
  if (it == vec_apt.end() || it->rwy.empty()) return false;
  TERRAIN_set_region(0, std::round(it->rwy[0].lat - 1.0f), std::round(it->rwy[0].lon - 1.5f));
  AVIORNA_bind_fm_hooks();
  flt[0].y_agl_mtr = 100.0f;
  load_region(REGION_JUMP);
  double x = 0, y = 0, z = 0;
  xdob_xyz_with_latlonel(&x, &y, &z, it->rwy[0].lat, it->rwy[0].lon, 20.0);
  ksbd_xyz[0] = float(x), ksbd_xyz[1] = float(y), ksbd_xyz[2] = float(z);
  region_loaded = true;
  return true;
}

void noon_at_ksbd() {
  std::copy(ksbd_xyz, ksbd_xyz + 3, ren.view_xyz);
  flt[0].dat_x = ksbd_xyz[0], flt[0].dat_y = ksbd_xyz[1], flt[0].dat_z = ksbd_xyz[2];
  skyc.car_lites_on_priv = 0;
  mnw.totl_time = 43200.0f;
  mnw.prd_FM = 1.0f / 60.0f;
}

bool open_gl(benchmark::State& state, int w, int h) {
  if (!PLAT_gl_open(w, h, true)) {
    state.SkipWithError(PLAT_gl_error_text());
    return false;
  }
  MACIBM_probe_gl();
  MACIBM_gl_fixed_state();
  MACIBM_resolve_gl_procs();
  MACIBM_map_screen(w, h);
  OGL_set_fixed_colors();
  ren.current_alpha = 1.0f;
  zoom.Pact_zoom = 1.0f;
  const float half = std::tan(30.0f * 3.14159265f / 180.0f);
  mnw.x1_rat = -half;
  mnw.x2_rat = half;
  mnw.y1_rat = -half * h / w;
  mnw.y2_rat = half * h / w;
  mnw.x1_pix = mnw.y1_pix = 0.0f;
  mnw.x2_pix = static_cast<float>(w);
  mnw.y2_pix = static_cast<float>(h);
  mnw.xy_scale = 1.0f;
  return true;
}

void BM_car_traffic(benchmark::State& state) {
  if (!load_ksbd()) {
    state.SkipWithError("no KSBD in the generated tree: build the default tree first");
    return;
  }
  noon_at_ksbd();
  for (auto _ : state) {
    car_reset();
    car_traffic_fill();
    benchmark::DoNotOptimize(ren.car_size);
  }
  state.counters["listed"] = ren.car_size;
}
BENCHMARK(BM_car_traffic)->Unit(benchmark::kMicrosecond);

void BM_scenery_pass(benchmark::State& state) {
  if (!load_ksbd()) {
    state.SkipWithError("no KSBD in the generated tree: build the default tree first");
    return;
  }
  if (!open_gl(state, 64, 64)) return;
  noon_at_ksbd();
  ren.view_type_act = 1519;
  ren.wpn_to_track = -1;
  ren.show_path = 1;
  atm.rain_rat_acf = atm.snow_rat_acf = 0.0f;
  con.sl_T_cel = 20.0f;
  // A recorded climb out over the field: 6000 snapshots a second apart.
  for (int i = 0; i < SNAP_RING_SLOTS; ++i) {
    snap_struct& s = pat.snap[i];
    s.byt_dat[0] = 1;
    s.lcl_tot_time[1] = static_cast<float>(i);
    s.lat_lon_ele[0] = 34.09 + 0.0002 * i;
    s.lat_lon_ele[1] = -117.24;
    s.lat_lon_ele[2] = 400.0 + i;
  }
  OGL_viewport(OGL_PASS_3D, mnw.x1_rat, mnw.y1_rat, mnw.x2_rat, mnw.y2_rat, mnw.x1_pix,
               mnw.y1_pix, mnw.x2_pix, mnw.y2_pix, 1.0f, 40000.0f, 1.0f);
  for (auto _ : state) {
    APP_3D_scenery();
    glFinish();
  }
  state.counters["listed"] = ren.car_size;
}
BENCHMARK(BM_scenery_pass)->Unit(benchmark::kMillisecond);

void BM_rain(benchmark::State& state) {
  if (!open_gl(state, 1024, 768)) return;
  atm.rain_rat_acf = 1.0f;
  atm.snow_rat_acf = 0.0f;
  r_manual_lighting = g_manual_lighting = b_manual_lighting = 1.0f;
  con.ktstomsc = 1852.0f / 3600.0f;
  flt[0].vz = -50.0f;
  mnw.prd_FM = 1.0f / 60.0f;
  for (auto _ : state) {
    OGL_rain();
    glFinish();
  }
}
BENCHMARK(BM_rain)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  setenv("LP_NUM_THREADS", "2", 0);
  tree_folder = BENCH_tree_folder(argv[0]);
  if (tree_folder.empty()) return 1;
  MACIBM_set_constants();
  MACIBM_fill_random();
  THREAD_Init();
  return BENCH_run_with_gl(argc, argv);
}
