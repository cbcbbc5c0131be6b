// The scenery editor's start-up step after the shell's: the constants of the planet it is on.
#include <gtest/gtest.h>

#include "apps/geoweave/geoweave_app.h"
#include "core/atmosphere_struct.h"
#include "core/con_struct.h"
#include "core/con_units.h"
#include "core/nav_struct.h"
#include "core/program.h"
#include "shell/program_hooks.h"

namespace {

TEST(GeoweaveStartTest, StartHookLoadsTheCurrentPlanet) {
  const con_struct saved_con = con;
  const env_struct saved_env = env;
  const nav_struct saved_nav = nav;
  const int saved_program = app_program;
  app_program = PROG_GEOWEAVE;
  const program_hooks_struct h = GEOWEAVE_program_hooks();
  ASSERT_NE(h.app_start, nullptr);
  struct row {
    int planet;
    float rad, deg_mtrs, baro;
  };
  const row rows[] = {{1, 3396200.0f, 59168.574f, 0.3676f}, {0, 6378145.0f, 111120.0f, 29.92f}};
  for (const row& r : rows) {
    SCOPED_TRACE(r.planet);
    con = con_struct{};
    CON_set_units(con);
    env.planet = r.planet;
    h.app_start();
    EXPECT_EQ(env.planet, r.planet);
    EXPECT_EQ(con.planet_rad, r.rad);
    EXPECT_EQ(con.planet_deg_mtrs, r.deg_mtrs);
    EXPECT_EQ(nav.baro_setting_HG[1], r.baro);
  }
  con = saved_con;
  env = saved_env;
  nav = saved_nav;
  app_program = saved_program;
}

}  // namespace
