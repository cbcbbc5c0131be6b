// The cloud field's textures, the weather radar on the screen, and the effects of the cloud pass
// drawn under GL: puffs, wakes and fires, and what a frame of several world passes leaves.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "core/atmosphere_struct.h"
#include "core/con_struct.h"
#include "core/con_units.h"
#include "core/flt_struct.h"
#include "core/hl_types.h"
#include "core/mnw_struct.h"
#include "core/ren_struct.h"
#include "core/scn_struct.h"
#include "flightmodel/state/wind.h"
#include "platform/random.h"
#include "render/clou.h"
#include "render/cloud_colour.h"
#include "render/puff.h"
#include "render/wakes_fires.h"
#include "render/world_scene.h"
#include "shell/ogl_color.h"
#include "shell/ogl_draw.h"
#include "shell/ogl_setstate.h"
#include "shell/tex_scale.h"
#include "shell/tman.h"
#include "shell/xcam.h"
#include "tests/support/call_record.h"
#include "tests/support/gl/shell_gl_fixture.h"
#include "tests/support/gl_fixture.h"

namespace cloud_effects_gl_test {

constexpr int kW = 1024, kH = 768;
using rgba = std::array<unsigned char, 4>;

bool near_colour(const rgba& px, int r, int g, int b, int tol = 12) {
  return std::abs(px[0] - r) <= tol && std::abs(px[1] - g) <= tol && std::abs(px[2] - b) <= tol;
}

::testing::AssertionResult colour_is(int x, int y, int r, int g, int b) {
  const rgba px = GL_TEST_read_pixel(x, y);
  if (near_colour(px, r, g, b)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "pixel " << x << "," << y << " is " << int(px[0]) << ","
                                       << int(px[1]) << "," << int(px[2]) << " not " << r << ","
                                       << g << "," << b;
}

class CloudEffectsGL : public gl_shell_test_class {
 protected:
  void SetUp() override {
    gl_shell_test_class::SetUp();
    saved_ = std::make_unique<saved_struct>();
    saved_->ren = ren;
    saved_->atm = atm;
    saved_->env = env;
    saved_->con = con;
    saved_->flt = flt[0];
    saved_->scn = scn;
    saved_->puffs = puff.vec_puf;
    saved_->wind[0] = wind.final_X_msc;
    saved_->wind[1] = wind.final_Y_msc;
    saved_->wind[2] = wind.final_Z_msc;
    saved_->lighting[0] = r_manual_lighting;
    saved_->lighting[1] = g_manual_lighting;
    saved_->lighting[2] = b_manual_lighting;
    std::memcpy(saved_->randrat, randrat, sizeof randrat);
    std::memcpy(saved_->palette, col_rgb, sizeof col_rgb);

    CON_set_units(con);
    con.planet_rad = 6378145.0f;
    PLAT_rand_reset();
    for (float& r : randrat) r = static_cast<float>(PLAT_rand()) * 0.9999f / 32767.0f;
    for (int i = 0; i <= 360; ++i) {
      lookup_sin[i] = std::sin(i * con.degtorad);
      lookup_cos[i] = std::cos(i * con.degtorad);
    }
    OGL_set_fixed_colors();
    r_manual_lighting = g_manual_lighting = b_manual_lighting = 1.0f;
    ren.current_alpha = 1.0f;
    ren.night_vision_on = 0;
    ren.final_phi = ren.final_the = ren.final_psi = 0.0f;
    ren.sin_final_psi = ren.sin_final_the = 0.0f;
    ren.cos_final_psi = ren.cos_final_the = 1.0f;
    ren.elum_renders = 1;
    std::memset(&scn, 0, sizeof scn);
    puff.vec_puf.clear();
    wind.final_X_msc = wind.final_Y_msc = wind.final_Z_msc = 0.0f;
    atm.set_wind_dir_mag[0] = 0.0f;
    env.mag_var = 0.0f;
    mnw.prd_FM = 0.0f;
    mnw.paused = 0;
    mnw.puff10 = 0;
    mnw.win_x = mnw.win_y = 0.0f;
    flt[0].terrain_y_cg = -1000.0f;
    // No region loaded: the ground is at 0 everywhere.
    env.reg_x1_mtr = env.reg_x2_mtr = env.reg_z1_mtr = env.reg_z2_mtr = 0.0f;
    glViewport(0, 0, kW, kH);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glFogf(GL_FOG_START, 1e6f);
    glFogf(GL_FOG_END, 2e6f);
  }

  void TearDown() override {
    ren = saved_->ren;
    atm = saved_->atm;
    env = saved_->env;
    con = saved_->con;
    flt[0] = saved_->flt;
    scn = saved_->scn;
    puff.vec_puf = saved_->puffs;
    wind.final_X_msc = saved_->wind[0];
    wind.final_Y_msc = saved_->wind[1];
    wind.final_Z_msc = saved_->wind[2];
    r_manual_lighting = saved_->lighting[0];
    g_manual_lighting = saved_->lighting[1];
    b_manual_lighting = saved_->lighting[2];
    std::memcpy(randrat, saved_->randrat, sizeof randrat);
    std::memcpy(col_rgb, saved_->palette, sizeof col_rgb);
    WORLD_reset_frame_steps();
    STANDIN_reset();
    for (GLuint t : textures_) glDeleteTextures(1, &t);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    gl_shell_test_class::TearDown();
  }

  // A texture of n x m texels (RGBA rows bottom-up) in reference `ref`, unfiltered and repeating.
  void upload(int ref, int n, int m, const std::vector<unsigned char>& texels) {
    GL_TEST_upload_ref(ref, n, m, texels);
    textures_.push_back(static_cast<GLuint>(ref));
  }
  void upload_white(int ref) { upload(ref, 4, 4, std::vector<unsigned char>(4 * 4 * 4, 255)); }

  // A camera at (x, y, z) looking along -z (north), level, 90 degrees wide; GL gets it too.
  static void camera_north(float x, float y, float z) {
    xcam = xcam_class();
    xcam.SetupFrustum(-1, 1, -0.75, 0.75, 1, 20000);
    xcam.Identity();
    xcam.Translate(-x, -y, -z);
    load_camera();
  }
  // The same looking straight down from height y above (x, z), north up on the screen.
  static void camera_down(float x, float y, float z) {
    xcam = xcam_class();
    xcam.SetupFrustum(-1, 1, -0.75, 0.75, 1, 20000);
    xcam.Identity();
    xcam.Rotate(90, 1, 0, 0);
    xcam.Translate(-x, -y, -z);
    load_camera();
  }
  static void load_camera() {
    glMatrixMode(GL_PROJECTION);
    glLoadMatrixd(xcam.mPerspective);
    glMatrixMode(GL_MODELVIEW);
    glLoadMatrixd(xcam.mModelView);
  }

  static vec_puf_struct puff_at(float x, float y, float z, float size, int code) {
    vec_puf_struct p{};
    p.in_play = 1;
    p.s_x = x;
    p.s_y = y;
    p.s_z = z;
    p.s_size = size;
    p.s_color = code;
    p.s_alpha = 1.0f;
    p.s_miny = -1000.0f;
    return p;
  }

  std::vector<GLuint> textures_;

 private:
  struct saved_struct {
    ren_struct ren;
    atm_struct atm;
    env_struct env;
    con_struct con;
    flt_struct flt;
    scn_struct scn;
    std::vector<vec_puf_struct> puffs;
    float wind[3];
    float lighting[3];
    float randrat[10000];
    float palette[94][3];
  };
  std::unique_ptr<saved_struct> saved_;
};

// ---- the field's textures -------------------------------------------------------------------

TEST_F(CloudEffectsGL, StartMakesTheShadowTexturesAndARebuildTheRadarPicture) {
  atm = atm_struct{};
  ren.sel_cld_num_rat = -5.0f;  // held to 0.01: 30 attempts a bucket
  ren.sel_cld_rad_rat = 1.0f;
  CLOU_reset_memory();
  STANDIN_record(true);
  CLOU_cloud_update();  // before any weather: set up, an empty grid, no fault
  const int side = static_cast<int>(tman.scale_rat() * 512.0f);
  for (int ref : {343, 344, 345}) {
    SCOPED_TRACE(ref);
    ASSERT_LT(ref, static_cast<int>(tman.ref_dat.size()));
    EXPECT_EQ(tman.ref_dat[ref].load_type, -100);
    GLint w = 0, h = 0;
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(ref));
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &w);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &h);
    EXPECT_EQ(w, side);
    EXPECT_EQ(h, side);
  }
  glBindTexture(GL_TEXTURE_2D, 0);
  tman.reset_bind();  // the manager's bind cache no longer knows what is bound
  EXPECT_EQ(clou.cld_shadow_text_dxy, side);
  EXPECT_FLOAT_EQ(clou.all_bucs_dx, 92600.0f);
  EXPECT_NEAR(clou.all_bucs_dh, 12192.0f, 0.01f);
  EXPECT_EQ(clou.max_puf_num, 30);
  EXPECT_EQ(ren.sel_cld_num_rat, -5.0f);  // the stored setting is left as it is
  for (auto& row : puff_buck)
    for (const puff_buck_struct& b : row) EXPECT_EQ(b.puff_number, 0);

  // A broken layer with rain: a rebuild, the full colour reset, then the radar picture.
  ren.sel_cld_num_rat = 1.0f;
  atm.cld_type[0] = 4;
  atm.base_h_MSL[0] = 1000.0f;
  atm.rain_set = 0.5f;
  atm.prim_layer = 0;
  CLOU_cloud_update();
  // The full colour reset leaves the stage counter at -1 and the spread stage after it takes
  // stage 0.
  EXPECT_EQ(CLOU_colour_stage_now(), 0);
  EXPECT_EQ(clou.max_puf_num, 3000);
  int puffs = 0;
  for (auto& row : puff_buck)
    for (const puff_buck_struct& b : row) puffs += b.puff_number;
  EXPECT_GT(puffs, 0);

  std::vector<unsigned char> want(256 * 256 * 4);
  CLOU_radar_image(clou, CLOU_level_above(1000.0f, clou.act_puf_rad, clou.all_bucs_dh), want.data());
  std::vector<unsigned char> got(256 * 256 * 4, 1);
  GLint w = 0, h = 0;
  glBindTexture(GL_TEXTURE_2D, 346);
  glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &w);
  glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &h);
  ASSERT_EQ(w, 256);
  ASSERT_EQ(h, 256);
  glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, got.data());
  glBindTexture(GL_TEXTURE_2D, 0);
  tman.reset_bind();
  EXPECT_TRUE(got == want);
  int coloured = 0;
  for (size_t n = 3; n < want.size(); n += 4) coloured += want[n] != 0;
  EXPECT_GT(coloured, 0);

  // Wind drift moves the origin only: no rebuild, the picture stays.
  clou.cld_buc00_origin_x += 5000.0f;
  CLOU_cloud_update();
  EXPECT_EQ(CLOU_colour_stage_now(), 1);  // the spread stage only
  EXPECT_EQ(clou.cld_buc00_origin_x, 5000.0f);

  // Back to a clear sky for the tests that follow.
  atm = atm_struct{};
  CLOU_cloud_update();
}

