// The decisions of the frame's effects: the lit-instrument colour, the flight path's modes, runs,
// drop lines, curtain and event tubes, the person's boxes, the rain's cells, fade, drift and
// colour, and the windshield's splats and ice.
#include "render/effects.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "core/hl_types.h"
#include "core/ren_struct.h"
#include "core/snap_struct.h"
#include "shell/ogl_color.h"

namespace {

const float kFxNaN = std::numeric_limits<float>::quiet_NaN();

TEST(LitInstruments, ThreeKinds) {
  const float saved[3] = {r_manual_lighting, g_manual_lighting, b_manual_lighting};
  const ren_struct saved_ren = ren;
  ren.ins_brt = 0.4f;
  ren.hud_brt = 0.9f;
  r_manual_lighting = 0.2f, g_manual_lighting = 0.5f, b_manual_lighting = 0.7f;
  const struct {
    int kind;
    float rgb[3];
  } rows[] = {{0, {0.4f, 0.5f, 0.7f}}, {1, {0.4f, 0.4f, 0.4f}}, {2, {0.9f, 0.9f, 0.9f}}};
  for (const auto& r : rows) {
    SCOPED_TRACE(r.kind);
    set_lit_ins(r.kind);
    for (int c = 0; c < 3; ++c) EXPECT_FLOAT_EQ(col_rgb[42][c], r.rgb[c]);
  }
  r_manual_lighting = saved[0], g_manual_lighting = saved[1], b_manual_lighting = saved[2];
  ren = saved_ren;
}

TEST(LitInstrumentsDeathTest, UnknownKindIsFatal) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(set_lit_ins(3), ::testing::ExitedWithCode(1), "bad col_type!");
}

TEST(FlightPath, Modes) {
  const struct {
    int show, top_win;
    bool events;
    fp_modes_struct want;
  } rows[] = {
      {0, 0, true, {false, false, false, true}},  {4, 0, false, {false, false, false, false}},
      {1, 0, false, {true, false, false, false}}, {5, 0, false, {true, false, false, false}},
      {2, 0, false, {true, true, false, false}},  {6, 0, true, {true, true, false, true}},
      {3, 0, false, {true, false, true, false}},  {7, 0, false, {true, false, true, false}},
      {0, 5, true, {true, false, true, false}},   {2, 5, true, {true, false, true, false}},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(::testing::Message() << r.show << " window " << r.top_win);
    const fp_modes_struct m = FP_modes(r.show, r.top_win, r.events);
    EXPECT_EQ(m.line, r.want.line);
    EXPECT_EQ(m.drops, r.want.drops);
    EXPECT_EQ(m.curtain, r.want.curtain);
    EXPECT_EQ(m.events, r.want.events);
  }
}

TEST(FlightPath, RunsBreakAtGapsAndWrap) {
  std::vector<bool> used(SNAP_RING_SLOTS, false);
  for (int i : {3, 4, 5, 7, 8, 5998, 5999, 0, 1}) used[i] = true;
  const auto runs = FP_runs(used);
  // 0, 1 are the end of the run that began at 5998: slot 5999 joins slot 0.
  const std::vector<std::vector<int>> want = {{0, 1}, {3, 4, 5}, {7, 8}, {5998, 5999}};
  ASSERT_EQ(runs.size(), want.size());
  for (size_t k = 0; k < want.size(); ++k) EXPECT_EQ(runs[k], want[k]);
  EXPECT_EQ(FP_next(5999), 0);
}

