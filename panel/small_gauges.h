// The small gauges: angle of attack (517-519, 642), DME readouts (589-592), G meter (614, 615),
// total-energy variometer with its climb and sink tones (616, 617), digital pressure setting
// (619), stormscope (620), stall lamp (621), water quantity (623) and suction (624). Their
// filters and the stormscope's strike ring are shared by every instrument of their handler and
// live for the program's life. Main thread, inside the panel pass.
#pragma once

#include <cstdint>

// Types 517-519 and 642.
void update_AOA();
// Types 589-592.
void update_dme_dig_disp();
// Types 614-615.
void update_Gmeter();
// Types 616-617.
void update_totenergy();
// Type 619.
void update_baro_pressdig();
// Type 620.
void update_stormscope();
// Type 621.
void update_stall();
// Type 623.
void update_water_quan();
// Type 624.
void update_suction();

// ---- pure pieces ------------------------------------------------------------------------------

// The stormscope's ring of the last 30 strikes: whole-metre positions and expiry times.
inline constexpr int STORM_STRIKES = 30;
struct storm_ring_struct {
  double x[STORM_STRIKES] = {};
  double z[STORM_STRIKES] = {};
  float t_exp[STORM_STRIKES] = {};
  int next = 0;
  int o_inprog = 0;
};
// One frame of strike keeping: a strike that has just begun (in progress now, not last frame)
// takes the next entry with its position truncated to whole metres and expiry 120 s after `now`;
// a position that is not finite is not stored.
void STORM_note(storm_ring_struct* r, int in_prog, float x, float z, float now);
// Where a strike at (sx, sz) shows for an aircraft at (ax, az) heading psi degrees true: art
// pixels from the centre, 44 for 50 km, heading up. False beyond 50 km.
bool STORM_plot_pos(double sx, double sz, double ax, double az, float psi, float* px, float* py);

// The variometer's filter: the last total energy and its time, and the energy rate.
struct vario_state_struct {
  float e_o = 0.0f, t_o = 0.0f, del = 0.0f;
};
// The total-energy climb rate (feet per minute) after one frame at indicated speed v_kts and
// elevation ele_m at time t; updates the filter.
float VARIO_rate(vario_state_struct* s, float v_kts, double ele_m, float t);
// The climb and sink tone ratios (0..2) of type 616 or 617 for climb rate w; both 0 with the
// audio off, a tone below 0.01 is 0, and a rate that is not finite gives no tone.
void VARIO_tones(float w, int type, int audio_on, float* up, float* down);

// The angle-of-attack indexer's lamps for the shown angle and the stall-warning angle:
// lamps[0] fast (bottom), [1] on speed (centre), [2] slow (top).
void AOA_indexer_lamps(float alpha_use, float stall_warn_aoa, int lamps[3]);

// Lit segments of the water gauge: ten times the load over the capacity, rounded, 0..10; none
// when the capacity is not above 0.
int WATER_segments(float now, float capacity);
