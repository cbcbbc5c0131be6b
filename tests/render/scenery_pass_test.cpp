// The decisions of the 3-D scenery pass: when fires and balloons show, where balloons go, the
// landing-system beams and marker frames, the wind-field grid, refuelling and the cockpit.
#include "render/scenery_pass.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

const float kPi = 3.14159265358979f;
const float kMtrsToNm = 1.0f / 1852.0f;
const float kNm = 1852.0f;

TEST(SceneryPass, FireConditions) {
  const struct {
    const char* what;
    int avail;
    float temp, rain;
    int setting;
    bool burns;
  } rows[] = {
      {"freezing", 1, -1.0f, 0.0f, 1, false},   {"mild, light rain", 1, 1.0f, 0.005f, 1, true},
      {"rain 0.01", 1, 1.0f, 0.01f, 1, false},  {"setting off", 1, 20.0f, 0.0f, 0, false},
      {"no fires", 0, 20.0f, 0.0f, 1, false},   {"exactly 0 deg", 1, 0.0f, 0.0f, 1, false},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.what);
    EXPECT_EQ(SCN_fires_drawn(r.avail, r.temp, r.rain, r.setting), r.burns);
  }
}

TEST(SceneryPass, BalloonConditions) {
  const struct {
    const char* what;
    int setting;
    float temp;
    int runway_lites;
    float vis_nm;
    bool fly;
  } rows[] = {
      {"14 deg", 1, 14.0f, 0, 10.0f, false},     {"15 deg", 1, 15.0f, 0, 10.0f, true},
      {"25 deg", 1, 25.0f, 0, 10.0f, true},      {"25.1 deg", 1, 25.1f, 0, 10.0f, false},
      {"runway lights", 1, 20.0f, 1, 10.0f, false}, {"visibility 5 nm", 1, 20.0f, 0, 5.0f, false},
      {"visibility 5.1 nm", 1, 20.0f, 0, 5.1f, true}, {"setting off", 0, 20.0f, 0, 10.0f, false},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.what);
    // The visibility is reported in metres; 5 nm is exactly 9260 m.
    EXPECT_EQ(SCN_balloons_drawn(r.setting, r.temp, r.runway_lites, r.vis_nm * kNm, kMtrsToNm),
              r.fly);
  }
}

TEST(SceneryPass, BalloonPlacement) {
  const float range = 3.0f * kNm;
  // An unplaced balloon goes 3 nm away at the drawn bearing: a draw of 8191 of 32767 is a
  // bearing of 89.991 degrees, all but due east.
  float bx = 0.0f, bz = 0.0f;
  EXPECT_TRUE(SCN_balloon_place(bx, bz, 1000.0f, -2000.0f, range, 8191));
  const float a = 8191.0f / 32767.0f * 2.0f * kPi;
  EXPECT_NEAR(bx, 1000.0f + range * std::sin(a), 0.5f);
  EXPECT_NEAR(bz, -2000.0f - range * std::cos(a), 0.5f);
  EXPECT_NEAR(bz, -2000.8f, 0.1f);
  // Draw 0 is north.
  bx = bz = 0.0f;
  EXPECT_TRUE(SCN_balloon_place(bx, bz, 0.0f, 0.0f, range, 0));
  EXPECT_NEAR(bx, 0.0f, 1e-3f);
  EXPECT_NEAR(bz, -range, 1e-2f);
  // One 3.1 nm behind is brought back to 3 nm from the aircraft; one 2.9 nm away stays.
  bx = 0.0f, bz = 3.1f * kNm;
  EXPECT_TRUE(SCN_balloon_place(bx, bz, 0.0f, 0.0f, range, 12345));
  EXPECT_NEAR(std::hypot(bx, bz), range, 0.5f);
  bx = 2.9f * kNm, bz = 0.0f;
  EXPECT_FALSE(SCN_balloon_place(bx, bz, 0.0f, 0.0f, range, 12345));
  EXPECT_FLOAT_EQ(bx, 2.9f * kNm);
}

TEST(SceneryPass, LandingSystemReceiver) {
  const struct {
    const char* what;
    int type[2];
    float slope[2];
    int want;
  } rows[] = {
      {"both on localizers", {4, 4}, {3, 3}, 0},
      {"only the second", {3, 4}, {3, 3}, 1},
      {"none", {3, 2}, {3, 3}, -1},
      {"slope 1.0", {4, 0}, {1.0f, 3}, -1},
      {"slope 1.1", {4, 0}, {1.1f, 3}, 0},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.what);
    EXPECT_EQ(SCN_ils_receiver(r.type, r.slope), r.want);
  }
}

