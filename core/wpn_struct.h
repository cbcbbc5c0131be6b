// A weapon slot: the record a weapon file stores whole after its 5-byte header.
//
// The bytes of the record are the file layout. Every numeric field is a 4-byte int or float on a
// 4-byte boundary, so natural alignment gives it; the body `part` is an aircraft part record. A
// file holds feet, square feet, square inches, pounds and pounds of force; the loader converts a
// slot to metric units in place, so a loaded slot is not written back. The fields after `mis_afl`
// are the flight state of a released weapon: stored, but meaningless in a file.
#pragma once
#include <cstddef>
#include <type_traits>

#include "core/acf_parts_struct.h"

inline constexpr int WPN_FINS = 4;
inline constexpr int WPN_BURNS = 3;  // rocket burn phases

struct wpn_struct {
  // 0 none, 1-3 guns, 4 rockets, 8-10 missiles, 14, 15, 19-22 bombs and dropped stores
  int             type;
  // 1 when the kind flies free after release (kind not in 1..4); set on loading
  int             free_flyer;
  // 0 carried, 1 released and flying, 2 detonated or gone; 0 once loaded
  int             action_mode;
  float           impact_time;  // elapsed simulator time at which the weapon detonated, s
  float           next_bull_time;  // elapsed time at which the next round may be fired, s
  float           cgY;                        // centre of gravity, vertical, file ft, loaded m
  float           cgZ;                        // centre of gravity, longitudinal, file ft, loaded m
  float           las_range;                  // file ft, loaded m
  float           conv_range;                 // file ft, loaded m
  float           bul_rounds_per_sec;         // gun or rocket rate of fire, rounds per second
  float           bul_rounds;                 // rounds left
  float           bul_muzzle_speed;           // muzzle speed, file ft/s, loaded m/s
  float           bul_area;                   // projectile frontal area, file in2, loaded m2
  int             warhead_type;
  float           added_mass;                 // file lb, loaded kg
  float           total_weapon_mass_max;      // file lb, loaded kg
  float           fuel_warhead_mass_max;      // file lb, loaded kg
  float           total_weapon_mass_now;      // current total mass, kg, the maximum once loaded
  // current fuel and warhead mass, kg, the maximum once loaded
  float           fuel_warhead_mass_now;
  float           mis_drag_chute_S;           // drag chute area, file ft2, loaded m2
  // fin position, longitudinal, file ft, loaded m from the centre of gravity
  float           mis_fin_z[WPN_FINS];
  float           mis_fin_cr[WPN_FINS];       // fin root chord, file ft, loaded m
  float           mis_fin_ct[WPN_FINS];       // fin tip chord, file ft, loaded m
  float           mis_fin_semilen[WPN_FINS];  // fin semi-span, file ft, loaded m
  float           mis_fin_sweep[WPN_FINS];    // fin sweep, deg
  float           mis_fin_conrat[WPN_FINS];
  float           mis_fin_steer[WPN_FINS];    // fin steering gain
  float           mis_fin_dihed[WPN_FINS][2];  // dihedral of the two panels of each fin, deg
  char            mis_afl[WPN_FINS][40];      // airfoil file names of the 4 fins
  float           mis_thrust[WPN_BURNS];  // rocket thrust of the 3 burn phases, file lbf, loaded N
  // duration of the 3 burn phases, s; counted down while burning
  float           mis_duration[WPN_BURNS];
  float           mis_cone_width;
  float           mis_crat_per_deg_bore;      // steering ratio per degree of error
  float           mis_crat_per_degpersec_bore;
  float           mis_crat_per_degpersec;     // steering ratio per degree per second of body rate
  float           gun_del_psi_deg_max;
  float           gun_del_the_deg_max;
  float           psi_con;
  float           the_con;
  float           phi_con;
  float           psi_acf;  // aiming heading of a gun or rocket relative to the aircraft, deg
  float           the_acf;  // aiming pitch of a gun or rocket relative to the aircraft, deg
  float           phi_acf;
  float           psi_wrl;                    // heading of the weapon, deg (world)
  float           the_wrl;                    // pitch of the weapon, deg (world)
  float           phi_wrl;                    // roll of the weapon, deg (world)
  float           s_frn;                      // frontal area, m2, derived on loading
  float           s_sid;                      // side area, m2, derived on loading
  float           s_top;                      // top area, m2, derived on loading
  // moment of inertia per unit mass about the lateral axis (pitch), m2, derived on loading
  float           Jxx_unitmass;
  // moment of inertia per unit mass about the vertical axis (yaw), m2, derived on loading
  float           Jyy_unitmass;
  // moment of inertia per unit mass about the longitudinal axis (roll), m2, derived on loading
  float           Jzz_unitmass;
  int             target_index;
  float           targ_lat;
  float           targ_lon;
  float           targ_h;
  float           del_psi;  // heading error to the intercept point, deg (-180 to 180)
  float           del_the;  // pitch error to the intercept point, deg (-180 to 180)
  float           rudd_rat;                   // yaw steering ratio (-1 to 1); held at 0
  float           elev_rat;                   // pitch steering ratio (-1 to 1); held at 0
  float           V_msc;                      // speed, m/s
  float           AV_msc;                     // airspeed (speed relative to the air mass), m/s
  float           dist_targ;                  // distance to the target's current position, m
  float           dist_point;                 // distance to the predicted intercept point, m
  float           time_point;  // predicted time to the target's intercept point, s (0 to 10)
  // cached sine of the_wrl (with cos_the, sin_psi, cos_psi, sin_phi, cos_phi)
  float           sin_the;
  float           cos_the;
  float           sin_psi;
  float           cos_psi;
  float           sin_phi;
  float           cos_phi;
  // aerodynamic and thrust force, weapon axes (x right), N; with fy_axis (up) and fz_axis (aft)
  float           fx_axis;
  float           fy_axis;                    // force along the weapon's up axis, N
  float           fz_axis;  // force along the weapon's aft axis, N (rocket thrust negative)
  float           vx;                         // velocity, local m/s (with vy, vz)
  float           vy;
  float           vz;
  float           x;                          // position, local m (with y, z)
  float           y;
  float           z;
  float           L;                          // roll moment, N m
  float           M;                          // pitch moment, N m
  float           N;                          // yaw moment, N m
  float           Prad;                       // roll rate, rad/s
  float           Qrad;                       // pitch rate, rad/s
  float           Rrad;                       // yaw rate, rad/s
  float           q[4];                       // attitude quaternion, scalar first
  // unit vector of the drag chute's pull (against the airflow), world axes
  float           chute_vector_wrl[3];
  veh_part_struct part;  // body shape; positions: file ft, loaded m from the centre of gravity
  float           xflt_overflow[100];         // reserved
};

static_assert(std::is_trivially_copyable_v<wpn_struct>);
static_assert(sizeof(wpn_struct) == 13060);
static_assert(offsetof(wpn_struct, mis_afl) == 224);
static_assert(offsetof(wpn_struct, q) == 628);
static_assert(offsetof(wpn_struct, part) == 656);
static_assert(offsetof(wpn_struct, xflt_overflow) == 12660);
