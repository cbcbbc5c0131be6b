// The conditions at the eye and the sky-colour blend, driven headless on the global records with
// small colour tables made in code.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "core/acf_struct.h"
#include "core/atmosphere_struct.h"
#include "core/con_struct.h"
#include "core/con_units.h"
#include "core/flt_struct.h"
#include "core/hl_types.h"
#include "core/mnw_struct.h"
#include "core/msc_struct.h"
#include "core/nav_data_struct.h"
#include "core/ren_struct.h"
#include "core/skyc.h"
#include "render/render_hooks.h"
#include "render/sky_colors.h"
#include "render/sun_moon.h"
#include "scenery/draw/draw_settings.h"
#include "tests/support/call_record.h"

namespace {

constexpr float kEarthRadius = 6378145.0f;

// Every record the sky reads or writes, saved and put back around each case.
class Sky : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_skyc_ = std::make_unique<skyc_class>(skyc);
    s_ren_ = ren, s_atm_ = atm, s_mnw_ = mnw, s_con_ = con, s_env_ = env, s_msc_ = msc;
    s_apt_ = vec_apt;
    for (int p = 0; p < ACF_SLOTS; ++p) s_flt_.push_back(flt[p]);
    s_size_ = veh[0].size_tot;
    s_wpn_ = veh[0].wpn;
    s_rand_.assign(randrat, randrat + 10000);
    s_manual_[0] = r_manual_lighting, s_manual_[1] = g_manual_lighting;
    s_manual_[2] = b_manual_lighting;
    defaults();
  }
  void TearDown() override {
    skyc = *saved_skyc_;
    ren = s_ren_, atm = s_atm_, mnw = s_mnw_, con = s_con_, env = s_env_, msc = s_msc_;
    vec_apt = s_apt_;
    for (int p = 0; p < ACF_SLOTS; ++p) flt[p] = s_flt_[p];
    veh[0].size_tot = s_size_;
    veh[0].wpn = s_wpn_;
    for (int i = 0; i < 10000; ++i) randrat[i] = s_rand_[i];
    r_manual_lighting = s_manual_[0], g_manual_lighting = s_manual_[1];
    b_manual_lighting = s_manual_[2];
    RENDER_reset_hooks();
    DRAW_reset_settings();
    STANDIN_reset();
  }

  // Earth, sea-level air at a level eye 2 m over flat ground at the origin, clear air, 10 nm
  // visibility and more, noon local solar time on the equinox, no tables loaded.
  static void defaults() {
    skyc = skyc_class();
    zero_tables();
    skyc.tables_loaded = 1;
    CON_set_units(con);
    con.planet_rad = kEarthRadius;
    con.sl_r_met = 1.225f;
    env.planet = 0;
    ren.view_xyz[0] = ren.view_xyz[2] = 0.0f;
    ren.view_xyz[1] = 2.0f;
    ren.view_ele_msl = ren.view_ele_agl = 2.0f;
    ren.final_psi = 0.0f;
    ren.off_lat_rat = 0.0f;
    ren.wpn_to_track = -1;
    ren.view_type_act = 1500;
    ren.night_vision_on = 0;
    ren.glare_rat = 0.0f;
    atm.vis_rep = atm.vis_ground = atm.vis_sky = 40000.0f;
    atm.vis_frmult = 1.0f;
    atm.prim_layer = 0;
    for (int l = 0; l < 2; ++l) {
      atm.cld_type[l] = 0;
      atm.base_h_MSL[l] = 3000.0f + 3000.0f * l;
      atm.tops_h_MSL[l] = 4000.0f + 3000.0f * l;
    }
    mnw.zulu_time = 12.0f * 3600.0f;
    mnw.locl_time = 12.0f * 3600.0f;
    mnw.locl_date_jan1 = 262;
    for (int p = 0; p < ACF_SLOTS; ++p) {
      flt[p].dob_x = 1.0e6 * (p + 1), flt[p].dob_y = 0.0, flt[p].dob_z = 0.0;
      flt[p].str_inflash = 0;
      for (char& f : flt[p].fail_stat) f = 0;
    }
    flt[0].dob_lat = 0.0, flt[0].dob_lon = 0.0;
    veh[0].size_tot = 8.0f;
    veh[0].wpn.clear();
    msc.loc_apt_wrl = -1;
    vec_apt.clear();
    for (int i = 0; i < 10000; ++i) randrat[i] = static_cast<float>(i) * 0.0001f;
    RENDER_reset_hooks();
    DRAW_reset_settings();
    STANDIN_reset();
  }
  static void zero_tables() {
    std::memset(skyc.raw_sky_256, 0, sizeof skyc.raw_sky_256);
    for (auto* t : {skyc.raw_sun_amb, skyc.raw_sun_dir, skyc.raw_mon_amb, skyc.raw_mon_dir,
                    skyc.raw_sun_col, skyc.raw_mon_col, skyc.raw_wat_col, skyc.raw_cld_drk,
                    skyc.raw_cld_lgt})
      std::memset(t, 0, sizeof skyc.raw_sun_amb);
  }
  // Every light table of every type the same grey per row: black at midnight (rows 0 and 511),
  // white at noon (rows 255 and 256).
  static void ramp_light_tables() {
    for (int t = 0; t < SKYC_WEATHER_TYPES; ++t)
      for (int r = 0; r < SKYC_TIME_ROWS; ++r)
        for (int c = 0; c < 3; ++c) {
          const float v = r < 256 ? r / 255.0f : (511 - r) / 255.0f;
          for (auto* tab : {skyc.raw_sun_amb, skyc.raw_sun_dir, skyc.raw_mon_amb,
                            skyc.raw_mon_dir, skyc.raw_sun_col, skyc.raw_mon_col,
                            skyc.raw_wat_col, skyc.raw_cld_drk, skyc.raw_cld_lgt})
            tab[t][r][c] = v;
        }
  }

  std::unique_ptr<skyc_class> saved_skyc_;
  ren_struct s_ren_;
  atm_struct s_atm_;
  mnw_struct s_mnw_;
  con_struct s_con_;
  env_struct s_env_;
  msc_struct s_msc_;
  std::vector<vec_apt_struct> s_apt_;
  std::vector<flt_struct> s_flt_;
  float s_size_ = 0.0f;
  std::vector<wpn_struct> s_wpn_;
  std::vector<float> s_rand_;
  float s_manual_[3] = {};
};

