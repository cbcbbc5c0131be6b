// The world pass's decisions and the frame's pass count, without GL: the plain functions the pass
// feeds from the records, and the frame with the pass replaced by a counter.
#include "render/world_scene.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/hl_types.h"
#include "core/mnw_struct.h"
#include "core/ren_struct.h"
#include "core/skyc.h"
#include "platform/random.h"
#include "render/overlay.h"
#include "render/render_hooks.h"
#include "tests/support/call_record.h"

namespace {

// ---- the frame ---------------------------------------------------------------------------------

std::vector<int> g_pass_indices;
// The frame's events in order: a pass as -1, a drawing phase as its number.
std::vector<int> g_frame_events;
void counting_pass() {
  g_pass_indices.push_back(WORLD_pass_index());
  g_frame_events.push_back(-1);
}
int ws_recording_phase(int phase) {
  g_frame_events.push_back(phase);
  return 1;
}
// The overlay's drawing goes nowhere: there is no GL here.
void ws_drop_item(const ovl_item_struct&) {}

class WorldFrame : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ren_ = ren;
    saved_track_ = mnw.track_cpu;
    saved_rat_[0] = mnw.x1_rat;
    saved_rat_[1] = mnw.x2_rat;
    saved_near_ = skyc.near_dis;
    // A view with a frustum, which the passes cover without the frame's plain fill (no GL here).
    mnw.x1_rat = -0.5f;
    mnw.x2_rat = 0.5f;
    skyc.near_dis = 1.0f;
    saved_rgb_[0] = r_manual_lighting;
    saved_rgb_[1] = g_manual_lighting;
    saved_rgb_[2] = b_manual_lighting;
    mnw.track_cpu = 0;
    g_pass_indices.clear();
    g_frame_events.clear();
    world_frame_steps_struct passes;
    passes.per_dome = counting_pass;
    WORLD_set_frame_steps(passes);
    overlay_steps_struct overlay;
    overlay.emit = ws_drop_item;
    OVL_set_steps(overlay);
  }
  void TearDown() override {
    WORLD_reset_frame_steps();
    OVL_reset_steps();
    OVL_reset();
    RENDER_reset_hooks();
    STANDIN_reset();
    ren = saved_ren_;
    mnw.track_cpu = saved_track_;
    mnw.x1_rat = saved_rat_[0];
    mnw.x2_rat = saved_rat_[1];
    skyc.near_dis = saved_near_;
    r_manual_lighting = saved_rgb_[0];
    g_manual_lighting = saved_rgb_[1];
    b_manual_lighting = saved_rgb_[2];
  }

  ren_struct saved_ren_;
  int saved_track_ = 0;
  float saved_rat_[2] = {};
  float saved_near_ = 0.0f;
  float saved_rgb_[3] = {};
};

// However many passes the multi-view count asks for, a frame runs one to four, tells each pass
// which it is, and leaves the stored count alone.
TEST_F(WorldFrame, RunsOneToFourPassesAndNumbersThem) {
  struct row_struct {
    int elum_renders;
    std::vector<int> indices;
  };
  const row_struct rows[] = {
      {0, {0}},          {1, {0}},          {3, {0, 1, 2}},   {4, {0, 1, 2, 3}},
      {1000000, {0, 1, 2, 3}}, {-7, {0}},
  };
  for (const row_struct& row : rows) {
    SCOPED_TRACE("elum_renders " + std::to_string(row.elum_renders));
    g_pass_indices.clear();
    ren.elum_renders = row.elum_renders;
    WORLD_scene_all_cases();
    EXPECT_EQ(g_pass_indices, row.indices);
    EXPECT_EQ(ren.elum_renders, row.elum_renders);
    EXPECT_EQ(WORLD_pass_index(), 0);  // between frames, the next frame's first pass
  }
}

// The overlay comes once, after every pass: its two drawing phases follow the last pass.
TEST_F(WorldFrame, DrawsTheOverlayOnceAfterThePasses) {
  ren.elum_renders = 3;
  render_hooks_struct h;
  h.drawing_hook = ws_recording_phase;
  RENDER_set_hooks(h);
  WORLD_scene_all_cases();
  EXPECT_EQ(g_frame_events, (std::vector<int>{-1, -1, -1, 19, 20}));
  EXPECT_EQ(g_pass_indices.size(), 3u);
}

