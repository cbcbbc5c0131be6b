// The sky's colour tables read from the generated files, and the dome texture the update makes
// of them; a missing table ends the set-up with the alert naming it.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/alert.h"
#include "core/app_paths.h"
#include "core/atmosphere_struct.h"
#include "core/con_struct.h"
#include "core/con_units.h"
#include "core/flt_struct.h"
#include "core/hl_types.h"
#include "core/mnw_struct.h"
#include "core/msc_struct.h"
#include "core/nav_data_struct.h"
#include "core/ren_struct.h"
#include "core/skyc.h"
#include "render/render_hooks.h"
#include "render/sky_colors.h"
#include "scenery/draw/draw_settings.h"
#include "shell/tman.h"
#include "tests/render/gl/world_gl_fixture.h"
#include "tests/support/gl_fixture.h"
#include "tests/support/test_support.h"

namespace {

constexpr int kDomeRef = 348;

// The generated colour tables, copied once for the suite.
temp_folder_class* g_tables = nullptr;

class SkyGL : public world_gl_test_class {
 protected:
  static void SetUpTestSuite() {
    g_tables = new temp_folder_class();
    TEST_copy_generated_folders(g_tables->path(), {"Resources/bitmaps/skycolors"});
  }
  static void TearDownTestSuite() {
    delete g_tables;
    g_tables = nullptr;
  }
  void SetUp() override {
    world_gl_test_class::SetUp();
    APP_set_paths(g_tables->path());
    // Sea-level clear air, a level eye 2 m up at local solar noon on the autumn equinox.
    clean_sea_level_air();
    ren.view_xyz[0] = ren.view_xyz[2] = 0.0f;
    ren.view_xyz[1] = 2.0f;
    ren.final_psi = 0.0f;
    ren.view_type_act = 1500;
    mnw.zulu_time = mnw.locl_time = 12.0f * 3600.0f;
    mnw.locl_date_jan1 = 262;
    flt[0].dob_lat = flt[0].dob_lon = 0.0;
    RENDER_reset_hooks();
    DRAW_reset_settings();
  }
};

TEST_F(SkyGL, NoonDomeIsTheMiddleFramesOfTheCleanTable) {
  struct row_struct {
    int planet;
    const char* table;
  };
  const row_struct rows[] = {{0, "skycolors:Earth:sky_colors_earth_clean.png"},
                             {1, "skycolors:Mars:sky_colors_mars_clean.png"}};
  for (const row_struct& r : rows) {
    SCOPED_TRACE(r.table);
    env.planet = r.planet;
    SKYC_conditions_init();
    SKYC_conditions_update();
    ASSERT_TRUE(glIsTexture(kDomeRef));
    EXPECT_EQ(tman.tex_dx_tot(kDomeRef), 64.0f);
    EXPECT_EQ(tman.tex_dy_tot(kDomeRef), 16.0f);
    std::vector<unsigned char> dome(64 * 16 * 4);
    glBindTexture(GL_TEXTURE_2D, kDomeRef);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, dome.data());
    tman.reset_bind();
    // The texture is the blend, band 0 (the horizon) in its first row.
    int upload_worst = 0;
    for (int x = 0; x < 64; ++x)
      for (int c = 0; c < 3; ++c)
        upload_worst = std::max(upload_worst, std::abs(dome[x * 4 + c] - skyc.sky_256[0][x][c]));
    EXPECT_EQ(upload_worst, 0);
    if (r.planet == 0) {
      // Clean sea-level air at noon on the equinox: the whole weight on the clean table, halfway
      // between frames 7 and 8; the horizon band is row 16 f of the image.
      const std::vector<int> f7 = image_row(r.table, 16 * 7), f8 = image_row(r.table, 16 * 8);
      int worst = 0;
      for (int x = 0; x < 64; ++x)
        for (int c = 0; c < 3; ++c) {
          const float want = 0.5f * (f7[x * 3 + c] + f8[x * 3 + c]) * skyc.sig_rat_bot;
          worst = std::max(worst, static_cast<int>(std::fabs(dome[x * 4 + c] - want)));
        }
      EXPECT_LE(worst, 3);
    }
    // Day light: the noon light is brighter than the table's night end.
    EXPECT_GT(skyc.lgt_amb[0] + skyc.lgt_dir[0], 0.5f);
  }
}

struct sky_alert_struct {
  alert_report_struct report;
};

void throwing_display(const alert_report_struct& report) { throw sky_alert_struct{report}; }

TEST_F(SkyGL, MissingCleanTableEndsTheSetUpNamingIt) {
  const std::string copy = TEST_temp_root() + "sky_missing/";
  std::filesystem::remove_all(copy);
  TEST_copy_generated_folders(copy, {"Resources/bitmaps/skycolors"});
  std::filesystem::remove(copy + "Resources/bitmaps/skycolors/Earth/sky_colors_earth_clean.png");
  APP_set_paths(copy);
  MACIBM_set_alert_display(throwing_display);
  alert_report_struct got{};
  got.type = -1;
  try {
    SKYC_conditions_init();
  } catch (const sky_alert_struct& a) {
    got = a.report;
  }
  in_alert = 0;
  std::filesystem::remove_all(copy);
  EXPECT_EQ(got.type, ALERT_FATAL);
  EXPECT_EQ(got.lines[0], "Trying to load a texture that you do not have!");
  EXPECT_NE(got.lines[3].find("sky_colors_earth_clean.png"), std::string::npos) << got.lines[3];
}

}  // namespace
