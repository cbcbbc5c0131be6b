// The in-flight world step of the user's aircraft and its aircraft systems.
#include "flightmodel/world/world_flight.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "aircraft/geometry/engine_kinds.h"
#include "core/acf_struct.h"
#include "core/atmosphere_struct.h"
#include "core/con_struct.h"
#include "core/flt_struct.h"
#include "core/hl_types.h"
#include "core/inet_struct.h"
#include "core/mnw_struct.h"
#include "core/msc_struct.h"
#include "core/nav_data_struct.h"
#include "core/scan.h"
#include "core/util.h"
#include "flightmodel/pilot/autopilot.h"
#include "flightmodel/propulsion/engine_systems.h"
#include "flightmodel/state/fm_hooks.h"
#include "flightmodel/state/fm_settings.h"
#include "flightmodel/pilot/limits_crash.h"
#include "flightmodel/pilot/mag_var.h"
#include "flightmodel/pilot/radios.h"
#include "platform/random.h"

namespace {

// Shared by three of the steps: the clocks keep the exact time of day here, the logbook its trip
// and touchdown, the annunciators the autopilot's last state. The other steps hold nothing here
// between frames.
world_flight_state_struct wfl_state;

constexpr float WFL_DAY_SECONDS = 86400.0f;
constexpr float WFL_HOUR_SECONDS = 3600.0f;
constexpr float WFL_LANDING_GAP_S = 60.0f;  // touchdowns closer than this are one landing

// Failure items.
constexpr int WFL_FAIL_VACUUM = 0;            // + side 0, 1
// Items are indices into fail_stat. Those marked with + are the first of a run, and the leak and
// overpressure items also take the system number 0 or 1, as the oil pump, fire and generator items
// take the engine number.
constexpr int WFL_FAIL_ANTI_ICE = 352;
constexpr int WFL_FAIL_DEPRESS_SLOW = 362;
constexpr int WFL_FAIL_DEPRESS_FAST = 363;
constexpr int WFL_FAIL_HYD_SYSTEM = 364;       // + system 0, 1
constexpr int WFL_FAIL_HYD_LEAK = 366;
constexpr int WFL_FAIL_HYD_OVERPRESS = 368;
constexpr int WFL_FAIL_ENGINE = 374;           // + engine
constexpr int WFL_FAIL_FIRE = 382;
constexpr int WFL_FAIL_OIL_PUMP = 422;
constexpr int WFL_FAIL_GENERATOR = 446;

// Annunciator codes.
enum {
  // The order matters. Codes 0 to 2 are the master lights, worked out from the codes after them,
  // and the annunciator step picks the causes of a caution by the ranges VACUUM..HYDRAULICS and
  // FUEL_PRESS..FIRE, so a code inserted there changes which master light it sets off.
  WFL_ANN_MASTER_CAUTION = 0,
  WFL_ANN_MASTER_WARNING = 1,
  WFL_ANN_MASTER_ACCEPT = 2,
  WFL_ANN_OTTO_DISCON = 3,
  WFL_ANN_VACUUM = 4,
  WFL_ANN_GENERATOR_ANY = 5,
  WFL_ANN_FUEL_LOW = 6,
  WFL_ANN_HYDRAULICS = 7,
  WFL_ANN_SPEED_BRAKE = 8,
  WFL_ANN_PULL_UP = 9,
  WFL_ANN_FUEL_PRESS = 10,
  WFL_ANN_OIL_PRESS = 11,
  WFL_ANN_OIL_PUMP = 12,
  WFL_ANN_INVERTER = 13,
  WFL_ANN_GENERATOR = 14,
  WFL_ANN_ENGINE_FAIL = 15,
  WFL_ANN_FIRE = 16,
  WFL_ANN_IGNITION = 17,
  WFL_ANN_REVERSE = 18,
  WFL_ANN_CODES = 19
};
// Nine one bits, so a code that is read as one bit per engine shows engines 0 to 8 lit during the
// test.
constexpr int WFL_ANN_TEST_VALUE = 511;

bool wfl_failed(const flt_struct& f, int item) { return f.fail_stat[item] == FLT_FAILED; }

// Engines of the user's aircraft that the per-engine steps look at.
int wfl_engines() { return std::clamp(veh[0].num_engines, 0, FLT_ENGN_COUNT); }

// The index is not checked here; callers stay below wfl_engines() or clamp to FLT_ENGN_COUNT - 1.
flt_engn_struct& wfl_engn(int e) { return flt[0].engn[static_cast<size_t>(e)]; }

// The engine list can be shorter than num_engines says; -1 then matches none of the types the
// steps test for.
int wfl_engn_type(int e) {
  const std::vector<veh_engn_struct>& engn = veh[0].engn;
  return e >= 0 && static_cast<size_t>(e) < engn.size() ? engn[static_cast<size_t>(e)].engn_type
                                                         : -1;
}

// a / b, 0 when b is not above 0 (a red line an aircraft file left at 0).
float wfl_ratio(float a, float b) { return b > 0.0f ? a / b : 0.0f; }

// Moves value towards target by the share rate * prd_FM of the gap: with rate 4 and a 0.02 s
// frame, 0 goes to 0.08 on the way to 1. The share must stay below 1, or the value overshoots.
float wfl_lag(float value, float target, float rate) {
  return value * (1.0f - rate * mnw.prd_FM) + target * rate * mnw.prd_FM;
}

// The identifier of airport a, empty for an index outside the airport list.
std::string wfl_airport_id(int a) {
  if (a < 0 || static_cast<size_t>(a) >= vec_apt.size()) return std::string();
  const vec_apt_struct& apt = vec_apt[static_cast<size_t>(a)];
  return field_text(apt.apt_id, sizeof apt.apt_id);
}

}  // namespace

