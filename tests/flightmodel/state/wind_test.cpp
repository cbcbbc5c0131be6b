// The wind field run alone: layers, the settling mean wind, microbursts, thermals, cloud drift,
// and inputs that are far, huge or not numbers.
#include "flightmodel/state/wind.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/acf_struct.h"
#include "core/atmosphere_struct.h"
#include "core/con_struct.h"
#include "core/flt_struct.h"
#include "core/hl_types.h"
#include "core/mnw_struct.h"
#include "core/records_reset.h"
#include "core/ren_struct.h"
#include "flightmodel/state/fm_inline.h"
#include "flightmodel/state/fm_settings.h"
#include "flightmodel/state/wind_internal.h"
#include "platform/random.h"
#include "shell/macibm_init.h"
#include "tests/support/call_record.h"
#include "tests/support/sound_recorder.h"

namespace {

constexpr float WT_KTS = 0.51444447f;  // m/s per knot
constexpr float WT_DT = 0.02f;

class WindTest : public ::testing::Test {
 protected:
  con_struct saved_con_ = con;
  env_struct saved_env_ = env;
  atm_struct saved_atm_ = atm;
  mnw_struct saved_mnw_ = mnw;
  float saved_view_ele_ = ren.view_ele_msl;

  void SetUp() override {
    MACIBM_set_constants();
    PLAT_rand_reset();
    MACIBM_fill_random();
    PLAT_rand_reset();
    clear_acf(0);
    clear_flt(0);
    env = env_struct{};
    atm = atm_struct{};
    mnw.prd_FM = WT_DT;
    mnw.totl_time = 0.0f;
    mnw.puff1 = 0;
    ren.view_ele_msl = 0.0f;
    WIND_reset_cloud_field();
    wind = wind_class();
    WIND_reset_state();
    FM_reset_settings();
    STANDIN_reset();
    // Level flight high above the ground, layers far above.
    flt_struct& f = flt[0];
    f.cos_psi = f.cos_the = f.cos_phi = 1.0f;
    f.y_agl_mtr = 1000.0f;
    for (int k = 0; k < 3; ++k) atm.set_wind_alt_mtrs[k] = 1000.0f * (k + 1);
  }
  void TearDown() override {
    con = saved_con_;
    env = saved_env_;
    atm = saved_atm_;
    mnw = saved_mnw_;
    ren.view_ele_msl = saved_view_ele_;
    WIND_reset_cloud_field();
    wind = wind_class();
    WIND_reset_state();
    FM_reset_settings();
    STANDIN_reset();
    clear_acf(0);
    clear_flt(0);
  }

