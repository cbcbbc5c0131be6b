// The ship pass under GL against the once-per-frame ship step: however many world passes draw
// the ships, and whether they are in view or drawn at all, the ships, their navaids and the deck
// flags come out of a frame the same; a ship whose pose is not all numbers reaches no GL call.
#include "render/ship_motion.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <vector>

#include "core/atc_struct.h"
#include "core/atmosphere_struct.h"
#include "core/flt_struct.h"
#include "core/mnw_struct.h"
#include "core/nav_data_struct.h"
#include "core/ren_struct.h"
#include "core/scn_struct.h"
#include "flightmodel/state/fm_settings.h"
#include "scenery/draw/draw_settings.h"
#include "shell/xcam.h"
#include "tests/support/gl/shell_gl_fixture.h"

namespace ship_pass_gl_test {

// What a frame leaves of the ships, compared byte for byte.
struct sp_frame_struct {
  float boat[9][2];
  float nav[6][5];
  int over_carr, over_frig, surf_tex;
};

sp_frame_struct sp_snapshot() {
  sp_frame_struct s;
  std::memset(&s, 0, sizeof s);
  const float* fields[] = {env.boat_x, env.boat_y, env.boat_z, env.boat_the, env.boat_psi,
                           env.boat_phi, env.boat_vthe, env.boat_vpsi, env.boat_vphi};
  for (int f = 0; f < 9; ++f)
    for (int k = 0; k < 2; ++k) s.boat[f][k] = fields[f][k];
  for (int e = 0; e < 6; ++e) {
    const vec_nav_struct& n = vec_nav[e];
    const float v[5] = {n.lat, n.lon, n.ele, n.psi_true, static_cast<float>(n.in_reg)};
    std::memcpy(s.nav[e], v, sizeof v);
  }
  s.over_carr = env.over_carr;
  s.over_frig = env.over_frig;
  s.surf_tex = env.surf_tex;
  return s;
}

class ShipPassGL : public gl_shell_test_class {
 protected:
  void SetUp() override {
    gl_shell_test_class::SetUp();
    // The vessels' drawing leaves its own GL state (as every drawer does for the next to set);
    // the other GL tests of this program start from what the fixture gave.
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    glPushClientAttrib(GL_CLIENT_ALL_ATTRIB_BITS);
    saved_env_ = std::make_unique<env_struct>(env);
    saved_atm_ = std::make_unique<atm_struct>(atm);
    saved_ren_ = std::make_unique<ren_struct>(ren);
    saved_scn_ = std::make_unique<scn_struct>(scn);
    saved_flt_ = std::make_unique<flt_struct>(flt[0]);
    saved_atc_ = atc;
    saved_nav_ = vec_nav;
    saved_boats_ = *DRAW_settings().draw_boats;
    saved_texlites_ = *DRAW_settings().draw_texlites;
    saved_inprog_ = *FM_settings().cat_inprog;
  }
  void TearDown() override {
    env = *saved_env_;
    atm = *saved_atm_;
    ren = *saved_ren_;
    scn = *saved_scn_;
    flt[0] = *saved_flt_;
    atc = saved_atc_;
    vec_nav = saved_nav_;
    *DRAW_settings().draw_boats = saved_boats_;
    *DRAW_settings().draw_texlites = saved_texlites_;
    *FM_settings().cat_inprog = saved_inprog_;
    xcam = xcam_class();
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glPopClientAttrib();
    glPopAttrib();
    gl_shell_test_class::TearDown();
  }

  // The ships at sea in a large region, swell of 2 m; the aircraft parked on the carrier's deck.
  static void scene() {
    env.planet = 0;
    env.reg_x1_mtr = env.reg_z1_mtr = -50000.0f;
    env.reg_x2_mtr = env.reg_z2_mtr = 50000.0f;
    for (int s = 0; s < ENV_SHIPS; ++s) {
      env.boat_x[s] = env.boat_y[s] = env.boat_z[s] = 0.0f;
      env.boat_the[s] = env.boat_psi[s] = env.boat_phi[s] = 0.0f;
      env.boat_vthe[s] = env.boat_vpsi[s] = env.boat_vphi[s] = 0.0f;
    }
    env.boat_psi[0] = 30.0f;
    env.boat_x[1] = 3000.0f;
    env.boat_x[2] = -20000.0f;
    env.boat_z[3] = 20000.0f;
    atm.wave_height = 2.0f;
    mnw.top_win = 0;
    mnw.paused = 0;
    mnw.replay_mode = 0;
    mnw.prd_FM = 0.02f;
    mnw.totl_time = 0.0f;
    vec_nav.assign(6, vec_nav_struct{});
    std::memset(&scn, 0, sizeof scn);
    flt[0].dob_x = 0.0;
    flt[0].dob_z = 40.0;
    flt[0].V_msc = 15.0f;
    flt[0].terrain_y_cg = 21.0f;
    *DRAW_settings().draw_boats = 1;
    *DRAW_settings().draw_texlites = 0;
    ren.current_alpha = 1.0f;
    ren.view_xyz[0] = 0.0f;
    ren.view_xyz[1] = 500.0f;
    ren.view_xyz[2] = 2000.0f;
  }
  // A camera 2 km south of the ships, 500 m up, looking north at them, or the other way.
  static void camera(bool toward_ships) {
    xcam = xcam_class();
    xcam.SetupFrustum(-1, 1, -0.75, 0.75, 1, 40000);
    xcam.Identity();
    if (!toward_ships) xcam.Rotate(180, 0, 1, 0);
    xcam.Translate(-ren.view_xyz[0], -ren.view_xyz[1], -ren.view_xyz[2]);
    glMatrixMode(GL_PROJECTION);
    glLoadMatrixd(xcam.mPerspective);
    glMatrixMode(GL_MODELVIEW);
    glLoadMatrixd(xcam.mModelView);
  }

