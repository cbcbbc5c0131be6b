// Rotorcraft and disc fixtures made in code in file units, written through the aircraft writer
// with their airfoils and read back by the real loader (as the glider fixtures are). Each writer
// makes the installation folders under the current paths, writes the straight airfoil A1 and the
// aircraft to `rel` (':' or '/' separators, under the installation); false when a write failed.
// They use the last aircraft slot as their work slot and leave it cleared.
#pragma once
#include <string>

// The helicopter: 1,000 kg with 50 kg of fuel in a tank at the centre of gravity; one free
// turbine (kind 2, 400 hp, red line 6,000 rpm) driving a linked shaft; a two-blade main rotor
// (prop_type 3, thrust point 0) of 5 m radius and 0.25 m chord, 1.5 m above the centre of
// gravity, disc axis up (vertical angle 90 degrees), turning clockwise seen from below at
// 40 rad/s at the red line (gear 15.7), collective 0 to 16 degrees, cyclic 10 degrees per full
// stick, delta-3 0, a flapping-hinge offset of 0.3 m; a two-blade tail rotor (prop_type 5,
// thrust point 1) of 0.8 m radius 6 m aft, pushing right at 5.2 times the main rotor's speed.
bool FIXTURE_write_helicopter(const std::string& rel);
// Main rotor design speed (rad/s) and mass (kg) of the helicopter.
inline constexpr float FIXTURE_HELI_ROTOR_RAD_S = 40.0f;
inline constexpr float FIXTURE_HELI_MASS_KG = 1000.0f;

// The tip-rocket rotor: the helicopter's airframe, fuel and main rotor (prop_type 7) turned by
// rockets at its blade tips (engine kind 7, 50 lb a blade), no tail rotor, no shaft.
bool FIXTURE_write_tip_rocket_rotor(const std::string& rel);

// The lift-fan jet: one low-bypass jet (kind 4, 3,000 lb, no red line) and two lift fans
// (prop_type 6) at thrust points 1 and 2, beyond the engines, 0.6 m radius, axis up, diverting
// 0.3 of the jet's thrust each.
bool FIXTURE_write_lift_fan_jet(const std::string& rel);

// Eight discs of ten elements each: eight rotors with cyclic on one linked shaft, one engine
// each, for the benchmark.
bool FIXTURE_write_eight_discs(const std::string& rel);
