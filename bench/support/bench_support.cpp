// Shared set-up of the benchmark programs: they run as the simulator.
#include "bench/support/bench_support.h"

#include <benchmark/benchmark.h>

#include <GL/gl.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "core/hl_types.h"
#include "core/program.h"
#include "core/ren_struct.h"
#include "platform/gl_window.h"
#include "platform/plat_test_seams.h"
#include "platform/sdl_app.h"
#include "shell/macibm_init.h"
#include "shell/ogl_color.h"
#include "shell/ogl_start.h"
#include "shell/tman.h"
#include "tests/support/gl/shaded_fragments.h"

// Sets up the drawing code for benchmark programs and measures a case's wall time against the time
// the rasteriser takes to draw plain rectangles over the same pixels. The pixels come from two
// window readbacks or from polygons marked in a byte mask; both ways end in BENCH_mask_region,
// which turns the mask into rectangles. BENCH_fill_floor_ms times drawing those, and BENCH_judge
// reports the comparison as counters. Masks, readbacks and rectangles share one layout: 1024 x
// 768, rows from the bottom. The GL helpers work on whichever context is current, so a window must
// be opened before they are called.
int app_program = PROG_AVIORNA;

// Initialize takes the flags it knows out of argc and argv, so whatever is left beside the
// program's name is an argument nobody understood, and nothing is run.
int BENCH_run(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

int BENCH_run_with_gl(int argc, char** argv) {
  // A frame benchmark measures the frame's work, never a wait for the display's next refresh.
  PLAT_set_frame_pacing(false);
  if (!PLAT_gl_open(64, 64, true)) {
    std::fprintf(stderr, "%s: no GL context: %s\n", argv[0], PLAT_gl_error_text());
    return 1;
  }
  MACIBM_align_image_areas();
  MACIBM_set_constants();
  MACIBM_probe_gl();
  MACIBM_gl_fixed_state();
  MACIBM_resolve_gl_procs();
  // The result is held so that the context can be closed after the last benchmark and the exit
  // code still reach the caller.
  const int rc = BENCH_run(argc, argv);
  PLAT_gl_close();
  return rc;
}

// On success the context stays open for the caller, unlike in BENCH_run_with_gl, which closes its
// own.
bool BENCH_open_scene(const char* argv0) {
  PLAT_set_frame_pacing(false);
  if (!PLAT_gl_open(1024, 768, true)) {
    std::fprintf(stderr, "%s: no GL context: %s\n", argv0, PLAT_gl_error_text());
    return false;
  }
  app_program = PROG_AVIORNA;
  MACIBM_align_image_areas();
  MACIBM_set_constants();
  MACIBM_probe_gl();
  MACIBM_gl_fixed_state();
  MACIBM_resolve_gl_procs();
  OGL_set_fixed_colors();
  ren.current_alpha = 1.0f;
  return true;
}

// Needs a current context. The current alpha and the manual lighting are not set here; a caller
// that depends on them sets them itself, as BENCH_panel_fixture does.
void BENCH_restart_drawing() {
  tman = tman_class();
  tex_hash.clear();
  MACIBM_probe_gl();
  MACIBM_gl_fixed_state();
  MACIBM_resolve_gl_procs();
  MACIBM_map_screen(1024, 768);
  OGL_set_fixed_colors();
}

bool BENCH_open_fresh_case(benchmark::State& state) {
  if (!PLAT_gl_open(1024, 768, true)) {
    state.SkipWithError(PLAT_gl_error_text());
    return false;
  }
  BENCH_restart_drawing();
  return true;
}

void BENCH_scene_lighting() {
  // With linear fog the tint grows from none at 10000 to full at 20000, so something at 15000
  // would be half fogged.
  glFogf(GL_FOG_START, 1e4f);
  glFogf(GL_FOG_END, 2e4f);
  r_manual_lighting = g_manual_lighting = b_manual_lighting = 1.0f;
}

std::string BENCH_tree_folder(const char* argv0) {
  std::string folder;
  if (const char* env = std::getenv("CORVESSA_TREE")) {
    folder = env;
  } else {
    // Normalised, so "./bench_x" started in its own folder still finds the folder above it.
    const std::filesystem::path self = std::filesystem::absolute(argv0).lexically_normal();
    // Started as "./bench_x" in /b/bench, self is /b/bench/bench_x and the folder /b/Corvessa.
    // Unnormalised, the "." would count as a folder and the result would be /b/bench/Corvessa.
    folder = (self.parent_path().parent_path() / "Corvessa").string();
  }
  // Callers append names directly, as the next check does, so the folder must end in a slash.
  if (!folder.empty() && folder.back() != '/') folder += '/';
  if (!std::filesystem::exists(folder + "Aircraft")) {
    std::fprintf(stderr, "%s: no generated tree at %s (set CORVESSA_TREE)\n", argv0,
                 folder.c_str());
    return std::string();
  }
  return folder;
}

namespace {

constexpr int kWinDx = 1024, kWinDy = 768;

#ifndef GL_TEXTURE_MAX_ANISOTROPY_EXT
#define GL_TEXTURE_MAX_ANISOTROPY_EXT 0x84FE
#endif
#ifndef GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT
#define GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT 0x84FF
#endif

// Above this many rectangles a region is filled as whole rows of the same count.
constexpr size_t kMostRects = 64;

// The fill's texture: every level of side `side` (down to 1 when mipmapped) of noise, so no
// level compresses into a constant the rasteriser could take a short way with.
GLuint floor_texture(const bench_fill_state_struct& f) {
  const int side = std::max(1, f.tex_side);
  // Sized for the largest level and reused for the smaller ones, which fill only its start.
  std::vector<unsigned char> texels(static_cast<size_t>(side) * side * 4);
  GLuint tex = 0;
  glGenTextures(1, &tex);
  glBindTexture(GL_TEXTURE_2D, tex);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  // A fixed seed gives the same texels in each run, so floors from different runs compare.
  unsigned seed = 12345u;
  // A mipmapped texture needs its whole chain down to 1 x 1, or GL treats it as incomplete and
  // does not sample it. Side 64 gives seven levels: 64, 32, 16, 8, 4, 2, 1.
  for (int level = 0, s = side;; ++level, s /= 2) {
    const size_t n = static_cast<size_t>(s) * s * 4;
    for (size_t i = 0; i < n; ++i) {
      seed = seed * 1103515245u + 12345u;
      // The higher bits are taken because the low bits of such a generator repeat after a short
      // period. For an alpha byte the value is then folded into 160 to 255: 200 becomes 160 + 200
      // % 96 = 168.
      texels[i] = static_cast<unsigned char>(seed >> 16);
      // Alpha kept high: a blended fill writes every pixel visibly.
      if (i % 4 == 3) texels[i] = static_cast<unsigned char>(160 + texels[i] % 96);
    }
    glTexImage2D(GL_TEXTURE_2D, level, f.alpha ? GL_RGBA : GL_RGB, s, s, 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, texels.data());
    if (!f.mipmaps || s == 1) break;
  }
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                  f.mipmaps ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
  if (f.anisotropy > 1.0f) {
    GLfloat most = 0.0f;
    glGetFloatv(GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT, &most);
    if (glGetError() == GL_NO_ERROR && most >= 1.0f)
      glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MAX_ANISOTROPY_EXT, std::min(most, f.anisotropy));
  }
  while (glGetError() != GL_NO_ERROR) {
  }
  return tex;
}

}  // namespace

