// The region driver headless: which airports and navaids a region holds, the local lists and
// menus the finish builds, where beacons and windsocks go, the order a tile's sources are tried
// in, and what the scenery editor's form leaves out. Menus and texture unloads are read from the
// menu table and the fake resource door; the tile readers are recorders told what to accept.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "core/alert.h"
#include "core/geo_convert.h"
#include "core/hl_types.h"
#include "core/msc_struct.h"
#include "core/rwy_geo_struct.h"
#include "flightmodel/contact/terrain_query.h"
#include "scenery/build/region_airports_internal.h"
#include "scenery/build/region_edges_internal.h"
#include "shell/showinit.h"
#include "tests/scenery/build/region_fixture.h"

namespace {

using region_fixture::RegionTest;

// The fixture's region: 33 .. 35 N, 119 .. 116 W.
constexpr float kSou = 33.0f, kNor = 35.0f, kWes = -119.0f, kEas = -116.0f;

// Makes an airport with one runway at the given point. The tests rely on its length of 1000 m when
// they work out the radio factor, and on its number 09L, whose far end is spelled 27R in the
// menus.
vec_apt_struct airport_at_latlon(float lat, float lon, const std::string& name = "Field") {
  vec_apt_struct a;
  vec_rwy_struct r{};
  std::memcpy(r.num_str, "09L", 3);
  r.lat = lat, r.lon = lon;
  r.len = 1000.0f, r.width = 30.0f, r.psi_true = 90.0f, r.surf_tex = 113;
  a.rwy.push_back(r);
  a.apt_name = name;
  a.apt_type = 1;
  return a;
}

// Type 3 ends up in the VOR list and menu, type 2 in the NDB ones, and type 4 in neither, so the
// tests pick the type by the list they want to fill.
vec_nav_struct navaid_at(int type, float lat, float lon, const std::string& name = "NAV") {
  vec_nav_struct n;
  n.type = type, n.lat = lat, n.lon = lon, n.nav_name = name;
  return n;
}

// Captions of a menu's items, empty ones included.
std::vector<std::string> captions(int m) {
  // Blank captions have to stay in the result, because the runway menus leave blank items for
  // taxiways and the comparison is by position.
  std::vector<std::string> out;
  for (const item_struct& it : menu[m].item) out.push_back(it.item_name);
  return out;
}

// Each case puts an airport and a navaid at the same index in their vectors, so one loop can check
// both against the table.
TEST_F(RegionTest, RegionBoxHoldsItsEdgesAndNothingBeyond) {
  // Large enough to survive float rounding: near 117 neighbouring floats are about 0.0000076
  // apart, so adding 0.0001 moves the longitude by some 13 steps and the point is really outside.
  const float e = 0.0001f;
  struct place_case {
    const char* what;
    float lat, lon;
    int in;
  } cases[] = {
      {"north edge", kNor, -117.5f, 1},       {"east edge", 34.0f, kEas, 1},
      {"south edge", kSou, -117.5f, 1},       {"west edge", 34.0f, kWes, 1},
      {"north-east corner", kNor, kEas, 1},   {"north of it", kNor + e, -117.5f, 0},
      {"east of it", 34.0f, kEas + e, 0},     {"south of it", kSou - e, -117.5f, 0},
      {"west of it", 34.0f, kWes - e, 0},     {"not a number", NAN, -117.5f, 0},
  };
  // The NaN row must come out as 0. Every ordered comparison with NaN is false, so a box test that
  // asks for all four sides to hold rejects it, while one that looks for a side being crossed
  // would let it in.
  for (const place_case& c : cases) {
    vec_apt.push_back(airport_at_latlon(c.lat, c.lon, c.what));
    vec_nav.push_back(navaid_at(3, c.lat, c.lon, c.what));
  }
  // An airport's place is taken from its first runway, so one with no runways has no place and
  // must be left out, even though it was made at the centre of the region.
  vec_apt.push_back(airport_at_latlon(34.0f, -117.5f, "no runways"));
  vec_apt.back().rwy.clear();
  // Only the first runway decides.
  vec_apt.push_back(airport_at_latlon(kSou - 1.0f, -117.5f, "second runway inside"));
  // The first runway lies at 32 N, a degree south of the box, and this one inside it. The airport
  // is still expected to be out.
  vec_apt.back().rwy.push_back(airport_at_latlon(34.0f, -117.5f).rwy[0]);
  // A value that start_region never writes, so a 0 or 1 read afterwards must have been set by it.
  for (auto& a : vec_apt) a.in_reg = 7;

  start_region();
  std::vector<int> listed;
  for (size_t k = 0; k < std::size(cases); ++k) {
    SCOPED_TRACE(cases[k].what);
    EXPECT_EQ(vec_apt[k].in_reg, cases[k].in);
    EXPECT_EQ(vec_nav[k].in_reg, cases[k].in);
    // The five places that are in come first in the table, so this collects 0 to 4, the world
    // indices expected in the local list in that same order.
    if (cases[k].in) listed.push_back(static_cast<int>(k));
  }
  // The two extra airports follow the ten cases, at indices 10 and 11.
  EXPECT_EQ(vec_apt[std::size(cases)].in_reg, 0);
  EXPECT_EQ(vec_apt[std::size(cases) + 1].in_reg, 0);
  // apt_lcl_max is the index of the last entry, not a count, hence the + 1: five airports give 4,
  // and an empty list gives -1.
  EXPECT_EQ(std::vector<int>(apt_lcl_to_wrl, apt_lcl_to_wrl + apt_lcl_max + 1), listed);
  EXPECT_EQ(MACIBM_showinit_last(), "Finding airports in region.");
}

// 301 airports: 300 are listed and built; the last keeps in_reg but gets nothing else.
TEST_F(RegionTest, ThreeHundredLocalAirportsAtMost) {
  // The latitudes run from 33.2 to 34.7, so all 301 airports are inside the region and only the
  // limit can keep one out.
  for (int k = 0; k < 301; ++k) {
    vec_apt.push_back(airport_at_latlon(33.2f + 0.005f * k, -117.5f, "A" + std::to_string(k)));
    vec_apt.back().bcn_lat = 34.0f, vec_apt.back().bcn_lon = -117.0f;
    // A marker height. finish_region must replace it for a listed airport and leave it alone for
    // the one past the limit.
    vec_apt.back().bcn_xyz[1] = -777.0f;
    // Airports with an odd index get a second runway, so records and airports do not run in step:
    // the 300 listed ones have 450 records between them.
    if (k % 2) vec_apt.back().rwy.push_back(vec_apt.back().rwy[0]);  // two records
  }
  // Leftover records from an earlier load, which the start has to drop.
  vec_rwy_geo.resize(5);
  start_region();
  EXPECT_TRUE(vec_rwy_geo.empty());
  ASSERT_EQ(apt_lcl_max, 299);
  EXPECT_EQ(apt_lcl_to_wrl[299], 299);
  // in_reg says only that the airport is inside the box. Code that needs a local slot must go by
  // the local list, since this airport has none.
  EXPECT_EQ(vec_apt[300].in_reg, 1);

  finish_region();
  size_t records = 0;
  for (int k = 0; k < 300; ++k) records += vec_apt[k].rwy.size();
  ASSERT_EQ(vec_rwy_geo.size(), records);
  // In local order: airport k's records take the next elements.
  size_t next = 0;
  // geo_ind is the record's index in vec_rwy_geo. Airport 0 has element 0, airport 1 has 1 and 2,
  // airport 2 has 3, and so on without gaps.
  for (int k = 0; k < 300; ++k)
    for (const vec_rwy_struct& r : vec_apt[k].rwy) EXPECT_EQ(r.geo_ind, static_cast<int>(next++));
  EXPECT_NE(vec_apt[299].bcn_xyz[1], -777.0f);
  EXPECT_EQ(vec_apt[300].bcn_xyz[1], -777.0f);
  for (int m = 7; m <= 11; ++m) {
    SCOPED_TRACE(m);
    ASSERT_EQ(menu[m].item.size(), 300u);
    EXPECT_EQ(menu[m].item[299].item_name, "A299");
  }

  // A new start clears the runway geometry and the airport menus by itself, before any finish
  // fills them again.
  start_region();
  EXPECT_TRUE(vec_rwy_geo.empty());
  EXPECT_TRUE(menu[7].item.empty());
}

// Forty 3,000 m runways lit on both ends: their pavement and lights are built in several steps,
// each ending with a progress line, every one of them after some runways were built and all
// before the menus.
std::vector<std::string>* g_rd_lines = nullptr;
// Runs parallel to g_rd_lines: entry i is the number of pavement polygons and lights that existed
// when line i was shown.
std::vector<size_t>* g_rd_records = nullptr;
// Called for each progress line while it is installed. It writes through both pointers without a
// check, so they must be set before it is installed and stay valid until it is removed.
void rd_watch(const std::string& line) {
  size_t records = 0;
  for (const vec_rwy_geo_struct& g : vec_rwy_geo)
    records += g.vec_rwy_pol.size() + g.vec_apt_lit.size();
  g_rd_lines->push_back(line);
  g_rd_records->push_back(records);
}

TEST_F(RegionTest, ManyLitRunwaysAreBuiltInSteps) {
  // The fields run diagonally from 33.1 N, 118.8 W to 34.66 N, 116.85 W, so all forty are in the
  // region.
  for (int k = 0; k < 40; ++k) {
    vec_apt.push_back(
        airport_at_latlon(33.1f + 0.04f * k, -118.8f + 0.05f * k, "L" + std::to_string(k)));
    vec_rwy_struct& r = vec_apt.back().rwy[0];
    r.len = 3000.0f, r.width = 45.0f, r.markings = 3, r.i_code = 358358;
  }
  start_region();
  std::vector<std::string> lines;
  std::vector<size_t> records;
  g_rd_lines = &lines, g_rd_records = &records;
  // Installed after start_region, so the start's own progress lines are not recorded and lines[0]
  // is the first one shown by the finish.
  MACIBM_set_showinit_watcher(rd_watch);
  finish_region();
  // The watcher has to go before the pointers are nulled and the local vectors go out of scope, or
  // the next progress line would write through them.
  MACIBM_set_showinit_watcher(nullptr);
  g_rd_lines = nullptr, g_rd_records = nullptr;

  size_t total = 0;
  for (const vec_rwy_geo_struct& g : vec_rwy_geo)
    total += g.vec_rwy_pol.size() + g.vec_apt_lit.size();
  ASSERT_EQ(vec_rwy_geo.size(), 40u);
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(lines[0], "Placing beacons and windsocks.");
  EXPECT_EQ(records[0], 0u);
  const auto menus = std::find(lines.begin(), lines.end(), "Creating airport menus.");
  ASSERT_NE(menus, lines.end());
  const size_t steps = static_cast<size_t>(menus - lines.begin());
  EXPECT_GE(steps, 2u) << "the runways take more than one step";
  for (size_t i = 1; i < steps; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(lines[i], "Placing more beacons and windsocks.");
    EXPECT_GT(records[i], records[i - 1]) << "a step builds something";
  }
  EXPECT_EQ(records[steps], total) << "every runway is built before the menus";
  // Work is also done between the last placing line and the menu line, so the final step is not an
  // empty one.
  EXPECT_GT(total, records[steps - 1]);
}

TEST_F(RegionTest, AirportAndRunwayMenus) {
  vec_apt.push_back(airport_at_latlon(34.0f, -117.5f, "Thirty Characters Long Airport"));
  // This reference is good only until the next push_back on vec_apt, which may move the elements.
  // All changes to the first airport are therefore made before the second is added.
  vec_apt_struct& a = vec_apt.back();
  ASSERT_EQ(a.apt_name.size(), 30u);
  // Positions 0 and 2 real, 1 a taxiway, 3 real: items 0, 1, 4, 5, 6, 7.
  vec_rwy_struct taxi = a.rwy[0];
  std::memcpy(taxi.num_str, "xxx", 3);
  vec_rwy_struct r18 = a.rwy[0], h1 = a.rwy[0];
  // All three bytes are copied, zeros included, because the record starts as a copy of 09L:
  // copying only the two digits would leave 18L.
  std::memcpy(r18.num_str, "18\0", 3);
  std::memcpy(h1.num_str, "H1\0", 3);
  a.rwy = {a.rwy[0], taxi, r18, h1};
  // One name that fits and one of 45 characters, which is cut to 39 and counted in the log. The
  // airport's own name is cut to 25 for menus 7 to 11, and that cut is not in the count.
  a.sta.resize(2);
  a.sta[0].sta_name = "Ramp";
  a.sta[1].sta_name = std::string(45, 'S');
  vec_apt.push_back(airport_at_latlon(34.5f, -117.0f, "Second"));

  std::stringstream log;
  // Sends the log stream's output into a local buffer so its text can be compared. The old buffer
  // must be put back before the local one is destroyed, or xer would be left pointing at it.
  std::streambuf* old_log = xer.std::ios::rdbuf(log.rdbuf());
  start_region();
  finish_region();
  xer.std::ios::rdbuf(old_log);

  for (int m = 7; m <= 11; ++m) {
    SCOPED_TRACE(m);
    ASSERT_EQ(menu[m].item.size(), 2u);
    EXPECT_EQ(menu[m].item[0].item_name, "Thirty Characters Long Ai");
    // An item's code is 300 times its menu number plus its position, so menu 7 has 2100 and 2101
    // here. Codes stay distinct because no menu tested here holds more than 300 items.
    EXPECT_EQ(menu[m].item[0].item_code, 300 * m);
    EXPECT_EQ(menu[m].item[1].item_code, 300 * m + 1);
  }
  // Airport i has four submenus, at 20, 320, 620 and 920 plus i. The bases are 300 apart, one slot
  // for each local airport, so a higher airport limit would make the blocks overlap.
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(menu[20 + i].menu_prnt, 8);
    EXPECT_EQ(menu[320 + i].menu_prnt, 9);
    EXPECT_EQ(menu[620 + i].menu_prnt, 10);
    EXPECT_EQ(menu[920 + i].menu_prnt, 11);
  }
  EXPECT_EQ(captions(20), (std::vector<std::string>{"Ramp", std::string(39, 'S')}));
  EXPECT_EQ(menu[20].item[1].item_code, 20 * 300 + 1);
  // The names as get_rway_strings spells them for speech, made call signs by rway_to_cs.
  const std::vector<std::string> ends = {"RWY 0 9 L", "RWY 2 7 R", "",
                                         "",          "RWY 1 8 ",  "RWY 3 6 ",
                                         "PAD H 1 to North", "PAD H 1 to South"};
  // The runway at position p owns items 2p and 2p + 1, one for each end. The taxiway at position 1
  // keeps items 2 and 3 as blanks, so an item number still leads back to its runway by halving.
  for (int m : {320, 620, 920}) {
    SCOPED_TRACE(m);
    EXPECT_EQ(captions(m), ends);
    EXPECT_EQ(menu[m].item[7].item_code, m * 300 + 7);
  }
  EXPECT_EQ(log.str(), "Region menus: 1 names cut to 39 characters.\n");
  // Four real runway records of 1000 m of 200 km.
  EXPECT_FLOAT_EQ(msc.radio_busy_fac, 4000.0f / 200000.0f);
}

