// Aircraft without engines for the aerodynamics tests and benchmarks, made in code in file units,
// written through the aircraft writer with their airfoils and read back by the real loader.
//
// Each writer makes the installation folders under the current paths (APP_set_paths), writes
// the airfoils the aircraft names into the airfoil folder and the aircraft to `rel` (':' or '/'
// separators, under the installation); false when a write failed. They use the last aircraft
// slot as their work slot and leave it cleared.
#pragma once
#include <string>

struct datagen_foil_struct;

// The straight airfoil A1: slope 0.1 per degree through 0, straight within +-10 degrees,
// constant section drag 0.006, no moment, thickness 0.12, divergence at Mach 0.8.
const datagen_foil_struct& FIXTURE_foil_a1();
// Writes a foil's table under the airfoil folder as `file`; false when it did not write.
bool FIXTURE_write_foil(const datagen_foil_struct& foil, const std::string& file);

inline constexpr const char* FIXTURE_A1_FOIL = "A1 straight.afl";

// Wing W: one rectangular panel pair of 1.5 m chord and 5.625 m semi-span (aspect ratio 7.5),
// six elements, no twist, dihedral or sweep, A1 under all four airfoil names; nothing else.
bool FIXTURE_write_wing_w(const std::string& rel);

// Sailplane S: a 15 m tapered wing with 3 degrees of dihedral and ailerons outboard, a tailplane
// with a full-span elevator, a fin with a rudder and a slender fuselage; about 350 kg, no
// engines, gear or tanks; radii of gyration set by hand (pitch 1.5 m, roll 2.4 m, yaw 3.0 m).
bool FIXTURE_write_sailplane(const std::string& rel);

// Cart C: no wings or engines; 300 kg on four single wheels (type 2) of 0.2 m radius at the
// corners of a 2 m by 3 m rectangle, none steering, so every wheel brakes; braking friction 0.5,
// rolling friction 0.02; a small box-like body; springs and the resting attitude from the
// contact rule, settled.
bool FIXTURE_write_cart(const std::string& rel);
