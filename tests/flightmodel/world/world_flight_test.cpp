// The in-flight world step of the user's aircraft, step by step on records set up in code: the
// clocks, the logbook times, icing, the transponder light, fuel, hydraulics, transmission, vacuum,
// cabin pressure, the APU, the stall warning and the annunciators; then the whole step with a
// frame period of 0.
#include "flightmodel/world/world_flight.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "core/acf_struct.h"
#include "core/atmosphere_struct.h"
#include "core/con_struct.h"
#include "core/flt_struct.h"
#include "core/hl_types.h"
#include "core/inet_struct.h"
#include "core/mnw_struct.h"
#include "core/msc_struct.h"
#include "core/nav_data_struct.h"
#include "core/nav_struct.h"
#include "core/records_reset.h"
#include "flightmodel/state/fm_settings.h"
#include "flightmodel/pilot/mag_var.h"
#include "platform/random.h"
#include "shell/macibm_init.h"
#include "tests/support/call_record.h"
#include "tests/support/flight/flight_harness.h"
#include "tests/support/global_guard.h"

namespace {

// These are the engn_type numbers the cases below hand to the aircraft record. They are bare
// values of that field rather than a run from 0, and two tests also use 6 and 8 directly for
// further kinds.
constexpr int WFLT_PISTON = 0, WFLT_INJECTED = 1, WFLT_TURBOPROP = 2, WFLT_JET = 4;

// The step works on global records, so the fixture copies them when it is built, clears them in
// SetUp and puts them back in TearDown. Tests then set just the fields they need and call one part
// of the step at a time.
class WorldFlightTest : public ::testing::Test {
 protected:
  global_guard_class guard_;
  // The member initialisers run before SetUp, so these copies hold the records as they were before
  // the test touched them. Calling SetUp a second time in a test does not disturb them.
  flt_struct saved_flt_ = flt[0];
  veh_struct saved_veh_ = veh[0];
  mnw_struct saved_mnw_ = mnw;
  // Held on the heap, so the fixture object itself does not carry a second logbook record.
  std::unique_ptr<msc_struct> saved_msc_ = std::make_unique<msc_struct>(msc);
  con_struct saved_con_ = con;
  env_struct saved_env_ = env;
  atm_struct saved_atm_ = atm;
  inet_struct saved_net_ = net;
  nav_struct saved_nav_ = nav;
  std::vector<vec_apt_struct> saved_apt_ = vec_apt;
  int saved_emer_ = ins_emer01;

  // Must leave a complete clean state by itself, because the annunciator cases call it again
  // between cases. The conversion constants come first; tests read them from con when they work
  // out expected values.
  void SetUp() override {
    MACIBM_set_constants();
    clear_acf(0);
    clear_flt(0);
    std::memset(&msc, 0, sizeof msc);
    msc.log_index = 0;
    // An index into vec_apt; -1 means there is no airport to name as a destination.
    msc.loc_apt_wrl = -1;
    env = env_struct{};
    atm = atm_struct{};
    net = inet_struct{};
    nav = nav_struct{};
    vec_apt.clear();
    ins_emer01 = 0;
    // 20 frames per second. Tests that need round numbers set their own period after SetUp.
    mnw.prd_FM = 0.05f;
    mnw.totl_time = 1000.0f;
    mnw.miss_time = 0.0f;
    mnw.puff1 = 0;
    // About 27 nautical miles, far above the three-mile limit, so no instrument time is logged
    // unless a test lowers it.
    atm.vis_sky = 50000.0f;
    FM_reset_settings();
    // Clears what the step remembers from frame to frame, such as whether the wheels were down.
    // Without it the first frame of a test would be compared with the last frame of the one
    // before.
    WORLD_reset_flight_state();
    PLAT_rand_reset();
    STANDIN_reset();
  }
  // The settings and the step's own memory lie outside the saved records, so they are reset here
  // as well as the records being copied back.
  void TearDown() override {
    STANDIN_reset();
    FM_reset_settings();
    WORLD_reset_flight_state();
    flt[0] = saved_flt_;
    veh[0] = saved_veh_;
    mnw = saved_mnw_;
    msc = *saved_msc_;
    con = saved_con_;
    env = saved_env_;
    atm = saved_atm_;
    net = saved_net_;
    nav = saved_nav_;
    vec_apt = saved_apt_;
    ins_emer01 = saved_emer_;
  }

