// The moving objects' display lists in a real context: the names, the balloon's culling switch,
// the state the vessels' lists are recorded against, the balloon's silhouette, the vessels' lists
// and the vehicle lists' bodies.
#include "sim/vehicle_lists.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "core/hl_types.h"
#include "core/ren_struct.h"
#include "render/cars.h"
#include "shell/macibm_init.h"
#include "shell/ogl_setstate.h"
#include "shell/tman.h"
#include "tests/support/call_record.h"
#include "tests/support/gl_fixture.h"
#include "tests/support/global_guard.h"
#include "tests/support/global_guard_shell.h"

namespace {

constexpr GLuint kLightsTex = 318;

// The texture reference 318 as the world art loads it, one texel, and the lists built once.
class VehicleListsTest : public ::testing::Test {
 protected:
  global_guard_class guard_;
  const ren_struct saved_ren_ = ren;

  void SetUp() override {
    MACIBM_set_constants();
    if (ren.num_tex_units < 1) ren.num_tex_units = 1;
    const unsigned char texel[4] = {255, 255, 255, 255};
    glBindTexture(GL_TEXTURE_2D, kLightsTex);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, texel);
    glBindTexture(GL_TEXTURE_2D, 0);
    if (tman.ref_dat.size() <= kLightsTex) tman.ref_dat.resize(kLightsTex + 1);
    tman.ref_dat[kLightsTex].ogl_num = static_cast<int>(kLightsTex);
    tman.reset_bind();
    // A state far from the vessels' before the build.
    OGL_setstate(fog_off, 0, lit_off, blend_on, depth_test_off, depth_write_off);
    STANDIN_record(true);
    build_DLs();
    GL_TEST_expect_no_error();
  }
  void TearDown() override {
    STANDIN_reset();
    tman.ref_dat[kLightsTex].ogl_num = 0;
    glDeleteTextures(1, &kLightsTex);
    ren = saved_ren_;
  }

  std::vector<int> compiled() const {
    return {ren.DL_balloon, ren.DL_carr,  ren.DL_frig,  ren.DL_opla,    ren.DL_orig,
            ren.DL_vett0,   ren.DL_vett1, ren.DL_vett2, ren.DL_vett3,   ren.DL_vett4,
            ren.DL_vett5,   ren.DL_vett6, ren.DL_vett7, ren.DL_cop,     ren.DL_fire,
            ren.DL_tractor, ren.DL_boat};
  }
};

TEST_F(VehicleListsTest, NamesAreGivenAndDistinct) {
  std::set<int> names;
  for (int n : compiled()) {
    EXPECT_NE(n, 0);
    EXPECT_TRUE(glIsList(static_cast<GLuint>(n))) << n;
    names.insert(n);
  }
  EXPECT_EQ(names.size(), 17u);
  for (int d = 0; d < REN_LCL_APTS; ++d)
    for (int n : {ren.DL_apt_shoulder[d], ren.DL_apt_taxiways[d], ren.DL_apt_runways[d],
                  ren.DL_apt_snow[d], ren.DL_apt_signs[d]}) {
      EXPECT_NE(n, 0);
      EXPECT_TRUE(names.insert(n).second) << "airport " << d << " reuses " << n;
    }
  EXPECT_EQ(names.size(), 17u + 5u * REN_LCL_APTS);
  // Reserved in the airport drawing's order, one name at a time.
  EXPECT_LT(ren.DL_apt_shoulder[0], ren.DL_apt_taxiways[0]);
  EXPECT_LT(ren.DL_apt_snow[0], ren.DL_apt_signs[0]);
  EXPECT_LT(ren.DL_apt_signs[0], ren.DL_apt_shoulder[1]);
}

// The vessels' state ran outside their lists: it is still set after the build.
TEST_F(VehicleListsTest, StateAfterTheBuildIsTheVesselsState) {
  EXPECT_TRUE(glIsEnabled(GL_FOG));
  EXPECT_TRUE(glIsEnabled(GL_LIGHTING));
  EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
  EXPECT_FALSE(glIsEnabled(GL_BLEND));
  EXPECT_FALSE(glIsEnabled(GL_ALPHA_TEST));
  EXPECT_TRUE(glIsEnabled(GL_TEXTURE_2D));
  GLboolean depth_writes = GL_FALSE;
  glGetBooleanv(GL_DEPTH_WRITEMASK, &depth_writes);
  EXPECT_EQ(depth_writes, GL_TRUE);
  GLint bound = 0;
  glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
  EXPECT_EQ(bound, static_cast<GLint>(kLightsTex));
  EXPECT_EQ(tman.o_tex[0], static_cast<int>(kLightsTex));
}

TEST_F(VehicleListsTest, BalloonListLeavesCullingOn) {
  glDisable(GL_CULL_FACE);
  glCallList(static_cast<GLuint>(ren.DL_balloon));
  EXPECT_TRUE(glIsEnabled(GL_CULL_FACE));
  glCullFace(GL_BACK);
  glDisable(GL_CULL_FACE);
  GL_TEST_expect_no_error();
}

