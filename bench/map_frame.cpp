// One frame of the 2-D map at 1024 x 768 over the generated region around KSBD, read in place
// from the generated tree (CORVESSA_TREE, else the "Corvessa" folder beside the build folder):
// the navigation data as the planet start-up reads it, the six tiles through the real resource
// door and object readers, the interface image. Tab 2 at zoom 1 (terrain in its chart style and
// the roads) and tab 0 at zoom 6 (navaids with their boxes, fixes, airways, labels), the software
// rasteriser's work included; and the mark list with the 2-D phase alone, without the terrain.
// Run with SDL_VIDEODRIVER=offscreen; Mesa's software rasteriser is held to two threads.
#include <GL/gl.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "bench/support/bench_support.h"
#include "bench/support/map_bench.h"
#include "core/app_paths.h"
#include "core/atmosphere_struct.h"
#include "core/flt_struct.h"
#include "core/geo_convert.h"
#include "core/hl_types.h"
#include "core/mnw_struct.h"
#include "core/ren_struct.h"
#include "core/zoom.h"
#include "flightmodel/contact/terrain_query.h"
#include "flightmodel/world/region_shift.h"
#include "platform/gl_window.h"
#include "scenery/build/scn_settings.h"
#include "scenery/build/tile_record.h"
#include "scenery/draw/draw_settings.h"
#include "scenery/draw/map_2d.h"
#include "scenery/draw/map_icons.h"
#include "scenery/draw/obj_read.h"
#include "scenery/formats/io_apt_nav.h"
#include "scenery/formats/io_locate.h"
#include "scenery/formats/planet.h"
#include "scenery/formats/scenery_res.h"
#include "shell/ogl_color.h"
#include "shell/ogl_draw.h"
#include "shell/ogl_start.h"
#include "shell/tman.h"
#include "shell/ui_texels.h"
#include "shell/xcam.h"
#include "shell/macibm_init.h"
#include "sim/aviorna_app.h"
#include "tests/support/flight/terrain_scene.h"
#include "tools/datagen/datagen.h"
#include "tools/datagen/scenery_kit.h"

