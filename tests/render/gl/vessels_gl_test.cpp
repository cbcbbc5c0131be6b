// The vessels drawn under GL with textures made in code: the carrier's deck picture over its
// whole outline, the frigate's helipad, and the night lights at their projected points.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "core/hl_types.h"
#include "core/mnw_struct.h"
#include "core/ren_struct.h"
#include "core/skyc.h"
#include "render/vessels.h"
#include "scenery/draw/draw_settings.h"
#include "shell/ogl_color.h"
#include "shell/ogl_setstate.h"
#include "shell/tman.h"
#include "shell/xcam.h"
#include "tests/support/gl/shell_gl_fixture.h"
#include "tests/support/gl_fixture.h"

namespace vessels_gl_test {

constexpr int kVesW = 1024, kVesH = 768;
using rgba = std::array<unsigned char, 4>;

// Texel colours of the pictures made here.
constexpr unsigned char kSurfaces[3] = {40, 60, 220};  // 307: blue
constexpr unsigned char kHelipad[3] = {230, 40, 40};   // 119: red
constexpr unsigned char kPaving[3] = {128, 128, 128};  // 107
// 308: the deck picture in four quarters (s below or above 0.5, t below or above 0.5).
constexpr unsigned char kDeckQuarter[4][3] = {
    {30, 200, 30}, {220, 220, 30}, {30, 210, 210}, {210, 30, 210}};

class VesselsGL : public gl_shell_test_class {
 protected:
  void SetUp() override {
    gl_shell_test_class::SetUp();
    saved_ = std::make_unique<saved_struct>();
    saved_->ren = ren;
    saved_->skyc = skyc;
    std::memcpy(saved_->randrat, randrat, sizeof randrat);
    std::memcpy(saved_->palette, col_rgb, sizeof col_rgb);
    saved_->lighting[0] = r_manual_lighting;
    saved_->lighting[1] = g_manual_lighting;
    saved_->lighting[2] = b_manual_lighting;

    for (int i = 0; i < 10000; ++i) randrat[i] = float((i * 7919) % 10000) / 10000.0f;
    OGL_set_fixed_colors();
    r_manual_lighting = g_manual_lighting = b_manual_lighting = 1.0f;
    ren.current_alpha = 1.0f;
    ren.night_vision_on = 0;
    ren.final_psi = ren.final_the = ren.final_phi = 0.0f;
    ren.DL_carr = ren.DL_frig = ren.DL_opla = ren.DL_orig = 0;
    skyc.runway_lites_on_priv = 0;
    skyc.lite_rat_on_priv = 0.0f;
    texlites_ = 0;
    view_.draw_texlites = &texlites_;
    DRAW_bind_settings(view_);

    upload_plain(307, kSurfaces);
    upload_plain(119, kHelipad);
    upload_plain(107, kPaving);
    std::vector<unsigned char> deck;
    for (int q : {0, 1, 2, 3}) deck.insert(deck.end(), {kDeckQuarter[q][0], kDeckQuarter[q][1], kDeckQuarter[q][2], 255});
    upload(308, 2, 2, deck);
    upload(318, 1, 1, {255, 255, 255, 255});

    glViewport(0, 0, kVesW, kVesH);
    glFogf(GL_FOG_START, 1e6f);
    glFogf(GL_FOG_END, 2e6f);
    // Ambient light only: a lit surface shows its texture unshaded.
    const GLfloat white[4] = {1, 1, 1, 1}, none[4] = {0, 0, 0, 1}, up[4] = {0, 1, 0, 0};
    glLightfv(GL_LIGHT0, GL_AMBIENT, white);
    glLightfv(GL_LIGHT0, GL_DIFFUSE, none);
    glLightfv(GL_LIGHT0, GL_SPECULAR, none);
    glLightfv(GL_LIGHT0, GL_POSITION, up);
    glClearColor(0, 0, 0, 1);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }

