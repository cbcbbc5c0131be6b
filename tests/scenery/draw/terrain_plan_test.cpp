// The terrain drawer's choices without GL: the water frame, the projection planes, the level of
// detail of patches and objects, the layer colours and the texture units of every kind of layer
// in the world and in the chart styles.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "core/hl_types.h"
#include "core/obj_model_struct.h"
#include "core/ren_struct.h"
#include "scenery/build/xdeg_struct.h"
#include "scenery/draw/draw_settings.h"
#include "scenery/draw/terrain_draw.h"
#include "scenery/draw/terrain_layers.h"
#include "shell/matrix.h"
#include "shell/tman.h"
#include "shell/xcam.h"
#include "tests/support/global_guard.h"
#include "tests/support/obj/obj_gl_recorder.h"

namespace {

// Compares the four coefficients with an absolute tolerance of 1e-6, which suits planes whose
// coefficients are around 1e-3 or larger. The chart tint's slopes are about 6e-6, so that test
// compares them on its own with 1e-9.
void expect_plane(const float* got, float a, float b, float c, float d, const char* what) {
  SCOPED_TRACE(what);
  EXPECT_NEAR(got[0], a, 1e-6f);
  EXPECT_NEAR(got[1], b, 1e-6f);
  EXPECT_NEAR(got[2], c, 1e-6f);
  EXPECT_NEAR(got[3], d, 1e-6f);
}

// The plane's value at a point, a x + b y + c z + d, which is the texture coordinate that point
// receives. Tests use it where the expected coordinate at a place is easier to state than the
// coefficients.
float dot(const float* plane, float x, float y, float z) {
  return plane[0] * x + plane[1] * y + plane[2] * z + plane[3];
}

// ---- Water animation ---------------------------------------------------------------------------

TEST(TerrainWater, SeaStateAndFramePickTheTexture) {
  struct water_case {
    float phase, wind_kts, wave_m;
    int level, frame;
  };
  // Ten knots are worth 3 steps of sea state, so 5 kt give 1.5, rounded to 2. The frame is 15 x
  // phase rounded, so phase 0.2 gives 3 and phase 1 gives the last frame, 15.
  const water_case cases[] = {
      {0.0f, 10.0f, 0.0f, 3, 0},   // 10 kt alone: state 3
      {0.0f, 20.0f, 1.0f, 6, 0},   // 3 x (2 + 1.5) = 10.5, clamped to 6
      {0.5f, 0.0f, 0.0f, 0, 8},    // 7.5 rounds away from zero
      {0.2f, 5.0f, 0.0f, 2, 3},    // 1.5 rounds up
      {1.0f, 0.0f, 0.0f, 0, 15},
      {0.0f, -50.0f, 0.0f, 0, 0},  // a negative setting clamps to calm
  };
  for (const water_case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.wind_kts << " kt, " << c.wave_m << " m, phase "
                                    << c.phase);
    // A time step of zero leaves the phase as given, so the row's phase alone decides the frame.
    const water_anim_struct w = TERRAIN_water_step(c.phase, 0.0f, c.wind_kts, c.wave_m);
    EXPECT_EQ(w.level, c.level);
    EXPECT_EQ(w.frame, c.frame);
    // Sixteen frames per sea state, stored one state after another from 128: state 3, frame 0 is
    // 128 + 48 = 176.
    EXPECT_EQ(w.tex_ref, 128 + 16 * c.level + c.frame);
  }
}

TEST(TerrainWater, PhaseWrapsAndTwoSecondsComeBackToTheStart) {
  for (float fps : {20.0f, 30.0f, 60.0f, 144.0f, 12.5f}) {
    SCOPED_TRACE(fps);
    // Phase 0.25 is frame position 15 x 0.25 = 3.75, well inside the span that rounds to 4. The
    // float error added up over as many as 288 steps (two seconds at 144 a second) therefore
    // cannot tip the final frame to a neighbour.
    float phase_now = 0.25f;
    const int start = TERRAIN_water_step(phase_now, 0.0f, 0.0f, 0.0f).frame;
    const int steps = static_cast<int>(std::lround(2.0f * fps));
    for (int i = 0; i < steps; ++i) {
      phase_now = TERRAIN_water_step(phase_now, 1.0f / fps, 0.0f, 0.0f).phase;
      ASSERT_GE(phase_now, 0.0f);
      ASSERT_LE(phase_now, 1.0f);
    }
    EXPECT_EQ(TERRAIN_water_step(phase_now, 0.0f, 0.0f, 0.0f).frame, start);
  }
  // The phase advances by half the elapsed seconds: 0.9 + 0.2 = 1.1 wraps to 0.1, and 0.1 - 0.2 =
  // -0.1 wraps to 0.9, so time running backwards stays in range too.
  EXPECT_FLOAT_EQ(TERRAIN_water_step(0.9f, 0.4f, 0, 0).phase, 0.1f);
  EXPECT_FLOAT_EQ(TERRAIN_water_step(0.1f, -0.4f, 0, 0).phase, 0.9f);
  // Huge or non-finite periods end, inside the range.
  for (float p : {1e30f, -1e30f, INFINITY, NAN}) {
    const float got = TERRAIN_water_step(0.3f, p, 0, 0).phase;
    // Written as two comparisons that must hold, because a phase that is not a number fails both
    // of them.
    EXPECT_TRUE(got >= 0.0f && got <= 1.0f) << p;
  }
}

