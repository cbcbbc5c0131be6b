// Thrust of the jet engines (kinds 4 and 5) and of the rockets (kinds 6 and 7) of the user's
// aircraft.
//
// A jet turns its fan speed into thrust, gives up shares of it to the lift fans, the blown flaps
// and a rotor's pre-rotator, adds its afterburner, reverses, updates its wash speed and pressure
// ratio, and applies its thrust vector to the force sums and moments. A rocket's thrust follows
// the local air density between its sea-level, optimum-altitude and vacuum ratings.
//
// The JR_* functions work on explicit records; the named entries (do_a_jet, get_rocket_thrust)
// pass aircraft slot 0, the pass's time and the local air. Main thread.
#pragma once

#include "core/acf_struct.h"
#include "core/flt_struct.h"

// Failure item of engine en's compressor stall: this + en.
inline constexpr int JR_FAIL_COMPRESSOR_STALL = 470;

// What the jets keep between passes, shared by every jet: the time the compressor-stall ratio
// next changes and the ratio held until then. Zero at program start; reset_jet_rocket_state
// zeroes it at each flight start.
struct jet_rocket_state_struct {
  float tog_time = 0.0f;  // s of simulated time
  float flow_rat = 0.0f;  // share of the thrust a stalled compressor gives
};
extern jet_rocket_state_struct jet_rocket_state;

// The pass as a jet sees it.
struct jet_pass_struct {
  float prd = 0.0f;        // s: period of this pass
  float totl_time = 0.0f;  // s: simulated time
  float lcl_r_met = 0.0f;  // kg/m3: local air density
  float lcl_P_pas = 0.0f;  // Pa: local pressure
  int pre_rotating = 0;    // the rotor's pre-rotator takes its share of the thrust
};

// The thrust terms of one pass of a jet, for the report.
struct jet_thrust_terms_struct {
  float full = 0.0f;   // N: dry thrust at full spool in this air
  float idle = 0.0f;   // N: ram drag of a windmilling engine (not above 0)
  float burn = 0.0f;   // N: afterburner thrust
  float total = 0.0f;  // N: dry thrust at the spool, before the diverted shares
  float fx = 0.0f, fy = 0.0f, fz = 0.0f;  // N: the applied thrust vector (side, normal, axial)
};

// One pass of jet engine en of (v, f): writes the engine's thrust, power, EPR and wash speed and
// surface en's thrust vector, adds into f's lift-fan and pre-rotation power sums, its propulsive
// force sums and its moments. An engine outside the records is left alone.
jet_thrust_terms_struct JR_jet(int en, const veh_struct& v, flt_struct& f,
                               const jet_pass_struct& pass, jet_rocket_state_struct& state);
// Thrust (N) of rocket engine en of (v, f) in air of density rho (kg/m3), at its throttle and
// only while it burns; 0 for an engine outside the records.
float JR_rocket_thrust(int en, const veh_struct& v, const flt_struct& f, float rho);

// JR_jet for aircraft slot 0 at this pass, with the cycle report while it is on.
void do_a_jet(int en);
// JR_rocket_thrust for aircraft slot 0 at the local air.
float get_rocket_thrust(int en);
// Zeroes the state the jets keep between passes; at program start and at each flight start.
void reset_jet_rocket_state();
