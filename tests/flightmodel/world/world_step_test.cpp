// The world step's stages one by one: the clock and the date, sound and joystick calls, the drift
// and limits of the weather, precipitation from a cloud grid made in code, waves, the replay ring
// and the data output; then the whole step with a frame period of 0.
#include "flightmodel/world/world_step.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "core/atmosphere_struct.h"
#include "core/con_struct.h"
#include "core/flt_struct.h"
#include "core/hl_consts.h"
#include "core/hl_types.h"
#include "core/inet_struct.h"
#include "core/mnw_struct.h"
#include "core/records_reset.h"
#include "core/snap_struct.h"
#include "flightmodel/state/fm_hooks.h"
#include "flightmodel/state/fm_settings.h"
#include "flightmodel/state/wind.h"
#include "platform/clock.h"
#include "platform/plat_test_seams.h"
#include "platform/random.h"
#include "render/clou.h"
#include "scenery/formats/planet.h"
#include "shell/macibm_init.h"
#include "shell/sound_entry.h"
#include "tests/support/call_record.h"
#include "tests/support/global_guard.h"
#include "tests/support/test_support.h"
#include "tests/support/udp_capture.h"
#include "tests/support/sound_recorder.h"

namespace {

// The date and time the replaced calendar hands out. A test writes it first and then calls
// WORLD_clock, so the result never depends on the machine's own clock.
plat_calendar_struct wst_calendar;
// The bool argument is ignored, so either value of it gets the same prepared time.
plat_calendar_struct wst_calendar_now(bool) { return wst_calendar; }

std::vector<std::pair<snap_struct*, int>> wst_snap_calls;
void wst_record_snap(snap_struct* out, int p) { wst_snap_calls.emplace_back(out, p); }

// What reached a bound sound engine.
int wst_engine_stops = 0;
int wst_engine_maintains = 0;

// Saves the simulator's globals before each test and puts them back after it. The copies are
// member initialisers, so they are taken while the fixture is constructed, before SetUp overwrites
// the globals. A global that a new test changes needs a copy here, or it must be put back by that
// test.
class WorldStepTest : public ::testing::Test {
 protected:
  global_guard_class guard_;
  con_struct saved_con_ = con;
  env_struct saved_env_ = env;
  atm_struct saved_atm_ = atm;
  mnw_struct saved_mnw_ = mnw;
  inet_struct saved_net_ = net;
  // Only the position in the replay ring is kept, not the slots. A test that writes into slots has
  // to put those bytes back itself.
  int saved_cntr_ = pat.cntr_record;
  fm_hooks_struct saved_hooks_ = FM_hooks();

