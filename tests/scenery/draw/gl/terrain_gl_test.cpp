// The terrain pass on a real GL context, over a tile made in code and seen from 100 m straight
// above: water on the west half, composite land with a night texture on the east half, one object
// on the land. Pixels, the planes GL holds, the landing light, the chart style of the sectional
// map, the order of the pass with its hooks, the statistics and the state left behind.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "core/acf_struct.h"
#include "core/atmosphere_struct.h"
#include "core/flt_struct.h"
#include "core/hl_types.h"
#include "core/mnw_struct.h"
#include "core/obj_model_struct.h"
#include "core/ren_struct.h"
#include "core/skyc.h"
#include "flightmodel/state/wind.h"
#include "scenery/build/xdeg_struct.h"
#include "scenery/draw/draw_settings.h"
#include "scenery/draw/terrain_draw.h"
#include "scenery/draw/terrain_hooks.h"
#include "scenery/draw/terrain_layers.h"
#include "shell/tman.h"
#include "shell/xcam.h"
#include "shell/xdl.h"
#include "tests/support/call_record.h"
#include "tests/support/gl/shell_gl_fixture.h"
#include "tests/support/obj/obj_gl_recorder.h"

#ifndef GL_TEXTURE0_ARB
#define GL_TEXTURE0_ARB 0x84C0
#endif
#ifndef GL_CLAMP_TO_EDGE
#define GL_CLAMP_TO_EDGE 0x812F
#endif

namespace {

constexpr int kW = 1024, kH = 768;

// What the terrain pass handed upward, in order.
struct hook_log_struct {
  std::vector<int> phases;
  int skip_phase = -1;  // the phase that answers 0
  int ships = 0, airplanes = 0, objects = 0;
};
hook_log_struct* g_hooks = nullptr;

void active_unit(int unit) {
  using fn = void (*)(GLenum);
  if (glext::glActiveTextureARB)
    reinterpret_cast<fn>(glext::glActiveTextureARB)(GL_TEXTURE0_ARB + unit);
}

class TerrainGl : public gl_shell_test_class {
 protected:
  void SetUp() override {
    gl_shell_test_class::SetUp();
    saved_ren_ = ren;
    saved_mnw_ = mnw;
    saved_atm_ = atm;
    saved_env_ = env;
    saved_cam_ = xcam;
    saved_flt_ = std::make_unique<flt_struct>(flt[0]);
    saved_veh_lite_ = {veh[0].lan_lite_power, veh[0].lan_lite_width, veh[0].lan_lite_the_ref};
    saved_wat_[0] = skyc.wat_col[0];
    saved_wat_[1] = skyc.wat_col[1];
    saved_wat_[2] = skyc.wat_col[2];
    saved_lite_rat_ = skyc.lite_rat_on_priv;
    saved_module_ = {static_cast<float>(water_tex_ref), o_time, phase, wave_os_meter, snow_dx_apt,
                     snow_dz_apt};
    std::memcpy(saved_otime_, proj_otime, sizeof proj_otime);
    saved_wind_ = {wind.final_X_msc, wind.final_Z_msc};
    vec_mod.clear();

    env.planet = 0;
    mnw.real_time = 1.0f;
    mnw.prd_FM = 0.2f;
    mnw.top_win = 0;
    atm.set_wind_spd_kts[0] = 0.0f;
    atm.wave_height = 0.0f;
    atm.wave_speed = 0.0f;
    ren.plot_lan_litemap = 0;
    ren.shadow_final_tex = 0;
    ren.night_vision_on = 0;
    ren.current_alpha = 1.0f;
    for (float& v : ren.view_xyz) v = 0.0f;
    ren.view_xyz[1] = 100.0f;
    skyc.wat_col[0] = 0.5f;
    skyc.wat_col[1] = 1.0f;
    skyc.wat_col[2] = 1.0f;
    skyc.lite_rat_on_priv = 0.0f;
    water_tex_ref = 128;
    o_time = -1.0f;
    phase = 0.0f;
    draw_settings_struct settings{};
    settings.mapW_tab = &map_tab_;
    settings.LOD_bias_rat = &bias_;
    DRAW_bind_settings(settings);

    // The calls upward go to the log.
    g_hooks = &hooks_;
    terrain_hooks_struct h;
    h.drawing_hook = [](int phase_now) {
      g_hooks->phases.push_back(phase_now);
      return phase_now == g_hooks->skip_phase ? 0 : 1;
    };
    h.manage_ships = [] { ++g_hooks->ships; };
    h.plot_airplanes = [] { ++g_hooks->airplanes; };
    h.plot_objects = [] { ++g_hooks->objects; };
    TERRAIN_set_hooks(h);

    // Water frames of the calm sea: red 200, green 16 x frame. Land, composite and night.
    for (int f = 0; f < 16; ++f) make_tex(128 + f, 200, static_cast<unsigned char>(16 * f), 0);
    make_tex(20, 255, 0, 0);  // the base, fully replaced by the composite at full vertex alpha
    make_tex(21, 0, 0, 255);
    make_tex(22, 255, 255, 255);
    make_tex(332, 0, 255, 0);    // sectional water
    make_tex(333, 255, 0, 255);  // sectional height colours
    make_spot_tex();

    // Camera 100 m above the origin looking straight down; north is up on the screen.
    xcam = xcam_class();
    xcam.SetupFrustum(-1, 1, -0.75, 0.75, 1, 5000);
    xcam.Identity();
    xcam.Rotate(90, 1, 0, 0);
    xcam.Translate(0, -100, 0);
    load_camera();
    glViewport(0, 0, kW, kH);
    glFogf(GL_FOG_START, 1e6f);
    glFogf(GL_FOG_END, 2e6f);
    const float ambient[4] = {1, 1, 1, 1};
    glLightModelfv(GL_LIGHT_MODEL_AMBIENT, ambient);

    build_tile();
  }

