// The planet the simulation runs on, and its standard constants.
#pragma once

// Selects planet 0 (Earth) or 1 (Mars): sets env.planet, loads the planet's standard constants
// into con (gravitational parameter, radius, air viscosity, water density, sea-level temperature,
// pressure and density), both altimeter settings of nav, and derives con.planet_deg_mtrs from
// the radius. A call with the current planet puts the standard values back over edited ones. Any
// value other than 1 selects Earth: the planet indexes two-entry tables everywhere. Needs the
// unit factors of con (start-up sets them). Main thread.
void set_planet_specs(int planet);