  // Gives every test the same start: earth, cleared aircraft slot 0, empty environment, weather
  // and network settings, sound on, no pause, replay or window, and no data set selected. The
  // module's own state and the random generator are reset too, so the order in which tests run
  // does not change their results.
  void SetUp() override {
    MACIBM_set_constants();
    set_planet_specs(0);
    clear_flt(0);
    env = env_struct{};
    atm = atm_struct{};
    net = inet_struct{};
    // The wind layers get rising altitudes of 1000 m, 2000 m and so on, instead of all lying at
    // the same height.
    for (int i = 0; i < ATM_WIND_LAYERS; ++i) atm.set_wind_alt_mtrs[i] = 1000.0f * (i + 1);
    atm.vis_rep = 20000.0f;
    mnw.prd_FM = 0.05f;
    mnw.use_sys_time = 0;
    mnw.sound_on = 1;
    mnw.paused = mnw.replay_mode = mnw.top_win = 0;
    mnw.puff5 = mnw.puff10 = mnw.puff20 = 0;
    for (int s = 0; s < MNW_DATA_SETS; ++s) mnw.Binet[s] = mnw.Bdisk[s] = mnw.Bgraf[s] = 0;
    wind = wind_class();
    WIND_reset_state();
    FM_reset_settings();
    WORLD_reset_state();
    PLAT_rand_reset();
    STANDIN_reset();
    wst_snap_calls.clear();
  }
  // Undoes SetUp. The data file is closed here because a derived fixture opens it in its folder_
  // member, which is destroyed only after TearDown. Derived fixtures therefore have to call this
  // version from their own.
  void TearDown() override {
    PLAT_set_calendar(nullptr);
    FM_set_hooks(saved_hooks_);
    STANDIN_reset();
    WORLD_reset_state();
    if (dat.is_open()) dat.close();
    pat.cntr_record = saved_cntr_;
    con = saved_con_;
    env = saved_env_;
    atm = saved_atm_;
    mnw = saved_mnw_;
    net = saved_net_;
  }
};

// The zone is the longitude divided by 15 and rounded to the nearest hour: -7.4 / 15 = -0.49 gives
// 0, -7.6 / 15 = -0.51 gives -1. Local time is wrapped into one day, so 1800 - 3600 becomes 84600
// and 46800 + 43200 becomes 3600. The date counts days from 0 at 1 January without a leap day, so
// 1 March is 31 + 28 = 59. It stays the UTC date even when local time wraps: both wrapping cases
// keep 151 for 1 June.
TEST_F(WorldStepTest, ClockTakesUtcAndTheZoneOfTheLongitude) {
  struct {
    const char* name;
    double lon;
    int month, day, hour, minute, second;
    float zulu, locl;
    int date;
  } cases[] = {
      {"last second of 1 March", 0.0, 3, 1, 23, 59, 59, 86399.0f, 86399.0f, 59},
      {"1 January", 0.0, 1, 1, 12, 0, 0, 43200.0f, 43200.0f, 0},
      {"31 December, no leap day", 0.0, 12, 31, 12, 0, 0, 43200.0f, 43200.0f, 364},
      {"-7.4 is zone 0", -7.4, 6, 1, 12, 0, 0, 43200.0f, 43200.0f, 151},
      {"-7.6 is zone -1", -7.6, 6, 1, 12, 0, 0, 43200.0f, 39600.0f, 151},
      {"172.5 is zone +12", 172.5, 6, 1, 10, 0, 0, 36000.0f, 79200.0f, 151},
      {"local time wraps below 0", -7.6, 6, 1, 0, 30, 0, 1800.0f, 84600.0f, 151},
      {"local time wraps above a day", 172.5, 6, 1, 13, 0, 0, 46800.0f, 3600.0f, 151},
  };
  PLAT_set_calendar(wst_calendar_now);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    wst_calendar = {2005, c.month, c.day, c.hour, c.minute, c.second};
    flt[0].dob_lon = c.lon;
    mnw.use_sys_time = 1;
    WORLD_clock();
    EXPECT_FLOAT_EQ(mnw.zulu_time, c.zulu);
    EXPECT_FLOAT_EQ(mnw.locl_time, c.locl);
    EXPECT_EQ(mnw.locl_date_jan1, c.date);
  }

  // Without system time the clock is the simulator's own.
  mnw.use_sys_time = 0;
  // An arbitrary time that the calendar, still bound from the loop above, would overwrite if
  // WORLD_clock read it.
  mnw.zulu_time = 123.0f;
  WORLD_clock();
  EXPECT_FLOAT_EQ(mnw.zulu_time, 123.0f);
}

// A jump from the end of the day to its start moves the date forward, and the opposite jump moves
// it back, as when flying west over a zone border just after midnight. The date runs from 0 to 364
// and wraps at both ends. Without a valid previous time the same jump must not count, or the date
// would shift as soon as a flight starts.
TEST_F(WorldStepTest, DateFollowsLocalMidnightBothWaysButNotOnTheFirstFrame) {
  struct {
    const char* name;
    bool started;
    float prev, now;
    int date_before, date_after;
  } cases[] = {
      {"forward", true, 86399.5f, 0.5f, 100, 101},
      {"forward past the year's end", true, 86399.5f, 0.5f, 364, 0},
      {"backward", true, 0.5f, 86399.5f, 100, 99},
      {"backward past the year's start", true, 0.5f, 86399.5f, 0, 364},
      {"no passage", true, 43000.0f, 43001.0f, 100, 100},
      {"first frame takes its time as the previous", false, 86399.5f, 0.5f, 100, 100},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A state of the test's own, passed in by reference, so the cases do not build on each other
    // or on the module's state.
    world_state_struct s;
    s.started = c.started;
    s.prev_locl_time = c.prev;
    mnw.locl_time = c.now;
    mnw.locl_date_jan1 = c.date_before;
    WORLD_date_rollover(s);
    EXPECT_EQ(mnw.locl_date_jan1, c.date_after);
    // The previous time is updated in every case, the first frame included, because the next
    // frame's comparison starts from it.
    EXPECT_FLOAT_EQ(s.prev_locl_time, c.now);
  }
}

