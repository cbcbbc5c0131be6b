// The controller's replies, its approach vectoring and the background traffic.
//
// Index of sections: request kinds and facilities; shared phrases; the simple replies; ships and
// the tanker; approach vectoring; random traffic; the entry.
#include "atc/atc_controller.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "atc/atc_hooks.h"
#include "atc/atc_phrases.h"
#include "core/acf_struct.h"
#include "core/atc_struct.h"
#include "core/atmosphere_struct.h"
#include "core/con_struct.h"
#include "core/flt_struct.h"
#include "core/geo_convert.h"
#include "core/hl_types.h"
#include "core/mnw_struct.h"
#include "core/nav_data_struct.h"
#include "core/ren_struct.h"
#include "core/skyc.h"
#include "core/soun.h"
#include "core/util.h"
#include "scenery/draw/draw_settings.h"
#include "core/stl_struct.h"
#include "shell/sound_entry.h"

namespace {

// Radians are multiplied by this and degrees divided by it, so the one constant serves both
// directions.
constexpr double ATC_RAD_TO_DEG = 57.295779513082320876798154814105;

// ---- request kinds and facilities ---------------------------------------------------------------

enum atc_kind {
  // The order is load-bearing: atc_kind_of adds a table index to ATC_VEC or ATC_WIN, so ATC_VEC to
  // ATC_TAK must run parallel to its facility table and ATC_WIN to ATC_DIM to its plain table.
  // controller_respond also takes the range ATC_VEC to ATC_TAK as the kinds that name a facility.
  ATC_VEC = 3, ATC_LAN, ATC_ILS, ATC_LOC, ATC_PAR, ATC_TAX, ATC_TAK,
  ATC_WIN, ATC_ALT, ATC_MIS, ATC_DEC, ATC_CAR, ATC_FRI, ATC_TAN, ATC_BRI, ATC_DIM, ATC_OTHER,
};

// The facility requests carry the name from this character on.
constexpr size_t ATC_NAME_AT = 11;

// Matches prefixes, case-sensitive. The facility forms compare eleven characters, the others only
// the first three, so whatever follows "WIN" or "ALT" is ignored. For "request PAR" k is 4, giving
// 3 + 4 = 7, which is ATC_PAR.
int atc_kind_of(const std::string& r) {
  static const char* const facility[] = {"request VEC", "request LAN", "request ILS",
                                         "request LOC", "request PAR", "request TAX",
                                         "request TAK"};
  for (int k = 0; k < 7; k++)
    if (r.compare(0, ATC_NAME_AT, facility[k]) == 0) return ATC_VEC + k;
  static const char* const plain[] = {"WIN", "ALT", "MIS", "DEC", "CAR", "FRI", "TAN", "BRI", "DIM"};
  for (int k = 0; k < 9; k++)
    if (r.compare(0, 3, plain[k]) == 0) return ATC_WIN + k;
  return ATC_OTHER;
}

// A request's target, whether airport or navaid, in one shape. The index refers to vec_apt or
// vec_nav depending on which search filled it, so only code that knows the request kind may use
// it.
struct atc_facility_struct {
  int index = -1;  // in vec_apt or vec_nav
  std::string name;
  double lat = 0, lon = 0, ele_m = 0;
  double x = 0, z = 0;  // local frame, metres (x east, z south)
  float psi_true = 0;   // navaids: the course field as read
};

// Needs lat, lon and ele_m set first. The local height is dropped, because bearings and distances
// here are worked out in the horizontal plane.
void atc_place(atc_facility_struct* f) {
  double y = 0;
  xdob_xyz_with_latlonel(&f->x, &y, &f->z, f->lat, f->lon, f->ele_m);
}

// An airport's reference point: its first runway's; with no runway, the first of its start
// locations, tower and beacon that it has. False when it has none of them.
bool atc_airport_position(const vec_apt_struct& a, double* lat, double* lon) {
  if (!a.rwy.empty()) {
    *lat = a.rwy[0].lat, *lon = a.rwy[0].lon;
    return true;
  }
  if (!a.sta.empty()) {
    *lat = a.sta[0].lat, *lon = a.sta[0].lon;
    return true;
  }
  if (a.has_twr) {
    *lat = a.twr_lat, *lon = a.twr_lon;
    return true;
  }
  if (a.has_bcn) {
    *lat = a.bcn_lat, *lon = a.bcn_lon;
    return true;
  }
  return false;
}

// An airport without any position gives false before index and name are set, and atc_place is then
// not reached.
bool atc_airport_facility(size_t i, atc_facility_struct* f) {
  const vec_apt_struct& a = vec_apt[i];
  if (!atc_airport_position(a, &f->lat, &f->lon)) return false;
  f->index = static_cast<int>(i);
  f->name = a.apt_name;
  f->ele_m = a.ele;
  atc_place(f);
  return true;
}

// The first airport (navaid) whose whole name equals `name`.
bool atc_find_airport(const std::string& name, atc_facility_struct* f) {
  // The first equal name decides. If that airport has no position the search still ends, and the
  // request is refused just like an unknown name.
  for (size_t i = 0; i < vec_apt.size(); i++)
    if (vec_apt[i].apt_name == name) return atc_airport_facility(i, f);
  return false;
}

bool atc_find_navaid(const std::string& name, atc_facility_struct* f) {
  for (size_t i = 0; i < vec_nav.size(); i++) {
    const vec_nav_struct& n = vec_nav[i];
    if (n.nav_name != name) continue;
    f->index = static_cast<int>(i);
    f->name = n.nav_name;
    f->lat = n.lat, f->lon = n.lon, f->ele_m = n.ele;
    f->psi_true = n.psi_true;
    atc_place(f);
    return true;
  }
  return false;
}

// The loaded region's airports, by world index; entries outside the world list are skipped.
template <typename visit_fn>
void atc_each_local_airport(visit_fn visit) {
  // apt_lcl_max is the last valid index, not a count, so the loop includes it; a negative value
  // visits nothing. The cap at 299 limits the walk to 300 entries.
  const int last = std::min(apt_lcl_max, 299);
  for (int l = 0; l <= last; l++) {
    const int w = apt_lcl_to_wrl[l];
    if (w < 0 || static_cast<size_t>(w) >= vec_apt.size()) continue;
    visit(static_cast<size_t>(w));
  }
}

// ---- shared phrases -----------------------------------------------------------------------------

// A real value as a whole number, truncated toward zero; NaN gives 0 and the ends of the int
// range hold what lies beyond them.
int atc_trunc(double v) {
  // NaN is the only value unequal to itself. All three tests must come before the cast, since
  // converting a double that does not fit an int is undefined behaviour.
  if (!(v == v)) return 0;
  if (v >= 2147483647.0) return 2147483647;
  if (v <= -2147483648.0) return -2147483647 - 1;
  return static_cast<int>(v);
}

void atc_append_int(std::string* s, int v) {
  std::string num;
  int_to_str(v, &num, 0, 0);
  *s += num;
}

// Degrees clockwise from true north, in -180 to 180 and not wrapped to 0 to 360. Because z grows
// southward, the north component is own z minus target z: a target 1000 m east and 1000 m north
// gives atan2(1000, 1000) = 45, one due west gives -90.
double atc_bearing_true(double x, double z) {
  return std::atan2(x - flt[0].dob_x, flt[0].dob_z - z) * ATC_RAD_TO_DEG;
}
double atc_distance_m(double x, double z) {
  return std::hypot(x - flt[0].dob_x, z - flt[0].dob_z);
}

// "turn left heading " or "turn right heading " and the heading, by the side of the turn from
// the aircraft's magnetic heading.
void atc_turn_phrase(std::string* s, double hdg, int hownear) {
  // The wrap brings the difference into -180 (excluded) to 180, so the shorter turn is named. From
  // 350 to 10 the difference is -340, which becomes 20: right. Exactly opposite counts as right,
  // and no difference at all as left.
  double d = std::fmod(std::trunc(hdg - double(flt[0].psi_mag_act)), 360.0);
  if (d > 180.0) d -= 360.0;
  if (d <= -180.0) d += 360.0;
  *s += d <= 0.0 ? "turn left heading " : "turn right heading ";
  app_heading_string(s, hdg, hownear);
}

// Ends without punctuation, because the landing reply continues the sentence while the plain wind
// reply adds its own period.
void atc_wind_phrase(std::string* s) {
  app_wind_string(s, atc_trunc(atm.set_wind_dir_mag[0]), atc_trunc(atm.set_wind_spd_kts[0]),
                  atc_trunc(atm.set_shear_dir[0]), atc_trunc(atm.set_shear_spd_kts[0]));
}

float atc_baro_inhg() { return con.sl_P_pas * con.pasto_hg; }

void atc_speak(const std::string& s) { SPEECH_speakstring(s, 1); }

// Ends the flight plan and any approach vectoring together. time_next_vec needs no reset here:
// atc_approach clears it itself when it finds no vectoring in progress.
void atc_end_plan() {
  fpl.onfile = 0;
  fpl.activated = 0;
  atc.plan_phase = 0;
  atc.vectors_in_progress = 0;
}

// The answer to a request the controller cannot place: the opening and "say again please",
// vectoring ended, one line in the log.
void atc_refuse(std::string* reply, const std::string& request, const char* why) {
  *reply += "say again please";
  atc.vectors_in_progress = 0;
  // At most 80 characters of the request are logged, with its full length in front, so an overlong
  // request still gives a short line.
  xer << "ATC: " << why << " (request of " << request.size() << " characters: \""
      << request.substr(0, 80) << (request.size() > 80 ? "...\"" : "\"") << ")\n";
  xer.flush();
  atc_speak(*reply);
}

// ---- the simple replies -----------------------------------------------------------------------

void atc_vectors_to_airport(std::string* s, const atc_facility_struct& f) {
  // Adding mag_var turns a true bearing into a magnetic one, the reference atc_turn_phrase
  // compares with. A true bearing of 80 with mag_var 10 is spoken as 90.
  const double brg = atc_bearing_true(f.x, f.z);
  atc_turn_phrase(s, intround(static_cast<float>(brg + env.mag_var)), 5);
  *s += " vectors ";
  *s += f.name;
  *s += ".";
  *s += ". They are about ";
  atc_append_int(s, intround(static_cast<float>(atc_distance_m(f.x, f.z) * con.mtrstonm)));
  *s += " miles from your current position.";
}

void atc_landing(std::string* s, const atc_facility_struct& f) {
  atc_wind_phrase(s);
  *s += ", cleared to land ";
  app_current_rway_string(s, f.index, 1);
  *s += " ";
  *s += f.name;
  *s += ".";
}

void atc_emergency(std::string* s) {
  // The nearest airport of the loaded region by its first runway, in degrees; the first of equals.
  const double lat = flt[0].dob_lat, lon = flt[0].dob_lon;
  double best = 1e30;
  int found = -1;
  atc_each_local_airport([&](size_t w) {
    const vec_apt_struct& a = vec_apt[w];
    // Types 16, 17 and 20 are passed over, and an airport without runways must be, since the
    // distance below reads rwy[0].
    if (a.apt_type == 16 || a.apt_type == 17 || a.apt_type == 20 || a.rwy.empty()) return;
    const double d = std::hypot(double(a.rwy[0].lat) - lat, double(a.rwy[0].lon) - lon);
    if (d < best) {
      best = d;
      found = static_cast<int>(w);
    }
  });
  *s += "squawk 7 7 0 0 ";
  atc_facility_struct f;
  bool have = found >= 0 && atc_airport_facility(static_cast<size_t>(found), &f);
  // Reached when the region offered no candidate. It can fail too, if the world list is empty or
  // its first airport has no position; the reply is then only the squawk code.
  if (!have && !vec_apt.empty() && atc_airport_facility(0, &f)) {
    // No airport in the region: the first of the world list, unnamed.
    f.name.clear();
    have = true;
  }
  if (have) {
    const double brg = atc_bearing_true(f.x, f.z);
    atc_turn_phrase(s, intround(static_cast<float>(brg + env.mag_var)), 5);
    *s += " vectors ";
    *s += f.name;
    *s += ", they are about ";
    atc_append_int(s, intround(static_cast<float>(atc_distance_m(f.x, f.z) * con.mtrstonm)));
    *s += " miles from your current position.";
  } else {
    xer << "ATC: emergency vectors without any airport to point to\n";
    xer.flush();
  }
  // The plan ends whether or not an airport was found.
  atc_end_plan();
}

// The answer depends on the ratio before the change. Steps are 0.25 within 0.5 to 1: from 0.5, two
// requests to brighten give 0.75 and 1, and a third finds exactly 1 and says so. The exact
// comparisons work because the clamp lands on the limits themselves. With the runway lights off
// the ratio is left alone.
void atc_lights(std::string* s, int kind) {
  if (!skyc.runway_lites_on_priv) {
    *s += "we are not running the lights right now.";
    return;
  }
  const float old = ren.apt_lite_rat;
  if (kind == ATC_BRI) {
    *s += old == 1.0f ? "the lights are already on at max!" : "OK how does this look?";
    ren.apt_lite_rat = std::clamp(old + 0.25f, 0.5f, 1.0f);
  } else {
    *s += old == 0.5f ? "they are as dim as they will go!" : "OK how does this look?";
    ren.apt_lite_rat = std::clamp(old - 0.25f, 0.5f, 1.0f);
  }
  // A ratio that was not a number stays within the range too.
  if (!(ren.apt_lite_rat == ren.apt_lite_rat)) ren.apt_lite_rat = 1.0f;
}

// ---- ships and the tanker ---------------------------------------------------------------------

constexpr float ATC_SHIP_MARGIN_M = 2500.0f;

// Present means strictly more than the margin inside all four edges of the loaded region. With x
// edges at 0 and 100000 m, x must lie between 2500 and 97500. A NaN position fails the comparisons
// and counts as absent.
bool atc_ship_present(int ship) {
  const float x = env.boat_x[ship], z = env.boat_z[ship];
  return x > env.reg_x1_mtr + ATC_SHIP_MARGIN_M && x < env.reg_x2_mtr - ATC_SHIP_MARGIN_M &&
         z > env.reg_z1_mtr + ATC_SHIP_MARGIN_M && z < env.reg_z2_mtr - ATC_SHIP_MARGIN_M;
}

// The vectors to a ship or the tanker, spoken only when it lies at least a mile away (rounded).
void atc_vectors_to_traffic(std::string* s, double x, double z, int heading, const char* what,
                            int speed) {
  const int brg = intround(static_cast<float>(atc_bearing_true(x, z) + env.mag_var));
  const int miles = intround(static_cast<float>(atc_distance_m(x, z) * con.mtrstonm));
  // Leaving the text untouched is the signal to the callers: they compare its length before and
  // after to decide whether to add the unit that completes the sentence.
  if (miles < 1) return;
  atc_turn_phrase(s, brg, 5);
  *s += " vectors for the nearest ";
  *s += what;
  *s += ", he is ";
  atc_append_int(s, miles);
  *s += " miles from your current position, heading ";
  app_heading_string(s, heading, 10);
  *s += " degrees at ";
  atc_append_int(s, speed);
}

void atc_ship(std::string* s, int kind) {
  const int ship = kind == ATC_CAR ? 0 : 1;
  // An absent ship returns here, before atc_end_plan, so a failed search leaves the flight plan
  // and any vectoring as they were.
  if (!atc_ship_present(ship)) {
    *s += kind == ATC_CAR
              ? " I could not find any carriers in the area! You might head over to the ocean for this..."
              : " I could not find any frigates in the area! You might head over to the ocean for this...";
    return;
  }
  const int heading = atc_trunc(double(env.boat_psi[ship]) + env.mag_var);
  // The ship speeds are metres per second, converted for speech and truncated: 15 becomes 29 knots
  // for the carrier, 10 becomes 19 for the frigate.
  const int speed = atc_trunc(double(con.msctokts) * (kind == ATC_CAR ? 15.0 : 10.0));
  *DRAW_settings().draw_boats = 1;
  const size_t before = s->size();
  atc_vectors_to_traffic(s, env.boat_x[ship], env.boat_z[ship], heading,
                         kind == ATC_CAR ? "carrier" : "frigate", speed);
  if (s->size() != before) *s += " knots.";
  atc_end_plan();
}

void atc_tanker(std::string* s) {
  std::string path;
  float v_ktas = 0, alt_ft = 0;
  ATC_hooks().tanker_settings(&path, &v_ktas, &alt_ft);
  // The path in slot 1 tells whether the tanker is already there. On a match it is neither
  // reloaded nor moved, so repeated requests give vectors to the same aircraft where it now flies.
  if (std::strncmp(veh[1].path, path.c_str(), sizeof veh[1].path) != 0) {
    const size_t n = std::min(path.size(), sizeof veh[1].path - 1);
    std::memcpy(veh[1].path, path.data(), n);
    veh[1].path[n] = 0;
    // The path has to be in slot 1 by now, as the hook is given only the slot number. Placing
    // comes after loading, up to 10 nm away along each axis and thus about 14 nm at a corner.
    ATC_hooks().load_aircraft(1);
    const float dz_nm = flt_rand(-10.0f, 10.0f);
    const float dx_nm = flt_rand(-10.0f, 10.0f);
    const float psi = flt_rand(0.0f, 360.0f);
    ATC_hooks().place_aircraft(1, 0.0f, psi, 0.0f,
                               static_cast<float>(flt[0].dob_x + dx_nm * con.nmtomtrs),
                               25000.0f * con.fttomtrs,
                               static_cast<float>(flt[0].dob_z + dz_nm * con.nmtomtrs),
                               400.0f / con.msctokts);
  }
  const size_t before = s->size();
  atc_vectors_to_traffic(s, flt[1].dob_x, flt[1].dob_z,
                         atc_trunc(double(flt[1].psi) + env.mag_var), "tanker", atc_trunc(v_ktas));
  if (s->size() != before) {
    *s += " knots true at flight level ";
    // Flight level is hundreds of feet, truncated: 24990 ft is spoken as 249.
    atc_append_int(s, atc_trunc(double(atc_trunc(alt_ft)) * 0.01));
    *s += ".";
  }
  atc_end_plan();
}

// ---- approach vectoring -------------------------------------------------------------------------

float time_next_vec = 0.0f;  // mnw.totl_time before which no new vector is given
// This and the altitude below outlive the call. They change only when a value is spoken, so later
// calls measure against what the pilot last heard, and the first call of a vectoring session
// ignores them.
int old_hdg_des_ma = 0;      // magnetic heading last assigned
int old_alt_des_ft = 0;      // altitude last assigned, feet

// The airport of the loaded region whose first runway lies nearest the navaid; 0 with none.
int atc_airport_near_navaid(const atc_facility_struct& nav) {
  const double coslat = std::cos(nav.lat / ATC_RAD_TO_DEG);
  double best = 1e30;
  int found = 0;
  atc_each_local_airport([&](size_t w) {
    const vec_apt_struct& a = vec_apt[w];
    if (a.rwy.empty()) return;
    const double dlat = double(a.rwy[0].lat) - nav.lat;
    const double dlon = double(a.rwy[0].lon) - nav.lon;
    const double d = dlat * dlat + dlon * dlon * coslat;
    if (d < best) {
      best = d;
      found = static_cast<int>(w);
    }
  });
  return found;
}

// Answers one approach request; returns without speaking inside the pace interval.
void atc_approach(std::string* s, int kind, const std::string& request,
                  const atc_facility_struct& nav) {
  const bool par = kind == ATC_PAR;
  // A new session is answered at once, whatever time the previous one left behind. After that each
  // answer sets the earliest time for the next: 15 to 20 s for PAR, 20 to 40 s for ILS and LOC.
  if (!atc.vectors_in_progress) time_next_vec = 0.0f;
  if (mnw.totl_time < time_next_vec) return;
  time_next_vec = mnw.totl_time + (par ? flt_rand(15.0f, 20.0f) : flt_rand(20.0f, 40.0f));

  const flt_struct& f = flt[0];
  const double nm = con.nmtomtrs;
  const double dist = atc_distance_m(nav.x, nav.z);
  const double brg = atc_bearing_true(nav.x, nav.z);
  const double gs = std::atan2(f.dob_ele - nav.ele_m, dist) * ATC_RAD_TO_DEG;
  // The heading field of a glide slope carries its angle in the thousands.
  const int crs = intround(nav.psi_true) % 1000;
  // Positive when the navaid bears to the right of the course, which puts the aircraft left of the
  // centreline. The sign later chooses the side from which the intercept is flown.
  const double off_brg = ATC_wrap180(brg - crs);
  const double off_hdg = ATC_wrap180(double(f.psi) - crs);

  // The final phase needs vectoring already in progress, so a first request gets vectors even when
  // perfectly lined up. PAR also qualifies within 3 nm at any angular offset, because close in a
  // small sideways error is a large angle.
  if (atc.vectors_in_progress && (std::fabs(off_brg) < 8.0 || (par && dist < 3.0 * nm)) &&
      std::fabs(off_hdg) < 45.0 && dist < 20.0 * nm) {
    if (!par) {
      *s += "intercept localizer ";
      app_altimeter_string(s, atc_baro_inhg());
      *s += " cleared ";
      *s += nav.name;
      *s += " contact tower.";
      atc.plan_phase = 7;
      atc.waiting_new_frq = 1;
      fpl.onfile = 1;
      fpl.activated = 1;
      // The clearance ends the session, so another approach request after it starts afresh with a
      // full set of vectors.
      atc.vectors_in_progress = 0;
      atc.plan_apt_wrl = atc_airport_near_navaid(nav);
    } else {
      if (f.onground_any) {
        *s += flt_rand(0.0f, 1.0f) < 0.5f ? "good job." : "I have not done that in a while!";
        atc.vectors_in_progress = 0;
        atc.plan_phase = 8;
        atc.waiting_new_frq = 0;
      }
      // onground_any ends the session above, but guidance stops only with onground_all. In
      // between, the remark and the guidance go out in one reply.
      if (!f.onground_all) {
        // Twice the angular offset, back toward the centreline.
        const double hdg = std::trunc(off_brg * 2.0 + crs + env.mag_var);
        const double miss = ATC_wrap180(hdg - std::trunc(double(f.psi_mag_act)));
        if (std::fabs(miss) <= 5.0)
          *s += "heading is OK";
        else
          atc_turn_phrase(s, hdg, 1);
        // The bands lie around a 3 degree path as seen from the navaid: 250 m above it at 5000 m
        // is about 2.9 degrees, on glide path.
        if (gs < 2.0)
          *s += ", well below glide path.";
        else if (gs < 2.7)
          *s += ", slightly below glide path.";
        else if (gs < 3.3)
          *s += ", on glide path.";
        else if (gs < 4.0)
          *s += ", slightly above glide path.";
        else
          *s += ", well above glide path.";
      }
    }
    atc_speak(*s);
    return;
  }

  // The intercept: a point 1.1 turn radii beside the final approach point, 9 nm out on the course.
  const double crs_rad = crs / ATC_RAD_TO_DEG;
  // Back along the course from the navaid. For course 0 the point is due south, which is the
  // larger z, hence minus for x and plus for z.
  const double fx = nav.x - 9.0 * nm * std::sin(crs_rad);
  const double fz = nav.z + 9.0 * nm * std::cos(crs_rad);
  double side = std::fmod(off_brg <= 0.0 ? crs + 90.0 : crs - 90.0, 360.0);
  if (side < 0.0) side += 360.0;
  // 1.5 nm up to 100 knots, then 0.025 nm more per knot, to 4 nm from 200 knots on; 150 knots
  // gives 2.75.
  const double radius_nm = std::fmax(1.5, std::fmin(4.0, (double(f.ind_v_kts[0]) - 100.0) * 0.025 + 1.5));
  const double R = nm * radius_nm;
  // This point is the centre of a turn circle on the aircraft's side of the course. At 1.1 radii
  // from the centreline, the circle's near edge stays 0.1 radius clear of it.
  const double xi = fx + 1.1 * R * std::sin(side / ATC_RAD_TO_DEG);
  const double zi = fz - 1.1 * R * std::cos(side / ATC_RAD_TO_DEG);
  const int brg_i = intround(static_cast<float>(atc_bearing_true(xi, zi)));
  const double d = atc_distance_m(xi, zi);
  int lead;
  // Outside the circle the lead is the angle between its centre and its tangent: at two radii,
  // asin(0.5) = 30 degrees. Inside there is no tangent and asin would have no answer, so the lead
  // grows linearly from 90 at the edge, where both formulas agree, to 180 at the centre.
  if (d > R)
    lead = intround(static_cast<float>(std::asin(R / d) * ATC_RAD_TO_DEG));
  else
    lead = atc_trunc(R > 0.0 ? 180.0 - 90.0 * d / R : 135.0);
  // The lead is taken toward the centreline side of the circle, so that the turn around it comes
  // out in the direction of the course.
  double hdg_true = std::fmod(off_brg <= 0.0 ? double(brg_i) - lead : double(brg_i) + lead, 360.0);
  if (hdg_true < 0.0) hdg_true += 360.0;
  // Truncated to whole degrees first, then rounded to the nearest 5: 87.6 becomes 87 and is
  // assigned as 85.
  const int des_psi = intround(static_cast<float>(atc_trunc(hdg_true + env.mag_var) / 5.0)) * 5;

  const double E = nav.ele_m * con.mtrstoft;
  double alt = fpl.cruise_alt;
  const double cruise = fpl.cruise_alt;
  // Must stay ordered from far to near, because each matching step overwrites the one before and
  // the nearest wins. At 25 nm, with the navaid at 500 ft and cruise at 12000, the altitude goes
  // 12000, 10500, 6500. Beyond 100 nm it stays at cruise.
  const double steps[4][2] = {{100.0, 14000.0}, {60.0, 10000.0}, {30.0, 6000.0}, {15.0, 4000.0}};
  for (const auto& st : steps)
    if (dist < st[0] * nm) alt = std::min(std::trunc(E + st[1]), cruise);
  // Own elevation minus own local height is the offset between the two scales; adding it to the
  // local terrain height gives the ground's elevation. The 1500 ft above it is applied after the
  // cruise limit and so overrides it.
  const double terrain_ft = (f.dob_ele - f.dob_y + f.terrain_y_cg) * con.mtrstoft;
  if (alt < terrain_ft + 1500.0) alt = terrain_ft + 1500.0;
  // A broken position or elevation must not carry into the rounding below.
  alt = std::isfinite(alt) ? std::clamp(alt, -1.0e6, 1.0e7) : cruise;
  const int alt_des_ft = intround(static_cast<float>(alt / 500.0)) * 500;

  const bool first = !atc.vectors_in_progress;
  const int ac_ft = intround(static_cast<float>(f.dob_ele * con.mtrstoft));
  const bool say_hdg = first || std::abs(double(des_psi) - old_hdg_des_ma) > 10.0;
  // An unchanged altitude is repeated when the aircraft is more than 200 ft off and not correcting
  // by at least 400 ft per minute. Assigned 6500 and at 7000, a descent of 300 brings a reminder,
  // one of 800 does not.
  const bool say_alt = first || std::fabs(double(alt_des_ft) - old_alt_des_ft) >= 2.0 ||
                       (double(ac_ft) > alt_des_ft + 200.0 && f.Vh_fpm > -400.0f) ||
                       (double(ac_ft) < alt_des_ft - 200.0 && f.Vh_fpm < 400.0f);
  if (say_hdg) {
    old_hdg_des_ma = des_psi;
    atc_turn_phrase(s, des_psi, 5);
    *s += " ";
  }
  if (say_alt) {
    old_alt_des_ft = alt_des_ft;
    *s += ac_ft < alt_des_ft ? "climb and maintain " : "descend and maintain ";
    atc_append_int(s, alt_des_ft);
    *s += " feet";
  }
  if (first) {
    atc.vectors_in_progress = 1;
    // The request fits: longer ones were refused before.
    const size_t n = std::min(request.size(), sizeof atc.command_string - 1);
    std::memcpy(atc.command_string, request.data(), n);
    atc.command_string[n] = 0;
    *s += " vectors ";
    *s += par ? nav.name.substr(0, 8) : nav.name;
    *s += ", if you would like another approach instead just tell me";
  }
  // With nothing new to tell, the opened reply is dropped and other traffic may be heard instead.
  // Both flags are 0, so that call neither addresses the user nor changes the frequency. The pace
  // interval has already started.
  if (!say_hdg && !say_alt) {
    make_random_call(0, 0);
    return;
  }
  *s += ".";
  atc_speak(*s);
}

}  // namespace

