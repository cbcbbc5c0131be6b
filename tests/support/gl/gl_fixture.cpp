// GL tests: one hidden window with a compatibility context per test program.
#include "tests/support/gl_fixture.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <string>

#include "platform/gl_window.h"

namespace {

std::string g_context_fault;

class gl_environment_class : public ::testing::Environment {
 public:
  void SetUp() override {
    // A failure here fails the whole program: its tests are never run without a context.
    if (!PLAT_gl_open(1024, 768, true)) {
      g_context_fault = std::string("no GL context for the tests (is the virtual display or "
                                    "SDL's offscreen driver missing?): ") +
                        PLAT_gl_error_text();
      FAIL() << g_context_fault;
    }
  }
  void TearDown() override { PLAT_gl_close(); }
};

const bool g_registered = [] {
  ::testing::AddGlobalTestEnvironment(new gl_environment_class);
  return true;
}();

}  // namespace

std::array<unsigned char, 4> GL_TEST_read_pixel(int x, int y) {
  std::array<unsigned char, 4> rgba{};
  glReadBuffer(GL_BACK);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  return rgba;
}

void GL_TEST_resize(int width, int height) {
  ASSERT_TRUE(PLAT_gl_open(width, height, true)) << PLAT_gl_error_text();
}

void GL_TEST_expect_no_error() {
  EXPECT_TRUE(g_context_fault.empty()) << g_context_fault;
  GLenum e = glGetError();
  EXPECT_EQ(e, static_cast<GLenum>(GL_NO_ERROR)) << "GL error " << e;
  while (glGetError() != GL_NO_ERROR) {
  }
}
