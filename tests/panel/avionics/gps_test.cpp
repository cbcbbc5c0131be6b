// The GPS unit: kinds, scrolling and spelling a target, what it shows, the flight-plan entry made
// the target, and that nothing happens without power.
#include "panel/avionics/gps.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <string>

#include "core/flt_struct.h"
#include "tests/panel/avionics/radio_fixture.h"

namespace {

constexpr int kNdb = 2, kVor = 3;

class GpsTest : public radio_test {
 protected:
  void SetUp() override {
    radio_test::SetUp();
    main_bus_live();
    nav.nav_power[4] = 1;
    nav.gps_type = 1;
    // Ten airports KA00..KA09 named FIELD 0..9, with a runway each.
    for (int i = 0; i < 10; ++i) {
      vec_apt_struct a;
      std::snprintf(a.apt_id, sizeof a.apt_id, "KA%02d", i);
      a.apt_name = "FIELD " + std::to_string(i);
      vec_rwy_struct r{};
      r.lat = 34.0f + 0.1f * i;
      r.lon = -117.0f;
      a.rwy.push_back(r);
      vec_apt.push_back(a);
    }
    // NDB, VOR, NDB, VOR, and a second "AWH" NDB far to the north.
    add_nav(kNdb, "AWH", "HOMER", 34.0f, -117.0f);
    add_nav(kVor, "PDZ", "PARADISE", 34.0f, -117.3f);
    add_nav(kNdb, "BUR", "BURBANK", 34.2f, -118.3f);
    add_nav(kVor, "POM", "POMONA", 34.1f, -117.8f);
    add_nav(kNdb, "AWH", "FAR HOMER", 36.0f, -117.0f);
    for (const char* f : {"FIX01", "FIX02", "FIX03"}) {
      vec_fix_struct x{};
      std::snprintf(x.fix_name, sizeof x.fix_name, "%s", f);
      vec_fix.push_back(x);
    }
  }
  static void add_nav(int type, const char* id, const char* name, float lat, float lon) {
    vec_nav_struct n;
    n.type = type;
    std::snprintf(n.nav_id, sizeof n.nav_id, "%s", id);
    n.nav_name = name;
    n.lat = lat;
    n.lon = lon;
    vec_nav.push_back(n);
  }
  static std::string id() { return nav.nav_id[4]; }
  static void set_id(const char* s) {
    std::memset(nav.nav_id[4], 0, sizeof nav.nav_id[4]);
    std::strcpy(nav.nav_id[4], s);
  }
};

TEST_F(GpsTest, KindsReturnToTheirEarlierChoice) {
  nav.gps_vor_index = 3;
  nav.gps_ndb_index = 2;
  update_GPS(11);
  EXPECT_EQ(nav.gps_type, kVor);
  EXPECT_EQ(nav.gps_use_index, 3);
  EXPECT_EQ(id(), "POM");
  update_GPS(12);
  EXPECT_EQ(nav.gps_type, kNdb);
  EXPECT_EQ(id(), "BUR");
  update_GPS(11);
  EXPECT_EQ(nav.gps_use_index, 3);
  EXPECT_EQ(id(), "POM");

  // Command 3 steps airport -> fix -> NDB -> VOR -> airport.
  nav.gps_type = 1;
  const int cycle[4] = {11, kNdb, kVor, 1};
  for (int k : cycle) {
    update_GPS(3);
    EXPECT_EQ(nav.gps_type, k);
  }
  // A shorter identifier leaves nothing of the longer one behind its terminator.
  set_id("LONGER");
  nav.gps_fix_index = 0;
  update_GPS(13);
  EXPECT_EQ(id(), "FIX01");
  EXPECT_EQ(nav.nav_id[4][5], 0);
  update_GPS(12);
  EXPECT_EQ(std::string(nav.nav_id[4], 6), std::string("BUR\0\0\0", 6));
}

TEST_F(GpsTest, ScrollingWrapsAirportsAndJumpsToTheFirstNavaid) {
  struct scroll_case {
    const char* name;
    int kind, from, input, to;
  };
  const scroll_case cases[] = {
      {"down from the last airport wraps to the first", 1, 9, -1, 0},
      {"up from the first airport wraps to the last", 1, 0, 1, 9},
      {"down through the fixes", 11, 1, -1, 2},
      {"VOR down: the first VOR", kVor, 3, -1, 1},
      {"VOR up: the first VOR", kVor, 3, 1, 1},
      {"NDB up: the first NDB", kNdb, 4, 1, 0},
      {"a plug-in's huge index wraps into the list", 1, INT_MAX, -1, (INT_MAX % 10 + 1) % 10},
      {"a negative index wraps into the list", 1, -1, -1, 0},
  };
  for (const scroll_case& c : cases) {
    SCOPED_TRACE(c.name);
    nav.gps_type = c.kind;
    nav.gps_use_index = c.from;
    update_GPS(c.input);
    EXPECT_EQ(nav.gps_use_index, c.to);
  }
  // An empty list: no wrap, nothing selected or read.
  vec_apt.clear();
  nav.gps_type = 1;
  nav.gps_use_index = 5;
  update_GPS(-1);
  EXPECT_EQ(nav.gps_use_index, 5);
}

// A held button runs at 200 steps a second: at a 0.05 s frame, 10 a frame.
TEST_F(GpsTest, HeldDownButtonSteps200ASecond) {
  vec_fix.resize(1200);
  for (size_t i = 0; i < vec_fix.size(); ++i)
    std::snprintf(vec_fix[i].fix_name, sizeof vec_fix[i].fix_name, "F%04d",
                  static_cast<int>(i % 10000));
  nav.gps_type = 11;
  nav.gps_use_index = 0;
  use(204);
  mnw.prd_FM = 0.05f;
  click_at(63, 24);
  frame();
  EXPECT_EQ(nav.gps_use_index, 1);
  for (int f = 0; f < 20; ++f) {
    hold_at(63, 24);
    frame();
  }
  EXPECT_EQ(nav.gps_use_index, 201);
  EXPECT_EQ(nav.gps_fix_index, 201);
  EXPECT_EQ(id(), "F0201");
}

// Spelling: the cursor places and the character cycle (space, digits, letters).
TEST_F(GpsTest, SpellingAnIdentifier) {
  // Fixes: five places, cursor right from place 5 to place 1.
  nav.gps_type = 11;
  set_id("FIX01");
  for (int k = 0; k < 5; ++k) update_GPS(2);
  update_GPS(1);  // place 5: '1' -> '0'
  update_GPS(2);  // place 1
  update_GPS(1);  // 'F' -> 'E'
  EXPECT_EQ(id(), "EIX00");
  // Airports: cursor left from place 0 to place 4.
  update_GPS(10);
  update_GPS(-2);  // from 1: place 0
  update_GPS(-2);  // place 4
  set_id("KSBD");
  update_GPS(1);
  EXPECT_EQ(id(), "KSBC");

  struct char_case {
    const char* before;
    const char* after;
  };
  const char_case chars[] = {{"MNOP", "LNOP"}, {"A", "9"}, {" ", "Z"}};
  update_GPS(2);  // place 0
  update_GPS(2);  // place 1
  for (const char_case& c : chars) {
    SCOPED_TRACE(c.before);
    set_id(c.before);
    update_GPS(1);
    EXPECT_EQ(id(), c.after);
  }
  // Down from Z comes round to the space.
  set_id("Z");
  update_GPS(-1);
  EXPECT_EQ(id(), " ");
}

// A spelled identifier that exists twice selects the one nearest the aircraft, looked up in the
// frame that marks a new second.
TEST_F(GpsTest, DuplicatedIdentifierSelectsTheNearest) {
  nav.gps_type = kNdb;
  nav.gps_use_index = 2;
  update_GPS(2);  // spelling
  set_id("AWH");
  flt[0].dob_lat = 35.9;
  flt[0].dob_lon = -117.0;
  use(204);
  away();
  mnw.puff1 = 0;
  frame();
  EXPECT_EQ(nav.gps_use_index, 2);
  mnw.puff1 = 1;
  frame();
  EXPECT_EQ(nav.gps_use_index, 4);
  EXPECT_EQ(nav.gps_ndb_index, 4);
  flt[0].dob_lat = 34.0;
  frame();
  EXPECT_EQ(nav.gps_use_index, 0);
  // An identifier that matches nothing leaves the target.
  set_id("QQQ");
  frame();
  EXPECT_EQ(nav.gps_use_index, 0);
}

TEST_F(GpsTest, TheDisplayReadsNameIdentifierAndFigures) {
  struct show_case {
    const char* name;
    int kind, index;
    float crs, dist;
    const char* text;
  };
  // Name, identifier, cursor, course, MAG, distance, NM, speed, KT, time to go, MIN, the bar.
  const show_case cases[] = {
      {"airport, all zeros", 1, 3, 0.0f, 0.0f, "FIELD 3KA03_000MAG0000.0NM0000KT000MIN|||O"},
      {"distance held at 9999.0, time at 999", 1, 3, 45.0f, 12000.0f,
       "FIELD 3KA03_045MAG9999.0NM0000KT999MIN|||O"},
      {"speed 0: time to go 60 x distance", kVor, 1, 359.9f, 12.0f,
       "PARADISEPDZ_359MAG0012.0NM0000KT720MIN|||O"},
      {"a fix has no name", 11, 2, -90.0f, 1.25f, "FIX03_270MAG0001.2NM0000KT075MIN|||O"},
  };
  use(204);
  away();
  for (const show_case& c : cases) {
    SCOPED_TRACE(c.name);
    nav.gps_type = c.kind;
    nav.gps_use_index = c.index;
    nav.act_crs_mag[4] = c.crs;
    nav.dme_dist_nm[4] = c.dist;
    flt[0].V_msc = 0.0f;
    frame();
    EXPECT_EQ(rec_.text_of(kSlot), c.text);
    EXPECT_TRUE(rec_.faults().empty());
  }
  // The kind buttons: the current one lit (frame 1).
  EXPECT_EQ(frames_at(0, 64, -33), std::vector<int>{1});
  EXPECT_EQ(frames_at(0, 64, 12), std::vector<int>{0});
}

// Indices from plug-ins and the program start are tested at use: outside the list nothing is
// copied or named. A flight-plan point shows the active entry's identifier and no name.
TEST_F(GpsTest, IndicesOutsideTheirListShowNothing) {
  use(204);
  away();
  set_id("OLD");
  nav.gps_type = 1;
  nav.gps_use_index = 1600;
  frame();
  EXPECT_EQ(id(), "OLD");
  EXPECT_EQ(rec_.text_of(kSlot).rfind("OLD_", 0), 0u);

  nav.gps_type = 13;
  nav.gps_use_index = 1;  // a navaid's index: not shown for a flight-plan point
  nav.fms_next_index = 2;
  std::strcpy(nav.fms_idstr[2], "WPT2");
  frame();
  EXPECT_EQ(id(), "WPT2");
  EXPECT_EQ(rec_.text_of(kSlot).rfind("WPT2_", 0), 0u);
  EXPECT_TRUE(frames_at(0, 64, 12) == std::vector<int>{0});
  nav.fms_next_index = INT_MIN;
  std::memset(nav.fms_idstr[0], 'X', sizeof nav.fms_idstr[0]);  // no terminator
  frame();
  EXPECT_EQ(id(), std::string(NAV_FMS_ID_CHARS, 'X'));
}

TEST_F(GpsTest, FlightPlanEntryBecomesTheTarget) {
  struct targ_case {
    const char* name;
    const char* alt;
    int hsi, hnav;
    float expected;
  };
  const targ_case cases[] = {
      {"digits, HSI on GPS, lateral navigation captured", "5000", 2, 19, 5000.0f},
      {"HSI on NAV1", "5000", 0, 19, 1234.0f},
      {"lateral navigation not captured", "5000", 2, 0, 1234.0f},
      {"letters in the text", "FL050", 2, 19, 1234.0f},
      {"empty text reads -1", "", 2, 19, 1234.0f},
      {"a plus counts one at its place", "+500", 2, 19, 1500.0f},
  };
  for (const targ_case& c : cases) {
    SCOPED_TRACE(c.name);
    nav.alt_hold_ft_use = nav.alt_hold_ft_dial = 1234.0f;
    nav.HSIsel[0] = c.hsi;
    nav.mode_hnav = c.hnav;
    nav.fms_type[7] = kVor;
    nav.fms_index[7] = 3;
    std::strcpy(nav.fms_idstr[7], "POM");
    std::memset(nav.fms_altstr[7], 0, sizeof nav.fms_altstr[7]);
    std::memcpy(nav.fms_altstr[7], c.alt, std::strlen(c.alt));
    set_id("SOMETHINGLONGER");
    get_targ_for_index(7);
    EXPECT_EQ(nav.gps_type, kVor);
    EXPECT_EQ(nav.gps_use_index, 3);
    EXPECT_EQ(std::string(nav.nav_id[4], 8), std::string("POM\0\0\0\0\0", 8));
    EXPECT_FLOAT_EQ(nav.alt_hold_ft_use, c.expected);
    EXPECT_FLOAT_EQ(nav.alt_hold_ft_dial, c.expected);
  }
  // Out of the table: ignored.
  nav.gps_type = 1;
  for (int bad : {-1, 100, 150, INT_MAX}) get_targ_for_index(bad);
  EXPECT_EQ(nav.gps_type, 1);
  // An identifier with no terminator is cut at its field.
  std::memset(nav.fms_idstr[8], 'Y', sizeof nav.fms_idstr[8]);
  std::memset(nav.fms_altstr[8], '9', sizeof nav.fms_altstr[8]);
  get_targ_for_index(8);
  EXPECT_EQ(id(), std::string(NAV_FMS_ID_CHARS, 'Y'));
}

// Unpowered, switched off or failed: commands and clicks do nothing.
TEST_F(GpsTest, WithoutPowerTheUnitIgnoresCommandsAndClicks) {
  struct dead_case {
    const char* name;
    int avionics, power4, failed;
  };
  const dead_case cases[] = {
      {"avionics off", 0, 1, 0}, {"unit switched off", 1, 0, 0}, {"unit failed", 1, 1, 1}};
  for (const dead_case& c : cases) {
    SCOPED_TRACE(c.name);
    *FM_settings().avionics = c.avionics;
    nav.nav_power[4] = c.power4;
    flt[0].fail_stat[21] = c.failed ? FLT_FAILED : 0;
    nav.gps_type = 1;
    nav.gps_use_index = 0;
    for (int input : {11, 3, -1, 2}) update_GPS(input);
    EXPECT_EQ(nav.gps_type, 1);
    EXPECT_EQ(nav.gps_use_index, 0);
    use(204, c.avionics);
    click_at(64, -3);  // VOR
    frame();
    EXPECT_EQ(nav.gps_type, 1);
    EXPECT_TRUE(rec_.prims().empty());
  }
}

}  // namespace
