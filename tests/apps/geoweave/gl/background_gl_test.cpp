// The map's background picture drawn for real: loaded from a picture inside the installation into
// its texture, laid at half opacity from the map's lower-left corner with the picture's aspect,
// and clipped to the map rectangle.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "apps/geoweave/geoweave_app.h"
#include "apps/geoweave/stg_struct.h"
#include "core/alert.h"
#include "core/hl_types.h"
#include "core/ren_struct.h"
#include "core/zoom.h"
#include "render/view_commands.h"
#include "shell/ogl_color.h"
#include "shell/ogl_draw.h"
#include "shell/tman.h"
#include "tests/support/gl/shell_gl_fixture.h"
#include "tests/support/test_support.h"
#include "tools/png/png_writer.h"

namespace {

class GeoweaveBackgroundGl : public gl_shell_test_class {
 protected:
  void SetUp() override {
    MACIBM_set_constants();
    gl_shell_test_class::SetUp();
    app_program = PROG_GEOWEAVE;
    mnw.win_x = mnw.win_y = 0.0f;
    mnw.top_win = 0;
    ren.night_vision_on = 0;
    ren.current_alpha = 1.0f;
    app_path = tmp_.path() + "/";
    saved_zoom_ = zoom;
    // The navaid mode's map at 1024 x 768.
    ZOOM_poke_map_bounds(336, 25, 1009, 669);
    OGL_set_fixed_colors();
  }
  void TearDown() override {
    zoom = saved_zoom_;
    gl_shell_test_class::TearDown();
  }

  // A white picture of w x h inside the installation; its path.
  std::string picture(int w, int h) {
    const std::string path = app_path + "pic_" + std::to_string(w) + "x" + std::to_string(h) + ".png";
    const std::vector<unsigned char> texels(static_cast<size_t>(w) * h * 4, 255);
    EXPECT_EQ(PNGW_write_texels(path, w, h, 4, texels.data()), "");
    return path;
  }

  std::array<int, 3> pixel(int x, int y) {
    unsigned char p[4] = {};
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p);
    return {p[0], p[1], p[2]};
  }

  bool is_half_white(int x, int y) {
    const std::array<int, 3> p = pixel(x, y);
    for (int c : p)
      if (c < 120 || c > 135) return false;
    return true;
  }
  bool is_black(int x, int y) { return pixel(x, y) == std::array<int, 3>{0, 0, 0}; }

  temp_folder_class tmp_;
  zoom_class saved_zoom_;
};

TEST_F(GeoweaveBackgroundGl, PictureKeepsItsAspectAtTheMapHeightClippedToTheMap) {
  struct row {
    int w, h;
    int inside_x, outside_x;  // a column the picture covers, and the first one past it
  };
  // 32 x 64 at the map's 644 height is 322 wide: 336 .. 658. 128 x 64 would be 1288 wide and
  // stops at the map's right edge, 1009.
  const row rows[] = {{32, 64, 650, 666}, {128, 64, 1000, 1015}};
  for (const row& r : rows) {
    SCOPED_TRACE(std::to_string(r.w) + " x " + std::to_string(r.h));
    const stg_struct saved = stg;
    ASSERT_EQ(GW_load_background(picture(r.w, r.h)), 1);
    stg = saved;
    OGL_viewport(OGL_PASS_2D, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1.0f);
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);
    GW_draw_background();
    glFinish();
    EXPECT_TRUE(is_half_white(340, 30));
    EXPECT_TRUE(is_half_white(r.inside_x, 660));
    EXPECT_TRUE(is_black(r.outside_x, 300));
    // Nothing below or above the map.
    EXPECT_TRUE(is_black(400, 20));
    EXPECT_TRUE(is_black(400, 675));
    EXPECT_TRUE(is_black(330, 300));
  }
}

// A picture that cannot be read, or is gone, is reported in the alert and in the error log, and
// the picture shown before stays.
TEST_F(GeoweaveBackgroundGl, AnUnloadablePictureKeepsThePictureShownAndSaysWhy) {
  const stg_struct saved = stg;
  const std::string log = app_path + "Error.out";
  xer.open(log, std::ios::out | std::ios::trunc);
  const std::string shown = picture(16, 16);
  ASSERT_EQ(GW_load_background(shown), 1);
  alert_recorder_class alerts;
  const std::string broken = app_path + "broken.png";
  TEST_write_file(broken, "not a picture at all");
  struct row {
    std::string path;
    const char* fault;
  };
  const row rows[] = {{broken, "It is not a PNG or BMP image I know."},
                      {app_path + "missing.png", "The file is missing or cannot be read."}};
  for (const row& r : rows) {
    SCOPED_TRACE(r.path);
    const size_t before = alerts.alerts().size();
    EXPECT_EQ(GW_load_background(r.path), 0);
    EXPECT_EQ(stg.has_overlay, 1);
    EXPECT_EQ(tman.get_path(GW_OVERLAY_TEX), shown);
    EXPECT_EQ(tman.tex_dx_tot(GW_OVERLAY_TEX), 16.0f);
    ASSERT_EQ(alerts.alerts().size(), before + 1);
    EXPECT_EQ(alerts.alerts().back().type, ALERT_WARN);
    EXPECT_EQ(alerts.alerts().back().lines[1], r.path);
    EXPECT_EQ(alerts.alerts().back().lines[2], r.fault);
    EXPECT_EQ(in_alert, 0);
    EXPECT_NE(TEST_read_file(log).find(r.path + " " + r.fault), std::string::npos);
  }
  xer.close();
  // Without a picture before, none after.
  stg.has_overlay = 0;
  EXPECT_EQ(GW_load_background(broken), 0);
  EXPECT_EQ(stg.has_overlay, 0);
  stg = saved;
}

}  // namespace