  // One frame with the clock at frame n; the one-second flag on every 50th frame.
  static void frame(int n) {
    mnw.totl_time = n * WT_DT;
    mnw.puff1 = n % 50 == 0 ? 1 : 0;
    WIND_per_cycle();
  }
  static void uniform_layers(float kts, float dir) {
    for (int k = 0; k < 3; ++k) {
      atm.set_wind_spd_kts[k] = kts;
      atm.set_wind_dir_mag[k] = dir;
    }
  }
};

TEST_F(WindTest, CalmAirIsTheAircraftsOwnMotion) {
  flt_struct& f = flt[0];
  const float d = 0.017453292f;
  f.sin_psi = std::sin(30 * d), f.cos_psi = std::cos(30 * d);
  f.sin_the = std::sin(5 * d), f.cos_the = std::cos(5 * d);
  f.sin_phi = std::sin(-10 * d), f.cos_phi = std::cos(-10 * d);
  f.vx = 10.0f, f.vy = -2.0f, f.vz = -50.0f;
  f.dob_x = 1234.0, f.dob_y = 500.0, f.dob_z = -800.0;
  float ax, ay, az, ex, ey, ez;
  WIND_ret_wind_acf(0, 0, 0, &ax, &ay, &az);
  wrl_to_acf(f, -f.vx, -f.vy, -f.vz, &ex, &ey, &ez);
  EXPECT_NEAR(ax, ex, 1e-5f);
  EXPECT_NEAR(ay, ey, 1e-5f);
  EXPECT_NEAR(az, ez, 1e-5f);
  // Level and still: air comes from straight ahead at the aircraft's speed.
  clear_flt(0);
  flt[0].cos_psi = flt[0].cos_the = flt[0].cos_phi = 1.0f;
  flt[0].vz = -50.0f;
  WIND_ret_wind_acf(3, 1, -2, &ax, &ay, &az);
  EXPECT_FLOAT_EQ(az, 50.0f);

  // Without turbulence the wind anywhere is exactly the mean wind.
  wind.final_X_msc = 3.5f, wind.final_Y_msc = -0.25f, wind.final_Z_msc = 7.0f;
  wind.totl_os_x = 17.0f, wind.totl_os_t = 123.0f;
  const float points[][3] = {{0, 0, 0}, {1234, 56, -789}, {1e7f, 3e4f, -1e7f}};
  for (const auto& p : points) {
    WIND_ret_wind_wrl(p[0], p[1], p[2], &ax, &ay, &az);
    EXPECT_EQ(ax, 3.5f);
    EXPECT_EQ(ay, -0.25f);
    EXPECT_EQ(az, 7.0f);
  }
}

TEST_F(WindTest, LayerValuesByAltitude) {
  atm.set_wind_alt_mtrs[0] = 1000, atm.set_wind_alt_mtrs[1] = 5000, atm.set_wind_alt_mtrs[2] = 10000;
  atm.set_wind_spd_kts[0] = 10, atm.set_wind_spd_kts[1] = 30, atm.set_wind_spd_kts[2] = 50;
  atm.set_wind_dir_mag[0] = 350, atm.set_wind_dir_mag[1] = 10, atm.set_wind_dir_mag[2] = 90;
  atm.set_turb_inc[0] = 0, atm.set_turb_inc[1] = 4, atm.set_turb_inc[2] = 8;
  struct row {
    float h, spd, dir, turb;
  };
  const row rows[] = {
      {0, 10, 350, 0},       // below the lowest layer: its values
      {1000, 10, 350, 0},    // on a layer: the upper side's rule, here the same value
      {3000, 20, 180, 2},    // halfway: directions blend as plain numbers, through south
      {5000, 30, 10, 4},     // exactly on the middle layer
      {7500, 40, 50, 6},
      {10000, 50, 90, 8},
      {30000, 50, 90, 8},    // above the highest: its values
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.h);
    float spd, dir, shr_spd, shr_dir, turb;
    WIND_ret_wind_stats(r.h, &spd, &dir, &shr_spd, &shr_dir, &turb);
    EXPECT_FLOAT_EQ(spd, r.spd);
    EXPECT_FLOAT_EQ(dir, r.dir);
    EXPECT_FLOAT_EQ(turb, r.turb);
  }
}

TEST_F(WindTest, MeanWindSettlesOnTheLayerWind) {
  uniform_layers(20.0f, 270.0f);
  for (int n = 1; n <= 250; ++n) frame(n);
  // From the west, blowing east: 20 kt.
  EXPECT_NEAR(wind.final_X_msc, 20.0f * WT_KTS, 20.0f * WT_KTS * 1e-4f);
  EXPECT_NEAR(wind.final_Z_msc, 0.0f, 1e-4f);
  EXPECT_NEAR(wind.final_dir_true, 270.0f, 0.01f);
  EXPECT_NEAR(wind.final_spd_msc, 20.0f * WT_KTS, 20.0f * WT_KTS * 1e-4f);
  // The turbulence pattern drifts with it, and stays within its offsets.
  EXPECT_GT(WIND_state().wind_os_x, 0.0f);
  for (int n = 251; n <= 20000; ++n) frame(n);
  EXPECT_LE(std::fabs(WIND_state().wind_os_x), 1000.0f);
  EXPECT_LE(std::fabs(wind.totl_os_x), 1025.0f);
}

