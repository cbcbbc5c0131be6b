// Lightning without a window, over a scripted random source: when a strike may start, the storm
// test, where it strikes, the bolt, how long it lasts, the thunder, the flicker and the flash as
// the viewer sees it; and one whole strike of the program's own through the sound seam.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "core/atmosphere_struct.h"
#include "core/con_struct.h"
#include "core/con_units.h"
#include "core/mnw_struct.h"
#include "core/ren_struct.h"
#include "platform/random.h"
#include "render/clou.h"
#include "render/ligt.h"
#include "tests/support/call_record.h"
#include "tests/support/global_guard.h"
#include "tests/support/sound_recorder.h"

namespace lightning_test {

// The scripted source: the listed values in turn, then the last one again.
std::vector<int> lgt_script;
size_t lgt_next = 0;
int scripted() {
  if (lgt_script.empty()) return 0;
  const int v = lgt_script[std::min(lgt_next, lgt_script.size() - 1)];
  ++lgt_next;
  return v;
}
void script(std::vector<int> values) {
  lgt_script = std::move(values);
  lgt_next = 0;
}

// A grid of one dense cell: the storm test's block sums to what that cell holds.
float lgt_one_cell = 0.0f;
float one_cell_rho(int i, int j, int k) { return i == 10 && j == 20 && k == 30 ? lgt_one_cell : 0.0f; }
float uniform_rho(int, int, int) { return 0.1f; }

TEST(Lightning, StrikesOnlyOnAPulseInAStormWhenIdle) {
  struct {
    int pulse;
    float tstm, temp, now, stop;
    bool may;
  } const cases[] = {
      {1, 0.5f, 15.0f, 10.0f, 5.0f, true},   {0, 0.5f, 15.0f, 10.0f, 5.0f, false},
      {1, 0.0f, 15.0f, 10.0f, 5.0f, false},  {1, 0.5f, 0.0f, 10.0f, 5.0f, false},
      {1, 0.5f, -5.0f, 10.0f, 5.0f, false},  {1, 0.5f, 15.0f, 10.0f, 10.3f, false},
      {1, 0.5f, 15.0f, 10.0f, 10.0f, false},  // the stop time itself: still striking
  };
  for (const auto& c : cases)
    EXPECT_EQ(LIGT_may_strike(c.pulse, c.tstm, c.temp, c.now, c.stop), c.may)
        << c.pulse << " " << c.tstm << " " << c.temp << " " << c.stop;
}

TEST(Lightning, StormNeedsMoreThanNineOverTheBlock) {
  struct {
    float cell;
    bool storm;
  } const cases[] = {{0.0f, false}, {9.0f, false}, {9.01f, true}, {40.0f, true}};
  for (const auto& c : cases) {
    lgt_one_cell = c.cell;
    // The block reaches from (9, 20, 29) to (11, 39, 31): the cell is its corner-most layer.
    EXPECT_EQ(LIGT_storm(one_cell_rho, 10, 20, 30), c.storm) << c.cell;
    EXPECT_FALSE(LIGT_storm(one_cell_rho, 10, 21, 30)) << "the block starts at j";
    EXPECT_FALSE(LIGT_storm(one_cell_rho, 12, 20, 30)) << "nor reaches two cells across";
  }
  // 180 cells of 0.1: 18 / 18 = 1. At the grid's corner the indices hold to it, so the cells
  // counted twice still count.
  EXPECT_TRUE(LIGT_storm(uniform_rho, 0, 63, 255));
}

TEST(Lightning, CandidateLiesAtTheDrawnDistanceAndBearing) {
  struct {
    int r_dist, r_dir;
  } const cases[] = {{0, 0}, {32767, 0}, {16384, 8192}, {1000, 24575}, {32767, 32767}};
  for (const auto& c : cases) {
    script({c.r_dist, c.r_dir});
    float d = 0, x = 0, z = 0;
    LIGT_candidate(scripted, 1000.0f, -2000.0f, &d, &x, &z);
    const float want_d = c.r_dist / 32767.0f * 49999.99f + 0.01f;
    EXPECT_NEAR(d, want_d, 1e-3f);
    EXPECT_NEAR(std::hypot(x - 1000.0f, z + 2000.0f), d, 0.02f);
    if (d > 1.0f) {
      // Heading from the viewer: atan2(east, north).
      const double bearing = std::atan2(x - 1000.0, -(z + 2000.0));
      const double want = c.r_dir / 32767.0 * 2 * M_PI;
      EXPECT_NEAR(std::remainder(bearing - want, 2 * M_PI), 0.0, 1e-4) << c.r_dir;
    }
  }
}

TEST(Lightning, BoltForksAndFallsTowardsTheGround) {
  static float bolt[LIGT_BRANCHES][LIGT_JOINTS][3];
  PLAT_rand_reset();
  LIGT_bolt(PLAT_rand, 500.0f, 3200.0f, -700.0f, 150.0f, bolt);
  EXPECT_EQ(bolt[0][0][0], 500.0f);
  EXPECT_EQ(bolt[0][0][1], 3200.0f);
  EXPECT_EQ(bolt[0][0][2], -700.0f);
  for (int c = 0; c < 3; ++c) {
    EXPECT_EQ(bolt[1][0][c], bolt[0][133][c]);
    EXPECT_EQ(bolt[2][0][c], bolt[1][133][c]);
  }
  for (int br = 0; br < LIGT_BRANCHES; ++br) {
    const float step = (bolt[br][0][1] - 150.0f) / 200.0f;
    for (int n = 1; n < LIGT_JOINTS; ++n) {
      EXPECT_LT(bolt[br][n][1], bolt[br][n - 1][1]) << br << ":" << n;
      EXPECT_LE(bolt[br][n - 1][1] - bolt[br][n][1], 1.5f * step + 1e-3f);
      EXPECT_LE(std::fabs(bolt[br][n][0] - bolt[br][n - 1][0]), 0.5f * step + 1e-3f);
      EXPECT_LE(std::fabs(bolt[br][n][2] - bolt[br][n - 1][2]), 0.5f * step + 1e-3f);
    }
  }
  // The draws go x, y, z joint by joint: all-high draws step east, down by 1.5 steps, south.
  script({32767});
  LIGT_bolt(scripted, 0.0f, 2000.0f, 0.0f, 0.0f, bolt);
  EXPECT_NEAR(bolt[0][1][0], 5.0f, 1e-4f);
  EXPECT_NEAR(bolt[0][1][1], 2000.0f - 15.0f, 1e-3f);
  EXPECT_NEAR(bolt[0][1][2], 5.0f, 1e-4f);
  script({0, 32767, 16383});
  LIGT_bolt(scripted, 0.0f, 2000.0f, 0.0f, 0.0f, bolt);
  EXPECT_NEAR(bolt[0][1][0], -5.0f, 1e-4f);
  EXPECT_NEAR(bolt[0][1][1], 1985.0f, 1e-3f);
}

TEST(Lightning, StrikeLengthThunderAndFlashSeenFromAfar) {
  struct {
    int r;
    float length;
  } const lengths[] = {{0, 0.4f}, {32767, 0.8f}, {16384, 0.6f}};
  for (const auto& c : lengths) {
    script({c.r});
    EXPECT_NEAR(LIGT_stop_time(scripted, 100.0f) - 100.0f, c.length, 1e-4f);
  }

  struct {
    float distance;
    bool heard;
    float frq, vol;
  } const thunder[] = {{20000.0f, false, 0, 0}, {10.0f, false, 0, 0}, {5.0f, true, 0.6f, 0.6f},
                       {2.0f, true, 1.0f, 1.0f}, {0.01f, true, 1.0f, 1.0f}};
  for (const auto& c : thunder) {
    float frq = -1, vol = -1;
    EXPECT_EQ(LIGT_thunder(c.distance, &frq, &vol), c.heard) << c.distance;
    if (c.heard) {
      EXPECT_NEAR(frq, c.frq, 1e-6f);
      EXPECT_NEAR(vol, c.vol, 1e-6f);
    }
  }

  const float nm = 1852.0f;
  struct {
    float alpha, distance, vis;
    int planet;
    float want;
  } const views[] = {
      {0.8f, 50000.0f, 10000.0f, 0, 0.0f},     // beyond 10 km + 5 nm
      {0.8f, 0.0f, 10000.0f, 0, 0.8f},         // at the viewer
      {0.8f, 9630.0f, 10000.0f, 0, 0.4f},      // half the range
      {0.8f, 100.0f, -5 * nm, 0, 0.4f},        // no range: half
      {0.8f, 23150.0f, 1e7f, 0, 0.4f},         // Earth's range 46.3 km
      {0.8f, 92600.0f, 1e7f, 1, 0.4f},         // Mars's 185.2 km
      {0.0f, 10.0f, 10000.0f, 0, 0.0f},
  };
  for (const auto& c : views)
    EXPECT_NEAR(LIGT_brt_view(c.alpha, c.distance, c.vis, nm, c.planet), c.want, 1e-4f)
        << c.distance << " " << c.vis << " " << c.planet;
}

// A 0.6 s strike from t = 10 under an all-high flicker source: full for the first 0.4 s, then
// at most the linear fade, and exactly 0 from the stop time on.
TEST(Lightning, FlickerFadesOverTheLastFifthOfASecond) {
  const float start = 10.0f, stop = 10.6f;
  for (int n = 0; n <= 80; ++n) {
    const float t = start + n * 0.01f;
    script({32767});
    const float a = LIGT_flicker(scripted, t, stop);
    EXPECT_GE(a, 0.0f);
    if (t < stop) {
      EXPECT_LE(a, 1.0f);
      if (t <= start + 0.4f - 1e-4f) {
        EXPECT_NEAR(a, 1.0f, 1e-5f) << t;
      }
      EXPECT_LE(a, (stop - t) / 0.2f + 1e-5f) << t;
    } else {
      EXPECT_EQ(a, 0.0f) << t;
    }
  }
  script({16384});
  EXPECT_NEAR(LIGT_flicker(scripted, 10.5f, stop), 0.5f * 16384 / 32767.0f, 1e-4f);
  EXPECT_EQ(LIGT_flicker(scripted, stop, stop), 0.0f);
}

// The program's strike: a storm cell under the viewer, a pulse frame and every draw 0, so the
// strike lands 1 cm away, thunders at full volume, and cannot start again while it lasts.
class LightningStrike : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_atm_ = atm;
    saved_ligt_ = ligt;
    saved_ren_ = ren;
    saved_con_ = con;
    saved_mnw_ = mnw;
    CON_set_units(con);
    con.planet_rad = 6378145.0f;
    con.sl_T_cel = 15.0f;
    atm = atm_struct{};
    atm.tstm_set = 0.5f;
    atm.prim_layer = 0;
    atm.base_h_MSL[0] = 1000.0f;
    atm.vis_sky = 20000.0f;
    ren.view_xyz[0] = ren.view_xyz[2] = 0.0f;
    mnw.totl_time = 100.0f;
    mnw.puff05 = 1;
    ligt = ligt_class();
    // The grid is not laid out: every position lands on cell 0, and the block held to the grid
    // counts these cells.
    for (int i = 0; i < 2; ++i)
      for (int j = 0; j < 20; ++j)
        for (int k = 0; k < 2; ++k) {
          saved_rho_[i][j][k] = clou.parcel_rho[i][j][k];
          clou.parcel_rho[i][j][k] = 1.0f;
        }
    saved_extent_[0] = clou.all_bucs_dx;
    saved_extent_[1] = clou.all_bucs_dh;
    saved_extent_[2] = clou.all_bucs_dz;
    clou.all_bucs_dx = clou.all_bucs_dh = clou.all_bucs_dz = 0.0f;
    STANDIN_reset();
    STANDIN_record(true);
  }
  void TearDown() override {
    STANDIN_reset();
    for (int i = 0; i < 2; ++i)
      for (int j = 0; j < 20; ++j)
        for (int k = 0; k < 2; ++k) clou.parcel_rho[i][j][k] = saved_rho_[i][j][k];
    clou.all_bucs_dx = saved_extent_[0];
    clou.all_bucs_dh = saved_extent_[1];
    clou.all_bucs_dz = saved_extent_[2];
    atm = saved_atm_;
    ligt = saved_ligt_;
    ren = saved_ren_;
    con = saved_con_;
    mnw = saved_mnw_;
    PLAT_rand_reset();
  }

  global_guard_class guard_;
  atm_struct saved_atm_;
  ligt_class saved_ligt_;
  float saved_rho_[2][20][2];
  ren_struct saved_ren_;
  con_struct saved_con_;
  mnw_struct saved_mnw_;
  float saved_extent_[3] = {};
};

