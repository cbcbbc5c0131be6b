// The vessels' deck tests, the arresting wire and the catapult spot.
#include "render/deck_contact.h"

#include <cmath>

#include "core/atmosphere_struct.h"
#include "core/flt_struct.h"
#include "core/region_test.h"
#include "flightmodel/contact/ship_consts.h"
#include "flightmodel/state/fm_settings.h"
#include "render/ship_motion.h"
#include "render/vessels.h"

namespace {

constexpr int DECK_PAVED_SURFACE = 107;        // surf_tex of a paved deck
constexpr float DECK_PLATFORM_TOP_M = 60.0f;   // the platform's helideck above its reference
constexpr float DECK_RIG_TOP_M = 97.0f;        // the rig's helideck above its reference
constexpr int DECK_PLATFORM_ENTRY = VESSEL_OPLA, DECK_RIG_ENTRY = VESSEL_ORIG;
constexpr float DECK_WIRE_MIN_RUN_MPS = 10.0f;  // the catch needs more than this over the ship
constexpr float DECK_WIRE_MAX_SLIP_DEG = 90.0f;
constexpr float DECK_WIRE_STOP_M = 100.0f;     // the wire stops the aircraft within this run
constexpr float DECK_WIRE_LET_GO_MPS = -2.0f;  // let go once this much slower than the ship
constexpr float DECK_CAT_MAX_RUN_MPS = 20.0f;  // faster than this over the ship: no hold
constexpr float DECK_DEG = 0.017453292519943295f;

// Ship-space corners (x, z) of the carrier's wire zone and catapult spot, clockwise from above.
constexpr float DECK_WIRE_ZONE[4][2] = {{-16.0f, 136.0f}, {-23.0f, 80.0f}, {5.0f, 76.0f},
                                        {13.0f, 131.0f}};
constexpr float DECK_CAT_SPOT[4][2] = {{-16.5f, -51.0f}, {-16.5f, -59.0f}, {-8.5f, -59.0f},
                                       {-8.5f, -51.0f}};


// Whether (px, pz) lies inside the clockwise polygon of n corners (x, z); true on an edge.
bool deck_inside(const float (*c)[2], int n, float px, float pz) {
  for (int i = 0; i < n; ++i) {
    const int j = (i + 1) % n;
    if (!inside_cw_reg(c[i][0], c[i][1], c[j][0], c[j][1], px, pz)) return false;
  }
  return true;
}

// Turns ship-space corners by the heading into local-frame offsets.
void deck_turn(const float (*in)[2], int n, float psi_deg, float (*out)[2]) {
  const float s = std::sin(psi_deg * DECK_DEG), c = std::cos(psi_deg * DECK_DEG);
  for (int i = 0; i < n; ++i) {
    const float x = in[i][0], z = in[i][1];  // in and out may be the same corners
    out[i][0] = x * c - z * s;
    out[i][1] = z * c + x * s;
  }
}

template <int N, typename table_t>
bool deck_pairs_inside(const table_t& table, const int (&pairs)[N], bool turn, float psi_deg,
                       float px, float pz) {
  float c[N][2];
  for (int i = 0; i < N; ++i) {
    c[i][0] = table[pairs[i]][1][0];
    c[i][1] = table[pairs[i]][1][2];
  }
  if (turn) deck_turn(c, N, psi_deg, c);
  return deck_inside(c, N, px, pz);
}

bool deck_quad_inside(const float (&quad)[4][2], float psi_deg, float px, float pz) {
  float c[4][2];
  deck_turn(quad, 4, psi_deg, c);
  return deck_inside(c, 4, px, pz);
}

// The aircraft's point relative to a vessel, in single precision as the outlines are.
void deck_relative(int entry, float* px, float* pz) {
  *px = static_cast<float>(flt[0].dob_x - env.boat_x[entry]);
  *pz = static_cast<float>(flt[0].dob_z - env.boat_z[entry]);
}

void deck_carrier_step() {
  float px, pz;
  deck_relative(SHIP_CARRIER, &px, &pz);
  const float psi = env.boat_psi[SHIP_CARRIER];
  if (DECK_contains(DECK_CARRIER, psi, px, pz)) {
    env.over_carr = 1;
    env.surf_tex = DECK_PAVED_SURFACE;
  }

  const fm_settings_struct& st = FM_settings();
  const flt_struct& f = flt[0];
  deck_gear_struct g;
  g.arrest_gear = *st.arrest_gear;
  g.onground_any = f.onground_any;
  g.onground_all = f.onground_all;
  g.wired = *st.wired;
  g.cat_waiting = *st.cat_waiting;
  g.cat_inprog = *st.cat_inprog;
  g.beta_deg = f.beta;
  g.V_msc = f.V_msc;
  float trap = 0.0f;
  if (DECK_wire_catches(g, DECK_in_wire_zone(psi, px, pz), &trap)) {
    *st.wired = 1;
    *st.trap_accel = trap;
  }
  g.wired = *st.wired;
  if (DECK_wire_lets_go(g)) *st.wired = 0;
  g.wired = *st.wired;
  if (DECK_catapult_holds(g, DECK_on_catapult_spot(psi, px, pz))) {
    *st.parkbrake = 1.0f;
    *st.cat_waiting = 1;
  }
}

void deck_frigate_step() {
  float px, pz;
  deck_relative(SHIP_FRIGATE, &px, &pz);
  if (!DECK_contains(DECK_FRIGATE, env.boat_psi[SHIP_FRIGATE], px, pz)) return;
  env.over_frig = 1;
  env.surf_tex = DECK_PAVED_SURFACE;
}

void deck_hard_top_step(deck_vessel_enum v, int entry, float top_m) {
  float px, pz;
  deck_relative(entry, &px, &pz);
  if (!DECK_contains(v, 0.0f, px, pz)) return;
  env.over_obs_this = 1;
  env.obj_y_top = env.boat_y[entry] + top_m;
  env.surf_tex = DECK_PAVED_SURFACE;
}

}  // namespace

