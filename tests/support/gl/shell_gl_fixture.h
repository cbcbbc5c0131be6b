// The shell's drawing start on the test window, shared by the GL tests of the shell and the
// libraries above it. Header-only: the context library (gl_fixture.cpp) sits below the shell, and
// the platform's own GL tests link no shell.
#pragma once
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <vector>

#include "core/mnw_struct.h"
#include "core/hl_types.h"
#include "core/program.h"
#include "shell/macibm_init.h"
#include "shell/ogl_start.h"
#include "shell/tman.h"
#include "tests/support/gl_fixture.h"
#include "tests/support/global_guard.h"
#include "tests/support/global_guard_shell.h"

// GL as a new context has it, for the state an earlier test of the same program may have left:
// every switch the drawing code turns off, every texture unit off, unbound, modulating and with an
// identity texture matrix, unit 0 active, all colour and depth writes on, identity matrices, the
// whole width x height window as the viewport, clear values and current colour at their defaults.
// The writes matter most: a depth mask left off makes the next test's glClear keep the old depth,
// and its drawing then fails the depth test. The state cache's unit count goes back to its start
// value with every unit off, so the cache and GL agree. Needs the entry points resolved.
inline void GL_TEST_reset_gl_state(int width, int height) {
  using active_texture_fn = void (*)(GLenum);
  GLint units = 1;
  glGetIntegerv(GL_MAX_TEXTURE_UNITS, &units);
  if (!glext::glActiveTextureARB) units = 1;
  for (int u = units - 1; u >= 0; --u) {
    if (glext::glActiveTextureARB)
      reinterpret_cast<active_texture_fn>(glext::glActiveTextureARB)(GL_TEXTURE0 + u);
    glDisable(GL_TEXTURE_1D);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_TEXTURE_GEN_S);
    glDisable(GL_TEXTURE_GEN_T);
    glBindTexture(GL_TEXTURE_2D, 0);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glMatrixMode(GL_TEXTURE);
    glLoadIdentity();
  }
  num_units = 1;
  for (GLenum cap : {GL_FOG, GL_LIGHTING, GL_LIGHT0, GL_BLEND, GL_ALPHA_TEST, GL_DEPTH_TEST,
                     GL_POLYGON_OFFSET_FILL, GL_LINE_STIPPLE, GL_LINE_SMOOTH, GL_POINT_SMOOTH,
                     GL_NORMALIZE, GL_SCISSOR_TEST, GL_STENCIL_TEST})
    glDisable(cap);
  glDepthMask(GL_TRUE);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
  glLineWidth(1.0f);
  glPointSize(1.0f);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glViewport(0, 0, width, height);
  glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
  glClearDepth(1.0);
  glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
}

// What every shell GL test starts from, on the width x height test window run as the simulator:
// aligned image areas, the driver's findings and the extension entry points, GL as a new context
// has it with the fixed GL state on top, and the window record of that window (32-bit colour,
// full-size textures). The texture bind cache is forgotten, since other tests of the program drew
// before.
inline void GL_TEST_start_shell(int width = 1024, int height = 768) {
  app_program = PROG_AVIORNA;
  MACIBM_align_image_areas();
  MACIBM_probe_gl();
  MACIBM_resolve_gl_procs();
  GL_TEST_reset_gl_state(width, height);
  MACIBM_gl_fixed_state();
  MACIBM_map_screen(width, height);
  mnw.col_res_now = 32;
  mnw.tex_res = 5;
  tman.reset_bind();
}

// A w x h texture (RGBA rows bottom-up), unfiltered, put under texture reference `ref` as if the
// texture manager had loaded it there, so drawing code binds it by its reference. The texture's GL
// name is the reference, as the manager's are.
inline void GL_TEST_upload_ref(int ref, int w, int h, const std::vector<unsigned char>& rgba,
                               GLint wrap = GL_REPEAT) {
  glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(ref));
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
  glBindTexture(GL_TEXTURE_2D, 0);
  if (static_cast<int>(tman.ref_dat.size()) <= ref) tman.ref_dat.resize(ref + 1);
  ref_dat_struct& slot = tman.ref_dat[ref];
  slot.hard_path = "test";
  slot.load_type = -100;
  slot.ogl_num = ref;
  slot.tex_vram = w * h * 4;
  slot.tex_mode = GL_RGBA;
  tman.reset_bind();
}

// A shell GL test: the start above, with a guard that puts the globals (and the texture table)
// back when the test ends; GL errors the test left fail it. Suites that prepare something once
// hold a guard of their own from SetUpTestSuite to TearDownTestSuite: a pointer, never a static
// object, since a death test's child ends with exit() and would run that guard after the globals
// it restores are gone.
class gl_shell_test_class : public ::testing::Test {
 protected:
  void SetUp() override { GL_TEST_start_shell(); }
  void TearDown() override { GL_TEST_expect_no_error(); }

  global_guard_class guard_;
};
