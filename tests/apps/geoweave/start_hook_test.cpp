// The scenery editor's start-up step after the shell's: its share of the world-rendering start-up
// with the start-up values standing (its preferences hold none of them), the constants of the
// planet its preferences name, and that planet's navigation data without the packages' airports.
#include <gtest/gtest.h>

#include <vector>

#include "apps/geoweave/geoweave_app.h"
#include "core/atmosphere_struct.h"
#include "core/con_struct.h"
#include "core/con_units.h"
#include "core/nav_struct.h"
#include "core/prefs_io.h"
#include "core/program.h"
#include "shell/event_proc.h"
#include "core/ren_struct.h"
#include "scenery/draw/world_init.h"
#include "scenery/formats/io_apt_nav.h"
#include "scenery/formats/scenery_res.h"
#include "shell/program_hooks.h"
#include "tests/support/global_guard.h"
#include "tests/support/global_guard_shell.h"
#include "tests/support/test_support.h"

namespace {

std::vector<int> gw_steps;
// Records every step and runs the two that only write records; the scan, the GL state and the
// loads need an installation and a context.
void gw_step(const world_init_row_struct& row) {
  gw_steps.push_back(row.step);
  if (row.step == WINIT_DEFAULTS || row.step == WINIT_PREFS) row.run();
}

// The navigation data as empty files give it, and the airport readings asked for.
std::vector<std::string> gw_apt_reads;
int gw_no_file(int) { return 0; }
int gw_apt_reader(int io_type, std::string path) {
  gw_apt_reads.push_back(std::to_string(io_type) + " " + path);
  return 0;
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
  temp_folder_class tmp;
  const std::string saved_gen_path = gen_path;
  gen_path = tmp.path() + "/Corvessa 8 Geoweave.prf";
  MACIBM_set_frame_output(false);
  world_init_step_seam = gw_step;
  nav_startup_seams_struct seams = NAV_startup_seams();
  seams.progress = nullptr;
  seams.fix_reader = gw_no_file;
  seams.nav_reader = gw_no_file;
  seams.awy_reader = gw_no_file;
  seams.apt_reader = gw_apt_reader;
  NAV_set_startup_seams(seams);
  const std::vector<std::string> saved_packages = scenery_packages;
  scenery_packages = {"/nowhere/Package A/", "/nowhere/Package B/"};
  struct row {
    int planet;
    float rad, deg_mtrs, baro;
  };
  const row rows[] = {{1, 3396200.0f, 59168.574f, 0.3676f}, {0, 6378145.0f, 111120.0f, 29.92f}};
  for (const row& r : rows) {
    SCOPED_TRACE(r.planet);
    con = con_struct{};
    CON_set_units(con);
    // The planet comes from the preferences, over the start-up default.
    env.planet = r.planet;
    ASSERT_EQ(handle_prefs(1, PREF_WRITE, gen_path), 1);
    env.planet = 1 - r.planet;
    ren.FOV = 90.0f;
    ren.sel_cld_num_rat = 3.0f;
    gw_steps.clear();
    gw_apt_reads.clear();
    h.app_start();
    EXPECT_EQ(gw_steps, (std::vector<int>{1, 2, 3, 4, 6, 12, 13, 14}));
    // The planet's own airports only: no package's file is asked for.
    EXPECT_EQ(gw_apt_reads, (std::vector<std::string>{"0 "}));
    EXPECT_EQ(ren.FOV, 45.0f);
    EXPECT_EQ(ren.sel_cld_num_rat, 1.0f);
    EXPECT_EQ(env.planet, r.planet);
    EXPECT_EQ(con.planet_rad, r.rad);
    EXPECT_EQ(con.planet_deg_mtrs, r.deg_mtrs);
    EXPECT_EQ(nav.baro_setting_HG[1], r.baro);
  }
  world_init_step_seam = nullptr;
  MACIBM_set_frame_output(true);
  gen_path = saved_gen_path;
  NAV_reset_startup_seams();
  scenery_packages = saved_packages;
  ren = saved_ren;
  con = saved_con;
  env = saved_env;
  nav = saved_nav;
  app_program = saved_program;
}

}  // namespace
