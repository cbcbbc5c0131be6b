// The aircraft definition of one slot: the image the aircraft file stores, then its arrays.
//
// `veh_image_struct` is the aircraft file's main record byte for byte: it follows the file's
// 5-byte header, and the sub-record arrays follow it (acf_parts_struct.h). Every numeric field is a
// 4-byte int or float on a 4-byte boundary, so natural alignment gives the file layout with no
// padding. Text fields keep their sizes, since they are part of the layout; copies into them must
// be bounded and terminated.
//
// Units: the file holds the editor's feet, pounds, horsepower, rpm, knots and psi; loading an
// aircraft converts the record in place to SI (metres, kilograms, newtons, watts, rad/s), and the
// unit notes below are those of a loaded aircraft, except where a field's name carries its unit.
//
// `veh` (ten slots, 0 the user's) lives in the globals module, which constructs each slot with its
// vectors empty. `clear_acf` zeroes the image and sizes the vectors to the ACF_ counts, reusing
// their storage so that addresses into the elements stay valid for the whole run. Main thread only.
#pragma once
#include <cstddef>
#include <type_traits>
#include <vector>

#include "core/acf_parts_struct.h"
#include "core/afl_struct.h"
#include "core/hl_consts.h"
#include "core/wpn_struct.h"

inline constexpr int ACF_PANEL_INS = 300;    // instrument slots of the panel
inline constexpr int ACF_CUS_GAUGES = 50;    // custom round and digital gauges
inline constexpr int ACF_FLAP_DETENTS = 10;
inline constexpr int ACF_TANKS = 3;

struct veh_image_struct {
  // Identity
  int           is_hm;
  int           is_ga;
  // 1 when any of the seven legacy panel layer images exists: the panel draws the legacy way
  int           old_cus_layers;
  char          name[500];  // file name with its 4-character extension; never taken from a file
  char          path[500];                  // full path, ':' separators; never taken from a file
  char          tailnum[40];
  char          author[500];
  char          descrip[500];
  char          ICAO[40];                   // type designator

  // Limit speeds (knots) and load factors
  float         Vmca_kts;
  float         Vso_kts;
  float         Vs_kts;                     // stall speed
  float         Vyse_kts;
  float         Vfe_kts;                    // flap-extended limit
  float         Vle_kts;                    // gear-extended limit
  float         Vno_kts;
  float         Vne_kts;                    // never-exceed speed
  float         Mmo;
  float         Gneg;                       // negative load limit, g, stored as a positive number
  float         Gpos;                       // positive load limit, g

  // Lights, cockpit viewpoint and HUD
  int           has_lanlite1;
  float         lanlite1_xyz[3];
  int           has_lanlite2;
  float         lanlite2_xyz[3];
  int           has_taxilite;
  float         taxilite_xyz[3];
  int           has_fuserb1;
  float         fuserb1_xyz[3];
  int           has_fuserb2;
  float         fuserb2_xyz[3];
  int           has_taillite;
  float         taillite_xyz[3];
  int           has_refuel;
  float         refuel_xyz[3];
  int           has_navlites;
  float         pe_xyz[3];
  // object index of the 3-D cockpit seen from inside, -1 none; replaced on every read
  int           cockpit_M_inn;
  float         cockpit_xyz[3];
  float         lanliteC_xyz[3];
  int           plot_OBJ7_cock[3];          // three flags each
  int           plot_outer_acf[3];
  int           plot_inner_acf[3];
  float         yawstring_x;
  float         yawstring_y;
  float         HUD_ctr_x;
  float         HUD_ctr_y[9];
  float         HUD_del_x;
  float         HUD_del_y;
  float         big_panel_pix_default;
  float         stall_warn_aoa;             // angle of attack of the stall warning, deg
  int           lan_lite_steers;
  float         lan_lite_power;
  float         lan_lite_width;
  float         lan_lite_psi_ref;
  float         lan_lite_psi_off;
  float         lan_lite_the_ref;
  float         lan_lite_the_off;

