// The legacy moving map and the highway display drawn through the real GL record on the generated
// legacy sheets: an airport's sprite puts ink where the airport lies on the map, the compass rose
// draws its ring about the aircraft symbol, and the highway display's runway lines, with the scene
// camera and without it, leave no GL error.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "core/atmosphere_struct.h"
#include "core/con_struct.h"
#include "core/flt_struct.h"
#include "core/hl_types.h"
#include "core/mnw_struct.h"
#include "core/nav_data_struct.h"
#include "core/nav_struct.h"
#include "core/ren_struct.h"
#include "core/rwy_geo_struct.h"
#include "core/skyc.h"
#include "panel/legacy/old_efis_map.h"
#include "panel/legacy/old_hud.h"
#include "panel/panel_gl.h"
#include "shell/tex_scale.h"
#include "shell/tman.h"
#include "tests/support/gl/shell_gl_fixture.h"
#include "tests/support/gl_fixture.h"
#include "tests/support/panel/panel_recorder.h"
#include "tests/support/test_support.h"

void CON_set_units(con_struct& c);

namespace {

int omg_level(int x, int y) {
  const auto px = GL_TEST_read_pixel(x, y);
  return (px[0] + px[1] + px[2]) / 3;
}

class OldEfisMapGl : public ::testing::Test {
 protected:
  global_guard_class guard_;
  ren_struct saved_ren_ = ren;
  skyc_class saved_skyc_ = skyc;
  nav_struct saved_nav_ = nav;
  con_struct saved_con_ = con;
  env_struct saved_env_ = env;
  flt_struct saved_flt_ = flt[0];
  std::vector<vec_apt_struct> saved_apt_ = vec_apt;
  std::vector<vec_rwy_geo_struct> saved_geo_ = vec_rwy_geo;
  int saved_apt_max_ = apt_lcl_max;
  int saved_max_[3] = {ndb_lcl_max, vor_lcl_max, fix_lcl_max};
  float saved_col_[3] = {};
  float saved_light_[3] = {r_manual_lighting, g_manual_lighting, b_manual_lighting};

