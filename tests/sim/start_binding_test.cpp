// What the simulator hands the flight model at start: its settings fields behind the flight
// model's view, and Earth's constants before anything is loaded.
#include <gtest/gtest.h>

#include "aircraft/load_plane.h"
#include "core/atmosphere_struct.h"
#include "core/con_struct.h"
#include "core/con_units.h"
#include "core/nav_struct.h"
#include "flightmodel/state/fm_hooks.h"
#include "flightmodel/state/fm_settings.h"
#include "flightmodel/state/wind.h"
#include "panel/dashbool.h"
#include "render/clou.h"
#include "shell/program_hooks.h"
#include "sim/aviorna_app.h"
#include "sim/flight_start.h"
#include "sim/stg_struct.h"

namespace {

TEST(StartBindingTest, FlightModelViewsAreTheSimulatorsFields) {
  AVIORNA_bind_settings();
  EXPECT_EQ(FM_settings().warn_bb, &stg.warn_bb);
  EXPECT_EQ(FM_settings().nw_steering, &stg.nw_steering);
  EXPECT_EQ(FM_settings().car_inprog, &stg.car_inprog);
  EXPECT_EQ(FM_settings().tow_waiting, &stg.tow_waiting);
  EXPECT_EQ(FM_settings().tow_inprog, &stg.tow_inprog);
  EXPECT_EQ(FM_settings().win_waiting, &stg.win_waiting);
  EXPECT_EQ(FM_settings().win_inprog, &stg.win_inprog);
  EXPECT_EQ(FM_settings().winxyz, stg.winxyz);
  EXPECT_EQ(FM_settings().chute_on, &stg.chute_on);
  EXPECT_EQ(FM_settings().chute_deploy_rat, &stg.chute_deploy_rat);
  EXPECT_EQ(FM_settings().BB_pullup, &stg.BB_pullup);
  EXPECT_EQ(FM_settings().BB_sinkrate, &stg.BB_sinkrate);
  EXPECT_EQ(FM_settings().BB_gear, &stg.BB_gear);
  EXPECT_EQ(FM_settings().arrest_gear, &stg.arrest_gear);
  EXPECT_EQ(FM_settings().wired, &stg.wired);
  EXPECT_EQ(FM_settings().trap_accel, &stg.trap_accel);
  EXPECT_EQ(FM_settings().num_acf, &stg.num_acf);
  EXPECT_EQ(FM_settings().parkbrake, &stg.parkbrake);
  EXPECT_EQ(FM_settings().l_brake_add, &stg.l_brake_add);
  EXPECT_EQ(FM_settings().r_brake_add, &stg.r_brake_add);
  EXPECT_EQ(FM_settings().auto_brake_lvl, &stg.auto_brake_lvl);
  EXPECT_EQ(FM_settings().cat_waiting, &stg.cat_waiting);
  EXPECT_EQ(FM_settings().cat_inprog, &stg.cat_inprog);
  EXPECT_EQ(FM_settings().start_time, stg.start_time);
  EXPECT_EQ(FM_settings().fuel_tank_sel, &stg.fuel_tank_sel);
  EXPECT_EQ(FM_settings().fuel_pump, stg.fuel_pump);
  EXPECT_EQ(FM_settings().igniter, stg.igniter);
  EXPECT_EQ(FM_settings().idle_speed, stg.idle_speed);
  EXPECT_EQ(FM_settings().avionics, &stg.avionics);
  EXPECT_EQ(FM_settings().inverter, stg.inverter);
  EXPECT_EQ(FM_settings().ice_all, &stg.ice_all);
  EXPECT_EQ(FM_settings().ice_pitot_heat, stg.ice_pitot_heat);
  EXPECT_EQ(FM_settings().ice_auto_ignite, &stg.ice_auto_ignite);
  EXPECT_EQ(FM_settings().ice_inlet_heat, &stg.ice_inlet_heat);
  EXPECT_EQ(FM_settings().ice_prop_heat, &stg.ice_prop_heat);
  EXPECT_EQ(FM_settings().ice_surf_heat, &stg.ice_surf_heat);
  EXPECT_EQ(FM_settings().ice_window_heat, &stg.ice_window_heat);
  EXPECT_EQ(FM_settings().bleed_air_mode, &stg.bleed_air_mode);
  EXPECT_EQ(FM_settings().APU_running, &stg.APU_running);
  EXPECT_EQ(FM_settings().clutch_trq_engag, &stg.clutch_trq_engag);
  EXPECT_EQ(FM_settings().clutch_rat, stg.clutch_rat);
  EXPECT_EQ(FM_settings().water_scoop, &stg.water_scoop);
  EXPECT_EQ(FM_settings().cat_start_time, &stg.cat_start_time);
  EXPECT_EQ(FM_settings().win_len, &stg.win_len);
  EXPECT_EQ(FM_settings().art_stab_on, &stg.art_stab_on);
  EXPECT_EQ(FM_settings().yaw_damper_on, &stg.yaw_damper_on);
  EXPECT_EQ(FM_settings().l_brake_joy, &stg.l_brake_joy);
  EXPECT_EQ(FM_settings().r_brake_joy, &stg.r_brake_joy);
  EXPECT_EQ(FM_settings().burner_enabled, &stg.burner_enabled);
  EXPECT_EQ(FM_settings().prop_sync_on, &stg.prop_sync_on);
  EXPECT_EQ(FM_settings().feather_mode, &stg.feather_mode);
  EXPECT_EQ(FM_settings().auto_coord_helos, &stg.auto_coord_helos);
  EXPECT_EQ(FM_settings().pre_rotating, &stg.pre_rotating);
  EXPECT_EQ(FM_settings().pre_rotate_level, &stg.pre_rotate_level);
  EXPECT_EQ(FM_settings().jato_on, &stg.jato_on);
  EXPECT_EQ(FM_settings().puffers_on, &stg.puffers_on);
  EXPECT_EQ(LOAD_settings().num_acf, &stg.num_acf);
  EXPECT_EQ(WIND_cloud_field().origin_x, &clou.cld_buc00_origin_x);
  EXPECT_EQ(WIND_cloud_field().origin_z, &clou.cld_buc00_origin_z);
  EXPECT_EQ(WIND_cloud_field().span_x, &clou.all_bucs_dx);
  EXPECT_EQ(WIND_cloud_field().span_z, &clou.all_bucs_dz);
  WIND_reset_cloud_field();
  FM_reset_settings();
  LOAD_reset_settings();
}

TEST(StartBindingTest, FlightModelHooksAreTheSimulatorsCommands) {
  AVIORNA_bind_fm_hooks();
  EXPECT_EQ(FM_hooks().key_command, &APP_handlekey);
  EXPECT_EQ(FM_hooks().dashbool, &update_dashbool);
  EXPECT_EQ(FM_hooks().init_flt_0, &init_flt_0);
  FM_set_hooks(fm_hooks_struct());
}

TEST(StartBindingTest, StartHookSetsEarth) {
  const con_struct saved_con = con;
  const env_struct saved_env = env;
  const nav_struct saved_nav = nav;
  con = con_struct{};
  CON_set_units(con);
  env.planet = 1;
  const program_hooks_struct h = AVIORNA_program_hooks();
  ASSERT_NE(h.app_start, nullptr);
  h.app_start();
  EXPECT_EQ(env.planet, 0);
  EXPECT_EQ(con.planet_rad, 6378145.0f);
  EXPECT_EQ(con.sl_P_pas, 101325.0f);
  EXPECT_EQ(con.sl_T_cel, 15.0f);
  EXPECT_EQ(con.planet_deg_mtrs, 111120.0f);
  EXPECT_EQ(nav.baro_setting_HG[0], 29.92f);
  con = saved_con;
  env = saved_env;
  nav = saved_nav;
}

}  // namespace