long bench_region_struct::pixels() const {
  long n = 0;
  // Widened before multiplying. A pixel in two rectangles would count twice, so the total relies
  // on the region having no overlaps.
  for (const bench_rect_struct& r : rects) n += static_cast<long>(r.dx) * r.dy;
  return n;
}

bench_region_struct BENCH_window_region() { return {{{0, 0, kWinDx, kWinDy}}}; }

bench_region_struct BENCH_rows_region(long pixels) {
  bench_region_struct r;
  // A negative count becomes an empty region and one above 786432 the whole window. For 2500
  // pixels there are 2 full rows and a rest of 452, giving {0, 0, 1024, 2} and {0, 2, 452, 1}.
  pixels = std::clamp(pixels, 0L, static_cast<long>(kWinDx) * kWinDy);
  const int rows = static_cast<int>(pixels / kWinDx);
  const int rest = static_cast<int>(pixels % kWinDx);
  if (rows > 0) r.rects.push_back({0, 0, kWinDx, rows});
  if (rest > 0) r.rects.push_back({0, rows, rest, 1});
  return r;
}

bench_fill_state_struct BENCH_ground_fill(int side) {
  bench_fill_state_struct f;
  f.tex_side = side;
  f.alpha = false;
  f.mipmaps = true;
  GLfloat most = 0.0f;
  glGetFloatv(GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT, &most);
  // A driver that does not know the query raises an error; 1 then makes floor_texture leave
  // anisotropy alone.
  if (glGetError() != GL_NO_ERROR) most = 1.0f;
  f.anisotropy = std::max(1.0f, most);
  return f;
}

