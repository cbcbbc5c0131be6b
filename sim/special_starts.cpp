// The special flight starts' steps within init_flt_0. A start that cannot find what it needs
// (a ship, water, a fire, the shuttle's airport, a second aircraft) tells the pilot why and
// becomes a runway start at the current airport, keeping the scene switch it turned on.
#include "sim/special_starts.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "aircraft/load_plane.h"
#include "aircraft/std_atmosphere.h"
#include "core/acf_struct.h"
#include "core/alert.h"
#include "core/atmosphere_struct.h"
#include "core/con_struct.h"
#include "core/flt_struct.h"
#include "core/geo_convert.h"
#include "core/helpers.h"
#include "core/msc_struct.h"
#include "core/nav_data_struct.h"
#include "core/nav_struct.h"
#include "core/scan.h"
#include "core/scn_struct.h"
#include "core/util.h"
#include "flightmodel/contact/terrain_lookup.h"
#include "flightmodel/contact/terrain_query.h"
#include "flightmodel/forces/moving_parts.h"
#include "flightmodel/state/wind.h"
#include "flightmodel/world/region_shift.h"
#include "io/net_peers.h"
#include "platform/random.h"
#include "sim/flight_start.h"
#include "sim/other_aircraft.h"
#include "sim/stg_struct.h"

