// The runway build of one airport over a loaded terrain scene: four 3,000 m runways, two of them
// crossing, lit with the long approach systems, PAPIs and touchdown zones at both ends, heights
// from the real ground query; and the corner layout of one runway alone.
#include <benchmark/benchmark.h>

#include <cstring>

#include "core/geo_convert.h"
#include "core/hl_types.h"
#include "core/nav_data_struct.h"
#include "core/rwy_geo_struct.h"
#include "scenery/build/rwy_build.h"
#include "scenery/build/rwy_layout.h"
#include "shell/macibm_init.h"
#include "tests/support/flight/terrain_scene.h"

namespace {

constexpr int kLights = 358358;

vec_rwy_struct bench_runway(const char* num, float psi, float x, float z) {
  vec_rwy_struct r{};
  std::memcpy(r.num_str, num, 3);
  double lat = 0, lon = 0, ele = 0;
  xdob_latlonel_with_xyz(&lat, &lon, &ele, x, y_with_xhz(x, 0.0f, z), z);
  r.lat = static_cast<float>(lat);
  r.lon = static_cast<float>(lon);
  r.psi_true = psi;
  r.len = 3000;
  r.width = 45;
  r.disp = 150.03f;
  r.blast = 100.02f;
  r.i_code = kLights;
  r.surf_tex = 113;
  r.markings = 3;
  return r;
}

void start_scene() {
  MACIBM_set_constants();
  TERRAIN_set_region(0, 33.0f, -119.0f);
  TERRAIN_clear_scene();
  terrain_tile_def t;
  t.x1 = t.z1 = -8000.0f;
  t.x2 = t.z2 = 8000.0f;
  t.cell_m = 200.0f;
  t.height = TERRAIN_hill(300.0f, 1000.0f, -500.0f, 60.0f, 3000.0f);
  TERRAIN_build_tile(t);
  vec_apt.clear();
  vec_rwy_geo.clear();
  vec_apt_struct a;
  std::memcpy(a.apt_id, "BNCH", 4);
  a.ele = 310.0f;
  // Two parallel runways 1,500 m apart and a crossing pair.
  a.rwy.push_back(bench_runway("09L", 90, 0, -750));
  a.rwy.push_back(bench_runway("09R", 90, 0, 750));
  a.rwy.push_back(bench_runway("04x", 40, 0, 0));
  a.rwy.push_back(bench_runway("13x", 130, 0, 0));
  vec_apt.push_back(a);
}

// Ceiling 5 ms per airport on one core, aim 2 ms.
void BM_build_airport(benchmark::State& state) {
  start_scene();
  for (auto _ : state) {
    vec_rwy_geo.clear();
    UTIL_build_runways(0);
    benchmark::DoNotOptimize(vec_rwy_geo.data());
  }
  std::size_t lights = 0, sections = 0;
  for (const auto& g : vec_rwy_geo) lights += g.vec_apt_lit.size(), sections += g.vec_rwy_pol.size();
  state.counters["lights"] = static_cast<double>(lights);
  state.counters["sections"] = static_cast<double>(sections);
  TERRAIN_clear_scene();
  vec_rwy_geo.clear();
  vec_apt.clear();
}
BENCHMARK(BM_build_airport)->Unit(benchmark::kMillisecond);

void BM_layout_one_runway(benchmark::State& state) {
  start_scene();
  float c[4][3];
  int r = 0;
  for (auto _ : state) {
    build_rwy_layout(0, r, c);
    r = (r + 1) & 3;
    benchmark::DoNotOptimize(c);
  }
  TERRAIN_clear_scene();
  vec_apt.clear();
}
BENCHMARK(BM_layout_one_runway);

}  // namespace
