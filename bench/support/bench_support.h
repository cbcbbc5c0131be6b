// Shared set-up of the benchmark programs.
#pragma once
#include <benchmark/benchmark.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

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

// ---- fill floors ------------------------------------------------------------------------------
// A drawing case is judged against the rasteriser's floor under it: the pixels it covers in its
// window filled once, in the costliest texture and blend state it draws with, measured in the
// same run. Its ceiling is 1.3 x the floor + 0.3 ms of wall time.

// A rectangle of the 1024 x 768 window, from its lower left corner, in pixels.
struct bench_rect_struct {
  int x = 0, y = 0, dx = 0, dy = 0;
};

// The pixels a case covers: rectangles of the window that do not overlap.
struct bench_region_struct {
  std::vector<bench_rect_struct> rects;
  long pixels() const;
};

// The whole window.
bench_region_struct BENCH_window_region();

// `pixels` pixels in whole rows from the bottom of the window (the last row partly).
bench_region_struct BENCH_rows_region(long pixels);

// The pixels that drawing changes in the window, found by drawing once onto two different
// cleared backgrounds and reading the window back: `draw` is called twice, each time with the
// depth buffer cleared, and must finish its drawing in the back buffer.
template <class Draw>
bench_region_struct BENCH_drawn_region(Draw draw);

// The texture and blend state one fill uses, the costliest a case draws with.
struct bench_fill_state_struct {
  int tex_side = 64;          // a square texture of this side, repeated over the region; 0
                              // untextured
  bool alpha = true;          // RGBA, else RGB
  bool mipmaps = false;       // a full mipmap chain filtered trilinearly, slightly minified
  float anisotropy = 1.0f;    // above 1: filtered anisotropically, each pixel's footprint as
                              // many texels long as this (the worst a ground at a grazing angle
                              // asks for)
  bool blend = false;         // blended over the window's contents (source alpha)
  bool depth_test = true;     // depth-tested and written
};

// The opaque state of the earlier floors: a 64 x 64 RGBA texture, linear, depth-tested.
inline bench_fill_state_struct BENCH_opaque_fill() { return {}; }

// The 2-D passes' state: a blended RGBA texture of side `side`, linear, no depth test.
inline bench_fill_state_struct BENCH_blended_fill(int side) {
  bench_fill_state_struct f;
  f.tex_side = side;
  f.blend = true;
  f.depth_test = false;
  return f;
}

// An aircraft's state at its costliest: its mipmapped 1024-pixel paint, blended (the propeller
// disc and the shadow), depth-tested.
inline bench_fill_state_struct BENCH_plane_fill() {
  bench_fill_state_struct f;
  f.tex_side = 1024;
  f.mipmaps = true;
  f.blend = true;
  return f;
}

// The world's ground: an opaque mipmapped texture of side `side` filtered with the driver's
// largest anisotropy (what the texture manager gives mipmapped world art), depth-tested.
bench_fill_state_struct BENCH_ground_fill(int side);

// The floor: `region` filled once with `fill` by one draw, each fill finished before the next; the
// median of `reps` fills, in milliseconds, on the current context at 1024 x 768, so a case measures
// it in its own run and load. A region of more than 64 rectangles (a traced outline) is filled as
// the same count of pixels in whole rows: a thin quad a row would add set-up the case's own
// primitives do not pay. Leaves the GL state and the window's contents to be drawn over; the depth
// buffer is cleared.
double BENCH_fill_floor_ms(const bench_region_struct& region, const bench_fill_state_struct& fill,
                           int reps);

// The earlier form: `pixels` pixels in whole rows from the bottom, opaque.
double BENCH_fill_floor_ms(long pixels, int reps);

// How many fills a case's floor is the median of.
constexpr int BENCH_FLOOR_FILLS = 15;

// The counters of a judged case: wall_ms (the case's wall time a pass, as the caller measured
// it), floor_ms, ratio (wall over floor), ceiling_ms (1.3 x floor + 0.3) and meets (1 when the
// wall time is within the ceiling, else 0); covered_px the region's pixels when given.
void BENCH_judge(benchmark::State& state, double wall_ms, double floor_ms, long covered_px = -1);

