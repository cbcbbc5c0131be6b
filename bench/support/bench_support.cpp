// Shared set-up of the benchmark programs: they run as the simulator.
#include "bench/support/bench_support.h"

#include <benchmark/benchmark.h>

#include <GL/gl.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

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

int app_program = PROG_AVIORNA;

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
  const int rc = BENCH_run(argc, argv);
  PLAT_gl_close();
  return rc;
}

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
    folder = (self.parent_path().parent_path() / "Corvessa").string();
  }
  if (!folder.empty() && folder.back() != '/') folder += '/';
  if (!std::filesystem::exists(folder + "Aircraft")) {
    std::fprintf(stderr, "%s: no generated tree at %s (set CORVESSA_TREE)\n", argv0,
                 folder.c_str());
    return std::string();
  }
  return folder;
}
