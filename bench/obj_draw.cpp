// Objects drawn as a scenery layer draws them: 2,000 instances of a 12-quad textured object
// through plot_obj_inloop with the state set and the textures bound once, unlit and lit (night
// texture added on the second unit), and one object of 50 lights through the per-frame pass,
// under Mesa's software rasteriser in a 1024 x 768 window. Target: the 2,000 instances under
// 4 ms of the frame's 16.7 ms.
#include <benchmark/benchmark.h>

#include <GL/gl.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "bench/support/bench_support.h"
#include "core/hl_types.h"
#include "core/obj_model_struct.h"
#include "core/ren_struct.h"
#include "core/skyc.h"
#include "platform/gl_window.h"
#include "scenery/draw/obj_draw.h"
#include "scenery/draw/obj_read.h"
#include "shell/ogl_setstate.h"
#include "shell/tman.h"
#include "tests/support/obj/obj_writer.h"

namespace {

constexpr int kInstances = 2000;
int g_box = -1, g_lights = -1;
int g_tex = 0;

// A model from text, with its lists recorded as the loader records them.
int compiled(const std::string& text) {
  const int M = OBJ_read_bytes(text.data(), text.size(), "bench:" + std::to_string(vec_mod.size()), 1.0f);
  vec_mod[M].tex_ref_1 = g_tex;
  vec_mod[M].tex_ref_2 = g_tex;
  for (int L = 0; L < static_cast<int>(vec_mod[M].vec_lod.size()); ++L) {
    plot_obj(M, L, 0, 0, 0, 0, 0, 0, 0, 0);
    plot_obj(M, L, 0, 0, 0, 0, 0, 0, 1, 0);
  }
  OBJ_cut_to_per_frame(M);
  return M;
}

void view() {
  glViewport(0, 0, 1024, 768);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glFrustum(-1.0, 1.0, -0.75, 0.75, 1.0, 5000.0);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void BM_obj_inloop_2000(benchmark::State& state) {
  const int lit = static_cast<int>(state.range(0));
  view();
  for (auto _ : state) {
    OGL_setstate(0, lit + 1, 2, 7, 8, 10);
    tman.bind_ref(g_tex, 0, 0);
    if (lit) tman.bind_ref(g_tex, 1, 1);
    for (int i = 0; i < kInstances; ++i) {
      const float x = static_cast<float>(i % 50) * 12.0f - 300.0f;
      const float z = -50.0f - static_cast<float>(i / 50) * 12.0f;
      plot_obj_inloop(g_box, 0, x, -10.0f, z, static_cast<float>(i), 0, 0, lit);
    }
    glFinish();
  }
}
BENCHMARK(BM_obj_inloop_2000)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_obj_50_lights(benchmark::State& state) {
  view();
  skyc.lite_rat_on_priv = 1.0f;
  for (auto _ : state) {
    plot_obj(g_lights, 0, 0, 0, -100.0f, 0, 0, 0, 1, 1);
    glFinish();
  }
}
BENCHMARK(BM_obj_50_lights)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  if (!BENCH_open_scene(argv[0])) return 1;
  for (int i = 0; i < 10000; ++i) randrat[i] = static_cast<float>(i) * 0.0001f;
  ren.FOV = 60.0f;
  const std::string tree = BENCH_tree_folder(argv[0]);
  if (!tree.empty())
    g_tex = tman.load_texture(0, -100, 1844, -114,
                              tree + "Resources/default scenery/Corvessa Default/lamp_post.png");
  g_box = compiled(OBJW_write_700(OBJW_box_object(12, 2.0f)));
  objw_desc_struct lights;
  for (int i = 0; i < 50; ++i)
    lights.cmds.push_back(OBJW_light(static_cast<float>(i % 10) - 5.0f, static_cast<float>(i / 10), 0.0f,
                                     10.0f, 9.0f, 8.0f));
  g_lights = compiled(OBJW_write_700(lights));
  const int rc = BENCH_run(argc, argv);
  PLAT_gl_close();
  return rc;
}
