// Ship motion, the ship navaids, the once-per-frame ship step and the ship pass.
#include "render/ship_motion.h"

#include <algorithm>
#include <cmath>
#include <ostream>

#include "core/atc_struct.h"
#include "core/atmosphere_struct.h"
#include "core/flt_struct.h"
#include "core/geo_convert.h"
#include "core/hl_types.h"
#include "core/mnw_struct.h"
#include "core/nav_data_struct.h"
#include "core/ren_struct.h"
#include "flightmodel/contact/ship_consts.h"
#include "flightmodel/contact/terrain_lookup.h"
#include "flightmodel/contact/terrain_query.h"
#include "flightmodel/state/fm_settings.h"
#include "render/deck_contact.h"
#include "render/vessels.h"
#include "render/wakes_fires.h"
#include "scenery/draw/draw_settings.h"
#include "shell/xcam.h"

namespace {

constexpr float SHIP_DEG = 0.017453292519943295f;
constexpr int SHIP_ENTRIES = VESSEL_COUNT;  // carrier, frigate, rig, platform
constexpr float SHIP_TURN_PER_SPEED = 0.2f;  // deg/s of turn per m/s of speed
// Probe numbers of the ship's own terrain queries, per ship (carrier + 0, frigate + 1).
constexpr int SHIP_PROBE_HEIGHT = 11, SHIP_PROBE_NORTH = 15, SHIP_PROBE_SOUTH = 17,
              SHIP_PROBE_EAST = 19, SHIP_PROBE_WEST = 21;
// Rocking per ship: frequency (rad/s) and pitch and roll amplitudes (deg per metre of wave).
constexpr float SHIP_ROCK_FRQ[2] = {0.7f, 1.5f};
constexpr float SHIP_PITCH_AMP[2] = {0.5f, 1.5f};
constexpr float SHIP_ROLL_AMP[2] = {1.5f, 3.0f};
// Navaid entries: the carrier's localizer, glide slope and distance aid, then the frigate's.
constexpr int SHIP_NAVAIDS = 6, SHIP_NAVAIDS_PER_SHIP = 3;
constexpr float SHIP_CARR_DECK_ANGLE_DEG = 8.0f;  // the angled deck's course off the heading
constexpr float SHIP_FRIG_PAD_Y = SHIP_FRIGATE_DECK_M, SHIP_FRIG_PAD_Z = 55.0f;
constexpr float SHIP_GLIDE_COURSE_TAG = 400000.0f;  // a glide slope's course carries this
constexpr float SHIP_VIEW_RADIUS_M = 500.0f;
constexpr float SHIP_MIN_WAKE_SPEED = 1.0f;

bool ship_navaid_short_logged = false;

ship_step_inputs_struct ship_inputs() {
  ship_step_inputs_struct in;
  in.region.x1 = env.reg_x1_mtr;
  in.region.x2 = env.reg_x2_mtr;
  in.region.z1 = env.reg_z1_mtr;
  in.region.z2 = env.reg_z2_mtr;
  in.dt = mnw.prd_FM;
  in.t = mnw.totl_time;
  in.wave_m = atm.wave_height;
  in.replay = mnw.replay_mode != 0;
  in.wet = terrain_is_wet;
  in.height = return_terrain_y;
  return in;
}


void ship_set_navaid(vec_nav_struct& n, const float p[3], float course) {
  double lat = 0.0, lon = 0.0, ele = 0.0;
  xdob_latlonel_with_xyz(&lat, &lon, &ele, p[0], p[1], p[2]);
  n.lat = static_cast<float>(lat);
  n.lon = static_cast<float>(lon);
  n.ele = static_cast<float>(ele);
  n.psi_true = course;
  n.in_reg = 1;
}

// The navaid reader puts the ships' six aids first; a shorter table (no navaid file, or one the
// reader could not complete) has no room for them, and writing would run past its end.
void ship_navaids() {
  if (vec_nav.size() < static_cast<std::size_t>(SHIP_NAVAIDS)) {
    if (!ship_navaid_short_logged)
      xer << "Ship navaids: the navaid table holds " << vec_nav.size()
          << " entries, fewer than the six ship navaids; the ships' navaids stay where they are."
          << std::endl;
    ship_navaid_short_logged = true;
    return;
  }
  ship_navaid_short_logged = false;
  for (int s = SHIP_CARRIER; s <= SHIP_FRIGATE; ++s) {
    if (!SHIP_pose_finite(s)) continue;
    float p[3];
    SHIP_navaid_point(s, p);
    const float course = s == SHIP_CARRIER
                             ? SHIP_wrap_deg(env.boat_psi[s] - SHIP_CARR_DECK_ANGLE_DEG)
                             : env.boat_psi[s];
    vec_nav_struct* n = &vec_nav[static_cast<std::size_t>(s * SHIP_NAVAIDS_PER_SHIP)];
    ship_set_navaid(n[0], p, course);
    ship_set_navaid(n[1], p, course + SHIP_GLIDE_COURSE_TAG);
    ship_set_navaid(n[2], p, 0.0f);
  }
}

bool ship_in_view(int s) {
  return xcam.SphereInView(env.boat_x[s], env.boat_y[s], env.boat_z[s], SHIP_VIEW_RADIUS_M);
}

// Each drawer moves and turns the model matrix itself; a vessel off the view costs one test.
void ship_draw(int s) {
  if (!SHIP_pose_finite(s) || !ship_in_view(s)) return;
  const vessel_pose_struct pose = VESSEL_env_pose(s);
  switch (s) {
    case VESSEL_CARR: draw_a_carr(pose, atc.carr_dxyz); break;
    case VESSEL_FRIG: draw_a_frig(pose); break;
    case VESSEL_OPLA: draw_a_opla(pose); break;
    case VESSEL_ORIG: draw_a_orig(pose); break;
    default: break;
  }
}

}  // namespace

