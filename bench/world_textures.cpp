// The simulator's start-up world art: steps 5 to 12 of the world-rendering start-up over the
// generated tree at texture resolution 3 (PNG decoding, scaling, mipmaps, upload of all 305
// references). Needs a GL context and the generated tree: run headless with
// SDL_VIDEODRIVER=offscreen (CORVESSA_TREE names another tree). Ceiling 800 ms, aim 400 ms.
#include <benchmark/benchmark.h>

#include "bench/support/bench_support.h"

#include <string>

#include "core/app_paths.h"
#include "core/hl_types.h"
#include "core/mnw_struct.h"
#include "core/program.h"
#include "scenery/draw/world_tex_table.h"
#include "shell/tman.h"

namespace {

std::string world_art_tree;

void BM_world_texture_steps(benchmark::State& state) {
  APP_set_paths(world_art_tree);
  app_program = PROG_AVIORNA;
  mnw.tex_res = 3;
  tman = tman_class();
  tex_hash.clear();
  for (auto _ : state) {
    for (int step = WTEX_FIRST_STEP; step <= WTEX_LAST_STEP; ++step) WORLD_load_texture_step(step);
    state.PauseTiming();
    for (const world_tex_row_struct& row : WORLD_tex_table())
      if (tman.tex_dx_vis(row.ref) > 0) tman.unload_texture(row.ref);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_world_texture_steps)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  world_art_tree = BENCH_tree_folder(argv[0]);
  if (world_art_tree.empty()) return 1;
  return BENCH_run_with_gl(argc, argv);
}
