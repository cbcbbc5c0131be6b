// The contact room: the terrain query and ground-height lookup, ground and water contact, the
// contact points and the floats.
//
// Ground contact of the user's aircraft: the reaction of the ground on one point (a tyre or any
// other point of the airframe) with the tyre's own state after the contact, and the small
// pieces of arithmetic the contact and the ground stage are built from, each on explicit values
// so that it can be checked alone.
//
// Axes and units are those of flightmodel/state/fm_inline.h: aircraft axes x right, y up, z aft; world
// axes x east, y up, z south; metres, seconds, newtons, degrees for steering and travel angles.
// Main thread, inside the force pass.
#pragma once

// ---- weather and friction --------------------------------------------------------------------

// The 2 m wide ring (index into randrat) that a point `dist` metres from the local origin lies
// in; a distance that is not finite lies in ring 0.
int CONTACT_patch_ring(double dist);
// 1 when the runway condition applies at (x, z): everywhere unless the condition is patchy,
// then only in the rings whose random entry is 0.5 or more.
int CONTACT_condition_applies(int patchy, double x, double z);
// The factor on the static and kinetic friction for the runway condition code (0 dry, 1 wet,
// 2 icy/flooded), the local air temperature (deg C) and whether the condition applies here.
float CONTACT_weather_factor(int fric_code, float t_cel, int applies);
// One anti-chatter gain after a pass whose slide speed is v_new, the previous one v_old: times
// 1.1 while the sign holds, times 0.9 when it flips, kept within 0.2..20.
float CONTACT_gain_step(float gain, float v_new, float v_old);
// How far a castoring wheel turns into its direction of travel (0..1) at ground speed
// components ux, uz (m/s, aircraft axes).
float CONTACT_castor_share(float ux, float uz);

// ---- tyre state ------------------------------------------------------------------------------

struct tyre_spin_struct {
  float omega;       // rad/s: wheel spin
  float term_omega;  // rad/s: free-rolling spin
};
// The wheel's spin after one pass of dt seconds: `v_roll` the speed along the wheel (m/s),
// `trq` the brake and drive torque (N m) at the present spin, `brake_k` how steeply the brake
// torque grows with the spin there (N m per rad/s; 0 where it does not), `frc_max` the friction
// force the ground can give (N). The part of the brake that follows the spin is taken at the
// new spin, so a stiff brake on a light wheel settles where brake and grip balance instead of
// swinging between locked and spun up pass after pass. A skid (gear type 1) never spins. The
// spin does not overshoot the free-rolling speed nor reverse within one pass. With dt not above
// 0 the spin is left as it is (the free-rolling speed is still brought up to date).
tyre_spin_struct TYRE_spin_step(int gear_type, float omega, float v_roll, float radius, float mi,
                                float trq, float brake_k, float frc_max, float dt);
// The wheel angle (deg, 0..360) after turning at omega for dt.
float TYRE_rot_step(float rot_deg, float omega, float dt);
// The distance (m) a tyre has been dragged while locked after one pass: it grows by the sliding
// speed while the wheel, in contact on a dry runway, is nearly still and slides, and decays by
// 5 % per second. *blows is set when the distance passes 100 m.
float TYRE_drag_step(float drag_dis, float omega, float term_omega, float radius, float dt,
                     int in_contact, int fric_code, int* blows);
// Smoke or spray of a point in contact: the rate (a puff is thrown above 0.01) and the colour.
void TYRE_smoke(float skid_vel, float roll_vel, int fric_code, int surf_tex, float* rate,
                int* colour);
// The touchdown sound for a closing speed (m/s): 41..44, or 0 for none.
int TYRE_thump_sound(float ddot);

// ---- ground stage ----------------------------------------------------------------------------

struct ground_friction_struct {
  float rco;  // rolling
  float bco;  // braking
  float mco;  // airframe
};
// The friction coefficients on the surface under the aircraft: `surf_tex` the runway's surface
// letter (0 off runways), the runway condition code, the aircraft's rolling and braking
// coefficients, and whether the tyres are aquaplaning (only read on code 2).
ground_friction_struct GROUND_surface_friction(int surf_tex, int fric_code, float roll_co,
                                               float brake_co, int aquaplaning);
// 1 when the tyres aquaplane: the speed (m/s) is above the pressure of the weight on the tyres'
// contact area (m2) turned into a speed.
int GROUND_aquaplaning(float m_total, float lcl_g, float s_contact, float v_msc);
// The wheel speed (rad/s) below which the brakes hold in proportion to it.
float GROUND_brake_ref_speed(float prd);
// The target deceleration (g) of an auto-brake level; 0 for none.
float GROUND_auto_brake_decel(int level);
// The brake torque (N m) on a wheel: its spin, the reference speed, the mass it stops, its
// radius, the number of braking wheels and the brake fraction.
float GROUND_brake_torque(float omega, float ref_omega, float m_max, float g, int braking_wheels,
                          float radius, float part_brake);
// How steeply that torque grows with the spin (N m per rad/s, positive): below the reference
// speed the brake holds in proportion to the spin; at and above it the torque is flat (0).
float GROUND_brake_stiffness(float omega, float ref_omega, float m_max, float g,
                             int braking_wheels, float radius, float part_brake);
// How much of a blown tyre's effect a gear type shows (0 for types without one).
float GROUND_blown_share(int gear_type);
// The bump of a blown tyre at wheel angle theta (radians): added to its friction, and lowering
// the wheel by radius × (0.8 − 0.4 bump).
float GROUND_blown_bump(float theta);

// ---- the contact ------------------------------------------------------------------------------

// The reaction of the ground on one point of aircraft w (0, the user's): en is the tyre number
// (0..9) when is_tire is set, else the part number of the point. (x/y/z_glo, vx/vy/vz_glo) is the
// aircraft's reference point in the world and its velocity; (x/y/z_veh) the point in aircraft
// axes and (vx/vy/vz_veh) its own velocity there. fco_roll, fco_stat, fco_kine: rolling, static
// and kinetic friction; spr_con (N/m), spr_dmp (N s/m): spring and damper. *tire_steer is the
// wheel's steering angle (deg), written for a castoring wheel. brake_k: the tyre's brake
// stiffness for its spin step (see TYRE_spin_step). Adds the force and its moments to
// the gear sums of flt[w], keeps the tyre's state, throws smoke, sounds the touchdown and writes
// the cycle report. Returns 1 when the point touches or is held by the catapult.
int handle_contact_point(int w, int en, int is_tire, double x_glo, float vx_glo, float x_veh,
                         float vx_veh, float fco_roll, double y_glo, float vy_glo, float y_veh,
                         float vy_veh, float fco_stat, float spr_con, float* tire_steer,
                         double z_glo, float vz_glo, float z_veh, float vz_veh, float fco_kine,
                         float spr_dmp, int castors, float brake_k = 0.0f);