TEST(TerrainWater, AdvancesOncePerStepOfRealTime) {
  // The phase, the time of the last step and the chosen texture are globals that outlive a call,
  // so the test saves them here and puts them back at the end. Its checks are EXPECTs, which carry
  // on after a failure, so the restoring lines are still reached.
  const float saved_phase = phase, saved_time = o_time;
  const int saved_ref = water_tex_ref;
  phase = 0.0f;
  // A time different from the first call's 5.0, so that call counts as a new instant and moves the
  // water.
  o_time = -1.0f;
  TERRAIN_animate_water(5.0f, 0.1f, 0.0f, 0.0f);
  EXPECT_FLOAT_EQ(phase, 0.05f);
  TERRAIN_animate_water(5.0f, 0.1f, 0.0f, 0.0f);  // a second view in the same instant
  EXPECT_FLOAT_EQ(phase, 0.05f);
  TERRAIN_animate_water(5.00005f, 0.1f, 0.0f, 0.0f);  // within the threshold
  EXPECT_FLOAT_EQ(phase, 0.05f);
  TERRAIN_animate_water(5.1f, 0.4f, 10.0f, 0.0f);
  EXPECT_FLOAT_EQ(phase, 0.25f);
  // 10 kt give state 3, an offset of 48, and the phase has moved from 0.05 by 0.4 / 2 to 0.25,
  // whose frame is 4.
  EXPECT_EQ(water_tex_ref, 128 + 48 + 4);
  phase = saved_phase;
  o_time = saved_time;
  water_tex_ref = saved_ref;
}

// ---- Projection planes -------------------------------------------------------------------------

TEST(TerrainPlanes, WavesFollowTheirDirectionAndDrift) {
  const proj_planes_struct p = TERRAIN_wave_planes(120, 0.0f);
  // 0.005 is 1 / 200, one repeat of the waves every 200 m. A drift of 40 below is therefore a
  // fifth of a repeat, which is the 0.2 in the constant terms.
  expect_plane(p.s, 0.005f, 0, 0, 0, "s");
  expect_plane(p.t, 0, 0, -0.005f, 0, "t");
  const proj_planes_struct q = TERRAIN_wave_planes(210, 40.0f);  // 90 degrees on, drifted
  expect_plane(q.s, 0, 0, 0.005f, -0.2f, "s");
  expect_plane(q.t, 0.005f, 0, 0, 0.2f, "t");

  struct wrap_case {
    float v, delta, want;
  };
  // The range from -200 to 200 is 400 wide, and a value leaving one end comes back at the other:
  // 195 + 10 = 205, less 400, is -195. A step of 4000 is ten whole widths and lands where it
  // began; from 0, a step that is not finite gives 0.
  const wrap_case cases[] = {{0, 10, 10},   {195, 10, -195}, {-195, -10, 195},
                             {0, 4000, 0},  {0, NAN, 0},     {0, INFINITY, 0}};
  for (const wrap_case& c : cases) {
    const float got = TERRAIN_wrap_drift(c.v, c.delta, 200.0f);
    EXPECT_NEAR(got, c.want, 1e-3f) << c.v << " + " << c.delta;
    EXPECT_TRUE(got >= -200.0f && got <= 200.0f);
  }
  // A huge step still ends, inside the range.
  for (float huge : {1e30f, -1e30f}) {
    const float got = TERRAIN_wrap_drift(0.0f, huge, 200.0f);
    EXPECT_TRUE(got >= -200.0f && got <= 200.0f) << huge;
  }
}

TEST(TerrainPlanes, TaxiGridSnapsToWholeTilesUnderTheEye) {
  const float eye[3] = {1012.0f, 30.0f, -2040.0f};
  const proj_planes_struct p = TERRAIN_taxi_planes(eye, 25.0f);
  // Tiles are 25 m, so 1012 / 25 = 40.48 rounds to 40 and 2040 / 25 = 81.6 rounds to 82. Both
  // constant terms are whole numbers, which leave a repeating texture exactly where it was: the
  // grid stays put on the ground as the eye moves, while the coordinates stay small near it.
  expect_plane(p.s, 0.04f, 0, 0, 40.0f, "s: nx 1000");
  expect_plane(p.t, 0, 0, 0.04f, 82.0f, "t: nz 2050");
}