namespace {

// Start codes (the catapult's, which the flight start also reads, is START_CATAPULT).
constexpr int SS_GRASS = 4200, SS_DIRT = 4201, SS_GRAVEL = 4202, SS_HELIPAD = 4203;
// The numbers are tested as ranges through ss_between, so their order matters: 4200..4203 are the
// runway surfaces, 4500..4503 the starts beside a second aircraft, 4800..4803 the ships and
// 4806..4809 the shuttle. A new code placed inside one of these runs would be picked up by that
// group's steps.
constexpr int SS_WATER = 4205, SS_TOW = 4206, SS_WINCH = 4207;
constexpr int SS_FORMATION = 4500, SS_REFUEL_AIR_FORCE = 4501, SS_REFUEL_NAVY = 4502;
constexpr int SS_DROP = 4503;
constexpr int SS_CARRIER = 4800, SS_FRIGATE = 4801, SS_OIL_RIG = 4802, SS_OIL_PLATFORM = 4803;
constexpr int SS_FIRE = 4804;
constexpr int SS_REENTRY = 4806, SS_GLIDE = 4807, SS_HIGH_KEY = 4808, SS_FINAL = 4809;

constexpr float SS_SEA_LEVEL_RHO = 1.225f;  // kg/m3, the standard atmosphere's sea level
constexpr float SS_SHIP_MARGIN_M = 2500.0f;  // a ship this far inside the region is found
constexpr float SS_SHIP_APPROACH_S = 90.0f;
constexpr float SS_SHIP_GLIDE_DEG = 3.5f;
constexpr int SS_WATER_TRIES = 100;
constexpr float SS_WATER_SHARE = 0.75f;  // water is looked for in the middle of the region
constexpr float SS_LEAD_GAP_NM = 0.2f;
constexpr float SS_FIRE_APPROACH_S = 120.0f;
constexpr float SS_TOW_GAP_M = 55.0f;
constexpr int SS_TOW_MODE = 3;            // the AI's tow-plane mode
constexpr int SS_SHUTTLE_RUNWAY = 6;      // the shuttle's runway record at its airport
constexpr float SS_SHUTTLE_PAYLOAD_KG = 1000.0f;
constexpr float SS_REENTRY_SINK_FPS = -561.7f;
// A starting value for the nearest-so-far searches. It has to exceed any distance they can meet,
// in degrees for runways and in metres for water, because SPECIAL_water also reads an unchanged
// value as "nothing found".
constexpr double SS_FAR = 9.9e9;

// Both ends count as inside, so callers name the first and last code of a group.
bool ss_between(int code, int lo, int hi) { return code >= lo && code <= hi; }

// A fresh draw of the project generator, 0..1.
float ss_ratio() { return static_cast<float>(PLAT_rand()) / 32767.0f; }

// The caller passes its own __LINE__, so the alert reports the place that raised it and not this
// wrapper.
void ss_alert(const char* l1, const char* l2, const char* l3, const char* l4, int line) {
  __MACIBM_alert(0, l1, l2, l3, l4, ALERT_WARN, "special_starts", line);
}

// Both codes are changed through the caller's references. The later steps test the same codes, so
// after a fallback they see an ordinary runway start and leave it alone.
void ss_to_runway(int& type_start1, int& type_start2) {
  type_start1 = START_AT_AIRPORT;
  type_start2 = START_RUNWAY;
}

// A speed in knots, in m/s.
float ss_kt(float kt) { return kt * con.ktstomsc; }

// The fuel of each of the first three tanks: `share` of the capacity split evenly over the
// tanks, but no more than the tank's own share.
void ss_set_fuel(float share) {
  const veh_struct& v = veh[0];
  flt_struct& f = flt[0];
  // With no tanks the loop body does not run, so the division by num_tanks is never reached.
  // Example: a share of 0.15 over two tanks asks for 0.075 of the total capacity in each; a tank
  // whose tank_rat is 0.05 gets 0.05 instead.
  for (int t = 0; t < ACF_TANKS && t < v.num_tanks; ++t)
    f.m_fuel[t] = v.m_fuel_tot * std::min(std::max(share / static_cast<float>(v.num_tanks), 0.0f),
                                          v.tank_rat[t]);
}

// A companion aircraft is placed only while no peer flies with us: a peer's aircraft may sit in
// its slot.
bool ss_companion_start(int code) { return ss_between(code, SS_FORMATION, SS_DROP); }

// `ship` indexes the env.boat_ arrays. `deck_m` is the height added above the water for an
// approach; the catapult leaves SPECIAL_ships before it is read and uses its own lever.
struct ss_ship_struct {
  int code, ship;
  float deck_m;
};
constexpr ss_ship_struct kShips[] = {{START_CATAPULT, 0, 21.0f}, {SS_CARRIER, 0, 21.0f},
                                     {SS_FRIGATE, 1, 7.0f},   {SS_OIL_RIG, 2, 60.0f},
                                     {SS_OIL_PLATFORM, 3, 97.0f}};

// The margin is taken off all four sides. In a region running from -50000 to 50000 m a ship passes
// from -47500 to 47500 on both axes, which leaves it some room from the edge.
bool ss_ship_in_region(int s) {
  const float x = env.boat_x[s], z = env.boat_z[s];
  return env.reg_x1_mtr + SS_SHIP_MARGIN_M <= x && x <= env.reg_x2_mtr - SS_SHIP_MARGIN_M &&
         env.reg_z1_mtr + SS_SHIP_MARGIN_M <= z && z <= env.reg_z2_mtr - SS_SHIP_MARGIN_M;
}

// The catapult: 60 m forward of and 12.5 m left of the carrier's reference point, moved by the
// deck's pitch and roll on the catapult's 21 m lever above it.
void ss_on_catapult() {
  flt_struct& f = flt[0];
  const float d2r = con.degtorad;
  // Local x grows to the east and z to the south, so forward is (sin psi, -cos psi) and right is
  // (cos psi, sin psi). On a level deck heading 0 the spot is 12.5 m west and 60 m north of the
  // reference point; heading 90 it is 60 m east and 12.5 m north. Nose-up pitch moves the spot
  // aft, roll to the right moves it right.
  const float psi = env.boat_psi[0] * d2r, the = env.boat_the[0] * d2r, phi = env.boat_phi[0] * d2r;
  const float sp = std::sin(psi), cp = std::cos(psi);
  constexpr float lever = 21.0f, left = 12.5f, ahead = 60.0f;
  // The aircraft's resting pitch is measured against the deck, so the ship's own pitch is added to
  // it.
  f.the = veh[0].the_eqlbm + env.boat_the[0];
  f.V_msc = 15.0f;
  // Two degrees right of the ship's heading, wrapped so that 359 becomes 1 and not 361.
  f.psi = fltwrap(env.boat_psi[0] + 2.0f, 0.0f, 360.0f);
  env.over_carr = 1;
  stg.cat_waiting = 1;
  f.dob_x = env.boat_x[0] - left * cp + ahead * sp +
            lever * (std::sin(phi) * cp - std::sin(the) * sp);
  f.dob_z = env.boat_z[0] - left * sp - ahead * cp +
            lever * (std::sin(phi) * sp + std::sin(the) * cp);
  f.dob_y = env.boat_y[0];  // the ground contact lifts it onto the deck
}

struct ss_shuttle_struct {
  int code;
  float dist_nm, speed_fps, alt_ft, psi;  // psi < 0: the runway's own heading
  const char* lines[4];
};
constexpr const char* kShuttleEfis =
    "Watch the right EFIS to fly the vertical part of the re-entry, and the middle EFIS for the "
    "horizontal guidance to Edwards.";
constexpr const char* kShuttleDrag =
    "If you have too much speed, pull up to a higher pitch for more drag, and do steep S-turns to "
    "descend!";
// The pilot's text repeats its row's distance and altitude in words, so a change to either number
// needs the same change in the text.
const ss_shuttle_struct kShuttle[] = {
    {SS_REENTRY, 5340.0f, 25750.0f, 450000.0f, 52.0f,
     {"This will start you off 5,340 miles downrange at 450,000 feet and 15,400 mph!",
      "The re-entry takes a long time and is an EXTREME challenge!", kShuttleEfis, kShuttleDrag}},
    {SS_GLIDE, 591.0f, 14000.0f, 167270.0f, 86.0f,
     {"This will start you off 591 miles downrange at 167,000 feet, Mach 10!",
      "This will be the final 12-minute glide to Edwards, and is a moderate challenge.",
      kShuttleEfis, kShuttleDrag}},
    {SS_HIGH_KEY, 40.0f, 2500.0f, 83000.0f, 89.0f,
     {"This will start you off 40 miles downrange at 83,000 feet, Mach 2.5.",
      "Edwards will be the small circle on your moving map... the large circle is the final turn.",
      "Fly OVER AND PAST Edwards at 60,000 feet, then do a left 230-degree turn to bring it BACK "
      "to Edwards for a landing on 22.",
      "Near the end, your descent path should be about 20 degrees down, 240 knots indicated."}},
    {SS_FINAL, 8.0f, 600.0f, 18000.0f, -1.0f,
     {"This will start you off on an 8 mile final at 18,000 feet, 250 knots indicated.",
      "Edwards will be right in front of you, and the glidelsope lighting will be a few miles "
      "short of Edwards.",
      "Fly the approach at 240 knots, aiming for the lights a few miles SHORT of Edwards, then "
      "level out your descent over the lights.",
      "After this 'Pre-Flare', where you level your descent, get the gear down and touch down "
      "smoothly."}},
};

// The shuttle's airport, or -1 when it is missing or lacks the shuttle's runway record.
int ss_shuttle_airport() {
  int idx = -1;
  if (!get_index_from_id("KEDW", 1, &idx, static_cast<float>(flt[0].dob_lat),
                         static_cast<float>(flt[0].dob_lon)))
    return -1;
  if (idx < 0 || idx >= static_cast<int>(vec_apt.size())) return -1;
  // SPECIAL_shuttle indexes the runway record without a further check. Index 6 needs seven
  // records, so a list of six is refused here.
  if (static_cast<int>(vec_apt[static_cast<size_t>(idx)].rwy.size()) <= SS_SHUTTLE_RUNWAY)
    return -1;
  return idx;
}

}  // namespace

