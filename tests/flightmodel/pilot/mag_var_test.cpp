// The magnetic-variation lookup: the fixed grid values, bilinear cells, and continuity where
// neighbouring values lie on both sides of +-180 (near the poles) and across the date line.
#include "flightmodel/pilot/mag_var.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>


namespace {

// Difference a - b turned into -180..180.
double mvt_turn(double a, double b) {
  double d = std::fmod(a - b, 360.0);
  if (d > 180.0) d -= 360.0;
  if (d < -180.0) d += 360.0;
  return d;
}

// The largest turn between two corners of the cell whose south-west corner is row i, column j.
double mvt_cell_spread(int i, int j) {
  const double c[4] = {raw_mag_var[i][j], raw_mag_var[i + 1][j], raw_mag_var[i][j + 1],
                       raw_mag_var[i + 1][j + 1]};
  double spread = 0.0;
  for (double a : c)
    for (double b : c) spread = std::max(spread, std::fabs(mvt_turn(a, b)));
  return spread;
}

bool mvt_straddles(int i, int j) {
  const double c[4] = {raw_mag_var[i][j], raw_mag_var[i + 1][j], raw_mag_var[i][j + 1],
                       raw_mag_var[i + 1][j + 1]};
  for (double a : c)
    for (double b : c)
      if (std::fabs(a - b) > 180.0) return true;
  return false;
}

TEST(MagVar, FixedGridValuesComeBackExactly) {
  struct {
    double lat, lon;
    float value;
  } cases[] = {{40, -75, 12.5f}, {35, -120, -14.4f}, {50, 0, 3.1f},
               {0, 0, 7.5f},     {-90, -180, -152.3f}, {-90, 180, -152.3f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.lat << " " << c.lon);
    EXPECT_NEAR(mag_var_at(c.lat, c.lon), c.value, 1e-5);
  }
}

TEST(MagVar, EveryGridPointGivesItsTableValue) {
  for (int i = 0; i < MAG_VAR_ROWS; ++i)
    for (int j = 0; j < MAG_VAR_COLS; ++j) {
      SCOPED_TRACE(testing::Message() << "row " << i << " column " << j);
      const float got = mag_var_at(-90.0 + 5.0 * i, -180.0 + 5.0 * j);
      EXPECT_NEAR(mvt_turn(got, raw_mag_var[i][j]), 0.0, 1e-5);
    }
}

TEST(MagVar, LastColumnRepeatsTheFirst) {
  for (int i = 0; i < MAG_VAR_ROWS; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(raw_mag_var[i][0], raw_mag_var[i][MAG_VAR_COLS - 1]);
  }
}

TEST(MagVar, InsideACellBilinear) {
  // 40..45 N, 75..70 W: no pair of corners crosses +-180.
  const int i = (40 + 90) / 5, j = (-75 + 180) / 5;
  const double sw = raw_mag_var[i][j], nw = raw_mag_var[i + 1][j];
  const double se = raw_mag_var[i][j + 1], ne = raw_mag_var[i + 1][j + 1];
  ASSERT_FALSE(mvt_straddles(i, j));
  EXPECT_NEAR(mag_var_at(42.5, -72.5), (sw + nw + se + ne) / 4.0, 1e-4);
  EXPECT_NEAR(mag_var_at(41.0, -75.0), sw + 0.2 * (nw - sw), 1e-4);
  EXPECT_NEAR(mag_var_at(40.0, -71.0), sw + 0.8 * (se - sw), 1e-4);
  EXPECT_NEAR(mag_var_at(44.0, -74.0), 0.2 * (0.8 * sw + 0.2 * se) + 0.8 * (0.8 * nw + 0.2 * ne),
              1e-4);
}

// Walks a straight path inside one cell in small steps: every value within -180..180, no step
// turning more than `bound` degrees, and no value turned further than `bound` from the value at
// the start (a corner or an edge of the cell).
void mvt_walk(double lat0, double lon0, double lat1, double lon1, double bound) {
  constexpr int steps = 400;
  const double first = mag_var_at(lat0, lon0);
  double last = first;
  for (int k = 1; k <= steps; ++k) {
    const double t = static_cast<double>(k) / steps;
    const double v = mag_var_at(lat0 + t * (lat1 - lat0), lon0 + t * (lon1 - lon0));
    ASSERT_GE(v, -180.0);
    ASSERT_LE(v, 180.0);
    ASSERT_LE(std::fabs(mvt_turn(v, last)), bound) << "at step " << k;
    ASSERT_LE(std::fabs(mvt_turn(v, first)), bound) << "at step " << k;
    last = v;
  }
}

TEST(MagVar, ContinuousInPolarCellsCrossingTheTurn) {
  int straddling = 0;
  for (int i = 0; i < MAG_VAR_ROWS - 1; ++i) {
    const int lat5 = -90 + 5 * i;
    if (lat5 >= -65 && lat5 < 80) continue;
    for (int j = 0; j < MAG_VAR_COLS - 1; ++j) {
      if (!mvt_straddles(i, j)) continue;
      ++straddling;
      SCOPED_TRACE(testing::Message() << "cell " << lat5 << " " << -180 + 5 * j);
      // A step of 1/400 of the diagonal turns at most the spread of the corners.
      const double bound = mvt_cell_spread(i, j) + 1e-3;
      const double lon5 = -180.0 + 5.0 * j;
      mvt_walk(lat5, lon5, lat5 + 5.0, lon5 + 5.0, bound);
      mvt_walk(lat5 + 5.0, lon5, lat5, lon5 + 5.0, bound);
      mvt_walk(lat5 + 2.5, lon5, lat5 + 2.5, lon5 + 5.0, bound);
    }
  }
  // The table does have such cells (near both poles), so the walk above is not empty.
  EXPECT_GT(straddling, 0);
}

TEST(MagVar, ContinuousAcrossTheNorthPoleAndTheDateLine) {
  for (int j = 0; j < MAG_VAR_COLS - 1; ++j) {
    const double lon = -180.0 + 5.0 * j + 2.5;
    SCOPED_TRACE(lon);
    // Up to the pole along one meridian: the cell's own spread bounds each step.
    mvt_walk(85.0, lon, 90.0, lon, mvt_cell_spread(MAG_VAR_ROWS - 2, j) + 1e-3);
  }
  for (int i = 0; i < MAG_VAR_ROWS; ++i) {
    const double lat = std::min(90.0, -90.0 + 5.0 * i);
    SCOPED_TRACE(lat);
    const double west = mag_var_at(lat, -179.9), east = mag_var_at(lat, 179.9);
    const double edge = mag_var_at(lat, 180.0), edge_w = mag_var_at(lat, -180.0);
    EXPECT_NEAR(mvt_turn(edge, edge_w), 0.0, 1e-4);
    const int row = std::min(i, MAG_VAR_ROWS - 2);
    const double bound = std::max(mvt_cell_spread(row, 0), mvt_cell_spread(row, MAG_VAR_COLS - 2));
    EXPECT_LE(std::fabs(mvt_turn(west, east)), bound + 1e-3);
  }
}

TEST(MagVar, NonFiniteOrOutsidePositions) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  EXPECT_EQ(mag_var_at(nan, 0.0), 0.0f);
  EXPECT_EQ(mag_var_at(0.0, std::numeric_limits<double>::infinity()), 0.0f);
  // Held to the table's edges.
  EXPECT_NEAR(mag_var_at(95.0, 10.0), mag_var_at(90.0, 10.0), 1e-5);
  EXPECT_NEAR(mag_var_at(-10.0, 200.0), mag_var_at(-10.0, 180.0), 1e-5);
}

}  // namespace