TEST(TerrainPlanes, CirrusShadowRepeatsEightTimesAsOften) {
  const proj_planes_struct cu = TERRAIN_shadow_planes(1000, 2000, 344, 0.5f, -0.25f, 100, 200,
                                                      30, 40);
  const proj_planes_struct ci = TERRAIN_shadow_planes(1000, 2000, 345, 0.5f, -0.25f, 100, 200,
                                                      30, 40);
  // s0 = 1 / 800, t2 = -1 / 1600, the shadow slid along the sun by the layer's middle height.
  expect_plane(cu.s, 1.0f / 800, 0.5f / 800, 0, (1500 * 0.5f - 30) / 800, "cumulus s");
  // The middle of 1000 and 2000 is 1500. For s that makes (750 - 30) / 800 = 0.9, and for t (375 +
  // 40) / 1600, about 0.259.
  expect_plane(cu.t, 0, 0.25f / 1600, -1.0f / 1600, -(1500 * -0.25f - 40) / 1600, "cumulus t");
  // The constant terms are scaled along with the slopes, so the cirrus shadow is the same
  // projection made eight times denser, slid by the sun and the drift over the same ground
  // distance.
  for (int i = 0; i < 4; ++i) {
    EXPECT_FLOAT_EQ(ci.s[i], 8 * cu.s[i]) << i;
    EXPECT_FLOAT_EQ(ci.t[i], 8 * cu.t[i]) << i;
  }
}

TEST(TerrainPlanes, SnowRunsWithTheWindAndItsDrift) {
  // 100 with 10 and, further down, 90 with 0 come to the same direction once the second is taken
  // from the first. That lets these undrifted planes serve as the reference for the drifted ones.
  // The slope of 0.02 is one repeat every 50 m.
  const proj_planes_struct p = TERRAIN_snow_planes(100.0f, 10.0f, 0.0f, 0.0f);
  expect_plane(p.s, 0, 0, 0.02f, 0, "s");
  expect_plane(p.t, 0.02f, 0, 0, 0, "t");
  const proj_planes_struct d = TERRAIN_snow_planes(90.0f, 0.0f, 50.0f, 25.0f);
  // The texture moved with the drift: the drifted point reads what the origin read before.
  EXPECT_NEAR(dot(d.s, 50, 0, 25), p.s[3], 1e-5f);
  EXPECT_NEAR(dot(d.t, 50, 0, 25), p.t[3], 1e-5f);
}

TEST(TerrainPlanes, ChartTintByTile) {
  const float ft = 0.3048f, nm = 1852.0f, H = ft * 10000.0f;
  // The width in metres of a degree of longitude at the middle of the tile, latitude 34.5: 111120
  // x 0.824, about 91.6 km. Row 0 can be fixed here because the cases with a constant term other
  // than zero all have latitude index 0.
  const float D = nm * 60.0f * std::cos((0.0f + 34.0f + 0.5f) * 0.017453292f);
  struct chart_case {
    int lat, lon;
    float s0, s2, s3;
  };
  // The longitude index sets the east-west slope (falling, level, rising for 0, 1, 2) and the
  // latitude index the sign of the north-south one. Tile 3, 4 gets neither and is tinted by height
  // alone.
  const chart_case cases[] = {
      {0, 0, -0.0175f / H, 0.00875f / H, -0.00875f * D / H},
      {0, 1, 0, 0.00875f / H, 0},
      {0, 2, 0.0175f / H, 0.00875f / H, -0.00875f * D / H},
      {1, 1, 0, -0.00875f / H, 0},
      {3, 4, 0, 0, 0},
  };
  for (const chart_case& c : cases) {
    SCOPED_TRACE(testing::Message() << "ilat " << c.lat << " ilon " << c.lon);
    const proj_planes_struct p = TERRAIN_chart_planes(c.lat, c.lon, 34.0f, ft, nm);
    EXPECT_FLOAT_EQ(p.s[1], 1.0f / H) << "one texture per 10000 ft";
    EXPECT_NEAR(p.s[0], c.s0, 1e-9f);
    EXPECT_NEAR(p.s[2], c.s2, 1e-9f);
    // The constant term reaches about 0.26, far larger than the slopes, so its tolerance is
    // relative, with a small absolute part for the cases that expect zero.
    EXPECT_NEAR(p.s[3], c.s3, std::fabs(c.s3) * 1e-3f + 1e-9f);
    expect_plane(p.t, 0, 0, 0, 0, "t unused");
  }
}

TEST(TerrainPlanes, DepthRampReadsWindowDepthThroughQ) {
  // A projection that scales z by 2 and puts w = 3; a model-view that shifts by (1, 2, 3).
  double P[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 2, 0, 0, 0, 0, 3};
  // Both matrices are column by column, as OpenGL takes them, so elements 12 to 14 hold the shift
  // and element 15 of the projection is the constant w of 3.
  double MV[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 1, 2, 3, 1};
  const proj_planes_struct p = TERRAIN_depth_planes(SMatrix, P, MV);
  // The bias row adds half of w to half of the clip depth, so the coordinate becomes a window
  // depth only after division by q. At z = 0 that is 4.5 / 3 = 1.5; without q the ramp would read
  // the undivided 4.5.
  EXPECT_TRUE(p.use_q);
  // Row 3 of bias x P x MV: 0.5 x (2 z_eye) + 0.5 x 3; z_eye = z + 3.
  expect_plane(p.s, 0, 0, 1.0f, 3.0f + 1.5f, "s: third row");
  expect_plane(p.q, 0, 0, 0, 3.0f, "q: fourth row");
  expect_plane(p.t, 0, 0, 0, 0, "t unused");
}

