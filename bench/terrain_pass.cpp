// The terrain pass over a loaded region: six benchmark tiles (bench/support/zad_bench_tile.h:
// hilly terrain in two terrain kinds with border overlays, objects, roads, facades and forests)
// of a package at 33..35 N, 119..116 W, loaded through the region loader, then
// OGL_terrain_grid(0, 0) at 1024 x 768 from two views: (a) 2 m above the ground in the region's
// middle looking level along heading 60, as along a runway, (b) 300 m above it looking down
// 30 degrees. And, headless, the cull and the visible-cell walk of every tile and layer without
// drawing. Then the same over the generated default scenery's six tiles around KSBD, read in
// place from the generated tree (CORVESSA_TREE, else the "Corvessa" folder beside the build
// folder) through the real resource door: on runway 06 2 m above the ground looking along it, and
// 300 m above the airport looking down 30 degrees; those runs are left out when no tree is there.
// Needs a GL context: run with SDL_VIDEODRIVER=offscreen; Mesa's software rasteriser is held to
// two threads.
#include <GL/gl.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "bench/support/bench_support.h"
#include "bench/support/zad_bench_tile.h"
#include "core/app_paths.h"
#include "core/atmosphere_struct.h"
#include "core/flt_struct.h"
#include "core/geo_convert.h"
#include "core/hl_consts.h"
#include "core/hl_types.h"
#include "core/mnw_struct.h"
#include "core/nav_data_struct.h"
#include "core/obj_model_struct.h"
#include "core/ren_struct.h"
#include "core/skyc.h"
#include "flightmodel/contact/terrain_query.h"
#include "flightmodel/state/fm_hooks.h"
#include "flightmodel/world/region_shift.h"
#include "platform/gl_window.h"
#include "scenery/build/scn_settings.h"
#include "scenery/build/tile_record.h"
#include "scenery/build/xdeg_struct.h"
#include "scenery/draw/draw_settings.h"
#include "scenery/draw/obj_read.h"
#include "scenery/draw/terrain_draw.h"
#include "scenery/formats/io_apt_nav.h"
#include "scenery/formats/io_locate.h"
#include "scenery/formats/scenery_res.h"
#include "shell/ogl_color.h"
#include "shell/ogl_start.h"
#include "shell/tman.h"
#include "shell/xcam.h"
#include "sim/aviorna_app.h"
#include "tests/support/flight/terrain_scene.h"
#include "tools/datagen/datagen.h"
#include "tools/datagen/scenery_kit.h"

