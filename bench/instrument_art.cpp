// The aircraft editor's start-up art: the base image of every instrument type read from the
// generated tree and made a GL texture through the texture manager, as each start of the editor
// does once. Needs a GL context and the generated tree: run headless with
// SDL_VIDEODRIVER=offscreen (CORVESSA_TREE names another tree).
#include <benchmark/benchmark.h>

#include "bench/support/bench_support.h"

#include <string>

#include "core/app_paths.h"
#include "core/hl_types.h"
#include "core/ins_tables.h"
#include "core/tex_refs.h"
#include "shell/tex_scale.h"
#include "shell/tman.h"

namespace {

// The refs the editor keeps its instrument art in.

std::string ins_art_tree;

void BM_load_every_instrument_image(benchmark::State& state) {
  APP_set_paths(ins_art_tree);
  tman = tman_class();
  tex_hash.clear();
  for (auto _ : state) {
    int loaded = 0;
    for (int t = 0; t < INS_TYPE_COUNT; ++t)
      loaded += tman.load_texture(0, LOAD_TEXTURE, TEX_REF_HULLCRAFT_STD_ART_FIRST + t, FILTER_RGBA,
                                  ins_path[t])
                    ? 1
                    : 0;
    state.PauseTiming();
    if (loaded != INS_TYPE_COUNT) {
      state.SkipWithError("an instrument image did not load: build the default tree first");
      break;
    }
    for (int t = 0; t < INS_TYPE_COUNT; ++t)
      tman.unload_texture(TEX_REF_HULLCRAFT_STD_ART_FIRST + t);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_load_every_instrument_image)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  ins_art_tree = BENCH_tree_folder(argv[0]);
  if (ins_art_tree.empty()) return 1;
  return BENCH_run_with_gl(argc, argv);
}