TEST(TerrainPlanes, TilingByTheLayersOwnSize) {
  const proj_planes_struct p = TERRAIN_tiling_planes(ogl_proj_struct{100.0f, 50.0f});
  // Each slope is one over the layer's own size: 1 / 100 across and 1 / 50 along. The second is
  // negative because north is -z, so t grows northward.
  expect_plane(p.s, 0.01f, 0, 0, 0, "s");
  expect_plane(p.t, 0, 0, -0.02f, 0, "t");
}

// A light 10 m up with a given pitch and beam width in degrees. Every other input is zero, so the
// light heads north and sits at the origin, and the expected spot can be worked out by hand.
lite_spot_input_struct level_light(float the, float width) {
  lite_spot_input_struct in{};
  in.dob_y = 10.0;  // the light 10 m above flat ground at the origin
  in.the = the;
  in.width = width;
  return in;
}

TEST(TerrainPlanes, LandingLightSpotSpansTheBeamOnTheGround) {
  const lite_spot_struct spot = TERRAIN_lite_spot(level_light(-10.0f, 4.0f));
  ASSERT_TRUE(spot.ok);
  EXPECT_FLOAT_EQ(spot.light_xyz[1], 10.0f);
  // The beam's lower edge (14 degrees down) meets the ground at t 0, north of the light; the
  // spot ends one spot length further on at t 1, centred across at s 0.5.
  const float near_d = 10.0f / std::tan(14.0f * 0.017453292f);
  EXPECT_NEAR(dot(spot.planes.t, 0, 0, -near_d), 0.0f, 1e-4f);
  EXPECT_NEAR(dot(spot.planes.s, 0, 0, -near_d), 0.5f, 1e-4f);
  EXPECT_GT(dot(spot.planes.t, 0, 0, -near_d - 10.0f), 0.0f);
  EXPECT_LT(dot(spot.planes.t, 0, 0, -near_d + 1.0f), 0.0f);

  // Pitched above the horizon, the beam is taken as 1 degree down: as level flight with a
  // 1-degree beam.
  const lite_spot_struct up = TERRAIN_lite_spot(level_light(10.0f, 1.0f));
  const lite_spot_struct level = TERRAIN_lite_spot(level_light(0.0f, 1.0f));
  ASSERT_TRUE(up.ok);
  for (int i = 0; i < 4; ++i) {
    EXPECT_FLOAT_EQ(up.planes.s[i], level.planes.s[i]) << i;
    EXPECT_FLOAT_EQ(up.planes.t[i], level.planes.t[i]) << i;
  }
}

TEST(TerrainPlanes, SpotOfNoSizeProjectsNothing) {
  struct bad_case {
    const char* what;
    lite_spot_input_struct in;
  };
  lite_spot_input_struct on_ground = level_light(-10.0f, 4.0f);
  on_ground.dob_y = 0.0;
  // A width that is not a number is neither above nor below zero, so it needs a case of its own: a
  // test for zero or less alone would not catch it.
  lite_spot_input_struct nan_width = level_light(-10.0f, NAN);
  const bad_case cases[] = {{"width 0", level_light(-10.0f, 0.0f)},
                            {"light on the ground", on_ground},
                            {"width not a number", nan_width},
                            {"negative width", level_light(-10.0f, -3.0f)}};
  for (const bad_case& c : cases) EXPECT_FALSE(TERRAIN_lite_spot(c.in).ok) << c.what;
}

// ---- Level of detail and colours ---------------------------------------------------------------

TEST(TerrainLod, PatchAndObjectRanges) {
  struct patch_case {
    float near_sqr, far_sqr, e;
    bool drawn;
  };
  // Distances are squared. The near limit belongs to the range and the far one does not, so where
  // two sets meet, at 400 say, exactly one of them draws. A far limit of -1 means no limit.
  const patch_case patches[] = {{0, -1, 0, true},     {0, -1, 1e12f, true}, {100, 400, 99, false},
                                {100, 400, 100, true}, {100, 400, 399, true}, {100, 400, 400, false}};
  for (const patch_case& c : patches)
    EXPECT_EQ(TERRAIN_patch_in_range(c.near_sqr, c.far_sqr, c.e), c.drawn)
        << c.near_sqr << ".." << c.far_sqr << " at " << c.e;

  const float one_near[] = {1000.0f}, one_far[] = {4000.0f};
  EXPECT_EQ(TERRAIN_object_level(one_near, one_far, 1, 0.0f), 0) << "one level: any nearness";
  EXPECT_EQ(TERRAIN_object_level(one_near, one_far, 1, 3999.0f), 0);
  EXPECT_EQ(TERRAIN_object_level(one_near, one_far, 1, 4000.0f), -1);
  const float two_near[] = {0.0f, 100.0f}, two_far[] = {400.0f, 900.0f};
  EXPECT_EQ(TERRAIN_object_level(two_near, two_far, 2, 50.0f), 0);
  EXPECT_EQ(TERRAIN_object_level(two_near, two_far, 2, 200.0f), 1) << "overlap: the second wins";
  // With several levels the far limit itself still draws, 900 giving level 1, whereas with a
  // single level 4000 is already out.
  EXPECT_EQ(TERRAIN_object_level(two_near, two_far, 2, 900.0f), 1);
  EXPECT_EQ(TERRAIN_object_level(two_near, two_far, 2, 901.0f), -1);
  EXPECT_EQ(TERRAIN_object_level(two_near, two_far, 0, 1.0f), -1);
}

