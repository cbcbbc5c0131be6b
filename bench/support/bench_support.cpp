// Shared set-up of the benchmark programs: they run as the simulator.
#include "bench/support/bench_support.h"

#include <benchmark/benchmark.h>

#include <cstdio>

#include "core/program.h"
#include "platform/gl_window.h"
#include "shell/macibm_init.h"
#include "shell/ogl_start.h"

int app_program = PROG_AVIORNA;

int BENCH_run_with_gl(int argc, char** argv) {
  if (!PLAT_gl_open(64, 64, true)) {
    std::fprintf(stderr, "%s: no GL context: %s\n", argv[0], PLAT_gl_error_text());
    return 1;
  }
  MACIBM_align_image_areas();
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
