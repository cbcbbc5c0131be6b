// The flight model's view of the simulator settings.
#include "flightmodel/fm_settings.h"

namespace {

// The fields the view falls back to.
struct fm_own_settings_struct {
  int warn_bb = 0;
  int nw_steering = 0;
  int car_inprog = 0;
  int tow_waiting = 0;
  int tow_inprog = 0;
  int win_waiting = 0;
  int win_inprog = 0;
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
  int battery = 0;
  int generator[8] = {};
  int fadec_on[8] = {};
  int jet_sync_mode = 0;
  int num_acf = 0;
  float parkbrake = 0.0f;
  float l_brake_add = 0.0f;
  float r_brake_add = 0.0f;
  int auto_brake_lvl = 0;
  int cat_waiting = 0;
  int cat_inprog = 0;
};
fm_own_settings_struct fm_own;

fm_settings_struct fm_own_binding() {
  fm_settings_struct s;
  s.warn_bb = &fm_own.warn_bb;
  s.nw_steering = &fm_own.nw_steering;
  s.car_inprog = &fm_own.car_inprog;
  s.tow_waiting = &fm_own.tow_waiting;
  s.tow_inprog = &fm_own.tow_inprog;
  s.win_waiting = &fm_own.win_waiting;
  s.win_inprog = &fm_own.win_inprog;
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
  return s;
}

fm_settings_struct fm_bound = fm_own_binding();

template <typename T>
T* fm_pick(T* given, T* own) {
  return given ? given : own;
}

}  // namespace

void FM_bind_settings(const fm_settings_struct& s) {
  const fm_settings_struct o = fm_own_binding();
  fm_bound.warn_bb = fm_pick(s.warn_bb, o.warn_bb);
  fm_bound.nw_steering = fm_pick(s.nw_steering, o.nw_steering);
  fm_bound.car_inprog = fm_pick(s.car_inprog, o.car_inprog);
  fm_bound.tow_waiting = fm_pick(s.tow_waiting, o.tow_waiting);
  fm_bound.tow_inprog = fm_pick(s.tow_inprog, o.tow_inprog);
  fm_bound.win_waiting = fm_pick(s.win_waiting, o.win_waiting);
  fm_bound.win_inprog = fm_pick(s.win_inprog, o.win_inprog);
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
  fm_bound.battery = fm_pick(s.battery, o.battery);
  fm_bound.generator = fm_pick(s.generator, o.generator);
  fm_bound.fadec_on = fm_pick(s.fadec_on, o.fadec_on);
  fm_bound.jet_sync_mode = fm_pick(s.jet_sync_mode, o.jet_sync_mode);
  fm_bound.num_acf = fm_pick(s.num_acf, o.num_acf);
  fm_bound.parkbrake = fm_pick(s.parkbrake, o.parkbrake);
  fm_bound.l_brake_add = fm_pick(s.l_brake_add, o.l_brake_add);
  fm_bound.r_brake_add = fm_pick(s.r_brake_add, o.r_brake_add);
  fm_bound.auto_brake_lvl = fm_pick(s.auto_brake_lvl, o.auto_brake_lvl);
  fm_bound.cat_waiting = fm_pick(s.cat_waiting, o.cat_waiting);
  fm_bound.cat_inprog = fm_pick(s.cat_inprog, o.cat_inprog);
}

const fm_settings_struct& FM_settings() { return fm_bound; }

void FM_reset_settings() {
  fm_own = fm_own_settings_struct();
  fm_bound = fm_own_binding();
}
