// The flight control computer's second stage: artificial stability, automatic and autopilot trim,
// the final control commands the moving parts turn into deflections, control failures, the
// automation around touchdown and braking, and the flap, gear, vectoring and sweep links.
//
// Commands are -1..1; rates in degrees per second; the frame period comes in the call record.
#include <cmath>

#include "core/acf_struct.h"
#include "core/flt_struct.h"
#include "core/inet_struct.h"
#include "core/mnw_struct.h"
#include "core/util.h"
#include "flightmodel/pilot/autopilot_local.h"
#include "flightmodel/state/fm_hooks.h"
#include "flightmodel/state/fm_settings.h"
#include "flightmodel/forces/forces_blocks.h"

namespace {

// Failure items.
constexpr int APC_FAIL_STAB_AUG = 354;
constexpr int APC_FAIL_TRIM_AIL = 332, APC_FAIL_TRIM_ELV = 333, APC_FAIL_TRIM_RUD = 334;
constexpr int APC_FAIL_AIL_L = 326, APC_FAIL_AIL_R = 327;
constexpr int APC_FAIL_ELV_U = 328, APC_FAIL_ELV_D = 329;
constexpr int APC_FAIL_RUD_L = 330, APC_FAIL_RUD_R = 331;

// Key commands the touchdown automation sends: the key table's entries and the handler's codes.
constexpr int APC_KEY_REVERSE = 1, APC_KEY_AUTOPILOT_OFF = 9;
constexpr int APC_USE_REVERSE = 0, APC_USE_AUTOPILOT_OFF = 2;

constexpr float APC_STAB_RATE = 5.0f;  // per second: how fast a stability command may move
constexpr float APC_TRIM_RATE = 0.1f;  // per second at full stick or servo

bool apc_failed(const flt_struct& f, int item) { return f.fail_stat[item] == FLT_FAILED; }
float apc_wrap180(float a) { return fltwrap(a, -180.0f, 180.0f); }

struct apc_blend_struct {
  float lo, hi;
};
// Weights of the low- and high-speed laws between their two speeds; the high-speed law fades out
// below 5 kt.
apc_blend_struct apc_blend(float v_kts, float lo_V, float hi_V) {
  const float fade = fltlim(0.2f * v_kts, 0.0f, 1.0f);
  if (lo_V == hi_V) return {0.5f, 0.5f * fade};
  const float x = (v_kts - lo_V) / (hi_V - lo_V);
  return {fltlim(1.0f - x, 0.0f, 1.0f), fltlim(x, 0.0f, 1.0f) * fade};
}

void apc_stability(const ap_call_struct& c, const flt_struct& f, const veh_struct& v,
                   const fm_settings_struct& sv) {
  if (net.getting_astab) return;  // the network's values stand
  const apc_blend_struct wp = apc_blend(c.v_kts, v.ASlo_the_V, v.AShi_the_V);
  const apc_blend_struct wy = apc_blend(c.v_kts, v.ASlo_psi_V, v.AShi_psi_V);
  const apc_blend_struct wr = apc_blend(c.v_kts, v.ASlo_phi_V, v.AShi_phi_V);

  const float pc = mnw.YK_ptch + c.AP_ptch + f.elev_trim;
  const float yc = mnw.YK_hdng + c.AP_hdng + f.rudd_trim;
  const float rc = mnw.YK_roll + c.AP_roll + f.ailn_trim;

  float lo_p = (v.ASlo_max_thedot * pc - f.Q) * v.ASlo_thedot_k;
  float lo_y = (v.ASlo_max_psidot * yc - f.R) * v.ASlo_psidot_k;
  float lo_r = (v.ASlo_max_phidot * rc - f.P) * v.ASlo_phidot_k;
  if (v.lo_speed_is_position) {
    lo_p += v.ASlo_the_k * apc_wrap180(v.ASlo_max_the * pc - f.the);
    lo_r += v.ASlo_phi_k * apc_wrap180(v.ASlo_max_phi * rc - f.phi);
  }
  float hi_p = (v.AShi_max_G * pc - f.g_nrml) * v.AShi_G_k - c.Glo_dot * v.AShi_Gdot_k +
               (v.AShi_max_alpha * pc - c.alph_use) * v.AShi_alpha_k -
               c.alp_dot * v.AShi_alphadot_k;
  float hi_y = (v.AShi_max_beta * yc - c.beta_use) * v.AShi_beta_k - f.R * v.AShi_betadot_k;
  float hi_r = (v.AShi_max_phidot * rc - f.P) * v.AShi_phidot_k;
  if (!*sv.yaw_damper_on) lo_y = hi_y = 0.0f;
  if (!*sv.art_stab_on) lo_p = lo_y = lo_r = hi_p = hi_y = hi_r = 0.0f;

  const float k = apc_failed(f, APC_FAIL_STAB_AUG) ? 0.0f : 1.0f / c.q_rat;
  const float k_yaw = f.onground_all ? 0.0f : k;
  const float want_p = (lo_p * wp.lo + hi_p * wp.hi) * k;
  const float want_y = (lo_y * wy.lo + hi_y * wy.hi) * k_yaw;
  const float want_r = (lo_r * wr.lo + hi_r * wr.hi) * k;
  const float step = APC_STAB_RATE * c.prd;
  // A non-finite gain product must not reach the command: it then stays where it is.
  const auto move = [step](float* now, float want) {
    if (std::isfinite(want)) *now += fltlim(want - *now, -step, step);
  };
  move(&mnw.AS_ptch, want_p);
  move(&mnw.AS_hdng, want_y);
  move(&mnw.AS_roll, want_r);
}

void apc_trims(const ap_call_struct& c, flt_struct& f, const veh_struct& v) {
  if (v.auto_trim_EQ) f.elev_trim += APC_TRIM_RATE * mnw.YK_ptch * c.prd;
  if (c.vert_drives_servos) f.elev_trim += APC_TRIM_RATE * c.AP_ptch * c.prd;
  f.elev_trim = fltlim(f.elev_trim, -v.min_trim_elev, v.max_trim_elev);
  f.ailn_trim = fltlim(f.ailn_trim, -v.min_trim_ailn, v.max_trim_ailn);
  f.rudd_trim = fltlim(f.rudd_trim, -v.min_trim_rudd, v.max_trim_rudd);
  if (apc_failed(f, APC_FAIL_TRIM_ELV)) f.elev_trim = 0.0f;
  if (apc_failed(f, APC_FAIL_TRIM_AIL)) f.ailn_trim = 0.0f;
  if (apc_failed(f, APC_FAIL_TRIM_RUD)) f.rudd_trim = 0.0f;
}

void apc_commands(const ap_call_struct& c, flt_struct& f, const veh_struct& v) {
  if (net.getting_flightcons) return;
  // Without hydraulics the pilot keeps the manual-reversion share of the authority.
  const float a = fltmax2(v.manual_reversion_rat,
                          fltlim(1.5f * fltmax2(f.hyd_press[0], f.hyd_press[1]), 0.0f, 1.0f));
  float ptch = (mnw.YK_ptch + c.AP_ptch + mnw.AS_ptch) * a + v.elev_tab;
  if (!v.flying_stab_EQ) ptch += f.elev_trim;  // a flying stabiliser trims by moving itself
  const float hdng = (mnw.YK_hdng + c.AP_hdng + mnw.AS_hdng) * a + v.rudd_tab + f.rudd_trim;
  const float roll = (mnw.YK_roll + c.AP_roll + mnw.AS_roll) * a + v.ailn_tab + f.ailn_trim;
  f.FC_ptch = fltlim(ptch, -1.0f, 1.0f);
  f.FC_hdng = fltlim(hdng, -1.0f, 1.0f);
  f.FC_roll = fltlim(roll, -1.0f, 1.0f);
  // A failed control run leaves only the other direction.
  if (apc_failed(f, APC_FAIL_AIL_L)) f.FC_roll = fltlim(f.FC_roll, 0.0f, 1.0f);
  if (apc_failed(f, APC_FAIL_AIL_R)) f.FC_roll = fltlim(f.FC_roll, -1.0f, 0.0f);
  if (apc_failed(f, APC_FAIL_ELV_U)) f.FC_ptch = fltlim(f.FC_ptch, -1.0f, 0.0f);
  if (apc_failed(f, APC_FAIL_ELV_D)) f.FC_ptch = fltlim(f.FC_ptch, 0.0f, 1.0f);
  if (apc_failed(f, APC_FAIL_RUD_L)) f.FC_hdng = fltlim(f.FC_hdng, 0.0f, 1.0f);
  if (apc_failed(f, APC_FAIL_RUD_R)) f.FC_hdng = fltlim(f.FC_hdng, -1.0f, 0.0f);
}

void apc_ground(const ap_call_struct& c, flt_struct& f, const veh_struct& v,
                const fm_settings_struct& sv) {
  if (net.getting_gearbrake) return;
  autopilot_statics_struct& s = AP_statics_rw();

  float t = 1.0f;  // lowest requested throttle of the engines fitted
  for (int e = 0; e < v.num_engines && e < static_cast<int>(f.engn.size()); ++e)
    t = fltmin2(t, f.engn[static_cast<size_t>(e)].thro_ref);

  if (t < 0.5f && f.V_msc > 1.0f) {
    if (f.onground_any && !s.old_onground_any) {
      if (f.sbrk_rqst < 0.0f && v.sbrk_on_td_EQ) f.sbrk_rqst = 1.0f;
      if (v.revt_on_td_EQ) FM_hooks().key_command(APC_USE_REVERSE, mnw.key[APC_KEY_REVERSE]);
      if (otto_running())
        FM_hooks().key_command(APC_USE_AUTOPILOT_OFF, mnw.key[APC_KEY_AUTOPILOT_OFF]);
    }
    if (f.onground_all && !s.old_onground_all && v.fbrk_on_td_EQ && *sv.auto_brake_lvl >= 2 &&
        *sv.auto_brake_lvl <= 5)
      *sv.parkbrake = 1.0f;
  }
  s.old_onground_any = f.onground_any;
  s.old_onground_all = f.onground_all;

  // Throttles pulled to idle set the parking brake, but only with a wheel on the ground: set in
  // an idle descent it would lock the wheels for the landing.
  const bool at_idle = t < 0.1f;
  if (at_idle && s.old_atidle < 0.5f && *sv.auto_brake_lvl == 0 && f.onground_any)
    *sv.parkbrake = 1.0f;
  s.old_atidle = at_idle ? 1.0f : 0.0f;

  if (!mnw.eq_ped_wibrk) {
    // Without toe brakes the steering input brakes a castoring or slowly turning wheel.
    const float b = mnw.eq_ped_nobrk ? mnw.YK_hdng : mnw.YK_roll;
    const int g = v.gear_steer_EN;
    const float omega = g >= 0 && g < static_cast<int>(f.gear.size())
                            ? f.gear[static_cast<size_t>(g)].tire_omega
                            : 0.0f;
    if (std::fabs(omega) < v.nw_cutoff_omega && (nw_castoring(c.p) || std::fabs(b) > 0.9f)) {
      *sv.l_brake_add = fltlim(-b, 0.0f, 1.0f);
      *sv.r_brake_add = fltlim(b, 0.0f, 1.0f);
    } else {
      *sv.l_brake_add = *sv.l_brake_joy ? 0.5f : 0.0f;
      *sv.r_brake_add = *sv.r_brake_joy ? 0.5f : 0.0f;
    }
  } else if (*sv.l_brake_add > 0.9f || *sv.r_brake_add > 0.9f) {
    *sv.parkbrake = 0.0f;
  }
}

void apc_links(flt_struct& f, const veh_struct& v) {
  if (v.flaps_with_gear_EQ) f.handle_rat_req = static_cast<float>(f.gear_handle);
  if (v.flaps_with_vec_EQ) f.handle_rat_req = f.vect_rat;
  if (v.sweep_with_vect_EQ) f.swdi_rqst = 1.0f - f.vect_rat;
  if (v.sweep_with_flaps_EQ) f.swdi_rqst = 1.0f - std::sqrt(fltmax2(0.0f, f.handle_rat_req));
}

}  // namespace

void AP_stability_and_commands(ap_call_struct& c) {
  flt_struct& f = flt[c.p];
  const veh_struct& v = veh[c.p];
  const fm_settings_struct& sv = FM_settings();
  apc_stability(c, f, v, sv);
  apc_trims(c, f, v);
  apc_commands(c, f, v);
  apc_ground(c, f, v, sv);
  apc_links(f, v);
}
