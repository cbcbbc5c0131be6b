// One frame of the map window with its instructor station (window 18) at 1024 x 768 over the
// generated region around KSBD, read in place from the generated tree (CORVESSA_TREE, else the
// "Corvessa" folder beside the build folder), with a full 6000-slot flight path in the approach
// profile and KSBD as the reference airport. BM_map_window_frame is the whole frame (window 18,
// and window 16 without station and profile); the window's own share is that less
// BM_map_window_map_only, the same map drawn alone (bench_map_frame measures the map itself).
// BM_map_window_3d is a frame of the 3-D view holding still, BM_map_window_3d_fresh one drawn
// afresh.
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
#include "shell/btn_widgets.h"
#include "shell/ogl_color.h"
#include "shell/ogl_draw.h"
#include "shell/ogl_start.h"
#include "shell/tman.h"
#include "shell/ui_texels.h"
#include "shell/xcam.h"
#include "shell/macibm_init.h"
#include "core/msc_struct.h"
#include "core/nav_data_struct.h"
#include "core/snap_struct.h"
#include "core/stl_struct.h"
#include "sim/aviorna_app.h"
#include "sim/stg_struct.h"
#include "sim/windows/windows.h"
#include "tests/support/flight/terrain_scene.h"
#include "tools/datagen/datagen.h"
#include "tools/datagen/scenery_kit.h"