  // Tow and winch hooks, panel class and warnings
  float         tow_hook_Y;                 // m
  float         tow_hook_Z;                 // m
  float         win_hook_Y;                 // m
  float         win_hook_Z;                 // m
  int           has_HOOPS_HUD;
  int           asi_is_kts;
  // panel class 0-7: General, Airliner, Fighter, Glider, Helo, Autogyro, General_IFR, Autogyro_Twin
  int           cockpit_type;
  int           warn1_EQ;
  int           warn2_EQ;
  int           is_glossy;

  // Custom round and digital gauges, one entry per gauge
  int           cus_rnd_use[ACF_CUS_GAUGES];
  float         cus_rnd_lo_val[ACF_CUS_GAUGES];
  float         cus_rnd_hi_val[ACF_CUS_GAUGES];
  float         cus_rnd_lo_ang[ACF_CUS_GAUGES];
  float         cus_rnd_hi_ang[ACF_CUS_GAUGES];
  int           cus_rnd_mirror[ACF_CUS_GAUGES];
  int           cus_non_lin[ACF_CUS_GAUGES];
  float         cus_doub_val[ACF_CUS_GAUGES];
  int           cus_rnd_label[ACF_CUS_GAUGES];
  int           cus_dig_use[ACF_CUS_GAUGES];
  float         cus_dig_offset[ACF_CUS_GAUGES];
  float         cus_dig_scale[ACF_CUS_GAUGES];
  int           cus_dig_dig[ACF_CUS_GAUGES];
  int           cus_dig_dec[ACF_CUS_GAUGES];

  // Panel: one entry per instrument slot (ins_size, ins_x and ins_y: size and position)
  int           ins_type[ACF_PANEL_INS];    // instrument type 0-653 of each slot, -1 empty
  float         ins_size[ACF_PANEL_INS];
  float         ins_x[ACF_PANEL_INS];
  float         ins_y[ACF_PANEL_INS];

  // Engines and propellers
  int           num_engines;
  int           num_thrustpoints;
  float         throt_max_FWD;              // largest forward and reverse throttle ratios
  float         throt_max_REV;
  float         idle_rat[2];                // throttle ratio at low and high idle
  int           linked_prop_EQ;
  int           drive_by_wire_EQ;           // automatic mixture and engine-speed governing
  int           beta_prop_EQ;               // beta range fitted
  int           rev_thrust_EQ;              // reverse fitted
  int           auto_feather_EQ;
  int           feather_with_prop_EQ;
  int           auto_rpm_EQ;                // single-lever power (automatic propeller speed)
  float         feathered_pitch;            // deg
  float         reversed_pitch;             // deg
  float         rotor_mi_rat;
  float         tip_weight;
  float         tip_mach_des_100;
  float         tip_mach_des_50;
  float         power_max;                  // maximum shaft power, W
  float         crit_alt_prop;
  float         trans_loss;                 // transmission loss, ratio of trq_max_eng
  float         MP_max;                     // full-throttle manifold pressure, inHg
  float         trq_max_eng;                // maximum engine torque, N m
  float         max_boost_pas_prop;         // Pa
  float         RSC_idlespeed_ENGN;         // engine and propeller speeds, rad/s
  float         RSC_redline_ENGN;
  float         RSC_idlespeed_PROP;
  float         RSC_redline_PROP;
  float         RSC_mingreen_ENGN;
  float         RSC_maxgreen_ENGN;
  float         RSC_mingreen_PROP;
  float         RSC_maxgreen_PROP;
  // engine speed at lever 0, rad/s (open: full throttle, fire: lever 1)
  float         auto_omega_idle;
  float         auto_omega_open;
  float         auto_omega_fire;
  float         thrust_max;                 // jet dry thrust at full power at sea level, N
  float         burner_inc;                 // afterburner thrust increment, N
  float         max_mach_eff;               // Mach above which the inlet efficiency falls
  float         crit_alt_jet;
  float         face_jet;                   // m2
  float         lift_fan_rat;
  float         EPR_max;
  float         max_boost_pas_jet;          // Pa
  float         rock_max_sl;  // rocket thrust at sea level, optimum altitude and in vacuum, N
  float         rock_max_opt;
  float         rock_max_vac;
  float         rock_h_opt;                 // m
  float         face_rocket;
  float         fuel_intro_time_prop;       // s
  float         throt_time_prop;            // s for full throttle travel
  float         inertia_rat_prop;           // engine inertia multiplier
  float         fuel_intro_time_jet;        // s
  float         throt_time_jet;             // s for full throttle travel
  float         spool_time_jet;             // s

