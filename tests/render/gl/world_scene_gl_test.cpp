// The world pass under GL: the order of its drawing phases and of the services it calls, the sky
// strips as they come out on the screen, the panel copy into the 3-D cockpit's texture and what a
// frame leaves of the last one.
#include "render/world_scene.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include "core/program.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "core/acf_struct.h"
#include "core/atmosphere_struct.h"
#include "core/con_struct.h"
#include "core/flt_struct.h"
#include "core/hl_types.h"
#include "core/mnw_struct.h"
#include "core/ren_struct.h"
#include "core/skyc.h"
#include "core/zoom.h"
#include "render/render_hooks.h"
#include "render/star.h"
#include "scenery/draw/airports_draw.h"
#include "scenery/draw/terrain_draw.h"
#include "shell/ogl_color.h"
#include "shell/ogl_draw.h"
#include "shell/tex_scale.h"
#include "shell/tman.h"
#include "tests/render/gl/world_gl_fixture.h"
#include "tests/support/call_record.h"
#include "tests/support/gl_fixture.h"
#include "tests/support/sound_recorder.h"

namespace {

constexpr int kSkyRef = 348, kPanelCopyRef = 341;
constexpr int kSkyCols = 64, kSkyBands = 16;
constexpr int kPanelFill = 61;  // a palette entry the test panel fills the screen with

// What the test's hooks answer and saw.
struct hook_log_struct {
  int zero_phase = -1;  // the phase that answers 0
  float lighting_in_panel[3] = {-1, -1, -1};
  float lighting_at_world[3] = {-1, -1, -1};
  bool fill_in_panel = false;
  bool enter_camera = false;  // the panel asks for the world's camera
  int camera_answer = -1;     // what it answered (0 or 1)
  double clip[4] = {0, 0, 0, 0};  // the camera's probe point in clip coordinates
  double probe[3] = {0, 0, 0};    // world point the panel projects through it
  int skip_back_once = 0;  // answer 0 to the panel background's phase once
  int scissor_at_terrain[5] = {0, 0, 0, 0, 0};  // enabled, then the box, when the terrain starts
};

hook_log_struct g_log;

// Projects g_log.probe through the matrices GL holds now.
void project_probe() {
  double p[16], m[16];
  glGetDoublev(GL_PROJECTION_MATRIX, p);
  glGetDoublev(GL_MODELVIEW_MATRIX, m);
  const double w[4] = {g_log.probe[0], g_log.probe[1], g_log.probe[2], 1.0};
  double e[4];
  for (int r = 0; r < 4; ++r)
    e[r] = m[r] * w[0] + m[4 + r] * w[1] + m[8 + r] * w[2] + m[12 + r] * w[3];
  for (int r = 0; r < 4; ++r)
    g_log.clip[r] = p[r] * e[0] + p[4 + r] * e[1] + p[8 + r] * e[2] + p[12 + r] * e[3];
}

int recording_phase(int phase) {
  STANDIN_note("phase", {double(phase)});
  if (phase == WORLD_PHASE_WORLD) {
    g_log.lighting_at_world[0] = r_manual_lighting;
    g_log.lighting_at_world[1] = g_manual_lighting;
    g_log.lighting_at_world[2] = b_manual_lighting;
  }
  if (phase == WORLD_PHASE_TERRAIN) {
    g_log.scissor_at_terrain[0] = glIsEnabled(GL_SCISSOR_TEST) ? 1 : 0;
    glGetIntegerv(GL_SCISSOR_BOX, &g_log.scissor_at_terrain[1]);
  }
  if (phase == WORLD_PHASE_PANEL_BACK && g_log.skip_back_once) {
    g_log.skip_back_once = 0;
    return 0;
  }
  return phase == g_log.zero_phase ? 0 : 1;
}

// The terrain pass shows through its airports, with the pass's two flags; they are then drawn.
void recording_airports(int is_map, int is_hits) {
  STANDIN_note("plot_airports", {double(is_map), double(is_hits)});
  plot_airports(is_map, is_hits);
}

void recording_panel() {
  STANDIN_note("update_panel");
  g_log.lighting_in_panel[0] = r_manual_lighting;
  g_log.lighting_in_panel[1] = g_manual_lighting;
  g_log.lighting_in_panel[2] = b_manual_lighting;
  if (g_log.fill_in_panel) OGL_fill_screen(kPanelFill);
  if (g_log.enter_camera) {
    g_log.camera_answer = WORLD_enter_scene_camera() ? 1 : 0;
    if (g_log.camera_answer) project_probe();
  }
}

class WorldPassGL : public world_gl_test_class {
 protected:
  void SetUp() override {
    world_gl_test_class::SetUp();
    // These cases set the camera's results (eye, angles, frustum) themselves; the camera runs
    // only in the simulator, so the pass is run as another program's would be.
    saved_program_ = app_program;
    app_program = PROG_METEODESK;
    // Each case sets the sky's results itself.
    world_frame_steps_struct steps;
    steps.per_dome = WORLD_scene_per_dome;
    steps.conditions = [] {};
    WORLD_set_frame_steps(steps);
    terrain_pass_steps_struct terrain;
    terrain.plot_airports = recording_airports;
    TERRAIN_set_pass_steps(terrain);

    g_log = hook_log_struct();
    render_hooks_struct h;
    h.drawing_hook = recording_phase;
    h.update_panel = recording_panel;
    RENDER_set_hooks(h);

    // A level camera looking north from the ground at noon, with a 60-degree view over the whole
    // window, the sun's column in the middle of the sky texture, the lower strip pure blue.
    ren.FOV = 60.0f;
    ren.final_phi = ren.final_the = ren.final_psi = 0.0f;
    ren.cos_final_psi = 1.0f;
    ren.sin_final_psi = 0.0f;
    ren.view_xyz[0] = ren.view_xyz[1] = ren.view_xyz[2] = 0.0f;
    ren.view_ele_msl = 0.0f;
    ren.view_type_act = 1519;
    ren.wpn_to_track = -1;
    ren.current_alpha = 1.0f;
    ren.night_vision_on = 0;
    ren.stars_are_vis = 0;
    ren.elum_renders = 0;
    ren.trans_panel = 0;
    for (int& v : ren.view_bmp_avail) v = 0;
    ren.pan_brt = 0.75f;
    con.planet_rad = 6378145.0f;
    skyc.far_dis = 10000.0f;
    skyc.near_dis = 1.0f;
    skyc.del_psi_from_sun = 0.0f;
    skyc.sig_rat_bot = 1.0f;
    skyc.fog_col[0] = 0.0f;
    skyc.fog_col[1] = 0.0f;
    skyc.fog_col[2] = 1.0f;
    skyc.lgt_the_sun_mon_any[0] = skyc.lgt_the_sun_mon_any[2] = 60.0f;
    skyc.cockpit_lites_on_priv = 0;
    const float half = std::tan(30.0f * 3.14159265f / 180.0f);
    whole_window_view(half, half * 0.75f);
    veh[0].cockpit_M_inn = veh[0].cockpit_M_out = -1;
    // Hail on a moving aircraft over a period longer than any draw's share: the windshield adds
    // a splat, with its sound, every time it is drawn (a new flight's first cycle clears them).
    atm.hail_rat_acf = 1.0f;
    flt[0].ind_v_kts[0] = flt[0].ind_v_kts[1] = 100.0f;
    mnw.prd_FM = 2.0f;
    mnw.first_miss_cycle = 1;
    OGL_set_fixed_colors();
    OGL_assigncolor(kPanelFill, 1.0f, 0.5f, 0.0f);
    STANDIN_record(true);
  }
  void TearDown() override {
    TERRAIN_reset_pass_steps();
    WORLD_reset_frame_steps();
    app_program = saved_program_;
    STANDIN_reset();
    world_gl_test_class::TearDown();
  }

