// Radio reception on navaid sets made in code: which station each receiver takes, the ranges near
// the ground, deviations and flags, DME readings, the GPS distance, target and cross-track,
// markers, parked needles, needle wander, the glide-slope warning and the flight-management call.
//
// Stations sit on the region's centre meridian (73.5 W for the region at 40 N 75 W) where the
// local grid points true north, so bearings along it are exactly 0 or 180.
#include "flightmodel/pilot/radios.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "core/acf_struct.h"
#include "core/atmosphere_struct.h"
#include "core/con_struct.h"
#include "core/flt_struct.h"
#include "core/geo_convert.h"
#include "core/hl_types.h"
#include "core/inet_struct.h"
#include "core/mnw_struct.h"
#include "core/nav_data_struct.h"
#include "core/nav_struct.h"
#include "core/records_reset.h"
#include "core/stl_struct.h"
#include "core/util.h"
#include "flightmodel/state/fm_inline.h"
#include "flightmodel/state/fm_settings.h"
#include "platform/random.h"
#include "scenery/formats/planet.h"
#include "shell/macibm_init.h"
#include "tests/support/call_record.h"
#include "tests/support/flight/flight_harness.h"
#include "tests/support/global_guard.h"
#include "tests/support/sound_recorder.h"

namespace {

// The middle of the loaded region, 1.5 degrees east of the env.lon_wes of -75 that SetUp writes;
// the two must change together. The GPS fixture has the same relation with -120 and -118.5.
constexpr double RDT_MERIDIAN = -73.5;  // centre meridian of the test region
// Type codes used both for the stations put in the list and for the expected nav.nav_type. They do
// not map one to one: a receiver that picks up only a glide slope (6) is expected to report 4.
constexpr int RDT_VOR = 3, RDT_ILS = 4, RDT_GS = 6, RDT_DME = 12, RDT_NDB = 2;

// The member initialisers copy the global records when the fixture is constructed, which is before
// SetUp overwrites them, and TearDown copies them back. A test that changes a global not listed
// here must save and restore it itself, or later tests will inherit the change.
class RadiosTest : public ::testing::Test {
 protected:
  global_guard_class guard_;
  con_struct saved_con_ = con;
  env_struct saved_env_ = env;
  mnw_struct saved_mnw_ = mnw;
  inet_struct saved_net_ = net;
  nav_struct saved_nav_ = nav;
  std::vector<vec_nav_struct> saved_vec_nav_ = vec_nav;
  std::vector<vec_apt_struct> saved_vec_apt_ = vec_apt;
  std::vector<vec_fix_struct> saved_vec_fix_ = vec_fix;
  std::unordered_multimap<long, long> saved_hash_ = nav_hash;
  int saved_ins_emer01_ = ins_emer01;
  std::string saved_names_[STL_NAV_RADIOS];

  void SetUp() override {
    // Taken before any radio code runs, so that the names put back in TearDown are those from
    // before the test. The names are saved one by one because only they, not the whole stl record,
    // are kept.
    for (int r = 0; r < STL_NAV_RADIOS; ++r) saved_names_[r] = stl.nav_name[r];
    FM_set_hooks(FLIGHT_noting_hooks());
    MACIBM_set_constants();
    set_planet_specs(0);
    // The generator is reset before the table is filled from it, so each test starts with the same
    // random values. With the order swapped, the fill would depend on what ran earlier.
    PLAT_rand_reset();
    MACIBM_fill_random();
    clear_acf(0);
    clear_flt(0);
    env = env_struct{};
    env.lat_sou = 40.0f;
    env.lon_wes = -75.0f;
    net = inet_struct{};
    nav = nav_struct{};
    vec_nav.clear();
    vec_apt.clear();
    vec_fix.clear();
    nav_hash.clear();
    ins_emer01 = 0;
    // The frame period that lag and DME speed work with. The default 400 frames of settle() then
    // cover 400 * 0.05 = 20 s.
    mnw.prd_FM = 0.05f;
    mnw.totl_time = 100.0f;
    mnw.first_miss_cycle = 0;
    mnw.puff05 = 0;
    FM_reset_settings();
    *FM_settings().avionics = 1;
    *FM_settings().battery = 1;
    veh[0].num_engines = 1;
    flt[0].engn[0].bat_volt = 1.0f;
    // Wings level and nose level: the cosine of 0 is 1. The cosines are stored apart from the
    // angles, so they have to be set by hand.
    flt[0].cos_phi = flt[0].cos_the = 1.0f;
    RADIO_reset_state();
    STANDIN_reset();
    place(41.0, RDT_MERIDIAN, 3000.0);
  }
  // GoogleTest runs this even when an ASSERT ends the test body early, so cleanup belongs here and
  // not at the end of a test.
  void TearDown() override {
    STANDIN_reset();
    FM_set_hooks(fm_hooks_struct());
    RADIO_reset_state();
    FM_reset_settings();
    clear_acf(0);
    clear_flt(0);
    for (int r = 0; r < STL_NAV_RADIOS; ++r) stl.nav_name[r] = saved_names_[r];
    ins_emer01 = saved_ins_emer01_;
    // The hash holds positions in vec_nav, so the two must be put back together; either one alone
    // would leave frequencies leading to the wrong stations.
    nav_hash = saved_hash_;
    vec_fix = saved_vec_fix_;
    vec_apt = saved_vec_apt_;
    vec_nav = saved_vec_nav_;
    nav = saved_nav_;
    net = saved_net_;
    mnw = saved_mnw_;
    env = saved_env_;
    con = saved_con_;
  }