// The sound call reaches the engine the simulator binds, not only the record of calls.
TEST_F(WorldStepTest, SoundStopsOrIsMaintained) {
  struct {
    const char* name;
    int sound_on, paused, top_win;
    const char* call;
  } cases[] = {
      {"flying", 1, 0, 0, "SOUND_maintain"},
      {"sound off", 0, 0, 0, "SOUND_stop"},
      {"paused", 1, 1, 0, "SOUND_stop"},
      {"window open", 1, 0, 5, "SOUND_stop"},
  };
  // The fixture does not save the bound engine, so the test keeps it and binds it again at the
  // end. The checks between are all EXPECT, which do not leave the function early, so a failed
  // check still reaches that line.
  const sound_engine_struct saved_engine = SOUND_bound_engine();
  sound_engine_struct engine;
  engine.stop = [] { ++wst_engine_stops; };
  engine.maintain = [] { ++wst_engine_maintains; };
  SOUND_bind_engine(engine);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    mnw.sound_on = c.sound_on;
    mnw.paused = c.paused;
    mnw.top_win = c.top_win;
    wst_engine_stops = wst_engine_maintains = 0;
    STANDIN_record(true);
    WORLD_sound();
    // A sum of 1 rules out both calls being made in one frame as well as neither; the next check
    // then tells which one it was.
    EXPECT_EQ(wst_engine_stops + wst_engine_maintains, 1);
    EXPECT_EQ(std::string(c.call) == "SOUND_stop" ? wst_engine_stops : wst_engine_maintains, 1);
    STANDIN_record(false);
  }
  SOUND_bind_engine(saved_engine);
}

// The normal change of a frame is rate times period, -1 * 0.08 = -0.08. With heavy rain and a rate
// that keeps the weather bad, a random step no larger than the period takes its place, so that the
// weather can get out of that state. The step comes from the seeded generator and so repeats from
// run to run.
TEST_F(WorldStepTest, DriftTurnsAStuckBadWeatherIntoTheSameRandomStepInEveryRun) {
  atm.rate_change = -1.0f;
  mnw.prd_FM = 0.08f;
  atm.vis_rep = 10000.0f;
  // The frame's change, read back from the lower tops; the generator one number in, where its
  // next number makes a step far from the rate's own.
  auto drift_with_rain = [](float rain) {
    // Resetting and then drawing one number puts the generator at the same place for every call,
    // which is what lets the last check compare two calls for equality.
    PLAT_rand_reset();
    PLAT_rand();
    atm.rain_set = rain;
    atm.tops_h_MSL[0] = 3000.0f;
    WORLD_weather_drift();
    // Inverts the change made to the tops, which are scaled by 1 - 0.001 * change. A change of
    // -0.08 lifts 3000 m to 3000.24 m, and the expression gives back -0.08. The small factor
    // magnifies float rounding, hence the tolerance of 1e-3.
    return (1.0f - atm.tops_h_MSL[0] / 3000.0f) / 0.001f;
  };
  EXPECT_NEAR(drift_with_rain(0.5f), -0.08f, 1e-3f);
  const float replaced = drift_with_rain(0.9f);
  EXPECT_LE(std::fabs(replaced), mnw.prd_FM + 1e-3f);
  // The bound on size alone would also accept the rate's own -0.08, so the random step has to
  // differ from it clearly.
  EXPECT_GT(std::fabs(replaced + 0.08f), 0.02f) << "the rate's own step was kept";
  EXPECT_FLOAT_EQ(drift_with_rain(0.9f), replaced);
}

// The limits are applied from the bottom up, each on the result of the one before: the lower tops
// go from 1200 to 1000 + 914.4 = 1914.4 m, the upper base then to 2828.8 m and the upper tops to
// 3743.2 m. Using the old lower tops for the upper base would leave the layers too close.
TEST_F(WorldStepTest, CloudLimitsKeepTheLayersInOrderAndPrecipitationRaisesTheCloudType) {
  atm.cld_type[0] = 4;
  atm.cld_type[1] = 5;
  atm.base_h_MSL[0] = 1000.0f;
  atm.tops_h_MSL[0] = 1200.0f;
  atm.base_h_MSL[1] = 1500.0f;  // below the lower tops + 914.4 m
  atm.tops_h_MSL[1] = 1600.0f;
  WORLD_cloud_limits();
  EXPECT_FLOAT_EQ(atm.tops_h_MSL[0], 1000.0f + 914.4f);
  EXPECT_FLOAT_EQ(atm.base_h_MSL[1], 1000.0f + 914.4f + 914.4f);
  EXPECT_FLOAT_EQ(atm.tops_h_MSL[1], atm.base_h_MSL[1] + 914.4f);

  // Rain with no thick layer: the lower layer climbs one type a frame until it may rain.
  atm = atm_struct{};
  atm.rain_set = 0.5f;
  const int expected[] = {1, 2, 3, 3, 3};
  for (int frame = 0; frame < 5; ++frame) {
    SCOPED_TRACE(frame);
    // The type is kept in atm from one call to the next, so each pass continues from the last: 0
    // becomes 1, 2, then 3, where it stays.
    WORLD_cloud_limits();
    EXPECT_EQ(atm.cld_type[0], expected[frame]);
  }
}

