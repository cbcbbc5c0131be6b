// The legacy FMS: the once-a-second leg pass (sequencing, altitude hand-off, time to go, the page
// following the active entry), the page, the 57 keys with in-place typing and the commit, and the
// plan files it shares with the current unit.
#include "panel/legacy/old_fms.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

#include "core/alert.h"
#include "core/atmosphere_struct.h"
#include "core/con_struct.h"
#include "core/con_units.h"
#include "panel/avionics/flight_plan.h"
#include "panel/avionics/fms.h"
#include "platform/files.h"
#include "tests/panel/legacy/old_radio_fixture.h"
#include "tests/support/test_support.h"

namespace {

std::string read_all(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class OldFmsTest : public old_radio_test {
 protected:
  void SetUp() override {
    old_radio_test::SetUp();
    saved_con_ = con;
    saved_env_ = env;
    CON_set_units(con);
    // A planet 5% larger than the nautical mile's: a leg measured in the flat frame comes out 5%
    // longer than along the great circle, so each length shows which measure it took.
    con.planet_rad = static_cast<float>(1.05 * 1852.0 * 60.0 * 180.0 / M_PI);
    env.lat_sou = 34.0f;
    env.lon_wes = -118.0f;
    env.planet = 0;
    env.mag_var = 0.0f;
    flt[0].dob_lat = 34.0;
    flt[0].dob_lon = -117.5;
    flt[0].psi = 0.0f;
    flt[0].V_msc = 60.0f;
    use(207);
  }
  void TearDown() override {
    con = saved_con_;
    env = saved_env_;
    old_radio_test::TearDown();
  }
  // Entry e at n nautical miles north (south when negative) of the aircraft, kind 13.
  static void north(int e, float nm) {
    nav.fms_type[e] = FMS_LATLON;
    std::snprintf(nav.fms_idstr[e], NAV_FMS_ID_CHARS, "E%d", e);
    nav.fms_lat[e] = 34.0f + nm / 60.0f;
    nav.fms_lon[e] = -117.5f;
  }
  static void set_entry(int e, int type, const char* id, const char* alt, float lat, float lon) {
    nav.fms_type[e] = type;
    std::memset(nav.fms_idstr[e], 0, NAV_FMS_ID_CHARS);
    std::memset(nav.fms_altstr[e], 0, NAV_FMS_ALT_CHARS);
    std::strncpy(nav.fms_idstr[e], id, NAV_FMS_ID_CHARS - 1);
    std::strncpy(nav.fms_altstr[e], alt, NAV_FMS_ALT_CHARS - 1);
    nav.fms_lat[e] = lat;
    nav.fms_lon[e] = lon;
  }
  static void add_apt(const char* id, const char* name, float lat, float lon) {
    vec_apt_struct a;
    std::snprintf(a.apt_id, sizeof a.apt_id, "%s", id);
    a.apt_name = name;
    vec_rwy_struct r{};
    r.lat = lat;
    r.lon = lon;
    a.rwy.push_back(r);
    vec_apt.push_back(a);
  }
  static void add_vor(const char* id, const char* name, float lat, float lon) {
    vec_nav_struct n;
    n.type = FMS_VOR;
    std::snprintf(n.nav_id, sizeof n.nav_id, "%s", id);
    n.nav_name = name;
    n.lat = lat;
    n.lon = lon;
    vec_nav.push_back(n);
  }
  static void pass() {
    mnw.puff1 = 1;
    away();
    OLD_update_FMS();
    mnw.puff1 = 0;
  }
  static void press(float x, float y) {
    click_at(x, y);
    OLD_update_FMS();
    away();
  }
  // Big buttons of the full-size unit: the upper row (clear all, previous, next, clear entry,
  // activate) and the lower (airport, VOR, NDB, fix, lat/lon).
  static void top(int k) { press(kBigX[k], 12); }
  static void kind(int k) { press(kBigX[k], -6); }
  static void sign() { press(59, -7); }
  // The keypad key that writes `c` ('b' back, 'e' end).
  static void key(char c) {
    const char pad[5][9] = {"123ABCDE", "456FGHIJ", "789KLMNO", "b0ePQRST", "lsUVWXYZ"};
    for (int j = 0; j < 5; ++j)
      for (int i = 0; i < 8; ++i)
        if (pad[j][i] == c) return press(-60.0f + 17.0f * i, -26.0f - 15.0f * j);
    FAIL() << c;
  }
  static void keys(const char* s) {
    for (; *s; ++s) key(*s);
  }
  static constexpr float kBigX[5] = {-56, -33, -10, 13, 36};
  con_struct saved_con_;
  env_struct saved_env_;
};

TEST_F(OldFmsTest, SequencingPassesOnlyWhatLiesCloseAndBehind) {
  struct seq_case {
    const char* name;
    float nm[3];  // entries 0..2 north of the aircraft (0: empty)
    float psi;
    int next_before, next_after;
  };
  const seq_case cases[] = {
      {"9 nm, 100 degrees off: passed", {9.0f / 1.05f, 40, 0}, 100, 0, 1},
      {"9 nm, 80 degrees off: ahead", {9.0f / 1.05f, 40, 0}, 80, 0, 0},
      {"11 nm, 170 degrees off: too far", {11.0f / 1.05f, 40, 0}, 170, 0, 0},
      {"doubling back: two in one pass", {-3.0f, -6.0f, 40.0f}, 0, 0, 2},
      {"last filled entry passed", {-3.0f, 0, 0}, 0, 0, 1},
      {"active entry 99 never passes", {-3.0f, 0, 0}, 0, 99, 99},
  };
  for (const seq_case& c : cases) {
    SCOPED_TRACE(c.name);
    for (int e = 0; e < NAV_FMS_ENTRIES; ++e) clear_an_entry(e);
    for (int e = 0; e < 3; ++e)
      if (c.nm[e] != 0) north(e, c.nm[e]);
    if (c.next_before == 99) north(99, -3.0f);
    flt[0].psi = c.psi;
    nav.fms_next_index = c.next_before;
    std::strcpy(nav.nav_id[4], "OLD");
    nav.gps_type = 1;
    pass();
    EXPECT_EQ(nav.fms_next_index, c.next_after);
    if (c.next_after != c.next_before) {
      EXPECT_EQ(std::string(nav.nav_id[4]), std::string(nav.fms_idstr[c.next_after]));
      EXPECT_EQ(nav.gps_type, nav.fms_type[c.next_after]);
    }
    // The page follows the active entry in the same pass.
    EXPECT_EQ(nav.fms_disp_index, c.next_after);
  }
}

TEST_F(OldFmsTest, DistanceAndTimeToGo) {
  struct ete_case {
    const char* name;
    float nm;     // entry 0 north of the aircraft
    float speed;  // m/s
    int next;
    float dis;
    int hrs, min;
  };
  const ete_case cases[] = {
      {"120 nm at 60 m/s", 120, 60, 0, 120, 1, 1},   // 222240 m / 60 = 3704 s
      {"2 nm at rest", 2.0f / 1.05f, 0, 0, 2, 99, 59},
      {"1 nm below the speed floor", 1.0f / 1.05f, 0.005f, 0, 1.0f, 51, 26},  // 185200 s
      {"3000 nm at rest: no overflow", 3000, 0, 0, 3000, 99, 59},
      {"active entry 99: no leg", 120, 60, 99, 0, 0, 0},
  };
  for (const ete_case& c : cases) {
    SCOPED_TRACE(c.name);
    OLD_fms_reset_statics();
    for (int e = 0; e < NAV_FMS_ENTRIES; ++e) clear_an_entry(e);
    north(0, c.nm);
    flt[0].V_msc = c.speed;
    nav.fms_next_index = c.next;
    nav.fms_disp_index = c.next;
    pass();
    const old_fms_state_struct s = OLD_fms_state();
    EXPECT_NEAR(s.dis_to_go_nm, c.dis, c.dis * 0.002f + 0.01f);
    EXPECT_EQ(s.ete_hrs, c.hrs);
    EXPECT_EQ(s.ete_min, c.min);
  }
  // The distance runs to the shown entry; an empty entry between is bridged from the one before.
  OLD_fms_reset_statics();
  for (int e = 0; e < NAV_FMS_ENTRIES; ++e) clear_an_entry(e);
  north(0, 60);
  north(2, 120);
  nav.fms_next_index = 0;
  pass();  // the page jumps to the active entry first
  nav.fms_disp_index = 2;
  pass();
  EXPECT_NEAR(OLD_fms_state().dis_to_go_nm, 120.0f, 0.3f);
}

TEST_F(OldFmsTest, AltitudeHandOff) {
  struct alt_case {
    const char* alt;
    int hsi, hnav;
    float want;  // 777 when unchanged
  };
  const alt_case cases[] = {
      {"5000", 2, 19, 5000}, {"", 2, 19, 777},    {"+500", 2, 19, 500}, {"-500", 2, 19, -500},
      {"-123", 2, 19, -123}, {"5-5", 2, 19, 777}, {"50A", 2, 19, 777},  {"5000", 0, 19, 777},
      {"5000", 2, 4, 777},
  };
  for (const alt_case& c : cases) {
    SCOPED_TRACE(std::string("\"") + c.alt + "\"");
    for (int e = 0; e < NAV_FMS_ENTRIES; ++e) clear_an_entry(e);
    north(0, 50);
    std::strcpy(nav.fms_altstr[0], c.alt);
    nav.fms_next_index = 0;
    nav.HSIsel[0] = c.hsi;
    nav.mode_hnav = c.hnav;
    nav.alt_hold_ft_use = nav.alt_hold_ft_dial = 777.0f;
    pass();
    EXPECT_EQ(nav.alt_hold_ft_use, c.want);
    EXPECT_EQ(nav.alt_hold_ft_dial, c.want);
  }
  int feet = 0;
  EXPECT_EQ(OLD_fms_alt_of("1234567", NAV_FMS_ALT_CHARS, &feet), 1);  // read within its field
  EXPECT_EQ(feet, 123456);
  EXPECT_EQ(OLD_fms_alt_of("+", NAV_FMS_ALT_CHARS, &feet), 0);
}

TEST_F(OldFmsTest, PageRowsAndTheSmallUnit) {
  set_entry(4, FMS_VOR, "PDZ", "9000", 34.0f, -117.3f);
  nav.fms_disp_index = 4;
  struct page_case {
    int type;
    float dy;
  };
  // The page stands above the keys' rows (the small unit's 19 pixels lower), on the unit's glass.
  for (const page_case& c : {page_case{207, 0}, page_case{208, -19}}) {
    SCOPED_TRACE(c.type);
    use(c.type);
    ort_strings().clear();
    OLD_update_FMS();
    EXPECT_TRUE(drew_at("Plan Segment:", -45, 68 + c.dy));
    EXPECT_TRUE(drew_at("VOR", -60, 58 + c.dy));
    EXPECT_TRUE(drew_at("PDZ", -36, 58 + c.dy));
    EXPECT_TRUE(drew_at("9000", -18, 38 + c.dy));
    EXPECT_TRUE(drew_at("_", -36, 56 + c.dy));
  }
  // Labels by kind; an empty entry shows "???".
  struct label_case {
    int kind;
    const char* label;
  };
  for (const label_case& c : {label_case{0, "???"}, label_case{1, "APT"}, label_case{2, "NDB"},
                              label_case{11, "FIX"}, label_case{13, "L/L"}}) {
    use(207);
    nav.fms_type[4] = c.kind;
    ort_strings().clear();
    OLD_update_FMS();
    EXPECT_TRUE(drew_at(c.label, -60, 58)) << c.kind;
  }
  // Without power nothing is drawn and nothing runs.
  use(207, 0);
  ort_strings().clear();
  mnw.puff1 = 1;
  OLD_update_FMS();
  mnw.puff1 = 0;
  EXPECT_TRUE(texts().empty());
  EXPECT_EQ(nav.fms_disp_index, 4);
}

TEST_F(OldFmsTest, TypingReplacesInPlaceAndWrapsByKind) {
  struct typing_case {
    const char* what;
    int kind;
    const char* before;
    const char* typed;
    const char* after;
    int cursor;
  };
  const typing_case cases[] = {
      {"A, B over SEA", 2, "SEA", "AB", "ABA", 2},
      {"then the end key", 2, "SEA", "ABe", "AB", 3},
      {"fifth letter of an airport on 0", 2, "", "ABCDE", "EBCD", 1},
      {"sixth letter of a fix on 0", 11, "", "ABCDEF", "FBCDE", 1},
      {"back key", 2, "SEA", "AbB", "BEA", 1},
  };
  for (const typing_case& c : cases) {
    SCOPED_TRACE(c.what);
    reset_statics();
    set_entry(5, c.kind, c.before, "", 0, 0);
    nav.fms_disp_index = 5;
    keys(c.typed);
    EXPECT_STREQ(nav.fms_idstr[5], c.after);
    EXPECT_EQ(OLD_fms_state().entry_char, c.cursor);
  }
  // Lat/lon: keys fill 0, 1, 2, 4, 5, 7, 8, 9, 10, 12, 13 and the cursor comes back to 0.
  reset_statics();
  set_entry(5, FMS_LATLON, "+00.00 +000.00", "", 0, 0);
  nav.fms_disp_index = 5;
  keys("12345678901");
  EXPECT_STREQ(nav.fms_idstr[5], "+23.45 +789.01");  // 0 and 7 become signs in the commit
  EXPECT_EQ(OLD_fms_state().entry_char, 0);
}

TEST_F(OldFmsTest, LatLonEntriesAreParsedAndHeldToTheGlobe) {
  struct ll_case {
    const char* typed;
    const char* text;
    float lat, lon;
  };
  const ll_case cases[] = {
      {"-12.34 +045.60", "-12.34 +045.60", -12.34f, 45.6f},
      {"KSEA", "+00.00 +000.00", 0.0f, 0.0f},
      {"+95.00 +200.00", "+95.00 +200.00", 90.0f, -160.0f},
      {"-45.50 -190.00", "-45.50 -190.00", -45.5f, 170.0f},
  };
  for (const ll_case& c : cases) {
    SCOPED_TRACE(c.typed);
    set_entry(0, FMS_APT, c.typed, "", 7.0f, 7.0f);
    nav.fms_disp_index = 0;
    kind(4);
    EXPECT_STREQ(nav.fms_idstr[0], c.text);
    EXPECT_EQ(nav.fms_lat[0], c.lat);
    EXPECT_EQ(nav.fms_lon[0], c.lon);
    // Entry 0 is the GPS destination too.
    EXPECT_STREQ(nav.nav_id[4], c.text);
    EXPECT_EQ(nav.gps_type, FMS_LATLON);
  }
}

TEST_F(OldFmsTest, SignKeyAndAltitudeModeStayInsideTheirFields) {
  set_entry(5, FMS_VOR, "PDZ", "12", 0, 0);
  set_entry(6, FMS_VOR, "POM", "3456", 0, 0);
  nav.fms_disp_index = 5;
  press(-76, 39);  // the altitude line
  EXPECT_EQ(OLD_fms_state().entry_alt, 1);
  for (int k = 0; k < 9; ++k) {
    sign();
    key('7');
  }
  EXPECT_EQ(nav.fms_altstr[5][5], 0);
  EXPECT_STREQ(nav.fms_altstr[6], "3456");
  EXPECT_STREQ(nav.fms_idstr[6], "POM");
  // In altitude mode letters and the end key only move the cursor.
  reset_statics();
  set_entry(5, FMS_VOR, "PDZ", "12", 0, 0);
  press(76, 39);
  keys("9AeB");
  EXPECT_STREQ(nav.fms_altstr[5], "92");
  EXPECT_EQ(OLD_fms_state().entry_char, 4);
  // The sign key flips the identifier at the cursor whatever the mode.
  reset_statics();
  sign();
  EXPECT_EQ(nav.fms_idstr[5][0], '-');
}

TEST_F(OldFmsTest, CommitLooksUpNearTheAircraftAndNamesTheRecord) {
  add_apt("KSEA", "SEATTLE TACOMA INTERNATIONAL AIRPORT", 47.45f, -122.31f);
  add_vor("PDZ", "FAR PARADISE", 40.0f, -117.3f);
  add_vor("PDZ", "PARADISE", 34.0f, -117.3f);
  // Cleared ABCDE, then KSEA typed on an airport entry: KSEA, found.
  set_entry(3, FMS_FIX, "ABCDE", "", 0, 0);
  nav.fms_disp_index = 3;
  top(3);
  kind(0);
  keys("KSEA");
  EXPECT_STREQ(nav.fms_idstr[3], "KSEA");
  EXPECT_EQ(nav.fms_index[3], 0);
  EXPECT_EQ(nav.fms_lat[3], 47.45f);
  ort_strings().clear();
  away();
  OLD_update_FMS();
  EXPECT_TRUE(drew_at("SEATTLE TACOMA INTE", -60, 48));  // 19 characters
  // The nearer of two VORs sharing an identifier.
  set_entry(4, FMS_VOR, "PDZ", "", 0, 0);
  nav.fms_disp_index = 4;
  kind(1);
  EXPECT_EQ(nav.fms_index[4], 1);
  EXPECT_EQ(nav.fms_lat[4], 34.0f);
  // Nothing found keeps the index and position; an index outside its list names nothing.
  set_entry(4, FMS_NDB, "QQQ", "", 1.0f, 2.0f);
  nav.fms_index[4] = 1000;
  kind(2);
  EXPECT_EQ(nav.fms_index[4], 1000);
  EXPECT_EQ(nav.fms_lat[4], 1.0f);
  ort_strings().clear();
  OLD_update_FMS();
  EXPECT_TRUE(drew_at("", -60, 48));
  // An airport without runways counts as not found.
  vec_apt[0].rwy.clear();
  set_entry(4, FMS_APT, "KSEA", "", 1.0f, 2.0f);
  kind(0);
  EXPECT_EQ(nav.fms_index[4], 1000);
  EXPECT_EQ(nav.fms_lat[4], 1.0f);
}

TEST_F(OldFmsTest, BigButtonsAndSharedEdges) {
  set_entry(5, FMS_NDB, "PDZ", "100", 1.0f, 1.0f);
  set_entry(6, FMS_FIX, "HALLO", "200", 2.0f, 2.0f);
  nav.fms_index[5] = 42;
  nav.fms_disp_index = 5;
  top(2);  // next
  EXPECT_EQ(nav.fms_disp_index, 6);
  top(4);  // activate
  EXPECT_EQ(nav.fms_next_index, 6);
  EXPECT_EQ(nav.gps_type, FMS_FIX);
  // A click on the line the two rows share: previous entry, then VOR on the entry now shown.
  press(-33, 3);
  EXPECT_EQ(nav.fms_disp_index, 5);
  EXPECT_EQ(nav.fms_type[5], FMS_VOR);
  EXPECT_EQ(nav.fms_type[6], FMS_FIX);
  // Between the name and the altitude line-select keys: altitude mode wins.
  press(76, 44);
  EXPECT_EQ(OLD_fms_state().entry_alt, 1);
  // Previous on entry 0 and next on 99 stay.
  nav.fms_disp_index = 0;
  top(1);
  EXPECT_EQ(nav.fms_disp_index, 0);
  nav.fms_disp_index = 99;
  top(2);
  EXPECT_EQ(nav.fms_disp_index, 99);
  // Clear all: every entry empty, entry 0 active, the GPS destination emptied with it.
  top(0);
  EXPECT_EQ(nav.fms_next_index, 0);
  EXPECT_EQ(nav.fms_type[5], 0);
  EXPECT_EQ(nav.fms_lat[6], 0.0f);
  EXPECT_EQ(nav.fms_index[5], 42);
  EXPECT_STREQ(nav.nav_id[4], "");
  EXPECT_EQ(nav.gps_type, 0);
  // A menu open: no key reacts.
  mnw.menu_up = 2;
  nav.fms_disp_index = 5;
  top(2);
  EXPECT_EQ(nav.fms_disp_index, 5);
  mnw.menu_up = -1;
  // With hot spots shown every one of the 57 boxes is outlined.
  msc.show_hotspots = 1;
  rec_.clear();
  away();
  OLD_update_FMS();
  EXPECT_EQ(rec_.calls_named("framerect").size(), 57u);
}

TEST_F(OldFmsTest, HostileIndicesAreLimitedAtUse) {
  for (int bad : {-5, 99, 100, 1000, INT_MAX, INT_MIN}) {
    for (int type : {207, 208}) {
      SCOPED_TRACE(std::to_string(bad) + " on " + std::to_string(type));
      use(type);
      nav.fms_next_index = bad;
      nav.fms_disp_index = bad;
      nav.HSIsel[0] = 2;
      nav.mode_hnav = 19;
      pass();
      nav.fms_next_index = bad;
      nav.fms_disp_index = bad;
      for (float x : {-56.0f, -33.0f, -10.0f, 13.0f, 36.0f}) {
        press(x, 12);
        press(x, -6);
      }
      sign();
      keys("1A0eb");
      EXPECT_TRUE(rec_.faults().empty());
    }
  }
}

class OldFmsFileTest : public OldFmsTest {
 protected:
  temp_folder_class dir_;
};

TEST_F(OldFmsFileTest, PlansSaveAndLoadThroughTheSharedFile) {
  add_vor("PDZ", "PARADISE", 34.0f, -117.3f);
  add_vor("PDZ", "FAR PARADISE", 40.0f, -117.3f);
  for (int e = 0; e < NAV_FMS_ENTRIES; ++e) {
    char id[16];
    std::snprintf(id, sizeof id, "W%02d", e);
    set_entry(e, FMS_FIX, id, e % 2 ? "1500" : "", 30.0f + 0.01f * e, -110.0f);
  }
  set_entry(7, FMS_VOR, "PDZ", "9000", 39.9f, -117.3f);  // relinks to the nearer, index 1
  set_entry(8, FMS_VOR, "XXX", "9000", 39.9f, -117.3f);  // no such VOR: keeps its index
  set_entry(9, FMS_LATLON, "+10.00 +020.00", "", 10.0f, 20.0f);
  nav.fms_index[8] = 77;
  nav.fms_next_index = 12;
  nav.fms_disp_index = 30;
  // A name typed without the extension gets it.
  ASSERT_EQ(FMS_plan_write_file(dir_ / "Trip"), 1);
  const std::string bytes = read_all(dir_ / "Trip.fms");
  ASSERT_FALSE(bytes.empty());
  EXPECT_EQ(bytes.substr(0, 26), "I\n3 version\n    12\n    30\n");
  EXPECT_NE(bytes.find("    11  W02  0     30.020000   -110.000000\n"), std::string::npos);
  EXPECT_NE(bytes.find("    13  +10.00_+020.00  0"), std::string::npos);

  const nav_struct saved = nav;
  for (int e = 0; e < NAV_FMS_ENTRIES; ++e) clear_an_entry(e);
  ASSERT_EQ(FMS_plan_read_file(dir_ / "Trip.fms", 0), 1);
  EXPECT_EQ(nav.fms_next_index, 0);
  EXPECT_EQ(nav.fms_disp_index, 0);
  for (int e = 0; e < NAV_FMS_ENTRIES; ++e) {
    ASSERT_STREQ(nav.fms_idstr[e], saved.fms_idstr[e]) << e;
    ASSERT_STREQ(nav.fms_altstr[e], saved.fms_altstr[e]) << e;
    ASSERT_EQ(nav.fms_type[e], saved.fms_type[e]) << e;
    ASSERT_EQ(nav.fms_lat[e], saved.fms_lat[e]) << e;
  }
  EXPECT_EQ(nav.fms_index[7], 1);
  EXPECT_EQ(nav.fms_index[8], 77);
  EXPECT_EQ(nav.fms_index[9], 0);

  // A seven-character altitude word keeps five and the next field reads right.
  std::string s = bytes;
  s.replace(s.find("W01  1500"), 9, "W01  1234567");
  std::ofstream(dir_ / "long.fms", std::ios::binary) << s;
  ASSERT_EQ(FMS_plan_read_file(dir_ / "long.fms", 0), 1);
  EXPECT_STREQ(nav.fms_altstr[1], "12345");
  EXPECT_EQ(nav.fms_lat[1], 30.01f);

  // A wrong version: the alert, the plan unchanged.
  std::string v2 = bytes;
  v2.replace(v2.find("3 version"), 1, "2");
  std::ofstream(dir_ / "v2.fms", std::ios::binary) << v2;
  const nav_struct before = nav;
  {
    alert_recorder_class alerts;
    EXPECT_EQ(FMS_plan_read_file(dir_ / "v2.fms", 0), 0);
    ASSERT_EQ(alerts.alerts().size(), 1u);
    EXPECT_EQ(alerts.alerts()[0].type, ALERT_WARN);
    EXPECT_EQ(alerts.alerts()[0].lines[0], "I could not deal with this flight plan file!");
  }
  EXPECT_EQ(std::memcmp(&nav, &before, sizeof nav), 0);
}

TEST(OldFmsFileNames, SavedNamesEndInTheExtension) {
  struct name_case {
    const char* typed;
    const char* saved;
  };
  for (const name_case& c : {name_case{"Trip", "Trip.fms"}, name_case{"Trip.FMS", "Trip.FMS"},
                             name_case{"a.Fms", "a.Fms"}, name_case{"a.fmsx", "a.fmsx.fms"},
                             name_case{"fms", "fms.fms"},
                             name_case{"Unitled.FMS", "Unitled.FMS"}}) {
    EXPECT_EQ(FMS_plan_file_name(c.typed), c.saved) << c.typed;
  }
}

}  // namespace
