// The world map's arithmetic: where the pointer points, which airport a click takes, what an air
// start is given and how the globe turns towards its targets.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/nav_data_struct.h"
#include "sim/windows/windows.h"

namespace win_world_map_test {

vec_apt_struct airport_at(float lat, float lon) {
  vec_apt_struct a;
  vec_rwy_struct r{};
  r.lat = lat, r.lon = lon;
  a.rwy.push_back(r);
  return a;
}

TEST(WinWorldMap, PickMapsTheAreaOntoNinetyDegreesAroundTheCentre) {
  struct pick_case {
    float mx, my, pix_x2, pix_y2, lon_angle, lat_angle;
    float lat_sel, lon_sel;
  };
  // Area 10..1010 across and 10..720 up; lon_angle -90 puts the view centre on longitude 0.
  const pick_case cases[] = {
      {10, 365, 1010, 720, -90, 0, 0, -90},    // left edge: offset -90
      {1010, 365, 1010, 720, -90, 0, 0, 90},   // right edge: +90
      {510, 365, 1010, 720, -90, 0, 0, 0},     // half-way: 0
      {510, 10, 1010, 720, -90, 0, -90, 0},    // bottom edge
      {510, 720, 1010, 720, -90, 0, 90, 0},    // top edge
      {510, 720, 1010, 720, -90, 60, 90, 0},   // held at the pole
      {-500, 365, 1010, 720, -90, 0, 0, -90},  // beyond the area: held at the edge offset
      {300, 365, 10, 720, -90, 0, 0, 0},       // an area of no width: offset 0
      {510, 365, 1010, 720, 0, 0, 0, -90},     // lon_angle 0: centre at -90
      {1010, 365, 1010, 720, 150, 0, 0, -150}, // wrapped into -180..180 (90 - 150 - 90 = -150)
      {1010, 365, 1010, 720, -170, 0, 0, 170}, // 90 + 170 - 90
      {10, 365, 1010, 720, 100, 0, 0, 80},     // -90 - 100 - 90 = -280 -> 80
  };
  for (const pick_case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.mx << "," << c.my << " lon_angle " << c.lon_angle);
    const wrl_pick_struct p = WRL_pick(c.mx, c.my, c.pix_x2, c.pix_y2, c.lon_angle, c.lat_angle);
    EXPECT_NEAR(p.lat_sel, c.lat_sel, 1e-3f);
    EXPECT_NEAR(p.lon_sel, c.lon_sel, 1e-3f);
  }
}

TEST(WinWorldMap, NearestAirportTakesTheShortWayAndKeepsTheEarlierOfATie) {
  const std::vector<vec_apt_struct> apts = {airport_at(10, 20), airport_at(10, 22),
                                            airport_at(10, 18)};
  wrl_nearest_struct n = WRL_nearest_airport(apts, 10, 20);
  EXPECT_EQ(n.index, 0);
  EXPECT_NEAR(n.dist, 0.0f, 1e-6f);
  n = WRL_nearest_airport(apts, 10, 21);  // 0 and 1 are both 1 away
  EXPECT_EQ(n.index, 0);

  // Across the date line: 0.2 degrees, not 359.8.
  n = WRL_nearest_airport({airport_at(0, 179.9f)}, 0, -179.9f);
  EXPECT_EQ(n.index, 0);
  EXPECT_NEAR(n.dist, 0.2f, 1e-3f);

  // No airport, or none with a runway: nothing found.
  vec_apt_struct bare;
  for (const std::vector<vec_apt_struct>& none :
       {std::vector<vec_apt_struct>{}, std::vector<vec_apt_struct>{bare, bare}}) {
    n = WRL_nearest_airport(none, 0, 0);
    EXPECT_EQ(n.index, -1);
    EXPECT_GT(n.dist, 1e9f);
  }
  // A runway-less airport before a real one is skipped, not taken at (0, 0).
  n = WRL_nearest_airport({bare, airport_at(5, 5)}, 0, 0);
  EXPECT_EQ(n.index, 1);
}

