// The airports pass on a real GL context: a small airport made in code (a marked runway, lights
// beside it) seen from 100 m straight above. Runway texels where the marking walk puts them, the
// list replayed to the same pixels, lights by day and night as points and sprites, and the map
// and highway-in-the-sky passes.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "core/atmosphere_struct.h"
#include "core/con_struct.h"
#include "core/hl_types.h"
#include "core/mnw_struct.h"
#include "core/obj_model_struct.h"
#include "core/ren_struct.h"
#include "core/skyc.h"
#include "core/zoom.h"
#include "scenery/draw/airport_pavement.h"
#include "scenery/draw/airports_draw.h"
#include "scenery/draw/draw_settings.h"
#include "scenery/draw/terrain_hooks.h"
#include "shell/ogl_color.h"
#include "shell/tman.h"
#include "shell/xcam.h"
#include "tests/support/airport_scene.h"
#include "tests/support/gl/shell_gl_fixture.h"
#include "tests/support/obj/obj_gl_recorder.h"

namespace airports_gl_test {

constexpr int kW = 1024, kH = 768;
constexpr int kPavement = 107, kThreshold = 9, kSkids = 127, kBlank = 1843;
constexpr int kEdgeColour = 30;  // palette entry of the test's edge light

// Which local airports the highway-in-the-sky display asks for.
int g_hits_airport = -1;

class AirportsGl : public gl_shell_test_class {
 protected:
  void SetUp() override {
    gl_shell_test_class::SetUp();
    saved_ren_ = ren;
    saved_mnw_ = mnw;
    saved_atm_ = atm;
    saved_env_ = env;
    saved_con_ = con;
    saved_cam_ = xcam;
    saved_zoom_ = zoom.Pact_zoom;
    saved_sky_ = {skyc.lite_rat_on_priv, static_cast<float>(skyc.runway_lites_on_priv)};
    std::memcpy(saved_palette_, col_rgb, sizeof col_rgb);
    saved_manual_ = {r_manual_lighting, g_manual_lighting, b_manual_lighting};
    saved_models_ = vec_mod;
    vec_mod.clear();
    APT_PASS_reset();
    APT_DRAW_reset();

    OGL_set_fixed_colors();
    col_rgb[kEdgeColour][0] = 0, col_rgb[kEdgeColour][1] = 1, col_rgb[kEdgeColour][2] = 0;
    r_manual_lighting = g_manual_lighting = b_manual_lighting = 1;
    env.planet = 0, env.lat_sou = 34, env.lon_wes = -118;
    con.sl_T_cel = 15, atm.rain_set = 0;
    con.fttomtrs = 0.3048f;
    mnw.totl_time = 0, mnw.puff2 = 1;
    ren.plot_lan_litemap = 0, ren.shadow_final_tex = 0;
    ren.night_vision_on = 0, ren.current_alpha = 1, ren.apt_lite_rat = 1;
    ren.view_xyz[0] = 0, ren.view_xyz[1] = 100, ren.view_xyz[2] = 0;
    ren.view_ele_agl = 0, ren.final_psi = 0, ren.final_the = -90;
    ren.M_bouy = ren.M_beacon1 = ren.M_beacon2 = ren.M_beacon3 = -1;
    ren.M_windsock_pole = ren.M_windsock_sock = -1;
    for (int& m : ren.M_dis_remaining) m = -1;
    for (auto& row : ren.M_taxi_sign) std::fill(std::begin(row), std::end(row), -1);
    skyc.lite_rat_on_priv = 0;  // sign lights off
    skyc.runway_lites_on_priv = 0;
    zoom.Pact_zoom = 1;
    draw_settings_struct settings{};
    settings.draw_texlites = &texlites_;
    DRAW_bind_settings(settings);
    terrain_hooks_struct h;
    h.hits_in_region = [](int apt_lcl) { return apt_lcl == g_hits_airport ? 1 : 0; };
    TERRAIN_set_hooks(h);

    // Pavement: dark grey with a white centre line in the middle columns and a blue stripe
    // along its left edge (s near 0); threshold red.
    std::vector<unsigned char> pave(8 * 8 * 4);
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 8; ++x) {
        unsigned char* t = &pave[(y * 8 + x) * 4];
        const unsigned char v = x == 3 || x == 4 ? 255 : 60;
        t[0] = t[1] = t[2] = v;
        if (x == 0) t[0] = t[1] = 0, t[2] = 255;
        t[3] = 255;
      }
    upload(kPavement, 8, pave);
    upload(kThreshold, 1, {255, 0, 0, 255});
    upload(kSkids, 1, {255, 255, 255, 255});
    upload(kBlank, 1, {255, 255, 255, 255});
    upload(318, 1, {255, 255, 255, 255});

