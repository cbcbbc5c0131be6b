// Flight state of one aircraft slot: how it moves, position, attitude and motion, the forces and
// moments of the current force pass, instruments, masses, failures and lights, followed by the
// per-engine, per-surface and per-gear state.
//
// The global array `flt` holds one record per aircraft slot (slot 0 is the user's), indexed like
// `veh`. Start-up and `clear_flt` clear the plain part as bytes (it holds only int, float, double
// and char fields) and give the three vectors their FLT_ENGN_COUNT, FLT_WING_COUNT and
// FLT_GEAR_COUNT entries. Main thread only, except that a region shift turns the positions,
// velocities and attitudes of the moved slots on a worker thread while the main thread waits.
//
// Failure items: the published name of each item of `fail_stat` is in flightmodel/state/fail_items.h,
// the item numbers computed with in core/fail_items.h.
//
// Units: metres in the local frame (x east, y up, z south) or aircraft axes (x right, y up,
// z aft); degrees unless a name ends in `rad`; m/s unless it says kts or fpm; newtons,
// newton-metres, kilograms.
#pragma once
#include <type_traits>
#include <vector>

#include "core/hl_consts.h"

inline constexpr int FLT_ENGN_COUNT = 8;    // entries of `engn`, one per engine
inline constexpr int FLT_WING_COUNT = 56;   // entries of `wing`, indexed like the surfaces
inline constexpr int FLT_GEAR_COUNT = 10;   // entries of `gear`
inline constexpr int FLT_FAIL_ITEMS = 588;  // failure items in `fail_stat` and `fail_tm_v`
inline constexpr int FLT_ELEMENTS = 10;     // elements along one surface or blade
inline constexpr int FLT_BLADES = 4;        // blades of one propeller surface
inline constexpr char FLT_FAILED = 6;       // `fail_stat` value of a failed or absent item

// Per-engine state.
struct flt_engn_struct {
  float XYZ[3];                   // m: thrust point relative to the CG
  float vert_nace_vector;         // deg: nacelle vector angle (initial plus vectoring)
  float vert_disc_vector;         // deg: vectoring angle (prop hidden at 90 or more when
                                  // hide_prop_at_90_vect)
  float vert_disc_cyclic;         // deg: vertical tilt of the disc/thrust axis
  float side_disc_cyclic;         // deg: side tilt of the disc/thrust axis
  float cyclic_elev_command;      // deg: pitch cyclic command
  float cyclic_ailn_command;      // deg: roll cyclic command
  float cyclic_elev_blad_alph;    // deg: pitch cyclic blade angle after delta-3
  float cyclic_ailn_blad_alph;    // deg: roll cyclic blade angle after delta-3
  float cyclic_elev_disc_tilt;    // deg: rotor disc tilt in pitch from cyclic
  float cyclic_ailn_disc_tilt;    // deg: rotor disc tilt in roll from cyclic
  float thro_ref;                 // 0..1 (or reverse limit): requested throttle
  float thro_use;                 // 0..1: throttle in use
  float prop_rsc;                 // rad/s: requested propeller speed
  float mixt;                     // 0..1: mixture
  float heat;                     // 0..1: carburettor heat
  float cowl;                     // cowl flaps 0..1
  float alta;                     // alternate air 0..1
  int ignition;                   // magnetos (int): 0 off, 1 or 2 one magneto, 3 both
  int prop_mode;                  // propeller mode; 3 = reverse
  int burning_fuel;               // 0/1: engine burning fuel
  float burning_rat;              // fuel introduction ratio 0..1
  int burner_on;                  // afterburner selected (int)
  float burner_rat;               // afterburner ratio 0..1, moves 0.5 per second towards the
                                  // selection
  float N1;                       // %: gas generator speed
  float N2;                       // core / power-turbine speed, percent
  float MPR;                      // manifold pressure, inches of mercury
  float EPR;                      // engine pressure ratio
  float TRQ_nm;                   // engine torque, N m
  float FF_kgs;                   // kg/s: fuel flow
  float ITT;                      // deg C: inter-turbine temperature
  float EGT;                      // exhaust gas temperature, deg F
  float CHT;                      // cylinder head temperature, deg F
  float FUELP;                    // fuel pressure (units of max_FUELP)
  float OILP;                     // oil pressure (units of max_OILP)
  float OILT;                     // oil temperature, deg F
  float OILQ;                     // not written by the engine model
  float gen_amp;                  // A: generator current
  float bat_amp;                  // A: battery current
  float bat_volt;                 // battery volts ratio of the engine's bus
  float sigma;                    // effective air-density ratio of the engine (>= 0)
  float carb_ice;                 // carburettor ice 0..1
  float oil_lube_rat;             // lubrication ratio 0..1
  float power;                    // W
  float omegadot_ENGN;            // rad/s²: engine shaft acceleration
  float tacrad_ENGN;              // rad/s: engine shaft speed
  float omegadot_PROP;            // rad/s²: propeller shaft acceleration
  float tacrad_PROP;              // rad/s: propeller speed
  float prop_ang_deg;             // deg 0..360: drawn propeller disc angle
  float drag_TRQ;                 // aerodynamic torque against disc rotation, N m
  float thrust;                   // N: engine thrust
  float prop_eff;                 // propulsive efficiency (V T / P)
  float pitch_deg_ref;            // deg: requested blade pitch
  float pitch_deg_use;            // deg: blade pitch in use
  float cone_rad;                 // rotor coning angle, radians
  float side_wash;                // m/s: propeller swirl speed at the disc edge
  float DVinc;                    // m/s: induced velocity through the disc or jet
  // propwash increase per element ring, m/s
  float RING_DVinc[FLT_ELEMENTS];
  float Q_rotor_rad;              // rad/s: rotor disc pitch rate
  float R_rotor_rad;              // rad/s: rotor disc roll rate
};

