// The flight model's view of the simulator settings.
#include "flightmodel/fm_settings.h"

namespace {

// The fields the view falls back to.
struct fm_own_settings_struct {
  int warn_bb = 0;
  // At 0, the default here, nw_castoring reports a free nose wheel.
  int nw_steering = 0;
  int car_inprog = 0;
  int tow_waiting = 0;
  int tow_inprog = 0;
  int win_waiting = 0;
  int win_inprog = 0;
  // Three values reached through a single pointer in the view.
  float winxyz[3] = {0.0f, 0.0f, 0.0f};
  int chute_on = 0;
  float chute_deploy_rat = 0.0f;
  int BB_pullup = 0;
  int BB_sinkrate = 0;
  int BB_gear = 0;
  int arrest_gear = 0;
  int wired = 0;
  float trap_accel = 0.0f;
  float chute_vector_wrl[3] = {0.0f, 0.0f, 0.0f};
  // Non-zero makes tot_volt_avail count battery volts and skip the generators.
  int battery = 0;
  // Indexed by engine, as are the engine numbers passed to tot_volt_avail's loop; the flags are
  // read while the battery is off.
  int generator[8] = {};
  // Indexed by engine; fadec_is_running checks the range before it reads an entry.
  int fadec_on[8] = {};
  int jet_sync_mode = 0;
  int num_acf = 0;
  float parkbrake = 0.0f;
  float l_brake_add = 0.0f;
  float r_brake_add = 0.0f;
  int auto_brake_lvl = 0;
  int cat_waiting = 0;
  int cat_inprog = 0;
  float start_time[8] = {};
  int fuel_tank_sel = 0;
  int fuel_pump[8] = {};
  int igniter[8] = {};
  int idle_speed[8] = {};
  int avionics = 0;
  int inverter[2] = {};
  int ice_all = 0;
  int ice_pitot_heat[2] = {};
  int ice_auto_ignite = 0;
  int ice_inlet_heat = 0;
  int ice_prop_heat = 0;
  int ice_surf_heat = 0;
  int ice_window_heat = 0;
  int bleed_air_mode = 0;
  int APU_running = 0;
  int clutch_trq_engag = 0;
  float clutch_rat[8] = {};
  int water_scoop = 0;
  float cat_start_time = 0.0f;
  float win_len = 0.0f;
  int art_stab_on = 0;
  int yaw_damper_on = 0;
  int l_brake_joy = 0;
  int r_brake_joy = 0;
  int burner_enabled = 0;
  int prop_sync_on = 0;
  int feather_mode = 0;
  int auto_coord_helos = 0;
  int pre_rotating = 0;
  int pre_rotate_level = 0;
  int jato_on = 0;
  int puffers_on = 0;
  int gun_armed = 0;
  int roc_armed = 0;
  int mis_armed = 0;
  int bom_armed = 0;
  int fire_mode = 0;
  int fire_rate = 0;
  int p_targ = 0;
};
// The one fallback record. It has static storage, so pointers into it stay valid for the whole
// run, also across FM_reset_settings, which overwrites its contents in place.
fm_own_settings_struct fm_own;

// Builds a view whose pointers all lead into fm_own. A new setting needs three matching edits: the
// field in the record, its pointer here, and its line in FM_bind_settings. Without the pointer
// here the view would hold a null, and readers such as tot_volt_avail dereference without a test.
fm_settings_struct fm_own_binding() {
  fm_settings_struct s;
  s.warn_bb = &fm_own.warn_bb;
  s.nw_steering = &fm_own.nw_steering;
  s.car_inprog = &fm_own.car_inprog;
  s.tow_waiting = &fm_own.tow_waiting;
  s.tow_inprog = &fm_own.tow_inprog;
  s.win_waiting = &fm_own.win_waiting;
  s.win_inprog = &fm_own.win_inprog;
  // An array gives the address of its first element, so it takes no ampersand. The view carries no
  // length: readers must know that this one has three elements.
  s.winxyz = fm_own.winxyz;
  s.chute_on = &fm_own.chute_on;
  s.chute_deploy_rat = &fm_own.chute_deploy_rat;
  s.BB_pullup = &fm_own.BB_pullup;
  s.BB_sinkrate = &fm_own.BB_sinkrate;
  s.BB_gear = &fm_own.BB_gear;
  s.arrest_gear = &fm_own.arrest_gear;
  s.wired = &fm_own.wired;
  s.trap_accel = &fm_own.trap_accel;
  s.chute_vector_wrl = fm_own.chute_vector_wrl;
  s.battery = &fm_own.battery;
  // Eight elements in the own record, one per engine; an index from 0 to 7 is valid here.
  s.generator = fm_own.generator;
  s.fadec_on = fm_own.fadec_on;
  s.jet_sync_mode = &fm_own.jet_sync_mode;
  s.num_acf = &fm_own.num_acf;
  s.parkbrake = &fm_own.parkbrake;
  s.l_brake_add = &fm_own.l_brake_add;
  s.r_brake_add = &fm_own.r_brake_add;
  s.auto_brake_lvl = &fm_own.auto_brake_lvl;
  s.cat_waiting = &fm_own.cat_waiting;
  s.cat_inprog = &fm_own.cat_inprog;
  s.start_time = fm_own.start_time;
  s.fuel_tank_sel = &fm_own.fuel_tank_sel;
  s.fuel_pump = fm_own.fuel_pump;
  s.igniter = fm_own.igniter;
  s.idle_speed = fm_own.idle_speed;
  s.avionics = &fm_own.avionics;
  // Two elements, unlike the per-engine arrays around it.
  s.inverter = fm_own.inverter;
  s.ice_all = &fm_own.ice_all;
  s.ice_pitot_heat = fm_own.ice_pitot_heat;
  s.ice_auto_ignite = &fm_own.ice_auto_ignite;
  s.ice_inlet_heat = &fm_own.ice_inlet_heat;
  s.ice_prop_heat = &fm_own.ice_prop_heat;
  s.ice_surf_heat = &fm_own.ice_surf_heat;
  s.ice_window_heat = &fm_own.ice_window_heat;
  s.bleed_air_mode = &fm_own.bleed_air_mode;
  s.APU_running = &fm_own.APU_running;
  s.clutch_trq_engag = &fm_own.clutch_trq_engag;
  s.clutch_rat = fm_own.clutch_rat;
  s.water_scoop = &fm_own.water_scoop;
  s.cat_start_time = &fm_own.cat_start_time;
  s.win_len = &fm_own.win_len;
  s.art_stab_on = &fm_own.art_stab_on;
  s.yaw_damper_on = &fm_own.yaw_damper_on;
  s.l_brake_joy = &fm_own.l_brake_joy;
  s.r_brake_joy = &fm_own.r_brake_joy;
  s.burner_enabled = &fm_own.burner_enabled;
  s.prop_sync_on = &fm_own.prop_sync_on;
  s.feather_mode = &fm_own.feather_mode;
  s.auto_coord_helos = &fm_own.auto_coord_helos;
  s.pre_rotating = &fm_own.pre_rotating;
  s.pre_rotate_level = &fm_own.pre_rotate_level;
  s.jato_on = &fm_own.jato_on;
  s.puffers_on = &fm_own.puffers_on;
  s.gun_armed = &fm_own.gun_armed;
  s.roc_armed = &fm_own.roc_armed;
  s.mis_armed = &fm_own.mis_armed;
  s.bom_armed = &fm_own.bom_armed;
  s.fire_mode = &fm_own.fire_mode;
  s.fire_rate = &fm_own.fire_rate;
  s.p_targ = &fm_own.p_targ;
  return s;
}

// Starts on the own record, so a program that never binds anything still gets readable settings,
// all of them 0.
fm_settings_struct fm_bound = fm_own_binding();

// Chooses between addresses, not values: a given pointer to a setting that holds 0 still wins over
// the own one. Both arguments must have the same type, so binding a float field to an int setting
// fails to compile.
template <typename T>
T* fm_pick(T* given, T* own) {
  return given ? given : own;
}

}  // namespace