// The cockpit's flood light never ends a frame darker than 0.75 on any channel; a brighter one
// stays as it is.
TEST_F(WorldFrame, LeavesTheManualLightingAtLeastThreeQuarters) {
  r_manual_lighting = 0.1f;
  g_manual_lighting = 0.9f;
  b_manual_lighting = 0.75f;
  WORLD_scene_all_cases();
  EXPECT_FLOAT_EQ(r_manual_lighting, 0.75f);
  EXPECT_FLOAT_EQ(g_manual_lighting, 0.9f);
  EXPECT_FLOAT_EQ(b_manual_lighting, 0.75f);
}

// ---- per-pass decisions ------------------------------------------------------------------------

world_pass_locals_struct locals_at(float sun_ele, float view_ele_msl = 0.0f) {
  return WORLD_pass_locals(sun_ele, 10000.0f, 60.0f, view_ele_msl, 6378145.0f, 0.0f, 0.0f, 0.0f,
                           0.0f);
}

TEST(WorldPassLocals, FollowTheSunTheSkyAndTheEyeHeight) {
  struct row_struct {
    float sun_ele;
    int lit, sha;
    float fadeout;
  };
  const row_struct rows[] = {{-3.0f, 1, 0, 0.0f}, {-2.0f, 0, 0, 0.0f}, {4.0f, 0, 0, 1.0f},
                             {5.0f, 0, 0, 1.0f},  {6.0f, 0, 1, 1.0f},  {3.0f, 0, 0, 0.5f}};
  for (const row_struct& row : rows) {
    SCOPED_TRACE("sun " + std::to_string(row.sun_ele));
    const world_pass_locals_struct L = locals_at(row.sun_ele);
    EXPECT_EQ(L.lit_possible, row.lit);
    EXPECT_EQ(L.sha_possible, row.sha);
    EXPECT_FLOAT_EQ(L.night_glare_fadeout, row.fadeout);
  }
  // The dome is never smaller than a nautical mile.
  EXPECT_FLOAT_EQ(WORLD_pass_locals(0, 100.0f, 60, 0, 6378145.0f, 0, 0, 0, 0).dome_rad, 1852.0f);
  EXPECT_NEAR(locals_at(10.0f).dome_rad, 17320.508f, 0.01f);
  EXPECT_NEAR(locals_at(10.0f).lat_rat, 2.0f * std::tan(30.0f * 3.14159265f / 180.0f), 1e-5f);
  // The horizon's dip: none on the ground or below sea level, about 3.2 degrees at 10 km, at
  // most 45 however high.
  EXPECT_FLOAT_EQ(locals_at(10.0f, 0.0f).the_os, 0.0f);
  EXPECT_FLOAT_EQ(locals_at(10.0f, -50.0f).the_os, 0.0f);
  EXPECT_NEAR(locals_at(10.0f, 10000.0f).the_os, 3.2f, 0.05f);
  EXPECT_FLOAT_EQ(locals_at(10.0f, 1.0e8f).the_os, 45.0f);
  // Sky columns: the view's edges either side of the sun's column.
  const world_pass_locals_struct S = WORLD_pass_locals(0, 1000, 60, 0, 6378145.0f, 90, 0, 0, 0);
  EXPECT_FLOAT_EQ(S.s_lft, 150.0f / 360.0f + 0.5f);
  EXPECT_FLOAT_EQ(S.s_rgt, 30.0f / 360.0f + 0.5f);
  // A view turned 90 degrees right is a half turn about the vertical.
  const world_pass_locals_struct Q = WORLD_pass_locals(0, 1000, 60, 0, 6378145.0f, 0, 0, 0, 90);
  EXPECT_NEAR(Q.q_view[0], std::sqrt(0.5f), 1e-6f);
  EXPECT_NEAR(Q.q_view[3], std::sqrt(0.5f), 1e-6f);
  EXPECT_NEAR(Q.q_view[1], 0.0f, 1e-6f);
  EXPECT_NEAR(Q.q_view[2], 0.0f, 1e-6f);
}

