// The simulator's settings and flight-situation record: options of the setting windows, the
// cockpit switches, the launch, tow, winch and catapult state, the special-start aircraft and
// positions, warnings and annunciators, weapons, and the open tab of each tabbed window.
//
// One global instance, `stg`, defined by the simulator alone (the editors have records of their
// own under the same name), so only the simulator's folder may include this header. Zero at
// load; start-up clears it with memset, the general initialisation sets the defaults, the main
// preferences restore the saved part and every flight start resets the switches. Main thread
// only. Times are seconds of mnw.totl_time unless named otherwise.
#pragma once
#include <type_traits>

inline constexpr int STG_PATH_CHARS = 500;   // aircraft, situation and default paths
inline constexpr int STG_ENGINES = 8;
inline constexpr int STG_INVERTERS = 2;
inline constexpr int STG_PITOT_SIDES = 2;
inline constexpr int STG_ANNUNCIATORS = 19;

struct stg_struct {
  // Flight and options.
  int num_acf;                     // aircraft flown, the user's included, 1..10
  int start_running, start_ramp, reset_on_crash;
  int text_out, warn_text, warn_frame, warn_bb;
  int warn_oV, warn_oG, warn_oVfe, warn_oVle;
  int auto_coord_helos;
  float real_MTBF_hours;           // mean hours between random failures
  int fail_key_hit;

  // Rendering options.
  float LOD_bias_rat;
  int draw_reso_04, draw_objs_06, draw_vecs_03;
  int flat_airports;
  int draw_planet, draw_boats, draw_misc, draw_fires, draw_texlites, draw_gload;
  int store_geo_in_VRAM, output_ren_specs;

  // Open tab of each tabbed window; not saved except mapW_tab.
  int mapW_tab, joyW_tab, datW_tab, wxrW_tab, wgtW_tab, relW_tab;
  int insWtab;                     // instrument set of the failures window
  int insW_tab;                    // instructions tab

  // Default aircraft and airport.
  char def_apt_idst[STG_PATH_CHARS];
  char def_pln_path[STG_PATH_CHARS];
  char def_pln_file[STG_PATH_CHARS];

  // Special starts: aircraft, custom situations and the reference flights.
  char acf_path_shuttle[STG_PATH_CHARS];
  char acf_path_tow[STG_PATH_CHARS];
  char acf_path_ref_airforce[STG_PATH_CHARS];
  char acf_path_ref_navy[STG_PATH_CHARS];
  char acf_path_carry[STG_PATH_CHARS];
  char cus_sit_1[STG_PATH_CHARS], cus_sit_2[STG_PATH_CHARS], cus_sit_3[STG_PATH_CHARS];
  float ref_v_ktas, ref_alt_ft, ref_psi_true;  // air refuelling
  float car_v_ktas, car_alt_ft, car_psi_true;  // air drop
  float for_v_rat, for_alt_ft, for_psi_true;   // formation

  // Custom start position.
  float cus_lat, cus_lon;          // degrees
  float cus_alt;                   // metres
  float cus_psi;                   // degrees true
  float cus_v;                     // metres per second
  float cus_pwr;                   // throttle ratio
  int cus_acf_to_place;            // aircraft slot, 0 the user's

  // Electrical.
  int battery, avionics;
  int generator[STG_ENGINES];
  int inverter[STG_INVERTERS];
  float amvo_timeout[STG_ENGINES];  // ammeter shows battery voltage until then
  int RAT_on;                      // the ram-air turbine is out

  // Engines and fuel.
  int bleed_air_mode;              // 0 off, 1 engine 0, 2 engines 0 and 1, 3 engine 1, 4 APU, 5 either
  int APU_switch, APU_running;
  int fadec_on[STG_ENGINES], fuel_pump[STG_ENGINES], igniter[STG_ENGINES];
  int idle_speed[STG_ENGINES];     // 0 low, 1 high idle
  float start_time[STG_ENGINES];   // the starter turns until then
  int fuel_tank_sel;               // 0 none, 1..3 tank 0..2, 4 the fullest
  int fuel_tank_xfr;               // transfer target 1..3, 0 none
  int dumping_fuel;
  int clutch_trq_engag, pre_rotating, pre_rotate_level;
  float clutch_rat[STG_ENGINES];
  int prop_sync_on, feather_mode, jet_sync_mode, burner_enabled;
  int puffers_on, jato_on;

  // Ice protection.
  int ice_all, ice_inlet_heat, ice_prop_heat, ice_window_heat;
  int ice_pitot_heat[STG_PITOT_SIDES];
  int ice_AOA_heat, ice_surf_heat, ice_surf_boot, ice_inert_sep, ice_auto_ignite;

  // Pressurisation.
  float cabin_alt_set_ft, cabin_vvi_set_fpm;
  float cabin_alt_act_ft, cabin_vvi_act_fpm;
  float max_allowable_alt_ft;
  int dump_all, dump_to_alt;
  float press_test_timeout;

  // Flight controls and brakes.
  int art_stab_on, yaw_damper_on;
  int nw_steering;
  float parkbrake;                 // 0..1
  float l_brake_add, r_brake_add;  // differential brakes 0..1
  int l_brake_joy, r_brake_joy;    // toe-brake buttons held
  int auto_brake_lvl;

  // Launch, towing and recovery.
  int chute_on;
  float chute_deploy_rat;
  float chute_vector_wrl[3];
  int car_inprog;
  int tow_waiting, tow_inprog;
  int win_waiting, win_inprog;
  float win_len;                   // winch cable, metres
  float winxyz[3];
  int cat_waiting, cat_inprog;
  float cat_start_time;
  int water_scoop;
  int arrest_gear, wired;
  float trap_accel;                // deceleration of the wire, m/s^2

  // Limits exceeded.
  int over_g, over_vne, over_vfe, over_vle;

  // Warnings and annunciators.
  int BB_pullup, BB_sinkrate, BB_gear;
  int ann_code[STG_ANNUNCIATORS];
  float master_caution_timeout, master_warning_timeout, master_accept__timeout;
  int master_caution_working, master_warning_working, master_accept__working;
  float annunciator_test_timeout;
  int ecam_warning;                // 0 none, 1..5 the warning found this frame
  float warning_suppress_timeout;

  // Instruments and displays.
  int HUD_on, HSI_is_arc, ah_bar, tot_ener_audio;

  // Transponder.
  int tran_mode;                   // knob 0..4, 0 off
  int tran_ID;                     // an ident is being sent
  float tran_wink_time_left;
  float tran_alpha;                // reply-light brightness 0..1

  // Weapons.
  int gun_armed, roc_armed, mis_armed, bom_armed;
  int fire_mode;                   // 0 single, 1 pairs, 2 ripple, 3 salvo
  int fire_rate;                   // 0..3
  int p_targ;                      // target aircraft slot
};

static_assert(std::is_trivially_copyable_v<stg_struct>);

extern stg_struct stg;
