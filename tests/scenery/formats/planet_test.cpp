// The planets' standard constants, and putting them back over edited values.
#include "scenery/formats/planet.h"

#include <gtest/gtest.h>

#include "core/atmosphere_struct.h"
#include "core/con_struct.h"
#include "core/con_units.h"
#include "core/nav_struct.h"

namespace {

// Checks that set_planet_specs writes a planet's constants into the global con, env and nav
// records, both from a fresh start and over edited values. Those globals outlive a test, so the
// fixture copies them, sets the units in con before the body runs, and puts the copies back
// afterwards.
class PlanetTest : public ::testing::Test {
 protected:
  // Copied while the fixture is constructed, before SetUp changes con.
  con_struct saved_con_ = con;
  env_struct saved_env_ = env;
  nav_struct saved_nav_ = nav;
  void SetUp() override { CON_set_units(con); }
  void TearDown() override {
    con = saved_con_;
    env = saved_env_;
    nav = saved_nav_;
  }
};

TEST_F(PlanetTest, StandardConstantsOfEachPlanet) {
  struct row {
    const char* name;
    int asked, planet;
    float mu, rad, deg_mtrs, sl_T, sl_P, sl_rho, baro;
  };
  // Mars degree: 111120 * 3396200 / 6378145 = about 59168.57 m. Mars altimeter: 29.92 * 0.01505 /
  // 1.225 = about 0.3676.
  const row rows[] = {
      // One degree on Earth is 60 nautical miles.
      {"Earth", 0, 0, 3.986012e14f, 6378145.0f, 111120.0f, 15.0f, 101325.0f, 1.225f, 29.92f},
      // Earth's degree scaled by the ratio of the radii; the altimeter setting scaled by the
      // density ratio.
      {"Mars", 1, 1, 4.2845e13f, 3396200.0f, 59168.574f, -60.0f, 920.0f, 0.01505f, 0.3676f},
      {"an unknown planet is Earth", 7, 0, 3.986012e14f, 6378145.0f, 111120.0f, 15.0f, 101325.0f,
       1.225f, 29.92f},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.name);
    // 5 is no row's expected planet, so a call that left env.planet alone would fail.
    env.planet = 5;
    set_planet_specs(r.asked);
    EXPECT_EQ(env.planet, r.planet);
    EXPECT_EQ(con.planet_mu, r.mu);
    EXPECT_EQ(con.planet_rad, r.rad);
    EXPECT_EQ(con.planet_deg_mtrs, r.deg_mtrs);
    EXPECT_EQ(con.planet_mu_air, 1.7894e-5f);
    EXPECT_EQ(con.planet_rho_water, 1000.0f);
    EXPECT_EQ(con.sl_T_cel, r.sl_T);
    EXPECT_EQ(con.sl_P_pas, r.sl_P);
    EXPECT_EQ(con.sl_r_met, r.sl_rho);
    EXPECT_EQ(nav.baro_setting_HG[0], r.baro);
    EXPECT_EQ(nav.baro_setting_HG[1], r.baro);
  }
  // 60 nautical miles of exactly 1852 m.
  EXPECT_EQ(con.nmtomtrs, 1852.0f);
  // Surface gravity of the constants matches the unit record's g.
  set_planet_specs(0);
  // 3.986012e14 / 6378145^2 is about 9.798. Earth has to be set here, since the Mars row gives
  // about 3.71.
  EXPECT_NEAR(con.planet_mu / (con.planet_rad * con.planet_rad), con.g, 1e-4f);
}

TEST_F(PlanetTest, CallingAgainPutsTheStandardValuesBack) {
  for (int planet : {0, 1}) {
    SCOPED_TRACE(planet);
    set_planet_specs(planet);
    // A copy, not a reference: the edits below would otherwise change the expected values too.
    const con_struct standard = con;
    const float baro = nav.baro_setting_HG[0];
    con.planet_rad = 1.0f;
    con.planet_mu = 2.0f;
    con.sl_T_cel = -300.0f;
    con.sl_P_pas = 3.0f;
    con.sl_r_met = 4.0f;
    con.planet_deg_mtrs = 5.0f;
    // The two settings get different wrong values, and both must return to the one standard value.
    nav.baro_setting_HG[0] = 31.0f;
    nav.baro_setting_HG[1] = 28.0f;
    set_planet_specs(planet);
    EXPECT_EQ(con.planet_rad, standard.planet_rad);
    EXPECT_EQ(con.planet_mu, standard.planet_mu);
    EXPECT_EQ(con.sl_T_cel, standard.sl_T_cel);
    EXPECT_EQ(con.sl_P_pas, standard.sl_P_pas);
    EXPECT_EQ(con.sl_r_met, standard.sl_r_met);
    EXPECT_EQ(con.planet_deg_mtrs, standard.planet_deg_mtrs);
    EXPECT_EQ(nav.baro_setting_HG[0], baro);
    EXPECT_EQ(nav.baro_setting_HG[1], baro);
  }
}

}  // namespace
