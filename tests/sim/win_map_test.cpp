// The map windows' arithmetic and the instructor station's messages: the layout, the speed
// limit, the slot labels, the profile's runway and height lines, the path strips, the placement
// text (read back by the receiving dispatcher), the clock texts, the runway rows, and the starts
// and placements that reach a loopback peer set as destination 17.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "core/atmosphere_struct.h"
#include "core/con_struct.h"
#include "core/con_units.h"
#include "core/geo_convert.h"
#include "core/hl_types.h"
#include "core/inet_struct.h"
#include "core/mnw_struct.h"
#include "core/msc_struct.h"
#include "core/nav_data_struct.h"
#include "core/net_records.h"
#include "core/snap_struct.h"
#include "io/io_settings.h"
#include "io/net_listen.h"
#include "io/network.h"
#include "io/udp_link.h"
#include "io/udp_wire.h"
#include "platform/clock.h"
#include "platform/udp_socket.h"
#include "shell/ogl_text.h"
#include "shell/text_format.h"
#include "sim/stg_struct.h"
#include "sim/windows/windows.h"
#include "tests/support/call_record.h"
#include "tests/support/global_guard.h"
#include "tests/support/test_support.h"
#include "tests/support/udp_peer.h"

namespace win_map_test {

// Checks the map windows' calculations and the messages with which the instructor station places
// or starts an aircraft on another machine. The plain tests compare functions with tables of
// expected results, after the base fixture has saved the global records, emptied the airport list
// and the path ring and fixed the planet's radius. The network tests add a loopback peer that
// receives what is sent, and the placement is then fed to the receiving code to show that both
// ends agree on the format. Starts are caught by a recorder.
constexpr double FT = 0.3048;

// lat and lon are the runway's centre in degrees and len is in metres: the profile test measures
// half of it from that point.
vec_rwy_struct runway(const char* num, float lat, float lon, float psi_true, float len) {
  vec_rwy_struct r{};
  std::strncpy(r.num_str, num, sizeof r.num_str);
  r.lat = lat, r.lon = lon, r.psi_true = psi_true, r.len = len;
  return r;
}

// The default elevation of 300 has to match the height the profile test gives
// xdob_xyz_with_latlonel for its expected points. in_reg is not set here, so a test that depends
// on it sets it itself.
vec_apt_struct airport(const char* id, std::vector<vec_rwy_struct> rwys, float ele = 300.0f) {
  vec_apt_struct a;
  std::strncpy(a.apt_id, id, sizeof a.apt_id - 1);
  a.ele = ele;
  a.rwy = std::move(rwys);
  return a;
}

// Units, a region near KSBD and an empty path ring; the airports, the records the window writes
// and the ring are put back afterwards.
class WinMapTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Everything is copied before the first change below, or TearDown would put back the test's
    // own values.
    saved_ = std::make_unique<saved_struct>();
    saved_->con = con, saved_->env = env, saved_->msc = msc, saved_->stg = stg;
    saved_->net = net, saved_->papt = net_papt, saved_->mnw = mnw;
    saved_->pat = std::make_unique<path_struct>(pat);
    saved_->apts = vec_apt;
    saved_->lcl_max = apt_lcl_max;
    std::memcpy(saved_->lcl, apt_lcl_to_wrl, sizeof apt_lcl_to_wrl);
    CON_set_units(con);
    con.planet_rad = 6378145.0f;
    env.planet = 0;
    env.lat_sou = 34.0f, env.lon_wes = -118.0f;
    // A slot counts as recorded once the first byte of its byt_dat is not 0, as mark() sets it, so
    // a zeroed ring is an empty path.
    std::memset(pat.snap, 0, sizeof pat.snap);
    vec_apt.clear();
    apt_lcl_max = -1;
    starts().clear();
    // Starts now land in starts() through record_start; the other four actions are left null.
    old_actions_ = MAP_set_actions({&record_start, nullptr, nullptr, nullptr, nullptr});
  }
  void TearDown() override {
    MAP_set_actions(old_actions_);
    STANDIN_reset();
    con = saved_->con, env = saved_->env, msc = saved_->msc, stg = saved_->stg;
    net = saved_->net, net_papt = saved_->papt, mnw = saved_->mnw;
    pat = *saved_->pat;
    vec_apt = saved_->apts;
    apt_lcl_max = saved_->lcl_max;
    std::memcpy(apt_lcl_to_wrl, saved_->lcl, sizeof apt_lcl_to_wrl);
  }

  struct start_call {
    int a, b;
  };
  // A function static, because record_start is passed as a plain function pointer and has no
  // fixture object to write to. It outlives a test, which is why SetUp clears it.
  static std::vector<start_call>& starts() {
    static std::vector<start_call> s;
    return s;
  }
  static void record_start(int a, int b) { starts().push_back({a, b}); }

  static void mark(int slot) { pat.snap[slot].byt_dat[0] = 1; }

  global_guard_class guard_;

 private:
  struct saved_struct {
    con_struct con;
    env_struct env;
    msc_struct msc;
    stg_struct stg;
    inet_struct net;
    papt_struct papt;
    mnw_struct mnw;
    std::unique_ptr<path_struct> pat;
    std::vector<vec_apt_struct> apts;
    int lcl_max;
    int lcl[300];
  };
  std::unique_ptr<saved_struct> saved_;
  map_actions_struct old_actions_{};
};

