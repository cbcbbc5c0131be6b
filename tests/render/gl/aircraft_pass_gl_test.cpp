// The aircraft pass and the aircraft preview on a real GL context with the generated trainer in
// slots 0 and 1: which aircraft the pass draws in the outside and inside views and how detailed,
// culling by the camera, weapons, beams, the braking parachute and burning rounds; the preview's
// picture inside its rectangle only, its 2-D projection restored, the simulator's aircraft left
// bit for bit as it was, and the aircraft editor's moving and wireframe previews.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "aircraft/files/acf_defaults.h"
#include "aircraft/files/acf_io.h"
#include "aircraft/load_plane.h"
#include "core/acf_parts_struct.h"
#include "core/acf_struct.h"
#include "core/con_struct.h"
#include "core/flt_struct.h"
#include "core/hl_types.h"
#include "core/mnw_struct.h"
#include "core/program.h"
#include "core/ren_struct.h"
#include "core/round_struct.h"
#include "core/scan.h"
#include "core/skyc.h"
#include "core/stl_struct.h"
#include "core/util.h"
#include "core/wpn_struct.h"
#include "core/zoom.h"
#include "flightmodel/forces/forces_stages.h"
#include "flightmodel/state/fm_inline.h"
#include "flightmodel/state/fm_settings.h"
#include "flightmodel/weapons/weapons_attach.h"
#include "render/aircraft_pass.h"
#include "render/plane_draw.h"
#include "render/plane_preview.h"
#include "render/render_hooks.h"
#include "scenery/draw/draw_settings.h"
#include "shell/ogl_draw.h"
#include "shell/tex_scale.h"
#include "shell/tman.h"
#include "shell/xcam.h"
#include "tests/aircraft/gl/load_gl_fixture.h"

namespace {

constexpr int kApW = 1024, kApH = 768;
const unsigned char kApBg[3] = {255, 0, 255};

using ap_picture = std::vector<unsigned char>;  // RGB rows from the bottom

// What the pass asked of its drawers.
struct ap_call_struct {
  std::string what;
  int p, arg;
  float xyz[3], vec[3], S, rat;
};
std::vector<ap_call_struct>& ap_calls() {
  static std::vector<ap_call_struct> c;
  return c;
}
void ap_rec_plane(int p, int t) { ap_calls().push_back({"plane", p, t, {}, {}, 0, 0}); }
void ap_rec_weapon(int p, int en) { ap_calls().push_back({"weapon", p, en, {}, {}, 0, 0}); }
void ap_rec_chute(const float* xyz, const float* vec, float S, float rat) {
  ap_call_struct c{"chute", 0, 0, {xyz[0], xyz[1], xyz[2]}, {vec[0], vec[1], vec[2]}, S, rat};
  ap_calls().push_back(c);
}
std::vector<std::array<int, 2>> ap_of(const std::string& what) {
  std::vector<std::array<int, 2>> out;
  for (const ap_call_struct& c : ap_calls())
    if (c.what == what) out.push_back({c.p, c.arg});
  return out;
}

int ap_answer = -1;  // the plug-in manager's answer; -1 answers the count asked

// What these tests change beyond the records the load fixture restores.
struct ap_state_struct {
  ren_struct ren_saved = ren;
  skyc_class skyc_saved = skyc;
  zoom_class zoom_saved = zoom;
  std::vector<vec_bro_struct> bro_saved = vec_bro;
  float manual[3] = {r_manual_lighting, g_manual_lighting, b_manual_lighting};
  ~ap_state_struct() {
    ren = ren_saved;
    skyc = skyc_saved;
    zoom = zoom_saved;
    vec_bro = bro_saved;
    r_manual_lighting = manual[0], g_manual_lighting = manual[1], b_manual_lighting = manual[2];
  }
};

class AircraftPassGl : public whole_load_gl_class {
 protected:
  void SetUp() override {
    state_ = std::make_unique<ap_state_struct>();
    whole_load_gl_class::SetUp();
    for (int p : {0, 1}) {
      std::memset(veh[p].path, 0, sizeof(veh[p].path));
      C_to_C((app_path + ACF_DEFAULT_AIRCRAFT).c_str(), veh[p].path, sizeof(veh[p].path));
      ASSERT_EQ(load_plane(p, 0), 1);
    }
    ASSERT_EQ(tman.load_texture(1, LOAD_TEXTURE, 318, FILTER_RGBA, "world:lites:lights.png"), 318);
    ASSERT_EQ(tman.load_texture(1, LOAD_TEXTURE, 312, FILTER_RGBA, "world:chute.png"), 312);
    MACIBM_set_constants();
    for (int p : {0, 1}) {
      flt_struct& f = flt[p];
      f.gear_handle = 1;
      for (veh_gear_struct& g : veh[p].gear) g.dep_rat = 1.0f;
      update_def_angles(p);
      f.psi = f.the = f.phi = 0.0f;
      set_attitude_trig(f, con.degtorad);
    }
    place(0, 0.0, 0.0, 0.0);
    place(1, 12.0, 0.0, -30.0);
    r_manual_lighting = g_manual_lighting = b_manual_lighting = 1.0f;
    ren.current_alpha = 1.0f;
    ren.view_type_act = 1519;
    ren.wpn_to_track = -1;
    mnw.top_win = 0;
    zoom.Pact_zoom = zoom.Preq_zoom = 1.0f;
    skyc.plane_lites_on_priv = 0;
    vec_bro.clear();
    num_acf_ = 2;
    draw_settings_struct d;
    d.num_acf = &num_acf_;
    DRAW_bind_settings(d);
    fm_settings_struct s;
    s.battery = &battery_;
    s.chute_on = &chute_on_;
    s.chute_deploy_rat = &chute_rat_;
    s.chute_vector_wrl = chute_vec_;
    FM_bind_settings(s);
    ap_answer = -1;
    render_hooks_struct h;
    h.planes_to_handle = [](int count) { return ap_answer < 0 ? count : ap_answer; };
    RENDER_set_hooks(h);
    ap_calls().clear();
  }
  void TearDown() override {
    AP_reset_pass_steps();
    PREVIEW_reset_steps();
    RENDER_reset_hooks();
    FM_reset_settings();
    DRAW_reset_settings();
    app_program = PROG_AVIORNA;
    whole_load_gl_class::TearDown();
    state_.reset();
  }