TEST(TerrainLod, LayerColoursAndNightVision) {
  const float wat[3] = {0.2f, 0.3f, 0.4f}, bright[3] = {0.5f, 0.6f, 0.7f};
  float c[3];
  TERRAIN_layer_color(1, wat, 0, c);
  EXPECT_FLOAT_EQ(c[2], 0.4f);
  TERRAIN_layer_color(0, wat, 0, c);
  EXPECT_FLOAT_EQ(c[0] + c[1] + c[2], 3.0f);
  // With night vision on, the colour's three parts are added into green: 0.2 + 0.3 + 0.4 = 0.9 for
  // the water, and 1.8 held to 1 for the brighter one. Land has no colour of its own and goes from
  // white to full green.
  TERRAIN_layer_color(0, wat, 1, c);
  EXPECT_EQ(c[0], 0.0f);
  EXPECT_EQ(c[1], 1.0f);
  EXPECT_EQ(c[2], 0.0f);
  TERRAIN_layer_color(1, wat, 1, c);
  EXPECT_FLOAT_EQ(c[1], 0.9f);
  EXPECT_EQ(c[0] + c[2], 0.0f);
  TERRAIN_layer_color(1, bright, 1, c);
  EXPECT_EQ(c[1], 1.0f) << "r + g + b clamped";
}

// The patches of one bucket: the bucket's distance, scaled by the bias, picks them.
TEST(TerrainLod, BiasDrawsPatchesAsIfFarther) {
  global_guard_class guard;
  const ren_struct saved_ren = ren;
  const xcam_class saved_cam = xcam;
  const int saved_units = num_units;
  draw_settings_struct settings{};
  float bias = 1.0f;
  // The settings hold the address of the local, so assigning to it below changes the bias without
  // binding again. The binding has to be reset before the local goes out of scope.
  settings.LOD_bias_rat = &bias;
  DRAW_bind_settings(settings);
  num_units = 1;
  xcam = xcam_class();
  xcam.SetupFrustum(-1, 1, -1, 1, 1, 10000);
  // The eye looks along -z from the origin, so patches at z -50 are in front and the one at z 50
  // is culled.
  xcam.Identity();

  auto layer = std::make_unique<xlay_struct>();
  layer->scene_buckets.Reset(1, Point2(0, 0), Point2(100, 100), 0);
  // Near set to 200 m, far set beyond, one patch behind the eye.
  // Patches without draw lists: what is drawn is counted, nothing reaches GL.
  auto make_patch = [](float z, float near_sqr, float far_sqr) {
    scene_patch_struct p;
    p.radius = 10;
    p.center_x = p.center_y = 0;
    p.center_z = z;
    p.dis_near_sqr = near_sqr;
    p.dis_far_sqr = far_sqr;
    p.patch_DL = nullptr;
    return p;
  };
  scene_patch_struct near_set = make_patch(-50, 0, 200 * 200);
  scene_patch_struct far_set = make_patch(-50, 200 * 200, -1);
  scene_patch_struct behind = make_patch(50, 0, -1);
  for (scene_patch_struct* p : {&near_set, &far_set, &behind}) layer->scene_buckets.mItems[0][0].push_back(p);

  struct bias_case {
    float bias, dist;
    int drawn;
  };
  // At bias 2 a distance of 100 m counts as 200 m, the limit shared by both sets, and only the far
  // set draws; 99 m counts as 198 m and still takes the near set. The patch behind the eye is
  // examined each time but not drawn, hence 3 tested and 1 drawn.
  const bias_case cases[] = {{1, 150, 1}, {2, 150, 1}, {1, 250, 1}, {2, 100, 1}, {2, 99, 1}};
  for (const bias_case& c : cases) {
    SCOPED_TRACE(testing::Message() << "bias " << c.bias << " at " << c.dist << " m");
    bias = c.bias;
    ren.num_patches = ren.num_patches_test = ren.num_patch_buckets = 0;
    plot_bucket_terrain_layer(0, c.dist * c.dist, layer.get());
    EXPECT_EQ(ren.num_patch_buckets, 1);
    EXPECT_EQ(ren.num_patches_test, 3);
    EXPECT_EQ(ren.num_patches, c.drawn);
  }
  // Which set: at 150 m the near one, with bias 2 (300 m) the far one.
  layer->scene_buckets.mItems[0][0] = {&far_set};
  bias = 1.0f;
  ren.num_patches = 0;
  plot_bucket_terrain_layer(0, 150.0f * 150.0f, layer.get());
  EXPECT_EQ(ren.num_patches, 0);
  bias = 2.0f;
  plot_bucket_terrain_layer(0, 150.0f * 150.0f, layer.get());
  EXPECT_EQ(ren.num_patches, 1);
  // A bucket the layer has no patches in, or a level it lacks, draws nothing.
  ren.num_patches = 0;
  plot_bucket_terrain_layer(XBucket_MakeBucketID(3, 5), 1.0f, layer.get());
  EXPECT_EQ(ren.num_patches, 0);
  // The bucket holds pointers to the local patches, which were declared after the layer and so are
  // destroyed before it. Emptying it first leaves the layer no dangling pointers.
  layer->scene_buckets.mItems[0].clear();

  DRAW_reset_settings();
  num_units = saved_units;
  xcam = saved_cam;
  ren = saved_ren;
}