const world_flight_state_struct& WORLD_flight_state() { return wfl_state; }

void WORLD_reset_flight_state() { wfl_state = world_flight_state_struct(); }

namespace {

// Advances a float clock by dt through its running value: where the clock no longer holds what
// the running value left there (set by a window, a key, a driving machine or a snapshot), it runs
// on from the clock's new value. span > 0 wraps the clock into 0..span.
void wfl_advance(float& clock, double& running, float dt, float span) {
  // Compared as floats because the clock only received the rounded value. A comparison in double
  // would differ on nearly each frame and throw away the fraction that running is there to keep.
  if (static_cast<float>(running) != clock) running = clock;
  running += static_cast<double>(dt);
  if (span > 0.0f) running = dobwrap(running, 0.0, static_cast<double>(span));
  clock = static_cast<float>(running);
  // Rounding can lift a running value just below the span onto the span itself (86399.999 becomes
  // 86400 as a float), so the clock is wrapped once more.
  if (span > 0.0f) clock = fltwrap(clock, 0.0f, span);
}

}  // namespace

void WORLD_flight_clocks() {
  world_flight_state_struct& s = wfl_state;
  const float dt = mnw.prd_FM;
  mnw.miss_time += dt;
  // The flight's clocks stay plain float sums: a replay finds its frames by them, starting again
  // from a recorded value.
  mnw.totl_time += dt;
  wfl_advance(mnw.zulu_time, s.zulu_s, dt, WFL_DAY_SECONDS);
  // One hour per 15 degrees, rounded to the nearest: longitude -122 gives -8, so 01:00 zulu (3600
  // s) becomes -25200 s and wraps to 61200 s, 17:00 local on the day before.
  const int zone = intround(static_cast<float>(flt[0].dob_lon / 15.0));
  mnw.locl_time =
      fltwrap(mnw.zulu_time + static_cast<float>(zone) * WFL_HOUR_SECONDS, 0.0f, WFL_DAY_SECONDS);
  if (mnw.timer_running) mnw.timr_time = fltwrap(mnw.timr_time + dt, 0.0f, WFL_HOUR_SECONDS);
  mnw.hobs_time += dt;
}