// Runs while type_start1 still holds the chosen code. Once a later step has fallen back to the
// runway, the code no longer shows that ships or fires were wanted.
void SPECIAL_scene_switches(int type_start1) {
  if (type_start1 == START_CATAPULT || ss_between(type_start1, SS_CARRIER, SS_OIL_PLATFORM))
    stg.draw_boats = 1;
  if (type_start1 == SS_FIRE) stg.draw_fires = 1;
}

// Picks the aircraft file for a slot and loads it at the end; slot stays -1 when the start needs
// no other aircraft. The shuttle replaces the user's own aircraft in slot 0, with or without
// peers, while companions go to slot 1 and are skipped when peers are present. This must run
// before SPECIAL_launch_states, which turns the tow code into a runway start.
void SPECIAL_companion_aircraft(int type_start1) {
  int slot = -1;
  if (ss_between(type_start1, SS_REENTRY, SS_FINAL)) {
    C_to_C(stg.acf_path_shuttle, veh[0].path);
    slot = 0;
  }
  if (!has_multiplayer()) {
    const char* refuel[4] = {
        "You will now try to fly the refueling probe of your airplane to within a few feet of "
        "the probe on the refueler craft and hold it there.",
        "You will recieve fuel as you do this.",
        "You should probably try this in a fighter like the F-4 Phantom.",
        "You can try this in any plane with a refueling probe, including ones you design in "
        "Hullcraft."};
    switch (type_start1) {
      case SS_TOW:
        C_to_C(stg.acf_path_tow, veh[1].path);
        ss_alert("You will now be towed aloft by another plane.",
                 "Your goal is to hold formation behind the towplane, not pulling to either side.",
                 "Drop the cable when you are ready to glide on your own.",
                 "You may try this with any glider, including ones you design in Hullcraft.",
                 __LINE__);
        slot = 1;
        break;
      case SS_REFUEL_AIR_FORCE:
      case SS_REFUEL_NAVY:
        C_to_C(type_start1 == SS_REFUEL_AIR_FORCE ? stg.acf_path_ref_airforce
                                                  : stg.acf_path_ref_navy,
               veh[1].path);
        ss_alert(refuel[0], refuel[1], refuel[2], refuel[3], __LINE__);
        slot = 1;
        break;
      case SS_DROP:
        C_to_C(stg.acf_path_carry, veh[1].path);
        ss_alert("You will now be dropped from the wing of another airplane. (The B-52 in cruise "
                 "configuration is the default).",
                 "If you are in the X-15, you can then proceed to fly at full throttle to the "
                 "edge of space.",
                 "This will burn the paint off the aircraft in only one flight.",
                 "X-15's sometimes blew up or crashed. Presumably your life insurance is up to "
                 "date.",
                 __LINE__);
        slot = 1;
        break;
      case SS_FORMATION:
        // The lead is a second copy of the user's own aircraft type.
        C_to_C(veh[0].path, veh[1].path);
        slot = 1;
        break;
      default:
        break;
    }
  }
  if (slot >= 0) load_plane(slot, 0);
}

