// The flight start: where the user's aircraft is put for each kind of start, in the order every
// start runs. The reset tables of steps 21 and 22 are in sim/flight_reset.cpp, the special
// starts' steps in sim/special_starts.cpp.
//
// Placement at an airport (code 608): the ramp start location (600) at the airport's elevation
// plus the aircraft's resting height, heading as stored; the runway (601..603) from its centre
// along its true heading turned to the local grid, moved back to 10 m inside its end (not at
// heliports and seaplane bases, which start on their pad's centre), and for the finals a further
// 3 or 10 nm back and up the glide path. Ground starts then settle onto whatever ground step 18
// finds under the aircraft, so a start on an object or a deck stands on it.
#include "sim/flight_start.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <ostream>

#include "core/acf_struct.h"
#include "core/atmosphere_struct.h"
#include "core/con_struct.h"
#include "core/flt_struct.h"
#include "core/geo_convert.h"
#include "core/helpers.h"
#include "core/hl_types.h"
#include "core/msc_struct.h"
#include "core/nav_data_struct.h"
#include "core/records_reset.h"
#include "core/snap_struct.h"
#include "core/util.h"
#include "flightmodel/contact/terrain_lookup.h"
#include "flightmodel/contact/terrain_query.h"
#include "flightmodel/contact/water_contact.h"
#include "flightmodel/forces/moving_parts.h"
#include "flightmodel/world/fm_frame.h"
#include "render/apt_local.h"
#include "core/rwy_geo_struct.h"
#include "sim/special_starts.h"
#include "sim/stg_struct.h"

namespace {

constexpr int FS_HELIPORT = 17;          // airport kinds that start on their pad's centre
constexpr int FS_SEAPLANE_BASE = 20;
constexpr float FS_END_INSET_M = 20.0f;  // twice the distance inside the runway end
constexpr float FS_VFR_FINAL_NM = 3.0f;
constexpr float FS_IFR_FINAL_NM = 10.0f;
constexpr float FS_GLIDE_DEG = 3.0f;
constexpr float FS_GLIDE_NO_ENGINE_DEG = 6.0f;
constexpr double FS_GROUND_MARK = -9.9e9;  // dob_y of a ground start until step 18
constexpr float FS_DRY_MARGIN_M = 10.0f;   // within this above the ground a dry start is on it
constexpr float FS_WINCH_M = 950.0f;
constexpr float FS_SEA_LEVEL_RHO = 1.225f;  // kg/m3, the standard atmosphere's sea level

bool fs_final(int type_start2) {
  return type_start2 == START_VFR_FINAL || type_start2 == START_IFR_FINAL;
}

// sqrt(quotient), or 1 when the quotient is not finite and above 0 (planet constants come in
// situation files).
float fs_safe_root(double quotient) {
  if (!(quotient > 0.0) || !std::isfinite(quotient)) return 1.0f;
  return static_cast<float>(std::sqrt(quotient));
}

// Why an airport start has nothing to stand on, or null when it has.
const char* fs_no_place_reason(int type_start2) {
  if (msc.loc_apt_wrl < 0 || msc.loc_apt_wrl >= static_cast<int>(vec_apt.size()))
    return "no airport";
  const vec_apt_struct& a = vec_apt[static_cast<size_t>(msc.loc_apt_wrl)];
  const int n = static_cast<int>(type_start2 == START_RAMP ? a.sta.size() : a.rwy.size());
  if (msc.lcl_rwy_ram < 0 || msc.lcl_rwy_ram >= n)
    return type_start2 == START_RAMP ? "no ramp start location" : "no runway";
  return nullptr;
}

int fs_clamp_index(int i, int count) {
  if (i < 0) i = 0;
  if (i > count - 1) i = count - 1;
  return i;
}

}  // namespace

void START_clamp_indices(int type_start2) {
  msc.loc_apt_wrl = fs_clamp_index(msc.loc_apt_wrl, static_cast<int>(vec_apt.size()));
  if (msc.loc_apt_wrl < 0) {
    msc.lcl_rwy_ram = fs_clamp_index(msc.lcl_rwy_ram, 0);
    return;
  }
  const vec_apt_struct& a = vec_apt[static_cast<size_t>(msc.loc_apt_wrl)];
  const size_t n = type_start2 == START_RAMP ? a.sta.size() : a.rwy.size();
  msc.lcl_rwy_ram = fs_clamp_index(msc.lcl_rwy_ram, static_cast<int>(n));
}

void START_end_launches() {
  env.obj_y_top = -9999.0f;
  stg.cat_inprog = stg.cat_waiting = 0;
  stg.tow_inprog = stg.tow_waiting = 0;
  stg.win_inprog = stg.win_waiting = 0;
  stg.car_inprog = 0;
}

