// The legacy GPS heads: kinds, list stepping, letter entry with its look-up, and the display,
// driven by the mouse over small navigation lists made here.
#include "panel/legacy/old_gps.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <utility>
#include <vector>
#include <cstdio>
#include <cstring>
#include <string>

#include "core/con_struct.h"
#include "core/con_units.h"
#include "tests/panel/legacy/old_radio_fixture.h"

namespace {

// The same numbers serve as a record's type in vec_nav and as nav.gps_type; kind 1 selects the
// separate airport list.
constexpr int kNdb = 2, kVor = 3;

// The tests assert raw list indices, so they depend on the order in which SetUp adds records.
// Anything a test adds itself goes behind these: the first extra airport gets index 20.
class OldGpsTest : public old_radio_test {
 protected:
  // Type 204's buttons.
  static constexpr float kAptX = 64, kAptY = 11, kVorX = 64, kVorY = -4;
  static constexpr float kUpX = 63, kUpY = 40, kDownX = 63, kDownY = 20;
  static constexpr float kRightX = 73, kRightY = 30, kLeftX = 53, kLeftY = 30;

  void SetUp() override {
    old_radio_test::SetUp();
    // Airport i is named KA followed by 10 + i, so index 7 reads KA17 and the last, index 19,
    // reads KA29.
    for (int i = 0; i < 20; ++i) add_apt(("KA" + std::to_string(10 + i)).c_str(),
                                         ("FIELD " + std::to_string(i)).c_str(), 34.0f + 0.1f * i);
    // The NDB takes index 0 of the shared list, so the first VOR is at index 1. A result of 1
    // therefore shows that the index counts all records, not only VORs.
    add_nav(kNdb, "AWH", "HOMER", 34.0f, -117.0f);
    add_nav(kVor, "PDZ", "PARADISE", 34.0f, -117.3f);
    add_nav(kVor, "POM", "POMONA", 34.1f, -117.8f);
    nav.gps_type = 1;
  }
  // The position goes into a runway because the airport record gets no coordinates of its own
  // here.
  static void add_apt(const char* id, const char* name, float lat) {
    vec_apt_struct a;
    std::snprintf(a.apt_id, sizeof a.apt_id, "%s", id);
    a.apt_name = name;
    vec_rwy_struct r{};
    r.lat = lat;
    r.lon = -117.0f;
    a.rwy.push_back(r);
    vec_apt.push_back(a);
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
  static std::string id() { return std::string(nav.nav_id[4]); }
  // The length is passed separately because some cases carry a zero byte in the middle, and the
  // bytes behind it must reach the field too. n must not exceed the field's size.
  static void set_id(const char* bytes, size_t n) {
    std::memset(nav.nav_id[4], 0, sizeof nav.nav_id[4]);
    std::memcpy(nav.nav_id[4], bytes, n);
  }
  static void press(float x, float y) {
    click_at(x, y);
    OLD_update_GPS(0);
  }
  static void idle() {
    away();
    OLD_update_GPS(0);
  }
};

TEST_F(OldGpsTest, ListModeWrapsAirportsAndPicksTheFirstVor) {
  use(204);
  press(kAptX, kAptY);
  EXPECT_EQ(nav.gps_type, 1);
  press(kUpX, kUpY);  // first -> last
  EXPECT_EQ(nav.gps_use_index, 19);
  EXPECT_EQ(id(), "KA29");
  press(kDownX, kDownY);  // last -> first
  EXPECT_EQ(nav.gps_use_index, 0);
  EXPECT_EQ(nav.gps_apt_index, 0);
  // VORs in list mode: every press picks the first VOR.
  press(kVorX, kVorY);
  // The index comes from the airport list, where it was 0; the press moves it to PDZ at 1, and a
  // second press leaves it there instead of going on to POM at 2.
  press(kDownX, kDownY);
  EXPECT_EQ(nav.gps_use_index, 1);
  EXPECT_EQ(id(), "PDZ");
  press(kDownX, kDownY);
  EXPECT_EQ(nav.gps_use_index, 1);
  // Back to airports: the remembered airport comes back.
  nav.gps_apt_index = 7;
  press(kAptX, kAptY);
  EXPECT_EQ(id(), "KA17");
  // An airport list of one.
  vec_apt.resize(1);
  nav.gps_apt_index = 0;
  press(kAptX, kAptY);
  press(kDownX, kDownY);
  EXPECT_EQ(nav.gps_use_index, 0);
}

TEST_F(OldGpsTest, HeldButtonStepsOnceThenTwoHundredASecond) {
  use(204);
  // The frame time sets the repeat step: 200 a second times 0.02 s is 4 entries a frame.
  mnw.prd_FM = 0.02f;  // 50 frames a second
  nav.gps_use_index = 0;
  press(kDownX, kDownY);
  EXPECT_EQ(nav.gps_use_index, 1);
  // Twelve frames of 0.02 s make 0.24 s, just short of the delay. The last mouse argument stays 0
  // here and becomes 1 in the next loop, where the repeat runs.
  for (int f = 0; f < 12; ++f) {  // held, before the quarter second
    PANELT_mouse(kWinX + kDownX, kWinY + kDownY, 0, 1, 0);
    OLD_update_GPS(0);
  }
  EXPECT_EQ(nav.gps_use_index, 1);
  for (int f = 0; f < 3; ++f) {
    PANELT_mouse(kWinX + kDownX, kWinY + kDownY, 0, 1, 1);
    OLD_update_GPS(0);
  }
  // One step from the click plus 3 frames of 4 gives 13, which stays below 20 so that wrapping
  // plays no part.
  EXPECT_EQ(nav.gps_use_index, 13);
}

TEST_F(OldGpsTest, LetterEntryCyclesBlankDigitsAndLetters) {
  struct letter_case {
    const char* what;
    const char* bytes;
    size_t n;
    int position;  // 1..5
    bool down;
    std::string want;
  };
  // Going down, the cycle runs blank, 0 to 9, A to Z and back to blank; up is the reverse. In the
  // fifth case the stale X at the fourth character must count as blank: up from blank gives Z,
  // while up from X would give W. The skipped terminator becomes a blank, and the old tail is cut
  // off.
  const letter_case cases[] = {
      {"ABCD, second down", "ABCD", 4, 2, true, "ACCD"},
      {"blank up is Z", "A BC", 4, 2, false, "AZBC"},
      {"Z down is blank", "AZ", 2, 2, true, "A "},
      {"9 down is A", "9", 1, 1, true, "A"},
      {"past the end over stale bytes", "AB\0XYZ", 6, 4, false, "AB Z"},
      {"on the terminator, which counts as 0", "AB\0XYZ", 6, 3, false, "AB "},
  };
  for (const letter_case& c : cases) {
    SCOPED_TRACE(c.what);
    reset_statics();
    use(204);
    set_id(c.bytes, c.n);
    // After the reset the position is 0, which is list mode; each press moves it one character to
    // the right, and up and down then change that character.
    for (int k = 0; k < c.position; ++k) press(kRightX, kRightY);
    press(c.down ? kDownX : kUpX, c.down ? kDownY : kUpY);
    EXPECT_EQ(id(), c.want);
    ort_strings().clear();
    idle();
    EXPECT_TRUE(drew(c.want));  // the identifier line shows nothing behind it
  }
  // The edit position wraps: fixes use 1..5, the other kinds 0..4.
  reset_statics();
  use(204);
  // One step left from position 0 wraps to 4 for an airport.
  press(kLeftX, kLeftY);
  ort_strings().clear();
  idle();
  EXPECT_EQ(text_at(-7 - 65 + 18, -4 + 8), "_");  // under character 4
}

TEST_F(OldGpsTest, EnteredIdentifierIsLookedUpOnceASecondNearTheAircraft) {
  add_apt("KDUP", "NORTH DUP", 40.0f);
  add_apt("KDUP", "SOUTH DUP", 30.0f);
  flt[0].dob_lat = 31.0;
  flt[0].dob_lon = -117.0;
  use(204);
  // Leaving list mode comes first, since the look-up under test belongs to letter entry.
  press(kRightX, kRightY);
  set_id("KDUP", 4);
  idle();
  EXPECT_EQ(nav.gps_use_index, 0);  // not before the tick
  mnw.puff1 = 1;
  idle();
  // The aircraft at latitude 31 is 9 degrees from the first KDUP (index 20) and 1 degree from the
  // second (21), so taking the first match would fail here.
  EXPECT_EQ(nav.gps_use_index, 21);
  EXPECT_EQ(nav.gps_apt_index, 21);
  // No match keeps the destination.
  set_id("ZZZZ", 4);
  // The tick flag is still set, so the look-up does run for ZZZZ and finds nothing.
  idle();
  EXPECT_EQ(nav.gps_use_index, 21);
}

TEST_F(OldGpsTest, DisplayLinesAndTheDeviationScale) {
  struct display_case {
    int type, kind, index;
    const char* name;
    bool scale;
  };
  const display_case cases[] = {
      {204, 1, 3, "FIELD 3", true},  {205, 3, 2, "POMONA", true},
      {206, 1, 3, "FIELD 3", false}, {204, 13, 0, "User-Defined Fix", true},
      {204, 1, 1000, "", true},      {204, 2, -5, "", true},
  };
  for (const display_case& c : cases) {
    SCOPED_TRACE(std::to_string(c.type) + " kind " + std::to_string(c.kind));
    use(c.type);
    nav.gps_type = c.kind;
    nav.gps_use_index = c.index;
    ort_strings().clear();
    idle();
    // Each head type has its own drawing origin, listed for 204, 205 and 206; the name line sits
    // at the same offset from it on all three.
    const float osx[3] = {-7, 17, 10}, osy[3] = {-4, -6, -3};
    const float ox = osx[c.type - 204], oy = osy[c.type - 204];
    EXPECT_EQ(text_at(ox - 66, oy + 20), c.name);
    EXPECT_EQ(drew("|"), c.scale);
  }
  // The deviation mark: 10 units a dot, held to the scale.
  use(204);
  nav.hdef_dots[4][0] = 1.2f;
  // Unlimited, this would put the mark at -90; the scale ends at -25. It is read only once
  // ins_copi01 selects the second value of the pair.
  nav.hdef_dots[4][1] = -9.0f;
  ort_strings().clear();
  idle();
  EXPECT_TRUE(drew_at("o", -7 + 12, -4 - 10));
  ins_copi01 = 1;
  ort_strings().clear();
  idle();
  EXPECT_TRUE(drew_at("o", -7 - 25, -4 - 10));
}

// The three cells of charset 111 drawn from slot point (x, y) on, read back from their cells on the
// nearest sheet (cell n of the row holds " 0123456789"[n], 6 sheet pixels apart from s 1).
std::string og_digits_at(const panel_recorder_class& rec, float x, float y) {
  std::vector<std::pair<float, char>> found;
  for (const panel_quad_struct& q : rec.quads_on(350)) {
    float x1 = 1e9f, y1 = 1e9f, s1 = 1e9f;
    for (const panel_vertex_struct& v : q.v) {
      x1 = std::min(x1, v.x);
      y1 = std::min(y1, v.y);
      s1 = std::min(s1, v.s);
    }
    // Vertices are in window coordinates, so the window origin is taken off before comparing with
    // the slot point. The filter then keeps one row, 2 below y, and the width of three cells.
    const float rx = x1 - mnw.win_x, ry = y1 - mnw.win_y;
    if (std::abs(ry - (y - 2.0f)) > 1.5f || rx < x - 0.5f || rx > x + 17.0f) continue;
    // A left edge at sheet pixel 25 gives (25 - 1) / 6 = 4, the character '3'. Rounding absorbs
    // float error, and a cell outside the row reads as '?' so that the comparison fails visibly.
    const int cell = static_cast<int>(std::lround((s1 * 512.0f - 1.0f) / 6.0f));
    found.push_back({rx, cell >= 0 && cell <= 10 ? " 0123456789"[cell] : '?'});
  }
  // Sorting by x gives reading order whatever order the quads were drawn in.
  std::sort(found.begin(), found.end());
  std::string out;
  for (const auto& f : found) out += f.second;
  return out;
}

TEST_F(OldGpsTest, TimeToGoIsDistanceOverSpeedWithAOneKnotFloor) {
  // The speed conversion below divides by con.msctokts, so the units must be set first.
  CON_set_units(con);
  struct time_case {
    float dist_nm, kts;
    const char* shown;
  };
  // The display is in minutes: 5 nm at the 1 kt floor is 300, 20 nm would be 1200 and stops at
  // 999, and 60 nm at 120 kt is half an hour, padded to 030.
  const time_case cases[] = {
      {5.0f, 0.0f, "300"},    // below 1 kt: distance x 60
      {5.0f, 0.5f, "300"},
      {20.0f, 0.0f, "999"},   // capped
      {60.0f, 120.0f, "030"},
  };
  for (const time_case& c : cases) {
    SCOPED_TRACE(std::string(c.shown) + " at " + std::to_string(c.kts));
    use(204);
    nav.dme_dist_nm[4] = c.dist_nm;
    flt[0].V_msc = c.kts / con.msctokts;
    // Quads left from the previous case would be read as extra digits.
    rec_.clear();
    idle();
    EXPECT_EQ(og_digits_at(rec_, -7 + 6, -4 + 0), c.shown);
  }
}

TEST_F(OldGpsTest, HostileIndicesAndKindsReadNoList) {
  for (int kind : {-5, 0, 1, 2, 3, 11, 13, 99, INT_MAX}) {
    for (int index : {-5, 99, 1000, INT_MAX, INT_MIN}) {
      SCOPED_TRACE(std::to_string(kind) + " / " + std::to_string(index));
      reset_statics();
      use(204);
      nav.gps_type = kind;
      nav.gps_use_index = index;
      nav.gps_apt_index = nav.gps_vor_index = nav.gps_ndb_index = nav.gps_fix_index = index;
      // The bad index meets list stepping first, then the airport button, and last letter entry
      // with the tick set, so that the look-up runs as well.
      for (float y : {kUpY, kDownY}) press(kUpX, y);
      press(kAptX, kAptY);
      press(kDownX, kDownY);
      press(kRightX, kRightY);
      mnw.puff1 = 1;
      press(kDownX, kDownY);
      mnw.puff1 = 0;
      // For kinds other than 1 the bound is INT_MIN, which holds for any index; only an airport
      // index is required not to be negative.
      EXPECT_GE(nav.gps_use_index, nav.gps_type == 1 ? 0 : INT_MIN);
    }
  }
  // Without power the head neither draws nor reacts.
  use(204, 0);
  nav.gps_type = 1;
  nav.gps_use_index = 4;
  ort_strings().clear();
  press(kDownX, kDownY);
  // With power, this press would have stepped the airport list to 5.
  EXPECT_EQ(nav.gps_use_index, 4);
  EXPECT_TRUE(texts().empty());
}

}  // namespace
