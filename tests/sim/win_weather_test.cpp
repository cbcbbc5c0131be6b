// The weather window's rules (cloud layers, wind layers, precipitation and the runway, the value
// texts, Mars, the report switches, the random weather) and its frames: report boxes, radar.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "core/atmosphere_struct.h"
#include "core/hl_consts.h"
#include "core/msc_struct.h"
#include "core/nav_data_struct.h"
#include "platform/random.h"
#include "shell/btn_values.h"
#include "shell/text_ids.h"
#include "sim/windows/util_atm_apt_tim.h"
#include "sim/windows/window_drawing.h"
#include "sim/windows/windows.h"
#include "tests/sim/win_fixture.h"
#include "tests/support/call_record.h"

namespace win_weather_test {

// Runs the weather window frame by frame through manage_wxr, calls its WXR_ helpers directly, and
// checks the global weather, runway and unit values they leave behind. A test writes the globals,
// draws a frame with or without a click at window coordinates, then reads the globals back or
// looks up the texts and numbers drawn. Those globals outlive a test, so the fixture copies
// several of them before each one and puts them back afterwards. It also supplies the list texts
// and swaps the radar's painting for a recorder, so a frame can run without a GL context.
class WinWeather : public win_fixture::WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    // The initialisers go by position and must follow the member order of saved_struct. The copy
    // has to come before atm is cleared on the next line, or TearDown would put back the cleared
    // weather.
    saved_ = std::make_unique<saved_struct>(saved_struct{atm, env, msc, wxr_old_rain, vec_apt});
    atm = atm_struct{};
    env.planet = 0;
    // The lists clamp their choice to their items.
    stl.text[TXT_WXR_CLOUD_TYPES] = "none-thin-thin dense-scattered-broken-overcast";
    // Dashes part the items and an item's position is its code, so "very wet" is 3. This list and
    // the freezing one both have six items, so codes 0 to 5 fit either when the temperature
    // changes.
    stl.text[TXT_WXR_RUNWAY_WARM] = "dry-wet-puddly-very wet-flooded-standing water";
    stl.text[TXT_WXR_RUNWAY_FREEZING] = "dry-frost-light snow-snow-slush-ice";
    stl.text[TXT_WXR_PATCHY_LIST] = "even-patchy-very patchy";
    stl.text[TXT_WXR_METEOR_LIST] = "none-few-many-storm";
    // Window kind 4 is the number that mnw.top_win holds while this window is open; the button
    // tests rely on it.
    open_window(4, 11.0f, 1.0f, 1002.0f, 766.0f);
    stg.wxrW_tab = 0;
    // The radar paints through GL itself, and these frames have no context: a recorder in the
    // windows' drawing record notes where the window asks for the picture instead.
    window_drawing_struct d;
    d.radar_plot = [](float x1_clip, float x1_text, float y1_clip, float y1_text, float x2_clip,
                      float x2_text, float y2_clip, float y2_text, int col, float alpha,
                      float psi) {
      STANDIN_note("radar_plot", {x1_clip, x1_text, y1_clip, y1_text, x2_clip, x2_text, y2_clip,
                                  y2_text, double(col), alpha, psi});
    };
    WINDOW_set_drawing(d);
  }
  // The drawing record and the recorder are undone first, then the globals, and the base class
  // last, which reverses the order of SetUp.
  void TearDown() override {
    WINDOW_reset_drawing();
    STANDIN_record(false);
    atm = saved_->atm;
    env = saved_->env;
    msc = saved_->msc;
    wxr_old_rain = saved_->old_rain;
    vec_apt = saved_->apt;
    WindowTest::TearDown();
  }

  // Picks `item` from the list at (x, y) in this frame, as the pop-up menu does.
  static void pick(float x, float y, int item) {
    // The code is worked out from the list's position, so x and y must be the very ones the window
    // uses for that list. Both globals must be set before the frame that is to act on the pick.
    select_popup_code = BTN_popup_code(x, y);
    popup_menu_select = item;
    frame(manage_wxr);
  }

 private:
  struct saved_struct {
    atm_struct atm;
    env_struct env;
    msc_struct msc;
    float old_rain;
    std::vector<vec_apt_struct> apt;
  };
  std::unique_ptr<saved_struct> saved_;
};