  static void place(int p, double x, double y, double z) {
    flt[p].dob_x = x, flt[p].dob_y = y, flt[p].dob_z = z;
  }
  static void record_steps() {
    aircraft_pass_steps_struct s;
    s.plot_plane_3D = ap_rec_plane;
    s.plot_weapon = ap_rec_weapon;
    s.plot_chute = ap_rec_chute;
    AP_set_pass_steps(s);
  }

  // The chase camera: the eye 40 m behind and 5 m above the origin looking north, a frustum of
  // half width 1 at 1 m (90 degrees across), no fog, light that shows the paint's own colours.
  static void camera() {
    glViewport(0, 0, kApW, kApH);
    xcam.SetupFrustum(-1.0, 1.0, -0.75, 0.75, 1.0, 20000.0);
    xcam.Identity();
    xcam.Translate(0.0, -5.0, -40.0);
    xcam.LoadPerspective();
    xcam.LoadModelView();
    ren.view_xyz[0] = 0.0f, ren.view_xyz[1] = 5.0f, ren.view_xyz[2] = 40.0f;
    ren.final_psi = ren.final_the = 0.0f;
    glFogf(GL_FOG_START, 1e5f);
    glFogf(GL_FOG_END, 2e5f);
    const GLfloat white[4] = {1, 1, 1, 1}, none[4] = {0, 0, 0, 1}, up[4] = {0, 1, 0, 0};
    glLightfv(GL_LIGHT0, GL_AMBIENT, white);
    glLightfv(GL_LIGHT0, GL_DIFFUSE, none);
    glLightfv(GL_LIGHT0, GL_POSITION, up);
    clear();
  }
  static void clear() {
    glDisable(GL_SCISSOR_TEST);
    glClearColor(kApBg[0] / 255.0f, kApBg[1] / 255.0f, kApBg[2] / 255.0f, 1.0f);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }
  // Where a world point shows in the chase camera.
  static std::array<int, 2> project(float x, float y, float z) {
    const float xe = x, ye = y - 5.0f, ze = z - 40.0f;
    return {static_cast<int>(kApW / 2.0f + kApW / 2.0f * (xe / -ze)),
            static_cast<int>(kApH / 2.0f + kApH / 2.0f * (ye / -ze) / 0.75f)};
  }
  static ap_picture read() {
    ap_picture px(static_cast<size_t>(kApW) * kApH * 3);
    glReadPixels(0, 0, kApW, kApH, GL_RGB, GL_UNSIGNED_BYTE, px.data());
    return px;
  }
  static bool is_bg(const ap_picture& p, int x, int y) {
    const unsigned char* c = &p[(static_cast<size_t>(y) * kApW + x) * 3];
    return std::abs(c[0] - kApBg[0]) < 8 && std::abs(c[1] - kApBg[1]) < 8 &&
           std::abs(c[2] - kApBg[2]) < 8;
  }
  // Pixels that differ from the background in the box around (x, y) of the given half size.
  static int drawn_near(const ap_picture& p, std::array<int, 2> c, int half) {
    int n = 0;
    for (int y = std::max(0, c[1] - half); y <= std::min(kApH - 1, c[1] + half); ++y)
      for (int x = std::max(0, c[0] - half); x <= std::min(kApW - 1, c[0] + half); ++x)
        n += is_bg(p, x, y) ? 0 : 1;
    return n;
  }
  static int drawn_in(const ap_picture& p, int x1, int y1, int x2, int y2) {
    int n = 0;
    for (int y = std::max(0, y1); y < std::min(kApH, y2); ++y)
      for (int x = std::max(0, x1); x < std::min(kApW, x2); ++x) n += is_bg(p, x, y) ? 0 : 1;
    return n;
  }