    // The runway north-bound along x 0 from z 70 to -70, 40 m wide: threshold, three pavement
    // segments, threshold. Lights west of it over the bare ground.
    apt_test_rwy_struct r;
    r.num = "36";
    r.x0 = 0, r.z0 = 70, r.x1 = 0, r.z1 = -70, r.width = 40;
    r.tex = {kThreshold, kPavement, kPavement, kPavement, kThreshold, kThreshold};
    r.lights = {{77, {-60, 0, 30}},           // glide-slope unit, 2.6 degrees
                {kEdgeColour, {-60, 0, 0}},   // edge light
                {86, {-60, 0, -30}}};         // flasher
    APT_TEST_airport({r});
    scn.apt_is_vis[0] = 1;
    lists_ = glGenLists(5);
    ren.DL_apt_shoulder[0] = static_cast<int>(lists_);
    ren.DL_apt_taxiways[0] = static_cast<int>(lists_ + 1);
    ren.DL_apt_runways[0] = static_cast<int>(lists_ + 2);
    ren.DL_apt_snow[0] = static_cast<int>(lists_ + 3);
    ren.DL_apt_signs[0] = static_cast<int>(lists_ + 4);

    xcam = xcam_class();
    xcam.SetupFrustum(-1, 1, -0.75, 0.75, 1, 5000);
    xcam.Identity();
    xcam.Rotate(90, 1, 0, 0);
    xcam.Translate(0, -100, 0);
    glViewport(0, 0, kW, kH);
    glFogf(GL_FOG_START, 1e6f);
    glFogf(GL_FOG_END, 2e6f);
    const float ambient[4] = {1, 1, 1, 1};
    glLightModelfv(GL_LIGHT_MODEL_AMBIENT, ambient);
  }

  void TearDown() override {
    glDeleteLists(lists_, 5);
    for (GLuint t : textures_) glDeleteTextures(1, &t);
    APT_PASS_reset();
    APT_DRAW_reset();
    TERRAIN_reset_hooks();
    DRAW_reset_settings();
    g_hits_airport = -1;
    const float model_ambient[4] = {0.2f, 0.2f, 0.2f, 1.0f};
    glLightModelfv(GL_LIGHT_MODEL_AMBIENT, model_ambient);
    glFogf(GL_FOG_START, 0.0f);
    glFogf(GL_FOG_END, 1.0f);
    glPointSize(1);
    tman.reset_bind();
    vec_mod = saved_models_;
    ren = saved_ren_;
    mnw = saved_mnw_;
    atm = saved_atm_;
    env = saved_env_;
    con = saved_con_;
    xcam = saved_cam_;
    zoom.Pact_zoom = saved_zoom_;
    skyc.lite_rat_on_priv = saved_sky_[0];
    skyc.runway_lites_on_priv = static_cast<int>(saved_sky_[1]);
    std::memcpy(col_rgb, saved_palette_, sizeof col_rgb);
    r_manual_lighting = saved_manual_[0];
    g_manual_lighting = saved_manual_[1];
    b_manual_lighting = saved_manual_[2];
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    gl_shell_test_class::TearDown();
  }

  void upload(int ref, int n, const std::vector<unsigned char>& texels) {
    GL_TEST_upload_ref(ref, n, n, texels);
    textures_.push_back(static_cast<GLuint>(ref));
  }

  static int px(float x) { return static_cast<int>(kW / 2 + x / 100.0f * kW / 2); }
  static int py(float z) { return static_cast<int>(kH / 2 - z / 75.0f * kH / 2); }
  static std::array<unsigned char, 4> ground(float x, float z) {
    return GL_TEST_read_pixel(px(x), py(z));
  }
  // The brightest red, green and blue within 4 pixels of (x, z).
  static std::array<int, 3> near_max(float x, float z) {
    std::array<int, 3> m = {0, 0, 0};
    for (int dy = -4; dy <= 4; ++dy)
      for (int dx = -4; dx <= 4; ++dx) {
        const auto p = GL_TEST_read_pixel(px(x) + dx, py(z) + dy);
        for (int c = 0; c < 3; ++c) m[c] = std::max(m[c], static_cast<int>(p[c]));
      }
    return m;
  }

  void draw(int is_map, int is_hits) {
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glMatrixMode(GL_PROJECTION);
    glLoadMatrixd(xcam.mPerspective);
    glMatrixMode(GL_MODELVIEW);
    glLoadMatrixd(xcam.mModelView);
    plot_airports(is_map, is_hits);
  }