// The air mass the other aircraft fly in: each height's layer wind, from its true direction
// (magnetic less the variation), with the shear and turbulence the user's aircraft alone meets
// left out; at the user's height, once settled, it is the user's mean wind.
TEST_F(WindTest, TheLayerWindIsTheAirMassAtEachHeight) {
  atm.set_wind_alt_mtrs[0] = 1000, atm.set_wind_alt_mtrs[1] = 5000, atm.set_wind_alt_mtrs[2] = 10000;
  atm.set_wind_spd_kts[0] = 10, atm.set_wind_spd_kts[1] = 30, atm.set_wind_spd_kts[2] = 50;
  atm.set_wind_dir_mag[0] = 350, atm.set_wind_dir_mag[1] = 10, atm.set_wind_dir_mag[2] = 90;
  for (int k = 0; k < 3; ++k) atm.set_shear_spd_kts[k] = 15, atm.set_turb_inc[k] = 5;
  env.mag_var = -10.0f;  // true = magnetic + 10
  struct row {
    float h;
    double kt, from_true_deg;
  };
  const row rows[] = {{0, 10, 0}, {5000, 30, 20}, {30000, 50, 100}};
  const double d2r = 3.14159265358979323846 / 180.0;
  for (const row& r : rows) {
    SCOPED_TRACE(r.h);
    float x, z;
    WIND_layer_wind_wrl(r.h, &x, &z);
    // Blowing away from where it comes from: a north wind blows south (+z), an east one west.
    EXPECT_NEAR(x, -r.kt * WT_KTS * std::sin(r.from_true_deg * d2r), 1e-3);
    EXPECT_NEAR(z, r.kt * WT_KTS * std::cos(r.from_true_deg * d2r), 1e-3);
  }
  for (int k = 0; k < 3; ++k) atm.set_shear_spd_kts[k] = 0, atm.set_turb_inc[k] = 0;
  flt[0].dob_ele = 5000.0;
  for (int n = 1; n <= 250; ++n) frame(n);
  float x, z;
  WIND_layer_wind_wrl(5000.0f, &x, &z);
  EXPECT_NEAR(wind.final_X_msc, x, 1e-3f);
  EXPECT_NEAR(wind.final_Z_msc, z, 1e-3f);
}

// Microbursts over 600 simulated seconds low over the ground: each as the weather allows,
// the same timeline from the same generator state, the warning only with equipment and setting.
struct burst_seen {
  int type;
  float start, stop, speed;
};
std::vector<burst_seen> wt_fly_bursts(int frames) {
  std::vector<burst_seen> seen;
  int last = 0;
  for (int n = 1; n <= frames; ++n) {
    mnw.totl_time = n * WT_DT;
    mnw.puff1 = n % 50 == 0 ? 1 : 0;
    WIND_per_cycle();
    const wind_state_struct& s = WIND_state();
    if (s.burst_type != 0 && last == 0)
      seen.push_back({s.burst_type, s.burst_strt_time, s.burst_stop_time, s.burst_speed});
    last = s.burst_type;
  }
  return seen;
}