  int num_acf_ = 2;
  int battery_ = 1;
  int chute_on_ = 0;
  float chute_rat_ = 0.0f;
  float chute_vec_[3] = {0.0f, 0.0f, 1.0f};
  std::unique_ptr<ap_state_struct> state_;
};

TEST_F(AircraftPassGl, SlotsDrawnByViewCountAndCamera) {
  record_steps();
  struct row_struct {
    const char* what;
    int view, wpn_to_track, top_win, num_acf, answer;
    std::vector<std::array<int, 2>> want;  // slot and render type
  } rows[] = {
      {"chase view: the user's and the other", 1519, -1, 0, 2, -1, {{0, 1}, {1, 1}}},
      {"tower view", 1516, -1, 0, 2, -1, {{0, 1}, {1, 1}}},
      {"forward cockpit: the other only", 1500, -1, 0, 2, -1, {{1, 1}}},
      {"forward cockpit tracking a weapon", 1500, 3, 0, 2, -1, {{0, 1}, {1, 1}}},
      {"forward cockpit under a program window", 1500, -1, 7, 2, -1, {{0, 1}, {1, 1}}},
      {"a plug-in flies slot 1", 1519, -1, 0, 2, 1, {{0, 1}}},
      {"a plug-in answering 0 still leaves the user's", 1519, -1, 0, 2, 0, {{0, 1}}},
      {"a plug-in answering 50: the ten slots, the empty ones skipped by the camera", 1519, -1,
       0, 2, 50, {{0, 1}, {1, 1}}},
  };
  for (const row_struct& r : rows) {
    SCOPED_TRACE(r.what);
    // Slots 2..9 stand behind the eye, outside the view.
    for (int p = 2; p < ACF_SLOTS; ++p) place(p, 0.0, 0.0, 500.0);
    ren.view_type_act = r.view;
    ren.wpn_to_track = r.wpn_to_track;
    mnw.top_win = r.top_win;
    num_acf_ = r.num_acf;
    ap_answer = r.answer;
    camera();
    ap_calls().clear();
    plot_airplanes();
    EXPECT_EQ(ap_of("plane"), r.want);
  }
  mnw.top_win = 0;
  ren.wpn_to_track = -1;
  ap_answer = -1;

  // Far away the other aircraft shows its lights only; behind the eye, or lost, it is not drawn.
  struct place_row {
    const char* what;
    double z;
    std::vector<std::array<int, 2>> want;
  } places[] = {{"3 km ahead: lights only", -3000.0, {{0, 1}, {1, 0}}},
                {"500 m ahead: detailed", -460.0, {{0, 1}, {1, 1}}},
                {"200 m behind the eye", 240.0, {{0, 1}}},
                {"at a position that is not a number", std::nan(""), {{0, 1}}}};
  ren.view_type_act = 1519;
  for (const place_row& r : places) {
    SCOPED_TRACE(r.what);
    place(1, 0.0, 0.0, r.z);
    camera();
    ap_calls().clear();
    plot_airplanes();
    EXPECT_EQ(ap_of("plane"), r.want);
  }
}

TEST_F(AircraftPassGl, TrainerShowsInTheChaseViewAndNotFromTheCockpit) {
  place(1, 0.0, 0.0, -3000.0);  // far: lights only, and its lights are off
  const auto at = project(0.0f, 1.0f, 0.0f);
  camera();
  plot_airplanes();
  const ap_picture chase = read();
  EXPECT_GT(drawn_near(chase, at, 20), 300);
  ren.view_type_act = 1500;
  camera();
  plot_airplanes();
  EXPECT_EQ(drawn_near(read(), at, 60), 0);
  // Several passes a frame each draw the same picture and move nothing.
  ren.view_type_act = 1519;
  const double x0 = flt[0].dob_x, z0 = flt[0].dob_z;
  for (int pass = 0; pass < 2; ++pass) {
    SCOPED_TRACE(pass);
    camera();
    plot_airplanes();
    EXPECT_EQ(read(), chase);
  }
  EXPECT_EQ(flt[0].dob_x, x0);
  EXPECT_EQ(flt[0].dob_z, z0);
}

TEST_F(AircraftPassGl, WeaponSlotsBeamsAndTheBrakingParachute) {
  record_steps();
  std::vector<wpn_struct>& w0 = veh[0].wpn;
  std::vector<wpn_struct>& w1 = veh[1].wpn;
  // Slot 0: a carried store whose attachment has no name; slot 1: released and flying; slot 2:
  // released and spent; slot 3: a flying weapon lost at a position that is not a number.
  w0[0].type = 5, w0[0].free_flyer = 0;
  std::memset(veh[0].watt[0].watt_name, 0, sizeof veh[0].watt[0].watt_name);
  w0[1].type = 1, w0[1].free_flyer = 1, w0[1].action_mode = 1;
  w0[2].type = 5, w0[2].free_flyer = 1, w0[2].action_mode = 2;
  w0[3].type = 5, w0[3].free_flyer = 1, w0[3].action_mode = 0;
  w0[3].x = std::numeric_limits<float>::quiet_NaN();
  w1[4].type = 2, w1[4].free_flyer = 0;
  camera();
  plot_airplanes();
  EXPECT_EQ(ap_of("weapon"), (std::vector<std::array<int, 2>>{{0, 0}, {0, 1}, {1, 4}}));
  EXPECT_TRUE(ap_of("chute").empty());

  // From the cockpit the user's weapons are the cockpit drawing's.
  ren.view_type_act = 1500;
  ap_calls().clear();
  camera();
  plot_airplanes();
  EXPECT_EQ(ap_of("weapon"), (std::vector<std::array<int, 2>>{{1, 4}}));

  // The braking parachute: asked for with its area, deployment and line direction as they
  // stand, hung 5 m west of an aircraft heading east.
  ren.view_type_act = 1519;
  veh[0].chute_area = 20.0f, veh[0].chute_Y = 0.0f, veh[0].chute_Z = 5.0f;
  flt[0].psi = 90.0f;
  set_attitude_trig(flt[0], con.degtorad);
  chute_on_ = 1, chute_rat_ = 0.75f;
  chute_vec_[0] = -1.0f, chute_vec_[1] = 0.0f, chute_vec_[2] = 0.0f;
  ap_calls().clear();
  camera();
  plot_airplanes();
  const auto chutes = ap_of("chute");
  ASSERT_EQ(chutes.size(), 1u);
  const ap_call_struct& c = *std::find_if(ap_calls().begin(), ap_calls().end(),
                                          [](const ap_call_struct& k) { return k.what == "chute"; });
  EXPECT_NEAR(c.xyz[0], -5.0f, 1e-4f);
  EXPECT_NEAR(c.xyz[1], 0.0f, 1e-4f);
  EXPECT_NEAR(c.xyz[2], 0.0f, 1e-4f);
  EXPECT_EQ(c.vec[0], -1.0f);
  EXPECT_EQ(c.S, 20.0f);
  EXPECT_EQ(c.rat, 0.75f);
  chute_on_ = 0;
  ap_calls().clear();
  plot_airplanes();
  EXPECT_TRUE(ap_of("chute").empty());
}

TEST_F(AircraftPassGl, BeamLineAndTheRealParachuteShow) {
  // A carried type-1 weapon 20 m to the right pointing north: its beam runs from it to 200 m
  // ahead; the canopy of the braking parachute opens behind the aircraft.
  AP_reset_pass_steps();
  place(1, 0.0, 0.0, -3000.0);
  veh[0].wpn[0].type = 1, veh[0].wpn[0].free_flyer = 0;
  veh[0].wpn[0].x = 20.0f, veh[0].wpn[0].y = 5.0f, veh[0].wpn[0].z = 0.0f;
  veh[0].wpn[0].las_range = 200.0f;
  veh[0].wpn[0].psi_wrl = veh[0].wpn[0].the_wrl = veh[0].wpn[0].phi_wrl = 0.0f;
  camera();
  plot_airplanes();
  const ap_picture beam = read();
  // Half way along the beam, (20, 5, -100), seen at the eye's height.
  EXPECT_GT(drawn_near(beam, project(20.0f, 5.0f, -100.0f), 2), 0);
  veh[0].wpn[0].type = 0;

  veh[0].chute_area = 30.0f, veh[0].chute_Y = 0.0f, veh[0].chute_Z = 4.0f;
  chute_on_ = 1, chute_rat_ = 1.0f;
  chute_vec_[0] = 0.0f, chute_vec_[1] = 0.0f, chute_vec_[2] = 1.0f;
  ren.view_type_act = 1500;  // the aircraft itself out of the picture
  camera();
  plot_airplanes();
  // R = sqrt(30 / pi) = 3.09 m; lines 4R long from (0, 0, 4), the canopy beyond half of them.
  const float R = std::sqrt(30.0f / 3.14159265f);
  EXPECT_GT(drawn_near(read(), project(0.0f, 0.0f, 4.0f + 6.0f * R), 8), 50);
}

TEST_F(AircraftPassGl, BurningRoundsFaceTheCamera) {
  place(1, 0.0, 0.0, -3000.0);
  ren.view_type_act = 1500;
  vec_bro.assign(3, vec_bro_struct{});
  vec_bro[0].type = 4, vec_bro[0].x = -10.0f, vec_bro[0].y = 5.0f, vec_bro[0].z = -20.0f;
  vec_bro[1].type = 0, vec_bro[1].x = 10.0f, vec_bro[1].y = 5.0f, vec_bro[1].z = -20.0f;
  vec_bro[2].type = 3, vec_bro[2].x = std::numeric_limits<float>::infinity();
  camera();
  plot_airplanes();
  const ap_picture p = read();
  // A 3 m quad 60 m from the eye spans about 26 pixels.
  EXPECT_GT(drawn_near(p, project(-10.0f, 5.0f, -20.0f), 12), 20);
  EXPECT_EQ(drawn_near(p, project(10.0f, 5.0f, -20.0f), 20), 0);
}

TEST_F(AircraftPassGl, GeneratedPracticeBombHangsThenFallsWithItsChute) {
  // The generated practice bomb on an attachment 1.5 m under the trainer's right wing, with the
  // paint the texture stage finds for it (olive drab, a yellow band).
  veh_watt_struct& a = veh[0].watt[0];
  std::memset(a.watt_name, 0, sizeof a.watt_name);
  std::strncpy(a.watt_name, "Practice Bomb.wpn", sizeof a.watt_name - 1);
  a.watt_x = 3.0f, a.watt_y = -1.5f, a.watt_z = 0.0f;
  a.watt_psi = a.watt_the = a.watt_phi = 0.0f;
  a.watt_con = 0;
  std::string path;
  ASSERT_EQ(load_weapon(0, 0, "Practice Bomb.wpn", &path, 0), 1);
  std::string image;
  ASSERT_EQ(get_wpn_path(0, "Practice Bomb.wpn", &image), 1);
  image = image.substr(0, image.size() - 4) + ".png";
  ASSERT_EQ(tman.load_texture(1, LOAD_TEXTURE, 401, FILTER_RGBA, image), 401);
  place(1, 0.0, 0.0, -3000.0);
  attach_weapon(0, 0);
  const wpn_struct& w = veh[0].wpn[0];
  ASSERT_EQ(w.type, 14);
  EXPECT_NEAR(w.y, -1.5f - w.part.part_y, 1e-3f);
  auto olive = [](const ap_picture& p, std::array<int, 2> c, int half) {
    int n = 0;
    for (int y = std::max(0, c[1] - half); y <= std::min(kApH - 1, c[1] + half); ++y)
      for (int x = std::max(0, c[0] - half); x <= std::min(kApW - 1, c[0] + half); ++x) {
        const unsigned char* k = &p[(static_cast<size_t>(y) * kApW + x) * 3];
        n += k[1] > k[0] && k[0] > k[2] + 20 && k[1] > k[2] + 30 ? 1 : 0;
      }
    return n;
  };
  camera();
  plot_airplanes();
  // Seen from 40 m behind, the body (0.2 m across) covers a few pixels.
  EXPECT_GE(olive(read(), project(w.x, w.y, w.z), 12), 4);

  // Released: it flies where its record says, 20 m lower and 30 m ahead, its drag chute open
  // behind it along its chute vector.
  veh[0].wpn[0].free_flyer = 1, veh[0].wpn[0].action_mode = 1;
  veh[0].wpn[0].y -= 20.0f, veh[0].wpn[0].z -= 30.0f;
  veh[0].wpn[0].mis_drag_chute_S = 4.0f;
  veh[0].wpn[0].chute_vector_wrl[0] = 0.0f, veh[0].wpn[0].chute_vector_wrl[1] = 0.0f;
  veh[0].wpn[0].chute_vector_wrl[2] = 1.0f;
  camera();
  plot_airplanes();
  const ap_picture released = read();
  EXPECT_GE(olive(released, project(w.x, w.y, w.z), 8), 2);
  EXPECT_EQ(olive(released, project(w.x, w.y + 20.0f, w.z + 30.0f), 4), 0);
  // R = sqrt(4 / pi) = 1.13 m: the canopy 6R behind the bomb.
  const float R = std::sqrt(4.0f / 3.14159265f);
  EXPECT_GT(drawn_near(released, project(w.x, w.y, w.z + 6.0f * R), 4), 10);
}

// ---- the preview -----------------------------------------------------------------------------

class AircraftPreviewGl : public AircraftPassGl {
 protected:
  // The window's background, then the 2-D screen projection as the program's 2-D pass has it.
  static void screen() {
    clear();
    OGL_viewport(OGL_PASS_2D, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1);
  }
  static std::array<double, 16> projection() {
    std::array<double, 16> m{};
    glGetDoublev(GL_PROJECTION_MATRIX, m.data());
    return m;
  }
  // The aircraft's records as bytes: the objects and the tables they own.
  template <typename T>
  static void append(std::vector<unsigned char>& b, const std::vector<T>& v) {
    const auto* p = reinterpret_cast<const unsigned char*>(v.data());
    b.insert(b.end(), p, p + v.size() * sizeof(T));
  }
  static std::vector<unsigned char> records(int p) {
    std::vector<unsigned char> b;
    const auto* f = reinterpret_cast<const unsigned char*>(&flt[p]);
    b.insert(b.end(), f, f + sizeof(flt_struct));
    append(b, flt[p].engn), append(b, flt[p].wing), append(b, flt[p].gear);
    const auto* v = reinterpret_cast<const unsigned char*>(&veh[p]);
    b.insert(b.end(), v, v + sizeof(veh_struct));
    append(b, veh[p].gear), append(b, veh[p].wpn), append(b, veh[p].watt), append(b, veh[p].wing),
        append(b, veh[p].door), append(b, veh[p].sbrk);
    return b;
  }
};

TEST_F(AircraftPreviewGl, PictureInsideTheRectangleAndTheFlightUntouched) {
  // An aircraft in flight: gear half up, struts loaded, a turning propeller, a carried store.
  // The caller puts the aircraft near the preview's eye line; its depth is the preview's own.
  flt_struct& f = flt[0];
  f.dob_x = 0.0, f.dob_y = 0.0, f.dob_z = -99.25;
  for (veh_gear_struct& g : veh[0].gear) g.dep_rat = 0.3f;
  for (flt_gear_struct& g : f.gear) g.tire_vrt_def_veh = 0.05f, g.tire_rot_deg = 725.0f;
  f.engn[0].prop_ang_deg = -30.0f;
  veh[0].wpn[0].type = 5, veh[0].wpn[0].free_flyer = 1, veh[0].wpn[0].action_mode = 1;
  veh[0].wpn[0].x = 5000.0f;
  const std::vector<unsigned char> before = records(0);

  screen();
  const std::array<double, 16> proj_2d = projection();
  plot_plane_2D(300.0f, 200.0f, 700.0f, 400.0f, 0);
  const ap_picture p = read();
  EXPECT_EQ(records(0), before);
  EXPECT_EQ(projection(), proj_2d);
  // The aircraft fills the middle of the rectangle; outside it the window's colour stays.
  EXPECT_GT(drawn_in(p, 450, 250, 550, 350), 500);
  // Seen from behind, the symmetric trainer stands in the middle of the rectangle's width.
  int x_lo = kApW, x_hi = -1;
  for (int y = 200; y < 400; ++y)
    for (int x = 300; x < 700; ++x)
      if (!is_bg(p, x, y)) x_lo = std::min(x_lo, x), x_hi = std::max(x_hi, x);
  EXPECT_NEAR((x_lo + x_hi) / 2.0, 500.0, 6.0);
  EXPECT_EQ(drawn_in(p, 0, 0, kApW, 200), 0);
  EXPECT_EQ(drawn_in(p, 0, 400, kApW, kApH), 0);
  EXPECT_EQ(drawn_in(p, 0, 200, 300, 400), 0);
  EXPECT_EQ(drawn_in(p, 700, 200, kApW, 400), 0);
  // Corners of the rectangle show the background: the window is not cleared to a colour.
  EXPECT_TRUE(is_bg(p, 302, 202));
  EXPECT_TRUE(is_bg(p, 697, 397));
}

TEST_F(AircraftPreviewGl, DegenerateRequestsDrawNothingAndRestoreTheScreen) {
  struct row_struct {
    const char* what;
    float x1, y1, x2, y2, size, zoom;
    bool drawn;
  } rows[] = {
      {"zoom 0 counts as 1", 300, 200, 700, 400, -1, 0, true},
      {"zoom not a number counts as 1", 300, 200, 700, 400, -1,
       std::numeric_limits<float>::quiet_NaN(), true},
      {"an aircraft of size 0", 300, 200, 700, 400, 0, 1, false},
      {"an aircraft of infinite size", 300, 200, 700, 400,
       std::numeric_limits<float>::infinity(), 1, false},
      {"a rectangle of zero width", 300, 200, 300, 400, -1, 1, false},
      {"a rectangle of zero height", 300, 200, 700, 200, -1, 1, false},
  };
  const float size = veh[0].size_tot;
  for (const row_struct& r : rows) {
    SCOPED_TRACE(r.what);
    veh[0].size_tot = r.size < 0 ? size : r.size;
    zoom.Preq_zoom = r.zoom;
    screen();
    const std::array<double, 16> proj_2d = projection();
    plot_plane_2D(r.x1, r.y1, r.x2, r.y2, 0);
    EXPECT_EQ(projection(), proj_2d);
    EXPECT_EQ(drawn_in(read(), 0, 0, kApW, kApH) > 0, r.drawn);
    for (double m : projection()) EXPECT_TRUE(std::isfinite(m));
  }
  veh[0].size_tot = size;
  zoom.Preq_zoom = 1.0f;
}

TEST_F(AircraftPreviewGl, WeaponsOfEverySlotAttachedThenDrawn) {
  struct rec {
    static std::vector<std::string>& log() {
      static std::vector<std::string> l;
      return l;
    }
    static void plane(int p, int t) { log().push_back("plane " + std::to_string(p) + " " + std::to_string(t)); }
    static void attach(int p, int en) { log().push_back("attach " + std::to_string(p) + " " + std::to_string(en)); }
    static void weapon(int p, int en) { log().push_back("weapon " + std::to_string(p) + " " + std::to_string(en)); }
  };
  plane_preview_steps_struct s;
  s.plot_plane_3D = rec::plane, s.attach_weapon = rec::attach, s.plot_weapon = rec::weapon;
  PREVIEW_set_steps(s);
  for (const int filled : {0, 2, ACF_WATTS}) {
    SCOPED_TRACE(filled);
    for (int en = 0; en < ACF_WATTS; ++en) veh[0].wpn[static_cast<size_t>(en)].type = en < filled ? 5 : 0;
    rec::log().clear();
    screen();
    plot_plane_2D(300.0f, 200.0f, 700.0f, 400.0f, 0);
    std::vector<std::string> want = {"plane 0 1"};
    for (int en = 0; en < filled; ++en) {
      want.push_back("attach 0 " + std::to_string(en));
      want.push_back("weapon 0 " + std::to_string(en));
    }
    EXPECT_EQ(rec::log(), want);
  }
}

TEST_F(AircraftPreviewGl, EditorPreviewMovesAndKeepsTheDocumentsGear) {
  app_program = PROG_HULLCRAFT;
  int move = 1, wire = 0, lit = 0;
  draw_settings_struct d;
  d.move_cons = &move, d.draw_wire = &wire, d.lite_tex = &lit;
  DRAW_bind_settings(d);
  veh[0].gear_retract = 1;
  for (veh_gear_struct& g : veh[0].gear) g.dep_rat = 0.7f;
  mnw.prd_UI = 1.0f;
  mnw.real_time = 10.0f;
  const float dir = veh[0].engn[0].prop_dir;
  screen();
  plot_plane_2D(300.0f, 200.0f, 700.0f, 400.0f, 0);
  const float a1 = flt[0].engn[0].prop_ang_deg, w1 = flt[0].gear[0].tire_rot_deg;
  mnw.real_time = 11.0f;
  screen();
  plot_plane_2D(300.0f, 200.0f, 700.0f, 400.0f, 0);
  // A second later the propeller has turned 90 degrees against its sense, the wheels 90 back.
  EXPECT_NEAR(std::fmod(a1 - flt[0].engn[0].prop_ang_deg - 90.0f * dir + 720.0f, 360.0f), 0.0f,
              1e-3f);
  EXPECT_NEAR(std::fmod(w1 - flt[0].gear[0].tire_rot_deg + 720.0f, 360.0f), 90.0f, 1e-3f);
  EXPECT_NEAR(flt[0].FC_roll, std::sin(1.2f * 11.0f), 1e-5f);
  for (const veh_gear_struct& g : veh[0].gear) EXPECT_EQ(g.dep_rat, 0.7f);
  // With the wire switch the airframe is drawn as lines and so are the weapons; filled again
  // afterwards.
  struct wire_rec {
    static std::vector<std::string>& log() {
      static std::vector<std::string> l;
      return l;
    }
    static std::string mode() {
      GLint m[2] = {0, 0};
      glGetIntegerv(GL_POLYGON_MODE, m);
      return m[0] == GL_LINE && m[1] == GL_LINE ? "lines" : m[0] == GL_FILL ? "filled" : "other";
    }
    static void plane(int p, int t) {
      log().push_back("plane " + std::to_string(t));
      plot_plane_3D(p, t);
    }
    static void weapon(int, int en) { log().push_back("weapon " + std::to_string(en) + " " + mode()); }
  };
  plane_preview_steps_struct s;
  s.plot_plane_3D = wire_rec::plane, s.attach_weapon = attach_weapon, s.plot_weapon = wire_rec::weapon;
  PREVIEW_set_steps(s);
  veh[0].wpn[2].type = 5;
  wire = 1;
  screen();
  plot_plane_2D(300.0f, 200.0f, 700.0f, 400.0f, 0);
  EXPECT_EQ(wire_rec::log(), (std::vector<std::string>{"plane 3", "weapon 2 lines"}));
  EXPECT_EQ(wire_rec::mode(), "filled");
  EXPECT_GT(drawn_in(read(), 300, 200, 700, 400), 100);
}

}  // namespace