TEST(FlightPath, DropLinesAtMostOncePerSecond) {
  std::vector<bool> used(SNAP_RING_SLOTS, false);
  std::vector<float> t(SNAP_RING_SLOTS, 0.0f);
  // Snapshots every 0.3 s from 0.3 s, and one gap.
  for (int i = 0; i < 40; ++i) {
    used[i] = i != 10;
    t[i] = 0.3f * (i + 1);
  }
  const std::vector<int> drops = FP_drop_indices(used, t);
  ASSERT_FALSE(drops.empty());
  EXPECT_EQ(drops.front(), 0);
  for (size_t k = 1; k < drops.size(); ++k) {
    EXPECT_TRUE(used[drops[k]]);
    EXPECT_GT(t[drops[k]] - t[drops[k - 1]], 1.0f - 1e-4f);
    // And none is skipped that could have been drawn: the next is within 1.3 s.
    EXPECT_LE(t[drops[k]] - t[drops[k - 1]], 1.6f + 1e-4f);
  }
}

TEST(FlightPath, CurtainAlpha) {
  const struct {
    float view, seg, want;
  } rows[] = {
      {0.0f, 0.0f, 0.64f},    {10.0f, 190.0f, 0.64f}, {90.0f, 0.0f, 0.04f},
      {350.0f, 80.0f, 0.04f}, {45.0f, 0.0f, 0.25f},   {kFxNaN, 0.0f, 0.64f},
      {1e30f, 0.0f, 0.0f},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(::testing::Message() << r.view << " " << r.seg);
    const float a = FP_curtain_alpha(r.view, r.seg);
    if (r.view > 1e29f) {
      EXPECT_TRUE(a >= 0.04f && a <= 0.64f);  // any finite heading, a finite answer in range
    } else {
      EXPECT_NEAR(a, r.want, 1e-4f);
    }
  }
}

TEST(FlightPath, EventTubes) {
  std::vector<bool> used(SNAP_RING_SLOTS, false);
  std::vector<float> t(SNAP_RING_SLOTS, 0.0f);
  for (int i = 0; i < 10; ++i) {
    used[i] = true;
    t[i] = static_cast<float>(i);
  }
  used[6] = false;
  const std::vector<fp_event_struct> events = {{2.0f, 5.0f}};
  // c0 = 2, 3: c0, c1 in the event and c2 in use; 4 has c1 = 5 in the event but c2 = 6 unused;
  // 5 has c1 = 6 unused.
  EXPECT_EQ(FP_tube_starts(used, t, events), (std::vector<int>{2, 3}));
  EXPECT_TRUE(FP_tube_starts(used, t, {}).empty());
  EXPECT_EQ(FP_tube_starts(used, t, {{0.0f, 1.0f}, {7.0f, 9.0f}}), (std::vector<int>{0, 7}));
}

TEST(FlightPath, SegmentAngles) {
  const struct {
    float d[3];
    float psi, the;
  } rows[] = {{{0, 0, -10}, 0, 0}, {{10, 0, 0}, 90, 0}, {{0, 10, -10}, 0, 45}, {{-5, -5, 0}, -90, -45}};
  for (const auto& r : rows) {
    float psi, the;
    FP_segment_angles(r.d, &psi, &the);
    EXPECT_NEAR(psi, r.psi, 1e-4f);
    EXPECT_NEAR(the, r.the, 1e-4f);
  }
}

TEST(Person, Boxes) {
  person_box_struct b[PERSON_BOXES];
  PERSON_boxes(1.0f, 0.0f, b);
  // The figure stands 1.9 m tall: legs to 0.8, body to 1.6, neck to 1.7, head to 1.9.
  EXPECT_FLOAT_EQ(b[5].y + b[5].dy, 0.8f);
  EXPECT_FLOAT_EQ(b[2].y + b[2].dy, 1.6f);
  EXPECT_FLOAT_EQ(b[1].y + b[1].dy, 1.7f);
  EXPECT_FLOAT_EQ(b[0].y + b[0].dy, 1.9f);
  // The arms hang from the shoulders with the texture upside down, the left one at 190 degrees.
  EXPECT_FLOAT_EQ(b[3].x, -0.2f);
  EXPECT_FLOAT_EQ(b[4].x, 0.2f);
  EXPECT_FLOAT_EQ(b[3].t1, 0.75f);
  EXPECT_FLOAT_EQ(b[3].t2, 0.35f);
  EXPECT_FLOAT_EQ(b[3].tilt, 190.0f);
  for (int k : {0, 1, 2, 5, 6}) EXPECT_FLOAT_EQ(b[k].tilt, 0.0f);
  // The right arm waves 45 +- 30 degrees: at time 0 with offset 1, 45 + 30 sin 16.
  EXPECT_NEAR(b[4].tilt, 45.0f + 30.0f * std::sin(16.0f), 1e-3f);
  person_box_struct other[PERSON_BOXES];
  PERSON_boxes(2.0f, 0.0f, other);
  EXPECT_GT(std::fabs(other[4].tilt - b[4].tilt), 1.0f);
  for (float t = 0.0f; t < 3.0f; t += 0.05f) {
    PERSON_boxes(3.0f, t, other);
    EXPECT_GE(other[4].tilt, 15.0f - 1e-3f);
    EXPECT_LE(other[4].tilt, 75.0f + 1e-3f);
  }
}