  void TearDown() override {
    xdeg_struct& deg = xdeg[0][0];
    for (xlay_struct& l : deg.tex_layers) {
      l.scene_buckets.mItems.clear();
      l.objct_buckets.mItems.clear();
    }
    deg.tex_layers.clear();
    deg.sphere_hash.clear();
    deg.visibles.Reset(0);
    for (xdl* dl : lists_) xdl_destroy(dl);
    for (GLuint t : textures_) glDeleteTextures(1, &t);
    vec_mod.clear();
    TERRAIN_reset_hooks();
    DRAW_reset_settings();
    STANDIN_record(false);
    g_hooks = nullptr;
    glDisable(GL_LIGHT1);
    const float model_ambient[4] = {0.2f, 0.2f, 0.2f, 1.0f}, white[4] = {1, 1, 1, 1};
    glLightModelfv(GL_LIGHT_MODEL_AMBIENT, model_ambient);
    glLightfv(GL_LIGHT0, GL_DIFFUSE, white);
    glFogf(GL_FOG_START, 0.0f);
    glFogf(GL_FOG_END, 1.0f);
    tman.reset_bind();
    ren = saved_ren_;
    mnw = saved_mnw_;
    atm = saved_atm_;
    env = saved_env_;
    xcam = saved_cam_;
    flt[0] = *saved_flt_;
    veh[0].lan_lite_power = saved_veh_lite_[0];
    veh[0].lan_lite_width = saved_veh_lite_[1];
    veh[0].lan_lite_the_ref = saved_veh_lite_[2];
    for (int i = 0; i < 3; ++i) skyc.wat_col[i] = saved_wat_[i];
    skyc.lite_rat_on_priv = saved_lite_rat_;
    water_tex_ref = static_cast<int>(saved_module_[0]);
    o_time = saved_module_[1];
    phase = saved_module_[2];
    wave_os_meter = saved_module_[3];
    snow_dx_apt = saved_module_[4];
    snow_dz_apt = saved_module_[5];
    std::memcpy(proj_otime, saved_otime_, sizeof proj_otime);
    wind.final_X_msc = saved_wind_[0];
    wind.final_Z_msc = saved_wind_[1];
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    gl_shell_test_class::TearDown();
  }