// Turns the codes that begin on a runway into a flag plus a runway start. SPECIAL_tow_plane later
// finds the tow by tow_waiting, since the code itself is gone. The drop keeps its code because
// SPECIAL_place_companion and SPECIAL_drop still test for it.
void SPECIAL_launch_states(int& type_start1, int& type_start2) {
  if (ss_companion_start(type_start1) && has_multiplayer()) {
    // Slot 1 holds a peer's aircraft (or one parked far away): nothing to fly beside.
    ss_alert("This start needs a second aircraft, and other simulators on the network are flying "
             "with you now.",
             "You will start on the runway instead.", "", "", __LINE__);
    ss_to_runway(type_start1, type_start2);
    return;
  }
  if (type_start1 == SS_TOW) {
    stg.tow_waiting = 1;
    ss_to_runway(type_start1, type_start2);
  } else if (type_start1 == SS_WINCH) {
    stg.win_waiting = 1;
    ss_to_runway(type_start1, type_start2);
  } else if (type_start1 == SS_DROP) {
    stg.car_inprog = 1;
  }
}

// Searches every runway of every airport for the nearest one with the wanted surface, makes it the
// current runway, then turns the start into a plain runway start.
void SPECIAL_nearest_runway(int& type_start1, int& type_start2) {
  if (!ss_between(type_start1, SS_GRASS, SS_HELIPAD)) return;
  const auto qualifies = [type_start1](unsigned char s) {
    switch (type_start1) {
      case SS_GRASS: return s == 's';
      case SS_DIRT: return s == 't';
      case SS_GRAVEL: return s == 'u';
      default: return s >= 'w' && s <= 'z';
    }
  };
  const double lat = flt[0].dob_lat, lon = flt[0].dob_lon;
  double best = SS_FAR;
  int best_apt = -1, best_rwy = -1;
  for (size_t a = 0; a < vec_apt.size(); ++a) {
    const std::vector<vec_rwy_struct>& rwys = vec_apt[a].rwy;
    for (size_t r = 0; r < rwys.size(); ++r) {
      const vec_rwy_struct& w = rwys[r];
      if (w.num_str[0] == 'x' || !qualifies(w.surf_tex)) continue;  // taxiways never
      const double d = std::hypot(w.lat - lat, w.lon - lon);
      // The strict comparison keeps the first runway found when two are equally near.
      if (d < best) {
        best = d;
        best_apt = static_cast<int>(a);
        best_rwy = static_cast<int>(r);
      }
    }
  }
  // With no match the current airport and runway stay selected, and the start uses those.
  if (best_apt >= 0) {
    msc.loc_apt_wrl = best_apt;
    msc.lcl_rwy_ram = best_rwy;
  }
  ss_to_runway(type_start1, type_start2);
  // The region moves to the runway the start will use.
  if (msc.loc_apt_wrl >= 0 && msc.loc_apt_wrl < static_cast<int>(vec_apt.size())) {
    const vec_apt_struct& a = vec_apt[static_cast<size_t>(msc.loc_apt_wrl)];
    // The indexes may still be the ones set before the search, so they are checked against the
    // lists before use.
    if (msc.lcl_rwy_ram >= 0 && msc.lcl_rwy_ram < static_cast<int>(a.rwy.size())) {
      const vec_rwy_struct& r = a.rwy[static_cast<size_t>(msc.lcl_rwy_ram)];
      check_for_shift(r.lat, r.lon);
    }
  }
}