TEST_F(WinMapTest, LayoutOfTheThreeWindows) {
  struct layout_case {
    int win;
    map_layout_struct want;
  };
  // On a 1024 x 768 screen all three share 905 and 701, which are 119 and 67 short of it. In
  // windows 23 and 18 the third value is 210 above the second (225 - 15, 265 - 55); in window 16
  // the two are equal.
  const layout_case cases[] = {
      {16, {15, 15, 15, 905, 701}},
      {23, {15, 15, 225, 905, 701}},
      {18, {163, 55, 265, 905, 701}},
  };
  for (const layout_case& c : cases) {
    SCOPED_TRACE(c.win);
    const map_layout_struct L = MAP_layout(c.win, 1024, 768);
    EXPECT_EQ(L.x1, c.want.x1);
    EXPECT_EQ(L.base, c.want.base);
    EXPECT_EQ(L.y1, c.want.y1);
    EXPECT_EQ(L.x2, c.want.x2);
    EXPECT_EQ(L.y2, c.want.y2);
  }
}

TEST_F(WinMapTest, SpeedLimitIsTheOrbitSpeedOrOneAndAHalfVneCorrectedForDensity) {
  const float mu = 3.986004e14f, rad = 6378145.0f, kts = 1.0f / 0.514444f;
  // Circular orbit speed at sea level: sqrt(3.986004e14 / 6378145) = 7905.4 m/s = 15367 kt.
  const float orbit0 = 15367.0f;
  struct vmax_case {
    const char* name;
    float mu, rad, alt, rho, vne;
    float want;
  };
  // The expected speed is 1.5 Vne divided by the square root of rho / 1.225, with that ratio held
  // to at most 1 and the result to at most the orbit speed. A quarter of the density gives 300 /
  // 0.5 = 600. At 0.012 the ratio is just under 0.01 and the orbit speed is taken outright, though
  // the formula would give about 3030. A zero mu leaves no orbit speed to compute, and 1000 is the
  // answer whatever Vne is.
  const vmax_case cases[] = {
      {"sea level: 1.5 Vne", mu, rad, 0, 1.225f, 200, 300},
      {"a quarter of the density: 1.5 Vne x 2", mu, rad, 0, 1.225f / 4, 200, 600},
      {"denser than standard counts as 1", mu, rad, 0, 2.45f, 200, 300},
      {"at the clamp: the orbit speed", mu, rad, 0, 0.012f, 200, orbit0},
      {"a twenty-fifth of the density: 1.5 Vne x 5", mu, rad, 0, 0.049f, 200, 1500},
      {"a huge Vne is held by the orbit speed", mu, rad, 0, 1.225f, 20000, orbit0},
      {"no Vne: the orbit speed", mu, rad, 0, 1.225f, 0, orbit0},
      {"density not a number: the orbit speed", mu, rad, 0, NAN, 200, orbit0},
      {"no planet constant: 1000 kt", 0, rad, 0, 1.225f, 200, 1000},
      {"no planet constant and no Vne: 1000 kt", 0, 0, 0, 1.225f, 0, 1000},
  };
  for (const vmax_case& c : cases) {
    SCOPED_TRACE(c.name);
    const float v = MAP_vmax_kts(c.mu, c.rad, kts, c.alt, c.rho, c.vne);
    EXPECT_NEAR(v, c.want, c.want * 1e-3f);
  }
  // Higher up the orbit speed falls: 400 km up, 7670 m/s = 14910 kt.
  EXPECT_NEAR(MAP_vmax_kts(mu, rad, kts, 400000.0f, 0.0f, 200), 14910.0f, 15.0f);
}