TEST_F(RegionTest, RadioBusyFactorFromTheRegionsRunwayLength) {
  // A value that neither run could produce by itself, so the 0 below shows that the factor is
  // written even when the region has no airports.
  msc.radio_busy_fac = 0.5f;
  start_region();
  finish_region();
  EXPECT_EQ(msc.radio_busy_fac, 0.0f);
  for (int m = 7; m <= 11; ++m) EXPECT_TRUE(menu[m].item.empty());

  vec_apt.push_back(airport_at_latlon(34.0f, -117.5f));
  vec_apt.back().rwy[0].len = 150000.0f;
  vec_apt.push_back(airport_at_latlon(34.1f, -117.5f));
  vec_apt.back().rwy[0].len = 50000.0f;
  vec_apt_struct big = airport_at_latlon(34.2f, -117.5f);
  vec_rwy_struct taxi = big.rwy[0];
  std::memcpy(taxi.num_str, "xxx", 3);
  // If this were counted, the sum would be far over 200 km and the last case below could not come
  // out just under 1.
  taxi.len = 500000.0f;  // taxiways do not count
  big.rwy.push_back(taxi);
  vec_apt.push_back(big);
  vec_apt.back().rwy[0].len = NAN;
  start_region();
  finish_region();
  EXPECT_EQ(msc.radio_busy_fac, 0.0f);  // a length that is not a number spoils the sum
  // The sum is now 150,000 + 50,000 + 10 = 200,010 m, a little over the full 200,000, and the
  // factor is held at 1.
  vec_apt.back().rwy[0].len = 10.0f;
  start_region();
  finish_region();
  EXPECT_EQ(msc.radio_busy_fac, 1.0f);
  // Now the sum is 199,990 m, so the factor drops just below the limit. A negative length is added
  // as it stands, not skipped.
  vec_apt.back().rwy[0].len = -10.0f;
  start_region();
  finish_region();
  EXPECT_FLOAT_EQ(msc.radio_busy_fac, 199990.0f / 200000.0f);
}