// Puts slot 1 in the air at the user's x and z, with the heading, height and speed set for the
// start. It has to come before SPECIAL_behind_lead and SPECIAL_drop, which place the user from
// slot 1's state.
void SPECIAL_place_companion(int type_start1) {
  if (!ss_companion_start(type_start1) || has_multiplayer()) return;
  const float x = static_cast<float>(flt[0].dob_x), z = static_cast<float>(flt[0].dob_z);
  float psi = 0.0f, y = 0.0f, v = 0.0f;
  if (type_start1 == SS_FORMATION) {
    psi = stg.for_psi_true;
    y = stg.for_alt_ft * con.fttomtrs;
    const float sigma = find_standard_rho(0, y) / SS_SEA_LEVEL_RHO;
    // Dividing by the root of the density ratio turns a sea-level speed into the true airspeed
    // that gives the same lift in thinner air. With V_ref_ms 70, a ratio of 0.25 and for_v_rat 1,
    // the speed is 1.5 * 70 / 0.5 = 210 m/s.
    v = 1.5f * veh[1].V_ref_ms / std::sqrt(sigma) * stg.for_v_rat;
  } else if (type_start1 == SS_DROP) {
    psi = stg.car_psi_true;
    y = stg.car_alt_ft * con.fttomtrs;
    v = ss_kt(stg.car_v_ktas);
  } else {
    psi = stg.ref_psi_true;
    y = stg.ref_alt_ft * con.fttomtrs;
    v = ss_kt(stg.ref_v_ktas);
  }
  init_flt_p(1, 0.0f, psi, 0.0f, x, y, z, v, 0);
}

