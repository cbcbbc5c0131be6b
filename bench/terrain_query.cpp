// The ground-height query on scenery made in code: a lookup answered by the slot's cached
// triangle, a cold lookup (the slot emptied before each) on a tile of about 20,000 patches, and
// the surface query of a tyre on a runway answered by its cached segment.
#include <benchmark/benchmark.h>

#include "core/ren_struct.h"
#include "flightmodel/contact/terrain_lookup.h"
#include "flightmodel/contact/terrain_query.h"
#include "shell/macibm_init.h"
#include "tests/support/flight/terrain_scene.h"

namespace {

constexpr int kMapSlot = 10;
constexpr int kTyreSlot = 82;

void start_region() {
  MACIBM_set_constants();
  TERRAIN_set_region(0, 33.0f, -119.0f);
  TERRAIN_clear_scene();
}

void forget_slot(int s) {
  ren.is_set[s] = 0;
  ren.i_lat[s] = ren.i_lon[s] = 0;
  ren.i_patch[s] = nullptr;
  ren.i_pol[s] = nullptr;
  ren.i_geo0[s] = ren.i_geo1[s] = ren.i_geo2[s] = nullptr;
}

void BM_find_cached_triangle(benchmark::State& state) {
  start_region();
  terrain_tile_def t;
  t.height = TERRAIN_plane(100.0f, 0.05f, -0.02f);
  TERRAIN_build_tile(t);
  find_terrain_poly(300.0f, 100.0f, kMapSlot);
  float x = 300.0f;
  for (auto _ : state) {
    x = x > 400.0f ? 300.0f : x + 0.5f;  // wanders inside one triangle
    benchmark::DoNotOptimize(find_terrain_poly(x, 100.0f, kMapSlot));
  }
  TERRAIN_clear_scene();
}
BENCHMARK(BM_find_cached_triangle);

// 141 x 141 patches of one 707 m cell each over 100 km.
void BM_find_cold(benchmark::State& state) {
  start_region();
  terrain_tile_def t;
  t.x1 = t.z1 = -50000.0f;
  t.x2 = t.z2 = 50000.0f;
  t.cell_m = 707.0f;
  t.cells_per_patch = 1;
  t.height = TERRAIN_hill(10.0f, 0.0f, 0.0f, 500.0f, 20000.0f);
  const int patches = TERRAIN_build_tile(t);
  unsigned seed = 1;
  // The slot reset and the next point cost a few nanoseconds and are timed with the lookup;
  // pausing the timer would cost more than the lookup.
  for (auto _ : state) {
    forget_slot(kMapSlot);
    seed = seed * 214013u + 2531011u;
    const float x = static_cast<float>((seed >> 8) % 99000u) - 49500.0f;
    const float z = static_cast<float>((seed >> 3) % 99000u) - 49500.0f;
    benchmark::DoNotOptimize(find_terrain_poly(x, z, kMapSlot));
  }
  state.counters["patches"] = patches;
  TERRAIN_clear_scene();
}
BENCHMARK(BM_find_cold)->Unit(benchmark::kMicrosecond);

void BM_runway_cached_segment(benchmark::State& state) {
  start_region();
  terrain_tile_def t;
  t.height = TERRAIN_plane(49.5f, 0.0f, 0.0f);
  TERRAIN_build_tile(t);
  terrain_runway_def r;
  r.y0 = 50.0f;
  TERRAIN_add_airport({r});
  return_terrain_y(5.0f, 0.0f, kTyreSlot);
  float z = 0.0f;
  for (auto _ : state) {
    z = z > 400.0f ? 0.0f : z + 0.5f;  // stays in one segment of the strip
    benchmark::DoNotOptimize(return_terrain_y(5.0f, z, kTyreSlot));
  }
  TERRAIN_clear_scene();
}
BENCHMARK(BM_runway_cached_segment);

}  // namespace