// The balloon from the side in a small viewport: the envelope fills the widest ring, nothing
// stands above the crown.
TEST_F(VehicleListsTest, BalloonSilhouetteFromTheSide) {
  constexpr int kSize = 64;
  OGL_setstate(fog_off, 0, lit_off, blend_none, depth_test_off, depth_write_on);
  glViewport(0, 0, kSize, kSize);
  glMatrixMode(GL_PROJECTION);
  glPushMatrix();
  glLoadIdentity();
  glOrtho(-16.0, 16.0, -20.0, 12.0, -50.0, 50.0);  // 0.5 m per pixel
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  glLoadIdentity();
  glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT);
  glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
  glCallList(static_cast<GLuint>(ren.DL_balloon));
  glFinish();
  const auto pixel = [&](float x, float y) {
    return GL_TEST_read_pixel(static_cast<int>((x + 16.0f) * 2.0f),
                              static_cast<int>((y + 20.0f) * 2.0f));
  };
  struct probe_row { const char* what; float x, y; bool filled; };
  const probe_row probes[] = {
      {"the widest ring, right", 8.2f, -0.2f, true}, {"the widest ring, left", -8.2f, -0.2f, true},
      {"the middle", 0.0f, 0.0f, true},            {"above the crown", 0.0f, 8.0f, false},
      {"beside the widest ring", 10.0f, -0.2f, false}, {"the basket", 0.0f, -16.5f, true},
      {"beside the basket", 3.0f, -16.5f, false}};
  for (const probe_row& p : probes) {
    const auto rgba = pixel(p.x, p.y);
    EXPECT_EQ(rgba[0] > 128, p.filled) << p.what << ": " << int(rgba[0]);
  }
  glPopMatrix();
  glMatrixMode(GL_PROJECTION);
  glPopMatrix();
  glMatrixMode(GL_MODELVIEW);
  glDisable(GL_CULL_FACE);
  GL_TEST_expect_no_error();
}

// Each vessel's list holds its vessel: seen from above every list draws, and the carrier covers
// more than the frigate.
TEST_F(VehicleListsTest, VesselListsHoldTheirVessels) {
  constexpr int kSide = 64;
  OGL_setstate(fog_off, 0, lit_off, blend_none, depth_test_off, depth_write_on);
  glViewport(0, 0, kSide, kSide);
  glMatrixMode(GL_PROJECTION);
  glPushMatrix();
  glLoadIdentity();
  glOrtho(-200.0, 200.0, -200.0, 200.0, -500.0, 500.0);  // 6.25 m per pixel
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  glLoadIdentity();
  glRotatef(90.0f, 1.0f, 0.0f, 0.0f);  // looking straight down, north up
  const int lists[4] = {ren.DL_carr, ren.DL_frig, ren.DL_opla, ren.DL_orig};
  int covered[4] = {0, 0, 0, 0};
  for (int v = 0; v < 4; ++v) {
    OGL_setstate(fog_off, 0, lit_off, blend_none, depth_test_off, depth_write_on);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glCallList(static_cast<GLuint>(lists[v]));
    glFinish();
    for (int y = 0; y < kSide; ++y)
      for (int x = 0; x < kSide; ++x) {
        const auto rgba = GL_TEST_read_pixel(x, y);
        covered[v] += rgba[0] + rgba[1] + rgba[2] > 0;
      }
    EXPECT_GT(covered[v], 20) << "vessel " << v;
  }
  EXPECT_GT(covered[0], covered[1]);
  glPopMatrix();
  glMatrixMode(GL_PROJECTION);
  glPopMatrix();
  glMatrixMode(GL_MODELVIEW);
  GL_TEST_expect_no_error();
}

// Each vehicle list holds its own type's body: seen from above in white, a list covers the pixels
// its type's body covers drawn on the spot, and the fire truck covers more than a car.
TEST_F(VehicleListsTest, VehicleListsHoldTheirTypesBodies) {
  const int lists[12] = {ren.DL_vett0, ren.DL_vett1, ren.DL_vett2,   ren.DL_vett3,
                         ren.DL_vett4, ren.DL_vett5, ren.DL_vett6,   ren.DL_vett7,
                         ren.DL_cop,   ren.DL_fire,  ren.DL_tractor, ren.DL_boat};
  OGL_setstate(fog_off, 0, lit_off, blend_none, depth_test_off, depth_write_off);
  glDisable(GL_CULL_FACE);
  glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
  constexpr int kW = 128, kH = 96;
  glViewport(0, 0, kW, kH);
  glMatrixMode(GL_PROJECTION);
  glPushMatrix();
  glLoadIdentity();
  glOrtho(-8.0, 8.0, -6.0, 6.0, -10.0, 10.0);  // 0.125 m per pixel
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  glLoadIdentity();
  glRotatef(90.0f, 1.0f, 0.0f, 0.0f);  // from above
  auto covered = [&](auto draw) {
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    draw();
    std::vector<unsigned char> px(kW * kH * 4);
    glReadPixels(0, 0, kW, kH, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
    int n = 0;
    for (size_t i = 0; i < px.size(); i += 4) n += px[i] > 128;
    return n;
  };
  int car = 0, fire = 0;
  for (int t = 0; t < 12; ++t) {
    SCOPED_TRACE(t);
    const int from_list = covered([&] { glCallList(static_cast<GLuint>(lists[t])); });
    const int on_the_spot = covered([&] { init_a_car_geo(t); });
    EXPECT_GT(from_list, 0);
    EXPECT_EQ(from_list, on_the_spot);
    if (t == 0) car = from_list;
    if (t == 9) fire = from_list;
  }
  EXPECT_GT(fire, 2 * car);
  glPopMatrix();
  glMatrixMode(GL_PROJECTION);
  glPopMatrix();
  glMatrixMode(GL_MODELVIEW);
  GL_TEST_expect_no_error();
}

}  // namespace