TEST_F(WinWeather, TopsEditMovesTheBaseByType) {
  struct row {
    int type;
    float base_ft, tops_ft, want_base_ft;
  };
  // Type 3 ends up exactly 3000 ft deep although its old base left 8000 ft, while for type 5 this
  // depth is only a minimum: 10000 - 5000 is deep enough and stays, 10000 - 8000 is not and the
  // base drops to 7000 ft.
  const row rows[] = {
      {3, 2000.0f, 10000.0f, 7000.0f},   // a thick layer keeps its 3000 ft
      {1, 2000.0f, 10000.0f, 10000.0f},  // a thin one is flat
      {5, 5000.0f, 10000.0f, 5000.0f},   // overcast keeps a low enough base
      {5, 8000.0f, 10000.0f, 7000.0f},   // but not one too high for its depth
      {0, 2000.0f, 10000.0f, 10000.0f},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.type);
    // Types 3 to 5 are the thick ones and need a minimum depth; for the thinner types it is zero.
    // The helper works in metres, hence the conversions around the call.
    const float min_thick = r.type >= 3 ? WXR_THICK_MTRS : 0.0f;
    const float base = WXR_base_after_tops(r.type, min_thick, r.tops_ft * con.fttomtrs,
                                           r.base_ft * con.fttomtrs);
    EXPECT_NEAR(base * con.mtrstoft, r.want_base_ft, 0.5f);
  }
  // Both arguments are in feet but the result is in metres: 2000 ft above a field at 1000 ft gives
  // 3000 ft above sea level.
  EXPECT_NEAR(WXR_base_from_above_field(2000.0f, 1000.0f) * con.mtrstoft, 3000.0f, 0.5f);
}

TEST_F(WinWeather, WindLayersKeepTheirSpacing) {
  struct row {
    float in[3], want[3];
  };
  // The lowest layer is held at 1000 ft or more, and each higher one at least 1000 ft above the
  // layer below as already corrected. In the third row 3500 becomes 4000, and 3600 is then
  // measured from that 4000 and becomes 5000.
  const row rows[] = {{{500, 5000, 9000}, {1000, 5000, 9000}},
                      {{3000, 3500, 9000}, {3000, 4000, 9000}},
                      {{3000, 3500, 3600}, {3000, 4000, 5000}},
                      {{0, 0, 0}, {1000, 2000, 3000}}};
  for (const row& r : rows) {
    float a[3] = {r.in[0], r.in[1], r.in[2]};
    WXR_space_wind_layers(a);
    for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(a[i], r.want[i]) << r.in[0] << " layer " << i;
  }
  // Through a frame: the heights are stored in metres.
  atm.set_wind_alt_mtrs[0] = 500.0f * con.fttomtrs;
  atm.set_wind_alt_mtrs[1] = 5000.0f * con.fttomtrs;
  atm.set_wind_alt_mtrs[2] = 9000.0f * con.fttomtrs;
  frame(manage_wxr);
  // 500 ft is lifted to the 1000 ft minimum, which is 304.8 m.
  EXPECT_NEAR(atm.set_wind_alt_mtrs[0], 304.8f, 0.05f);
}

TEST_F(WinWeather, RainAndThunderstormsStayCoupled) {
  // The thunderstorm setting may not exceed the rain. Raising storms to 0.9 pulls rain up from
  // 0.6, and lowering rain to 0.3 pulls storms down with it; the slider just moved wins. With rain
  // 0.5 and storms 0.2 the rule already holds, so neither call changes anything.
  atm.rain_set = 0.6f, atm.tstm_set = 0.9f;
  WXR_tstm_moved(atm);
  EXPECT_FLOAT_EQ(atm.rain_set, 0.9f);
  atm.rain_set = 0.3f;
  WXR_rain_moved(atm);
  EXPECT_FLOAT_EQ(atm.tstm_set, 0.3f);
  atm.rain_set = 0.5f, atm.tstm_set = 0.2f;
  WXR_rain_moved(atm);
  WXR_tstm_moved(atm);
  EXPECT_FLOAT_EQ(atm.rain_set, 0.5f);
  EXPECT_FLOAT_EQ(atm.tstm_set, 0.2f);
}

