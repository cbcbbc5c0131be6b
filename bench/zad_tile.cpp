// One whole ZAD tile: a one-degree tile written by the composer with the terrain of the terrain
// benchmark (257 x 257 points, 16 x 16-cell patches, two terrains with border overlays on a quarter
// of the patches), 2,000 objects of ten definitions, 500 road segments of three road types (one
// with a power line and lamps), 50 facades and 20 forests of about 500 x 500 m planted every 15 m,
// and one navaid, from mapping the file to finish_degree. Ceiling 100 ms on one core. The time of
// each stage is reported as a counter: the decoder's passes with the terrain filed (a tile of the
// terrain alone), the assembly of everything else (the whole tile less that), finish_degree.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

#include "core/app_paths.h"
#include "core/atmosphere_struct.h"
#include "core/con_struct.h"
#include "core/geo_convert.h"
#include "core/hl_types.h"
#include "core/nav_data_struct.h"
#include "core/program.h"
#include "core/ren_struct.h"
#include "scenery/build/scn_settings.h"
#include "scenery/build/tile_record.h"
#include "scenery/build/zad_load_state.h"
#include "scenery/build/zad_tile.h"
#include "scenery/formats/io_apt_nav.h"
#include "tests/support/scenery_res_fake.h"
#include "tests/support/zad/zad_scene.h"

namespace {

double zbw_hills(double lat, double lon, const void*) {
  return 300.0 + 120.0 * std::sin((lat - 42.0) * 9.0) * std::cos((lon + 72.0) * 7.0);
}

float zbw_no_airport(d3_struct*) { return -1.0f; }
void zbw_edge(int, int, d3_struct*, d3_struct*, int) {}

const char* const kZbwFacade =
    "A\n800\nFACADE\nTEXTURE wall.png\nRING 1\nTWO_SIDED 0\nLOD 0 5000\n  ROOF 0 0\n  ROOF 1 1\n"
    "  WALL 0 1000\n    SCALE 10 10\n    ROOF_SLOPE 0\n    CENTER 0 1\n    MIDDLE 0 1\n";

struct zbw_setup_struct {
  std::string root, pkg;
  scenery_res_fake_class* door = nullptr;
  int flat = 1, vram = 0, objs = 6, vecs = 3;
  scn_settings_struct view;

