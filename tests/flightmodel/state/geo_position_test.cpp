// The geographic position of an aircraft slot from its local position.
#include "flightmodel/state/geo_position.h"

#include <gtest/gtest.h>

#include "core/atmosphere_struct.h"
#include "core/con_struct.h"
#include "core/flt_struct.h"
#include "core/records_reset.h"

namespace {

TEST(GeoPositionTest, LatitudeLongitudeElevationAndTheirCopies) {
  const con_struct saved_con = con;
  const env_struct saved_env = env;
  con.planet_rad = 6378145.0f;
  env.planet = 0;
  env.lat_sou = 33.0f;  // region centre 34 N, 117.5 W
  env.lon_wes = -119.0f;
  struct row {
    const char* name;
    int p;
    double x, y, z;
    double lat, lon, ele;
  };
  const row rows[] = {
      {"the centre", 3, 0, 0, 0, 34.0, -117.5, 0.0},
      // 50 km east along the tangent plane: the sphere lies 196 m below, and the great circle
      // east bends south of the parallel.
      {"50 km east", 0, 50000, 0, 0, 34.0 - 0.00119, -117.5 + 0.54176, 195.98},
      {"above the centre", 9, 0, 1000, 0, 34.0, -117.5, 1000.0},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.name);
    clear_flt(r.p);
    flt_struct& f = flt[r.p];
    f.dob_x = r.x;
    f.dob_y = r.y;
    f.dob_z = r.z;
    update_geo_position(r.p);
    EXPECT_NEAR(f.dob_lat, r.lat, 1e-5);
    EXPECT_NEAR(f.dob_lon, r.lon, 1e-5);
    EXPECT_NEAR(f.dob_ele, r.ele, 0.01);
    EXPECT_EQ(f.dat_x, static_cast<float>(r.x));
    EXPECT_EQ(f.dat_y, static_cast<float>(r.y));
    EXPECT_EQ(f.dat_z, static_cast<float>(r.z));
    EXPECT_EQ(f.dat_lat, static_cast<float>(f.dob_lat));
    EXPECT_EQ(f.dat_lon, static_cast<float>(f.dob_lon));
    EXPECT_EQ(f.dat_ele, static_cast<float>(f.dob_ele));
    clear_flt(r.p);
  }
  // A slot outside the array is left alone rather than written past it.
  update_geo_position(-1);
  update_geo_position(10);
  con = saved_con;
  env = saved_env;
}

}  // namespace
