// Index expansion and record writing of one long triangle strip; target: one million vertices in
// at most 15 ms on one core.
#include <GL/gl.h>
#include <benchmark/benchmark.h>

#include <vector>

#include "core/program.h"
#include "shell/xdl.h"

namespace {

constexpr int kStripVertices = 1000000;

void BM_xdl_add_triangle_strip(benchmark::State& state) {
  const bool with_parts = state.range(0) != 0;
  std::vector<d3_struct> pos(kStripVertices);
  std::vector<d3_struct> nrm(kStripVertices, d3_struct{{0.0f, 1.0f, 0.0f}});
  std::vector<d2_struct> tex(kStripVertices);
  for (int i = 0; i < kStripVertices; ++i) {
    pos[i] = {{float(i / 2), 0.0f, float(i % 2)}};
    tex[i] = {{float(i / 2) / 64.0f, float(i % 2)}};
  }
  for (auto _ : state) {
    state.PauseTiming();
    xdl_group* group = xdl_allocate_group(0, 0);
    xdl* dl = xdl_allocate(group, kStripVertices, kStripVertices - 2, 0, 0, with_parts, 0,
                           with_parts, 0, 1, 0);
    state.ResumeTiming();
    xdl_add_command(dl, GL_TRIANGLE_STRIP, kStripVertices, pos.data(), nrm.data(), nullptr,
                    tex.data(), nullptr);
    benchmark::ClobberMemory();
    state.PauseTiming();
    xdl_finish(dl);
    xdl_destroy(dl);
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kStripVertices);
}
// 0: positions only (12-byte records); 1: texture coordinates, normal and position (32 bytes).
BENCHMARK(BM_xdl_add_triangle_strip)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