// ---- sun and moon -------------------------------------------------------------------------------

TEST(SunMoon, SunOverTheSkyAtNoonAndTheTropics) {
  struct row {
    const char* name;
    float dec, hour, lat, psi, the;
  };
  // Hand values: on the equinox at noon the sun stands due south at 90 - latitude; six hours
  // later it sets due west; a declination of -23.5 (north) at noon on the northern tropic puts
  // it overhead.
  const row rows[] = {{"equinox noon 45N", 0.0f, 0.0f, 45.0f, 180.0f, 45.0f},
                      {"equinox 18h 45N", 0.0f, 90.0f, 45.0f, 270.0f, 0.0f},
                      {"equinox 6h equator", 0.0f, -90.0f, 0.0f, 90.0f, 0.0f},
                      {"midsummer noon tropic", -23.5f, 0.0f, 23.5f, -1.0f, 90.0f},
                      {"equinox midnight 45N", 0.0f, 180.0f, 45.0f, 0.0f, -45.0f}};
  for (const row& r : rows) {
    SCOPED_TRACE(r.name);
    float psi = 0.0f, the = 0.0f;
    SKY_azi_ele(r.dec, r.hour, r.lat, &psi, &the);
    EXPECT_NEAR(the, r.the, 1e-3f);
    if (r.psi >= 0.0f) EXPECT_NEAR(std::fmod(psi + 0.0005f, 360.0f), r.psi, 2e-3f);
  }
}

