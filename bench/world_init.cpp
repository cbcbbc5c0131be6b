// The simulator's whole world-rendering start-up over the generated tree at texture resolution 3:
// the package scan, the start-up values and the main preferences (none in the generated tree), the
// plain GL state, all 305 world textures and the 297 airport objects. Needs a GL context and the
// generated tree: run headless with SDL_VIDEODRIVER=offscreen (CORVESSA_TREE names another tree).
// Ceiling 1.0 s, aim 0.5 s: from the window to the trainer on the runway the start has about two
// seconds.
#include <benchmark/benchmark.h>

#include "bench/support/bench_support.h"

#include <set>
#include <string>

#include "core/app_paths.h"
#include "core/hl_types.h"
#include "core/mnw_struct.h"
#include "core/obj_model_struct.h"
#include "core/program.h"
#include "scenery/draw/obj_read.h"
#include "scenery/draw/world_init.h"
#include "scenery/draw/world_tex_table.h"
#include "scenery/formats/scenery_res.h"
#include "shell/program_hooks.h"
#include "shell/tman.h"
#include "sim/prefs_sim.h"

namespace {

std::string world_init_tree;

void BM_world_init(benchmark::State& state) {
  APP_set_paths(world_init_tree);
  app_program = PROG_AVIORNA;
  mnw.tex_res = 3;
  tman = tman_class();
  tex_hash.clear();
  program_hooks_struct hooks;
  hooks.handle_prefs = handle_prefs;
  MACIBM_set_program_hooks(hooks);
  scn_obj_hooks_struct h;
  h.build_obs = build_obs;
  h.build_obs_lib = build_obs_lib;
  SCN_set_obj_hooks(h);
  for (auto _ : state) {
    init_world_rendering();
    state.PauseTiming();
    // The next round loads everything afresh.
    std::set<int> refs;
    for (const vec_mod_struct& m : vec_mod)
      for (int ref : {m.tex_ref_1, m.tex_ref_2})
        if (ref > 0 && ref != TMAN_BLANK_REF) refs.insert(ref);
    for (const world_tex_row_struct& row : WORLD_tex_table())
      if (tman.tex_dx_vis(row.ref) > 0) refs.insert(row.ref);
    for (int ref : refs) tman.unload_texture(ref);
    vec_mod.clear();
    vec_mod_index.clear();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_world_init)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  world_init_tree = BENCH_tree_folder(argv[0]);
  if (world_init_tree.empty()) return 1;
  return BENCH_run_with_gl(argc, argv);
}
