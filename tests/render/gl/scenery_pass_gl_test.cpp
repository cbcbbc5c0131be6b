// The 3-D scenery pass under GL: the order of what it draws per view and plug-in answer, a road
// car's body on the screen, and the windshield's ice, glare and hail splats.
#include "render/scenery_pass.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "core/acf_struct.h"
#include "core/atmosphere_struct.h"
#include "core/car_struct.h"
#include "core/con_struct.h"
#include "core/flt_struct.h"
#include "core/hl_types.h"
#include "core/mnw_struct.h"
#include "core/ren_struct.h"
#include "core/scn_struct.h"
#include "core/skyc.h"
#include "core/zoom.h"
#include "render/cars.h"
#include "render/effects.h"
#include "render/render_hooks.h"
#include "scenery/draw/draw_settings.h"
#include "shell/ogl_color.h"
#include "shell/ogl_draw.h"
#include "shell/tex_scale.h"
#include "shell/tman.h"
#include "tests/render/gl/world_gl_fixture.h"
#include "tests/support/call_record.h"
#include "tests/support/gl_fixture.h"
#include "tests/support/sound_recorder.h"

namespace {

// What the pass did, in order.
std::vector<std::string> g_calls;
int g_zero_phase = -1;

void note(const std::string& s) { g_calls.push_back(s); }

scenery_pass_steps_struct recording_steps() {
  scenery_pass_steps_struct s;
  s.find_apt_lcl = [](int) { note("apt"); };
  s.car_traffic_fill = [] { note("traffic"); };
  s.plot_explosions = [] { note("explosions"); };
  s.plot_fires = [] { note("fires"); };
  s.plot_cars = [] { note("cars"); };
  s.plot_balloons = [] { note("balloons"); };
  s.cloud_plot = [] { note("clouds"); };
  s.plot_flight_path_3d = [] { note("path"); };
  s.plot_rain = [] { note("rain"); };
  s.plot_plane_3D = [](int, int type) { note("plane " + std::to_string(type)); };
  s.plot_cockpit_obj = [] { note("cockpit object"); };
  s.plot_weapon = [](int, int en) { note("weapon " + std::to_string(en)); };
  return s;
}

// A white texture at reference `ref`.
void load_white(int ref) {
  scratch_dx = 4;
  scratch_dy = 4;
  std::memset(scratch_array, 255, 4 * 4 * 4);
  ASSERT_EQ(tman.load_texture(1, LOAD_TEXTURE, ref, FILTER_RGBA, "scratch_array"), ref);
  glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(ref));
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  tman.reset_bind();
}