void WORLD_flight_logbook() {
  world_flight_state_struct& s = wfl_state;
  const flt_struct& f = flt[0];
  const int on_ground = f.onground_any ? 1 : 0;
  // The first frame only records where the aircraft is, so a flight that begins on the ground is
  // not counted as a landing.
  if (!s.started) {
    s.was_onground = on_ground;
    s.last_loc_apt_wrl = msc.loc_apt_wrl;
  }
  // Before the first entry of a run (or with an index a damaged file left) there is no entry
  // to add to.
  const int i = msc.log_index;
  const bool entry = i >= 0 && i < MSC_LOG_ENTRIES;
  const float h = mnw.prd_FM / WFL_HOUR_SECONDS;
  if (entry) {
    // Instrument time is counted by visibility alone, below three nautical miles. Instrument and
    // night hours are shares of log_flit_time and may both grow in the same frame.
    if (atm.vis_sky < 3.0f * con.nmtomtrs) msc.log_inst_time[i] += h;
    const float hour = mnw.locl_time / WFL_HOUR_SECONDS;
    if (hour < 5.0f || hour > 19.0f) msc.log_nigt_time[i] += h;
    msc.log_flit_time[i] += h;
  }
  // Kept up without a logbook entry too, so the trip is complete if an entry becomes current
  // before the landing.
  if (!on_ground) s.trip_time += h;

  if (s.started && on_ground && !s.was_onground) {
    // Measured from the latest touchdown, not from the one that was counted: touchdowns at 100,
    // 150 and 200 s are one landing, since each follows the one before by 50 s.
    if (!s.touched_down || mnw.totl_time - s.last_touchdown_time > WFL_LANDING_GAP_S) {
      if (entry) {
        ++msc.log_numb_land[i];
        C_to_C(wfl_airport_id(msc.loc_apt_wrl).c_str(), msc.log_dest[i], MSC_APT_ID_CHARS);
      }
    }
    s.touched_down = true;
    s.last_touchdown_time = mnw.totl_time;
    // Cross-country time is credited only on reaching another airport. Circuits at one airport
    // leave trip_time growing, and those hours go in with the trip that finally leaves it.
    if (msc.loc_apt_wrl != s.last_loc_apt_wrl) {
      if (entry) msc.log_xcnt_time[i] += s.trip_time;
      s.trip_time = 0.0f;
    }
    s.last_loc_apt_wrl = msc.loc_apt_wrl;
  }
  s.was_onground = on_ground;
  s.started = true;
}

void WORLD_flight_mag_var() {
  env.mag_var = env.planet == 1 ? 0.0f : mag_var_at(flt[0].dob_lat, flt[0].dob_lon);
}

void WORLD_flight_icing() {
  // The ice steps below are amounts per call, not scaled by prd_FM, so this once-a-second gate
  // sets their speed.
  if (!mnw.puff1) return;
  flt_struct& f = flt[0];
  const fm_settings_struct& s = FM_settings();
  const float Tt = con.lcl_T_cel_total;

  float accretion = 0.0f;
  if (Tt >= -15.0f && Tt <= 0.0f) {
    // Half the sum of cloud, rain, hail and snow, held to 1. The temperature factor falls from 1
    // at 0 degrees to 0 at -15: with wet at 1 and Tt at -7.5 the accretion is 0.004 * 0.5 = 0.002
    // per call.
    const float wet = fltlim(
        (atm.level_rat_acf + atm.rain_rat_acf + atm.hail_rat_acf + atm.snow_rat_acf) * 0.5f, 0.0f,
        1.0f);
    accretion = std::pow(wet, 0.25f) * 0.004f * fltlim(Tt / 15.0f + 1.0f, 0.0f, 1.0f);
  }
  // Ice also goes by itself, slowly in the cold and faster with warmth: 0.0001 per call up to 0
  // degrees, 0.001 at 10 degrees.
  accretion -= Tt <= 0.0f ? 0.0001f : Tt * 0.0001f;

  const bool heat_works = !wfl_failed(f, WFL_FAIL_ANTI_ICE);
  auto grow = [&](float* ice, bool heated) {
    // Accretion stays below 0.004, so working heat, which takes off 0.01, shrinks the ice in the
    // worst icing too. One failure item stops the heat of all surfaces, ice_all included.
    const float gain = heat_works && (*s.ice_all || heated) ? accretion - 0.01f : accretion;
    *ice = std::max(0.0f, *ice + gain);
  };
  grow(&f.pitot_ice[0], s.ice_pitot_heat[0] != 0);
  grow(&f.pitot_ice[1], s.ice_pitot_heat[1] != 0);
  grow(&f.aoa_ice, *s.ice_AOA_heat != 0);
  grow(&f.prop_ice, *s.ice_prop_heat != 0);
  grow(&f.inlet_ice, *s.ice_inlet_heat != 0);
  grow(&f.window_ice, *s.ice_window_heat != 0);
  grow(&f.frame_ice, *s.ice_surf_heat != 0 || *s.ice_surf_boot != 0);

  // Only with no wheel on the ground: a wheel that leaves the runway for a moment (a bounce on
  // the roll, the nose wheel at rotation) leaves the aircraft on the ground.
  if (Tt < -5.0f || Tt > 20.0f || f.onground_any) return;
  const veh_struct& v = veh[0];
  for (int e = 0; e < wfl_engines(); ++e) {
    if (wfl_engn_type(e) != 0) continue;
    flt_engn_struct& en = wfl_engn(e);
    // Without heat, ice builds between idle and the bottom of the green range, full after about
    // 200 calls, and clears above that range. At or below idle speed it stays as it is.
    if (en.heat < 0.5f) {
      if (en.tacrad_ENGN > v.RSC_idlespeed_ENGN && en.tacrad_ENGN < v.RSC_mingreen_ENGN)
        en.carb_ice += 0.005f;
      else if (en.tacrad_ENGN > v.RSC_mingreen_ENGN)
        en.carb_ice -= 0.01f;
    } else if (en.heat > 0.5f) {
      // Full ice is gone after five calls. A heat of exactly 0.5 changes nothing.
      en.carb_ice -= 0.2f;
    }
    en.carb_ice = fltlim(en.carb_ice, 0.0f, 1.0f);
  }
}

