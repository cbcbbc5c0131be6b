// One smoothing menu command over 95 bodies at the editor's largest size (20 stations of 18
// points, more than any body of the default trainer): `BM_body_smooth_all` runs the full variant
// on every body once per iteration, from the same start. Target under 5 ms: it runs once per
// command, never per frame.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "apps/hullcraft/body_smooth.h"
#include "core/acf_parts_struct.h"

namespace {

std::vector<veh_part_struct> bbs_bodies() {
  std::vector<veh_part_struct> bodies(95);
  for (size_t b = 0; b < bodies.size(); ++b) {
    veh_part_struct& p = bodies[b];
    p = veh_part_struct{};
    p.s_dim = 20;
    p.r_dim = 18;
    p.part_r = 10.0f;
    for (int s = 0; s < 20; ++s)
      for (int r = 0; r < 18; ++r) {
        const float a = 6.2831853f * static_cast<float>(r) / 18.0f;
        const float wobble = 1.0f + 0.1f * std::sin(static_cast<float>(s * 7 + r * 3 + b));
        p.geo_xyz[s][r][0] = 2.0f * std::sin(a) * wobble;
        p.geo_xyz[s][r][1] = 1.5f * std::cos(a) * wobble;
        p.geo_xyz[s][r][2] = 1.0f * static_cast<float>(s) + 0.05f * static_cast<float>(r % 3);
      }
  }
  return bodies;
}

void BM_body_smooth_all(benchmark::State& state) {
  const std::vector<veh_part_struct> start = bbs_bodies();
  std::vector<veh_part_struct> bodies = start;
  for (auto _ : state) {
    state.PauseTiming();
    bodies = start;
    state.ResumeTiming();
    for (veh_part_struct& p : bodies) smoothit_main(&p, 1);
    benchmark::DoNotOptimize(bodies.data());
  }
}
BENCHMARK(BM_body_smooth_all)->Unit(benchmark::kMillisecond);

}  // namespace
