// The GL state cache, read back from GL.
#include "shell/ogl_setstate.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/hl_types.h"
#include "core/ren_struct.h"
#include "shell/macibm_init.h"
#include "shell/ogl_start.h"
#include "tests/support/gl/shell_gl_fixture.h"
#include "tests/support/gl_fixture.h"

#ifndef GL_TEXTURE0_ARB
// Fallbacks for a gl.h without the ARB multitexture names. Units are numbered upwards from the
// first value, so unit 3 is GL_TEXTURE0_ARB + 3.
#define GL_TEXTURE0_ARB 0x84C0
#define GL_ACTIVE_TEXTURE_ARB 0x84E0
#endif

namespace {

using active_texture_fn = void (*)(GLenum);

// The tests drive OGL_setstate and then ask GL itself what is switched on, so a cache that
// disagrees with GL shows up. They share the global `ren`, whose unit count, night vision and
// opacity affect the outcome.
class SetState : public gl_shell_test_class {
 protected:
  void SetUp() override {
    MACIBM_set_constants();
    GL_TEST_start_shell();
    ren.night_vision_on = 0;
    ren.current_alpha = 1.0f;
    // The unit tests count on eight units, both in the loop of enabled_units() and in their
    // expected lists.
    ASSERT_EQ(ren.num_tex_units, 8);
  }
  void TearDown() override {
    // Goes back to 8 first, so that a smaller count left by a unit case cannot limit the call
    // below.
    ren.num_tex_units = 8;
    // Depth writes end switched on because glClear leaves the depth buffer alone while the mask is
    // off.
    OGL_setstate(fog_off, 0, lit_off, blend_none, depth_test_off, depth_write_on);
    gl_shell_test_class::TearDown();
  }