TEST_F(WinMapTest, SlotLabelPutsTheNumberInPlaceOfTheOneNumericConversion) {
  struct label_case {
    const char* text;
    int i;
    const char* want;
  };
  // Text around the replaced conversion comes through letter for letter, even %% and %s. In "100%
  // sure %g" the blank after % is a flag and s the conversion, so the search goes on to %g. The
  // unfinished "%5" counts as no conversion, so the number is appended.
  const label_case cases[] = {
      {"aircraft %.0f", 3, "aircraft 3"},
      {"%s%n aircraft %.0f", 3, "%s%n aircraft 3"},  // never a format: %s and %n stay text
      {"plane", 7, "plane 7"},                       // no conversion: a blank and the number
      {"", 2, " 2"},
      {"%d%% of %f", 4, "4%% of %f"},                // the first numeric conversion only
      {"#%-08.3lf!", 9, "#9!"},                      // flags, width, precision and length
      {"100% sure %g", 5, "100% sure 5"},            // "% s" is no numeric conversion
      {"ends with %", 1, "ends with % 1"},
      {"%5", 6, "%5 6"},
  };
  for (const label_case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(MAP_slot_label(c.text, c.i), c.want);
  }
}

TEST_F(WinMapTest, OneNumberOnlyCheckOfTheSlotText) {
  struct check_case {
    const char* text;
    bool ok;
  };
  // Stricter than MAP_slot_label, which copes with such texts: one numeric conversion and no other
  // percent sign, so even the %% in "100%% %f" is refused.
  const check_case cases[] = {
      {"aircraft %.0f", true}, {"%d", true},           {"aircraft", false},
      {"%s %.0f", false},      {"%.0f %.0f", false},  {"100%% %f", false},
      {"%n%f", false},         {"%", false},
  };
  for (const check_case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(TXT_one_number_only(c.text), c.ok);
  }
}

TEST_F(WinMapTest, ProfileOrientationWithoutARunway) {
  // No usable runway: the aircraft's heading and the origin.
  vec_apt.push_back(airport("XXXX", {runway("xA1", 34.5f, -117.5f, 60, 1000)}));
  vec_apt.push_back(airport("NONE", {}));
  struct orient_case {
    int apt;
    float psi;
    bool westbound;
  };
  // Airports 0 and 1 have no usable runway, 2 is one past the end of the list, and -1 and 999 lie
  // outside it too. Westbound covers 180 to 360 with both ends included, so 360 is westbound and 0
  // is not, though they are the same direction.
  const orient_case cases[] = {
      {-1, 180.0f, true},  {-1, 360.0f, true},  {-1, 179.9f, false}, {-1, 0.0f, false},
      {-1, 270.0f, true},  {0, 200.0f, true},   {1, 90.0f, false},   {2, 250.0f, true},
      {999, 10.0f, false},
  };
  for (const orient_case& c : cases) {
    SCOPED_TRACE(testing::Message() << "airport " << c.apt << " heading " << c.psi);
    const map_profile_struct p = MAP_profile_runway(c.apt, c.psi);
    EXPECT_EQ(p.h, c.psi);
    EXPECT_EQ(p.westbound, c.westbound);
    EXPECT_EQ(p.ax, 0.0);
    EXPECT_EQ(p.ay, 0.0);
    EXPECT_EQ(p.az, 0.0);
  }
}

