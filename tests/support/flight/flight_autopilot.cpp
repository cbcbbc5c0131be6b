// The trainer's autopilot flights: placing and the pilot's hands.
#include "tests/support/flight/flight_autopilot.h"

#include <cmath>

#include "core/acf_struct.h"
#include "core/con_struct.h"
#include "core/flt_struct.h"
#include "core/mnw_struct.h"
#include "core/nav_struct.h"

namespace {

constexpr int FAP_AXIS_THROTTLE = 4;

// Density ratio of the standard atmosphere at h feet (troposphere).
float fap_standard_sigma(float h_ft) {
  const float t = 1.0f - 6.8756e-6f * h_ft;
  return std::pow(t, 4.2559f);
}

}  // namespace

flight_autopilot_start_struct FLIGHT_place_on_autopilot(flight_harness_class& h, float alt_ft,
                                                        float kias, int gear_handle) {
  flight_place_struct base;
  base.y = alt_ft * con.fttomtrs;
  base.gear_handle = gear_handle;
  return FLIGHT_place_on_autopilot(h, base,
                                   kias * con.ktstomsc / std::sqrt(fap_standard_sigma(alt_ft)));
}

flight_autopilot_start_struct FLIGHT_place_on_autopilot(flight_harness_class& h,
                                                        const flight_place_struct& base,
                                                        float tas) {
  flight_autopilot_start_struct start;
  // The pilot flies a carburetted engine with its carburettor heat on: the trainer cruises just
  // below its green arc, where the world step in flight ices an unheated carburettor in mild air.
  // Set before the trim, so the trim's power already allows for the thinner charge.
  for (int e = 0; e < veh[0].num_engines && e < FLT_ENGN_COUNT; ++e)
    if (static_cast<size_t>(e) < veh[0].engn.size() && veh[0].engn[e].engn_type == 0)
      flt[0].engn[e].heat = 1.0f;
  start.trim = FLIGHT_trim_powered(h, base, tas, flight_trim_power::level_at_airspeed);
  if (!start.trim.ok) return start;

  const veh_struct& v = veh[0];
  flight_place_struct w = base;
  w.engines = flight_engine_start::running;
  w.throttle = start.trim.throttle;
  w.the = start.trim.the;
  w.airspeed = -1.0f;
  w.vel[0] = w.vel[1] = 0.0f;
  w.vel[2] = -tas;  // level, heading north
  flt[0].elev_trim = start.trim.FC_ptch - v.elev_tab;
  h.place_with_pilot_inputs(w);
  flt_struct& f = flt[0];
  for (int e = 0; e < v.num_engines && e < FLT_ENGN_COUNT; ++e) {
    flt_engn_struct& en = f.engn[e];
    en.tacrad_PROP = start.trim.rsc_prop;
    const float gear = static_cast<size_t>(e) < v.engn.size() ? v.engn[e].prop_gear_rat : 1.0f;
    en.tacrad_ENGN = start.trim.rsc_prop * (gear > 0.0f ? gear : 1.0f);
  }
  f.elev_trim = start.trim.FC_ptch - v.elev_tab;
  start.throttle_axis =
      v.throt_max_FWD > 0.0f ? start.trim.throttle / v.throt_max_FWD : start.trim.throttle;
  return start;
}

void FLIGHT_hands_off(float throttle_axis) {
  mnw.YK_ptch = mnw.YK_roll = mnw.YK_hdng = 0.0f;
  for (int i = 0; i < MNW_AXIS_ROLES; ++i) {
    mnw.assigned[i] = 0;
    mnw.axis[i] = 0.0f;
  }
  mnw.assigned[FAP_AXIS_THROTTLE] = 1;
  mnw.axis[FAP_AXIS_THROTTLE] = throttle_axis;
}

void FLIGHT_engage_level_holds(flight_harness_class& h, const flight_autopilot_start_struct& start,
                               float alt_ft) {
  veh_struct& v = veh[0];
  v.has_asi_set = v.has_alt_set = v.has_hdg_set = v.has_vvi_set = 1;
  const float axis = start.throttle_axis;
  h.run(1, [axis](int, flt_struct&) { FLIGHT_hands_off(axis); }, 0.02f);
  nav.km_is_mach = 0;
  nav.asi_hold_kts_mac = flt[0].ind_v_kts[0];
  nav.alt_hold_ft_dial = nav.alt_hold_ft_use = alt_ft;
  nav.hdg_hold_mag[0] = nav.hdg_hold_mag[1] = flt[0].ind_psi_mag[0];
  nav.mode_thro = 10;  // the autothrottle on the speed
  nav.mode_alt_ = 15;  // altitude hold
  nav.mode_hdng = 11;  // heading hold
}