  // Changes the active unit directly in GL, without going through OGL_setstate, so a caller has to
  // return to unit 0 when done.
  static void select(int unit) {
    reinterpret_cast<active_texture_fn>(glext::glActiveTextureARB)(GL_TEXTURE0_ARB + unit);
  }
  static int active_unit() {
    // If the query wrote nothing, the result would be far below zero and could not pass for unit
    // 0.
    GLint u = -1;
    glGetIntegerv(GL_ACTIVE_TEXTURE_ARB, &u);
    return u - static_cast<GLint>(GL_TEXTURE0_ARB);
  }
  // Which of the eight units have 2-D texturing on; leaves unit 0 active.
  static std::vector<int> enabled_units() {
    std::vector<int> on;
    for (int u = 0; u < 8; ++u) {
      select(u);
      // The 2-D texturing switch belongs to the active unit, hence the select() before each query.
      if (glIsEnabled(GL_TEXTURE_2D)) on.push_back(u);
    }
    select(0);
    return on;
  }
  static bool is_on(GLenum cap) { return glIsEnabled(cap) == GL_TRUE; }
  static bool depth_writes() {
    GLboolean mask = GL_FALSE;
    glGetBooleanv(GL_DEPTH_WRITEMASK, &mask);
    return mask == GL_TRUE;
  }
  static std::vector<float> colour() {
    // Sized before the call, since GL writes four floats through the pointer.
    std::vector<float> c(4);
    glGetFloatv(GL_CURRENT_COLOR, c.data());
    return c;
  }
};

TEST_F(SetState, LeavesExactlyTheRequestedSwitches) {
  struct {
    const char* name;
    int fog, units, lit, blend, depth, write;
    bool fog_on, tex_on, lit_on, blend_on, alpha_on, depth_on, write_on;
  } const cases[] = {
      {"all on", 0, 1, 2, 7, 8, 10, true, true, true, true, true, true, true},
      {"all off", 1, 0, 3, 4, 9, 11, false, false, false, false, false, false, false},
      {"2-D over the scene", 1, 1, 3, 5, 9, 11, false, true, false, true, false, false, false},
      {"fogged decoration", 0, 0, 3, 5, 8, 11, true, false, false, true, false, true, false},
      {"alpha tested", 1, 1, 2, 6, 9, 10, false, true, true, false, true, false, true},
  };
  // Each case from a state that is its opposite, and again from itself.
  for (const auto& c : cases) {
    // The first pass makes fog, texturing, lighting, blending, depth test and depth writes all
    // change; the second repeats a state already set, where nothing may change. For blending, code
    // 7 starts from 6 and code 4 from 5.
    for (int from_same = 0; from_same < 2; ++from_same) {
      SCOPED_TRACE(std::string(c.name) + (from_same ? " from itself" : " from the opposite"));
      if (from_same)
        OGL_setstate(c.fog, c.units, c.lit, c.blend, c.depth, c.write);
      else
        OGL_setstate(c.fog_on ? 1 : 0, c.tex_on ? 0 : 1, c.lit_on ? 3 : 2, c.blend_on ? 6 : 5,
                     c.depth_on ? 9 : 8, c.write_on ? 11 : 10);
      OGL_setstate(c.fog, c.units, c.lit, c.blend, c.depth, c.write);
      EXPECT_EQ(is_on(GL_FOG), c.fog_on);
      // Reads the active unit only, which is enough here because no case asks for more than one
      // unit.
      EXPECT_EQ(is_on(GL_TEXTURE_2D), c.tex_on);
      EXPECT_EQ(is_on(GL_LIGHTING), c.lit_on);
      EXPECT_EQ(is_on(GL_LIGHT0), c.lit_on);
      EXPECT_EQ(is_on(GL_BLEND), c.blend_on);
      EXPECT_EQ(is_on(GL_ALPHA_TEST), c.alpha_on);
      EXPECT_EQ(is_on(GL_DEPTH_TEST), c.depth_on);
      EXPECT_EQ(depth_writes(), c.write_on);
    }
  }
}

TEST_F(SetState, CodesOutsideTheirRange) {
  // Fog, lighting and depth test: anything but the "on" code switches the feature off.
  OGL_setstate(fog_on, 0, lit_on, blend_alpha_test, depth_test_on, depth_write_on);
  // Every switch tested below was on after the previous call, so finding it off is the work of 5,
  // 7 and 3.
  OGL_setstate(5, 0, 7, blend_alpha_test, 3, depth_write_on);
  EXPECT_FALSE(is_on(GL_FOG));
  EXPECT_FALSE(is_on(GL_LIGHTING));
  EXPECT_FALSE(is_on(GL_LIGHT0));
  EXPECT_FALSE(is_on(GL_DEPTH_TEST));
  // Depth writes: only code 10 writes.
  OGL_setstate(fog_off, 0, lit_off, blend_none, depth_test_off, 12);
  // The call before last had writes on, so code 12 must have turned them off.
  EXPECT_FALSE(depth_writes());

  // A blend code outside 4..7 leaves both switches as they were.
  struct {
    int before, code;
    bool blend, alpha;
  } const blends[] = {
      {blend_alpha_test, 3, true, true}, {blend_alpha_test, 8, true, true},
      {blend_none, 8, false, false},     {alpha_test_on, -1, false, true},
      {blend_on, 100, true, false},
  };
  for (const auto& b : blends) {
    SCOPED_TRACE("from " + std::to_string(b.before) + " with " + std::to_string(b.code));
    // Puts both switches in a known position; the second call differs only in its blend code.
    OGL_setstate(fog_off, 0, lit_off, b.before, depth_test_off, depth_write_off);
    OGL_setstate(fog_off, 0, lit_off, b.code, depth_test_off, depth_write_off);
    EXPECT_EQ(is_on(GL_BLEND), b.blend);
    EXPECT_EQ(is_on(GL_ALPHA_TEST), b.alpha);
  }
}

TEST_F(SetState, TextureUnits) {
  struct {
    const char* name;
    int gl_units;  // what GL is taken to offer
    int from, to;
    std::vector<int> enabled;
    int count;  // num_units afterwards
  } const cases[] = {
      {"4 to 1", 8, 4, 1, {0}, 1},
      {"0 to 2", 8, 0, 2, {0, 1}, 2},
      {"3 to 0", 8, 3, 0, {}, 0},
      {"1 to 3", 8, 1, 3, {0, 1, 2}, 3},
      {"2 to 2", 8, 2, 2, {0, 1}, 2},
      {"more than GL offers", 3, 0, 5, {0, 1, 2}, 3},
      {"never past unit 5", 8, 0, 8, {0, 1, 2, 3, 4, 5}, 8},
      {"negative is none", 8, 2, -1, {}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ren.num_tex_units = 8;
    // Clears the units of the previous case while all eight are still allowed.
    OGL_setstate(fog_off, 0, lit_off, blend_none, depth_test_off, depth_write_off);
    OGL_setstate(fog_off, c.from, lit_off, blend_none, depth_test_off, depth_write_off);
    // Lowered only after the starting state is set, so the limit applies to the tested change
    // alone.
    ren.num_tex_units = c.gl_units;
    OGL_setstate(fog_off, c.to, lit_off, blend_none, depth_test_off, depth_write_off);
    // Must come before enabled_units(), which selects unit 0 itself and would hide a wrong active
    // unit.
    EXPECT_EQ(active_unit(), 0);
    EXPECT_EQ(enabled_units(), c.enabled);
    // The count is cut to what GL offers, 5 becoming 3, but not to the last unit enabled: a
    // request for 8 counts 8 with only units 0 to 5 on.
    EXPECT_EQ(num_units, c.count);
  }
  ren.num_tex_units = 8;
  // Turns on units 0 to 5, so the drop to 0 has to clear the highest one too.
  OGL_setstate(fog_off, 6, lit_off, blend_none, depth_test_off, depth_write_off);
  OGL_setstate(fog_off, 0, lit_off, blend_none, depth_test_off, depth_write_off);
  EXPECT_EQ(enabled_units(), std::vector<int>{});
}

TEST_F(SetState, EveryCallLeavesTheNeutralColour) {
  struct {
    const char* name;
    int night;
    float global_alpha;
    std::vector<float> rgba;
  } const cases[] = {
      {"plain", 0, 1.0f, {1, 1, 1, 1}},
      {"night vision", 1, 1.0f, {0, 1, 0, 1}},
      {"global opacity", 0, 0.5f, {1, 1, 1, 0.5f}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ren.night_vision_on = c.night;
    ren.current_alpha = c.global_alpha;
    // A colour that matches no row in any channel, so the expected one can only come from the call
    // below.
    glColor4f(0.2f, 0.3f, 0.4f, 0.1f);
    OGL_setstate(fog_off, 1, lit_off, blend_on, depth_test_off, depth_write_off);
    // Exact comparison works because 0, 0.5 and 1 have exact float values.
    EXPECT_EQ(colour(), c.rgba);
  }
  // This fixture's TearDown does not reset these two, and its closing OGL_setstate would still see
  // them.
  ren.night_vision_on = 0;
  ren.current_alpha = 1.0f;
}

}  // namespace