// Big airports: start locations past item 299 and runways from position 150 get no items, and
// each kind is logged once.
TEST_F(RegionTest, MenuLimitsSkipWhatTheMenusCannotHold) {
  vec_apt.push_back(airport_at_latlon(34.0f, -117.5f, "Big"));
  vec_apt_struct& a = vec_apt.back();
  // Five more than the 300 items a menu can hold, the same five that the log line reports.
  a.sta.resize(305);
  for (size_t s = 0; s < a.sta.size(); ++s) a.sta[s].sta_name = "Gate " + std::to_string(s);
  // Two items per runway fill the menu at 150 runways, so positions 150 and 151 are left over.
  a.rwy.resize(152, a.rwy[0]);
  std::stringstream log;
  std::streambuf* old_log = xer.std::ios::rdbuf(log.rdbuf());
  start_region();
  finish_region();
  xer.std::ios::rdbuf(old_log);
  ASSERT_EQ(menu[20].item.size(), 300u);
  EXPECT_EQ(menu[20].item[299].item_name, "Gate 299");
  ASSERT_EQ(menu[320].item.size(), 300u);
  // Item 299 is 2 * 149 + 1, the far end of the runway at position 149, hence 27R and not 09L.
  EXPECT_EQ(menu[320].item[299].item_name, "RWY 2 7 R");
  EXPECT_EQ(log.str(),
            "Region menus: 5 start locations beyond item 299 left out.\n"
            "Region menus: 2 runways at position 150 or beyond left out.\n");
  // All 152 runways count here, the two without menu items as well: 152,000 / 200,000 = 0.76.
  EXPECT_FLOAT_EQ(msc.radio_busy_fac, 152000.0f / 200000.0f);
}

