// Smoke puffs without a window: one puff's step (fading, drift, growth, the ground bounce and the
// behaviour codes), starting puffs and their limits, and the move with the local frame.
#include "render/puff.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "core/con_struct.h"
#include "core/flt_struct.h"
#include "core/hl_types.h"
#include "platform/random.h"

namespace puff_test {

constexpr float kDeg = 0.017453292519943295f;

// A plain smoke puff at rest high above its ground.
vec_puf_struct still_puff(int code = 19) {
  vec_puf_struct p{};
  p.in_play = 1;
  p.s_y = 500.0f;
  p.s_miny = 0.0f;
  p.s_size = 4.0f;
  p.s_dsize = 0.2f;
  p.s_color = code;
  p.s_alpha = 0.5f;
  return p;
}

int g_forced_draw = 0;
int forced_draw() { return g_forced_draw; }

puff_step_ctx_struct calm_ctx(float dt) {
  puff_step_ctx_struct c;
  c.dt = dt;
  c.rand = forced_draw;
  return c;
}

// The whole-degree tables as start-up fills them, and the puff list, put back afterwards.
class PuffTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_puffs_ = puff.vec_puf;
    saved_flt_ = flt[0];
    saved_con_ = con;
    for (int i = 0; i <= 360; ++i) {
      lookup_sin[i] = std::sin(i * kDeg);
      lookup_cos[i] = std::cos(i * kDeg);
    }
    puff.vec_puf.clear();
    PLAT_rand_reset();
  }
  void TearDown() override {
    puff.vec_puf = saved_puffs_;
    flt[0] = saved_flt_;
    con = saved_con_;
    PLAT_rand_reset();
  }

 private:
  std::vector<vec_puf_struct> saved_puffs_;
  flt_struct saved_flt_;
  con_struct saved_con_;
};

// ---- one puff's step ------------------------------------------------------------------------

TEST(PuffStep, AStillPuffNeverGrowsAndFadesByItsSize) {
  vec_puf_struct p = still_puff();
  const puff_step_ctx_struct c = calm_ctx(0.1f);
  float moved = -1.0f;
  for (int n = 0; n < 10; ++n) ASSERT_EQ(PUFF_step(p, c, &moved), PUFF_SHOWN);
  EXPECT_EQ(moved, 0.0f);
  EXPECT_EQ(p.s_size, 4.0f);
  EXPECT_NEAR(p.s_alpha, 0.5f - 0.05f, 1e-5f);  // 0.1 / sqrt(4) per second
  EXPECT_EQ(p.s_y, 500.0f);

  // Faded below 0.004: gone, slot free.
  p.s_alpha = 0.005f;
  EXPECT_EQ(PUFF_step(p, c, &moved), PUFF_DEAD);
  EXPECT_EQ(p.in_play, 0);
}

TEST(PuffStep, CalmAirStillCarriesSmokeDownwind) {
  struct row {
    float wind[3];
    float dir, mag_var;
    float want[3];
  };
  const row rows[] = {
      {{0, 0, 0}, 270, 0, {2, 0, 0}},         // from the west: east
      {{0.5f, 0.25f, 0}, 0, 0, {0, 0.25f, 2}},  // from the north: south, vertical kept
      {{0, 0, 0}, 100, 10, {-2, 0, 0}},       // from true 90: west
      {{3, 0, 0}, 270, 0, {3, 0, 0}},         // a real wind is kept
  };
  for (const row& r : rows) {
    float out[3];
    PUFF_wind(r.wind[0], r.wind[1], r.wind[2], r.dir, r.mag_var, out);
    for (int c = 0; c < 3; ++c) EXPECT_NEAR(out[c], r.want[c], 1e-5f) << r.dir << " " << c;
  }
  // One second in a calm from 270: 2 m east.
  vec_puf_struct p = still_puff();
  puff_step_ctx_struct c = calm_ctx(0.5f);
  PUFF_wind(0, 0, 0, 270, 0, c.wind);
  float moved;
  PUFF_step(p, c, &moved);
  PUFF_step(p, c, &moved);
  EXPECT_NEAR(p.s_x, 2.0f, 1e-5f);
  EXPECT_NEAR(p.s_z, 0.0f, 1e-5f);
}

