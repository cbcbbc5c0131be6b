// The two geographic conversions of the local frame: known distances on the sphere, round trips
// over whole regions of both planets, the date line, the poles and points far outside.
#include "core/geo_convert.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/atmosphere_struct.h"
#include "core/con_struct.h"

namespace {

constexpr double EARTH_RAD = 6378145.0;
constexpr double MARS_RAD = 3396200.0;
// Metres of one hundredth of a degree of arc on Earth's sphere: R pi / 18000.
constexpr double EARTH_CENTI_DEG_M = EARTH_RAD * 3.14159265358979 / 18000.0;  // 1113.19 m

class GeoConvertTest : public ::testing::Test {
 protected:
  con_struct saved_con_ = con;
  env_struct saved_env_ = env;
  void SetUp() override { region(0, EARTH_RAD, 33.0f, -119.0f); }
  void TearDown() override {
    con = saved_con_;
    env = saved_env_;
  }
  static void region(int planet, double rad, float lat_sou, float lon_wes) {
    env.planet = planet;
    con.planet_rad = static_cast<float>(rad);
    env.lat_sou = lat_sou;
    env.lon_wes = lon_wes;
  }
};

TEST_F(GeoConvertTest, KnownPointsOfTheRegion) {
  struct row {
    const char* name;
    float lat_sou, lon_wes;
    double lat, lon, ele;
    double x, y, z, tol;
  };
  const double c48 = std::cos(48.0 * 3.14159265358979 / 180.0);
  const row rows[] = {
      {"centre", 33, -119, 34.0, -117.5, 0.0, 0, 0, 0, 1e-6},
      {"above the centre", 33, -119, 34.0, -117.5, 100.0, 0, 100, 0, 1e-6},
      // North is -z; the sphere curves away below the tangent plane by d^2 / 2R.
      {"a hundredth north", 33, -119, 34.01, -117.5, 0.0, 0, -0.0971, -EARTH_CENTI_DEG_M, 0.01},
      {"a hundredth east at 48 N", 47, -119, 48.0, -117.49, 0.0, EARTH_CENTI_DEG_M * c48, -0.0435,
       -0.0483, 0.01},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.name);
    env.lat_sou = r.lat_sou;
    env.lon_wes = r.lon_wes;
    double x, y, z;
    xdob_xyz_with_latlonel(&x, &y, &z, r.lat, r.lon, r.ele);
    EXPECT_NEAR(x, r.x, r.tol);
    EXPECT_NEAR(y, r.y, r.tol);
    EXPECT_NEAR(z, r.z, r.tol);
    double lat, lon, ele;
    xdob_latlonel_with_xyz(&lat, &lon, &ele, x, y, z);
    EXPECT_NEAR(lat, r.lat, 1e-9);
    EXPECT_NEAR(lon, r.lon, 1e-9);
    EXPECT_NEAR(ele, r.ele, 1e-6);
  }
}

TEST_F(GeoConvertTest, AcrossTheDateLine) {
  // Region centre at 34 N, 179.5 E; a point at 179.9 W lies 0.6 degrees east of it.
  env.lon_wes = 178.0f;
  double x, y, z;
  xdob_xyz_with_latlonel(&x, &y, &z, 34.0, -179.9, 0.0);
  const double expect_x = 60.0 * EARTH_CENTI_DEG_M * std::cos(34.0 * 3.14159265358979 / 180.0);
  EXPECT_NEAR(x, expect_x, 5.0);
  double lat, lon, ele;
  xdob_latlonel_with_xyz(&lat, &lon, &ele, x, y, z);
  EXPECT_NEAR(lat, 34.0, 1e-9);
  EXPECT_NEAR(lon, -179.9, 1e-9);  // back on the other side of the line
}

// Every local point of the region, above and below the sphere, survives the inverse and the
// forward conversion within a millimetre, on Earth (2 x 3 degrees) and on Mars (6 x 9 degrees).
TEST_F(GeoConvertTest, RoundTripsOverWholeRegions) {
  struct planet_case {
    const char* name;
    int planet;
    double rad;
    float lat_sou, lon_wes;
    double half_x, half_z;
  };
  const planet_case cases[] = {
      {"Earth", 0, EARTH_RAD, 33.0f, -119.0f, 140000.0, 112000.0},
      {"Earth over the date line", 0, EARTH_RAD, -47.0f, 178.5f, 110000.0, 112000.0},
      {"Mars", 1, MARS_RAD, -10.0f, 130.0f, 270000.0, 180000.0},
  };
  for (const planet_case& c : cases) {
    SCOPED_TRACE(c.name);
    region(c.planet, c.rad, c.lat_sou, c.lon_wes);
    double worst = 0.0;
    for (int i = -4; i <= 4; ++i)
      for (int k = -4; k <= 4; ++k)
        for (double y : {-400.0, 0.0, 12000.0}) {
          const double x = c.half_x * i / 4.0, z = c.half_z * k / 4.0;
          double lat, lon, ele, x2, y2, z2;
          xdob_latlonel_with_xyz(&lat, &lon, &ele, x, y, z);
          ASSERT_GE(lon, -180.0);
          ASSERT_LE(lon, 180.0);
          xdob_xyz_with_latlonel(&x2, &y2, &z2, lat, lon, ele);
          worst = std::fmax(worst, std::fabs(x2 - x) + std::fabs(y2 - y) + std::fabs(z2 - z));
        }
    EXPECT_LT(worst, 0.001);
  }
}

