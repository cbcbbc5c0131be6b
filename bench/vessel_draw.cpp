// The vessels: the four builders compiled into display lists as the start-up does (ceiling 10 ms
// together), and the carrier in view at night, its list replayed with its 70 lights as sprites,
// 1024 x 768 under Mesa's software rasteriser (ceiling 1 ms). Reads the generated textures: the
// tree is CORVESSA_TREE, else the "Corvessa" folder beside the benchmark's own build folder.
#include <benchmark/benchmark.h>

#include <GL/gl.h>

#include <cstdio>
#include <string>

#include "bench/support/bench_support.h"
#include "core/app_paths.h"
#include "core/hl_types.h"
#include "core/ren_struct.h"
#include "core/skyc.h"
#include "platform/gl_window.h"
#include "render/vessels.h"
#include "scenery/draw/draw_settings.h"
#include "shell/ogl_setstate.h"
#include "shell/tman.h"

namespace {

int g_texlites = 1;

void BM_vessel_builders(benchmark::State& state) {
  for (auto _ : state) {
    void (*const builders[4])() = {build_a_carr, build_a_frig, build_a_opla, build_a_orig};
    GLuint lists[4];
    for (int v = 0; v < 4; ++v) {
      lists[v] = glGenLists(1);
      glNewList(lists[v], GL_COMPILE);
      builders[v]();
      glEndList();
    }
    glFinish();
    state.PauseTiming();
    for (GLuint l : lists) glDeleteLists(l, 1);
    tman.reset_bind();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_vessel_builders)->Unit(benchmark::kMicrosecond);

// The eye 400 m astern of the carrier and 60 m up, looking at it: the ship fills a good part of
// the view and the landing aid shows.
void BM_carrier_night(benchmark::State& state) {
  ren.DL_carr = int(glGenLists(1));
  glNewList(GLuint(ren.DL_carr), GL_COMPILE);
  build_a_carr();
  glEndList();
  tman.reset_bind();
  skyc.runway_lites_on_priv = 1;
  skyc.lite_rat_on_priv = 1.0f;
  glViewport(0, 0, 1024, 768);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glFrustum(-0.5, 0.5, -0.375, 0.375, 1.0, 20000.0);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glRotatef(8.0f, 1.0f, 0.0f, 0.0f);
  glTranslatef(0.0f, -60.0f, -400.0f);
  ren.view_xyz[0] = 0.0f, ren.view_xyz[1] = 60.0f, ren.view_xyz[2] = 400.0f;
  ren.final_psi = 0.0f, ren.final_the = -8.0f;
  const vessel_pose_struct pose{0.0f, 0.0f, 0.0f, 0.5f, 0.0f, -1.0f};
  const float eye[3] = {0.0f, 60.0f - VESSEL_VASI_EYE_RAISE, 400.0f};
  BENCH_gl_timed(state, BENCH_ground_fill(512), [&] {
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    draw_a_carr(pose, eye);
  });
  glDeleteLists(GLuint(ren.DL_carr), 1);
  ren.DL_carr = 0;
}
BENCHMARK(BM_carrier_night)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  if (!BENCH_open_scene(argv[0])) return 1;
  for (int i = 0; i < 10000; ++i) randrat[i] = static_cast<float>(i) * 0.0001f;
  BENCH_scene_lighting();
  draw_settings_struct view{};
  view.draw_texlites = &g_texlites;
  DRAW_bind_settings(view);
  const std::string tree = BENCH_tree_folder(argv[0]);
  if (tree.empty()) {
    PLAT_gl_close();
    return 1;
  }
  APP_set_paths(tree);
  const struct {
    int ref, filter;
    const char* path;
  } textures[] = {{307, FILTER_RGB, "world:buildings:surfaces.png"},
                  {308, FILTER_RGB, "world:buildings:deck.png"},
                  {119, FILTER_RGB, "runways:asphalt:helipad.png"},
                  {107, FILTER_RGB, "runways:asphalt:rway_pave.png"},
                  {318, FILTER_RGBA_MIP, "world:lites:lights.png"}};
  for (const auto& t : textures)
    if (tman.load_texture(0, -100, t.ref, t.filter, t.path) != t.ref) {
      std::fprintf(stderr, "%s: %s did not load: build the default tree first\n", argv[0], t.path);
      PLAT_gl_close();
      return 1;
    }
  const int rc = BENCH_run(argc, argv);
  PLAT_gl_close();
  return rc;
}