void SHIP_move(int s, const ship_step_inputs_struct& in) {
  if (s != SHIP_CARRIER && s != SHIP_FRIGATE) return;
  if (!SHIP_pose_finite(s)) return;
  if (!SHIP_in_inner_region(in.region, env.boat_x[s], env.boat_z[s])) return;
  if (!in.replay) {
    const float v = SHIP_speed(s);
    const float psi = env.boat_psi[s] * SHIP_DEG;
    env.boat_x[s] += v * std::sin(psi) * in.dt;
    env.boat_z[s] -= v * std::cos(psi) * in.dt;
    const ship_blocks_struct b = SHIP_look_ahead(s, in.region, env.boat_x[s], env.boat_z[s], in.wet);
    env.boat_vpsi[s] = SHIP_turn_rate(b, env.boat_psi[s], v);
    env.boat_psi[s] = SHIP_wrap_deg(env.boat_psi[s] + env.boat_vpsi[s] * in.dt);
  }
  env.boat_y[s] = in.height(env.boat_x[s], env.boat_z[s], SHIP_PROBE_HEIGHT + s);
  const ship_rock_struct k = SHIP_rock(s, in.wave_m, in.t);
  env.boat_the[s] = k.the;
  env.boat_phi[s] = k.phi;
  env.boat_vthe[s] = k.vthe;
  env.boat_vphi[s] = k.vphi;
}

bool SHIP_in_inner_region(const ship_region_struct& r, float x, float z) {
  return x >= r.x1 + SHIP_FREEZE_BAND_M && x <= r.x2 - SHIP_FREEZE_BAND_M &&
         z >= r.z1 + SHIP_FREEZE_BAND_M && z <= r.z2 - SHIP_FREEZE_BAND_M;
}

ship_blocks_struct SHIP_look_ahead(int s, const ship_region_struct& r, float x, float z,
                                   int (*wet)(float x, float z, int checker)) {
  ship_blocks_struct b;
  const float d = SHIP_LOOK_AHEAD_M, m = SHIP_EDGE_MARGIN_M;
  b.east = x > r.x2 - m || !wet(x + d, z, SHIP_PROBE_EAST + s);
  b.west = x < r.x1 + m || !wet(x - d, z, SHIP_PROBE_WEST + s);
  b.north = z < r.z1 + m || !wet(x, z - d, SHIP_PROBE_NORTH + s);
  b.south = z > r.z2 - m || !wet(x, z + d, SHIP_PROBE_SOUTH + s);
  return b;
}

float SHIP_turn_rate(const ship_blocks_struct& b, float psi, float v_mps) {
  // A blocked direction counts while it lies within 90 degrees either side of the heading
  // (north at 0, east at 90); the ship then turns to starboard until none does.
  const bool ahead = (b.west && psi >= 180.0f && psi <= 360.0f) ||
                     (b.north && ((psi >= 270.0f && psi <= 360.0f) || (psi >= 0.0f && psi <= 90.0f))) ||
                     (b.east && psi >= 0.0f && psi <= 180.0f) ||
                     (b.south && psi >= 90.0f && psi <= 270.0f);
  return ahead ? SHIP_TURN_PER_SPEED * v_mps : 0.0f;
}