// Beacons and windsocks sit on the terrain under them. The region lies on the equator here so
// the beacon at (0.02, 0) falls on the terrain made in code.
TEST_F(RegionTest, BeaconsAndWindsocksOnTheTerrain) {
  TERRAIN_set_region(0, -1.0f, -1.5f);
  terrain_tile_def t;
  // The ground is 40 + 0.001 x + 0.002 z, sloped both ways, so a height taken at the wrong point
  // would generally show.
  t.height = TERRAIN_plane(40.0f, 0.001f, 0.002f);
  TERRAIN_build_tile(t);
  vec_apt.push_back(airport_at_latlon(0.0f, 0.01f, "placed"));
  // The field's elevation only goes into the conversion from latitude and longitude to x and z.
  // The final y comes from the terrain, near 40 and not 12.
  vec_apt.back().ele = 12.0f;
  vec_apt.back().bcn_lat = 0.02f, vec_apt.back().bcn_lon = 0.0f;
  vec_apt.back().soc.push_back(vec_soc_struct{1, 0.005f, -0.003f, {9, 9, 9}});
  vec_apt.push_back(airport_at_latlon(0.0f, 0.02f, "not placed"));
  // Both coordinates are within 0.01 of zero, and this beacon is expected to stay where it was.
  // The first airport's beacon has longitude 0 but latitude 0.02 and is placed, so a single zero
  // coordinate does not rule a beacon out.
  vec_apt.back().bcn_lat = 0.005f, vec_apt.back().bcn_lon = -0.008f;
  vec_apt.back().bcn_xyz[0] = 5.0f;
  // Unlike a beacon, a windsock at exactly 0, 0 is still placed, and so is one whose first field
  // is 0. The nines show that all was overwritten.
  vec_apt.back().soc.push_back(vec_soc_struct{0, 0.0f, 0.0f, {9, 9, 9}});

  start_region();
  finish_region();
  double x, y, z;
  // The expected x and z are computed in double and then narrowed to float, the way the exact
  // comparisons below need them.
  xdob_xyz_with_latlonel(&x, &y, &z, 0.02, 0.0, 12.0);
  const float* b = vec_apt[0].bcn_xyz;
  EXPECT_EQ(b[0], static_cast<float>(x));
  EXPECT_EQ(b[2], static_cast<float>(z));
  EXPECT_NEAR(b[1], 40.0f + 0.001f * b[0] + 0.002f * b[2], 0.01f);
  EXPECT_EQ(b[1], return_terrain_y(b[0], b[2], 26));
  EXPECT_EQ(vec_apt[1].bcn_xyz[0], 5.0f);
  for (const vec_apt_struct& a : vec_apt) {
    const float* s = a.soc[0].soc_xyz;
    xdob_xyz_with_latlonel(&x, &y, &z, a.soc[0].lat, a.soc[0].lon, a.ele);
    EXPECT_EQ(s[0], static_cast<float>(x));
    EXPECT_EQ(s[2], static_cast<float>(z));
    EXPECT_NEAR(s[1], 40.0f + 0.001f * s[0] + 0.002f * s[2], 0.01f);
  }
  EXPECT_EQ(MACIBM_showinit_last(), "Creating NAVAID menus.");
}

