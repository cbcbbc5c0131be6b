// The legacy flight instruments drawn through the real GL record on the generated legacy sheets:
// the mechanical horizon shows sky above its centre nose up and ground nose down, and the
// altimeter's needles lie on screen at the angles the recorder reads from the same call.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <cstring>

#include "core/acf_struct.h"
#include "core/atmosphere_struct.h"
#include "core/con_struct.h"
#include "core/con_units.h"
#include "core/geo_convert.h"
#include "core/nav_data_struct.h"
#include "core/flt_struct.h"
#include "core/hl_types.h"
#include "core/mnw_struct.h"
#include "core/nav_struct.h"
#include "core/ren_struct.h"
#include "core/skyc.h"
#include "panel/legacy/old_air_data.h"
#include "panel/legacy/old_attitude.h"
#include "panel/legacy/old_orbiter.h"
#include "panel/legacy/old_prims.h"
#include "panel/panel_gl.h"
#include "shell/tex_scale.h"
#include "shell/tman.h"
#include "tests/support/gl/shell_gl_fixture.h"
#include "tests/support/gl_fixture.h"
#include "tests/support/panel/panel_recorder.h"
#include "tests/support/test_support.h"
#include "tools/datagen/datagen.h"

namespace {

class OldFlightGl : public ::testing::Test {
 protected:
  global_guard_class guard_;
  ren_struct saved_ren_ = ren;
  skyc_class saved_skyc_ = skyc;
  veh_struct saved_veh_ = veh[0];
  flt_struct saved_flt_ = flt[0];
  nav_struct saved_nav_ = nav;
  float saved_col_[4][3] = {};
  float saved_light_[3] = {r_manual_lighting, g_manual_lighting, b_manual_lighting};
  static constexpr int kCols[4] = {0, 11, 43, 62};

