// The world's vessels in time: the carrier and the frigate sail across open water, turning to
// starboard away from land and from the loaded region's edge, and pitch and roll with the sea;
// their six navigation aids follow them; and the vessels are drawn in each world pass.
//
// The work is split by how often it may run. ships_per_frame() is world upkeep done once per
// frame by the simulator's frame driver, after the flight model's frame and before the picture:
// motion, the ship navaids, the deck tests with the wire and catapult (render/deck_contact.h)
// and the end of a catapult launch. Running it once per frame, whatever is drawn, keeps the
// ships' speed independent of the number of world passes and keeps a deck under a parked
// aircraft while the camera looks elsewhere or a window is open. manage_ships() runs in every
// terrain pass and only draws.
//
// Vessel state lives in env.boat_* (core/atmosphere_struct.h): entry 0 the carrier, 1 the
// frigate, 2 the oil rig, 3 the oil platform; metres of the local frame, degrees, degrees per
// second. A ship whose pose is not all numbers (a snapshot, a peer or a plug-in may write one)
// neither moves, rocks, is drawn nor has a deck, and its navaids stay where they were.
// Main thread.
#pragma once

// The loaded region's bounds, metres of the local frame.
struct ship_region_struct {
  float x1 = 0.0f, x2 = 0.0f, z1 = 0.0f, z2 = 0.0f;
};

// Ships sail only inside the region less this outer band; beyond it they freeze.
inline constexpr float SHIP_FREEZE_BAND_M = 2500.0f;
// A ship turns when land lies this far ahead, or when it comes within the margin of the edge.
inline constexpr float SHIP_LOOK_AHEAD_M = 3000.0f;
inline constexpr float SHIP_EDGE_MARGIN_M = 6000.0f;

// Whether (x, z) lies in the inner region, edges included.
bool SHIP_in_inner_region(const ship_region_struct& r, float x, float z);

// Which compass directions are blocked for ship s at (x, z): near the region's edge, or dry
// SHIP_LOOK_AHEAD_M away. `wet` answers whether a point is water (terrain_is_wet); its third
// argument tells the probes apart.
struct ship_blocks_struct {
  bool north = false, east = false, south = false, west = false;
};
ship_blocks_struct SHIP_look_ahead(int s, const ship_region_struct& r, float x, float z,
                                   int (*wet)(float x, float z, int checker));

// The turn rate (deg/s, to starboard) of a ship of speed v_mps heading psi_deg with these
// blocks: 0.2 v while any blocked direction lies within the half circle ahead, else 0.
float SHIP_turn_rate(const ship_blocks_struct& b, float psi_deg, float v_mps);

// A heading brought into 0..360 (360 itself stays), by fmod, so it ends for any input.
float SHIP_wrap_deg(float psi_deg);

// The rocking of ship s at time t (s) in waves of height wave_m: pitch and roll (deg) in phase,
// and their rates (deg/s).
struct ship_rock_struct {
  float the = 0.0f, phi = 0.0f, vthe = 0.0f, vphi = 0.0f;
};
ship_rock_struct SHIP_rock(int s, float wave_m, float t);

// The speed of ship s (m/s): the carrier's or the frigate's.
float SHIP_speed(int s);

// What one ship's motion step reads of the world: the region, the flight-model period dt (s),
// the simulated time t (s), the wave height (m), whether a replay sets the course, and the world
// queries (terrain_is_wet and return_terrain_y for the program; a test passes its own).
struct ship_step_inputs_struct {
  ship_region_struct region;
  float dt = 0.0f;
  float t = 0.0f;
  float wave_m = 0.0f;
  bool replay = false;
  int (*wet)(float x, float z, int checker) = nullptr;
  float (*height)(float x, float z, int checker) = nullptr;
};
// Ship s (carrier or frigate) on env, when its pose is finite and it lies in the inner region:
// unless a replay sets the course, it advances along its heading, looks ahead and turns; then
// its height is the water's under it and it rocks.
void SHIP_move(int s, const ship_step_inputs_struct& in);

// Whether env's entry s (0..3) holds a pose of numbers only.
bool SHIP_pose_finite(int s);

// The model-space point the navaids of ship s sit on, turned by the heading and placed at the
// ship: the carrier's light 30, the frigate's helideck centre.
void SHIP_navaid_point(int s, float out[3]);

// The once-per-frame step, on Earth only: motion (no window open, not paused; a replay keeps
// the recorded course and updates only height and rocking), the six ship navaids (written only
// when vec_nav holds at least six entries), and with draw_boats the deck step and the end of a
// launch once the aircraft has left the carrier.
void ships_per_frame();

// The ship pass, bound into the terrain drawer's hooks: atc.carr_dxyz from this pass's eye, the
// user's own wake, and with draw_boats every vessel whose 500 m sphere is in view and the two
// ship wakes. Needs the camera set and the GL context current.
void manage_ships();
