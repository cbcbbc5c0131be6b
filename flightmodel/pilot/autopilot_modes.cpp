// The flight control computer's first stage: mode changes with the values grabbed on engagement,
// the automatic captures, the knots/Mach switch, the flight-director bars and the servo commands
// of the autothrottle, the lateral and the vertical channels.
//
// Angles in degrees, speeds in knots, heights in feet as the instruments show them; the frame
// period comes in the call record (0 on a placing frame, when rates and integrators stand still).
// Indices that reach the computer from panels, situations and the network (the instrument side,
// the gyro selections, the navigation source) are range-checked here; out-of-range values count
// as 0 and stay stored as they are.
#include <cmath>

#include "core/acf_struct.h"
#include "core/con_struct.h"
#include "core/flt_struct.h"
#include "core/inet_struct.h"
#include "core/mnw_struct.h"
#include "core/nav_struct.h"
#include "core/util.h"
#include "flightmodel/pilot/autopilot_local.h"
#include "flightmodel/propulsion/engine_systems.h"
#include "flightmodel/state/fm_hooks.h"
#include "flightmodel/state/fm_settings.h"

namespace {

constexpr int AP_OFF = 9;
constexpr int AP_THRO_SPEED = 10;
constexpr int AP_HDG_HOLD = 11, AP_WING_LEVEL = 12;
constexpr int AP_SPEED_PITCH = 13, AP_VVI_HOLD = 14, AP_ALT_HOLD = 15, AP_LEVEL_CHANGE = 16,
              AP_PITCH_HOLD = 17;
constexpr int AP_CRS_ARMED = 18, AP_CRS_CAPTURED = 19;
constexpr int AP_GS_ARMED = 20, AP_GS_CAPTURED = 21;

constexpr int AP_GPS_SOURCE = 4;        // navigation source the HSI's third position selects
constexpr int AP_SWITCH_KTS_MACH = 78;  // panel switch that flips the speed target's unit
constexpr float AP_MACH_ABOVE_FT = 28000.0f;
constexpr float AP_CRS_CAPTURE_DOTS = 2.25f;
constexpr float AP_GS_CAPTURE_DOTS = 0.05f;
constexpr float AP_LEVEL_CAPTURE_FT = 150.0f;
constexpr float AP_THRO_STEP = 0.1f;       // throttle step between altitude hold and level change
constexpr float AP_STD_RATE_DEG_S = 3.0f;  // standard-rate turn
constexpr float AP_MAX_BANK_DEG = 30.0f;
constexpr float AP_GS_IDLE_AGL_M = 15.0f;  // on a captured glide path the throttle closes below

// Failure items.
constexpr int AP_FAIL_INVERTER_0 = 372;
constexpr int AP_FAIL_INVERTER_1 = 373;
constexpr int AP_FAIL_AUTOPILOT = 355;

int ap_unit(int v) { return v == 0 || v == 1 ? v : 0; }
float ap_sign(float x) { return x < 0.0f ? -1.0f : 1.0f; }
float ap_wrap180(float a) { return fltwrap(a, -180.0f, 180.0f); }
float ap_wrap360(float a) { return fltwrap(a, 0.0f, 360.0f); }
bool ap_failed(const flt_struct& f, int item) { return f.fail_stat[item] == FLT_FAILED; }
// Per-second rate of a value against last frame's; none without a period.
float ap_rate(float now, float* old, float prd) {
  const float r = prd > 0.0f ? (now - *old) / prd : 0.0f;
  *old = now;
  return r;
}

// Every engine's requested throttle stepped by delta within the forward range.
void ap_step_throttles(flt_struct& f, const veh_struct& v, float delta) {
  for (flt_engn_struct& e : f.engn) e.thro_ref = fltlim(e.thro_ref + delta, 0.0f, v.throt_max_FWD);
}

void ap_mode_changes(const ap_call_struct& c, flt_struct& f, const veh_struct& v) {
  autopilot_statics_struct& s = AP_statics_rw();
  const bool hw_switches = mnw.eq_pfc_switches != 0;
  const float speed_now = nav.km_is_mach ? f.Mach : f.ind_v_kts[c.src];
  const int thro = nav.mode_thro, hdng = nav.mode_hdng, alt = nav.mode_alt_;
  const bool thro_new = thro != s.old_mode_thro, hdng_new = hdng != s.old_mode_hdng,
             alt_new = alt != s.old_mode_alt_;
  const auto cancel_glide_path = [] {
    if (nav.mode_vnav == AP_GS_CAPTURED) nav.mode_vnav = AP_OFF;
  };

  // The dial first, so that a grabbed altitude wins over it.
  if (alt_new && alt == AP_ALT_HOLD && !hw_switches) nav.alt_hold_ft_use = nav.alt_hold_ft_dial;
  if (alt_new && alt == AP_LEVEL_CHANGE) nav.alt_hold_ft_use = nav.alt_hold_ft_dial;

  if (thro_new && thro == AP_THRO_SPEED) {
    if (!v.has_asi_set) nav.asi_hold_kts_mac = speed_now;
    if (nav.mode_alt_ == AP_SPEED_PITCH || nav.mode_alt_ == AP_LEVEL_CHANGE) nav.mode_alt_ = AP_OFF;
  }
  if (hdng_new && hdng == AP_HDG_HOLD) {
    if (!v.has_hdg_set) nav.hdg_hold_mag[c.src] = f.ind_psi_mag[c.hdg_ins];
    if (nav.mode_hnav == AP_CRS_CAPTURED) nav.mode_hnav = AP_OFF;
  }
  if (alt_new) {
    const float alt_error_ft = nav.alt_hold_ft_use - f.ind_h_ft[c.src];
    switch (alt) {
      case AP_SPEED_PITCH:
        if (!v.has_asi_set) nav.asi_hold_kts_mac = speed_now;
        if (nav.mode_thro == AP_THRO_SPEED) nav.mode_thro = AP_OFF;
        cancel_glide_path();
        break;
      case AP_VVI_HOLD:
        if (!v.has_vvi_set) nav.vvi_hold_fpm = f.ind_vvi_fpm[c.src];
        cancel_glide_path();
        break;
      case AP_ALT_HOLD:
        if (!v.has_alt_set) nav.alt_hold_ft_use = f.ind_h_ft[c.src];
        if (!v.has_vvi_set) nav.vvi_hold_fpm = f.ind_vvi_fpm[c.src];
        cancel_glide_path();
        if (s.old_mode_alt_ == AP_LEVEL_CHANGE)
          ap_step_throttles(f, v, -AP_THRO_STEP * ap_sign(nav.alt_hold_ft_use - f.ind_h_ft[c.src]));
        break;
      case AP_LEVEL_CHANGE:
        nav.asi_hold_kts_mac = speed_now;
        if (nav.mode_thro == AP_THRO_SPEED) nav.mode_thro = AP_OFF;
        cancel_glide_path();
        if (s.old_mode_alt_ == AP_ALT_HOLD)
          ap_step_throttles(f, v, AP_THRO_STEP * ap_sign(alt_error_ft));
        break;
      case AP_PITCH_HOLD:
        nav.syn_hold_deg = f.ind_the_deg[c.att_ins];
        cancel_glide_path();
        break;
      default:
        break;
    }
  }
  s.old_mode_thro = nav.mode_thro;
  s.old_mode_hdng = nav.mode_hdng;
  s.old_mode_alt_ = nav.mode_alt_;
}

void ap_captures(const ap_call_struct& c, const flt_struct& f) {
  if (net.getting_auto_mode) return;  // the network owns the modes this frame
  if (nav.mode_hnav == AP_CRS_ARMED &&
      (std::fabs(nav.hdef_dots[c.d][0]) < AP_CRS_CAPTURE_DOTS || c.d == AP_GPS_SOURCE)) {
    nav.mode_hnav = AP_CRS_CAPTURED;
    nav.mode_hdng = AP_OFF;
  }
  if (nav.mode_vnav == AP_GS_ARMED && std::fabs(nav.vdef_dots[c.d][0]) < AP_GS_CAPTURE_DOTS) {
    nav.mode_vnav = AP_GS_CAPTURED;
    nav.mode_alt_ = AP_OFF;
  }
  if (nav.mode_alt_ == AP_LEVEL_CHANGE &&
      std::fabs(nav.alt_hold_ft_use - f.ind_h_ft[c.src]) < AP_LEVEL_CAPTURE_FT) {
    nav.mode_alt_ = AP_ALT_HOLD;
    nav.mode_thro = AP_THRO_SPEED;
  }
}

// Without a knots/Mach button the target changes unit at the crossover altitude; the panel's
// switch converts the value so the speed held does not jump.
void ap_knots_mach(const flt_struct& f, const veh_struct& v) {
  if (v.has_kts_mac) return;
  const bool high = f.dob_y > static_cast<double>(AP_MACH_ABOVE_FT * con.fttomtrs);
  if (high != (nav.km_is_mach != 0)) FM_hooks().dashbool(AP_SWITCH_KTS_MACH, 0);
}

}  // namespace

