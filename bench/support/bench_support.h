// Shared set-up of the benchmark programs.
#pragma once
#include <benchmark/benchmark.h>

#include <string>

// Runs the registered benchmarks. Returns 1 when an argument is not understood, else 0.
int BENCH_run(int argc, char** argv);

// Runs the registered benchmarks, frames unpaced, with a small hidden GL context made current and
// probed, as the drawing code expects it. Exits non-zero, saying why, when no context can be had.
int BENCH_run_with_gl(int argc, char** argv);

// Opens the hidden 1024 x 768 window of the scene benchmarks, frames unpaced, and starts the
// drawing code on it as the simulator does: aligned image areas, the constants, the driver's
// findings, the fixed GL state, the extension entry points and the fixed palette, with the current
// alpha at 1. False, after saying why on stderr, when no context can be had.
bool BENCH_open_scene(const char* argv0);

// Starts the drawing code afresh on the current context: nothing of an earlier case's textures
// kept (a fresh texture manager and file table), the driver probed, the fixed GL state, the
// extension entry points, the screen mapped to 1024 x 768 and the fixed palette.
void BENCH_restart_drawing();

// Opens a 1024 x 768 window for one benchmark case and restarts the drawing code on it. False,
// with the case skipped and the reason given, when no context can be had.
bool BENCH_open_fresh_case(benchmark::State& state);

// A scene lit in full by the manual lighting, its fog starting only 10 km out so that the fog
// colour tints nothing a scene benchmark draws nearer.
void BENCH_scene_lighting();

// The generated installation tree the benchmarks read, ending in '/': CORVESSA_TREE names it,
// else the "Corvessa" folder beside the benchmark's own build folder. Empty, after saying so on
// stderr, when no tree is there.
std::string BENCH_tree_folder(const char* argv0);

// The rasteriser's floor under a drawing that covers `pixels` pixels of the 1024-pixel-wide window:
// as many pixels filled once, in whole rows from the bottom, by one opaque textured quad,
// depth-tested and written, each fill finished before the next. The median of `reps` fills, in
// milliseconds, on the current context, so a case measures it in its own run and load. Leaves the
// GL state and the window's contents to be drawn over; the depth buffer is cleared.
double BENCH_fill_floor_ms(long pixels, int reps);

// The timing loop of a benchmark whose state drifts as it runs (a flying aircraft): pass() once
// an iteration, and restore() every `restore_every` iterations outside the timing, so a long run
// keeps measuring the state it started from.
template <class Restore, class Pass>
void BENCH_loop(benchmark::State& state, int restore_every, Restore restore, Pass pass) {
  int n = 0;
  for (auto _ : state) {
    if (++n == restore_every) {
      state.PauseTiming();
      restore();
      n = 0;
      state.ResumeTiming();
    }
    pass();
  }
}
