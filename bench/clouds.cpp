// Colouring and drawing the cloud field.
//
// A broken layer at 3,000 ft and an overcast layer at 15,000 ft at the default ratios, the
// camera level 10 m above the field's origin looking along heading 60 at noon, shadows on at
// half strength, two rasteriser threads.
// bench_clouds/stage_and_plot: one staged colour stage (with its splats and the canvas) and one
// draw of the field into a 64 x 64 viewport, the CPU side of a render (ceiling 4 ms, aim 2 ms).
// bench_clouds/full_reset: one full colour reset with the splats of every puff, what a weather
// change costs in one frame (ceiling 50 ms). bench_clouds/plot_1024: the same draw at
// 1024 x 768, where the software rasteriser's fill rate decides. Needs a GL context: run
// headless with SDL_VIDEODRIVER=offscreen.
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
#include "core/skyc.h"
#include "platform/gl_window.h"
#include "platform/random.h"
#include "render/clou.h"
#include "shell/ogl_color.h"
#include "shell/ogl_start.h"
#include "shell/tex_scale.h"
#include "shell/tman.h"
#include "shell/xcam.h"

namespace {

// A soft white disc as the puff and the sheets' art.
void load_art(int ref, const char* name) {
  scratch_dx = scratch_dy = 64;
  for (int i = 0; i < 64 * 64; ++i) {
    const float dx = i % 64 - 31.5f, dy = i / 64 - 31.5f;
    scratch_array[i * 4 + 0] = scratch_array[i * 4 + 1] = scratch_array[i * 4 + 2] = 255;
    scratch_array[i * 4 + 3] = dx * dx + dy * dy < 1000.0f ? 200 : 0;
  }
  tman.load_texture(1, LOAD_TEXTURE, ref, FILTER_RGBA, name);
}

void camera(int w, int h) {
  glViewport(0, 0, w, h);
  xcam = xcam_class();
  xcam.SetupFrustum(-1, 1, -0.75, 0.75, 1, 100000);
  xcam.SetFakeFarClippingPlane(100000);
  xcam.Identity();
  xcam.Rotate(60, 0, 1, 0);
  xcam.Translate(0, -10, 0);
  xcam.LoadPerspective();
  xcam.LoadModelView();
  ren.view_xyz[0] = ren.view_xyz[2] = 0.0f;
  ren.view_xyz[1] = ren.view_ele_msl = 10.0f;
  ren.final_psi = 60.0f;
  ren.final_the = 0.0f;
}

bool clouds_fixture() {
  if (!PLAT_gl_open(1024, 768, true)) return false;
  BENCH_restart_drawing();
  r_manual_lighting = g_manual_lighting = b_manual_lighting = 1.0f;
  CON_set_units(con);
  con.planet_rad = 6378145.0f;
  for (float& r : randrat) r = static_cast<float>(PLAT_rand()) * 0.9999f / 32767.0f;
  for (int i = 0; i <= 360; ++i) {
    lookup_sin[i] = std::sin(i * con.degtorad);
    lookup_cos[i] = std::cos(i * con.degtorad);
  }
  ren.current_alpha = 1.0f;
  ren.sel_cld_num_rat = ren.sel_cld_rad_rat = 1.0f;
  ren.shadow_build_tex = CLOU_TEX_SHAD_BUILD;
  ren.shadow_final_tex = CLOU_TEX_SHAD_FINAL;
  ren.shadow_alpha = 0.5f;
  ren.sin_azi_any = 0.0f;
  ren.cos_azi_any = 1.0f;
  ren.sin_dec_any = 0.0f;
  ren.cos_dec_any = 1.0f;
  for (int c = 0; c < 3; ++c) {
    skyc.cld_lgt[c] = 0.95f;
    skyc.cld_drk[c] = 0.45f;
  }
  atm.cld_type[0] = 4;
  atm.base_h_MSL[0] = 3000.0f * con.fttomtrs;
  atm.tops_h_MSL[0] = 6000.0f * con.fttomtrs;
  atm.cld_type[1] = 5;
  atm.base_h_MSL[1] = 15000.0f * con.fttomtrs;
  atm.tops_h_MSL[1] = 18000.0f * con.fttomtrs;
  atm.prim_layer = 0;
  atm.vis_sky = 40000.0f;
  mnw.paused = 1;
  for (int ref = 296; ref <= 299; ++ref) load_art(ref, "scratch_array-t_cloud_art");
  CLOU_cloud_update();  // set-up, the field and the first full colour reset
  camera(1024, 768);
  CLOU_cloud_plot();    // the first draw sorts every bucket's draw order
  return true;
}

void BM_clouds_stage_and_plot(benchmark::State& state) {
  if (!clouds_fixture()) {
    state.SkipWithError(PLAT_gl_error_text());
    return;
  }
  BENCH_gl_timed(state, BENCH_blended_fill(256), [&] {
    CLOU_cloud_reset_col(1, 0);
    camera(64, 64);
    CLOU_cloud_plot();
  });
  state.counters["buckets"] = ren.num_cloud_buckets;
}
BENCHMARK(BM_clouds_stage_and_plot)->Name("bench_clouds/stage_and_plot")->Unit(benchmark::kMillisecond);

void BM_clouds_full_reset(benchmark::State& state) {
  if (!clouds_fixture()) {
    state.SkipWithError(PLAT_gl_error_text());
    return;
  }
  int puffs = 0;
  for (auto& row : puff_buck)
    for (const puff_buck_struct& b : row) puffs += b.puff_number;
  for (auto _ : state) {
    CLOU_cloud_reset_col(1, 1);
    glFinish();
  }
  state.counters["puffs"] = puffs;
}
BENCHMARK(BM_clouds_full_reset)->Name("bench_clouds/full_reset")->Unit(benchmark::kMillisecond);

void BM_clouds_plot_1024(benchmark::State& state) {
  if (!clouds_fixture()) {
    state.SkipWithError(PLAT_gl_error_text());
    return;
  }
  BENCH_gl_timed(state, BENCH_blended_fill(256), [&] {
    camera(1024, 768);
    CLOU_cloud_plot();
  });
}
BENCHMARK(BM_clouds_plot_1024)->Name("bench_clouds/plot_1024")->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // Mesa's software rasteriser reads this when the context is made.
  setenv("LP_NUM_THREADS", "2", 0);
  return BENCH_run_with_gl(argc, argv);
}
