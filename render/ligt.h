// Lightning: when a strike happens, its jagged three-branch bolt and its flickering brightness.
// One instance, the global ligt, main thread only.
//
// The strike decision, the bolt, the flicker and the brightness seen from afar are plain
// functions over a few values and a random source (LIGT_*), so they can be checked without a
// window or a weather; the LIGT_ calls without arguments read the program's records and draw.
#pragma once

#include "core/ligt.h"


// Starts, ages and ends strikes for this render: once per dome render, from the sky colours.
void LIGT_build();
// 1 while a strike is in progress.
int LIGT_in_prog();
// Brightness of the current flash as the viewer sees it, 0..1.
float LIGT_brt_rat_view();
// Draws the bolt: a glow of four line passes, widest and faintest first.
void LIGT_plot();

// A random source: the next value 0..32767.
using ligt_rand_fn = int (*)();

// Whether this render may start a strike: the two-second pulse, a thunderstorm setting and a
// warm sea level, and no strike in progress.
bool LIGT_may_strike(int pulse, float tstm_set, float sl_T_cel, float totl_time,
                     float stop_time);
// The candidate point: distance (0.01 .. 50000 m) and bearing drawn in that order, then the
// point at that distance and bearing from the viewer.
void LIGT_candidate(ligt_rand_fn rnd, float view_x, float view_z, float* distance, float* x,
                    float* z);
// The storm test: the density of the 3 x 20 x 3 parcels from cell (i, j, k) up, summed over 18,
// exceeds 0.5. `rho(i, j, k)` answers a cell, each index held to the grid.
bool LIGT_storm(float (*rho)(int i, int j, int k), int i, int j, int k);
// The bolt: branch 0 from (x, y0, z), branch 1 from joint 133 of branch 0, branch 2 from joint
// 133 of branch 1; each steps down 200 times towards the ground height y_bot, jagged sideways.
void LIGT_bolt(ligt_rand_fn rnd, float x, float y0, float z, float y_bot,
               float out[LIGT_BRANCHES][LIGT_JOINTS][3]);
// The strike's stop time: 0.4 .. 0.8 s from now.
float LIGT_stop_time(ligt_rand_fn rnd, float totl_time);
// The thunder of a strike `distance` metres away: false when it is too far to hear, else the
// frequency and volume ratios.
bool LIGT_thunder(float distance, float* frq, float* vol);
// The strike's brightness now: 0 once the stop time is reached, else a random flicker, fading
// over the last 0.2 s.
float LIGT_flicker(ligt_rand_fn rnd, float totl_time, float stop_time);
// The brightness seen by the viewer: full at the viewer, none at or beyond the range (the sky's
// visibility plus 5 nm, at most the planet's farthest terrain visibility).
float LIGT_brt_view(float strike_alpha, float distance, float vis_sky, float nmtomtrs,
                    int planet);

// The line passes of the bolt: alpha factor and width, glow first.
struct ligt_pass_struct {
  float alpha;
  float width;
};
extern const ligt_pass_struct LIGT_passes[4];
