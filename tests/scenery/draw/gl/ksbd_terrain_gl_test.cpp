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
#include "tests/support/gl/shell_gl_fixture.h"
#include "tests/support/test_support.h"
#include "tools/datagen/datagen.h"
#include "tools/datagen/scenery_kit.h"

namespace {

constexpr int kKtW = 1024, kKtH = 768;
constexpr unsigned char kKtClear[3] = {255, 0, 255};  // no terrain or sky texel is magenta

world_tex_load_fn g_kt_base_load = nullptr;
// Only the calm sea's sixteen frames: the rest of the sea states are not drawn here.
int kt_calm_sea_only(int require_tex, int load_type, int manual_ref, int filter_type,
                     const std::string& hard_path) {
  if (manual_ref < WORLD_tex_sea_ref(1, 1) || manual_ref > WORLD_tex_sea_ref(1, 16)) return 0;
  return g_kt_base_load(require_tex, load_type, manual_ref, filter_type, hard_path);
}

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

class KsbdTerrainGl : public gl_shell_test_class {
 protected:
  static void SetUpTestSuite() {
    root_ = new temp_folder_class();
    TEST_copy_generated_folders(root_->path(),
                                {TEST_SCENERY_FOLDER, "Resources/bitmaps/terrain/water"},
                                {TEST_MARS_TILES});
  }
  static void TearDownTestSuite() {
    delete root_;
    root_ = nullptr;
  }

  void SetUp() override {
    gl_shell_test_class::SetUp();
    scope_ = std::make_unique<scenery_io_scope_class>(root_->path());
    saved_ren_ = ren;
    saved_mnw_ = mnw;
    saved_atm_ = atm;
    saved_cam_ = xcam;
    saved_agl_ = flt[0].y_agl_mtr;
    saved_wat_ = {skyc.wat_col[0], skyc.wat_col[1], skyc.wat_col[2]};
    saved_lite_rat_ = skyc.lite_rat_on_priv;
    saved_packages_ = scenery_packages;
    saved_water_ = {static_cast<float>(water_tex_ref), o_time, phase};

    // Noon in calm air: no night lights, no wind or waves, the sea in its first state.
    mnw.real_time = 1.0f;
    mnw.prd_FM = 0.02f;
    mnw.top_win = 0;
    atm.set_wind_spd_kts[0] = 0.0f;
    atm.wave_height = 0.0f;
    atm.wave_speed = 0.0f;
    ren.plot_lan_litemap = 0;
    ren.shadow_final_tex = 0;
    ren.night_vision_on = 0;
    ren.current_alpha = 1.0f;
    skyc.lite_rat_on_priv = 0.0f;
    water_tex_ref = WORLD_tex_sea_ref(1, 1);
    o_time = -1.0f;
    phase = 0.0f;
    DRAW_reset_settings();
    TERRAIN_reset_hooks();

    g_kt_base_load = world_tex_seams.load;
    world_tex_seams.load = kt_calm_sea_only;
    WORLD_load_texture_step(WTEX_STEP_SEA);
    WORLD_tex_reset_seams();

    // The region as the simulator's start loads it, through the real door and object readers.
    SCN_set_res(nullptr);
    saved_obj_hooks_ = SCN_obj_hooks();
    scn_obj_hooks_struct h;
    h.build_obs = build_obs;
    h.build_obs_lib = build_obs_lib;
    SCN_set_obj_hooks(h);
    vec_mod.clear();
    vec_mod_index.clear();
    flt[0].y_agl_mtr = 100.0f;
    scn_settings_struct s;
    s.store_geo_in_VRAM = &vram_;
    s.flat_airports = &flat_;
    s.draw_objs_06 = &objs_;
    s.draw_vecs_03 = &vecs_;
    SCN_bind_settings(s);
    set_planet_specs(0);
    env.planet = 0;
    env.lat_sou = static_cast<float>(DATAGEN_EARTH_REGION_LAT);
    env.lon_wes = static_cast<float>(DATAGEN_EARTH_REGION_LON);
    env.reg_x1_mtr = env.reg_z1_mtr = -1.0e6f;  // nothing of the six tiles is cut away
    env.reg_x2_mtr = env.reg_z2_mtr = 1.0e6f;
    ZAD_ScanSceneryFolder();
    REGION_set_readers({});
    clear_tiles();
    start_region();
    for (int lat_os = 0; lat_os < lat_secs[0]; ++lat_os)
      for (int lon_os = 0; lon_os < lon_secs[0]; ++lon_os)
        IO_scene(0, DATAGEN_EARTH_REGION_LAT + lat_os, lat_os, DATAGEN_EARTH_REGION_LON + lon_os,
                 lon_os);
    finish_region();

    // Lit by a white ambient light alone, so that texels show as they are; the fog far away.
    const float white[4] = {1, 1, 1, 1}, none[4] = {0, 0, 0, 1};
    glLightModelfv(GL_LIGHT_MODEL_AMBIENT, white);
    glLightfv(GL_LIGHT0, GL_DIFFUSE, none);
    glFogf(GL_FOG_START, 1e6f);
    glFogf(GL_FOG_END, 2e6f);
    glViewport(0, 0, kKtW, kKtH);
  }

