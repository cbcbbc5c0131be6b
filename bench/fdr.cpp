// Flight-data-recorder files: reading a 6000-row file (about 4 MB) into the replay recording,
// without the aircraft load, as the recorder window does inside one frame; and one frame of that
// window with the file read, at its default scroll on a 1024 x 768 screen. The window frame needs
// a GL context: run headless with SDL_VIDEODRIVER=offscreen (LP_NUM_THREADS=1 for one
// rasteriser thread).
#include <benchmark/benchmark.h>

#include "bench/support/bench_support.h"

#include <GL/gl.h>

#include <cstdio>
#include <string>

#include "core/hl_types.h"
#include "core/mnw_struct.h"
#include "core/ren_struct.h"
#include "shell/ogl_color.h"
#include "shell/ogl_draw.h"
#include "shell/ogl_start.h"
#include "shell/tman.h"
#include "sim/windows/fdr_apply.h"
#include "sim/windows/fdr_file.h"
#include "sim/windows/manage_fdr.h"
#include "tests/fuzz/snapshot_setup.h"

namespace {

// 6000 rows of a flight's worth of numbers, about 700 bytes a row.
std::string bench_fdr_bytes() {
  std::string out = "I\r\n1\r\nACFT Aircraft/General Aviation/Trainer/Trainer.acf\r\nTIME 10:00:00\r\n";
  char cell[32];
  for (int r = 0; r < FDR_ROWS_MAX; ++r) {
    out += "DATA ";
    for (int k = 0; k < FDR_COLUMNS; ++k) {
      const double v = k == 2 ? -117.2 + r * 1e-5 : k == 3 ? 34.1 + r * 1e-5 : r * 0.25 + k * 1.375;
      std::snprintf(cell, sizeof cell, k ? ",%.6f" : "%.6f", v);
      out += cell;
    }
    out += "\r\n";
  }
  return out;
}

void BM_fdr_read(benchmark::State& state) {
  FUZZ_snapshot_setup();
  const std::string bytes = bench_fdr_bytes();
  for (auto _ : state) {
    fdr_file_struct f;
    FDR_parse(bytes, &f);
    FDR_apply(f, "bench.fdr", 0);
    benchmark::DoNotOptimize(fdr.f_max);
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes.size()));
}
BENCHMARK(BM_fdr_read)->Unit(benchmark::kMillisecond);

void BM_fdr_window(benchmark::State& state) {
  FUZZ_snapshot_setup();
  fdr_file_struct f;
  FDR_parse(bench_fdr_bytes(), &f);
  FDR_apply(f, "bench.fdr", 0);
  MACIBM_map_screen(1024, 768);
  OGL_set_fixed_colors();
  r_manual_lighting = g_manual_lighting = b_manual_lighting = 1.0f;
  ren.current_alpha = 1.0f;
  mnw.win_x = mnw.win_y = 0.0f;
  mnw.win_dx = 1024.0f;
  mnw.win_dy = 768.0f;
  mnw.top_win = 13;
  mnw.menu_up = -1;
  mnw.mx = mnw.my = -100.0f;
  fdr_x_os = 0.0f;
  fdr_f_cen = 0;
  BENCH_gl_timed(state, BENCH_blended_fill(256), [&] {
    OGL_viewport(OGL_PASS_2D, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1);
    manage_fdr();
  });
}
BENCHMARK(BM_fdr_window)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return BENCH_run_with_gl(argc, argv); }