  void load_camera() {
    glMatrixMode(GL_PROJECTION);
    glLoadMatrixd(xcam.mPerspective);
    glMatrixMode(GL_MODELVIEW);
    glLoadMatrixd(xcam.mModelView);
  }

  void make_tex(int ref, unsigned char r, unsigned char g, unsigned char b) {
    std::vector<unsigned char> texels(4 * 4 * 4);
    for (size_t i = 0; i < texels.size(); i += 4) {
      texels[i] = r;
      texels[i + 1] = g;
      texels[i + 2] = b;
      texels[i + 3] = 255;
    }
    upload(ref, 4, texels, GL_REPEAT);
  }

  // The landing-light spot: a white disc on black, clamped so nothing repeats.
  void make_spot_tex() {
    const int n = 16;
    std::vector<unsigned char> texels(n * n * 4, 0);
    for (int y = 0; y < n; ++y)
      for (int x = 0; x < n; ++x) {
        const float dx = x + 0.5f - n / 2.0f, dy = y + 0.5f - n / 2.0f;
        const unsigned char v = dx * dx + dy * dy < 25.0f ? 255 : 0;
        unsigned char* t = &texels[(y * n + x) * 4];
        t[0] = t[1] = t[2] = v;
        t[3] = 255;
      }
    upload(319, n, texels, GL_CLAMP_TO_EDGE);
  }

  void upload(int ref, int n, const std::vector<unsigned char>& texels, GLint wrap) {
    GL_TEST_upload_ref(ref, n, n, texels, wrap);
    textures_.push_back(static_cast<GLuint>(ref));
  }

  // The list closed and kept, and the patch over ground x0..x1 by z0..z1 that draws it.
  scene_patch_struct* finished_patch(xdl_group* group, xdl* dl, float x0, float x1, float z0,
                                     float z1) {
    xdl_finish(dl);
    xdl_finalize_group(group, 0);
    lists_.push_back(dl);
    patches_.push_back(std::make_unique<scene_patch_struct>());
    scene_patch_struct* p = patches_.back().get();
    p->radius = std::sqrt((x1 - x0) * (x1 - x0) + (z1 - z0) * (z1 - z0)) * 0.5f;
    p->center_x = (x0 + x1) * 0.5f;
    p->center_y = 0;
    p->center_z = (z0 + z1) * 0.5f;
    p->dis_near_sqr = 0;
    p->dis_far_sqr = -1;
    p->patch_DL = dl;
    p->built = true;
    return p;
  }

  // A flat quad x0..x1 by z0..z1 at height 0, clockwise as seen from above, texture 0..1.
  scene_patch_struct* patch(float x0, float x1, float z0, float z1) {
    xdl_group* group = xdl_allocate_group(0, 0);
    xdl* dl = xdl_allocate(group, 4, 0, 1, 0, 1, 0, 1, 0, 0x0F, 0);
    const d3_struct v[4] = {{{x0, 0, z0}}, {{x1, 0, z0}}, {{x1, 0, z1}}, {{x0, 0, z1}}};
    const d3_struct n[4] = {{{0, 1, 0}}, {{0, 1, 0}}, {{0, 1, 0}}, {{0, 1, 0}}};
    const d2_struct st[4] = {{{0, 1}}, {{1, 1}}, {{1, 0}}, {{0, 0}}};
    xdl_add_command(dl, 7, 4, v, n, nullptr, st, nullptr);
    return finished_patch(group, dl, x0, x1, z0, z1);
  }