TEST_F(WindTest, MicroburstsLowOverTheGround) {
  atm.burst_prob = 1.0f;
  flt[0].y_agl_mtr = 100.0f;
  const int frames = static_cast<int>(600.0f / WT_DT);
  const std::vector<burst_seen> first = wt_fly_bursts(frames);
  ASSERT_GE(first.size(), 1u);
  for (const burst_seen& b : first) {
    SCOPED_TRACE(b.start);
    EXPECT_GE(b.type, 1);
    EXPECT_LE(b.type, 4);
    EXPECT_GE(b.stop - b.start, 10.0f - 1e-3f);
    EXPECT_LE(b.stop - b.start, 20.0f + 1e-3f);
    EXPECT_GE(b.speed, 30.0f * WT_KTS * 0.9999f);
    EXPECT_LE(b.speed, 90.0f * WT_KTS * 1.0001f);
  }
  // Calm again once the weather stops making them.
  atm.burst_prob = 0.0f;
  for (int n = frames + 1; n <= frames + 2000; ++n) frame(n);
  EXPECT_EQ(WIND_state().burst_type, 0);
  EXPECT_NEAR(wind.final_X_msc, 0.0f, 1e-3f);
  EXPECT_NEAR(wind.final_Y_msc, 0.0f, 1e-3f);
  EXPECT_NEAR(wind.final_Z_msc, 0.0f, 1e-3f);

  // The same generator state gives the same timeline.
  PLAT_rand_reset();
  WIND_reset_state();
  wind = wind_class();
  atm.burst_prob = 1.0f;
  const std::vector<burst_seen> again = wt_fly_bursts(frames);
  ASSERT_EQ(again.size(), first.size());
  for (size_t i = 0; i < first.size(); ++i) {
    EXPECT_EQ(again[i].type, first[i].type);
    EXPECT_EQ(again[i].start, first[i].start);
    EXPECT_EQ(again[i].stop, first[i].stop);
  }
}

TEST_F(WindTest, MicroburstWarningNeedsEquipmentAndTheSetting) {
  atm.burst_prob = 1.0f;
  flt[0].y_agl_mtr = 100.0f;
  int warn_bb = 1;
  struct row {
    const char* name;
    int warn1, warn2, setting;
    bool sounds;
  };
  const row rows[] = {{"equipped, on", 1, 0, 1, true},
                      {"second equipment, on", 0, 1, 1, true},
                      {"equipped, off", 1, 0, 0, false},
                      {"not equipped", 0, 0, 1, false}};
  for (const row& r : rows) {
    SCOPED_TRACE(r.name);
    PLAT_rand_reset();
    WIND_reset_state();
    veh[0].warn1_EQ = r.warn1;
    veh[0].warn2_EQ = r.warn2;
    warn_bb = r.setting;
    fm_settings_struct s;
    s.warn_bb = &warn_bb;
    FM_bind_settings(s);
    STANDIN_record(true);
    const size_t bursts = wt_fly_bursts(static_cast<int>(300.0f / WT_DT)).size();
    ASSERT_GE(bursts, 1u);
    const auto sounds = STANDIN_calls_of("SOUND_set");
    EXPECT_EQ(sounds.size(), r.sounds ? bursts : 0u);
    for (const auto& c : sounds) {
      EXPECT_EQ(c.args[0], 51.0);
      EXPECT_EQ(c.args[1], 1.0);
      EXPECT_EQ(c.args[2], 1.0);
    }
    STANDIN_record(false);
  }
}

TEST_F(WindTest, NoMicroburstsWhenRareOrHigh) {
  struct row {
    const char* name;
    float prob, agl;
  };
  const row rows[] = {{"probability 0.01", 0.01f, 100.0f}, {"above 300 m", 1.0f, 300.0f},
                      {"well above", 1.0f, 2000.0f}};
  for (const row& r : rows) {
    SCOPED_TRACE(r.name);
    WIND_reset_state();
    atm.burst_prob = r.prob;
    flt[0].y_agl_mtr = r.agl;
    EXPECT_TRUE(wt_fly_bursts(static_cast<int>(600.0f / WT_DT)).empty());
  }
}

