// The aircraft editor's panel editor, one frame of window 602 with all 300 slots filled, at
// 1024 x 768 (ceiling 2 ms, the panel pass figure): the background, every instrument's art at
// rest, the palette with its folder listing. `BM_panel_editor_frame` draws an idle frame;
// `BM_panel_editor_drag` a frame of a drag with snap guides rebuilt from the 299 still ones.
// Needs a GL context and the generated tree: run headless with SDL_VIDEODRIVER=offscreen
// (CORVESSA_TREE names another tree).
#include <GL/gl.h>
#include <benchmark/benchmark.h>

#include "bench/support/bench_support.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "aircraft/files/acf_io.h"
#include "apps/hullcraft/default_layouts.h"
#include "apps/hullcraft/hullcraft_app.h"
#include "apps/hullcraft/hullcraft_docs.h"
#include "apps/hullcraft/panel_palette.h"
#include "apps/hullcraft/pln_panel.h"
#include "apps/hullcraft/stg_struct.h"
#include "core/acf_struct.h"
#include "core/app_paths.h"
#include "core/hl_types.h"
#include "core/ins_tables.h"
#include "core/mnw_struct.h"
#include "core/program.h"
#include "core/records_reset.h"
#include "core/ren_struct.h"
#include "core/tex_refs.h"
#include "platform/gl_window.h"
#include "shell/ogl_color.h"
#include "shell/ogl_draw.h"
#include "shell/ogl_start.h"
#include "shell/tex_scale.h"
#include "shell/tman.h"

namespace {

std::string pe_tree;

// The trainer with its 93 default instruments repeated into all 300 slots, their art and the
// panel background loaded, window 602 open. False when something did not load.
bool pe_fixture() {
  app_program = PROG_HULLCRAFT;
  APP_set_paths(pe_tree);
  BENCH_restart_drawing();
  ren.current_alpha = 1.0f;
  HULLCRAFT_bind_all();
  clear_acf(0);
  const std::string path = app_path + "Aircraft/General Aviation/Trainer/Trainer.acf";
  std::strncpy(veh[0].path, path.c_str(), sizeof(veh[0].path) - 1);
  if (!IO_acf(0, 0, 0)) return false;
  set_base_panel(0);
  int count = 0;
  const hc_layout_row_struct* rows = HC_default_layout(0, &count);
  for (int s = 0; s < ACF_PANEL_INS; ++s) {
    const hc_layout_row_struct& r = rows[s % count];
    veh[0].ins_type[s] = r.type;
    veh[0].ins_size[s] = 1.0f;
    veh[0].ins_x[s] = r.x + static_cast<float>(s / count) * 3.0f;
    veh[0].ins_y[s] = r.y;
  }
  for (int i = 0; i < count; ++i)
    if (!tman.load_texture(0, LOAD_TEXTURE, TEX_REF_HULLCRAFT_STD_ART_FIRST + rows[i].type, FILTER_RGBA,
                           ins_path[static_cast<size_t>(rows[i].type)]))
      return false;
  std::memset(static_cast<void*>(&stg), 0, sizeof(stg));
  stg.show_panel = stg.show_editor = 1;
  stg.interface_x = 512.0f;
  stg.interface_y = 384.0f;
  mnw.top_win = HC_WIN_PANEL;
  mnw.win_x = mnw.win_y = 0.0f;
  mnw.win_dx = 1024.0f;
  mnw.win_dy = 768.0f;
  mnw.menu_up = -1;
  PANEL_reset_state();
  PAL_reset_state();
  OGL_viewport(OGL_PASS_2D, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1.0f);
  return tman.tex_dy_vis(TEX_REF_EDITOR_PANEL) > 0.0f;
}

void pe_frame() {
  glClear(GL_COLOR_BUFFER_BIT);
  PANEL_update();
  glFinish();  // the rasteriser's work belongs to the frame
}

void BM_panel_editor_frame(benchmark::State& state) {
  if (!PLAT_gl_open(1024, 768, true)) {
    state.SkipWithError(PLAT_gl_error_text());
    return;
  }
  if (!pe_fixture()) {
    state.SkipWithError("the trainer or its art did not load: build the default tree first");
    return;
  }
  mnw.mx = 10.0f;
  mnw.my = 10.0f;
  // The frame clears and fills the window; its art is blended over the panel background.
  BENCH_gl_timed(state, BENCH_blended_fill(1024), pe_frame);
}
BENCHMARK(BM_panel_editor_frame)->Unit(benchmark::kMicrosecond);

void BM_panel_editor_drag(benchmark::State& state) {
  if (!PLAT_gl_open(1024, 768, true)) {
    state.SkipWithError(PLAT_gl_error_text());
    return;
  }
  if (!pe_fixture()) {
    state.SkipWithError("the trainer or its art did not load: build the default tree first");
    return;
  }
  glo_ins_sel = {0};
  sel_dragging = 1;
  sel_x = sel_y = 200.0f;
  mnw.now_dragging = 1;
  float step = 0.0f;
  BENCH_gl_timed(state, BENCH_blended_fill(1024), [&step] {
    mnw.mx = 200.0f + step;
    mnw.my = 200.0f;
    step = step > 300.0f ? 0.0f : step + 1.0f;
    pe_frame();
  });
  mnw.now_dragging = 0;
  sel_dragging = 0;
}
BENCHMARK(BM_panel_editor_drag)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  pe_tree = BENCH_tree_folder(argv[0]);
  if (pe_tree.empty()) return 1;
  // Mesa's software rasteriser reads this when the context is made.
  setenv("LP_NUM_THREADS", "2", 0);
  return BENCH_run_with_gl(argc, argv);
}