// Near the poles the arcsines' arguments round past 1, and on the polar axis the longitude has
// no value at all: every answer must still be a number, and far points too.
TEST_F(GeoConvertTest, PolesAndFarPointsGiveNumbers) {
  env.lat_sou = 88.0f;  // region centre at 89 N
  double px, py, pz;
  xdob_xyz_with_latlonel(&px, &py, &pz, 90.0, 0.0, 0.0);
  struct row {
    const char* name;
    double x, y, z;
  };
  const row rows[] = {
      {"the pole", px, py, pz},
      {"a metre beside the pole", px + 1.0, py, pz},
      {"a metre short of the pole", px, py, pz + 1.0},
      {"beyond the pole", px, py, pz - 5000.0},
      {"beyond the pole and aside", px + 3.0, py + 10.0, pz - 20.0},
      {"far outside the region", 1e7, 0.0, -1e7},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.name);
    double lat, lon, ele;
    xdob_latlonel_with_xyz(&lat, &lon, &ele, r.x, r.y, r.z);
    EXPECT_TRUE(std::isfinite(lat));
    EXPECT_TRUE(std::isfinite(lon));
    EXPECT_TRUE(std::isfinite(ele));
    EXPECT_LE(std::fabs(lat), 90.0);
    EXPECT_LE(std::fabs(lon), 180.0);
  }
  double lat, lon, ele;
  xdob_latlonel_with_xyz(&lat, &lon, &ele, px, py, pz);
  EXPECT_NEAR(lat, 90.0, 1e-6);
  EXPECT_NEAR(ele, 0.0, 1e-6);
  // The planet's centre lies on every meridian: the region centre's longitude.
  const double R = con.planet_rad;
  xdob_latlonel_with_xyz(&lat, &lon, &ele, 0.0, -R, 0.0);
  EXPECT_EQ(lon, -117.5);
  EXPECT_EQ(ele, -R);
}

// The single-precision form and the elevation lay-down the scenery builders use.
TEST_F(GeoConvertTest, SinglePrecisionFormAndCurvatureDrop) {
  struct row {
    const char* name;
    int planet;
    double rad;
    float lat_sou, lon_wes;
    double lat, lon, ele;
    // Expected signs or values: sx/sy/sz 0 means "equal to 0 within tol", else the sign.
    int sx, sy, sz;
    double y, tol;
  };
  const row rows[] = {
      {"centre", 0, EARTH_RAD, 33, -119, 34.0, -117.5, 0.0, 0, 0, 0, 0.0, 1e-3},
      {"centre at h", 0, EARTH_RAD, 33, -119, 34.0, -117.5, 250.0, 0, 1, 0, 250.0, 1e-3},
      {"due north", 0, EARTH_RAD, 33, -119, 34.5, -117.5, 0.0, 0, -1, -1, NAN, 0},
      // A parallel bends north of the tangent plane's east axis, so z is negative too.
      {"east on the centre's latitude", 0, EARTH_RAD, 33, -119, 34.0, -117.0, 0.0, 1, -1, -1,
       NAN, 0},
      // Centre at 179.5 E: 179 W is 1.5 degrees east after the wrap.
      {"across the date line", 0, EARTH_RAD, 33, 178, 34.0, -179.0, 0.0, 1, -1, -1, NAN, 0},
      {"Mars origin", 1, MARS_RAD, 10, 20, 13.0, 24.5, 0.0, 0, 0, 0, 0.0, 1e-3},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.name);
    region(r.planet, r.rad, r.lat_sou, r.lon_wes);
    float x = -1, y = -1, z = -1;
    xyz_with_latlonel(&x, &y, &z, r.lat, r.lon, r.ele);
    const float got[3] = {x, y, z};
    const int want[3] = {r.sx, r.sy, r.sz};
    for (int k = 0; k < 3; ++k) {
      SCOPED_TRACE(k);
      if (want[k] == 0) EXPECT_NEAR(got[k], 0.0, 1e-3);
      else EXPECT_GT(got[k] * want[k], 1.0f);
    }
    if (!std::isnan(r.y)) {
      EXPECT_NEAR(y, r.y, r.tol);
    }
    double dx, dy, dz;
    xdob_xyz_with_latlonel(&dx, &dy, &dz, r.lat, r.lon, r.ele);
    EXPECT_EQ(x, static_cast<float>(dx));
    EXPECT_EQ(z, static_cast<float>(dz));
  }
  // The 179 W point lies 1.5 degrees of longitude east: R cos 34 * 1.5 degrees of arc.
  region(0, EARTH_RAD, 33, 178);
  float x, y, z;
  xyz_with_latlonel(&x, &y, &z, 34.0, -179.0, 0.0);
  EXPECT_NEAR(x, EARTH_RAD * std::cos(34.0 * M_PI / 180.0) * std::sin(1.5 * M_PI / 180.0), 1.0);

  // Ten kilometres out the tangent plane stands d^2 / 2R = 7.84 m above the sphere.
  region(0, EARTH_RAD, 33, -119);
  EXPECT_NEAR(y_with_xhz(10000.0f, 0.0f, 0.0f), -1e8 / (2.0 * EARTH_RAD), 0.01);
  EXPECT_NEAR(y_with_xhz(0.0f, 0.0f, -10000.0f), -1e8 / (2.0 * EARTH_RAD), 0.01);
  EXPECT_NEAR(y_with_xhz(0.0f, 120.0f, 0.0f), 120.0f, 1e-3);
}

}  // namespace