// A replay winds the clock back in the middle of a burst: the burst wind stays within its speed.
TEST_F(WindTest, ClockGoingBackDuringABurst) {
  atm.burst_prob = 1.0f;
  flt[0].y_agl_mtr = 100.0f;
  int n = 1;
  for (; n < 100000 && WIND_state().burst_type == 0; ++n) frame(n);
  ASSERT_NE(WIND_state().burst_type, 0);
  // Five seconds into the burst, which lasts at least ten: its wind is strong now.
  for (int k = 0; k < 250; ++k) frame(n + k);
  ASSERT_NE(WIND_state().burst_type, 0);
  const float speed = WIND_state().burst_speed;
  const float vert = std::fabs(WIND_state().burst_vertv);
  const float t0 = mnw.totl_time;
  for (int k = 1; k <= 400; ++k) {
    mnw.totl_time = t0 - k * 0.1f;
    mnw.puff1 = 0;
    WIND_per_cycle();
    ASSERT_NE(WIND_state().burst_type, 0);
    ASSERT_LE(std::fabs(wind.final_X_msc), speed * 1.0001f);
    ASSERT_LE(std::fabs(wind.final_Z_msc), speed * 1.0001f);
    ASSERT_LE(std::fabs(wind.final_Y_msc), vert * 1.0001f + 1e-3f);
  }
}

// Thermals at the nodes of their 1 km grid, where the smoothed value is the random ratio of the
// node itself.
TEST_F(WindTest, ThermalsRiseAndSinkByTheirShare) {
  atm.therm_vvi_fpm = 600.0f;
  atm.therm_alt_ft = 10000.0f;
  const float full = 600.0f * 0.3048f / 60.0f;
  struct node_case {
    int i, j;
  };
  std::vector<node_case> nodes;
  for (int i = 0; i < 12; ++i)
    for (int j = 0; j < 12; ++j) nodes.push_back({i, j});

  for (float share : {0.0f, 0.5f}) {
    SCOPED_TRACE(share);
    atm.therm_prt = share;
    int rising = 0, sinking = 0;
    for (const node_case& nd : nodes) {
      WIND_reset_state();
      flt[0].y_agl_mtr = 200.0f;
      flt[0].dob_x = 1000.0 * nd.i;
      flt[0].dob_z = -1000.0 * nd.j;
      WIND_per_cycle();
      const float v = randrat[(nd.i + 8932 * nd.j) % 10000];
      SCOPED_TRACE(std::to_string(nd.i) + "," + std::to_string(nd.j) + " v " + std::to_string(v));
      if (share == 0.0f) {
        EXPECT_EQ(wind.final_Y_msc, 0.0f);
      } else if (v < 0.4f) {
        EXPECT_NEAR(wind.final_Y_msc, full, 1e-5f);
        ++rising;
      } else if (v < 0.5f) {
        EXPECT_GT(wind.final_Y_msc, 0.0f);
        EXPECT_LE(wind.final_Y_msc, full * 1.00001f);
        ++rising;
      } else {
        EXPECT_NEAR(wind.final_Y_msc, -0.5f * full, 1e-5f);
        ++sinking;
      }
    }
    if (share > 0.0f) {
      EXPECT_GT(rising, 30);
      EXPECT_GT(sinking, 30);
    }
  }

  // Fading: half at the tops and at 50 m, none on the ground or 100 m above the tops.
  atm.therm_prt = 0.5f;
  int node = 0;
  while (node < 100 && randrat[node] >= 0.4f) ++node;  // a node with full rising air
  ASSERT_LT(node, 100);
  flt[0].dob_x = 1000.0 * node;
  flt[0].dob_z = 0.0;
  const float tops = 10000.0f * 0.3048f;
  const float fades[][2] = {{tops, 0.5f}, {tops + 100.0f, 0.0f}, {50.0f, 0.5f}, {0.0f, 0.0f},
                            {100.0f, 1.0f}};
  for (const auto& fd : fades) {
    SCOPED_TRACE(fd[0]);
    WIND_reset_state();
    flt[0].y_agl_mtr = fd[0];
    WIND_per_cycle();
    EXPECT_NEAR(wind.final_Y_msc, full * fd[1], 1e-4f);
  }

  // Far or meaningless positions find no thermal and read nothing outside the table.
  flt[0].y_agl_mtr = 200.0f;
  const double far[][2] = {{1e30, 0}, {0, -1e30}, {std::nan(""), 0}, {0, std::nan("")},
                           {INFINITY, 5}, {1e7, -1e7}};
  for (const auto& p : far) {
    SCOPED_TRACE(std::to_string(p[0]) + " " + std::to_string(p[1]));
    WIND_reset_state();
    flt[0].dob_x = p[0];
    flt[0].dob_z = p[1];
    WIND_per_cycle();
    EXPECT_TRUE(std::isfinite(wind.final_Y_msc));
    if (std::fabs(p[0]) > 1e20 || std::fabs(p[1]) > 1e20 || std::isnan(p[0]) || std::isnan(p[1])) {
      EXPECT_EQ(wind.final_Y_msc, 0.0f);
    }
  }
}