TEST_F(RegionTest, NavaidFixAndAirwayListsKeepTheirLimits) {
  for (int k = 0; k < 310; ++k) {
    vec_nav.push_back(navaid_at(3, 34.0f, -117.5f, "VOR" + std::to_string(k)));
    vec_nav.push_back(navaid_at(2, 34.0f, -117.5f, "NDB" + std::to_string(k)));
    // Mixed in among the first entries so that local and world indices drift apart: VOR1 is world
    // entry 3, not 2.
    if (k < 5) vec_nav.push_back(navaid_at(4, 34.0f, -117.5f));  // localizers are listed nowhere
  }
  vec_nav.push_back(navaid_at(3, 40.0f, -117.5f));  // outside
  // Fix 0 is outside and the other 1209 are inside, so the list starts at world index 1 and stops
  // after 1200.
  for (int k = 0; k < 1210; ++k) vec_fix.push_back({k == 0 ? 40.0f : 34.0f, -117.5f, "FIX"});
  auto segment = [](float lat0, float lat1) {
    vec_awy_struct s;
    s.lat[0] = lat0, s.lat[1] = lat1, s.lon[0] = s.lon[1] = -117.5f;
    return s;
  };
  // Neither end is in the region, so this segment is skipped and the local list begins at world
  // index 1.
  vec_loa.push_back(segment(40.0f, 41.0f));
  // The end that lies inside alternates. One end is enough, so all 410 qualify and the first 400
  // are kept.
  for (int k = 0; k < 410; ++k) vec_loa.push_back(segment(k % 2 ? 40.0f : 34.0f, k % 2 ? 34.0f : 40.0f));
  for (int k = 0; k < 210; ++k) vec_hia.push_back(segment(34.0f, 34.5f));

  start_region();
  finish_region();
  ASSERT_EQ(vor_lcl_max, 299);
  ASSERT_EQ(ndb_lcl_max, 299);
  for (int k = 0; k < 300; ++k) {
    EXPECT_EQ(vec_nav[vor_lcl_to_wrl[k]].nav_name, "VOR" + std::to_string(k));
    EXPECT_EQ(vec_nav[ndb_lcl_to_wrl[k]].nav_name, "NDB" + std::to_string(k));
  }
  ASSERT_EQ(menu[12].item.size(), 300u);
  EXPECT_EQ(menu[12].item[299].item_name, "VOR299");
  EXPECT_EQ(menu[12].item[299].item_code, 3600 + 299);
  EXPECT_EQ(menu[13].item[299].item_name, "NDB299");
  EXPECT_EQ(menu[13].item[299].item_code, 3900 + 299);
  EXPECT_EQ(fix_lcl_max, 1199);
  EXPECT_EQ(fix_lcl_to_wrl[0], 1);
  EXPECT_EQ(loa_lcl_max, 399);
  EXPECT_EQ(loa_lcl_to_wrl[0], 1);
  EXPECT_EQ(loa_lcl_to_wrl[1], 2);  // the second end in the region
  EXPECT_EQ(hia_lcl_max, 199);
}

