// The real-weather stage without a network: reports read from a file made in the test, and the
// timing of checks and transfers through transfer hooks that only count.
#include "flightmodel/world/weather_download.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/atmosphere_struct.h"
#include "core/con_struct.h"
#include "core/flt_struct.h"
#include "core/hl_types.h"
#include "core/metar.h"
#include "core/mnw_struct.h"
#include "core/nav_data_struct.h"
#include "core/records_reset.h"
#include "flightmodel/state/fm_hooks.h"
#include "flightmodel/world/world_step.h"
#include "scenery/formats/planet.h"
#include "shell/macibm_init.h"
#include "tests/support/global_guard.h"
#include "tests/support/test_support.h"

namespace {

// The counting transfer: every start gives the same token; the state is what the test says.
int wss_starts = 0, wss_steps = 0, wss_deletes = 0;
// In these tests 3 means a transfer still under way: it is neither RWX_STATUS_DONE nor
// RWX_STATUS_ERROR, so the stage keeps the transfer.
int wss_status = 3, wss_response = 0;
// The address of a counter serves as a non-null pointer that can be compared. No client lives
// there, so the hooks must not dereference it.
HTTPClient* const WSS_TOKEN = reinterpret_cast<HTTPClient*>(&wss_starts);
std::vector<std::string> wss_targets;

HTTPClient* wss_start(const std::string&, int, const std::string& target, const std::string&) {
  ++wss_starts;
  wss_targets.push_back(target);
  return WSS_TOKEN;
}
void wss_step(HTTPClient*) { ++wss_steps; }
void wss_state(HTTPClient*, int* status, int* response, float* percent) {
  *status = wss_status;
  *response = wss_response;
  *percent = 50.0f;
}
void wss_delete(HTTPClient*) { ++wss_deletes; }

// The stage works on globals (con, atm, mnw, the airport tables, the hooks and app_path), so the
// fixture saves them when built and restores them in TearDown. SetUp then gives a known start: one
// airport, the aircraft close to it, an empty temporary folder as app_path and a check that is due
// at once.
class WeatherStageTest : public ::testing::Test {
 protected:
  global_guard_class guard_;
  con_struct saved_con_ = con;
  atm_struct saved_atm_ = atm;
  mnw_struct saved_mnw_ = mnw;
  std::vector<vec_apt_struct> saved_apt_ = vec_apt;
  std::unordered_map<long, long> saved_hash_ = apt_hash;
  fm_hooks_struct saved_hooks_ = FM_hooks();
  std::string saved_app_path_ = app_path;
  temp_folder_class folder_;
  // What the stage carries from call to call, such as the visibility it is heading for, is kept
  // here, so each test begins with a fresh one.
  rwx_state_struct s_;

  void SetUp() override {
    MACIBM_set_constants();
    set_planet_specs(0);
    clear_flt(0);
    atm = atm_struct{};
    atm.use_rwx = 1;
    atm.rwx_check_minutes = 10.0f;
    atm.rwx_max_vis_nm = 100.0f;
    atm.vis_rep = 20000.0f;
    mnw.real_time = 100.0f;
    mnw.prd_FM = 1.0f;
    // Transfers are polled only on frames where this is set; with 0 a running transfer would not
    // be stepped.
    mnw.puff20 = 1;
    app_path = folder_.path();
    vec_apt.clear();
    apt_hash.clear();
    add_airport("ABCD", 40.0f, -75.0f);
    // A tenth of a degree north of the airport, about 6 nm, so its report counts as nearby. The
    // whole degree of latitude is 40, which later tests cross on purpose.
    place(40.1, -75.0);
    wss_starts = wss_steps = wss_deletes = 0;
    wss_status = 3;
    wss_response = 0;
    wss_targets.clear();
  }
  void TearDown() override {
    // The transfer must go first: its token sits in atm and its delete hook is still the counting
    // one. Restoring the hooks or atm earlier would part the token from the hook that made it.
    RWX_drop_transfer();
    FM_set_hooks(saved_hooks_);
    app_path = saved_app_path_;
    vec_apt = saved_apt_;
    apt_hash = saved_hash_;
    con = saved_con_;
    atm = saved_atm_;
    mnw = saved_mnw_;
  }

