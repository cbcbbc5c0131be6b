// The flight-plan sequence. Index of sections: helpers; the clearance; the phases; the entry.
#include "atc/flight_plan_flow.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "atc/atc_controller.h"
#include "atc/atc_phrases.h"
#include "atc/flight_plan_flow_internal.h"
#include "core/acf_struct.h"
#include "core/atc_struct.h"
#include "core/atmosphere_struct.h"
#include "core/con_struct.h"
#include "core/flt_struct.h"
#include "core/geo_convert.h"
#include "core/hl_types.h"
#include "core/mnw_struct.h"
#include "core/msc_struct.h"
#include "core/nav_data_struct.h"
#include "core/util.h"
#include "shell/sound_entry.h"

namespace {

// Steps a filed flight plan from clearance to taxi-in. handle_plan checks the destination, then
// dispatches on atc.plan_phase; the phase speaks and stores the next phase once its condition
// holds. A call with ack set gets the controller's reply, while calls without it watch time,
// height or position. The usual path is 0, 3, 4, 5, 6, 7, 8, 9, but a clearance given in the air
// or at a field without a tower jumps from 0 to 5. The two timers and on_random carry over between
// calls until handle_plan_reset.
constexpr float FPF_NEVER = 9.9e9f;

// When departure hands the user to center (phase 4 only, after the check-in).
float handoff_time = FPF_NEVER;
// The next en-route transmission of center.
float time_next_trans = FPF_NEVER;
// The last en-route call gave the user a traffic vector: the next one sends him back on course.
int on_random = 0;

// ---- helpers ----------------------------------------------------------------------------------

int fpf_trunc(double v) {
  // Converting a non-finite or out-of-range double to int is undefined, so those become 0 or are
  // clamped first. The fraction is dropped towards zero: 3.9 gives 3 and -3.9 gives -3.
  if (!std::isfinite(v)) return 0;
  return static_cast<int>(std::clamp(v, -2.0e9, 2.0e9));
}

int fpf_round500(int ft) { return intround(static_cast<float>(ft) / 500.0f) * 500; }

void fpf_append_int(std::string* s, int v) { *s += std::to_string(v); }

void fpf_append_freq(std::string* s) {
  // The frequency is drawn at random for each transmission, not looked up for the airport.
  const int f1 = int_rand(118, 134);
  const int f2 = int_rand(0, 19) * 5;
  app_freq(s, f1, f2);
}

std::string fpf_opening() {
  std::string s;
  start_command_string(&s, 1);
  return s;
}

void fpf_speak(const std::string& s) { SPEECH_speakstring(s, 1); }

// Leaves atc.plan_phase and the timers as they are.
void fpf_close_plan() {
  fpl.onfile = 0;
  fpl.activated = 0;
}

bool fpf_index_ok(int i) { return i >= 0 && static_cast<size_t>(i) < vec_apt.size(); }

// A stored airport index that no longer fits the list ends the plan quietly.
bool fpf_check_index(int i, const char* what) {
  // On false the plan is already closed, and the caller must return before it indexes vec_apt.
  if (fpf_index_ok(i)) return true;
  xer << "ATC: the flight plan's " << what << " airport index " << i << " lies outside the "
      << vec_apt.size() << " airports; the plan is closed\n";
  xer.flush();
  fpf_close_plan();
  return false;
}

// The point the destination is measured to: its first runway's first end, or, without runways,
// its tower or beacon. False when it has none of them.
bool fpf_dest_point(const vec_apt_struct& a, double* lat, double* lon) {
  // The outputs are written only when the result is true.
  if (!a.rwy.empty()) {
    *lat = a.rwy[0].lat, *lon = a.rwy[0].lon;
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

// ---- the clearance ----------------------------------------------------------------------------

void fpf_clearance() {
  const int dep = msc.loc_apt_wrl;
  if (!fpf_check_index(dep, "departure")) return;
  const vec_apt_struct& a = vec_apt[dep];

  // Field elevation in feet plus 2000, in steps of 500: an elevation of 1240 ft gives 3240, spoken
  // as 3000.
  fpl.init_alt = fpf_round500(intround(static_cast<float>(a.ele * con.mtrstoft)) + 2000);
  fpl.cruise_alt = fpf_round500(fpl.cruise_alt);
  // Keeps the first altitude 500 ft under cruise, so cruise must be rounded before this. With both
  // at 3000 the first becomes 2500. The floor of 1000 wins over the gap: a cruise of 1000 gives
  // 1000, not 500.
  if (fpl.cruise_alt - 500 < fpl.init_alt) fpl.init_alt = std::clamp(fpl.cruise_alt - 500, 1000, 10000);

  std::string s = fpf_opening();
  const bool ground = flt[0].onground_all != 0;
  // Only a departure from the ground at a field with a tower passes through phases 3 and 4. The
  // other cases below name center at once and go to phase 5.
  if (ground && a.atc_twr) {
    if (fpl.ifr) {
      s += "cleared as filed maintain at or below ";
      fpf_append_int(&s, fpl.init_alt);
      s += " expect ";
      fpf_append_int(&s, fpl.cruise_alt);
      s += " 10 minutes after departure. Departure will be on ";
    } else {
      s += "you are cleared as filed maintain at or below ";
      fpf_append_int(&s, fpl.init_alt);
      s += " initially, expect higher after that. Departure will be on ";
    }
    fpf_append_freq(&s);
    s += " squawk ";
    app_squawk(&s);
    s += ", advise when ready to taxi.";
    fpf_speak(s);
    atc.plan_phase = 3;
    return;
  }
  if (ground) {
    if (fpl.ifr) {
      s += "cleared as filed maintain at or below ";
      fpf_append_int(&s, fpl.init_alt);
      s += " expect ";
      fpf_append_int(&s, fpl.cruise_alt);
      s += " 10 minutes after that. Contact center on ";
      fpf_append_freq(&s);
      s += " when airborne, squawk ";
      app_squawk(&s);
      // Both times are only spoken numbers: past 23:50 the void hour is said as 24.
      const int now = fpf_trunc(mnw.zulu_time);
      // The second pass adds 600 seconds: 51000 is said as 14 10, then 51600 as 14 20.
      for (int k = 0; k < 2; k++) {
        const int t = now + 600 * k;
        const int hour = t / 3600;
        const int minute = t / 60 - hour * 60;
        s += k == 0 ? ", time now " : " Z, clearance void if not off by ";
        fpf_append_int(&s, hour);
        s += " ";
        fpf_append_int(&s, minute);
      }
      s += " Z.";
    } else {
      s += "cleared as filed. Contact center on ";
      fpf_append_freq(&s);
      s += " when airborne. Squawk ";
      app_squawk(&s);
      s += ".";
    }
  } else {
    s += "cleared as filed squawk ";
    app_squawk(&s);
    s += ", contact center ";
    fpf_append_freq(&s);
    s += ".";
  }
  fpf_speak(s);
  // While this is set, phase 5 does nothing until a call with ack arrives, so center stays silent
  // before the check-in.
  atc.waiting_new_frq = 1;
  atc.plan_phase = 5;
}

// ---- the phases -------------------------------------------------------------------------------

void fpf_departure(int ack, const vec_apt_struct& dst) {
  if (ack) {
    std::string s = fpf_opening();
    s += "radar contact. Climb to ";
    fpf_append_int(&s, fpl.cruise_alt);
    s += " approved, proceed on course to ";
    s += dst.apt_name;
    s += ".";
    fpf_speak(s);
    // Arms the hand-off for 15 to 45 seconds after the check-in. Until then handoff_time is
    // FPF_NEVER and the test below cannot pass; a further ack arms it afresh.
    handoff_time = mnw.totl_time + 15.0f + flt_rand(0.0f, 30.0f);
    return;
  }
  if (mnw.totl_time > handoff_time) {
    std::string s = fpf_opening();
    s += "contact center ";
    fpf_append_freq(&s);
    s += ".";
    fpf_speak(s);
    atc.waiting_new_frq = 1;
    atc.plan_phase = 5;
  }
}

void fpf_center(int ack, const vec_apt_struct& dst) {
  const float baro = con.sl_P_pas * con.pasto_hg;
  if (ack) {
    std::string s = fpf_opening();
    s += "roger proceed on course to ";
    s += dst.apt_name;
    s += " ";
    app_altimeter_string(&s, baro);
    s += ". ";
    if (flt_rand(0.0f, 1.0f) < 0.3f) {
      s += " Reset transponder squawk ";
      app_squawk(&s);
      s += ".";
    }
    fpf_speak(s);
    time_next_trans = mnw.totl_time + 15.0f + flt_rand(0.0f, 30.0f);
    return;
  }
  // After a reset the time is FPF_NEVER, so center starts its own calls only once an ack has set
  // it.
  if (!(mnw.totl_time > time_next_trans)) return;
  // Set again before anything is chosen, so each round makes one call at most, tried in order:
  // hand-off, altitude, speed, then traffic vector or return to course.
  time_next_trans = mnw.totl_time + 15.0f + flt_rand(0.0f, 15.0f);
  const flt_struct& f = flt[0];

  // The hand-off reaches further out the higher the aircraft: 20 nm on the ground, 100 nm at
  // 30000 ft, not limited above.
  double lat = 0, lon = 0;
  if (fpf_dest_point(dst, &lat, &lon)) {
    double x = 0, y = 0, z = 0;
    xdob_xyz_with_latlonel(&x, &y, &z, lat, lon, 0.0);
    // The y axis is height and is left out, which makes this a horizontal distance.
    const double dist = std::hypot(x - f.dob_x, z - f.dob_z);
    // At 15000 ft the reach is 20 + 40 = 60 nm.
    const double reach = 20.0 * con.nmtomtrs + 80.0 * con.nmtomtrs * f.dob_y / (30000.0 / con.mtrstoft);
    if (dist < reach) {
      std::string s = fpf_opening();
      s += "contact ";
      s += dst.apt_name;
      s += " approach on ";
      fpf_append_freq(&s);
      fpf_speak(s);
      atc.waiting_new_frq = 1;
      atc.plan_phase = 6;
      return;
    }
  }

  // Turns a cruise altitude flown with 29.92 set into height above sea level, at 1000 ft per inch
  // of mercury, to match dob_ele. A cruise of 9000 with 30.12 outside gives 9200.
  const int expected = fpf_trunc(fpl.cruise_alt + (double(baro) - 29.92) * 1000.0);
  const int ours = intround(static_cast<float>(f.dob_ele * con.mtrstoft));
  // Nothing is said within 200 ft, nor when the aircraft is already correcting at 400 fpm or more:
  // 300 ft high but descending at 500 fpm passes.
  const bool above = ours > expected + 200 && f.Vh_fpm > -400.0f;
  const bool below = ours < expected - 200 && f.Vh_fpm < 400.0f;
  if (above || below) {
    std::string s = fpf_opening();
    s += "your flight plan calls for ";
    fpf_append_int(&s, expected);
    if (fpl.mr) s += " feet while enroute, Sir. I will need you to ";
    if (fpl.mrs) s += " feet while enroute, Madam. I will need you to ";
    s += below ? "climb" : "descend";
    s += " and maintain that altitude. You may amend your plan if you want a different altitude.";
    fpf_speak(s);
    return;
  }
  if (f.ind_v_kts[0] > 250.0f && f.dob_y * con.mtrstoft < 10000.0) {
    fpf_speak(fpf_opening() + "I will need you to stay below 2 5 0 knots while below ten thousand feet.");
    return;
  }
  if (on_random == 0) {
    // A zero result means no vector to undo, so the next round tries another random call instead
    // of sending the user back on course.
    on_random = make_random_call(1, 1);
  } else {
    on_random = 0;
    fpf_speak(fpf_opening() + "proceed back on course to " + dst.apt_name);
  }
}

void fpf_approach(int ack, int dst_i) {
  if (ack) {
    int rwy = 0, dir = 1, found = 0, ils = -1;
    get_active_rway(dst_i, &rwy, &dir, &found, &ils, 1);
    // The index is tested before vec_nav is read, as ils stays -1 when no navaid is found. Types 4
    // and 5 select the ILS and LOC wording below.
    const bool have_loc = found && ils >= 0 && static_cast<size_t>(ils) < vec_nav.size() &&
                          (vec_nav[ils].type == 4 || vec_nav[ils].type == 5);
    if (fpl.ifr && have_loc) {
      // Hands the controller the text of a request, so its own approach handling takes over
      // instead of a clearance spoken here.
      controller_respond((vec_nav[ils].type == 4 ? "request ILS" : "request LOC") + vec_nav[ils].nav_name);
    } else {
      fpf_speak(fpf_opening() + (fpl.ifr ? "cleared full approach of your choice."
                                         : "cleared visual approach of your choice."));
      fpf_close_plan();
    }
  }
  // The controller's vectoring may have refilled the lists; look again before reading.
  if (atc.vectors_in_progress || !fpf_index_ok(dst_i)) return;
  const vec_apt_struct& d = vec_apt[dst_i];
  // A destination without a tower or runways gets no tower hand-off, and the phase stays at 6.
  if (!d.atc_twr || d.rwy.empty()) return;
  const double dlat = flt[0].dob_lat - d.rwy[0].lat;
  const double dlon = flt[0].dob_lon - d.rwy[0].lon;
  // Measured in plain degrees, with longitude not scaled by latitude. 0.2 degrees is 12 nm north
  // to south, but less east to west away from the equator. The negated test also returns on NaN.
  if (!(std::sqrt(dlat * dlat + dlon * dlon) < 0.2)) return;
  std::string s = fpf_opening();
  s += "contact ";
  s += d.apt_name;
  s += " tower on ";
  fpf_append_freq(&s);
  fpf_speak(s);
  atc.waiting_new_frq = 1;
  atc.plan_phase = 7;
}

// Relies on handle_plan having checked dst_i, since it indexes vec_apt directly.
void fpf_tower(int dst_i) {
  std::string s = fpf_opening();
  app_wind_string(&s, fpf_trunc(atm.set_wind_dir_mag[0]), fpf_trunc(atm.set_wind_spd_kts[0]),
                  fpf_trunc(atm.set_shear_dir[0]), fpf_trunc(atm.set_shear_spd_kts[0]));
  s += ", cleared to land ";
  app_current_rway_string(&s, dst_i, 1);
  s += " ";
  s += vec_apt[dst_i].apt_name;
  s += ".";
  fpf_speak(s);
  atc.plan_phase = 8;
}

}  // namespace

// ---- the entry --------------------------------------------------------------------------------

void handle_plan_reset() {
  handoff_time = FPF_NEVER;
  time_next_trans = FPF_NEVER;
  on_random = 0;
}

void handle_plan(int ack) {
  // Drops a time left from an earlier phase 4, which would otherwise hand the user to center
  // before he has checked in with departure.
  if (atc.plan_phase != 4) handoff_time = FPF_NEVER;
  const int dst_i = atc.plan_apt_wrl;
  // Runs in every phase, so the functions below may index the destination, and a bad index closes
  // the plan whatever the phase.
  if (!fpf_check_index(dst_i, "destination")) return;

  switch (atc.plan_phase) {
    case 0: fpf_clearance(); break;
    case 3:
      // Phase 4 needs no test of waiting_new_frq, because its timer already waits for the
      // check-in.
      if (flt[0].y_agl_mtr > 200.0f) {
        fpf_speak(fpf_opening() + "contact departure.");
        atc.waiting_new_frq = 1;
        atc.plan_phase = 4;
      }
      break;
    case 4: fpf_departure(ack, vec_apt[dst_i]); break;
    case 5:
      if (atc.waiting_new_frq && !ack) break;
      fpf_center(ack, vec_apt[dst_i]);
      break;
    case 6:
      if (atc.waiting_new_frq && !ack) break;
      fpf_approach(ack, dst_i);
      break;
    case 7:
      if (ack) fpf_tower(dst_i);
      break;
    case 8:
      // Both conditions are needed: a fast landing roll or a slow pass in the air must not bring
      // the turn-off call.
      if (flt[0].onground_all && flt[0].V_msc < 10.0f) {
        std::string s = fpf_opening();
        s += "make next turn-off contact ground ";
        app_freq(&s, 121, int_rand(0, 9) * 10);
        s += " when clear.";
        fpf_speak(s);
        atc.waiting_new_frq = 1;
        atc.plan_phase = 9;
      }
      break;
    case 9:
      if (ack) {
        fpf_speak(fpf_opening() + "taxi to the ramp.");
        // Ends the sequence; the phase stays at 9.
        fpf_close_plan();
      }
      break;
    default: break;
  }
}