class SceneryPassGL : public world_gl_test_class {
 protected:
  void SetUp() override {
    world_gl_test_class::SetUp();
    saved_scn_ = scn;
    saved_cars_ = vec_any_car;
    saved_apt_ = apt_lcl_max;
    OGL_set_fixed_colors();

    g_calls.clear();
    g_zero_phase = -1;
    render_hooks_struct h;
    h.drawing_hook = [](int phase) {
      note("phase " + std::to_string(phase));
      return phase == g_zero_phase ? 0 : 1;
    };
    h.hud_hoops_plot = [] { note("hoops"); };
    RENDER_set_hooks(h);
    SCN_set_pass_steps(recording_steps());
    draw_.draw_fires = &fires_;
    draw_.draw_misc = &misc_;
    DRAW_bind_settings(draw_);

    defaults();
  }
  // Noon in the forward view: mild, clear, fires burning, balloons allowed, rain at the aircraft.
  static void defaults() {
    g_calls.clear();
    g_zero_phase = -1;
    ren.view_type_act = 1500;
    ren.wpn_to_track = -1;
    ren.show_path = 0;
    ren.current_alpha = 1.0f;
    ren.night_vision_on = 0;
    ren.final_phi = ren.final_the = ren.final_psi = 0.0f;
    ren.view_xyz[0] = ren.view_xyz[1] = ren.view_xyz[2] = 0.0f;
    ren.glare_rat = 0.0f;
    mnw.first_miss_cycle = 0;
    mnw.prd_FM = 0.05f;
    const float half = std::tan(30.0f * 3.14159265f / 180.0f);
    whole_window_view(half, half * 0.75f);
    con.sl_T_cel = 20.0f;
    con.mtrstonm = 1.0f / 1852.0f;
    con.nmtomtrs = 1852.0f;
    atm.rain_set = 0.0f;
    atm.vis_rep = 20000.0f;
    atm.rain_rat_acf = 0.5f;
    atm.snow_rat_acf = 0.0f;
    scn.fire_avail = 1;
    scn.vis_math_level = 0;
    skyc.runway_lites_on_priv = 0;
    skyc.car_lites_on_priv = 0;
    skyc.cockpit_lites_on_priv = 0;
    apt_lcl_max = 3;
    veh[0].size_tot = 0.0f;
    veh[0].has_refuel = 0;
    veh[0].has_HOOPS_HUD = 0;
    veh[0].jett_is_slung = 0;
    veh[0].cockpit_M_inn = veh[0].cockpit_M_out = -1;
    for (int& p : veh[0].plot_outer_acf) p = 0;
    for (int& p : veh[0].plot_OBJ7_cock) p = 0;
    veh[0].wpn.clear();
  }
  void TearDown() override {
    SCN_reset_pass_steps();
    RENDER_reset_hooks();
    DRAW_reset_settings();
    scn = saved_scn_;
    vec_any_car = saved_cars_;
    apt_lcl_max = saved_apt_;
    world_gl_test_class::TearDown();
  }

  scn_struct saved_scn_{};
  std::vector<vec_any_car_struct> saved_cars_;
  int saved_apt_ = -1;
  draw_settings_struct draw_{};
  int fires_ = 1, misc_ = 1;
};

using seq = std::vector<std::string>;

TEST_F(SceneryPassGL, OrderPerViewAndPhase) {
  const seq world = {"apt", "traffic", "phase 8", "explosions", "fires", "cars", "balloons",
                     "phase 9", "clouds", "rain"};
  const seq declined = {"apt", "traffic", "phase 8", "phase 9", "clouds", "rain"};
  struct row_struct {
    const char* what;
    void (*set)();
    int zero_phase;
    seq want;
  };
  const row_struct rows[] = {
      {"forward view, nothing in the cockpit", [] {}, -1, world},
      {"phase 8 declines the objects", [] {}, 8, declined},
      {"phase 9 changes nothing", [] {}, 9, world},
      {"outside view ends after the rain",
       [] {
         ren.view_type_act = 1519;
         veh[0].plot_outer_acf[0] = veh[0].plot_outer_acf[2] = 1;
       },
       -1, world},
      {"no local airports, no fires, no balloons",
       [] {
         apt_lcl_max = -1;
         con.sl_T_cel = -1.0f;
       },
       -1, {"traffic", "phase 8", "explosions", "cars", "phase 9", "clouds", "rain"}},
      {"path, hoops in view 1524",
       [] {
         ren.show_path = 1;
         ren.view_type_act = 1524;
         veh[0].has_HOOPS_HUD = 1;
         atm.rain_rat_acf = 0.0f;
       },
       -1, {"apt", "traffic", "phase 8", "explosions", "fires", "cars", "balloons", "phase 9",
            "clouds", "path", "hoops"}},
  };
  for (const row_struct& row : rows) {
    SCOPED_TRACE(row.what);
    defaults();
    row.set();
    g_zero_phase = row.zero_phase;
    APP_3D_scenery();
    EXPECT_EQ(g_calls, row.want);
    GL_TEST_expect_no_error();
  }
}