  // Ground x0..x1 by z0..z1 at height 0 in square cells of `cell`, one triangle strip a row of
  // cells, as the tile composer writes it.
  scene_patch_struct* grid_patch(float x0, float x1, float z0, float z1, float cell) {
    const int cols = static_cast<int>(std::lround((x1 - x0) / cell));
    const int rows = static_cast<int>(std::lround((z1 - z0) / cell));
    xdl_group* group = xdl_allocate_group(0, 0);
    xdl* dl = xdl_allocate(group, rows * 2 * (cols + 1), rows * 2 * cols, 0, 0, 1, 0, 1, 0, 0x0F,
                           0);
    for (int r = 0; r < rows; ++r) {
      std::vector<d3_struct> v, n;
      std::vector<d2_struct> st;
      for (int c = 0; c <= cols; ++c)
        for (int k = 0; k < 2; ++k) {
          const float x = x0 + float(c) * cell, z = z0 + float(r + 1 - k) * cell;
          v.push_back({{x, 0, z}});
          n.push_back({{0, 1, 0}});
          st.push_back({{(x - x0) / (x1 - x0), (z - z0) / (z1 - z0)}});
        }
      xdl_add_command(dl, 5, static_cast<int>(v.size()), v.data(), n.data(), nullptr, st.data(),
                      nullptr);
    }
    return finished_patch(group, dl, x0, x1, z0, z1);
  }

  void build_tile() {
    xdeg_struct& deg = xdeg[0][0];
    deg.sphere_hash[0] = Sphere3(Point3(0, 0, 0), 150.0 * 150.0);
    deg.visibles.Reset(1);

    xlay_struct& water = deg.tex_layers.emplace_back();
    water.plane_tex_ref = 128;
    water.project_texes = 1;
    water.before_airports = 1;
    water.on_sectional = 1;
    water.scene_buckets.Reset(1, Point2(-150, -150), Point2(150, 150), 0);
    water.scene_buckets.mItems[0][0].push_back(patch(-100, 0, -75, 75));
    water.scene_buckets.mTotal = 1;
    water.scene_buckets_max_lod = -1;

    xlay_struct& land = deg.tex_layers.emplace_back();
    land.plane_tex_ref = 20;
    land.compo_tex_ref = 21;
    land.night_tex_ref = 22;
    land.composite_texes = 1;
    land.has_night_lite = 1;
    land.on_sectional = 1;
    land.scene_buckets.Reset(1, Point2(-150, -150), Point2(150, 150), 0);
    land.scene_buckets.mItems[0][0].push_back(patch(0, 100, -75, 75));
    land.scene_buckets.mTotal = 1;
    land.scene_buckets_max_lod = -1;
    land_ = &land;

    // One object of one level, on the land.
    vec_mod.resize(1);
    vec_mod[0].path = "test_object.obj";
    vec_mod[0].tex_ref_1 = 20;
    vec_mod[0].vec_lod.resize(1);
    vec_mod[0].vec_lod[0].dis_near_sqr = 0;
    vec_mod[0].vec_lod[0].dis_far_sqr = 1e8f;
    vec_mod[0].cull_radius = 5;
    instance_ = {0, {50, 0, 0}, 0, 0, 0};
    land.objct_buckets.Reset(1, Point2(-150, -150), Point2(150, 150), 0);
    land.objct_buckets.mItems[0][0].push_back(&instance_);
    land.objct_buckets.mTotal = 1;
    land.objct_buckets_max_lod = -1;
  }

  // World x, z on the ground to the window pixel.
  static int px(float x) { return static_cast<int>(kW / 2 + x / 100.0f * kW / 2); }
  static int py(float z) { return static_cast<int>(kH / 2 - z / 75.0f * kH / 2); }
  static std::array<unsigned char, 4> ground(float x, float z) {
    return GL_TEST_read_pixel(px(x), py(z));
  }

  void draw(int is_map, int is_hits) {
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    load_camera();
    OGL_terrain_grid(is_map, is_hits);
  }