// ---- the radar on the screen --------------------------------------------------------------

class RadarGL : public CloudEffectsGL {
 protected:
  void SetUp() override {
    CloudEffectsGL::SetUp();
    // Quadrants of the field: red south-west, green south-east, blue north-west, white
    // north-east (rows run north, columns east), opaque.
    std::vector<unsigned char> img(256 * 256 * 4);
    for (int k = 0; k < 256; ++k)
      for (int i = 0; i < 256; ++i) {
        unsigned char* px = &img[(k * 256 + i) * 4];
        const bool east = i >= 128, north = k >= 128;
        px[0] = (!east && !north) || (east && north) ? 255 : 0;
        px[1] = east ? 255 : 0;
        px[2] = north ? 255 : 0;
        px[3] = 255;
      }
    upload(CLOU_TEX_RADAR, 256, 256, img);
    OGL_viewport(OGL_PASS_2D, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
  }
};

TEST_F(RadarGL, ThePictureStaysInsideItsClipRectangle) {
  // Texture corner (0, 0) at 150, 150 and (1, 1) at 550, 550: the quad reaches -250..550, far
  // beyond the clip rectangle 100..300.
  CLOU_radar_plot(100, 150, 100, 150, 300, 550, 300, 550, OGL_NEUTRAL_COLOR, 1.0f, 30.0f);
  EXPECT_FALSE(glIsEnabled(GL_SCISSOR_TEST));
  int inside = 0;
  for (int y = 90; y < 310; y += 4)
    for (int x = 90; x < 310; x += 4) {
      const rgba px = GL_TEST_read_pixel(x, y);
      const bool lit = px[0] + px[1] + px[2] > 0;
      const bool in = x >= 100 && x < 300 && y >= 100 && y < 300;
      if (!in) ASSERT_FALSE(lit) << x << "," << y;
      inside += lit;
    }
  EXPECT_GT(inside, 2000);
}

TEST_F(RadarGL, TheFieldRepeatsAndTurnsWithTheHeading) {
  // A field 100 pixels wide with its origin corner at 150, 150, heading 0.
  CLOU_radar_plot(100, 150, 100, 150, 300, 250, 300, 250, OGL_NEUTRAL_COLOR, 1.0f, 0.0f);
  EXPECT_TRUE(colour_is(160, 160, 255, 0, 0));   // s, t 0.1: south-west
  EXPECT_TRUE(colour_is(110, 160, 0, 255, 0));   // s -0.4: east half of the field to the west
  EXPECT_TRUE(colour_is(210, 160, 0, 255, 0));   // one field further east: the same
  EXPECT_TRUE(colour_is(210, 210, 255, 255, 255));
  EXPECT_TRUE(colour_is(160, 240, 0, 0, 255));

  // About the window's origin at 400, 300: heading 90 turns the picture a quarter.
  struct row {
    float psi;
    int dx, dy;
    int r, g, b;
  };
  const row rows[] = {
      {0, 50, 50, 255, 0, 0},     {0, -50, 50, 0, 255, 0},     {0, 50, -50, 0, 0, 255},
      {0, -50, -50, 255, 255, 255}, {90, 50, 50, 0, 255, 0},   {90, -50, 50, 255, 255, 255},
      {90, 50, -50, 255, 0, 0},   {90, -50, -50, 0, 0, 255},
  };
  mnw.win_x = 400.0f;
  mnw.win_y = 300.0f;
  for (const row& r : rows) {
    SCOPED_TRACE(r.psi);
    glClear(GL_COLOR_BUFFER_BIT);
    CLOU_radar_plot(-200, 0, -200, 0, 200, 200, 200, 200, OGL_NEUTRAL_COLOR, 1.0f, r.psi);
    EXPECT_TRUE(colour_is(400 + r.dx, 300 + r.dy, r.r, r.g, r.b)) << r.dx << "," << r.dy;
  }
}

// ---- puffs ----------------------------------------------------------------------------------

TEST_F(CloudEffectsGL, APuffInFrontDrawsItsQuadOneBehindNothing) {
  upload_white(PUFF_TEX);
  camera_north(0, 0, 0);
  // Half-width 10 m, 100 m ahead: 51 pixels either side of the centre.
  puff.vec_puf.push_back(puff_at(0, 0, -100, 10, OGL_NEUTRAL_COLOR));
  puff.vec_puf.push_back(puff_at(0, 0, 100, 10, 1));  // behind: red if it were drawn
  PUFF_plot_puffs();
  EXPECT_TRUE(colour_is(512, 384, 255, 255, 255));
  EXPECT_TRUE(colour_is(512 + 45, 384 + 45, 255, 255, 255));
  EXPECT_TRUE(colour_is(512 + 58, 384, 0, 0, 0));
  EXPECT_TRUE(colour_is(512, 384 - 58, 0, 0, 0));
  for (int y = 0; y < kH; y += 16)
    for (int x = 0; x < kW; x += 16) {
      const rgba px = GL_TEST_read_pixel(x, y);
      ASSERT_LT(px[0] - px[1], 20) << x << "," << y;  // no red anywhere
    }

  // Night vision: green.
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  ren.night_vision_on = 1;
  PUFF_plot_puffs();
  EXPECT_TRUE(colour_is(512, 384, 0, 255, 0));
}

TEST_F(CloudEffectsGL, OnlyAPuffInViewSpins) {
  upload_white(PUFF_TEX);
  camera_north(0, 0, 0);
  wind.final_X_msc = 5.0f;  // not calm
  mnw.prd_FM = 0.1f;
  vec_puf_struct ahead = puff_at(0, 0, -100, 10, OGL_NEUTRAL_COLOR);
  ahead.s_vy = 10.0f;
  vec_puf_struct behind = ahead;
  behind.s_z = 100.0f;
  puff.vec_puf = {ahead, behind};
  PUFF_plot_puffs();
  EXPECT_GT(puff.vec_puf[0].s_rot, 0.0f);
  EXPECT_EQ(puff.vec_puf[1].s_rot, 0.0f);
  // Both aged and moved all the same.
  EXPECT_NEAR(puff.vec_puf[0].s_x, 0.5f, 1e-5f);
  EXPECT_NEAR(puff.vec_puf[1].s_x, 0.5f, 1e-5f);
}

// ---- wakes ----------------------------------------------------------------------------------

TEST_F(CloudEffectsGL, AShipsWakeShowsOnTheWaterWhileInView) {
  upload_white(WAKE_TEX);
  camera_down(0, 300, -150);
  auto water = [] {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    OGL_setstate(1, 0, 3, 4, 8, 10);
    glColor4f(0.0f, 0.0f, 0.5f, 1.0f);
    glBegin(GL_QUADS);
    glVertex3f(-2000, 0, -2000);
    glVertex3f(2000, 0, -2000);
    glVertex3f(2000, 0, 2000);
    glVertex3f(-2000, 0, 2000);
    glEnd();
  };
  mnw.prd_FM = 0.0f;
  // Three entries, 80 m apart, heading north.
  for (int n = 1; n <= 3; ++n) {
    water();
    plot_wake(WAKE_CARRIER, 0.0f, 0.0f, -80.0f * n, 15.0f, 0.0f);
  }
  EXPECT_FALSE(glIsEnabled(GL_POLYGON_OFFSET_FILL));
  // The foam on the centre line between the two older entries; the open water beside it.
  EXPECT_TRUE(colour_is(512, 384, 255, 255, 255));
  EXPECT_TRUE(colour_is(512 + 300, 384, 0, 0, 128));

  // The same wake with the camera's view test failing: nothing. GL still looks at the wake.
  water();
  xcam.Identity();
  xcam.Translate(0, 0, -50000);
  plot_wake(WAKE_CARRIER, 0.0f, 0.0f, -240.0f, 15.0f, 0.0f);
  EXPECT_TRUE(colour_is(512, 384, 0, 0, 128));
  EXPECT_FALSE(glIsEnabled(GL_POLYGON_OFFSET_FILL));
}

TEST_F(CloudEffectsGL, APausedWakeStandsStill) {
  upload_white(WAKE_TEX);
  camera_down(0, 300, -150);
  mnw.prd_FM = 0.5f;
  for (int n = 1; n <= 2; ++n) plot_wake(WAKE_FRIGATE, 0.0f, 0.0f, -60.0f * n, 10.0f, 0.0f);
  const scn_struct before = scn;
  mnw.paused = 1;
  plot_wake(WAKE_FRIGATE, 0.0f, 0.0f, -120.0f, 10.0f, 0.0f);
  EXPECT_EQ(std::memcmp(before.cp, scn.cp, sizeof scn.cp), 0);
  mnw.paused = 0;
  plot_wake(WAKE_FRIGATE, 0.0f, 0.0f, -120.0f, 10.0f, 0.0f);
  EXPECT_NE(std::memcmp(before.cp, scn.cp, sizeof scn.cp), 0);
  // Kinds without a wake change nothing.
  const scn_struct now = scn;
  plot_wake(2, 0.0f, 0.0f, -5000.0f, 10.0f, 0.0f);
  EXPECT_EQ(std::memcmp(&now, &scn, sizeof scn), 0);
}

// ---- fires ----------------------------------------------------------------------------------

TEST_F(CloudEffectsGL, ABurningFireShowsItsAnimationFrame) {
  // Twelve frames of four rows each, frame f in its own colour.
  std::vector<unsigned char> strip(4 * 48 * 4);
  for (int row = 0; row < 48; ++row)
    for (int col = 0; col < 4; ++col) {
      unsigned char* px = &strip[(row * 4 + col) * 4];
      const int f = row / 4;
      px[0] = static_cast<unsigned char>(20 * f);
      px[1] = static_cast<unsigned char>(255 - 20 * f);
      px[2] = 100;
      px[3] = 255;
    }
  upload(FIRE_TEX, 4, 48, strip);
  // Looking north at a fire 200 m away, eye half way up the flames.
  camera_north(0, 26, 200);
  scn.fire_on[0] = 1;
  scn.firexyz[0][0] = scn.firexyz[0][1] = scn.firexyz[0][2] = 0.0f;
  mnw.totl_time = 0.35f;  // frame 3 of the clock
  plot_fires();
  const int frame = (3 + FIRE_line().d_tex[0]) % 12;
  EXPECT_TRUE(colour_is(512, 384, 20 * frame, 255 - 20 * frame, 100)) << frame;
  EXPECT_TRUE(colour_is(512 + 120, 384, 0, 0, 0));  // beyond its 35 m half-width
  EXPECT_TRUE(colour_is(512, 384 + 90, 0, 0, 0));  // above its 52.5 m

  // Out: nothing.
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  scn.fire_on[0] = 0;
  plot_fires();
  EXPECT_TRUE(colour_is(512, 384, 0, 0, 0));
}

TEST_F(CloudEffectsGL, FiresSendRisingSmokeTenTimesASecond) {
  upload_white(FIRE_TEX);
  camera_north(0, 26, 200);
  scn.firexyz[0][0] = 300.0f;
  scn.firexyz[0][2] = -400.0f;
  for (int n = 0; n < 20; ++n) {
    mnw.puff10 = n % 2;
    plot_fires();
  }
  ASSERT_EQ(puff.vec_puf.size(), 10u);
  for (const vec_puf_struct& p : puff.vec_puf) {
    EXPECT_EQ(p.s_color, PUFF_RISE_A);
    EXPECT_GE(p.s_size, 5.0f);
    EXPECT_LE(p.s_size, 15.0f);
    bool over_a_fire = false;
    for (int f = 0; f < SCN_FIRES; ++f)
      over_a_fire = over_a_fire || (p.s_x == scn.firexyz[f][0] && p.s_z == scn.firexyz[f][2] &&
                                    std::fabs(p.s_y - scn.firexyz[f][1] - 20.0f) < 1e-3f);
    EXPECT_TRUE(over_a_fire);
  }
}

// ---- several world passes in a frame ------------------------------------------------------

struct frame_scene_struct {
  static void pass() {
    PUFF_plot_puffs();
    plot_wake(WAKE_CARRIER, 0.0f, 0.0f, frame_z, 15.0f, 0.0f);
    plot_wake(WAKE_AIRCRAFT, 30.0f, 0.0f, frame_z, 5.0f, 90.0f);
  }
  static float frame_z;
};
float frame_scene_struct::frame_z = 0.0f;

TEST_F(CloudEffectsGL, AFrameOfThreePassesLeavesWhatOnePassLeaves) {
  upload_white(PUFF_TEX);
  upload_white(WAKE_TEX);
  camera_north(0, 0, 0);
  mnw.prd_FM = 0.05f;
  wind.final_X_msc = 3.0f;
  world_frame_steps_struct steps;
  steps.per_dome = frame_scene_struct::pass;
  WORLD_set_frame_steps(steps);

  struct result_struct {
    std::vector<vec_puf_struct> puffs;
    scn_struct scn;
  };
  auto run = [&](int passes) {
    PLAT_rand_reset();
    std::memset(&scn, 0, sizeof scn);
    puff.vec_puf.clear();
    for (int n = 0; n < 5; ++n) PUFF_spawn_puff(n * 3.0f, -2.0f, -80.0f, 4, 6, -2, 3, 19 + n, 1);
    ren.elum_renders = passes;
    for (int f = 0; f < 20; ++f) {
      frame_scene_struct::frame_z = -80.0f * (f + 1);
      WORLD_scene_all_cases();
    }
    return result_struct{puff.vec_puf, scn};
  };
  const result_struct one = run(1);
  const result_struct three = run(3);
  ASSERT_EQ(one.puffs.size(), three.puffs.size());
  for (size_t n = 0; n < one.puffs.size(); ++n) {
    SCOPED_TRACE(n);
    EXPECT_EQ(one.puffs[n].in_play, three.puffs[n].in_play);
    EXPECT_EQ(one.puffs[n].s_x, three.puffs[n].s_x);
    EXPECT_EQ(one.puffs[n].s_y, three.puffs[n].s_y);
    EXPECT_EQ(one.puffs[n].s_size, three.puffs[n].s_size);
    EXPECT_EQ(one.puffs[n].s_alpha, three.puffs[n].s_alpha);
    EXPECT_EQ(one.puffs[n].s_rot, three.puffs[n].s_rot);
  }
  EXPECT_EQ(std::memcmp(one.scn.cp, three.scn.cp, sizeof one.scn.cp), 0);
  EXPECT_EQ(std::memcmp(one.scn.connect, three.scn.connect, sizeof one.scn.connect), 0);
  EXPECT_EQ(std::memcmp(one.scn.e_base, three.scn.e_base, sizeof one.scn.e_base), 0);
  // And something did move.
  EXPECT_GT(one.puffs[0].s_x, 1.0f);
  EXPECT_GT(one.scn.e_base[WAKE_CARRIER], 0);
}

}  // namespace cloud_effects_gl_test