  // 100 frames in the driver's order: the flight model's clearing of the surface findings, the
  // ship step, then `passes` ship passes.
  static std::vector<sp_frame_struct> fly(int passes, bool toward_ships) {
    scene();
    camera(toward_ships);
    std::vector<sp_frame_struct> frames;
    for (int f = 0; f < 100; ++f) {
      mnw.totl_time += mnw.prd_FM;
      env.over_carr = env.over_frig = env.over_obs_this = 0;
      env.surf_tex = 0;
      ships_per_frame();
      for (int p = 0; p < passes; ++p) {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        manage_ships();
      }
      frames.push_back(sp_snapshot());
    }
    return frames;
  }

 private:
  std::unique_ptr<env_struct> saved_env_;
  std::unique_ptr<atm_struct> saved_atm_;
  std::unique_ptr<ren_struct> saved_ren_;
  std::unique_ptr<scn_struct> saved_scn_;
  std::unique_ptr<flt_struct> saved_flt_;
  atc_struct saved_atc_;
  std::vector<vec_nav_struct> saved_nav_;
  int saved_boats_ = 0, saved_texlites_ = 0, saved_inprog_ = 0;
};

TEST_F(ShipPassGL, FramesComeOutAlikeWhateverThePassesDraw) {
  const std::vector<sp_frame_struct> one = fly(1, true);
  ASSERT_EQ(one.size(), 100u);
  for (const sp_frame_struct& f : one) ASSERT_EQ(f.over_carr, 1);
  // The carrier sailed 100 periods at 15 m/s, once per frame.
  EXPECT_NEAR(std::hypot(env.boat_x[0], env.boat_z[0]), 100 * 0.02f * 15.0f, 1e-3f);
  GL_TEST_expect_no_error();
  struct row {
    const char* name;
    int passes;
    bool toward_ships;
  } rows[] = {{"four passes", 4, true},
              {"looking away from the ships", 4, false},
              {"no ship pass (a plug-in skips the terrain)", 0, true}};
  for (const row& r : rows) {
    SCOPED_TRACE(r.name);
    const std::vector<sp_frame_struct> other = fly(r.passes, r.toward_ships);
    ASSERT_EQ(other.size(), one.size());
    for (size_t f = 0; f < one.size(); ++f)
      ASSERT_EQ(std::memcmp(&one[f], &other[f], sizeof one[f]), 0) << "frame " << f;
    GL_TEST_expect_no_error();
  }
}

// The pass writes the viewer's offset from the landing aid's reference, 17 m above the
// carrier's reference point, and leaves the point size at 1.
TEST_F(ShipPassGL, ViewerOffsetAndPointSize) {
  scene();
  camera(true);
  env.boat_x[0] = 10.0f;
  env.boat_y[0] = 1.0f;
  env.boat_z[0] = -20.0f;
  manage_ships();
  EXPECT_FLOAT_EQ(atc.carr_dxyz[0], -10.0f);
  EXPECT_FLOAT_EQ(atc.carr_dxyz[1], 500.0f - 1.0f - 17.0f);
  EXPECT_FLOAT_EQ(atc.carr_dxyz[2], 2020.0f);
  GLfloat size = 0.0f;
  glGetFloatv(GL_POINT_SIZE, &size);
  EXPECT_EQ(size, 1.0f);
  GL_TEST_expect_no_error();
}

// A ship whose pose is not all numbers is neither drawn nor given a deck, and the viewer's
// offset from it is not rewritten; the pass leaves no GL error.
TEST_F(ShipPassGL, NonFiniteShipIsNotDrawn) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  scene();
  camera(true);
  atc.carr_dxyz[0] = atc.carr_dxyz[1] = atc.carr_dxyz[2] = 5.0f;
  env.boat_psi[0] = nan;
  env.boat_y[1] = std::numeric_limits<float>::infinity();
  env.over_carr = 0;
  ships_per_frame();
  EXPECT_EQ(env.over_carr, 0);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  manage_ships();
  GL_TEST_expect_no_error();
  for (float d : atc.carr_dxyz) EXPECT_EQ(d, 5.0f);
  EXPECT_TRUE(std::isnan(env.boat_psi[0]));  // nothing mended the pose behind the owner's back
}

}  // namespace ship_pass_gl_test