  // Gauge limits, sounds and engine systems
  float         max_ITT;                    // gauge limits: ITT deg C, other temperatures deg F
  float         max_EGT;
  float         max_CHT;
  float         max_OILP;
  float         max_OILT;
  float         max_FUELP;
  float         snd_kias;  // speeds at which the recorded sounds play at their own pitch
  float         snd_rpm_prp;
  float         snd_rpm_eng;
  float         snd_N1;
  float         exhaust_os_xyz[3];          // m from the nacelle, body axes
  float         exhaust_rat;                // smoke density factor
  float         starter_rat;                // starter torque factor
  float         battery_rat;                // battery capacity factor
  int           hydraulic_sys;
  int           stickshaker;
  float         manual_reversion_rat;
  float         max_press_diff;  // maximum cabin pressure difference; <= 0.01 unpressurised

  // Control surfaces: travels, and control chord over wing chord at the root (cratR)
  // and tip (cratT) end of each kind
  float         ail1_up;
  float         ail1_dn;
  float         ail1_cratR;
  float         ail1_cratT;
  float         ail2_up;
  float         ail2_dn;
  float         ail2_cratR;
  float         ail2_cratT;
  float         spo1_up;
  float         spo1_cratR;
  float         spo1_cratT;
  float         roll_to_eng_spo1;
  float         spo2_up;
  float         spo2_cratR;
  float         spo2_cratT;
  float         roll_to_eng_spo2;
  float         yawb_ud;
  float         yawb_cratR;
  float         yawb_cratT;
  float         elev_up;
  float         elev_dn;
  float         elev_cratR;
  float         elev_cratT;
  float         rud1_lr;
  float         rud1_cratR;
  float         rud1_cratT;
  float         rud2_lr;
  float         rud2_cratR;
  float         rud2_cratT;
  float         fla1_cratR;
  float         fla1_cratT;
  float         fla2_cratR;
  float         fla2_cratT;
  float         sbrk_cratR;
  float         sbrk_cratT;
  int           con_smooth;  // control-increment multiplier: 0 0.7, 1 0.85, 2 1.0, 3 1.5, else 1.0

  // Speed brakes and trim; the trim minima and maxima are at least 0.001
  float         sbrk_up;                    // full speed-brake deflection, deg
  float         takeoff_trim;
  float         hstb_trim_up;
  float         hstb_trim_dn;
  float         min_trim_elev;
  float         max_trim_elev;
  float         elev_trim_speedrat;
  float         elev_tab;
  float         min_trim_ailn;
  float         max_trim_ailn;
  float         ailn_trim_speedrat;
  float         ailn_tab;
  float         min_trim_rudd;
  float         max_trim_rudd;
  float         rudd_trim_speedrat;
  float         rudd_tab;

  // Flaps and slats
  int           flap_detents;               // index of the last (full) detent
  float         flap_deftime;               // s
  int           slat_type;
  float         slat_inc;
  float         slat_dn[ACF_FLAP_DETENTS];
  int           fla1_type;  // types other than 0 and 5 hinge below the lower surface
  float         fla1_cl;                    // coefficient increments at full flap
  float         fla1_cd;
  float         fla1_cm;
  float         fla1_dn[ACF_FLAP_DETENTS];  // deg at each detent
  int           fla2_type;
  float         fla2_cl;
  float         fla2_cd;
  float         fla2_cm;
  float         fla2_dn[ACF_FLAP_DETENTS];
  float         blown_flap_add_speed;       // m/s
  float         blown_flap_throt_red;       // share of thrust diverted
  float         blown_flap_min_engag;       // flap handle ratio where blowing starts
  int           blow_all_controls;
  int           flap_EQ;
  int           slat_EQ;
  int           sbrk_EQ;

