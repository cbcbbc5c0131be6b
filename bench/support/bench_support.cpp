// Shared set-up of the benchmark programs: they run as the simulator.
#include "bench/support/bench_support.h"

#include <benchmark/benchmark.h>

#include <GL/gl.h>

#include <algorithm>
#include <chrono>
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

double BENCH_fill_floor_ms(long pixels, int reps) {
  constexpr int kSide = 64;
  std::vector<unsigned char> texels(kSide * kSide * 4);
  for (size_t i = 0; i < texels.size(); ++i) texels[i] = static_cast<unsigned char>(i * 37 % 251);
  glPushAttrib(GL_ALL_ATTRIB_BITS);
  glMatrixMode(GL_PROJECTION);
  glPushMatrix();
  glLoadIdentity();
  glOrtho(0.0, 1024.0, 0.0, 768.0, -1.0, 1.0);
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  glLoadIdentity();
  glViewport(0, 0, 1024, 768);
  GLuint tex = 0;
  glGenTextures(1, &tex);
  glBindTexture(GL_TEXTURE_2D, tex);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, kSide, kSide, 0, GL_RGBA, GL_UNSIGNED_BYTE,
               texels.data());
  glDisable(GL_BLEND);
  glDisable(GL_ALPHA_TEST);
  glDisable(GL_LIGHTING);
  glDisable(GL_FOG);
  glDisable(GL_CULL_FACE);
  glDisable(GL_SCISSOR_TEST);
  glEnable(GL_TEXTURE_2D);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glDepthMask(GL_TRUE);
  glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
  const float rows = static_cast<float>(std::max(0L, pixels)) / 1024.0f;
  std::vector<double> ms;
  glClear(GL_DEPTH_BUFFER_BIT);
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
    glTexCoord2f(0.0f, 0.0f);
    glVertex3f(0.0f, 0.0f, z);
    glTexCoord2f(16.0f, 0.0f);
    glVertex3f(1024.0f, 0.0f, z);
    glTexCoord2f(16.0f, 12.0f);
    glVertex3f(1024.0f, rows, z);
    glTexCoord2f(0.0f, 12.0f);
    glVertex3f(0.0f, rows, z);
    glEnd();
    glFinish();
    ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0)
                     .count());
  }
  glDeleteTextures(1, &tex);
  tman.reset_bind();  // the texture manager's idea of what is bound no longer holds
  glClear(GL_DEPTH_BUFFER_BIT);
  glMatrixMode(GL_MODELVIEW);
  glPopMatrix();
  glMatrixMode(GL_PROJECTION);
  glPopMatrix();
  glMatrixMode(GL_MODELVIEW);
  glPopAttrib();
  std::sort(ms.begin(), ms.end());
  return ms[ms.size() / 2];
}