  void TearDown() override {
    DRAW_reset_settings();
    ren = saved_->ren;
    skyc = saved_->skyc;
    std::memcpy(randrat, saved_->randrat, sizeof randrat);
    std::memcpy(col_rgb, saved_->palette, sizeof col_rgb);
    r_manual_lighting = saved_->lighting[0];
    g_manual_lighting = saved_->lighting[1];
    b_manual_lighting = saved_->lighting[2];
    for (GLuint t : textures_) glDeleteTextures(1, &t);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    gl_shell_test_class::TearDown();
  }

  // A texture of n x m texels (RGBA rows bottom-up) in reference `ref`, unfiltered.
  void upload(int ref, int n, int m, const std::vector<unsigned char>& texels) {
    GL_TEST_upload_ref(ref, n, m, texels, GL_CLAMP_TO_EDGE);
    textures_.push_back(static_cast<GLuint>(ref));
  }
  void upload_plain(int ref, const unsigned char (&c)[3]) {
    std::vector<unsigned char> t;
    for (int i = 0; i < 16; ++i) t.insert(t.end(), {c[0], c[1], c[2], 255});
    upload(ref, 4, 4, t);
  }

  // Looking straight down from height y above (x, z), north up on the screen, 90 degrees wide.
  static void camera_down(float x, float y, float z) {
    xcam = xcam_class();
    xcam.SetupFrustum(-1, 1, -0.75, 0.75, 1, 20000);
    xcam.Identity();
    xcam.Rotate(90, 1, 0, 0);
    xcam.Translate(-x, -y, -z);
    glMatrixMode(GL_PROJECTION);
    glLoadMatrixd(xcam.mPerspective);
    glMatrixMode(GL_MODELVIEW);
    glLoadMatrixd(xcam.mModelView);
    ren.view_xyz[0] = x, ren.view_xyz[1] = y, ren.view_xyz[2] = z;
    ren.final_the = -90.0f;
  }

  // The window pixel a world point lands on, through the camera's matrices.
  static std::array<int, 2> project(float x, float y, float z) {
    const double p[4] = {x, y, z, 1.0};
    double eye[4] = {0, 0, 0, 0}, clip[4] = {0, 0, 0, 0};
    for (int r = 0; r < 4; ++r)
      for (int c = 0; c < 4; ++c) eye[r] += xcam.mModelView[c * 4 + r] * p[c];
    for (int r = 0; r < 4; ++r)
      for (int c = 0; c < 4; ++c) clip[r] += xcam.mPerspective[c * 4 + r] * eye[c];
    return {int(std::floor((clip[0] / clip[3] + 1.0) * 0.5 * kVesW)),
            int(std::floor((clip[1] / clip[3] + 1.0) * 0.5 * kVesH))};
  }

  // The brightest pixel (by its sum) within a pixel of (px, py).
  static rgba brightest_near(int px, int py) {
    rgba best{0, 0, 0, 0};
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx) {
        const rgba c = GL_TEST_read_pixel(px + dx, py + dy);
        if (c[0] + c[1] + c[2] > best[0] + best[1] + best[2]) best = c;
      }
    return best;
  }

  static ::testing::AssertionResult colour_at(float x, float y, float z, const unsigned char* c) {
    const auto px = project(x, y, z);
    const rgba got = GL_TEST_read_pixel(px[0], px[1]);
    for (int i = 0; i < 3; ++i)
      if (std::abs(int(got[i]) - int(c[i])) > 12)
        return ::testing::AssertionFailure()
               << "pixel " << px[0] << "," << px[1] << " is " << int(got[0]) << "," << int(got[1])
               << "," << int(got[2]) << " not " << int(c[0]) << "," << int(c[1]) << "," << int(c[2]);
    return ::testing::AssertionSuccess();
  }

  static void expect_point_size_one() {
    GLfloat size = 0.0f;
    glGetFloatv(GL_POINT_SIZE, &size);
    EXPECT_EQ(size, 1.0f);
    GL_TEST_expect_no_error();
  }