  void add_airport(const char* id, float lat, float lon) {
    vec_apt_struct a;
    // Exactly four characters are copied, so id must have at least four.
    for (int i = 0; i < 4; ++i) a.apt_id[i] = id[i];
    a.ele = 4.0f;
    vec_rwy_struct r{};
    r.lat = lat;
    r.lon = lon;
    a.rwy.push_back(r);
    vec_apt.push_back(a);
    // The table maps the identifier's key to the airport's index in vec_apt, so this must follow
    // the push_back.
    apt_hash[apt_id_key(id)] = static_cast<long>(vec_apt.size()) - 1;
  }
  static void place(double lat, double lon) {
    flt[0].dob_lat = lat;
    flt[0].dob_lon = lon;
  }
  // Replaces the whole report file with one line for ABCD, the only airport the fixture adds. The
  // stage sees it at its next read, not at once.
  void write_report(const std::string& groups) {
    TEST_write_file(folder_ / "METAR.rwx", "ABCD 121756Z " + groups + "\n");
  }
  void bind_counting_hooks() {
    fm_hooks_struct h;
    h.transfer_start = wss_start;
    h.transfer_step = wss_step;
    h.transfer_state = wss_state;
    h.transfer_delete = wss_delete;
    FM_set_hooks(h);
  }
};

TEST_F(WeatherStageTest, TheNearestReportBecomesTheWeather) {
  write_report("28015G25KT 10SM FEW008 BKN030 14/09 A3001 RMK AO2");
  flt[0].terrain_y_cg = 100.0f;
  atm.rate_change = 0.7f;
  RWX_weather_stage(s_);
  EXPECT_EQ(atm.has_rwx, 1);
  EXPECT_EQ(atm.cld_type[0], 3);
  EXPECT_EQ(atm.cld_type[1], 4);
  // Bases are heights above the station plus its elevation: 800 * 0.3048 + 4 = 247.84, and 3000 ft
  // gives 914.4 + 4 = 918.4. The 100 m of terrain set above plays no part here.
  EXPECT_NEAR(atm.base_h_MSL[0], 247.84f, 0.01f);  // 800 ft above a 4 m station
  EXPECT_NEAR(atm.base_h_MSL[1], 918.4f, 0.01f);
  // The 14 degrees at the station are brought down to sea level at 0.0065 degrees a metre: 14 + 4
  // * 0.0065 = 14.026.
  EXPECT_NEAR(con.sl_T_cel, 14.026f, 0.001f);
  EXPECT_FLOAT_EQ(atm.dewp_sea_C, 9.0f);
  EXPECT_NEAR(con.sl_P_pas, 30.01f * con.hg_topas, 0.5f);
  EXPECT_EQ(atm.rate_change, 0.0f);
  EXPECT_EQ(atm.wind_tbl, 0.0f);
  // Speed doubles from layer to layer (15, 30, 60), while the gust starts at 25 - 15 = 10, halves
  // to 5 and ends at 0. Altitudes are the 100 of terrain plus 4000, 8000 and 12000.
  struct {
    float dir, speed, gust, spread, turb, alt;
  } layers[] = {{280, 15, 10, 10, 0.75f, 4100},
                {280, 30, 5, 5, 0.125f, 8100},
                {280, 60, 0, 0, 0, 12100}};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_FLOAT_EQ(atm.set_wind_dir_mag[i], layers[i].dir);
    EXPECT_FLOAT_EQ(atm.set_wind_spd_kts[i], layers[i].speed);
    EXPECT_FLOAT_EQ(atm.set_shear_spd_kts[i], layers[i].gust);
    EXPECT_FLOAT_EQ(atm.set_shear_dir[i], layers[i].spread);
    EXPECT_FLOAT_EQ(atm.set_turb_inc[i], layers[i].turb);
    EXPECT_FLOAT_EQ(atm.set_wind_alt_mtrs[i], layers[i].alt);
  }
}

TEST_F(WeatherStageTest, VisibilityIsHeldToTheLimitAndApproachedSlowly) {
  write_report("28015KT 10SM FEW008 14/09 A3001");
  atm.rwx_max_vis_nm = 5.0f;
  atm.vis_rep = 20000.0f;
  mnw.prd_FM = 1.0f;
  RWX_weather_stage(s_);
  const float target = 5.0f * con.nmtomtrs;
  EXPECT_FLOAT_EQ(s_.wxr_vis, target);
  // A frame of one second closes 0.005 of the gap. With a target of 5 * 1852 = 9260 m the
  // visibility goes from 20000 to 20000 - 10740 * 0.005 = 19946.3 m.
  EXPECT_NEAR(atm.vis_rep, 20000.0f - (20000.0f - target) * 0.005f, 0.01f);
}