TEST_F(WinMapTest, ProfileTakesTheBestAlignedRunwayEnd) {
  const float lat = 34.5f, lon = -117.5f;
  vec_apt.push_back(airport("AAAA", {runway("06", lat, lon, 60, 3000),
                                     runway("xA2", lat, lon, 85, 3000),
                                     runway("08", lat + 0.01f, lon, 80, 2000),
                                     runway("10", lat + 0.02f, lon, 100, 2000)}));
  struct best_case {
    const char* name;
    float psi;
    float h;
    float centre_lat;
    float len;
  };
  // Each usable runway offers psi_true and psi_true + 180, and the one closest to the heading
  // wins. For 275 the nearest candidates are 280 (5 away) and 260 (15 away), so runway 10 is taken
  // in reverse and h is 280.
  const best_case cases[] = {
      {"nearest own direction", 75, 80, lat + 0.01f, 2000},
      {"70 lies between 60 and 80: the earlier", 70, 60, lat, 3000},
      {"tie of 80 and 100: the earlier", 90, 80, lat + 0.01f, 2000},
      {"exactly opposite: reversed", 240, 240, lat, 3000},
      {"a 'x' runway is never taken", 85, 80, lat + 0.01f, 2000},
      {"reverse of 10", 275, 280, lat + 0.02f, 2000},
  };
  for (const best_case& c : cases) {
    SCOPED_TRACE(c.name);
    const map_profile_struct p = MAP_profile_runway(0, c.psi);
    EXPECT_NEAR(p.h, c.h, 1e-4f);
    EXPECT_EQ(p.westbound, p.h >= 180.0f && p.h <= 360.0f);
    double cx, cy, cz;
    xdob_xyz_with_latlonel(&cx, &cy, &cz, c.centre_lat, lon, 300.0);
    // 900 ft past the threshold the aircraft crosses first, back along its heading.
    const double L = c.len / 2.0 - 900.0 * FT;
    const double h = c.h * 3.14159265358979323846 / 180.0;
    // x grows to the east and z to the south, so going back along the heading subtracts the sine
    // from x but adds the cosine to z. For a 3000 m runway the distance is 1500 - 274.32 = 1225.68
    // m. The height stays that of the centre.
    EXPECT_NEAR(p.ax, cx - std::sin(h) * L, 0.5);
    EXPECT_NEAR(p.ay, cy, 0.5);
    EXPECT_NEAR(p.az, cz + std::cos(h) * L, 0.5);
  }
  // Exactly opposite the only runway: psi_true + 180 may exceed 360 and counts as eastbound.
  vec_apt.push_back(airport("BBBB", {runway("27", lat, lon, 270, 2000)}));
  // The runway's own 270 is 180 off, while its reverse, 270 + 180, lines up with 90 after a full
  // turn. h keeps the unwrapped 450, which falls outside the westbound range.
  const map_profile_struct p = MAP_profile_runway(1, 90.0f);
  EXPECT_EQ(p.h, 450.0f);
  EXPECT_FALSE(p.westbound);
  // The aim point lies west of the centre for an aircraft flying east (heading 90).
  double cx, cy, cz;
  xdob_xyz_with_latlonel(&cx, &cy, &cz, lat, lon, 300.0);
  EXPECT_NEAR(p.ax, cx - (1000.0 - 900.0 * FT), 0.5);
}

TEST_F(WinMapTest, HeightLineStep) {
  struct step_case {
    float fttomtrs;
    int step;
  };
  // The step is the one nearest to n out of 100, 200, 500, 1000, 2000 and 5000: 437 goes up to
  // 500, 667 down to 500, and 13333 ends at the largest.
  const step_case cases[] = {
      {0.3048f, 500},  // n = 20 / (0.15 x 0.3048) = 437
      {1.0f, 100},     // n = 133
      {0.5f, 200},     // 267
      {0.2f, 500},     // 667
      {0.1f, 1000},    // 1333
      {0.05f, 2000},   // 2667
      {0.01f, 5000},   // 13333
  };
  for (const step_case& c : cases) {
    SCOPED_TRACE(c.fttomtrs);
    EXPECT_EQ(MAP_height_step(c.fttomtrs), c.step);
  }
}

