// One frame of the data window's graph tab at 1024 x 768 with all five graph slots full (5 sets
// x 8 positions x 1800 samples of a sine sweep, 90 s of record), the cursor in the plot: the two
// scans of the record, the curves of the five-second window, the legends with the values under
// the cursor, the software rasteriser's work included. Run headless with
// SDL_VIDEODRIVER=offscreen; two rasteriser threads unless LP_NUM_THREADS says otherwise.
#include <benchmark/benchmark.h>

#include <GL/gl.h>

#include <cmath>
#include <cstdlib>

#include "atc/data_router.h"
#include "atc/graph_view.h"
#include "bench/support/bench_support.h"
#include "core/hl_thread.h"
#include "core/mnw_struct.h"
#include "platform/gl_window.h"
#include "shell/macibm_init.h"
#include "shell/ogl_draw.h"
#include "shell/ogl_start.h"
#include "shell/startwind.h"
#include "sim/stg_struct.h"
#include "sim/windows/windows.h"

namespace {

void BM_data_window_graph(benchmark::State& state) {
  if (!PLAT_gl_open(1024, 768, true)) {
    state.SkipWithError(PLAT_gl_error_text());
    return;
  }
  MACIBM_probe_gl();
  MACIBM_gl_fixed_state();
  MACIBM_resolve_gl_procs();
  MACIBM_map_screen(1024, 768);
  for (int j = 0; j < DATA_GRAPH_SAMPLES; ++j) {
    grf_time[j] = 0.05f * static_cast<float>(j);
    for (int s = 0; s < DATA_GRAPH_SLOTS; ++s)
      for (int k = 0; k < DATA_POSITIONS; ++k)
        grf_data[s][k][j] = (10.0f + 40.0f * s) * std::sin(0.01f * j * (k + 1));
  }
  cntr = DATA_GRAPH_SAMPLES - 1;
  for (int set : {3, 4, 16, 17, 18}) mnw.Bgraf[set] = 1;
  stg.datW_tab = 1;
  mnw.top_win = 3;
  mnw.win_dx = 1024.0f, mnw.win_dy = 762.0f;
  MACIBM_centre_window(mnw.win_dx, mnw.win_dy, &mnw.win_x, &mnw.win_y);
  mnw.menu_up = -1;
  mnw.entry_field = -1;
  mnw.mx = 500.0f, mnw.my = 400.0f;
  mnw.mouse_clicked = 0;
  mnw.prd_UI = 1.0f / 60.0f;
  grf_view.left_time = 40.0f;
  BENCH_gl_timed(state, BENCH_blended_fill(256), [&] {
    OGL_viewport(OGL_PASS_2D, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1);
    manage_dat();
  });
}
BENCHMARK(BM_data_window_graph)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // Mesa's software rasteriser reads this when the context is made.
  setenv("LP_NUM_THREADS", "2", 0);
  MACIBM_set_constants();
  THREAD_Init();
  return BENCH_run_with_gl(argc, argv);
}