// The cockpit steps: the aircraft's own model where it asks for it (never in the views that show
// it from outside anyway), its weapons with it, and the cockpit object.
TEST_F(SceneryPassGL, CockpitSteps) {
  atm.rain_rat_acf = 0.0f;
  veh[0].wpn.resize(30);
  veh[0].wpn[0].type = 4;                            // carried rocket
  veh[0].wpn[1].type = 8, veh[0].wpn[1].free_flyer = 1, veh[0].wpn[1].action_mode = 2;  // gone
  veh[0].wpn[2].type = 8, veh[0].wpn[2].free_flyer = 1, veh[0].wpn[2].action_mode = 1;  // flying
  veh[0].wpn[25].type = 4;                           // beyond the 24 slots
  const seq before = {"apt", "traffic", "phase 8", "explosions", "fires", "cars", "balloons",
                      "phase 9", "clouds"};
  struct row_struct {
    const char* what;
    int view;
    int outer;
    seq tail;
  };
  const row_struct rows[] = {
      {"forward view, model asked", 1500, 1, {"plane 2", "weapon 0", "weapon 2"}},
      {"forward view, model not asked", 1500, 0, {}},
      {"1514 never shows it", 1514, 1, {}},
      {"1525 never shows it", 1525, 1, {}},
      {"1541 never shows it", 1541, 1, {}},
      {"a side view", 1506, 1, {"plane 2", "weapon 0", "weapon 2"}},
  };
  for (const row_struct& r : rows) {
    SCOPED_TRACE(r.what);
    g_calls.clear();
    ren.view_type_act = r.view;
    for (int& p : veh[0].plot_outer_acf) p = r.outer;
    APP_3D_scenery();
    seq want = before;
    want.insert(want.end(), r.tail.begin(), r.tail.end());
    EXPECT_EQ(g_calls, want);
  }
  // The cockpit object comes after a clear of the depth alone: a world pixel nearer than the
  // object (2 m in the world's projection against 1 m in the cockpit's) stays where the object
  // does not reach, and the object covers it where it does.
  OGL_viewport(OGL_PASS_3D, mnw.x1_rat, mnw.y1_rat, mnw.x2_rat, mnw.y2_rat, mnw.x1_pix,
               mnw.y1_pix, mnw.x2_pix, mnw.y2_pix, 1.0f, 5000.0f, 1.0f);
  glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glDisable(GL_TEXTURE_2D);
  glDisable(GL_LIGHTING);
  glDisable(GL_FOG);
  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_TRUE);
  glColor4f(0.0f, 0.0f, 1.0f, 1.0f);
  glBegin(GL_QUADS);
  glVertex3f(-1.0f, -1.0f, -2.0f);
  glVertex3f(-1.0f, 1.0f, -2.0f);
  glVertex3f(1.0f, 1.0f, -2.0f);
  glVertex3f(1.0f, -1.0f, -2.0f);
  glEnd();
  scenery_pass_steps_struct steps = recording_steps();
  steps.plot_cockpit_obj = [] {
    note("cockpit object");
    // The left half of the view at 1 m, in front of the eye (the eye point is at the origin).
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_LIGHTING);
    glDisable(GL_FOG);
    glColor4f(1.0f, 0.0f, 0.0f, 1.0f);
    glBegin(GL_QUADS);
    glVertex3f(-0.5f, -0.3f, -1.0f);
    glVertex3f(-0.5f, 0.3f, -1.0f);
    glVertex3f(-0.05f, 0.3f, -1.0f);
    glVertex3f(-0.05f, -0.3f, -1.0f);
    glEnd();
  };
  SCN_set_pass_steps(steps);
  g_calls.clear();
  ren.view_type_act = 1506;
  for (int& p : veh[0].plot_outer_acf) p = 0;
  for (float& v : veh[0].pe_xyz) v = 0.0f;
  veh[0].cockpit_M_inn = veh[0].cockpit_M_out = 5;
  for (int& p : veh[0].plot_OBJ7_cock) p = 1;
  APP_3D_scenery();
  ASSERT_FALSE(g_calls.empty());
  EXPECT_EQ(g_calls.back(), "cockpit object");
  const auto covered = GL_TEST_read_pixel(412, 384);
  const auto stays = GL_TEST_read_pixel(612, 384);
  EXPECT_GT(covered[0], 200);
  EXPECT_LT(covered[2], 50);
  EXPECT_GT(stays[2], 200);
  EXPECT_LT(stays[0], 50);
}