  int texlites_ = 0;
  draw_settings_struct view_{};
  std::vector<GLuint> textures_;

 private:
  struct saved_struct {
    ren_struct ren;
    skyc_class skyc;
    float randrat[10000];
    float palette[94][3];
    float lighting[3];
  };
  std::unique_ptr<saved_struct> saved_;
};

vessel_pose_struct still_at(float x, float y, float z, float psi) {
  vessel_pose_struct p{};
  p.x = x, p.y = y, p.z = z, p.psi = psi;
  return p;
}

const unsigned char kBlack[3] = {0, 0, 0};

// From above, the carrier shows one deck picture over its main deck, bow and both sponsons, the
// island's roof beside it, and nothing outside the hull; through its compiled list the same.
TEST_F(VesselsGL, CarrierFromAboveShowsTheDeckPicture) {
  struct probe {
    const char* what;
    float x, y, z;
    const unsigned char* colour;
  };
  // s = (x + 35) / 71 and t = (160 - z) / 314 pick the quarter.
  const probe probes[] = {
      {"main deck aft, port half", -10, 21, 100, kDeckQuarter[0]},
      {"main deck aft, starboard half", 10, 21, 100, kDeckQuarter[1]},
      {"bow", 5, 21, -140, kDeckQuarter[3]},
      {"port sponson", -28, 21, -20, kDeckQuarter[2]},
      {"starboard sponson", 32, 21, 70, kDeckQuarter[1]},
      {"island roof, off the mast", 25, 36, 15, kSurfaces},
      {"sea to port", -60, 0, 0, kBlack},
      {"sea astern", 0, 0, 200, kBlack},
      {"sea ahead", 0, 0, -200, kBlack},
  };
  const float eye[3] = {0, 400, 0};
  for (bool listed : {false, true}) {
    SCOPED_TRACE(listed ? "from its list" : "emitted directly");
    if (listed) {
      ren.DL_carr = int(glGenLists(1));
      glNewList(GLuint(ren.DL_carr), GL_COMPILE);
      build_a_carr();
      glEndList();
    }
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    camera_down(0, 400, 0);
    draw_a_carr(still_at(0, 0, 0, 0), eye);
    for (const probe& p : probes) EXPECT_TRUE(colour_at(p.x, p.y, p.z, p.colour)) << p.what;
    expect_point_size_one();
    if (listed) glDeleteLists(GLuint(ren.DL_carr), 1);
  }
}

// Turned to 090, the deck lies across the screen: its bow to the east.
TEST_F(VesselsGL, CarrierTurnsWithItsHeading) {
  camera_down(0, 400, 0);
  const float eye[3] = {0, 400, 0};
  draw_a_carr(still_at(0, 0, 0, 90), eye);
  // Model (5, -140) (the bow) at heading 090 lies at world (140, 5).
  EXPECT_TRUE(colour_at(140, 21, 5, kDeckQuarter[3]));
  EXPECT_TRUE(colour_at(0, 21, -140, kBlack));
  expect_point_size_one();
}

TEST_F(VesselsGL, FrigateHelideckShowsTheHelipad) {
  camera_down(0, 200, 0);
  draw_a_frig(still_at(0, 0, 0, 0));
  EXPECT_TRUE(colour_at(8, 7, 62, kHelipad));
  EXPECT_TRUE(colour_at(-8, 7, 45, kHelipad));
  EXPECT_TRUE(colour_at(0, 8, -70, kSurfaces));  // the main deck before the bridge
  EXPECT_TRUE(colour_at(30, 0, 55, kBlack));
  expect_point_size_one();
}

TEST_F(VesselsGL, PlatformAndRigHelidecks) {
  camera_down(0, 600, 0);
  draw_a_opla(still_at(-200, 0, 0, 0));
  draw_a_orig(still_at(200, 0, 0, 0));
  EXPECT_TRUE(colour_at(-200 + 6, 60, 60, kHelipad));
  EXPECT_TRUE(colour_at(200 + 6, 97, 95, kHelipad));
  EXPECT_TRUE(colour_at(-200 + 14, 61, 14, kPaving));  // the module roof, beside the derrick
  expect_point_size_one();
}