TEST(WorldPassDecisions, LandingLightMap) {
  struct row_struct {
    float sun_ele;
    int lan, tax;
    float volt;
    float manual;  // each channel
    int lite_map, plot;
  };
  const row_struct rows[] = {
      {-3.0f, 1, 0, 0.5f, 0.2f, 1, 1},   // dark, light on, powered, dim panel light
      {-3.0f, 1, 0, 0.5f, 0.3f, 1, 0},   // 0.9 is not below 0.65
      {-3.0f, 0, 1, 0.5f, 0.2f, 1, 1},   // the taxi light does as well
      {-3.0f, 1, 0, 0.1f, 0.2f, 0, 0},   // no power: not even wanted
      {-3.0f, 0, 0, 1.0f, 0.2f, 0, 0},   // both lights off
      {-1.0f, 1, 0, 0.5f, 0.2f, 1, 0},   // still too light outside
  };
  for (const row_struct& row : rows) {
    SCOPED_TRACE("sun " + std::to_string(row.sun_ele) + " manual " + std::to_string(row.manual));
    const int lite_map = WORLD_lite_map(row.lan, row.tax, row.volt);
    EXPECT_EQ(lite_map, row.lite_map);
    EXPECT_EQ(WORLD_plot_lan_litemap(locals_at(row.sun_ele).lit_possible, lite_map,
                                     3.0f * row.manual),
              row.plot);
  }
}

TEST(WorldPassDecisions, CloudShadows) {
  const float drk[3] = {0.1f, 0.1f, 0.1f}, lgt[3] = {0.9f, 0.9f, 0.9f};
  // s = sqrt(0.792 - 0.099), t = 0.75 at 20 degrees of sun.
  const float full = std::sqrt(0.9f * 3 * 0.33f - 0.1f * 3 * 0.33f) * 0.75f;
  struct row_struct {
    const char* what;
    float sun_ele;
    int draw;
    int types[2];
    int prim;
    float alpha;
    int build, final_tex;
  };
  const row_struct rows[] = {
      {"cumulus", 20.0f, 1, {3, 0}, 0, full, 343, 344},
      {"heavy cumulus", 20.0f, 1, {4, 1}, 0, full, 343, 344},
      {"stratus primary", 20.0f, 1, {2, 1}, 0, full * 0.6f, 297, 345},
      {"cirrus primary", 20.0f, 1, {2, 1}, 1, full, 296, 345},
      {"free tops in the lower layer", 20.0f, 1, {5, 3}, 1, 0.0f, 0, 0},
      {"free tops in the upper layer", 20.0f, 1, {3, 5}, 0, 0.0f, 0, 0},
      {"no clouds", 20.0f, 1, {0, 0}, 0, 0.0f, 0, 0},
      {"shadows off", 20.0f, 0, {3, 0}, 0, 0.0f, 0, 0},
      {"sun 4 degrees", 4.0f, 1, {3, 0}, 0, 0.0f, 0, 0},
      {"clear primary under a cloud layer", 20.0f, 1, {0, 3}, 0, full, 0, 0},
  };
  for (const row_struct& row : rows) {
    SCOPED_TRACE(row.what);
    const world_pass_locals_struct L = locals_at(row.sun_ele);
    const world_shadow_struct s = WORLD_cloud_shadow(L.sha_possible, row.draw, row.types,
                                                     row.types[row.prim], drk, lgt, row.sun_ele);
    EXPECT_NEAR(s.alpha, row.alpha, 1e-5f);
    EXPECT_EQ(s.build_tex, row.build);
    EXPECT_EQ(s.final_tex, row.final_tex);
  }
  // Darker than light clouds cast nothing, and a low sun casts weaker shadows.
  EXPECT_EQ(WORLD_cloud_shadow(1, 1, rows[0].types, 3, lgt, drk, 20.0f).alpha, 0.0f);
  EXPECT_NEAR(WORLD_cloud_shadow(1, 1, rows[0].types, 3, drk, lgt, 10.0f).alpha,
              full / 0.75f * 0.375f, 1e-5f);
}