TEST_F(LightningStrike, ANearStrikeThundersAndLasts) {
  PLAT_rand_force(0);
  LIGT_build();
  EXPECT_NEAR(ligt.strike_distance_mtr, 0.01f, 1e-6f);
  EXPECT_NEAR(ligt.strike_stop_time, 100.4f, 1e-4f);
  EXPECT_EQ(LIGT_in_prog(), 1);
  EXPECT_EQ(ligt.strike_alpha, 0.0f);  // a flicker draw of 0
  EXPECT_GT(ligt.strike_xyz[0][0][1], 1100.0f) << "the bolt starts above the cloud base";
  const auto sounds = STANDIN_calls_of("SOUND_set");
  ASSERT_EQ(sounds.size(), 1u);
  EXPECT_EQ(sounds[0].args, (std::vector<double>{29, 1.0, 1.0}));

  // The next pulse finds it in progress: no new strike, no new thunder; a flicker of 1.
  PLAT_rand_force(32767);
  const float first_joint_x = ligt.strike_xyz[0][0][0];
  mnw.totl_time = 100.1f;
  LIGT_build();
  EXPECT_EQ(STANDIN_calls_of("SOUND_set").size(), 1u);
  EXPECT_EQ(ligt.strike_xyz[0][0][0], first_joint_x);
  EXPECT_FLOAT_EQ(ligt.brt_rat_strike(), 1.0f);
  EXPECT_NEAR(LIGT_brt_rat_view(), 1.0f, 1e-5f);

  // Once it has ended the flash is dark.
  mnw.totl_time = 100.5f;
  mnw.puff05 = 0;
  LIGT_build();
  EXPECT_EQ(LIGT_in_prog(), 0);
  EXPECT_EQ(ligt.strike_alpha, 0.0f);
  EXPECT_EQ(LIGT_brt_rat_view(), 0.0f);
}

TEST_F(LightningStrike, NoStormNoStrike) {
  struct {
    float tstm, temp;
    int pulse;
    float cell;
  } const cases[] = {{0.0f, 15.0f, 1, 1.0f}, {0.5f, 0.0f, 1, 1.0f}, {0.5f, 15.0f, 0, 1.0f},
                     {0.5f, 15.0f, 1, 0.0f}};
  for (const auto& c : cases) {
    ligt = ligt_class();
    atm.tstm_set = c.tstm;
    con.sl_T_cel = c.temp;
    mnw.puff05 = c.pulse;
    for (int i = 0; i < 2; ++i)
      for (int j = 0; j < 20; ++j)
        for (int k = 0; k < 2; ++k) clou.parcel_rho[i][j][k] = c.cell;
    STANDIN_reset();
    STANDIN_record(true);
    PLAT_rand_force(0);
    LIGT_build();
    EXPECT_EQ(LIGT_in_prog(), 0) << c.tstm << " " << c.temp << " " << c.pulse << " " << c.cell;
    EXPECT_TRUE(STANDIN_calls_of("SOUND_set").empty());
  }
}

}  // namespace lightning_test