unsigned BENCH_clear_window(const unsigned char clear[4]) {
  // glClear obeys the scissor box and the write masks, so whatever the drawing code left there is
  // opened for the clear and put back afterwards. Otherwise part of the window could keep its old
  // pixels and be taken for drawn.
  glPushAttrib(GL_COLOR_BUFFER_BIT | GL_SCISSOR_BIT | GL_DEPTH_BUFFER_BIT);
  glDisable(GL_SCISSOR_TEST);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glDepthMask(GL_TRUE);
  glClearColor(clear[0] / 255.0f, clear[1] / 255.0f, clear[2] / 255.0f, clear[3] / 255.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glPopAttrib();
  glPixelStorei(GL_PACK_ALIGNMENT, 4);
  glReadBuffer(GL_BACK);
  unsigned px = 0;
  // One pixel stands for the whole window, which has just been cleared to one colour. Its four
  // bytes are compared as one integer with later readbacks in the same format.
  glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, &px);
  return px;
}

void BENCH_read_window(std::vector<unsigned>& out, unsigned cleared) {
  glFinish();
  out.assign(static_cast<size_t>(kWinDx) * kWinDy, cleared);
  glPixelStorei(GL_PACK_ALIGNMENT, 4);
  glReadBuffer(GL_BACK);
  glReadPixels(0, 0, kWinDx, kWinDy, GL_RGBA, GL_UNSIGNED_BYTE, out.data());
}

bench_region_struct BENCH_changed_region(const std::vector<unsigned>& a, unsigned cleared_a,
                                         const std::vector<unsigned>& b, unsigned cleared_b) {
  std::vector<unsigned char> mask(a.size());
  // A pixel drawn in exactly the first background's colour looks untouched in a but differs from
  // the cleared pixel in b, so either difference counts. Both readings must be the same size.
  for (size_t i = 0; i < a.size(); ++i) mask[i] = a[i] != cleared_a || b[i] != cleared_b;
  return BENCH_mask_region(mask);
}

// Expects at least 1024 x 768 bytes. If rows 0 and 1 each have a run from x 10 to 19 and row 2 one
// from 10 to 24, the result is {10, 0, 10, 2} and {10, 2, 15, 1}. The rectangles never overlap.
bench_region_struct BENCH_mask_region(const std::vector<unsigned char>& mask) {
  // Each row's runs of set pixels; a run the row below had too grows that row's rectangle.
  bench_region_struct region;
  // Indices stay valid when push_back moves the rectangles, where pointers would not. Both lists
  // are in order of x, because runs are found from left to right, so one forward walk with o
  // serves a whole row.
  std::vector<size_t> open, next;  // rectangles reaching the row below, by their index
  for (int y = 0; y < kWinDy; ++y) {
    const unsigned char* row = mask.data() + static_cast<size_t>(y) * kWinDx;
    next.clear();
    size_t o = 0;
    for (int x = 0; x < kWinDx;) {
      if (!row[x]) {
        ++x;
        continue;
      }
      int end = x + 1;
      while (end < kWinDx && row[end]) ++end;
      while (o < open.size() && region.rects[open[o]].x < x) ++o;
      // Start and width must both match; growing a rectangle of another width would add unset
      // pixels or lose set ones.
      if (o < open.size() && region.rects[open[o]].x == x && region.rects[open[o]].dx == end - x) {
        ++region.rects[open[o]].dy;
        next.push_back(open[o]);
      } else {
        region.rects.push_back({x, y, end - x, 1});
        next.push_back(region.rects.size() - 1);
      }
      x = end;
    }
    // Only rectangles touched in this row can grow in the next. After an empty row the list is
    // empty, so an equal run higher up starts a new rectangle.
    open.swap(next);
  }
  return region;
}

void BENCH_mark_region(std::vector<unsigned char>& mask, const bench_region_struct& region) {
  for (const bench_rect_struct& r : region.rects)
    for (int y = std::max(0, r.y); y < std::min(kWinDy, r.y + r.dy); ++y)
      for (int x = std::max(0, r.x); x < std::min(kWinDx, r.x + r.dx); ++x)
        mask[static_cast<size_t>(y) * kWinDx + x] = 1;
}