  ren_struct saved_ren_;
  mnw_struct saved_mnw_;
  atm_struct saved_atm_;
  env_struct saved_env_;
  xcam_class saved_cam_;
  std::unique_ptr<flt_struct> saved_flt_;
  std::array<float, 3> saved_veh_lite_;
  float saved_wat_[3];
  float saved_lite_rat_;
  std::array<float, 6> saved_module_;
  float saved_otime_[8];
  std::array<float, 2> saved_wind_;
  int map_tab_ = 0;
  float bias_ = 1.0f;
  hook_log_struct hooks_;
  std::vector<GLuint> textures_;
  std::vector<xdl*> lists_;
  std::vector<std::unique_ptr<scene_patch_struct>> patches_;
  scene_objct_struct instance_{};
  xlay_struct* land_ = nullptr;
};

TEST_F(TerrainGl, WorldDrawShowsTintedWaterAndLandAndCountsWhatItDrew) {
  obj_gl_recorder_class objects;  // the object is noted, not drawn
  draw(0, 0);
  // phase 0.1: frame 2 of the calm sea, tinted by the water colour (0.5, 1, 1).
  const auto w = ground(-50, 0);
  EXPECT_NEAR(w[0], 100, 3);
  EXPECT_NEAR(w[1], 32, 3);
  EXPECT_NEAR(w[2], 0, 3);
  EXPECT_EQ(water_tex_ref, 128 + 2);
  // The land shows its composite texture, lit.
  const auto l = ground(50, -40);
  EXPECT_GT(l[2], 40);
  EXPECT_LT(l[0], 8);
  EXPECT_LT(l[1], 8);

  EXPECT_EQ(ren.num_patches, 2);
  EXPECT_EQ(ren.num_patch_buckets, 2);
  EXPECT_EQ(ren.num_objects, 1);
  EXPECT_EQ(ren.num_object_buckets, 1);
  EXPECT_EQ(ren.num_vis_buckets, 1);
  EXPECT_EQ(ren.num_xdl_draw, 2);
  ASSERT_EQ(objects.count("translate"), 1u);
  EXPECT_EQ(objects.of("translate")[0].args, (std::vector<double>{50, 0, 0}));

  // Each call starts the counts over.
  ren.num_patches = ren.num_objects = 77;
  draw(0, 0);
  EXPECT_EQ(ren.num_patches, 2);
  EXPECT_EQ(ren.num_objects, 1);
  GL_TEST_expect_no_error();
  // Whatever the layers projected is switched off again, on every unit.
  for (int u = 0; u < ren.num_tex_units && u < 6; ++u) {
    active_unit(u);
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_GEN_S)) << u;
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_GEN_Q)) << u;
  }
  active_unit(0);
}

TEST_F(TerrainGl, WaterFrameFollowsRealTimeOnly) {
  draw(0, 0);
  const auto first = ground(-50, 0);
  draw(0, 0);  // another view in the same instant
  EXPECT_EQ(ground(-50, 0)[1], first[1]);
  mnw.real_time = 1.5f;
  draw(0, 0);  // phase 0.2: frame 3
  EXPECT_NEAR(ground(-50, 0)[1], 48, 3);
  EXPECT_NE(ground(-50, 0)[1], first[1]);
}

TEST_F(TerrainGl, ProjectionPlanesReachTheUnit) {
  ASSERT_GE(ren.num_tex_units, 2) << "the test driver offers multitexture";
  const ogl_proj_struct size{100.0f, 50.0f};
  ASSERT_TRUE(set_proj_tex(PROJ_TILING, 1, &size));
  active_unit(1);
  float s[4], t[4];
  glGetTexGenfv(GL_S, GL_OBJECT_PLANE, s);
  glGetTexGenfv(GL_T, GL_OBJECT_PLANE, t);
  EXPECT_FLOAT_EQ(s[0], 0.01f);
  EXPECT_FLOAT_EQ(s[3], 0.0f);
  EXPECT_FLOAT_EQ(t[2], -0.02f);
  EXPECT_TRUE(glIsEnabled(GL_TEXTURE_GEN_S));
  active_unit(0);
  EXPECT_FALSE(set_proj_tex(PROJ_OFF, 1, nullptr));
  active_unit(1);
  EXPECT_FALSE(glIsEnabled(GL_TEXTURE_GEN_S));
  EXPECT_FALSE(glIsEnabled(GL_TEXTURE_GEN_T));
  active_unit(0);

  // A unit beyond what the card reported is left alone.
  const int units = ren.num_tex_units;
  ren.num_tex_units = 1;
  EXPECT_FALSE(set_proj_tex(PROJ_TILING, 1, &size));
  active_unit(1);
  EXPECT_FALSE(glIsEnabled(GL_TEXTURE_GEN_S));
  active_unit(0);
  ren.num_tex_units = units;

  // A tiling of no size would send infinities: nothing is projected.
  const ogl_proj_struct none{0.0f, 50.0f};
  EXPECT_FALSE(set_proj_tex(PROJ_TILING, 0, &none));
  EXPECT_FALSE(glIsEnabled(GL_TEXTURE_GEN_S));
  GL_TEST_expect_no_error();
}

