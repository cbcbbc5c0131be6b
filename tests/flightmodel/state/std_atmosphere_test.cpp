// Standard-atmosphere density of Earth and Mars.
#include "aircraft/std_atmosphere.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/con_units.h"

namespace {

TEST(StdAtmosphereTest, DensityByPlanetAndHeight) {
  CON_set_units(con);
  const float ft = 0.3048f;
  struct row {
    int planet;
    float h, rho, tol;
  };
  const row rows[] = {
      // Earth: the table's rows in slug/ft3 times the project's density factor.
      {0, 0.0f, 1.2240f, 1e-4f},
      {0, 3048.0f, 0.9042f, 1e-4f},
      {0, 9144.0f, 0.4587f, 1e-4f},
      {0, -500.0f, 1.2240f, 1e-4f},               // below sea level: the sea-level row
      {0, 1524.0f, (1.2240f + 0.9042f) / 2, 2e-4f},  // halfway between two rows
      {0, 395000.0f * ft, 0.0f, 0.0f},
      {0, 500000.0f * ft, 0.0f, 0.0f},
      // Mars: metric rows.
      {1, -30000.0f, 0.074f, 1e-6f},
      {1, -25000.0f, 0.074f, 1e-6f},
      {1, 0.0f, 0.01505f, 1e-7f},
      {1, 2500.0f, (0.01505f + 0.009861f) / 2, 1e-7f},
      {1, 55000.0f, 0.0f, 0.0f},
      {1, 60000.0f, 0.0f, 0.0f},
  };
  for (const row& r : rows) {
    SCOPED_TRACE("planet " + std::to_string(r.planet) + " h " + std::to_string(r.h));
    EXPECT_NEAR(find_standard_rho(r.planet, r.h), r.rho, r.tol);
  }
  // Just below the top of the Earth table the air is thin but still there.
  EXPECT_GT(find_standard_rho(0, 390000.0f * ft), 0.0f);
  // A height that is not a number finds no row: no air rather than NaN.
  EXPECT_EQ(find_standard_rho(0, std::nanf("")), 0.0f);
}

}  // namespace
