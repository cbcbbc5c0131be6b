// Floats and hulls on the water, and the wave surface they ride on.
//
// A float or hull is an ordinary body of the aircraft; the water stage samples its surface grid
// point by point and hands each point to handle_float_point, which finds whether the point lies
// under the (moving) water surface and, if so, adds buoyancy, vertical damping, planing lift,
// water drag and side force to the gear sums and moments of flt[0], and throws spray. wave_h
// gives the same surface to anyone who draws the water.
//
// Axes and signs as in flightmodel/state/fm_inline.h. The water level is flt[0].terrain_y_cg; waves
// come from atm (height, length, speed, direction) and mnw.totl_time. Main thread.
#pragma once

#include "core/acf_parts_struct.h"

// ---- the pure arithmetic ----------------------------------------------------------------------
// These read nothing but their arguments and the fixed constants of con (pi, the degree
// conversions).

// The waves as the weather leaves them.
struct float_waves_struct {
  float height = 0.0f;  // m, crest to trough
  float length = 0.0f;  // m
  float speed = 0.0f;   // m/s
  int dir = 0;          // deg, any integer
  float time = 0.0f;    // s, flight time
};

// The index into the whole-degree sine and cosine tables for a direction: the non-negative
// remainder by 360, so any weather input reads inside the tables.
int FLOAT_wave_index(int dir);
// Whether the waves move the surface at all: higher than 0.1 ft (mtrstoft feet per metre), a
// length above 0, and height, length and speed all numbers.
bool FLOAT_waves_count(const float_waves_struct& w, float mtrstoft);
// Height (m) the waves add to the still water at (x, z) of the local frame; 0 when they do not
// count. sn and cs are the sine and cosine of the wave direction.
float FLOAT_wave_displacement(const float_waves_struct& w, float mtrstoft, float sn, float cs,
                              float x, float z);

// The surface patch around one sample point, in the body's frame: across the ring (dX), and
// from this station to the next (dY, dZ; dZ at least 0.01).
struct float_patch_struct {
  float dX = 0.0f, dY = 0.0f, dZ = 0.01f;
};
// The patch of station s, ring point r of a body grid; r - 1, r + 1 and s + 1 must be on it.
float_patch_struct FLOAT_patch(const float (*geo)[ACF_PART_POINTS][3], int s, int r);
// 1 when the patch is a step in the bottom (it rises more than it runs).
int FLOAT_is_step(const float_patch_struct& p);

// What the forces of one submerged point depend on.
struct float_point_in_struct {
  float depth = 0.0f;                     // m below the water surface, 0 or more
  float vx = 0.0f, vy = 0.0f, vz = 0.0f;  // m/s, the point's world velocity
  float psi = 0.0f;                       // deg, the aircraft's heading
  float sin_the = 0.0f, cos_the = 1.0f;   // the aircraft's pitch
  float_patch_struct patch;
  int stepped = 0;                        // a step was found ahead on this line
  float rho_water = 1000.0f;              // kg/m3
  float g = 9.8f;                         // m/s2
  float weight = 0.0f;                    // N: the limit of each force component
};
struct float_point_out_struct {
  float side_wrl = 0.0f;  // N along world x
  float nrml = 0.0f;      // N up
  float axil_wrl = 0.0f;  // N along world z
  float buoyancy = 0.0f, damping = 0.0f, planing = 0.0f;  // N, the parts of nrml
  float along = 0.0f, across = 0.0f;  // N, drag along the path and side force across it
  float dY_glo = 0.0f, dZ_glo = 0.01f;  // m, the patch turned by the pitch
  float speed = 0.0f;                   // m/s
};
// Buoyancy, damping, planing, drag and side force of one submerged point.
float_point_out_struct FLOAT_point_forces(const float_point_in_struct& in);
// Size (m) of the spray puff a point throws at this speed.
float FLOAT_spray_size(const float_point_out_struct& out, float dX);

// ---- the entries on the records ---------------------------------------------------------------

// y plus the wave height at (x, z) of the local frame; y when the waves do not count.
float wave_h(float x, float y, float z);

// Point (x_acf, y_acf, z_acf) in aircraft axes, between stations s and s + 1 at ring point r of
// body en of veh[0]. *stepped is cleared by the caller before each line of points along the body
// and is set here once a step is found. 1 when the point is in the water (forces added), else 0.
// A point whose neighbours would lie outside the grid counts as out of the water.
int handle_float_point(int en, int s, int r, float x_acf, float y_acf, float z_acf, int* stepped);
