// One whole ZAD tile (bench/support/zad_bench_tile.h: the terrain benchmark's 257 x 257 terrain,
// 2,000 objects of ten definitions, 500 road segments of three road types with a power line, 50
// facades and 20 forests of about 500 x 500 m at 15 m spacing) and one navaid, from mapping the
// file to finish_degree. Ceiling 100 ms on one core. The time of each stage is reported as a
// counter: the decoder's passes with the terrain filed (the same tile without its other kinds,
// loaded beside it untimed), the rest of the assembly (the whole tile's load less that), and
// finish_degree.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "bench/support/zad_bench_tile.h"
#include "core/app_paths.h"
#include "core/atmosphere_struct.h"
#include "core/con_struct.h"
#include "core/hl_types.h"
#include "core/nav_data_struct.h"
#include "core/program.h"
#include "core/ren_struct.h"
#include "scenery/build/scn_settings.h"
#include "scenery/build/tile_record.h"
#include "scenery/build/zad_load_state.h"
#include "scenery/build/zad_tile.h"
#include "scenery/formats/io_apt_nav.h"

namespace {

float zbw_no_airport(d3_struct*) { return -1.0f; }
void zbw_edge(int, int, d3_struct*, d3_struct*, int) {}

struct zbw_setup_struct {
  std::string root, terrain_pkg, whole_pkg;
  scenery_res_fake_class* door = nullptr;
  int flat = 1, vram = 0, objs = 6, vecs = 3;
  scn_settings_struct view;

  zbw_setup_struct() {
    namespace fs = std::filesystem;
    root = (fs::temp_directory_path() / "corvessa_bench_zad_tile").string() + "/";
    fs::remove_all(root);
    APP_set_paths(root);
    terrain_pkg = root + "Custom Scenery/terrain/";
    whole_pkg = root + "Custom Scenery/whole/";
    for (const std::string& p : {terrain_pkg, whole_pkg}) ZBT_WriteDefinitions(p);
    ZBT_Put(terrain_pkg, "Earth nav data/" + ZADS_TileRelativePath(42, -72),
            ZADS_ComposeTile(ZBT_Scene(42, -72, false)).bytes);
    ZBT_Put(whole_pkg, "Earth nav data/" + ZADS_TileRelativePath(42, -72),
            ZADS_ComposeTile(ZBT_Scene(42, -72, true)).bytes);

    app_program = PROG_AVIORNA;
    env.planet = 0;
    env.lat_sou = 42.0f;
    env.lon_wes = -72.0f;
    con.planet_rad = 6378145.0f;
    ren.num_tex_units = 4;
    unsigned int seed = 1;
    for (float& r : randrat) {
      seed = seed * 214013u + 2531011u;
      r = static_cast<float>((seed >> 16) & 0x7fff) * 0.9999f / 32767.0f;
    }
    door = new scenery_res_fake_class();
    ZBT_SetupDoor(*door);
    vec_nav.assign(NAV_SHIP_RECORDS, vec_nav_struct{});
    vec_nav_struct vor;
    vor.type = 3;
    vor.lat = 42.45f;
    vor.lon = -71.55f;
    vec_nav.push_back(vor);
    static const zad_region_services_struct services = {zbw_no_airport, zbw_edge};
    ZAD_set_region_services(&services);
    view.store_geo_in_VRAM = &vram;
    view.flat_airports = &flat;
    view.draw_objs_06 = &objs;
    view.draw_vecs_03 = &vecs;
    SCN_bind_settings(view);
  }
};

double zbw_ms(std::chrono::steady_clock::time_point a, std::chrono::steady_clock::time_point b) {
  return std::chrono::duration<double, std::milli>(b - a).count();
}

void BM_ZadTile(benchmark::State& state) {
  static zbw_setup_struct setup;
  xdeg_struct& d = xdeg[0][0];
  double terrain_ms = 0, whole_ms = 0, finish_ms = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto t0 = std::chrono::steady_clock::now();
    read_ZAD_file(42, 0, -72, 0, setup.terrain_pkg);
    auto t1 = std::chrono::steady_clock::now();
    terrain_ms += zbw_ms(t0, t1);
    clear_degree(d);
    state.ResumeTiming();
    t0 = std::chrono::steady_clock::now();
    const int loaded = read_ZAD_file(42, 0, -72, 0, setup.whole_pkg);
    t1 = std::chrono::steady_clock::now();
    finish_degree(d);
    const auto t2 = std::chrono::steady_clock::now();
    whole_ms += zbw_ms(t0, t1);
    finish_ms += zbw_ms(t1, t2);
    if (!loaded) state.SkipWithError("the tile did not load");
    state.PauseTiming();
    clear_degree(d);
    state.ResumeTiming();
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["passes_and_terrain_ms"] = terrain_ms / n;
  state.counters["rest_of_assembly_ms"] = (whole_ms - terrain_ms) / n;
  state.counters["finish_degree_ms"] = finish_ms / n;
}
BENCHMARK(BM_ZadTile)->Unit(benchmark::kMillisecond);

}  // namespace