// The ship is looked up and checked before anything is written to the aircraft, so a ship outside
// the margin leaves its state untouched for the runway start.
void SPECIAL_ships(int& type_start1, int& type_start2) {
  const ss_ship_struct* ship = nullptr;
  for (const ss_ship_struct& s : kShips)
    if (s.code == type_start1) ship = &s;
  if (!ship) return;
  if (!ss_ship_in_region(ship->ship)) {
    ss_alert("I can't find one in the area!", "Try going to a coastal area!", "", "", __LINE__);
    ss_to_runway(type_start1, type_start2);
    return;
  }
  if (type_start1 == START_CATAPULT) {
    ss_on_catapult();
    return;
  }
  flt_struct& f = flt[0];
  const int s = ship->ship;
  float psi = 0.0f;  // the rig and the platform are approached from the south
  if (type_start1 == SS_CARRIER) psi = fltwrap(env.boat_psi[s] - 8.0f, 0.0f, 360.0f);  // angled deck
  if (type_start1 == SS_FRIGATE) psi = env.boat_psi[s];
  // The distance is given in seconds at reference speed, so slow and fast aircraft have the same
  // time to the ship. At 70 m/s it is 6300 m, which on the 3.5 degree slope is about 385 m of
  // height, plus the deck's.
  const float d = SS_SHIP_APPROACH_S * veh[0].V_ref_ms;
  const float d2r = con.degtorad;
  const float water_y = return_terrain_y(env.boat_x[s], env.boat_z[s], 26);
  // Steps back from the ship against the approach heading. For heading 0 the aircraft is due south
  // of it (larger z), facing north.
  f.dob_x = env.boat_x[s] - d * std::sin(psi * d2r);
  f.dob_z = env.boat_z[s] + d * std::cos(psi * d2r);
  f.dob_y = water_y + d * std::sin(SS_SHIP_GLIDE_DEG * d2r) + ship->deck_m;
  f.psi = psi;
  f.the = 0.0f;
  f.V_msc = veh[0].V_ref_ms;
}

// Draws 100 random points and keeps the wet one nearest the local origin. The aircraft is written
// again whenever a nearer point turns up, so the last one written is the best; if none is wet, its
// state is unchanged.
void SPECIAL_water(int& type_start1, int& type_start2) {
  if (type_start1 != SS_WATER) return;
  flt_struct& f = flt[0];
  double best = SS_FAR;
  for (int i = 0; i < SS_WATER_TRIES; ++i) {
    // The share scales the finished coordinate towards the origin: for a region from -50000 to
    // 50000 m the draws fall within -37500..37500.
    const float x = SS_WATER_SHARE * (env.reg_x1_mtr + ss_ratio() * (env.reg_x2_mtr - env.reg_x1_mtr));
    const float z = SS_WATER_SHARE * (env.reg_z1_mtr + ss_ratio() * (env.reg_z2_mtr - env.reg_z1_mtr));
    if (!terrain_is_wet(x, z, 0)) continue;
    const double d = std::hypot(static_cast<double>(x), static_cast<double>(z));
    if (d >= best) continue;
    best = d;
    f.dob_x = x;
    f.dob_z = z;
    f.dob_y = return_terrain_y(x, z, 0);
    f.psi = 0.0f;
    f.the = 0.0f;
    f.V_msc = 0.1f;
  }
  if (best < SS_FAR) return;
  ss_alert("I can't find any signifigant amount of coastline in this area!",
           "Try going to a coastal region to guarantee that I can find some coastline to put your "
           "plane near.",
           "", "", __LINE__);
  ss_to_runway(type_start1, type_start2);
}

// Reads the lead from slot 1, so SPECIAL_place_companion must have run. The drop is outside the
// range, having its own step. For a lead heading 90 the angle is 80 and the gap 370.4 m, which
// puts the user about 365 m west and 64 m south of it.
void SPECIAL_behind_lead(int type_start1) {
  if (!ss_between(type_start1, SS_FORMATION, SS_REFUEL_NAVY)) return;
  const flt_struct& lead = flt[1];
  flt_struct& f = flt[0];
  // 10 degrees right of the lead's tail line, the angle cut to whole degrees toward zero.
  const float psi_i = std::trunc(lead.psi - 10.0f) * con.degtorad;
  const double d = SS_LEAD_GAP_NM * con.nmtomtrs;
  f.dob_x = lead.dob_x - d * std::sin(psi_i);
  f.dob_z = lead.dob_z + d * std::cos(psi_i);
  f.dob_y = lead.dob_y;
  f.psi = lead.psi;
  f.the = lead.the;
  f.V_msc = lead.V_msc;
  if (type_start1 != SS_FORMATION) ss_set_fuel(0.15f);  // come to the tanker thirsty
}

