// The flight control computer's last stage: what an aircraft's engine controls do by themselves.
// Reverse cancelled at low propeller speed, turboprop idle, automatic afterburners, the rotorcraft
// FADEC holding rotor speed with the throttles, propeller and rotor governing through the blade
// pitch (tip-Mach schedule, synchronisation, feathering, beta and reverse, linked pitches), and
// the throttle failures.
//
// Speeds in rad/s, pitches in degrees; the frame period comes in the call record. Divisors that
// come from the aircraft file (blade length, red line, reverse limit) are checked where used, so
// a file with a zero there leaves the pitch where it is instead of making it NaN.
#include <cmath>

#include "aircraft/geometry/engine_kinds.h"
#include "core/acf_struct.h"
#include "core/con_struct.h"
#include "core/flt_struct.h"
#include "core/inet_struct.h"
#include "core/mnw_struct.h"
#include "core/nav_struct.h"
#include "core/util.h"
#include "flightmodel/pilot/autopilot_local.h"
#include "flightmodel/propulsion/engine_controls.h"
#include "flightmodel/propulsion/engine_systems.h"
#include "flightmodel/state/fm_settings.h"

namespace {

// Failure items.
constexpr int APE_FAIL_REVERSER = 406;  // + engine
constexpr int APE_FAIL_FEATHER = 357;
constexpr int APE_FAIL_THRO_LO = 358, APE_FAIL_THRO_STUCK = 359, APE_FAIL_THRO_HI = 360;

constexpr int APE_MODE_FEATHER = 0, APE_MODE_NORMAL = 1, APE_MODE_BETA = 2, APE_MODE_REVERSE = 3;
constexpr int APE_THRO_SPEED = 10;  // autothrottle mode

constexpr float APE_MIN_BLADE_M = 0.01f;    // shorter blades get no tip-Mach schedule
constexpr float APE_GOV_MAX_DEG_S = 30.0f;  // governor pitch rate at 30 % speed error
constexpr float APE_UNFEATHER_RPM = 120.0f;
constexpr float APE_OSPEED_TEST_RAT = 0.875f;  // an overspeed-governor test aims this low

bool ape_failed(const flt_struct& f, int item) { return f.fail_stat[item] == FLT_FAILED; }

// An index outside the engine list gives null instead of a bad reference, and the callers skip
// that engine.
const veh_engn_struct* ape_veh_engine(const veh_struct& v, int e) {
  return e >= 0 && static_cast<size_t>(e) < v.engn.size() ? &v.engn[static_cast<size_t>(e)]
                                                          : nullptr;
}
flt_engn_struct* ape_engine(flt_struct& f, int e) {
  return e >= 0 && static_cast<size_t>(e) < f.engn.size() ? &f.engn[static_cast<size_t>(e)]
                                                          : nullptr;
}

// Keeps loop counters inside arrays of ACF_ENGINES elements, such as governed; a negative count
// runs no loop at all.
int ape_count(int n) { return n < 0 ? 0 : (n > ACF_ENGINES ? ACF_ENGINES : n); }

void ape_per_engine(const ap_call_struct& c, flt_struct& f, const veh_struct& v,
                    const fm_settings_struct& sv) {
  for (int e = 0; e < ape_count(v.num_engines); ++e) {
    flt_engn_struct* fe = ape_engine(f, e);
    const veh_engn_struct* ve = ape_veh_engine(v, e);
    if (!fe || !ve) continue;
    // Runs before the governors, so an engine in reverse whose reverser fails gets a normal-mode
    // pitch in the same frame.
    if (ape_failed(f, APE_FAIL_REVERSER + e)) fe->prop_mode = APE_MODE_NORMAL;
    // The test reads the commanded speed prop_rsc, not the measured tacrad_PROP: with a red line
    // of 200 rad/s, a command below 150 ends reverse. The throttle closes too, because in reverse
    // thro_ref set the amount of reverse pitch and would otherwise carry over as forward power.
    if (en_is_prop(c.p, e) && ve->prop_type == 1 && fe->prop_mode == APE_MODE_REVERSE &&
        fe->prop_rsc < 0.75f * v.RSC_redline_PROP) {
      fe->prop_mode = APE_MODE_NORMAL;
      fe->thro_ref = 0.0f;
    }
    if (!v.has_idlespeed && (ve->engn_type == 2 || ve->engn_type == 8))
      sv.idle_speed[e] = fe->mixt > 0.25f ? 1 : 0;
    // Rebuilt from scratch each frame with no hysteresis, so losing one condition puts the burner
    // out at once. A vectored aircraft with a lift fan gets none while the nozzles are turned.
    fe->burner_on = *sv.burner_enabled && (ve->engn_type == 4 || ve->engn_type == 5) &&
                            v.burner_inc > 1.0f && fe->burning_fuel && fe->thro_use > 0.99f &&
                            fe->N1 > 95.0f && fe->prop_mode != APE_MODE_REVERSE &&
                            nav.mode_thro != APE_THRO_SPEED &&
                            !(f.vect_rat > 0.01f && v.lift_fan_rat > 0.01f)
                        ? 1
                        : 0;
  }
}

// The rotorcraft FADEC holds each governed engine at its red line and keeps the throttles
// together.
void ape_helo_fadec(const ap_call_struct& c, flt_struct& f, const veh_struct& v) {
  const int n = ape_count(v.num_engines);
  bool governed[ACF_ENGINES] = {};
  float sum = 0.0f;
  int count = 0;
  for (int e = 0; e < n; ++e) {
    const flt_engn_struct* fe = ape_engine(f, e);
    // A governed engine has a non-null record, which the second loop relies on when it
    // dereferences without a check.
    governed[e] = fe && eng_has_helo_fadec(c.p, e) && fadec_is_running(c.p, e) && fe->burning_fuel;
    if (governed[e]) {
      sum += fe->thro_ref;
      ++count;
    }
  }
  // Also keeps the mean below from dividing by zero.
  if (count == 0) return;
  // Taken before any throttle moves, so the result does not depend on engine order.
  const float mean = sum / static_cast<float>(count);
  for (int e = 0; e < n; ++e) {
    if (!governed[e]) continue;
    flt_engn_struct& fe = *ape_engine(f, e);
    const bool tip = en_is_tip(c.p, e) != 0;
    const float s = tip ? fe.tacrad_PROP : fe.tacrad_ENGN;
    const float s_dot = tip ? fe.omegadot_PROP : fe.omegadot_ENGN;
    const float lim = tip ? v.RSC_redline_PROP : v.RSC_redline_ENGN;
    // The speed error sets a throttle rate, and the acceleration term takes it back as the rotor
    // nears the red line. At 10 rad/s below and steady, the throttle opens by 1.0 per second, or
    // 0.02 in a 0.02 s frame; at 5 rad/s² of acceleration the two terms cancel.
    fe.thro_ref =
        fltlim(fe.thro_ref + (0.1f * (lim - s) - 0.2f * s_dot) * c.prd, 0.0f, v.throt_max_FWD);
    // Closes the gap to the mean by a fraction prd per frame, 2 % at 0.02 s, so load sharing stays
    // gentle beside the speed control.
    fe.thro_ref = (1.0f - c.prd) * fe.thro_ref + c.prd * mean;
  }
}

// Other slots still have their propeller modes and speed targets updated by the governors; just
// the pitch write is dropped.
void ape_set_pitch(const ap_call_struct& c, int e, float pitch) {
  if (c.p == 0) set_ptch(e, pitch);  // the lever setters work on the user's aircraft only
}

void ape_governors(const ap_call_struct& c, flt_struct& f, const veh_struct& v,
                   const fm_settings_struct& sv) {
  if (net.getting_prop) return;
  bool disc[ACF_ENGINES] = {};
  float tot_pitch = 0.0f;
  int num_pitch = 0;
  for (int i = 0; i < ACF_ENGINES; ++i) {
    // Doubles as the null check for the main loop, which dereferences both records of a marked
    // engine.
    disc[i] = has_this_thru(c.p, i, THRU_DISC) && ape_engine(f, i) && ape_veh_engine(v, i);
    if (disc[i]) {
      tot_pitch += ape_engine(f, i)->pitch_deg_ref;
      ++num_pitch;
    }
  }
  const float mean_pitch = num_pitch > 0 ? tot_pitch / static_cast<float>(num_pitch) : 0.0f;
  const float prd = c.prd;

  for (int i = 0; i < ACF_ENGINES; ++i) {
    if (!disc[i]) continue;
    flt_engn_struct& fe = *ape_engine(f, i);
    const veh_engn_struct& ve = *ape_veh_engine(v, i);
    const int kind = ve.prop_type;

    if (kind == 4 && fe.prop_mode != APE_MODE_REVERSE) {
      const float mach =
          interp(v.power_max, v.tip_mach_des_100, 0.5f * v.power_max, v.tip_mach_des_50, fe.power);
      // The tip's total speed combines rotation and forward flight, so the rotation left is the
      // root of the difference of squares: 272 m/s at the tip and 100 m/s forward leave about 253.
      // The floor at zero avoids the root of a negative number at high airspeed.
      const float tip_mps = std::sqrt(fltmax2(0.0f, sqr(mach * con.lcl_a) - sqr(f.AV_msc)));
      const size_t w = static_cast<size_t>(i);
      const float blade_m = w < v.wing.size() ? v.wing[w].semilen_SEG : 0.0f;
      if (blade_m > APE_MIN_BLADE_M) {
        const float want =
            fltlim(tip_mps / blade_m, 1.05f * v.RSC_mingreen_PROP, v.RSC_redline_PROP);
        // Eases in 10 % of the gap per second: from 100 towards 120 rad/s, a 0.02 s frame adds
        // 0.04.
        fe.prop_rsc = (1.0f - 0.1f * prd) * fe.prop_rsc + 0.1f * prd * want;
      }
    }
    // Comes after the tip-Mach schedule and overwrites its result.
    if (v.auto_rpm_with_tvec)
      fe.prop_rsc = interp(0.0f, v.RSC_mingreen_PROP, 1.0f, v.RSC_redline_PROP, f.vect_rat);

    if (kind == 0) {
      fe.prop_mode = APE_MODE_NORMAL;
      ape_set_pitch(c, i, 0.0f);
    } else if (kind == 2) {
      // Pitch follows the commanded speed directly, without feedback from the measured one. A
      // higher command gives a finer pitch, reaching min_pitch at the red line.
      fe.prop_mode = APE_MODE_NORMAL;
      ape_set_pitch(
          c, i,
          extrap(v.RSC_redline_PROP, ve.min_pitch, v.RSC_mingreen_PROP, ve.max_pitch, fe.prop_rsc));
    } else if (kind == 1 || kind == 7 || kind == 4) {
      float want = fe.prop_rsc;
      // Engine 0 keeps its own command and the others chase its measured speed, so their own
      // commands no longer set the governor target.
      if (*sv.prop_sync_on && i > 0) want = f.engn[0].tacrad_PROP;
      if (mnw.totl_time < f.prop_ospeed_test_timeout) want *= APE_OSPEED_TEST_RAT;

      // A command close to the bottom of the green arc counts as the feather position: with min
      // green 150 and max green 200, anything between 145 and 155 feathers.
      const bool manual_feather =
          v.feather_with_prop_EQ && v.RSC_maxgreen_PROP > 0.0f &&
          std::fabs(fe.prop_rsc - v.RSC_mingreen_PROP) / v.RSC_maxgreen_PROP < 0.025f;
      const bool auto_feather = !fe.burning_fuel && v.auto_feather_EQ && *sv.feather_mode == 1 &&
                                !ape_failed(f, APE_FAIL_FEATHER) &&
                                mnw.totl_time > sv.start_time[i];
      // Feathering overrides beta and reverse as well. Once the request ends, the mode holds until
      // the propeller turns faster than 120 rpm, so a stopped one stays feathered.
      if (manual_feather || auto_feather)
        fe.prop_mode = APE_MODE_FEATHER;
      else if (fe.prop_mode == APE_MODE_FEATHER &&
               fe.tacrad_PROP * con.rsctorpm > APE_UNFEATHER_RPM)
        fe.prop_mode = APE_MODE_NORMAL;
      if (fe.prop_mode == APE_MODE_BETA && fe.thro_ref > 0.0f) fe.prop_mode = APE_MODE_NORMAL;

      float pitch = fe.pitch_deg_ref;
      switch (fe.prop_mode) {
        case APE_MODE_FEATHER:
          pitch = v.feathered_pitch;
          break;
        case APE_MODE_NORMAL:
          // Without a red line there is no scale for the speed error: the pitch stays.
          if (v.RSC_redline_PROP > 0.0f) {
            // Seconds of lead: the governor acts on the speed expected this far ahead, which damps
            // hunting.
            const float k = ve.engn_type == 2 || ve.engn_type == 8 ? 2.0f : 1.5f;
            // With a red line of 200, a target of 180 and a steady 190 rad/s, the error is 5, so
            // pitch coarsens by 5 degrees per second and loads the propeller down. Slowing at 5
            // rad/s² with a lead of 2 s gives zero, and the pitch holds.
            const float err =
                100.0f * (k * fe.omegadot_PROP + fe.tacrad_PROP - want) / v.RSC_redline_PROP;
            pitch += prd * fltlim(err, -APE_GOV_MAX_DEG_S, APE_GOV_MAX_DEG_S);
          }
          break;
        case APE_MODE_BETA:
          pitch = 0.0f;
          break;
        case APE_MODE_REVERSE:
          // Scales with the throttle: half the reverse limit gives half the reversed pitch.
          // Without a positive limit the full reversed pitch applies at any throttle.
          pitch = v.throt_max_REV > 0.0f ? v.reversed_pitch * fe.thro_ref / v.throt_max_REV
                                         : v.reversed_pitch;
          break;
        default:
          break;
      }
      // Applies in every mode, feather and reverse included, pulling the pitch towards the mean
      // measured before this loop.
      if (v.linked_prop_EQ) pitch = (1.0f - 0.1f * prd) * pitch + 0.1f * prd * mean_pitch;
      ape_set_pitch(c, i, pitch);
    }
  }
}

void ape_throttle_failures(flt_struct& f) {
  autopilot_statics_struct& s = AP_statics_rw();
  const bool stuck = ape_failed(f, APE_FAIL_THRO_STUCK);
  for (int e = 0; e < AP_ENGINES; ++e) {
    flt_engn_struct* fe = ape_engine(f, e);
    if (!fe) continue;
    // Saved before the low and high failures overwrite the throttle, so the value kept is what the
    // levers and automation last asked for.
    if (!stuck) s.thro_old[e] = fe->thro_ref;
    if (ape_failed(f, APE_FAIL_THRO_LO)) fe->thro_ref = 0.0f;
    if (ape_failed(f, APE_FAIL_THRO_HI)) fe->thro_ref = 1.0f;
    // Comes last, so a stuck throttle wins over a low or high failure; between those two, high
    // wins.
    if (stuck) fe->thro_ref = s.thro_old[e];
  }
}

}  // namespace

void AP_engine_automation(ap_call_struct& c) {
  flt_struct& f = flt[c.p];
  const veh_struct& v = veh[c.p];
  const fm_settings_struct& sv = FM_settings();
  ape_per_engine(c, f, v, sv);
  ape_helo_fadec(c, f, v);
  ape_governors(c, f, v, sv);
  // Must stay last: the FADEC and the reverse cancellation also write thro_ref and would otherwise
  // move a failed throttle.
  ape_throttle_failures(f);
}