void WORLD_flight_transponder() {
  const fm_settings_struct& s = FM_settings();
  const float dt = mnw.prd_FM;
  *s.tran_wink_time_left -= dt;
  // Exactly 0 is not below 0, so in mode 0 the block that starts a new wink is never entered, and
  // the light fades out.
  if (*s.tran_mode == 0) *s.tran_wink_time_left = 0.0f;
  if (*s.tran_wink_time_left < 0.0f) {
    *s.tran_ID = 0;
    // The draw passes with a chance of about dt per frame, so a dark light starts a wink about
    // once a second at any frame rate. The wink then lasts up to half a second.
    if (static_cast<float>(PLAT_rand()) / 32767.0f < dt)
      *s.tran_wink_time_left = static_cast<float>(PLAT_rand()) * 0.5f / 32767.0f;
  }
  const float target = *s.tran_wink_time_left > 0.0f ? 1.0f : 0.0f;
  *s.tran_alpha = wfl_lag(*s.tran_alpha, target, 4.0f);
}

void WORLD_flight_fuel() {
  flt_struct& f = flt[0];
  const veh_struct& v = veh[0];
  const fm_settings_struct& s = FM_settings();
  const float dt = mnw.prd_FM;
  const int tanks = std::clamp(v.num_tanks, 0, ACF_TANKS);

  // Without tanks there is nothing to dump (and no share of the capacity to dump at).
  if (*s.dumping_fuel && v.num_tanks > 0) {
    // Each tank loses an equal share, at a rate that empties the full capacity in 300 s: a
    // capacity of 3000 in two tanks drains 5 per second from each.
    const float loss = dt * (v.m_fuel_tot / static_cast<float>(v.num_tanks)) / 300.0f;
    // This can take a tank below zero; the limits that follow bring it back to 0, and must
    // therefore run before the transfer counts its donors.
    for (float& m : f.m_fuel) m -= loss;
  }
  for (int t = 0; t < ACF_TANKS; ++t)
    f.m_fuel[t] = fltlim(f.m_fuel[t], 0.0f, v.m_fuel_tot * v.tank_rat[t]);

  // The selector counts tanks from 1, so its 0 becomes -1 and means no transfer.
  const int target = *s.fuel_tank_xfr - 1;
  if (target >= 0 && target < tanks) {
    const float room = v.m_fuel_tot * v.tank_rat[target] - f.m_fuel[target];
    int donors = 0;
    for (int t = 0; t < tanks; ++t)
      if (t != target && f.m_fuel[t] > 0.0f) ++donors;
    if (room > 0.0f && donors > 0 && tot_volt_avail(0) > 0.1f) {
      // What the target can take; each donor gives its share or what it holds.
      const float gain = std::min(v.m_fuel_tot * 0.001f * dt, room);
      const float share = gain / static_cast<float>(donors);
      for (int t = 0; t < tanks; ++t) {
        if (t == target || !(f.m_fuel[t] > 0.0f)) continue;
        // The target receives exactly what the donor gives up, so a nearly empty donor slows the
        // transfer but no fuel appears or vanishes.
        const float take = std::min(share, f.m_fuel[t]);
        f.m_fuel[t] -= take;
        f.m_fuel[target] += take;
      }
    }
  }
  float total = 0.0f;
  for (int t = 0; t < tanks; ++t) total += f.m_fuel[t];
  f.m_fuel_total = total;
}

