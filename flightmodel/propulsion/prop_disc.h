// One propeller, rotor, lift fan or tail rotor of the user's aircraft, blade element by blade
// element, for one pass of the force build-up. Aircraft slot 0; main thread.
//
// Disc axes: x' right, y' up, z' aft along the disc axis, turned from aircraft axes (x right,
// y up, z aft) by the disc's side angle s and then its vertical angle v (degrees). prop_dir +1
// turns clockwise seen from behind along the thrust, -1 counter-clockwise. The arithmetic of the
// disc lives in the pure functions below; do_a_prop passes them the globals (veh[0], flt[0], the
// local air, the frame period) and asks the wind, the terrain and the element force routine.
#pragma once

// The forces and moments of disc en, added into flt[0]'s sums.
void do_a_prop(int en);
// One momentum-theory relaxation step of the induced speed dv_total_now (m/s) for thrust t (N)
// through area s (m^2) with geometric inflow vgeo (m/s), with the local density and the frame
// period.
float get_dv_total(float dv_total_now, float t, float s, float vgeo);

// get_dv_total on explicit density (kg/m^3, floored at 0.001) and period (s): a first-order lag
// of one second toward t / (rho s |u|), |u| = |dv + vgeo| floored at 1 m/s. A ring or disc of
// area below 1e-6 m^2 (an element of no length) has no momentum value and relaxes toward 0.
float PDC_dv_relax(float dv_total_now, float t, float s, float vgeo, float rho, float dt);

// The turn between disc and aircraft axes for the disc angles v and s (degrees).
struct pdc_frame_struct {
  float sin_v, cos_v, sin_s, cos_s;
};
pdc_frame_struct PDC_frame(float vert_disc_deg, float side_disc_deg);
// Disc to aircraft axes, and back.
void PDC_disc_to_acf(const pdc_frame_struct& fr, float xd, float yd, float zd, float* xa,
                     float* ya, float* za);
void PDC_acf_to_disc(const pdc_frame_struct& fr, float xa, float ya, float za, float* xd,
                     float* yd, float* zd);

// The geometric flow at the hub in disc axes (m/s): v_rgt (air moving right), v_up (air moving
// up) and v_aft (inflow, positive from ahead), from the hub air velocity in aircraft axes. A
// lift fan (prop_type 6) sees no sideways flow, and no inflow at all while the thrust-vector
// lever vect_rat is below 0.01.
struct pdc_hub_flow_struct {
  float v_rgt, v_up, v_aft;
};
pdc_hub_flow_struct PDC_hub_flow(const pdc_frame_struct& fr, float vx_air, float vy_air,
                                 float vz_air, int prop_type, float vect_rat);

// The dirty-air factor of the wash at low speed: total_kts the flow through the disc including
// half the wash, side_kts the flow along the disc, ge_height_m the disc's ground-effect height
// (0 when ground effect does not apply) and span_m the blade's span. 1.5 in the hover out of
// ground effect, 0.75 on the ground, 1.25 at 20 kt, 1 from 55 kt; sideways flow above 20 kt
// cleans the wash down to 0.3 of it from 30 kt. A span not above 0 counts as out of ground
// effect.
float PDC_dirty_air(float total_kts, float side_kts, float ge_height_m, float span_m);

// Centres of the first els elements along a blade of elements element_len long with
// per-element sweep bladesweep_deg[0..els-1]: r_x radial, r_z along the chord (m), the elements
// inside whole and half of its own; and the blade's tip radius, returned.
float PDC_element_centres(const float* bladesweep_deg, float element_len, int els, float* r_x,
                          float* r_z);

// The moments a spinning propeller (not a steered rotor) puts on the airframe by its rotation,
// for body rates P, Q, R (rad/s; roll right, pitch up, yaw right), disc inertia mi_prop_rpm
// (kg m^2), disc speed tacrad_prop (rad/s), prop_dir and the disc angles v and s (degrees).
//
// Only the precession of the disc's angular momentum h = -prop_dir I w a (a the aft disc axis):
// the airframe feels h x Omega, so an untilted clockwise disc yaws right when pitched up
// (N = +I w Q) and pitches down when yawed right (M = -I w R); a rate about the disc's own axis,
// or the component of any rate along it, gives nothing. The _prop_gyro fields are the same
// moment under the names the cycle report prints.
struct pdc_gyro_struct {
  float L_prop_gyro, M_prop_gyro, N_prop_gyro;  // the precession's components, as reported (N m)
  float L, M, N;                                // everything the rotation adds (N m)
};
pdc_gyro_struct PDC_gyro_moments(float Prad, float Qrad, float Rrad, float mi_prop_rpm,
                                 float tacrad_prop, float prop_dir, float vert_disc_deg,
                                 float side_disc_deg);

// Propulsive efficiency airspeed x thrust / power, the power taken as +-0.1 W when its size is
// 0.1 W or less (+0.1 for 0); and the swirl of the wash (m/s) for the induced speed dv_inc.
float PDC_efficiency(float airspeed, float thrust, float power);
float PDC_swirl(float prop_eff, float dv_inc);

// Whether a blade tip at height tip_y (m, local frame) strikes the ground of height terrain_y
// under it: at or below it, unless the aircraft stands over water. The failure item a strike
// sets for disc en of kind prop_type: the tail rotor's, or the engine-fire item of the disc.
bool PDC_blade_strikes(float tip_y, float terrain_y, bool over_water);
int PDC_strike_item(int en, int prop_type);
