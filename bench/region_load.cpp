// Whole region loads through the flight model's region loader with the simulator's hooks and
// object loaders bound, on a small hidden GL context: (a) the KSBD start region with the
// generated tree's airports, navaids and packages,
// (b) a dense Earth region of 300 local airports (twenty 3,000 m runways with full lights) among
// 20,000 airports and 2,000 navaids, (c) a Mars region of 54 generated tiles, (d) an Earth region
// of six benchmark ZAD tiles (bench/support/zad_bench_tile.h) in a temporary package; and one
// generated tile made and finished. Each load reports its region start, its longest tile and its finish,
// in milliseconds: a progress line is shown at the start of each, so the longest of them bounds
// the longest time between two progress lines (the start-up screen's longest frame). That
// longest stretch itself, from one progress line to the next (or to the end of the load), is
// reported as stretch_ms with its main-thread CPU time, and the line that opens it as the label.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <cmath>
#include <cstring>
#include <string>

#include "bench/support/bench_support.h"
#include "bench/support/zad_bench_tile.h"
#include "scenery/build/scn_settings.h"
#include "core/app_paths.h"
#include "core/atmosphere_struct.h"
#include "core/flt_struct.h"
#include "core/hl_thread.h"
#include "core/hl_types.h"
#include "core/nav_data_struct.h"
#include "flightmodel/state/fm_hooks.h"
#include "flightmodel/world/region_shift.h"
#include "scenery/build/region_default_tile.h"
#include "scenery/build/region_load.h"
#include "scenery/build/tile_record.h"
#include "scenery/formats/io_apt_nav.h"
#include "scenery/formats/io_locate.h"
#include "scenery/formats/planet.h"
#include "shell/macibm_init.h"
#include "shell/showinit.h"
#include "sim/aviorna_app.h"
#include "tests/support/flight/terrain_scene.h"