// ---- IO_scene ----------------------------------------------------------------------------------

struct reader_log_struct {
  // Both reader kinds write to this one list, so it shows the order in which they were tried
  // across packages.
  std::vector<std::string> calls;  // "zad:<package>" or "env:<package>"
  std::set<std::string> zad_has, env_has;
  std::vector<int> lat_files, lon_files;
  // Stays at -1 until the ZAD reader is first called, which tells "never called" from "called on
  // an empty tile".
  int layers_at_first = -1;
};
// The fake readers get no context argument, so they find the running test's log through this. It
// is set in SetUp and nulled in TearDown, and they use it unchecked.
reader_log_struct* g_readers = nullptr;

int fake_zad(int lat_file, int lat_os, int lon_file, int lon_os, const std::string& package) {
  reader_log_struct& r = *g_readers;
  // Must come before the call is logged, since an empty list is how the first attempt is
  // recognised.
  if (r.calls.empty()) r.layers_at_first = static_cast<int>(xdeg[lon_os][lat_os].tex_layers.size());
  // Logged before the layer is built, as the list's size gives the layer its texture number: 1001
  // for the first attempt, and 1003 for the second if a legacy reader was tried in between.
  r.calls.push_back("zad:" + package);
  r.lat_files.push_back(lat_file), r.lon_files.push_back(lon_file);
  // A layer left behind by each attempt shows the tile is not cleared between them.
  UTIL_find_build_layer(xdeg[lon_os][lat_os], 1000 + static_cast<int>(r.calls.size()), 0, 0, 0, 0,
                        0, 0, 0, 0, 0, 0, 0, 0, 0, nullptr);
  return r.zad_has.count(package) ? 1 : 0;
}
// Adds no layer, so the number of layers left in a tile depends only on the ZAD attempts and the
// water.
int fake_env(int lat_file, int, int lon_file, int, const std::string& package) {
  reader_log_struct& r = *g_readers;
  r.calls.push_back("env:" + package);
  r.lat_files.push_back(lat_file), r.lon_files.push_back(lon_file);
  return r.env_has.count(package) ? 1 : 0;
}

class RegionTileTest : public RegionTest {
 protected:
  void SetUp() override {
    RegionTest::SetUp();
    g_readers = &log_;
    REGION_set_readers({fake_zad, fake_env});
    scenery_packages = {"A:", "B:", "C:"};
  }
  void TearDown() override {
    g_readers = nullptr;
    RegionTest::TearDown();
  }
  // Looks at the last layer, where generated water (128) is expected after any layers left by the
  // ZAD reader (1001 and up). An empty tile gives 0.
  static int base_tex(int lon_os, int lat_os) {
    const auto& layers = xdeg[lon_os][lat_os].tex_layers;
    return layers.empty() ? 0 : layers.back().plane_tex_ref;
  }
  reader_log_struct log_;
};

TEST_F(RegionTileTest, SourcesInPackageOrderThenResourcesThenWater) {
  struct source_case {
    const char* what;
    std::set<std::string> zad, env;
    std::vector<std::string> calls;
    bool water;
  } cases[] = {
      {"second package's legacy tile", {}, {"B:"},
       {"zad:A:", "env:A:", "zad:B:", "env:B:"}, false},
      {"first package's ZAD tile", {"A:", "B:"}, {"A:"}, {"zad:A:"}, false},
      {"the resources folder", {"Resources:"}, {},
       {"zad:A:", "env:A:", "zad:B:", "env:B:", "zad:C:", "env:C:", "zad:Resources:"}, false},
      {"nothing: generated water", {}, {},
       {"zad:A:", "env:A:", "zad:B:", "env:B:", "zad:C:", "env:C:", "zad:Resources:",
        "env:Resources:"},
       true},
  };
  for (const source_case& c : cases) {
    SCOPED_TRACE(c.what);
    log_ = reader_log_struct();
    log_.zad_has = c.zad, log_.env_has = c.env;
    // The tile starts with a water layer, so the 0 in layers_at_first shows that IO_scene empties
    // it before trying the first source.
    make_DEF_file(34, 1, -117, 2);  // what the tile held before
    IO_scene(0, 34, 1, -117, 2);
    EXPECT_EQ(log_.calls, c.calls);
    EXPECT_EQ(log_.layers_at_first, 0);
    const auto& layers = xdeg[2][1].tex_layers;
    // Each ZAD attempt left a layer; water comes after them all.
    const size_t zads = std::count_if(c.calls.begin(), c.calls.end(),
                                      [](const std::string& s) { return s.rfind("zad", 0) == 0; });
    // With no source at all, the three packages and the resources folder make four ZAD attempts,
    // and the water brings the tile to five layers.
    EXPECT_EQ(layers.size(), zads + (c.water ? 1 : 0));
    EXPECT_EQ(base_tex(2, 1) == 128, c.water);
  }
  EXPECT_EQ(MACIBM_showinit_last(), "Will read scenery file lat=34, lon=-117.");
}

