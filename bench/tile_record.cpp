// Finishing a loaded tile (40 layers, 4,096 patches and 10,000 instances over every level) and
// building patch draw lists from 10,000 runs of mixed primitives, both headless. Targets:
// finish_degree under 5 ms; the draw lists at least 20 million vertices a second.
#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "core/obj_model_struct.h"
#include "scenery/build/patch_dl.h"
#include "scenery/build/scene_traits.h"
#include "scenery/build/tile_record.h"
#include "shell/xdl.h"

namespace {

constexpr float kTile = 100000.0f;
constexpr int kLayers = 40, kPatches = 4096, kInstances = 10000, kRuns = 10000;

// Deterministic spread: position and size from the index, so every level gets items.
float spread(int i, int salt) { return static_cast<float>((i * 7919 + salt * 104729) % 99991); }

scene_pol_struct run(int code, int n, float x) {
  scene_pol_struct r;
  r.pol_type = code;
  for (int i = 0; i < n; ++i) {
    r.geo.push_back({x, static_cast<float>(i), 0.0f});
    r.nrm.push_back({0.0f, 1.0f, 0.0f});
    r.color.push_back({0.5f, 0.5f});
  }
  return r;
}

void fill(xdeg_struct& d) {
  vec_mod.assign(8, vec_mod_struct());
  for (int m = 0; m < 8; ++m) {
    vec_mod[m].cull_radius = 2.0f * static_cast<float>(1 << (2 * m));
    vec_mod[m].vec_lod.resize(1);
    vec_mod[m].vec_lod[0].dis_far_sqr = m == 7 ? -1.0f : 1.0e6f * static_cast<float>(m + 1);
  }
  std::vector<xlay_struct*> layers;
  for (int l = 0; l < kLayers; ++l) {
    xlay_struct* layer = UTIL_find_build_layer(d, l + 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, nullptr);
    layer->dl_group = xdl_allocate_group(0, 0);
    layer->scene_buckets.Reset(7, Point2(0, 0), Point2(kTile, kTile), 0);
    layer->objct_buckets.Reset(7, Point2(0, 0), Point2(kTile, kTile), 0);
    layers.push_back(layer);
  }
  for (int i = 0; i < kPatches; ++i) {
    xlay_struct* layer = layers[i % kLayers];
    const float x = spread(i, 1), z = spread(i, 2), h = 10.0f * static_cast<float>(1 << (i % 12));
    auto* p = new scene_patch_struct{};
    p->temp = new scene_patch_struct_temp{{run(4, 3, x)}, x, 0, z, x + h, 10, z + h, nullptr};
    UTIL_build_DL(layer, p);
    p->dis_far_sqr = static_cast<float>(i % 50) * 1.0e5f;
    layer->scene_buckets.Insert(p);
  }
  for (int i = 0; i < kInstances; ++i) {
    auto* o = new scene_objct_struct{};
    o->M_SIM = i % 8;
    o->xyz[0] = spread(i, 3);
    o->xyz[2] = spread(i, 4);
    layers[i % kLayers]->objct_buckets.Insert(o);
  }
}

void BM_finish_degree(benchmark::State& state) {
  xdeg_struct d;
  for (auto _ : state) {
    state.PauseTiming();
    clear_degree(d);
    fill(d);
    state.ResumeTiming();
    finish_degree(d);
    benchmark::DoNotOptimize(d.sphere_hash.size());
  }
  clear_degree(d);
}
BENCHMARK(BM_finish_degree)->Unit(benchmark::kMillisecond);

void BM_build_DL(benchmark::State& state) {
  const int codes[] = {3, 4, 5, 6, 7, 8, 1};
  std::vector<scene_pol_struct> runs;
  long vertices = 0;
  for (int i = 0; i < kRuns; ++i) {
    runs.push_back(run(codes[i % 7], 4 + i % 9, static_cast<float>(i)));
    vertices += 4 + i % 9;
  }
  // Each round a group reserved for what the runs need, as a loader that knows its tile's size
  // makes it; copying the runs in and freeing the list are not timed.
  xlay_struct layer;
  for (auto _ : state) {
    layer.dl_group = xdl_allocate_group(static_cast<int>(vertices) * 32, static_cast<int>(vertices) * 8);
    auto* p = new scene_patch_struct{};
    p->temp = new scene_patch_struct_temp{runs, 0, 0, 0, 1, 1, 1, nullptr};
    const auto t0 = std::chrono::steady_clock::now();
    UTIL_build_DL(&layer, p);
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
    scene_patch_bucket_traits::DestroyObject(p);  // takes the group with its last list
  }
  state.counters["vertices_per_s"] = benchmark::Counter(
      static_cast<double>(vertices) * static_cast<double>(state.iterations()),
      benchmark::Counter::kIsRate);
}
BENCHMARK(BM_build_DL)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
