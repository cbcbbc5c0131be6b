// One force and moment pass of the user's aircraft (slot 0): every force and moment built up
// stage by stage, turned into accelerations and integrated into the body rates and the velocity
// over mnw.prd_FM, which the half steps have already halved.
//
// Axes, signs and units are those of flightmodel/state/fm_inline.h. The pass reads and writes veh[0] and
// flt[0] (and reads flt[1], the launch car or tow plane); the cycle report goes to the cycle log
// while mnw.cyc_out is set, except for the stability report, which is written whenever a
// stability test asks for it. Main thread only; not reentrant.
#pragma once

#include "core/acf_parts_struct.h"
#include "core/acf_struct.h"
#include "core/flt_struct.h"

// What the pass and its stages carry from one pass to the next for the one fully simulated
// aircraft. Zero at program start, but for the tyres' anti-chatter gains, which start at 2;
// loading an aircraft does not reset it.
struct fm_pass_state_struct {
  float o_A, o_B, o_P, o_Q, o_R;  // alpha, beta (deg), Prad, Qrad, Rrad of the previous pass
  float ramp_up;                  // 0..1: winch ramp
  float prev_len;                 // m: slung-load line length of the previous pass
  int down[FLT_GEAR_COUNT];       // gear in contact
  float braking_red;              // auto-brake reduction
  float wheel_rotation[FLT_GEAR_COUNT];  // deg: blown-tyre phase
  float time_last_play;           // s: last water-splash sound
  float anchor_x, anchor_z;       // m: anchor point
  float dx_acf_old, dy_acf_old, dz_acf_old, t_acf_old;  // catapult offsets and time
  float btime1, btime2, btime3;   // phases of the tow-wake buffeting (roll, pitch, yaw)
  float running_Rdot;             // deg/s2: filtered yaw acceleration of the ground yaw hold
  // Each tyre's slide speeds of the previous contact (m/s, side and rolling direction) and the
  // anti-chatter gains that grow while a slide keeps its sign and shrink while it flips.
  float o_slide_x_vel_tir[FLT_GEAR_COUNT] = {};
  float o_slide_z_vel_tir[FLT_GEAR_COUNT] = {};
  float gain_x[FLT_GEAR_COUNT] = {2.0f, 2.0f, 2.0f, 2.0f, 2.0f, 2.0f, 2.0f, 2.0f, 2.0f, 2.0f};
  float gain_z[FLT_GEAR_COUNT] = {2.0f, 2.0f, 2.0f, 2.0f, 2.0f, 2.0f, 2.0f, 2.0f, 2.0f, 2.0f};
  // Lift each surface feeds into the downwash of the surfaces behind it: summed by the element
  // stage, spread by the downwash stage of the same pass.
  float downwash_from[ACF_PARTS];
  // Wing panels (8 and up) whose element stores are known to hold zeros: a panel that is not
  // there is cleared once and then left alone until it is there again, since only the element
  // stage writes a panel's store, and only a present panel's.
  bool store_zero[ACF_WINGS];
};
extern fm_pass_state_struct fm_pass;

// Everything the pass carries back to zero.
void FM_clear_pass_state();

// One pass; iter is 0 on the first pass of a frame and 1 on the second (engines burn fuel on the
// first only).
void set_vel_flight(int iter);

// Mass and inertia (stores, fuel, separated engines), load factors, gravity towards the planet's
// centre, buoyancy and weight-shift moments, angular accelerations with artificial stability and
// limits, the launch car, the tow wake, the ground yaw hold, integration of rates and velocity,
// crash and chute damping, then the totals report. f and v are the aircraft's records and lead
// the launch car's or tow plane's flight state. Point masses are added through inc_mass_mi, which
// works on slot 0: f and v must be flt[0] and veh[0].
void FM_mass_and_integrate(flt_struct& f, const veh_struct& v, const flt_struct& lead);

// The lowest mass (kg) and inertia (kg m2) the accelerations divide by.
inline constexpr float FM_MIN_MASS = 0.1f;
inline constexpr float FM_MIN_INERTIA = 0.01f;
