// The arithmetic of the water stage and of the scoop, wire and catapult stage, on explicit
// values; the stages themselves (FS_water_branch, FS_scoop_wire_catapult) are declared in
// flightmodel/forces/forces_stages.h and read and write the records.
//
// Axes and signs as in flightmodel/state/fm_inline.h; forces in newtons, masses in kilograms.
#pragma once

// The bodies whose floats and hulls meet the water (the wheel fairings float too).
inline constexpr int WATER_FIRST_BODY = 56;
inline constexpr int WATER_LAST_BODY = 94;

// The ring points of a body with r_dim points per ring whose lines along the body are sampled:
// the six around the bottom (r_dim / 2 - 3 .. r_dim / 2 + 2) that lie within 1 .. r_dim - 2, so
// each has both neighbours on the grid. r_dim is first limited to the grid. Returns how many;
// *first and *last are the range (last < first when none).
int WATER_rows(int r_dim, int* first, int* last);

// An angle in degrees brought into -180 .. 180 (fmod, so huge or non-finite values end).
float WATER_wrap180(float deg);

// Side force (N, positive pushing the tail left) of the water rudder: input -1..1, its largest
// deflection (deg), the drift (heading minus track, deg), the water's dynamic pressure (Pa) and
// the rudder's area (m2), limited to +-m_empty.
float WATER_rudder_force(float input, float maxdef, float drift, float q, float area,
                         float m_empty);

// Drops the anchor point at (x, z), local frame (m): a flight start puts it where the aircraft
// starts, so that a start on the water with the parking brake set holds there.
void WATER_set_anchor(double x, double z);

// Pitch and volume ratios of the splash sound at speed v (m/s).
struct water_splash_struct {
  float frq = 0.0f, vol = 0.0f;
};
water_splash_struct WATER_splash(float v);

// The anchor's pull (N, aircraft axes: side and axial) on an aircraft of mass m whose offset
// from the anchor point (m) and velocity (m/s) are given in aircraft axes: a spring of 0.1 s^-2
// with a damping of 1 s^-1, each axis limited to 2 m/s2.
struct water_anchor_struct {
  float side = 0.0f, axil = 0.0f;
};
water_anchor_struct WATER_anchor_pull(float off_x, float off_z, float vx, float vz, float m);

// One pass of the water scoop and dump: the water carried (kg), the full load (kg), whether the
// scoop may fill now (lowered, on the water, over water), whether a dump is under way, the speed
// (m/s) and the period (s).
struct water_scoop_struct {
  float carried = 0.0f;
  int dumping = 0;
  float drag = 0.0f;  // N, axial, of accelerating the scooped water
};
water_scoop_struct WATER_scoop_dump(float carried, float full, int scoop, int dumping, float v,
                                    float dt);

// The catapult's stroke time (s) for a stall speed in knots (taken as at least 1 kt).
float WATER_cat_stroke_time(float vso_kts, float ktstomsc);
// The share of the track the shuttle has run when the share `share` of the stroke time has
// passed (clamped to 0..1): it accelerates evenly, as the stroke time assumes, and so ends the
// track at 1.5 times the stall speed.
float WATER_cat_travel(float share);
// Rate (per s) of a value that moved from old to now over dt; 0 when dt is not above 0.
float WATER_rate(float now, float old, float dt);
// The shuttle's pull (N, aircraft axes) on mass m from the offset (m) of the track point from
// gear 0's contact point and its rate (m/s): a soft spring with a little damping; the vertical
// part five times stiffer and only ever downward.
struct water_cat_pull_struct {
  float side = 0.0f, nrml = 0.0f, axil = 0.0f;
};
water_cat_pull_struct WATER_cat_pull(float m, const float off[3], const float rate[3]);

// Point p (m) of the carrier's frame (ship 0) in the local frame, through the ship's heading,
// pitch and roll and its position in env.
void WATER_ship_point(const float p[3], float out[3]);