  void SetUp() override {
    GL_TEST_start_shell();
    for (int i = 0; i < 4; ++i)
      for (int k = 0; k < 3; ++k) {
        saved_col_[i][k] = col_rgb[kCols[i]][k];
        col_rgb[kCols[i]][k] = 1.0f;
      }
    r_manual_lighting = g_manual_lighting = b_manual_lighting = 1.0f;
    ren.current_alpha = 1.0f;
    ren.night_vision_on = 0;
    ren.trans_panel = 0;
    skyc.cockpit_lites_on_priv = 0;
    const std::string dir = std::string(CORVESSA_TREE) + "/Resources/bitmaps/legacy custom panels/";
    ASSERT_EQ(tman.load_texture(1, LOAD_TEXTURE, 350, FILTER_RGBA, dir + "panel_test_nearest.png"), 350);
    ASSERT_EQ(tman.load_texture(1, LOAD_TEXTURE, 352, FILTER_RGBA, dir + "panel_test_linear.png"), 352);
    ASSERT_EQ(tman.load_texture(1, LOAD_TEXTURE, 354, FILTER_RGBA, dir + "panel_blend_linear.png"), 354);
    ins_size = 1.0f;
    ins_type = -1;
    ins_avio = ins_esys = ins_ac = 1;
    ins_emer01 = ins_copi01 = 0;
    mnw.menu_up = -1;
    mnw.mouse_clicked = mnw.now_dragging = mnw.delay_dragging = 0;
    veh[0].has_SC_fd = veh[0].has_DC_fd = 0;
    for (int g = 0; g < 4; ++g) flt[0].ind_phi_deg[g] = flt[0].ind_the_deg[g] = 0.0f;
    nav.ah_adjust[0] = 0.0f;
    PANEL_real_gl().viewport(2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1);
  }
  void TearDown() override {
    tman.unload_texture(350);
    tman.unload_texture(352);
    tman.unload_texture(354);
    for (int i = 0; i < 4; ++i)
      for (int k = 0; k < 3; ++k) col_rgb[kCols[i]][k] = saved_col_[i][k];
    r_manual_lighting = saved_light_[0];
    g_manual_lighting = saved_light_[1];
    b_manual_lighting = saved_light_[2];
    ren = saved_ren_;
    skyc = saved_skyc_;
    veh[0] = saved_veh_;
    flt[0] = saved_flt_;
    nav = saved_nav_;
    ins_size = 1.0f;
    ins_type = -1;
  }
  static void clear() {
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
  }
};

TEST_F(OldFlightGl, MechanicalHorizonShowsSkyNoseUpAndGroundNoseDown) {
  struct pitch_case {
    float theta;
    bool sky;
  };
  const pitch_case cases[] = {{10.0f, true}, {-10.0f, false}};
  for (const pitch_case& c : cases) {
    SCOPED_TRACE(c.theta);
    clear();
    for (int g = 0; g < 4; ++g) flt[0].ind_the_deg[g] = c.theta;
    panel_recorder_class rec(true);
    mnw.win_x = 400.0f;
    mnw.win_y = 300.0f;
    ins_type = 523;
    OLD_update_arthoriz();
    glFinish();
    EXPECT_TRUE(rec.faults().empty());
    GL_TEST_expect_no_error();
    // The horizon draws 2 pixels left and up of its slot; probe 4 above its centre, clear of the
    // miniature aircraft's dot. Sky is blue over red, ground red over blue.
    const auto px = GL_TEST_read_pixel(398, 306);
    if (c.sky) {
      EXPECT_GT(px[2], px[0] + 40) << int(px[0]) << " " << int(px[1]) << " " << int(px[2]);
    } else {
      EXPECT_GT(px[0], px[2] + 40) << int(px[0]) << " " << int(px[1]) << " " << int(px[2]);
    }
    // Outside the cover's window the bezel, not the picture.
    const auto rim = GL_TEST_read_pixel(398 + 80, 302);
    EXPECT_LT(std::abs(int(rim[0]) - int(rim[2])), 40);
  }
}

TEST_F(OldFlightGl, AltimeterNeedlesLieAtTheirAngles) {
  flt[0].ind_h_ft[0] = 1250.0f;
  nav.baro_setting_HG[0] = 29.92f;
  clear();
  panel_recorder_class rec(true);
  mnw.win_x = 500.0f;
  mnw.win_y = 400.0f;
  ins_type = 533;
  OLD_update_altitude();
  glFinish();
  EXPECT_TRUE(rec.faults().empty());
  GL_TEST_expect_no_error();
  std::vector<float> angles;
  for (const panel_call_struct& r : rec.calls_named("rotate")) angles.push_back(-r.args[0]);
  ASSERT_EQ(angles.size(), 2u);
  // The hundreds needle last: 1250 ft is two and a half turns, 90 degrees; the thousands 45.
  EXPECT_NEAR(std::fmod(angles[1], 360.0f), 90.0f, 1e-2f);
  EXPECT_NEAR(std::fmod(angles[0], 360.0f), 45.0f, 1e-2f);
  auto bright = [](float x, float y) {
    const auto px = GL_TEST_read_pixel(static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y)));
    return (px[0] + px[1] + px[2]) / 3 > 120;
  };
  // Along each needle's angle there is ink out to near its tip (the thousands needle the shorter);
  // a quarter turn away there is none.
  const int styles[2] = {4, 3};
  for (int k = 0; k < 2; ++k) {
    const float a = angles[static_cast<size_t>(k)];
    SCOPED_TRACE(a);
    const float r = a * 3.14159265f / 180.0f;
    int along = 0, off = 0, samples = 0;
    for (float d = 12.0f; d <= DATAGEN_legacy_needle_reach(styles[k]) - 4.0f; d += 2.0f, ++samples) {
      along += bright(500.0f + std::sin(r) * d, 400.0f + std::cos(r) * d);
      // (Anticlockwise: the counters sit below the hub.)
      off += bright(500.0f + std::sin(r - 1.5708f) * d, 400.0f + std::cos(r - 1.5708f) * d);
    }
    EXPECT_GT(samples, 8);
    EXPECT_GT(along, samples * 3 / 4);
    EXPECT_EQ(off, 0);
  }
  // The barometer's four drums at (-12, -26): their digits show on screen there.
  int digits = 0;
  for (int y = 400 - 26 - 5; y <= 400 - 26 + 5; ++y)
    for (int x = 500 - 12; x < 500 - 12 + 4 * 7; ++x) digits += bright(static_cast<float>(x), static_cast<float>(y));
  EXPECT_GT(digits, 10);
}