TEST_F(WeatherStageTest, PrecipitationSetsStormRainAndTheRunway) {
  struct {
    const char* groups;
    float burst, tstm, rain;
    int fric;
  } cases[] = {
      {"28015KT 1SM +TSRA OVC010 14/09 A3001", 0.75f, 0.75f, 0.0f, 2},
      {"28015KT 5SM -RA OVC010 14/09 A3001", 0.0f, 0.0f, 0.75f, 2},
      {"28015KT 5SM DZ OVC010 14/09 A3001", 0.0f, 0.0f, 0.25f, 0},
      {"28015KT 10SM FEW008 14/09 A3001", 0.0f, 0.0f, 0.0f, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.groups);
    write_report(c.groups);
    // The starting values differ from every expected result, so a field the stage failed to write
    // would show, also where zero is expected.
    atm.burst_prob = atm.tstm_set = atm.rain_set = 0.5f;
    atm.rway_fric_code = 1;
    // Makes a check due again; without it the stage would keep the previous case's report, as the
    // clock does not move here.
    atm.rwx_next_check_time = 0.0f;
    RWX_weather_stage(s_);
    EXPECT_FLOAT_EQ(atm.burst_prob, c.burst);
    EXPECT_FLOAT_EQ(atm.tstm_set, c.tstm);
    EXPECT_FLOAT_EQ(atm.rain_set, c.rain);
    EXPECT_EQ(atm.rway_fric_code, c.fric);
  }
}

TEST_F(WeatherStageTest, NoReportNearbyLeavesTheWeather) {
  write_report("28015KT 10SM FEW008 14/09 A3001");
  // 5.5 degrees of latitude, about 330 nm, from the only station. The values set below are
  // markers: has_rwx and rate_change must be cleared, the rest left alone.
  place(45.5, -75.0);
  atm.has_rwx = 1;
  atm.rate_change = 0.5f;
  atm.cld_type[0] = 2;
  atm.set_wind_spd_kts[0] = 7.0f;
  con.sl_T_cel = 20.0f;
  RWX_weather_stage(s_);
  EXPECT_EQ(atm.has_rwx, 0);
  EXPECT_EQ(atm.rate_change, 0.0f);
  EXPECT_EQ(atm.cld_type[0], 2);
  EXPECT_FLOAT_EQ(atm.set_wind_spd_kts[0], 7.0f);
  EXPECT_FLOAT_EQ(con.sl_T_cel, 20.0f);
  EXPECT_FLOAT_EQ(atm.vis_rep, 20000.0f);
}

TEST_F(WeatherStageTest, WithoutDownloadingTheFileIsReadAtEachCheckAndAfterADegree) {
  write_report("28015KT 10SM FEW008 14/09 A3001");
  RWX_weather_stage(s_);
  EXPECT_FLOAT_EQ(atm.set_wind_spd_kts[0], 15.0f);

  write_report("28020KT 10SM FEW008 14/09 A3001");
  mnw.real_time += 60.0f;
  RWX_weather_stage(s_);
  EXPECT_FLOAT_EQ(atm.set_wind_spd_kts[0], 15.0f) << "no check is due yet";
  // Now 660 s after the first read, past the 10 minute interval.
  mnw.real_time += 10.0f * 60.0f;
  RWX_weather_stage(s_);
  EXPECT_FLOAT_EQ(atm.set_wind_spd_kts[0], 20.0f);

  write_report("28025KT 10SM FEW008 14/09 A3001");
  mnw.real_time += 1.0f;
  // Going from 40.1 to 39.9 changes the whole degree from 40 to 39, which forces a read only a
  // second after the last one.
  place(39.9, -75.0);  // a new whole degree of latitude
  RWX_weather_stage(s_);
  EXPECT_FLOAT_EQ(atm.set_wind_spd_kts[0], 25.0f);
  EXPECT_EQ(wss_starts, 0);
}

TEST_F(WeatherStageTest, ChecksNeverComeCloserThanFiveMinutes) {
  bind_counting_hooks();
  atm.download_rwx = 1;
  // Every transfer is reported as finished, so none is still running when the next check falls due
  // and the starts count the checks alone.
  wss_status = RWX_STATUS_DONE;
  wss_response = 200;
  const float bad[] = {0.0f, -3.0f, std::nanf(""), INFINITY, 1.0f};
  for (float minutes : bad) {
    SCOPED_TRACE(minutes);
    atm.rwx_check_minutes = minutes;
    atm.rwx_next_check_time = 0.0f;
    wss_starts = 0;
    const float start = mnw.real_time;
    // Ten minutes and a second of frames of 0.5 s.
    for (int i = 0; i <= 1202; ++i) {
      mnw.real_time = start + 0.5f * static_cast<float>(i);
      RWX_weather_stage(s_);
    }
    // With the interval held to 300 s, starts fall at 0, 300 and 600 s of the 601 s run. An
    // infinite interval taken as given would yield only one.
    EXPECT_EQ(wss_starts, 3);
  }
}

