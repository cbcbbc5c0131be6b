// The terrain pass over the generated default scenery: the six Earth tiles around KSBD loaded
// from a copy of the package with the real resource door (their own terrain images), the calm
// sea's frames from the world art, and two views at noon drawn on a real GL context: along
// runway 06 from a pilot's height, and from above the coast looking west over the sea.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/atmosphere_struct.h"
#include "core/flt_struct.h"
#include "core/geo_convert.h"
#include "core/hl_consts.h"
#include "core/hl_types.h"
#include "core/mnw_struct.h"
#include "core/obj_model_struct.h"
#include "core/ren_struct.h"
#include "core/skyc.h"
#include "scenery/build/region_airports.h"
#include "scenery/build/region_edges.h"
#include "scenery/build/region_load.h"
#include "scenery/build/scn_settings.h"
#include "scenery/build/tile_record.h"
#include "scenery/build/xdeg_struct.h"
#include "scenery/draw/draw_settings.h"
#include "scenery/draw/obj_read.h"
#include "scenery/draw/terrain_draw.h"
#include "scenery/draw/terrain_hooks.h"
#include "scenery/draw/terrain_layers.h"
#include "scenery/draw/world_tex_table.h"
#include "scenery/formats/io_locate.h"
#include "scenery/formats/planet.h"
#include "scenery/formats/scenery_res.h"
#include "shell/tman.h"
#include "shell/xcam.h"
#include "tests/scenery/formats/scenery_io_scope.h"
#include "tests/support/gl/ksbd_region_fixture.h"
#include "tests/support/gl/shell_gl_fixture.h"
#include "tests/support/test_support.h"
#include "tools/datagen/datagen.h"
#include "tools/datagen/scenery_kit.h"

namespace {

constexpr int kKtW = 1024, kKtH = 768;
constexpr unsigned char kKtClear[3] = {255, 0, 255};  // no terrain or sky texel is magenta

struct kt_shot_struct {
  std::vector<unsigned char> rgb;
  std::array<int, 3> at(int x, int y) const {  // y from the top of the screen
    const size_t i = (size_t(kKtH - 1 - y) * kKtW + size_t(x)) * 3;
    return {rgb[i], rgb[i + 1], rgb[i + 2]};
  }
  bool clear_at(int x, int y) const {
    const auto p = at(x, y);
    return std::abs(p[0] - kKtClear[0]) + std::abs(p[1] - kKtClear[1]) +
               std::abs(p[2] - kKtClear[2]) < 12;
  }
};

class KsbdTerrainGl : public ksbd_region_gl_test_class {
 protected:
  static void SetUpTestSuite() {
    ksbd_region_gl_copy_tree({});
    for (auto& column : xdeg)
      for (xdeg_struct& tile : column) clear_degree(tile);
  }
  // The eye `above` m over the sea-level point at lat, lon at elevation `ground`, looking along
  // `heading`, `down` degrees below the horizon, 60 degrees wide.
  void look(double lat, double lon, double ground, double above, float heading, float down) {
    float x, y, z;
    xyz_with_latlonel(&x, &y, &z, lat, lon, ground + above);
    const double half = std::tan(30.0 * M_PI / 180.0);
    xcam = xcam_class();
    xcam.SetupFrustum(-half, half, -half * 0.75, half * 0.75, 1.0, 60000.0);
    xcam.Identity();
    xcam.Rotate(down, 1, 0, 0);
    xcam.Rotate(heading, 0, 1, 0);
    xcam.Translate(-x, -y, -z);
    glMatrixMode(GL_PROJECTION);
    glLoadMatrixd(xcam.mPerspective);
    glMatrixMode(GL_MODELVIEW);
    glLoadMatrixd(xcam.mModelView);
    ren.view_xyz[0] = x, ren.view_xyz[1] = y, ren.view_xyz[2] = z;
  }

  kt_shot_struct draw() {
    glClearColor(kKtClear[0] / 255.0f, kKtClear[1] / 255.0f, kKtClear[2] / 255.0f, 1.0f);
    glDepthMask(GL_TRUE);  // a depth buffer left unwritable would not be cleared
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    OGL_terrain_grid(0, 0);
    kt_shot_struct shot;
    shot.rgb.resize(size_t(kKtW) * kKtH * 3);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, kKtW, kKtH, GL_RGB, GL_UNSIGNED_BYTE, shot.rgb.data());
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    return shot;
  }
};

// Along runway 06 from 2 m up: the lower half is ground drawn with its textures (many colours,
// nowhere the clear colour) and the top of the picture is still sky. From 1,500 m just off the
// coast looking west, the lower half of the picture is sea in a water colour.
TEST_F(KsbdTerrainGl, GroundBelowTheHorizonAlongRunway06AndTheSeaToTheWest) {
  ASSERT_FALSE(scenery_packages.empty()) << "no package in the copied tree";
  look(DATAGEN_KSBD_LAT, DATAGEN_KSBD_LON, 353.3, 2.0, 60.0f, 0.0f);
  const kt_shot_struct runway = draw();
  EXPECT_GT(ren.num_patches, 0);
  std::set<int> colours;
  int uncovered = 0;
  std::array<int, 3> lo = {255, 255, 255}, hi = {0, 0, 0};
  for (int y = kKtH / 2 + 24; y < kKtH; y += 8)
    for (int x = 0; x < kKtW; x += 8) {
      if (runway.clear_at(x, y)) {
        ++uncovered;
        continue;
      }
      const auto p = runway.at(x, y);
      colours.insert((p[0] / 8) << 10 | (p[1] / 8) << 5 | (p[2] / 8));
      for (size_t c = 0; c < 3; ++c) {
        lo[c] = std::min(lo[c], p[c]);
        hi[c] = std::max(hi[c], p[c]);
      }
    }
  EXPECT_EQ(uncovered, 0) << "pixels below the horizon show no ground";
  EXPECT_GE(colours.size(), 8u) << "the ground is nearly one flat colour";
  EXPECT_GT(std::max({hi[0] - lo[0], hi[1] - lo[1], hi[2] - lo[2]}), 24);
  for (int x = 0; x < kKtW; x += 16) EXPECT_TRUE(runway.clear_at(x, 4)) << "top row, x " << x;

  // Just off the shore (which wanders within 0.04 degrees of 118.5 W), looking west 20 degrees
  // down: the view's lower half is open water from about 1.6 km out. The sea is drawn in a water
  // colour (blue over red), whether its layer carries a wet terrain of its own or the animated
  // frames tinted by the sky's water colour.
  skyc.wat_col[0] = 0.3f, skyc.wat_col[1] = 0.45f, skyc.wat_col[2] = 0.6f;
  look(34.0, -118.55, 0.0, 1500.0, 270.0f, 20.0f);
  const kt_shot_struct sea = draw();
  for (int y = kKtH / 2; y < kKtH; y += 64)
    for (int x = kKtW / 8; x < 7 * kKtW / 8; x += 64) {
      EXPECT_FALSE(sea.clear_at(x, y)) << "no sea at " << x << "," << y;
      const auto p = sea.at(x, y);
      EXPECT_GT(p[2], p[0] + 8) << "not a water colour at " << x << "," << y;
    }
  const std::string log = scope_->take_log();
  EXPECT_EQ(log.find("Failed to find resource"), std::string::npos) << log;
}

}  // namespace