  // The struct is const but its members point at the settings, so a test can still write through
  // them, as in *s().battery = 1.
  static const fm_settings_struct& s() { return FM_settings(); }
  static flt_engn_struct& engn(int e) { return flt[0].engn[static_cast<size_t>(e)]; }
  // An aircraft of `n` engines of one kind, with red lines, idle and green-arc speeds.
  static void engines(int n, int type) {
    veh[0].num_engines = n;
    // Goes through all the slots, not just the first n, so a smaller aircraft leaves no kinds
    // behind from a larger one. An empty slot gets 0, the same number as WFLT_PISTON, so
    // num_engines alone tells an empty slot from a piston engine.
    for (int e = 0; e < static_cast<int>(veh[0].engn.size()); ++e)
      veh[0].engn[static_cast<size_t>(e)].engn_type = e < n ? type : 0;
    veh[0].RSC_idlespeed_ENGN = 60.0f;
    veh[0].RSC_mingreen_ENGN = 200.0f;
    veh[0].RSC_redline_ENGN = 280.0f;
    veh[0].RSC_redline_PROP = 250.0f;
  }
  // Airports are numbered by the order of these calls: after "KAAA" and "KBBB", loc_apt_wrl 0
  // means the first and 1 the second.
  static void airport(const char* id) {
    vec_apt_struct a;
    std::strncpy(a.apt_id, id, sizeof a.apt_id);
    vec_apt.push_back(a);
  }
  // One frame of the logbook step of period dt, the wheels on the ground or not.
  static void log_frame(float dt, bool on_ground) {
    mnw.prd_FM = dt;
    // The clock step is not run by this helper, so the total time is moved on by hand with the
    // same dt that the logbook adds up.
    mnw.totl_time += dt;
    flt[0].onground_any = on_ground ? 1 : 0;
    WORLD_flight_logbook();
  }
};

// ---- clocks ------------------------------------------------------------------------------------

TEST_F(WorldFlightTest, ClocksAdvanceAndWrap) {
  // Local time is zulu plus one hour per 15 degrees of longitude, rounded to whole hours. At -75
  // degrees that is -5 h: 3600 - 18000 = -14400, wrapped by a day to 72000. At 22.5 degrees 1.5
  // rounds to 2, giving 7200. A timer at 3599.9 plus 0.2 starts the hour again at 0.1.
  struct {
    const char* name;
    float zulu, timer, dt;
    double lon;
    int timer_running;
    float zulu_after, locl_after, timer_after;
  } cases[] = {
      {"plain", 1000.0f, 10.0f, 0.5f, 0.0, 1, 1000.5f, 1000.5f, 10.5f},
      {"zulu past midnight", 86399.8f, 0.0f, 0.5f, 0.0, 0, 0.3f, 0.3f, 0.0f},
      {"zone west wraps back", 3600.0f, 0.0f, 0.0f, -75.0, 0, 3600.0f, 86400.0f - 4.0f * 3600.0f,
       0.0f},
      {"zone east, halves away from zero", 0.0f, 0.0f, 0.0f, 22.5, 0, 0.0f, 7200.0f, 0.0f},
      {"timer past the hour", 0.0f, 3599.9f, 0.2f, 0.0, 1, 0.2f, 0.2f, 0.1f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    mnw.zulu_time = c.zulu;
    mnw.timr_time = c.timer;
    mnw.timer_running = c.timer_running;
    mnw.prd_FM = c.dt;
    // Three different start values, so that a clock advanced in place of another would show.
    mnw.miss_time = 7.0f;
    mnw.totl_time = 100.0f;
    mnw.hobs_time = 2.0f;
    flt[0].dob_lon = c.lon;
    WORLD_flight_clocks();
    // Near midnight a float moves in steps of 1/128 s, about 0.008, so the times of day get a
    // wider tolerance than the timer, which stays below 3600.
    EXPECT_NEAR(mnw.zulu_time, c.zulu_after, 1e-2);
    EXPECT_NEAR(mnw.locl_time, c.locl_after, 1e-2);
    EXPECT_NEAR(mnw.timr_time, c.timer_after, 1e-3);
    EXPECT_FLOAT_EQ(mnw.miss_time, 7.0f + c.dt);
    EXPECT_FLOAT_EQ(mnw.totl_time, 100.0f + c.dt);
    EXPECT_FLOAT_EQ(mnw.hobs_time, 2.0f + c.dt);
  }
}

// A float of a day's seconds moves in steps of 1/256 s in the afternoon: ten minutes of frames
// must still be ten minutes of the day, whatever the frame rate, and a time set between frames
// (the time window, a driving machine) runs on from where it was set.
TEST_F(WorldFlightTest, TenMinutesOfFramesAreTenMinutesOfTheDay) {
  // Plain addition would fail here. At 57600 one step of the float is 1/256 s, and 1/60 s is 4.27
  // steps, which rounds to 4, or 0.015625 s. Over 36000 frames that adds up to 562.5 s instead of
  // 600, so the clock must carry what the float cannot hold.
  for (float dt : {1.0f / 60.0f, 0.02f, 1.0f / 24.0f}) {
    SCOPED_TRACE(dt);
    mnw.zulu_time = 57600.0f;  // 16:00
    mnw.timer_running = 0;
    mnw.prd_FM = dt;
    flt[0].dob_lon = 0.0;
    // Rounded, because a dt such as 0.02f is not exact and the quotient may fall just short of a
    // whole number of frames.
    const int frames = static_cast<int>(std::lround(600.0 / dt));
    for (int i = 0; i < frames; ++i) WORLD_flight_clocks();
    // Taken from the dt really passed in, so the rounding of dt itself is not charged to the
    // clock.
    const double flown = static_cast<double>(frames) * static_cast<double>(dt);
    EXPECT_NEAR(mnw.zulu_time, 57600.0 + flown, 0.01);
    EXPECT_NEAR(mnw.locl_time, 57600.0 + flown, 0.01);
    // Set from outside in mid-run. Whatever the step keeps between frames has to give way to the
    // value now in the field, or the clock would jump back to the afternoon.
    mnw.zulu_time = 3600.0f;
    for (int i = 0; i < frames; ++i) WORLD_flight_clocks();
    EXPECT_NEAR(mnw.zulu_time, 3600.0 + flown, 0.01);
  }
}

// ---- logbook -----------------------------------------------------------------------------------

TEST_F(WorldFlightTest, TwoTouchdownsHalfAMinuteApartAreOneLanding) {
  airport("KAAA");
  msc.loc_apt_wrl = 0;
  // A landing is a change from air to ground between two frames, so the wheels must first be seen
  // off the ground.
  log_frame(0.1f, false);  // first frame: in the air
  log_frame(1.0f, true);   // touchdown
  EXPECT_EQ(msc.log_numb_land[0], 1);
  EXPECT_STREQ(msc.log_dest[0], "KAAA");
  for (int k = 0; k < 10; ++k) log_frame(1.0f, false);  // a bounce
  // Frame k = 0 is still in the air, so the wheels touch again 12 s after the first touchdown and
  // stay down until 30 s after it. The count must remain 1.
  for (int k = 0; k < 20; ++k) log_frame(1.0f, k > 0);  // down again 30 s after the first
  EXPECT_EQ(msc.log_numb_land[0], 1);
  // With these 61 s the next touchdown comes 62 s after the last ground frame and 92 s after the
  // first landing, more than a minute by either measure.
  for (int k = 0; k < 61; ++k) log_frame(1.0f, false);  // a circuit
  log_frame(1.0f, true);
  EXPECT_EQ(msc.log_numb_land[0], 2);
}

TEST_F(WorldFlightTest, CrossCountryTimeAtTheFirstTouchdownAtAnotherAirport) {
  airport("KAAA");
  airport("KBBB");
  msc.loc_apt_wrl = 0;
  // A period of 0 lets the step take note of the departure airport without adding any time to the
  // log.
  log_frame(0.0f, true);  // first frame on the ground at the departure
  for (int k = 0; k < 360; ++k) log_frame(1.0f, false);  // six minutes in the air
  log_frame(1.0f, true);  // a touch-and-go at home: no cross-country, the trip goes on
  EXPECT_EQ(msc.log_xcnt_time[0], 0.0f);
  for (int k = 0; k < 720; ++k) log_frame(1.0f, false);  // twelve minutes to the other airport
  msc.loc_apt_wrl = 1;
  log_frame(1.0f, true);
  // 0.3 h is 1080 s: the 360 s flown before the touch-and-go and the 720 s after it. Had the
  // landing at home ended the trip, this would be 0.2.
  EXPECT_NEAR(msc.log_xcnt_time[0], 0.3f, 1e-4);
  EXPECT_STREQ(msc.log_dest[0], "KBBB");
  // Flight time also takes in the two touchdown frames of 1 s each: 360 + 1 + 720 + 1 = 1082 s.
  EXPECT_NEAR(msc.log_flit_time[0], 1082.0f / 3600.0f, 1e-4);
  EXPECT_EQ(msc.log_numb_land[0], 2);
  // Back at the first airport after another 6 minutes: that trip is added too.
  for (int k = 0; k < 360; ++k) log_frame(1.0f, false);
  msc.loc_apt_wrl = 0;
  log_frame(1.0f, true);
  // The trip is measured from the last airport reached, not from the first departure: 360 s more
  // is 0.1 h on top of the 0.3 already logged.
  EXPECT_NEAR(msc.log_xcnt_time[0], 0.4f, 1e-4);
}

TEST_F(WorldFlightTest, NightAndInstrumentTime) {
  // Night is before 05:00 or after 19:00 local time, with 05:00 itself counted as day. Instrument
  // time runs when visibility is below three nautical miles. The two are judged apart from each
  // other.
  struct {
    const char* name;
    float locl, vis_sky_nm, night_h, inst_h;
  } cases[] = {
      {"day, clear", 12.0f * 3600.0f, 10.0f, 0.0f, 0.0f},
      {"before five", 4.5f * 3600.0f, 10.0f, 1.0f, 0.0f},
      {"after nineteen", 19.5f * 3600.0f, 10.0f, 1.0f, 0.0f},
      {"just inside", 5.0f * 3600.0f, 10.0f, 0.0f, 0.0f},
      {"in cloud", 12.0f * 3600.0f, 2.9f, 0.0f, 1.0f},
      {"three miles", 12.0f * 3600.0f, 3.01f, 0.0f, 0.0f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::memset(&msc, 0, sizeof msc);
    // Each case has to start as a first frame, with nothing carried over from the case before.
    WORLD_reset_flight_state();
    mnw.locl_time = c.locl;
    atm.vis_sky = c.vis_sky_nm * con.nmtomtrs;
    // One frame of 3600 s, so a condition that holds logs exactly 1.0 hour.
    log_frame(3600.0f, false);
    EXPECT_FLOAT_EQ(msc.log_flit_time[0], 1.0f);
    EXPECT_FLOAT_EQ(msc.log_nigt_time[0], c.night_h);
    EXPECT_FLOAT_EQ(msc.log_inst_time[0], c.inst_h);
  }
}

TEST_F(WorldFlightTest, NoEntryNoTimesAndNoAirportNoDestination) {
  airport("KAAA");
  // One index below the first entry and one just past the last. Both mean that no entry is open.
  for (int index : {-1, MSC_LOG_ENTRIES}) {
    SCOPED_TRACE(index);
    std::memset(&msc, 0, sizeof msc);
    msc.log_index = index;
    msc.loc_apt_wrl = 0;
    WORLD_reset_flight_state();
    mnw.locl_time = 2.0f * 3600.0f;  // night
    atm.vis_sky = 100.0f;            // instruments
    // The whole record is compared byte by byte, so a write beside the log arrays is caught too.
    // The frames that follow bring night, low visibility, flight and a landing, each of which
    // would be logged if an entry were open.
    const auto before = std::make_unique<msc_struct>(msc);
    log_frame(0.0f, false);
    log_frame(600.0f, false);
    msc.loc_apt_wrl = 0;
    log_frame(1.0f, true);
    EXPECT_EQ(std::memcmp(before.get(), &msc, sizeof msc), 0);
  }
  // A region without an airport, or an index beyond the list: landings count, no identifier.
  for (int apt : {-1, 7}) {
    SCOPED_TRACE(apt);
    std::memset(&msc, 0, sizeof msc);
    // An old identifier shows that the landing clears the destination instead of leaving the last
    // one standing. With one airport in the list, index 7 is beyond its end.
    std::strcpy(msc.log_dest[0], "OLD");
    msc.loc_apt_wrl = apt;
    WORLD_reset_flight_state();
    log_frame(0.0f, false);
    log_frame(1.0f, true);
    EXPECT_EQ(msc.log_numb_land[0], 1);
    EXPECT_STREQ(msc.log_dest[0], "");
  }
}

// ---- magnetic variation --------------------------------------------------------------------------

TEST_F(WorldFlightTest, MagneticVariationOnEarthAndMars) {
  flt[0].dob_lat = 40.0;
  flt[0].dob_lon = -75.0;
  env.planet = 0;
  WORLD_flight_mag_var();
  EXPECT_NEAR(env.mag_var, 12.5f, 1e-5);
  flt[0].dob_lat = 42.5;
  flt[0].dob_lon = -72.5;
  WORLD_flight_mag_var();
  // Exact equality, because the step has to store what mag_var_at returns for the aircraft's own
  // position, without scaling it or changing the sign.
  EXPECT_EQ(env.mag_var, mag_var_at(42.5, -72.5));
  // The same position on the other planet: the variation must be written as 0, not left at the
  // last value from Earth.
  env.planet = 1;
  WORLD_flight_mag_var();
  EXPECT_EQ(env.mag_var, 0.0f);
}

// ---- icing -------------------------------------------------------------------------------------

TEST_F(WorldFlightTest, IcingFollowsTemperatureMoistureAndHeat) {
  atm.level_rat_acf = 2.0f;  // wet enough for the full rate
  mnw.puff1 = 1;
  // Starts from half-iced, so a gain and a loss both show and neither runs into a limit. Returns
  // the change made by one call.
  auto gain_at = [](float Tt) {
    con.lcl_T_cel_total = Tt;
    flt[0].frame_ice = 0.5f;
    WORLD_flight_icing();
    return flt[0].frame_ice - 0.5f;
  };
  const float at0 = gain_at(0.0f);
  EXPECT_NEAR(at0, 0.004f - 0.0001f, 1e-6);
  // The melt of 0.0001 is added back first, since only the build-up scales with temperature. It
  // falls in a straight line from 0.004 at 0 degrees to nothing at -15, so -7.5 gives 0.002, less
  // the melt.
  EXPECT_NEAR(gain_at(-7.5f) + 0.0001f, (at0 + 0.0001f) / 2.0f, 1e-6);
  EXPECT_NEAR(gain_at(-15.0f), -0.0001f, 1e-6);  // the factor is 0, only the melt
  EXPECT_NEAR(gain_at(-16.0f), -0.0001f, 1e-6);
  // Above freezing nothing builds up and the melt is stronger: 0.001 at 10 degrees, ten times that
  // at 0.
  EXPECT_NEAR(gain_at(10.0f), -0.001f, 1e-6);

  // Only on the once-a-second frames.
  mnw.puff1 = 0;
  // Exactly 0, so neither the build-up nor the melt runs on the other frames.
  EXPECT_EQ(gain_at(0.0f), 0.0f);
  mnw.puff1 = 1;

  // Every heat switch on: a clean aircraft stays clean; with the anti-ice failed it does not.
  *s().ice_all = 1;
  con.lcl_T_cel_total = 0.0f;
  // Heat goes on taking ice away from surfaces that have none, so a hundred calls also show that
  // the amounts are held at 0 and do not turn negative.
  for (int k = 0; k < 100; ++k) WORLD_flight_icing();
  const float ice[] = {flt[0].pitot_ice[0], flt[0].pitot_ice[1], flt[0].aoa_ice, flt[0].prop_ice,
                       flt[0].inlet_ice, flt[0].window_ice};
  for (float v : ice) EXPECT_EQ(v, 0.0f);
  flt[0].fail_stat[352] = FLT_FAILED;
  WORLD_flight_icing();
  // One unheated call from 0: 0.004 built up less 0.0001 melted. The switch is still on, so the
  // failure overrides it.
  EXPECT_NEAR(flt[0].window_ice, 0.0039f, 1e-6);
}

TEST_F(WorldFlightTest, IcingEachSurfaceHasItsOwnSwitch) {
  atm.level_rat_acf = 2.0f;
  mnw.puff1 = 1;
  con.lcl_T_cel_total = 0.0f;
  // Pairs each switch with the surface it must protect. The airframe appears twice because either
  // the surface heat or the boots should keep it clear.
  struct {
    const char* name;
    int* sw;
    float* ice;
  } cases[] = {
      {"pitot 0", &s().ice_pitot_heat[0], &flt[0].pitot_ice[0]},
      {"pitot 1", &s().ice_pitot_heat[1], &flt[0].pitot_ice[1]},
      {"AOA", s().ice_AOA_heat, &flt[0].aoa_ice},
      {"prop", s().ice_prop_heat, &flt[0].prop_ice},
      {"inlet", s().ice_inlet_heat, &flt[0].inlet_ice},
      {"window", s().ice_window_heat, &flt[0].window_ice},
      {"surface heat", s().ice_surf_heat, &flt[0].frame_ice},
      {"boots", s().ice_surf_boot, &flt[0].frame_ice},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    clear_flt(0);
    *c.sw = 1;
    WORLD_flight_icing();
    *c.sw = 0;
    EXPECT_EQ(*c.ice, 0.0f);
    // The six unprotected surfaces gain about 0.0039 each, 0.0234 together. The bound of 0.019
    // therefore fails a switch that keeps the whole aircraft clear, not just its own surface.
    EXPECT_GT(flt[0].pitot_ice[0] + flt[0].pitot_ice[1] + flt[0].aoa_ice + flt[0].prop_ice +
                  flt[0].inlet_ice + flt[0].window_ice + flt[0].frame_ice,
              5.0f * 0.0038f);
  }
}

TEST_F(WorldFlightTest, CarburettorIceOnCarburettedEnginesInTheAir) {
  engines(2, WFLT_PISTON);
  // The second engine gets the same inputs but is injected, so any change in its carburettor ice
  // means that the kind was not checked.
  veh[0].engn[1].engn_type = WFLT_INJECTED;
  mnw.puff1 = 1;
  // With idle at 60 and green at 200, a speed between them adds 0.005 per call, above green 0.01
  // melts, and below idle nothing changes. Heat takes off 0.2. The result is held from 0 to 1: 0.1
  // - 0.2 gives 0, and 0.998 + 0.005 gives 1. Air at 21 or -6 degrees is outside the icing range.
  struct {
    const char* name;
    float Tt, rpm, heat, start;
    int wheels_down;  // 0 none, 1 some, 2 all
    float after0;
  } cases[] = {
      {"cruise below green", 10.0f, 150.0f, 0.0f, 0.5f, 0, 0.505f},
      {"above green melts", 10.0f, 250.0f, 0.0f, 0.5f, 0, 0.49f},
      {"below idle", 10.0f, 50.0f, 0.0f, 0.5f, 0, 0.5f},
      {"heat on", 10.0f, 150.0f, 1.0f, 0.5f, 0, 0.3f},
      {"heat clears to 0", 10.0f, 150.0f, 1.0f, 0.1f, 0, 0.0f},
      {"held at 1", 10.0f, 150.0f, 0.0f, 0.998f, 0, 1.0f},
      {"too warm", 21.0f, 150.0f, 0.0f, 0.5f, 0, 0.5f},
      {"too cold", -6.0f, 150.0f, 0.0f, 0.5f, 0, 0.5f},
      {"on the ground", 10.0f, 150.0f, 0.0f, 0.5f, 2, 0.5f},
      // A wheel off the runway for a moment (a bounce on the roll, the nose lifted at rotation)
      // is still on the ground: the carburettor ices in the air only.
      {"one wheel lifted on the roll", 10.0f, 150.0f, 0.0f, 0.5f, 1, 0.5f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    con.lcl_T_cel_total = c.Tt;
    // One wheel down sets onground_any but not onground_all, which is what tells the two flags
    // apart: icing has to stop on the first.
    flt[0].onground_any = c.wheels_down > 0 ? 1 : 0;
    flt[0].onground_all = c.wheels_down > 1 ? 1 : 0;
    for (int e = 0; e < 2; ++e) {
      engn(e).tacrad_ENGN = c.rpm;
      engn(e).heat = c.heat;
      engn(e).carb_ice = c.start;
    }
    WORLD_flight_icing();
    EXPECT_NEAR(engn(0).carb_ice, c.after0, 1e-6);
    EXPECT_EQ(engn(1).carb_ice, c.start);  // injected: never
  }
}

// ---- transponder --------------------------------------------------------------------------------

TEST_F(WorldFlightTest, TransponderRepliesOnlyWhenOn) {
  *s().tran_ID = 1;
  *s().tran_mode = 0;
  // Ten seconds with the mode at 0. The light must stay dark even though tran_ID is set.
  for (int k = 0; k < 200; ++k) WORLD_flight_transponder();
  EXPECT_EQ(*s().tran_wink_time_left, 0.0f);
  EXPECT_EQ(*s().tran_alpha, 0.0f);
  *s().tran_mode = 2;
  float brightest = 0.0f;
  // 2000 frames of 0.05 s. At a chance of 0.05 per frame, the odds of no reply at all are about 1
  // in 10 to the 44th, so the check on brightness does not hang on luck.
  for (int k = 0; k < 2000; ++k) {
    WORLD_flight_transponder();
    brightest = std::max(brightest, *s().tran_alpha);
    ASSERT_LE(*s().tran_wink_time_left, 0.5f);
  }
  EXPECT_GT(brightest, 0.1f);  // a 1/s chance of a reply: 100 s give some
  // The request set before the loops has been used up once the transponder is on.
  EXPECT_EQ(*s().tran_ID, 0);
}

// ---- fuel --------------------------------------------------------------------------------------

class WorldFlightFuelTest : public WorldFlightTest {
 protected:
  // The base SetUp clears the records, so it has to run before the tanks are filled in.
  void SetUp() override {
    WorldFlightTest::SetUp();
    veh[0].num_engines = 1;
    veh[0].num_tanks = 3;
    veh[0].m_fuel_tot = 300.0f;
    veh[0].tank_rat[0] = veh[0].tank_rat[1] = 0.25f;
    veh[0].tank_rat[2] = 0.5f;
    *s().battery = 1;
    // Transfer needs power: the battery switch on and a battery with voltage. The "no power" case
    // turns off just the switch.
    engn(0).bat_volt = 1.0f;
    mnw.prd_FM = 1.0f;
  }
  static void fuel(float a, float b, float c) {
    flt[0].m_fuel[0] = a;
    flt[0].m_fuel[1] = b;
    flt[0].m_fuel[2] = c;
  }
};

TEST_F(WorldFlightFuelTest, DumpLimitsAndTotal) {
  // The first tank is exactly at its share of 75 and must not change. The second is cut from 80 to
  // 75 and the third raised from -5 to 0, which makes the total 150.
  fuel(75.0f, 80.0f, -5.0f);  // tank 1 above its share, tank 2 below empty
  WORLD_flight_fuel();
  EXPECT_FLOAT_EQ(flt[0].m_fuel[1], 75.0f);
  EXPECT_FLOAT_EQ(flt[0].m_fuel[2], 0.0f);
  EXPECT_FLOAT_EQ(flt[0].m_fuel_total, 150.0f);
  *s().dumping_fuel = 1;
  WORLD_flight_fuel();  // each tank loses 300 / 3 / 300 kg per second, none below empty
  EXPECT_NEAR(flt[0].m_fuel[0], 75.0f - 1.0f / 3.0f, 1e-4);
  EXPECT_EQ(flt[0].m_fuel[2], 0.0f);
  // Two tanks lose a third of a kilogram each. The empty one gives nothing, so the total falls by
  // 2/3, not by 1.
  EXPECT_NEAR(flt[0].m_fuel_total, 150.0f - 2.0f / 3.0f, 1e-4);

  // No tanks: nothing to dump at, nothing non-finite.
  veh[0].num_tanks = 0;
  // Dumping is still on, and its rate is divided by the number of tanks, now 0. The amount in the
  // slot stays, but the total adds up just the tanks the aircraft has, so it is 0.
  fuel(10.0f, 0.0f, 0.0f);
  veh[0].tank_rat[0] = 1.0f;
  WORLD_flight_fuel();
  EXPECT_FLOAT_EQ(flt[0].m_fuel[0], 10.0f);
  EXPECT_EQ(flt[0].m_fuel_total, 0.0f);
}

TEST_F(WorldFlightFuelTest, TransferIntoTheNamedTank) {
  // The switch counts from 1, so 1 fills m_fuel[0], and 0 is off. One frame moves 0.3 kg, shared
  // equally by the other tanks that hold fuel: 0.15 from each of two, or 0.3 from one. If the
  // target has less room, that is all that moves: 74.9 to 75 takes 0.05 from each donor.
  struct {
    const char* name;
    int xfr;
    float a, b, c;
    int battery;
    float a2, b2, c2;
  } cases[] = {
      {"from both others", 1, 10.0f, 50.0f, 100.0f, 1, 10.3f, 49.85f, 99.85f},
      {"from the one holding fuel", 1, 10.0f, 0.0f, 100.0f, 1, 10.3f, 0.0f, 99.7f},
      {"into a full tank", 2, 10.0f, 75.0f, 100.0f, 1, 10.0f, 75.0f, 100.0f},
      {"no donor", 3, 0.0f, 0.0f, 20.0f, 1, 0.0f, 0.0f, 20.0f},
      {"no power", 1, 10.0f, 50.0f, 100.0f, 0, 10.0f, 50.0f, 100.0f},
      {"no transfer", 0, 10.0f, 50.0f, 100.0f, 1, 10.0f, 50.0f, 100.0f},
      {"a tank the aircraft lacks", 4, 10.0f, 50.0f, 100.0f, 1, 10.0f, 50.0f, 100.0f},
      {"nearly full: only the room", 2, 10.0f, 74.9f, 100.0f, 1, 9.95f, 75.0f, 99.95f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    *s().fuel_tank_xfr = c.xfr;
    *s().battery = c.battery;
    fuel(c.a, c.b, c.c);
    WORLD_flight_fuel();
    EXPECT_NEAR(flt[0].m_fuel[0], c.a2, 1e-3);
    EXPECT_NEAR(flt[0].m_fuel[1], c.b2, 1e-3);
    EXPECT_NEAR(flt[0].m_fuel[2], c.c2, 1e-3);
    EXPECT_NEAR(flt[0].m_fuel_total, c.a + c.b + c.c, 1e-3);  // nothing lost or made
  }
}

// ---- hydraulics, transmission, vacuum ----------------------------------------------------------

TEST_F(WorldFlightTest, Hydraulics) {
  veh[0].Vne_kts = 200.0f;
  // Pressure is the pump output times the quantity, held from 0 to 1. Electric pumps give 0.75, so
  // a quantity of 0.8 gives 0.6. Engine pumps give three times the speed ratio up to 0.75: a ratio
  // of 0.2 gives 0.6 and 0.1 gives 0.3. When both systems are low the turbine gives airspeed over
  // Vne, here 100 / 200 = 0.5.
  struct {
    const char* name;
    int sys, eng_pumps, engines;
    float rpm0, rpm1, quan0, quan1;
    int fail_item;  // 0 none
    float ias;
    float p0, p1;
    int rat;
  } cases[] = {
      {"no system", 0, 0, 1, 0.0f, 0.0f, 0.0f, 0.0f, 0, 0.0f, 0.75f, 0.75f, 0},
      {"electric pumps", 1, 0, 1, 0.0f, 0.0f, 1.0f, 0.8f, 0, 0.0f, 0.75f, 0.6f, 0},
      {"engine pumps, one engine", 1, 1, 1, 0.2f * 280.0f, 280.0f, 1.0f, 0.5f, 0, 0.0f, 0.6f,
       0.3f, 0},
      {"engine pumps, two engines", 1, 1, 2, 280.0f, 0.1f * 280.0f, 1.0f, 1.0f, 0, 0.0f, 0.75f,
       0.3f, 0},
      {"system 0 failed", 1, 0, 1, 0.0f, 0.0f, 1.0f, 1.0f, 364, 0.0f, 0.0f, 0.75f, 0},
      {"both low: ram-air turbine", 1, 1, 1, 0.0f, 0.0f, 1.0f, 0.5f, 0, 100.0f, 0.5f, 0.25f, 1},
      {"over-pressure", 1, 1, 2, 280.0f, 280.0f, 1.0f, 1.0f, 369, 0.0f, 0.75f, 1.1f, 0},
      {"quantity above 1 held", 1, 0, 1, 0.0f, 0.0f, 3.0f, -1.0f, 0, 0.0f, 0.75f, 0.0f, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    clear_flt(0);
    // With one engine, both systems run from engine 0. The "one engine" row puts red-line speed in
    // slot 1 as well, and its 0.3 shows that the empty slot is not read.
    engines(c.engines, WFLT_PISTON);
    veh[0].hydraulic_sys = c.sys;
    veh[0].hydraulic_eng = c.eng_pumps;
    engn(0).tacrad_ENGN = c.rpm0;
    engn(1).tacrad_ENGN = c.rpm1;
    flt[0].hyd_quan[0] = c.quan0;
    flt[0].hyd_quan[1] = c.quan1;
    flt[0].AV_sig_kts = c.ias;
    if (c.fail_item) flt[0].fail_stat[c.fail_item] = FLT_FAILED;
    WORLD_flight_hydraulics();
    EXPECT_NEAR(flt[0].hyd_press[0], c.p0, 1e-5);
    EXPECT_NEAR(flt[0].hyd_press[1], c.p1, 1e-5);
    EXPECT_EQ(*s().RAT_on, c.rat);
  }
}

TEST_F(WorldFlightTest, HydraulicLeaksDrain) {
  veh[0].hydraulic_sys = 1;
  flt[0].hyd_quan[0] = flt[0].hyd_quan[1] = 1.0f;
  // This item drains the second system alone, by 0.01 per second, so 10 s take it from 1.0 to 0.9.
  flt[0].fail_stat[367] = FLT_FAILED;
  mnw.prd_FM = 10.0f;
  WORLD_flight_hydraulics();
  EXPECT_FLOAT_EQ(flt[0].hyd_quan[0], 1.0f);
  EXPECT_FLOAT_EQ(flt[0].hyd_quan[1], 0.9f);
  // 0.75 times 0.9: the leak is taken off before the pressure is worked out, so the pressure
  // already shows this frame's loss.
  EXPECT_NEAR(flt[0].hyd_press[1], 0.675f, 1e-5);
  // Enough to drain the system many times over, so the quantity has to stop at 0.
  mnw.prd_FM = 1000.0f;
  WORLD_flight_hydraulics();
  EXPECT_EQ(flt[0].hyd_quan[1], 0.0f);
}

TEST_F(WorldFlightTest, ZeroRedLinesAndNeverExceedSpeedGiveFiniteValues) {
  // An aircraft file with no red lines and no never-exceed speed, engine pumps and the turbine.
  engines(2, WFLT_PISTON);
  veh[0].RSC_redline_ENGN = veh[0].RSC_redline_PROP = 0.0f;
  veh[0].Vne_kts = 0.0f;
  veh[0].hydraulic_sys = veh[0].hydraulic_eng = 1;
  engn(0).tacrad_ENGN = engn(1).tacrad_ENGN = 200.0f;
  flt[0].hyd_quan[0] = flt[0].hyd_quan[1] = 1.0f;
  flt[0].AV_sig_kts = 120.0f;
  // The two kinds divide by different red lines, the engine's and the rotor's, and both are 0
  // here.
  for (int helicopter : {0, 1}) {
    SCOPED_TRACE(helicopter);
    veh[0].collective_EQ = helicopter;
    for (int e = 0; e < 2; ++e) EXPECT_EQ(WORLD_flight_rpm_ratio(e), 0.0f);
    WORLD_flight_hydraulics();
    WORLD_flight_vacuum();
    WORLD_flight_annunciators();
    for (float v : {flt[0].hyd_press[0], flt[0].hyd_press[1], flt[0].vacuum[0], flt[0].vacuum[1]})
      EXPECT_TRUE(std::isfinite(v));
    // With a ratio of 0 the pumps give nothing, and with no Vne the turbine gives nothing either,
    // yet it still comes out because both systems are low.
    EXPECT_EQ(flt[0].hyd_press[0], 0.0f);
    EXPECT_EQ(*s().RAT_on, 1);
  }
}

TEST_F(WorldFlightTest, EngineSpeedRatioByKind) {
  engines(3, WFLT_PISTON);
  veh[0].engn[1].engn_type = WFLT_JET;
  veh[0].engn[2].engn_type = 6;
  engn(0).tacrad_ENGN = 140.0f;
  engn(1).N1 = 85.0f;
  // A piston goes by its speed over the red line, 140 / 280, and a jet by N1 in percent, 85 / 100.
  // Kind 6 reports full speed whatever its readings.
  EXPECT_FLOAT_EQ(WORLD_flight_rpm_ratio(0), 0.5f);
  EXPECT_FLOAT_EQ(WORLD_flight_rpm_ratio(1), 0.85f);
  EXPECT_FLOAT_EQ(WORLD_flight_rpm_ratio(2), 1.0f);
  EXPECT_EQ(WORLD_flight_rpm_ratio(3), 0.0f);  // beyond the aircraft's engines
  // A helicopter: the governed engine's rotor speed for every engine.
  veh[0].collective_EQ = 1;
  // Names the engine whose rotor speed counts: 200 / 250 = 0.8. Engine 1 is asked, so its own 0.85
  // from N1 must be ignored.
  veh[0].collective_en = 0;
  engn(0).tacrad_PROP = 200.0f;
  EXPECT_FLOAT_EQ(WORLD_flight_rpm_ratio(1), 0.8f);
}

TEST_F(WorldFlightTest, TransmissionFollowsN1) {
  engines(1, WFLT_TURBOPROP);
  engn(0).N1 = 100.0f;
  mnw.prd_FM = 0.5f;
  WORLD_flight_transmission();
  // Pressure and temperature both start at 0 after SetUp, so these are the gains of a single
  // half-second frame.
  EXPECT_NEAR(flt[0].xmsn_press, 0.425f, 1e-6);
  EXPECT_NEAR(flt[0].xmsn_temp, 0.0005f, 1e-7);
  engn(0).N1 = -5.0f;  // a spooling-down overshoot is no reason for NaN
  WORLD_flight_transmission();
  EXPECT_TRUE(std::isfinite(flt[0].xmsn_press));
}

TEST_F(WorldFlightTest, Vacuum) {
  con.lcl_sig = 1.0f;
  // Jets give 1.0 whatever the speed. A piston gives 0.8 times the fourth root of its speed ratio:
  // a sixteenth of the red line has the root 0.5, hence 0.4. One engine feeds both readings, and a
  // failed pump takes out just its own.
  struct {
    const char* name;
    int engines, type;
    float rpm;
    int failed_pump;  // -1 none
    float v0, v1;
  } cases[] = {
      {"jet", 2, WFLT_JET, 0.0f, -1, 1.0f, 1.0f},
      {"jet, pump 1 failed", 2, WFLT_JET, 0.0f, 1, 1.0f, 0.0f},
      {"piston at red line", 1, WFLT_PISTON, 280.0f, -1, 0.8f, 0.8f},
      {"piston stopped", 1, WFLT_PISTON, 0.0f, -1, 0.0f, 0.0f},
      {"piston at a sixteenth", 1, WFLT_PISTON, 280.0f / 16.0f, -1, 0.4f, 0.4f},
      {"piston, pump 0 failed", 1, WFLT_PISTON, 280.0f, 0, 0.0f, 0.8f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    clear_flt(0);
    engines(c.engines, c.type);
    for (int e = 0; e < c.engines; ++e) engn(e).tacrad_ENGN = c.rpm;
    if (c.failed_pump >= 0) flt[0].fail_stat[c.failed_pump] = FLT_FAILED;
    WORLD_flight_vacuum();
    EXPECT_NEAR(flt[0].vacuum[0], c.v0, 1e-5);
    EXPECT_NEAR(flt[0].vacuum[1], c.v1, 1e-5);
  }
  // Thinner air, less vacuum.
  clear_flt(0);
  engines(1, WFLT_PISTON);
  engn(0).tacrad_ENGN = 280.0f;
  // Vacuum goes with the square root of the density ratio, so a quarter of the density halves 0.8
  // to 0.4.
  con.lcl_sig = 0.25f;
  WORLD_flight_vacuum();
  EXPECT_NEAR(flt[0].vacuum[0], 0.4f, 1e-5);
}

// ---- cabin, APU, stall warning ------------------------------------------------------------------

TEST_F(WorldFlightTest, CabinUnpressurisedIsTheAircraftsAltitude) {
  con.sl_P_pas = 101325.0f;
  flt[0].dob_ele = 3000.0;
  flt[0].Vh_fpm = 500.0f;
  // No pressure difference allowed means an unpressurised cabin, which takes over the aircraft's
  // altitude and climb rate directly.
  veh[0].max_press_diff = 0.0f;
  WORLD_flight_cabin();
  // Pressure altitude: the elevation in feet plus 1000 ft for each inch of mercury below 29.92. At
  // 101325 Pa the correction is only about a foot.
  const float P = 3000.0f * con.mtrstoft + (29.92f - 101325.0f * con.pasto_hg) * 1000.0f;
  EXPECT_NEAR(*s().cabin_alt_act_ft, P, 0.5f);
  EXPECT_FLOAT_EQ(*s().cabin_vvi_act_fpm, 500.0f);
}

TEST_F(WorldFlightTest, CabinPressurisedFollowsItsTargetWithinTheRate) {
  // Makes the pressure correction 0, so that the 30000 ft set on the next line is also the
  // pressure altitude.
  con.sl_P_pas = 29.92f / con.pasto_hg;  // P is the elevation in feet
  flt[0].dob_ele = 30000.0 / con.mtrstoft;
  veh[0].max_press_diff = 8.0f;
  veh[0].dump_altitude = 14000.0f;
  *s().bleed_air_mode = 4;
  *s().APU_running = 1;
  *s().cabin_alt_set_ft = 8000.0f;
  *s().cabin_vvi_set_fpm = 500.0f;
  *s().max_allowable_alt_ft = 40000.0f;
  *s().cabin_alt_act_ft = 0.0f;
  mnw.prd_FM = 0.1f;
  // Ten minutes at 500 ft per minute would be 5000 ft. The check below accepts 4900 to 5000, which
  // leaves room for the rate to build up from 0.
  for (int k = 0; k < 6000; ++k) {
    WORLD_flight_cabin();
    ASSERT_LE(*s().cabin_vvi_act_fpm, 500.0f + 1e-3f);
  }
  EXPECT_NEAR(*s().cabin_vvi_act_fpm, 500.0f, 1.0f);  // climbing at the rate limit
  EXPECT_NEAR(*s().cabin_alt_act_ft, 4950.0f, 50.0f);
  // Twenty minutes more. The remaining 3050 ft take about six of them at the limit, and the rest
  // lets the cabin settle without passing its target.
  for (int k = 0; k < 12000; ++k) WORLD_flight_cabin();
  EXPECT_NEAR(*s().cabin_alt_act_ft, 8000.0f, 5.0f);  // settled on the target

  // Dumping to altitude stops at the aircraft's dump_altitude. Dumping everything, or losing the
  // bleed air, lets the cabin rise to the 30000 ft outside.
  struct {
    const char* name;
    int dump_to_alt, dump_all, no_bleed;
    float target;
  } cases[] = {
      {"dump to altitude", 1, 0, 0, 14000.0f},
      {"dump all", 0, 1, 0, 30000.0f},
      {"no bleed air", 0, 0, 1, 30000.0f},
  };
  *s().cabin_vvi_set_fpm = 100000.0f;  // fast enough to settle here
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    *s().cabin_alt_act_ft = 8000.0f;
    *s().dump_to_alt = c.dump_to_alt;
    *s().dump_all = c.dump_all;
    *s().bleed_air_mode = c.no_bleed ? 0 : 4;
    // 150 s at up to 100000 ft per minute: the longest way, 22000 ft, needs about 13 s at full
    // rate, and the rest is for settling.
    for (int k = 0; k < 1500; ++k) WORLD_flight_cabin();
    EXPECT_NEAR(*s().cabin_alt_act_ft, c.target, 5.0f);
  }
}

TEST_F(WorldFlightTest, ApuSwitch) {
  // Position 0 stops the unit and 2 starts it. Position 1 keeps it as it was, so that position
  // needs a row for each earlier state.
  struct {
    int sw, before, after;
  } cases[] = {{0, 1, 0}, {1, 1, 1}, {1, 0, 0}, {2, 0, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sw);
    *s().APU_switch = c.sw;
    *s().APU_running = c.before;
    WORLD_flight_apu();
    EXPECT_EQ(*s().APU_running, c.after);
  }
}

TEST_F(WorldFlightTest, StallWarning) {
  veh[0].Vs_kts = 60.0f;
  veh[0].stall_warn_aoa = 14.0f;
  // The angle has to exceed 14 degrees and the airspeed a low floor: 15 kt is silent and 16 kt
  // warns. The speed is read from the side named by ins_emer01, so 50 kt on the other side does
  // not count.
  struct {
    int side;
    float ias0, ias1, alpha;
    int warn;
  } cases[] = {
      {0, 50.0f, 0.0f, 15.0f, 1},   {0, 50.0f, 0.0f, 13.0f, 0}, {0, 15.0f, 0.0f, 15.0f, 0},
      {0, 16.0f, 0.0f, 15.0f, 1},   {1, 50.0f, 0.0f, 15.0f, 0}, {1, 0.0f, 50.0f, 15.0f, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.side << " " << c.ias0 << " " << c.alpha);
    ins_emer01 = c.side;
    flt[0].ind_v_kts[0] = c.ias0;
    flt[0].ind_v_kts[1] = c.ias1;
    flt[0].alpha = c.alpha;
    WORLD_flight_stall_warning();
    EXPECT_EQ(flt[0].stall_warning, c.warn);
  }
}

// ---- annunciators --------------------------------------------------------------------------------

class WorldFlightAnnunciatorTest : public WorldFlightTest {
 protected:
  // A healthy twin: everything in the green, nothing lit.
  void SetUp() override {
    WorldFlightTest::SetUp();
    engines(2, WFLT_PISTON);
    veh[0].m_fuel_tot = 100.0f;
    veh[0].max_FUELP = veh[0].max_OILP = 10.0f;
    flt[0].m_fuel_total = 100.0f;
    flt[0].vacuum[0] = flt[0].vacuum[1] = 1.0f;
    flt[0].hyd_press[0] = flt[0].hyd_press[1] = 0.75f;
    s().inverter[0] = s().inverter[1] = 1;
    for (int e = 0; e < 2; ++e) {
      s().generator[e] = 1;
      engn(e).tacrad_ENGN = 200.0f;
      engn(e).gen_amp = 30.0f;
      engn(e).FUELP = engn(e).OILP = 5.0f;
      engn(e).N1 = 80.0f;
    }
  }
  static const int* code() { return FM_settings().ann_code; }
};

TEST_F(WorldFlightAnnunciatorTest, EachCodeCaseByCase) {
  WORLD_flight_annunciators();
  // Proves the starting state first; otherwise a code that is always lit would pass the cases
  // below.
  for (int c = 0; c < 19; ++c) EXPECT_EQ(code()[c], 0) << "code " << c;

  // Codes 10 to 18 hold one bit per engine or unit: 1 for the first, 2 for the second and 3 for
  // both. Codes 4 to 9 are plain on or off.
  struct {
    const char* name;
    void (*make)();
    int code, value;
  } cases[] = {
      {"vacuum", [] { flt[0].vacuum[0] = 0.4f; }, 4, 1},
      {"a generator giving nothing", [] { engn(1).gen_amp = 0.0f; }, 5, 1},
      {"low fuel", [] { flt[0].m_fuel_total = 9.0f; }, 6, 1},
      {"no fuel capacity: half", [] { veh[0].m_fuel_tot = 0.0f; }, 6, 0},
      {"hydraulics", [] { flt[0].hyd_press[1] = 0.4f; }, 7, 1},
      {"speed brakes", [] { flt[0].sbrk_rat = 0.02f; }, 8, 1},
      {"pull up", [] { *FM_settings().BB_pullup = 1; }, 9, 1},
      {"fuel pressure 1", [] { engn(1).FUELP = 1.9f; }, 10, 2},
      {"oil pressure 0", [] { engn(0).OILP = 1.9f; }, 11, 1},
      {"oil pump 1", [] { flt[0].fail_stat[423] = FLT_FAILED; }, 12, 2},
      {"both inverters off", [] { FM_settings().inverter[0] = FM_settings().inverter[1] = 0; }, 13,
       3},
      {"engine 1 slow", [] { engn(1).tacrad_ENGN = 20.0f; }, 13, 2},
      {"generator 0 off", [] { FM_settings().generator[0] = 0; }, 14, 1},
      {"generator 1 failed", [] { flt[0].fail_stat[447] = FLT_FAILED; }, 14, 2},
      {"engine 0 failed", [] { flt[0].fail_stat[374] = FLT_FAILED; }, 15, 1},
      {"fire with fuel", [] { flt[0].fail_stat[383] = FLT_FAILED; engn(1).mixt = 0.5f; }, 16, 2},
      {"fire, mixture cut", [] { flt[0].fail_stat[383] = FLT_FAILED; }, 16, 0},
      {"turboprop below 10 % N1",
       [] {
         // Both changes are needed: the same 5 % of N1 on a piston engine leaves the code dark, as
         // the next row shows.
         veh[0].engn[1].engn_type = 8;
         engn(1).N1 = 5.0f;
       },
       17, 2},
      {"piston at 5 % N1", [] { engn(1).N1 = 5.0f; }, 17, 0},
      {"reverse", [] { engn(0).prop_mode = 3; }, 18, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Run again to undo the previous case. Otherwise the failures would pile up and a later code
    // could be lit by an earlier case.
    SetUp();
    c.make();
    WORLD_flight_annunciators();
    EXPECT_EQ(code()[c.code], c.value);
  }
}

TEST_F(WorldFlightAnnunciatorTest, SingleEngineEmptySlotsLightNothing) {
  engines(1, WFLT_PISTON);
  // Readings that would light several codes on a fitted engine, put in slots beyond num_engines. A
  // loop over the slots instead of the engines would light them.
  for (int e = 1; e < 8; ++e) {
    engn(e).gen_amp = 0.0f;
    engn(e).FUELP = engn(e).OILP = 0.0f;
    engn(e).prop_mode = 3;
  }
  WORLD_flight_annunciators();
  for (int c = 0; c < 19; ++c) EXPECT_EQ(code()[c], 0) << "code " << c;
}

TEST_F(WorldFlightAnnunciatorTest, TestMasterLightsAndDisconnect) {
  // The test lights everything.
  *s().annunciator_test_timeout = mnw.totl_time + 1.0f;
  WORLD_flight_annunciators();
  // 511 is nine set bits, so the test lights the bit of each engine as well as the plain lights.
  for (int c = 0; c < 19; ++c) EXPECT_EQ(code()[c], 511) << "code " << c;
  *s().annunciator_test_timeout = 0.0f;

  // A caution lights the master caution while its light is armed; acknowledged, it stays dark
  // until the caution has been gone for its timeout, then it is armed again.
  *s().master_caution_working = 1;
  flt[0].vacuum[0] = 0.0f;
  WORLD_flight_annunciators();
  EXPECT_EQ(code()[0], 1);
  EXPECT_EQ(code()[1], 0);
  EXPECT_EQ(code()[2], 0);  // the accept light is not armed
  *s().master_caution_working = 0;  // the pilot presses it
  for (int k = 0; k < 10; ++k) {
    // The light's timeout is measured against the total time, which stands still here unless the
    // test moves it.
    mnw.totl_time += mnw.prd_FM;
    WORLD_flight_annunciators();
    // The caution is still there, so this also shows that an acknowledged light does not arm
    // itself again while its cause lasts.
    EXPECT_EQ(code()[0], 0);
    EXPECT_EQ(*s().master_caution_working, 0);
  }
  flt[0].vacuum[0] = 1.0f;
  // Three frames, 0.15 s without a caution, are enough to arm the light again. It stays dark, as
  // there is nothing to show.
  for (int k = 0; k < 3; ++k) {
    mnw.totl_time += mnw.prd_FM;
    WORLD_flight_annunciators();
  }
  EXPECT_EQ(*s().master_caution_working, 1);
  EXPECT_EQ(code()[0], 0);

  // The autopilot disconnects: code 3 and the master warning for 3 s.
  *s().master_warning_working = 1;
  nav.mode_fdir = 2;
  nav.mode_thro = nav.mode_alt_ = nav.mode_hnav = nav.mode_vnav = 9;
  nav.mode_hdng = 1;
  // A disconnect is seen as a change between two calls, so the step must first see the autopilot
  // engaged in one mode, here the heading.
  WORLD_flight_annunciators();
  EXPECT_EQ(code()[3], 0);
  nav.mode_hdng = 9;
  WORLD_flight_annunciators();
  EXPECT_EQ(code()[3], 1);
  EXPECT_EQ(code()[1], 1);
  // 2.9 s keeps the warning lit, and the further 0.2 s brings the total to 3.1 s, just past the
  // limit.
  mnw.totl_time += 2.9f;
  WORLD_flight_annunciators();
  EXPECT_EQ(code()[3], 1);
  mnw.totl_time += 0.2f;
  WORLD_flight_annunciators();
  EXPECT_EQ(code()[3], 0);

  // Annunciators from the network: left alone.
  net.getting_annuns = 1;
  // A value the step would not leave by itself: the vacuum is healthy again, so its own result
  // would be 0.
  s().ann_code[4] = 7;
  WORLD_flight_annunciators();
  EXPECT_EQ(code()[4], 7);
}

// ---- the whole step ------------------------------------------------------------------------------

TEST_F(WorldFlightTest, WholeStepWithAZeroPeriodStaysFinite) {
  engines(2, WFLT_PISTON);
  veh[0].hydraulic_sys = veh[0].hydraulic_eng = 1;
  veh[0].num_tanks = 2;
  veh[0].m_fuel_tot = 100.0f;
  veh[0].tank_rat[0] = veh[0].tank_rat[1] = 0.5f;
  veh[0].max_press_diff = 8.0f;
  flt[0].m_fuel[0] = flt[0].m_fuel[1] = 20.0f;
  flt[0].hyd_quan[0] = flt[0].hyd_quan[1] = 1.0f;
  flt[0].dob_lat = 40.0;
  flt[0].dob_lon = -75.0;
  *s().dumping_fuel = 1;
  *s().fuel_tank_xfr = 1;
  *s().tran_mode = 1;
  // Anything that divides by the period would turn infinite or NaN here, while fuel dump, transfer
  // and clocks must simply stand still.
  mnw.prd_FM = 0.0f;
  mnw.puff1 = 1;
  const fm_noting_hooks_scope_class noting;
  // Recording has to be on before the step runs, or the empty list checked below would prove
  // nothing.
  STANDIN_record(true);
  const float totl = mnw.totl_time;
  // Three times, because later frames work from what the step kept from the earlier ones, where a
  // bad value would spread.
  for (int k = 0; k < 3; ++k) WORLD_math_in_flight();
  EXPECT_EQ(mnw.totl_time, totl);
  // The flying frame's plug-in event is the simulator's frame list's, not the flight model's.
  EXPECT_TRUE(STANDIN_calls_of("AVPEventHook").empty());
  EXPECT_NEAR(env.mag_var, 12.5f, 1e-5);
  const float values[] = {flt[0].hyd_press[0], flt[0].hyd_press[1], flt[0].vacuum[0],
                          flt[0].m_fuel_total,  flt[0].xmsn_press, *s().cabin_alt_act_ft,
                          *s().cabin_vvi_act_fpm, *s().tran_alpha, msc.log_flit_time[0]};
  for (float v : values) EXPECT_TRUE(std::isfinite(v));
  // Dumping and transfer are both switched on, yet in no time nothing leaves the aircraft: 20 + 20
  // kg remain.
  EXPECT_FLOAT_EQ(flt[0].m_fuel_total, 40.0f);
}

}  // namespace