// The instances of one bucket: each by its own distance, a model index from outside skipped.
TEST(TerrainLod, InstancesPickTheirLevelAndSkipUnknownModels) {
  global_guard_class guard;
  const ren_struct saved_ren = ren;
  const xcam_class saved_cam = xcam;
  const int saved_units = num_units;
  const std::vector<vec_mod_struct> saved_models = vec_mod;
  DRAW_reset_settings();
  float bias = 1.0f;
  draw_settings_struct settings{};
  settings.LOD_bias_rat = &bias;
  DRAW_bind_settings(settings);
  num_units = 1;
  xcam = xcam_class();
  xcam.SetupFrustum(-1, 1, -1, 1, 1, 10000);
  xcam.Identity();
  // Each instance's distance is taken from this eye position, so zeroing it makes an item's z its
  // distance.
  for (float& v : ren.view_xyz) v = 0.0f;

  // One model of two overlapping levels: 0 up to 100 m, 1 from 50 to 300 m.
  vec_mod.assign(1, vec_mod_struct());
  vec_mod[0].path = "two_levels.obj";
  vec_mod[0].vec_lod.resize(2);
  vec_mod[0].vec_lod[0].dis_near_sqr = 0;
  vec_mod[0].vec_lod[0].dis_far_sqr = 100 * 100;
  vec_mod[0].vec_lod[1].dis_near_sqr = 50 * 50;
  vec_mod[0].vec_lod[1].dis_far_sqr = 300 * 300;
  vec_mod[0].cull_radius = 2;

  auto layer = std::make_unique<xlay_struct>();
  layer->objct_buckets.Reset(1, Point2(-500, -500), Point2(500, 500), 0);
  std::vector<scene_objct_struct> items = {
      {0, {0, 0, -40}, 0, 0, 0},    // level 0
      {0, {0, 0, -80}, 0, 0, 0},    // both levels: the second
      {0, {0, 0, -400}, 0, 0, 0},   // beyond both
      {0, {0, 0, 60}, 0, 0, 0},     // behind the eye
      {7, {0, 0, -40}, 0, 0, 0},    // no such model
      {-1, {0, 0, -40}, 0, 0, 0},
  };
  // The bucket points into the vector, which must not grow from here on, or its elements could
  // move and the pointers dangle.
  for (scene_objct_struct& o : items) layer->objct_buckets.mItems[0][0].push_back(&o);

  // Records the GL calls the drawing makes, so the translations show which instances were drawn,
  // and in what order, without a GL context.
  obj_gl_recorder_class gl;
  ren.num_objects = ren.num_objects_test = ren.num_object_buckets = 0;
  plot_bucket_instances_layer(0, 0.0f, layer.get());
  EXPECT_EQ(ren.num_object_buckets, 1);
  EXPECT_EQ(ren.num_objects_test, 6) << "skipped instances still count as examined";
  EXPECT_EQ(ren.num_objects, 2);
  const auto moves = gl.of("translate");
  // Has to stop the test on failure, because the lines below index two entries.
  ASSERT_EQ(moves.size(), 2u);
  EXPECT_EQ(moves[0].args[2], -40.0);
  EXPECT_EQ(moves[1].args[2], -80.0);
  EXPECT_EQ(gl.faults(), "");

  // Twice as far with bias 2: the nearest now lies in both ranges, the next in the second only.
  bias = 2.0f;
  gl.clear();
  ren.num_objects = 0;
  plot_bucket_instances_layer(0, 0.0f, layer.get());
  EXPECT_EQ(ren.num_objects, 2);
  ASSERT_EQ(gl.of("translate").size(), 2u);

  layer->objct_buckets.mItems[0].clear();
  DRAW_reset_settings();
  vec_mod = saved_models;
  num_units = saved_units;
  xcam = saved_cam;
  ren = saved_ren;
}

// ---- The texture units of a layer --------------------------------------------------------------

const int M = TERRAIN_MODULATE;