void BENCH_mark_polygon(std::vector<unsigned char>& mask, const float* xy, int n, float x0,
                        float y0, float x1, float y1) {
  if (n < 3) return;
  for (int i = 0; i < 2 * n; ++i)
    if (!std::isfinite(xy[i])) return;  // a degenerate vertex: nothing the rasteriser fills
  float lo = xy[1], hi = xy[1];
  for (int i = 1; i < n; ++i) lo = std::min(lo, xy[2 * i + 1]), hi = std::max(hi, xy[2 * i + 1]);
  // A row counts by its centre, y + 0.5. With lo 10.2 the first is row 10, centre 10.5. With hi
  // 12.5 row 12 is still visited, but the crossing test below finds no edge there and it is
  // skipped.
  const int ya = std::max({0, static_cast<int>(std::ceil(std::max(lo, y0) - 0.5f))});
  const int yb = std::min(kWinDy - 1, static_cast<int>(std::floor(std::min(hi, y1) - 0.5f)));
  for (int y = ya; y <= yb; ++y) {
    // The row's centre line crosses a convex polygon's edges at most twice: the span between.
    const float cy = static_cast<float>(y) + 0.5f;
    float left = 1e30f, right = -1e30f;
    for (int i = 0; i < n; ++i) {
      const float ax = xy[2 * i], ay = xy[2 * i + 1];
      const float bx = xy[2 * ((i + 1) % n)], by = xy[2 * ((i + 1) % n) + 1];
      // An edge owns its lower end but not its upper one, so a corner at the side of the polygon
      // is counted once when the centre line runs through it. A horizontal edge never passes,
      // which keeps by - ay from being zero.
      if ((ay <= cy && by > cy) || (by <= cy && ay > cy)) {
        const float x = ax + (cy - ay) / (by - ay) * (bx - ax);
        left = std::min(left, x);
        right = std::max(right, x);
      }
    }
    if (left > right) continue;
    // For a span from 3.2 to 6.5, xa is 3 and xb is 5: centre 6.5 lies on the right edge and is
    // left out. A neighbour starting at 6.5 begins with pixel 6, so the two neither overlap nor
    // leave a gap.
    const int xa = std::max(0, static_cast<int>(std::ceil(std::max(left, x0) - 0.5f)));
    const int xb = std::min(kWinDx - 1, static_cast<int>(std::ceil(std::min(right, x1) - 0.5f)) - 1);
    for (int x = xa; x <= xb; ++x) mask[static_cast<size_t>(y) * kWinDx + x] = 1;
  }
}