// Adds the wind at the user's elevation to the velocity, so the aircraft starts out moving with
// the air around it. The elevation and velocity must already be set, and a second call would add
// the wind twice.
void SPECIAL_join_air_mass(int type_start1) {
  if (!ss_between(type_start1, SS_FORMATION, SS_REFUEL_NAVY)) return;
  flt_struct& f = flt[0];
  float wind_x = 0.0f, wind_z = 0.0f;
  WIND_layer_wind_wrl(static_cast<float>(f.dob_ele), &wind_x, &wind_z);
  f.vx += wind_x;
  f.vz += wind_z;
}

void SPECIAL_drop(int type_start1) {
  if (type_start1 != SS_DROP) return;
  flt_struct& f = flt[0];
  f.the = f.psi = f.phi = 0.0f;
  ss_set_fuel(1.0f);
  // Only the height: the flight model carries the aircraft with the carrier from the first frame.
  f.dob_y = flt[1].dob_y;
}

void SPECIAL_forest_fire(int& type_start1, int& type_start2) {
  if (type_start1 != SS_FIRE) return;
  // Writing the test as !(T > 0) also turns away a temperature that is not a number. Exactly 0 C
  // fails too, matching the message's "above 32 F".
  if (!scn.fire_avail || !(con.sl_T_cel > 0.0f) || atm.rain_set != 0.0f) {
    ss_alert("I can't find any forest fires in the area!",
             "Try moving to a mountainous area, where fires are more likely!",
             "Also be sure there is no rain and the temperature is above 32 F!",
             "You can set this stuff in the Set Weather window.", __LINE__);
    ss_to_runway(type_start1, type_start2);
    return;
  }
  flt_struct& f = flt[0];
  const float d2r = con.degtorad;
  // 120 seconds at reference speed; the aircraft starts at 1.5 times that speed, so it covers the
  // distance in about 80.
  const float d = SS_FIRE_APPROACH_S * veh[0].V_ref_ms;
  const float wind = atm.set_wind_dir_mag[0];
  const float bearing = fltwrap(wind + 120.0f, 0.0f, 360.0f);
  // The bearing points from the fire to the aircraft. With wind 0 and a reference speed of 60 m/s,
  // d is 7200 m: the aircraft starts 6235 m east and 3600 m south of the fire, about 1250 m above
  // it, heading 270.
  f.dob_x = scn.firexyz[0][0] + d * std::sin(bearing * d2r);
  f.dob_z = scn.firexyz[0][2] - d * std::cos(bearing * d2r);
  f.dob_y = scn.firexyz[0][1] + d * std::sin(10.0f * d2r);
  f.psi = fltwrap(wind + 270.0f, 0.0f, 360.0f);
  f.the = 0.0f;
  f.V_msc = 1.5f * veh[0].V_ref_ms;
  // Overwrites each wind layer's set speed with its own draw of 15 to 20 knots.
  for (float& kt : atm.set_wind_spd_kts) kt = 15.0f + 5.0f * ss_ratio();
  // This is advice and no refusal: the start has already been set up and goes ahead.
  if (veh[0].m_jettison < 0.01f)
    ss_alert("I could not help but notice that you are going after a forest fire with no water to "
             "drop on it.",
             "You might consider opening the Bombardier in the 'Seaplanes' folder, which packs a "
             "lot of water to dump on the fire.",
             "Skim the surface of any water to pick up a load of water. Then, fly your approach "
             "to the fire and if you jettison the water load right over the fire you will put "
             "part of the fire out!",
             "I will let you go ahead and fly into the forest fire, but I suspect that what you "
             "are planning to put on the fire will not be enough to extinguish it.",
             __LINE__);
}

