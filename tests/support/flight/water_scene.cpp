// The water and carrier scenes.
#include "tests/support/flight/water_scene.h"

#include <algorithm>
#include <cmath>

#include "core/acf_parts_struct.h"
#include "core/acf_struct.h"
#include "core/atmosphere_struct.h"
#include "core/con_struct.h"
#include "core/flt_struct.h"
#include "core/mnw_struct.h"
#include "flightmodel/state/fm_inline.h"
#include "flightmodel/state/fm_settings.h"
#include "flightmodel/contact/terrain_query.h"
#include "flightmodel/contact/water_contact.h"
#include "tests/support/flight/flight_harness.h"
#include "tests/support/flight/terrain_scene.h"

namespace {

// Adds floats to the aircraft, lays a water tile and moves a carrier, all in the global records.
// Deck and catapult points are held in the ship's frame and turned into local ones from the
// carrier's current pose, so the carrier must be set before an aircraft is placed on it. A launch
// runs from placing on the catapult, through the release, to the carrier step that finds the
// aircraft off the deck.
constexpr float WSC_DECK_SPEED = 15.0f;  // m/s
// The deck as a box in the carrier's frame (x right, z aft), metres.
constexpr float WSC_DECK_X1 = -30.0f, WSC_DECK_X2 = 20.0f;
constexpr float WSC_DECK_Z1 = -165.0f, WSC_DECK_Z2 = 165.0f;
constexpr float WSC_CAT_START[3] = {-12.5f, 21.0f, -60.0f};
constexpr float WSC_CAT_END[3] = {-9.1f, 21.0f, -152.0f};

// With 18 points, r = 0..4 come down the right side from full height to a fifth of it, 5..12 cross
// the bottom from +3.5 to -3.5 spacings, and 13..17 climb the left side. With exactly 8 points
// there are no sides, so neither side's division is reached.
void wsc_ring(veh_part_struct& p, const water_floats_def& d, int s, float z) {
  const int n = p.r_dim;
  const int half = n / 2;
  const float w = d.spacing;
  for (int r = 0; r < n; ++r) {
    float x = 0.0f, y = 0.0f;
    // Centres a short ring on x = 0: 4 points lie at 1.5, 0.5, -0.5 and -1.5 spacings.
    if (n < 8) {
      x = (0.5f * static_cast<float>(n - 1) - static_cast<float>(r)) * w;
    } else if (r < half - 4) {  // right side, deck down to the chine
      x = 3.5f * w;
      y = d.height * static_cast<float>(half - 4 - r) / static_cast<float>(half - 4);
    } else if (r > half + 3) {  // left side, chine up to the deck
      x = -3.5f * w;
      y = d.height * static_cast<float>(r - half - 3) / static_cast<float>(n - 1 - half - 3);
    } else {
      x = (static_cast<float>(half) - 0.5f - static_cast<float>(r)) * w;
    }
    p.geo_xyz[s][r][0] = x;
    p.geo_xyz[s][r][1] = y;
    p.geo_xyz[s][r][2] = z;
  }
}

}  // namespace

void WATER_FIX_add_floats(const water_floats_def& def) {
  veh_struct& v = veh[0];
  for (int b = 0; b < 2; ++b) {
    veh_part_struct& p = v.part[static_cast<size_t>(56 + b)];
    p.part_eq = 1;
    p.part_x = (b == 0 ? -0.5f : 0.5f) * def.track;
    p.part_y = def.bottom_y;
    p.part_z = 0.0f;
    // Keeps the writes within the geometry arrays, whatever counts the definition asks for.
    const int s_dim = std::clamp(def.s_dim, 0, ACF_PART_STATIONS);
    // Clamped for now because wsc_ring takes its point count from here.
    p.r_dim = std::clamp(def.r_dim, 0, ACF_PART_POINTS);
    // The defaults put stations at -2.0, -1.6 and so on up to 2.0 m. The divisor is at least 1, so
    // a lone station lands at -length / 2 instead of dividing by zero.
    for (int s = 0; s < s_dim; ++s)
      wsc_ring(p, def, s,
               def.length * (static_cast<float>(s) / static_cast<float>(std::max(s_dim - 1, 1)) -
                             0.5f));
    // The counts as given, even beyond the grid, as a record built in memory may hold them.
    p.s_dim = def.s_dim;
    p.r_dim = def.r_dim;
  }
  v.water_rud_area = 0.1f;
  v.water_rud_maxdef = 30.0f;
  v.water_rud_Z = 2.0f;
  v.anchor_xyz[0] = 0.0f;
  v.anchor_xyz[1] = def.bottom_y + def.height;
  v.anchor_xyz[2] = -0.5f * def.length;
  v.size_tot = 5.0f;
}

void WATER_FIX_build_water_tile() {
  terrain_tile_def tile;
  tile.surface = 0xFFFFFFFFu;
  TERRAIN_build_tile(tile);
}