TEST(SunMoon, CalendarAndClock) {
  EXPECT_NEAR(SKY_declination_deg(262), 0.0f, 1e-5f);
  EXPECT_NEAR(SKY_declination_deg(172), -23.5f, 1e-4f);  // sun over the northern tropic
  EXPECT_NEAR(SKY_declination_deg(352), 23.5f, 1e-4f);
  EXPECT_NEAR(SKY_solar_time_hrs(12.0f * 3600.0f, 90.0), 18.0f, 1e-4f);
  EXPECT_NEAR(SKY_solar_time_hrs(1.0f * 3600.0f, -90.0), 19.0f, 1e-4f);
  // Huge or non-finite inputs end.
  EXPECT_TRUE(std::isnan(SKY_wrap180(NAN)));
  for (float huge : {1.0e9f, -3.0e12f, 1.0e30f}) {
    EXPECT_TRUE(SKY_wrap180(huge) >= -180.0f && SKY_wrap180(huge) <= 180.0f) << huge;
    EXPECT_TRUE(SKY_wrap360(huge) >= 0.0f && SKY_wrap360(huge) < 360.0f) << huge;
  }
  EXPECT_FLOAT_EQ(SKY_wrap180(190.0f), -170.0f);
  EXPECT_FLOAT_EQ(SKY_wrap360(-10.0f), 350.0f);

  struct phase {
    int day, tex;
    float brt;
  };
  const phase phases[] = {{0, 277, 0.5f}, {15, 265, 0.992f}, {29, 255, 0.518f}, {30, 276, 0.516f}};
  for (const phase& p : phases) {
    SCOPED_TRACE(p.day);
    const sky_moon_phase_struct m = SKY_moon_phase(p.day);
    EXPECT_EQ(m.tex, p.tex);
    EXPECT_NEAR(m.brt, p.brt, 1e-3f);
  }
}

TEST(SunMoon, ShareOfSunlight) {
  EXPECT_FLOAT_EQ(SKY_sun_use_rat(-12.0f, 1.0f), 0.6f);
  EXPECT_FLOAT_EQ(SKY_sun_use_rat(-15.0f, 1.0f), 0.0f);
  EXPECT_FLOAT_EQ(SKY_sun_use_rat(-5.0f, 1.0f), 1.0f);
  // In vacuum the sun lights the scene from anywhere.
  EXPECT_FLOAT_EQ(SKY_sun_use_rat(-40.0f, 0.0f), 1.0f);
}

// ---- visibility and distances ---------------------------------------------------------------------

TEST(SkyVisibility, OvercastLayerHidesTheSkyAndFadesOut) {
  sky_vis_in_struct in;
  in.vis_rep = 20000.0f;
  in.max_vis = SKY_max_vis(0);
  in.cld_type[0] = 5;
  in.base_msl[0] = 1000.0f;
  in.tops_msl[0] = 2000.0f;
  in.eye_ele = 1500.0f;
  sky_vis_struct v = SKY_visibility(in);
  EXPECT_FLOAT_EQ(v.vis_ground, 100.0f);
  EXPECT_FLOAT_EQ(v.vis_sky, 100.0f);
  EXPECT_EQ(v.stars_are_vis, 0);

  // Halfway through the 600 ft above the tops: halfway back to the clear value.
  in.eye_ele = 2000.0f + 91.44f;
  v = SKY_visibility(in);
  EXPECT_NEAR(v.vis_ground, 100.0f + 0.5f * (20000.0f - 100.0f), 1.0f);
  const float clear_sky = std::min(in.max_vis, 20000.0f + (in.eye_ele - 817.12f) *
                                                             (in.max_vis - 20000.0f) /
                                                             (2182.88f - 817.12f));
  EXPECT_NEAR(v.vis_sky, 100.0f + 0.5f * (clear_sky - 100.0f), 2.0f);
  EXPECT_EQ(v.stars_are_vis, 1);

  // Far below the layer: the reported visibility; far above: the planet's greatest.
  in.eye_ele = 0.0f;
  v = SKY_visibility(in);
  EXPECT_FLOAT_EQ(v.vis_ground, 20000.0f);
  EXPECT_FLOAT_EQ(v.vis_sky, 20000.0f);
  in.eye_ele = 9000.0f;
  in.vis_frmult = 0.5f;
  EXPECT_FLOAT_EQ(SKY_visibility(in).vis_sky, 0.5f * 46300.0f);
}