  void SetUp() override {
    GL_TEST_start_shell();
    for (int k = 0; k < 3; ++k) {
      saved_col_[k] = col_rgb[43][k];
      col_rgb[43][k] = 1.0f;
    }
    r_manual_lighting = g_manual_lighting = b_manual_lighting = 1.0f;
    ren.current_alpha = 1.0f;
    ren.night_vision_on = 0;
    ren.trans_panel = 0;
    skyc.cockpit_lites_on_priv = 0;
    const std::string dir = std::string(CORVESSA_TREE) + "/Resources/bitmaps/legacy custom panels/";
    ASSERT_EQ(tman.load_texture(1, LOAD_TEXTURE, 350, FILTER_RGBA, dir + "panel_test_nearest.png"), 350);
    ASSERT_EQ(tman.load_texture(1, LOAD_TEXTURE, 352, FILTER_RGBA, dir + "panel_test_linear.png"), 352);
    ASSERT_EQ(tman.load_texture(1, LOAD_TEXTURE, 355, FILTER_RGBA, dir + "panel_compass_rose.png"), 355);
    CON_set_units(con);
    con.planet_deg_mtrs = 60.0f * con.nmtomtrs;
    con.planet_rad = static_cast<float>(con.planet_deg_mtrs * 180.0 / M_PI);
    // KSBD's region: the map's reference is the region's centre, where the aircraft stands.
    env.lat_sou = 33.0f;
    env.lon_wes = -119.0f;
    env.planet = 0;
    env.mag_var = 0.0f;
    flt[0] = flt_struct{};
    flt[0].dob_lat = 34.0;
    flt[0].dob_lon = -117.5;
    nav = nav_struct{};
    nav.EFIS_apt = 1;
    nav.map_range_sel = 2;
    vec_apt.clear();
    vec_rwy_geo.clear();
    apt_lcl_max = ndb_lcl_max = vor_lcl_max = fix_lcl_max = -1;
    ins_size = 1.0f;
    ins_avio = ins_esys = 1;
    ins_copi01 = ins_emer01 = 0;
    mnw.menu_up = -1;
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    PANEL_real_gl().viewport(2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1);
  }
  void TearDown() override {
    OLD_set_scene_camera(nullptr);
    OLD_hud_reset_statics();
    tman.unload_texture(350);
    tman.unload_texture(352);
    tman.unload_texture(355);
    for (int k = 0; k < 3; ++k) col_rgb[43][k] = saved_col_[k];
    r_manual_lighting = saved_light_[0];
    g_manual_lighting = saved_light_[1];
    b_manual_lighting = saved_light_[2];
    ren = saved_ren_;
    skyc = saved_skyc_;
    nav = saved_nav_;
    con = saved_con_;
    env = saved_env_;
    flt[0] = saved_flt_;
    vec_apt = saved_apt_;
    vec_rwy_geo = saved_geo_;
    apt_lcl_max = saved_apt_max_;
    ndb_lcl_max = saved_max_[0];
    vor_lcl_max = saved_max_[1];
    fix_lcl_max = saved_max_[2];
    ins_size = 1.0f;
    ins_type = -1;
  }
};

TEST_F(OldEfisMapGl, AirportInkAtItsPlaceAndTheRoseRing) {
  // An airport 15 nm ahead (north, the heading) and 5 nm right: 51 pixels above and 17 right of
  // the aircraft symbol, which sits at (400, 249) for a map slot at (400, 300); clear of the
  // heading lines along x 400.
  vec_apt_struct a;
  std::snprintf(a.apt_id, sizeof a.apt_id, "KSBD");
  vec_rwy_struct r{};
  r.lat = 34.0f + 15.0f / 60.0f;
  r.lon = -117.5f + 5.0f / 60.0f / std::cos(r.lat * 3.14159265f / 180.0f);
  a.rwy.push_back(r);
  vec_apt.push_back(a);
  apt_lcl_to_wrl[0] = 0;
  apt_lcl_max = 0;
  panel_recorder_class rec(true);
  ins_type = 219;
  mnw.win_x = 400.0f;
  mnw.win_y = 300.0f;
  {
    panel_gl_batch_class batch;
    OLD_update_EFIS_map();
  }
  glFinish();
  EXPECT_TRUE(rec.faults().empty());
  GL_TEST_expect_no_error();
  int ink = 0;
  for (int y = 294; y <= 306; ++y)
    for (int x = 411; x <= 423; ++x) ink += omg_level(x, y) > 150;
  EXPECT_GT(ink, 10);
  // The rose's ring, radius 128 about the aircraft symbol, where the map shows it (its upper
  // half, inside the map's rectangle up to y 385).
  int ring = 0;
  for (int k = -4; k <= 4; ++k) {
    const float ang = static_cast<float>(k) * 10.0f * 3.14159265f / 180.0f;
    bool hit = false;
    for (float rr = 123.0f; rr <= 129.0f; rr += 0.5f)
      hit = hit || omg_level(static_cast<int>(400.0f + std::sin(ang) * rr),
                             static_cast<int>(249.0f + std::cos(ang) * rr)) > 150;
    ring += hit;
  }
  EXPECT_GT(ring, 6);
  // Nothing outside the map's rectangle (left edge x 305).
  for (int y = 230; y < 380; y += 10) EXPECT_LT(omg_level(300, y), 20) << y;
}

bool omg_camera() {
  PANEL_gl().viewport(3, 0, 0, 1, 1, 0, 0, 0, 0, 1, 40000, 1.0f);
  return true;
}

TEST_F(OldEfisMapGl, HighwayDisplayRunwayLinesOnAndOff) {
  vec_rwy_geo_struct g;
  vec_rwy_pol_struct p0{}, p1{};
  p0.xyz[0][0] = -20;
  p0.xyz[0][2] = 1000;
  p0.xyz[1][0] = 20;
  p0.xyz[1][2] = 1000;
  p1 = p0;
  p1.xyz[0][2] = p1.xyz[1][2] = -1000;
  g.vec_rwy_pol = {p0, p1};
  vec_rwy_geo.push_back(g);
  vec_apt_struct a;
  vec_rwy_struct r{};
  r.num_str[0] = '6';
  r.geo_ind = 0;
  a.rwy.push_back(r);
  vec_apt.push_back(a);
  apt_lcl_to_wrl[0] = 0;
  apt_lcl_max = 0;
  ren.view_xyz[0] = ren.view_xyz[1] = 0.0f;
  ren.view_xyz[2] = 5000.0f;
  ren.final_psi = 0.0f;
  ren.hud_brt = 1.0f;
  ins_type = 227;
  mnw.win_x = 500.0f;
  mnw.win_y = 400.0f;
  for (OLD_scene_camera_fn cam : {static_cast<OLD_scene_camera_fn>(nullptr), &omg_camera}) {
    SCOPED_TRACE(cam ? "with the scene camera" : "without");
    OLD_set_scene_camera(cam);
    panel_recorder_class rec(true);
    {
      panel_gl_batch_class batch;
      OLD_update_HITS(0);
    }
    glFinish();
    EXPECT_TRUE(rec.faults().empty()) << rec.faults().front();
    GL_TEST_expect_no_error();
  }
}

}  // namespace