float WORLD_flight_rpm_ratio(int e) {
  if (e < 0 || e >= wfl_engines()) return 0.0f;
  const veh_struct& v = veh[0];
  if (v.collective_EQ) {
    // On a helicopter the answer does not depend on e: one engine, collective_en, stands for the
    // rotor. Its index is clamped because it comes with the aircraft's data.
    const int en = std::clamp(v.collective_en, 0, FLT_ENGN_COUNT - 1);
    return wfl_ratio(wfl_engn(en).tacrad_PROP, v.RSC_redline_PROP);
  }
  if (en_is_prop(0, e)) return wfl_ratio(wfl_engn(e).tacrad_ENGN, v.RSC_redline_ENGN);
  // N1 is in percent, so 95 gives 0.95.
  if (en_is_jet(0, e)) return wfl_engn(e).N1 / 100.0f;
  if (en_is_roc(0, e)) return 1.0f;
  return 0.0f;
}

void WORLD_flight_hydraulics() {
  flt_struct& f = flt[0];
  const veh_struct& v = veh[0];
  const fm_settings_struct& s = FM_settings();
  // Without a hydraulic system both pressures sit at the normal 0.75, above the 0.5 at which the
  // annunciator would light.
  if (v.hydraulic_sys == 0) {
    *s.RAT_on = 0;
    f.hyd_press[0] = f.hyd_press[1] = 0.75f;
    return;
  }
  for (int k = 0; k < 2; ++k) {
    // A full system leaks dry in 100 s.
    if (wfl_failed(f, WFL_FAIL_HYD_LEAK + k)) f.hyd_quan[k] -= 0.01f * mnw.prd_FM;
    f.hyd_quan[k] = fltlim(f.hyd_quan[k], 0.0f, 1.0f);
  }
  float q[2];
  for (int k = 0; k < 2; ++k) q[k] = fltlim(f.hyd_quan[k], 0.0f, 1.0f);
  const int engines = wfl_engines();
  // Engine pumps give three times the speed ratio, cut to 0.75 further down: with full quantity,
  // pressure is normal from a ratio of 0.25 upward. A single engine drives both systems.
  if (v.hydraulic_eng && engines > 0) {
    f.hyd_press[0] = q[0] * 3.0f * WORLD_flight_rpm_ratio(0);
    f.hyd_press[1] = q[1] * 3.0f * WORLD_flight_rpm_ratio(engines > 1 ? 1 : 0);
  } else {
    f.hyd_press[0] = q[0] * 0.75f;
    f.hyd_press[1] = q[1] * 0.75f;
  }
  // Failures come before the turbine is decided, so two failed pumps bring it out. It is judged on
  // pump pressure alone, and so its own pressure does not switch it off again.
  for (int k = 0; k < 2; ++k)
    if (wfl_failed(f, WFL_FAIL_HYD_SYSTEM + k)) f.hyd_press[k] = 0.0f;
  *s.RAT_on = f.hyd_press[0] < 0.5f && f.hyd_press[1] < 0.5f ? 1 : 0;
  for (int k = 0; k < 2; ++k) {
    // The turbine's floor needs a never-exceed speed to scale the airspeed by.
    if (*s.RAT_on && v.Vne_kts > 0.0f)
      f.hyd_press[k] = std::max(f.hyd_press[k], f.AV_sig_kts / v.Vne_kts * q[k]);
    // Turbine pressure is limited here as well. At half the never-exceed speed and full quantity
    // it gives 0.5, even to a system whose pump has failed; without fluid it gives nothing.
    const float top = wfl_failed(f, WFL_FAIL_HYD_OVERPRESS + k) ? 1.1f : 0.75f;
    f.hyd_press[k] = fltlim(f.hyd_press[k], 0.0f, top);
  }
}

