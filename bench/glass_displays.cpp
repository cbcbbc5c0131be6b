// The glass displays' share of the panel pass at 1024 x 768: one PFD slot (type 233) with its
// generated art, its sources, blocks and readouts all showing (`BM_glass_pfd` through GL in the
// batch scope the panel loop draws in, two rasteriser threads; `BM_glass_pfd_recorded` through
// the panel recorder), and one synthetic-vision window (227) with its camera set up and its
// backdrop drawn (`BM_synthetic_window`; without a loaded region the terrain pass it hands over
// to draws nothing, so this is the window's own cost), and the same window over the generated
// region around KSBD, 500 m above the airport looking along runway 06, the airports it accepts
// drawn (`BM_synthetic_window_ksbd`). Needs a GL context and the generated tree: run headless
// with SDL_VIDEODRIVER=offscreen (CORVESSA_TREE names another tree).
#include <GL/gl.h>
#include <benchmark/benchmark.h>

#include "bench/support/map_bench.h"
#include "bench/support/panel_bench.h"

#include <cstring>
#include <string>

#include "core/app_paths.h"
#include "core/geo_convert.h"
#include "core/flt_struct.h"
#include "core/hl_types.h"
#include "core/mnw_struct.h"
#include "core/nav_struct.h"
#include "core/ren_struct.h"
#include "panel/avionics/glass_pfd.h"
#include "panel/avionics/synthetic_vision.h"
#include "panel/panel_gl.h"
#include "panel/panel_loop.h"
#include "scenery/draw/terrain_hooks.h"
#include "tests/support/panel/panel_recorder.h"

namespace {

std::string gd_tree;
constexpr int kGdTypes[2] = {233, 227};

bool gd_art() { return BENCH_panel_load_art(kGdTypes, 2); }

bool gd_fixture() {
  APP_set_paths(gd_tree);
  if (!BENCH_panel_fixture(gd_art)) return false;
  // Every source tuned, the large arc, a turn, a climb and wind.
  nav.avi_src[0] = 2;
  nav.avi_src[1] = 4;
  nav.avi_src[2] = 1;
  nav.avi_hsi_mode = 1;
  nav.nav_type[0] = 4;
  nav.nav_type[1] = 3;
  nav.nav_type[4] = 21;
  nav.Nfreq[0] = 10990;
  nav.Nfreq[1] = 11350;
  std::strcpy(nav.nav_id[4], "KSBD");
  nav.dme_dist_nm[4] = 12.3f;
  nav.dme_time[4] = 8.0f;
  nav.alt_hold_ft_dial = 8500.0f;
  nav.baro_setting_HG[0] = 29.92f;
  flt[0].ind_psi_mag[2] = 62.0f;
  flt[0].ind_the_deg[2] = 5.0f;
  flt[0].ind_phi_deg[2] = 15.0f;
  flt[0].ind_vvi_fpm[0] = 1200.0f;
  flt[0].ind_TR_roll_deg[0] = 8.0f;
  flt[0].AV_msc = flt[0].V_msc = 60.0f;
  flt[0].psi = 62.0f;
  ren.ins_brt = 1.0f;
  ren.view_xyz[1] = 500.0f;
  return true;
}

void gd_pfd() {
  mnw.menu_up = -1;
  mnw.mx = mnw.my = -5000.0f;
  BENCH_panel_slot(0, 233);
  ins_avio = 1;
  mnw.win_x = 300.0f;
  mnw.win_y = 384.0f;
  update_glass_PFD();
}

void gd_window() {
  BENCH_panel_slot(1, 227, {0});
  ins_avio = 1;
  mnw.win_x = 760.0f;
  mnw.win_y = 384.0f;
  HITS_render();
}

bool gd_open(benchmark::State& state) {
  return BENCH_panel_open(state, gd_fixture,
                          "an instrument image did not load: build the default tree first");
}

void BM_glass_pfd(benchmark::State& state) {
  if (!gd_open(state)) return;
  BENCH_panel_timed(state, BENCH_blended_fill(512), [] {
    panel_gl_batch_class batch;  // as the panel loop draws
    gd_pfd();
  });
}
BENCHMARK(BM_glass_pfd)->Unit(benchmark::kMicrosecond);

void BM_glass_pfd_recorded(benchmark::State& state) {
  if (!gd_open(state)) return;
  panel_recorder_class rec;
  for (auto _ : state) {
    rec.clear();
    gd_pfd();
  }
}
BENCHMARK(BM_glass_pfd_recorded)->Unit(benchmark::kMicrosecond);

void BM_synthetic_window(benchmark::State& state) {
  if (!gd_open(state)) return;
  BENCH_panel_timed(state, BENCH_blended_fill(256), [] {
    panel_gl_batch_class batch;
    gd_window();
  });
}
BENCHMARK(BM_synthetic_window)->Unit(benchmark::kMicrosecond);

// The region around KSBD, loaded once, with the window's art and its airport question bound, in a
// window opened once with it: its textures and display lists live in that context, and a window
// opened afresh for each run of the case drew the window without them after the first.
bool gd_ksbd() {
  static bool loaded = false, ok = false;
  if (loaded) return ok;
  loaded = true;
  if (!PLAT_gl_open(1024, 768, true)) return false;
  if (!BENCH_map_load_ksbd(gd_tree)) return false;
  const int types[2] = {227, 227};
  if (!BENCH_panel_load_art(types, 2)) return false;
  terrain_hooks_struct h = TERRAIN_hooks();
  h.hits_in_region = HITS_in_region;
  TERRAIN_set_hooks(h);
  double x = 0, y = 0, z = 0;
  xdob_xyz_with_latlonel(&x, &y, &z, DATAGEN_KSBD_LAT, DATAGEN_KSBD_LON, 353.3 + 500.0);
  ren.view_xyz[0] = static_cast<float>(x);
  ren.view_xyz[1] = static_cast<float>(y);
  ren.view_xyz[2] = static_cast<float>(z);
  flt[0].psi = 60.0f;
  flt[0].the = -10.0f;
  flt[0].phi = 0.0f;
  ren.ins_brt = 1.0f;
  r_manual_lighting = g_manual_lighting = b_manual_lighting = 1.0f;
  ren.num_tex_units = 2;
  OGL_viewport(OGL_PASS_2D, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1.0f);
  ok = true;
  return true;
}

void BM_synthetic_window_ksbd(benchmark::State& state) {
  if (!gd_ksbd()) {
    state.SkipWithError("no window, or the region or the window's image did not load: build the "
                        "default tree");
    return;
  }
  // Its terrain is the costliest of what it draws.
  BENCH_panel_timed(state, BENCH_ground_fill(512), [] {
    panel_gl_batch_class batch;
    gd_window();
  });
  state.counters["patches"] = ren.num_patches;
}
BENCHMARK(BM_synthetic_window_ksbd)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) { return BENCH_panel_main(argc, argv, gd_tree); }