struct plan_case {
  const char* what;
  xlay_struct layer;
  unit_plan_input_struct in;
  std::vector<unit_step_struct> units;
  int is_water;
  // -1 means the layer takes no such unit, so rows that leave these out also check that no shadow
  // or landing light was planned.
  int shadow_unit = -1, lite_unit = -1;
};

// The flags, not the texture numbers, switch the optional stages on: a layer may carry night
// texture 12 and still plan no night stage when its flag is off.
xlay_struct make_layer(int plane, int compo, int night, int border, bool composite, bool night_on,
                       bool border_on, bool projected, bool zap = false) {
  xlay_struct l;
  l.plane_tex_ref = plane;
  l.compo_tex_ref = compo;
  l.night_tex_ref = night;
  l.plane_bor_ref = border;
  l.composite_texes = composite;
  l.has_night_lite = night_on;
  l.has_border_mask = border_on;
  l.project_texes = projected;
  l.zap_base_alpha = zap;
  l.on_sectional = 1;
  l.cus_proj = {100.0f, 50.0f};
  return l;
}

unit_plan_input_struct world(int night = 0, int shadow = 0, int lite = 0, int units = 4) {
  unit_plan_input_struct in;
  in.use_night_lite = night;
  in.shadow_tex = shadow;
  in.plot_litemap = lite;
  in.units = units;
  in.water_tex = 128 + 16 * 3 + 7;
  return in;
}

// Asks for the shadow and the landing light on purpose, so every map row in the table also proves
// that both are ignored there.
unit_plan_input_struct map_tab(int tab) {
  unit_plan_input_struct in = world();
  in.is_map = 1;
  in.map_tab = tab;
  in.shadow_tex = 344;  // maps never take the shadow or the landing light
  in.plot_litemap = 1;
  return in;
}