namespace {

namespace fs = std::filesystem;

std::string g_root;
bool g_loaded = false;
std::string g_tree;          // the generated tree, or empty
bool g_ksbd_loaded = false;  // the generated region replaced the benchmark tiles

// Loads the six tiles once for the whole program.
void load_bench_region() {
  if (g_loaded) return;
  g_loaded = true;
  g_root = (fs::temp_directory_path() / "corvessa_bench_terrain_pass").string() + "/";
  fs::remove_all(g_root);
  APP_set_paths(g_root);
  const std::string pkg = g_root + "Custom Scenery/bench/";
  ZBT_WriteDefinitions(pkg);
  for (int lat = 33; lat <= 34; ++lat)
    for (int lon = -119; lon <= -117; ++lon)
      ZBT_Put(pkg, "Earth nav data/" + ZADS_TileRelativePath(lat, lon),
              ZADS_ComposeTile(ZBT_Scene(lat, lon, true)).bytes);
  scenery_packages = {pkg};
  vec_apt.clear(), vec_fix.clear(), vec_loa.clear(), vec_hia.clear();
  vec_nav.assign(NAV_SHIP_RECORDS, vec_nav_struct{});
  static scenery_res_fake_class door;
  ZBT_SetupDoor(door);
  static int flat = 1, vram = 1, objs = 6, vecs = 3;
  scn_settings_struct view;
  view.store_geo_in_VRAM = &vram;
  view.flat_airports = &flat;
  view.draw_objs_06 = &objs;
  view.draw_vecs_03 = &vecs;
  SCN_bind_settings(view);
  TERRAIN_set_region(0, 33.0f, -119.0f);
  AVIORNA_bind_fm_hooks();
  flt[0].y_agl_mtr = 100.0f;
  load_region(REGION_JUMP);
  // The door's tree has no far distance; the object reader gives every real one-level object
  // one, so give it 3 km here.
  for (vec_mod_struct& m : vec_mod)
    for (vec_lod_struct& l : m.vec_lod)
      if (l.dis_far_sqr == -1.0f) l.dis_far_sqr = 3000.0f * 3000.0f;
}

// The generated region around KSBD, once, in place of the benchmark tiles: the package read where
// the generator wrote it, through the real door and object readers as the simulator binds them.
bool load_ksbd_region() {
  if (g_ksbd_loaded) return true;
  if (g_tree.empty()) return false;
  load_bench_region();  // the settings and hooks the region load needs
  g_ksbd_loaded = true;
  APP_set_paths(g_tree);
  ZAD_ScanSceneryFolder();
  SCN_set_res(nullptr);
  scn_obj_hooks_struct h;
  h.build_obs = build_obs;
  h.build_obs_lib = build_obs_lib;
  SCN_set_obj_hooks(h);
  vec_mod.clear();
  vec_mod_index.clear();
  TERRAIN_set_region(0, static_cast<float>(DATAGEN_EARTH_REGION_LAT),
                     static_cast<float>(DATAGEN_EARTH_REGION_LON));
  load_region(REGION_JUMP);
  return true;
}

void gl_fixture() {
  MACIBM_probe_gl();
  MACIBM_gl_fixed_state();
  MACIBM_resolve_gl_procs();
  MACIBM_map_screen(1024, 768);
  OGL_set_fixed_colors();
  ren.current_alpha = 1.0f;
  mnw.prd_FM = 1.0f / 60.0f;
  skyc.wat_col[0] = 0.2f, skyc.wat_col[1] = 0.3f, skyc.wat_col[2] = 0.4f;
  glViewport(0, 0, 1024, 768);
  glFogf(GL_FOG_START, 5000.0f);
  glFogf(GL_FOG_END, 40000.0f);
}

// The camera `height` m above the ground at local (x, z) (the region's middle by default),
// looking along `heading`, `down` degrees below the horizon, 60 degrees wide.
void set_camera(float height, float heading, float down, float x = 0.0f, float z = 0.0f) {
  const float ground = return_terrain_y(x, z, 0);
  const double eye[3] = {x, ground + height, z};
  const double near_m = 1.0, half = std::tan(30.0 * 3.14159265358979 / 180.0) * near_m;
  xcam.SetupFrustum(-half, half, -half * 0.75, half * 0.75, near_m, max_vis_ter_mtrs[0]);
  xcam.SetFakeFarClippingPlane(40000.0);
  xcam.Identity();
  xcam.Rotate(down, 1, 0, 0);
  xcam.Rotate(heading, 0, 1, 0);
  xcam.Translate(-eye[0], -eye[1], -eye[2]);
  xcam.LoadPerspective();
  xcam.LoadModelView();
  for (int i = 0; i < 3; ++i) ren.view_xyz[i] = static_cast<float>(eye[i]);
}

// One window for the whole program: the regions are loaded once, and their textures and display
// lists live in the context they were loaded in. A context opened afresh for each run of a case
// drew nothing but the clear after the first.
bool open_window_once(benchmark::State& state) {
  static bool open = false;
  if (!open) {
    if (!PLAT_gl_open(1024, 768, true)) {
      state.SkipWithError(PLAT_gl_error_text());
      return false;
    }
    tman = tman_class();
    open = true;
  }
  return true;
}

void run_pass(benchmark::State& state, float height, float heading, float down,
              bool ksbd = false) {
  if (!open_window_once(state)) return;
  gl_fixture();
  if (ksbd) {
    if (!load_ksbd_region()) {
      state.SkipWithError("no generated tree");
      return;
    }
    float x, y, z;
    xyz_with_latlonel(&x, &y, &z, DATAGEN_KSBD_LAT, DATAGEN_KSBD_LON, 0.0);
    set_camera(height, heading, down, x, z);
  } else {
    load_bench_region();
    set_camera(height, heading, down);
  }
  BENCH_gl_timed(state, BENCH_ground_fill(1024), [&] {
    mnw.real_time += 1.0f / 60.0f;
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    OGL_terrain_grid(0, 0);
  });
  state.counters["patches"] = ren.num_patches;
  state.counters["objects"] = ren.num_objects;
  state.counters["buckets"] = ren.num_vis_buckets;
  state.counters["objects_tested"] = ren.num_objects_test;
}

void BM_terrain_pass_runway(benchmark::State& state) { run_pass(state, 2.0f, 60.0f, 0.0f); }
BENCHMARK(BM_terrain_pass_runway)->Unit(benchmark::kMillisecond);

void BM_terrain_pass_above(benchmark::State& state) { run_pass(state, 300.0f, 60.0f, 30.0f); }
BENCHMARK(BM_terrain_pass_above)->Unit(benchmark::kMillisecond);

void count_cell(unsigned, float, xlay_struct* layer) { ++layer->use_night_lite; }

// The culling alone: every tile culled and each of its layers walked, nothing drawn.
void run_cull(benchmark::State& state, bool ksbd) {
  if (ksbd) {
    if (!load_ksbd_region()) {
      state.SkipWithError("no generated tree");
      return;
    }
    float x, y, z;
    xyz_with_latlonel(&x, &y, &z, DATAGEN_KSBD_LAT, DATAGEN_KSBD_LON, 0.0);
    set_camera(300.0f, 60.0f, 30.0f, x, z);
  } else {
    load_bench_region();
    set_camera(300.0f, 60.0f, 30.0f);
  }
  for (auto _ : state) {
    int cells = 0;
    for (int lat = 0; lat < lat_secs[0]; ++lat)
      for (int lon = 0; lon < lon_secs[0]; ++lon) {
        xdeg_struct& deg = xdeg[lon][lat];
        if (deg.visibles.Cull(&xcam, &deg) == 0) continue;
        const float radius = static_cast<float>(std::sqrt(deg.sphere_hash[0].radius_squared));
        for (xlay_struct& layer : deg.tex_layers) {
          layer.use_night_lite = 0;
          deg.visibles.Iterate(static_cast<unsigned>(std::max(0, layer.scene_buckets_max_layer)),
                               static_cast<float>(layer.scene_buckets_max_lod), radius,
                               count_cell, &layer);
          cells += layer.use_night_lite;
        }
      }
    benchmark::DoNotOptimize(cells);
  }
}

void BM_terrain_cull(benchmark::State& state) { run_cull(state, false); }
BENCHMARK(BM_terrain_cull)->Unit(benchmark::kMicrosecond);

// The generated region replaces the benchmark tiles for good, so its runs come last.
void BM_terrain_pass_ksbd_runway(benchmark::State& state) {
  run_pass(state, 2.0f, 60.0f, 0.0f, true);
}
BENCHMARK(BM_terrain_pass_ksbd_runway)->Unit(benchmark::kMillisecond);

void BM_terrain_pass_ksbd_above(benchmark::State& state) {
  run_pass(state, 300.0f, 60.0f, 30.0f, true);
}
BENCHMARK(BM_terrain_pass_ksbd_above)->Unit(benchmark::kMillisecond);

void BM_terrain_cull_ksbd(benchmark::State& state) { run_cull(state, true); }
BENCHMARK(BM_terrain_cull_ksbd)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  // Mesa's software rasteriser reads this when the context is made.
  setenv("LP_NUM_THREADS", "2", 0);
  g_tree = BENCH_tree_folder(argv[0]);
  const int rc = BENCH_run_with_gl(argc, argv);
  SCN_reset_settings();
  scenery_packages.clear();
  if (!g_root.empty()) fs::remove_all(g_root);
  return rc;
}