  // Variable geometry, rotor and stabiliser equipment
  int           vardihed_EQ;
  int           varsweep_EQ;
  int           varinc_EQ;
  int           tailrotor_EQ;
  int           collective_EQ;
  int           collective_en;              // engine whose rotor speed a helicopter's governor uses
  int           flying_stab_EQ;
  // [w][j][i]: element i of wing w lies in the downwash of wing j
  int           in_downwash[ACF_WINGS][ACF_WINGS][ACF_WING_ELS];

  // Landing gear, water rudder and anchor
  int           gear_retract;
  float         gear_door_size;
  float         nw_steerdeg1;               // deg
  float         nw_steerdeg2;               // deg
  float         nw_cutoff_omega;            // rad/s
  float         nw_side_k;  // N/deg, side-force limit of steering wheels; active above 0.01
  float         roll_co;                    // rolling friction
  float         brake_co;                   // braking friction
  float         wheel_tire_s1[2];
  float         wheel_tire_t1[2];
  float         wheel_tire_s2[2];
  float         wheel_tire_t2[2];
  float         water_rud_Z;                // m
  float         water_rud_area;             // m2
  float         water_rud_maxdef;           // deg
  float         anchor_xyz[3];              // m

  // Weight and balance
  float         cgY;
  float         cgZ;
  float         cgZ_fwd;
  float         cgZ_aft;
  float         m_empty;                    // kg
  float         m_fuel_tot;                 // fuel capacity, kg
  float         m_jettison;                 // full jettisonable load, kg
  float         m_max;                      // kg
  float         m_displaced;                // kg
  float         Jxx_unitmass;               // m2
  float         Jyy_unitmass;               // m2
  float         Jzz_unitmass;               // m2
  int           num_tanks;
  float         tank_rat[ACF_TANKS];        // share of the capacity in each tank
  float         tank_xyz[ACF_TANKS][3];     // m
  float         jett_len;
  float         jett_xyz[3];                // m
  int           jett_is_slung;
  int           jett_is_water;
  int           jett_is_acf;
  int           manual_rad_gyr;
  float         disp_rat;
  float         m_displaced_Y;              // m

  // Thrust vectoring, rotors, mass shift and JATO
  int           vect_EQ;
  int           auto_rpm_with_tvec;
  int           hide_prop_at_90_vect;
  float         vect_min_nace;              // vectoring ranges of nacelle and disc, deg
  float         vect_max_nace;
  float         vect_min_disc;
  float         vect_max_disc;
  float         cyclic_def_elev;            // cyclic per full stick, deg
  float         cyclic_def_ailn;
  float         disc_tilt_elev;             // rigid disc tilt per full stick, deg
  float         disc_tilt_ailn;
  float         vectarmY;                   // vectoring pivot arm, m
  float         vectarmZ;
  float         flap_arm;                   // flapping hinge offset, m
  float         delta3;                     // pitch-flap coupling angle, deg
  float         vect_rate;                  // vectoring rate per second
  float         stab_delinc_to_Vne;         // stabiliser incidence at Vne
  float         tail_with_coll;
  float         puff_LMN[3];                // puffer authority per axis, N m
  float         puff_xyz[3];                // manoeuvring-rocket thrust per axis, N
  float         diff_coll_with_roll;
  float         diff_coll_with_hdng;
  float         diff_coll_with_ptch;
  float         diff_cycl_with_hdng_lon;    // differential cyclic per full pedal, deg
  float         diff_cycl_with_hdng_lat;
  float         rotor_trim_max_fwd;         // rotor trim limits, deg
  float         rotor_trim_max_aft;
  float         mass_shift;                 // kg
  float         mass_shift_dx;              // m per control unit
  float         mass_shift_dz;              // m per control unit
  float         wing_tilt_ptch;
  float         wing_tilt_roll;
  float         jato_Y;                     // m
  float         jato_Z;                     // m
  float         jato_theta;                 // deg
  float         jato_thrust;                // N
  float         jato_dur;
  float         jato_sfc;                   // fuel per thrust per hour