TEST(PuffStep, GrowingKeepsTheTotalOpacity) {
  vec_puf_struct p = still_puff();
  p.s_vx = 10.0f;
  const puff_step_ctx_struct c = calm_ctx(0.1f);
  float moved;
  const float before = (p.s_alpha - 0.1f * 0.1f / 2.0f) * p.s_size;
  PUFF_step(p, c, &moved);
  EXPECT_NEAR(moved, 1.0f, 1e-6f);
  EXPECT_NEAR(p.s_size, 4.0f + 0.2f, 1e-6f);
  EXPECT_NEAR(p.s_alpha * p.s_size, before, 1e-6f);
  EXPECT_NEAR(p.s_x, 1.0f, 1e-6f);
  EXPECT_NEAR(p.s_vx, 10.0f * 0.8f, 1e-5f);  // slowed by 1 - 2 dt
}

TEST_F(PuffTest, APuffBelowTheGroundIsThrownSidewaysAndRises) {
  struct row {
    int draw;     // the generator's answer
    float sin_a;  // of the whole degree it picks
    float cos_a;
  };
  const row rows[] = {{0, 0.0f, 1.0f}, {8192, 1.0f, 0.0f}, {32767, std::sin(359 * kDeg), std::cos(359 * kDeg)}};
  for (const row& r : rows) {
    SCOPED_TRACE(r.draw);
    g_forced_draw = r.draw;
    vec_puf_struct p = still_puff();
    p.s_y = -5.0f;
    p.s_vy = -3.0f;
    p.s_dsize = 0.5f;
    const float dt = 0.05f;
    float moved;
    ASSERT_EQ(PUFF_step(p, calm_ctx(dt), &moved), PUFF_SHOWN);
    const float vy_dragged = -3.0f * (1.0f - 2.0f * dt);
    EXPECT_NEAR(p.s_y, p.s_miny + p.s_size, 1e-5f);
    EXPECT_NEAR(p.s_vx, r.sin_a * vy_dragged, 1e-5f);
    EXPECT_NEAR(p.s_vz, r.cos_a * vy_dragged, 1e-5f);
    EXPECT_NEAR(p.s_vy, 2.0f * dt * 0.5f, 1e-6f);
  }
  g_forced_draw = 0;
}

TEST(PuffStep, BehaviourCodes) {
  struct row {
    int code;
    float start_y;   // above a ground at 0
    int result;
    int code_after;
    float dy;        // change of height in one 0.1 s step with no speed
    float dalpha;    // change of opacity beyond the plain fade
  };
  const float dt = 0.1f;
  const row rows[] = {
      {18, 500, PUFF_UNSEEN, 18, 0, 0},       // waits for the ground unseen
      {18, -10, PUFF_SHOWN, 22, 14, -0.05f},   // touched: shown, fading faster at once
      {23, 500, PUFF_UNSEEN, 23, 0, 0},
      {23, -10, PUFF_SHOWN, 27, 14, -0.05f},
      {22, 500, PUFF_SHOWN, 22, 0, -0.05f},
      {27, 500, PUFF_SHOWN, 27, 0, -0.05f},
      {16, 500, PUFF_SHOWN, 16, 0.1f, 0},       // rises 1 m/s
      {17, -10, PUFF_SHOWN, 17, 0.1f, 0},       // and never bounces
      {14, 500, PUFF_SHOWN, 14, -0.5f, 0},      // a drop falls 5 m/s
      {14, -10, PUFF_SHOWN, 14, -0.5f, 0},      // through the ground
      {19, 500, PUFF_SHOWN, 19, 0, 0},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.code * 1000 + r.start_y);
    vec_puf_struct p = still_puff(r.code);
    p.s_y = r.start_y;
    float moved;
    EXPECT_EQ(PUFF_step(p, calm_ctx(dt), &moved), r.result);
    EXPECT_EQ(p.s_color, r.code_after);
    EXPECT_NEAR(p.s_y - r.start_y, r.dy, 1e-4f);
    if (r.result == PUFF_SHOWN) {
      EXPECT_NEAR(p.s_alpha - (0.5f - dt * 0.05f), r.dalpha, 1e-6f);
    }
  }
}

TEST(PuffStep, StrongDragCodesSlowFaster) {
  float plain_speed = 0.0f;
  for (int code : {19, 24, 25, 26}) {
    vec_puf_struct p = still_puff(code);
    p.s_vx = 10.0f;
    float moved;
    PUFF_step(p, calm_ctx(0.1f), &moved);
    if (code == 19) {
      plain_speed = p.s_vx;
      EXPECT_NEAR(plain_speed, 8.0f, 1e-5f);
    } else {
      EXPECT_NEAR(p.s_vx, 6.0f, 1e-5f) << code;
      EXPECT_LT(p.s_vx, plain_speed);
    }
  }
}

