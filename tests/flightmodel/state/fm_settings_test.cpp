// The flight model's view of the simulator settings: its own zeroed record until bound, and a
// binding that falls back field by field.
#include "flightmodel/state/fm_settings.h"

#include <gtest/gtest.h>

namespace {

TEST(FmSettingsTest, UnboundViewReadsZeroAndKeepsWrites) {
  FM_reset_settings();
  const fm_settings_struct& s = FM_settings();
  ASSERT_NE(s.warn_bb, nullptr);
  ASSERT_NE(s.nw_steering, nullptr);
  EXPECT_EQ(*s.warn_bb, 0);
  EXPECT_EQ(*s.nw_steering, 0);
  *s.warn_bb = 1;
  *s.nw_steering = 2;
  EXPECT_EQ(*FM_settings().warn_bb, 1);
  EXPECT_EQ(*FM_settings().nw_steering, 2);

  // Bound: the given field is used, the missing one stays on the own record.
  int warn = 7;
  fm_settings_struct b;
  b.warn_bb = &warn;
  FM_bind_settings(b);
  EXPECT_EQ(FM_settings().warn_bb, &warn);
  EXPECT_EQ(*FM_settings().nw_steering, 2);

  // Reset: the own record again, zeroed.
  FM_reset_settings();
  const fm_settings_struct& r = FM_settings();
  EXPECT_NE(r.warn_bb, &warn);
  for (int* field : {r.car_inprog, r.tow_waiting, r.tow_inprog, r.win_waiting, r.win_inprog,
                     r.chute_on, r.BB_pullup, r.BB_sinkrate, r.BB_gear, r.arrest_gear,
                     r.wired}) {
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(*field, 0);
  }
  for (int* field : {r.battery, r.jet_sync_mode, r.num_acf, r.generator, r.generator + 7,
                     r.fadec_on, r.fadec_on + 7, r.auto_brake_lvl, r.cat_waiting, r.cat_inprog}) {
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(*field, 0);
  }
  ASSERT_NE(r.chute_vector_wrl, nullptr);
  EXPECT_EQ(r.chute_vector_wrl[1], 0.0f);
  ASSERT_NE(r.winxyz, nullptr);
  ASSERT_NE(r.chute_deploy_rat, nullptr);
  EXPECT_EQ(r.winxyz[2], 0.0f);
  EXPECT_EQ(*r.chute_deploy_rat, 0.0f);
  for (float* field : {r.trap_accel, r.parkbrake, r.l_brake_add, r.r_brake_add}) {
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(*field, 0.0f);
  }
  for (int* field : {r.fuel_tank_sel, r.fuel_pump, r.igniter, r.idle_speed, r.avionics, r.inverter,
                     r.ice_all, r.ice_pitot_heat, r.ice_auto_ignite, r.ice_inlet_heat,
                     r.ice_prop_heat, r.ice_surf_heat, r.ice_window_heat, r.bleed_air_mode,
                     r.APU_running, r.clutch_trq_engag, r.water_scoop, r.fuel_pump + 7,
                     r.igniter + 7, r.idle_speed + 7, r.inverter + 1, r.ice_pitot_heat + 1}) {
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(*field, 0);
  }
  for (float* field : {r.start_time, r.clutch_rat, r.cat_start_time, r.win_len, r.start_time + 7,
                       r.clutch_rat + 7}) {
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(*field, 0.0f);
  }
  for (int* field : {r.art_stab_on, r.yaw_damper_on, r.l_brake_joy, r.r_brake_joy,
                     r.burner_enabled, r.prop_sync_on, r.feather_mode, r.auto_coord_helos}) {
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(*field, 0);
  }
  for (int* field : {r.pre_rotating, r.pre_rotate_level, r.jato_on, r.puffers_on}) {
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(*field, 0);
  }
  EXPECT_EQ(*FM_settings().warn_bb, 0);
  EXPECT_EQ(*FM_settings().nw_steering, 0);
}

}  // namespace
