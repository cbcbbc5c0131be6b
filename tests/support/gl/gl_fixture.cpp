// GL tests: one hidden window with a compatibility context per test program.
#include "tests/support/gl_fixture.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/gl_window.h"
#include "platform/sdl_app.h"
#include "tests/support/gl/end_threads.h"
#include "tests/support/threads_left.h"

namespace {

std::string g_context_fault;
bool g_fresh_process_suite = false;

// A death-test child of the threadsafe style: this program started anew to run one death test.
bool in_death_test_child() { return !GTEST_FLAG_GET(internal_run_death_test).empty(); }

void open_test_window() {
  if (PLAT_gl_open(1024, 768, true)) return;
  g_context_fault = std::string("no GL context for the tests (is the virtual display or SDL's "
                                "offscreen driver missing?): ") +
                    PLAT_gl_error_text();
}

class gl_environment_class : public ::testing::Environment {
 public:
  void SetUp() override {
    // A death-test child waits for its test (see child_window_class): a whole program run there
    // must start without the test window.
    if (in_death_test_child()) return;
    open_test_window();
    // A failure here fails the whole program: its tests are never run without a context.
    if (!g_context_fault.empty()) FAIL() << g_context_fault;
  }
  // The leak checker of a sanitizer build stops every thread at exit, and a thread still running
  // or still exiting then can crash it, failing a program whose tests all passed: the program ends
  // as its only thread.
  void TearDown() override {
    const std::vector<std::string> left = GL_TEST_end_threads();
    EXPECT_TRUE(left.empty()) << "threads still running at the end of the test program: "
                              << TEST_thread_list(left);
  }
};

// In a death-test child the window opens as its one test starts, after the suite's own set-up,
// unless that suite runs whole programs in its children (GL_TEST_fresh_process_suite).
class child_window_class : public ::testing::EmptyTestEventListener {
 public:
  void OnTestStart(const ::testing::TestInfo&) override {
    if (!in_death_test_child() || g_fresh_process_suite || PLAT_gl_is_open()) return;
    open_test_window();
    if (!g_context_fault.empty()) std::fprintf(stderr, "%s\n", g_context_fault.c_str());
  }
};

const bool g_registered = [] {
  ::testing::AddGlobalTestEnvironment(new gl_environment_class);
  ::testing::UnitTest::GetInstance()->listeners().Append(new child_window_class);
  return true;
}();

}  // namespace

void GL_TEST_fresh_process_suite() { g_fresh_process_suite = true; }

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

std::vector<std::string> GL_TEST_end_threads() {
  PLAT_shutdown();
  return TEST_threads_left_beyond({});
}
