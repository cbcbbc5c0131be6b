// The FMS unit through its keys and what it draws, and the once-a-second leg sequencing.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "core/atmosphere_struct.h"
#include "core/con_struct.h"
#include "core/con_units.h"
#include "core/flt_struct.h"
#include "core/msc_struct.h"
#include "panel/art_contract.h"
#include "panel/avionics/flight_plan.h"
#include "panel/avionics/fms.h"
#include "panel/avionics/fms_internal.h"
#include "tests/panel/avionics/radio_fixture.h"

namespace {

class FmsTest : public radio_test {
 protected:
  void SetUp() override {
    radio_test::SetUp();
    saved_con_ = con;
    saved_env_ = env;
    CON_set_units(con);
    FMS_reset_statics();
    flt[0].dob_lat = 37.6189;
    flt[0].dob_lon = -122.3750;
    vec_nav_struct n{};
    n.type = FMS_VOR;
    std::strcpy(n.nav_id, "PDZ");
    n.nav_name = "PARADISE VORTAC OF THE DESERT";  // 29 characters
    n.lat = 34.0f;
    n.lon = -117.3f;
    vec_nav.push_back(n);
    use(207);
  }
  void TearDown() override {
    FMS_reset_statics();
    con = saved_con_;
    env = saved_env_;
    radio_test::TearDown();
  }
  // Key centres of the full-size unit.
  static constexpr float kBigX[5] = {-56, -33, -10, 13, 36};
  void press(float x, float y) {
    click_at(x, y);
    rec_.clear();
    update_FMS(1);
    away();
  }
  void top(int k) { press(kBigX[k], 12 + ins_y_shift()); }
  void type_key(int k) { press(kBigX[k], -6 + ins_y_shift()); }
  float ins_y_shift() const { return 0.0f; }
  // The keypad key that writes `c` (or 'b', 'o', 's', ' ').
  void key(char c) {
    const char pad[5][9] = {"123ABCDE", "456FGHIJ", "789KLMNO", "b0 PQRST", "osUVWXYZ"};
    for (int j = 0; j < 5; ++j)
      for (int i = 0; i < 8; ++i)
        if (pad[j][i] == c) return press(-60.0f + 17 * i, -26.0f - 15 * j);
    FAIL() << c;
  }
  void sign() { press(59, -7); }
  std::string shown_text() {
    rec_.clear();
    update_FMS(1);
    return rec_.text_of(kSlot);
  }
  con_struct saved_con_;
  env_struct saved_env_;
};

TEST_F(FmsTest, ClearPlanStartsFromThePresentPosition) {
  top(0);
  EXPECT_EQ(nav.fms_type[0], FMS_LATLON);
  EXPECT_STREQ(nav.fms_idstr[0], "+37.61 -122.37");
  EXPECT_FLOAT_EQ(nav.fms_lat[0], 37.61f);
  EXPECT_FLOAT_EQ(nav.fms_lon[0], -122.37f);
  EXPECT_EQ(nav.fms_next_index, 1);
  EXPECT_EQ(nav.fms_disp_index, 1);
  EXPECT_EQ(rec_.text_of(kSlot).rfind("PLAN SEGMENT02", 0), 0u) << rec_.text_of(kSlot);
}

TEST_F(FmsTest, KeypadCursorAndEntries) {
  top(0);
  type_key(0);  // APT on entry 1
  for (char c : std::string("KSFO")) key(c);
  EXPECT_STREQ(nav.fms_idstr[1], "KSFO");
  EXPECT_EQ(FMS_entry_chr(), 0);
  key('X');
  EXPECT_STREQ(nav.fms_idstr[1], "XSFO");

  // L-L cursor: 0, 1, 2, 4, 5, 7, 8; typing 3 7 5 0 from cursor 1 gives 37.50.
  type_key(4);
  press(-76, 59);  // line-select row 1: identifier mode at 0
  const int walk[] = {1, 2, 4, 5, 7, 8};
  key('1');
  EXPECT_EQ(FMS_entry_chr(), walk[0]);
  type_key(4);  // fresh L-L: +00.00 +000.00
  for (char c : std::string("3750")) key(c);
  EXPECT_EQ(FMS_entry_chr(), 7);
  EXPECT_FLOAT_EQ(nav.fms_lat[1], 37.50f);
  press(-76, 59);
  for (int k = 0; k < 6; ++k) {
    EXPECT_EQ(FMS_entry_chr(), k == 0 ? 0 : walk[k - 1]);
    key('0');
  }

  // Paging: previous on 0 stays 0, next on 99 stays 99.
  nav.fms_disp_index = 0;
  top(1);
  EXPECT_EQ(nav.fms_disp_index, 0);
  nav.fms_disp_index = 99;
  top(2);
  EXPECT_EQ(nav.fms_disp_index, 99);

  // An empty entry: the keypad writes nothing and the cursor stays.
  nav.fms_disp_index = 50;
  key('A');
  EXPECT_EQ(nav.fms_idstr[50][0], 0);
  EXPECT_EQ(FMS_entry_chr(), 0);
}

TEST_F(FmsTest, AltitudeModeStaysInsideItsSixBytes) {
  top(0);
  type_key(1);  // VOR on entry 1
  press(76, 39);  // line-select row 3: altitude mode
  EXPECT_EQ(FMS_entry_alt(), 1);
  key('A');  // letters only advance
  EXPECT_EQ(nav.fms_altstr[1][0], 0);
  EXPECT_EQ(FMS_entry_chr(), 1);
  for (int k = 0; k < 8; ++k) sign();  // the sign key walks the cursor to 13
  EXPECT_GT(FMS_entry_chr(), 4);
  const std::string id2(nav.fms_idstr[2], 4);
  key('5');
  for (int b = 0; b < NAV_FMS_ALT_CHARS; ++b) EXPECT_TRUE(nav.fms_altstr[1][b] == 0 || nav.fms_altstr[1][b] == '5');
  EXPECT_EQ(nav.fms_altstr[1][4], '5');
  EXPECT_EQ(nav.fms_altstr[1][5], 0);
  EXPECT_EQ(std::string(nav.fms_idstr[2], 4), id2);
}

TEST_F(FmsTest, DeleteDirectToNameAndNoPower) {
  top(0);
  type_key(1);
  for (char c : std::string("PDZ")) key(c);
  EXPECT_EQ(nav.fms_index[1], 0);
  EXPECT_EQ(nav.fms_lat[1], 34.0f);
  const std::string t = shown_text();
  EXPECT_NE(t.find("VORPDZ"), std::string::npos) << t;
  EXPECT_NE(t.find("PARADISE VORTAC OF "), std::string::npos) << t;
  EXPECT_EQ(t.find("PARADISE VORTAC OF T"), std::string::npos) << t;
  nav.fms_disp_index = 1;
  top(4);
  EXPECT_EQ(nav.fms_next_index, 1);
  EXPECT_EQ(nav.gps_type, FMS_VOR);
  EXPECT_EQ(nav.gps_use_index, 0);
  nav.fms_index[1] = 7;
  top(3);
  EXPECT_EQ(nav.fms_type[1], 0);
  EXPECT_EQ(nav.fms_index[1], 7);

  // Plug-in indices far out of range are limited at use.
  nav.fms_disp_index = 1000;
  type_key(2);
  EXPECT_EQ(nav.fms_type[99], FMS_NDB);
  nav.fms_disp_index = -5;
  EXPECT_EQ(shown_text().rfind("PLAN SEGMENT01", 0), 0u);

  // No power: nothing drawn, nothing taken.
  use(207, 0);
  nav.fms_disp_index = 1;
  type_key(0);
  EXPECT_EQ(nav.fms_type[1], 0);
  EXPECT_TRUE(rec_.prims().empty());
}

TEST_F(FmsTest, SmallUnitDrawsRowsLower) {
  top(0);
  const std::vector<panel_cell_struct> big = rec_.cells_of(kSlot, 3);
  use(208);
  rec_.clear();
  update_FMS(1);
  const std::vector<panel_cell_struct> small = rec_.cells_of(kSlot, 3);
  ASSERT_FALSE(big.empty());
  ASSERT_EQ(big.size(), small.size());
  EXPECT_FLOAT_EQ(std::fabs(small[0].y - big[0].y), 17.0f);
  // Its clear-plan key is smaller and higher: (-56, 4).
  nav.fms_disp_index = 5;
  press(-56, 4);
  EXPECT_EQ(nav.fms_disp_index, 1);
}

class FmsLegsTest : public FmsTest {
 protected:
  void SetUp() override {
    FmsTest::SetUp();
    // A planet 5% larger than the nautical mile's: legs measured in the flat frame come out 5%
    // longer than along the great circle, so each measure shows which one it took.
    con.planet_rad = static_cast<float>(1.05 * 1852.0 * 60.0 * 180.0 / M_PI);
    env.lat_sou = 34.0f;
    env.lon_wes = -118.0f;
    env.planet = 0;
    env.mag_var = 0.0f;
    flt[0].dob_lat = 34.0;
    flt[0].dob_lon = -117.5;
    flt[0].V_msc = 60.0f;
    mnw.puff1 = 1;
    main_bus_live();
  }
  // Entry e at n nautical miles north (south when negative) of the aircraft.
  static void north(int e, float nm) {
    nav.fms_type[e] = FMS_LATLON;
    std::snprintf(nav.fms_idstr[e], NAV_FMS_ID_CHARS, "E%d", e);
    nav.fms_lat[e] = 34.0f + nm / 60.0f;
    nav.fms_lon[e] = -117.5f;
  }
};

TEST_F(FmsLegsTest, LegMeasureIsFlatNearAndGreatCircleFar) {
  struct leg_case {
    float nm, expected;
  } cases[] = {
      {5, 5.25f},       // flat
      {15, 15.347f},    // mean 15.375: 15.75 - 0.75 x 0.5375
      {25, 25.0f},      // great circle
  };
  for (const leg_case& c : cases) {
    SCOPED_TRACE(c.nm);
    float dis = 0, crs = 0;
    FMS_leg_measure(34.0f, -117.5f, 34.0f + c.nm / 60.0f, -117.5f, &dis, &crs);
    EXPECT_NEAR(dis, c.expected, 0.06f);
    // North, within the convergence of the meridians half a degree east of the frame's origin.
    EXPECT_NEAR(std::fmod(crs + 180.0f, 360.0f), 180.0f, 1.0f);
  }
}

TEST_F(FmsLegsTest, SequencingTable) {
  struct seq_case {
    const char* name;
    float wp1_nm, wp2_nm, wp3_nm, psi;
    int next_before, next_after;
  } cases[] = {
      {"9 nm, 100 degrees off: passed", 9.0f / 1.05f, 40, 0, 100, 1, 2},
      {"9 nm, 80 degrees off: ahead", 9.0f / 1.05f, 40, 0, 80, 1, 1},
      {"11 nm, 170 degrees off: too far", 11.0f / 1.05f, 40, 0, 170, 1, 1},
      {"two short legs behind: two steps", -4.0f, -7.0f, -40.0f, 0, 1, 3},
      {"direct to entry 0: no switch", -4.0f, -7.0f, -40.0f, 0, 0, 0},
  };
  for (const seq_case& c : cases) {
    SCOPED_TRACE(c.name);
    for (int e = 0; e < NAV_FMS_ENTRIES; ++e) clear_an_entry(e);
    north(0, -1.0f);
    north(1, c.wp1_nm);
    north(2, c.wp2_nm);
    if (c.wp3_nm != 0) north(3, c.wp3_nm);
    flt[0].psi = c.psi;
    nav.fms_next_index = c.next_before;
    nav.fms_disp_index = 1;
    update_FMS(0);
    EXPECT_EQ(nav.fms_next_index, c.next_after);
    EXPECT_EQ(std::string(nav.nav_id[4]), std::string(nav.fms_idstr[c.next_after]));
    EXPECT_EQ(nav.fms_disp_index, c.next_after);
  }
}

TEST_F(FmsLegsTest, DistanceAndTimeToGo) {
  for (int e = 0; e < NAV_FMS_ENTRIES; ++e) clear_an_entry(e);
  north(0, -1.0f);
  north(1, 60.0f);
  north(3, 120.0f);  // entry 2 empty between: bridged from entry 1
  flt[0].psi = 0.0f;
  nav.fms_next_index = 1;
  old_fms_next_index = 1;
  nav.fms_disp_index = 3;
  update_FMS(0);
  EXPECT_NEAR(dis_to_go_nm, 120.0f, 0.2f);
  // 120 nm at 60 m/s: 222240 / 60 = 3704 s, 01:01.
  EXPECT_EQ(ete_hrs, 1);
  EXPECT_EQ(ete_min, 1);
  EXPECT_NE(shown_text().find("DIS001"), std::string::npos);

  flt[0].V_msc = 0.0f;
  update_FMS(0);
  EXPECT_EQ(ete_hrs, 99);
  EXPECT_EQ(ete_min, 59);

  // No tick: nothing runs.
  mnw.puff1 = 0;
  dis_to_go_nm = 7.0f;
  update_FMS(0);
  EXPECT_EQ(dis_to_go_nm, 7.0f);
  mnw.puff1 = 1;

  // Entry 1 empty: nothing runs.
  clear_an_entry(1);
  update_FMS(0);
  EXPECT_EQ(dis_to_go_nm, 7.0f);

  // Active entry 99: no leg, 00:00, the GPS on entry 99.
  north(1, 60.0f);
  nav.fms_next_index = 99;
  north(99, 5.0f);
  update_FMS(0);
  EXPECT_EQ(dis_to_go_nm, 0.0f);
  EXPECT_EQ(ete_hrs, 0);
  EXPECT_EQ(ete_min, 0);
  EXPECT_STREQ(nav.nav_id[4], "E99");

  // Indices a plug-in wrote out of range: the display follows within the table, no entry is read
  // outside it.
  for (const int wild : {1000, -5}) {
    SCOPED_TRACE(wild);
    nav.fms_next_index = wild;
    update_FMS(0);
    EXPECT_EQ(nav.fms_next_index, wild);
    EXPECT_EQ(nav.fms_disp_index, wild > 0 ? 99 : 0);
    EXPECT_TRUE(std::isfinite(dis_to_go_nm));
  }

  // Without main-bus power the pass does nothing, whatever the last slot left.
  *FM_settings().avionics = 0;
  ins_avio = 1;
  nav.fms_next_index = 1;
  dis_to_go_nm = 7.0f;
  update_FMS(0);
  EXPECT_EQ(dis_to_go_nm, 7.0f);
}

// The keys the unit's art paints are the keys it takes: with the hot spots shown, the boxes it
// outlines are exactly the painted keys' boxes, 57 of them, every one on the unit's face.
TEST_F(FmsTest, ThePaintedKeysAreTheKeysTheUnitTakes) {
  for (int type : {207, 208}) {
    SCOPED_TRACE(type);
    use(type);
    msc.show_hotspots = 1;
    rec_.clear();
    update_FMS(1);
    msc.show_hotspots = 0;
    std::vector<std::array<float, 4>> outlined, painted;
    for (const panel_call_struct& c : rec_.calls_named("framerect"))
      outlined.push_back({c.args[2], c.args[3], c.args[4], c.args[5]});
    const float hx = 0.5f * static_cast<float>(INS_art(type).base_dx);
    const float hy = 0.5f * static_cast<float>(INS_art(type).base_dy);
    for (const fms_key_struct& k : FMS_keys(type)) {
      painted.push_back({k.x - k.half, k.y - k.half, 2 * k.half, 2 * k.half});
      EXPECT_LE(std::fabs(k.x) + k.half, hx) << k.group << " " << k.index;
      EXPECT_LE(std::fabs(k.y) + k.half, hy) << k.group << " " << k.index;
    }
    EXPECT_EQ(painted.size(), 57u);
    std::sort(outlined.begin(), outlined.end());
    std::sort(painted.begin(), painted.end());
    EXPECT_EQ(outlined, painted);
  }
}

// The page a pilot reads lies on the unit's own face, "Plan Segment" on top included: every
// letter cell of both units, with an entry whose every line is full, inside the base size the
// art contract gives the type.
TEST_F(FmsTest, ThePageLiesOnTheUnitsFace) {
  for (int type : {207, 208}) {
    SCOPED_TRACE(type);
    use(type);
    const int d = 4;
    nav.fms_disp_index = d;
    nav.fms_type[d] = FMS_VOR;
    std::strcpy(nav.fms_idstr[d], "PDZ");
    std::strcpy(nav.fms_altstr[d], "12000");
    nav.fms_index[d] = 0;
    const float hx = 0.5f * static_cast<float>(INS_art(type).base_dx);
    const float hy = 0.5f * static_cast<float>(INS_art(type).base_dy);
    rec_.clear();
    update_FMS(1);
    const std::vector<panel_quad_struct> cells = rec_.quads_on(INS_layer_ref(3, kSlot));
    ASSERT_FALSE(cells.empty());
    for (const panel_quad_struct& q : cells)
      for (const panel_vertex_struct& v : q.v) {
        EXPECT_GE(v.x - kWinX, -hx);
        EXPECT_LE(v.x - kWinX, hx);
        EXPECT_GE(v.y - kWinY, -hy);
        EXPECT_LE(v.y - kWinY, hy);
      }
    EXPECT_NE(rec_.text_of(kSlot).find("PLAN SEGMENT"), std::string::npos);
  }
}

}  // namespace
