// The airports pass: the runways, taxiways and lights of the local airports. It decides when the
// airports' display lists are rebuilt, draws the airports in view (or those the map or the
// highway-in-the-sky display asks for) through plot_airport (airport_pavement.h) and then, in the
// 3-D world only, what changes every frame: beacons and their flashes, windsocks, and the runway,
// approach and glide-slope lights. The rules of each are pure functions below. Main thread, GL
// context current.
#pragma once

// Draws the airports near the view; the terrain pass calls it between its layer groups.
// `is_map` and `is_hits` as for OGL_terrain_grid.
void plot_airports(int is_map, int is_hits);
// Forgets the stored inputs of the lists and every ready flag (tests; a program start).
void APT_PASS_reset();

// ---- when the lists are rebuilt ------------------------------------------------------------

// What the airports' display lists were built for; every field starts at -1.
struct apt_built_for_struct {
  int planet = -1, lat_sou = -1, lon_wes = -1;  // corner in whole degrees
  int had_shadows = -1, had_litemap = -1, was_snowing = -1, signs_lit_o = -1;
  int loc_apt_wrl = -1;  // the local airport, the only one with signs
};
struct apt_rebuild_struct {
  bool clear_all = false;
  // Otherwise, world indices of airports whose lists must be rebuilt (-1 for none): the old
  // and the new local airport when only that changed.
  int clear_wrl[2] = {-1, -1};
};
// Compares `now` with `built` and stores it there.
apt_rebuild_struct APT_PASS_rebuild(apt_built_for_struct& built, const apt_built_for_struct& now);

// ---- lights --------------------------------------------------------------------------------

// Which end a light faces from its code: 0 all directions, 1 the first end, 2 the second; -1
// for a direction digit that names neither. `kind` gets the code without its direction.
int APT_light_direction(int color, int* kind);
// The end of a runway the viewer sees: 1 when the view heading lies 90 degrees or more from the
// runway's heading, else 0.
int APT_seen_end(float final_psi, float psi_true);
// The viewer's elevation angle above a light, degrees (-90..90; straight above is 90).
float APT_elevation_deg(const float view_xyz[3], const float light_xyz[3]);
// Glide-slope angle of a unit's kind (75..84), degrees; 0 for other kinds.
float APT_gs_angle(int kind);

// How a light is drawn: colour, opacity, size and kind for the light routines.
struct apt_light_look_struct {
  float r = 1, g = 1, b = 1, a = 1;
  float size = 1;
  int lit_type = 28;
  bool moving = false;  // the moving approach light: drawn ahead along the runway
};
struct apt_light_in_struct {
  int kind = 0;              // code without direction
  int lights_on = 0;         // runway lights are on
  int puff2 = 0;             // the flash phase
  float elevation_deg = 0;   // viewer's angle above the light (glide-slope units)
  float brightness = 1;      // the light's fixed brightness, 0.35..1
  float apt_lite_rat = 1;    // brightness of airport lights
};
// False when the light is not shown (lights off, flash phase, a colour outside the palette).
bool APT_light_look(const apt_light_in_struct& in, const float (*palette)[3], int palette_size,
                    apt_light_look_struct* out);
// Steps of the moving approach light at simulated time t: 0..9, ten a second.
int APT_approach_step(float totl_time);
// Where the moving light shows: its place moved 50 m per step along heading h (degrees).
void APT_approach_place(const float xyz[3], float h_deg, int step, float out[3]);

// The beacon: flash colour and opacity for beacon type 1..5 at phase u (radians).
struct apt_flash_struct {
  float r, g, b, a;
};
apt_flash_struct APT_beacon_flash(int bcn_typ, double u, int puff2);
// Heading of the lamp head, degrees 0..359: 40 degrees a second.
float APT_beacon_heading(float totl_time);

// The windsock at wind speed v (m/s) and time t: sway about the three axes and droop, degrees.
struct apt_sock_pose_struct {
  float psi_sway = 0, the_sway = 0, phi_sway = 0;
  float droop = 0;
};
apt_sock_pose_struct APT_windsock_pose(float v, float t);