TEST_F(WinMapTest, PathStripsJoinRecordedNeighboursAcrossTheWrap) {
  // A wrapped recording: 5990..5999 and 0..4, a gap, then 10..12.
  for (int s = 5990; s < 6000; ++s) mark(s);
  for (int s = 0; s <= 4; ++s) mark(s);
  for (int s = 10; s <= 12; ++s) mark(s);
  struct step_case {
    int c;
    map_path_step_enum want;
  };
  // Slot c is judged with the one before it: both recorded gives a vertex, just one recorded gives
  // a new strip, and neither gives nothing. Slot 5 breaks the line because 4 is recorded and 5 is
  // not, slot 10 because 9 is empty. Indexes wrap at 6000, negative ones too.
  const step_case cases[] = {
      {0, MAP_PATH_VERTEX},        // slot 5999 joins slot 0
      {6000, MAP_PATH_VERTEX},     // the same slot, brought into the ring
      {-6000, MAP_PATH_VERTEX},
      {4, MAP_PATH_VERTEX},
      {5, MAP_PATH_NEW_STRIP},     // the run ends
      {7, MAP_PATH_NOTHING},       // inside the gap
      {10, MAP_PATH_NEW_STRIP},    // a new run starts a new strip, from its second slot on
      {11, MAP_PATH_VERTEX},
      {13, MAP_PATH_NEW_STRIP},
      {5990, MAP_PATH_NEW_STRIP},
      {5991, MAP_PATH_VERTEX},
      {-1, MAP_PATH_VERTEX},       // slot 5999
  };
  for (const step_case& c : cases) {
    SCOPED_TRACE(c.c);
    EXPECT_EQ(MAP_path_step(c.c), c.want);
  }
  // The newest and the oldest sample are not joined: the slot after the newest is empty.
  std::memset(pat.snap, 0, sizeof pat.snap);
  mark(5999);
  EXPECT_EQ(MAP_path_step(0), MAP_PATH_NEW_STRIP);

  // Slots divisible by 3 get colour 74 and the others 73; 5997 is 3 * 1999.
  for (int c : {0, 3, 5997}) EXPECT_EQ(MAP_path_color(c), 74) << c;
  for (int c : {1, 2, 4, 5999}) EXPECT_EQ(MAP_path_color(c), 73) << c;
}

TEST_F(WinMapTest, PlacementTextFieldsAndTheReceiversReading) {
  struct text_case {
    const char* name;
    float lat, lon, psi, alt, v, pwr;
    int slot;
    const char* want;
  };
  // The fields have fixed widths: longitude 7, latitude 7, heading 3, altitude 6, speed 5, power
  // 3, slot 2, together 33. Longitude and latitude go out as (degrees + 500) * 10000, so -122.25
  // becomes 3777500 and 37.5 becomes 5375000; power is in hundredths, 0.65 as 065. A minus sign
  // uses one of the field's places, so -50 is -00050. In the last row 359.5 gives 360, -0.5 gives
  // -00001 and 0.125 gives 013.
  const text_case cases[] = {
      {"the example", 37.5f, -122.25f, 90, 1000, 50, 0.65f, 0, "377750053750000900010000005006500"},
      {"full power", 37.5f, -122.25f, 90, 1000, 50, 1.0f, 0, "377750053750000900010000005010000"},
      {"slot 3", 37.5f, -122.25f, 90, 1000, 50, 0.65f, 3, "377750053750000900010000005006503"},
      {"below sea level", 37.5f, -122.25f, 90, -50, 50, 0.65f, 0,
       "37775005375000090-000500005006500"},
      {"halves away from zero", 0, 0, 359.5f, -0.5f, 2.5f, 0.125f, 9,
       "50000005000000360-000010000301309"},
  };
  for (const text_case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(INS_placement_text(c.lat, c.lon, c.psi, c.alt, c.v, c.pwr, c.slot), c.want);
  }
}