  void TearDown() override {
    clear_tiles();
    handle_airport(nullptr, APT_GRID_RELEASE);
    handle_edge(0, 0, nullptr, nullptr, EDGE_CLEAR_ALL);
    for (int w = 1; w <= 16; ++w) tman.unload_texture(WORLD_tex_sea_ref(1, w));
    std::set<int> refs;  // the objects' textures, each once
    for (const vec_mod_struct& m : vec_mod)
      for (int ref : {m.tex_ref_1, m.tex_ref_2})
        if (ref > 0 && ref != TMAN_BLANK_REF) refs.insert(ref);
    for (int ref : refs) tman.unload_texture(ref);
    vec_mod.clear();
    vec_mod_index.clear();
    SCN_set_obj_hooks(saved_obj_hooks_);
    SCN_reset_settings();
    DRAW_reset_settings();
    const float model_ambient[4] = {0.2f, 0.2f, 0.2f, 1.0f}, white[4] = {1, 1, 1, 1};
    glLightModelfv(GL_LIGHT_MODEL_AMBIENT, model_ambient);
    glLightfv(GL_LIGHT0, GL_DIFFUSE, white);
    glFogf(GL_FOG_START, 0.0f);
    glFogf(GL_FOG_END, 1.0f);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    tman.reset_bind();
    ren = saved_ren_;
    mnw = saved_mnw_;
    atm = saved_atm_;
    xcam = saved_cam_;
    flt[0].y_agl_mtr = saved_agl_;
    for (int i = 0; i < 3; ++i) skyc.wat_col[i] = saved_wat_[size_t(i)];
    skyc.lite_rat_on_priv = saved_lite_rat_;
    water_tex_ref = static_cast<int>(saved_water_[0]);
    o_time = saved_water_[1];
    phase = saved_water_[2];
    scope_.reset();
    scenery_packages = saved_packages_;
    gl_shell_test_class::TearDown();
  }

  static void clear_tiles() {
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

  static temp_folder_class* root_;
  std::unique_ptr<scenery_io_scope_class> scope_;
  int vram_ = 0, flat_ = 1, objs_ = 1, vecs_ = 1;
  ren_struct saved_ren_;
  mnw_struct saved_mnw_;
  atm_struct saved_atm_;
  xcam_class saved_cam_;
  float saved_agl_ = 0.0f, saved_lite_rat_ = 0.0f;
  std::array<float, 3> saved_wat_{};
  std::array<float, 3> saved_water_{};
  std::vector<std::string> saved_packages_;
  scn_obj_hooks_struct saved_obj_hooks_;
};
temp_folder_class* KsbdTerrainGl::root_ = nullptr;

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
