// The flight harness over the real ground query: with no tile loaded the aircraft flies over the
// sea-level sphere, inside a region whose bounds the harness sets.
#include <gtest/gtest.h>

#include "core/atmosphere_struct.h"
#include "core/geo_convert.h"
#include "tests/flightmodel/flight_fixture.h"

namespace {

using flight_fixture::FlightTest;

TEST_F(FlightTest, TerrainUnderTheAircraftIsTheSeaLevelSphere) {
  start_point_mass();
  // The harness's region, 33 N to 35 N and 119 W to 116 W, as the region load sizes it.
  EXPECT_NEAR(env.reg_x2_mtr, 1.5 * 60 * 1852 * std::cos(33.0 * M_PI / 180.0), 1.0);
  EXPECT_NEAR(env.reg_z1_mtr, -60.0 * 1852, 1.0);
  flight_place_struct w;
  w.x = 10000.0;
  w.z = -4000.0;
  w.y = 1000.0;
  w.airspeed = 50.0f;
  place(w);
  harness->run(50);
  const flt_struct& f = flt[0];
  EXPECT_GT(f.dob_y, 900.0);
  // The sphere lies d^2 / 2R below the tangent plane; the user's wheels feel water waves of at
  // most 0.1 m on it.
  const float sphere =
      y_with_xhz(static_cast<float>(f.dob_x), 0.0f, static_cast<float>(f.dob_z));
  EXPECT_LT(sphere, -8.0f);
  EXPECT_NEAR(f.terrain_y_cg, sphere, 0.1f);
  EXPECT_EQ(env.terrain_nrm_CG[1], 1.0f);
}

}  // namespace