void AP_modes_and_servos(ap_call_struct& c) {
  flt_struct& f = flt[c.p];
  const veh_struct& v = veh[c.p];
  const fm_settings_struct& sv = FM_settings();
  autopilot_statics_struct& s = AP_statics_rw();
  const float prd = c.prd;

  c.src = ap_unit(nav.ap_src);
  c.hdg_ins = 2 * ap_unit(nav.otto_dg_is_elec) + c.src;
  c.att_ins = 2 * ap_unit(nav.otto_ah_is_elec) + c.src;
  c.d = nav.HSIsel[0] == 2 ? AP_GPS_SOURCE : nav.HSIsel[0];
  if (c.d < 0 || c.d >= NAV_RADIOS) c.d = 0;

  // A mode engaged switches the flight director on: the bars alone with a director fitted,
  // bars and servos on an aircraft with neither a director nor autopilot hardware.
  if (nav.mode_hdng != AP_OFF || nav.mode_alt_ != AP_OFF || nav.mode_hnav != AP_OFF ||
      nav.mode_vnav != AP_OFF) {
    if (v.has_SC_fd || v.has_DC_fd) {
      if (nav.mode_fdir < 1) nav.mode_fdir = 1;
    } else if (mnw.eq_pfc_switches == 0) {
      if (nav.mode_fdir < 2) nav.mode_fdir = 2;
    }
  }

  ap_mode_changes(c, f, v);
  ap_captures(c, f);
  ap_knots_mach(f, v);

  // Derived values.
  const float v_kts = f.ind_v_kts[c.src];
  c.v_kts = v_kts;
  const float fade = fltlim(0.1f * v_kts, 0.0f, 1.0f);
  c.alph_use = f.alpha * fade;
  c.beta_use = f.beta * fade;
  const float v_req_kts =
      nav.km_is_mach ? kias_with_mach(nav.asi_hold_kts_mac) : nav.asi_hold_kts_mac;
  const float hdef_rate = ap_rate(nav.hdef_dots[c.d][0], &s.hdef_old, prd);
  const float vdef_rate = ap_rate(nav.vdef_dots[c.d][0], &s.vdef_old, prd);
  const float the_dot = ap_rate(f.ind_the_deg[c.att_ins], &s.the_old, prd);
  const float kts_dot = ap_rate(v_kts, &s.kts_old, prd);
  c.alp_dot = ap_rate(c.alph_use, &s.alp_old, prd);
  c.Glo_dot = ap_rate(f.g_nrml, &s.Glo_old, prd);
  const float del_v_kts = v_kts + kts_dot * v.ott_asi_sec_into_future - v_req_kts;
  c.q_rat = 1.0f;
  // The reference speed is limited at load; a later write of 0 must not divide.
  if (!v.collective_EQ && v.V_ref_ms > 0.0f)
    c.q_rat = fltlim(sqr(v_kts * con.ktstomsc / (1.5f * v.V_ref_ms)), 1.0f, 100.0f);
  const float roll_auth = v.ott_phi_ratio / c.q_rat;
  const float ptch_auth = v.ott_the_ratio / c.q_rat * (v.collective_EQ ? 0.25f : 1.0f);
  const float yaw_auth = 0.5f / c.q_rat + 0.5f;

  // Power: the bus, an inverter for the gyros, the computer itself.
  const bool inverter = (sv.inverter[0] && !ap_failed(f, AP_FAIL_INVERTER_0)) ||
                        (sv.inverter[1] && !ap_failed(f, AP_FAIL_INVERTER_1));
  const bool powered =
      esys_working(0) && inverter && !ap_failed(f, AP_FAIL_AUTOPILOT);
  const bool auto_on = powered && nav.mode_fdir > 0;
  const bool servo_on = powered && nav.mode_fdir == 2;
  if (!net.getting_FD) {
    nav.fd_ptch = 0.0f;
    nav.fd_roll = 0.0f;
  }

  // Autothrottle: every engine follows engine 0's lever, moved at the tuned rate.
  if (auto_on && nav.mode_thro == AP_THRO_SPEED && !f.engn.empty()) {
    float want = fltlim(0.5f - del_v_kts / v.ott_asi_kts_off_for_full_def, 0.0f, v.throt_max_FWD);
    if (nav.mode_vnav == AP_GS_CAPTURED && f.y_agl_mtr < AP_GS_IDLE_AGL_M) want = 0.0f;
    const float step = v.ott_asi_ratio * prd;
    const float thro = f.engn[0].thro_ref + fltlim(want - f.engn[0].thro_ref, -step, step);
    for (flt_engn_struct& e : f.engn) e.thro_ref = thro;
  }

  // Rotorcraft pedals coordinated against sideslip and yaw rate.
  if (v.tailrotor_EQ && (*sv.auto_coord_helos || (servo_on && nav.mode_hdng != AP_OFF)))
    c.AP_hdng = -(0.1f * c.beta_use + 0.05f * f.R) * yaw_auth;

  // Lateral channel.
  if (auto_on && (nav.mode_hdng == AP_HDG_HOLD || nav.mode_hdng == AP_WING_LEVEL ||
                  nav.mode_hnav == AP_CRS_CAPTURED)) {
    const float f1 = fltlim(1.0f - std::fabs(nav.fd_roll) / 15.0f, 0.0f, 1.0f);
    const float f2 = fltlim((std::fabs(nav.fd_roll) - 15.0f) / 15.0f, 0.0f, 1.0f);
    float desired = 0.0f;
    if (nav.mode_hdng == AP_WING_LEVEL) {
      desired = f.ind_psi_mag[c.hdg_ins] - f.ind_phi_deg[c.hdg_ins] - f.P;
    } else if (nav.mode_hdng == AP_HDG_HOLD) {
      desired = nav.hdg_hold_mag[c.src];
    } else {
      const float bc = nav.loc_is_back ? -1.0f : 1.0f;
      const float x = fltlim((hdef_rate * v.ott_def_sec_into_future + nav.hdef_dots[c.d][c.src]) *
                                 v.ott_def_dot_off_for_full_def * bc,
                             -30.0f, 30.0f);
      s.hdng_tune = fltlim(s.hdng_tune + x * prd * f1 / v.ott_def_sec_to_tune, -30.0f, 30.0f);
      desired = ap_wrap360(nav.sel_crs_mag[c.d][c.src] + fltlim(x + s.hdng_tune, -30.0f, 30.0f) +
                           (nav.loc_is_back ? 180.0f : 0.0f));
    }
    const float rate_rad_s = AP_STD_RATE_DEG_S * con.degtorad;
    float bank =
        fltlim(std::atan(f.V_msc / con.g * rate_rad_s) * con.radtodeg, 0.0f, AP_MAX_BANK_DEG);
    if (nav.hdg_roll_mode >= 1 && nav.hdg_roll_mode <= 6)
      bank = fltmin2(bank, 5.0f * static_cast<float>(nav.hdg_roll_mode));
    if (!net.getting_FD)
      nav.fd_roll = fltlim(ap_wrap180(desired - f.ind_psi_mag[c.hdg_ins]), -bank, bank);
    if (servo_on) {
      const float e = nav.fd_roll - f.phi;
      s.roll_tune = fltlim((1.0f - prd * f2) * (s.roll_tune + prd * e * f1 / v.ott_phi_sec_to_tune),
                           -0.5f, 0.5f);
      c.AP_roll = (e - f.P * v.ott_phi_sec_into_future + s.roll_tune) /
                  v.ott_phi_deg_off_for_full_def * roll_auth;
    }
  } else {
    s.hdng_tune = 0.0f;
    s.roll_tune = 0.0f;
  }

  // Vertical channel.
  const int alt = nav.mode_alt_;
  const bool gs = nav.mode_vnav == AP_GS_CAPTURED;
  if (auto_on && ((alt >= AP_SPEED_PITCH && alt <= AP_PITCH_HOLD) || gs)) {
    const float vmax = fltmax2(std::fabs(nav.vvi_hold_fpm), 500.0f) * con.fpmtomsc;
    float des_vvi = 0.0f;
    if (alt == AP_VVI_HOLD) des_vvi = nav.vvi_hold_fpm * con.fpmtomsc;
    if (alt == AP_ALT_HOLD)
      des_vvi =
          fltlim((nav.alt_hold_ft_use - f.ind_h_ft[c.src]) * con.fttomtrs * 0.04f, -vmax, vmax);
    const float err_vvi = des_vvi - f.ind_vvi_fpm[c.src] * con.fpmtomsc;
    const float D =
        fltmax2(fltmax3(1.0f, std::fabs(1.1f * err_vvi), std::fabs(1.1f * des_vvi)), f.V_msc);
    const float g50 = fltlim(f.y_agl_mtr / 50.0f, 0.0f, 1.0f);
    const float g500 = fltlim(f.y_agl_mtr / 500.0f, 0.0f, 1.0f);
    float t = 0.0f, corr = 0.0f;
    if (alt == AP_PITCH_HOLD) {
      s.FDIR_tune = 0.0f;
      t = nav.syn_hold_deg;
    } else if (alt == AP_SPEED_PITCH || alt == AP_LEVEL_CHANGE) {
      t = del_v_kts * v.ott_the_deg_per_kt;
      corr = 0.2f * del_v_kts;
    } else if (alt == AP_VVI_HOLD || alt == AP_ALT_HOLD) {
      t = std::asin(des_vvi / D) * con.radtodeg;
      corr = std::asin(err_vvi / D) * con.radtodeg;
    } else if (gs) {
      t = nav.slope[c.d] * (nav.loc_is_back ? 1.0f : -1.0f) * g50 + 5.0f;
      corr = -(vdef_rate * v.ott_def_sec_into_future * g500 + nav.vdef_dots[c.d][c.src]) * g50;
    }
    const float decay = 1.0f - 0.2f * prd / v.ott_the_sec_to_tune;
    s.FDIR_tune = fltlim(s.FDIR_tune + corr * prd / v.ott_the_sec_to_tune, -10.0f, 10.0f) * decay;
    if (!net.getting_FD) nav.fd_ptch = fltlim(t + corr + s.FDIR_tune, -20.0f, 20.0f);
    const float e = nav.fd_ptch - (f.ind_the_deg[c.att_ins] + the_dot * v.ott_the_sec_into_future);
    s.OTTO_tune = fltlim(s.OTTO_tune + e * prd / v.ott_the_sec_to_tune, -10.0f, 10.0f) * decay;
    if (servo_on) {
      c.AP_ptch =
          fltlim((e + s.OTTO_tune) / v.ott_the_deg_off_for_full_def * ptch_auth, -1.0f, 1.0f);
      c.vert_drives_servos = 1;
    }
  } else {
    s.FDIR_tune = f.ind_the_deg[c.att_ins];
    s.OTTO_tune = f.elev_trim;
  }
}
