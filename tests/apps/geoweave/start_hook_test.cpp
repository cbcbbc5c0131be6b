// The scenery editor's start-up step after the shell's: its share of the world-rendering start-up
// with the start-up values standing (its preferences hold none of them), and the constants of the
// planet it is on.
#include <gtest/gtest.h>

#include <vector>

#include "apps/geoweave/geoweave_app.h"
#include "core/atmosphere_struct.h"
#include "core/con_struct.h"
#include "core/con_units.h"
#include "core/nav_struct.h"
#include "core/program.h"
#include "core/ren_struct.h"
#include "scenery/draw/world_init.h"
#include "shell/program_hooks.h"
#include "tests/support/global_guard.h"
#include "tests/support/global_guard_shell.h"

namespace {

std::vector<int> gw_steps;
// Records every step and runs the two that only write records; the scan, the GL state and the
// loads need an installation and a context.
void gw_step(const world_init_row_struct& row) {
  gw_steps.push_back(row.step);
  if (row.step == WINIT_DEFAULTS || row.step == WINIT_PREFS) row.run();
}

TEST(GeoweaveStartTest, StartHookLoadsTheCurrentPlanet) {
  const con_struct saved_con = con;
  const env_struct saved_env = env;
  const nav_struct saved_nav = nav;
  const int saved_program = app_program;
  app_program = PROG_GEOWEAVE;
  global_guard_class guard;
  const ren_struct saved_ren = ren;
  const program_hooks_struct h = GEOWEAVE_program_hooks();
  MACIBM_set_program_hooks(h);
  ASSERT_NE(h.app_start, nullptr);
  world_init_step_seam = gw_step;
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
    ren.FOV = 90.0f;
    ren.sel_cld_num_rat = 3.0f;
    gw_steps.clear();
    h.app_start();
    EXPECT_EQ(gw_steps, (std::vector<int>{1, 2, 3, 4, 6, 12, 13, 14}));
    EXPECT_EQ(ren.FOV, 45.0f);
    EXPECT_EQ(ren.sel_cld_num_rat, 1.0f);
    EXPECT_EQ(env.planet, r.planet);
    EXPECT_EQ(con.planet_rad, r.rad);
    EXPECT_EQ(con.planet_deg_mtrs, r.deg_mtrs);
    EXPECT_EQ(nav.baro_setting_HG[1], r.baro);
  }
  world_init_step_seam = nullptr;
  ren = saved_ren;
  con = saved_con;
  env = saved_env;
  nav = saved_nav;
  app_program = saved_program;
}

}  // namespace