class CarsGL : public SceneryPassGL {
 protected:
  void SetUp() override {
    SceneryPassGL::SetUp();
    load_white(CAR_TEX_REF);
    list_ = glGenLists(1);
    glNewList(list_, GL_COMPILE);
    init_a_car_geo(0);
    glEndList();
    ren.DL_vett0 = static_cast<int>(list_);
    OGL_viewport(OGL_PASS_3D, mnw.x1_rat, mnw.y1_rat, mnw.x2_rat, mnw.y2_rat, mnw.x1_pix,
                 mnw.y1_pix, mnw.x2_pix, mnw.y2_pix, 1.0f, 5000.0f, 1.0f);
    // The world pass's light and fog: the sun straight behind the eye, fog far beyond the cars.
    const float white[4] = {1.0f, 1.0f, 1.0f, 1.0f}, behind[4] = {0.0f, 0.0f, 1.0f, 0.0f};
    glLightfv(GL_LIGHT0, GL_DIFFUSE, white);
    glLightfv(GL_LIGHT0, GL_AMBIENT, white);
    glLightfv(GL_LIGHT0, GL_POSITION, behind);
    glFogi(GL_FOG_MODE, GL_LINEAR);
    glFogf(GL_FOG_START, 4000.0f);
    glFogf(GL_FOG_END, 5000.0f);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    // A clear leaves the depth buffer alone while depth writes are off, as an earlier test may
    // have left them: the cars would be hidden behind its depths.
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }
  void TearDown() override {
    glDeleteLists(list_, 1);
    SceneryPassGL::TearDown();
  }
  GLuint list_ = 0;
};

// A car 20 m ahead, a little below the eye, shows its body at the middle of the screen; one of a
// type without a body, or one a nautical mile away, shows nothing.
TEST_F(CarsGL, BodyOnTheScreen) {
  const struct {
    const char* what;
    int type;
    float z, dis_sqr;
    bool seen;
  } rows[] = {
      {"car ahead", 0, -20.0f, 400.0f, true},
      {"type 12", 12, -20.0f, 400.0f, false},
      {"listed at a nautical mile", 0, -20.0f, 3429904.0f, false},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.what);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    vec_any_car.assign(1, vec_any_car_struct{r.type, {0.0f, -0.6f, r.z, 0.0f, r.dis_sqr}, 0, 0, 0});
    ren.car_size = 1;
    plot_cars();
    const auto px = GL_TEST_read_pixel(512, 384);
    EXPECT_EQ(px[0] + px[1] + px[2] > 30, r.seen) << int(px[0]) << " " << int(px[1]);
    GL_TEST_expect_no_error();
  }
  // An empty list draws nothing and leaves texture 310 bound.
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  ren.car_size = 0;
  plot_cars();
  const auto px = GL_TEST_read_pixel(512, 384);
  EXPECT_EQ(px[0] + px[1] + px[2], 0);
  GLint bound = 0;
  glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
  EXPECT_EQ(bound, CAR_TEX_REF);
}

