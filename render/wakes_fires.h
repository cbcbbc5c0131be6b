// Two small effects of the 3-D scene: the V-shaped foam wake behind a moving vessel (the two
// ships and the user's aircraft while it runs on water), and a line of up to ten animated flames
// for a forest fire, sending smoke up. Their state lives in scn (core/scn_struct.h).
//
// Laying, drift, fading and the fire line are plain functions over scn and their inputs; the
// drawing calls only emit quads. Wakes are laid and aged only in the first world pass of a frame
// (the fire smoke starts there too); later passes draw the same state. Main thread.
#pragma once

#include "core/scn_struct.h"

// Wake kinds with a wake: the carrier, the frigate and the user's aircraft.
enum { WAKE_CARRIER = 0, WAKE_FRIGATE = 1, WAKE_AIRCRAFT = 4 };

// Wake texture, fire animation strip (twelve frames one above the other).
const int WAKE_TEX = 317;
const int FIRE_TEX = 313;

// A wake kind's dimensions, metres: the distance between entries and the half-widths of the two
// edge ribbons and of the centre ribbon.
struct wake_dims_struct {
  float seglen;
  float side_w;
  float cntr_w;
};
// The dimensions of kind s; false for a kind without a wake (nothing is drawn or changed).
bool WAKE_dims(int s, wake_dims_struct* d);

// How long an entry takes to fade at speed v (m/s, at least 1).
float WAKE_duration(const wake_dims_struct& d, float v);

// One call's laying for kind s of a vessel at (x, z) with speed v and heading psi (degrees): a
// jump of more than ten segment lengths clears the wake; when `may_lay` and the vessel moved
// more than a segment, a new entry is laid; when not `may_lay`, the newest entry is cut off.
void WAKE_lay(scn_struct& sc, int s, const wake_dims_struct& d, float x, float z, float v,
              float psi, bool may_lay);

// Drifts the edge points of kind s's entries and ages them all by dt seconds.
void WAKE_age(scn_struct& sc, int s, float dt);

// One ribbon quad of a wake: corners in the order drawn (x, z), texture coordinates, opacity.
struct wake_quad_struct {
  float xz[4][2];
  float st[4][2];
  float alpha;
};
// Room for every quad a wake can have: three ribbons of the ring's entries.
const int WAKE_MAX_QUADS = SCN_WAKE_POINTS * SCN_WAKE_ENTRIES;
// The quads of kind s's joined entries (the newest never, as it has nothing to join yet), for
// fade time `duration`; returns their number.
int WAKE_quads(const scn_struct& sc, int s, float duration, wake_quad_struct* out);

// The fire line: where fires 1..9 stand from fire 0 along (d_len) and across (d_off) the line,
// metres, and each fire's first animation frame (0..11). Fire 9 stands on fire 0's spot.
struct fire_line_struct {
  float d_len[SCN_FIRES];
  float d_off[SCN_FIRES];
  int d_tex[SCN_FIRES];
};
// Draws a fire line from `rand` (0..32767).
void FIRE_line_make(fire_line_struct& line, int (*rand)());
// The line plot_fires uses, drawn from PLAT_rand on first use and kept for the run.
const fire_line_struct& FIRE_line();
// Places fires 1..9 (x and z) from fire 0 along the line across the lowest wind layer's
// direction (magnetic degrees).
void FIRE_place(const fire_line_struct& line, float wind_dir_mag0, float firexyz[SCN_FIRES][3]);
// The animation frame all fires share at simulated time t: ten frames a second, 0..11.
int FIRE_phase(float totl_time);

// The wake of kind s for a vessel at (x, y, z) (y the water's height), speed v m/s (below 1 used
// as 1) and heading psi degrees.
void plot_wake(int s, float x, float y, float z, float v, float psi);

// The burning fires of the fire table and their smoke.
void plot_fires();
