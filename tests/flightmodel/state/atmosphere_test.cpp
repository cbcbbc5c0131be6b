// The air of the day at the user's aircraft: standard layers of Earth and Mars shifted by the
// day's sea-level temperature and pressure, gravity by height, and no NaN for absurd weather.
#include "flightmodel/state/atmosphere.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/atmosphere_struct.h"
#include "core/con_struct.h"
#include "core/con_units.h"
#include "core/flt_struct.h"
#include "core/records_reset.h"

namespace {

class AtmosphereTest : public ::testing::Test {
 protected:
  con_struct saved_con_ = con;
  env_struct saved_env_ = env;
  void SetUp() override {
    CON_set_units(con);
    clear_flt(0);
    standard_day(0);
  }
  void TearDown() override {
    con = saved_con_;
    env = saved_env_;
    clear_flt(0);
  }
  // The planets' published standard constants.
  static void standard_day(int planet) {
    env.planet = planet;
    con.planet_mu = planet == 0 ? 3.986012e14f : 4.2845e13f;
    con.planet_rad = planet == 0 ? 6378145.0f : 3396200.0f;
    con.sl_T_cel = planet == 0 ? 15.0f : -60.0f;
    con.sl_P_pas = planet == 0 ? 101325.0f : 920.0f;
  }
  static void at(float y, float ele, float airspeed = 0.0f) {
    flt[0].dob_y = y;
    flt[0].dob_ele = ele;
    flt[0].AV_msc = airspeed;
    update_local_air();
  }
};

TEST_F(AtmosphereTest, LocalAirOfTheDay) {
  const float nan = std::nanf("");
  struct row {
    const char* name;
    int planet;
    float sl_T, sl_P;  // NaN: the planet's standard
    float ele, airspeed;
    float T, rho, T_tol, rho_tol;
  };
  const row rows[] = {
      // The density table's sea-level row, 0.0023769 slug/ft3, is 1.22396 kg/m3 here.
      {"sea level", 0, nan, nan, 0, 0, 15.0f, 1.22396f, 1e-3f, 2e-5f},
      {"10,000 ft", 0, nan, nan, 3048, 0, -4.778f, 0.90423f, 2e-3f, 2e-5f},
      {"30,000 ft", 0, nan, nan, 9144, 0, -44.333f, 0.45866f, 2e-3f, 2e-5f},
      {"tropopause", 0, nan, nan, 11019, 0, -56.5f, 0.0f, 2e-3f, 1.0f},
      {"below sea level", 0, nan, nan, -500, 0, 18.244f, 1.22396f, 2e-3f, 2e-5f},
      {"mesosphere", 0, nan, nan, 81000, 0, -92.5f, 0.0f, 2e-3f, 1.0f},
      {"above the air", 0, nan, nan, 395000 * 0.3048f, 0, -92.5f, 0.0f, 2e-3f, 0.0f},
      {"hot day", 0, 30.0f, nan, 0, 0, 30.0f, 1.16340f, 2e-3f, 2e-5f},
      {"low pressure", 0, nan, 95000.0f, 0, 0, 15.0f, 1.14755f, 2e-3f, 2e-5f},
      {"Mars", 1, nan, nan, 0, 0, -60.0f, 0.01505f, 2e-3f, 1e-7f},
      {"Mars, deep crater", 1, nan, nan, -26000, 0, -60.0f, 0.074f, 2e-3f, 1e-6f},
      {"Mars, high", 1, nan, nan, 40000, 0, -131.0f, 0.0002699f, 2e-3f, 1e-8f},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.name);
    standard_day(r.planet);
    if (!std::isnan(r.sl_T)) con.sl_T_cel = r.sl_T;
    if (!std::isnan(r.sl_P)) con.sl_P_pas = r.sl_P;
    at(0.0f, r.ele, r.airspeed);
    EXPECT_NEAR(con.lcl_T_cel, r.T, r.T_tol);
    EXPECT_NEAR(find_temp_cel(r.ele), r.T, r.T_tol);
    if (r.rho_tol < 1.0f) {
      EXPECT_NEAR(con.lcl_r_met, r.rho, r.rho_tol);
    }
    EXPECT_NEAR(con.lcl_sig, con.lcl_r_met / 1.225f, 1e-6f);
  }
}

// Pressure, speed of sound, gravity and total temperature of the standard day, from the gas law
// and the isentropic relations with R 287 and gamma 1.4.
TEST_F(AtmosphereTest, PressureSoundGravityAndRamTemperature) {
  at(0.0f, 0.0f);
  EXPECT_NEAR(con.lcl_P_pas, 101220.0f, 2.0f);  // 288.15 K x 1.22396 x 287
  EXPECT_NEAR(con.lcl_a, 340.26f, 0.01f);
  EXPECT_NEAR(con.lcl_g, 9.79828f, 1e-4f);
  EXPECT_NEAR(find_current_rho_rat(), 1.0f, 1e-6f);
  // Against the exact 1.225 of a textbook sea level the table's row is 0.1 % light.
  EXPECT_NEAR(con.lcl_sig, 1.0f, 1e-3f);

  at(0.0f, 0.0f, 0.5f * 340.26f);
  EXPECT_NEAR(con.lcl_T_cel_total, 29.41f, 0.01f);  // 288.15 x 1.05 - 273.15

  at(20000.0f, 0.0f);
  EXPECT_NEAR(con.lcl_g, 9.73712f, 1e-4f);

  // Exactly on a table row: that row's density (10,000 ft).
  at(0.0f, 10000.0f * 0.3048f);
  EXPECT_NEAR(con.lcl_r_met, 0.001756f * con.endtomed, 1e-6f);

  // Mars's standard day is its own reference.
  standard_day(1);
  EXPECT_NEAR(find_current_rho_rat(), 1.0f, 1e-6f);
}

// Weather from outside can ask for a sea level below absolute zero or a negative pressure: the
// air then has a speed of sound and no density, never NaN.
TEST_F(AtmosphereTest, AbsurdWeatherGivesNumbers) {
  struct row {
    const char* name;
    int planet;
    float sl_T, sl_P;
  };
  const row rows[] = {
      {"-400 C", 0, -400.0f, 101325.0f},
      {"-273.15 C", 0, -273.15f, 101325.0f},
      {"negative pressure", 0, 15.0f, -5.0f},
      {"both", 0, -1000.0f, -1e6f},
      {"Mars, -400 C", 1, -400.0f, 920.0f},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.name);
    standard_day(r.planet);
    con.sl_T_cel = r.sl_T;
    con.sl_P_pas = r.sl_P;
    for (float ele : {0.0f, 5000.0f, -300.0f}) {
      SCOPED_TRACE(ele);
      at(0.0f, ele, 100.0f);
      EXPECT_TRUE(std::isfinite(con.lcl_T_cel));
      EXPECT_TRUE(std::isfinite(con.lcl_r_met));
      EXPECT_GE(con.lcl_r_met, 0.0f);
      EXPECT_TRUE(std::isfinite(con.lcl_P_pas));
      EXPECT_TRUE(std::isfinite(con.lcl_sig));
      EXPECT_TRUE(std::isfinite(con.lcl_a));
      EXPECT_GT(con.lcl_a, 0.0f);
      EXPECT_TRUE(std::isfinite(con.lcl_T_cel_total));
      EXPECT_TRUE(std::isfinite(find_current_rho_rat()));
    }
  }
  // A negative pressure is no air at all.
  standard_day(0);
  con.sl_P_pas = -5.0f;
  at(0.0f, 0.0f);
  EXPECT_EQ(con.lcl_r_met, 0.0f);
}

}  // namespace