// At night the headlights of a car coming toward the eye show white, the tail lights of one
// driving away red; the body hides the other pair.
TEST_F(CarsGL, LightsAtNight) {
  skyc.car_lites_on_priv = 1;
  scn.sqr_max_dis_moving = 46300.0f * 46300.0f;
  const struct {
    float psi;
    bool white, red;
  } rows[] = {{180.0f, true, false}, {0.0f, false, true}};
  for (const auto& r : rows) {
    SCOPED_TRACE(r.psi);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // Beyond a nautical mile the body is not drawn, the lights are.
    vec_any_car.assign(1, vec_any_car_struct{0, {0.0f, -0.6f, -3000.0f, r.psi, 9e6f}, 1, 0, 0});
    ren.car_size = 1;
    plot_cars();
    int white = 0, red = 0;
    std::vector<unsigned char> px(64 * 64 * 4);
    glReadPixels(512 - 32, 384 - 32, 64, 64, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
    for (size_t i = 0; i < px.size(); i += 4) {
      if (px[i] > 200 && px[i + 1] > 200 && px[i + 2] > 200) ++white;
      if (px[i] > 200 && px[i + 1] < 50 && px[i + 2] < 50) ++red;
    }
    EXPECT_EQ(white > 0, r.white);
    EXPECT_EQ(red > 0, r.red);
    GL_TEST_expect_no_error();
  }
  // Lights off: nothing.
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  skyc.car_lites_on_priv = 0;
  plot_cars();
  EXPECT_EQ(GL_TEST_read_pixel(512, 384)[0], 0);
}

class WindshieldGL : public SceneryPassGL {
 protected:
  void SetUp() override {
    SceneryPassGL::SetUp();
    for (int ref : {320, 321, 322}) load_white(ref);
    OGL_assigncolor(0, 1.0f, 1.0f, 1.0f);
    OGL_assigncolor(6, 1.0f, 1.0f, 1.0f);
    OGL_viewport(OGL_PASS_2D, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1.0f);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    mnw.first_miss_cycle = 1;
    OGL_windshield_effects(0.0f, 0.0f);  // a new flight: no splats
    mnw.first_miss_cycle = 0;
    ren.view_type_act = 1519;
  }
};

TEST_F(WindshieldGL, IceVeilsAtTheRootOfItsAmount) {
  OGL_windshield_effects(0.0f, 0.25f);
  const auto px = GL_TEST_read_pixel(300, 300);
  EXPECT_NEAR(px[0], 128, 3);
  EXPECT_NEAR(px[2], 128, 3);
}

TEST_F(WindshieldGL, GlareInTheLightColour) {
  ren.glare_rat = 1.0f;
  skyc.lgt_dir[0] = 1.0f;
  skyc.lgt_dir[1] = 0.5f;
  skyc.lgt_dir[2] = 0.0f;
  OGL_windshield_effects(0.0f, 0.0f);
  const auto px = GL_TEST_read_pixel(700, 100);
  EXPECT_NEAR(px[0], 255, 3);
  EXPECT_NEAR(px[1], 128, 3);
  EXPECT_NEAR(px[2], 0, 3);
}

// Hail makes splats inside the 3-D window only, each with the impact sound once, at most 50.
TEST_F(WindshieldGL, HailSplatsInsideTheWindow) {
  mnw.x1_pix = 300.0f;
  mnw.x2_pix = 700.0f;
  mnw.y1_pix = 200.0f;
  mnw.y2_pix = 500.0f;
  flt[0].ind_v_kts[0] = flt[0].ind_v_kts[1] = 120.0f;
  mnw.prd_FM = 2.0f;  // hail x period above every draw: a splat each frame
  STANDIN_record(true);
  for (int f = 0; f < 60; ++f) OGL_windshield_effects(1.0f, 0.0f);
  int sounds = 0;
  for (const standin_call_struct& c : STANDIN_calls()) {
    if (c.name == "SOUND_set" && c.args[0] == 45.0) ++sounds;
  }
  STANDIN_reset();
  EXPECT_EQ(WINDAM_count(), 50);
  EXPECT_EQ(sounds, 50);
  std::vector<unsigned char> px(1024 * 768 * 4);
  glReadPixels(0, 0, 1024, 768, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
  int inside = 0, outside = 0;
  // A splat is at most 40 px from its centre to a side, 57 px to a corner.
  for (int y = 0; y < 768; ++y) {
    for (int x = 0; x < 1024; ++x) {
      if (px[(y * 1024 + x) * 4] < 128) continue;
      const bool near = x >= 300 - 57 && x <= 700 + 57 && y >= 200 - 57 && y <= 500 + 57;
      ++(near ? inside : outside);
    }
  }
  EXPECT_GT(inside, 1000);
  EXPECT_EQ(outside, 0);
  // A new flight clears them.
  mnw.first_miss_cycle = 1;
  mnw.prd_FM = 0.0f;
  OGL_windshield_effects(1.0f, 0.0f);
  EXPECT_EQ(WINDAM_count(), 0);
}

}  // namespace
