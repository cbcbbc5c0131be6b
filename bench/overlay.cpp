// One 2-D overlay of a simulator frame at 1024 x 768 with most of it showing: the statistics
// panel, a replay bar with ten event marks, three status lines and the tint of a pull of 8 g with
// some sun glare. The replay bar covers the middle, so the status lines and statistics are drawn
// in a second benchmark without it.
//
// Starts from a fixture: the shell's GL start on a 1024 x 768 hidden window, the 2-D projection,
// the palette. Needs a GL context: run headless with SDL_VIDEODRIVER=offscreen; Mesa's software
// rasteriser is held to two threads.
#include <GL/gl.h>
#include <benchmark/benchmark.h>

#include "bench/support/bench_support.h"

#include <cstdlib>
#include <string>

#include "core/acf_struct.h"
#include "core/atc_struct.h"
#include "core/msc_struct.h"
#include "core/nav_data_struct.h"
#include "core/flt_struct.h"
#include "core/hl_types.h"
#include "core/mnw_struct.h"
#include "core/ren_struct.h"
#include "core/snap_struct.h"
#include "core/stl_struct.h"
#include "platform/gl_window.h"
#include "render/overlay.h"
#include "scenery/draw/draw_settings.h"
#include "shell/menu_commands.h"
#include "shell/ogl_color.h"
#include "shell/ogl_draw.h"
#include "shell/ogl_start.h"
#include "shell/tex_scale.h"
#include "shell/text_ids.h"
#include "shell/tman.h"
#include "sim/windows/windows.h"

namespace {

int bo_on = 1;
float bo_cabin_ft = 0;

void overlay_fixture() {
  BENCH_restart_drawing();
  r_manual_lighting = g_manual_lighting = b_manual_lighting = 1.0f;
  ren.current_alpha = 1.0f;
  ren.view_type_act = MENU_CMD_VIEW_CHASE;
  ren.glare_rat = 0.1f;
  mnw.prd_FM = 1.0f / 60.0f;
  mnw.has_joy = 1;
  flt[0].g_nrml = 8.0f;
  for (int n : TXT_SIM_OVERLAY_IDS) stl.text[n] = "status " + std::to_string(n);

  draw_settings_struct d;
  d.warn_text = &bo_on;
  d.over_g = &bo_on;
  d.over_vne = &bo_on;
  d.output_ren_specs = &bo_on;
  d.draw_gload = &bo_on;
  d.cabin_alt_act_ft = &bo_cabin_ft;
  DRAW_bind_settings(d);
  mnw.paused = 1;

  pat.lotime = 0;
  pat.hitime = 600;
  pat.mark.clear();
  for (int k = 0; k < 10; ++k)
    pat.mark.push_back({30.0f + 55.0f * k, "event " + std::to_string(k)});
  mnw.totl_time = 200;
}

void run(benchmark::State& state, int replay_mode) {
  if (!PLAT_gl_open(1024, 768, true)) {
    state.SkipWithError(PLAT_gl_error_text());
    return;
  }
  overlay_fixture();
  OGL_viewport(OGL_PASS_2D, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1.0f);
  // The tint covers the window; its text and buttons are blended from the interface sheet.
  BENCH_gl_timed(state, BENCH_blended_fill(256), [replay_mode] {
    mnw.replay_mode = replay_mode;
    WORLD_scene_2d_overlay();
  });
}

// The replay bar with its marks and buttons, the tint.
void BM_overlay_replay(benchmark::State& state) { run(state, 5); }
BENCHMARK(BM_overlay_replay)->Unit(benchmark::kMicrosecond);

// Three status lines, the statistics panel, the tint.
void BM_overlay_statistics(benchmark::State& state) { run(state, 0); }
BENCHMARK(BM_overlay_statistics)->Unit(benchmark::kMicrosecond);

// The floor under both: the tint alone, one blended quad over every pixel of the window in the
// overlay's own state, as the frame above draws it. The rasteriser's fill of the window decides
// it, so it bounds from below what any overlay covering the window can cost here. Its main
// thread does almost nothing, so the repetitions are timed by the wall clock.
void BM_overlay_fill_floor(benchmark::State& state) {
  if (!PLAT_gl_open(1024, 768, true)) {
    state.SkipWithError(PLAT_gl_error_text());
    return;
  }
  overlay_fixture();
  OGL_viewport(OGL_PASS_2D, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1.0f);
  ovl_item_struct tint;
  tint.kind = OVL_TINT;
  tint.x1 = mnw.x1_pix, tint.y1 = mnw.y1_pix, tint.x2 = mnw.x2_pix, tint.y2 = mnw.y2_pix;
  tint.r = 0.6f, tint.g = 0.1f, tint.b = 0.1f, tint.alpha = 0.5f;
  for (auto _ : state) {
    OVL_emit({tint});
    glFinish();
  }
}
BENCHMARK(BM_overlay_fill_floor)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  // Mesa's software rasteriser reads this when the context is made.
  setenv("LP_NUM_THREADS", "2", 0);
  return BENCH_run_with_gl(argc, argv);
}

namespace {

// The ATC options window alone, as the overlay draws it each frame while it is up: the main list
// (a filed plan on the ground at a towered field), or the ATIS list of a region with 200 towered
// fields (seven columns).
void run_atc(benchmark::State& state, int airports) {
  if (!PLAT_gl_open(1024, 768, true)) {
    state.SkipWithError(PLAT_gl_error_text());
    return;
  }
  overlay_fixture();
  OGL_viewport(OGL_PASS_2D, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1.0f);
  vec_apt.clear();
  for (int k = 0; k < (airports ? airports : 1); ++k) {
    vec_apt_struct a;
    a.apt_name = "Bench Field International " + std::to_string(k);
    a.atc_twr = 1;
    a.in_reg = 1;
    vec_apt.push_back(a);
  }
  msc.loc_apt_wrl = 0;
  atc.menu_up = 1;
  atc.menu_level = airports ? 1 : 0;
  fpl.onfile = 1;
  flt[0].onground_all = 1;
  BENCH_gl_timed(state, BENCH_blended_fill(256), [] { plot_atc_options(0); });
  atc.menu_up = 0;
}

void BM_atc_window_main(benchmark::State& state) { run_atc(state, 0); }
BENCHMARK(BM_atc_window_main)->Unit(benchmark::kMicrosecond);

void BM_atc_window_200_airports(benchmark::State& state) { run_atc(state, 200); }
BENCHMARK(BM_atc_window_200_airports)->Unit(benchmark::kMicrosecond);

}  // namespace
