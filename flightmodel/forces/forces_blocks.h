// Small operations of the force build-up of the user's aircraft (slot 0): the height of a
// surface above the ground for ground effect, the forces on a bluff body, a towing or winch
// line's geometry and pull, a point mass added to mass and inertia, the airflow the rotation
// adds at a point, the running force reports, and whether the nose wheel castors.
//
// Aircraft axes: x right, y up, z aft, metres from the reference point; forces in newtons
// (axial positive aft, side positive right, normal positive up), moments in newton-metres.
// Reads and writes veh[0] and flt[0] (nw_castoring takes its slot); the report lines go to the
// cycle report while it is on. Main thread.
#pragma once
#include <string>

// Height (m) of surface en's ground-effect reference point above the terrain under the reference
// point, or 0 when ground effect does not apply: wings, tails and fins (8..55) under 45 degrees
// of dihedral, and propeller or rotor discs (0..7) tilted up more than 45 degrees and less than
// 45 degrees sideways. Any other surface number gives 0.
float ret_ge_hgt_mtrs(int en);

// Lift, side and drag forces (N) of a bluff body: front, side and top areas (m2), zero-lift drag
// coefficient, speed (m/s), and the flow angles (radians) in the body's vertical and horizontal
// planes and against its axis.
void get_body_coeffs(float s_frn, float s_sid, float s_top, float cd_0, float v_msc,
                     float alph_rad, float* sublift, float beta_rad, float* subside,
                     float angl_rad, float* subdrag);

// A line from world point 1 to world point 2: the world differences (2 minus 1), the length (m)
// and the angle (degrees) of the line above the aircraft's forward axis in its vertical plane.
void line_getlenang(double x1, double x2, double y1, double y2, double z1, double z2, float* dx,
                    float* dy, float* dz, float* len, float* ang);

// The pull of a line with tension ten (N) along the world direction (dx, dy, dz) of length len,
// attached at (x, y, z): the force in aircraft axes (right, up, aft), also added to the
// propulsive sums and the moments. A line of 1 m or less counts as 1 m long.
void line_getforces(float ten, float len, float x, float y, float z, float dx, float dy, float dz,
                    float* fxt, float* fyt, float* fzt);

// Adds mass m (kg) at (x, y, z) to the mass, the inertias and the moments of its weight under
// the current load factors; `comment` names it in the report.
void inc_mass_mi(float x, float y, float z, float m, const std::string& comment);

// Adds to (vx, vy, vz) (m/s, aircraft axes) the airflow that the rotation induces at (x, y, z).
void inc_v(float* vx, float* vy, float* vz, float x, float y, float z);

// Reports of the running totals of one force family with the moments, headed by from_str.
void aero_forcerep(const std::string& from_str);
void prop_forcerep(const std::string& from_str);
void gear_forcerep(const std::string& from_str);

// 1 when the nose wheel of aircraft p castors freely: it has no steering range or steering is
// switched off in the settings. A slot outside 0..ACF_SLOTS-1 castors.
int nw_castoring(int p);