TEST(TerrainUnitPlan, EveryKindOfLayer) {
  const xlay_struct water = make_layer(128, 0, 0, 0, false, false, false, true);
  const xlay_struct water_flat = make_layer(128, 0, 0, 0, false, false, false, false);
  const xlay_struct compo = make_layer(10, 11, 12, 0, true, false, false, true);
  const xlay_struct compo_night = make_layer(10, 11, 12, 0, true, true, false, true);
  const xlay_struct plain = make_layer(20, 0, 0, 0, false, false, false, false);
  const xlay_struct plain_zap = make_layer(20, 0, 0, 0, false, false, false, true, true);
  const xlay_struct power = make_layer(349, 0, 0, 0, false, false, false, true);
  const xlay_struct border = make_layer(30, 0, 0, 31, false, false, true, false);
  const xlay_struct border_compo = make_layer(30, 32, 0, 31, true, false, true, false);
  const xlay_struct night_plain = make_layer(40, 0, 41, 0, false, true, false, true);
  const xlay_struct full = make_layer(10, 11, 12, 13, true, true, true, true);
  const int wf = 128 + 48 + 7;

  // Units are numbered in the order base, composite, border or repeated base, night light, shadow,
  // landing light. When too few exist, the last are given up first: the full layer wants six, has
  // four, and loses landing light and shadow. The stages a composite cannot do without are kept
  // even beyond the card's count, so three steps remain on two units.
  const plan_case cases[] = {
      {"water in the world, projected", water, world(), {{0, wf, M, PROJ_WAVES}}, 1},
      {"water in the world, own coordinates", water_flat, world(), {{0, wf, M, PROJ_OFF}}, 1},
      {"composite land",
       compo,
       world(),
       {{0, 10, 2, PROJ_TILING}, {1, 11, 3, PROJ_TILING}, {2, 10, 4, PROJ_OFF}},
       0},
      {"plain land", plain, world(), {{0, 20, M, PROJ_OFF}}, 0},
      {"plain land without base alpha", plain_zap, world(), {{0, 20, 8, PROJ_TILING}}, 0},
      {"power lines", power, world(), {{0, 349, M, PROJ_DEPTH_RAMP}}, 0},
      {"border mask", border, world(), {{0, 30, M, PROJ_OFF}, {1, 31, M, PROJ_OFF}}, 0},
      {"border mask over composite",
       border_compo,
       world(),
       {{0, 30, 2, PROJ_OFF}, {1, 32, 3, PROJ_OFF}, {2, 31, 5, PROJ_OFF}},
       0},
      {"night light on", night_plain, world(1), {{0, 40, M, PROJ_TILING}, {1, 41, 1, PROJ_TILING}},
       0},
      {"night light off", night_plain, world(0), {{0, 40, M, PROJ_TILING}, {1, 41, 6, PROJ_OFF}}, 0},
      {"shadow and landing light last",
       plain,
       world(0, 344, 1),
       {{0, 20, M, PROJ_OFF}, {1, 344, M, PROJ_CLOUD_SHADOW}, {2, 319, M, PROJ_LANDING_LIGHT}},
       0,
       1,
       2},
      {"sectional: water in chart water, uncoloured", water, map_tab(2), {{0, 332, M, PROJ_WAVES}},
       0},
      {"sectional: land tinted by height", plain, map_tab(2), {{0, 333, 8, PROJ_CHART_TINT}}, 0},
      {"sectional: composite land",
       compo_night,
       map_tab(2),
       {{0, 333, 8, PROJ_CHART_TINT}, {1, 333, 6, PROJ_OFF}, {2, 10, 4, PROJ_OFF},
        {3, 331, 6, PROJ_OFF}},
       0},
      {"radar chart", plain, map_tab(3), {{0, 327, 7, PROJ_OFF}}, 0},
      {"radar chart water", water_flat, map_tab(3), {{0, 328, M, PROJ_OFF}}, 0},
      {"airway chart, tab 0", plain, map_tab(0), {{0, 329, 7, PROJ_OFF}}, 0},
      {"airway chart, tab 1, water", water_flat, map_tab(1), {{0, 330, M, PROJ_OFF}}, 0},
      {"airway chart, tab 7, composite",
       compo,
       map_tab(7),
       {{0, 329, 7, PROJ_OFF}, {1, 329, 6, PROJ_OFF}, {2, 10, 4, PROJ_OFF}},
       0},
      {"textured map keeps the scenery", plain, map_tab(4), {{0, 20, M, PROJ_OFF}}, 0},
      {"textured map keeps the water frame", water, map_tab(4), {{0, wf, M, PROJ_WAVES}}, 1},
      {"six units wanted: landing light and shadow go",
       full,
       world(1, 345, 1),
       {{0, 10, 2, PROJ_TILING}, {1, 11, 3, PROJ_TILING}, {2, 13, 5, PROJ_OFF},
        {3, 12, 1, PROJ_TILING}},
       0},
      {"composite on two units: every optional stage goes, the rest stays",
       compo_night,
       world(1, 345, 1, 2),
       {{0, 10, 2, PROJ_TILING}, {1, 11, 3, PROJ_TILING}, {2, 10, 4, PROJ_OFF}},
       0},
      {"a card reporting no units still has unit 0",
       plain,
       world(0, 344, 1, 0),
       {{0, 20, M, PROJ_OFF}},
       0},
      {"plain land on two units: shadow kept, landing light goes",
       plain,
       world(0, 344, 1, 2),
       {{0, 20, M, PROJ_OFF}, {1, 344, M, PROJ_CLOUD_SHADOW}},
       0,
       1},
  };
  for (const plan_case& c : cases) {
    SCOPED_TRACE(c.what);
    const unit_plan_struct plan = TERRAIN_unit_plan(c.layer, c.in);
    EXPECT_FALSE(plan.skip);
    EXPECT_EQ(plan.is_water, c.is_water);
    // Stops the row on a mismatch, since the loop below indexes the expected units by the plan's
    // count.
    ASSERT_EQ(plan.count, static_cast<int>(c.units.size()));
    EXPECT_EQ(plan.num_texes, plan.count);
    for (int i = 0; i < plan.count; ++i) {
      SCOPED_TRACE(testing::Message() << "unit " << i);
      EXPECT_EQ(plan.steps[i].unit, c.units[i].unit);
      EXPECT_EQ(plan.steps[i].tex, c.units[i].tex);
      EXPECT_EQ(plan.steps[i].mode, c.units[i].mode);
      EXPECT_EQ(plan.steps[i].proj, c.units[i].proj);
    }
    EXPECT_EQ(plan.shadow_unit, c.shadow_unit);
    EXPECT_EQ(plan.lite_unit, c.lite_unit);
  }
}

TEST(TerrainUnitPlan, ChartStylesSkipLayersNotOnTheSectional) {
  xlay_struct layer = make_layer(20, 0, 0, 0, false, false, false, false);
  layer.on_sectional = 0;
  // The chart styles replace the scenery's textures, so a layer not marked for the sectional is
  // left out of them; tab 4 and the world show the scenery itself and keep it.
  for (int tab : {0, 1, 2, 3}) EXPECT_TRUE(TERRAIN_unit_plan(layer, map_tab(tab)).skip) << tab;
  EXPECT_FALSE(TERRAIN_unit_plan(layer, map_tab(4)).skip);
  EXPECT_FALSE(TERRAIN_unit_plan(layer, world()).skip);
}

TEST(TerrainUnitPlan, SpotWithoutSizeDropsTheLandingLight) {
  const xlay_struct plain = make_layer(20, 0, 0, 0, false, false, false, false);
  unit_plan_input_struct in = world(0, 0, 1);
  in.lite_spot_ok = false;
  const unit_plan_struct plan = TERRAIN_unit_plan(plain, in);
  EXPECT_EQ(plan.count, 1);
  EXPECT_EQ(plan.lite_unit, -1);
  // Bit 1 of the dropped set records that the landing light was asked for and given up.
  EXPECT_NE(plan.dropped & 1, 0);
  // The HITS display never takes it either.
  in = world(0, 344, 1);
  in.is_hits = 1;
  // The shadow was asked for as well, so a count of 1 shows that this display takes neither of the
  // two.
  EXPECT_EQ(TERRAIN_unit_plan(plain, in).count, 1);
}

}  // namespace