namespace {

std::string g_tree;
bool g_loaded = false, g_ok = false;
int g_tab = 0;

bool load_ksbd() {
  if (g_loaded) return g_ok;
  g_loaded = true;
  // The frame is drawn into a window of its own size: the start-up's small one would clip away
  // nearly all of the rasteriser's work.
  if (!PLAT_gl_open(1024, 768, true)) return false;
  g_ok = BENCH_map_load_ksbd(g_tree);
  return g_ok;
}

void set_map(int tab, float map_zoom) {
  static int tab_setting = 0, boats = 1, planes = 1;
  tab_setting = tab;
  draw_settings_struct s;
  s.mapW_tab = &tab_setting;
  s.draw_boats = &boats;
  s.num_acf = &planes;
  DRAW_bind_settings(s);
  g_tab = tab;
  mnw.top_win = MAP_WIN_MAP;
  mnw.mx = 512.0f, mnw.my = 384.0f;
  zoom.Pmap_x1_pix = 0, zoom.Pmap_y1_pix = 0, zoom.Pmap_x2_pix = 1024, zoom.Pmap_y2_pix = 768;
  zoom.Pmap_dx_pix = 1024, zoom.Pmap_dy_pix = 768;
  double x, y, z;
  xdob_xyz_with_latlonel(&x, &y, &z, DATAGEN_KSBD_LAT, DATAGEN_KSBD_LON, 0.0);
  zoom.Pmap_osx_mtr = map_zoom > 1.0f ? float(x) : 0.5f * (env.reg_x1_mtr + env.reg_x2_mtr);
  zoom.Pmap_osz_mtr = map_zoom > 1.0f ? float(z) : 0.5f * (env.reg_z1_mtr + env.reg_z2_mtr);
  zoom.Pmap_zoom = map_zoom;
}

struct bench_projection_struct {
  xcam_class camera;
  float viewport[4];
};
void project(void* ctx, float x, float y, float z, float* px, float* py) {
  const bench_projection_struct* p = static_cast<const bench_projection_struct*>(ctx);
  const double in[3] = {x, y, z};
  double out[2];
  p->camera.mtr_to_pix_in(in, p->viewport, mnw.x_off, mnw.xy_scale, out);
  *px = float(out[0]), *py = float(out[1]);
}

// `panning`: the map panned by a metre east or west each frame, so the ground is drawn every frame.
void run_frame(benchmark::State& state, int tab, float map_zoom, bool panning = false) {
  if (!load_ksbd()) {
    state.SkipWithError("no generated tree");
    return;
  }
  set_map(tab, map_zoom);
  float mx = 0, mz = 0;
  // Two frames outside the timing: the rasteriser's programs compiled, and the ground kept (it is
  // copied once its view has held still for a frame).
  for (int warm = 0; warm < 2; ++warm) {
    glViewport(0, 0, 1024, 768);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    plot_2d_map(&mx, &mz);
    glFinish();
  }
  int frame = 0;
  BENCH_gl_timed(state, BENCH_blended_fill(1024), [&] {
    glViewport(0, 0, 1024, 768);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (panning) zoom.Pmap_osx_mtr += (frame++ % 2 == 0) ? 1.0f : -1.0f;
    plot_2d_map(&mx, &mz);
  });
  state.counters["marks"] = double(plot_2d.size());
}

void BM_map_frame_tab2_zoom1(benchmark::State& state) { run_frame(state, 2, 1.0f); }
BENCHMARK(BM_map_frame_tab2_zoom1)->Unit(benchmark::kMillisecond);

void BM_map_frame_tab0_zoom6(benchmark::State& state) { run_frame(state, 0, 6.0f); }
BENCHMARK(BM_map_frame_tab0_zoom6)->Unit(benchmark::kMillisecond);

// The same two frames while the map pans: the ground drawn every frame.
void BM_map_frame_tab2_zoom1_panning(benchmark::State& state) { run_frame(state, 2, 1.0f, true); }
BENCHMARK(BM_map_frame_tab2_zoom1_panning)->Unit(benchmark::kMillisecond);

void BM_map_frame_tab0_zoom6_panning(benchmark::State& state) { run_frame(state, 0, 6.0f, true); }
BENCHMARK(BM_map_frame_tab0_zoom6_panning)->Unit(benchmark::kMillisecond);

// The mark list, projected with the camera of the last frame, and every mark drawn in the 2-D
// projection: the map without its terrain.
void BM_map_marks_and_icons(benchmark::State& state) {
  if (!load_ksbd()) {
    state.SkipWithError("no generated tree");
    return;
  }
  set_map(0, 6.0f);
  float mx = 0, mz = 0;
  plot_2d_map(&mx, &mz);  // the camera
  bench_projection_struct proj{xcam, {0, 0, 1024, 768}};
  map_marks_args_struct args;
  args.tab = 0, args.zoom = 6.0f, args.draw_boats = 1, args.planes = 1;
  std::vector<plot_2d_struct> marks;
  BENCH_gl_timed(state, BENCH_blended_fill(256), [&] {
    MAP_build_marks(args, project, &proj, &marks);
    OGL_viewport(OGL_PASS_2D, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1.0f);
    for (size_t e = 2; e < marks.size(); ++e)
      if (marks[e].type != MAP_MARK_LOW_AIRWAY && marks[e].type != MAP_MARK_HIGH_AIRWAY)
        plot_icon(marks[e].x_pix, marks[e].type, marks[e].y_pix, marks[e].index, marks[e].psi,
                  marks[e].color);
  });
  state.counters["marks"] = double(marks.size());
}
BENCHMARK(BM_map_marks_and_icons)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  // Mesa's software rasteriser reads this when the context is made.
  setenv("LP_NUM_THREADS", "2", 0);
  g_tree = BENCH_tree_folder(argv[0]);
  return BENCH_run_with_gl(argc, argv);
}