TEST(SkyVisibility, FogInVacuumReachesTheHorizon) {
  const float eye[3] = {0.0f, 100000.0f, 0.0f};
  const sky_fog_struct fog = SKY_fog(eye, kEarthRadius, 40000.0f, 0.0f, 0.0f);
  const double r = kEarthRadius + 100000.0;
  EXPECT_NEAR(fog.far_fog, std::sqrt(r * r - double(kEarthRadius) * kEarthRadius), 5.0);
  EXPECT_NEAR(fog.near_fog, 100000.0f, 1.0f);
  // Sea-level air: the visibility, a tenth of it for the near fog.
  const float ground[3] = {0.0f, 2.0f, 0.0f};
  const sky_fog_struct sl = SKY_fog(ground, kEarthRadius, 40000.0f, 1.0f, 0.0f);
  EXPECT_FLOAT_EQ(sl.far_fog, 40000.0f);
  EXPECT_FLOAT_EQ(sl.near_fog, 4000.0f);
}

TEST_F(Sky, NearClipOnTheGroundAndHigh) {
  SKYC_conditions_compute();
  EXPECT_FLOAT_EQ(skyc.near_dis, 1.0f);

  ren.view_xyz[1] = ren.view_ele_msl = ren.view_ele_agl = 20000.0f;
  SKYC_conditions_compute();
  EXPECT_LE(skyc.near_dis, 0.0001f * skyc.far_dis + 1e-3f);
  EXPECT_LE(skyc.near_dis, 1389.0f);
  EXPECT_GE(skyc.near_dis, 1.0f);
}

TEST_F(Sky, NearClipStopsShortOfHandledAircraft) {
  // High enough that half the height is out of play: 1/10000 of the far distance limits.
  ren.view_xyz[1] = ren.view_ele_msl = ren.view_ele_agl = 5000.0f;
  veh[0].size_tot = 0.8f;                      // 1 m of clearance around each aircraft
  flt[0].dob_x = 0.0, flt[0].dob_y = 5004.0;  // the user's aircraft, 4 m above the eye
  SKYC_conditions_compute();
  const float inside = skyc.near_dis;
  EXPECT_NEAR(inside, 0.0001f * skyc.far_dis, 1e-3f);  // the cockpit's own aircraft is left out

  ren.view_type_act = 1519;  // outside: the user's aircraft counts
  SKYC_conditions_compute();
  EXPECT_NEAR(skyc.near_dis, 3.0f, 1e-3f);

  // Another aircraft in the last slot, 20 m away; the plug-in host answers far more slots than
  // exist, and only the slots that exist are walked.
  ren.view_type_act = 1500;
  flt[ACF_SLOTS - 1].dob_x = 3.0, flt[ACF_SLOTS - 1].dob_y = 5000.0;
  render_hooks_struct h;
  h.planes_to_handle = [](int) { return 50; };
  RENDER_set_hooks(h);
  SKYC_conditions_compute();
  EXPECT_NEAR(skyc.near_dis, 2.0f, 1e-3f);
  // One handled aircraft: the others are not looked at.
  h.planes_to_handle = [](int) { return 1; };
  RENDER_set_hooks(h);
  SKYC_conditions_compute();
  EXPECT_FLOAT_EQ(skyc.near_dis, inside);
}

TEST_F(Sky, SunPositionFromTheClockAndPlace) {
  flt[0].dob_lat = 45.0;
  ren.final_psi = 170.0f;
  SKYC_conditions_compute();
  EXPECT_NEAR(skyc.lgt_psi_sun_mon_any[0], 180.0f, 1e-2f);
  EXPECT_NEAR(skyc.lgt_the_sun_mon_any[0], 45.0f, 1e-2f);
  EXPECT_NEAR(skyc.del_psi_from_sun, -10.0f, 1e-2f);
  // Shadows fall north, one unit per unit of height at 45 degrees.
  EXPECT_NEAR(ren.shadow_dx_by_dy, 0.0f, 1e-4f);
  EXPECT_NEAR(ren.shadow_dz_by_dy, std::cos(45.0f * 3.14159265f / 180.0f), 1e-4f);
  // By day the light in use is the sun's.
  EXPECT_FLOAT_EQ(skyc.lgt_the_sun_mon_any[2], skyc.lgt_the_sun_mon_any[0]);
}

// ---- sky colours ----------------------------------------------------------------------------------

