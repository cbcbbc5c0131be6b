// The head-up display through the real GL record: the generated HUD art in the HUD-only view over
// a flat sky, with the boresight in the HUD colour at the screen's centre; and the approach hoops
// of a runway seen from the approach, green along the extended centreline.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "core/acf_struct.h"
#include "core/con_struct.h"
#include "core/con_units.h"
#include "core/flt_struct.h"
#include "core/hl_types.h"
#include "core/ins_tables.h"
#include "core/mnw_struct.h"
#include "core/nav_data_struct.h"
#include "core/nav_struct.h"
#include "core/ren_struct.h"
#include "core/rwy_geo_struct.h"
#include "core/zoom.h"
#include "panel/art_contract.h"
#include "panel/avionics/hud.h"
#include "panel/panel_gl.h"
#include "panel/panel_loop.h"
#include "shell/menu_commands.h"
#include "shell/tex_scale.h"
#include "shell/tman.h"
#include "tests/support/gl_fixture.h"
#include "tests/support/panel/panel_fixture.h"
#include "tests/support/panel/panel_gl_slot.h"
#include "tests/support/panel/panel_recorder.h"

namespace {

constexpr int kW = 1024, kH = 768;
constexpr float kSky[3] = {0.2f, 0.3f, 0.5f};
constexpr float kHudBrt = 0.9f;

class HudGl : public panel_gl_slot_test_class {
 protected:
  void SetUp() override {
    panel_gl_slot_test_class::SetUp();
    saved_nav_ = new nav_struct(nav);
    saved_ren_ = new ren_struct(ren);
    saved_con_ = con;
    saved_apt_ = vec_apt;
    saved_geo_ = vec_rwy_geo;
    saved_lcl_ = apt_lcl_max;
    saved_lcl0_ = apt_lcl_to_wrl[0];
    saved_look_ = zoom.Pact_lookdown;
    CON_set_units(con);
    nav = nav_struct{};
  }
  void TearDown() override {
    nav = *saved_nav_;
    delete saved_nav_;
    ren = *saved_ren_;
    delete saved_ren_;
    con = saved_con_;
    vec_apt = saved_apt_;
    vec_rwy_geo = saved_geo_;
    apt_lcl_max = saved_lcl_;
    apt_lcl_to_wrl[0] = saved_lcl0_;
    zoom.Pact_lookdown = saved_look_;
    set_cur_ins(-1);
    PANELT_aircraft({});
    panel_gl_slot_test_class::TearDown();
  }