TEST_F(WinWeather, RainSetsTheRunwayCondition) {
  struct row {
    int code;
    float old_rain, rain;
    int want;
  };
  // Rising rain can only worsen the runway and falling rain can only improve it. Code 3 therefore
  // stays 3 as rain climbs to 0.7, but code 5 drops to 1 as rain eases from 0.9 to 0.6. The
  // columns give the old rain first, while the function takes the new rain first.
  const row rows[] = {
      {0, 0.3f, 0.5f, 1}, {0, 0.5f, 0.9f, 2}, {1, 0.5f, 0.9f, 2}, {2, 0.9f, 0.6f, 1},
      {5, 0.9f, 0.6f, 1}, {1, 0.6f, 0.2f, 0}, {3, 0.5f, 0.7f, 3}, {0, 0.0f, 0.3f, 0},
  };
  for (const row& r : rows)
    EXPECT_EQ(WXR_runway_after_rain(r.code, r.rain, r.old_rain), r.want)
        << r.code << " " << r.old_rain << " -> " << r.rain;

  // In the window: old_rain follows the slider frame by frame.
  atm.rway_fric_code = 0;
  atm.rain_set = 0.3f;
  // A temperature above freezing, so that the warm runway list is the one in use.
  con.lcl_T_cel = 15.0f;
  // This frame makes 0.3 the remembered rain. Without it the next frame would compare 0.5 with
  // whatever value was left over, and might see no rise.
  frame(manage_wxr);
  atm.rain_set = 0.5f;
  frame(manage_wxr);
  EXPECT_EQ(atm.rway_fric_code, 1);
  EXPECT_FLOAT_EQ(wxr_old_rain, 0.5f);
}

TEST_F(WinWeather, ValueTexts) {
  struct vis_row {
    float nm;
    const char* number;
    int text;
  };
  // The number is cut off, not rounded, and loses a leading zero: 12.35 gives "12.3" and 0.45
  // gives ".4". The text id moves up a step at 1.0, so 0.99 still has 218 and 1.0 has 219.
  const vis_row vis[] = {{0.45f, ".4", 217}, {12.35f, "12.3", 224}, {0.99f, ".9", 218},
                         {1.0f, "1.0", 219}, {4.99f, "4.9", 221},   {9.5f, "9.5", 223},
                         {0.0f, ".0", 217}};
  for (const vis_row& v : vis) {
    const wxr_value_text_struct t = WXR_visibility_text(v.nm);
    EXPECT_EQ(t.number, v.number) << v.nm;
    EXPECT_EQ(t.text, v.text) << v.nm;
  }
  struct band_row {
    float v;
    int level, burst;
  };
  // Stronger values have lower text ids, and in these rows the burst id is the level id plus 5.
  // The last two rows share the weakest band.
  const band_row bands[] = {{0.81f, 225, 230}, {0.7f, 226, 231}, {0.5f, 227, 232},
                            {0.3f, 228, 233}, {0.2f, 229, 234}, {0.0f, 229, 234}};
  for (const band_row& b : bands) {
    EXPECT_EQ(WXR_level_text(b.v), b.level) << b.v;
    EXPECT_EQ(WXR_burst_text(b.v), b.burst) << b.v;
  }
  struct change_row {
    float v;
    int text;
  };
  const change_row changes[] = {{0.6f, 235}, {0.3f, 236}, {0.0f, 237}, {-0.3f, 238}, {-0.6f, 239}};
  for (const change_row& c : changes) EXPECT_EQ(WXR_change_text(c.v), c.text) << c.v;
}