TEST_F(TerrainGl, DriftsAdvanceOncePerStepOfRealTime) {
  wave_os_meter = 0.0f;
  atm.wave_speed = 5.0f;
  atm.wave_dir = 120;
  mnw.real_time = 10.0f;
  mnw.prd_FM = 0.1f;
  for (int layer = 0; layer < 3; ++layer) set_proj_tex(PROJ_WAVES, 0, nullptr);
  EXPECT_FLOAT_EQ(wave_os_meter, 0.5f) << "three layers, one step";
  float s[4];
  glGetTexGenfv(GL_S, GL_OBJECT_PLANE, s);
  EXPECT_FLOAT_EQ(s[3], -0.5f * 0.005f);
  mnw.real_time = 10.1f;
  set_proj_tex(PROJ_WAVES, 0, nullptr);
  EXPECT_FLOAT_EQ(wave_os_meter, 1.0f);

  // Blowing snow stays put in calm air.
  snow_dx_apt = 30.0f;
  snow_dz_apt = -20.0f;
  wind.final_X_msc = wind.final_Z_msc = 0.0f;
  mnw.real_time = 11.0f;
  set_proj_tex(PROJ_SNOW, 0, nullptr);
  EXPECT_EQ(snow_dx_apt, 30.0f);
  EXPECT_EQ(snow_dz_apt, -20.0f);
  set_proj_tex(PROJ_OFF, 0, nullptr);
  GL_TEST_expect_no_error();
}

TEST_F(TerrainGl, LandingLightIsAPointLightThatLightsItsSpot) {
  light_xyz[0] = 3.0f;
  light_xyz[1] = 4.0f;
  light_xyz[2] = 5.0f;
  veh[0].lan_lite_power = 40.0f;  // clamped to 10
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  turn_lite_on();
  EXPECT_TRUE(glIsEnabled(GL_LIGHT1));
  float pos[4], att = 0;
  glGetLightfv(GL_LIGHT1, GL_POSITION, pos);
  glGetLightfv(GL_LIGHT1, GL_LINEAR_ATTENUATION, &att);
  EXPECT_FLOAT_EQ(pos[0], 3.0f);
  EXPECT_FLOAT_EQ(pos[2], 5.0f);
  EXPECT_FLOAT_EQ(pos[3], 1.0f);
  EXPECT_FLOAT_EQ(att, 0.001f);
  turn_lite_off(0, 0);
  EXPECT_FALSE(glIsEnabled(GL_LIGHT1));
  EXPECT_FLOAT_EQ(wat_rgb_use[0], 0.5f) << "back to the sky's water colour";

  // At night, an aircraft 20 m above the land at x 50 looking 45 degrees down to the north.
  const float dark[4] = {0, 0, 0, 1};
  glLightModelfv(GL_LIGHT_MODEL_AMBIENT, dark);
  glLightfv(GL_LIGHT0, GL_DIFFUSE, dark);
  land_->has_night_lite = 0;  // leaves a unit for the spot
  ren.plot_lan_litemap = 1;
  veh[0].lan_lite_power = 1.0f;
  veh[0].lan_lite_width = 10.0f;
  veh[0].lan_lite_the_ref = 0.0f;
  flt[0].dob_x = 50.0;
  flt[0].dob_y = 20.0;
  flt[0].dob_z = 40.0;
  flt[0].the = -45.0f;
  flt[0].phi = flt[0].psi = 0.0f;
  obj_gl_recorder_class objects;
  draw(0, 0);
  // The spot's centre lies 17.5 m ahead on the ground.
  const auto lit = ground(50, 22.5f);
  const auto beside = ground(50, -40);
  EXPECT_GT(lit[0] + lit[1] + lit[2], beside[0] + beside[1] + beside[2] + 30);
  EXPECT_FALSE(glIsEnabled(GL_LIGHT1)) << "switched off after the terrain";
  GL_TEST_expect_no_error();
}