float SHIP_wrap_deg(float psi) {
  // As adding or taking 360 until the heading lies in 0..360, which leaves 360 itself (and a
  // positive whole turn) at 360 and a negative whole turn at 0.
  if (psi >= 0.0f && psi <= 360.0f) return psi;
  const float r = std::fmod(psi, 360.0f);
  if (psi > 360.0f) return r == 0.0f ? 360.0f : r;
  return r < 0.0f ? r + 360.0f : 0.0f;
}

ship_rock_struct SHIP_rock(int s, float wave_m, float t) {
  ship_rock_struct k;
  if (s != SHIP_CARRIER && s != SHIP_FRIGATE) return k;
  const float f = SHIP_ROCK_FRQ[s];
  const float a = wave_m * SHIP_PITCH_AMP[s], b = wave_m * SHIP_ROLL_AMP[s];
  const float sn = std::sin(f * t), cs = std::cos(f * t);
  k.the = a * sn;
  k.phi = b * sn;
  k.vthe = f * a * cs;
  k.vphi = f * b * cs;
  return k;
}

float SHIP_speed(int s) {
  return s == SHIP_CARRIER ? SHIP_CARRIER_SPEED_MPS : s == SHIP_FRIGATE ? SHIP_FRIGATE_SPEED_MPS : 0.0f;
}

bool SHIP_pose_finite(int s) {
  if (s < 0 || s >= SHIP_ENTRIES) return false;
  // The drawn pose as the drawers check it, then the rates the motion integrates.
  if (!VESSEL_pose_finite(VESSEL_env_pose(s))) return false;
  for (float v : {env.boat_vthe[s], env.boat_vpsi[s], env.boat_vphi[s]})
    if (!std::isfinite(v)) return false;
  return true;
}

void SHIP_navaid_point(int s, float out[3]) {
  float l[3] = {0.0f, SHIP_FRIG_PAD_Y, SHIP_FRIG_PAD_Z};
  if (s == SHIP_CARRIER) {
    for (int i = 0; i < 3; ++i) l[i] = carr_lxyz[CARR_NAV_LIGHT][i];
  }
  const float psi = env.boat_psi[s] * SHIP_DEG;
  const float sn = std::sin(psi), cs = std::cos(psi);
  out[0] = env.boat_x[s] + l[0] * cs - l[2] * sn;
  out[1] = env.boat_y[s] + l[1];
  out[2] = env.boat_z[s] + l[2] * cs + l[0] * sn;
}

void ships_per_frame() {
  if (env.planet != 0) return;
  if (mnw.top_win == 0 && !mnw.paused) {
    const ship_step_inputs_struct in = ship_inputs();
    for (int s = SHIP_CARRIER; s <= SHIP_FRIGATE; ++s) SHIP_move(s, in);
  }
  ship_navaids();
  if (!*DRAW_settings().draw_boats) return;
  DECK_step();
  // A launch ends once the aircraft has left the carrier's deck.
  const fm_settings_struct& st = FM_settings();
  if (!env.over_carr && *st.cat_inprog) *st.cat_inprog = 0;
}

void manage_ships() {
  if (env.planet != 0) return;
  if (SHIP_pose_finite(SHIP_CARRIER)) {
    atc.carr_dxyz[0] = ren.view_xyz[0] - env.boat_x[SHIP_CARRIER];
    atc.carr_dxyz[1] = ren.view_xyz[1] - env.boat_y[SHIP_CARRIER] - VESSEL_VASI_EYE_RAISE;
    atc.carr_dxyz[2] = ren.view_xyz[2] - env.boat_z[SHIP_CARRIER];
  }
  const flt_struct& f = flt[0];
  plot_wake(WAKE_AIRCRAFT, static_cast<float>(f.dob_x), f.terrain_y_cg, static_cast<float>(f.dob_z),
            std::max(f.V_msc, SHIP_MIN_WAKE_SPEED), f.h_path);
  if (!*DRAW_settings().draw_boats) return;
  for (const int s : {VESSEL_CARR, VESSEL_FRIG, VESSEL_OPLA, VESSEL_ORIG}) ship_draw(s);
  plot_wake(WAKE_CARRIER, env.boat_x[SHIP_CARRIER], env.boat_y[SHIP_CARRIER],
            env.boat_z[SHIP_CARRIER], SHIP_CARRIER_SPEED_MPS, env.boat_psi[SHIP_CARRIER]);
  plot_wake(WAKE_FRIGATE, env.boat_x[SHIP_FRIGATE], env.boat_y[SHIP_FRIGATE],
            env.boat_z[SHIP_FRIGATE], SHIP_FRIGATE_SPEED_MPS, env.boat_psi[SHIP_FRIGATE]);
}