bool DECK_contains(deck_vessel_enum v, float psi_deg, float px, float pz) {
  switch (v) {
    case DECK_CARRIER:
      return deck_pairs_inside(carr_pxyz, CARR_MAIN_DECK, true, psi_deg, px, pz) ||
             deck_pairs_inside(carr_pxyz, CARR_PORT_SPONSON, true, psi_deg, px, pz) ||
             deck_pairs_inside(carr_pxyz, CARR_STBD_SPONSON, true, psi_deg, px, pz);
    case DECK_FRIGATE:
      return deck_pairs_inside(frig_pxyz, FRIG_HELIDECK, true, psi_deg, px, pz);
    case DECK_PLATFORM:
      return deck_pairs_inside(opla_pxyz, OPLA_HELIDECK, false, 0.0f, px, pz);
    case DECK_RIG:
      return deck_pairs_inside(orig_pxyz, ORIG_HELIDECK, false, 0.0f, px, pz);
  }
  return false;
}

bool DECK_in_wire_zone(float psi_deg, float px, float pz) {
  return deck_quad_inside(DECK_WIRE_ZONE, psi_deg, px, pz);
}

bool DECK_on_catapult_spot(float psi_deg, float px, float pz) {
  return deck_quad_inside(DECK_CAT_SPOT, psi_deg, px, pz);
}

bool DECK_wire_catches(const deck_gear_struct& g, bool in_zone, float* trap_accel) {
  const float vr = g.V_msc - SHIP_CARRIER_SPEED_MPS;
  if (!(g.arrest_gear && g.onground_any && !g.wired && std::fabs(g.beta_deg) < DECK_WIRE_MAX_SLIP_DEG &&
        vr > DECK_WIRE_MIN_RUN_MPS && in_zone))
    return false;
  // v^2 = 2 a s: the run vr brought to rest relative to the ship over the stopping distance.
  *trap_accel = vr * vr / (2.0f * DECK_WIRE_STOP_M);
  return true;
}

bool DECK_wire_lets_go(const deck_gear_struct& g) {
  return g.wired && g.V_msc - SHIP_CARRIER_SPEED_MPS < DECK_WIRE_LET_GO_MPS;
}

bool DECK_catapult_holds(const deck_gear_struct& g, bool on_spot) {
  return g.onground_all && !g.wired && !g.cat_inprog && !g.cat_waiting &&
         g.V_msc - SHIP_CARRIER_SPEED_MPS < DECK_CAT_MAX_RUN_MPS && on_spot;
}

void DECK_step() {
  if (SHIP_pose_finite(SHIP_CARRIER)) deck_carrier_step();
  if (SHIP_pose_finite(SHIP_FRIGATE)) deck_frigate_step();
  if (SHIP_pose_finite(DECK_PLATFORM_ENTRY))
    deck_hard_top_step(DECK_PLATFORM, DECK_PLATFORM_ENTRY, DECK_PLATFORM_TOP_M);
  if (SHIP_pose_finite(DECK_RIG_ENTRY)) deck_hard_top_step(DECK_RIG, DECK_RIG_ENTRY, DECK_RIG_TOP_M);
}