TEST_F(RegionTileTest, TooHighForFilesEveryTileIsWater) {
  log_.zad_has = {"A:"};
  // The height is held in metres, and 0.3048 converts from feet. This and the 99,999 below put the
  // limit between them, at about 100,000 feet.
  flt[0].y_agl_mtr = 100001.0f * 0.3048f;
  IO_scene(0, 33, 0, -119, 0);
  EXPECT_TRUE(log_.calls.empty());
  EXPECT_EQ(base_tex(0, 0), 128);
  flt[0].y_agl_mtr = 99999.0f * 0.3048f;
  IO_scene(0, 33, 0, -119, 0);
  EXPECT_EQ(log_.calls, (std::vector<std::string>{"zad:A:"}));
  // The first attempt's layer alone: the water from the call above was cleared when the tile was
  // loaded again.
  EXPECT_EQ(base_tex(0, 0), 1001);

  // The editor reads files at any height.
  app_program = PROG_GEOWEAVE;
  log_ = reader_log_struct();
  flt[0].y_agl_mtr = 1.0e7f;
  IO_scene(0, 33, 0, -119, 0);
  // The fresh log accepts nothing, so both readers are tried for the three packages and for the
  // resources folder.
  EXPECT_EQ(log_.calls.size(), 8u);
}

TEST_F(RegionTileTest, CornersAreBroughtIntoRangeAfterTheProgressLine) {
  struct corner_case {
    int lat, lon;
    int lat_read, lon_read;
    const char* line;
  } cases[] = {
      {33, -180, 33, 180, "Will read scenery file lat=33, lon=-180."},
      {33, 181, 33, -179, "Will read scenery file lat=33, lon=181."},
      {95, -119, 90, -119, "Will read scenery file lat=95, lon=-119."},
      {-95, 539, -90, 179, "Will read scenery file lat=-95, lon=539."},
      {0, -900, 0, 180, "Will read scenery file lat= 0, lon=-900."},
  };
  // Latitude is clamped to -90 .. 90, while longitude wraps by whole turns into a range that holds
  // 180 but not -180: 539 - 360 = 179, and -900 + 3 * 360 = 180. The progress line still shows the
  // corner as it was asked for.
  for (const corner_case& c : cases) {
    SCOPED_TRACE(c.line);
    log_ = reader_log_struct();
    IO_scene(0, c.lat, 0, c.lon, 0);
    EXPECT_EQ(MACIBM_showinit_last(), c.line);
    ASSERT_FALSE(log_.lat_files.empty());
    EXPECT_EQ(log_.lat_files[0], c.lat_read);
    EXPECT_EQ(log_.lon_files[0], c.lon_read);
  }
}

std::vector<alert_report_struct>* g_alerts = nullptr;
void record_alert(const alert_report_struct& a) { g_alerts->push_back(a); }

TEST_F(RegionTileTest, SaveRequestsAndOtherTypesLeaveTheTile) {
  // Gives the tile one layer, so the count at the end can show that none of the three calls
  // cleared or rebuilt it.
  make_DEF_file(33, 0, -119, 0);
  std::vector<alert_report_struct> alerts;
  g_alerts = &alerts;
  alert_display_fn old = MACIBM_set_alert_display(record_alert);
  // Type 1 is the save request and raises the single alert. Types 2 and -1 are ignored without
  // one, as the count of 1 below confirms.
  IO_scene(1, 33, 0, -119, 0);
  IO_scene(2, 33, 0, -119, 0);
  IO_scene(-1, 33, 0, -119, 0);
  MACIBM_set_alert_display(old);
  g_alerts = nullptr;
  ASSERT_EQ(alerts.size(), 1u);
  EXPECT_EQ(alerts[0].lines[0], "ZAD-file saving not yet supported!");
  EXPECT_EQ(alerts[0].lines[1] + alerts[0].lines[2] + alerts[0].lines[3], "");
  EXPECT_EQ(alerts[0].type, 2);
  EXPECT_TRUE(log_.calls.empty());
  EXPECT_EQ(xdeg[0][0].tex_layers.size(), 1u);
}

