// The simulator settings the flight model reads and writes, as a bound view.
//
// Each program has a settings record of its own, and only the simulator's holds these fields,
// so the flight model never names it: the simulator binds the view to its record at start, and
// until then (in tests and in the editors, which link the flight model too) the view points into
// a zeroed record the flight model owns. Each pointer is named as the settings field it stands
// for. Main thread only.
#pragma once

struct fm_settings_struct {
  int* warn_bb = nullptr;            // warning voice and microburst warning switched on
  int* nw_steering = nullptr;        // nose-wheel steering switched on
  int* car_inprog = nullptr;         // carried under aircraft 1 before a launch
  int* tow_waiting = nullptr;        // tow plane ready, not yet pulling
  int* tow_inprog = nullptr;         // towed by aircraft 1
  int* win_waiting = nullptr;        // winch ready, not yet pulling
  int* win_inprog = nullptr;         // winch launch under way
  float* winxyz = nullptr;           // winch position, local frame, 3 floats (m)
  int* chute_on = nullptr;           // drag chute deployed
  float* chute_deploy_rat = nullptr; // drag chute deployment 0..1
  int* BB_pullup = nullptr;          // ground-proximity "pull up" raised
  int* BB_sinkrate = nullptr;        // ground-proximity "sink rate" raised
  int* BB_gear = nullptr;            // ground-proximity "gear" raised
  int* arrest_gear = nullptr;        // arresting-gear option switched on
  int* wired = nullptr;              // caught by an arresting wire; stays set until released
  float* trap_accel = nullptr;       // deceleration of the catch, m/s^2
  float* chute_vector_wrl = nullptr; // drag chute line direction, world frame, 3 floats
  int* battery = nullptr;            // battery switch on
  int* generator = nullptr;          // generator switch of each engine, 8 ints
  int* fadec_on = nullptr;           // FADEC switch of each engine, 8 ints
  int* jet_sync_mode = nullptr;      // 1: every throttle on its own lever
  int* num_acf = nullptr;            // aircraft in the flight, the user's included
  float* parkbrake = nullptr;        // parking brake 0..1
  float* l_brake_add = nullptr;      // left toe brake 0..1
  float* r_brake_add = nullptr;      // right toe brake 0..1
  int* auto_brake_lvl = nullptr;     // auto-brake selector: 2..5 brake on touchdown
  int* cat_waiting = nullptr;        // held on the catapult, not yet launched
  int* cat_inprog = nullptr;         // catapult launch under way
  float* start_time = nullptr;       // starter of each engine runs until this time, 8 floats
  int* fuel_tank_sel = nullptr;      // fuel selector: 0 none, 1..3 tank 0..2, 4 the fullest
  int* fuel_pump = nullptr;          // boost pump switch of each engine, 8 ints
  int* igniter = nullptr;            // igniter switch of each engine, 8 ints
  int* idle_speed = nullptr;         // idle of each engine: 0 low, 1 high, 8 ints
  int* avionics = nullptr;           // avionics master switch on
  int* inverter = nullptr;           // inverter switches, 2 ints
  int* ice_all = nullptr;            // every anti-ice system on
  int* ice_pitot_heat = nullptr;     // pitot heat of each side, 2 ints
  int* ice_auto_ignite = nullptr;    // automatic engine ignition on
  int* ice_inlet_heat = nullptr;     // engine inlet heat on
  int* ice_prop_heat = nullptr;      // propeller heat on
  int* ice_surf_heat = nullptr;      // surface heat on
  int* ice_window_heat = nullptr;    // window heat on
  int* bleed_air_mode = nullptr;     // bleed source: 0 off, 1 eng 0, 2 both, 3 eng 1, 4 APU, 5 any
  int* APU_running = nullptr;        // auxiliary power unit running
  int* clutch_trq_engag = nullptr;   // propeller clutch engaged
  float* clutch_rat = nullptr;       // clutch engagement of each engine 0..1, 8 floats (written)
  int* water_scoop = nullptr;        // water scoop lowered
  float* cat_start_time = nullptr;   // flight time the catapult launch started (s)
  float* win_len = nullptr;          // winch cable length (m)
  int* art_stab_on = nullptr;        // artificial stability on
  int* yaw_damper_on = nullptr;      // yaw damper on
  int* l_brake_joy = nullptr;        // left toe-brake button held
  int* r_brake_joy = nullptr;        // right toe-brake button held
  int* burner_enabled = nullptr;     // afterburners may light
  int* prop_sync_on = nullptr;       // propeller synchroniser on
  int* feather_mode = nullptr;       // automatic feathering mode
  int* auto_coord_helos = nullptr;   // rotorcraft pedals coordinated automatically
  int* pre_rotating = nullptr;       // rotor pre-rotator running
  int* pre_rotate_level = nullptr;   // pre-rotator level 0 or 1
  int* jato_on = nullptr;            // JATO bottles firing (cleared at burn-out)
  int* puffers_on = nullptr;         // attitude puffers on
  int* gun_armed = nullptr;          // guns armed
  int* roc_armed = nullptr;          // rockets armed
  int* mis_armed = nullptr;          // missiles armed
  int* bom_armed = nullptr;          // bombs armed
  int* fire_mode = nullptr;          // 0 single, 1 pairs, 2 ripple, 3 salvo
  int* fire_rate = nullptr;          // ripple rate 0..3
  int* p_targ = nullptr;             // target aircraft slot
  int* ice_AOA_heat = nullptr;       // angle-of-attack vane heat
  int* ice_surf_boot = nullptr;      // surface de-ice boots
  int* tran_mode = nullptr;          // transponder knob 0..4, 0 off
  int* tran_ID = nullptr;            // transponder ident being sent
  float* tran_wink_time_left = nullptr;// s: transponder reply light lit
  float* tran_alpha = nullptr;       // transponder reply-light brightness 0..1
  int* dumping_fuel = nullptr;       // fuel dump open
  int* fuel_tank_xfr = nullptr;      // fuel transfer target tank 1..3, 0 none
  int* RAT_on = nullptr;             // ram-air turbine out
  float* cabin_alt_set_ft = nullptr; // ft: cabin altitude selected
  float* cabin_vvi_set_fpm = nullptr;// ft/min: cabin rate selected
  float* cabin_alt_act_ft = nullptr; // ft: cabin altitude
  float* cabin_vvi_act_fpm = nullptr;// ft/min: cabin rate
  float* max_allowable_alt_ft = nullptr;// ft: highest flight altitude the cabin allows
  int* dump_all = nullptr;           // cabin dump switch
  int* dump_to_alt = nullptr;        // cabin dump to altitude switch
  float* press_test_timeout = nullptr;// s: pressurisation test runs until then
  int* APU_switch = nullptr;         // APU switch
  int* ann_code = nullptr;           // annunciator codes, 19 ints
  float* master_caution_timeout = nullptr;// s: master caution acknowledged until then
  float* master_warning_timeout = nullptr;// s: master warning acknowledged until then
  float* master_accept__timeout = nullptr;// s: master accept acknowledged until then
  int* master_caution_working = nullptr;// master caution light lit
  int* master_warning_working = nullptr;// master warning light lit
  int* master_accept__working = nullptr;// master accept light lit
  float* annunciator_test_timeout = nullptr;// s: annunciator test runs until then
  int* over_g = nullptr;             // load limit exceeded (latched)
  int* over_vne = nullptr;           // never-exceed speed exceeded (latched)
  int* over_vfe = nullptr;           // flap speed exceeded (latched)
  int* over_vle = nullptr;           // gear speed exceeded (latched)
  int* warn_oV = nullptr;            // speed limits may break the aircraft
  int* warn_oG = nullptr;            // load limit may break the aircraft
  int* warn_oVfe = nullptr;          // flap speed limit may break the flaps
  int* warn_oVle = nullptr;          // gear speed limit may break the gear
  int* warn_frame = nullptr;         // frame-rate advisory switched on
  int* reset_on_crash = nullptr;     // restart after a crash
};

// Binds the view; a null field falls back to the flight model's own record.
void FM_bind_settings(const fm_settings_struct& settings);
// The view in use; every pointer is valid.
const fm_settings_struct& FM_settings();
// Back to the flight model's own record, all fields 0.
void FM_reset_settings();
