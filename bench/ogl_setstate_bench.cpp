// The base cost every drawing routine pays: a state call that finds everything already set.
#include <benchmark/benchmark.h>

#include <cstdio>

#include "core/program.h"
#include "platform/gl_window.h"
#include "render/ogl_setstate.h"
#include "shell/macibm_init.h"
#include "shell/ogl_start.h"

int app_program = PROG_AVIORNA;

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

int main(int argc, char** argv) {
  if (!PLAT_gl_open(64, 64, true)) {
    std::fprintf(stderr, "ogl_setstate_bench: no GL context: %s\n", PLAT_gl_error_text());
    return 1;
  }
  MACIBM_set_constants();
  MACIBM_probe_gl();
  MACIBM_gl_fixed_state();
  MACIBM_resolve_gl_procs();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  PLAT_gl_close();
  return 0;
}
