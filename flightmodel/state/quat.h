// Attitude quaternions: from and to Euler angles, products, and turning vectors and positions.
//
// A quaternion is (q0, q1, q2, q3), q0 the scalar part, acting on north-east-down axes. Euler
// angles are heading psi, pitch the and roll phi in degrees, applied heading first, then pitch,
// then roll; the attitude they describe turns aircraft axes (x right, y up, z aft) into the local
// frame (x east, y up, z south). Reads con.degtorad and con.planet_rad; main thread, or any
// thread while nothing changes `con` (the region shift turns positions on a worker).
#pragma once

// q of the Euler angles in degrees.
void init_quaternion(float psi, float the, float phi, float q[4]);

// out = a b (Hamilton product); out may be a or b.
void mul_quat(const float a[4], const float b[4], float out[4]);

// Normalises q in place and gives its Euler angles: psi 0..360, the -90..90, phi -180..180. A
// quaternion of zero or non-finite length becomes (1, 0, 0, 0) with all angles 0.
void quat_to_euler(float q[4], float* psi, float* the, float* phi);

// Turns the local-frame vector (x, y, z) by the unit quaternion q.
void rot_quat(const float q[4], float x, float y, float z, float* xo, float* yo, float* zo);

// Turns a local-frame position about the planet's centre (con.planet_rad below the origin) by q.
// Worked in double precision on a normalised copy of q: far from the centre a single-precision
// turn would move the point by decimetres.
void rot_quat_position(const float q[4], double* x, double* y, double* z);
// The same with a quaternion kept in double precision (the region shift's): a float copy of it
// is off by up to 6e-8 per component, which turns a point at the planet's radius by decimetres.
void rot_quat_position(const double q[4], double* x, double* y, double* z);

// The turn q from the local axes at a point to those at the centre of the loaded region (env's
// south-west corner plus the planet's region offsets), for dlat and dlon the centre's latitude
// and longitude minus the point's, in degrees. Its conjugate times an attitude at the centre
// gives that attitude at the point; at the centre q is (1, 0, 0, 0).
void axis_shift_to_quat(float dlat, float dlon, float q[4]);