TEST_F(WinWeather, MarsClearsCloudsAndRainOnTheWeatherTabOnly) {
  // Both layers are of thick types, since thin layers alone would lose the rain on Earth too and
  // hide what the planet does.
  const auto wet = [] {
    atm.cld_type[0] = 4, atm.cld_type[1] = 5;
    atm.rain_set = 0.5f, atm.tstm_set = 0.4f;
    atm.use_rwx = 1;
  };
  env.planet = 1;
  for (int tab : {1, 2}) {
    wet();
    stg.wxrW_tab = tab;
    frame(manage_wxr);
    EXPECT_EQ(atm.cld_type[0], 4) << tab;
    EXPECT_EQ(atm.use_rwx, 1) << tab;
  }
  wet();
  stg.wxrW_tab = 0;
  frame(manage_wxr);
  EXPECT_EQ(atm.cld_type[0], 0);
  EXPECT_EQ(atm.cld_type[1], 0);
  EXPECT_EQ(atm.rain_set, 0.0f);
  EXPECT_EQ(atm.tstm_set, 0.0f);
  EXPECT_EQ(atm.use_rwx, 0);
  // Earth keeps them.
  env.planet = 0;
  // The Mars frame zeroed these values, so they must be set again before Earth can be seen to keep
  // them.
  wet();
  frame(manage_wxr);
  EXPECT_EQ(atm.cld_type[1], 5);
  EXPECT_EQ(atm.use_rwx, 1);
}

TEST_F(WinWeather, ReportBoxesCoupleAndAskForACheck) {
  // The check time starts at 500 so that its reset to 0 can be seen. Switching the download on
  // also switches on the use of reports.
  atm.download_rwx = 0, atm.use_rwx = 0, atm.rwx_next_check_time = 500.0f;
  frame(manage_wxr, 670.0f, 444.0f, true);
  EXPECT_EQ(atm.download_rwx, 1);
  EXPECT_EQ(atm.use_rwx, 1);
  EXPECT_EQ(atm.rwx_next_check_time, 0.0f);

  atm.rwx_next_check_time = 500.0f;
  // The lower box works the other way round: switching the use of reports off stops the download
  // as well, and again asks for a check.
  frame(manage_wxr, 670.0f, 414.0f, true);
  EXPECT_EQ(atm.use_rwx, 0);
  EXPECT_EQ(atm.download_rwx, 0);
  EXPECT_EQ(atm.rwx_next_check_time, 0.0f);

  // No click: nothing asked.
  atm.rwx_next_check_time = 500.0f;
  frame(manage_wxr);
  EXPECT_EQ(atm.rwx_next_check_time, 500.0f);
}

TEST_F(WinWeather, RadarIsAskedForTheInsetFrame) {
  STANDIN_record(true);
  frame(manage_wxr);
  const auto calls = STANDIN_calls_of("radar_plot");
  ASSERT_EQ(calls.size(), 1u);
  // Clip and picture corners in turn, from the window's origin (the radar adds it).
  const std::vector<double> want = {671, 671, 51, 51, 977, 977, 311, 311, 43, 1, 0};
  // A mismatch in length must end the test here, because the loop below indexes both lists by the
  // expected size.
  ASSERT_EQ(calls[0].args.size(), want.size());
  for (size_t i = 0; i < want.size(); ++i) EXPECT_DOUBLE_EQ(calls[0].args[i], want[i]) << i;
}

