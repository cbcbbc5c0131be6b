// Shared set-up of the panel benchmarks: the hidden 1024 x 768 window on two rasteriser threads,
// and the drawing code started on it as the panel pass finds it, with the benchmark's own images
// loaded into a fresh texture manager.
#pragma once
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "bench/support/bench_support.h"
#include "core/hl_types.h"
#include "core/ren_struct.h"
#include "platform/gl_window.h"
#include "shell/ogl_color.h"
#include "shell/ogl_draw.h"
#include "shell/ogl_start.h"
#include "shell/tman.h"

// The drawing code started on the current context: a fresh texture manager, the driver's findings,
// the fixed GL state and entry points, the 1024 x 768 screen, the fixed palette in full light.
// Then `load` (false when an image it needs did not load) and, when it succeeded, the 2-D pass.
template <class Load>
bool BENCH_panel_fixture(Load load) {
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
  if (!load()) return false;
  OGL_viewport(OGL_PASS_2D, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1.0f);
  return true;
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