TEST_F(OldFlightGl, RoundDialNeedlesEndOnTheirDials) {
  // Each needle that turns on a round flight dial, drawn about a pivot as the dial draws it, in
  // eight directions: none of its ink lies past the dial's radius inside the face's bezel, and
  // it still reaches out beyond half of it (the needle is there, only not too long).
  constexpr float kX = 500.0f, kY = 400.0f;
  for (const datagen_legacy_dial_struct& dial : DATAGEN_legacy_dials()) {
    const float radius = DATAGEN_round_dial_radius(dial.type);
    ASSERT_GT(radius, 20.0f) << dial.type;
    for (int style : dial.styles)
      for (int k = 0; k < 8; ++k) {
        const float deg = 22.5f + 45.0f * static_cast<float>(k);
        SCOPED_TRACE("instrument " + std::to_string(dial.type) + ", needle " + std::to_string(style) +
                     " at " + std::to_string(deg) + " degrees");
        clear();
        mnw.win_x = 0.0f;
        mnw.win_y = 0.0f;
        ins_type = dial.type;
        OLD_plot_INS_needle(kX, kY, deg, style);
        glFinish();
        GL_TEST_expect_no_error();
        const int reach = static_cast<int>(radius) + 20, side = 2 * reach + 1;
        const int x0 = static_cast<int>(kX) - reach, y0 = static_cast<int>(kY) - reach;
        std::vector<unsigned char> rgba(static_cast<size_t>(side) * side * 4);
        glReadBuffer(GL_BACK);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(x0, y0, side, side, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
        float farthest = 0.0f;
        for (int y = 0; y < side; ++y)
          for (int x = 0; x < side; ++x) {
            const unsigned char* px = &rgba[(static_cast<size_t>(y) * side + x) * 4];
            if ((px[0] + px[1] + px[2]) / 3 > 60)
              farthest = std::max(farthest, std::hypot(x0 + x + 0.5f - kX, y0 + y + 0.5f - kY));
          }
        EXPECT_LE(farthest, radius);
        EXPECT_GT(farthest, radius * 0.5f);
      }
  }
}

TEST_F(OldFlightGl, OrbiterDisplaysDrawAndTheApproachCircleShows) {
  const con_struct saved_con = con;
  const env_struct saved_env = env;
  const std::vector<vec_apt_struct> saved_apt = vec_apt;
  CON_set_units(con);
  // The shell's circle table, which the program fills at start.
  for (int i = 0; i <= 360; ++i) {
    lookup_sin[i] = std::sin(static_cast<float>(i) * con.degtorad);
    lookup_cos[i] = std::cos(static_cast<float>(i) * con.degtorad);
  }
  env.lat_sou = 34.0f;
  env.lon_wes = -118.0f;
  env.mag_var = 0.0f;
  // A runway landing north and the orbiter 20 nm south of it, heading north, 30000 ft up.
  vec_apt.clear();
  vec_apt_struct a;
  std::strcpy(a.apt_id, "KEDW");
  a.ele = 700.0f;
  vec_rwy_struct rwy{};
  rwy.lat = 34.9f;
  rwy.lon = -117.9f;
  rwy.psi_true = 0.0f;
  rwy.len = 3000.0f;
  a.rwy = {rwy};
  vec_apt.push_back(a);
  nav.gps_type = 1;
  nav.gps_use_index = 0;
  double x = 0, y = 0, z = 0;
  xdob_xyz_with_latlonel(&x, &y, &z, 34.9, -117.9, 700.0);
  flt[0].dob_x = x;
  flt[0].dob_z = z + 20.0 * con.nmtomtrs;
  flt[0].dob_y = 700.0 + 30000.0 / con.mtrstoft;
  flt[0].sin_psi = 0.0f;
  flt[0].cos_psi = 1.0f;
  flt[0].V_msc = 300.0f;
  mnw.prd_FM = 0.05f;
  mnw.real_time += 1.0f;
  col_rgb[62][0] = 0.0f, col_rgb[62][1] = 1.0f, col_rgb[62][2] = 0.0f;  // the map's line colour, kept apart
  clear();
  panel_recorder_class rec(true);
  const int types[3] = {230, 231, 232};
  const float xs[3] = {200.0f, 520.0f, 820.0f};
  for (int k = 0; k < 3; ++k) {
    ins_type = types[k];
    mnw.win_x = xs[k];
    mnw.win_y = 400.0f;
    if (k == 0) OLD_update_orb_prim();
    if (k == 1) OLD_update_orb_horz();
    if (k == 2) OLD_update_orb_vert();
  }
  glFinish();
  EXPECT_TRUE(rec.faults().empty());
  GL_TEST_expect_no_error();
  // The alignment circle where the map put it: its top point in the line's colour.
  const std::vector<panel_call_struct> circles = rec.calls_named("framecircle");
  ASSERT_EQ(circles.size(), 1u);
  // The circle is placed about the display's origin.
  const float cx = 520.0f + circles[0].args[1], cy = 400.0f + circles[0].args[2], r = circles[0].args[3];
  ASSERT_GT(r, 5.0f);
  int hits = 0;
  for (int k = 0; k < 8; ++k) {
    const float ang = static_cast<float>(k) * 0.7853982f;
    bool hit = false;
    for (float d = -1.0f; d <= 1.0f; d += 0.5f) {
      const auto px = GL_TEST_read_pixel(static_cast<int>(std::lround(cx + (r + d) * std::sin(ang))),
                                         static_cast<int>(std::lround(cy + (r + d) * std::cos(ang))));
      hit = hit || (px[1] > 150 && px[0] < 80 && px[2] < 80);
    }
    hits += hit;
  }
  EXPECT_GE(hits, 6) << cx << " " << cy << " " << r;
  con = saved_con;
  env = saved_env;
  vec_apt = saved_apt;
}

}  // namespace