TEST_F(WinWeather, RandomWeatherStaysInItsBounds) {
  flt[0].terrain_y_cg = 400.0f;
  // Cloud bases must stay at least 50 ft above the terrain, which is given in metres, and tops at
  // or below 30000 ft.
  const float ground = 400.0f + 50.0f * con.fttomtrs, top = 30000.0f * con.fttomtrs;
  for (int planet : {0, 1}) {
    env.planet = planet;
    for (int run = 0; run < 200; ++run) {
      SCOPED_TRACE(run);
      // Resetting and then drawing run * 7 numbers gives a state that differs between runs but is
      // the same each time the test is run, so a failing run number can be reproduced.
      PLAT_rand_reset();
      for (int k = 0; k < run * 7; ++k) PLAT_rand();  // a different generator state each run
      WXR_random_weather(flt[0].terrain_y_cg);
      for (int i = 0; i < ATM_CLOUD_LAYERS; ++i) {
        EXPECT_GE(atm.base_h_MSL[i], ground - 0.01f);
        EXPECT_LE(atm.tops_h_MSL[i], top + 0.01f);
        EXPECT_GE(atm.cld_type[i], 0);
        EXPECT_LE(atm.cld_type[i], 5);
      }
      EXPECT_GE(atm.vis_rep, 100.0f);
      EXPECT_LE(atm.vis_rep, max_vis_ter_mtrs[planet]);
      const float hg = con.sl_P_pas * con.pasto_hg;
      EXPECT_GE(hg, 29.8f - 1e-3f);
      EXPECT_LE(hg, 30.2f + 1e-3f);
      EXPECT_GE(con.sl_T_cel, -10.0f);
      EXPECT_LE(con.sl_T_cel, 30.0f);
      EXPECT_LE(atm.tstm_set, 1.5f);
      EXPECT_GE(atm.rate_change, -1.0f);
      EXPECT_LE(atm.rate_change, 1.0f);
    }
  }
  // One generator state gives one weather.
  PLAT_rand_reset();
  // Both calls start from a freshly reset generator, so equal results show that the weather
  // follows from the generator state and not from the weather already set.
  WXR_random_weather(400.0f);
  const atm_struct first = atm;
  PLAT_rand_reset();
  WXR_random_weather(400.0f);
  EXPECT_EQ(atm.base_h_MSL[0], first.base_h_MSL[0]);
  EXPECT_EQ(atm.vis_rep, first.vis_rep);
}

TEST_F(WinWeather, RandomWeatherButtonClosesTheWindow) {
  const atm_struct before = atm;
  frame(manage_wxr, 1002.0f / 2.0f, 28.0f, true);
  EXPECT_EQ(mnw.top_win, 0);
  EXPECT_NE(atm.vis_rep, before.vis_rep);
}

TEST_F(WinWeather, RunwayListClampsAStoredCondition) {
  atm.rway_fric_code = 40;
  // Below freezing, the six-item freezing list applies, so the stored 40 is pulled back to its
  // last index, 5.
  con.lcl_T_cel = -5.0f;
  frame(manage_wxr);
  EXPECT_EQ(atm.rway_fric_code, 5);
}

TEST_F(WinWeather, FieldsPullStoredValuesIntoRange) {
  atm.rwx_check_minutes = 1.0f;
  atm.rwx_max_vis_nm = 80.0f;
  atm.therm_alt_ft = -5.0f;
  // No click is needed: drawing the fields clamps what is stored, here to a minimum of 5, a
  // maximum of 25 and a minimum of 0.
  frame(manage_wxr);
  EXPECT_EQ(atm.rwx_check_minutes, 5.0f);
  EXPECT_EQ(atm.rwx_max_vis_nm, 25.0f);
  EXPECT_EQ(atm.therm_alt_ft, 0.0f);
}

TEST_F(WinWeather, PanelReadsNoAirportOutsideTheList) {
  vec_apt.clear();
  // With the list empty, index 0 is as far out of range as -1 and 5.
  for (int index : {-1, 0, 5}) {
    msc.loc_apt_wrl = index;
    EXPECT_EQ(APT_field_elevation(index), 0.0f);
    frame(manage_wxr);  // must not read outside the list
  }
  vec_apt.resize(1);
  vec_apt[0].ele = 300.0f;  // no runway yet
  // An airport without runways counts as elevation 0 even though its ele is set; adding one runway
  // makes the 300 count.
  EXPECT_EQ(APT_field_elevation(0), 0.0f);
  vec_apt[0].rwy.resize(1);
  EXPECT_EQ(APT_field_elevation(0), 300.0f);
}

}  // namespace win_weather_test