double BENCH_fill_floor_ms(const bench_region_struct& given, const bench_fill_state_struct& f,
                           int reps) {
  const bench_region_struct region =
      given.rects.size() > kMostRects ? BENCH_rows_region(given.pixels()) : given;
  // The attribute stack does not hold the matrices, so the three matrix stacks are pushed
  // separately below.
  glPushAttrib(GL_ALL_ATTRIB_BITS);
  glMatrixMode(GL_PROJECTION);
  glPushMatrix();
  glLoadIdentity();
  // One unit is one pixel, so the rectangles' numbers serve directly as vertex positions.
  glOrtho(0.0, kWinDx, 0.0, kWinDy, -1.0, 1.0);
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  glLoadIdentity();
  glMatrixMode(GL_TEXTURE);
  glPushMatrix();
  glLoadIdentity();
  glMatrixMode(GL_MODELVIEW);
  glViewport(0, 0, kWinDx, kWinDy);
  // Made after the attributes are pushed, so its binding falls under the saved state. Side 0 gives
  // texture 0, and the fill is plain white.
  const GLuint tex = f.tex_side > 0 ? floor_texture(f) : 0;
  glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
  if (f.blend) {
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  } else {
    glDisable(GL_BLEND);
  }
  glDisable(GL_ALPHA_TEST);
  glDisable(GL_LIGHTING);
  glDisable(GL_FOG);
  glDisable(GL_CULL_FACE);
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_STENCIL_TEST);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  if (tex != 0)
    glEnable(GL_TEXTURE_2D);
  else
    glDisable(GL_TEXTURE_2D);
  if (f.depth_test) {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
  } else {
    glDisable(GL_DEPTH_TEST);
  }
  glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
  // Texels a pixel: one across; a mipmapped texture slightly minified so the two levels are
  // filtered; an anisotropic one as many times more along the rows' direction.
  const float across = (f.mipmaps ? 1.5f : 1.0f) / static_cast<float>(std::max(1, f.tex_side));
  // A mipmapped 1024 texture at anisotropy 16 steps 1.5 texels a pixel in x and 24 in y. A plain
  // 64 texture steps one texel in both.
  const float along = across * std::max(1.0f, f.anisotropy);
  std::vector<double> ms;
  glClear(GL_DEPTH_BUFFER_BIT);
  // Waits for the texture upload and the clear, which would otherwise be charged to the first
  // fill.
  glFinish();
  float z = 0.9f;
  for (int i = 0; i < std::max(1, reps); ++i) {
    // Each fill a little nearer, so every pixel passes the depth test and is written.
    z -= 0.001f;
    if (z < -0.9f) {
      glClear(GL_DEPTH_BUFFER_BIT);
      glFinish();
      z = 0.9f;
    }
    const auto t0 = std::chrono::steady_clock::now();
    glBegin(GL_QUADS);
    for (const bench_rect_struct& r : region.rects) {
      const float x0 = static_cast<float>(r.x), y0 = static_cast<float>(r.y);
      const float x1 = x0 + static_cast<float>(r.dx), y1 = y0 + static_cast<float>(r.dy);
      glTexCoord2f(x0 * across, y0 * along);
      glVertex3f(x0, y0, z);
      glTexCoord2f(x1 * across, y0 * along);
      glVertex3f(x1, y0, z);
      glTexCoord2f(x1 * across, y1 * along);
      glVertex3f(x1, y1, z);
      glTexCoord2f(x0 * across, y1 * along);
      glVertex3f(x0, y1, z);
    }
    glEnd();
    // GL may only have queued the quads by now; without this the clock would show the time to
    // submit them, not to draw them.
    glFinish();
    ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0)
                     .count());
  }
  if (tex != 0) glDeleteTextures(1, &tex);
  tman.reset_bind();  // the texture manager's idea of what is bound no longer holds
  glClear(GL_DEPTH_BUFFER_BIT);
  // Each pop matches a push above. The attributes come last because they also restore the caller's
  // matrix mode, which these calls change.
  glMatrixMode(GL_TEXTURE);
  glPopMatrix();
  glMatrixMode(GL_MODELVIEW);
  glPopMatrix();
  glMatrixMode(GL_PROJECTION);
  glPopMatrix();
  glMatrixMode(GL_MODELVIEW);
  glPopAttrib();
  std::sort(ms.begin(), ms.end());
  // The loop runs at least once even for reps 0 or less, so there is a value to return. 15 fills
  // give the eighth smallest; an even count gives the upper of the middle two.
  return ms[ms.size() / 2];
}

double BENCH_fill_floor_ms(long pixels, int reps) {
  return BENCH_fill_floor_ms(BENCH_rows_region(pixels), BENCH_opaque_fill(), reps);
}

void BENCH_gl_finish() { glFinish(); }

// With a floor of 2 ms the ceiling is 2.9 ms, so a wall time of 2.8 ms meets it although the ratio
// is 1.4. A floor of 0 reports ratio 0 instead of dividing by it, and a negative covered_px leaves
// that counter out.
void BENCH_judge(benchmark::State& state, double wall_ms, double floor_ms, long covered_px) {
  const double ceiling = BENCH_ceiling_ms(floor_ms);
  state.counters["wall_ms"] = wall_ms;
  state.counters["floor_ms"] = floor_ms;
  state.counters["ratio"] = floor_ms > 0.0 ? wall_ms / floor_ms : 0.0;
  state.counters["ceiling_ms"] = ceiling;
  state.counters["meets"] = wall_ms <= ceiling ? 1.0 : 0.0;
  if (covered_px >= 0) state.counters["covered_px"] = static_cast<double>(covered_px);
}

void BENCH_count_layers(benchmark::State& state, const std::function<void()>& draw,
                        long covered_px) {
  shaded_fragments_class shaded;
  // Returns before dividing by the pixel count. 2500 fragments over 1000 covered pixels would give
  // 2.5 layers.
  if (!shaded.ok() || covered_px <= 0) return;
  const double fragments = static_cast<double>(shaded.count(draw));
  state.counters["fragments"] = fragments;
  state.counters["layers"] = fragments / static_cast<double>(covered_px);
}

// Reads the clock when called, so it belongs right after the timed loop, before any region or
// floor is measured. 500 ms over 250 iterations gives 2 ms; with no iterations the whole time is
// returned.
double BENCH_wall_ms_since(const benchmark::State& state,
                           std::chrono::steady_clock::time_point t0) {
  const double ms =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
  return state.iterations() > 0 ? ms / static_cast<double>(state.iterations()) : ms;
}
