// The panel's core drawing at full load: 300 slots, each one frame of a two-frame layer placed on
// the pixel grid and one five-digit readout from its digit font, at 1024 x 768. `BM_panel_core`
// draws through GL (two rasteriser threads); `BM_panel_core_recorded` through the panel recorder,
// the cost of the drawing code alone. Needs a GL context and the generated tree: run headless with
// SDL_VIDEODRIVER=offscreen (CORVESSA_TREE names another tree).
#include <GL/gl.h>
#include <benchmark/benchmark.h>

#include "bench/support/bench_support.h"

#include <cstdlib>
#include <string>

#include "core/app_paths.h"
#include "core/hl_types.h"
#include "core/ins_tables.h"
#include "core/mnw_struct.h"
#include "core/ren_struct.h"
#include "panel/art_contract.h"
#include "panel/ins_draw.h"
#include "panel/panel_text.h"
#include "platform/gl_window.h"
#include "shell/ogl_color.h"
#include "shell/ogl_draw.h"
#include "shell/ogl_start.h"
#include "shell/tex_scale.h"
#include "shell/tman.h"
#include "tests/support/panel/panel_recorder.h"

namespace {

constexpr int kPpSlots = 300;
std::string pp_tree;

// Layer 0 of every slot a 32 x 32 button face taken as two frames, layer 3 the tail-number
// lettering taken as the digit font. False when an image is missing.
bool pp_fixture() {
  APP_set_paths(pp_tree);
  tman = tman_class();
  tex_hash.clear();
  MACIBM_probe_gl();
  MACIBM_gl_fixed_state();
  MACIBM_resolve_gl_procs();
  MACIBM_map_screen(1024, 768);
  OGL_set_fixed_colors();
  r_manual_lighting = g_manual_lighting = b_manual_lighting = 1.0f;
  ren.current_alpha = 1.0f;
  ren.num_tex_units = 2;
  const std::string strip = ins_path[1];
  const std::string font = INS_layer_path(ins_path[0], 3);
  for (int n = 0; n < kPpSlots; ++n) {
    if (!tman.load_texture(0, LOAD_TEXTURE, INS_layer_ref(0, n), FILTER_RGBA, strip)) return false;
    if (!tman.load_texture(0, LOAD_TEXTURE, INS_layer_ref(3, n), FILTER_RGBA, font)) return false;
  }
  OGL_viewport(OGL_PASS_2D, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1.0f);
  return true;
}

// One pass over the slots, as the panel loop makes each current.
void pp_pass(float value) {
  for (int n = 0; n < kPpSlots; ++n) {
    ins_index = n;
    ins_type = 306;
    ins_size = 1.0f;
    for (int L : {0, 3}) {
      const int ref = INS_layer_ref(L, n);
      tex_dx_vis[L] = tman.tex_dx_vis(ref);
      tex_dy_vis[L] = tman.tex_dy_vis(ref);
      tex_dx_tot[L] = tman.tex_dx_tot(ref);
      tex_dy_tot[L] = tman.tex_dy_tot(ref);
    }
    mnw.win_x = 25.0f + 50.0f * static_cast<float>(n % 20);
    mnw.win_y = 25.0f + 50.0f * static_cast<float>(n / 20);
    plot_ins_overlay(0, 0, 0, n & 1, 2, 1, 0, 0);
    NUM_plot_readout(-20, -18, value + static_cast<float>(n), 5, 1, 1);
  }
}

void BM_panel_core(benchmark::State& state) {
  if (!PLAT_gl_open(1024, 768, true)) {
    state.SkipWithError(PLAT_gl_error_text());
    return;
  }
  if (!pp_fixture()) {
    state.SkipWithError("an instrument image did not load: build the default tree first");
    return;
  }
  float value = 0.0f;
  for (auto _ : state) {
    pp_pass(value);
    value += 0.1f;
    glFinish();  // the rasteriser's work belongs to the pass
  }
}
BENCHMARK(BM_panel_core)->Unit(benchmark::kMicrosecond);

void BM_panel_core_recorded(benchmark::State& state) {
  if (!PLAT_gl_open(1024, 768, true)) {
    state.SkipWithError(PLAT_gl_error_text());
    return;
  }
  if (!pp_fixture()) {
    state.SkipWithError("an instrument image did not load: build the default tree first");
    return;
  }
  panel_recorder_class rec;
  float value = 0.0f;
  for (auto _ : state) {
    rec.clear();
    pp_pass(value);
    value += 0.1f;
  }
}
BENCHMARK(BM_panel_core_recorded)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  pp_tree = BENCH_tree_folder(argv[0]);
  if (pp_tree.empty()) return 1;
  // Mesa's software rasteriser reads this when the context is made.
  setenv("LP_NUM_THREADS", "2", 0);
  return BENCH_run_with_gl(argc, argv);
}