world_glare_in_struct glare_at_the_sun() {
  world_glare_in_struct g{};
  g.manual_sum = 3.0f;
  g.night_glare_fadeout = locals_at(10.0f).night_glare_fadeout;
  g.vis_nm = 10.0f;
  g.view_the = 10.0f;
  g.view_psi = 90.0f;
  g.body_the = 10.0f;
  g.body_psi = 90.0f;
  g.prim_type = 0;
  g.view_ele_msl = 500.0f;
  g.prim_tops = 3000.0f;
  return g;
}

TEST(WorldPassDecisions, Glare) {
  struct row_struct {
    const char* what;
    void (*change)(world_glare_in_struct&);
    float glare;
  };
  const row_struct rows[] = {
      {"straight at the sun", [](world_glare_in_struct&) {}, 0.99f},
      {"sunglasses", [](world_glare_in_struct& g) { g.sunglasses = 1; }, 0.495f},
      {"inside a free-tops layer", [](world_glare_in_struct& g) { g.prim_type = 5; }, 0.0f},
      {"above a free-tops layer",
       [](world_glare_in_struct& g) {
         g.prim_type = 5;
         g.view_ele_msl = 3500.0f;
       },
       0.99f},
      {"one multi-view pass", [](world_glare_in_struct& g) { g.elum_renders = 1; }, 0.0f},
      {"three multi-view passes", [](world_glare_in_struct& g) { g.elum_renders = 3; }, 0.0f},
      {"7.5 nm visibility", [](world_glare_in_struct& g) { g.vis_nm = 7.5f; }, 0.495f},
      {"5 nm visibility", [](world_glare_in_struct& g) { g.vis_nm = 5.0f; }, 0.0f},
      {"10 degrees off", [](world_glare_in_struct& g) { g.view_psi = 100.0f; }, 0.495f},
      // The heading difference wraps: 355 and 5 degrees are 10 apart.
      {"across north",
       [](world_glare_in_struct& g) {
         g.view_psi = 355.0f;
         g.body_psi = 5.0f;
       },
       0.495f},
      {"across north, the other way",
       [](world_glare_in_struct& g) {
         g.view_psi = -365.0f;
         g.body_psi = 5.0f;
       },
       0.495f},
      {"sun at 3 degrees", [](world_glare_in_struct& g) { g.night_glare_fadeout = 0.5f; }, 0.495f},
      {"heading from a broken peer",
       [](world_glare_in_struct& g) { g.view_psi = std::nanf(""); }, 0.0f},
      {"infinite visibility",
       [](world_glare_in_struct& g) { g.vis_nm = INFINITY; }, 0.99f},
      {"non-finite lighting",
       [](world_glare_in_struct& g) { g.manual_sum = INFINITY; }, 0.0f},
  };
  for (const row_struct& row : rows) {
    SCOPED_TRACE(row.what);
    world_glare_in_struct g = glare_at_the_sun();
    row.change(g);
    const float glare = WORLD_glare(g);
    EXPECT_TRUE(std::isfinite(glare));
    EXPECT_NEAR(glare, row.glare, 1e-5f);
  }
}

TEST(WorldPassDecisions, PanelLightingRaise) {
  struct row_struct {
    const char* what;
    int lites, lit_art;
    float before[3];
    float after[3];
  };
  const row_struct rows[] = {
      {"dark panel, no lit art", 1, 0, {0.0f, 0.0f, 0.0f}, {0.4f, 0.1f, 0.1f}},
      {"dark panel, lit art", 1, 1, {0.0f, 0.0f, 0.0f}, {0.5f, 0.5f, 0.5f}},
      {"brighter already", 1, 0, {0.9f, 0.3f, 0.05f}, {0.9f, 0.3f, 0.1f}},
      {"cockpit lights off", 0, 1, {0.0f, 0.2f, 0.0f}, {0.0f, 0.2f, 0.0f}},
  };
  for (const row_struct& row : rows) {
    SCOPED_TRACE(row.what);
    float rgb[3] = {row.before[0], row.before[1], row.before[2]};
    WORLD_raise_manual_lighting(row.lites, row.lit_art, 0.5f, rgb);
    for (int k = 0; k < 3; ++k) EXPECT_FLOAT_EQ(rgb[k], row.after[k]) << k;
  }
}

// ---- the sky strips ----------------------------------------------------------------------------

