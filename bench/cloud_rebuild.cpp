// The cloud field's rebuild and the smoke puffs' drawing.
//
// bench_cloud_rebuild: one rebuild of the cloud field as the world pass's update makes it when the
// weather changes (the 256 x 64 x 256 grid, 64 x 3000 placement attempts, the radar picture and
// its upload) at the default ratios, a broken layer at 3,000 ft and an overcast layer at
// 15,000 ft with rain 0.5; the seed changes every iteration so each update rebuilds (ceiling
// 50 ms, aim 25 ms). bench_plot_puffs: 5,000 live puffs in view, aged, moved and drawn at
// 1024 x 768. Needs a GL context: run headless with SDL_VIDEODRIVER=offscreen; Mesa's software
// rasteriser is held to two threads.
#include <GL/gl.h>
#include <benchmark/benchmark.h>

#include "bench/support/bench_support.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "core/atmosphere_struct.h"
#include "core/con_struct.h"
#include "core/con_units.h"
#include "core/hl_types.h"
#include "core/mnw_struct.h"
#include "core/ren_struct.h"
#include "platform/gl_window.h"
#include "platform/random.h"
#include "render/clou.h"
#include "render/puff.h"
#include "shell/ogl_color.h"
#include "shell/ogl_start.h"
#include "shell/tex_scale.h"
#include "shell/tman.h"
#include "shell/xcam.h"

namespace {

bool cloud_fixture() {
  if (!PLAT_gl_open(1024, 768, true)) return false;
  BENCH_restart_drawing();
  r_manual_lighting = g_manual_lighting = b_manual_lighting = 1.0f;
  CON_set_units(con);
  for (float& r : randrat) r = static_cast<float>(PLAT_rand()) * 0.9999f / 32767.0f;
  for (int i = 0; i <= 360; ++i) {
    lookup_sin[i] = std::sin(i * con.degtorad);
    lookup_cos[i] = std::cos(i * con.degtorad);
  }
  ren.current_alpha = 1.0f;
  ren.sel_cld_num_rat = ren.sel_cld_rad_rat = 1.0f;
  atm.cld_type[0] = 4;
  atm.base_h_MSL[0] = 3000.0f * con.fttomtrs;
  atm.cld_type[1] = 5;
  atm.base_h_MSL[1] = 15000.0f * con.fttomtrs;
  atm.rain_set = 0.5f;
  atm.prim_layer = 0;
  return true;
}

void BM_cloud_rebuild(benchmark::State& state) {
  if (!cloud_fixture()) {
    state.SkipWithError(PLAT_gl_error_text());
    return;
  }
  CLOU_cloud_update();  // the first update's set-up is not part of a rebuild
  int puffs = 0;
  for (auto _ : state) {
    atm.weather_seed = static_cast<char>(atm.weather_seed + 1);
    CLOU_cloud_update();
    glFinish();
  }
  for (auto& row : puff_buck)
    for (const puff_buck_struct& b : row) puffs += b.puff_number;
  state.counters["puffs"] = puffs;
}
BENCHMARK(BM_cloud_rebuild)->Unit(benchmark::kMillisecond);

void BM_plot_puffs(benchmark::State& state) {
  if (!cloud_fixture()) {
    state.SkipWithError(PLAT_gl_error_text());
    return;
  }
  scratch_dx = scratch_dy = 64;
  for (int i = 0; i < 64 * 64; ++i) {
    const float dx = i % 64 - 31.5f, dy = i / 64 - 31.5f;
    scratch_array[i * 4 + 0] = scratch_array[i * 4 + 1] = scratch_array[i * 4 + 2] = 255;
    scratch_array[i * 4 + 3] = dx * dx + dy * dy < 1000.0f ? 200 : 0;
  }
  tman.load_texture(1, LOAD_TEXTURE, PUFF_TEX, FILTER_RGBA, "scratch_array-t_puff");
  glViewport(0, 0, 1024, 768);
  xcam = xcam_class();
  xcam.SetupFrustum(-1, 1, -0.75, 0.75, 1, 20000);
  xcam.Identity();
  xcam.LoadPerspective();
  xcam.LoadModelView();
  ren.cos_final_psi = ren.cos_final_the = 1.0f;
  mnw.prd_FM = 1.0f / 60.0f;
  auto fill = [] {
    puff.vec_puf.clear();
    for (int n = 0; n < 5000; ++n)
      PUFF_spawn_puff(-200.0f + (n % 100) * 4.0f, -100.0f + (n / 100) * 4.0f,
                      -300.0f - (n % 7) * 20.0f, 1.0f, 1.0f, 0.0f, 6.0f, 19, 1.0f);
  };
  fill();
  BENCH_loop(state, 500, fill, [] {
    PUFF_plot_puffs();
    glFinish();
  });
}
BENCHMARK(BM_plot_puffs)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // Mesa's software rasteriser reads this when the context is made.
  setenv("LP_NUM_THREADS", "2", 0);
  return BENCH_run_with_gl(argc, argv);
}