TEST(SkyColors, WeatherWeights) {
  struct row {
    const char* name;
    sky_weather_in_struct in;
    float w[5];  // clean, misty, foggy, hialt, ocast
  };
  sky_weather_in_struct clear;
  sky_weather_in_struct fog7 = clear;
  fog7.vis_sky_nm = 7.0f;
  sky_weather_in_struct tops = clear;
  tops.cld_type[1] = 5, tops.base_msl[1] = 1000.0f, tops.tops_msl[1] = 2000.0f;
  tops.eye_ele = 2000.0f;
  sky_weather_in_struct thin = clear;
  thin.sig_relat = 0.375f;
  sky_weather_in_struct mist = clear;
  mist.cld_type[0] = 2, mist.base_msl[0] = 1000.0f, mist.tops_msl[0] = 1200.0f;
  mist.eye_ele = 500.0f;
  const row rows[] = {{"clear", clear, {1, 0, 0, 0, 0}},
                      {"7 nm", fog7, {0.4f, 0, 0.6f, 0, 0}},
                      {"overcast tops", tops, {0, 0, 0, 0, 1}},
                      {"thin air", thin, {0.5f, 0, 0, 0.5f, 0}},
                      {"under a stratus layer", mist, {0, 1, 0, 0, 0}}};
  for (const row& r : rows) {
    SCOPED_TRACE(r.name);
    float w[5];
    SKY_weather_weights(r.in, w);
    float sum = 0.0f;
    for (int t = 0; t < 5; ++t) {
      EXPECT_NEAR(w[t], r.w[t], 1e-5f) << t;
      sum += w[t];
    }
    EXPECT_NEAR(sum, 1.0f, 1e-5f);
  }
}

TEST(SkyColors, TimeRowsFramesAndColumns) {
  struct row {
    const char* name;
    float the, hours;
    float pixel, frame;
  };
  const row rows[] = {{"noon", 60.0f, 12.5f, 255.5f, 7.5f},
                      {"morning high", 30.0f, 10.0f, 255.5f, 7.5f},
                      {"dawn -8", -8.0f, 6.0f, 31.9987506f, 0.99875f},
                      {"deep night morning", -40.0f, 3.0f, 0.0f, 0.0f},
                      {"deep night evening", -40.0f, 23.0f, 510.99f, 14.99f},
                      {"dusk +6", 6.0f, 18.0f, 255.5f, 7.5f},
                      {"dusk -2", -2.0f, 18.0f, 255.0f + 8.0f * 15.9993744f, 7.0f + 8.0f * 0.499375f}};
  for (const row& r : rows) {
    SCOPED_TRACE(r.name);
    const sky_index_struct p = SKY_time_pixels(r.the, r.hours);
    const sky_index_struct f = SKY_time_frames(r.the, r.hours);
    EXPECT_NEAR(p.ind1 + p.rat2, r.pixel, 1e-3f);
    EXPECT_NEAR(p.rat1 + p.rat2, 1.0f, 1e-5f);
    EXPECT_EQ(p.ind2, p.ind1 + 1);
    EXPECT_NEAR(f.ind1 + f.rat2, r.frame, 1e-3f);
  }
  // Towards the sun column 32; away from it column 0 blending into 1; wraps stay in the table.
  EXPECT_EQ(SKY_azi_cols(0.0f).ind1, 32);
  EXPECT_EQ(SKY_azi_cols(180.0f).ind1, 0);
  const sky_index_struct back = SKY_azi_cols(179.0f);
  EXPECT_EQ(back.ind1, 63);
  EXPECT_EQ(back.ind2, 0);
  for (float d : {-1.0e9f, 1.0e9f, NAN, INFINITY}) {
    const sky_index_struct a = SKY_azi_cols(d);
    EXPECT_TRUE(a.ind1 >= 0 && a.ind1 < 64 && a.ind2 >= 0 && a.ind2 < 64) << d;
  }
}

TEST(SkyColors, LightSwitchRatioAndSeeds) {
  const float k = 1.0f / (3.0f * 0.33f);
  EXPECT_NEAR(SKY_lite_rat_on(0.65f * k, 0.65f * k, 0.65f * k), 0.0f, 1e-5f);
  EXPECT_NEAR(SKY_lite_rat_on(0.4f * k, 0.4f * k, 0.4f * k), 1.0f, 1e-5f);
  EXPECT_FLOAT_EQ(SKY_lite_rat_on(1, 1, 1), 0.0f);
  EXPECT_FLOAT_EQ(SKY_lite_rat_on(0, 0, 0), 1.0f);
}

