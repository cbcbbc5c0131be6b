// The pilot room: control inputs, autopilot, instruments, radios with magnetic variation and
// Morse idents, and the limits and crash.
//
// The user's aircraft's flight control computer: autopilot modes and captures, the flight
// director, the autothrottle and the servo channels; artificial stability, trims and the final
// control commands; touchdown and braking automation; engine and propeller automation. Also the
// power-lever mapping and the tests the panel and the world step share with it.
//
// Aircraft slot p as in core/flt_struct.h; modes and targets live in the avionics record nav.
// The values the computer keeps between frames live for the program, in one record. Main thread.
#pragma once

inline constexpr int AP_ENGINES = 8;  // throttles the computer remembers, one per engine

// What the flight control computer keeps from one frame to the next.
struct autopilot_statics_struct {
  // Modes of the last frame, to see a mode change (9: off).
  int old_mode_thro = 9, old_mode_hdng = 9, old_mode_alt_ = 9;
  // Last frame's values, for rates.
  float hdef_old = 0.0f, vdef_old = 0.0f, the_old = 0.0f, kts_old = 0.0f;
  float alp_old = 0.0f, Glo_old = 0.0f;
  // Integrators of the course, bank, flight-director pitch and servo pitch.
  float hdng_tune = 0.0f, roll_tune = 0.0f, FDIR_tune = 0.0f, OTTO_tune = 0.0f;
  // Touchdown and idle detection: as if on the ground at idle, so a start there sets nothing.
  int old_onground_any = 1, old_onground_all = 1;
  float old_atidle = 1.0f;
  // Each engine's requested throttle while its throttle was not stuck.
  float thro_old[AP_ENGINES] = {};
};

// Once per frame, before the moving parts, on slot p.
void update_autopilot(int p);
// Single-lever power: lever 0..1 in; throttle ratio and propeller-speed ratio 0..1 out.
void auto_set_thro_prop(float in_rat, float* thro_rat, float* prop_rat);
// Non-zero while the autopilot is engaged.
int otto_running();
// Indicated airspeed (kt) of the given Mach number in the local air; 0 in air of no density.
float kias_with_mach(float mach);

// Back to the values of program start; at each flight start.
void AP_reset_statics();