void START_clear_record() {
  flt_struct& f = flt[0];
  float fuel[3];
  std::copy(std::begin(f.m_fuel), std::end(f.m_fuel), fuel);
  const float fixed = f.m_fixed, jettison = f.m_jettison;
  clear_flt(0);
  std::copy(fuel, fuel + 3, f.m_fuel);
  f.m_fixed = fixed;
  f.m_jettison = veh[0].jett_is_slung ? 0.0f : jettison;
  // Nothing of the flight model's own state of the last flight survives: autopilot, guard,
  // splash timer, anchor, engines' and weapons' statics.
  FM_new_flight();
}

void START_custom_position(const flight_start_struct& s) {
  if (s.type_start1 != START_CUSTOM) return;
  flt_struct& f = flt[0];
  xdob_xyz_with_latlonel(&f.dob_x, &f.dob_y, &f.dob_z, stg.cus_lat, stg.cus_lon, stg.cus_alt);
  f.psi = stg.cus_psi;
  f.the = 0.0f;
  f.V_msc = stg.cus_v;
}

void START_release_catapult() {
  stg.cat_waiting = 0;
  stg.cat_inprog = 0;
  stg.wired = 0;
}

float START_approach_speed(float v_ref) {
  const double g_planet = static_cast<double>(con.planet_mu) /
                          (static_cast<double>(con.planet_rad) * con.planet_rad);
  return v_ref * fs_safe_root(g_planet / con.g) * fs_safe_root(FS_SEA_LEVEL_RHO / con.sl_r_met);
}

void START_airport_placement(flight_start_struct& s) {
  if (s.type_start1 != START_AT_AIRPORT) return;
  if (const char* why = fs_no_place_reason(s.type_start2)) {
    xer << "Flight start: airport index " << msc.loc_apt_wrl << " has " << why
        << " for placement " << s.type_start2 << "; starting at the local origin.\n";
    xer.flush();
    s.type_start1 = START_NO_PLACE;
    return;
  }
  flt_struct& f = flt[0];
  const vec_apt_struct& a = vec_apt[static_cast<size_t>(msc.loc_apt_wrl)];
  const double start_ele = a.ele + s.ground_height;
  const float d2r = con.degtorad;
  if (s.type_start2 == START_RAMP) {
    const vec_sta_struct& st = a.sta[static_cast<size_t>(msc.lcl_rwy_ram)];
    xdob_xyz_with_latlonel(&f.dob_x, &f.dob_y, &f.dob_z, st.lat, st.lon, start_ele);
    // Start locations are stored in the heading they are drawn with; no grid correction.
    f.psi = st.psi;
  } else {
    const vec_rwy_struct& r = a.rwy[static_cast<size_t>(msc.lcl_rwy_ram)];
    xdob_xyz_with_latlonel(&f.dob_x, &f.dob_y, &f.dob_z, r.lat, r.lon, start_ele);
    f.psi = msc.backwards ? fltwrap(r.psi_true + 180.0f, 0.0f, 360.0f) : r.psi_true;
    f.psi += z_north_os(r.lat, r.lon);
    const float sin_psi = std::sin(f.psi * d2r), cos_psi = std::cos(f.psi * d2r);
    const bool on_runway = s.type_start2 == START_RUNWAY || fs_final(s.type_start2);
    if (on_runway && a.apt_type != FS_HELIPORT && a.apt_type != FS_SEAPLANE_BASE) {
      const double back = (r.len - FS_END_INSET_M) / 2.0;
      f.dob_x -= sin_psi * back;
      f.dob_z += cos_psi * back;
    }
    if (fs_final(s.type_start2)) {
      const double d = (s.type_start2 == START_VFR_FINAL ? FS_VFR_FINAL_NM : FS_IFR_FINAL_NM) *
                       static_cast<double>(con.nmtomtrs);
      const float glide = veh[0].num_engines == 0 ? FS_GLIDE_NO_ENGINE_DEG : FS_GLIDE_DEG;
      f.dob_x -= d * sin_psi;
      f.dob_z += d * cos_psi;
      f.dob_y += d * std::sin(glide * d2r);
      f.the = 0.0f;
      f.V_msc = START_approach_speed(veh[0].V_ref_ms);
    }
  }
  if (s.type_start2 == START_RAMP || s.type_start2 == START_RUNWAY) {
    f.dob_y = FS_GROUND_MARK;
    f.the = veh[0].the_eqlbm;
    f.V_msc = 0.0f;
  }
}

