// Smoke puffs: short-lived camera-facing quads for smoke, dust, spray, exhaust and fire-fighting
// drops, which drift, slow, grow, fade and may bounce. One instance, the global puff. The flight
// model reaches it through its hooks spawn_puff and shift_puffs (flightmodel/state/fm_hooks.h),
// which the simulator binds; the cloud drawing calls plot_puffs once per world pass.
//
// A puff ages, moves and spins only in the first world pass of a frame, by the frame period
// mnw.prd_FM; later passes of the same frame draw the same state, so the puffs keep pace with the
// flight model however many passes a frame has. Main thread, except shift_puffs, which the region
// shift's worker calls while the main thread draws nothing.
#pragma once

#include "core/puff.h"

// Behaviour codes of s_color with a meaning of their own; any other code is plain smoke that
// bounces.
enum {
  PUFF_DROP = 14,          // fire-fighting drop: little spread, falls, puts out fires near it
  PUFF_RISE_A = 16,        // rising smoke, never bounces
  PUFF_RISE_B = 17,
  PUFF_HIDDEN_A = 18,      // unseen until it touches the ground, then PUFF_FADE_A
  PUFF_FADE_A = 22,        // fades faster
  PUFF_HIDDEN_B = 23,      // unseen until it touches the ground, then PUFF_FADE_B
  PUFF_STRONG_DRAG_LO = 24,  // 24..26 slow down faster
  PUFF_STRONG_DRAG_HI = 26,
  PUFF_FADE_B = 27
};

// Most puffs alive at once: peers and plug-ins may spawn without pause, and every frame scans
// the whole list. A spawn beyond it is dropped (and reported once per run).
const int PUFF_MAX_LIVE = 20000;

// Texture of every puff.
const int PUFF_TEX = 300;

// What one puff's step needs besides the puff itself.
struct puff_step_ctx_struct {
  float dt = 0.0f;                       // frame period, s
  float wind[3] = {0.0f, 0.0f, 0.0f};    // the air the puffs drift with (PUFF_wind), m/s
  int (*rand)() = nullptr;               // 0..32767
  int* fire_on = nullptr;                // `fires` burning flags and positions; a drop puts
  const float (*firexyz)[3] = nullptr;   // out those within 100 m
  int fires = 0;
};

// Results of PUFF_step.
enum { PUFF_DEAD = 0, PUFF_UNSEEN = 1, PUFF_SHOWN = 2 };

// Ages, moves, grows and bounces one live puff by ctx.dt and applies its behaviour code; gives
// the metres it moved by its own speed this frame in *v_frame (its spin follows them). Returns
// PUFF_DEAD when it faded out (in_play is then 0), PUFF_UNSEEN for a code still waiting for the
// ground, PUFF_SHOWN else.
int PUFF_step(vec_puf_struct& p, const puff_step_ctx_struct& ctx, float* v_frame);

// The air the puffs drift with: the wind (wx, wy, wz), or, when its horizontal speed is below
// 2 m/s, 2 m/s blowing away from the lowest wind layer's direction (magnetic degrees, less the
// magnetic variation) with the wind's own vertical part.
void PUFF_wind(float wx, float wy, float wz, float wind_dir_mag0, float mag_var, float out[3]);

// Adds one puff at world position (x, y, z) moving at (vx, vy, vz) m/s, of half-width `size`
// metres, colour and behaviour code `colour` and opacity `alpha`, each spread a little at
// random. A spawn with a non-finite argument is dropped; a negative size or opacity counts as
// 0 (the puff dies when first drawn).
void PUFF_spawn_puff(float x, float y, float z, float vx, float vy, float vz, float size,
                     int colour, float alpha);

// Moves every live puff with the local frame when the region shifts: q_shift (scalar first)
// turns it about the planet's centre; its ground height follows its change of height.
void PUFF_shift_puffs(const float q_shift[4]);

// Ages, moves and draws every live puff, last slot first.
void PUFF_plot_puffs();