  // Writes the position twice, as latitude, longitude and elevation and as local x, y, z, so that
  // both forms agree. The local form belongs to the region set in env at the time of the call, so
  // a change of region needs a new call.
  static void place(double lat, double lon, double ele) {
    flt_struct& f = flt[0];
    f.dob_lat = lat;
    f.dob_lon = lon;
    f.dob_ele = ele;
    xdob_xyz_with_latlonel(&f.dob_x, &f.dob_y, &f.dob_z, lat, lon, ele);
  }
  // Appends a station and files its index under its frequency; a test that clears vec_nav must
  // clear nav_hash too, or old indices remain. The range is given in degrees and stored squared.
  // psi_true depends on the type: a course for a localizer, the bias in nautical miles for a DME,
  // and for a glide slope the angle times 100000 plus the course, so 300090 means 3.00 degrees
  // along 90.
  static int add(int type, int frq, double lat, double lon, float ele, float range_deg,
                 float psi_true, const char* id, const char* name = "") {
    vec_nav_struct n;
    n.type = type;
    n.frq = frq;
    n.lat = static_cast<float>(lat);
    n.lon = static_cast<float>(lon);
    n.ele = ele;
    n.sqr_range_deg = range_deg * range_deg;
    n.psi_true = psi_true;
    std::snprintf(n.nav_id, sizeof n.nav_id, "%s", id);
    n.nav_name = name;
    n.in_reg = 1;
    vec_nav.push_back(n);
    const long idx = static_cast<long>(vec_nav.size()) - 1;
    nav_hash.emplace(frq, idx);
    return static_cast<int>(idx);
  }
  // Enough frames for the needles' and the DME's lag to settle.
  static void settle(int frames = 400) {
    for (int i = 0; i < frames; ++i) RADIO_reception();
  }
};

// ---- which station is received --------------------------------------------------------------

TEST_F(RadiosTest, OfTwoVorsTheNearerWinsUnlessALaterOneIsLessThanPointTwoFarther) {
  // The aircraft is at 41 N; a VOR 0.5 deg north has d2 0.25, one sqrt(0.35) deg south 0.35 and
  // one sqrt(0.55) deg south 0.55.
  struct {
    const char* name;
    // Degrees north of the aircraft, negative for south. Both stations stay inside the 2 degree
    // range, so range never decides the choice.
    double first_dlat, second_dlat;
    const char* expected;
  } cases[] = {
      {"nearer first, farther by 0.1 later", 0.5, -std::sqrt(0.35), "B"},
      {"farther first, nearer later", -std::sqrt(0.35), 0.5, "B"},
      {"nearer first, farther by 0.3 later", 0.5, -std::sqrt(0.55), "A"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    vec_nav.clear();
    nav_hash.clear();
    add(RDT_VOR, 11300, 41.0 + c.first_dlat, RDT_MERIDIAN, 0.0f, 2.0f, 0.0f, "A", "Alpha");
    add(RDT_VOR, 11300, 41.0 + c.second_dlat, RDT_MERIDIAN, 0.0f, 2.0f, 0.0f, "B", "Bravo");
    nav.Nfreq[0] = 11300;
    RADIO_reception();
    EXPECT_EQ(nav.nav_type[0], RDT_VOR);
    // The margin is on squared distances. In the first case B is farther by 0.35 - 0.25 = 0.10,
    // below 0.2, so the later station replaces A; in the last it is farther by 0.55 - 0.25 = 0.30
    // and A stays.
    EXPECT_STREQ(nav.nav_id[0], c.expected);
  }
}

TEST_F(RadiosTest, OfTwoLocalizersOnOneRunwayTheOneAlongTheHeadingIsTaken) {
  // Localizer "W" on the west end faces 270, "E" on the east end faces 90.
  struct {
    const char* name;
    bool west_first;
    // In the last two cases the heading of 350 is 100 degrees from the west course of 250 and also
    // 100 degrees from the east course of 90. Neither is within 90, so only the order in the list
    // decides.
    float west_course, heading;
    const char* expected;
  } cases[] = {
      {"west listed first, heading east", true, 270.0f, 90.0f, "E"},
      {"east listed first, heading east", false, 270.0f, 90.0f, "E"},
      {"west listed first, heading west", true, 270.0f, 270.0f, "W"},
      {"east listed first, heading west", false, 270.0f, 270.0f, "W"},
      {"neither within 90 deg: the first found stays", false, 250.0f, 350.0f, "E"},
      {"neither within 90 deg, the other first", true, 250.0f, 350.0f, "W"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    vec_nav.clear();
    nav_hash.clear();
    const auto west = [&] {
      add(RDT_ILS, 10950, 41.0, RDT_MERIDIAN - 0.02, 0.0f, 0.3f, c.west_course, "W");
    };
    const auto east = [] { add(RDT_ILS, 10950, 41.0, RDT_MERIDIAN + 0.02, 0.0f, 0.3f, 90.0f, "E"); };
    if (c.west_first) {
      west();
      east();
    } else {
      east();
      west();
    }
    // West of both antennas and low, so position favours neither course; the heading set next is
    // what tells them apart.
    place(41.0, RDT_MERIDIAN - 0.1, 600.0);
    flt[0].psi = c.heading;
    nav.Nfreq[1] = 10950;
    RADIO_reception();
    EXPECT_EQ(nav.nav_type[1], RDT_ILS);
    EXPECT_STREQ(nav.nav_id[1], c.expected);
    const float course = c.expected[0] == 'E' ? 90.0f : c.west_course;
    EXPECT_NEAR(nav.sel_crs_true[1][0], course, 0.05f);
    // The magnetic course is compared with the same number as the true one, so this check relies
    // on the cleared aircraft state having no variation.
    EXPECT_NEAR(nav.sel_crs_mag[1][1], course, 0.05f);
  }
}

TEST_F(RadiosTest, NearTheGroundAnIlsReachesAQuarterOfItsRangeAndAVorATwentieth) {
  struct {
    const char* name;
    int type;
    // Height is metres above the station, which stands at 100 m, and dlat is degrees south of it.
    // With a range of 1 degree the limits near the ground are 0.25 for an ILS and 0.05 for a VOR,
    // and the cases sit just either side: 0.24 and 0.26, 0.049 and 0.051.
    float height, dlat;
    bool received;
  } cases[] = {
      {"ILS on the ground inside a quarter", RDT_ILS, 0.0f, 0.24f, true},
      {"ILS on the ground beyond a quarter", RDT_ILS, 0.0f, 0.26f, false},
      {"ILS 500 m above, inside the full range", RDT_ILS, 500.0f, 0.99f, true},
      {"ILS 500 m above, beyond the full range", RDT_ILS, 500.0f, 1.01f, false},
      {"VOR on the ground inside a twentieth", RDT_VOR, 0.0f, 0.049f, true},
      {"VOR on the ground beyond a twentieth", RDT_VOR, 0.0f, 0.051f, false},
      {"VOR 2000 m above, inside the full range", RDT_VOR, 2000.0f, 0.99f, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    vec_nav.clear();
    nav_hash.clear();
    add(c.type, 11100, 41.0, RDT_MERIDIAN, 100.0f, 1.0f, 0.0f, "X");
    place(41.0 - c.dlat, RDT_MERIDIAN, 100.0 + c.height);
    nav.Nfreq[0] = 11100;
    RADIO_reception();
    EXPECT_EQ(nav.nav_type[0], c.received ? c.type : 0);
  }
}

TEST_F(RadiosTest, AGlideSlopeIsReceivedOnlyFromInFrontOfItsAntenna) {
  // Coded 3.00 deg along course 0: the approach comes from the south.
  add(RDT_GS, 10950, 41.0, RDT_MERIDIAN, 0.0f, 0.3f, 300000.0f, "G");
  nav.Nfreq[0] = 10950;
  place(40.95, RDT_MERIDIAN, 300.0);
  RADIO_reception();
  // No localizer is in the list, so the glide slope alone makes the receiver report an ILS. Its
  // code 300000 splits into 300000 / 100000 = 3.0 degrees of slope and a remainder of 0 for the
  // course.
  EXPECT_EQ(nav.nav_type[0], RDT_ILS);
  EXPECT_FLOAT_EQ(nav.slope[0], 3.0f);
  EXPECT_FLOAT_EQ(nav.h_gls[0], 0.0f);

  place(41.05, RDT_MERIDIAN, 300.0);  // past it
  RADIO_reception();
  EXPECT_EQ(nav.nav_type[0], 0);
}

TEST_F(RadiosTest, AFailedReceiverKeepsTheClearedValues) {
  add(RDT_VOR, 11300, 41.2, RDT_MERIDIAN, 0.0f, 2.0f, 0.0f, "V");
  add(RDT_DME, 11300, 41.2, RDT_MERIDIAN, 0.0f, 2.0f, 0.3f, "V");
  add(RDT_NDB, 350, 41.2, RDT_MERIDIAN, 0.0f, 2.0f, 0.0f, "N");
  vec_fix.push_back({42.0f, -73.5f, "FIX"});
  // Receiver 4 is the GPS and takes its target from these two fields instead of a frequency. Kind
  // 11 selects from vec_fix, here its first entry.
  nav.gps_type = 11;
  nav.gps_use_index = 0;
  struct {
    int item, receiver;
  } cases[] = {{17, 0}, {18, 1}, {19, 2}, {20, 3}, {21, 4}, {22, 5}};
  // Each receiver is first shown to work and is then failed, so the zeros afterwards come from the
  // failure and not from a station that was never received. The failure is cleared at the end of
  // each pass so that one item at a time is failed.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.item);
    flt[0].fail_stat[c.item] = 0;
    nav.Nfreq[c.receiver] = c.receiver == 2 || c.receiver == 3 ? 350 : 11300;
    RADIO_reception();
    ASSERT_NE(nav.nav_type[c.receiver], 0);
    flt[0].fail_stat[c.item] = FLT_FAILED;
    RADIO_reception();
    EXPECT_EQ(nav.nav_type[c.receiver], 0);
    EXPECT_EQ(nav.ntf[c.receiver][0], 0);
    EXPECT_EQ(nav.ntf[c.receiver][1], 0);
    EXPECT_EQ(nav.has_dme[c.receiver], 0);
    EXPECT_EQ(nav.dme_offset[c.receiver], 0.0f);
    flt[0].fail_stat[c.item] = 0;
  }
}

// ---- deviations -------------------------------------------------------------------------------

TEST_F(RadiosTest, CourseDeviationsSettleToTheirDotsAndFlags) {
  struct {
    const char* name;
    int type;
    double acf_lat;
    float obs, psi_true;
    // A VOR dot is 2 degrees and a localizer dot 1.2 degrees, so 1.5 / 1.2 = 1.25 dots. The needle
    // stops at 2.5: 30 degrees off a VOR course would be 15 dots and is held there. The sign is
    // bearing minus course: 0 - 2 gives -1 dot.
    float hdots;
    int ntf;
  } cases[] = {
      // South of the station the bearing is 0.
      {"VOR, bearing 2 deg less than the course", RDT_VOR, 40.8, 2.0f, 0.0f, -1.0f, 1},
      {"VOR, bearing 2 deg more than the course", RDT_VOR, 40.8, -2.0f, 0.0f, 1.0f, 1},
      {"VOR, 30 deg off: held at full scale", RDT_VOR, 40.8, 30.0f, 0.0f, -2.5f, 1},
      // North of it the bearing is 180: from the station, deviation reversed.
      {"VOR, from the station", RDT_VOR, 41.2, 2.0f, 0.0f, 1.0f, 2},
      {"VOR, from the station the other side", RDT_VOR, 41.2, -2.0f, 0.0f, -1.0f, 2},
      {"localizer 1.5 deg off", RDT_ILS, 40.8, 0.0f, 358.5f, 1.25f, 1},
      {"localizer 10 deg off: held at full scale", RDT_ILS, 40.8, 0.0f, 10.0f, -2.5f, 1},
      {"localizer behind: to flag, reversed", RDT_ILS, 41.2, 0.0f, 1.5f, 1.25f, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    vec_nav.clear();
    nav_hash.clear();
    RADIO_reset_state();
    // Starts the needle from the centre in each case, so that the settled value owes nothing to
    // the deflection of the case before.
    nav.hdef_dots[0][0] = nav.hdef_dots[0][1] = 0.0f;
    add(c.type, 11100, 41.0, RDT_MERIDIAN, 0.0f, 2.0f, c.psi_true, "X");
    place(c.acf_lat, RDT_MERIDIAN, 3000.0);
    // For a localizer the aircraft heads along the course, since heading takes part in choosing a
    // localizer; for a VOR it simply points north.
    flt[0].psi = c.type == RDT_ILS ? c.psi_true : 0.0f;
    nav.Nfreq[0] = 11100;
    nav.OBS_mag[0][0] = nav.OBS_mag[0][1] = c.obs;
    settle();
    EXPECT_NEAR(nav.hdef_dots[0][0], c.hdots, 0.01f);
    EXPECT_NEAR(nav.hdef_dots[0][1], c.hdots, 0.01f);
    EXPECT_EQ(nav.ntf[0][0], c.ntf);
    EXPECT_EQ(nav.ntf[0][1], c.ntf);
  }
}

TEST_F(RadiosTest, GlideSlopeDeviationInDotsWithItsFailure) {
  // A 3.00 deg glide slope along course 90 and its localizer; the aircraft west of both.
  add(RDT_GS, 10950, 41.0, RDT_MERIDIAN, 0.0f, 0.3f, 300090.0f, "G");
  add(RDT_ILS, 10950, 41.0, RDT_MERIDIAN + 0.03, 0.0f, 0.3f, 90.0f, "L");
  nav.Nfreq[0] = 10950;
  flt[0].psi = 90.0f;
  place(41.0, RDT_MERIDIAN - 0.02, 100.0);
  RADIO_reception();
  ASSERT_EQ(nav.nav_type[0], RDT_ILS);
  // The first reception has filled in the antenna's local position, which this line needs. The
  // horizontal distance does not change with height, so it serves for each case below although the
  // aircraft moves up and down.
  const float horiz = pythag(nav.X_gls[0] - static_cast<float>(flt[0].dob_x),
                             nav.Z_gls[0] - static_cast<float>(flt[0].dob_z));
  struct {
    const char* name;
    float below_deg;
    bool failed;
    float vdots;
  } cases[] = {
      {"0.35 deg below", 0.35f, false, -1.25f},
      {"0.35 deg above", -0.35f, false, 1.25f},
      {"2 deg below: held at full scale", 2.0f, false, -2.5f},
      {"glide slope failed", 0.35f, true, 0.0f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    flt[0].fail_stat[24] = c.failed ? FLT_FAILED : 0;
    // Height of a point seen from the antenna at 3 degrees less below_deg. One dot is 0.28
    // degrees, so 0.35 below gives 0.35 / 0.28 = 1.25 dots, negative when low, while 2 degrees
    // would be about 7 dots and is held at 2.5. The antenna stands at elevation 0, so no offset is
    // added.
    const double ele = horiz * std::tan((3.0 - c.below_deg) * M_PI / 180.0);
    place(41.0, RDT_MERIDIAN - 0.02, ele);
    settle();
    EXPECT_NEAR(nav.vdef_dots[0][0], c.vdots, 0.02f);
    EXPECT_NEAR(nav.vdef_dots[0][1], c.vdots, 0.02f);
  }
}

TEST_F(RadiosTest, DotsDecayWithoutPowerOrStation) {
  add(RDT_VOR, 11300, 41.2, RDT_MERIDIAN, 0.0f, 2.0f, 0.0f, "V");
  nav.Nfreq[0] = 11300;
  nav.OBS_mag[0][0] = nav.OBS_mag[0][1] = 4.0f;
  settle();
  // Bearing 0 against a course of 4 is 4 / 2 = 2 dots. The needle has to be deflected before each
  // loss, power first and station second, otherwise a reading of 0 later would prove nothing.
  ASSERT_NEAR(nav.hdef_dots[0][0], -2.0f, 0.01f);
  *FM_settings().avionics = 0;
  settle();
  EXPECT_NEAR(nav.hdef_dots[0][0], 0.0f, 0.01f);
  EXPECT_NEAR(nav.hdef_dots[0][1], 0.0f, 0.01f);

  *FM_settings().avionics = 1;
  settle();
  ASSERT_NEAR(nav.hdef_dots[0][1], -2.0f, 0.01f);
  nav.Nfreq[0] = 11500;  // nothing there
  settle();
  EXPECT_NEAR(nav.hdef_dots[0][1], 0.0f, 0.01f);
  EXPECT_FLOAT_EQ(nav.rel_crs[0], 90.0f);
}

// ---- DME --------------------------------------------------------------------------------------

TEST_F(RadiosTest, DmeDistanceLessItsBiasSpeedAndTime) {
  // Arc length over the planet's radius gives radians, then degrees of latitude. Taking both from
  // con keeps the station at 10 nm whatever constants the program uses, and 10 less the bias of
  // 0.2 gives the expected 9.8.
  const double ten_nm_deg = 10.0 * con.nmtomtrs / con.planet_rad * 180.0 / M_PI;
  add(RDT_DME, 11300, 41.0 + ten_nm_deg, RDT_MERIDIAN, 0.0f, 10.0f, 0.2f, "D");
  nav.Nfreq[5] = 11300;
  place(41.0, RDT_MERIDIAN, 0.0);
  settle();
  EXPECT_EQ(nav.nav_type[5], RDT_DME);
  EXPECT_NEAR(nav.dme_dist_nm[5], 9.8f, 0.01f);
  // Standing still: the speed has settled to 0, and the time is taken with 1 kt.
  EXPECT_LT(nav.dme_speed[5], 0.01f);
  // Minutes to the station at 1 kt: 9.8 / 1 * 60 = 588. The floor of 1 kt keeps the division
  // finite when the aircraft stands still.
  EXPECT_NEAR(nav.dme_time[5], nav.dme_dist_nm[5] * 60.0f, 0.5f);

  // A frame that moves 0.01 nm in 0.05 s gives a speed; a frame without time keeps it.
  place(41.0 + 1.0 / 60.0, RDT_MERIDIAN, 0.0);
  RADIO_reception();
  const float speed = nav.dme_speed[5];
  const float dist = nav.dme_dist_nm[5];
  EXPECT_GT(speed, 100.0f);
  // With no time passed, a speed cannot be formed from distance over time. The earlier speed must
  // be kept, and the time to the station is still worked out from it.
  mnw.prd_FM = 0.0f;
  RADIO_reception();
  EXPECT_EQ(nav.dme_speed[5], speed);
  EXPECT_EQ(nav.dme_dist_nm[5], dist);
  EXPECT_TRUE(std::isfinite(nav.dme_time[5]));
  EXPECT_NEAR(nav.dme_time[5], dist / speed * 60.0f, 0.01f);
}

TEST_F(RadiosTest, DmeOverheadAtItsBiasReadsZero) {
  add(RDT_DME, 11300, 41.0, RDT_MERIDIAN, 0.0f, 10.0f, 0.5f, "D");
  nav.Nfreq[0] = 11300;
  // Straight above the station the slant distance is the height, 0.5 nm, and the bias of 0.5 takes
  // all of it. Rounding could leave a tiny negative number, so the test also requires a reading of
  // at least 0.
  place(41.0, RDT_MERIDIAN, 0.5 * con.nmtomtrs);
  settle();
  EXPECT_EQ(nav.has_dme[0], 1);
  EXPECT_NEAR(nav.dme_dist_nm[0], 0.0f, 0.001f);
  EXPECT_GE(nav.dme_dist_nm[0], 0.0f);
}

// ---- GPS --------------------------------------------------------------------------------------

class RadiosGpsTest : public RadiosTest {
 protected:
  // The base SetUp writes env, so it has to run first. It has also placed the aircraft in the old
  // region, which is why each GPS test calls place() again before its first reception.
  void SetUp() override {
    RadiosTest::SetUp();
    env.lat_sou = 33.0f;
    env.lon_wes = -120.0f;  // centre meridian 118.5 W
  }
};

TEST_F(RadiosGpsTest, GreatCircleDistanceToAFarFix) {
  // Degrees and minutes turned into decimal degrees. The fix lies some 45 degrees of longitude
  // east of the aircraft, far outside the loaded region, so the distance has to come from the
  // great circle.
  vec_fix.push_back({40.0f + 38.0f / 60.0f, -(73.0f + 47.0f / 60.0f), "FAR"});
  nav.gps_type = 11;
  nav.gps_use_index = 0;
  place(33.0 + 57.0 / 60.0, -(118.0 + 24.0 / 60.0), 0.0);
  RADIO_reception();
  EXPECT_NEAR(nav.dme_dist_nm[4], 2143.7f, 0.5f);
  EXPECT_EQ(nav.nav_type[4], 21);
  EXPECT_EQ(nav.has_dme[4], 1);
  EXPECT_EQ(nav.ntf[4][0], 1);
  // Eastward, a little north.
  EXPECT_GT(nav.act_crs_mag[4], 45.0f);
  EXPECT_LT(nav.act_crs_mag[4], 90.0f);
}

TEST_F(RadiosGpsTest, ATargetThatDoesNotExistIsLatitudeZeroLongitudeZero) {
  vec_fix.push_back({0.0f, 0.0f, "NULL"});
  place(34.0, -118.5, 1000.0);
  nav.gps_type = 11;
  nav.gps_use_index = 0;
  RADIO_reception();
  // The expected values come from a real fix at 0, 0 run through the same code, so the bad targets
  // below can be compared for exact equality. The distance check makes sure this baseline is not
  // just a cleared reading.
  const float x0 = nav.X_nav[4], z0 = nav.Z_nav[4], d0 = nav.dme_dist_nm[4];
  ASSERT_GT(d0, 5000.0f);

  // From here on real entries exist close to the aircraft. If a bad index were clamped to a valid
  // one instead of refused, the reading would be a short distance and not the baseline. Airport 0
  // stays without runways for its own case.
  vec_apt.resize(2);
  vec_apt[1].rwy.push_back(vec_rwy_struct{});
  vec_apt[1].rwy[0].lat = 34.0f;
  vec_apt[1].rwy[0].lon = -118.0f;
  add(RDT_VOR, 11300, 34.5, -118.5, 0.0f, 1.0f, 0.0f, "V");
  struct {
    const char* name;
    int type, index, fms_index;
  } cases[] = {
      {"fix index beyond the list", 11, 1, 0},
      {"airport index -1", 1, -1, 0},
      {"airport without runways", 1, 0, 0},
      {"airport index beyond the list", 1, 2, 0},
      {"VOR index beyond the list", 3, 1, 0},
      {"NDB index -5", 2, -5, 0},
      {"flight-plan entry beyond the plan", 13, 0, 100},
      {"flight-plan entry -1", 13, 0, -1},
      {"unknown target kind", 7, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    nav.gps_type = c.type;
    nav.gps_use_index = c.index;
    nav.fms_next_index = c.fms_index;
    nav.fms_disp_index = 0;  // the shown entry (0, 0) is not the target
    RADIO_reception();
    EXPECT_EQ(nav.X_nav[4], x0);
    EXPECT_EQ(nav.Z_nav[4], z0);
    EXPECT_EQ(nav.dme_dist_nm[4], d0);
  }
  // The airport with a runway is found.
  nav.gps_type = 1;
  nav.gps_use_index = 1;
  RADIO_reception();
  // Half a degree of longitude at 34 N: 0.5 * 60 * cos(34) is about 24.9 nm.
  EXPECT_NEAR(nav.dme_dist_nm[4], 0.5f * 60.0f * std::cos(34.0f * M_PI / 180.0f), 0.2f);
}

TEST_F(RadiosGpsTest, CrossTrackIsOneDotAtAQuarterMileOffTheLeg) {
  vec_fix.push_back({36.0f, -118.5f, "NORTH"});
  nav.gps_type = 11;
  nav.gps_use_index = 0;
  place(34.0, -118.5, 1000.0);
  mnw.first_miss_cycle = 1;
  RADIO_reception();
  // Cleared once the leg has begun at this point. If it stayed set, each reception would start a
  // new leg from the displaced aircraft and the cross-track would read 0.
  mnw.first_miss_cycle = 0;
  EXPECT_NEAR(nav.OBS_mag[4][0], 0.0f, 0.01f);
  struct {
    const char* name;
    double east_m;
    float dots;
  } cases[] = {
      {"0.25 nm west: left of a northbound leg", -0.25 * con.nmtomtrs, 1.0f},
      {"0.25 nm east", 0.25 * con.nmtomtrs, -1.0f},
      {"on the leg", 0.0, 0.0f},
      {"1 nm west: held at full scale", -1.0 * con.nmtomtrs, 2.5f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Only the local x moves; x is 0 on the centre meridian, along which the leg runs, so it
    // equals the cross-track in metres. At 0.25 nm a dot, 1 nm would be 4 dots and is held at 2.5.
    // A single reception is enough, as no lag shows in this reading.
    flt[0].dob_x = c.east_m;
    RADIO_reception();
    EXPECT_NEAR(nav.hdef_dots[4][0], c.dots, 0.01f);
  }
}

TEST_F(RadiosGpsTest, ANewLegStartsOnANewTargetRegionOrFlight) {
  vec_fix.push_back({36.0f, -118.5f, "NORTH"});
  vec_fix.push_back({34.0f, -116.0f, "EAST"});
  nav.gps_type = 11;
  nav.gps_use_index = 0;
  place(34.0, -118.5, 1000.0);
  RADIO_reception();  // the first frame after the reset starts a leg
  place(34.0, -118.4, 1000.0);
  RADIO_reception();
  // The aircraft has moved with nothing else changed, so the course to the target has turned while
  // the leg's course stays as it was when the leg began.
  EXPECT_GT(std::fabs(nav.OBS_mag[4][0] - nav.act_crs_mag[4]), 0.01f);

  // Each leg starts at a place of its own, so its course differs from the one before.
  double start_lat = 34.0;
  // Receives once before the change to note the course being kept, then applies the change, moves
  // and receives again. A new leg shows as a selected course that differs from the kept one and
  // equals the course to the target from the new place.
  const auto starts_leg = [&](const char* name, auto change) {
    SCOPED_TRACE(name);
    place(34.0, -118.6, 1000.0);
    RADIO_reception();
    const float kept = nav.OBS_mag[4][0];
    change();
    start_lat += 0.05;
    place(start_lat, -118.45, 1000.0);
    RADIO_reception();
    EXPECT_NE(nav.OBS_mag[4][0], kept);
    EXPECT_NEAR(nav.OBS_mag[4][0], nav.act_crs_mag[4], 0.001f);
    EXPECT_EQ(nav.sel_crs_mag[4][0], nav.OBS_mag[4][0]);
    // And it is kept on the next frame.
    const float started = nav.OBS_mag[4][0];
    place(34.0, -118.55, 1000.0);
    // The last case leaves this flag set; without clearing it the next reception would begin
    // another leg and the check that the course is kept would fail.
    mnw.first_miss_cycle = 0;
    RADIO_reception();
    EXPECT_EQ(nav.OBS_mag[4][0], started);
    EXPECT_GT(std::fabs(nav.OBS_mag[4][0] - nav.act_crs_mag[4]), 0.01f);
  };
  starts_leg("new target", [] { nav.gps_use_index = 1; });
  starts_leg("new target kind", [] {
    // The VOR stands where the fix EAST is, so the target's position does not change. Only its
    // kind and index do, and that alone must start a new leg.
    add(RDT_VOR, 11300, 34.0, -116.0, 0.0f, 1.0f, 0.0f, "V");
    nav.gps_type = 3;
    nav.gps_use_index = 0;
  });
  starts_leg("new region", [] { env.lat_sou = 32.0f; });
  starts_leg("first frame of a flight", [] { mnw.first_miss_cycle = 1; });
}

// ---- markers, parked needles, wander ------------------------------------------------------------

TEST_F(RadiosTest, MarkersLightOverTheirBoxesOnlyInTheAir) {
  struct {
    const char* name;
    int type;
    // Offsets in degrees from the aircraft. The zones are boxes, not circles: the outer marker
    // lights at 0.007 on both axes, which is 0.0099 along the diagonal, yet not at 0.009 on one
    // axis.
    double dlat, dlon;
    int on_ground, in_reg;
    int om, mm, im;
  } cases[] = {
      {"outer inside", 7, 0.007, -0.007, 0, 1, 1, 0, 0},
      {"outer outside", 7, 0.009, 0.0, 0, 1, 0, 0, 0},
      {"middle inside", 8, 0.0035, 0.0035, 0, 1, 0, 1, 0},
      {"middle outside", 8, 0.0, 0.0045, 0, 1, 0, 0, 0},
      {"inner inside", 9, -0.0015, 0.0015, 0, 1, 0, 0, 1},
      {"inner outside", 9, 0.0025, 0.0, 0, 1, 0, 0, 0},
      {"inner, a wheel on the ground", 9, 0.0, 0.0, 1, 1, 0, 0, 0},
      {"inner outside the loaded region", 9, 0.0, 0.0, 0, 0, 0, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    vec_nav.clear();
    nav_hash.clear();
    add(c.type, 0, 41.0 + c.dlat, RDT_MERIDIAN + c.dlon, 0.0f, 0.1f, 0.0f, "M");
    // add() marks each station as inside the loaded region, so the value is overwritten here for
    // the case that needs it outside.
    vec_nav.back().in_reg = static_cast<uint8_t>(c.in_reg);
    flt[0].onground_any = c.on_ground;
    RADIO_reception();
    EXPECT_EQ(nav.ovr_OM, c.om);
    EXPECT_EQ(nav.ovr_MM, c.mm);
    EXPECT_EQ(nav.ovr_IM, c.im);
  }
}

TEST_F(RadiosTest, NeedlesParkWithNothingReceivedAndByTheAdfFunction) {
  add(RDT_NDB, 350, 41.2, RDT_MERIDIAN, 0.0f, 2.0f, 0.0f, "N");
  nav.Nfreq[2] = nav.Nfreq[3] = 350;
  flt[0].psi = 0.0f;
  struct {
    int power;
    float rel;
  } cases[] = {{2, 0.0f}, {1, 90.0f}, {4, 90.0f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.power);
    // Only the first ADF's function is changed; 2 lets the needle point and 1 and 4 park it at 90.
    // The station is still received when parked, and the second ADF, tuned to the same beacon,
    // shows that parking one needle leaves the other alone.
    nav.nav_power[2] = c.power;
    RADIO_reception();
    EXPECT_EQ(nav.nav_type[2], RDT_NDB);
    EXPECT_NEAR(nav.rel_crs[2], c.rel, 0.01f);
    EXPECT_NEAR(nav.rel_crs[3], 0.0f, 0.01f);  // the other ADF points at the station
  }
  EXPECT_FLOAT_EQ(nav.rel_crs[0], 90.0f);
  EXPECT_FLOAT_EQ(nav.rel_crs[1], 90.0f);
}

TEST_F(RadiosTest, NeedleWanderOnlyNearTheEdgeOfRangeBoundedAndRepeatable) {
  // An NDB 0.9 deg north, 3000 m below: d2 0.81 against the full range.
  add(RDT_NDB, 350, 41.9, RDT_MERIDIAN, 0.0f, 1.0f, 0.0f, "N");
  nav.Nfreq[2] = 350;
  // Changes the station's range instead of moving the aircraft, so the true bearing stays the same
  // and a difference between two calls can only be wander. It also sets the clock that the wander
  // follows.
  const auto bearing_at = [](float range_deg, float t) {
    vec_nav[0].sqr_range_deg = range_deg * range_deg;
    mnw.totl_time = t;
    RADIO_reception();
    return nav.act_crs_mag[2];
  };
  const float times[] = {0.5f, 17.25f, 1234.5f, 250000.0f, 250000.75f, 1.0e9f, -88.3f};
  for (const float t : times) {
    SCOPED_TRACE(t);
    const float exact = bearing_at(10.0f, t);
    // d2 / r2 = 0.81 / 0.9604 = 0.84: inside 85 % no wander.
    EXPECT_EQ(bearing_at(0.98f, t), exact);
    // d2 / r2 = 0.81 / 0.8464 = 0.957: wander up to 0.71 of 180 deg either side.
    const float wander = fltwrap(bearing_at(0.92f, t) - exact, -180.0f, 180.0f);
    // How far the signal is past 85 % of the squared range: (0.957 - 0.85) / 0.15 = 0.71, which
    // allows about 128 degrees to either side. The difference is wrapped first, so a bearing that
    // crosses north does not look like a turn of nearly 360.
    const float sig = (0.81f / 0.8464f - 0.85f) / 0.15f;
    EXPECT_LE(std::fabs(wander), 180.0f * sig + 0.01f);
    // The same on another run.
    RADIO_reset_state();
    // Exact equality after a reset: the wander must follow from the clock and not from earlier
    // frames.
    EXPECT_EQ(fltwrap(bearing_at(0.92f, t) - exact, -180.0f, 180.0f), wander);
  }
  // It does wander.
  const float exact = bearing_at(10.0f, 40.0f);
  float largest = 0.0f;
  // A single moment may happen to have almost no wander, so the largest of 20 samples half a
  // second apart is tested.
  for (int i = 0; i < 20; ++i)
    largest = std::max(largest, std::fabs(fltwrap(bearing_at(0.92f, 40.0f + i * 0.5f) - exact,
                                                  -180.0f, 180.0f)));
  EXPECT_GT(largest, 1.0f);
  // A clock that is not a number gives no wander.
  EXPECT_EQ(bearing_at(0.92f, std::nanf("")), exact);
  EXPECT_EQ(bearing_at(0.92f, INFINITY), exact);
}

// ---- glide-slope warning and the flight-management call --------------------------------------------

class RadiosWarningTest : public RadiosTest {
 protected:
  float horiz_ = 0.0f;
  // The reception at the end is needed before horiz_ can be worked out, because it fills in the
  // antenna position. Heading, descent rate and position are set beforehand for an aircraft flying
  // down the approach.
  void SetUp() override {
    RadiosTest::SetUp();
    // An ILS to the north: glide slope at 41.0, localizer at its far end.
    add(RDT_GS, 10950, 41.0, RDT_MERIDIAN, 0.0f, 0.3f, 300000.0f, "G");
    add(RDT_ILS, 10950, 41.03, RDT_MERIDIAN, 0.0f, 0.3f, 0.0f, "L");
    nav.Nfreq[0] = 10950;
    veh[0].warn1_EQ = 1;
    *FM_settings().warn_bb = 1;
    flt[0].psi = 0.0f;
    flt[0].ind_psi_mag[0] = 0.0f;
    flt[0].ind_vvi_fpm[0] = -500.0f;
    place(40.98, RDT_MERIDIAN, 100.0);
    RADIO_reception();
    horiz_ = pythag(nav.X_gls[0] - static_cast<float>(flt[0].dob_x),
                    nav.Z_gls[0] - static_cast<float>(flt[0].dob_z));
  }
  // Moves the aircraft only in height, at the same place as in SetUp, so that horiz_ stays valid.
  // For deg = 1.5 the height is horiz_ * tan(1.5 degrees), half the glide angle.
  void below_by(float deg) {
    place(40.98, RDT_MERIDIAN, horiz_ * std::tan((3.0f - deg) * static_cast<float>(M_PI) / 180.0f));
  }
};

TEST_F(RadiosWarningTest, SoundsOnTheTwoSecondTickWhileCapturedLowAndNotOtherwise) {
  struct {
    const char* name;
    float below, agl_ft, vvi;
    int puff05, warn_bb, hsi;
    bool sounds;
  } cases[] = {
      {"captured, 1.5 deg low at 300 ft", 1.5f, 300.0f, -500.0f, 1, 1, 0, true},
      {"not on the tick", 1.5f, 300.0f, -500.0f, 0, 1, 0, false},
      {"only 0.5 deg low", 0.5f, 300.0f, -500.0f, 1, 1, 0, false},
      {"below 50 ft", 1.5f, 40.0f, -500.0f, 1, 1, 0, false},
      {"above 1000 ft", 1.5f, 1100.0f, -500.0f, 1, 1, 0, false},
      {"never captured: not descending", 1.5f, 300.0f, -50.0f, 1, 1, 0, false},
      {"warnings off", 1.5f, 300.0f, -500.0f, 1, 0, 0, false},
      {"HSI selector 7 reads NAV1", 1.5f, 300.0f, -500.0f, 1, 1, 7, true},
      {"HSI on NAV2, nothing tuned", 1.5f, 300.0f, -500.0f, 1, 1, 1, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RADIO_reset_state();
    below_by(c.below);
    // Height above ground is set apart from the aircraft's elevation, so each case can choose it
    // without changing the angle below the glide slope.
    flt[0].y_agl_mtr = c.agl_ft / con.mtrstoft;
    flt[0].ind_vvi_fpm[0] = c.vvi;
    *FM_settings().warn_bb = c.warn_bb;
    nav.HSIsel[0] = nav.HSIsel[1] = c.hsi;
    // Two receptions are needed: the first captures the glide slope with the tick off, so it
    // cannot sound, and the second is the one recorded. Resetting the state at the top of the loop
    // stops a capture from carrying over into the case that must never capture.
    mnw.puff05 = 0;
    RADIO_reception();  // capture
    mnw.puff05 = c.puff05;
    STANDIN_record(true);
    RADIO_reception();
    const auto sounds = STANDIN_calls_of("SOUND_set");
    STANDIN_record(false);
    if (c.sounds) {
      ASSERT_EQ(sounds.size(), 1u);
      EXPECT_EQ(sounds[0].args, (std::vector<double>{49.0, 1.0, 1.0}));
    } else {
      EXPECT_TRUE(sounds.empty());
    }
  }
}

TEST_F(RadiosWarningTest, CaptureIsReleasedByClimbingOrTurningAway) {
  below_by(1.5f);
  flt[0].y_agl_mtr = 100.0f;
  RADIO_reception();  // captured
  struct {
    const char* name;
    float vvi, gyro;
  } cases[] = {{"climbing at 1100 ft/min", 1100.0f, 0.0f}, {"heading 50 deg off", 0.0f, 50.0f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    flt[0].ind_vvi_fpm[0] = c.vvi;
    flt[0].ind_psi_mag[0] = c.gyro;
    RADIO_reception();  // released
    // Neither climbing nor descending, and back on the heading. The aircraft is still low and the
    // tick is on, so silence must come from the release, not from a new capture or from the
    // condition that caused the release.
    flt[0].ind_vvi_fpm[0] = 0.0f;  // not descending: no new capture
    flt[0].ind_psi_mag[0] = 0.0f;
    mnw.puff05 = 1;
    STANDIN_record(true);
    RADIO_reception();
    EXPECT_TRUE(STANDIN_calls_of("SOUND_set").empty());
    STANDIN_record(false);
    mnw.puff05 = 0;
    // Descending again captures the glide slope once more, so the next case also starts from a
    // captured state; the tick is turned off first.
    flt[0].ind_vvi_fpm[0] = -500.0f;
    RADIO_reception();  // captured again
  }
}

TEST_F(RadiosTest, FlightManagementUpdatedEachFrameOnlyWhenFitted) {
  for (const int fitted : {0, 1}) {
    SCOPED_TRACE(fitted);
    veh[0].has_FMS = fitted;
    STANDIN_record(true);
    for (int i = 0; i < 3; ++i) RADIO_reception();
    const auto calls = STANDIN_calls_of("update_FMS");
    STANDIN_record(false);
    ASSERT_EQ(calls.size(), fitted ? 3u : 0u);
    // Three frames must give three calls, each with the single argument 0, and none when nothing
    // is fitted.
    for (const auto& call : calls) EXPECT_EQ(call.args, std::vector<double>{0.0});
  }
}

}  // namespace
