// The airport height grid (boxes from the runway corners, the highest airport owning shared cells,
// the middle column twice as wide, nothing wrapping past the grid's sides) and the snap of tile
// edges onto a neighbour's recorded vertices.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/hl_types.h"
#include "scenery/build/region_airports_internal.h"
#include "scenery/build/region_edges_internal.h"
#include "tests/scenery/build/region_fixture.h"

namespace {

using region_fixture::RegionTest;

class RegionGridTest : public RegionTest {
 protected:
  // Lists the world's airports as the local ones, in order, and builds the grid.
  static void build_grid() {
    apt_lcl_max = -1;
    for (size_t j = 0; j < vec_apt.size(); ++j) apt_lcl_to_wrl[++apt_lcl_max] = static_cast<int>(j);
    handle_airport(nullptr, APT_GRID_BUILD);
  }
  static float query(float x, float z) {
    d3_struct p = {{x, 0.0f, z}};
    return handle_airport(&p, APT_GRID_QUERY);
  }
  // A north-south runway of 45 m width and `len` centred at (x, z): its box reaches 1022.5 m
  // east and west of x.
  static vec_apt_struct field(float x, float z, float ele, float len = 1000.0f) {
    return airport_at(x, z, "Field", ele, len);
  }
};

TEST_F(RegionGridTest, QueriesBeforeAndWithoutAirports) {
  EXPECT_EQ(query(0.0f, 0.0f), -1.0f);  // never built
  build_grid();
  for (float x : {-100000.0f, 0.0f, 499.0f, 100000.0f}) EXPECT_EQ(query(x, 0.0f), -1.0f);
  EXPECT_EQ(handle_airport(nullptr, APT_GRID_QUERY), -1.0f);
  EXPECT_EQ(handle_airport(nullptr, 7), -1.0f);
}

TEST_F(RegionGridTest, BoxesOwnershipAndBounds) {
  vec_apt.push_back(field(0.0f, 0.0f, 100.0f));      // box x -1022.5 .. 1022.5
  vec_apt.push_back(field(2000.0f, 0.0f, 200.0f));   // box x 977.5 .. 3022.5
  vec_apt.push_back(field(0.0f, 40000.0f, 300.0f));  // a seaplane base: owns nothing
  vec_apt.back().apt_type = 16;
  vec_apt.push_back(field(0.0f, -40000.0f, 50.0f));
  build_grid();
  const apt_grid_view_struct g = REGION_airport_grid();
  ASSERT_EQ(g.elev.size(), 4u);
  EXPECT_NEAR(g.hi_x[0], 1022.5f, 0.05f);
  EXPECT_NEAR(g.lo_z[0], -1500.0f, 0.05f);

  struct point_case {
    const char* what;
    float x, z, expect;
  } cases[] = {
      {"inside both boxes: the higher", 1000.0f, 0.0f, 200.0f},
      {"only the lower box, in a cell the higher owns", 700.0f, 0.0f, -1.0f},
      {"only the lower box, in its own cell", -700.0f, 0.0f, 100.0f},
      {"the higher alone", 2900.0f, 100.0f, 200.0f},
      {"past every box", 3100.0f, 0.0f, -1.0f},
      {"a type 16 airport's box", 0.0f, 40000.0f, -1.0f},
      {"south of the first box", 0.0f, 1600.0f, -1.0f},
      {"not a number", NAN, 0.0f, -1.0f},
      {"far outside the grid", 1.0e30f, 0.0f, -1.0f},
  };
  for (const point_case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(query(c.x, c.z), c.expect);
  }
  // Every bound is inside.
  EXPECT_EQ(query(g.hi_x[3], -40000.0f), 50.0f);
  EXPECT_EQ(query(g.lo_x[3], g.lo_z[3]), 50.0f);
  EXPECT_EQ(query(std::nextafter(g.hi_x[3], 1e9f), -40000.0f), -1.0f);

  handle_airport(nullptr, APT_GRID_RELEASE);
  EXPECT_TRUE(g.on_parcel.empty());
  EXPECT_TRUE(g.elev.empty());
  EXPECT_EQ(query(1000.0f, 0.0f), -1.0f);
}

// Truncation toward zero makes the middle column 1 km wide: x = -499 shares column 360 with
// x = 499, so a higher airport reaching only into the east half of that column owns the west
// half too, and a point there outside its box answers -1.
TEST_F(RegionGridTest, MiddleColumnIsTwiceAsWide) {
  vec_apt.push_back(field(-3000.0f, 0.0f, 100.0f, 6000.0f));
  vec_apt.back().rwy[0].width = 4045.0f;           // box x -6022.5 .. 22.5
  vec_apt.push_back(field(1322.5f, 0.0f, 200.0f));  // box x 300 .. 2345
  build_grid();
  const apt_grid_view_struct g = REGION_airport_grid();
  // The runways turn a little with the grid away from the centre.
  EXPECT_NEAR(g.hi_x[0], 22.5f, 1.0f);
  EXPECT_NEAR(g.lo_x[1], 300.0f, 1.0f);
  EXPECT_EQ(query(499.0f, 0.0f), 200.0f);
  EXPECT_EQ(query(-499.0f, 0.0f), -1.0f);    // column 360, the east airport's
  EXPECT_EQ(query(-1001.0f, 0.0f), 100.0f);  // column 358
}

// The box is the runway corners widened by 1 km: 3,000 m heading east reaches x = 2,500.
TEST_F(RegionGridTest, BoxComesFromTheRunwayCorners) {
  rwy_fixture::rwy_def d;
  d.len = 3000.0f, d.psi = 90.0f;
  vec_apt.push_back(rwy_fixture::rwy_airport({d}, 420.0f));
  vec_apt.back().apt_type = 1;
  build_grid();
  EXPECT_EQ(query(2499.9f, 0.0f), 420.0f);
  EXPECT_EQ(query(2500.1f, 0.0f), -1.0f);  // still column 365, which the airport owns
  EXPECT_EQ(query(-2499.9f, 1000.0f), 420.0f);
  EXPECT_EQ(query(0.0f, 1023.0f), -1.0f);
}

// A Mars region is wider than the grid: an airport whose box reaches past column 719 owns the
// cells of its own row up to 719 and none of the next row's first cells.
TEST_F(RegionGridTest, BoxPastTheGridsEastSideDoesNotWrap) {
  TERRAIN_set_region(1, 0.0f, 0.0f);
  vec_apt.push_back(field(179600.0f, 0.0f, 500.0f));     // box x 178577.5 .. 180622.5, rows 237..243
  vec_apt.push_back(field(-179700.0f, 500.0f, 100.0f));  // columns 0..3, rows 238..244
  build_grid();
  const apt_grid_view_struct g = REGION_airport_grid();
  ASSERT_GT(g.hi_x[0], 180500.0f);
  EXPECT_EQ(g.on_parcel[719 + 720 * 240], 0);
  for (int row = 238; row <= 244; ++row)
    for (int col : {0, 1}) {
      SCOPED_TRACE(testing::Message() << "row " << row << " column " << col);
      EXPECT_EQ(g.on_parcel[col + 720 * row], 1);
    }
  EXPECT_EQ(query(-179700.0f, 700.0f), 100.0f);
  EXPECT_EQ(query(-180200.0f, 700.0f), 100.0f);
  EXPECT_EQ(query(180400.0f, 0.0f), -1.0f);  // column 720: no cell
}

TEST_F(RegionTest, EdgeSnapTakesTheNearestRecordedVertex) {
  const d3_struct a_nrm = {{0.1f, 0.99f, 0.0f}}, b_nrm = {{0.0f, 0.98f, 0.2f}};
  const d3_struct own = {{0.0f, 5.0f, 0.0f}}, own_nrm = {{0.0f, 1.0f, 0.0f}};
  auto snap = [&](int op, int lon_os, int lat_os) {
    std::pair<d3_struct, d3_struct> r = {own, own_nrm};
    handle_edge(lon_os, lat_os, &r.first, &r.second, op);
    return r;
  };
  auto same = [](const d3_struct& a, const d3_struct& b) {
    return a.xyz[0] == b.xyz[0] && a.xyz[1] == b.xyz[1] && a.xyz[2] == b.xyz[2];
  };

  // Nothing recorded: nothing changes.
  auto r = snap(EDGE_SNAP_WEST, 1, 0);
  EXPECT_TRUE(same(r.first, own) && same(r.second, own_nrm));

  // One vertex 50 km away (30 km east, 40 km south): taken whole, height and normal too.
  d3_struct far = {{30000.0f, -180.0f, 40000.0f}}, far_nrm = a_nrm;
  handle_edge(0, 0, &far, &far_nrm, EDGE_RECORD_EAST);
  r = snap(EDGE_SNAP_WEST, 1, 0);
  EXPECT_TRUE(same(r.first, far) && same(r.second, a_nrm));
  // Only the western neighbour's east edge counts.
  EXPECT_TRUE(same(snap(EDGE_SNAP_SOUTH, 0, 1).first, own));
  EXPECT_TRUE(same(snap(EDGE_SNAP_WEST, 2, 0).first, own));
  EXPECT_TRUE(same(snap(EDGE_SNAP_WEST, 0, 0).first, own));  // no tile west of the first

  // 100 km or more is never taken.
  handle_edge(0, 0, nullptr, nullptr, EDGE_CLEAR_ALL);
  for (float dx : {100000.0f, 150000.0f}) {
    d3_struct v = {{dx, 0.0f, 0.0f}}, n = a_nrm;
    handle_edge(3, 4, &v, &n, EDGE_RECORD_NORTH);
  }
  EXPECT_TRUE(same(snap(EDGE_SNAP_SOUTH, 3, 5).first, own));
  d3_struct near = {{0.0f, 9.0f, 99999.0f}}, near_nrm = b_nrm;
  handle_edge(3, 4, &near, &near_nrm, EDGE_RECORD_NORTH);
  EXPECT_TRUE(same(snap(EDGE_SNAP_SOUTH, 3, 5).first, near));

  // Equally near: the first recorded wins; heights play no part.
  handle_edge(0, 0, nullptr, nullptr, EDGE_CLEAR_ALL);
  d3_struct first = {{-3.0f, 100.0f, 4.0f}}, second = {{5.0f, 0.0f, 0.0f}};
  d3_struct n1 = a_nrm, n2 = b_nrm;
  handle_edge(4, 2, &first, &n1, EDGE_RECORD_EAST);
  handle_edge(4, 2, &second, &n2, EDGE_RECORD_EAST);
  r = snap(EDGE_SNAP_WEST, 5, 2);
  EXPECT_TRUE(same(r.first, first) && same(r.second, a_nrm));

  // Outside the grid nothing is recorded or read.
  d3_struct v = {{1.0f, 1.0f, 1.0f}};
  handle_edge(12, 0, &v, &v, EDGE_RECORD_EAST);
  handle_edge(-1, 0, &v, &v, EDGE_RECORD_NORTH);
  EXPECT_TRUE(same(snap(EDGE_SNAP_WEST, 13, 0).first, own));
  EXPECT_TRUE(same(snap(EDGE_SNAP_SOUTH, 0, 8).first, own));

  handle_edge(0, 0, nullptr, nullptr, EDGE_CLEAR_ALL);
  EXPECT_TRUE(REGION_edge(4, 2).rgt_edge_geo.empty());
  EXPECT_TRUE(REGION_edge(4, 2).rgt_edge_nrm.empty());
}

}  // namespace