TEST_F(WinMapTest, PlacementValuesBeyondTheirFieldsAreHeldAtTheFieldsEnds) {
  temp_folder_class tmp;
  xer.open(tmp / "Error.out");
  // A field reports its overflow once until this reset, so it clears what an earlier test may have
  // used up.
  INS_placement_log_reset();
  struct clamp_case {
    const char* name;
    float lat, lon, psi, alt, v, pwr;
    int slot;
    int offset;
    const char* field;
  };
  // The offset is where the field starts in the text. Longitude 600 would be 11000000, eight
  // digits, and is held at 9999999; -600 would be -1000000 and is held at -999999, since the sign
  // takes a place. A wider number would push the fields after it out of position for a receiver
  // that reads by offset.
  const clamp_case cases[] = {
      {"longitude east", 0, 600, 0, 0, 0, 0, 0, 0, "9999999"},
      {"longitude west", 0, -600, 0, 0, 0, 0, 0, 0, "-999999"},
      {"latitude", 700, 0, 0, 0, 0, 0, 0, 7, "9999999"},
      {"heading", 0, 0, 1500, 0, 0, 0, 0, 14, "999"},
      {"altitude high", 0, 0, 0, 2.0e6f, 0, 0, 0, 17, "999999"},
      {"altitude low", 0, 0, 0, -2.0e5f, 0, 0, 0, 17, "-99999"},
      {"altitude not a number", 0, 0, 0, NAN, 0, 0, 0, 17, "000000"},
      {"speed", 0, 0, 0, 0, 2.0e5f, 0, 0, 23, "99999"},
      {"power", 0, 0, 0, 0, 0, 12.0f, 0, 28, "999"},
      {"slot", 0, 0, 0, 0, 0, 0, 150, 31, "99"},
  };
  for (const clamp_case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string t = INS_placement_text(c.lat, c.lon, c.psi, c.alt, c.v, c.pwr, c.slot);
    ASSERT_EQ(t.size(), 33u);
    EXPECT_EQ(t.substr(c.offset, std::strlen(c.field)), c.field);
  }
  xer.flush();
  const std::string log = TEST_read_file(tmp / "Error.out");
  xer.close();
  // Each field says so once, however often it overflows.
  const size_t first = log.find("altitude");
  ASSERT_NE(first, std::string::npos);
  // The altitude rows overflow both high and low, yet the word may occur just once in the log.
  EXPECT_EQ(log.find("altitude", first + 1), std::string::npos) << log;
}

TEST_F(WinMapTest, ClockTexts) {
  std::string months[12];
  const char* names[12] = {"January", "February", "March",     "April",   "May",      "June",
                           "July",    "August",   "September", "October", "November", "December"};
  for (int m = 0; m < 12; ++m) months[m] = names[m];
  struct clock_case {
    plat_calendar_struct c;
    const char* date;
    const char* time;
  };
  // Months count from 1 in the calendar and from 0 in the name list, so month 2 reads February.
  // Day, hour and minute are padded to two digits, and the seconds are dropped, not rounded:
  // 23:59:59 stays 23:59.
  const clock_case cases[] = {
      {{2026, 2, 14, 7, 5, 0}, "14 February 2026", "07:05 local"},
      {{2026, 12, 31, 23, 59, 59}, "31 December 2026", "23:59 local"},
      {{2027, 1, 1, 0, 0, 0}, "01 January 2027", "00:00 local"},
  };
  for (const clock_case& c : cases) {
    SCOPED_TRACE(c.date);
    EXPECT_EQ(INS_date_text(c.c, months), c.date);
    EXPECT_EQ(INS_time_text(c.c), c.time);
  }
}

TEST_F(WinMapTest, RunwayRowsTwoPerUsableRunway) {
  vec_apt.push_back(airport("KAAA", {runway("06", 34.1f, -117.2f, 60, 3000),
                                     runway("xA1", 34.1f, -117.2f, 60, 500),
                                     runway("12L", 34.1f, -117.2f, 120, 2000),
                                     runway("H1", 34.1f, -117.2f, 0, 60)}));
  const std::vector<ins_runway_row_struct> rows = INS_runway_rows(0, 400.0f);
  struct row_want {
    int rwy, backwards;
    const char* prefix;
  };
  // Both directions of each usable runway, in list order. xA1 is passed over but keeps its index,
  // so 12L is 2 and not 1, and H1 turns the prefix into PAD.
  const row_want want[] = {{0, 0, "RWY "}, {0, 1, "RWY "}, {2, 0, "RWY "},
                           {2, 1, "RWY "}, {3, 0, "PAD "}, {3, 1, "PAD "}};
  ASSERT_EQ(rows.size(), std::size(want));
  // Each row 25 below the last one's finals, which are on its row or, for a start button too
  // wide to share it, on the next.
  float next_y = 400.0f;
  for (size_t k = 0; k < rows.size(); ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(rows[k].rwy, want[k].rwy);
    EXPECT_EQ(rows[k].backwards, want[k].backwards);
    EXPECT_EQ(rows[k].label.rfind(want[k].prefix, 0), 0u) << rows[k].label;
    EXPECT_EQ(rows[k].y, next_y);
    EXPECT_TRUE(rows[k].finals_y == rows[k].y || rows[k].finals_y == rows[k].y - 25.0f);
    // After a row at 400 the next is at 375, or at 350 if the finals went down to 375.
    next_y = rows[k].finals_y - 25.0f;
    // The start button, its text and 21 wide, stays inside the window.
    EXPECT_GE(rows[k].x - 0.5f * (str_dx(rows[k].label) + 21.0f), 0.0f) << rows[k].label;
  }
  EXPECT_NE(rows[0].label, rows[1].label);
  EXPECT_TRUE(INS_runway_rows(5, 400.0f).empty());
  EXPECT_TRUE(INS_runway_rows(-1, 400.0f).empty());
}

