// Water and carrier scenes for the flight harness: a seaplane's two box floats added to the
// aircraft in slot 0, a water tile, and the carrier moving under the aircraft with the deck
// flags and launch flags set as the world step and the ship pass would set them.
//
// Free of GoogleTest, so the benchmarks build the same scenes. Works on the global records
// (veh[0], flt[0], env, the settings view); the harness puts them back.
#pragma once

class flight_harness_class;

// Two flat-bottomed box floats, bodies 56 and 57, centred under the centre of gravity at
// x = +-track / 2. Ring points r_dim / 2 - 4 .. r_dim / 2 + 3 lie `spacing` apart across the flat
// bottom (x falling as r rises), the others up the sides to the deck; stations run evenly from
// -length / 2 to +length / 2. A ring of fewer than eight points lies all across the bottom.
struct water_floats_def {
  int s_dim = 11;
  int r_dim = 18;
  float length = 4.0f;     // m
  float spacing = 0.1f;    // m between ring points across the bottom
  float track = 2.0f;      // m between the floats' centre lines
  float bottom_y = -1.0f;  // m, the bottom below the centre of gravity
  float height = 0.5f;     // m, bottom to deck
};

// Gives the aircraft in slot 0 (the point-mass fixture, loaded) its floats in memory, in
// metres about the centre of gravity, with a water rudder of 0.1 m2 and 30 degrees 2 m aft, the
// anchor attachment at the bow and an overall size of 5 m. Anything else of the bodies is left
// as the loader set it (no air drag of their own).
void WATER_FIX_add_floats(const water_floats_def& def = {});

// A flat water tile (the water surface code) at height 0 around the origin.
void WATER_FIX_build_water_tile();

// The carrier (ship 0) at (x, 0, z) heading psi (deg), level and steady; the frigate far away.
void WATER_FIX_set_carrier(float x, float z, float psi);
// Whether the local point (x, z) lies over the carrier's deck.
bool WATER_FIX_over_deck(double x, double z);
// The deck's velocity (m/s, local frame): 15 m/s along the carrier's heading.
void WATER_FIX_deck_velocity(float* vx, float* vz);
// What the world step does before the flight model of a frame of period dt: the carrier moves,
// and over_carr is raised while the user's aircraft is over the deck; a launch in progress ends
// once the aircraft has left the deck.
void WATER_FIX_carrier_step(float dt);
// The catapult's start and end (the track ends on the deck) in the local frame.
void WATER_FIX_catapult_track(float start[3], float end[3]);

// A ground start on the deck at ship-frame (sx, sz) heading along the carrier plus dpsi degrees,
// moving with the deck, parking brake set.
void WATER_FIX_place_on_deck(flight_harness_class& h, float sx, float sz, float dpsi = 0.0f);
// The same with gear 0's contact point at the catapult's start, heading along the track, and the
// launch waiting (cat_waiting set) as the ship pass leaves it.
void WATER_FIX_place_on_catapult(flight_harness_class& h);
// The world step's release of a waiting launch: parking brake off, cat_inprog set, started now.
void WATER_FIX_release_catapult();
