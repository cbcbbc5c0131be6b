// Small inline operations of the force build-up: the turns between the local world frame and a
// frame fixed to an aircraft or element, the empty force hook, and the two steps every force
// stage takes: turning a force from path axes into aircraft axes, and adding the moments of a
// force applied away from the centre of gravity.
//
// Axes: the world frame is the scenery's local frame (x east, y up, z south); an aircraft frame
// has x right, y up, z aft. A frame's attitude is given by the sines and cosines of its heading
// (psi), pitch (the) and roll (phi), as the flight state keeps them. Forces: axial positive aft,
// side positive right, normal positive up (N). Moments: L roll, positive right wing down; M
// pitch, positive nose up; N yaw, positive nose right (N m). The clamps, interpolations and
// the existence tests live in core/util.h and aircraft/geometry/engine_kinds.h.
#pragma once

#include <cmath>

#include "core/flt_struct.h"

// World vector into the frame of that attitude: heading first, then pitch, then roll.
inline void wrl_to_any(float x, float y, float z, float* ox, float* oy, float* oz, float sin_psi,
                       float cos_psi, float sin_the, float cos_the, float sin_phi,
                       float cos_phi) {
  const float t1 = x * cos_psi + z * sin_psi;
  const float t2 = z * cos_psi - x * sin_psi;
  const float t3 = y * cos_the + t2 * sin_the;
  *ox = t1 * cos_phi - t3 * sin_phi;
  *oy = t3 * cos_phi + t1 * sin_phi;
  *oz = t2 * cos_the - y * sin_the;
}

// Frame vector into world axes, the inverse of wrl_to_any: roll first, then pitch, then heading.
inline void any_to_wrl(float x, float y, float z, float* ox, float* oy, float* oz, float sin_psi,
                       float cos_psi, float sin_the, float cos_the, float sin_phi,
                       float cos_phi) {
  const float t1 = x * cos_phi + y * sin_phi;
  const float t2 = y * cos_phi - x * sin_phi;
  const float t3 = z * cos_the + t2 * sin_the;
  *ox = t1 * cos_psi - t3 * sin_psi;
  *oy = t2 * cos_the - z * sin_the;
  *oz = t3 * cos_psi + t1 * sin_psi;
}

// The same two turns with the attitude of a flight record.
// The sines and cosines of the Euler angles that the frame rotations read, refreshed whenever the
// angles change (`degtorad` is con.degtorad).
inline void set_attitude_trig(flt_struct& f, float degtorad) {
  f.sin_the = std::sin(f.the * degtorad);
  f.cos_the = std::cos(f.the * degtorad);
  f.sin_psi = std::sin(f.psi * degtorad);
  f.cos_psi = std::cos(f.psi * degtorad);
  f.sin_phi = std::sin(f.phi * degtorad);
  f.cos_phi = std::cos(f.phi * degtorad);
}

inline void wrl_to_acf(const flt_struct& f, float x, float y, float z, float* ox, float* oy,
                       float* oz) {
  wrl_to_any(x, y, z, ox, oy, oz, f.sin_psi, f.cos_psi, f.sin_the, f.cos_the, f.sin_phi,
             f.cos_phi);
}
inline void acf_to_wrl(const flt_struct& f, float x, float y, float z, float* ox, float* oy,
                       float* oz) {
  any_to_wrl(x, y, z, ox, oy, oz, f.sin_psi, f.cos_psi, f.sin_the, f.cos_the, f.sin_phi,
             f.cos_phi);
}

// The blend a (1 - r) + b r: a at r = 0, b at r = 1, and beyond them unclamped.
inline float interp_rat(float a, float b, float r) { return a * (1.0f - r) + b * r; }

// Called on force values where a check may be wanted; checks nothing.
inline void check_force([[maybe_unused]] float f) {}

// Adds the moments of a force (side, normal, axial) acting at (x, y, z) metres from the centre
// of gravity in aircraft axes to f's L, M and N. The force sums themselves are the caller's.
inline void add_force_moments(flt_struct& f, float f_side, float f_nrml, float f_axil, float x,
                              float y, float z) {
  f.L += f_side * y - f_nrml * x;
  f.M += f_axil * y - f_nrml * z;
  f.N += f_axil * x - f_side * z;
}

// A force given in path axes (drag along the path, positive aft; side; lift normal to the path)
// turned into aircraft axes with f's angle of attack and sideslip.
inline void path_to_acf(const flt_struct& f, float drag, float side, float lift, float* f_side,
                        float* f_nrml, float* f_axil) {
  *f_side = f.sin_beta * drag + f.cos_beta * side;
  *f_nrml = f.sin_alph * drag + f.cos_alph * lift;
  *f_axil = f.cos_beta * (f.cos_alph * drag - f.sin_alph * lift) - f.sin_beta * side;
}
