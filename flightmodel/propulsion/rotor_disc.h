// The flapping disc of a rotor (prop_type 3 and 7), run inside the blade-element evaluation of
// the disc: the pilot's cyclic and the pedal's differential cyclic become commands, the blades'
// cyclic pitch follows the difference between command and present disc tilt (cross-coupled by
// the delta-3 hinge), the disc tilt follows the hub moments and the aircraft's rotation, the hub
// moment reaches the airframe only at the mast stops or when the disc is tilted rigidly, the
// blades' centrifugal force acts through the flapping-hinge offset, and the blades cone up
// under lift against their centrifugal force. Aircraft slot 0's records; main thread.
//
// Angles are degrees except the rates (rad/s) and the cone angle (radians).
#pragma once

struct veh_struct;
struct veh_engn_struct;
struct flt_struct;
struct flt_engn_struct;

// Which rotor stages a disc runs, worked out afresh on every evaluation.
struct rdc_flags_struct {
  bool rotor = false;         // prop_type 3 or 7
  bool apply_cyclic = false;  // a rotor with cyclic per stick
  bool apply_tilt = false;    // a rotor tilted rigidly by the stick
  bool steered = false;       // either of the two
};
rdc_flags_struct RDC_flags(const veh_struct& v, const veh_engn_struct& ve);

// Cyclic authority of a tilting disc: 1 without vectoring; with it, sign(sin a) sqrt|sin a| of
// the disc's vector angle a, so the commands fade as the disc leaves the horizontal.
float RDC_vector_fade(int vect_EQ, float vert_disc_vector_deg);

// The commands of disc en from the stick, pedals and rotor trim of f, and the blade cyclic
// angles from the commands' errors against the present disc tilt through delta-3.
void RDC_commands(const veh_struct& v, const flt_struct& f, int en, flt_engn_struct& fe);

// Element location in disc axes (x' right, y' up) at radius r for position p (0..3, the 12, 3,
// 6 and 9 o'clock blades seen from behind). A steered rotor's lie a quarter turn further on in
// the direction of rotation (prop_dir > 0 clockwise), where its flapping shows.
void RDC_location(bool steered, float prop_dir, int p, float r, float* xd, float* yd);

// Cyclic blade pitch at position p (degrees) of a disc whose cyclic is applied.
float RDC_cyclic_pitch(const flt_engn_struct& fe, float prop_dir, int p);

// Settling with power: the settle ratio (0..1) of a rotor descending at `descent` (m/s) into
// wash_below (m/s, 0.6 of its induced speed); 1 from 1.1 to 1.9 times the wash, fading to 0 at
// 0.9 and 2.1, 0 when either is not positive.
float RDC_settle_ratio(float descent, float wash_below);
// The random ratio of the wash at position p at simulated time t (s): the project table,
// indexed by p plus twice the time rounded, wrapped into the table whatever the time's sign or
// size. A time that is not finite gives 0 (no randomness).
float RDC_settle_random(int p, double t);

// Rockets at the blade tips push each quarter of the blades, tilted by the blade pitch, with a
// quarter of rocket_thrust (N, all blades): the axial force a and the in-plane drag d.
void RDC_tip_rockets(float rocket_thrust, float pitch_deg, float* a, float* d);

// The blade's tip radius (returned) and the radius of its inner half r_mid (m).
float RDC_blade_radii(const float* bladesweep_deg, float element_len, int els, float* r_mid);

// What stage B needs beyond the records: the disc's aft axis in aircraft axes, v =
// vert_disc_cyclic, the blade's tip radius and the pass period.
struct rdc_hub_inputs_struct {
  float ax = 0, ay = 0, az = 1;
  float vert_disc_deg = 0;
  float r_tip = 0;
  float dt = 0;
};
// Stage B: the rate terms, the gyroscopic reaction, the tilt spring, the disc's precession (with
// cyclic) or its rigid tilt, the tilt integrated, the hub moments (M_hub, N_hub in disc axes,
// changed here) passed to f's L, M, N at the stops or under rigid tilt, and the centrifugal
// moment through the hinge offset. Writes the report lines when reporting is on.
void RDC_hub_moments(const veh_struct& v, flt_struct& f, int en, const rdc_flags_struct& flags,
                     const rdc_hub_inputs_struct& in, float* M_hub, float* N_hub);

// Stage C: the coning target (radians, within +-8 degrees) of blades of mass prop_mass (kg)
// lifting `thrust` (N) at speed tacrad (rad/s) with mid-blade radius r_mid (m).
float RDC_cone_target(float thrust, float prop_mass, float tacrad, float r_mid);
// The cone angle relaxed toward its target over the period dt.
float RDC_coning(float cone_rad, float target, float dt);