  // The forward view with the aircraft's 3-D cockpit object drawn (the head is turned).
  static void cockpit_object_view() {
    ren.view_type_act = 1500;
    ren.cockpit_psi = 10.0f;
    veh[0].cockpit_M_inn = veh[0].cockpit_M_out = 5;
    for (int c = 0; c < 3; ++c) veh[0].plot_OBJ7_cock[c] = 1;
    veh[0].plot_OBJ7_cock_exact_fwd = 0;
  }

  // The calls of interest in their order: phases as numbers, the services by name.
  static std::vector<std::string> sequence() {
    std::vector<std::string> out;
    for (const standin_call_struct& c : STANDIN_calls()) {
      // The scenery pass shows through its first drawing phase (8); its second (9) follows it.
      if (c.name == "phase" && c.args[0] == 8.0)
        out.push_back("scenery");
      else if (c.name == "phase" && c.args[0] == 9.0)
        continue;
      // The overlay shows through the phase before its interface elements (19); the one after
      // them (20) follows it.
      else if (c.name == "phase" && c.args[0] == 19.0)
        out.push_back("overlay");
      else if (c.name == "phase" && c.args[0] == 20.0)
        continue;
      else if (c.name == "phase")
        out.push_back(std::to_string(static_cast<int>(c.args[0])));
      // The terrain pass shows through its airports, noted with the pass's two flags.
      else if (c.name == "plot_airports")
        out.push_back("terrain(" + std::to_string(static_cast<int>(c.args[0])) + "," +
                      std::to_string(static_cast<int>(c.args[1])) + ")");
      // The windshield shows through the hail impact the setting below makes in every call.
      else if (c.name == "SOUND_set" && c.args[0] == 45.0)
        out.push_back("windshield");
      else if (c.name == "update_panel")
        out.push_back("panel");
    }
    return out;
  }