void WORLD_flight_transmission() {
  flt_struct& f = flt[0];
  const float dt = mnw.prd_FM;
  for (int e = 0; e < wfl_engines(); ++e) {
    // Held at 0 or above because the square root of a negative speed would put a NaN into
    // xmsn_press for good.
    const float n1 = std::max(0.0f, wfl_engn(e).N1 * 0.01f);
    // Pressure and temperature belong to the aircraft, and each engine in turn pulls them towards
    // its own level. At N1 81 the pressure aims at 0.9 * 0.85 = 0.765 within seconds, while the
    // temperature creeps towards 0.656 over many minutes.
    f.xmsn_press = f.xmsn_press * (1.0f - dt) + std::sqrt(n1) * 0.85f * dt;
    f.xmsn_temp = f.xmsn_temp * (1.0f - 0.001f * dt) + n1 * n1 * 0.001f * dt;
  }
}

void WORLD_flight_vacuum() {
  flt_struct& f = flt[0];
  // The first engine decides: if it is not a propeller engine, both pumps read full, though a
  // failure below still zeroes them.
  if (!en_is_prop(0, 0)) {
    f.vacuum[0] = f.vacuum[1] = 1.0f;
  } else {
    float vac = 0.0f;
    const float sig_root = std::sqrt(std::max(0.0f, con.lcl_sig));
    for (int e = 0; e < wfl_engines(); ++e) {
      if (!en_is_prop(0, e)) continue;
      const float r = WORLD_flight_rpm_ratio(e);
      // The fourth root keeps the drive high at low speed: a ratio of 0.0625 still gives 0.5. The
      // test keeps a negative ratio out of pow, which would return NaN.
      const float drive = r > 0.0f ? std::pow(r, 0.25f) : 0.0f;
      vac = sig_root * std::max(vac, drive) * 0.8f;
    }
    f.vacuum[0] = f.vacuum[1] = fltlim(vac, 0.0f, 1.0f);
  }
  for (int k = 0; k < 2; ++k)
    if (wfl_failed(f, WFL_FAIL_VACUUM + k)) f.vacuum[k] = 0.0f;
}

void WORLD_flight_cabin() {
  const flt_struct& f = flt[0];
  const veh_struct& v = veh[0];
  const fm_settings_struct& s = FM_settings();
  // Pressure altitude in feet: 1000 ft are added for each inch of mercury the sea-level pressure
  // lies under 29.92, so 28.92 raises it by 1000.
  const float P = static_cast<float>(f.dob_ele) * con.mtrstoft +
                  (29.92f - con.sl_P_pas * con.pasto_hg) * 1000.0f;
  float& cabin = *s.cabin_alt_act_ft;
  float& rate = *s.cabin_vvi_act_fpm;
  // An unpressurised cabin is simply at the outside altitude and climbs with the aircraft.
  if (v.max_press_diff <= 0.01f) {
    cabin = P;
    rate = f.Vh_fpm;
    return;
  }
  const bool testing = mnw.totl_time < *s.press_test_timeout;
  const bool fast_leak = wfl_failed(f, WFL_FAIL_DEPRESS_FAST);
  // The target is settled by a chain in which a later line overrides an earlier one: the set
  // altitude, the two dumps, the outside limit, the structural limit, the test, and last the loss
  // of bleed air or a leak, which always ends at the outside altitude.
  float T = *s.cabin_alt_set_ft;
  if (*s.dump_to_alt) T = v.dump_altitude;
  if (*s.dump_all) T = P;
  T = std::min(T, P);
  // Above the highest allowed altitude the cabin climbs along foot for foot: set to 5000 with a
  // limit of 25000, at 27000 it aims for 7000.
  if (P > *s.max_allowable_alt_ft) T = *s.cabin_alt_set_ft + P - *s.max_allowable_alt_ft;
  if (testing) T = cabin - 100.0f;
  if (!bleed_air_avail() || wfl_failed(f, WFL_FAIL_DEPRESS_SLOW) || fast_leak) T = P;

  float lo = -*s.cabin_vvi_set_fpm;
  // With the aircraft below the cabin altitude the set descent rate no longer applies, and the
  // cabin follows the outside quickly.
  if (cabin > P) {
    lo = -50000.0f;
    T = P;
  }
  // A fast leak may climb at up to 50000 ft/min; a slow one stays within the set rate.
  const float hi = testing || fast_leak ? 50000.0f : *s.cabin_vvi_set_fpm;
  // Six ft/min per foot of difference: 100 ft off asks for 600 ft/min, which also makes the
  // approach to the target gentle.
  const float target = std::min(std::max((T - cabin) * 6.0f, lo), hi);
  rate = rate * (1.0f - mnw.prd_FM) + target * mnw.prd_FM;
  cabin += rate / 60.0f * mnw.prd_FM;
}