TEST_F(Sky, CleanNoonBlendsTheTwoMiddleRowsAndFrames) {
  // Rows 255 and 256 differ, so the blend shows; frames 7 and 8 of the sky table too.
  for (int c = 0; c < 3; ++c) {
    skyc.raw_sun_col[0][255][c] = 0.2f;
    skyc.raw_sun_col[0][256][c] = 0.6f;
    skyc.raw_wat_col[0][255][c] = 0.1f;
    skyc.raw_wat_col[0][256][c] = 0.3f;
    skyc.raw_sun_amb[0][255][c] = skyc.raw_sun_amb[0][256][c] = 1.0f;
    skyc.raw_sun_dir[0][255][c] = skyc.raw_sun_dir[0][256][c] = 1.0f;
    for (int j = 0; j < SKYC_AZI_COLS; ++j)
      for (int b = 0; b < SKYC_ELE_BANDS; ++b) {
        skyc.raw_sky_256[0][7][j][b][c] = 100;
        skyc.raw_sky_256[0][8][j][b][c] = 200;
      }
  }
  skyc.raw_sun_col[1][255][0] = 1.0f;  // another type's table must not leak in
  ren.view_ele_msl = 0.0f;               // sea-level air exactly
  SKYC_conditions_compute();
  EXPECT_NEAR(skyc.sun_col[0], 0.4f, 1e-5f);
  EXPECT_NEAR(skyc.wat_col[1], 0.2f, 1e-5f);
  // Sea-level light strength: 0.4 of the ambient table, 0.6 of the directional.
  EXPECT_NEAR(skyc.lgt_amb[0], 0.4f, 1e-3f);
  EXPECT_NEAR(skyc.lgt_dir[0], 0.6f, 1e-3f);
  EXPECT_NEAR(skyc.fog_col[2], 150.0f / 255.0f, 1e-4f);
  // Dome: (100 + 200) / 2, the integer weights truncating at most one step per frame.
  for (int b : {0, 15})
    for (int j : {0, 32}) EXPECT_NEAR(skyc.sky_256[b][j][1], 150, 1) << b << " " << j;
  // Manual lighting is the mean of the unscaled ambient and directional light: full day.
  EXPECT_FLOAT_EQ(r_manual_lighting, 1.0f);
  EXPECT_EQ(skyc.car_lites_on_priv, 0);
  EXPECT_EQ(skyc.runway_lites_on_priv, 0);
}

TEST_F(Sky, FogColourFillsTheDomeInThickFog) {
  for (int t = 0; t < SKYC_WEATHER_TYPES; ++t)
    for (int f = 0; f < SKYC_TIME_FRAMES; ++f)
      for (int j = 0; j < SKYC_AZI_COLS; ++j)
        for (int b = 0; b < SKYC_ELE_BANDS; ++b) {
          skyc.raw_sky_256[t][f][j][b][0] = static_cast<unsigned char>(b == 0 ? 120 : 250);
          skyc.raw_sky_256[t][f][j][b][1] = static_cast<unsigned char>(j * 3);
        }
  atm.vis_rep = 1000.0f;  // about half a mile
  SKYC_conditions_compute();
  const float fog_r = skyc.fog_col[0];
  EXPECT_NEAR(fog_r, 120.0f / 255.0f, 1e-4f);
  // Sea level on Earth: both band factors are 1, so the dome is the fog colour everywhere.
  for (int b : {0, 7, 15})
    for (int j : {0, 31, 63}) {
      EXPECT_NEAR(skyc.sky_256[b][j][0], fog_r * 255.0f, 1.0f) << b << " " << j;
      EXPECT_NEAR(skyc.sky_256[b][j][1], skyc.fog_col[1] * 255.0f, 1.0f) << b << " " << j;
    }
}

TEST_F(Sky, FlashesShowOnlyInTheDark) {
  ramp_light_tables();
  flt[0].str_inflash = 1;
  atm.vis_rep = 100.0f;  // strobes flash in thick cloud
  // Noon: the ambient level is full, the flash adds nothing.
  SKYC_conditions_compute();
  const float noon_wat = skyc.wat_col[0];
  flt[0].str_inflash = 0;
  SKYC_conditions_compute();
  EXPECT_FLOAT_EQ(skyc.wat_col[0], noon_wat);

  // Midnight with no moon: dark tables, the flash whitens the water.
  mnw.zulu_time = mnw.locl_time = 0.0f;
  mnw.locl_date_jan1 = 0;
  SKYC_conditions_compute();
  const float dark_wat = skyc.wat_col[0];
  flt[0].str_inflash = 1;
  SKYC_conditions_compute();
  EXPECT_GT(skyc.wat_col[0], dark_wat + 0.5f);
}