TEST_F(WeatherStageTest, TransfersEndByTheirAnswerOrTheirTime) {
  bind_counting_hooks();
  atm.download_rwx = 1;
  struct {
    const char* name;
    int status, response;
    bool success;
  } cases[] = {
      {"200", RWX_STATUS_DONE, 200, true},
      {"299", RWX_STATUS_DONE, 299, true},
      {"300", RWX_STATUS_DONE, 300, false},
      {"404", RWX_STATUS_DONE, 404, false},
      {"error", RWX_STATUS_ERROR, 0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    atm.rwx_next_check_time = 0.0f;
    atm.has_rwx = 0;
    wss_starts = wss_deletes = 0;
    // The first call must leave the transfer running, so that the answer set afterwards is what
    // ends it.
    wss_status = 3;
    RWX_weather_stage(s_);
    ASSERT_EQ(wss_starts, 1);
    EXPECT_EQ(atm.rwx_download_object, WSS_TOKEN);
    wss_status = c.status;
    wss_response = c.response;
    RWX_weather_stage(s_);
    EXPECT_EQ(wss_deletes, 1);
    EXPECT_EQ(atm.rwx_download_object, nullptr);
    EXPECT_EQ(atm.has_rwx, 0) << "no report file: the scan finds nothing either way";
    // The next due check starts anew, not earlier.
    mnw.real_time += 9.0f * 60.0f;
    RWX_weather_stage(s_);
    EXPECT_EQ(wss_starts, 1);
    // 540 + 61 = 601 s since the start, just past the 600 s interval.
    mnw.real_time += 61.0f;
    RWX_weather_stage(s_);
    EXPECT_EQ(wss_starts, 2);
    // Clears the transfer just started, so the next case begins with none held.
    RWX_drop_transfer();
  }

  // A transfer that never ends is dropped after the check time and started again.
  atm.rwx_next_check_time = 0.0f;
  wss_starts = wss_deletes = 0;
  wss_status = 3;
  RWX_weather_stage(s_);
  // At 599 s the transfer is kept; at exactly 600 s one call both deletes it and starts the next.
  mnw.real_time += 599.0f;
  RWX_weather_stage(s_);
  EXPECT_EQ(wss_starts, 1);
  EXPECT_EQ(wss_deletes, 0);
  mnw.real_time += 1.0f;
  RWX_weather_stage(s_);
  EXPECT_EQ(wss_deletes, 1);
  EXPECT_EQ(wss_starts, 2);
  EXPECT_EQ(atm.rwx_download_object, WSS_TOKEN);
}

TEST_F(WeatherStageTest, PollsOnlyOnTwentiethFramesAndKeepsATransferAcrossADegree) {
  bind_counting_hooks();
  atm.download_rwx = 1;
  RWX_weather_stage(s_);
  ASSERT_EQ(wss_starts, 1);
  const int steps = wss_steps;
  mnw.puff20 = 0;
  for (int i = 0; i < 5; ++i) RWX_weather_stage(s_);
  EXPECT_EQ(wss_steps, steps);
  mnw.puff20 = 1;
  // The first move changes the whole degree of latitude and the second that of longitude. Each
  // call may only poll the running transfer once, hence two more steps and no new start.
  place(41.2, -75.0);
  RWX_weather_stage(s_);
  place(41.2, -76.2);
  RWX_weather_stage(s_);
  EXPECT_EQ(wss_steps, steps + 2);
  EXPECT_EQ(wss_starts, 1);
  EXPECT_EQ(wss_deletes, 0);
  EXPECT_FLOAT_EQ(atm.rwx_percent_downloaded, 50.0f);
}

TEST_F(WeatherStageTest, RequestTargetIsThePreviousHoursFile) {
  // The hour is cut to a whole number and lowered by one: 1.5 h gives 00 and 23:59 gives 22.
  // During hour 0 the result stays at 00 rather than wrapping to 23, and a NaN clock also gives
  // 00.
  struct {
    float zulu;
    const char* target;
  } cases[] = {
      {1.5f * 3600.0f, "/pub/data/observations/metar/cycles/00Z.TXT"},
      {10.0f * 60.0f, "/pub/data/observations/metar/cycles/00Z.TXT"},
      {23.0f * 3600.0f + 59.0f * 60.0f, "/pub/data/observations/metar/cycles/22Z.TXT"},
      {12.0f * 3600.0f, "/pub/data/observations/metar/cycles/11Z.TXT"},
      {std::nanf(""), "/pub/data/observations/metar/cycles/00Z.TXT"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.target);
    EXPECT_EQ(RWX_request_target(c.zulu), c.target);
  }
}

TEST_F(WeatherStageTest, WithTheHooksUnboundNothingIsFetchedAndNothingFails) {
  FM_set_hooks(fm_hooks_struct());
  atm.download_rwx = 1;
  for (int i = 0; i < 10; ++i) {
    // Ten minutes a pass makes a check due each time, so the unbound start hook is met repeatedly,
    // here through the whole world step instead of the stage alone.
    mnw.real_time += 600.0f;
    WORLD_math_all_cases();
  }
  EXPECT_EQ(atm.rwx_download_object, nullptr);
  EXPECT_EQ(atm.has_rwx, 0);
  WORLD_reset_state();
}

}  // namespace
