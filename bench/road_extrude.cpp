// A tile's roads from file to geometry: reading the generated road network definition, building
// a preallocated network of 2,000 chains of 10 shape points each, and extruding the whole network
// over every texture index of the definition into counting receivers. Target: the extrusion of
// the whole network under 10 ms on one core (it is part of a tile's 100 ms).
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/con_struct.h"
#include "core/con_units.h"
#include "core/hl_types.h"
#include "scenery/formats/road_extrude.h"
#include "tests/support/scenery_res_fake.h"
#include "tools/datagen/datagen.h"

namespace {

constexpr int kChains = 2000;
constexpr int kShapePoints = 10;

RoadDef_t bench_read_def(scenery_res_fake_class* door) {
  door->find_all = true;
  const std::string bytes = DATAGEN_road_net_bytes();
  RoadDef_t def;
  def.ReadFromBytes(reinterpret_cast<const unsigned char*>(bytes.data()),
                    static_cast<long>(bytes.size()), app_path + "roads/");
  return def;
}

// Chains wander over a 100 km tile, 50 m between points, each of one of the definition's types;
// every chain shares its end junction with the next one's start.
void bench_build(RoadData* rd, const std::vector<int>& types) {
  const int counts[1][1] = {{kChains}};
  rd->Preallocate(kChains + 1, counts);
  std::vector<float> pts;
  for (int i = 0; i < kChains; ++i) {
    const float x0 = float((i * 7919) % 100000) - 50000.0f;
    const float z0 = float((i * 104729) % 100000) - 50000.0f;
    const float heading = 0.37f * i;
    auto at = [&](int k, float* out) {
      const float a = heading + 0.05f * k;
      out[0] = x0 + 50.0f * k * std::sin(a);
      out[1] = 2.0f * std::sin(0.3f * k);
      out[2] = z0 - 50.0f * k * std::cos(a);
    };
    float a[3], b[3];
    at(0, a);
    at(kShapePoints + 1, b);
    RoadChain_t* c =
        rd->AddSimpleSegmentDirect(0, 0, i, types[i % types.size()], i + 1, i + 2, a, b);
    pts.resize(3 * kShapePoints);
    for (int k = 1; k <= kShapePoints; ++k) at(k, &pts[3 * (k - 1)]);
    rd->AddShapePointVectorAndClear(c, pts);
  }
  rd->ProcessChainsPreallocated();
}

struct bench_counts_struct {
  long vertices = 0;
  long objects = 0;
};

void bench_geo(int, int count, const float*, const float*, float, float, void* ref) {
  static_cast<bench_counts_struct*>(ref)->vertices += count;
}
void bench_obj(double, double, double, double, bool, int, void* ref, void*) {
  ++static_cast<bench_counts_struct*>(ref)->objects;
}

std::vector<int> bench_types(const RoadDef_t& def) {
  std::vector<int> types;
  for (const auto& entry : def.road_types) types.push_back(entry.first);
  return types;
}

void BM_RoadDefRead(benchmark::State& state) {
  CON_set_units(con);
  scenery_res_fake_class door;
  for (auto _ : state) {
    RoadDef_t def = bench_read_def(&door);
    benchmark::DoNotOptimize(def.texes.data());
  }
}
BENCHMARK(BM_RoadDefRead)->Unit(benchmark::kMicrosecond);

void BM_RoadNetworkBuild(benchmark::State& state) {
  CON_set_units(con);
  scenery_res_fake_class door;
  const std::vector<int> types = bench_types(bench_read_def(&door));
  for (auto _ : state) {
    RoadData rd;
    bench_build(&rd, types);
    benchmark::DoNotOptimize(rd.final_chains[0][0].data());
  }
}
BENCHMARK(BM_RoadNetworkBuild)->Unit(benchmark::kMillisecond);

void BM_RoadExtrudeAll(benchmark::State& state) {
  CON_set_units(con);
  scenery_res_fake_class door;
  const RoadDef_t def = bench_read_def(&door);
  RoadData rd;
  bench_build(&rd, bench_types(def));
  bench_counts_struct counts;
  for (auto _ : state) {
    for (int t = 0; t < static_cast<int>(def.texes.size()); ++t)
      rd.ExtrudeArea(t, def, 0, 0, bench_geo, bench_obj, &counts, &counts, nullptr);
  }
  state.counters["vertices"] = double(counts.vertices) / state.iterations();
}
BENCHMARK(BM_RoadExtrudeAll)->Unit(benchmark::kMillisecond);

}  // namespace