namespace {

std::string g_tree;
bool g_loaded = false, g_ok = false;

bool load_ksbd() {
  if (g_loaded) return g_ok;
  g_loaded = true;
  // The frame is drawn into a window of its own size: the start-up's small one would clip away
  // nearly all of the rasteriser's work.
  if (!PLAT_gl_open(1024, 768, true)) return false;
  g_ok = BENCH_map_load_ksbd(g_tree);
  return g_ok;
}

void no_start(int, int) {}
void no_place(int, float, float, float, float, float, float, float, int) {}
void no_menu(int) {}
void no_key(int, int) {}
void no_switch(int, const std::string&) {}

// Window 18 open over KSBD, its reference airport KSBD, a full path descending towards runway 24.
void set_window(int is_3d, int win = 18) {
  static int tab_setting = 0, boats = 1, planes = 1;
  tab_setting = 0;
  draw_settings_struct s;
  s.mapW_tab = &tab_setting;
  s.draw_boats = &boats;
  s.num_acf = &planes;
  DRAW_bind_settings(s);
  MAP_set_actions({&no_start, &no_place, &no_menu, &no_key, &no_switch});
  mnw.top_win = win;
  mnw.win_x = mnw.win_y = 0.0f;
  mnw.win_dx = 1024.0f, mnw.win_dy = 768.0f;
  mnw.map_is_3d = is_3d;
  mnw.mouse_clicked = 0;
  mnw.mx = 512.0f, mnw.my = 384.0f;
  mnw.puff1 = 0;
  stg.num_acf = 4;
  stl.text[626] = "aircraft %.0f";
  double x, y, z;
  xdob_xyz_with_latlonel(&x, &y, &z, DATAGEN_KSBD_LAT, DATAGEN_KSBD_LON, 0.0);
  zoom.Pmap_osx_mtr = float(x), zoom.Pmap_osz_mtr = float(z);
  zoom.Pmap_zoom = 5.0f;
  std::snprintf(ins_state.ref_apt_str, sizeof ins_state.ref_apt_str, "KSBD");
  for (size_t a = 0; a < vec_apt.size(); ++a)
    if (std::strncmp(vec_apt[a].apt_id, "KSBD", 4) == 0) ins_state.ref_apt_wrl = int(a);
  flt[0].psi = 240.0f;
  for (int i = 0; i < SNAP_RING_SLOTS; ++i) {
    snap_struct& p = pat.snap[i];
    const double t = double(i) / SNAP_RING_SLOTS;
    p.lat_lon_ele[0] = DATAGEN_KSBD_LAT + 0.3 * (1.0 - t);
    p.lat_lon_ele[1] = DATAGEN_KSBD_LON + 0.5 * (1.0 - t);
    p.lat_lon_ele[2] = 400.0 + 3000.0 * (1.0 - t);
    p.byt_dat[0] = 1;
  }
}

void BM_map_window_frame(benchmark::State& state) {
  if (!load_ksbd()) {
    state.SkipWithError("no generated tree");
    return;
  }
  set_window(0, static_cast<int>(state.range(0)));
  // The frame clears and covers the window; its background and map are blended textures.
  BENCH_gl_timed(state, BENCH_blended_fill(1024), [] {
    glViewport(0, 0, 1024, 768);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    OGL_viewport(OGL_PASS_2D, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1.0f);
    manage_map();
  });
}
// Window 18 with the station and the profile; window 16, the plain map window, for comparison.
BENCHMARK(BM_map_window_frame)->Arg(18)->Arg(16)->Unit(benchmark::kMillisecond);

// The window's background alone, as the frame draws it (the clear included): the floor of the
// window's own share, a textured fill of the whole window.
void BM_map_window_background(benchmark::State& state) {
  if (!load_ksbd()) {
    state.SkipWithError("no generated tree");
    return;
  }
  set_window(0, 18);
  OGL_viewport(OGL_PASS_2D, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1.0f);
  manage_map();  // the window's rectangle
  BENCH_gl_timed(state, BENCH_blended_fill(1024), [] {
    glViewport(0, 0, 1024, 768);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    OGL_viewport(OGL_PASS_2D, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1.0f);
    BTN_fillwin(1, 1);
  });
}
BENCHMARK(BM_map_window_background)->Unit(benchmark::kMillisecond);

// The same map in the same rectangle, alone.
void BM_map_window_map_only(benchmark::State& state) {
  if (!load_ksbd()) {
    state.SkipWithError("no generated tree");
    return;
  }
  set_window(0, 18);
  OGL_viewport(OGL_PASS_2D, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1.0f);
  manage_map();  // the map rectangle
  float mx = 0, mz = 0;
  BENCH_gl_timed(state, BENCH_blended_fill(1024), [&mx, &mz] {
    glViewport(0, 0, 1024, 768);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    OGL_viewport(OGL_PASS_2D, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1.0f);
    plot_2d_map(&mx, &mz);
  });
}
BENCHMARK(BM_map_window_map_only)->Unit(benchmark::kMillisecond);

void frame_3d() {
  glViewport(0, 0, 1024, 768);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  OGL_viewport(OGL_PASS_2D, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1.0f);
  manage_map();
  glFinish();
}

// A frame of the 3-D view while it holds still: its ground comes from the kept picture (two
// frames before the timing keep it).
void BM_map_window_3d(benchmark::State& state) {
  if (!load_ksbd()) {
    state.SkipWithError("no generated tree");
    return;
  }
  set_window(1);
  frame_3d();
  frame_3d();
  // Held still, the ground is the kept picture drawn as one texture, the symbols blended over it.
  BENCH_gl_timed(state, BENCH_blended_fill(1024), frame_3d);
  mnw.map_is_3d = 0;
}
BENCHMARK(BM_map_window_3d)->Unit(benchmark::kMillisecond);

// A frame of the 3-D view drawn afresh, as while the view turns or zooms.
void BM_map_window_3d_fresh(benchmark::State& state) {
  if (!load_ksbd()) {
    state.SkipWithError("no generated tree");
    return;
  }
  set_window(1);
  frame_3d();
  // Drawn afresh, its terrain is filtered as the world's ground is.
  BENCH_gl_timed(state, BENCH_ground_fill(1024), [] {
    MAP_forget_ground();
    frame_3d();
  });
  mnw.map_is_3d = 0;
}
BENCHMARK(BM_map_window_3d_fresh)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // Mesa's software rasteriser reads this when the context is made.
  setenv("LP_NUM_THREADS", "2", 0);
  g_tree = BENCH_tree_folder(argv[0]);
  return BENCH_run_with_gl(argc, argv);
}