  // The tile's two forms: "whole" and "terrain" (the same terrain, nothing else).
  zbw_setup_struct() {
    namespace fs = std::filesystem;
    root = (fs::temp_directory_path() / "corvessa_bench_zad_tile").string() + "/";
    fs::remove_all(root);
    APP_set_paths(root);
    pkg = root + "Custom Scenery/bench/";
    put("terrain/grass.ter", "I\n800\nTERRAIN\nBASE_TEX grass.png\nBORDER_TEX grass_mask.png\n");
    put("terrain/rock.ter",
        "I\n800\nTERRAIN\nBASE_TEX rock.png\nCOMPOSITE_TEX rock_c.png\nBORDER_TEX rock_mask.png\n");
    for (int i = 0; i < 10; ++i) put("objects/o" + std::to_string(i) + ".obj", "obj");
    put("roads/roads.net",
        "I\n800\nROADS\nTEXTURE 0 road.png\nTEXTURE 1 rail.png\n"
        "ROAD_TYPE 1 8 50 0 1 1 1\nSEGMENT 0 5000 0 0 0 1 0 1\nOBJECT lamp.obj 1 0 1 60 0\n"
        "ROAD_TYPE 2 12 50 0 1 1 1\nSEGMENT 0 5000 0 0 0 1 0 1\n"
        "ROAD_TYPE 3 20 50 1 1 1 1\nSEGMENT 0 8000 0 0 0 1 0 1\nWIRE 0 3000 0.5 10 0.3\n");
    put("roads/lamp.obj", "obj");
    put("f/house.fac", kZbwFacade);
    put("t/pines.for", "I\n800\nFOREST\nTREE tree.obj 1 2 3\nX_SPACE 15\nY_SPACE 15\n");
    put("t/tree.obj", "obj");

    zad_scene_struct s;
    s.lat_sw = 42;
    s.lon_sw = -72;
    s.height_m = zbw_hills;
    s.grid = 257;
    s.patch_cells = 16;
    s.terrain = {"terrain/grass.ter", "terrain/rock.ter"};
    s.terrain_of = [](int prow, int pcol, const void*) { return (prow / 4 + pcol / 4) % 2; };
    s.overlay_of = [](int prow, int pcol, const void*) { return prow % 2 == 0 && pcol % 2 == 0 ? 1 : -1; };
    s.tex_coords = true;
    put("Earth nav data/" + ZADS_TileRelativePath(42, -72), ZADS_ComposeTile(s).bytes);

    for (int i = 0; i < 10; ++i) s.objects.push_back("objects/o" + std::to_string(i) + ".obj");
    for (int i = 0; i < 2000; ++i)
      s.placed.push_back({i % 10, -71.98 + 0.96 * ((i * 7919) % 2000) / 2000.0,
                          42.02 + 0.96 * ((i * 104729) % 2000) / 2000.0, (i * 37) % 360 * 1.0});
    s.networks = {"roads/roads.net"};
    // 500 segments: 50 chains of ten segments, each a straight run with a shape point between
    // junctions, consecutive chains of a row sharing their end junctions.
    uint32_t node = 1;
    for (int c = 0; c < 50; ++c) {
      zad_scene_chain_struct ch;
      ch.subtype = 1 + c % 3;
      const double lat = 42.05 + 0.018 * c, lon0 = -71.95;
      for (int k = 0; k <= 10; ++k) {
        const double lon = lon0 + 0.09 * k;
        ch.points.push_back({lon, lat, zbw_hills(lat, lon, nullptr), node++});
        if (k < 10) ch.points.push_back({lon + 0.045, lat + 0.002, zbw_hills(lat, lon + 0.045, nullptr), 0});
      }
      s.chains.push_back(ch);
    }
    s.polygons = {"f/house.fac", "t/pines.for"};
    auto square = [](double lon, double lat, double dlon, double dlat) {
      return std::vector<std::pair<double, double>>{
          {lon, lat}, {lon + dlon, lat}, {lon + dlon, lat + dlat}, {lon, lat + dlat}};
    };
    for (int i = 0; i < 50; ++i)
      s.shapes.push_back({0, 12, {square(-71.9 + 0.017 * i, 42.9, 0.0003, 0.0002)}});
    // 500 m: 0.0045 degree of latitude, 0.006 of longitude at 42 N.
    for (int i = 0; i < 20; ++i)
      s.shapes.push_back({1, 0, {square(-71.9 + 0.04 * i, 42.3 + 0.01 * (i % 3), 0.006, 0.0045)}});
    whole = pkg_variant("whole", s);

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
    door->find_all = true;
    door->model.tex_ref_1 = 3000;
    // A tree of two crossed quads.
    vec_lod_struct lod;
    lod.dis_far_sqr = -1.0f;
    lod.vec_act = {{4, {}},
                   {15, {-3, 0, 0, 0, 0, 0}}, {15, {3, 0, 0, 1, 0, 0}}, {15, {3, 9, 0, 1, 1, 0}},
                   {15, {-3, 9, 0, 0, 1, 0}}, {19, {}}, {4, {}},
                   {15, {0, 0, -3, 0, 0, 0}}, {15, {0, 0, 3, 1, 0, 0}}, {15, {0, 9, 3, 1, 1, 0}},
                   {15, {0, 9, -3, 0, 1, 0}}, {19, {}}};
    door->model.lods = {lod};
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

  void put(const std::string& rel, const std::string& bytes) const { put_in(pkg, rel, bytes); }
  static void put_in(const std::string& folder, const std::string& rel, const std::string& bytes) {
    namespace fs = std::filesystem;
    fs::create_directories(fs::path(folder + rel).parent_path());
    std::ofstream(folder + rel, std::ios::binary) << bytes;
  }
  // A second package: the same definition files, this tile.
  std::string pkg_variant(const std::string& name, const zad_scene_struct& s) const {
    namespace fs = std::filesystem;
    const std::string p = root + "Custom Scenery/" + name + "/";
    fs::create_directories(p);
    for (const auto& e : fs::recursive_directory_iterator(pkg)) {
      if (!e.is_regular_file()) continue;
      const std::string rel = e.path().string().substr(pkg.size());
      if (rel.rfind("Earth nav data", 0) == 0) continue;
      fs::create_directories(fs::path(p + rel).parent_path());
      fs::copy_file(e.path(), p + rel, fs::copy_options::overwrite_existing);
    }
    put_in(p, "Earth nav data/" + ZADS_TileRelativePath(42, -72), ZADS_ComposeTile(s).bytes);
    return p;
  }

  std::string whole;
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
    // The terrain alone, untimed by the benchmark: the stage counter of the passes.
    auto t0 = std::chrono::steady_clock::now();
    read_ZAD_file(42, 0, -72, 0, setup.pkg);
    auto t1 = std::chrono::steady_clock::now();
    terrain_ms += zbw_ms(t0, t1);
    clear_degree(d);
    state.ResumeTiming();
    t0 = std::chrono::steady_clock::now();
    const int loaded = read_ZAD_file(42, 0, -72, 0, setup.whole);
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
  state.counters["assembly_rest_ms"] = (whole_ms - terrain_ms) / n;
  state.counters["finish_degree_ms"] = finish_ms / n;
}
BENCHMARK(BM_ZadTile)->Unit(benchmark::kMillisecond);

}  // namespace
