// The default scenery's ground: the airports stand level at their elevations, the sea of the start
// region is open water west of a coast that stays in its band, the ridge reaches its height, and
// land use follows height, slope and water.
#include "tools/datagen/terrain_gen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "core/nav_data_struct.h"
#include "tools/datagen/datagen.h"

namespace {

constexpr double kFt = 0.3048;

// The generated tiles of each planet: Earth's start region with its ring, Mars's start region.
bool in_tiles(int planet, double lat, double lon) {
  if (planet == 1) return lat >= -8.0 && lat < -2.0 && lon >= 133.0 && lon < 142.0;
  return lat >= 32.0 && lat < 36.0 && lon >= -120.0 && lon < -115.0;
}

TEST(TerrainGen, AirportsStandLevelAtTheirElevationOnBothPlanets) {
  for (int planet : {0, 1}) {
    for (const vec_apt_struct& apt : DATAGEN_airports(planet)) {
      if (apt.rwy.empty() || !in_tiles(planet, apt.rwy[0].lat, apt.rwy[0].lon)) continue;
      SCOPED_TRACE(apt.apt_id);
      const double want = apt.ele * kFt;
      for (const vec_rwy_struct& r : apt.rwy) {
        // The midpoint, both ends and a point 500 m to the side of the midpoint.
        const double psi = r.psi_true * M_PI / 180.0;
        const double deg_m = planet == 1 ? 59168.574 : 111120.0;
        const double half = 0.5 * r.len * kFt;
        const double cosl = std::cos(r.lat * M_PI / 180.0);
        const double pts[4][2] = {
            {r.lat, r.lon},
            {r.lat + half * std::cos(psi) / deg_m, r.lon + half * std::sin(psi) / (deg_m * cosl)},
            {r.lat - half * std::cos(psi) / deg_m, r.lon - half * std::sin(psi) / (deg_m * cosl)},
            {r.lat - 500.0 * std::sin(psi) / deg_m, r.lon + 500.0 * std::cos(psi) / (deg_m * cosl)}};
        for (const auto& p : pts) {
          const terrain_point_struct t = TERRAIN_point(planet, p[0], p[1]);
          EXPECT_NEAR(t.height, want, 0.01) << p[0] << " " << p[1];
          EXPECT_TRUE(t.flat);
        }
      }
    }
  }
  EXPECT_NEAR(TERRAIN_height(0, DATAGEN_KSBD_LAT, DATAGEN_KSBD_LON), 353.3, 0.1);
  EXPECT_NEAR(TERRAIN_height(1, DATAGEN_MAR1_LAT, DATAGEN_MAR1_LON), -2438.4, 0.1);
}

TEST(TerrainGen, TheBlendIntoTheTerrainHasNoStep) {
  // Walking away from KSBD's runway across the blend, 50 m at a time, no step exceeds what a
  // 2 km blend of the terrain's relief gives.
  double prev = TERRAIN_height(0, DATAGEN_KSBD_LAT, DATAGEN_KSBD_LON);
  for (int i = 1; i <= 100; ++i) {
    const double lat = DATAGEN_KSBD_LAT - i * 50.0 / 111120.0;
    const double h = TERRAIN_height(0, lat, DATAGEN_KSBD_LON + 0.01);
    EXPECT_LT(std::fabs(h - prev), 40.0) << i;
    prev = h;
  }
}

TEST(TerrainGen, OpenSeaWestOfTheCoastAndDryLandEastOfIt) {
  for (double lat = 32.0; lat <= 36.0; lat += 0.01) {
    const double coast = TERRAIN_coast_lon(lat);
    ASSERT_GE(coast, -118.55) << lat;
    ASSERT_LE(coast, -118.45) << lat;
  }
  // The start region's inner area (2,500 m inside its edges) west of 118.55 W, and on into the
  // ring tiles to the west: water at 0 m everywhere, no island.
  for (double lat = 33.03; lat <= 34.97; lat += 0.02)
    for (double lon = -119.97; lon <= -118.55; lon += 0.02) {
      const terrain_point_struct p = TERRAIN_point(0, lat, lon);
      ASSERT_TRUE(p.wet) << lat << " " << lon;
      ASSERT_EQ(p.height, 0.0) << lat << " " << lon;
    }
  for (const auto& p : {std::pair{34.0, -118.8}, {33.1, -118.95}, {34.9, -118.6}})
    EXPECT_TRUE(TERRAIN_point(0, p.first, p.second).wet);
  // 2 km east of the shore is land above the water.
  for (double lat = 32.1; lat <= 35.9; lat += 0.1) {
    const double lon = TERRAIN_coast_lon(lat) + 2000.0 / (111120.0 * std::cos(lat * M_PI / 180.0));
    const terrain_point_struct p = TERRAIN_point(0, lat, lon);
    EXPECT_FALSE(p.wet) << lat;
    EXPECT_GT(p.height, 0.0) << lat;
  }
}

TEST(TerrainGen, RidgeNorthEastOfTheAirportAndNoWaterOnMars) {
  double ridge_top = 0.0, mars_low = 1e9, mars_high = -1e9;
  for (double lat = 34.0; lat <= 34.6; lat += 0.005)
    for (double lon = -117.3; lon <= -116.6; lon += 0.005) {
      ridge_top = std::max(ridge_top, TERRAIN_height(0, lat, lon));
    }
  EXPECT_GT(ridge_top, 2300.0);
  EXPECT_LT(ridge_top, 2800.0);
  for (double lat = -8.0; lat <= -2.0; lat += 0.05)
    for (double lon = 133.0; lon <= 142.0; lon += 0.05) {
      const terrain_point_struct p = TERRAIN_point(1, lat, lon);
      ASSERT_FALSE(p.wet);
      mars_low = std::min(mars_low, p.height);
      mars_high = std::max(mars_high, p.height);
    }
  // Relief, not a plane.
  EXPECT_GT(mars_high - mars_low, 800.0);
}

TEST(TerrainGen, TheSeaplaneBaseHasItsLake) {
  for (const vec_apt_struct& apt : DATAGEN_airports(0)) {
    if (apt.apt_type != 16) continue;
    const terrain_point_struct p = TERRAIN_point(0, apt.rwy[0].lat, apt.rwy[0].lon);
    EXPECT_TRUE(p.wet) << apt.apt_id;
    EXPECT_NEAR(p.height, apt.ele * kFt, 0.01);
  }
}

TEST(TerrainGen, LandUseFollowsWaterHeightAndSlope) {
  const struct {
    int planet;
    double height;
    bool wet, flat;
    double slope;
    bool town;
    int want;
  } cases[] = {
      {0, 0.0, true, false, 0.0, false, TUSE_WATER},
      {0, 1554.0, true, true, 0.0, false, TUSE_WATER},  // a lake high up
      {0, 3.0, false, false, 2.0, false, TUSE_SAND},
      {0, 300.0, false, false, 5.0, false, TUSE_GRASS},
      {0, 300.0, false, false, 20.0, false, TUSE_SCRUB},
      {0, 1300.0, false, false, 5.0, false, TUSE_SCRUB},
      {0, 300.0, false, false, 35.0, false, TUSE_ROCK},
      {0, 2450.0, false, false, 5.0, false, TUSE_ROCK},
      {0, 1300.0, false, true, 0.0, false, TUSE_GRASS},  // an airport's level ground
      {0, 330.0, false, false, 3.0, true, TUSE_TOWN},
      {1, -2438.4, false, true, 0.0, false, TUSE_MARS_SAND},
      {1, -1000.0, false, false, 3.0, false, TUSE_MARS_DUST},
      {1, -2000.0, false, false, 25.0, false, TUSE_MARS_ROCK},
  };
  for (const auto& c : cases) {
    terrain_point_struct p{c.height, c.wet, c.flat};
    EXPECT_EQ(TERRAIN_land_use(c.planet, p, c.slope, c.town), c.want)
        << c.planet << " " << c.height << " " << c.slope;
  }
}

}  // namespace