TEST(PuffStep, ADropPutsOutFiresWithinAHundredMetres) {
  struct row {
    float distance;
    int burning_after;
  };
  const row rows[] = {{50.0f, 0}, {99.5f, 0}, {101.0f, 1}, {300.0f, 1}};
  for (const row& r : rows) {
    SCOPED_TRACE(r.distance);
    int fire_on[2] = {1, 1};
    const float firexyz[2][3] = {{r.distance, 500.0f, 0.0f}, {0.0f, 500.0f, 5000.0f}};
    puff_step_ctx_struct c = calm_ctx(0.01f);
    c.fire_on = fire_on;
    c.firexyz = firexyz;
    c.fires = 2;
    vec_puf_struct p = still_puff(PUFF_DROP);
    float moved;
    PUFF_step(p, c, &moved);
    EXPECT_EQ(fire_on[0], r.burning_after);
    EXPECT_EQ(fire_on[1], 1);
    // Plain smoke puts nothing out.
    fire_on[0] = 1;
    vec_puf_struct smoke = still_puff(19);
    PUFF_step(smoke, c, &moved);
    EXPECT_EQ(fire_on[0], 1);
  }
}

// ---- starting puffs -------------------------------------------------------------------------

TEST_F(PuffTest, ASpawnSpreadsItsValuesWithinTheirRanges) {
  struct row {
    int draw;  // every draw of the generator
    int code;
    float v_factor, size_factor, dsize_factor, alpha_factor, rot;
  };
  const row rows[] = {
      {0, 19, 0.9f * 0.9f, 0.5f, 0.04f, 0.5f, 0.0f},
      {32767, 19, 1.1f * 1.1f, 1.5f, 0.08f, 2.0f, 360.0f},
      {0, PUFF_DROP, 0.99f * 0.99f, 0.5f, 0.04f, 0.5f, 0.0f},
      {32767, PUFF_DROP, 1.01f * 1.01f, 1.5f, 0.08f, 2.0f, 360.0f},
  };
  flt[0].terrain_y_cg = 123.0f;
  for (const row& r : rows) {
    SCOPED_TRACE(r.draw + r.code);
    puff.vec_puf.clear();
    PLAT_rand_force(r.draw);
    PUFF_spawn_puff(1, 2, 3, 10, -20, 30, 4, r.code, 0.5f);
    PLAT_rand_reset();
    ASSERT_EQ(puff.vec_puf.size(), 1u);
    const vec_puf_struct& p = puff.vec_puf[0];
    EXPECT_EQ(p.in_play, 1);
    EXPECT_EQ(p.s_x, 1.0f);
    EXPECT_EQ(p.s_y, 2.0f);
    EXPECT_EQ(p.s_z, 3.0f);
    EXPECT_NEAR(p.s_vx, 10 * r.v_factor, 1e-4f);
    EXPECT_NEAR(p.s_vy, -20 * r.v_factor, 1e-4f);
    EXPECT_NEAR(p.s_vz, 30 * r.v_factor, 1e-4f);
    EXPECT_NEAR(p.s_size, 4 * r.size_factor, 1e-5f);
    EXPECT_NEAR(p.s_dsize, 4 * r.dsize_factor, 1e-5f);
    EXPECT_NEAR(p.s_alpha, 0.5f * r.alpha_factor, 1e-5f);
    EXPECT_NEAR(p.s_rot, r.rot, 1e-3f);
    EXPECT_EQ(p.s_color, r.code);
    EXPECT_EQ(p.s_miny, 123.0f);
  }
}

TEST_F(PuffTest, AFreedSlotIsReusedBeforeTheListGrows) {
  for (int n = 0; n < 3; ++n) PUFF_spawn_puff(n, 0, 0, 0, 0, 0, 1, 19, 1);
  puff.vec_puf[1].in_play = 0;
  PUFF_spawn_puff(50, 0, 0, 0, 0, 0, 1, 19, 1);
  ASSERT_EQ(puff.vec_puf.size(), 3u);
  EXPECT_EQ(puff.vec_puf[1].in_play, 1);
  EXPECT_EQ(puff.vec_puf[1].s_x, 50.0f);
  PUFF_spawn_puff(60, 0, 0, 0, 0, 0, 1, 19, 1);
  EXPECT_EQ(puff.vec_puf.size(), 4u);
}