TEST_F(Sky, NightVisionTurnsTheLightsGreenAndSparesAClearSky) {
  ramp_light_tables();
  for (int t = 0; t < SKYC_WEATHER_TYPES; ++t)
    for (int f = 0; f < SKYC_TIME_FRAMES; ++f)
      for (int j = 0; j < SKYC_AZI_COLS; ++j)
        for (int b = 0; b < SKYC_ELE_BANDS; ++b)
          for (int c = 0; c < 3; ++c) skyc.raw_sky_256[t][f][j][b][c] = 90;
  SKYC_conditions_compute();
  unsigned char dome[SKYC_ELE_BANDS][SKYC_AZI_COLS][3];
  std::memcpy(dome, skyc.sky_256, sizeof dome);
  const float fog[3] = {skyc.fog_col[0], skyc.fog_col[1], skyc.fog_col[2]};
  ren.night_vision_on = 1;
  SKYC_conditions_compute();
  EXPECT_EQ(std::memcmp(dome, skyc.sky_256, sizeof dome), 0);
  for (int c = 0; c < 3; ++c) EXPECT_FLOAT_EQ(skyc.fog_col[c], fog[c]);
  for (const float* col : {skyc.lgt_amb, skyc.lgt_dir, skyc.sun_col, skyc.wat_col, skyc.cld_lgt}) {
    EXPECT_FLOAT_EQ(col[0], 0.0f);
    EXPECT_GT(col[1], 0.35f);
    EXPECT_FLOAT_EQ(col[2], 0.0f);
  }
  // The discs, water and clouds are saturated green; the scene light keeps its strength factor.
  for (const float* col : {skyc.sun_col, skyc.wat_col, skyc.cld_lgt}) EXPECT_FLOAT_EQ(col[1], 1.0f);
}

TEST_F(Sky, RunwayLightsUnderALowOvercast) {
  ramp_light_tables();
  vec_apt.resize(1);
  vec_apt[0].ele = 500.0f;
  msc.loc_apt_wrl = 0;
  atm.cld_type[0] = 5;
  atm.base_h_MSL[0] = 500.0f + 2000.0f * con.fttomtrs - 10.0f;
  atm.tops_h_MSL[0] = 2000.0f;
  ren.view_xyz[1] = ren.view_ele_msl = 5000.0f;  // above the layer: clear noon light
  SKYC_conditions_compute();
  EXPECT_FLOAT_EQ(skyc.lite_rat_on_priv, 0.0f);
  EXPECT_EQ(skyc.runway_lites_on_priv, 1);
  atm.base_h_MSL[0] += 20.0f;
  SKYC_conditions_compute();
  EXPECT_EQ(skyc.runway_lites_on_priv, 0);
  // No current airport: the layer's base compares with nothing.
  atm.base_h_MSL[0] -= 20.0f;
  msc.loc_apt_wrl = 3;
  SKYC_conditions_compute();
  EXPECT_EQ(skyc.runway_lites_on_priv, 0);
}

