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

// What every shell GL test starts from, on the width x height test window run as the simulator:
// aligned image areas, the driver's findings and the extension entry points, the fixed GL state,
// and the window record of that window (32-bit colour, full-size textures). The texture bind cache
// is forgotten, since other tests of the program drew before.
inline void GL_TEST_start_shell(int width = 1024, int height = 768) {
  app_program = PROG_AVIORNA;
  MACIBM_align_image_areas();
  MACIBM_probe_gl();
  MACIBM_gl_fixed_state();
  MACIBM_resolve_gl_procs();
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