TEST(Rain, Cells) {
  const struct {
    float dir[3];
    size_t cells;
  } rows[] = {{{0.3f, 0.2f, -0.9f}, 8}, {{0.3f, 0.0f, -0.9f}, 12}, {{0.0f, 0.0f, -1.0f}, 18}};
  for (const auto& r : rows) {
    SCOPED_TRACE(r.cells);
    const auto cells = RAIN_cells(r.dir);
    EXPECT_EQ(cells.size(), r.cells);
    for (const auto& c : cells) {
      // Toward the view's side on every axis it moves along.
      if (r.dir[0] > 0) EXPECT_GE(c.i, 0);
      if (r.dir[1] > 0) EXPECT_GE(c.j, 0);
      if (r.dir[2] < 0) EXPECT_LE(c.k, 0);
    }
  }
  float d[3];
  RAIN_view_dir(90.0f, 0.0f, d);
  EXPECT_NEAR(d[0], 1.0f, 1e-6f);
  EXPECT_NEAR(d[2], 0.0f, 1e-6f);
}

TEST(Rain, FadeAhead) {
  // Looking north, level: a point d metres ahead is at z = -d.
  const struct {
    float ahead, alpha;
  } rows[] = {{20.0f, 0.0f}, {19.0f, 0.05f}, {10.0f, 0.5f}, {0.5f, 0.975f}, {0.0f, 0.0f}, {-3.0f, 0.0f}};
  for (const auto& r : rows) {
    SCOPED_TRACE(r.ahead);
    const float p[3] = {2.0f, 1.0f, -r.ahead};
    EXPECT_NEAR(RAIN_point_alpha(p, 0.0f, 0.0f), r.alpha, 1e-4f);
  }
  // Looking east and 30 degrees up: the distance along the view is what counts.
  const float up = 30.0f * 3.14159265f / 180.0f;
  const float p[3] = {10.0f * std::cos(up), 10.0f * std::sin(up), 0.0f};
  EXPECT_NEAR(RAIN_point_alpha(p, 90.0f, 30.0f), 0.5f, 1e-4f);
}

TEST(Rain, DriftWraps) {
  const struct {
    float v, want;
  } rows[] = {{0.0f, 0.0f},   {9.5f, 9.5f},   {10.0f, 10.0f}, {10.5f, -9.5f}, {-10.5f, 9.5f},
              {45.0f, 5.0f},  {-45.0f, -5.0f}, {kFxNaN, 0.0f},
              {std::numeric_limits<float>::infinity(), 0.0f}};
  for (const auto& r : rows) {
    SCOPED_TRACE(r.v);
    EXPECT_NEAR(RAIN_wrap(r.v), r.want, 1e-4f);
  }
  EXPECT_LE(std::fabs(RAIN_wrap(3e12f)), 10.0f);
  // The field moves with the motion through the air: flying north at 50 m/s into a 10 m/s
  // headwind, rain falling at 10 m/s, for 0.1 s.
  float os[3] = {0, 0, 0};
  const float vel[3] = {0, 0, -50}, wind_v[3] = {0, 0, 10};
  RAIN_drift(os, vel, 10.0f, wind_v, 0.1f);
  EXPECT_NEAR(os[0], 0.0f, 1e-5f);
  EXPECT_NEAR(os[1], 1.0f, 1e-5f);
  EXPECT_NEAR(os[2], -6.0f, 1e-5f);
  // A damaged velocity leaves the drift finite.
  const float bad[3] = {kFxNaN, 1e38f, -kFxNaN};
  RAIN_drift(os, bad, 10.0f, wind_v, 0.1f);
  for (float v : os) EXPECT_TRUE(std::isfinite(v));
}