TEST_F(Sky, DuskSwitchesLightsOnOneByOne) {
  ramp_light_tables();
  mnw.zulu_time = mnw.locl_time = 0.0f;  // midnight: the darkest rows
  SKYC_conditions_compute();
  EXPECT_FLOAT_EQ(skyc.lite_rat_on_priv, 1.0f);
  EXPECT_EQ(skyc.car_lites_on_priv, 1);
  EXPECT_EQ(skyc.plane_lites_on_priv, 1);
  // The cockpit lights need power on the main bus, which an idle aircraft lacks.
  EXPECT_EQ(skyc.cockpit_lites_on(), skyc.cockpit_lites_on_priv);

  struct row {
    float ratio;
    int code;
    int on;
  };
  const row rows[] = {{0.0f, 0, 0},    {0.0f, 5000, 0}, {1.0f, 0, 1},     {1.0f, 9999, 1},
                      {0.5f, 4999, 1}, {0.5f, 5000, 0}, {0.5f, 14999, 1}, {0.5f, -5001, 1},
                      {0.5f, -3, 0}};
  for (const row& r : rows) {
    skyc.lite_rat_on_priv = r.ratio;
    EXPECT_EQ(skyc.any_lites_on(r.code), r.on) << r.ratio << " " << r.code;
    EXPECT_EQ(skyc.any_lites_on(r.code), skyc.any_lites_on(r.code));
  }
  for (float share : {0.99965f, 0.99975f}) {
    skyc.lite_rat_on_priv = share;
    EXPECT_EQ(skyc.any_lites_on(-3), skyc.any_lites_on(9997)) << share;
  }
  EXPECT_EQ(skyc.any_lites_on(-3), 1);  // ratio 0.9997 below the share 0.99975
}

TEST_F(Sky, NoTablesGiveBlackWithoutFault) {
  skyc.tables_loaded = 0;
  r_manual_lighting = g_manual_lighting = b_manual_lighting = 1.0f;
  SKYC_conditions_compute();
  // Windows and panels keep their lighting until a planet's tables are loaded.
  EXPECT_FLOAT_EQ(r_manual_lighting, 1.0f);
  for (int c = 0; c < 3; ++c) {
    EXPECT_FLOAT_EQ(skyc.lgt_amb[c], 0.0f);
    EXPECT_FLOAT_EQ(skyc.fog_col[c], 0.0f);
  }
  for (int b = 0; b < SKYC_ELE_BANDS; ++b)
    for (int j = 0; j < SKYC_AZI_COLS; ++j) EXPECT_EQ(skyc.sky_256[b][j][0], 0);
  EXPECT_EQ(skyc.lite_rat_on_priv, 0.0f);
}

TEST(SkyColors, TablesReadFromTheBottomRowUp) {
  // A canvas of 64 texels a row: the sky image encodes frame, band and column in its bytes; the
  // light image its row and column.
  auto s = std::make_unique<skyc_class>();
  std::vector<unsigned char> sky(64 * 256 * 3), light(64 * 512 * 3);
  for (int r = 0; r < 256; ++r)
    for (int j = 0; j < 64; ++j) {
      sky[(r * 64 + j) * 3 + 0] = static_cast<unsigned char>(r);
      sky[(r * 64 + j) * 3 + 1] = static_cast<unsigned char>(j);
    }
  for (int r = 0; r < 512; ++r)
    for (int j = 0; j < 64; ++j) {
      light[(r * 64 + j) * 3 + 0] = static_cast<unsigned char>(r / 2);
      light[(r * 64 + j) * 3 + 1] = static_cast<unsigned char>(j);
    }
  SKY_fill_sky_table(*s, 2, sky.data(), 64);
  SKY_fill_light_tables(*s, 2, light.data(), 64);
  EXPECT_EQ(s->raw_sky_256[2][3][10][5][0], 16 * 3 + 5);
  EXPECT_EQ(s->raw_sky_256[2][3][10][5][1], 10);
  EXPECT_FLOAT_EQ(s->raw_sun_amb[2][100][0], 50 / 255.0f);
  EXPECT_FLOAT_EQ(s->raw_sun_amb[2][100][1], 3 / 255.0f);
  EXPECT_FLOAT_EQ(s->raw_wat_col[2][7][1], 23 / 255.0f);
  EXPECT_FLOAT_EQ(s->raw_mon_amb[2][7][1], 38 / 255.0f);
  EXPECT_FLOAT_EQ(s->raw_mon_dir[2][7][1], 38 / 255.0f);
  EXPECT_FLOAT_EQ(s->raw_cld_lgt[2][7][1], 33 / 255.0f);
  EXPECT_EQ(SKY_sky_image_path(0, 4), "skycolors:Earth:sky_colors_earth_ocast.png");
  EXPECT_EQ(SKY_light_image_path(1, 2), "skycolors:Mars:light_colors_mars_clean.png");
  EXPECT_EQ(SKY_sky_image_path(1, 3), "skycolors:Mars:sky_colors_mars_hialt.png");
}

}  // namespace
