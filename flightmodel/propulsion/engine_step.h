// The running state of one engine of the user's aircraft for one pass of the force build-up:
// fuel supply, burning, density ratio and manifold pressure (engine_supply.cpp), then mixture,
// temperatures, spool, torque, fuel flow, pressures and battery drain (engine_output.cpp).
//
// The step works on explicit records: the engine index, the aircraft's definition and flight
// state, the time of the pass, the local air and the settings view. The named entries
// (init_engine_specs, fuelburn_kgpersec) pass the globals of aircraft slot 0. Every engine kind
// is modelled: pistons, turboprops (free and fixed shaft), electric motors, jets and rockets.
// Engine en is 0..7; an engine outside the records is left alone. Main thread.
#pragma once

#include "core/acf_struct.h"
#include "core/con_struct.h"
#include "core/flt_struct.h"
#include "flightmodel/state/fm_settings.h"

// Failure items the step reads, each + engine index.
inline constexpr int ENG_FAIL_ENGINE = 374;
inline constexpr int ENG_FAIL_FIRE = 382;
inline constexpr int ENG_FAIL_SEIZED = 398;
inline constexpr int ENG_FAIL_OIL_PUMP = 422;
inline constexpr int ENG_FAIL_RUNAWAY_ITT = 462;
inline constexpr int ENG_FAIL_FUEL_PUMP = 430;
inline constexpr int ENG_FAIL_FUEL_FLOW = 478;  // intermittent fuel flow

// What the step keeps between calls, shared by all engines: the next toggle time of an
// intermittent fuel-flow failure and whether the flow is gone until then. Zero at program start;
// reset_engine_step_state zeroes it at each flight start.
struct engine_step_state_struct {
  float tog_time = 0.0f;  // s of simulated time
  int flow_gone = 0;
};
extern engine_step_state_struct engine_step_state;

// The pass as the step sees it, and what it reads beside the aircraft's records.
struct engine_pass_struct {
  float prd = 0.0f;        // s: period of this pass (the half step's)
  float totl_time = 0.0f;  // s: simulated time
  int puff1 = 0;           // the frame carries the once-a-second tick
  int burn_fuel = 0;       // the frame's first pass: fuel leaves the tanks
  int getting_FF = 0;      // the fuel flow arrives from outside and is left alone
  const con_struct* air = nullptr;               // local air and conversion factors
  const fm_settings_struct* settings = nullptr;  // simulator settings
};

// Stages 1 to 12 for engine en of the aircraft (v, f). v is written only by the fuel draw from
// an external tank.
void ENG_step(int en, veh_struct& v, flt_struct& f, const engine_pass_struct& pass,
              engine_step_state_struct& state);
// Stages 1 to 5: fuel source and draw, burning, fuel introduction, density ratio and manifold
// pressure. Returns 1 when the engine has fuel supply.
int ENG_supply(int en, veh_struct& v, flt_struct& f, const engine_pass_struct& pass,
               engine_step_state_struct& state);
// Stages 6 to 12, given the supply found by ENG_supply.
void ENG_output(int en, const veh_struct& v, flt_struct& f, const engine_pass_struct& pass,
                int supply);
// Fuel flow (kg/s) of engine en at shaft power (W) or thrust (N) pow_thr.
float ENG_fuelburn(int en, float pow_thr, const veh_struct& v, const flt_struct& f,
                   const fm_settings_struct& settings);
// Boost in density-ratio units that a supercharger, turbocharger or compressor adds at density
// ratio lcl_sig: what restores sea-level density, within ramair_boost and ramair_boost plus the
// maximum boost (Pa), fading out below a density ratio of 0.1.
float ENG_turbo(float lcl_sig, float ramair_boost, float max_boost_pas);

// One pass for engine en of aircraft slot 0; fuel leaves the tanks only when burn_fuel is set
// (the frame's first pass).
void init_engine_specs(int en, int burn_fuel);
// Zeroes the state the engine step keeps between calls (the intermittent-flow toggle); at
// program start and at each flight start.
void reset_engine_step_state();