  // Control mixing, lock-out speeds and automation
  float         stab_roll;
  float         rudd_with_ailn_rat;
  float         stab_hdng;
  float         elev_with_flap_rat;
  float         ail1_pitch;
  float         ail1_vmax;                  // lock-out speed
  float         ail2_pitch;
  float         ail2_vmax;
  float         ail1_flaps;
  float         spo1_vmax;
  float         ail2_flaps;
  float         spo2_vmax;
  float         tvec_ptch;                  // thrust-vectoring and differential-throttle gains
  float         diff_thro_ptch;
  float         tvec_roll;
  float         diff_thro_roll;
  float         tvec_hdng;
  float         diff_thro_hdng;
  int           phase_ptch_tvect_in_at_90;
  int           phase_ptch_tvect_in_at_00;
  int           phase_roll_tvect_in_at_90;
  int           phase_roll_tvect_in_at_00;
  int           phase_hdng_tvect_in_at_90;
  int           phase_hdng_tvect_in_at_00;
  float         flap1_roll;
  float         flap1_ptch;
  int           sbrk_on_td_EQ;
  int           fbrk_on_td_EQ;              // auto-brake fitted
  int           revt_on_td_EQ;
  int           sweep_with_flaps_EQ;
  int           sweep_with_vect_EQ;
  int           flaps_with_gear_EQ;
  int           flaps_with_vec_EQ;
  int           slat_with_stall_EQ;
  int           auto_trim_EQ;
  int           anti_ice_EQ;
  int           arresting_EQ;
  int           warn_gear_EQ;               // gear-up horn fitted
  int           warn_lorot_EQ;              // low-rotor warning fitted

  // Drag chute
  float         chute_area;                 // m2
  float         chute_Y;                    // m
  float         chute_Z;                    // m

  // Artificial stability: low-speed (ASlo) and high-speed (AShi) laws
  int           lo_speed_is_position;
  float         ASlo_the_V;
  float         ASlo_psi_V;
  float         ASlo_phi_V;
  float         AShi_the_V;
  float         AShi_psi_V;
  float         AShi_phi_V;
  float         ASlo_max_thedot;
  float         ASlo_thedot_k;
  float         ASlo_max_psidot;
  float         ASlo_psidot_k;
  float         ASlo_max_phidot;
  float         ASlo_phidot_k;
  float         AShi_max_G;
  float         AShi_G_k;
  float         AShi_Gdot_k;
  float         AShi_max_alpha;
  float         AShi_alpha_k;
  float         AShi_alphadot_k;
  float         AShi_max_beta;
  float         AShi_beta_k;
  float         AShi_betadot_k;
  float         AShi_max_phidot;
  float         AShi_phidot_k;
  float         ASlo_max_the;
  float         ASlo_the_k;
  float         ASlo_max_phi;
  float         ASlo_phi_k;

  // Custom autopilot tuning
  int           custom_autopilot;
  float         ott_asi_ratio;
  float         ott_asi_sec_into_future;
  float         ott_asi_kts_off_for_full_def;
  float         ott_phi_ratio;
  float         ott_phi_sec_into_future;
  float         ott_phi_deg_off_for_full_def;
  float         ott_phi_sec_to_tune;
  float         ott_def_sec_into_future;
  float         ott_def_dot_off_for_full_def;
  float         ott_def_sec_to_tune;
  float         ott_the_ratio;
  float         ott_the_sec_into_future;
  float         ott_the_deg_off_for_full_def;
  float         ott_the_sec_to_tune;
  float         ott_the_deg_per_kt;

  // Derived sizes and rest attitude
  float         size_x;                     // half width in plan view, m
  float         size_z;                     // half length in plan view, m
  float         size_tot;                   // hypotenuse of size_x and size_z, m
  float         h_eqlbm;                    // resting height above ground, m
  float         the_eqlbm;                  // resting pitch, deg
  float         thro_x_ctr;
  float         prop_x_ctr;
  float         mixt_x_ctr;
  float         heat_x_ctr;
  float         cowl_x_ctr;
  float         V_ref_ms;                   // reference approach speed, m/s
  float         average_MAC_acf;
  float         tire_s_contact;             // m2