TEST_F(WinMapTest, ReferenceAirportMustStandInTheRegionsList) {
  vec_apt.push_back(airport("KAAA", {runway("06", 34.1f, -117.2f, 60, 3000)}));
  vec_apt.push_back(airport("KBBB", {runway("06", 34.1f, -117.2f, 60, 3000)}));
  vec_apt[0].in_reg = 1;
  vec_apt[1].in_reg = 1;
  // The region's list holds one airport, index 1 of vec_apt. Airport 0 is flagged in_reg but not
  // listed, and further down airport 1 stays listed but loses its flag; both are refused, since
  // neither condition is enough alone.
  apt_lcl_to_wrl[0] = 1;
  apt_lcl_max = 0;
  EXPECT_TRUE(INS_reference_in_region(1));
  EXPECT_FALSE(INS_reference_in_region(0)) << "in the region but not in the list";
  vec_apt[1].in_reg = 0;
  EXPECT_FALSE(INS_reference_in_region(1));
  EXPECT_FALSE(INS_reference_in_region(2));
  EXPECT_FALSE(INS_reference_in_region(-1));
}

// ---- to a loopback peer as destination 17 -----------------------------------------------------

class WinMapNetTest : public WinMapTest {
 protected:
  void SetUp() override {
    // The base saves net first; clearing it before that would lose the settings TearDown puts
    // back.
    WinMapTest::SetUp();
    net = inet_struct{};
    NET_set_bind_address(PLAT_udp_inet_addr("127.0.0.1"), 0);
  }
  // Destination 17 set to the peer and the link opened.
  void partner(const udp_peer_class& peer) {
    std::snprintf(net.their_ip_str[17], sizeof net.their_ip_str[17], "%s", "127.0.0.4");
    std::snprintf(net.their_port_str[17], sizeof net.their_port_str[17], "%s",
                  peer.port_text().c_str());
    net.use_ip[17] = 1;
    // Opens the link from the address, port and switch set above, so it has to come after them;
    // got_ip then tells that the destination was taken up.
    NET_re_init();
    ASSERT_EQ(net.got_ip[17], 1);
  }
};

TEST_F(WinMapNetTest, PlacementArrivesAsPmapAndTheReceiverReadsItBack) {
  udp_peer_class peer("127.0.0.4");
  ASSERT_TRUE(peer.ok());
  partner(peer);
  struct pmap_case {
    float alt;
    int slot;
    const char* text;
  };
  const pmap_case cases[] = {{1000, 0, "377750053750000900010000005006500"},
                             {-50, 3, "37775005375000090-000500005006503"}};
  for (const pmap_case& c : cases) {
    SCOPED_TRACE(c.text);
    stg.cus_lat = 37.5f, stg.cus_lon = -122.25f, stg.cus_psi = 90, stg.cus_alt = c.alt;
    stg.cus_v = 50, stg.cus_pwr = 0.65f, stg.cus_acf_to_place = c.slot;
    INS_send_placement();
    udp_bytes got;
    ASSERT_TRUE(peer.receive_one(&got));
    // Four letters of the label, one byte for the destination and the 33 characters of the text: 4
    // + 1 + 33 = 38.
    ASSERT_EQ(got.size(), 38u);
    EXPECT_EQ(std::string(got.begin(), got.begin() + 4), "PMAP");
    EXPECT_EQ(got[4], 17);
    EXPECT_EQ(std::string(got.begin() + 5, got.end()), c.text);

    // The receiving simulator's dispatcher reads the same placement back.
    IO_reset_settings();
    ASSERT_TRUE(UDP_ring_store(udp_ring, got.data(), static_cast<long>(got.size()),
                               PLAT_udp_inet_addr("127.0.0.9")));
    STANDIN_record(true);
    NET_listen();
    STANDIN_record(false);
    const io_settings_struct& s = IO_settings();
    // Undoing the encoding gives back the values sent: 5375000 / 10000 - 500 = 37.5, and 065 / 100
    // = 0.65.
    EXPECT_FLOAT_EQ(*s.cus_lat, 37.5f);
    EXPECT_FLOAT_EQ(*s.cus_lon, -122.25f);
    EXPECT_FLOAT_EQ(*s.cus_alt, c.alt);
    EXPECT_FLOAT_EQ(*s.cus_v, 50.0f);
    EXPECT_FLOAT_EQ(*s.cus_pwr, 0.65f);
  }
  IO_reset_settings();
}