TEST_F(PuffTest, BadSpawnsAreDroppedOrDieAtOnce) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  struct row {
    float args[8];  // x y z vx vy vz size alpha
    bool kept;
  };
  const row rows[] = {
      {{0, 0, 0, 0, 0, 0, nan, 1}, false}, {{nan, 0, 0, 0, 0, 0, 1, 1}, false},
      {{0, 0, 0, inf, 0, 0, 1, 1}, false}, {{0, 0, 0, 0, 0, 0, 1, -inf}, false},
      {{0, 0, 0, 0, 0, 0, 1, -1}, true},   {{0, 0, 0, 0, 0, 0, -3, 1}, true},
  };
  for (const row& r : rows) {
    puff.vec_puf.clear();
    const float* a = r.args;
    PUFF_spawn_puff(a[0], a[1], a[2], a[3], a[4], a[5], a[6], 19, a[7]);
    ASSERT_EQ(puff.vec_puf.size(), r.kept ? 1u : 0u) << a[6] << " " << a[7];
    if (!r.kept) continue;
    vec_puf_struct& p = puff.vec_puf[0];
    EXPECT_GE(p.s_alpha, 0.0f);
    EXPECT_GE(p.s_size, 0.0f);
    float moved;
    EXPECT_EQ(PUFF_step(p, calm_ctx(0.02f), &moved), PUFF_DEAD);
  }
}

TEST_F(PuffTest, TheLiveCountIsCapped) {
  for (int n = 0; n < PUFF_MAX_LIVE; ++n) PUFF_spawn_puff(0, 0, 0, 0, 0, 0, 1, 19, 1);
  ASSERT_EQ(puff.vec_puf.size(), static_cast<size_t>(PUFF_MAX_LIVE));
  PUFF_spawn_puff(7, 0, 0, 0, 0, 0, 1, 19, 1);
  EXPECT_EQ(puff.vec_puf.size(), static_cast<size_t>(PUFF_MAX_LIVE));
  for (const vec_puf_struct& p : puff.vec_puf) ASSERT_NE(p.s_x, 7.0f);
  // Once one fades, a new one takes its slot.
  puff.vec_puf[123].in_play = 0;
  PUFF_spawn_puff(7, 0, 0, 0, 0, 0, 1, 19, 1);
  EXPECT_EQ(puff.vec_puf[123].s_x, 7.0f);
}

// ---- the move with the local frame ----------------------------------------------------------

TEST_F(PuffTest, AShiftKeepsPuffsAtTheirHeightAboveThePlanet) {
  con.planet_rad = 6378145.0f;
  const double R = con.planet_rad;
  struct row {
    const char* turn;
    float q[4];
    float x, y, z;  // the puff, 1 m above the sphere
  };
  const float h = std::sqrt(0.5f);
  const float small = 0.01f;  // radians, about 64 km
  const row rows[] = {
      // A quarter turn about the vertical through the origin (the axis, at a pole).
      {"quarter about the axis", {h, 0, 0, h}, 1000.0f, 0.0f, 0.0f},
      {"about north", {std::cos(small / 2), std::sin(small / 2), 0, 0}, 0.0f, 1.0f, 0.0f},
      {"about east", {std::cos(small / 2), 0, std::sin(small / 2), 0}, 0.0f, 1.0f, 0.0f},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.turn);
    puff.vec_puf.clear();
    vec_puf_struct p = still_puff();
    p.s_x = r.x;
    p.s_z = r.z;
    // 1 m above the sphere at this horizontal place.
    p.s_y = static_cast<float>(std::sqrt(R * R - double(r.x) * r.x - double(r.z) * r.z) - R + 1.0);
    p.s_miny = p.s_y - 40.0f;
    puff.vec_puf.push_back(p);
    vec_puf_struct dead = p;
    dead.in_play = 0;
    puff.vec_puf.push_back(dead);

    PUFF_shift_puffs(r.q);
    const vec_puf_struct& q = puff.vec_puf[0];
    const double dist = std::sqrt(double(q.s_x) * q.s_x + (double(q.s_y) + R) * (q.s_y + R) +
                                  double(q.s_z) * q.s_z);
    EXPECT_NEAR(dist - R, 1.0, 1e-3);
    EXPECT_GT(std::fabs(q.s_x - p.s_x) + std::fabs(q.s_z - p.s_z), 900.0f);  // it moved
    EXPECT_NEAR(q.s_miny - q.s_y, -40.0f, 1e-3f);
    // A free slot is left alone.
    EXPECT_EQ(puff.vec_puf[1].s_x, p.s_x);
    EXPECT_EQ(puff.vec_puf[1].s_y, p.s_y);
  }
}

}  // namespace