namespace win_weather_test {

TEST_F(WinWeather, CloudTypePickLetsOnlyThickLayersCarryPrecipitation) {
  struct row {
    const char* what;
    int type0, type1;
    int layer, picked;
    bool kept;
  };
  const row rows[] = {
      {"both thin after the pick", 4, 1, 0, 2, false},
      {"none and thin", 3, 0, 0, 0, false},
      {"thick lower layer picked", 1, 2, 0, 3, true},
      {"thick upper layer kept", 5, 5, 0, 1, true},
      {"upper layer made overcast", 1, 1, 1, 5, true},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.what);
    atm.cld_type[0] = r.type0, atm.cld_type[1] = r.type1;
    atm.rain_set = 0.6f, atm.tstm_set = 0.3f;
    // The remembered rain equals the current rain, so the frame sees no slider movement and a
    // change in rain can come only from the cloud pick.
    wxr_old_rain = 0.6f;
    // The two cloud lists are 110 apart: layer 0 at y 550 and layer 1 at y 660. Rain survives if
    // either layer has type 3 or higher after the pick, so turning types 4 and 1 into 2 and 1
    // clears it.
    pick(262.0f, 550.0f + 110.0f * r.layer, r.picked);
    EXPECT_EQ(atm.cld_type[r.layer], r.picked);
    EXPECT_FLOAT_EQ(atm.rain_set, r.kept ? 0.6f : 0.0f);
    EXPECT_FLOAT_EQ(atm.tstm_set, r.kept ? 0.3f : 0.0f);
  }
}

TEST_F(WinWeather, WaterTabFieldsHoldTheirRanges) {
  stg.wxrW_tab = 1;
  struct row {
    const char* what;
    float height_m, ratio;
    int dir;
    float want_height_ft, want_ratio;
    int want_dir;
  };
  // Height is stored in metres but limited in feet: 10 m is about 32.8 ft and is held at 20. The
  // ratio is kept within 7 to 20 and the direction within 0 to 360.
  const row rows[] = {
      {"in range", 1.0f, 10.0f, 270, 1.0f / 0.3048f, 10.0f, 270},
      {"too high", 10.0f, 30.0f, 400, 20.0f, 20.0f, 360},
      {"too low", -1.0f, 3.0f, -10, 0.0f, 7.0f, 0},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.what);
    atm.wave_height = r.height_m, atm.wave_length_to_height = r.ratio, atm.wave_dir = r.dir;
    atm.cld_type[0] = 4, atm.rain_set = 0.5f;
    env.planet = 1;  // the Mars rule belongs to the weather tab alone
    frame(manage_wxr);
    EXPECT_NEAR(atm.wave_height * con.mtrstoft, r.want_height_ft, 1e-3f);
    EXPECT_FLOAT_EQ(atm.wave_length_to_height, r.want_ratio);
    EXPECT_EQ(atm.wave_dir, r.want_dir);
    EXPECT_EQ(atm.cld_type[0], 4);
  }
  // The length and speed are shown, never written.
  atm.wave_length = 30.48f, atm.wave_speed = 5.0f;
  frame(manage_wxr);
  EXPECT_FLOAT_EQ(atm.wave_length, 30.48f);
  EXPECT_FLOAT_EQ(atm.wave_speed, 5.0f);
  bool length_shown = false;
  // The stored 30.48 m should appear as 100 ft. Matching the height on screen as well keeps an
  // equal number elsewhere in the window from passing the test.
  for (const win_fixture::number_seen& n : win_fixture::numbers())
    length_shown |= n.y == 265.0f && std::fabs(n.value - 100.0f) < 1e-3f;
  EXPECT_TRUE(length_shown);
}

TEST_F(WinWeather, SkyTabAuroraAndMeteors) {
  stg.wxrW_tab = 2;
  atm.plot_aurora = 0;
  // The same click switches the aurora on and then off again, so the box toggles.
  frame(manage_wxr, 100.0f, 619.0f, true);
  EXPECT_EQ(atm.plot_aurora, 1);
  frame(manage_wxr, 100.0f, 619.0f, true);
  EXPECT_EQ(atm.plot_aurora, 0);
  atm.meteorite_code = 0;
  pick(100.0f, 565.0f, 2);
  EXPECT_EQ(atm.meteorite_code, 2);
  EXPECT_TRUE(text("many"));
}