TEST(WorldSkyStrips, RowsOfTheDomeAndTheLowerStrip) {
  const world_pass_locals_struct L = locals_at(10.0f);
  world_sky_row_struct dome[WORLD_SKY_ROWS], lower[WORLD_LOWER_ROWS];
  WORLD_sky_rows(0, L, 1.0f, 0.0f, dome);
  WORLD_sky_rows(1, L, 1.0f, 0.0f, lower);

  // Texture rows: the horizon band at 0, the top band from 30 degrees up.
  EXPECT_FLOAT_EQ(dome[0].t, 0.0625f);
  for (int r = 1; r < WORLD_SKY_ROWS; ++r) EXPECT_FLOAT_EQ(dome[r].t, 0.9375f) << r;
  for (int r = 0; r < WORLD_SKY_ROWS; ++r) {
    EXPECT_FLOAT_EQ(dome[r].s[0], L.s_lft);
    EXPECT_FLOAT_EQ(dome[r].s[1], L.s_rgt);
  }
  // Looking north (cos 1, sin 0) with no dip, the horizon row lies dome_rad ahead (-z), its two
  // ends the view's half-width either side; the zenith row straight up.
  const float w = L.dome_rad * L.lat_rat;
  EXPECT_NEAR(dome[0].xyz[0][0], w, 0.01f);
  EXPECT_NEAR(dome[0].xyz[1][0], -w, 0.01f);
  EXPECT_NEAR(dome[0].xyz[0][1], 0.0f, 0.01f);
  EXPECT_NEAR(dome[0].xyz[0][2], -L.dome_rad, 0.01f);
  EXPECT_NEAR(dome[3].xyz[0][1], L.dome_rad, 0.01f);
  EXPECT_NEAR(dome[3].xyz[0][2], 0.0f, 0.05f);

  // The lower strip: opaque to the horizon, clear at 30 degrees, a little inside the dome.
  for (int r = 0; r < WORLD_LOWER_ROWS; ++r) {
    const float a = -180.0f + 30.0f * r;
    EXPECT_FLOAT_EQ(lower[r].alpha, a <= 0.0f ? 1.0f : 0.0f) << a;
  }
  EXPECT_NEAR(lower[6].xyz[0][2], -0.99f * L.dome_rad, 0.01f);
  EXPECT_NEAR(lower[7].xyz[0][1], 0.99f * L.dome_rad * 0.5f, 0.01f);

  // Turned east (cos 0, sin 1), the horizon row lies along +x.
  WORLD_sky_rows(0, L, 0.0f, 1.0f, dome);
  EXPECT_NEAR(dome[0].xyz[0][0], L.dome_rad, 0.01f);
  EXPECT_NEAR(dome[0].xyz[0][2], w, 0.01f);

  // A dip lowers every row: with the_os 10 the horizon row lies 10 degrees down.
  world_pass_locals_struct high = L;
  high.the_os = 10.0f;
  WORLD_sky_rows(0, high, 1.0f, 0.0f, dome);
  EXPECT_NEAR(dome[0].xyz[0][1], -L.dome_rad * std::sin(10.0f * 3.14159265f / 180.0f), 0.1f);
  EXPECT_FLOAT_EQ(dome[0].t, 0.0625f);
}

// ---- the celestial bodies ----------------------------------------------------------------------

TEST(WorldCelestial, BrightnessOfStarsAuroraSunAndMoon) {
  struct row_struct {
    const char* what;
    float amb, sig, vis_nm;
    int planet, night_vision;
    float star, ab, sun, moon;
  };
  const row_struct rows[] = {
      {"clear night", 0.0f, 1.0f, 20.0f, 0, 0, 1.0f, 1.0f, 1.0f, 1.0f},
      {"dusk", 0.05f, 1.0f, 20.0f, 0, 0, 0.9f, 0.7f, 1.0f, 0.98f},
      {"hazy night", 0.0f, 1.0f, 3.5f, 0, 0, 0.5f, 0.5f, 0.7f, 0.7f},
      {"Mars never shows the moon", 0.0f, 1.0f, 20.0f, 1, 0, 1.0f, 1.0f, 1.0f, 0.0f},
      {"night vision in daylight", 0.5f, 1.0f, 20.0f, 0, 1, 1.0f, -2.0f, 1.0f, 1.0f},
      {"thin air halves the aurora", 0.0f, 0.5f, 20.0f, 0, 0, 1.0f, 0.5f, 1.0f, 1.0f},
      {"non-finite visibility", 0.0f, 1.0f, NAN, 0, 0, 0.0f, 0.0f, 0.0f, 0.0f},
  };
  for (const row_struct& row : rows) {
    SCOPED_TRACE(row.what);
    const float amb[3] = {row.amb / 3.0f, row.amb / 3.0f, row.amb / 3.0f};
    const world_celestial_struct c =
        WORLD_celestial_brightness(amb, row.sig, row.vis_nm, row.planet, row.night_vision);
    EXPECT_NEAR(c.brat_star, row.star, 1e-5f);
    EXPECT_NEAR(c.brat_ab, row.ab, 1e-5f);
    EXPECT_NEAR(c.brat_sm[0], row.sun, 1e-5f);
    EXPECT_NEAR(c.brat_sm[1], row.moon, 1e-5f);
  }
}