// ---- random traffic ---------------------------------------------------------------------------

int make_random_call(int can_be_us, int can_change_frq) {
  // Returns 1 only for a traffic vector addressed to the user. Before verbal_timeout nothing is
  // said, so a call does not talk over the current one.
  if (mnw.real_time < stl.verbal_timeout) return 0;
  std::string s;
  int us = 0;
  const int pick = int_rand(0, 7);
  if (pick == 0) {
    start_command_string(&s, 0);
    s += "squawk 1 2 0 0 good day.";
  } else if (pick == 1) {
    start_command_string(&s, 0);
    s += "reset transponder squawk ";
    app_squawk(&s);
    s += ".";
  } else if (pick == 2) {
    static const char* const clock[5] = {"10 o-clock,", "11 o-clock,", "12 o-clock,",
                                         "1 o-clock,", "2 o-clock,"};
    start_command_string(&s, 0);
    s += "you have traffic at your ";
    const int c = int_rand(0, 4);
    s += clock[std::clamp(c, 0, 4)];
    s += " should be no factor.";
  } else if (pick <= 5) {
    const double alt_ft = flt[0].dob_y * con.mtrstoft;
    // Written as a negation so that a NaN altitude ends here too. No call is made in that case.
    if (!(alt_ft < 20000.0)) return 0;
    us = can_be_us && flt_rand(0.0f, 1.0f) < 0.1f;
    start_command_string(&s, us);
    int delpsi = int_rand(-45, 45);
    // Small turns are widened to 20 degrees on their own side, so the vector is always a real
    // turn: -5 becomes -20, and 0 or 12 becomes 20.
    if (delpsi >= -20 && delpsi <= -1) delpsi = -20;
    if (delpsi >= 0 && delpsi <= 20) delpsi = 20;
    atc_turn_phrase(&s, std::trunc(delpsi + double(flt[0].psi_mag_act)), 10);
    s += " vectors around a ";
    app_rand_plane(&s, static_cast<float>(alt_ft));
    // Except for the sharpest left turns, which put the traffic dead ahead, it is placed on the
    // side away from the turn. Turns beyond 30 degrees go with traffic nearer the nose: -45 gives
    // 12 o-clock, -25 gives 1, 25 gives 10 and 40 gives 11.
    s += delpsi < -30 ? " at your 12 o-clock."
         : delpsi < 0 ? " at your 1 o-clock."
         : delpsi < 30 ? " at your 10 o-clock."
                       : " at your 11 o-clock.";
  } else {
    us = can_be_us && can_change_frq && flt_rand(0.0f, 1.0f) < 0.1f;
    start_command_string(&s, us);
    s += "contact center on ";
    const int f1 = int_rand(118, 134);
    const int f2 = int_rand(0, 19) * 5;
    app_freq(&s, f1, f2);
    s += ".";
    if (us) atc.waiting_new_frq = 1;
    us = 0;  // a frequency change is no traffic vector
  }
  atc_speak(s);
  return us;
}