TEST(SceneryPass, BeamBoxes) {
  // A localizer at the origin with its glide-slope antenna 300 m along, 40 m across: the beam
  // starts 500 m (the 3-D distance) back along the course, here due north (0 deg), so south.
  const float loc[3] = {0, 0, 0}, gls[3] = {40, 0, 300 - 0.0f};
  float o[3];
  SCN_beam_origin(loc, gls, 0.0f, o);
  const float d = std::sqrt(40.0f * 40.0f + 300.0f * 300.0f);
  EXPECT_NEAR(o[0], 0.0f, 1e-3f);
  EXPECT_NEAR(o[2], d, 1e-3f);
  const float loc_rat = std::tan(3.0f * kPi / 180), gls_rat = std::tan(0.7f * kPi / 180);
  const float origin[3] = {0, 100, 0};
  std::vector<scn_box_struct> boxes;
  SCN_beam_boxes(origin, 90.0f, 3.0f, loc_rat, gls_rat, boxes);
  ASSERT_EQ(boxes.size(), 31u);  // 500, 1000, ... 15500 m
  for (size_t n = 0; n < boxes.size(); ++n) {
    SCOPED_TRACE(n);
    const float s = 500.0f * (n + 1);
    const scn_box_struct& b = boxes[n];
    // Course 090: the beam runs out west of the origin and rises at 3 degrees; across is z.
    const float cx = -s, cy = 100 + s * std::tan(3.0f * kPi / 180);
    float lo_y = 1e9f, hi_y = -1e9f, lo_z = 1e9f, hi_z = -1e9f;
    for (const auto& p : b.pts) {
      EXPECT_NEAR(p[0], cx, 1e-2f);
      lo_y = std::min(lo_y, p[1]), hi_y = std::max(hi_y, p[1]);
      lo_z = std::min(lo_z, p[2]), hi_z = std::max(hi_z, p[2]);
    }
    EXPECT_NEAR(0.5f * (hi_z - lo_z), s * loc_rat, 1e-2f);
    EXPECT_NEAR(0.5f * (hi_y - lo_y), s * gls_rat, 1e-2f);
    EXPECT_NEAR(0.5f * (hi_y + lo_y), cy, 1e-2f);
    // Closed outline.
    for (int a = 0; a < 3; ++a) EXPECT_FLOAT_EQ(b.pts[0][a], b.pts[4][a]);
  }
}

TEST(SceneryPass, MarkerBeacons) {
  const std::string loc_name = "SAN BERNARDINO INTL";
  const std::vector<scn_navaid_view_struct> navaids = {
      {7, 1, 34.0, -117.0, 300.0, "SAN BERNOUTER"},    // outer, matches the first 8 characters
      {8, 1, 34.1, -117.1, 310.0, "SAN BERN MM"},      // middle
      {9, 1, 34.2, -117.2, 320.0, "OTHER FIELD"},      // inner of another field
      {8, 0, 34.3, -117.3, 330.0, "SAN BERN MM"},      // outside the region
      {7, 1, 34.4, -117.4, 340.0, "SAN BERNLATER"},    // a later outer marker replaces the first
      {4, 1, 34.5, -117.5, 350.0, "SAN BERN LOC"},     // not a marker
  };
  const scn_marker_struct m = SCN_markers(navaids, loc_name.c_str());
  EXPECT_TRUE(m.found[0]);
  EXPECT_TRUE(m.found[1]);
  EXPECT_FALSE(m.found[2]);
  EXPECT_DOUBLE_EQ(m.lat_lon_ele[0][0], 34.4);
  EXPECT_DOUBLE_EQ(m.lat_lon_ele[1][2], 310.0);
  // A station name of four characters frames nothing, even where names agree.
  const std::vector<scn_navaid_view_struct> short_names = {{7, 1, 34.0, -117.0, 0.0, "ISBD"}};
  const scn_marker_struct none = SCN_markers(short_names, "ISBD");
  EXPECT_FALSE(none.found[0] || none.found[1] || none.found[2]);
  const scn_marker_struct five = SCN_markers({{7, 1, 34.0, -117.0, 0.0, "ISBDX"}}, "ISBDX");
  EXPECT_TRUE(five.found[0]);

  // The frame of a marker 2000 m out on course 000 (across is x): its outline from the marker's
  // height up to (tan 0.7 + tan 3) x 2000 and +-tan 3 x 2000 across, then both diagonals.
  const float loc_rat = std::tan(3.0f * kPi / 180), gls_rat = std::tan(0.7f * kPi / 180);
  const float mk[3] = {10, 50, -20};
  float f[8][3];
  SCN_marker_frame(mk, 0.0f, 2000.0f, 3.0f, loc_rat, gls_rat, f);
  const float L = 2000 * loc_rat, H = 2000 * (gls_rat + std::tan(3.0f * kPi / 180));
  const float want[8][2] = {{-L, 0}, {-L, H}, {L, H}, {L, 0}, {-L, 0}, {L, H}, {-L, H}, {L, 0}};
  for (int k = 0; k < 8; ++k) {
    SCOPED_TRACE(k);
    EXPECT_NEAR(f[k][0], mk[0] + want[k][0], 1e-2f);
    EXPECT_NEAR(f[k][1], mk[1] + want[k][1], 1e-2f);
    EXPECT_NEAR(f[k][2], mk[2], 1e-2f);
  }
}