TEST(WorldCelestial, DiscSizeGlowAndTheAmbientTest) {
  EXPECT_FLOAT_EQ(WORLD_disc_size(5.0f), 1.0f);
  EXPECT_FLOAT_EQ(WORLD_disc_size(40.0f), 1.0f);
  EXPECT_FLOAT_EQ(WORLD_disc_size(0.0f), 1.5f);
  EXPECT_FLOAT_EQ(WORLD_disc_size(-1.0f), 1.5f);
  EXPECT_FLOAT_EQ(WORLD_disc_size(2.0f), 1.3f);

  struct row_struct {
    float vis_nm;
    int planet;
    float fadeout, glow;
  };
  const row_struct rows[] = {{2.5f, 0, 1.0f, 0.5f},  {5.0f, 0, 1.0f, 1.0f}, {15.0f, 0, 1.0f, 0.5f},
                             {25.0f, 0, 1.0f, 0.0f}, {40.0f, 0, 1.0f, 0.0f}, {52.5f, 1, 1.0f, 0.5f},
                             {15.0f, 0, 0.5f, 0.25f}, {0.0f, 0, 1.0f, 0.0f}};
  for (const row_struct& row : rows)
    EXPECT_NEAR(WORLD_sun_glow(row.vis_nm, row.planet, row.fadeout), row.glow, 1e-5f)
        << row.vis_nm << " nm, planet " << row.planet;

  const float amb[3] = {0.2f, 0.4f, 0.6f};
  EXPECT_EQ(WORLD_brighter_than_ambient(0.3f, amb), 1);
  EXPECT_EQ(WORLD_brighter_than_ambient(0.2f, amb), 0);
}

// ---- the aurora --------------------------------------------------------------------------------

TEST(WorldAurora, KicksDrawTwiceEachAndSpringsActEveryPass) {
  const float D = WORLD_DIS_TO_SUN;
  const world_aurora_struct start = WORLD_aurora_start(D);
  EXPECT_FLOAT_EQ(start.band[0].al, 1.0f);
  EXPECT_FLOAT_EQ(start.band[1].al, 0.0f);
  EXPECT_FLOAT_EQ(start.band[2].al, 1.0f);
  EXPECT_FLOAT_EQ(start.band[3].al, 0.0f);
  EXPECT_FLOAT_EQ(start.band[0].dx, D);
  EXPECT_FLOAT_EQ(start.band[0].dy, 0.5f * D);
  EXPECT_FLOAT_EQ(start.band[0].cx, 0.5f);

  // Every draw answers 0: each test passes (0 < prd) and each value is the range's low end.
  PLAT_rand_force(0);
  world_aurora_band_struct b = start.band[0];
  WORLD_aurora_step(b, 0.05f, D);
  EXPECT_FLOAT_EQ(b.adx, -0.008f * D);
  EXPECT_FLOAT_EQ(b.ady, -0.004f * D);
  EXPECT_FLOAT_EQ(b.acx, -0.015f);
  EXPECT_FLOAT_EQ(b.aal, -0.015f);
  // At rest apart from the kick: each rate is one period of its acceleration.
  EXPECT_FLOAT_EQ(b.vdx, 0.05f * -0.008f * D);
  EXPECT_FLOAT_EQ(b.dx, D + 0.05f * b.vdx);

  // Every draw answers the top: no test passes and nothing is kicked.
  PLAT_rand_force(32767);
  b = start.band[1];
  WORLD_aurora_step(b, 0.05f, D);
  EXPECT_EQ(b.adx, 0.0f);
  EXPECT_EQ(b.aal, 0.0f);
  PLAT_rand_reset();

  // Paused: no kick fires, yet the springs act. Band 1 starts dark, so its brightness is pulled
  // up; a period of 0 integrates nothing. One draw per kick test, four per band.
  b = start.band[1];
  const int first_next = PLAT_rand();
  PLAT_rand_reset();
  WORLD_aurora_step(b, 0.0f, D);
  EXPECT_FLOAT_EQ(b.val, 0.005f);
  EXPECT_EQ(b.al, 0.0f);
  EXPECT_EQ(b.adx + b.ady + b.acx + b.aal, 0.0f);
  std::vector<int> after;
  for (int k = 0; k < 1; ++k) after.push_back(PLAT_rand());
  PLAT_rand_reset();
  std::vector<int> expect;
  for (int k = 0; k < 5; ++k) expect.push_back(PLAT_rand());
  EXPECT_EQ(after[0], expect[4]);  // four test draws were taken, no value draws
  EXPECT_EQ(first_next, expect[0]);
  PLAT_rand_reset();
}