TEST_F(WindTest, CloudsDriftWithinTheirFieldAndDirectionsStayInTheTables) {
  struct {
    float origin_x = 0, origin_z = 0, all_bucs_dx = 0, all_bucs_dz = 0;
  } cloud;
  wind_cloud_field_struct field;
  field.origin_x = &cloud.origin_x;
  field.origin_z = &cloud.origin_z;
  field.span_x = &cloud.all_bucs_dx;
  field.span_z = &cloud.all_bucs_dz;
  WIND_bind_cloud_field(field);
  uniform_layers(100.0f, 45.0f);
  atm.base_h_MSL[0] = 1000.0f, atm.tops_h_MSL[0] = 2000.0f;
  cloud.all_bucs_dx = 1000.0f;
  cloud.all_bucs_dz = 0.0f;
  cloud.origin_z = 123.0f;
  for (int n = 1; n <= 5000; ++n) {
    frame(n);
    ASSERT_LE(std::fabs(cloud.origin_x), 500.0f);
    ASSERT_EQ(cloud.origin_z, 0.0f);  // a field of no size keeps its origin at 0
  }
  // From the north-east the clouds go south-west: x has moved, somewhere in the field.
  EXPECT_NE(cloud.origin_x, 0.0f);

  struct row {
    const char* name;
    float dir;
  };
  const row rows[] = {{"huge", 1e30f}, {"huge negative", -1e30f}, {"NaN", std::nanf("")},
                      {"infinite", INFINITY}, {"-725", -725.0f}};
  for (const row& r : rows) {
    SCOPED_TRACE(r.name);
    WIND_reset_state();
    wind = wind_class();
    uniform_layers(20.0f, r.dir);
    cloud.all_bucs_dz = 800.0f;
    for (int n = 1; n <= 100; ++n) frame(n);
    EXPECT_TRUE(std::isfinite(wind.final_X_msc));
    EXPECT_TRUE(std::isfinite(wind.final_Z_msc));
    EXPECT_TRUE(std::isfinite(wind.final_dir_true));
    EXPECT_LE(std::fabs(cloud.origin_x), 500.0f);
    EXPECT_LE(std::fabs(cloud.origin_z), 400.0f);
  }
  // -725 degrees is 355: wind from just west of north.
  EXPECT_NEAR(wind.final_dir_true, 355.0f, 0.5f);
}

TEST_F(WindTest, AStoppedClockChangesNothing) {
  uniform_layers(20.0f, 270.0f);
  atm.burst_prob = 1.0f;
  flt[0].y_agl_mtr = 100.0f;
  mnw.prd_FM = 0.0f;
  for (int n = 1; n <= 500; ++n) {
    mnw.puff1 = n % 50 == 0;
    WIND_per_cycle();
  }
  EXPECT_EQ(wind.final_X_msc, 0.0f);
  EXPECT_EQ(wind.final_Z_msc, 0.0f);
  EXPECT_EQ(WIND_state().burst_type, 0);
  EXPECT_EQ(wind.totl_os_t, 0.0f);
}

}  // namespace
