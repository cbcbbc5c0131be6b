// Insetting a 10,000-point ring, the output chain reused from call to call. Target: under 0.5 ms
// a call.
#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "scenery/formats/comp_geom.h"

namespace {

constexpr int kInsetPoints = 10000;

void BM_inset_polygon(benchmark::State& state) {
  Polygon3 ring;
  for (int i = 0; i < kInsetPoints; ++i) {
    const double a = 2.0 * std::numbers::pi * i / kInsetPoints;
    const double r = i % 2 ? 90.0 : 100.0;
    ring.push_back(Point3(r * std::cos(a), 0.0, r * std::sin(a)));
  }
  const std::vector<double> ratios(kInsetPoints, 1.0);
  Polygon3 out;
  for (auto _ : state) {
    InsetPolygon(ring, ratios, 1.5, true, Vector3(0, 1, 0), out);
    benchmark::DoNotOptimize(out.data());
  }
}
BENCHMARK(BM_inset_polygon)->Unit(benchmark::kMicrosecond);

}  // namespace
