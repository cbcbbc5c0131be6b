// The camera of one world pass, headless, over a hilly tile made in code: the chase view (orbit
// easing, ground floor, look-at, final angles) and the tower view (the tower point's conversion
// and ground query each pass). Each call runs its terrain queries as the frame does.
#include <benchmark/benchmark.h>

#include "core/acf_struct.h"
#include "core/con_struct.h"
#include "core/flt_struct.h"
#include "core/geo_convert.h"
#include "core/mnw_struct.h"
#include "core/msc_struct.h"
#include "core/nav_data_struct.h"
#include "core/program.h"
#include "core/ren_struct.h"
#include "core/zoom.h"
#include "render/camera.h"
#include "shell/macibm_init.h"
#include "tests/support/flight/terrain_scene.h"

namespace {

void start_scene() {
  MACIBM_set_constants();
  app_program = PROG_AVIORNA;
  TERRAIN_set_region(0, 34.0f, -117.0f);
  TERRAIN_clear_scene();
  terrain_tile_def t;
  t.x1 = t.z1 = -20000.0f;
  t.x2 = t.z2 = 20000.0f;
  t.height = TERRAIN_hill(300.0f, 0.0f, 0.0f, 200.0f, 8000.0f);
  TERRAIN_build_tile(t);
  CAMERA_reset();
  zoom = zoom_class();
  ren.FOV = 60.0f;
  mnw.prd_FM = 0.02f;
  mnw.x_res_now = 1024, mnw.y_res_now = 768, mnw.xy_scale = 1.0f;
  mnw.y1_pix = 0.0f, mnw.y2_pix = 768.0f;
  mnw.top_win = 0;
  flt[0].dob_x = 500.0, flt[0].dob_y = 900.0, flt[0].dob_z = -300.0;
  flt[0].psi = 40.0f, flt[0].the = 3.0f, flt[0].h_path = 45.0f, flt[0].V_msc = 60.0f;
  veh[0].size_tot = 6.0f;
}

void run(benchmark::State& state, int view) {
  start_scene();
  ren.view_type_act = view;
  for (auto _ : state) {
    flt[0].dob_x += 1.2;  // the aircraft moves on, so the ground queries move with it
    if (flt[0].dob_x > 5000.0) flt[0].dob_x = 500.0;
    ZOOM_update_per_frame();
    benchmark::DoNotOptimize(ren.final_psi);
  }
  TERRAIN_clear_scene();
}

void BM_camera_chase(benchmark::State& state) { run(state, 1519); }
BENCHMARK(BM_camera_chase);

void BM_camera_tower(benchmark::State& state) {
  vec_apt_struct a;
  a.twr_lat = 34.01f, a.twr_lon = -117.01f, a.twr_hgt = 30.0f;
  const auto saved = vec_apt;
  vec_apt = {a};
  msc.loc_apt_wrl = 0;
  run(state, 1516);
  vec_apt = saved;
}
BENCHMARK(BM_camera_tower);

}  // namespace