  // The sky texture: band b of 16 has red 16 b + 8 and full green, no blue, in every column.
  static void make_sky_texture() {
    scratch_dx = kSkyCols;
    scratch_dy = kSkyBands;
    for (int y = 0; y < kSkyBands; ++y)
      for (int x = 0; x < kSkyCols; ++x) {
        unsigned char* p = &scratch_array[(y * kSkyCols + x) * 4];
        p[0] = static_cast<unsigned char>(16 * y + 8);
        p[1] = 255;
        p[2] = 0;
        p[3] = 255;
      }
    ASSERT_EQ(tman.load_texture(1, LOAD_TEXTURE, kSkyRef, FILTER_RGBA, "scratch_array"), kSkyRef);
    glBindTexture(GL_TEXTURE_2D, kSkyRef);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    tman.reset_bind();
  }

  // The sky band a pixel shows through the lower strip's blue fade, or -1 where the fade leaves
  // too little of the sky to tell.
  static float band_at(int x, int y) {
    const auto p = GL_TEST_read_pixel(x, y);
    if (p[1] < 24) return -1.0f;
    return static_cast<float>(p[0]) / static_cast<float>(p[1]) * 16.0f - 0.5f;
  }

  std::vector<unsigned char> read_screen() {
    std::vector<unsigned char> px(1024 * 768 * 4);
    glReadPixels(0, 0, 1024, 768, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
    return px;
  }

  int saved_program_ = 0;
};

using seq = std::vector<std::string>;

TEST_F(WorldPassGL, PhaseOrderOfOnePass) {
  struct row_struct {
    const char* what;
    void (*view)();
    int zero_phase;
    seq want;
  };
  const row_struct rows[] = {
      {"3-D cockpit showing the panel", cockpit_object_view, -1,
       {"14", "15", "16", "panel", "17", "1", "2", "terrain(0,0)", "3", "scenery", "12",
        "13", "windshield", "18"}},
      {"forward view, flat panel", [] { ren.view_type_act = 1500; }, -1,
       {"1", "2", "terrain(0,0)", "3", "scenery", "12", "13", "windshield", "14", "15",
        "16", "panel", "17", "18"}},
      {"side view, background only", [] { ren.view_type_act = 1506; }, -1,
       {"1", "2", "terrain(0,0)", "3", "scenery", "12", "13", "windshield", "14", "15",
        "18"}},
      {"outside view", [] { ren.view_type_act = 1519; }, -1,
       {"1", "2", "terrain(0,0)", "3", "scenery", "12"}},
      {"phase 1 skips the world", [] { ren.view_type_act = 1500; }, 1,
       {"1", "12", "13", "windshield", "14", "15", "16", "panel", "17", "18"}},
      {"phase 13 skips windshield and panel", [] { ren.view_type_act = 1500; }, 13,
       {"1", "2", "terrain(0,0)", "3", "scenery", "12", "13", "18"}},
      {"phase 2 skips the terrain", [] { ren.view_type_act = 1519; }, 2,
       {"1", "2", "3", "scenery", "12"}},
      {"phase 16 skips the panel", [] { ren.view_type_act = 1500; }, 16,
       {"1", "2", "terrain(0,0)", "3", "scenery", "12", "13", "windshield", "14", "15",
        "16", "17", "18"}},
      {"a tracked weapon counts as outside",
       [] {
         ren.view_type_act = 1500;
         ren.wpn_to_track = 2;
       },
       -1, {"1", "2", "terrain(0,0)", "3", "scenery", "12"}},
  };
  for (const row_struct& row : rows) {
    SCOPED_TRACE(row.what);
    STANDIN_record(true);
    ren.wpn_to_track = -1;
    ren.cockpit_psi = 0.0f;
    veh[0].cockpit_M_inn = veh[0].cockpit_M_out = -1;
    row.view();
    g_log.zero_phase = row.zero_phase;
    WORLD_scene_per_dome();
    EXPECT_EQ(sequence(), row.want);
    GL_TEST_expect_no_error();
  }
}

// Every pass of a frame runs the whole pass; the overlay comes once after the last.
TEST_F(WorldPassGL, FrameOfThreePassesThenTheOverlay) {
  ren.view_type_act = 1519;
  ren.elum_renders = 3;
  WORLD_scene_all_cases();
  const seq one = {"1", "2", "terrain(0,0)", "3", "scenery", "12"};
  seq want;
  for (int p = 0; p < 3; ++p) want.insert(want.end(), one.begin(), one.end());
  want.push_back("overlay");
  EXPECT_EQ(sequence(), want);
  EXPECT_FLOAT_EQ(ren.glare_rat, 0.0f);
}

// The pass clears no surface findings: a deck flag raised before four passes is still up.
TEST_F(WorldPassGL, PassesLeaveTheSurfaceFindings) {
  env.over_carr = 1;
  env.over_frig = 1;
  env.surf_tex = 107;
  env.over_obs_this = 1;
  ren.elum_renders = 4;
  STANDIN_record(false);
  WORLD_scene_all_cases();
  EXPECT_EQ(env.over_carr, 1);
  EXPECT_EQ(env.over_frig, 1);
  EXPECT_EQ(env.surf_tex, 107);
  EXPECT_EQ(env.over_obs_this, 1);
}

TEST_F(WorldPassGL, PanelPrepassRaisesTheLightingOnlyForThePanel) {
  cockpit_object_view();
  skyc.cockpit_lites_on_priv = 1;
  ren.pan_brt = 0.5f;
  r_manual_lighting = g_manual_lighting = b_manual_lighting = 0.05f;
  WORLD_scene_per_dome();
  EXPECT_FLOAT_EQ(g_log.lighting_in_panel[0], 0.4f);
  EXPECT_FLOAT_EQ(g_log.lighting_in_panel[1], 0.1f);
  EXPECT_FLOAT_EQ(g_log.lighting_in_panel[2], 0.1f);
  for (int k = 0; k < 3; ++k) EXPECT_FLOAT_EQ(g_log.lighting_at_world[k], 0.05f) << k;
  // The cockpit step raises it again and keeps it; the frame then lifts it to 0.75.
  EXPECT_FLOAT_EQ(r_manual_lighting, 0.4f);
  STANDIN_record(false);
  WORLD_scene_all_cases();
  EXPECT_GE(r_manual_lighting, 0.75f);
  EXPECT_GE(g_manual_lighting, 0.75f);
  EXPECT_GE(b_manual_lighting, 0.75f);
}

// A scrolled panel goes into the texture above its scroll, as much as fits, with no GL error.
TEST_F(WorldPassGL, PanelCopyIntoTheCockpitTexture) {
  scratch_dx = 1024;
  scratch_dy = 1024;
  std::memset(scratch_array, 0, 1024 * 1024 * 4);
  ASSERT_EQ(tman.load_texture(1, LOAD_TEXTURE, kPanelCopyRef, FILTER_RGBA,
                              "scratch_array-t_3D_cockpit_rgb"),
            kPanelCopyRef);
  cockpit_object_view();
  g_log.fill_in_panel = true;
  zoom.Pscroll_pix = 300.0f;
  mnw.x_res_now = 1024;
  mnw.y_res_now = 768;
  mnw.x_off = 0.0f;
  // The 2-D projection the frame before left (the overlay's, or the last pass's).
  OGL_viewport(OGL_PASS_2D, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1.0f);
  WORLD_scene_per_dome();
  GL_TEST_expect_no_error();

  std::vector<unsigned char> tex(1024 * 1024 * 4);
  glBindTexture(GL_TEXTURE_2D, kPanelCopyRef);
  glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, tex.data());
  tman.reset_bind();
  auto texel = [&](int x, int y) { return &tex[(static_cast<size_t>(y) * 1024 + x) * 4]; };
  // Rows 300 to 1023 hold the panel's orange; row 299 is as it was.
  for (int y : {300, 600, 1023}) {
    EXPECT_NEAR(texel(10, y)[0], 255, 2) << y;
    EXPECT_NEAR(texel(10, y)[1], 128, 2) << y;
    EXPECT_NEAR(texel(10, y)[2], 0, 2) << y;
    EXPECT_NEAR(texel(1023, y)[0], 255, 2) << y;
  }
  EXPECT_EQ(texel(10, 299)[0], 0);
}

// The panel may draw lines in the outside world under the camera the pass drew the world with:
// a point straight ahead of the eye comes out in the middle of the view, wherever the eye is.
// Drawn ahead of the world (the 3-D cockpit), or with the world skipped, there is no such camera.
TEST_F(WorldPassGL, PanelFindsTheWorldsCamera) {
  struct row_struct {
    const char* what;
    void (*view)();
    int zero_phase;
    int answer;
  };
  const row_struct rows[] = {
      {"flat panel after the world", [] { ren.view_type_act = 1500; }, -1, 1},
      {"panel ahead of the world", cockpit_object_view, -1, 0},
      {"world skipped", [] { ren.view_type_act = 1500; }, 1, 0},
  };
  for (const row_struct& row : rows) {
    SCOPED_TRACE(row.what);
    ren.cockpit_psi = 0.0f;
    veh[0].cockpit_M_inn = veh[0].cockpit_M_out = -1;
    row.view();
    g_log.zero_phase = row.zero_phase;
    g_log.enter_camera = true;
    g_log.camera_answer = -1;
    ren.view_xyz[0] = 500.0f;
    ren.view_xyz[1] = 30.0f;
    ren.view_xyz[2] = -200.0f;
    // Straight ahead (north, towards -z) and 1 km away.
    g_log.probe[0] = 500.0;
    g_log.probe[1] = 30.0;
    g_log.probe[2] = -1200.0;
    OGL_viewport(OGL_PASS_2D, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1.0f);
    WORLD_scene_per_dome();
    EXPECT_EQ(g_log.camera_answer, row.answer);
    if (row.answer == 1) {
      ASSERT_GT(g_log.clip[3], 0.0);
      EXPECT_NEAR(g_log.clip[0] / g_log.clip[3], 0.0, 1e-4);
      EXPECT_NEAR(g_log.clip[1] / g_log.clip[3], 0.0, 1e-4);
      EXPECT_LT(std::fabs(g_log.clip[2] / g_log.clip[3]), 1.0);
    }
    GL_TEST_expect_no_error();
  }
  g_log.enter_camera = false;
  ren.view_xyz[0] = ren.view_xyz[1] = ren.view_xyz[2] = 0.0f;
}

TEST_F(WorldPassGL, SkyStripsCoverTheViewByElevation) {
  make_sky_texture();
  STANDIN_record(false);
  WORLD_scene_per_dome();
  GL_TEST_expect_no_error();
  // Below the horizon: the lower strip's pure blue.
  for (int y : {10, 200, 370}) {
    const auto p = GL_TEST_read_pixel(512, y);
    EXPECT_NEAR(p[0], 0, 2) << y;
    EXPECT_NEAR(p[1], 0, 2) << y;
    EXPECT_NEAR(p[2], 255, 2) << y;
  }
  // Above it the sky shows through the fade: low bands near the horizon, higher ones near the
  // top, the same across the width (the texture's columns are all alike).
  const float low = band_at(512, 500), high = band_at(512, 760);
  ASSERT_GE(low, 0.0f);
  ASSERT_GE(high, 0.0f);
  EXPECT_LE(low, 4.0f);
  EXPECT_GE(high, 8.0f);
  EXPECT_GT(high - low, 4.0f);
  EXPECT_NEAR(band_at(20, 760), high, 1.0f);
  // The fade grows towards the top: less blue high up.
  EXPECT_GT(GL_TEST_read_pixel(512, 500)[2], GL_TEST_read_pixel(512, 760)[2] + 50);
}

// Under the rows the panel background covers with opaque texels the world is not drawn, since the
// background paints over them; the picture is the same. Only once a pass has drawn the background
// (a plug-in may skip it), and not where it is see-through or not drawn at all.
TEST_F(WorldPassGL, WorldLeavesOutWhatTheOpaquePanelCovers) {
  make_sky_texture();
  STANDIN_record(false);
  // A 1024-square background, its lowest 300 rows opaque, one texel of row 300 see-through.
  scratch_dx = 1024;
  scratch_dy = 1024;
  for (size_t i = 0; i < size_t(1024) * 1024; ++i) {
    unsigned char* t = scratch_array + i * 4;
    t[0] = 200;
    t[1] = 100;
    t[2] = 50;
    t[3] = i / 1024 < 300 ? 255 : 0;
  }
  scratch_array[(size_t(300) * 1024 + 7) * 4 + 3] = 255;
  ASSERT_EQ(tman.load_texture(1, LOAD_TEXTURE, TEX_REF_BACKGROUND, FILTER_RGBA,
                              "scratch_array-t_tex_back"),
            TEX_REF_BACKGROUND);
  EXPECT_EQ(tman.opaque_rows(TEX_REF_BACKGROUND), 300);
  mnw.x_res_now = 1024;
  mnw.y_res_now = 768;
  mnw.x_off = mnw.y_off = 0.0f;
  mnw.xy_scale = 1.0f;

  struct row_struct {
    const char* what;
    int view;
    int trans_panel;
    int skip_back;  // the pass before skipped the background
    int want;       // the scissor's bottom row, 0 for none
  };
  const row_struct rows[] = {
      {"forward view", 1500, 0, 0, 298},
      {"looking left: the background alone", 1506, 0, 0, 298},
      {"a see-through panel", 1500, 1, 0, 0},
      {"the background skipped the pass before", 1500, 0, 1, 0},
      {"outside view", 1519, 0, 0, 0},
  };
  for (const row_struct& row : rows) {
    SCOPED_TRACE(row.what);
    ren.view_type_act = row.view;
    ren.trans_panel = row.trans_panel;
    // The pass before: the forward view, its background skipped when the row says so.
    const int saved_view = ren.view_type_act;
    ren.view_type_act = 1500;
    g_log.skip_back_once = row.skip_back;
    WORLD_scene_per_dome();
    ren.view_type_act = saved_view;
    // Stale pixels the frame must cover everywhere.
    glClearColor(1, 0, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    WORLD_scene_per_dome();
    EXPECT_EQ(g_log.scissor_at_terrain[0], row.want > 0 ? 1 : 0);
    if (row.want > 0) EXPECT_EQ(g_log.scissor_at_terrain[2], row.want);
    EXPECT_FALSE(glIsEnabled(GL_SCISSOR_TEST));
    if (row.view != 1519) {
      // The background's colour below its opaque edge, the sky's blue above it.
      for (int y : {0, 150, 299}) {
        const auto p = GL_TEST_read_pixel(512, y);
        EXPECT_NEAR(p[0], 200 * (row.trans_panel ? 0.4 : 1.0), 60) << y;
        EXPECT_NE(p[0] == 255 && p[1] == 0 && p[2] == 255, true) << y;
      }
    }
    for (int y : {300, 310, 500, 767}) {
      const auto p = GL_TEST_read_pixel(512, y);
      EXPECT_FALSE(p[0] == 255 && p[1] == 0 && p[2] == 255) << y;
    }
    GL_TEST_expect_no_error();
  }
  ren.trans_panel = 0;
  glClearColor(0, 0, 0, 1);
  tman.unload_texture(TEX_REF_BACKGROUND);
}

// No clears: a frame over one of another view (and another colour and depth) comes out the same
// as over a black, far frame.
TEST_F(WorldPassGL, AFrameLeavesNoTraceOfTheLastOne) {
  make_sky_texture();
  STANDIN_record(false);
  glClearColor(0, 0, 0, 1);
  glClearDepth(1.0);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  WORLD_scene_per_dome();
  const std::vector<unsigned char> first = read_screen();

  // Another view, looking down and turned, over a magenta, near frame.
  glClearColor(1, 0, 1, 1);
  glClearDepth(0.0);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glClearDepth(1.0);
  ren.final_the = -30.0f;
  ren.final_psi = 90.0f;
  ren.cos_final_psi = 0.0f;
  ren.sin_final_psi = 1.0f;
  WORLD_scene_per_dome();
  ren.final_the = 0.0f;
  ren.final_psi = 0.0f;
  ren.cos_final_psi = 1.0f;
  ren.sin_final_psi = 0.0f;
  WORLD_scene_per_dome();
  const std::vector<unsigned char> again = read_screen();
  int differ = 0;
  for (size_t i = 0; i < first.size(); ++i)
    if (std::abs(int(first[i]) - int(again[i])) > 2) ++differ;
  EXPECT_EQ(differ, 0);
  GL_TEST_expect_no_error();
}

// Band 0 as a dense net of stars over the whole sky, so some show in any view.
int make_star_net() {
  const int list = static_cast<int>(glGenLists(1));
  glNewList(static_cast<GLuint>(list), GL_COMPILE);
  for (int ra = 0; ra < 360; ra += 5)
    for (int dec = -85; dec <= 85; dec += 5) {
      const float a = ra * 0.0174533f, d = dec * 0.0174533f;
      glVertex3f(-1759.4f * std::sin(a) * std::cos(d), -1759.4f * std::cos(a) * std::cos(d),
                 -1759.4f * std::sin(d));
    }
  glEndList();
  return list;
}

// The brightest blue in the top quarter of the screen: the sky texture there has none, the lower
// strip is black, so only stars bring blue.
int star_blue_at_top() {
  std::vector<unsigned char> px(1024 * 192 * 4);
  glReadPixels(0, 576, 1024, 192, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
  int most = 0;
  for (size_t i = 2; i < px.size(); i += 4) most = std::max(most, int(px[i]));
  return most;
}

TEST_F(WorldPassGL, StarsOnlyWhenBrighterThanTheLight) {
  make_sky_texture();
  const star_class saved_star = star;
  for (int& l : star.DL_stars) l = 0;
  star.DL_stars[0] = make_star_net();
  ren.stars_are_vis = 1;
  // Clear enough for full stars and no sun glow; discs and the lower strip black.
  atm.vis_sky = 50000.0f;
  con.mtrstonm = 1.0f / 1852.0f;
  skyc.view_sig_earth_rat = 1.0f;
  for (int c = 0; c < 3; ++c) skyc.fog_col[c] = skyc.sun_col[c] = skyc.mon_col[c] = 0.0f;
  // Star brightness 1 - 2 x (the three ambient parts) at sea level in clear air; none once that
  // is no longer above every ambient part.
  struct row_struct {
    float amb;
    float brat;
  };
  const row_struct rows[] = {{0.0f, 1.0f}, {0.1f, 0.4f}, {0.4f, 0.0f}};
  int full = 0;
  for (const row_struct& row : rows) {
    SCOPED_TRACE(row.amb);
    for (float& a : skyc.lgt_amb) a = row.amb;
    WORLD_scene_per_dome();
    const int blue = star_blue_at_top();
    if (row.amb == 0.0f) {
      full = blue;
      ASSERT_GT(full, 100);
    } else {
      EXPECT_NEAR(blue, row.brat * full, 4.0f);
    }
  }
  // A heading no one can turn by skips the whole celestial step, and GL sees nothing of it.
  for (float& a : skyc.lgt_amb) a = 0.0f;
  skyc.lgt_azi_sun_mon_any[0] = std::nanf("");
  WORLD_scene_per_dome();
  EXPECT_EQ(star_blue_at_top(), 0);
  glDeleteLists(static_cast<GLuint>(star.DL_stars[0]), 1);
  star = saved_star;
  GL_TEST_expect_no_error();
}

}  // namespace
