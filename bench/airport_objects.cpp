// The world-rendering start-up's airport objects: all 297 loaded through the scenery library of
// the generated default package (library lookups, the object reads, the shared textures loaded
// once, the day and night display lists compiled). Needs a GL context and the generated tree: run
// headless with SDL_VIDEODRIVER=offscreen (CORVESSA_TREE names another tree). Ceiling 200 ms,
// aim 80 ms.
#include <benchmark/benchmark.h>

#include "bench/support/bench_support.h"

#include <set>
#include <string>

#include "core/app_paths.h"
#include "core/hl_types.h"
#include "core/obj_model_struct.h"
#include "core/program.h"
#include "scenery/draw/obj_read.h"
#include "scenery/draw/world_objects.h"
#include "scenery/formats/io_locate.h"
#include "scenery/formats/scenery_res.h"
#include "shell/tman.h"

namespace {

std::string airport_tree;

void BM_airport_objects(benchmark::State& state) {
  APP_set_paths(airport_tree);
  app_program = PROG_AVIORNA;
  tman = tman_class();
  tex_hash.clear();
  scn_obj_hooks_struct h;
  h.build_obs = build_obs;
  h.build_obs_lib = build_obs_lib;
  SCN_set_obj_hooks(h);
  ZAD_ScanSceneryFolder();
  for (auto _ : state) {
    WORLD_load_airport_objects();
    state.PauseTiming();
    // The next round loads everything afresh.
    std::set<int> refs;
    for (const vec_mod_struct& m : vec_mod)
      for (int ref : {m.tex_ref_1, m.tex_ref_2})
        if (ref > 0 && ref != TMAN_BLANK_REF) refs.insert(ref);
    for (int ref : refs) tman.unload_texture(ref);
    vec_mod.clear();
    vec_mod_index.clear();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_airport_objects)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  airport_tree = BENCH_tree_folder(argv[0]);
  if (airport_tree.empty()) return 1;
  return BENCH_run_with_gl(argc, argv);
}
