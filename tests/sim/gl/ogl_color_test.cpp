// Palette colours as GL receives them: lighting, global opacity and night vision.
#include "shell/ogl_color.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <string>

#include "core/hl_types.h"
#include "core/ren_struct.h"
#include "tests/support/gl_fixture.h"

// Each table row sets the lighting, night vision and global opacity globals, asks for one palette
// colour, and compares the current colour GL then holds with the expected one. Nothing is drawn.
TEST(SetColorIndex, AsGlReceivesIt) {
  OGL_set_fixed_colors();
  // Both entries are made white after the fixed colours are set, so under 0.5 lighting the only
  // difference between their rows is whether lighting applies: 38 gives 0.5, 39 stays 1.
  col_rgb[38][0] = col_rgb[38][1] = col_rgb[38][2] = 1.0f;
  col_rgb[39][0] = col_rgb[39][1] = col_rgb[39][2] = 1.0f;

  struct {
    const char* name;
    int index;
    float a;
    float lit[3];
    int night;
    float global_alpha;
    // Alpha here is the product of the two opacities, as in 0.98 * 0.5 = 0.49. Under night vision
    // only green is lit: white at 0.4 lighting sums to 1.2 and is held at 1.
    float rgba[4];
  } const cases[] = {
      {"black whatever the lighting", 11, 1.0f, {0.5f, 0.7f, 0.9f}, 0, 1.0f, {0, 0, 0, 1}},
      {"white under lighting", 0, 1.0f, {0.5f, 0.25f, 1.0f}, 0, 1.0f, {0.5f, 0.25f, 1, 1}},
      {"38 is lit", 38, 1.0f, {0.5f, 0.5f, 0.5f}, 0, 1.0f, {0.5f, 0.5f, 0.5f, 1}},
      {"39 is not", 39, 1.0f, {0.5f, 0.5f, 0.5f}, 0, 1.0f, {1, 1, 1, 1}},
      {"red 74 is not", 74, 1.0f, {0.2f, 0.2f, 0.2f}, 0, 1.0f, {1, 0, 0, 1}},
      {"night vision white", 0, 1.0f, {1, 1, 1}, 1, 1.0f, {0, 1, 0, 1}},
      {"night vision sums to at most 1", 0, 1.0f, {0.4f, 0.4f, 0.4f}, 1, 1.0f, {0, 1, 0, 1}},
      {"night vision red", 1, 1.0f, {1, 1, 1}, 1, 1.0f, {0, 0.8f, 0, 1}},
      {"translucent", 0, 0.98f, {1, 1, 1}, 0, 1.0f, {1, 1, 1, 0.98f}},
      {"exactly 0.99 is translucent", 0, 0.99f, {1, 1, 1}, 0, 1.0f, {1, 1, 1, 0.99f}},
      {"global opacity halves", 0, 1.0f, {1, 1, 1}, 0, 0.5f, {1, 1, 1, 0.5f}},
      {"both opacities", 0, 0.98f, {1, 1, 1}, 0, 0.5f, {1, 1, 1, 0.49f}},
      {"outside the palette", 94, 1.0f, {1, 1, 1}, 0, 1.0f, {0, 0, 0, 1}},
      {"negative index", -1, 1.0f, {1, 1, 1}, 0, 1.0f, {0, 0, 0, 1}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    r_manual_lighting = c.lit[0];
    g_manual_lighting = c.lit[1];
    b_manual_lighting = c.lit[2];
    ren.night_vision_on = c.night;
    ren.current_alpha = c.global_alpha;
    // A colour with a low alpha before, so an opaque call is seen to set alpha 1.
    glColor4f(0.3f, 0.6f, 0.9f, 0.2f);
    OGL_setcolorINDEX(c.index, c.a);
    float got[4];
    // The state is read back as floats, not as pixels, so no rounding to a framebuffer's depth
    // gets in the way of the 1e-6 tolerance.
    glGetFloatv(GL_CURRENT_COLOR, got);
    for (int k = 0; k < 4; ++k) EXPECT_NEAR(got[k], c.rgba[k], 1e-6) << "component " << k;
  }
  // These globals outlive the test, so they go back to values that leave a colour unchanged. A
  // failed EXPECT_NEAR does not return, so this is reached after a mismatch too.
  r_manual_lighting = g_manual_lighting = b_manual_lighting = 1.0f;
  ren.night_vision_on = 0;
  ren.current_alpha = 1.0f;
  GL_TEST_expect_no_error();
}