  int texlites_ = 0;
  GLuint lists_ = 0;
  std::vector<GLuint> textures_;
  ren_struct saved_ren_;
  mnw_struct saved_mnw_;
  atm_struct saved_atm_;
  env_struct saved_env_;
  con_struct saved_con_;
  xcam_class saved_cam_;
  float saved_zoom_ = 1;
  std::array<float, 2> saved_sky_{};
  float saved_palette_[94][3];
  std::array<float, 3> saved_manual_{};
  std::vector<vec_mod_struct> saved_models_;
  apt_test_scene_guard_class scene_;
};

TEST_F(AirportsGl, RunwayMarkingsBuiltThenReplayed) {
  struct probe {
    const char* name;
    float x, z;
  };
  // Segments: z 70..42 threshold, 42..-42 pavement, -42..-70 threshold (6 sections, 28 m apart).
  const probe probes[] = {{"centre line", 0.5f, 0},       {"pavement", 12, 0},
                          {"centre line far", 0.5f, -30}, {"threshold near", 0, 56},
                          {"threshold far", 10, -56},     {"beside the runway", 35, 0},
                          {"left edge (west)", -17, 20},  {"right edge (east)", 17, 20}};
  std::array<unsigned char, 4> first[8];
  for (int frame = 0; frame < 2; ++frame) {
    SCOPED_TRACE(frame == 0 ? "building the lists" : "replaying them");
    draw(0, 0);
    GL_TEST_expect_no_error();
    for (int i = 0; i < 8; ++i) {
      const auto p = ground(probes[i].x, probes[i].z);
      if (frame == 0)
        first[i] = p;
      else
        for (int c = 0; c < 3; ++c) EXPECT_NEAR(p[c], first[i][c], 2) << probes[i].name;
    }
  }
  EXPECT_GT(first[0][0], 240);
  EXPECT_GT(first[0][2], 240);
  EXPECT_NEAR(first[1][0], 60, 4);
  EXPECT_NEAR(first[1][2], 60, 4);
  EXPECT_GT(first[2][1], 240);
  for (int i : {3, 4}) {
    EXPECT_GT(first[i][0], 240) << probes[i].name;
    EXPECT_LT(first[i][1], 10) << probes[i].name;
  }
  EXPECT_LT(first[5][0] + first[5][1] + first[5][2], 10);
  // Edge 0 (s 0) is the left edge seen from end 0: west on a north-bound runway.
  EXPECT_GT(first[6][2], 240);
  EXPECT_LT(first[6][0], 10);
  EXPECT_NEAR(first[7][2], 60, 4);
  // The pass leaves polygon offset off and depth writes off.
  EXPECT_FALSE(glIsEnabled(GL_POLYGON_OFFSET_FILL));
  GLboolean depth_write = GL_TRUE;
  glGetBooleanv(GL_DEPTH_WRITEMASK, &depth_write);
  EXPECT_EQ(depth_write, GL_FALSE);
}

TEST_F(AirportsGl, LightsByDayAndByNight) {
  struct light_case {
    const char* name;
    int lights_on;
    float viewer_y;  // the viewer's height for the glide-slope angle (the camera stays put)
    bool edge, flasher;
    int gs_green;    // glide-slope unit: > 0 white, 0 red
  };
  const light_case cases[] = {
      {"day, above the slope", 0, 100, false, false, 1},
      {"day, below the slope", 0, 0.5f, false, false, 0},
      {"night", 1, 100, true, true, 1},
  };
  for (const light_case& c : cases) {
    SCOPED_TRACE(c.name);
    skyc.runway_lites_on_priv = c.lights_on;
    ren.view_xyz[1] = c.viewer_y;
    draw(0, 0);
    GL_TEST_expect_no_error();
    const auto gs = near_max(-60, 30);
    EXPECT_GT(gs[0], 60) << "glide-slope unit";
    if (c.gs_green)
      EXPECT_GT(gs[1], 60);
    else
      EXPECT_LT(gs[1], 10);
    const auto edge = near_max(-60, 0);
    if (c.edge)
      EXPECT_GT(edge[1], 60);
    else
      EXPECT_LT(edge[1], 10);
    const auto flash = near_max(-60, -30);
    EXPECT_EQ(flash[2] > 60, c.flasher);
  }
}

