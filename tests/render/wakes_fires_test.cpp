// Wakes and fires without a window: laying, drifting and fading wake entries, which quads a wake
// shows, and the fire line with its animation.
#include "render/wakes_fires.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

namespace wakes_fires_test {

constexpr float kDeg = 0.017453292519943295f;

scn_struct empty_scene() {
  scn_struct s;
  std::memset(&s, 0, sizeof s);
  return s;
}

TEST(Wake, KindsAndFadeTimes) {
  struct row {
    int kind;
    bool has;
    float seglen, side_w, cntr_w;
  };
  const row rows[] = {{0, true, 75, 30, 40}, {1, true, 50, 20, 25}, {4, true, 4, 2, 3},
                      {2, false, 0, 0, 0},   {3, false, 0, 0, 0},   {5, false, 0, 0, 0},
                      {-1, false, 0, 0, 0}};
  for (const row& r : rows) {
    wake_dims_struct d{};
    ASSERT_EQ(WAKE_dims(r.kind, &d), r.has) << r.kind;
    if (!r.has) continue;
    EXPECT_EQ(d.seglen, r.seglen);
    EXPECT_EQ(d.side_w, r.side_w);
    EXPECT_EQ(d.cntr_w, r.cntr_w);
  }
  wake_dims_struct plane;
  WAKE_dims(WAKE_AIRCRAFT, &plane);
  EXPECT_EQ(WAKE_duration(plane, 1.0f), 120.0f);
  EXPECT_EQ(WAKE_duration(plane, 0.2f), 120.0f);  // a slower speed is held at 1 m/s
  EXPECT_EQ(WAKE_duration(plane, 4.0f), 30.0f);
}

TEST(Wake, TheAircraftLaysEntriesOnlyWhileMovingOnWater) {
  scn_struct s = empty_scene();
  wake_dims_struct d;
  WAKE_dims(WAKE_AIRCRAFT, &d);
  const int k = WAKE_AIRCRAFT;

  // At rest on the water: nothing new.
  for (int n = 0; n < 5; ++n) WAKE_lay(s, k, d, 0.0f, 0.0f, 1.0f, 0.0f, true);
  EXPECT_EQ(s.e_base[k], 0);
  EXPECT_EQ(s.connect[k][0], 0);

  // Moving 5 m a call: an entry every call.
  float z = 0.0f;
  for (int n = 1; n <= 6; ++n) {
    z -= 5.0f;
    WAKE_lay(s, k, d, 0.0f, z, 5.0f, 0.0f, true);
    ASSERT_EQ(s.e_base[k], n);
    EXPECT_EQ(s.connect[k][n], 1);
    EXPECT_EQ(s.zlast[k], z);
  }
  // Off the water: no entry, and the newest is cut off.
  z -= 5.0f;
  WAKE_lay(s, k, d, 0.0f, z, 5.0f, 0.0f, false);
  EXPECT_EQ(s.e_base[k], 6);
  EXPECT_EQ(s.connect[k][6], 0);
  EXPECT_EQ(s.connect[k][5], 1);
}

TEST(Wake, AnEntryLiesAcrossTheTrackAndItsEdgesDrift) {
  scn_struct s = empty_scene();
  wake_dims_struct d;
  WAKE_dims(WAKE_CARRIER, &d);
  // Heading east: the right hand points south (+z).
  WAKE_lay(s, 0, d, 1000.0f, 0.0f, 8.0f, 90.0f, true);
  const int e = s.e_base[0];
  ASSERT_EQ(e, 1);
  const float(*cp)[7] = s.cp[0][e];
  const float off = 0.3f * 75.0f;
  EXPECT_NEAR(cp[0][0], 1000.0f, 1e-3f);
  EXPECT_NEAR(cp[0][1], off, 1e-3f);
  EXPECT_NEAR(cp[1][1], 0.0f, 1e-3f);
  EXPECT_NEAR(cp[2][1], -off, 1e-3f);
  EXPECT_NEAR(cp[0][3], -2.0f, 1e-5f);  // a quarter of the speed, towards the other side
  EXPECT_NEAR(cp[2][3], 2.0f, 1e-5f);
  EXPECT_EQ(cp[1][3], 0.0f);
  EXPECT_NEAR(cp[0][4], 30.0f, 1e-4f);  // half-width along the right hand: z part
  EXPECT_NEAR(cp[0][5], 30.0f * std::cos(90.0f * kDeg), 1e-4f);
  EXPECT_NEAR(cp[1][4], 40.0f, 1e-4f);

  WAKE_age(s, 0, 2.0f);
  EXPECT_NEAR(cp[0][1], off - 4.0f, 1e-3f);
  EXPECT_NEAR(cp[2][1], -off + 4.0f, 1e-3f);
  EXPECT_NEAR(cp[1][1], 0.0f, 1e-3f);
  for (int p = 0; p < 3; ++p) EXPECT_EQ(cp[p][6], 2.0f);
}

TEST(Wake, TheNewestEntryIsNeverDrawn) {
  scn_struct s = empty_scene();
  wake_dims_struct d;
  WAKE_dims(WAKE_FRIGATE, &d);
  static wake_quad_struct q[WAKE_MAX_QUADS];
  WAKE_lay(s, 1, d, 0.0f, -60.0f, 10.0f, 0.0f, true);
  EXPECT_EQ(WAKE_quads(s, 1, 150.0f, q), 0);
  WAKE_lay(s, 1, d, 0.0f, -120.0f, 10.0f, 0.0f, true);
  ASSERT_EQ(WAKE_quads(s, 1, 150.0f, q), 3);  // one quad per ribbon
  // The right ribbon joins the older entry to the newer, widened by the half-width both ways.
  EXPECT_NEAR(q[0].xz[0][0], 15.0f - 20.0f, 1e-3f);
  EXPECT_NEAR(q[0].xz[0][1], -60.0f, 1e-3f);
  EXPECT_NEAR(q[0].xz[1][1], -120.0f, 1e-3f);
  EXPECT_NEAR(q[0].xz[2][0], 15.0f + 20.0f, 1e-3f);
  EXPECT_EQ(q[0].st[0][0], 1.0f);
  EXPECT_EQ(q[0].st[2][0], 0.5f);
  EXPECT_EQ(q[1].st[0][0], 0.0f);
  EXPECT_EQ(q[2].st[2][0], 1.0f);
  EXPECT_EQ(q[0].alpha, 1.0f);

  // A quarter of the fade time: half the opacity; past it, none.
  WAKE_age(s, 1, 37.5f);
  WAKE_quads(s, 1, 150.0f, q);
  EXPECT_NEAR(q[0].alpha, 0.5f, 1e-6f);
  WAKE_age(s, 1, 200.0f);
  WAKE_quads(s, 1, 150.0f, q);
  EXPECT_EQ(q[0].alpha, 0.0f);
}

TEST(Wake, AJumpClearsTheWake) {
  scn_struct s = empty_scene();
  wake_dims_struct d;
  WAKE_dims(WAKE_CARRIER, &d);
  static wake_quad_struct q[WAKE_MAX_QUADS];
  for (int n = 1; n <= 4; ++n) WAKE_lay(s, 0, d, 0.0f, -80.0f * n, 15.0f, 0.0f, true);
  ASSERT_EQ(WAKE_quads(s, 0, 150.0f, q), 9);
  WAKE_lay(s, 0, d, 0.0f, -320.0f - 760.0f, 15.0f, 0.0f, true);
  EXPECT_EQ(WAKE_quads(s, 0, 150.0f, q), 0);
  // A move of less than ten segments keeps it.
  scn_struct t = empty_scene();
  for (int n = 1; n <= 4; ++n) WAKE_lay(t, 0, d, 0.0f, -80.0f * n, 15.0f, 0.0f, true);
  WAKE_lay(t, 0, d, 0.0f, -320.0f - 740.0f, 15.0f, 0.0f, true);
  EXPECT_EQ(WAKE_quads(t, 0, 150.0f, q), 12);
}

int g_draw = 0;
int fixed_draw() { return g_draw; }

TEST(Fire, TheLineLiesAcrossTheWindWithFireNineOnFireZero) {
  const float along[8] = {50, 150, 200, 250, 300, 350, 400, 450};
  struct row {
    int draw;
    float spread;  // of the along and across offsets
    int frame;
  };
  const row rows[] = {{0, -40.0f, 0}, {32767, 40.0f, 11}};
  for (const row& r : rows) {
    SCOPED_TRACE(r.draw);
    g_draw = r.draw;
    fire_line_struct line;
    FIRE_line_make(line, fixed_draw);
    EXPECT_EQ(line.d_len[0], 0.0f);
    EXPECT_EQ(line.d_len[9], 0.0f);
    EXPECT_EQ(line.d_off[9], 0.0f);
    for (int f = 1; f <= 8; ++f) EXPECT_NEAR(line.d_len[f], along[f - 1] + r.spread, 1e-4f) << f;
    for (int f = 0; f <= 8; ++f) EXPECT_NEAR(line.d_off[f], r.spread, 1e-4f) << f;
    for (int f = 0; f < 10; ++f) EXPECT_EQ(line.d_tex[f], r.frame);

    // Wind from the north: the line runs east from fire 0.
    float xyz[SCN_FIRES][3] = {};
    xyz[0][0] = 100.0f;
    xyz[0][2] = -200.0f;
    FIRE_place(line, 0.0f, xyz);
    EXPECT_NEAR(xyz[9][0], 100.0f, 1e-3f);
    EXPECT_NEAR(xyz[9][2], -200.0f, 1e-3f);
    for (int f = 1; f <= 8; ++f) {
      EXPECT_NEAR(xyz[f][0], 100.0f + line.d_len[f], 1e-3f) << f;
      EXPECT_NEAR(xyz[f][2], -200.0f + line.d_off[f], 1e-3f) << f;
    }
    // Wind from the east: the line runs south.
    FIRE_place(line, 90.0f, xyz);
    EXPECT_NEAR(xyz[3][2], -200.0f + line.d_len[3], 1e-3f);
    EXPECT_NEAR(xyz[3][0], 100.0f + line.d_off[3], 1e-3f);
  }
}

TEST(Fire, TenFramesASecond) {
  struct row {
    float t;
    int phase;
  };
  const row rows[] = {{0.0f, 0},  {0.09f, 0},  {0.1f, 1},  {1.15f, 11},
                      {1.2f, 0},  {2.35f, 11}, {-0.05f, 0}, {NAN, 0}};
  for (const row& r : rows) EXPECT_EQ(FIRE_phase(r.t), r.phase) << r.t;
}

}  // namespace