TEST(WinWorldMap, ClickStartsAtAnAirportWithinHalfARegionDiagonal) {
  struct click_case {
    int planet;
    float airport_lat;  // airport straight north of the pick at (0, 0)
    bool at_airport;
  };
  const click_case cases[] = {
      {0, 1.80f, true},  {0, 1.81f, false},  // sqrt(13) / 2 = 1.8028
      {1, 5.40f, true},  {1, 5.42f, false},  // sqrt(117) / 2 = 5.4083
      {7, 1.80f, true},  {7, 1.81f, false},  // an unknown planet counts as Earth
  };
  for (const click_case& c : cases) {
    SCOPED_TRACE(testing::Message() << "planet " << c.planet << " at " << c.airport_lat);
    const wrl_start_struct s =
        WRL_click_start({airport_at(c.airport_lat, 0)}, 0, 0, c.planet, 30, 1.225f, 0.3048f);
    EXPECT_EQ(s.at_airport, c.at_airport);
    EXPECT_EQ(s.airport, 0);  // the nearest is kept either way
  }
  const wrl_start_struct none = WRL_click_start({}, 0, 0, 0, 30, 1.225f, 0.3048f);
  EXPECT_FALSE(none.at_airport);
  EXPECT_EQ(none.airport, -1);
}

TEST(WinWorldMap, AirStartValues) {
  struct air_case {
    float sl_r_met;
    float v_ratio;  // cus_v / V_ref_ms
  };
  const air_case cases[] = {
      {1.225f, 2.0f},
      {0.01505f, 2.0f * std::sqrt(1.225f / 0.01505f)},  // Mars, about 18.04
      {0.0f, 2.0f},                                     // no density: the standard one
      {-1.0f, 2.0f},
      {NAN, 2.0f},
      {INFINITY, 2.0f},
  };
  for (const air_case& c : cases) {
    SCOPED_TRACE(c.sl_r_met);
    const wrl_start_struct s = WRL_click_start({}, 12.5f, -33.25f, 0, 25.0f, c.sl_r_met, 0.3048f);
    EXPECT_FLOAT_EQ(s.cus_lat, 12.5f);
    EXPECT_FLOAT_EQ(s.cus_lon, -33.25f);
    EXPECT_NEAR(s.cus_alt, 9144.0f, 1e-2f);
    EXPECT_EQ(s.cus_psi, 0.0f);
    EXPECT_FLOAT_EQ(s.cus_pwr, 0.65f);
    EXPECT_NEAR(s.cus_v / 25.0f, c.v_ratio, 1e-3f);
    EXPECT_TRUE(std::isfinite(s.cus_v));
  }
  EXPECT_NEAR(2.0f * std::sqrt(1.225f / 0.01505f), 18.04f, 0.01f);
}

TEST(WinWorldMap, GlobeTurnsTheShortWayByTenTimesThePeriod) {
  struct turn_case {
    float lon, lat, targ_lon, targ_lat, prd;
    float new_lon, new_lat;
  };
  const turn_case cases[] = {
      {0, 0, 40, 20, 0.05f, 20, 10},          // half the gap at 0.05 s
      {170, 0, -20, 0, 0.01f, -173, 0},       // -20 is 170 away the short way, through 180
      {175, 0, -175, 0, 0.02f, 177, 0},       // 10 away eastwards
      {179.5f, 0, -170, 0, 0.02f, -178.4f, 0},// crossing the date line stays within +-180
      {-170, 0, 170, 0, 0.02f, -174, 0},      // and westwards
      {0, 80, 0, 90, 0.01f, 0, 81},
      {0, 80, 0, 90, 0.2f, 0, 90},             // overshoot held at the pole
      {0, 0, 0, 0, 0.1f, 0, 0},
  };
  for (const turn_case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.lon << " -> " << c.targ_lon);
    float lon = c.lon, lat = c.lat;
    WRL_turn(lon, lat, c.targ_lon, c.targ_lat, c.prd);
    EXPECT_NEAR(lon, c.new_lon, 1e-3f);
    EXPECT_NEAR(lat, c.new_lat, 1e-3f);
  }
  // The remaining gap shrinks by the same fraction every frame.
  float lon = 0, lat = 0;
  for (int i = 0; i < 3; ++i) WRL_turn(lon, lat, 80, 40, 0.05f);
  EXPECT_NEAR(lon, 80.0f * (1 - 0.125f), 1e-3f);
  EXPECT_NEAR(lat, 40.0f * (1 - 0.125f), 1e-3f);
}

}  // namespace win_world_map_test
