// The pilot's eye of the generated trainer seen by the camera: parked on a runway 25 km from the
// region's centre, where the local frame's flat y lies some 49 m under the curved sea level, the
// forward view stands a seated pilot's eye height over the pavement.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "aircraft/files/acf_defaults.h"
#include "core/acf_struct.h"
#include "core/atmosphere_struct.h"
#include "core/flt_struct.h"
#include "core/geo_convert.h"
#include "core/ren_struct.h"
#include "render/camera.h"
#include "render/render_hooks.h"
#include "shell/menu_commands.h"
#include "tests/support/flight/flight_harness.h"
#include "tests/support/flight/terrain_scene.h"
#include "tests/support/global_guard.h"
#include "tests/support/global_guard_aircraft.h"
#include "tests/support/global_guard_shell.h"

namespace {

TEST(CockpitEye, ParkedFarFromTheRegionCentreTheViewStandsAnEyeHeightOverTheRunway) {
  const std::string tree = CORVESSA_TREE;
  ASSERT_TRUE(std::filesystem::exists(tree + "/Aircraft")) << "build the default_data target";
  global_guard_class guard;
  auto harness = std::make_unique<flight_harness_class>(tree + "/");
  ASSERT_EQ(harness->load(ACF_DEFAULT_AIRCRAFT), 1);

  // Land at sea level around a north-south runway 25 km east of the region's centre: in the
  // local frame both lie on the curved surface, far below y = 0.
  constexpr float kEast = 25000.0f;
  ASSERT_LT(env.reg_x1_mtr + 2500.0f, kEast - 5000.0f);
  ASSERT_GT(env.reg_x2_mtr - 2500.0f, kEast + 5000.0f);
  const float runway_y = y_with_xhz(kEast, 0.0f, 0.0f);
  EXPECT_LT(runway_y, -45.0f);
  terrain_tile_def land;
  land.x1 = kEast - 5000.0f, land.x2 = kEast + 5000.0f;
  land.z1 = -5000.0f, land.z2 = 5000.0f;
  land.cell_m = 250.0f;
  land.height = [](float x, float z) { return y_with_xhz(x, 0.0f, z); };
  TERRAIN_build_tile(land);
  terrain_runway_def rwy;
  rwy.x0 = rwy.x1 = kEast;
  rwy.z0 = 1000.0f, rwy.z1 = -1000.0f;
  rwy.y0 = runway_y;
  TERRAIN_add_airport({rwy});

  harness->place_on_ground(kEast, 0.0, 0.0f);
  harness->run(40, {}, 0.05f);

  RENDER_reset_hooks();
  CAMERA_reset();
  ren.view_type_act = MENU_CMD_VIEW_FORWARD;
  ren.wpn_to_track = -1;
  ZOOM_update_per_frame();
  // A seated pilot of a four-seat high-wing single looks out some 1.8 to 1.9 m over the runway.
  EXPECT_NEAR(ren.view_xyz[1] - runway_y, 1.85f, 0.2f);
  EXPECT_NEAR(ren.view_ele_agl, ren.view_xyz[1] - runway_y, 0.05f);
  // Over the sea-level ground the two heights agree.
  EXPECT_NEAR(ren.view_ele_agl, ren.view_ele_msl, 0.05f);
  RENDER_reset_hooks();
  CAMERA_reset();
  harness.reset();
}

}  // namespace