void WORLD_flight_apu() {
  const fm_settings_struct& s = FM_settings();
  // Only positions 0 and 2 act; at 1 the unit keeps the state it had.
  if (*s.APU_switch == 0) *s.APU_running = 0;
  if (*s.APU_switch == 2) *s.APU_running = 1;
}

void WORLD_flight_stall_warning() {
  flt_struct& f = flt[0];
  const veh_struct& v = veh[0];
  // The speed test keeps the warning quiet on a standing or taxiing aircraft, where the angle of
  // attack says nothing.
  const float ias = f.ind_v_kts[intlim(ins_emer01, 0, 1)];
  f.stall_warning = ias > 0.25f * v.Vs_kts && f.alpha > v.stall_warn_aoa ? 1 : 0;
}

void WORLD_flight_annunciators() {
  // Leaves codes, timeouts and the stored autopilot state alone while the flag is set.
  if (net.getting_annuns) return;
  world_flight_state_struct& st = wfl_state;
  const flt_struct& f = flt[0];
  const veh_struct& v = veh[0];
  const fm_settings_struct& s = FM_settings();
  const float now = mnw.totl_time;

  const int running = otto_running() ? 1 : 0;
  // Only the change from running to off starts the three seconds.
  if (st.o_otto_running && !running) st.otto_discon_timeout = now + 3.0f;
  st.o_otto_running = running;

  int* code = s.ann_code;
  for (int c = 0; c < WFL_ANN_CODES; ++c) code[c] = 0;
  code[WFL_ANN_OTTO_DISCON] = now < st.otto_discon_timeout ? 1 : 0;
  code[WFL_ANN_VACUUM] = f.vacuum[0] < 0.5f ? 1 : 0;
  // An aircraft without fuel capacity counts as half full, so the low fuel light stays dark.
  const float fuel_rat =
      v.m_fuel_tot > 0.0f ? fltlim(f.m_fuel_total / v.m_fuel_tot, 0.0f, 1.0f) : 0.5f;
  code[WFL_ANN_FUEL_LOW] = fuel_rat < 0.1f ? 1 : 0;
  code[WFL_ANN_HYDRAULICS] = f.hyd_press[0] < 0.5f || f.hyd_press[1] < 0.5f ? 1 : 0;
  code[WFL_ANN_SPEED_BRAKE] = f.sbrk_rat > 0.01f ? 1 : 0;
  code[WFL_ANN_PULL_UP] = *s.BB_pullup ? 1 : 0;
  const bool inverters_off = s.inverter[0] == 0 && s.inverter[1] == 0;
  for (int e = 0; e < wfl_engines(); ++e) {
    const flt_engn_struct& en = wfl_engn(e);
    // Per-engine codes are bit sets: engines 0 and 2 give 1 + 4 = 5.
    const int bit = 1 << e;
    const float rpm = WORLD_flight_rpm_ratio(e);
    const bool oil_pump = wfl_failed(f, WFL_FAIL_OIL_PUMP + e);
    if (en.gen_amp == 0.0f) code[WFL_ANN_GENERATOR_ANY] = 1;
    if (en.FUELP < 0.2f * v.max_FUELP) code[WFL_ANN_FUEL_PRESS] |= bit;
    if (oil_pump || en.OILP < 0.2f * v.max_OILP) code[WFL_ANN_OIL_PRESS] |= bit;
    if (oil_pump) code[WFL_ANN_OIL_PUMP] |= bit;
    if (inverters_off || rpm < 0.1f) code[WFL_ANN_INVERTER] |= bit;
    if (wfl_failed(f, WFL_FAIL_GENERATOR + e) || s.generator[e] == 0 || rpm < 0.1f)
      code[WFL_ANN_GENERATOR] |= bit;
    if (wfl_failed(f, WFL_FAIL_ENGINE + e)) code[WFL_ANN_ENGINE_FAIL] |= bit;
    // The light goes out once the mixture is pulled to 0.1 or less, although the failure itself
    // remains.
    if (wfl_failed(f, WFL_FAIL_FIRE + e) && en.mixt > 0.1f) code[WFL_ANN_FIRE] |= bit;
    const int type = wfl_engn_type(e);
    if ((type == 2 || type == 8) && en.N1 < 10.0f) code[WFL_ANN_IGNITION] |= bit;
    if (en.prop_mode == 3) code[WFL_ANN_REVERSE] |= bit;
  }
  // Replaces the real codes before the master lights are worked out, so a test also renews the
  // master timeouts.
  const bool testing = now < *s.annunciator_test_timeout;
  if (testing)
    for (int c = WFL_ANN_OTTO_DISCON; c < WFL_ANN_CODES; ++c) code[c] = WFL_ANN_TEST_VALUE;

  // Lit codes keep their master light's timeout a little ahead of the clock.
  const float refresh = now + 2.0f * mnw.prd_FM;
  // The speed brake, pull-up and reverse codes set off no master light.
  for (int c = WFL_ANN_OTTO_DISCON; c < WFL_ANN_CODES; ++c) {
    if (code[c] == 0) continue;
    if (c == WFL_ANN_OTTO_DISCON || c == WFL_ANN_IGNITION) {
      *s.master_warning_timeout = refresh;
      *s.master_accept__timeout = refresh;
    } else if ((c >= WFL_ANN_VACUUM && c <= WFL_ANN_HYDRAULICS) ||
               (c >= WFL_ANN_FUEL_PRESS && c <= WFL_ANN_FIRE)) {
      *s.master_caution_timeout = refresh;
      *s.master_accept__timeout = refresh;
    }
  }
  // A working flag at 0 keeps its light dark while the cause lasts. The flags are set again below
  // only after the timeout has run out, so a master light put out stays out until its causes have
  // ended and a new one comes.
  code[WFL_ANN_MASTER_CAUTION] = now < *s.master_caution_timeout && *s.master_caution_working;
  code[WFL_ANN_MASTER_WARNING] = now < *s.master_warning_timeout && *s.master_warning_working;
  code[WFL_ANN_MASTER_ACCEPT] = now < *s.master_accept__timeout && *s.master_accept__working;
  if (testing)
    for (int c = WFL_ANN_MASTER_CAUTION; c <= WFL_ANN_MASTER_ACCEPT; ++c)
      code[c] = WFL_ANN_TEST_VALUE;
  if (now >= *s.master_caution_timeout) *s.master_caution_working = 1;
  if (now >= *s.master_warning_timeout) *s.master_warning_working = 1;
  if (now >= *s.master_accept__timeout) *s.master_accept__working = 1;
}

// The order carries data. The logbook reads the clocks' new local and total time, and the
// annunciators read the fuel total, hydraulic pressures and vacuum of this same frame, so they
// must follow those steps.
void WORLD_math_in_flight() {
  WORLD_flight_clocks();
  WORLD_flight_logbook();
  WORLD_flight_mag_var();
  WORLD_flight_icing();
  RADIO_reception();
  WORLD_flight_transponder();
  WORLD_flight_fuel();
  WORLD_flight_hydraulics();
  WORLD_flight_transmission();
  WORLD_flight_vacuum();
  WORLD_flight_cabin();
  WORLD_flight_apu();
  WORLD_flight_stall_warning();
  WORLD_flight_annunciators();
  LIMITS_crash_stages();
}
