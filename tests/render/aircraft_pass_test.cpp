// The aircraft pass's and the preview's decisions without GL: which slots are drawn and how
// detailed, which weapon slots show a body or a beam and where the beam ends, where the user's
// parachute hangs, and the preview's camera box, clamp, angle wraps and editor animation.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "core/acf_struct.h"
#include "core/flt_struct.h"
#include "core/wpn_struct.h"
#include "render/aircraft_pass.h"
#include "render/plane_preview.h"

namespace {

constexpr float kApNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kApInf = std::numeric_limits<float>::infinity();

// The rows compare a hundredth of the distance with size times zoom: 1500 m gives 15, which is far
// against 10 but near against 10 * 4 = 40. Equality counts as far, and so does a distance that is
// not a number.
TEST(AircraftPassDecisions, RenderTypeByDistanceSizeAndZoom) {
  struct row_struct {
    const char* what;
    float dist, size, zoom;
    int want;
  } rows[] = {
      {"500 m, size 10: 5 < 10", 500.0f, 10.0f, 1.0f, 1},
      {"1500 m, size 10: 15 > 10", 1500.0f, 10.0f, 1.0f, 0},
      {"1500 m at zoom 4: 15 < 40", 1500.0f, 10.0f, 4.0f, 1},
      {"exactly at the threshold is far", 1000.0f, 10.0f, 1.0f, 0},
      {"just inside the threshold", 999.0f, 10.0f, 1.0f, 1},
      {"an aircraft of no size shows its lights", 1.0f, 0.0f, 1.0f, 0},
      {"a distance that is not a number", kApNaN, 10.0f, 1.0f, 0},
  };
  for (const row_struct& r : rows) {
    SCOPED_TRACE(r.what);
    EXPECT_EQ(AP_render_type(r.dist, r.size, r.zoom), r.want);
  }
}

TEST(AircraftPassDecisions, SlotsDrawnByViewAndPluginCount) {
  // The plug-in manager's answer is held to the slots that exist.
  const int answers[][2] = {{0, 1}, {3, 3}, {50, 10}, {-1, 1}, {10, 10}, {1, 1}};
  for (const auto& a : answers) {
    SCOPED_TRACE(a[0]);
    EXPECT_EQ(AP_planes_count(a[0]), a[1]);
  }
  // With the argument 1 the drawn slots begin at 0; with 0, slot 0 is left out.
  EXPECT_EQ(AP_first_slot(1), 0);
  EXPECT_EQ(AP_first_slot(0), 1);
}

// Action mode 2 hides the body only of a weapon that flies free: the carried bomb in the same mode
// is still drawn. An empty slot shows nothing even when its flying flag is set.
TEST(AircraftPassDecisions, WeaponSlotsDrawABodyOrABeam) {
  struct row_struct {
    const char* what;
    int type, free_flyer, action_mode;
    bool body, beam;
  } rows[] = {
      {"empty slot", 0, 0, 0, false, false},
      {"empty slot even flying", 0, 1, 0, false, false},
      {"carried bomb", 5, 0, 2, true, false},
      {"free-flying, action mode 0", 5, 1, 0, true, false},
      {"free-flying, action mode 1", 5, 1, 1, true, false},
      {"free-flying, action mode 2 (spent)", 5, 1, 2, false, false},
      {"carried type 1 shows its beam", 1, 0, 1, true, true},
      {"carried type 2 shows its beam", 2, 0, 3, true, true},
      {"released type 1 in action mode 1: body, no beam", 1, 1, 1, true, false},
      {"released type 2 in action mode 0: body and beam", 2, 1, 0, true, true},
      {"a gun has no beam", 3, 0, 0, true, false},
  };
  for (const row_struct& r : rows) {
    SCOPED_TRACE(r.what);
    wpn_struct w{};
    w.type = r.type, w.free_flyer = r.free_flyer, w.action_mode = r.action_mode;
    EXPECT_EQ(AP_weapon_body_drawn(w), r.body);
    EXPECT_EQ(AP_weapon_beam_drawn(w), r.beam);
  }
}

// The expected end is the weapon's position plus L * (cos the * sin psi, sin the, -cos the * cos
// psi). For psi 180, the 30 and L 100 that adds 50 to y, giving 70, and 86.6025 to z.
TEST(AircraftPassDecisions, BeamEndsAlongHeadingAndPitch) {
  struct row_struct {
    const char* what;
    float psi, the, L;
    float want[3];
    bool drawn;
  } rows[] = {
      {"north, level: 100 m towards -z", 0.0f, 0.0f, 100.0f, {10, 20, -70}, true},
      {"east, level: +x", 90.0f, 0.0f, 100.0f, {110, 20, 30}, true},
      {"south, climbing 30 deg", 180.0f, 30.0f, 100.0f, {10, 70, 30 + 86.6025f}, true},
      {"straight up", 0.0f, 90.0f, 50.0f, {10, 70, 30}, true},
      {"a range that is not a number", 0.0f, 0.0f, kApNaN, {0, 0, 0}, false},
      {"an infinite range", 45.0f, 0.0f, kApInf, {0, 0, 0}, false},
  };
  for (const row_struct& r : rows) {
    SCOPED_TRACE(r.what);
    wpn_struct w{};
    w.x = 10.0f, w.y = 20.0f, w.z = 30.0f, w.las_range = r.L;
    float end[3];
    ASSERT_EQ(AP_beam_end(w, r.psi, r.the, end), r.drawn);
    // A refused beam has no end to compare, so the zeros in those rows are only fillers.
    if (!r.drawn) continue;
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(end[k], r.want[k], 1e-3f) << k;
  }
  wpn_struct lost{};
  // The range is finite here, so the refusal must come from the weapon's own position.
  lost.x = kApNaN, lost.las_range = 10.0f;
  float end[3];
  EXPECT_FALSE(AP_beam_end(lost, 0.0f, 0.0f, end));
}

// The parachute's attachment (0, chute_Y, chute_Z) in aircraft axes (z aft) turned by the
// attitude: by hand, the aft direction of an aircraft heading psi is (-sin psi, 0, cos psi).
TEST(AircraftPassDecisions, ParachuteHangsBehindTheAircraft) {
  // The parachute needs both a value above zero in the first argument and the flag in the second;
  // a first argument that is not a number fails like zero.
  EXPECT_TRUE(AP_user_chute_drawn(12.0f, 1));
  EXPECT_FALSE(AP_user_chute_drawn(12.0f, 0));
  EXPECT_FALSE(AP_user_chute_drawn(0.0f, 1));
  EXPECT_FALSE(AP_user_chute_drawn(kApNaN, 1));

  struct row_struct {
    const char* what;
    float psi, the, phi, Y, Z;
    float want[3];  // offset from the aircraft
  } rows[] = {
      {"heading 90: 5 m west", 90.0f, 0.0f, 0.0f, 0.0f, 5.0f, {-5, 0, 0}},
      {"heading 0: 5 m south", 0.0f, 0.0f, 0.0f, 0.0f, 5.0f, {0, 0, 5}},
      {"heading 180: 5 m north", 180.0f, 0.0f, 0.0f, 0.0f, 5.0f, {0, 0, -5}},
      {"nose up 90: the tail points down", 0.0f, 90.0f, 0.0f, 0.0f, 5.0f, {0, -5, 0}},
      {"a point above, rolled 90 right: to the right", 0.0f, 0.0f, 90.0f, 2.0f, 0.0f, {2, 0, 0}},
  };
  for (const row_struct& r : rows) {
    SCOPED_TRACE(r.what);
    veh_struct v{};
    flt_struct f{};
    v.chute_Y = r.Y, v.chute_Z = r.Z;
    // A position away from the origin makes the test cover the shift as well as the rotation,
    // since the expected values are this point plus the row's offset.
    f.dob_x = 1000.0, f.dob_y = 50.0, f.dob_z = -2000.0;
    const float d2r = 0.017453292519943295f;
    // The attitude is handed over as sines and cosines, so all six must be filled in; left at zero
    // they would describe no rotation at all.
    f.sin_psi = std::sin(r.psi * d2r), f.cos_psi = std::cos(r.psi * d2r);
    f.sin_the = std::sin(r.the * d2r), f.cos_the = std::cos(r.the * d2r);
    f.sin_phi = std::sin(r.phi * d2r), f.cos_phi = std::cos(r.phi * d2r);
    float out[3];
    ASSERT_TRUE(AP_chute_point(v, f, out));
    EXPECT_NEAR(out[0], 1000.0f + r.want[0], 1e-3f);
    EXPECT_NEAR(out[1], 50.0f + r.want[1], 1e-3f);
    EXPECT_NEAR(out[2], -2000.0f + r.want[2], 1e-3f);
  }
  veh_struct v{};
  flt_struct f{};
  // A valid level attitude, so that the position that is not a number is the only cause for
  // refusal.
  f.cos_psi = f.cos_the = f.cos_phi = 1.0f;
  f.dob_x = std::numeric_limits<double>::quiet_NaN();
  float out[3];
  EXPECT_FALSE(AP_chute_point(v, f, out));
}

// The preview's box for a trainer-sized aircraft (size 10) on a 1:1 screen.
TEST(AircraftPreviewDecisions, CameraBoxAndViewport) {
  // Here w is the half width, size / zoom, and top is w times height over width: 10 * 200 / 400 =
  // 5. The viewport row works out as (10.5 + 64 + 20) * 1.5 = 141.75 and (30.25 + 5) * 1.5 =
  // 52.875, cut to 141 and 52, with a size of 400 * 1.5 by 200 * 1.5.
  struct row_struct {
    const char* what;
    float x1, y1, x2, y2, size, zoom, x_off, win_x, win_y, scale;
    bool drawn;
    float w, bottom, top;
    int vp[4];
  } rows[] = {
      {"twice as wide as high: height half the width", 100, 50, 500, 250, 10, 1, 0, 0, 0, 1,
       true, 10, -5, 5, {100, 50, 400, 200}},
      {"zoom 2 halves the half width", 100, 50, 500, 250, 10, 2, 0, 0, 0, 1, true, 5, -2.5f,
       2.5f, {100, 50, 400, 200}},
      {"a square", 0, 0, 300, 300, 10, 1, 0, 0, 0, 1, true, 10, -10, 10, {0, 0, 300, 300}},
      {"viewport through the screen mapping, truncated", 10.5f, 30.25f, 410.5f, 230.25f, 10, 1,
       64, 20, 5, 1.5f, true, 10, -5, 5, {141, 52, 600, 300}},
      {"zoom 0 counts as 1", 100, 50, 500, 250, 10, 0, 0, 0, 0, 1, true, 10, -5, 5,
       {100, 50, 400, 200}},
      {"negative zoom counts as 1", 100, 50, 500, 250, 10, -3, 0, 0, 0, 1, true, 10, -5, 5,
       {100, 50, 400, 200}},
      {"a zoom that is not a number counts as 1", 100, 50, 500, 250, 10, kApNaN, 0, 0, 0, 1,
       true, 10, -5, 5, {100, 50, 400, 200}},
      {"an aircraft of size 0 draws nothing", 100, 50, 500, 250, 0, 1, 0, 0, 0, 1, false, 0, 0,
       0, {0, 0, 0, 0}},
      {"an aircraft of infinite size draws nothing", 100, 50, 500, 250, kApInf, 1, 0, 0, 0, 1,
       false, 0, 0, 0, {0, 0, 0, 0}},
      {"a rectangle of zero width draws nothing", 100, 50, 100, 250, 10, 1, 0, 0, 0, 1, false, 0,
       0, 0, {0, 0, 0, 0}},
      {"an upside-down rectangle draws nothing", 100, 250, 500, 50, 10, 1, 0, 0, 0, 1, false, 0,
       0, 0, {0, 0, 0, 0}},
  };
  for (const row_struct& r : rows) {
    SCOPED_TRACE(r.what);
    const preview_box_struct b =
        PREVIEW_box(r.x1, r.y1, r.x2, r.y2, r.size, r.zoom, r.x_off, r.win_x, r.win_y, r.scale);
    ASSERT_EQ(b.drawn, r.drawn);
    // For a box that is not drawn only the flag is checked; its other fields are left open.
    if (!r.drawn) continue;
    EXPECT_FLOAT_EQ(b.left, -r.w);
    EXPECT_FLOAT_EQ(b.right, r.w);
    EXPECT_FLOAT_EQ(b.bottom, r.bottom);
    EXPECT_FLOAT_EQ(b.top, r.top);
    // The eye 2w in front of the aircraft keeps it between the clip planes at 4w either side.
    EXPECT_FLOAT_EQ(b.eye_z, -2.0f * r.w);
    EXPECT_FLOAT_EQ(b.z_near, -4.0f * r.w);
    EXPECT_FLOAT_EQ(b.z_far, 4.0f * r.w);
    // The aircraft reaches size / zoom towards the near plane from the eye's depth: with w = 10
    // that is -20 - 10 = -30, inside -40. The inner choice repeats the rule that a zoom of zero,
    // below zero or not a number counts as 1.
    EXPECT_LT(b.z_near, b.eye_z - r.size / (r.zoom > 0 ? r.zoom : 1.0f) + 1e-3f);
    EXPECT_EQ(b.vp_x, r.vp[0]);
    EXPECT_EQ(b.vp_y, r.vp[1]);
    EXPECT_EQ(b.vp_w, r.vp[2]);
    EXPECT_EQ(b.vp_h, r.vp[3]);
  }
}

TEST(AircraftPreviewDecisions, KeepInViewAndAngleWraps) {
  // Eye 20 m away from an aircraft of size 10: x and y stay within -30..30.
  const double kept[][2] = {{0, 0}, {29.5, 29.5}, {30, 30}, {1234.5, 30}, {-99, -30},
                            {std::numeric_limits<double>::quiet_NaN(), 0}};
  for (const auto& k : kept) {
    SCOPED_TRACE(k[0]);
    EXPECT_DOUBLE_EQ(PREVIEW_keep_in_view(k[0], -20.0f, 10.0f), k[1]);
  }
  // Pairs of angle and wrapped angle: -90 gains a turn to become 270, and 725 loses two to become
  // 5. The remainder of 1e30 is not obvious by hand, so fmod supplies it; values that are not
  // finite give 0.
  const float wraps[][2] = {{0, 0},     {359.5f, 359.5f}, {360, 0},  {-90, 270},
                            {725, 5},   {-720, 0},        {1e30f, std::fmod(1e30f, 360.0f)},
                            {kApNaN, 0}, {kApInf, 0},      {-kApInf, 0}};
  for (const auto& w : wraps) {
    SCOPED_TRACE(w[0]);
    const float got = PREVIEW_wrap_deg(w[0]);
    EXPECT_NEAR(got, w[1], 1e-3f);
    // The tolerance above would let a result just below 0 pass for 0, so the half-open range 0 to
    // 360 is checked on its own.
    EXPECT_GE(got, 0.0f);
    EXPECT_LT(got, 360.0f);
  }
}

TEST(AircraftPreviewDecisions, EditorAnimation) {
  // At one second each sine's argument equals its rate, so the numbers below can be read as
  // radians per second.
  const double t = 1.0;
  // With 0 as the first argument the clock has no effect: controls centred, flaps in, gear down.
  const preview_motion_struct still = PREVIEW_motion(0, t, true);
  EXPECT_EQ(still.FC_roll, 0.0f);
  EXPECT_EQ(still.flap_rat, 0.0f);
  EXPECT_EQ(still.gear_dep_rat, 1.0f);
  const preview_motion_struct moving = PREVIEW_motion(1, t, true);
  EXPECT_NEAR(moving.FC_roll, std::sin(1.2), 1e-6);
  EXPECT_NEAR(moving.FC_hdng, std::sin(1.0), 1e-6);
  EXPECT_NEAR(moving.FC_ptch, std::sin(0.8), 1e-6);
  // Flaps, speed brakes, swdi_rat and the gear are ratios, so the sine is moved from -1..1 to
  // 0..1; the three FC values keep the full swing.
  EXPECT_NEAR(moving.flap_rat, 0.5 + 0.5 * std::sin(0.6), 1e-6);
  EXPECT_NEAR(moving.sbrk_rat, 0.5 + 0.5 * std::sin(0.4), 1e-6);
  EXPECT_NEAR(moving.swdi_rat, 0.5 + 0.5 * std::sin(0.3), 1e-6);
  EXPECT_NEAR(moving.gear_dep_rat, 0.5 + 0.5 * std::sin(1.0), 1e-6);
  // Fixed gear always stands down; a clock that is not a number stands still.
  EXPECT_EQ(PREVIEW_motion(1, t, false).gear_dep_rat, 1.0f);
  // A lost clock acts as time 0, which differs from the switched-off animation: the sine is 0, so
  // the gear stands at 0.5 + 0.5 * 0 = 0.5 and not at 1.
  const preview_motion_struct lost = PREVIEW_motion(1, std::nan(""), true);
  EXPECT_EQ(lost.FC_roll, 0.0f);
  EXPECT_EQ(lost.gear_dep_rat, 0.5f);
}

}  // namespace