// A thunderstorm setting above the rain setting pulls the rain up to it, here from 0.2 to 0.9.
// Visibility is clamped, with an upper limit that depends on the planet. Of the wind values only
// the direction wraps, 370 to 10 and -10 to 350; spread, speed, gust and turbulence are clamped to
// their ranges.
TEST_F(WorldStepTest, OtherLimitsHoldVisibilityPrecipitationAndTheWindLayers) {
  atm.tstm_set = 0.9f;
  atm.rain_set = 0.2f;
  WORLD_other_limits();
  EXPECT_FLOAT_EQ(atm.rain_set, 0.9f);

  struct {
    const char* name;
    int planet;
    float vis, vis_after;
  } vis_cases[] = {
      {"earth, too low", 0, 50.0f, 100.0f},
      {"earth, too far", 0, 1.0e6f, 46300.0f},
      {"mars, too far", 1, 1.0e6f, 185200.0f},
      {"earth, in range", 0, 5000.0f, 5000.0f},
  };
  for (const auto& c : vis_cases) {
    SCOPED_TRACE(c.name);
    env.planet = c.planet;
    atm.vis_rep = c.vis;
    WORLD_other_limits();
    EXPECT_FLOAT_EQ(atm.vis_rep, c.vis_after);
  }

  struct {
    const char* name;
    float dir, spread, speed, gust, turb;
    float dir_a, spread_a, speed_a, gust_a, turb_a;
  } wind_cases[] = {
      {"above", 370.0f, 200.0f, 250.0f, 60.0f, 10.0f, 10.0f, 180.0f, 200.0f, 50.0f, 9.0f},
      {"below", -10.0f, -1.0f, -5.0f, -1.0f, -1.0f, 350.0f, 0.0f, 0.0f, 0.0f, 0.0f},
      {"in range", 180.0f, 90.0f, 20.0f, 10.0f, 3.0f, 180.0f, 90.0f, 20.0f, 10.0f, 3.0f},
  };
  for (const auto& c : wind_cases) {
    SCOPED_TRACE(c.name);
    // Every layer gets the same out-of-range values and every layer is checked, so a limit applied
    // to only some of the layers fails.
    for (int i = 0; i < ATM_WIND_LAYERS; ++i) {
      atm.set_wind_dir_mag[i] = c.dir;
      atm.set_shear_dir[i] = c.spread;
      atm.set_wind_spd_kts[i] = c.speed;
      atm.set_shear_spd_kts[i] = c.gust;
      atm.set_turb_inc[i] = c.turb;
    }
    WORLD_other_limits();
    for (int i = 0; i < ATM_WIND_LAYERS; ++i) {
      EXPECT_FLOAT_EQ(atm.set_wind_dir_mag[i], c.dir_a);
      EXPECT_FLOAT_EQ(atm.set_shear_dir[i], c.spread_a);
      EXPECT_FLOAT_EQ(atm.set_wind_spd_kts[i], c.speed_a);
      EXPECT_FLOAT_EQ(atm.set_shear_spd_kts[i], c.gust_a);
      EXPECT_FLOAT_EQ(atm.set_turb_inc[i], c.turb_a);
    }
  }
}

// A cloud field of 256 x 64 x 256 cells of 100 m, full of cloud everywhere.
class WorldPrecipitationTest : public WorldStepTest {
 protected:
  std::unique_ptr<clou_class> grid_ = std::make_unique<clou_class>();
  // The spans divided by the cell counts give the 100 m cells: 25600 / 256 and 6400 / 64. As every
  // cell holds 1, the result does not depend on which cell is hit, and with full rain set and a
  // period of 0.1 s one frame moves a value from 0 to 0.1.
  void SetUp() override {
    WorldStepTest::SetUp();
    clou_class& g = *grid_;
    g.cld_buc00_origin_x = g.cld_buc00_origin_z = 0.0f;
    g.all_bucs_dx = g.all_bucs_dz = 25600.0f;
    g.all_bucs_dh = 6400.0f;
    for (auto& plane : g.parcel_rho)
      for (auto& row : plane)
        for (float& v : row) v = 1.0f;
    atm.rain_set = 1.0f;
    mnw.prd_FM = 0.1f;
    flt[0].dob_x = 5000.0;
    flt[0].dob_z = -5000.0;
    flt[0].dob_ele = 1000.0;
  }
};