namespace {

using bench_clock = std::chrono::steady_clock;

std::string tree_folder;

// Times of the last load's entries, milliseconds: wall time, and the process's processor time,
// which a machine busy with other work disturbs less (the region start's includes the shift
// worker's, which is small beside it).
struct entry_times_struct {
  double start_ms = 0, tile_max_ms = 0, finish_ms = 0;
  double start_cpu_ms = 0, tile_max_cpu_ms = 0, finish_cpu_ms = 0;
};
entry_times_struct g_times;

struct entry_clock_struct {
  bench_clock::time_point wall = bench_clock::now();
  std::clock_t cpu = std::clock();
  double wall_ms() const {
    return std::chrono::duration<double, std::milli>(bench_clock::now() - wall).count();
  }
  double cpu_ms() const { return 1000.0 * double(std::clock() - cpu) / CLOCKS_PER_SEC; }
};

double thread_cpu_ms() {
  timespec ts{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return 1000.0 * static_cast<double>(ts.tv_sec) + 1.0e-6 * static_cast<double>(ts.tv_nsec);
}

// The stretches between progress lines of the load under way: when the open one began, the
// line that opened it, and the longest closed so far (wall, with the main thread's CPU time).
struct stretch_watch_struct {
  bool open = false;
  bench_clock::time_point wall0;
  double cpu0 = 0;
  std::string line;
  double longest_ms = 0, longest_cpu_ms = 0;
  std::string longest_line;

  void close() {
    if (!open) return;
    const double ms = std::chrono::duration<double, std::milli>(bench_clock::now() - wall0).count();
    if (ms > longest_ms)
      longest_ms = ms, longest_cpu_ms = thread_cpu_ms() - cpu0, longest_line = line;
    open = false;
  }
  void begin(const std::string& l) {
    close();
    open = true, line = l, cpu0 = thread_cpu_ms(), wall0 = bench_clock::now();
  }
};
stretch_watch_struct g_stretch;

void watch_line(const std::string& line) { g_stretch.begin(line); }

void timed_start() {
  const entry_clock_struct t0;
  start_region();
  g_times.start_ms = t0.wall_ms();
  g_times.start_cpu_ms = t0.cpu_ms();
}
void timed_tile(int IO_type, int lat_file, int lat_os, int lon_file, int lon_os) {
  const entry_clock_struct t0;
  IO_scene(IO_type, lat_file, lat_os, lon_file, lon_os);
  g_times.tile_max_ms = std::max(g_times.tile_max_ms, t0.wall_ms());
  g_times.tile_max_cpu_ms = std::max(g_times.tile_max_cpu_ms, t0.cpu_ms());
}
void timed_finish() {
  const entry_clock_struct t0;
  finish_region();
  g_times.finish_ms = t0.wall_ms();
  g_times.finish_cpu_ms = t0.cpu_ms();
}

void bind_timed_hooks() {
  AVIORNA_bind_fm_hooks();
  fm_hooks_struct h = FM_hooks();
  h.region_start = timed_start;
  h.region_tile = timed_tile;
  h.region_finish = timed_finish;
  FM_set_hooks(h);
}

void empty_tiles() {
  for (auto& column : xdeg)
    for (xdeg_struct& tile : column) clear_degree(tile);
}

// Loads the region at the current corner once per iteration and reports the entries' times,
// each the worst of the iterations.
void run_loads(benchmark::State& state) {
  bind_timed_hooks();
  flt[0].y_agl_mtr = 100.0f;
  entry_times_struct worst;
  double stretch_ms = 0, stretch_cpu_ms = 0;
  std::string stretch_line;
  for (auto _ : state) {
    g_times = entry_times_struct();
    g_stretch = stretch_watch_struct();
    MACIBM_set_showinit_watcher(watch_line);
    load_region(REGION_JUMP);
    g_stretch.close();
    MACIBM_set_showinit_watcher(nullptr);
    if (g_stretch.longest_ms > stretch_ms)
      stretch_ms = g_stretch.longest_ms, stretch_cpu_ms = g_stretch.longest_cpu_ms,
      stretch_line = g_stretch.longest_line;
    worst.start_ms = std::max(worst.start_ms, g_times.start_ms);
    worst.tile_max_ms = std::max(worst.tile_max_ms, g_times.tile_max_ms);
    worst.finish_ms = std::max(worst.finish_ms, g_times.finish_ms);
    worst.start_cpu_ms = std::max(worst.start_cpu_ms, g_times.start_cpu_ms);
    worst.tile_max_cpu_ms = std::max(worst.tile_max_cpu_ms, g_times.tile_max_cpu_ms);
    worst.finish_cpu_ms = std::max(worst.finish_cpu_ms, g_times.finish_cpu_ms);
  }
  state.counters["start_ms"] = worst.start_ms;
  state.counters["tile_max_ms"] = worst.tile_max_ms;
  state.counters["finish_ms"] = worst.finish_ms;
  state.counters["longest_ms"] = std::max({worst.start_ms, worst.tile_max_ms, worst.finish_ms});
  state.counters["start_cpu_ms"] = worst.start_cpu_ms;
  state.counters["tile_max_cpu_ms"] = worst.tile_max_cpu_ms;
  state.counters["finish_cpu_ms"] = worst.finish_cpu_ms;
  state.counters["stretch_ms"] = stretch_ms;
  state.counters["stretch_cpu_ms"] = stretch_cpu_ms;
  state.SetLabel(stretch_line);
  empty_tiles();
}

void BM_ksbd_start_region(benchmark::State& state) {
  APP_set_paths(tree_folder);
  env.planet = 0;
  set_planet_specs(0);
  ZAD_ScanSceneryFolder();
  NAV_reset_startup_seams();
  nav_startup_seams_struct seams = NAV_startup_seams();
  seams.first_region = nullptr;
  NAV_set_startup_seams(seams);
  read_planet_nav();
  NAV_reset_startup_seams();
  const auto it = std::find_if(vec_apt.begin(), vec_apt.end(), [](const vec_apt_struct& a) {
    return std::strncmp(a.apt_id, "KSBD", 4) == 0;
  });
  if (it == vec_apt.end() || it->rwy.empty()) {
    state.SkipWithError("no KSBD in the generated tree: build the default tree first");
    return;
  }
  TERRAIN_set_region(0, std::round(it->rwy[0].lat - 1.0f), std::round(it->rwy[0].lon - 1.5f));
  run_loads(state);
  state.counters["airports"] = static_cast<double>(vec_apt.size());
}
BENCHMARK(BM_ksbd_start_region)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_dense_earth_region(benchmark::State& state) {
  TERRAIN_set_region(0, 33.0f, -119.0f);
  vec_apt.assign(20000, vec_apt_struct());
  for (int k = 0; k < 20000; ++k) {
    vec_apt_struct& a = vec_apt[k];
    vec_rwy_struct r{};
    std::memcpy(r.num_str, "09L", 3);
    // 300 in the region, the rest spread over the world outside it.
    const bool local = k % 66 == 0 && k / 66 < 300;
    r.lat = local ? 33.1f + 0.006f * (k / 66) : -60.0f + (k % 120);
    r.lon = local ? -118.8f + 0.0085f * (k / 66) : -170.0f + (k % 97) * 0.5f;
    r.len = 1500.0f, r.width = 30.0f, r.psi_true = 90.0f, r.surf_tex = 113, r.markings = 3;
    if (local && k / 66 < 20) r.len = 3000.0f, r.width = 45.0f, r.i_code = 358358;
    a.rwy.push_back(r);
    a.apt_name = "Airport " + std::to_string(k);
    a.apt_type = 1;
    a.bcn_lat = r.lat + 0.01f, a.bcn_lon = r.lon;
    a.sta.resize(4);
  }
  vec_nav.assign(2000, vec_nav_struct());
  for (int k = 0; k < 2000; ++k) {
    vec_nav[k].type = 2 + k % 2;
    vec_nav[k].lat = 30.0f + 0.003f * k, vec_nav[k].lon = -118.0f;
    vec_nav[k].nav_name = "NAVAID " + std::to_string(k);
  }
  run_loads(state);
}
BENCHMARK(BM_dense_earth_region)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_mars_region(benchmark::State& state) {
  TERRAIN_set_region(1, 10.0f, 20.0f);
  vec_apt.clear(), vec_nav.clear(), vec_fix.clear(), vec_loa.clear(), vec_hia.clear();
  scenery_packages.clear();
  run_loads(state);
  TERRAIN_set_region(0, 33.0f, -119.0f);
}
BENCHMARK(BM_mars_region)->Unit(benchmark::kMillisecond)->Iterations(5);

// Six benchmark ZAD tiles of a package at 33..35 N, 119..116 W, with the fake door's models and
// every density at its highest.
void BM_zad_earth_region(benchmark::State& state) {
  namespace fs = std::filesystem;
  const std::string root = (fs::temp_directory_path() / "corvessa_bench_zad_region").string() + "/";
  fs::remove_all(root);
  APP_set_paths(root);
  const std::string pkg = root + "Custom Scenery/bench/";
  ZBT_WriteDefinitions(pkg);
  for (int lat = 33; lat <= 34; ++lat)
    for (int lon = -119; lon <= -117; ++lon)
      ZBT_Put(pkg, "Earth nav data/" + ZADS_TileRelativePath(lat, lon),
              ZADS_ComposeTile(ZBT_Scene(lat, lon, true)).bytes);
  scenery_packages = {pkg};
  vec_apt.clear(), vec_fix.clear(), vec_loa.clear(), vec_hia.clear();
  vec_nav.assign(NAV_SHIP_RECORDS, vec_nav_struct{});
  vec_nav_struct vor;
  vor.type = 3;
  vor.lat = 33.45f;
  vor.lon = -118.55f;
  vec_nav.push_back(vor);
  scenery_res_fake_class door;
  ZBT_SetupDoor(door);
  static int flat = 1, vram = 0, objs = 6, vecs = 3;
  scn_settings_struct view;
  view.store_geo_in_VRAM = &vram;
  view.flat_airports = &flat;
  view.draw_objs_06 = &objs;
  view.draw_vecs_03 = &vecs;
  SCN_bind_settings(view);
  TERRAIN_set_region(0, 33.0f, -119.0f);
  run_loads(state);
  SCN_reset_settings();
  scenery_packages.clear();
  fs::remove_all(root);
}
BENCHMARK(BM_zad_earth_region)->Unit(benchmark::kMillisecond)->Iterations(3);

// One generated tile made and finished (target under 5 ms).
void BM_default_tile(benchmark::State& state) {
  TERRAIN_set_region(0, 33.0f, -119.0f);
  for (auto _ : state) {
    clear_degree(xdeg[1][1]);
    make_DEF_file(34, 1, -118, 1);
    finish_degree(xdeg[1][1]);
  }
  empty_tiles();
}
BENCHMARK(BM_default_tile)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  tree_folder = BENCH_tree_folder(argv[0]);
  if (tree_folder.empty()) return 1;
  THREAD_Init();
  // The generated tiles place airport and scenery objects, which the simulator's object loaders
  // read and compile into display lists: they need the loaders bound and a GL context current
  // (a small hidden one, which also aligns the image areas the terrain images are read into).
  AVIORNA_bind_object_loaders();
  return BENCH_run_with_gl(argc, argv);
}