TEST(WorldAurora, FadeIsOneAtRestAndZeroAtTheEdges) {
  const float D = WORLD_DIS_TO_SUN;
  PLAT_rand_force(32767);
  world_aurora_band_struct b = WORLD_aurora_start(D).band[0];
  EXPECT_FLOAT_EQ(WORLD_aurora_step(b, 0.0f, D), 1.0f);
  b.cx = 1.0f;  // split at the band's edge
  EXPECT_NEAR(WORLD_aurora_step(b, 0.0f, D), 0.0f, 1e-6f);
  b = WORLD_aurora_start(D).band[0];
  b.dy = 2.0f * D;  // far too tall
  EXPECT_NEAR(WORLD_aurora_step(b, 0.0f, D), 0.0f, 1e-6f);
  PLAT_rand_reset();
}

// ---- the panel copy ----------------------------------------------------------------------------

TEST(WorldPanelCopy, AlwaysFitsTheTexture) {
  struct row_struct {
    const char* what;
    float scroll, x_off;
    int x_res, y_res;
    world_copy_rect_struct want;
  };
  const row_struct rows[] = {
      {"1600 x 1200", 0.0f, 0.0f, 1600, 1200, {0, 0, 0, 0, 1024, 1024}},
      {"scrolled 300 in 1024 x 768", 300.0f, 0.0f, 1024, 768, {0, 300, 0, 0, 1024, 724}},
      {"800 x 600 with margins", 0.0f, 16.0f, 800, 600, {0, 0, 16, 0, 800, 600}},
      {"scrolled beyond the texture", 5000.0f, 0.0f, 1024, 768, {0, 1023, 0, 0, 1024, 1}},
      {"scrolled below 0", -40.0f, 0.0f, 1024, 768, {0, 0, 0, 0, 1024, 768}},
      {"non-finite scroll", NAN, 0.0f, 1024, 768, {0, 0, 0, 0, 1024, 768}},
      {"no window", 0.0f, 0.0f, 0, -5, {0, 0, 0, 0, 0, 0}},
  };
  for (const row_struct& row : rows) {
    SCOPED_TRACE(row.what);
    const world_copy_rect_struct r =
        WORLD_panel_copy_rect(row.scroll, row.x_off, row.x_res, row.y_res);
    EXPECT_EQ(r.tex_x, row.want.tex_x);
    EXPECT_EQ(r.tex_y, row.want.tex_y);
    EXPECT_EQ(r.win_x, row.want.win_x);
    EXPECT_EQ(r.win_y, row.want.win_y);
    EXPECT_EQ(r.w, row.want.w);
    EXPECT_EQ(r.h, row.want.h);
    EXPECT_LE(r.tex_x + r.w, WORLD_PANEL_TEX_SIDE);
    EXPECT_LE(r.tex_y + r.h, WORLD_PANEL_TEX_SIDE);
  }
}

}  // namespace