TEST_F(TerrainGl, HitsDrawsTheFirstGroupAndTheAirportsOnly) {
  STANDIN_record(true);
  obj_gl_recorder_class objects;
  draw(0, 1);
  // The water (first group) is drawn, in the maps' and display's water colour (45, 65, 75).
  EXPECT_NEAR(ground(-50, 0)[0], 200 * 45 / 255, 3);
  const auto l = ground(50, -40);
  EXPECT_EQ(l[0] + l[1] + l[2], 0) << "the land (second group) is not";
  // The airports pass ran once: its polygon offset, on and off again, is the pass's alone here.
  const auto offsets = objects.of("poly_offset");
  ASSERT_EQ(offsets.size(), 2u);
  EXPECT_EQ(offsets[0].args, (std::vector<double>{2}));
  EXPECT_EQ(offsets[1].args, (std::vector<double>{0}));
  EXPECT_EQ(hooks_.phases, (std::vector<int>{4, 5}));
  EXPECT_EQ(hooks_.ships + hooks_.airplanes + hooks_.objects, 0);
  EXPECT_EQ(ren.num_objects, 0);
  EXPECT_EQ(objects.count("translate"), 0u);
}

TEST_F(TerrainGl, PhasesRunInOrderAndZeroSkipsTheirDrawing) {
  struct phase_case {
    int skip;
    size_t airports;
    int airplanes;
  };
  const phase_case cases[] = {{-1, 1, 1}, {4, 0, 1}, {10, 1, 0}, {5, 1, 1}, {11, 1, 1}};
  for (const phase_case& c : cases) {
    SCOPED_TRACE(c.skip);
    STANDIN_reset();
    STANDIN_record(true);
    hooks_ = hook_log_struct();
    hooks_.skip_phase = c.skip;
    obj_gl_recorder_class objects;
    draw(0, 0);
    EXPECT_EQ(hooks_.phases, (std::vector<int>{4, 5, 10, 11}));
    EXPECT_EQ(objects.count("poly_offset"), 2 * c.airports);  // the airports pass's on and off
    EXPECT_EQ(hooks_.airplanes, c.airplanes);
    EXPECT_EQ(hooks_.ships, 1);
    EXPECT_EQ(hooks_.objects, 1);
  }
}

TEST_F(TerrainGl, SectionalMapDrawsChartWaterAndHeightColours) {
  map_tab_ = 2;
  obj_gl_recorder_class objects;
  draw(1, 0);
  const auto w = ground(-50, 0);
  EXPECT_GT(w[1], 40);
  EXPECT_LT(w[0], 8);
  EXPECT_LT(w[2], 8);
  const auto l = ground(50, -40);
  EXPECT_GT(l[0], 40);
  EXPECT_GT(l[2], 40);
  EXPECT_LT(l[1], 8);
  EXPECT_EQ(objects.count("translate"), 0u) << "the chart styles draw no objects";
  EXPECT_NE(water_tex_ref, 332) << "the animated frame is kept for the world";
  EXPECT_EQ(water_tex_ref, 130);

  // The textured map keeps the scenery and its objects, without fog.
  map_tab_ = 4;
  objects.clear();
  draw(1, 0);
  EXPECT_NEAR(ground(-50, 0)[1], 32 * 65 / 255, 3) << "the animated frame, map water colour";
  EXPECT_EQ(objects.count("translate"), 1u);
  EXPECT_FALSE(glIsEnabled(GL_FOG));
}

