// Shared set-up of the benchmark programs.
#pragma once

// Runs the registered benchmarks with a small hidden GL context made current and probed, as the
// drawing code expects it. Exits non-zero, saying why, when no context can be had.
int BENCH_run_with_gl(int argc, char** argv);
