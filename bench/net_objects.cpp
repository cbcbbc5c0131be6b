// Network-placed objects: all 200 slots named and moving, advanced and drawn by one world pass's
// NET_plot_objects under Mesa's software rasteriser in a 1024 x 768 window, with a 12-quad
// textured model (the size of a small vehicle or marker). The figure is the objects' share of a
// world frame at KSBD (bench_world_frame, ceiling 16.7 ms for the whole frame).
#include <benchmark/benchmark.h>

#include <GL/gl.h>

#include <cmath>
#include <string>

#include "bench/support/bench_support.h"
#include "core/hl_types.h"
#include "core/mnw_struct.h"
#include "core/obj_model_struct.h"
#include "core/ren_struct.h"
#include "core/skyc.h"
#include "io/net_objects.h"
#include "platform/gl_window.h"
#include "scenery/draw/obj_draw.h"
#include "scenery/draw/obj_read.h"
#include "shell/tman.h"
#include "tests/support/obj/obj_writer.h"

namespace {

int g_model = -1;

float no_ground(float, float, int) { return -10.0f; }

void BM_net_objects_200(benchmark::State& state) {
  glViewport(0, 0, 1024, 768);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glFrustum(-1.0, 1.0, -0.75, 0.75, 1.0, 5000.0);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  net_objects_calls_struct calls;
  calls.terrain_y = no_ground;
  NET_set_objects_calls(calls);
  NET_objects_clear();
  for (int i = 0; i < NET_OBJ_MAX; ++i) {
    obj7_struct& o = arr_obj7[i];
    o.inited = o.named = 1;
    o.M = g_model;
    o.x = static_cast<float>(i % 20) * 12.0f - 120.0f;
    o.y = -10.0f;
    o.z = -50.0f - static_cast<float>(i / 20) * 12.0f;
    o.vx = 5.0f;
    o.R = 10.0f;
    o.q[0] = 1.0f;
    o.on_ground = i % 2;
  }
  mnw.prd_FM = 1.0f / 60.0f;
  mnw.paused = 0;
  mnw.puff10 = 0;
  BENCH_gl_timed(state, BENCH_ground_fill(256), [&] {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    NET_plot_objects(true);
  });
  state.SetItemsProcessed(state.iterations() * NET_OBJ_MAX);
}
BENCHMARK(BM_net_objects_200)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (!BENCH_open_scene(argv[0])) return 1;
  for (int i = 0; i < 10000; ++i) randrat[i] = static_cast<float>(i) * 0.0001f;
  ren.FOV = 60.0f;
  const std::string text = OBJW_write_700(OBJW_box_object(12, 2.0f));
  g_model = OBJ_read_bytes(text.data(), text.size(), "bench:net_object", 1.0f);
  const std::string tree = BENCH_tree_folder(argv[0]);
  int tex = 0;
  if (!tree.empty())
    tex = tman.load_texture(0, -100, 1844, -114,
                            tree + "Resources/default scenery/Corvessa Default/lamp_post.png");
  vec_mod[g_model].tex_ref_1 = vec_mod[g_model].tex_ref_2 = tex;
  for (int L = 0; L < static_cast<int>(vec_mod[g_model].vec_lod.size()); ++L) {
    plot_obj(g_model, L, 0, 0, 0, 0, 0, 0, 0, 0);
    plot_obj(g_model, L, 0, 0, 0, 0, 0, 0, 1, 0);
  }
  OBJ_cut_to_per_frame(g_model);
  const int rc = BENCH_run(argc, argv);
  PLAT_gl_close();
  return rc;
}