// Each pointer of the view is set anew from s or from the own record. A second call therefore does
// not add to the first: a field left null goes back to the own record even if it was bound before.
// Only addresses are stored, so the bound record must outlive its use here, and later changes to
// it are seen at once. Values already written to the own record are not carried over to the newly
// bound one.
void FM_bind_settings(const fm_settings_struct& s) {
  // The fallback is a fresh own view, not the current fm_bound, which could still hold pointers
  // from an earlier binding.
  const fm_settings_struct o = fm_own_binding();
  fm_bound.warn_bb = fm_pick(s.warn_bb, o.warn_bb);
  fm_bound.nw_steering = fm_pick(s.nw_steering, o.nw_steering);
  fm_bound.car_inprog = fm_pick(s.car_inprog, o.car_inprog);
  fm_bound.tow_waiting = fm_pick(s.tow_waiting, o.tow_waiting);
  fm_bound.tow_inprog = fm_pick(s.tow_inprog, o.tow_inprog);
  fm_bound.win_waiting = fm_pick(s.win_waiting, o.win_waiting);
  fm_bound.win_inprog = fm_pick(s.win_inprog, o.win_inprog);
  // The own array has three floats, so a pointer bound here should lead to as many.
  fm_bound.winxyz = fm_pick(s.winxyz, o.winxyz);
  fm_bound.chute_on = fm_pick(s.chute_on, o.chute_on);
  fm_bound.chute_deploy_rat = fm_pick(s.chute_deploy_rat, o.chute_deploy_rat);
  fm_bound.BB_pullup = fm_pick(s.BB_pullup, o.BB_pullup);
  fm_bound.BB_sinkrate = fm_pick(s.BB_sinkrate, o.BB_sinkrate);
  fm_bound.BB_gear = fm_pick(s.BB_gear, o.BB_gear);
  fm_bound.arrest_gear = fm_pick(s.arrest_gear, o.arrest_gear);
  fm_bound.wired = fm_pick(s.wired, o.wired);
  fm_bound.trap_accel = fm_pick(s.trap_accel, o.trap_accel);
  fm_bound.chute_vector_wrl = fm_pick(s.chute_vector_wrl, o.chute_vector_wrl);
  // Bound separately from the generators: if just one of the two is given, tot_volt_avail reads
  // one from the simulator and the other from the own record.
  fm_bound.battery = fm_pick(s.battery, o.battery);
  // tot_volt_avail indexes this up to the aircraft's engine count, limited to ACF_ENGINES, so a
  // bound array must be at least that long.
  fm_bound.generator = fm_pick(s.generator, o.generator);
  // Must hold ACF_ENGINES entries, the range that fadec_is_running accepts.
  fm_bound.fadec_on = fm_pick(s.fadec_on, o.fadec_on);
  fm_bound.jet_sync_mode = fm_pick(s.jet_sync_mode, o.jet_sync_mode);
  fm_bound.num_acf = fm_pick(s.num_acf, o.num_acf);
  fm_bound.parkbrake = fm_pick(s.parkbrake, o.parkbrake);
  fm_bound.l_brake_add = fm_pick(s.l_brake_add, o.l_brake_add);
  fm_bound.r_brake_add = fm_pick(s.r_brake_add, o.r_brake_add);
  fm_bound.auto_brake_lvl = fm_pick(s.auto_brake_lvl, o.auto_brake_lvl);
  fm_bound.cat_waiting = fm_pick(s.cat_waiting, o.cat_waiting);
  fm_bound.cat_inprog = fm_pick(s.cat_inprog, o.cat_inprog);
  // Replaced as a whole: the pointer covers all elements, so single engines cannot fall back
  // separately.
  fm_bound.start_time = fm_pick(s.start_time, o.start_time);
  fm_bound.fuel_tank_sel = fm_pick(s.fuel_tank_sel, o.fuel_tank_sel);
  fm_bound.fuel_pump = fm_pick(s.fuel_pump, o.fuel_pump);
  fm_bound.igniter = fm_pick(s.igniter, o.igniter);
  fm_bound.idle_speed = fm_pick(s.idle_speed, o.idle_speed);
  fm_bound.avionics = fm_pick(s.avionics, o.avionics);
  fm_bound.inverter = fm_pick(s.inverter, o.inverter);
  fm_bound.ice_all = fm_pick(s.ice_all, o.ice_all);
  fm_bound.ice_pitot_heat = fm_pick(s.ice_pitot_heat, o.ice_pitot_heat);
  fm_bound.ice_auto_ignite = fm_pick(s.ice_auto_ignite, o.ice_auto_ignite);
  fm_bound.ice_inlet_heat = fm_pick(s.ice_inlet_heat, o.ice_inlet_heat);
  fm_bound.ice_prop_heat = fm_pick(s.ice_prop_heat, o.ice_prop_heat);
  fm_bound.ice_surf_heat = fm_pick(s.ice_surf_heat, o.ice_surf_heat);
  fm_bound.ice_window_heat = fm_pick(s.ice_window_heat, o.ice_window_heat);
  fm_bound.bleed_air_mode = fm_pick(s.bleed_air_mode, o.bleed_air_mode);
  fm_bound.APU_running = fm_pick(s.APU_running, o.APU_running);
  fm_bound.clutch_trq_engag = fm_pick(s.clutch_trq_engag, o.clutch_trq_engag);
  fm_bound.clutch_rat = fm_pick(s.clutch_rat, o.clutch_rat);
  fm_bound.water_scoop = fm_pick(s.water_scoop, o.water_scoop);
  fm_bound.cat_start_time = fm_pick(s.cat_start_time, o.cat_start_time);
  fm_bound.win_len = fm_pick(s.win_len, o.win_len);
  fm_bound.art_stab_on = fm_pick(s.art_stab_on, o.art_stab_on);
  fm_bound.yaw_damper_on = fm_pick(s.yaw_damper_on, o.yaw_damper_on);
  fm_bound.l_brake_joy = fm_pick(s.l_brake_joy, o.l_brake_joy);
  fm_bound.r_brake_joy = fm_pick(s.r_brake_joy, o.r_brake_joy);
  fm_bound.burner_enabled = fm_pick(s.burner_enabled, o.burner_enabled);
  fm_bound.prop_sync_on = fm_pick(s.prop_sync_on, o.prop_sync_on);
  fm_bound.feather_mode = fm_pick(s.feather_mode, o.feather_mode);
  fm_bound.auto_coord_helos = fm_pick(s.auto_coord_helos, o.auto_coord_helos);
  fm_bound.pre_rotating = fm_pick(s.pre_rotating, o.pre_rotating);
  fm_bound.pre_rotate_level = fm_pick(s.pre_rotate_level, o.pre_rotate_level);
  fm_bound.jato_on = fm_pick(s.jato_on, o.jato_on);
  fm_bound.puffers_on = fm_pick(s.puffers_on, o.puffers_on);
  fm_bound.gun_armed = fm_pick(s.gun_armed, o.gun_armed);
  fm_bound.roc_armed = fm_pick(s.roc_armed, o.roc_armed);
  fm_bound.mis_armed = fm_pick(s.mis_armed, o.mis_armed);
  fm_bound.bom_armed = fm_pick(s.bom_armed, o.bom_armed);
  fm_bound.fire_mode = fm_pick(s.fire_mode, o.fire_mode);
  fm_bound.fire_rate = fm_pick(s.fire_rate, o.fire_rate);
  fm_bound.p_targ = fm_pick(s.p_targ, o.p_targ);
}

// The const protects the pointers, not the settings behind them, so callers can write a setting
// through the view. A reference kept by a caller follows later bindings, while a pointer copied
// out of it keeps leading to the old record.
const fm_settings_struct& FM_settings() { return fm_bound; }

// Both steps are needed: the first clears values left in the own record, the second lets go of any
// bound record. That outside record itself is not written to.
void FM_reset_settings() {
  fm_own = fm_own_settings_struct();
  fm_bound = fm_own_binding();
}