TEST_F(TerrainGl, OffsetTwoSidedLayerWritesNoDepthAndRestoresState) {
  land_->two_sided = 1;
  land_->poly_offset = 2;
  obj_gl_recorder_class objects;
  glEnable(GL_CULL_FACE);
  draw(0, 0);
  EXPECT_TRUE(glIsEnabled(GL_CULL_FACE));
  EXPECT_FALSE(glIsEnabled(GL_POLYGON_OFFSET_FILL));
  float land_depth = 0, water_depth = 0;
  glReadPixels(px(50), py(-40), 1, 1, GL_DEPTH_COMPONENT, GL_FLOAT, &land_depth);
  glReadPixels(px(-50), py(0), 1, 1, GL_DEPTH_COMPONENT, GL_FLOAT, &water_depth);
  EXPECT_EQ(land_depth, 1.0f) << "the offset layer left the cleared depth";
  EXPECT_LT(water_depth, 1.0f);
  const auto l = ground(50, -40);
  EXPECT_GT(l[2], 40) << "but it is drawn";
  GL_TEST_expect_no_error();
}

TEST_F(TerrainGl, MarsWalksItsWholeGrid) {
  // A sphere in view in every tile of the larger grid.
  for (int lon = 0; lon < 9; ++lon)
    for (int lat = 0; lat < 6; ++lat) {
      xdeg[lon][lat].sphere_hash[0] = Sphere3(Point3(0, 0, 0), 100.0);
      xdeg[lon][lat].visibles.Reset(1);
    }
  struct planet_case {
    int planet, tiles;
  };
  for (const planet_case& c : {planet_case{0, 6}, planet_case{1, 54}}) {
    env.planet = c.planet;
    plot_group_layers(1, 0, 0, 0);
    EXPECT_EQ(ren.num_vis_buckets, c.tiles) << "planet " << c.planet;
  }
  for (int lon = 0; lon < 9; ++lon)
    for (int lat = 0; lat < 6; ++lat) {
      if (lon == 0 && lat == 0) continue;
      xdeg[lon][lat].sphere_hash.clear();
      xdeg[lon][lat].visibles.Reset(0);
    }
}

}  // namespace

// From 100 m up a pixel spans about 0.2 m of ground, so cells of 1.25 m look about six pixels
// wide: the world's view draws the land from a coarser list, while views that want every cell
// (the maps, a detail bias that brings the ground near) still send all of them. The
// coarser land still covers its whole half of the window.
TEST_F(TerrainGl, WorldViewSendsFewerTrianglesForGroundThatLooksSmall) {
  land_->scene_buckets.mItems[0][0][0] = grid_patch(0, 100, -75, 75, 1.25f);
  const int full = 80 * 120 * 2;
  struct view_case {
    const char* name;
    int is_map, is_hits;
    float bias;
    bool coarser;
  };
  const view_case cases[] = {
      {"world", 0, 0, 1.0f, true},
      {"world, detail bias bringing the ground near", 0, 0, 0.1f, false},
      {"map", 1, 0, 1.0f, false},
      {"world again", 0, 0, 1.0f, true},
  };
  for (const view_case& c : cases) {
    SCOPED_TRACE(c.name);
    bias_ = c.bias;
    obj_gl_recorder_class objects;
    draw(c.is_map, c.is_hits);
    // The water's quad counts as quads; every triangle drawn is the land's.
    const int land_tris = ren.num_tri_draw / 3;
    if (c.coarser) {
      EXPECT_LT(land_tris, full / 8);
      EXPECT_GT(land_tris, 0);
      for (float x : {2.0f, 37.0f, 63.0f, 98.0f})
        for (float z : {-72.0f, -20.0f, 0.0f, 41.0f, 72.0f}) {
          const auto l = ground(x, z);
          EXPECT_GT(l[2], 40) << x << ", " << z;
          EXPECT_LT(l[0], 8) << x << ", " << z;
        }
    } else {
      EXPECT_EQ(land_tris, full);
    }
  }
  GL_TEST_expect_no_error();
}