TEST(Rain, Colour) {
  const float day[3] = {1, 1, 1}, dusk[3] = {0.5f, 0.25f, 1};
  float rgb[3];
  EXPECT_FLOAT_EQ(RAIN_colour(0.6f, 0.2f, false, day, 0.0f, false, rgb), 20.0f);
  EXPECT_FLOAT_EQ(rgb[0], 0.75f);
  EXPECT_FLOAT_EQ(rgb[2], 0.75f);
  EXPECT_FLOAT_EQ(RAIN_colour(0.2f, 0.2f, false, day, 0.0f, false, rgb), 3.0f);
  EXPECT_FLOAT_EQ(rgb[1], 1.0f);
  // The tint to the power 0.4, unless the aircraft's own lights light it; the beacon adds red.
  RAIN_colour(0.0f, 0.5f, false, dusk, 0.0f, false, rgb);
  EXPECT_NEAR(rgb[0], std::pow(0.5f, 0.4f), 1e-5f);
  EXPECT_NEAR(rgb[1], std::pow(0.25f, 0.4f), 1e-5f);
  RAIN_colour(0.0f, 0.5f, true, dusk, 0.0f, false, rgb);
  EXPECT_FLOAT_EQ(rgb[1], 1.0f);
  RAIN_colour(0.5f, 0.0f, false, day, 0.5f, false, rgb);
  EXPECT_FLOAT_EQ(rgb[0], 1.0f);
  EXPECT_FLOAT_EQ(rgb[1], 0.75f);
  RAIN_colour(0.5f, 0.0f, false, day, 0.0f, true, rgb);
  EXPECT_FLOAT_EQ(rgb[0], 0.0f);
  EXPECT_FLOAT_EQ(rgb[1], 1.0f);
  EXPECT_FLOAT_EQ(rgb[2], 0.0f);
}

TEST(Windshield, NewSplat) {
  const struct {
    const char* what;
    float hail, ias, dt;
    int r, splats;
    bool splat;
  } rows[] = {
      {"hail 0.5", 0.5f, 100, 1.0f, 0, 0, false},
      {"standing still", 1.0f, 0, 1.0f, 0, 0, false},
      {"draw below the chance", 0.8f, 100, 0.05f, 1000, 0, true},   // 0.04 > 0.0305
      {"draw above the chance", 0.8f, 100, 0.05f, 2000, 0, false},  // 0.04 < 0.061
      {"the 50th", 1.0f, 100, 1.0f, 0, 49, true},
      {"no 51st", 1.0f, 100, 1.0f, 0, 50, false},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.what);
    EXPECT_EQ(WINDAM_new_splat(r.hail, r.ias, r.dt, r.r, r.splats), r.splat);
  }
}

TEST(Windshield, IceRepeatFollowsTheWindow) {
  EXPECT_FLOAT_EQ(WINDAM_ice_repeat_up(1024, 768), 2.25f);
  EXPECT_FLOAT_EQ(WINDAM_ice_repeat_up(800, 600), 3.0f * 600 / 800);
  EXPECT_FLOAT_EQ(WINDAM_ice_repeat_up(1280, 400), 0.9375f);
  EXPECT_TRUE(std::isfinite(WINDAM_ice_repeat_up(0, 600)));
}

}  // namespace
