// The driver probe, the entry points and the fixed GL state on the test context.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "core/hl_types.h"
#include "core/ren_struct.h"
#include "shell/ogl_start.h"
#include "shell/tex_scale.h"
#include "tests/support/gl/shell_gl_fixture.h"
#include "tests/support/gl_fixture.h"

using GlStart = gl_shell_test_class;

// Runs the probe against a live context and compares what it stored with the driver's own strings
// and limits. The expected figures belong to the test driver, so another driver would need other
// numbers.
TEST_F(GlStart, ProbeOfTheTestContext) {
  // These three start at values the checks below reject, so a probe that leaves one untouched
  // fails: 0 units against 8, 0 against 16, and 1 against 0 for the pbuffer flag.
  ren.num_tex_units = 0;
  ren.max_iso = 0.0f;
  pbuffer_avail = 1;
  MACIBM_probe_gl();
  MACIBM_resolve_gl_procs();

  const char* ext = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
  // Stops the test here, because strlen below must not be given a null pointer.
  ASSERT_NE(ext, nullptr);
  // Longer than the fixed buffers drivers were once given, and kept whole.
  EXPECT_GT(std::strlen(ext), 5000u);
  EXPECT_EQ(ogl_probe.extensions, ext);
  // The space after 4.5 ends the number, so "4.50" fails while whatever text the driver appends is
  // accepted.
  EXPECT_EQ(ogl_probe.version.compare(0, 4, "4.5 "), 0) << ogl_probe.version;
  EXPECT_FALSE(ogl_probe.vendor.empty());
  EXPECT_FALSE(ogl_probe.renderer.empty());

  EXPECT_EQ(ogl_probe.found_opengl_12, 1);
  EXPECT_EQ(ogl_probe.found_opengl_13, 1);
  EXPECT_EQ(combine_avail, 1);
  EXPECT_EQ(tex_clamp_avail, 1);
  EXPECT_EQ(vbo_avail, 1);
  EXPECT_EQ(pbuffer_avail, 0);
  // The probe alone keeps the driver's full 8 units; the figure is 6 only after
  // MACIBM_probe_and_log_gl.
  EXPECT_EQ(ren.num_tex_units, 8);
  EXPECT_EQ(ren.max_iso, 16.0f);
  EXPECT_EQ(ogl_probe.max_tex_size, 16384);
  EXPECT_EQ(max_tex_size, 16384);

  EXPECT_NE(glext::glActiveTextureARB, nullptr);
  EXPECT_NE(glext::glMultiTexCoord2fARB, nullptr);
  EXPECT_NE(glext::glBindBufferARB, nullptr);
  EXPECT_NE(glext::glGetBufferPointervARB, nullptr);
  GL_TEST_expect_no_error();
}

TEST_F(GlStart, FixedState) {
  // Each setting here is the opposite of what is expected below, so a pass shows that the fixed
  // state call changed it.
  glFrontFace(GL_CCW);
  glDisable(GL_CULL_FACE);
  glEnable(GL_NORMALIZE);
  glEnable(GL_SCISSOR_TEST);
  glPixelStorei(GL_PACK_ALIGNMENT, 4);
  MACIBM_gl_fixed_state();

  struct {
    const char* name;
    GLenum pname;
    GLint expected;
  } const ints[] = {
      {"blend source", GL_BLEND_SRC, GL_SRC_ALPHA},
      {"blend destination", GL_BLEND_DST, GL_ONE_MINUS_SRC_ALPHA},
      {"alpha function", GL_ALPHA_TEST_FUNC, GL_GREATER},
      {"depth function", GL_DEPTH_FUNC, GL_LEQUAL},
      {"fog mode", GL_FOG_MODE, GL_LINEAR},
      {"fog hint", GL_FOG_HINT, GL_FASTEST},
      {"front face", GL_FRONT_FACE, GL_CW},
      {"culled face", GL_CULL_FACE_MODE, GL_BACK},
      {"shading", GL_SHADE_MODEL, GL_SMOOTH},
      {"pack alignment", GL_PACK_ALIGNMENT, 1},
      {"unpack alignment", GL_UNPACK_ALIGNMENT, 1},
      {"colour material face", GL_COLOR_MATERIAL_FACE, GL_FRONT},
      {"colour material", GL_COLOR_MATERIAL_PARAMETER, GL_AMBIENT_AND_DIFFUSE},
  };
  for (const auto& c : ints) {
    SCOPED_TRACE(c.name);
    // No row expects -1, and a refused query leaves it in place, so the row fails.
    GLint v = -1;
    glGetIntegerv(c.pname, &v);
    EXPECT_EQ(v, c.expected);
  }
  GLfloat ref = -1.0f;
  glGetFloatv(GL_ALPHA_TEST_REF, &ref);
  EXPECT_EQ(ref, 0.0f);
  // GL's own default is 0.2, 0.2, 0.2, 1, so all four zeros, alpha included, must have been set
  // explicitly.
  GLfloat ambient[4] = {1, 1, 1, 1};
  glGetFloatv(GL_LIGHT_MODEL_AMBIENT, ambient);
  for (float a : ambient) EXPECT_EQ(a, 0.0f);

  struct {
    const char* name;
    GLenum cap;
    bool on;
  } const switches[] = {
      {"culling", GL_CULL_FACE, true},          {"dithering", GL_DITHER, true},
      {"colour material", GL_COLOR_MATERIAL, true}, {"logic op", GL_COLOR_LOGIC_OP, false},
      {"stencil", GL_STENCIL_TEST, false},      {"1-D textures", GL_TEXTURE_1D, false},
      {"normalise", GL_NORMALIZE, false},       {"scissors", GL_SCISSOR_TEST, false},
  };
  for (const auto& s : switches) {
    SCOPED_TRACE(s.name);
    EXPECT_EQ(glIsEnabled(s.cap) == GL_TRUE, s.on);
  }
  // glIsEnabled also answers false for a name it refuses, which would pass the rows expecting off;
  // the pending GL error gives that away.
  GL_TEST_expect_no_error();
}