// Adds to a judged case what one call of `draw` has the rasteriser shade: `fragments` (its
// fragment-shader invocations, which Mesa's software rasteriser counts) and `layers`, those over
// the `covered_px` pixels of its region. The floor times `layers` is the fill of what the case
// shades, its layers of art and blending included; a case near that spends its time on fragments
// its picture draws, not on set-up. Leaves both out where the driver cannot count.
void BENCH_count_layers(benchmark::State& state, const std::function<void()>& draw,
                        long covered_px);

// The ceiling of a case whose floor is `floor_ms`.
inline double BENCH_ceiling_ms(double floor_ms) { return 1.3 * floor_ms + 0.3; }

// The wall time of the loop that started at `t0`, a pass, in milliseconds.
double BENCH_wall_ms_since(const benchmark::State& state,
                           std::chrono::steady_clock::time_point t0);

// Judges a case whose timed loop started at `t0`: its region the pixels `draw` changes (see
// BENCH_drawn_region), its floor filled in `fill`.
template <class Draw>
void BENCH_judge_drawn(benchmark::State& state, std::chrono::steady_clock::time_point t0,
                       const bench_fill_state_struct& fill, Draw draw) {
  const double wall = BENCH_wall_ms_since(state, t0);
  const bench_region_struct region = BENCH_drawn_region(draw);
  // Counted before the floor, whose fill leaves its own matrices and state behind.
  BENCH_count_layers(state, draw, region.pixels());
  BENCH_judge(state, wall, BENCH_fill_floor_ms(region, fill, BENCH_FLOOR_FILLS), region.pixels());
}

// glFinish, for the helpers here that do not include GL.
void BENCH_gl_finish();

// A GL case's timed loop: `pass` once an iteration, finished each time (the rasteriser's work
// belongs to the pass), then judged against the floor of the pixels one pass changes, filled in
// `fill`.
template <class Pass>
void BENCH_gl_timed(benchmark::State& state, const bench_fill_state_struct& fill, Pass pass) {
  const auto t0 = std::chrono::steady_clock::now();
  for (auto _ : state) {
    pass();
    BENCH_gl_finish();
  }
  BENCH_judge_drawn(state, t0, fill, [&] {
    pass();
    BENCH_gl_finish();
  });
}

// BENCH_drawn_region's steps: the window cleared to `clear` (RGBA bytes), the depth buffer too,
// returning a cleared pixel as read back (a window without alpha reads its alpha as full); the
// window read back, what lies beyond a smaller window taken as `cleared`; the pixels where either
// reading differs from its cleared pixel.
unsigned BENCH_clear_window(const unsigned char clear[4]);
void BENCH_read_window(std::vector<unsigned>& out, unsigned cleared);
bench_region_struct BENCH_changed_region(const std::vector<unsigned>& a, unsigned cleared_a,
                                         const std::vector<unsigned>& b, unsigned cleared_b);

// The region of the window's pixels set in `mask` (1024 x 768 bytes, rows from the bottom).
bench_region_struct BENCH_mask_region(const std::vector<unsigned char>& mask);

// Sets in `mask` the pixels of `region`.
void BENCH_mark_region(std::vector<unsigned char>& mask, const bench_region_struct& region);

// Sets in `mask` the pixels whose centres lie in the convex polygon of `n` screen points `xy`
// (x, y pairs) and in the box x0 <= x < x1, y0 <= y < y1: what the rasteriser fills of it.
void BENCH_mark_polygon(std::vector<unsigned char>& mask, const float* xy, int n, float x0,
                        float y0, float x1, float y1);

template <class Draw>
bench_region_struct BENCH_drawn_region(Draw draw) {
  // Two backgrounds no drawing is likely to leave a pixel of in both.
  static const unsigned char kA[4] = {255, 0, 255, 0}, kB[4] = {1, 254, 3, 255};
  std::vector<unsigned> a, b;
  const unsigned ca = BENCH_clear_window(kA);
  draw();
  BENCH_read_window(a, ca);
  const unsigned cb = BENCH_clear_window(kB);
  draw();
  BENCH_read_window(b, cb);
  return BENCH_changed_region(a, ca, b, cb);
}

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