// Finds the airport before changing any navigation or aircraft state, so a missing one leaves the
// current airport selected for the runway start.
void SPECIAL_shuttle(int& type_start1, int& type_start2) {
  const ss_shuttle_struct* sc = nullptr;
  for (const ss_shuttle_struct& s : kShuttle)
    if (s.code == type_start1) sc = &s;
  if (!sc) return;
  const int apt = ss_shuttle_airport();
  if (apt < 0) {
    // The orbiter stays loaded; it lands on the current runway instead.
    ss_alert("The Space Shuttle starts need the airport KEDW with at least seven runways.",
             "You will start on the runway instead.", "", "", __LINE__);
    ss_to_runway(type_start1, type_start2);
    return;
  }
  msc.loc_apt_wrl = apt;
  nav.gps_type = 1;
  nav.gps_use_index = nav.gps_apt_index = apt;
  nav.HSIsel[0] = nav.HSIsel[1] = 2;  // both HSIs on the GPS
  msc.lcl_rwy_ram = SS_SHUTTLE_RUNWAY;
  const vec_rwy_struct& r = vec_apt[static_cast<size_t>(apt)].rwy[SS_SHUTTLE_RUNWAY];
  const float psi = sc->psi < 0.0f ? r.psi_true : sc->psi;
  ss_alert(sc->lines[0], sc->lines[1], sc->lines[2], sc->lines[3], __LINE__);

  // A nautical mile is a sixtieth of a degree of latitude.
  const double d2r = con.degtorad;
  // A degree of longitude shrinks with the cosine of the latitude, so eastward miles are divided
  // by 60 * cos_lat.
  const double cos_lat = std::cos(r.lat * d2r);
  double lat = r.lat, lon = r.lon;
  if (type_start1 == SS_FINAL) {
    // Half the runway's length in nautical miles is added to the distance, as the step back starts
    // from the runway record's own position. A 4500 m runway gives 1.2 + 8 = 9.2 miles.
    const double back_nm = r.len / 2.0 / con.nmtomtrs + sc->dist_nm;
    lat -= back_nm * std::cos(r.psi_true * d2r) / 60.0;
    lon -= back_nm * std::sin(r.psi_true * d2r) / (60.0 * cos_lat);
  } else {
    // Measured along the runway's parallel. From latitude 35 and longitude -118, 5340 miles are
    // about 108.7 degrees, giving -226.7, which the wrap below turns into 133.3.
    lon -= sc->dist_nm / (60.0 * cos_lat);  // due west
  }
  lat = dobwrap(lat, -90.0, 90.0);
  lon = dobwrap(lon, -180.0, 180.0);
  // The region has to move before the conversion below, since local x, y and z worked out earlier
  // would belong to the old region.
  check_for_shift(lat, lon);
  flt_struct& f = flt[0];
  xdob_xyz_with_latlonel(&f.dob_x, &f.dob_y, &f.dob_z, lat, lon,
                         static_cast<double>(sc->alt_ft) * con.fttomtrs);
  f.psi = psi;
  f.the = f.phi = 0.0f;
  f.V_msc = sc->speed_fps * con.fpstokts * con.ktstomsc;
  // The re-entry alone begins with a sink rate, about -171 m/s.
  if (type_start1 == SS_REENTRY) f.vy = SS_REENTRY_SINK_FPS * con.fttomtrs;
  f.m_fixed = SS_SHUTTLE_PAYLOAD_KG;
  f.m_jettison = 0.0f;
}

// Runs after the user has been put on the runway, as it measures from that position and heading.
// It looks for the runway codes plus tow_waiting, which is what SPECIAL_launch_states made of the
// tow start.
void SPECIAL_tow_plane(int type_start1, int type_start2) {
  if (type_start1 != START_AT_AIRPORT || type_start2 != START_RUNWAY) return;
  if (!stg.tow_waiting || has_multiplayer()) return;
  const flt_struct& u = flt[0];
  const float d2r = con.degtorad;
  // Straight ahead of the user along the heading: at 90 degrees, 55 m further east.
  const float x = static_cast<float>(u.dob_x) + SS_TOW_GAP_M * std::sin(u.psi * d2r);
  const float z = static_cast<float>(u.dob_z) - SS_TOW_GAP_M * std::cos(u.psi * d2r);
  // The user still carries the ground-start mark here: the tow plane stands on the ground under
  // its own position, at its own resting height.
  const float y = return_terrain_y(x, z, 1) + MP_ground_start_height(1);
  // Starts at rest and at its own ground pitch, lined up with the user's heading.
  init_flt_p(1, veh[1].the_eqlbm, u.psi, 0.0f, x, y, z, 0.0f, SS_TOW_MODE);
}
