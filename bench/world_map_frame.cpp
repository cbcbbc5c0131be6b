// One frame of the world map at 1024 x 768: the globe's two half-sphere strips (65,160
// vertices), the generated tree's airports and a full recorded path of 6000 snapshots as points,
// the aircraft symbol, the cross and the texts, the software rasteriser's work included. Run
// headless with SDL_VIDEODRIVER=offscreen; two rasteriser threads unless LP_NUM_THREADS says
// otherwise. Without a generated tree the airport list is left empty (said on stderr).
#include <benchmark/benchmark.h>

#include <GL/gl.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "bench/support/bench_support.h"
#include "core/app_paths.h"
#include "core/atmosphere_struct.h"
#include "core/con_struct.h"
#include "core/flt_struct.h"
#include "core/hl_thread.h"
#include "core/mnw_struct.h"
#include "core/nav_data_struct.h"
#include "core/snap_struct.h"
#include "core/zoom.h"
#include "platform/gl_window.h"
#include "shell/macibm_init.h"
#include "shell/ogl_draw.h"
#include "shell/ogl_start.h"
#include "shell/startwind.h"
#include "scenery/formats/io_apt_nav.h"
#include "scenery/formats/planet.h"
#include "sim/windows/windows.h"

namespace {

std::string tree_folder;

void read_airports() {
  if (tree_folder.empty()) return;
  APP_set_paths(tree_folder);
  env.planet = 0;
  set_planet_specs(0);
  NAV_reset_startup_seams();
  nav_startup_seams_struct seams = NAV_startup_seams();
  seams.first_region = nullptr;
  NAV_set_startup_seams(seams);
  read_planet_nav();
  NAV_reset_startup_seams();
}

// `turning`: the globe turning a little every frame, so the still picture is drawn every frame.
void run_world_map(benchmark::State& state, bool turning) {
  if (!PLAT_gl_open(1024, 768, true)) {
    state.SkipWithError(PLAT_gl_error_text());
    return;
  }
  MACIBM_probe_gl();
  MACIBM_gl_fixed_state();
  MACIBM_resolve_gl_procs();
  MACIBM_map_screen(1024, 768);
  read_airports();
  // A path round the world, every slot recorded.
  for (int i = 0; i < SNAP_RING_SLOTS; ++i) {
    snap_struct& s = pat.snap[i];
    s.lat_lon_ele[0] = -60.0 + 120.0 * i / SNAP_RING_SLOTS;
    s.lat_lon_ele[1] = -180.0 + 360.0 * i / SNAP_RING_SLOTS;
    s.lat_lon_ele[2] = 3000.0;
    s.byt_dat[0] = 1;
  }
  flt[0].dob_lat = 34.1, flt[0].dob_lon = -117.2;
  mnw.top_win = 17;
  mnw.win_dx = 1020.0f, mnw.win_dy = 750.0f;
  MACIBM_centre_window(mnw.win_dx, mnw.win_dy, &mnw.win_x, &mnw.win_y);
  mnw.menu_up = -1;
  mnw.mx = 400.0f, mnw.my = 300.0f;
  mnw.mouse_clicked = 0;
  mnw.prd_UI = 1.0f / 60.0f;
  zoom.Pmap3_zoom = 1.0f;
  // The globe already turned to where the map looks (its first frame starts it at a random
  // place, from which it turns for some hundred frames), so every frame shows the same view.
  zoom.Pmap3_psi_rad = zoom.Pmap3_the_rad = 0.0f;
  wrl_view.started = true;
  wrl_view.lon_angle = wrl_view.lat_angle = 0.0f;
  // Every run has a new context: one frame outside the timing compiles the globe's lists and the
  // rasteriser's programs, which would otherwise make a first frame of several hundred ms that
  // the benchmark library could take as the whole measurement.
  for (int warm = 0; warm < 2; ++warm) {  // the second keeps the still picture
    OGL_viewport(OGL_PASS_2D, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1);
    manage_wrl();
    glFinish();
  }
  BENCH_gl_timed(state, BENCH_blended_fill(1024), [&] {
    OGL_viewport(OGL_PASS_2D, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1);
    if (turning) wrl_view.lon_angle = wrl_view.lon_angle > 0.0f ? -0.5f : 0.5f;
    manage_wrl();
  });
  state.counters["airports"] = static_cast<double>(vec_apt.size());
}

void BM_world_map_frame(benchmark::State& state) { run_world_map(state, false); }
BENCHMARK(BM_world_map_frame)->Unit(benchmark::kMillisecond);

// The panel, globe and airports drawn every frame, as while the globe turns.
void BM_world_map_frame_turning(benchmark::State& state) { run_world_map(state, true); }
BENCHMARK(BM_world_map_frame_turning)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // Mesa's software rasteriser reads this when the context is made.
  setenv("LP_NUM_THREADS", "2", 0);
  tree_folder = BENCH_tree_folder(argv[0]);
  MACIBM_set_constants();
  THREAD_Init();
  return BENCH_run_with_gl(argc, argv);
}
