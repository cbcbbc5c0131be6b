// The key commands that need a drawing context: Ctrl+space starts and stops a screen movie, and
// Ctrl+'-' saves the next frame as a screenshot.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/hl_types.h"
#include "core/mnw_struct.h"
#include "core/stl_struct.h"
#include "shell/movie.h"
#include "shell/ogl_draw.h"
#include "sim/aviorna_app.h"
#include "sim/key_commands.h"
#include "tests/support/gl/shell_gl_fixture.h"
#include "tests/support/test_support.h"

namespace {

void kc_no_wait(double) {}

class KeyCommandsGlTest : public gl_shell_test_class {
 protected:
  void SetUp() override {
    gl_shell_test_class::SetUp();
    saved_app_path_ = app_path;
    app_path = tmp_.path();
    stl.movie_entered_path = "untitled";
    mnw.movie_dx = 320;
    mnw.movie_dy = 240;
    mnw.movie_framerate = 20.0f;
    MOV_set_start_wait(kc_no_wait);
    MOV_init();
  }
  void TearDown() override {
    MOV_close();
    MOV_init();
    MOV_set_start_wait(nullptr);
    app_path = saved_app_path_;
    gl_shell_test_class::TearDown();
  }

  temp_folder_class tmp_;
  std::string saved_app_path_;
};

TEST_F(KeyCommandsGlTest, ControlSpaceRecordsAScreenMovie) {
  ASSERT_EQ(mnw.has_QT_movie, 1);
  APP_handlekey(KEY_KIND_CONTROL, ' ');
  EXPECT_EQ(mnw.movie_in_prog, 1);
  MOV_close();
  EXPECT_EQ(mnw.movie_in_prog, 0);
  EXPECT_TRUE(std::filesystem::exists(tmp_ / "untitled take-1.mov"));
}

// The screenshot's number counts on from earlier ones of the process: any one will do.
int kc_screenshots(const std::string& folder) {
  int n = 0;
  for (const auto& e : std::filesystem::directory_iterator(folder))
    if (e.path().filename().string().rfind("screenshot_", 0) == 0) ++n;
  return n;
}

TEST_F(KeyCommandsGlTest, ControlMinusSavesTheNextFrame) {
  OGL_sbuf();
  EXPECT_EQ(kc_screenshots(tmp_.path()), 0);
  APP_handlekey(KEY_KIND_CONTROL, '-');
  EXPECT_EQ(kc_screenshots(tmp_.path()), 0) << "nothing is saved before the frame is shown";
  OGL_sbuf();
  EXPECT_EQ(kc_screenshots(tmp_.path()), 1);
}

}  // namespace