void WATER_FIX_set_carrier(float x, float z, float psi) {
  TERRAIN_set_ship(0, x, 0.0f, z, psi);
  // Far outside the default tile, which ends 5 km from the origin.
  TERRAIN_set_ship(1, 40000.0f, 0.0f, 40000.0f, 0.0f);
}

bool WATER_FIX_over_deck(double x, double z) {
  const float psi = env.boat_psi[0] * con.degtorad;
  // Subtracts before narrowing to float, so a large position loses less precision.
  const float dx = static_cast<float>(x - env.boat_x[0]);
  const float dz = static_cast<float>(z - env.boat_z[0]);
  float sx = 0.0f, sy = 0.0f, sz = 0.0f;
  // Only the heading is turned; pitch and roll go in as zero angles (sine 0, cosine 1). Height
  // plays no part, so an aircraft flying above the deck also counts as over it.
  wrl_to_any(dx, 0.0f, dz, &sx, &sy, &sz, std::sin(psi), std::cos(psi), 0.0f, 1.0f, 0.0f, 1.0f);
  return sx >= WSC_DECK_X1 && sx <= WSC_DECK_X2 && sz >= WSC_DECK_Z1 && sz <= WSC_DECK_Z2;
}

void WATER_FIX_deck_velocity(float* vx, float* vz) {
  const float psi = env.boat_psi[0] * con.degtorad;
  *vx = WSC_DECK_SPEED * std::sin(psi);
  *vz = -WSC_DECK_SPEED * std::cos(psi);
}

void WATER_FIX_carrier_step(float dt) {
  // The ship moves first, so the deck test sets its new position against where the aircraft is
  // now.
  TERRAIN_move_ships(dt);
  env.over_carr = WATER_FIX_over_deck(flt[0].dob_x, flt[0].dob_z) ? 1 : 0;
  if (!env.over_carr) *FM_settings().cat_inprog = 0;
}

void WATER_FIX_catapult_track(float start[3], float end[3]) {
  WATER_ship_point(WSC_CAT_START, start);
  WATER_ship_point(WSC_CAT_END, end);
}

void WATER_FIX_place_on_deck(flight_harness_class& h, float sx, float sz, float dpsi) {
  const float p[3] = {sx, 0.0f, sz};
  float w[3];
  WATER_ship_point(p, w);
  // Raised before the placing, so the deck flag is already set while it runs.
  env.over_carr = 1;
  h.place_on_ground(w[0], w[2], env.boat_psi[0] + dpsi);
  flt_struct& f = flt[0];
  // Set after the placing, so the deck's speed is what the aircraft is left with.
  WATER_FIX_deck_velocity(&f.vx, &f.vz);
  *FM_settings().parkbrake = 1.0f;
}

void WATER_FIX_place_on_catapult(flight_harness_class& h) {
  float start[3], end[3];
  WATER_FIX_catapult_track(start, end);
  // Compass heading from north, which is -z. With the carrier heading 0 the track goes 3.4 m right
  // and 92 m forward, about 2.1 degrees.
  const float track = std::atan2(end[0] - start[0], -(end[2] - start[2])) * con.radtodeg;
  // The moving parts place the gear in the placing frame: place once to find gear 0, then again
  // with its contact point on the start.
  env.over_carr = 1;
  h.place_on_ground(start[0], start[2], track);
  const veh_gear_struct& g0 = veh[0].gear[0];
  float gx = 0.0f, gy = 0.0f, gz = 0.0f;
  // Taking off the tyre radius gives the bottom of the wheel, not its axle.
  acf_to_wrl(flt[0], g0.x_nodef, g0.y_nodef - g0.tire_radius, g0.z_nodef, &gx, &gy, &gz);
  // Set again so that the second placing does not depend on what the first left here.
  env.over_carr = 1;
  // Moves the aircraft back by the gear's offset: a wheel 2 m north of its origin (gz = -2) puts
  // it 2 m south of the start. The heading must match the first placing, or the offset would no
  // longer hold.
  h.place_on_ground(start[0] - gx, start[2] - gz, track);
  flt_struct& f = flt[0];
  WATER_FIX_deck_velocity(&f.vx, &f.vz);
  const fm_settings_struct& s = FM_settings();
  *s.parkbrake = 1.0f;
  *s.cat_waiting = 1;
  *s.cat_inprog = 0;
}

void WATER_FIX_release_catapult() {
  // Waiting ends as the launch begins, with the clock's present time as its start.
  // WATER_FIX_carrier_step later clears cat_inprog.
  const fm_settings_struct& s = FM_settings();
  *s.parkbrake = 0.0f;
  *s.cat_waiting = 0;
  *s.cat_inprog = 1;
  *s.cat_start_time = mnw.totl_time;
}