// Each ratio moves toward its target by the frame period times the difference: 0 + (1 - 0) * 0.1 =
// 0.1. The outside temperature chooses between rain and snow, while hail depends on the cloud's
// temperature. That is why the second case has snow and hail together and the third has rain
// without hail.
TEST_F(WorldPrecipitationTest, ValuesLagTowardTheGridAndTheTemperatureSplitsRainFromSnow) {
  struct {
    const char* name;
    float lcl_T, T_cld;
    float rain, snow, hail;  // after one frame of 0.1 s from 0
  } cases[] = {
      {"warm rain", 5.0f, 0.0f, 0.1f, 0.0f, 0.1f},
      {"-5 deg C is all snow", -5.0f, 0.0f, 0.0f, 0.1f, 0.1f},
      {"no hail from a cold cloud", 5.0f, -20.0f, 0.1f, 0.0f, 0.0f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The ratios carry over from frame to frame, so they are cleared to make each case a first
    // step from 0.
    atm.level_rat_acf = atm.rain_rat_acf = atm.snow_rat_acf = atm.hail_rat_acf = 0.0f;
    con.lcl_T_cel = c.lcl_T;
    WORLD_precipitation(*grid_, c.T_cld);
    EXPECT_NEAR(atm.level_rat_acf, 0.1f, 1e-6f);
    EXPECT_NEAR(atm.rain_rat_acf, c.rain, 1e-6f);
    EXPECT_NEAR(atm.snow_rat_acf, c.snow, 1e-6f);
    EXPECT_NEAR(atm.hail_rat_acf, c.hail, 1e-6f);
  }

  // Without rain set, cloud alone gives no precipitation.
  atm.rain_set = 0.0f;
  atm.level_rat_acf = atm.rain_rat_acf = 0.0f;
  con.lcl_T_cel = 5.0f;
  WORLD_precipitation(*grid_, 0.0f);
  EXPECT_NEAR(atm.level_rat_acf, 0.1f, 1e-6f);
  EXPECT_FLOAT_EQ(atm.rain_rat_acf, 0.0f);
}

// Horizontally the field repeats, so a position any number of spans away must still give a valid
// index; vertically it does not repeat, and the index is clamped. 2000 spans are 51,200 km, where
// neighbouring floats are 4 m apart, still much finer than a cell.
TEST_F(WorldPrecipitationTest, FarPositionsWrapOntoTheGridAndNoFieldGivesNoCloud) {
  clou_class& g = *grid_;
  struct {
    const char* name;
    double spans;
  } far_cases[] = {{"2000 spans east", 2000.0}, {"2000 spans west", -2000.0}};
  for (const auto& c : far_cases) {
    SCOPED_TRACE(c.name);
    const float x = static_cast<float>(5000.0 + c.spans * g.all_bucs_dx);
    const float z = static_cast<float>(-5000.0 - c.spans * g.all_bucs_dz);
    for (int index : {g.ret_parcel_i(x), g.ret_parcel_k(z), g.ret_parcel_i(-x)}) {
      EXPECT_GE(index, 0);
      EXPECT_LT(index, CLOU_PARCELS_XZ);
    }
    flt[0].dob_x = x;
    flt[0].dob_z = z;
    atm.level_rat_acf = 0.0f;
    WORLD_precipitation(g, 0.0f);
    EXPECT_NEAR(atm.level_rat_acf, 0.1f, 1e-6f);
  }
  // A height below the field takes the lowest layer and one far above it takes the highest,
  // instead of wrapping round.
  EXPECT_EQ(g.ret_parcel_j(-50.0f), 0);
  EXPECT_EQ(g.ret_parcel_j(1.0e9f), CLOU_PARCELS_H - 1);

  struct {
    const char* name;
    float size;
    double x;
  } none_cases[] = {
      {"no field laid out", 0.0f, 5000.0},
      {"position not a number", 25600.0f, std::nan("")},
      {"position infinite", 25600.0f, INFINITY},
  };
  for (const auto& c : none_cases) {
    SCOPED_TRACE(c.name);
    g.all_bucs_dx = g.all_bucs_dz = c.size;
    // Without a field all three spans are 0, so an index worked out by dividing by them would not
    // be a number. The spans are set anew in each case because the first one leaves them at 0.
    g.all_bucs_dh = c.size == 0.0f ? 0.0f : 6400.0f;
    flt[0].dob_x = c.x;
    flt[0].dob_z = -5000.0;
    atm.level_rat_acf = atm.rain_rat_acf = atm.snow_rat_acf = atm.hail_rat_acf = 0.0f;
    WORLD_precipitation(g, 0.0f);
    EXPECT_EQ(atm.level_rat_acf, 0.0f);
    EXPECT_EQ(atm.rain_rat_acf, 0.0f);
    EXPECT_EQ(atm.snow_rat_acf, 0.0f);
    EXPECT_EQ(atm.hail_rat_acf, 0.0f);
    // The index functions must stay in range by themselves too, since their result is used to
    // index an array, and converting NaN or infinity to an integer is undefined in C++.
    EXPECT_GE(g.ret_parcel_i(static_cast<float>(c.x)), 0);
    EXPECT_LT(g.ret_parcel_i(static_cast<float>(c.x)), CLOU_PARCELS_XZ);
  }
}

// The length is height times ratio, 2 * 10 = 20. A negative height gives a negative length, which
// is kept, but the speed is then held at 0. EXPECT_NEAR also fails on NaN, because a comparison
// with NaN is false.
TEST_F(WorldStepTest, WavesFromTheirHeightAndNeverNaN) {
  struct {
    float height, ratio, length, speed;
  } cases[] = {
      {2.0f, 10.0f, 20.0f, 5.584f}, {-1.0f, 10.0f, -10.0f, 0.0f}, {0.0f, 10.0f, 0.0f, 0.0f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.height);
    atm.wave_height = c.height;
    atm.wave_length_to_height = c.ratio;
    WORLD_waves();
    EXPECT_FLOAT_EQ(atm.wave_length, c.length);
    EXPECT_NEAR(atm.wave_speed, c.speed, 0.001f);
  }
}

// Pause and replay stop recording whatever else is set. An open window stops it as well, unless
// destination 14, 15 or 17 is switched on; 18 is the neighbour that must not count. The last case
// shows that a pause outweighs such a destination.
TEST_F(WorldStepTest, RecordingStopsWhilePausedInReplayOrBehindAWindowWithoutTheRecordingPeers) {
  struct {
    const char* name;
    int paused, replay, top_win, dest;  // dest: a destination switched on, or -1
    bool allowed;
  } cases[] = {
      {"flying", 0, 0, 0, -1, true},
      {"paused", 1, 0, 0, -1, false},
      {"replay", 0, 1, 0, -1, false},
      {"window open", 0, 0, 7, -1, false},
      {"window open, destination 14", 0, 0, 7, 14, true},
      {"window open, destination 15", 0, 0, 7, 15, true},
      {"window open, destination 17", 0, 0, 7, 17, true},
      {"window open, destination 18", 0, 0, 7, 18, false},
      {"paused with destination 15", 1, 0, 7, 15, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Clears the destination switched on by the case before, which would otherwise still allow
    // recording.
    net = inet_struct{};
    if (c.dest >= 0) net.use_ip[c.dest] = 1;
    mnw.paused = c.paused;
    mnw.replay_mode = c.replay;
    mnw.top_win = c.top_win;
    EXPECT_EQ(WORLD_recording_allowed(), c.allowed);
  }
}

// The position moves on before the save: from the last slot it wraps to 0, the aircraft is saved
// in slot 0, and the first byte of slot 1 is cleared as the end mark. The two refused calls come
// first and must leave the position alone, or the final one would not land on 0.
TEST_F(WorldStepTest, ReplayRingWrapsAndMarksTheNextSlotAsTheEnd) {
  fm_hooks_struct hooks;
  hooks.snap_save = wst_record_snap;
  FM_set_hooks(hooks);
  const uint8_t saved0 = pat.snap[0].byt_dat[0], saved1 = pat.snap[1].byt_dat[0];
  pat.cntr_record = SNAP_RING_SLOTS - 1;
  // Any value but 0 will do, so that the clearing of the end mark can be seen.
  pat.snap[1].byt_dat[0] = 7;
  mnw.puff5 = 0;
  WORLD_replay_snapshot(true);
  EXPECT_TRUE(wst_snap_calls.empty()) << "only on the 5-per-second frames";
  mnw.puff5 = 1;
  WORLD_replay_snapshot(false);
  EXPECT_TRUE(wst_snap_calls.empty()) << "not while recording is not allowed";
  WORLD_replay_snapshot(true);
  EXPECT_EQ(pat.cntr_record, 0);
  ASSERT_EQ(wst_snap_calls.size(), 1u);
  EXPECT_EQ(wst_snap_calls[0].first, &pat.snap[0]);
  EXPECT_EQ(wst_snap_calls[0].second, 0);
  EXPECT_EQ(pat.snap[1].byt_dat[0], 0);
  pat.snap[0].byt_dat[0] = saved0;
  pat.snap[1].byt_dat[0] = saved1;
}

// The rows asked for, noted under the data output's name with kind, set and row.
void wst_note_row(int kind, int set, int row) {
  STANDIN_note("in_out_dat", {double(kind), double(set), double(row)});
}

// Adds what the data output writes to: a file in a temporary folder and a capture at destination
// 19. Two sets are selected for each kind, with different numbers, so a row noted under the wrong
// kind shows up.
class WorldDataOutputTest : public WorldStepTest {
 protected:
  temp_folder_class folder_;
  std::unique_ptr<udp_capture_class> wire_;
  void SetUp() override {
    WorldStepTest::SetUp();
    mnw.Bgraf[3] = mnw.Bgraf[7] = 1;
    mnw.Bdisk[5] = mnw.Bdisk[9] = 1;
    mnw.Binet[1] = mnw.Binet[2] = 1;
    wire_ = std::make_unique<udp_capture_class>();
    // A fatal failure in SetUp makes the test framework skip the test body, so no test runs
    // without a working capture.
    ASSERT_TRUE(wire_->ok());
    wire_->aim(19);
    net.data_rate = 5.0f;
    dat.open(folder_ / "Data.out");
    mnw.real_time = 0.0f;
    mnw.prd_FM = 0.02f;
  }
  void TearDown() override {
    wire_.reset();
    WorldStepTest::TearDown();
  }
  // Frames of 0.02 s with every tick flag on; returns what reached destination 19's peer.
  std::vector<udp_sent_struct> run(int frames, bool allowed) {
    STANDIN_record(true);
    for (int i = 0; i < frames; ++i) {
      // Time advances before the output is called, so the first frame is at 0.02 s. The time and
      // the module's next send time both persist between calls; a second run within a test goes on
      // from there unless both are reset.
      mnw.real_time += mnw.prd_FM;
      mnw.puff10 = mnw.puff20 = 1;
      WORLD_data_output(WORLD_state(), allowed, wst_note_row);
    }
    return wire_->take();
  }
};

TEST_F(WorldDataOutputTest, GraphFileAndNetworkRowsAreCountedPerKind) {
  const std::vector<udp_sent_struct> sends = run(1, true);
  const std::vector<standin_call_struct> rows = STANDIN_calls_of("in_out_dat");
  // Each entry is kind, set and row: kind 4 for the graph, 2 for the file and 1 for the network.
  // The row number starts again at 0 for each kind, whatever the set's number is.
  const std::vector<std::vector<double>> expected = {
      {4, 3, 0}, {4, 7, 1}, {2, 5, 0}, {2, 9, 1}, {1, 1, 0}, {1, 2, 1}};
  ASSERT_EQ(rows.size(), expected.size());
  for (size_t r = 0; r < rows.size(); ++r) EXPECT_EQ(rows[r].args, expected[r]) << r;
  ASSERT_EQ(sends.size(), 1u);
  EXPECT_EQ(sends[0].label, "DATA");
  // Two network rows of 36 bytes each.
  EXPECT_EQ(sends[0].len, 72);
  EXPECT_EQ(sends[0].slot, 19);
  dat.flush();
  // The noting callback writes nothing to the file, so what remains is the line end that the data
  // output itself adds after a frame's rows.
  EXPECT_EQ(TEST_read_file(folder_ / "Data.out"), "\n");
}

// At 5 a second the sends are 0.2 s apart, so from 0.02 s five of them fit into the 50 frames; the
// upper bound leaves room for one more at the end of the second. Every row noted must be of the
// network kind, and the file gets not even a line end.
TEST_F(WorldDataOutputTest, NetworkRowsGoAtTheDataRateAlsoWhenRecordingStops) {
  // 1 s at 5 rows a second; graph and file output stop.
  const std::vector<udp_sent_struct> sends = run(50, false);
  EXPECT_GE(sends.size(), 5u);
  EXPECT_LE(sends.size(), 6u);
  for (const standin_call_struct& c : STANDIN_calls_of("in_out_dat")) EXPECT_EQ(c.args[0], 1.0);
  dat.flush();
  EXPECT_EQ(TEST_read_file(folder_ / "Data.out"), "");
}

TEST_F(WorldDataOutputTest, ARateOutsideTheWindowsRangeIsUsedHeldToIt) {
  // Frames of 0.02 s; the first frame is due. A rate of 0, below it or NaN sends once a second
  // (2 s: the frames at 0.02 s and 1.02 s), 1000 sends 50 a second (every frame), 10 every fifth.
  const struct {
    float rate;
    int frames;
    size_t sends;
  } cases[] = {{0.0f, 100, 2},  {-1.0f, 100, 2}, {std::nanf(""), 100, 2},
               {1000.0f, 50, 50}, {10.0f, 50, 10}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rate);
    // Without this the send time left by the previous case would lie ahead of the clock, which
    // goes back to 0, and would hold back the first sends.
    WORLD_reset_state();
    mnw.real_time = 0.0f;
    net.data_rate = c.rate;
    EXPECT_EQ(run(c.frames, true).size(), c.sends);
    // A send time of NaN would never compare as reached, so one bad rate could stop the output for
    // good, even after the rate is corrected.
    EXPECT_TRUE(std::isfinite(WORLD_state().next_send_time));
    // The limit applies to the value used, not to the setting. NaN is unequal even to itself, so
    // that case needs the second condition.
    EXPECT_TRUE(net.data_rate == c.rate || std::isnan(c.rate)) << "the stored rate stays";
  }
}

TEST_F(WorldDataOutputTest, RowsBeyondOneDatagramGoInFurtherDatagramsAndMissingSetsTakeNone) {
  // 78 existing sets and every number without a set: two datagrams of 77 and 1 rows in one frame.
  for (int set = 0; set < MNW_DATA_SETS; ++set) mnw.Binet[set] = set < 78 || set >= 113;
  // A number without a set is switched on for the graph and the file as well, so the check below
  // covers all three kinds.
  mnw.Bgraf[150] = mnw.Bdisk[150] = 1;
  const std::vector<udp_sent_struct> sends = run(1, true);
  ASSERT_EQ(sends.size(), 2u);
  EXPECT_EQ(sends[0].len, 77 * 36);
  EXPECT_EQ(sends[0].slot, 19);
  EXPECT_EQ(sends[1].len, 36);
  EXPECT_EQ(sends[1].slot, 19);
  std::vector<double> udp_sets;
  for (const standin_call_struct& c : STANDIN_calls_of("in_out_dat")) {
    // Checked for every kind before the network rows are picked out. Those must be the 78 sets
    // from 0 to 77, with the last one in the second datagram.
    EXPECT_LT(c.args[1], 113.0) << "no row, slot or line place for a number without a set";
    if (c.args[0] == 1.0) udp_sets.push_back(c.args[1]);
  }
  ASSERT_EQ(udp_sets.size(), 78u);
  EXPECT_EQ(udp_sets.back(), 77.0);
}

// A period of 0 would turn any division by it into infinity or NaN, and such a value would then
// stay in the weather from frame to frame. Three frames are run because the first has no previous
// time to work from, while the later ones do.
TEST_F(WorldStepTest, AWholeStepWithAFramePeriodOfZeroMakesNoNaN) {
  mnw.prd_FM = 0.0f;
  atm.rate_change = 0.5f;
  atm.rain_set = 0.9f;
  atm.wave_height = 1.0f;
  atm.wave_length_to_height = 10.0f;
  mnw.puff5 = mnw.puff10 = mnw.puff20 = 1;
  net.use_ip[19] = 1;
  net.data_rate = 5.0f;
  for (int frame = 0; frame < 3; ++frame) {
    WORLD_math_all_cases();
    // SetUp left all data sets switched off, so no row is asked for and the row writer can be
    // null.
    WORLD_data_output(WORLD_state(), WORLD_recording_allowed(), nullptr);
  }
  const float values[] = {atm.vis_rep,       atm.rain_set,      atm.tops_h_MSL[0],
                          atm.base_h_MSL[1], atm.level_rat_acf, atm.rain_rat_acf,
                          atm.snow_rat_acf,  atm.hail_rat_acf,  atm.wave_speed,
                          con.lcl_T_cel,     con.lcl_P_pas,     WORLD_state().next_send_time};
  for (float v : values) EXPECT_TRUE(std::isfinite(v)) << v;
  EXPECT_TRUE(WORLD_state().started);
}

}  // namespace