// Per-surface state; propeller surfaces hold one set per blade.
struct flt_wing_struct {
  // m/s: local speed per element and blade
  float v_el[FLT_ELEMENTS][FLT_BLADES];
  // deg: local angle of attack
  float alpha_el[FLT_ELEMENTS][FLT_BLADES];
  // deg: downwash angle per element
  float downwash_deg[FLT_ELEMENTS];
  // deg: flow turn against the path
  float del_dir[FLT_ELEMENTS][FLT_BLADES];
  float CL_grndeffect;            // lift ground-effect factor 1..2
  float CD_grndeffect;            // drag ground-effect factor 0..1
  // dynamic-pressure centroid factor 0..1 per blade
  float Q_centroid_loc[FLT_BLADES];
  // set and read outside the flight model
  float Q_centroid_MULT[FLT_BLADES];
  int stalled;                    // last lookup stalled
  float nrml_force_path;          // N: sum of element lifts
  float axil_force_path;          // N: sum of element drags
  // N: element force side/normal/axial in path frame
  float force_XYZ[FLT_BLADES][FLT_ELEMENTS][3];
  float ail1_def;                 // deg: aileron 1 deflection
  float ail2_def;                 // deg: aileron 2 deflection
  float spo1_def;                 // deg: spoiler 1 deflection
  float spo2_def;                 // deg: spoiler 2 deflection
  float yawb_def;                 // deg: yaw-brake deflection
  float elev_def;                 // deg: elevator deflection
  float rud1_def;                 // deg: rudder 1 deflection
  float rud2_def;                 // deg: rudder 2 deflection
  float fla1_def;                 // deg: flap 1 deflection
  float fla2_def;                 // deg: flap 2 deflection
  float foil_swe_inc;             // deg: sweep change of the surface from its built geometry
  float foil_dih_inc;             // deg: dihedral change of the surface from its built geometry
  // deg: incidence change per element
  float elem_inc_inc[FLT_ELEMENTS];
  float sin_act_dihed;            // sine of the current dihedral
  float cos_act_dihed;            // cosine of the current dihedral
  float sin_act_sweep;            // sine of the current sweep
  float cos_act_sweep;            // cosine of the current sweep
};

// Per-gear state.
struct flt_gear_struct {
  float tire_TRQ;                 // N·m: braking torque
  float tire_vrt_def_veh;         // m: vertical tyre deflection (deflection times the surface
                                  // normal's y)
  float tire_vrt_frc_veh;         // N: vertical tyre load (force times the surface normal's y)
  float tire_skid_rat;            // 0..1: skid ratio = clamp((0.5·skid
                                  // speed)²)·clamp((fric_rat−0.9)·9.999998), 0 below 0.1
  float tire_drag_dis;            // m: distance dragged while locked on a dry runway; ×(1−0.05 dt)
                                  // per pass; >100 blows the tyre
  float tire_net_thrust;          // N: forward force of the tyre (minus its axial friction)
  float tire_net_power;           // W: axial friction force times the tyre's axial speed
  float tire_omega;               // rad/s: wheel speed
  float tire_rot_deg;             // deg 0..360: drawn wheel angle
  float term_omega;               // rad/s: free-rolling wheel speed
  float tire_steer;               // deg: steering angle
  float gear_psi;                 // deg: gear leg heading angle
  float gear_the;                 // deg: gear leg pitch angle
  float gear_phi;                 // deg: gear leg roll angle (0)
};

