// The running state of one engine of the user's aircraft for one pass of the force build-up:
// fuel supply, burning, density ratio and manifold pressure (engine_supply.cpp), then mixture,
// temperatures, spool, torque, fuel flow, pressures and battery drain (engine_output.cpp).
//
// Engine en is 0..7 of aircraft slot 0. Main thread.
#pragma once

// One pass for engine en; fuel leaves the tanks only when burn_fuel is set (the frame's first
// pass).
void init_engine_specs(int en, int burn_fuel);
// Boost in density-ratio units a supercharger, turbocharger or compressor adds.
float turbo_now(float ramair_boost, float max_boost_pas);
// Fuel flow of engine en (kg/s) at shaft power (W) or thrust (N) pow_thr.
float fuelburn_kgpersec(float pow_thr, int en);
// Zeroes the state the engine step keeps between calls (the intermittent-flow toggle); at
// program start and at each flight start.
void reset_engine_step_state();
