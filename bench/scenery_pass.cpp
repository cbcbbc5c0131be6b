// The 3-D scenery pass over a road network the size of the generated region's round KSBD, made in
// code: (a) the road traffic alone (listing the vehicles within a nautical mile at noon, and at
// night out to the farthest visibility), (b) the whole pass at noon without precipitation in a
// 64 x 64 view with a recorded path of 6000 snapshots shown as a line, (c) rain at 1.0 at
// 1024 x 768. Ceilings: 0.3 ms, 1.5 ms and 2 ms. Needs a GL context: run headless with
// SDL_VIDEODRIVER=offscreen.
#include <GL/gl.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "bench/support/bench_support.h"
#include "core/app_paths.h"
#include "core/atmosphere_struct.h"
#include "core/car_struct.h"
#include "core/con_struct.h"
#include "core/flt_struct.h"
#include "core/geo_convert.h"
#include "core/hl_thread.h"
#include "core/hl_types.h"
#include "core/mnw_struct.h"
#include "core/nav_data_struct.h"
#include "core/ren_struct.h"
#include "core/scn_struct.h"
#include "core/skyc.h"
#include "core/snap_struct.h"
#include "core/zoom.h"
#include "flightmodel/world/region_shift.h"
#include "platform/gl_window.h"
#include "render/car_traffic.h"
#include "render/cars.h"
#include "render/effects.h"
#include "render/scenery_pass.h"
#include "scenery/build/region_load.h"
#include "scenery/build/tile_record.h"
#include "scenery/build/xdeg_struct.h"
#include "scenery/formats/io_apt_nav.h"
#include "scenery/formats/io_locate.h"
#include "scenery/formats/planet.h"
#include "shell/macibm_init.h"
#include "shell/menu_commands.h"
#include "shell/ogl_color.h"
#include "shell/ogl_draw.h"
#include "shell/ogl_start.h"
#include "sim/aviorna_app.h"
#include "tests/support/flight/terrain_scene.h"

namespace {

// Road junctions of the network made in code; chains point at them.
std::vector<std::unique_ptr<RoadJunction_t>> bench_juncs;
bool region_made = false;
float ksbd_xyz[3] = {0.0f, 20.0f, 0.0f};

// A network the size of the generated region's around KSBD: seven two-lane chains of 15 km with a
// shape point every 100 m, winding through the field's surroundings (the nearest 1 km away),
// 60 vehicles each.
bool load_ksbd() {
  if (region_made) return true;
  xdeg_struct& tile = xdeg[1][1];
  RoadType road;
  road.width = 8.0f;
  road.segments.resize(1);
  tile.road_def.road_types[30] = road;
  auto junc = [](float x, float z) {
    bench_juncs.push_back(std::make_unique<RoadJunction_t>());
    bench_juncs.back()->location[0] = x;
    bench_juncs.back()->location[2] = z;
    return bench_juncs.back().get();
  };
  for (int c = 0; c < 7; ++c) {
    RoadChain_t chain;
    chain.type = 30;
    const float x0 = -7500.0f, z0 = 1000.0f + 1500.0f * c;
    chain.start_node = junc(x0, z0);
    for (int k = 1; k < 150; ++k) {
      const float x = x0 + 100.0f * k;
      chain.shape_points.insert(chain.shape_points.end(),
                                {x, 0.0f, z0 + 200.0f * std::sin(x / 700.0f)});
    }
    chain.end_node = junc(x0 + 15000.0f, z0);
    tile.road_data.final_chains[0][0].push_back(std::move(chain));
  }
  region_made = true;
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
  if (!open_gl(state, 64, 64)) return;
  if (!load_ksbd()) {
    return;
  }
  noon_at_ksbd();
  skyc.car_lites_on_priv = static_cast<int>(state.range(0));
  for (auto _ : state) {
    car_reset();
    car_traffic_fill();
    benchmark::DoNotOptimize(ren.car_size);
  }
  state.counters["listed"] = ren.car_size;
}
BENCHMARK(BM_car_traffic)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_scenery_pass(benchmark::State& state) {
  if (!open_gl(state, 64, 64)) return;
  load_ksbd();
  noon_at_ksbd();
  ren.view_type_act = MENU_CMD_VIEW_CHASE;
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
  BENCH_gl_timed(state, BENCH_ground_fill(256), [&] {
    APP_3D_scenery();
  });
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
  BENCH_gl_timed(state, BENCH_blended_fill(256), [&] {
    OGL_rain();
  });
}
BENCHMARK(BM_rain)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  setenv("LP_NUM_THREADS", "2", 0);
  MACIBM_set_constants();
  MACIBM_fill_random();
  THREAD_Init();
  return BENCH_run_with_gl(argc, argv);
}
