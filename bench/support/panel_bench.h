// Shared set-up of the panel benchmarks: the hidden 1024 x 768 window on two rasteriser threads,
// and the drawing code started on it as the panel pass finds it, with the benchmark's own images
// loaded into a fresh texture manager.
#pragma once
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <initializer_list>
#include <string>
#include <vector>

#include "bench/support/bench_support.h"
#include "core/hl_types.h"
#include "core/ins_tables.h"
#include "core/ren_struct.h"
#include "core/tex_refs.h"
#include "panel/panel_gl.h"
#include "panel/art_contract.h"
#include "platform/gl_window.h"
#include "shell/ogl_color.h"
#include "shell/ogl_draw.h"
#include "shell/ogl_start.h"
#include "shell/tex_scale.h"
#include "shell/tman.h"
#include "tests/support/panel/panel_recorder.h"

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

// The pixels a panel pass fills: every 2-D primitive it draws, recorded and scan-converted as the
// rasteriser covers it (the whole of each quad, its transparent texels too, within its scissor
// box; a line one pixel wide), joined with the pixels the pass changes in GL (what it draws
// outside the record, a 3-D view's terrain). Needs the recorder linked (cv_test_panel).
template <class Pass>
bench_region_struct BENCH_panel_region(Pass pass) {
  std::vector<unsigned char> mask(1024 * 768, 0);
  {
    panel_recorder_class rec;
    pass();
    std::vector<float> xy;
    for (const panel_prim_struct& p : rec.prims()) {
      if (p.three_d) continue;
      float x0 = 0.0f, y0 = 0.0f, x1 = 1024.0f, y1 = 768.0f;
      if (p.scissored) {
        x0 = p.scissor[0], y0 = p.scissor[1];
        x1 = x0 + p.scissor[2], y1 = y0 + p.scissor[3];
      }
      const std::vector<panel_vertex_struct>& v = p.v;
      const int n = static_cast<int>(v.size());
      auto poly = [&](std::initializer_list<int> idx) {
        xy.clear();
        for (int i : idx) xy.push_back(v[static_cast<size_t>(i)].x), xy.push_back(v[static_cast<size_t>(i)].y);
        BENCH_mark_polygon(mask, xy.data(), static_cast<int>(idx.size()), x0, y0, x1, y1);
      };
      auto line = [&](int a, int b) {
        const float dx = v[static_cast<size_t>(b)].x - v[static_cast<size_t>(a)].x;
        const float dy = v[static_cast<size_t>(b)].y - v[static_cast<size_t>(a)].y;
        const float len = std::max(1e-3f, std::sqrt(dx * dx + dy * dy));
        const float ox = -dy / len * 0.5f, oy = dx / len * 0.5f;
        const float q[8] = {v[static_cast<size_t>(a)].x + ox, v[static_cast<size_t>(a)].y + oy,
                            v[static_cast<size_t>(b)].x + ox, v[static_cast<size_t>(b)].y + oy,
                            v[static_cast<size_t>(b)].x - ox, v[static_cast<size_t>(b)].y - oy,
                            v[static_cast<size_t>(a)].x - ox, v[static_cast<size_t>(a)].y - oy};
        BENCH_mark_polygon(mask, q, 4, x0, y0, x1, y1);
      };
      switch (p.mode) {
        case PANEL_GL_QUADS:
          for (int i = 0; i + 3 < n; i += 4) poly({i, i + 1, i + 2, i + 3});
          break;
        case PANEL_GL_TRIANGLES:
          for (int i = 0; i + 2 < n; i += 3) poly({i, i + 1, i + 2});
          break;
        case PANEL_GL_TRIANGLE_STRIP:
          for (int i = 0; i + 2 < n; ++i) poly({i, i + 1, i + 2});
          break;
        case PANEL_GL_QUAD_STRIP:
          for (int i = 0; i + 3 < n; i += 2) poly({i, i + 1, i + 3, i + 2});
          break;
        case PANEL_GL_TRIANGLE_FAN:
        case PANEL_GL_POLYGON:
          for (int i = 1; i + 1 < n; ++i) poly({0, i, i + 1});
          break;
        case PANEL_GL_LINES:
          for (int i = 0; i + 1 < n; i += 2) line(i, i + 1);
          break;
        case PANEL_GL_LINE_STRIP:
        case PANEL_GL_LINE_LOOP:
          for (int i = 0; i + 1 < n; ++i) line(i, i + 1);
          if (p.mode == PANEL_GL_LINE_LOOP && n > 2) line(n - 1, 0);
          break;
        default:
          break;
      }
    }
  }
  BENCH_mark_region(mask, BENCH_drawn_region([&] {
    pass();
    BENCH_gl_finish();
  }));
  return BENCH_mask_region(mask);
}

// Judges a panel case whose timed loop started at `t0` by the pixels BENCH_panel_region finds.
template <class Pass>
void BENCH_judge_panel(benchmark::State& state, std::chrono::steady_clock::time_point t0,
                       const bench_fill_state_struct& fill, Pass pass) {
  const double wall = BENCH_wall_ms_since(state, t0);
  const bench_region_struct region = BENCH_panel_region(pass);
  BENCH_count_layers(state, [&] { pass(); }, region.pixels());
  BENCH_judge(state, wall, BENCH_fill_floor_ms(region, fill, BENCH_FLOOR_FILLS), region.pixels());
}

// BENCH_gl_timed for a panel pass: judged by the pixels BENCH_panel_region finds.
template <class Pass>
void BENCH_panel_timed(benchmark::State& state, const bench_fill_state_struct& fill, Pass pass) {
  const auto t0 = std::chrono::steady_clock::now();
  for (auto _ : state) {
    pass();
    BENCH_gl_finish();
  }
  BENCH_judge_panel(state, t0, fill, pass);
}
