// The window and context the drawing code runs on.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cstring>

#include "platform/gl_window.h"
#include "tests/support/gl_fixture.h"

TEST(GlWindow, HiddenWindowDrawsIntoItsBackBuffer) {
  ASSERT_TRUE(PLAT_gl_is_open());
  int w = 0, h = 0;
  PLAT_gl_size(&w, &h);
  EXPECT_EQ(w, 1024);
  EXPECT_EQ(h, 768);
  // Nothing swaps between this clear and the read, since a swap would leave the back buffer's
  // contents undefined; full red must come back as 255 and no green as 0.
  glClearColor(1.0f, 0.0f, 0.0f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT);
  auto px = GL_TEST_read_pixel(10, 10);
  EXPECT_EQ(px[0], 255);
  EXPECT_EQ(px[1], 0);
  GL_TEST_expect_no_error();
}

TEST(GlWindow, CompatibilityContextWithEntryPoints) {
  const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  // glGetString gives null on an error, and strstr must not be handed that.
  ASSERT_NE(version, nullptr);
  EXPECT_NE(std::strstr(version, "Compatibility"), nullptr) << version;
  EXPECT_NE(PLAT_gl_proc("glActiveTextureARB"), nullptr);
  // A failed query leaves this 0, which then fails the check for two units.
  GLint units = 0;
  glGetIntegerv(GL_MAX_TEXTURE_UNITS, &units);
  EXPECT_GE(units, 2);
  GL_TEST_expect_no_error();
}

TEST(GlWindow, ReopensAtAnotherSize) {
  GL_TEST_resize(800, 600);
  int w = 0, h = 0;
  PLAT_gl_size(&w, &h);
  EXPECT_EQ(w, 800);
  EXPECT_EQ(h, 600);
  // Later tests count on the shared window being 1024 by 768.
  GL_TEST_resize(1024, 768);
  GL_TEST_expect_no_error();
}