// ---- the entry --------------------------------------------------------------------------------

void controller_respond(std::string request) {
  std::string reply;
  // The opening comes before the checks because a refusal continues the same text.
  start_command_string(&reply, 1);
  // command_string keeps the request with its terminator.
  if (request.size() >= sizeof atc.command_string) {
    atc_refuse(&reply, request, "request too long for the controller");
    return;
  }
  const int kind = atc_kind_of(request);
  atc_facility_struct fac;
  if (kind >= ATC_VEC && kind <= ATC_TAK) {
    // The name is taken verbatim, with no blank skipped, and must equal a whole airport or navaid
    // name. A request of just the eleven characters searches for an empty name.
    const std::string name = request.size() > ATC_NAME_AT ? request.substr(ATC_NAME_AT) : "";
    const bool navaid = kind == ATC_ILS || kind == ATC_LOC || kind == ATC_PAR;
    if (!(navaid ? atc_find_navaid(name, &fac) : atc_find_airport(name, &fac))) {
      atc_refuse(&reply, request, "no such ATC facility");
      return;
    }
  }
  switch (kind) {
    case ATC_VEC: atc_vectors_to_airport(&reply, fac); break;
    case ATC_LAN: atc_landing(&reply, fac); break;
    case ATC_ILS:
    case ATC_LOC:
    // Returns instead of breaking: atc_approach speaks for itself or stays silent within its pace
    // interval, and the common call at the end would otherwise speak the bare opening or repeat
    // the reply.
    case ATC_PAR: atc_approach(&reply, kind, request, fac); return;
    case ATC_TAX:
      reply += "taxi ";
      app_current_rway_string(&reply, fac.index, 1);
      reply += ".";
      break;
    case ATC_TAK:
      reply += "fly runway heading cleared for take off ";
      app_current_rway_string(&reply, fac.index, 1);
      reply += ".";
      break;
    case ATC_WIN:
      atc_wind_phrase(&reply);
      reply += ".";
      break;
    case ATC_ALT:
      app_altimeter_string(&reply, atc_baro_inhg());
      reply += ".";
      break;
    case ATC_MIS:
      reply += "understand missed approach. Hold as published. Say intentions when able.";
      // Narrower than atc_end_plan: the plan phase and vectors_in_progress keep their values.
      fpl.onfile = 0;
      fpl.activated = 0;
      break;
    case ATC_DEC: atc_emergency(&reply); break;
    case ATC_CAR:
    case ATC_FRI: atc_ship(&reply, kind); break;
    case ATC_TAN: atc_tanker(&reply); break;
    case ATC_BRI:
    case ATC_DIM: atc_lights(&reply, kind); break;
    // Unlike atc_refuse, an unrecognised request writes no log line and leaves vectoring in
    // progress.
    default: reply += "say again please"; break;
  }
  atc_speak(reply);
}
