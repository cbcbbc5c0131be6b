// Why a frame over the sea took seconds: the sea as the terrain pass textures it (the waves'
// planes through set_proj_tex, one repeat every 200 m, a frame of 128 texels and 8 levels), seen
// level from a carrier's deck and from the water at 1024 x 768, out to a region's edge, and what
// its pixels ask of the texture filter. A probe texture of the frame's size whose every level is
// one flat colour, filtered nearest-level, shows in each pixel the level the rasteriser picks;
// with the texture matrix scaling the coordinates by 1/W, its last level shows where a pixel's
// footprint spans W of the frame's repeats or more. An anisotropic filter with 16 samples picks
// its level from the footprint's length over 16 and then walks the whole footprint at that level:
// where the footprint spans more than 16 repeats the level is the frame's last, and the walk
// goes over every repeat under the pixel. Mesa's software filter did so for seconds a frame. The
// texture manager's cases hold the mend: the sea's frames get no anisotropic filtering.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "core/atmosphere_struct.h"
#include "core/mnw_struct.h"
#include "core/ren_struct.h"
#include "scenery/draw/terrain_layers.h"
#include "tests/support/gl/shell_gl_fixture.h"

#ifndef GL_TEXTURE_MAX_ANISOTROPY_EXT
#define GL_TEXTURE_MAX_ANISOTROPY_EXT 0x84FE
#endif

namespace {

constexpr int kSfW = 1024, kSfH = 768;
constexpr int kSfFrameSide = 128;  // the generated sea frames' side
constexpr int kSfLevels = 8;       // 128 down to 1
constexpr float kSfRegionM = 60000.0f;

// Level k's colour: red 20 + 30 k, nothing else.
unsigned char sf_level_red(int k) { return static_cast<unsigned char>(20 + 30 * k); }

class SeaFilterGl : public gl_shell_test_class {
 protected:
  void SetUp() override {
    gl_shell_test_class::SetUp();
    saved_os_ = wave_os_meter;
    std::memcpy(saved_otime_, proj_otime, sizeof proj_otime);
    atm.wave_dir = 200;  // the waves' planes turned, as a real wind turns them
    atm.wave_speed = 0.0f;
    wave_os_meter = 0.0f;
    glGenTextures(1, &probe_);
    glBindTexture(GL_TEXTURE_2D, probe_);
    for (int k = 0, side = kSfFrameSide; k < kSfLevels; ++k, side /= 2) {
      std::vector<unsigned char> rgb(static_cast<size_t>(side) * side * 3, 0);
      for (size_t i = 0; i < rgb.size(); i += 3) rgb[i] = sf_level_red(k);
      glTexImage2D(GL_TEXTURE_2D, k, GL_RGB, side, side, 0, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
    }
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST_MIPMAP_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MAX_ANISOTROPY_EXT, 1.0f);
  }
  void TearDown() override {
    glMatrixMode(GL_TEXTURE);
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    set_proj_tex(PROJ_OFF, 0, nullptr);
    glDisable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, 0);
    glDeleteTextures(1, &probe_);
    tman.reset_bind();
    wave_os_meter = saved_os_;
    std::memcpy(proj_otime, saved_otime_, sizeof proj_otime);
    gl_shell_test_class::TearDown();
  }

  // The sea drawn from `eye_m` above it, level, 60 degrees across, out to the region's edge; the
  // probe's coordinates scaled by `scale`. Returns how many pixels show each of its levels.
  std::vector<long> levels_seen(float eye_m, float scale) {
    glViewport(0, 0, kSfW, kSfH);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    const double half = std::tan(30.0 * M_PI / 180.0);
    glFrustum(-half, half, -half * kSfH / kSfW, half * kSfH / kSfW, 1.0, 2.0 * kSfRegionM);
    glMatrixMode(GL_TEXTURE);
    glLoadIdentity();
    glScalef(scale, scale, 1.0f);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glTranslatef(0.0f, -eye_m, 0.0f);
    for (GLenum cap : {GL_CULL_FACE, GL_LIGHTING, GL_FOG, GL_DEPTH_TEST, GL_BLEND, GL_ALPHA_TEST})
      glDisable(cap);
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, probe_);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
    EXPECT_TRUE(set_proj_tex(PROJ_WAVES, 0, nullptr));
    // Triangles of a few kilometres, as the sea's patches come, out to the region's edge.
    constexpr float kSfStep = 5000.0f;
    for (float z = -kSfRegionM; z < kSfRegionM; z += kSfStep) {
      glBegin(GL_TRIANGLE_STRIP);
      for (float x = -kSfRegionM; x <= kSfRegionM; x += kSfStep) {
        glVertex3f(x, 0.0f, z);
        glVertex3f(x, 0.0f, z + kSfStep);
      }
      glEnd();
    }
    set_proj_tex(PROJ_OFF, 0, nullptr);
    glDisable(GL_TEXTURE_2D);
    std::vector<unsigned char> px(static_cast<size_t>(kSfW) * kSfH * 4);
    glReadPixels(0, 0, kSfW, kSfH, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
    std::vector<long> count(kSfLevels, 0);
    for (size_t i = 0; i < px.size(); i += 4)
      for (int k = 0; k < kSfLevels; ++k)
        if (px[i] == sf_level_red(k) && px[i + 1] == 0) ++count[k];
    return count;
  }

  GLuint probe_ = 0;
  float saved_os_ = 0.0f;
  float saved_otime_[8] = {};
};

TEST_F(SeaFilterGl, TowardsTheHorizonTheSeasFootprintOutgrowsItsLevels) {
  // At scale 1 the probe shows the level plain filtering picks; the sea covers the lower half.
  const std::vector<long> plain = levels_seen(20.0f, 1.0f);
  long sea = 0;
  for (long n : plain) sea += n;
  EXPECT_GT(sea, kSfW * kSfH * 4 / 10) << "the sea fills the view below the horizon";
  EXPECT_GT(plain[0], kSfW * kSfH / 4) << "near the deck the frame is seen at full size";

  struct sf_walk_case {
    float eye_m;
    float repeats;   // a pixel's footprint spans this many of the frame's repeats or more
    long at_least;   // pixels that do
  };
  // The rasteriser picks levels for each 2 x 2 block of pixels, so the bands come in pairs of
  // rows. Under the horizon even a single sample a pixel is at the frame's last level in several
  // rows; the anisotropic filter's 16 samples are not enough for a band of rows from the deck
  // and from the water, and from the deck a pair of rows spans a hundred repeats and more a
  // pixel: all of them walked, at the last level, by the anisotropic filter.
  const sf_walk_case cases[] = {
      {20.0f, 1.0f, 4 * kSfW},
      {20.0f, 16.0f, kSfW},
      {2.0f, 16.0f, kSfW},
      {20.0f, 128.0f, kSfW},
  };
  for (const sf_walk_case& c : cases) {
    const std::vector<long> seen = levels_seen(c.eye_m, 1.0f / c.repeats);
    EXPECT_GE(seen[kSfLevels - 1], c.at_least)
        << "from " << c.eye_m << " m, pixels whose footprint spans " << c.repeats
        << " repeats or more";
  }
}

}  // namespace
