// The trainer's airframe with the other engine kinds, for the engine and flight tests and the
// benchmarks: jets, a rocket aircraft, an electric motor and turboprops. Each writer changes the
// generator's trainer (file units) and writes it with its airfoils through the aircraft writer
// (tests/support/flight/flight_trainer.h), so the real loader reads it; false when a write
// failed. The wing, tails, fuselage and gear stay the trainer's.
#pragma once
#include <string>

// Low-bypass jet (kind 4) on the centre line at the nose: 2,500 lb dry, a 1,500 lb afterburner,
// 2 sq ft of face, no compressor boost, 1,000 lb of fuel in two tanks.
bool FIXTURE_write_low_bypass_jet(const std::string& rel);
// High-bypass jet (kind 5): the same installation with 3,000 lb of thrust and 4 sq ft of face,
// no afterburner.
bool FIXTURE_write_high_bypass_jet(const std::string& rel);
// Rocket aircraft: one rocket engine (kind 6) of 2,000 lb at sea level, 2,200 lb at its optimum
// of 30,000 ft and 2,400 lb in vacuum; JATO bottles of 1,000 lb below the centre of gravity with
// their line 10 degrees up; manoeuvring rockets of 100, 150 and 200 lb along x, y and z; puffers
// of 500, 800 and 400 ft lb in roll, pitch and yaw.
bool FIXTURE_write_rocket_plane(const std::string& rel);
// Electric motor (kind 3) on the trainer's propeller: 120 hp, red line 2,700 rpm, idle speed 0.
bool FIXTURE_write_electric(const std::string& rel);
// Turboprop on the trainer's propeller: a free turbine (kind 2) or a fixed-shaft engine (kind 8)
// of 300 hp, idle 1,000 rpm and red line 2,700 rpm on a direct drive; any other kind gives false.
bool FIXTURE_write_turboprop(const std::string& rel, int kind);