  // Systems and panel equipment
  int           beacon_EQ;                  // navaid identifier audio fitted
  int           skid_EQ;
  int           gear_EQ;
  int           gear_steer_EN;
  int           generator_EQ;
  int           inverter_EQ;
  int           fuelpump_EQ;
  int           battery_EQ;
  int           avionics_EQ;
  int           auto_fea_EQ;
  int           has_hsi;
  int           has_radalt;
  int           has_radar;
  int           has_SC_fd;
  int           has_DC_fd;
  int           has_stallwarn;              // stall horn fitted
  int           has_press_controls;
  int           has_igniter;
  int           has_idlespeed;
  int           has_FADEC_switch;
  int           has_clutch_switch;
  int           has_pre_rotate;
  int           has_mixture;
  int           has_kts_mac;
  int           has_asi_set;
  int           has_hdg_set;
  int           has_vvi_set;
  int           has_alt_set;
  int           has_litemap_tex_1;          // nonzero once the lit paint image loaded
  int           has_litemap_tex_2;          // nonzero once the second lit paint image loaded
  int           plot_OBJ7_cock_exact_fwd;
  // object index of the 3-D cockpit seen from outside, -1 none; replaced on every read
  int           cockpit_M_out;
  int           has_FMS;
  int           has_APU;

  // Fuel consumption, hydraulics, instrument bytes and flap mixing
  float         SFC_max[ACF_ENGINES];       // specific fuel consumption at full power, per engine
  int           hydraulic_eng;              // engines that drive hydraulic pumps
  int           hydraulic_eng_sel;
  unsigned char ins_specs[ACF_PANEL_INS];   // one byte per instrument slot
  float         alta_x_ctr;
  int           has_full_bleed_air;
  float         dump_altitude;              // cabin altitude of dump-to-altitude, ft
  float         flap2_roll;
  float         flap2_ptch;
  int           flap1_ptch_above_50;
  int           flap2_ptch_above_50;
  int           flap1_roll_above_50;
  int           flap2_roll_above_50;
  int           flap_with_stall_EQ;
  int           has_ignition;
  int           ferrow_magic_mushroom;
  // reserved so that the image keeps its size; readers ignore it, writers store what it holds
  float         xflt_overflow[4899];
};

// The image, then the arrays in their declaration order; the file stores `watt` before `door`
// and `sbrk`, and does not store `afl` or `wpn` (those come from airfoil and weapon files).
struct veh_struct : veh_image_struct {
  int end_of_data;  // marks the end of the image; not stored
  std::vector<veh_engn_struct> engn;
  std::vector<veh_wing_struct> wing;
  std::vector<veh_part_struct> part;
  std::vector<veh_gear_struct> gear;
  std::vector<veh_door_struct> door;
  std::vector<veh_door_struct> sbrk;
  std::vector<veh_watt_struct> watt;
  std::vector<afl_struct> afl;
  std::vector<wpn_struct> wpn;
};

static_assert(std::is_trivially_copyable_v<veh_image_struct>);
static_assert(std::is_standard_layout_v<veh_image_struct>);
static_assert(sizeof(veh_image_struct) == 157144);
static_assert(offsetof(veh_image_struct, name) == 12);
static_assert(offsetof(veh_image_struct, path) == 512);
static_assert(offsetof(veh_image_struct, tailnum) == 1012);
static_assert(offsetof(veh_image_struct, ins_type) == 5260);
static_assert(offsetof(veh_image_struct, in_downwash) == 10792);
static_assert(offsetof(veh_image_struct, gear_retract) == 136232);
static_assert(offsetof(veh_image_struct, ins_specs) == 137200);
static_assert(offsetof(veh_image_struct, xflt_overflow) == 137548);

// Defined with the other globals in core/hl_types.cpp.
extern veh_struct veh[ACF_SLOTS];