TEST_F(AirportsGl, LightsArePointsOrSprites) {
  skyc.runway_lites_on_priv = 1;
  {
    obj_gl_recorder_class gl;
    draw(0, 0);
    // Points: one block broken at each size change, in the runway's list order (2, 1, 6),
    // and the size back to 1 after.
    std::vector<double> sizes;
    for (const obj_gl_call_struct& c : gl.of("point_size")) sizes.push_back(c.args[0]);
    EXPECT_EQ(sizes, (std::vector<double>{2, 1, 6, 1}));
    EXPECT_EQ(gl.faults(), "");
  }
  APT_PASS_reset();  // the recorder built no list
  EXPECT_FLOAT_EQ([] {
    GLfloat s = 0;
    glGetFloatv(GL_POINT_SIZE, &s);
    return s;
  }(), 1.0f);
  texlites_ = 1;
  {
    obj_gl_recorder_class gl;
    draw(0, 0);
    EXPECT_EQ(gl.count("point_size"), 0u);
    size_t sprites = 0;
    for (const obj_gl_call_struct& c : gl.of("bind_ref")) sprites += c.args[0] == 318;
    EXPECT_EQ(sprites, 1u);
    // Each light a quad facing the camera and, all three being of the glowing kind within
    // 387 m, a ground glow.
    size_t quads = 0;
    for (const obj_gl_call_struct& c : gl.of("begin")) quads += c.args[0] == GL_QUADS;
    EXPECT_EQ(quads, 6u);
    EXPECT_EQ(gl.faults(), "");
  }
  APT_PASS_reset();
  // Drawn for real, a sprite shows at its light.
  draw(0, 0);
  EXPECT_GT(near_max(-60, 0)[1], 60);
  GL_TEST_expect_no_error();
}

TEST_F(AirportsGl, MapAndHighwayPasses) {
  skyc.runway_lites_on_priv = 1;
  scn.apt_is_vis[0] = 0;
  // The map draws the airport though it is not in view, and no light.
  {
    obj_gl_recorder_class gl;
    draw(1, 0);
    EXPECT_EQ(gl.count("point_size"), 0u);
    EXPECT_EQ(gl.count("translate"), 0u);
  }
  APT_PASS_reset();
  draw(1, 0);
  EXPECT_GT(ground(0.5f, 0)[0], 240);
  EXPECT_LT(near_max(-60, 0)[1], 10);
  // The highway in the sky: only the airports its display asks for.
  struct hits_case {
    int asked;
    bool drawn;
  };
  for (const hits_case& c : {hits_case{0, true}, hits_case{5, false}}) {
    SCOPED_TRACE(c.asked);
    g_hits_airport = c.asked;
    draw(0, 1);
    EXPECT_EQ(ground(0.5f, 0)[0] > 240, c.drawn);
    EXPECT_LT(near_max(-60, 0)[1], 10);
  }
  GL_TEST_expect_no_error();
}

TEST_F(AirportsGl, OddAirportsDrawWithoutErrors) {
  struct odd_case {
    const char* name;
    void (*make)();
    bool lights;  // the edge light still shows
  };
  const odd_case cases[] = {
      {"single cross-section",
       [] { vec_rwy_geo[0].vec_rwy_pol.resize(1); }, true},
      {"empty strip", [] { vec_rwy_geo[0].vec_rwy_pol.clear(); }, true},
      {"geometry index past the list", [] { vec_apt[0].rwy[0].geo_ind = 77; }, false},
      {"no runway", [] { vec_apt[0].rwy.clear(); }, false},
      {"lights not finite",
       [] {
         for (vec_apt_lit_struct& l : vec_rwy_geo[0].vec_apt_lit) l.xyz[1] = NAN;
       },
       false},
      {"light direction naming no end",
       [] {
         for (vec_apt_lit_struct& l : vec_rwy_geo[0].vec_apt_lit) l.color += 3000;
       },
       false},
      {"world index past the list", [] { apt_lcl_to_wrl[0] = 4000; }, false},
      {"more local airports than the arrays hold", [] { apt_lcl_max = 5000; }, true},
      {"bare airport type", [] { vec_apt[0].apt_type = APT_TYPE_BARE; }, false},
  };
  skyc.runway_lites_on_priv = 1;
  for (const odd_case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<vec_apt_struct> apts = vec_apt;
    const std::vector<vec_rwy_geo_struct> geo = vec_rwy_geo;
    const int lcl_max = apt_lcl_max, wrl = apt_lcl_to_wrl[0];
    c.make();
    APT_PASS_reset();
    {
      obj_gl_recorder_class gl;
      draw(0, 0);
      EXPECT_EQ(gl.faults(), "");
    }
    APT_PASS_reset();
    draw(0, 0);
    GL_TEST_expect_no_error();
    EXPECT_EQ(near_max(-60, 0)[1] > 60, c.lights);
    vec_apt = apts;
    vec_rwy_geo = geo;
    apt_lcl_max = lcl_max;
    apt_lcl_to_wrl[0] = wrl;
  }
}

}  // namespace airports_gl_test
