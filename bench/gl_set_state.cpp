// The base cost every drawing routine pays: a state call that finds everything already set.
#include <benchmark/benchmark.h>

#include "bench/support/bench_support.h"

#include <cstdio>

#include "core/program.h"
#include "platform/gl_window.h"
#include "shell/macibm_init.h"
#include "shell/ogl_setstate.h"
#include "shell/ogl_start.h"

namespace {

// The configuration the panel, gauges and overlay ask for most.
void BM_setstate_unchanged(benchmark::State& state) {
  OGL_setstate(fog_off, 1, lit_off, blend_on, depth_test_off, depth_write_off);
  for (auto _ : state)
    OGL_setstate(fog_off, 1, lit_off, blend_on, depth_test_off, depth_write_off);
}
BENCHMARK(BM_setstate_unchanged);

// For scale: two configurations in turn, so every call switches texturing, blending and
// depth testing.
void BM_setstate_alternating(benchmark::State& state) {
  int k = 0;
  for (auto _ : state) {
    if (k ^= 1)
      OGL_setstate(fog_off, 1, lit_off, blend_on, depth_test_off, depth_write_off);
    else
      OGL_setstate(fog_off, 0, lit_off, blend_none, depth_test_on, depth_write_on);
  }
}
BENCHMARK(BM_setstate_alternating);

}  // namespace

int main(int argc, char** argv) { return BENCH_run_with_gl(argc, argv); }