// At night, points of their sizes at the projected light positions: the carrier's deck lights,
// its ball (viewer straight above: held 4 m high, yellow) and the datum lights (green).
TEST_F(VesselsGL, CarrierNightLightsAtTheirPoints) {
  // A black deck so the lights stand out.
  const unsigned char black[3] = {0, 0, 0};
  upload_plain(308, black);
  upload_plain(307, black);
  skyc.runway_lites_on_priv = 1;
  skyc.lite_rat_on_priv = 1.0f;
  camera_down(0, 300, 60);
  const float eye[3] = {0, 300 - 17.0f, 60};
  draw_a_carr(still_at(0, 0, 0, 0), eye);
  for (int i : {0, 7, 19, 25, 40, 45, 62}) {
    SCOPED_TRACE("deck light " + std::to_string(i));
    const auto px = project(carr_lxyz[i][0], carr_lxyz[i][1] + 1, carr_lxyz[i][2]);
    const rgba c = brightest_near(px[0], px[1]);
    // White at its seed's brightness, at least 0.35.
    EXPECT_GT(c[0], 60);
    EXPECT_NEAR(c[0], c[1], 3);
    EXPECT_NEAR(c[1], c[2], 3);
  }
  const auto ball = project(vasi_x, vasi_y + 4, vasi_z);
  // The ball is 3 pixels wide and the datum lights beside it 2, under 3 pixels apart: its centre
  // pixel is its own.
  const rgba b = GL_TEST_read_pixel(ball[0], ball[1]);
  EXPECT_GT(b[0], 60);
  EXPECT_GT(b[1], 60);
  EXPECT_LT(b[2], 20);
  for (int i : {63, 65, 67, 69}) {
    SCOPED_TRACE("datum light " + std::to_string(i));
    const auto px = project(carr_lxyz[i][0], carr_lxyz[i][1], carr_lxyz[i][2]);
    const rgba c = brightest_near(px[0], px[1]);
    EXPECT_GT(c[1], 80);
    EXPECT_GT(c[1], c[0] + 20);
  }
  // Between two deck lights of a row: dark deck.
  const auto gap = project(0.5f * (carr_lxyz[3][0] + carr_lxyz[4][0]), 21,
                           0.5f * (carr_lxyz[3][2] + carr_lxyz[4][2]));
  const rgba g = GL_TEST_read_pixel(gap[0], gap[1]);
  EXPECT_LT(g[0] + g[1] + g[2], 30);
  expect_point_size_one();
}

// By day with lights switched off, the other vessels draw no light at all; at night they do,
// and each vessel leaves the point size at 1 and no GL error.
TEST_F(VesselsGL, OtherVesselsLightOnlyAtNight) {
  const unsigned char black[3] = {0, 0, 0};
  upload_plain(307, black);
  upload_plain(119, black);
  upload_plain(107, black);
  for (bool at_night : {false, true}) {
    SCOPED_TRACE(at_night ? "night" : "day");
    skyc.runway_lites_on_priv = at_night ? 1 : 0;
    skyc.lite_rat_on_priv = at_night ? 1.0f : 0.0f;
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    camera_down(0, 200, 55);
    draw_a_frig(still_at(0, 0, 0, 0));
    expect_point_size_one();
    // The helideck ring's light at 90 degrees: (14, 8, 55).
    const auto px = project(14, 8, 55);
    const rgba c = brightest_near(px[0], px[1]);
    if (at_night)
      EXPECT_GT(c[0] + c[1], 150);
    else
      EXPECT_LT(c[0] + c[1] + c[2], 10);
    draw_a_opla(still_at(300, 0, 0, 0));
    expect_point_size_one();
    draw_a_orig(still_at(-300, 0, 0, 0));
    expect_point_size_one();
  }
}

}  // namespace vessels_gl_test