void START_ground_contact(flight_start_struct& s) {
  flt_struct& f = flt[0];
  env.over_rwy_this = 0;
  env.over_obs_this = 0;
  // The search marks the airports in view. The airport and runway this start chose stay as they
  // are: the start has not yet set the aircraft's latitude and longitude the search measures
  // from, and a special start may choose an airport outside the loaded region, whose local
  // airports are all the search knows until the region round the new position loads. The runway
  // box and grid, though, are made anew for the chosen airport in the region now loaded: kept
  // from before, they would miss its runways, and the wheels would roll on them as on open
  // ground (dust, grass friction) until the nearest airport changed.
  const std::unique_ptr<msc_struct> chosen = std::make_unique<msc_struct>(msc);
  find_apt_lcl(1);
  msc = *chosen;
  APT_LCL_set_bounds(msc.loc_apt_wrl, vec_apt, vec_rwy_geo, msc);
  s.gnd_y = return_terrain_y(static_cast<float>(f.dob_x), static_cast<float>(f.dob_z), 0);
  f.dob_y = std::max(f.dob_y, static_cast<double>(s.gnd_y) + s.ground_height);
  f.terrain_y_cg = s.gnd_y;
  env.over_rwy_last = env.over_rwy_this;
  env.over_obs_last = env.over_obs_this;
  xdob_latlonel_with_xyz(&f.dob_lat, &f.dob_lon, &f.dob_ele, f.dob_x, f.dob_y, f.dob_z);
  f.dob_lon = dobwrap(f.dob_lon, -180.0, 180.0);
  const float d2r = con.degtorad;
  f.vx = f.V_msc * std::sin(f.psi * d2r);
  f.vz = -f.V_msc * std::cos(f.psi * d2r);
  // The anchor of a parked seaplane is dropped where it starts, not where the last flight left it.
  WATER_set_anchor(f.dob_x, f.dob_z);
}

void START_lines_and_winch() {
  const flt_struct& f = flt[0];
  const float pos[3] = {static_cast<float>(f.dob_x), static_cast<float>(f.dob_y),
                        static_cast<float>(f.dob_z)};
  for (int i = 0; i < 2; ++i)
    for (int k = 0; k < 3; ++k) {
      env.jet_line[i][k] = pos[k];
      env.tow_line[i][k] = pos[k];
    }
  // A slung load starts moving with the aircraft, not as it moved at the end of the last flight.
  env.jet_vel[0] = f.vx;
  env.jet_vel[1] = f.vy;
  env.jet_vel[2] = f.vz;
  const float d2r = con.degtorad;
  stg.win_len = FS_WINCH_M;
  stg.winxyz[0] = pos[0] + FS_WINCH_M * std::sin(f.psi * d2r);
  stg.winxyz[1] = pos[1];
  stg.winxyz[2] = pos[2] - FS_WINCH_M * std::cos(f.psi * d2r);
}

void START_ground_and_engines(flight_start_struct& s) {
  const flt_struct& f = flt[0];
  const bool airport_ground =
      s.type_start1 == START_AT_AIRPORT && !fs_final(s.type_start2);
  const bool dry_and_low =
      !terrain_is_wet(static_cast<float>(f.dob_x), static_cast<float>(f.dob_z), 0) &&
      static_cast<double>(s.gnd_y) + s.ground_height + FS_DRY_MARGIN_M > f.dob_y;
  s.on_ground = s.type_start1 == START_CATAPULT || airport_ground || dry_and_low ? 1 : 0;
  s.start_running = stg.start_running || !s.on_ground ? 1 : 0;
}

void zero_path() {
  pat.cntr_record = 0;
  pat.lotime = pat.hitime = 0.0f;
  pat.start_time_of_day = 0.0f;
  // An empty slot is all zeros; one pass over the ring's 1.5 MB rather than 6,000 copies.
  std::memset(pat.snap, 0, sizeof pat.snap);
  pat.warn.clear();
  pat.text.clear();
  pat.mark.clear();
  pat.evnt.clear();
}

void init_flt_0(int type_start1, int type_start2) {
  flight_start_struct s;
  s.type_start1 = type_start1;
  s.type_start2 = type_start2;
  START_clamp_indices(s.type_start2);                         // 1
  SPECIAL_scene_switches(s.type_start1);                      // 2
  SPECIAL_companion_aircraft(s.type_start1);                  // 3
  START_end_launches();                                       // 4
  SPECIAL_launch_states(s.type_start1, s.type_start2);        // 5
  SPECIAL_nearest_runway(s.type_start1, s.type_start2);       // 6
  SPECIAL_place_companion(s.type_start1);                     // 7
  START_clear_record();                                       // 8
  // The resting height is the loaded aircraft's (step 3 may have reloaded slot 0).
  s.ground_height = MP_ground_start_height(0);
  START_custom_position(s);                                   // 9
  START_release_catapult();                                   // 10
  SPECIAL_ships(s.type_start1, s.type_start2);                // 11
  SPECIAL_water(s.type_start1, s.type_start2);                // 12
  SPECIAL_behind_lead(s.type_start1);                         // 13
  SPECIAL_drop(s.type_start1);                                // 14
  SPECIAL_forest_fire(s.type_start1, s.type_start2);          // 15
  SPECIAL_shuttle(s.type_start1, s.type_start2);              // 16
  START_airport_placement(s);                                 // 17
  SPECIAL_tow_plane(s.type_start1, s.type_start2);
  START_ground_contact(s);                                    // 18
  SPECIAL_join_air_mass(s.type_start1);
  START_lines_and_winch();                                    // 19
  START_ground_and_engines(s);                                // 20
  START_reset_tables(s);                                      // 21
  // The first flying frame may be a while off (a window open, the flight paused), and the data
  // output sends the geographic copies meanwhile: without this they read 0 N 0 E until then.
  FM_place_geo_positions();
  START_reset_rest();                                         // 22
}
