// Objects drawn as a scenery layer draws them: 2,000 instances of a 12-quad textured object
// through plot_obj_inloop with the state set and the textures bound once, in one object run as
// the layer's loop opens, unlit and lit (night texture added on the second unit); the same without
// the run (each object replaying its list's opening state); the floor under them, the same
// 24,000 quads placed once in one vertex buffer and drawn in one call with the same state (the
// least the rasteriser can do for these pixels); and one object of 50 lights through the
// per-frame pass, under Mesa's software rasteriser in a 1024 x 768 window. Target: the 2,000
// instances under 4 ms of the frame's 16.7 ms, or twice the floor where that is above it.
#include <benchmark/benchmark.h>

#include <GL/gl.h>

#include <cmath>
#include <cstddef>
#include <cstdio>
#include <string>
#include <vector>

#include "bench/support/bench_support.h"
#include "core/hl_types.h"
#include "core/obj_model_struct.h"
#include "core/ren_struct.h"
#include "core/skyc.h"
#include "platform/gl_window.h"
#include "scenery/draw/obj_draw.h"
#include "scenery/draw/obj_read.h"
#include "scenery/draw/obj_vocab.h"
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

// Instance i's place and heading.
float inst_x(int i) { return static_cast<float>(i % 50) * 12.0f - 300.0f; }
float inst_z(int i) { return -50.0f - static_cast<float>(i / 50) * 12.0f; }
constexpr float kInstY = -10.0f;

void draw_2000(int lit, bool run) {
  OGL_setstate(0, lit + 1, 2, 7, 8, 10);
  tman.bind_ref(g_tex, 0, 0);
  if (lit) tman.bind_ref(g_tex, 1, 1);
  if (run) OBJ_run_begin();
  for (int i = 0; i < kInstances; ++i)
    plot_obj_inloop(g_box, 0, inst_x(i), kInstY, inst_z(i), static_cast<float>(i), 0, 0, lit);
  if (run) OBJ_run_end();
  glFinish();
}

// The objects' state: their texture blended and alpha-tested, depth-tested and written.
bench_fill_state_struct obj_fill() {
  bench_fill_state_struct f;
  f.tex_side = 256;
  f.mipmaps = true;
  f.blend = true;
  return f;
}

void BM_obj_inloop_2000(benchmark::State& state) {
  const int lit = static_cast<int>(state.range(0));
  view();
  BENCH_gl_timed(state, obj_fill(), [lit] { draw_2000(lit, true); });
}
BENCHMARK(BM_obj_inloop_2000)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_obj_inloop_2000_no_run(benchmark::State& state) {
  const int lit = static_cast<int>(state.range(0));
  view();
  BENCH_gl_timed(state, obj_fill(), [lit] { draw_2000(lit, false); });
}
BENCHMARK(BM_obj_inloop_2000_no_run)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

using gen_buffers_fn = void (*)(GLsizei, GLuint*);
using bind_buffer_fn = void (*)(GLenum, GLuint);
using buffer_data_fn = void (*)(GLenum, std::ptrdiff_t, const void*, GLenum);
using delete_buffers_fn = void (*)(GLsizei, const GLuint*);
constexpr GLenum kArrayBuffer = 0x8892, kStaticDraw = 0x88E4;

void BM_obj_fill_floor(benchmark::State& state) {
  if (!glext::glGenBuffersARB || !glext::glBindBufferARB || !glext::glBufferDataARB) {
    state.SkipWithError("no vertex buffers");
    return;
  }
  // The model's textured vertices (all of its quads), placed as each instance's frame places
  // them: turned by the heading about the vertical, then moved to the instance.
  std::vector<float> placed;  // x y z s t
  std::vector<const float*> model;
  for (const vec_act_struct& a : vec_mod[g_box].vec_lod[0].vec_act_whole)
    if (a.act == OBJ_ACT_TEX_VRT) model.push_back(a.dat);
  for (int i = 0; i < kInstances; ++i) {
    const float r = static_cast<float>(i) * 0.017453292519943295f;
    const float c = std::cos(r), sn = std::sin(r);
    for (const float* d : model) {
      placed.push_back(inst_x(i) + c * d[0] - sn * d[2]);
      placed.push_back(kInstY + d[1]);
      placed.push_back(inst_z(i) + sn * d[0] + c * d[2]);
      placed.push_back(d[3]);
      placed.push_back(d[4]);
    }
  }
  GLuint vbo = 0;
  reinterpret_cast<gen_buffers_fn>(glext::glGenBuffersARB)(1, &vbo);
  reinterpret_cast<bind_buffer_fn>(glext::glBindBufferARB)(kArrayBuffer, vbo);
  reinterpret_cast<buffer_data_fn>(glext::glBufferDataARB)(
      kArrayBuffer, static_cast<std::ptrdiff_t>(placed.size() * sizeof(float)), placed.data(),
      kStaticDraw);
  view();
  const GLsizei vertices = static_cast<GLsizei>(placed.size() / 5);
  for (auto _ : state) {
    OGL_setstate(0, 1, 2, 7, 8, 10);
    tman.bind_ref(g_tex, 0, 0);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glVertexPointer(3, GL_FLOAT, 5 * sizeof(float), nullptr);
    glTexCoordPointer(2, GL_FLOAT, 5 * sizeof(float),
                      reinterpret_cast<const void*>(3 * sizeof(float)));
    glDrawArrays(GL_QUADS, 0, vertices);
    glDisableClientState(GL_VERTEX_ARRAY);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glFinish();
  }
  reinterpret_cast<bind_buffer_fn>(glext::glBindBufferARB)(kArrayBuffer, 0);
  reinterpret_cast<delete_buffers_fn>(glext::glDeleteBuffersARB)(1, &vbo);
}
BENCHMARK(BM_obj_fill_floor)->Unit(benchmark::kMillisecond);

void BM_obj_50_lights(benchmark::State& state) {
  view();
  skyc.lite_rat_on_priv = 1.0f;
  bench_fill_state_struct lights = BENCH_blended_fill(64);
  lights.depth_test = true;
  BENCH_gl_timed(state, lights, [] { plot_obj(g_lights, 0, 0, 0, -100.0f, 0, 0, 0, 1, 1); });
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