TEST_F(WinMapNetTest, RunwayStartSendsPaptInWireOrderAndStartsHere) {
  udp_peer_class peer("127.0.0.4");
  ASSERT_TRUE(peer.ok());
  vec_apt.push_back(airport("KOTH", {runway("02", 34.1f, -117.2f, 20, 2000)}));
  vec_apt.push_back(airport("KSBD", {runway("06", 34.1f, -117.2f, 60, 3000),
                                     runway("xA1", 34.1f, -117.2f, 60, 500),
                                     runway("12", 34.1f, -117.2f, 120, 2000)}));
  partner(peer);
  // Airport 1, runway 2 in the reverse direction, start type 602. None of the arguments is 0, so
  // one that was not passed on would show in a cleared record. Runway 2 is 12, as xA1 counts in
  // the index.
  INS_runway_start(1, 2, 1, 602);
  EXPECT_EQ(msc.loc_apt_wrl, 1);
  EXPECT_EQ(msc.lcl_rwy_ram, 2);
  EXPECT_EQ(msc.backwards, 1);
  ASSERT_EQ(starts().size(), 1u);
  EXPECT_EQ(starts()[0].a, 608);
  EXPECT_EQ(starts()[0].b, 602);

  udp_bytes got;
  ASSERT_TRUE(peer.receive_one(&got));
  udp_bytes want;
  put_text(want, "PAPT");
  want.push_back(17);
  // The literal holds the four letters, three written zeros and its own terminator, which makes
  // the 8 bytes.
  put_bytes(want, "KSBD\0\0\0", 8);  // the identifier and the record's padding
  // Three 32-bit numbers, high byte first: start type, runway and direction. 602 goes out as 00 00
  // 02 5A, and the whole message is 4 + 1 + 8 + 12 = 25 bytes.
  be32(want, 602);
  be32(want, 2);
  be32(want, 1);
  EXPECT_EQ(got, want);
  EXPECT_FALSE(peer.has_waiting());
}

TEST_F(WinMapNetTest, WithoutThePartnerNothingIsSentAndTheStartStillHappens) {
  udp_peer_class peer("127.0.0.4");
  ASSERT_TRUE(peer.ok());
  vec_apt.push_back(airport("KSBD", {runway("06", 34.1f, -117.2f, 60, 3000)}));
  partner(peer);
  // Done after partner() has opened the link, so the silence checked below comes from the switch
  // and not from a missing address.
  net.use_ip[17] = 0;  // switched off, the address kept
  // Cleared so that a type_start of 601 would reveal a record filled although nothing is to be
  // sent.
  std::memset(&net_papt, 0, sizeof net_papt);
  INS_runway_start(0, 0, 0, 601);
  INS_send_placement();
  EXPECT_FALSE(peer.has_waiting());
  EXPECT_EQ(net_papt.type_start, 0) << "the record is not even filled";
  ASSERT_EQ(starts().size(), 1u);
  EXPECT_EQ(starts()[0].a, 608);
  EXPECT_EQ(starts()[0].b, 601);

  // An airport index past the list (after a planet switch) starts nothing.
  starts().clear();
  // The list holds one airport, so index 3 is outside it. starts() was emptied just above, so an
  // entry could come only from this call.
  INS_runway_start(3, 0, 0, 601);
  EXPECT_TRUE(starts().empty());
}

}  // namespace win_map_test
