// Shared set-up of the panel benchmarks: the hidden 1024 x 768 window on two rasteriser threads,
// and the drawing code started on it as the panel pass finds it, with the benchmark's own images
// loaded into a fresh texture manager.
#pragma once
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <initializer_list>
#include <string>

#include "bench/support/bench_support.h"
#include "core/hl_types.h"
#include "core/ins_tables.h"
#include "core/ren_struct.h"
#include "core/tex_refs.h"
#include "panel/art_contract.h"
#include "platform/gl_window.h"
#include "shell/ogl_color.h"
#include "shell/ogl_draw.h"
#include "shell/ogl_start.h"
#include "shell/tex_scale.h"
#include "shell/tman.h"

// The drawing code started on the current context: a fresh texture manager, the driver's findings,
// the fixed GL state and entry points, the 1024 x 768 screen, the fixed palette in full light.
// Then `load` (false when an image it needs did not load) and, when it succeeded, the 2-D pass.
template <class Load>
bool BENCH_panel_fixture(Load load) {
  BENCH_restart_drawing();
  r_manual_lighting = g_manual_lighting = b_manual_lighting = 1.0f;
  ren.current_alpha = 1.0f;
  ren.num_tex_units = 2;
  if (!load()) return false;
  OGL_viewport(OGL_PASS_2D, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1.0f);
  return true;
}

// Loads the generated art of types[n] (every layer it has) into slot n's layer textures, for n in
// 0..count-1. False when an image did not load.
inline bool BENCH_panel_load_art(const int* types, int count) {
  for (int n = 0; n < count; ++n) {
    const int type = types[n];
    for (int L = 0; L < 4; ++L) {
      if (INS_art(type).layer[L].kind == ART_NONE) continue;
      const std::string path = INS_layer_path(ins_path[type], L);
      if (!tman.load_texture(0, LOAD_TEXTURE, INS_layer_ref(L, n), FILTER_RGBA, path)) return false;
    }
  }
  return true;
}

// Makes slot n of type `type` current at full size as the panel loop does: its layers' visible
// and total texture sizes read from the slot's textures (all four unless `layers` names fewer).
inline void BENCH_panel_slot(int n, int type, std::initializer_list<int> layers = {0, 1, 2, 3}) {
  ins_index = n;
  ins_type = type;
  ins_size = 1.0f;
  for (int L : layers) {
    const int ref = INS_layer_ref(L, n);
    tex_dx_vis[L] = tman.tex_dx_vis(ref);
    tex_dy_vis[L] = tman.tex_dy_vis(ref);
    tex_dx_tot[L] = tman.tex_dx_tot(ref);
    tex_dy_tot[L] = tman.tex_dy_tot(ref);
  }
}

// Opens the window, then runs `fixture` (false when something it reads is missing). False, with
// the benchmark skipped and the reason given (`missing` for the fixture), when either fails.
template <class Fixture>
bool BENCH_panel_open(benchmark::State& state, Fixture fixture, const char* missing) {
  if (!PLAT_gl_open(1024, 768, true)) {
    state.SkipWithError(PLAT_gl_error_text());
    return false;
  }
  if (!fixture()) {
    state.SkipWithError(missing);
    return false;
  }
  return true;
}

// A panel benchmark's main: `tree` the generated tree, the benchmarks run with GL on two
// rasteriser threads (unless LP_NUM_THREADS says otherwise).
inline int BENCH_panel_main(int argc, char** argv, std::string& tree) {
  tree = BENCH_tree_folder(argv[0]);
  if (tree.empty()) return 1;
  // Mesa's software rasteriser reads this when the context is made.
  setenv("LP_NUM_THREADS", "2", 0);
  return BENCH_run_with_gl(argc, argv);
}