// The real readers, unbound by a test: a package without the tile, and the default folder
// without one, supply nothing, so the default tile fills the slot.
TEST_F(RegionTest, RealReadersFindNoTileInAnEmptyPackage) {
  // Based on RegionTest and not RegionTileTest, so the fake readers are not installed here.
  scenery_packages = {"Custom Scenery:Pack:"};
  IO_scene(0, 34, 1, -118, 1);
  ASSERT_EQ(xdeg[1][1].tex_layers.size(), 1u);
  EXPECT_EQ(xdeg[1][1].tex_layers.front().plane_tex_ref, 128);
}

// ---- region start and finish -------------------------------------------------------------------

TEST_F(RegionTest, OldCustomTexturesGoAtTheNextStart) {
  old_cus_texes = {1844, 1850, 1851};
  start_region();
  const auto unloads = res_.calls_of("unload_texture");
  ASSERT_EQ(unloads.size(), 3u);
  EXPECT_EQ(unloads[0].args[0], 1844);
  EXPECT_EQ(unloads[2].args[0], 1851);
  EXPECT_TRUE(old_cus_texes.empty());
  // The recorded calls add up over the test, so a count still at 3 means the second start unloaded
  // nothing again.
  start_region();
  EXPECT_EQ(res_.calls_of("unload_texture").size(), 3u);
}

TEST_F(RegionTest, FinishReleasesTheGridAndEdgesInBothPrograms) {
  for (int program : {PROG_AVIORNA, PROG_GEOWEAVE}) {
    SCOPED_TRACE(program);
    app_program = program;
    vec_apt = {airport_at_latlon(34.0f, -117.5f, "Only")};
    vec_nav = {navaid_at(3, 34.0f, -117.5f)};
    // A marker: the simulator's finish replaces it with 0, the last index of a list of one, and
    // the editor's finish leaves it as it is.
    vor_lcl_max = -5;
    // The simulator's pass fills menu 7, so without this the editor's pass would find that item
    // and fail its check for an empty menu.
    MACIBM_clear_menus(3);
    start_region();
    make_DEF_file(33, 0, -119, 0);
    // The local origin is the region's centre, 34 N, 117.5 W, which is where the airport was put.
    // A query there returns the field's elevation, or -1 when the grid has nothing.
    d3_struct at_field = {{0.0f, 0.0f, 0.0f}};
    EXPECT_EQ(handle_airport(&at_field, APT_GRID_QUERY), 0.0f);
    // Makes sure there is something to release, or the checks for empty edges after the finish
    // would prove nothing.
    ASSERT_FALSE(REGION_edge(0, 0).rgt_edge_geo.empty());
    finish_region();
    EXPECT_TRUE(REGION_airport_grid().on_parcel.empty());
    EXPECT_EQ(handle_airport(&at_field, APT_GRID_QUERY), -1.0f);
    EXPECT_TRUE(REGION_edge(0, 0).rgt_edge_geo.empty());
    EXPECT_TRUE(REGION_edge(0, 0).top_edge_nrm.empty());
    const bool sim = program == PROG_AVIORNA;
    EXPECT_EQ(vec_rwy_geo.size(), sim ? 1u : 0u);
    EXPECT_EQ(menu[7].item.size(), sim ? 1u : 0u);
    EXPECT_EQ(vor_lcl_max, sim ? 0 : -5);
    region_fixture::clear_all_tiles();
  }
}

// A load cut short before its finish: the next start builds the grid from empty.
TEST_F(RegionTest, SecondStartWithoutFinishRebuildsTheGrid) {
  vec_apt = {airport_at_latlon(34.0f, -117.5f, "First")};
  vec_apt[0].ele = 300.0f;
  start_region();
  d3_struct at_field = {{0.0f, 0.0f, 0.0f}};
  EXPECT_EQ(handle_airport(&at_field, APT_GRID_QUERY), 300.0f);
  // Records edge points that no finish will release, so the next start has to drop them.
  make_DEF_file(33, 0, -119, 0);
  vec_apt[0].rwy[0].lat = 40.0f;  // no longer in the region
  start_region();
  EXPECT_EQ(apt_lcl_max, -1);
  EXPECT_EQ(handle_airport(&at_field, APT_GRID_QUERY), -1.0f);
  EXPECT_TRUE(REGION_airport_grid().elev.empty());
  // The cells are laid out even when no airport is in the region, while elev stays empty. For 3 by
  // 2 degrees, 720 by 480 is 240 cells per degree.
  EXPECT_EQ(REGION_airport_grid().on_parcel.size(), 720u * 480u);
  EXPECT_TRUE(REGION_edge(0, 0).rgt_edge_geo.empty());
}

}  // namespace
