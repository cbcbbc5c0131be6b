// The simulator settings the flight model reads and writes: the one list of its settings view.
//
// Each row is X(type, name, count): the element type, the name (that of the simulator's settings
// member it stands for) and the element count, 1 for a single value. The view record, its zeroed
// fallback, the fallback binding and the simulator's binding are all this list applied to a
// macro (core/settings_view.h), so a field is added or dropped here and nowhere else.
// Declares no function.
#pragma once

inline constexpr int FM_SET_XYZ = 3;            // a position or direction, x y z
inline constexpr int FM_SET_ENGINES = 8;        // one per engine
inline constexpr int FM_SET_INVERTERS = 2;
inline constexpr int FM_SET_PITOTS = 2;         // pitot tubes, one per side
inline constexpr int FM_SET_ANNUNCIATORS = 19;  // annunciator code slots

#define FM_SETTINGS_FIELDS(X)                                                                      \
  X(int, warn_bb, 1)                    /* warning voice and microburst warning switched on */     \
  X(int, nw_steering, 1)                /* nose-wheel steering switched on */                      \
  X(int, car_inprog, 1)                 /* carried under aircraft 1 before a launch */             \
  X(int, tow_waiting, 1)                /* tow plane ready, not yet pulling */                     \
  X(int, tow_inprog, 1)                 /* towed by aircraft 1 */                                  \
  X(int, win_waiting, 1)                /* winch ready, not yet pulling */                         \
  X(int, win_inprog, 1)                 /* winch launch under way */                               \
  X(float, winxyz, FM_SET_XYZ)          /* winch position, local frame (m) */                      \
  X(int, chute_on, 1)                   /* drag chute deployed */                                  \
  X(float, chute_deploy_rat, 1)         /* drag chute deployment 0..1 */                           \
  X(int, BB_pullup, 1)                  /* ground-proximity "pull up" raised */                    \
  X(int, BB_sinkrate, 1)                /* ground-proximity "sink rate" raised */                  \
  X(int, BB_gear, 1)                    /* ground-proximity "gear" raised */                       \
  X(int, arrest_gear, 1)                /* arresting-gear option switched on */                    \
  X(int, wired, 1)                      /* caught by an arresting wire; set until released */      \
  X(float, trap_accel, 1)               /* deceleration of the catch, m/s^2 */                     \
  X(float, chute_vector_wrl, FM_SET_XYZ) /* drag chute line direction, world frame */              \
  X(int, battery, 1)                    /* battery switch on */                                    \
  X(int, generator, FM_SET_ENGINES)     /* generator switch of each engine */                      \
  X(int, fadec_on, FM_SET_ENGINES)      /* FADEC switch of each engine */                          \
  X(int, jet_sync_mode, 1)              /* 1: every throttle on its own lever */                   \
  X(int, num_acf, 1)                    /* aircraft in the flight, the user's included */          \
  X(float, parkbrake, 1)                /* parking brake 0..1 */                                   \
  X(float, l_brake_add, 1)              /* left toe brake 0..1 */                                  \
  X(float, r_brake_add, 1)              /* right toe brake 0..1 */                                 \
  X(int, auto_brake_lvl, 1)             /* auto-brake selector: 2..5 brake on touchdown */         \
  X(int, cat_waiting, 1)                /* held on the catapult, not yet launched */               \
  X(int, cat_inprog, 1)                 /* catapult launch under way */                            \
  X(float, start_time, FM_SET_ENGINES)  /* starter of each engine runs until this time */          \
  X(int, fuel_tank_sel, 1)              /* fuel selector: 0 none, 1..3 tank 0..2, 4 the fullest */ \
  X(int, fuel_pump, FM_SET_ENGINES)     /* boost pump switch of each engine */                     \
  X(int, igniter, FM_SET_ENGINES)       /* igniter switch of each engine */                        \
  X(int, idle_speed, FM_SET_ENGINES)    /* idle of each engine: 0 low, 1 high */                   \
  X(int, avionics, 1)                   /* avionics master switch on */                            \
  X(int, inverter, FM_SET_INVERTERS)    /* inverter switches */                                    \
  X(int, ice_all, 1)                    /* every anti-ice system on */                             \
  X(int, ice_pitot_heat, FM_SET_PITOTS) /* pitot heat of each side */                              \
  X(int, ice_auto_ignite, 1)            /* automatic engine ignition on */                         \
  X(int, ice_inlet_heat, 1)             /* engine inlet heat on */                                 \
  X(int, ice_prop_heat, 1)              /* propeller heat on */                                    \
  X(int, ice_surf_heat, 1)              /* surface heat on */                                      \
  X(int, ice_window_heat, 1)            /* window heat on */                                       \
  X(int, bleed_air_mode, 1)             /* bleed: 0 off, 1 eng 0, 2 both, 3 eng 1, 4 APU, 5 any */ \
  X(int, APU_running, 1)                /* auxiliary power unit running */                         \
  X(int, clutch_trq_engag, 1)           /* propeller clutch engaged */                             \
  X(float, clutch_rat, FM_SET_ENGINES)  /* clutch engagement of each engine 0..1 (written) */      \
  X(int, water_scoop, 1)                /* water scoop lowered */                                  \
  X(float, cat_start_time, 1)           /* flight time the catapult launch started (s) */          \
  X(float, win_len, 1)                  /* winch cable length (m) */                               \
  X(int, art_stab_on, 1)                /* artificial stability on */                              \
  X(int, yaw_damper_on, 1)              /* yaw damper on */                                        \
  X(int, l_brake_joy, 1)                /* left toe-brake button held */                           \
  X(int, r_brake_joy, 1)                /* right toe-brake button held */                          \
  X(int, burner_enabled, 1)             /* afterburners may light */                               \
  X(int, prop_sync_on, 1)               /* propeller synchroniser on */                            \
  X(int, feather_mode, 1)               /* automatic feathering mode */                            \
  X(int, auto_coord_helos, 1)           /* rotorcraft pedals coordinated automatically */          \
  X(int, pre_rotating, 1)               /* rotor pre-rotator running */                            \
  X(int, pre_rotate_level, 1)           /* pre-rotator level 0 or 1 */                             \
  X(int, jato_on, 1)                    /* JATO bottles firing (cleared at burn-out) */            \
  X(int, puffers_on, 1)                 /* attitude puffers on */                                  \
  X(int, gun_armed, 1)                  /* guns armed */                                           \
  X(int, roc_armed, 1)                  /* rockets armed */                                        \
  X(int, mis_armed, 1)                  /* missiles armed */                                       \
  X(int, bom_armed, 1)                  /* bombs armed */                                          \
  X(int, fire_mode, 1)                  /* 0 single, 1 pairs, 2 ripple, 3 salvo */                 \
  X(int, fire_rate, 1)                  /* ripple rate 0..3 */                                     \
  X(int, p_targ, 1)                     /* target aircraft slot */                                 \
  X(int, ice_AOA_heat, 1)               /* angle-of-attack vane heat */                            \
  X(int, ice_surf_boot, 1)              /* surface de-ice boots */                                 \
  X(int, tran_mode, 1)                  /* transponder knob 0..4, 0 off */                         \
  X(int, tran_ID, 1)                    /* transponder ident being sent */                         \
  X(float, tran_wink_time_left, 1)      /* s: transponder reply light lit */                       \
  X(float, tran_alpha, 1)               /* transponder reply-light brightness 0..1 */              \
  X(int, dumping_fuel, 1)               /* fuel dump open */                                       \
  X(int, fuel_tank_xfr, 1)              /* fuel transfer target tank 1..3, 0 none */               \
  X(int, RAT_on, 1)                     /* ram-air turbine out */                                  \
  X(float, cabin_alt_set_ft, 1)         /* ft: cabin altitude selected */                          \
  X(float, cabin_vvi_set_fpm, 1)        /* ft/min: cabin rate selected */                          \
  X(float, cabin_alt_act_ft, 1)         /* ft: cabin altitude */                                   \
  X(float, cabin_vvi_act_fpm, 1)        /* ft/min: cabin rate */                                   \
  X(float, max_allowable_alt_ft, 1)     /* ft: highest flight altitude the cabin allows */         \
  X(int, dump_all, 1)                   /* cabin dump switch */                                    \
  X(int, dump_to_alt, 1)                /* cabin dump to altitude switch */                        \
  X(float, press_test_timeout, 1)       /* s: pressurisation test runs until then */               \
  X(int, APU_switch, 1)                 /* APU switch */                                           \
  X(int, ann_code, FM_SET_ANNUNCIATORS) /* annunciator codes */                                    \
  X(float, master_caution_timeout, 1)   /* s: master caution acknowledged until then */            \
  X(float, master_warning_timeout, 1)   /* s: master warning acknowledged until then */            \
  X(float, master_accept__timeout, 1)   /* s: master accept acknowledged until then */             \
  X(int, master_caution_working, 1)     /* master caution light lit */                             \
  X(int, master_warning_working, 1)     /* master warning light lit */                             \
  X(int, master_accept__working, 1)     /* master accept light lit */                              \
  X(float, annunciator_test_timeout, 1) /* s: annunciator test runs until then */                  \
  X(int, over_g, 1)                     /* load limit exceeded (latched) */                        \
  X(int, over_vne, 1)                   /* never-exceed speed exceeded (latched) */                \
  X(int, over_vfe, 1)                   /* flap speed exceeded (latched) */                        \
  X(int, over_vle, 1)                   /* gear speed exceeded (latched) */                        \
  X(int, warn_oV, 1)                    /* speed limits may break the aircraft */                  \
  X(int, warn_oG, 1)                    /* load limit may break the aircraft */                    \
  X(int, warn_oVfe, 1)                  /* flap speed limit may break the flaps */                 \
  X(int, warn_oVle, 1)                  /* gear speed limit may break the gear */                  \
  X(int, warn_frame, 1)                 /* frame-rate advisory switched on */                      \
  X(int, reset_on_crash, 1)             /* restart after a crash */
