// Shared set-up of the benchmark programs.
#pragma once
#include <string>

// Runs the registered benchmarks. Returns 1 when an argument is not understood, else 0.
int BENCH_run(int argc, char** argv);

// Runs the registered benchmarks with a small hidden GL context made current and probed, as the
// drawing code expects it. Exits non-zero, saying why, when no context can be had.
int BENCH_run_with_gl(int argc, char** argv);

// The generated installation tree the benchmarks read, ending in '/': CORVESSA_TREE names it,
// else the "Corvessa" folder beside the benchmark's own build folder. Empty, after saying so on
// stderr, when no tree is there.
std::string BENCH_tree_folder(const char* argv0);
