// Where the user's aircraft stands on a vessel: the carrier's flight deck and sponsons, the
// frigate's helideck and the helidecks of the oil platform and the oil rig; and the carrier's
// arresting wire and catapult spot.
//
// The tests raise the flags the flight model's ground contact reads on its next step
// (env.over_carr, over_frig, over_obs_this with obj_y_top, surf_tex) and set the wire and
// catapult settings (wired, trap_accel, cat_waiting, parkbrake). They run once per frame from the
// ship step (render/ship_motion.h), after the flight model's frame has cleared the findings, so a
// deck exists whatever was drawn. Outlines come from the vessels' point tables
// (render/vessels.h); positions are of the local frame, metres; headings in degrees. Main thread.
#pragma once

// Vessels with a deck test.
enum deck_vessel_enum { DECK_CARRIER, DECK_FRIGATE, DECK_PLATFORM, DECK_RIG };

// Whether the point (px, pz), relative to the vessel's reference point, lies on the vessel's
// deck. The carrier's and frigate's outlines turn with heading psi_deg; the platform's and the
// rig's stay aligned with the world axes (psi_deg unused). A point on an edge counts as inside.
bool DECK_contains(deck_vessel_enum v, float psi_deg, float px, float pz);

// The carrier's wire zone and catapult spot under the relative point, turned by the heading.
bool DECK_in_wire_zone(float psi_deg, float px, float pz);
bool DECK_on_catapult_spot(float psi_deg, float px, float pz);

// What the wire and catapult rules read of the aircraft and the settings.
struct deck_gear_struct {
  int arrest_gear = 0;    // hook down
  int onground_any = 0;   // a wheel on the deck
  int onground_all = 0;   // every wheel on the deck
  int wired = 0;          // already caught
  int cat_waiting = 0;    // already on the catapult
  int cat_inprog = 0;     // a launch under way
  float beta_deg = 0.0f;  // sideslip
  float V_msc = 0.0f;     // ground speed, m/s
};

// The wire catches a hooked aircraft rolling through the zone more than 10 m/s faster than the
// carrier; *trap_accel (m/s^2) is then the constant deceleration that stops it, relative to the
// ship, within 100 m.
bool DECK_wire_catches(const deck_gear_struct& g, bool in_zone, float* trap_accel);
// A caught aircraft is let go once it runs 2 m/s slower than the carrier.
bool DECK_wire_lets_go(const deck_gear_struct& g);
// An aircraft standing still relative to the deck (less than 20 m/s faster) with every wheel on
// the spot is held there, brake set, for a launch.
bool DECK_catapult_holds(const deck_gear_struct& g, bool on_spot);

// The whole deck step on the global records, for every vessel whose pose is finite: the four
// deck tests (carrier first), then the carrier's wire and catapult spot.
void DECK_step();