TEST(SceneryPass, WindFieldGrid) {
  const float acf[3] = {100, 200, 300};
  // S = 10: x and z from -10 to +10 (the end reached exactly) by 2, y from -4 to +4 by 2.
  const scn_grid_struct g = SCN_wind_grid(acf, 10.0f);
  EXPECT_EQ(g.nx * g.ny * g.nz, 605);
  float first[3], last[3];
  SCN_wind_grid_point(g, 0, 0, 0, first);
  SCN_wind_grid_point(g, g.nx - 1, g.ny - 1, g.nz - 1, last);
  EXPECT_NEAR(first[0], 90, 1e-4f);
  EXPECT_NEAR(first[1], 196, 1e-4f);
  EXPECT_NEAR(first[2], 290, 1e-4f);
  EXPECT_NEAR(last[0], 110, 1e-4f);
  EXPECT_NEAR(last[1], 204, 1e-4f);
  EXPECT_NEAR(last[2], 310, 1e-4f);
  // A size of 0 would step by 0 and never end; negative and NaN sizes make no grid either.
  for (float s : {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN(),
                  std::numeric_limits<float>::infinity()}) {
    SCOPED_TRACE(s);
    const scn_grid_struct none = SCN_wind_grid(acf, s);
    EXPECT_EQ(none.nx * none.ny * none.nz, 0);
  }
}

TEST(SceneryPass, Refuelling) {
  const float rate = 55.7f;  // kg/s
  const float dt = 0.1f;
  const float tank_rat[4] = {0.25f, 0.25f, 0.25f, 0.25f};
  const float cap = 1000.0f * 0.25f;
  const struct {
    const char* what;
    float dis;
    int tanks;
    float start;
    bool hose;
    float after[4];
  } rows[] = {
      // Three of four tanks fill, each at a quarter of the flow (the flow is shared by the count).
      {"4.9 m", 4.9f, 4, 100.0f, true, {100 + rate / 4 * dt, 100 + rate / 4 * dt, 100 + rate / 4 * dt, 100}},
      {"5.1 m draws only the hose", 5.1f, 4, 100.0f, true, {100, 100, 100, 100}},
      {"251 m draws nothing", 251.0f, 4, 100.0f, false, {100, 100, 100, 100}},
      {"full tanks stay full", 1.0f, 2, cap, true, {cap, cap, cap, cap}},
      {"two tanks, half the flow each", 1.0f, 2, 0.0f, true, {rate / 2 * dt, rate / 2 * dt, 0, 0}},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.what);
    float fuel[4] = {r.start, r.start, r.start, r.start};
    EXPECT_EQ(SCN_refuel(r.dis, rate, dt, r.tanks, 1000.0f, tank_rat, fuel), r.hose);
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(fuel[i], r.after[i], 1e-3f) << i;
  }
}

TEST(SceneryPass, CockpitSteps) {
  const struct {
    const char* what;
    int av3d, obj, outer, view;
    bool run, outer_model;
  } rows[] = {
      {"nothing wanted", 0, 0, 0, 1500, false, false},
      {"3-D panel only", 1, 0, 0, 1500, true, false},
      {"cockpit object", 0, 1, 0, 1500, true, false},
      {"outer model asked", 0, 0, 1, 1500, true, true},
      {"outer model in 1514", 0, 0, 1, 1514, false, false},
      {"outer model in 1524", 0, 1, 1, 1524, true, false},
      {"outer model in 1525", 0, 0, 1, 1525, false, false},
      {"outer model in 1541", 0, 0, 1, 1541, false, false},
      {"outer model in 1506", 0, 0, 1, 1506, true, true},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.what);
    const scn_cockpit_struct c = SCN_cockpit(r.av3d, r.obj, r.outer, r.view);
    EXPECT_EQ(c.run, r.run);
    EXPECT_EQ(c.outer_model, r.outer_model);
  }
}

}  // namespace