 private:
  nav_struct* saved_nav_ = nullptr;
  ren_struct* saved_ren_ = nullptr;
  con_struct saved_con_;
  std::vector<vec_apt_struct> saved_apt_;
  std::vector<vec_rwy_geo_struct> saved_geo_;
  int saved_lcl_ = -1, saved_lcl0_ = 0;
  float saved_look_ = 0.0f;
};

// The layers of a type's art row, loaded from the generated tree into slot `slot`.
void hud_load_layers(int type, int slot) {
  std::string base = ins_path_names[type];
  for (char& c : base)
    if (c == ':') c = '/';
  for (int L = 0; L < 4; ++L) {
    if (INS_art(type).layer[L].kind == ART_NONE) continue;
    const int ref = INS_layer_ref(L, slot);
    const std::string path =
        std::string(CORVESSA_TREE) + "/Resources/bitmaps/" + INS_layer_path(base, L);
    ASSERT_EQ(tman.load_texture(1, LOAD_TEXTURE, ref, FILTER_RGBA, path), ref) << path;
  }
}

bool hud_coloured(const std::array<unsigned char, 4>& px) {
  const int want = static_cast<int>(kHudBrt * 255.0f);
  return std::abs(px[0] - want) <= 12 && std::abs(px[1] - want) <= 12 &&
         std::abs(px[2] - want) <= 12;
}

// Pitch 5, bank 0, heading 90 over a flat sky: the symbology lands about the screen's centre, the
// boresight's dot on the centre in the HUD colour, and the rest of the screen keeps the sky.
TEST_F(HudGl, HudViewDrawsTheSymbologyOverTheOutsideView) {
  const int types[] = {479, 480, 481, 482, 489, 492, 498};
  const float xy[][2] = {{512, 600}, {512, 600}, {380, 600}, {650, 600},
                         {380, 480}, {650, 480}, {512, 500}};
  std::vector<panelt_slot_struct> slots;
  for (int k = 0; k < 7; ++k) slots.push_back({types[k], xy[k][0], xy[k][1]});
  PANELT_aircraft(slots);
  for (int k = 0; k < 7; ++k) hud_load_layers(types[k], k);
  veh[0].HUD_ctr_x = 512.0f;
  for (float& y : veh[0].HUD_ctr_y) y = 600.0f;
  veh[0].asi_is_kts = 1;
  flt[0].ind_the_deg[2] = 5.0f;
  flt[0].ind_psi_mag[2] = 90.0f;
  flt[0].ind_v_kts[0] = 140.0f;
  flt[0].ind_h_ft[0] = 2500.0f;
  flt[0].Mach = 0.21f;
  flt[0].ind_vvi_fpm[0] = -700.0f;
  flt[0].cos_phi = 1.0f;
  zoom.Pact_lookdown = 0.0f;
  ren.view_type_act = MENU_CMD_VIEW_HUD;
  ren.FOV = 60.0f;
  ren.current_alpha = 1.0f;
  ren.night_vision_on = 0;
  ren.hud_brt = kHudBrt;
  for (int c = 0; c < 3; ++c) col_rgb[42][c] = kHudBrt;  // set_lit_ins(2)
  r_manual_lighting = g_manual_lighting = b_manual_lighting = 1.0f;
  mnw.x_off = 0.0f;
  mnw.xy_scale = 1.0f;
  mnw.y_res_now = kH;
  mnw.prd_FM = 0.02f;

  glClearColor(kSky[0], kSky[1], kSky[2], 1.0f);
  glClear(GL_COLOR_BUFFER_BIT);
  PANEL_real_gl().viewport(2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1);
  panel_recorder_class rec(true);
  for (int n = 0; n < 7; ++n) HUD_reg_plot(n);
  glFinish();
  GL_TEST_expect_no_error();
  EXPECT_TRUE(rec.faults().empty());
  // The boresight's dot: on the centre of the screen, or within a pixel of it.
  bool centre = false;
  for (int dy = -1; dy <= 1 && !centre; ++dy)
    for (int dx = -1; dx <= 1 && !centre; ++dx)
      centre = hud_coloured(GL_TEST_read_pixel(kW / 2 + dx, kH / 2 + dy));
  EXPECT_TRUE(centre);
  // The airspeed tape's band (its slot 132 left of the centre) holds HUD-coloured pixels; a
  // corner of the screen, far from every element, is still the sky.
  int tape = 0;
  for (int y = kH / 2 - 100; y < kH / 2 + 100; ++y)
    for (int x = 512 - 132 - 32; x < 512 - 132 + 32; ++x)
      tape += hud_coloured(GL_TEST_read_pixel(x, y));
  EXPECT_GT(tape, 20);
  const auto corner = GL_TEST_read_pixel(5, 5);
  EXPECT_NEAR(corner[0], kSky[0] * 255.0f, 2.0f);
  EXPECT_NEAR(corner[2], kSky[2] * 255.0f, 2.0f);
}

// A runway east from the origin, the camera 3 km west of it, 150 m up, looking east along the
// centreline: the first end's hoops lie between, green along the screen's middle column.
TEST_F(HudGl, HoopsShowGreenAlongTheExtendedCentreline) {
  PANELT_aircraft({});
  veh[0].has_HOOPS_HUD = 1;
  vec_apt.assign(1, vec_apt_struct{});
  vec_apt[0].apt_type = 1;
  vec_rwy_struct r{};
  r.geo_ind = 0;
  r.psi_true = 90.0f;
  r.num_str[0] = '0';
  r.num_str[1] = '9';
  vec_apt[0].rwy = {r};
  vec_rwy_geo.assign(1, vec_rwy_geo_struct{});
  for (float x : {0.0f, 3000.0f}) {
    vec_rwy_pol_struct p{};
    p.xyz[0][0] = p.xyz[1][0] = x;
    p.xyz[0][2] = -22.5f;
    p.xyz[1][2] = 22.5f;
    vec_rwy_geo[0].vec_rwy_pol.push_back(p);
  }
  apt_lcl_max = 0;
  apt_lcl_to_wrl[0] = 0;
  ren.view_type_act = MENU_CMD_VIEW_HUD;
  ren.view_xyz[0] = -3000.0f;
  ren.view_xyz[1] = 150.0f;
  ren.view_xyz[2] = 0.0f;
  ren.final_psi = 90.0f;
  ren.hud_brt = 1.0f;
  ren.current_alpha = 1.0f;
  ren.night_vision_on = 0;

  glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT);
  glViewport(0, 0, kW, kH);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glFrustum(-1.0, 1.0, -0.75, 0.75, 1.0, 50000.0);  // 90 degrees across
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  // Looking east: a quarter turn about y takes world +x to the eye's -z.
  glRotatef(90.0f, 0.0f, 1.0f, 0.0f);
  glTranslatef(3000.0f, -150.0f, 0.0f);
  HUD_HOOPS_plot();
  glFinish();
  GL_TEST_expect_no_error();
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();

  int centre_green = 0, side_green = 0;
  for (int y = 0; y < kH; ++y) {
    for (int x = kW / 2 - 3; x <= kW / 2 + 3; ++x) {
      const auto px = GL_TEST_read_pixel(x, y);
      centre_green += px[1] > 60 && px[0] < 20 && px[2] < 20;
    }
    const auto px = GL_TEST_read_pixel(40, y);
    side_green += px[1] > 60;
  }
  EXPECT_GT(centre_green, 10);
  EXPECT_EQ(side_green, 0);
}

}  // namespace