TEST_F(WinWeather, RunwayListsFollowTheTemperatureAndTheCondition) {
  struct row {
    const char* what;
    float lcl_T;
    int code;
    const char* item;
    bool patchy_list;
  };
  // Exactly 0 degrees already counts as freezing, so code 1 reads "frost" and not "wet". The
  // patchiness list appears for each condition here except dry.
  const row rows[] = {
      {"warm and wet", 10.0f, 1, "wet", true},
      {"freezing", 0.0f, 1, "frost", true},
      {"warm and dry", 10.0f, 0, "dry", false},
      {"freezing ice", -20.0f, 5, "ice", true},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.what);
    con.lcl_T_cel = r.lcl_T;
    atm.rway_fric_code = r.code;
    atm.rway_patchy = 1;
    // Current and remembered rain are both zero, so the rain rule leaves the runway code of the
    // row alone.
    atm.rain_set = 0.0f;
    wxr_old_rain = 0.0f;
    frame(manage_wxr);
    EXPECT_TRUE(text(r.item));
    EXPECT_EQ(text("patchy") != nullptr, r.patchy_list);
  }
}

TEST_F(WinWeather, NewSeedButtonDrawsASeed) {
  for (int run = 0; run < 20; ++run) {
    SCOPED_TRACE(run);
    PLAT_rand_reset();
    for (int k = 0; k < run * 13; ++k) PLAT_rand();
    // Takes the number the button should draw, then rewinds the generator to the same state so
    // that the click draws it again. This holds only as long as the frame uses no other random
    // number before the button.
    const int want = PLAT_rand() / 256;
    PLAT_rand_reset();
    for (int k = 0; k < run * 13; ++k) PLAT_rand();
    // -1 cannot come out of the draw, so a click that did nothing would show.
    atm.weather_seed = -1;
    frame(manage_wxr, 824.0f, 28.0f, true);
    EXPECT_EQ(atm.weather_seed, want);
    EXPECT_GE(atm.weather_seed, 0);
    // Unlike the random weather button, this one leaves the window open.
    EXPECT_EQ(mnw.top_win, 4);
  }
}

TEST_F(WinWeather, TemperatureAndPressureInTheChosenUnits) {
  struct row {
    const char* what;
    int metric_temp, metric_press;
    float temp_shown, press_shown;
  };
  // The same stored values in both rows: 15 degrees Celsius is 15 * 1.8 + 32 = 59 Fahrenheit, and
  // 101325 Pa is 29.92 inches of mercury or 1013.25 millibars.
  const row rows[] = {
      {"Fahrenheit and inches", 0, 0, 59.0f, 29.92f},
      {"Celsius and millibars", 1, 1, 15.0f, 1013.25f},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.what);
    con.sl_T_cel = 15.0f;
    con.sl_P_pas = 101325.0f;
    con.metric_temp = r.metric_temp, con.metric_press = r.metric_press;
    frame(manage_wxr);
    bool temp = false, press = false;
    for (const win_fixture::number_seen& n : win_fixture::numbers()) {
      temp |= std::fabs(n.value - r.temp_shown) < 0.01f;
      press |= std::fabs(n.value - r.press_shown) < 0.01f;
    }
    EXPECT_TRUE(temp);
    EXPECT_TRUE(press);
    // Nothing clicked: the round trip through the unit keeps the stored values.
    EXPECT_NEAR(con.sl_T_cel, 15.0f, 1e-3f);
    EXPECT_NEAR(con.sl_P_pas, 101325.0f, 0.5f);
  }
  // The radio buttons switch the units.
  con.metric_temp = 0, con.metric_press = 0;
  // Each quantity has a pair of buttons 20 apart, the metric one lower: y 394 against 414 for
  // temperature, and 344 against 364 for pressure.
  frame(manage_wxr, 230.0f, 394.0f, true);
  EXPECT_EQ(con.metric_temp, 1);
  frame(manage_wxr, 230.0f, 344.0f, true);
  EXPECT_EQ(con.metric_press, 1);
  frame(manage_wxr, 230.0f, 414.0f, true);
  EXPECT_EQ(con.metric_temp, 0);
  frame(manage_wxr, 230.0f, 364.0f, true);
  EXPECT_EQ(con.metric_press, 0);
}

}  // namespace win_weather_test