// The plain part of the flight state: cleared and copied as bytes.
struct flt_plain_struct {
  int update_type;                // how the slot moves: 0 full simulation, 1 AI, 2 network, 3 moved
                                  // by a plug-in
  int ip_from_int;                // set and read outside the flight model
  float last_time_rcvd;           // set and read outside the flight model
  float FC_ptch;                  // -1..1: pitch flight-control input
  float FC_roll;                  // -1..1: roll flight-control input
  float FC_hdng;                  // -1..1: yaw flight-control input
  float sbrk_rqst;                // 0..1: speed-brake request
  float sbrk_rat;                 // 0..1: speed-brake ratio
  float swdi_rqst;                // 0..1: wing-sweep request
  float swdi_rat;                 // sweep/dihedral/incidence request and position 0..1; rat moves
                                  // 0.1/s when bus 1 powered
  float handle_rat_req;           // 0..1: requested flap handle
  float handle_rat_act;           // 0..1: actual flap handle position
  float slat_rat;                 // slat extension 0..1
  float fla1_rat;                 // flap set positions 0..1 between detent 0 and the last detent
  float fla2_rat;                 // flap set positions 0..1 between detent 0 and the last detent
  float vect_rqst;                // 0..1: thrust-vector request
  float vect_rat;                 // vectoring request and position 0..1; rat moves vect_rate/s when
                                  // bus 1 powered
  int gear_handle;                // 1 down, 0 up
  float ailn_trim;                // -1..1: aileron trim
  float elev_trim;                // -1..1: elevator trim
  float rudd_trim;                // -1..1: rudder trim
  float rotr_trim;                // rotor trim ratio
  float stab_def;                 // stabilizer trim incidence, degrees (value of the last surface
                                  // processed)
  float vx_air_on_acf;            // m/s: airflow over the aircraft at its reference point, aircraft
                                  // x axis (right)
  float vx_acf_axis;              // m/s: aircraft velocity along its x axis (right)
  float lift_path_axis;           // N: aerodynamic force perpendicular to the path in the plane of
                                  // symmetry
  float faxil_prop_acf;           // N: axial (pos aft) propulsion force sum
  float faxil_aero_acf;           // N: axial aerodynamic force sum
  float faxil_gear_acf;           // N: axial contact force sum
  float g_nrml;                   // normal load factor, g
  float ax;                       // m/s²: acceleration in the local frame, x (east)
  float vx;                       // m/s: velocity, local frame, east
  float L;                        // N-m: roll moment, pos right wing down
  float Pdot;                     // deg/s2: roll acceleration = radtodeg*L/Jzz_total, clamped
                                  // +-10000
  float P;                        // deg/s: roll rate
  float Prad;                     // rad/s: body roll rate
  float phi;                      // deg: roll angle (bank), derived from q
  float vy_air_on_acf;            // m/s: free-stream air velocity, aircraft y axis (positive: air
                                  // coming from below)
  float vy_acf_axis;              // m/s: aircraft velocity along its y axis (up)
  float drag_path_axis;           // N: aerodynamic force along the path
  float fnrml_prop_acf;           // N: normal (pos up) propulsion force sum
  float fnrml_aero_acf;           // N: normal aerodynamic force sum
  float fnrml_gear_acf;           // N: normal contact force sum
  float g_axil;                   // g: axial load factor
  float ay;                       // m/s2: world-frame acceleration y (up)
  float vy;                       // m/s: velocity, local frame, up
  float M;                        // N-m: pitch moment, pos nose up
  float Qdot;                     // deg/s2: pitch acceleration = radtodeg*M/Jxx_total
  float Q;                        // deg/s: pitch rate
  float Qrad;                     // rad/s: body pitch rate
  float the;                      // deg: pitch angle
  float vz_air_on_acf;            // m/s: free-stream air velocity, aircraft z axis (positive: air
                                  // moving aft)
  float vz_acf_axis;              // m/s: aircraft velocity along its z axis
  float side_path_axis;           // N: aerodynamic side force in path axes
  float fside_prop_acf;           // N: side (pos right) propulsion force sum
  float fside_aero_acf;           // N: side aerodynamic force sum
  float fside_gear_acf;           // N: side contact force sum
  float g_side;                   // side load factor
  float az;                       // m/s2: world-frame acceleration z (south)
  float vz;                       // m/s: velocity, local frame, south
  float N;                        // N-m: yaw moment, pos nose right
  float Rdot;                     // deg/s2: yaw acceleration = radtodeg*N/Jyy_total
  float R;                        // deg/s: yaw rate
  float Rrad;                     // rad/s: body yaw rate
  float psi;                      // deg: true heading 0..360
  float g_total;                  // total load factor, g
  float q[4];                     // attitude quaternion, the integrated attitude state
  float alpha;                    // deg: angle of attack, atan2 of the airflow's y and z components
                                  // in aircraft axes
  float beta;                     // deg: sideslip, atan2 of the airflow's x component and the
                                  // magnitude of its z component
  float h_path;                   // deg: track atan2(vx,-vz) wrapped 0..360
  float v_path;                   // deg: flight-path climb angle atan(vy/horizontal speed),
                                  // horizontal floored at 0.01 m/s
  float sin_the;                  // cached sine of the
  float cos_the;                  // cached cosine of the
  float V_msc;                    // m/s: speed in the local frame
  float AV_msc;                   // m/s: airspeed (length of the relative airflow vector)
  float AV_sig_kts;               // kt: equivalent airspeed sqrt(lcl_sig)*Mach*lcl_a*msctokts
  float Qstatic;                  // Pa: dynamic pressure 0.5*lcl_r_met*AV_msc^2
  float Mach;                     // AV_msc/lcl_a
  float sin_psi;                  // cached sine of psi
  float cos_psi;                  // cached cosine of psi
  float Vh_fpm;                   // ft/min: vertical speed relative to the local vertical at the
                                  // aircraft
  float sin_phi;                  // cached sine of phi
  float cos_phi;                  // cached cosine of phi
  float psi_mag_act;              // deg: magnetic heading psi+mag_var wrapped 0..360
  float sin_alph;                 // cached sine of alpha
  float cos_alph;                 // cosine of alpha
  float terrain_y_cg;             // m: terrain height under the centre of gravity (return_terrain_y
                                  // with the slot's own cache)
  float y_agl_mtr;                // m: height of the wheels above terrain (dob_y - h_eqlbm -
                                  // terrain_y_cg)
  float sin_beta;                 // sine of beta
  float cos_beta;                 // cosine of beta
  double dob_x;                   // m: position in the local frame, x east
  double dob_y;                   // m: position in the local frame, y up (height above the tangent
                                  // plane at the region centre)
  double dob_z;                   // m: position in the local frame, z south
  double dob_lat;                 // deg: latitude of the aircraft, from dob_x/y/z on the sphere
  double dob_lon;                 // deg: longitude, wrapped -180..180
  double dob_ele;                 // m: elevation above the sphere of radius con.planet_rad
  float dat_x;                    // copy of dob_x
  float dat_y;                    // copy of dob_y
  float dat_z;                    // copy of dob_z
  float dat_lat;                  // copy of dob_lat
  float dat_lon;                  // copy of dob_lon
  float dat_ele;                  // copy of dob_ele
  float ind_slip_deg;             // deg: slip ball
  float ind_compass;              // deg: magnetic compass indication
  float ind_v_kts[2];             // kt: indicated airspeed per side
  float ind_h_ft[2];              // ft: indicated altitude per side
  float ind_vvi_fpm[2];           // ft/min: indicated vertical speed
  float ind_TR_roll_deg[2];       // deg: turn-coordinator indication
  float ind_TR_hdng_deg[2];       // deg: turn-indicator indication
  float gyr_force[4];             // 0..1: power to gyro g (0,1 vacuum; 2,3 electric)
  float gyr_spin[4];              // 0..1: gyro rotor speed
  float dg_drift[4];              // deg: directional-gyro drift (0,1 random walk)
  float ind_the_deg[4];           // deg: attitude gyro pitch
  float ind_phi_deg[4];           // deg: attitude gyro roll
  float ind_psi_mag[4];           // deg: directional gyro heading
  float vacuum[2];                // 0..1: vacuum available to gyros 0,1
  float hyd_quan[2];              // hydraulic fluid quantity 0..1
  float hyd_press[2];             // hydraulic pressure ratio of two systems; authority =
                                  // max(manual_reversion_rat, clamp(1.5*max))
  float xmsn_press;               // transmission pressure ratio (lagged)
  float xmsn_temp;                // transmission temperature ratio (lagged)
  float m_fixed;                  // kg: payload and crew mass
  float m_fuel[3];                // kg: fuel per tank
  float m_fuel_total;             // total fuel of the existing tanks, kg
  float m_jettison;               // kg: jettisonable/slung load mass
  float m_total;                  // kg: total mass
  float Jxx_total;                // kg m2: pitch inertia (used for Qdot)
  float Jyy_total;                // kg m2: yaw inertia (used for Rdot)
  float Jzz_total;                // kg m2: roll inertia (used for Pdot)
  float cgz_ref_to_default;       // m: centre-of-gravity shift aft of the reference
  float jett_size;                // m: size of the slung load
  float jett_len;                 // m: sling line length
  // state 0..6 of each failure item; 6 = failed (or absent)
  char fail_stat[FLT_FAIL_ITEMS];
  // set and read outside the flight model
  float fail_tm_v[FLT_FAIL_ITEMS];
  float C_m;                      // pitch-moment coefficient M/(Sref*Cref*Qstatic)
  float C_n;                      // yaw-moment coefficient N/(Sref*Bref*Qstatic)
  float cl_overall;               // lift coefficient lift_path_axis/(Sref*Qstatic)
  float cd_overall;               // drag coefficient
  float l_o_d;                    // lift over drag
  int nav_lite;                   // navigation-light switch
  int bea_lite;                   // beacon switch
  int str_lite;                   // strobe switch (AI: set with the other lights)
  int str_inflash;                // strobe flashing this frame
  int lan_lite;                   // landing-light switch
  int tax_lite;                   // taxi-light switch
  int lite_map;                   // set and read outside the flight model
  int smoking;                    // smoke system on
  float bea_alpha;                // 0..1: beacon brightness this frame
  float pitot_ice[2];             // 0..1: pitot ice per side (>0.1 blocks)
  float aoa_ice;                  // ice on the angle-of-attack vane
  float prop_ice;                 // propeller ice amount (surfaces 0-7)
  float inlet_ice;                // inlet ice ratio 0..1
  float window_ice;               // ice on the windshield
  float frame_ice;                // ice mass ratio of the airframe
  int onground_any;               // some gear, float point or skid touches
  int onground_all;               // all wheels on the ground
  int stall_warning;              // stall warning active
  int lo_rotor_warning;           // low rotor speed warning
  int ai_app_mode;                // AI state 0 cruise, 1 pattern, 2 final, 3 tow plane
  int rocket_mode;                // manoeuvring-rocket command 402-407
  int is_dumping_water;           // water dump in progress
  float rocket_timeout;           // s of totl_time: manoeuvring rockets fire until then
  // propeller overspeed-governor test end time, s (governor aims at 87.5%)
  float prop_ospeed_test_timeout;
  float jato_left;                // s: JATO burn time left
  float disp_rat;                 // 0..1: control ratio driven by axis 14
  float blown_flap_engage_rat;    // 0..1: blown-flap engagement
  float lift_fan_total_power;     // W: lift-fan power sum
  float pre_rot_total_power;      // W: rotor pre-rotation power sum
  char end_of_data;               // marks the end of the plain fields; the vectors follow
};

struct flt_struct : flt_plain_struct {
  std::vector<flt_engn_struct> engn;  // FLT_ENGN_COUNT entries once the slot is cleared
  std::vector<flt_wing_struct> wing;  // FLT_WING_COUNT entries, same index as the surfaces
  std::vector<flt_gear_struct> gear;  // FLT_GEAR_COUNT entries
};

static_assert(std::is_trivially_copyable_v<flt_engn_struct>);
static_assert(std::is_trivially_copyable_v<flt_wing_struct>);
static_assert(std::is_trivially_copyable_v<flt_gear_struct>);
static_assert(std::is_trivially_copyable_v<flt_plain_struct>);
static_assert(std::is_standard_layout_v<flt_plain_struct>);

// Defined with the other globals in core/hl_types.cpp.
extern flt_struct flt[ACF_SLOTS];

// Every failure item has its state and its time; the network's failure bits number the same 588.
static_assert(sizeof(flt_plain_struct::fail_stat) == 588);
static_assert(sizeof(flt_plain_struct::fail_tm_v) == 588 * sizeof(float));
