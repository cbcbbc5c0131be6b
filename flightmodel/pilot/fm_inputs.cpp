// Control inputs of the user's aircraft.
#include "flightmodel/pilot/fm_inputs.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "core/acf_struct.h"
#include "core/alert.h"
#include "core/atmosphere_struct.h"
#include "core/con_struct.h"
#include "core/flt_struct.h"
#include "core/hl_types.h"
#include "core/inet_struct.h"
#include "core/mnw_struct.h"
#include "core/msc_struct.h"
#include "core/nav_data_struct.h"
#include "core/nav_struct.h"
#include "core/start_codes.h"
#include "core/util.h"
#include "flightmodel/contact/terrain_query.h"
#include "flightmodel/pilot/autopilot.h"
#include "flightmodel/propulsion/engine_controls.h"
#include "flightmodel/propulsion/engine_systems.h"
#include "flightmodel/state/fm_hooks.h"
#include "flightmodel/state/fm_settings.h"
#include "platform/random.h"

namespace {

// Axis functions.
enum {
  INP_AX_PITCH = 1,
  INP_AX_ROLL = 2,
  INP_AX_YAW = 3,
  INP_AX_THROTTLE = 4,
  INP_AX_COLLECTIVE = 5,
  INP_AX_TOE_L = 6,
  INP_AX_TOE_R = 7,
  INP_AX_PROP = 8,
  INP_AX_MIXTURE = 9,
  INP_AX_CARB_HEAT = 10,
  INP_AX_VECTOR = 11,
  INP_AX_SWEEP = 12,
  INP_AX_SPEEDBRAKE = 13,
  INP_AX_DISP = 14,
  INP_AX_TRIM_ELEV = 15,
  INP_AX_TRIM_AILN = 16,
  INP_AX_TRIM_RUDD = 17,
  INP_AX_THROTTLE_1 = 18,  // .. 21, engines 0..3
  INP_AX_PROP_1 = 22,      // .. 25
  INP_AX_MIXTURE_1 = 26,   // .. 29
};
constexpr int INP_LEVER_ENGINES = 4;  // engines with levers of their own

constexpr int INP_FAIL_AUTOPILOT = 355;
constexpr int INP_FAIL_INVERTER = 372;   // + inverter 0 or 1
constexpr int INP_REVERSE = 3;           // prop_mode in reverse
constexpr int INP_ROCKET = 6;            // engn_type
constexpr int INP_COLLECTIVE_ROTOR = 3;  // prop_type driven by the collective
constexpr int INP_GOVERNED_PROP = 1;     // prop_type with a speed lever

// Autopilot modes the AI flight sets.
constexpr int INP_MODE_SPEED_ON_THROTTLE = 10;
constexpr int INP_MODE_HEADING_HOLD = 11;
constexpr int INP_MODE_LEVEL_CHANGE = 15;
constexpr int INP_MODE_PITCH_HOLD = 17;

constexpr int INP_TERRAIN_SLOT = 25;

// The AI flight's next random heading and altitude, seconds of totl_time.
float inp_time_hdg_change = 0.0f;
float inp_time_alt_change = 0.0f;

bool inp_failed(const flt_struct& f, int item) { return f.fail_stat[item] == FLT_FAILED; }

float inp_rand01() { return static_cast<float>(PLAT_rand()) / 32767.0f; }

// Engines and thrust points that have records on both sides.
int inp_records(const veh_struct& v, const flt_struct& f) {
  return std::min({ACF_ENGINES, static_cast<int>(v.engn.size()), static_cast<int>(f.engn.size())});
}
int inp_engines(const veh_struct& v, const flt_struct& f) {
  return intlim(v.num_engines, 0, inp_records(v, f));
}
int inp_thrustpoints(const veh_struct& v, const flt_struct& f) {
  return intlim(v.num_thrustpoints, 0, inp_records(v, f));
}

// The throttle limit of engine e in its present mode.
float inp_thro_limit(const veh_struct& v, const flt_struct& f, int e) {
  return f.engn[static_cast<std::size_t>(e)].prop_mode == INP_REVERSE ? v.throt_max_REV
                                                                      : v.throt_max_FWD;
}

bool inp_device_axis_is(int function) {
  for (int i = 0; i < MNW_RAW_AXES; ++i)
    if (mnw.joy_AXIS_use[i] == function) return true;
  return false;
}

// The pilot flies: the frame's axes into the controls.
void inp_pilot(flt_struct& f, const veh_struct& v) {
  const fm_settings_struct& s = FM_settings();
  // A local copy: the lock-out and the redirections below hold for this frame's inputs only,
  // and the joystick layer owns the record.
  int assigned[MNW_AXIS_ROLES];
  for (int i = 0; i < MNW_AXIS_ROLES; ++i) assigned[i] = mnw.assigned[i];
  const float* axis = mnw.axis;
  float thro_01 = 0.0f, prop_01 = 0.0f, coll_01 = 0.0f, sbrk_01 = 0.0f;

  // The autothrottle has the throttle while it has power and is engaged.
  const bool inverter = (s.inverter[0] && !inp_failed(f, INP_FAIL_INVERTER)) ||
                        (s.inverter[1] && !inp_failed(f, INP_FAIL_INVERTER + 1));
  if (esys_working(0) && inverter && !inp_failed(f, INP_FAIL_AUTOPILOT) && nav.mode_fdir > 0 &&
      nav.mode_thro == INP_MODE_SPEED_ON_THROTTLE)
    assigned[INP_AX_THROTTLE] = 0;

  const int engines = inp_engines(v, f);
  if (assigned[INP_AX_PITCH] && !net.getting_ptch && !net.getting_rawjoy)
    mnw.YK_ptch = axis[INP_AX_PITCH];
  if (assigned[INP_AX_ROLL] && !net.getting_roll && !net.getting_rawjoy)
    mnw.YK_roll = axis[INP_AX_ROLL];
  if (assigned[INP_AX_YAW] && !net.getting_hdng && !net.getting_rawjoy)
    mnw.YK_hdng = axis[INP_AX_YAW];
  if (assigned[INP_AX_THROTTLE]) thro_01 = axis[INP_AX_THROTTLE];
  if (assigned[INP_AX_COLLECTIVE]) coll_01 = axis[INP_AX_COLLECTIVE];
  if (assigned[INP_AX_TOE_L]) *s.l_brake_add = axis[INP_AX_TOE_L];
  if (assigned[INP_AX_TOE_R]) *s.r_brake_add = axis[INP_AX_TOE_R];
  if (assigned[INP_AX_PROP]) prop_01 = axis[INP_AX_PROP];
  for (int e = 0; e < engines; ++e) {
    flt_engn_struct& en = f.engn[static_cast<std::size_t>(e)];
    if (assigned[INP_AX_MIXTURE]) en.mixt = axis[INP_AX_MIXTURE];
    if (assigned[INP_AX_CARB_HEAT]) en.heat = axis[INP_AX_CARB_HEAT];
  }
  if (assigned[INP_AX_VECTOR]) f.vect_rqst = axis[INP_AX_VECTOR];
  if (assigned[INP_AX_SWEEP]) f.swdi_rqst = axis[INP_AX_SWEEP];
  if (assigned[INP_AX_DISP]) f.disp_rat = axis[INP_AX_DISP];
  if (assigned[INP_AX_TRIM_ELEV]) f.elev_trim = 2.0f * axis[INP_AX_TRIM_ELEV] - 1.0f;
  if (assigned[INP_AX_TRIM_AILN]) f.ailn_trim = 2.0f * axis[INP_AX_TRIM_AILN] - 1.0f;
  if (assigned[INP_AX_TRIM_RUDD]) f.rudd_trim = 2.0f * axis[INP_AX_TRIM_RUDD] - 1.0f;
  if (assigned[INP_AX_SPEEDBRAKE]) sbrk_01 = axis[INP_AX_SPEEDBRAKE];
  for (int e = 0; e < INP_LEVER_ENGINES; ++e) {
    if (assigned[INP_AX_THROTTLE_1 + e])
      set_thro(e, axis[INP_AX_THROTTLE_1 + e] * inp_thro_limit(v, f, e));
    if (assigned[INP_AX_PROP_1 + e])
      set_prop(e, v.RSC_mingreen_PROP +
                      axis[INP_AX_PROP_1 + e] * (v.RSC_redline_PROP - v.RSC_mingreen_PROP));
    if (assigned[INP_AX_MIXTURE_1 + e]) set_mixt(e, axis[INP_AX_MIXTURE_1 + e]);
  }

  // Single-lever power: the one throttle input sets the propeller speed too.
  if (v.auto_rpm_EQ) {
    assigned[INP_AX_PROP] = assigned[INP_AX_THROTTLE];
    if (assigned[INP_AX_THROTTLE]) auto_set_thro_prop(thro_01, &thro_01, &prop_01);
  }

  // A helicopter's throttle axis is its collective, and an aircraft without power (a glider, a
  // rocket that has none) uses it for the speed brakes, unless the pilot has an axis for that.
  const int ce = v.collective_en;
  const bool collective = v.collective_EQ && ce >= 0 && ce < static_cast<int>(v.engn.size()) &&
                          v.engn[static_cast<std::size_t>(ce)].min_pitch <
                              v.engn[static_cast<std::size_t>(ce)].max_pitch;
  if (collective && !inp_device_axis_is(INP_AX_COLLECTIVE)) {
    coll_01 = thro_01;
    assigned[INP_AX_COLLECTIVE] = assigned[INP_AX_THROTTLE];
    assigned[INP_AX_THROTTLE] = 0;
  }
  const bool spent_rocket =
      !v.engn.empty() && v.engn[0].engn_type == INP_ROCKET && v.m_fuel_tot < 0.01f && v.sbrk_EQ;
  if ((v.num_engines == 0 || spent_rocket) && !inp_device_axis_is(INP_AX_SPEEDBRAKE)) {
    sbrk_01 = thro_01;
    assigned[INP_AX_SPEEDBRAKE] = assigned[INP_AX_THROTTLE];
    assigned[INP_AX_THROTTLE] = 0;
  }

  if (assigned[INP_AX_SPEEDBRAKE]) f.sbrk_rqst = 1.0f - sbrk_01;
  if (assigned[INP_AX_THROTTLE])
    for (int e = 0; e < engines; ++e)
      if (!(eng_has_helo_fadec(0, e) && fadec_is_running(0, e)))
        set_thro(e, thro_01 * inp_thro_limit(v, f, e));
  const int points = inp_thrustpoints(v, f);
  for (int t = 0; t < points; ++t) {
    const veh_engn_struct& ve = v.engn[static_cast<std::size_t>(t)];
    if (assigned[INP_AX_COLLECTIVE] && ve.prop_type == INP_COLLECTIVE_ROTOR)
      set_ptch(t, ve.max_pitch + coll_01 * (ve.min_pitch - ve.max_pitch));
    if (assigned[INP_AX_PROP] && ve.prop_type == INP_GOVERNED_PROP)
      set_prop(t, v.RSC_mingreen_PROP + prop_01 * (v.RSC_redline_PROP - v.RSC_mingreen_PROP));
  }
}

// Magnetic heading of the local runway's take-off direction, or the present heading when the
// region has no airport or the airport no such runway.
float inp_runway_heading(const flt_struct& f) {
  const int a = msc.loc_apt_wrl;
  if (a < 0 || static_cast<std::size_t>(a) >= vec_apt.size()) return f.psi_mag_act;
  const int r = msc.lcl_rwy_ram;
  const auto& rwys = vec_apt[static_cast<std::size_t>(a)].rwy;
  if (r < 0 || static_cast<std::size_t>(r) >= rwys.size()) return f.psi_mag_act;
  float h =
      env.mag_var + rwys[static_cast<std::size_t>(r)].psi_true + (msc.backwards ? 180.0f : 0.0f);
  h = std::fmod(h, 360.0f);
  if (h < 0.0f) h += 360.0f;
  return h;
}

// On the ground or just off it: full power, 10 degrees nose up along the runway.
void inp_ai_take_off(flt_struct& f, const veh_struct& v) {
  nav.asi_hold_kts_mac = v.Vne_kts;
  nav.mode_alt_ = INP_MODE_PITCH_HOLD;
  nav.syn_hold_deg = 10.0f;
  nav.hdg_hold_mag[0] = inp_runway_heading(f);
  nav.vvi_hold_fpm = f.Vh_fpm;
  nav.alt_hold_ft_use = f.terrain_y_cg * con.mtrstoft + 1000.0f;
  inp_time_hdg_change = mnw.totl_time + 15.0f;
  inp_time_alt_change = mnw.totl_time + 15.0f;
  // The heading error the short way round: a runway heading near north must not turn the
  // aircraft the long way when the two sit either side of 360.
  float err = std::fmod(nav.hdg_hold_mag[0] - f.psi_mag_act, 360.0f);
  if (err > 180.0f) err -= 360.0f;
  if (err < -180.0f) err += 360.0f;
  mnw.YK_hdng = 0.5f * (err - 0.1f * f.R);
  *FM_settings().parkbrake = 0.0f;
  f.elev_trim = 0.0f;
  f.handle_rat_req = 0.33f;
  f.gear_handle = 1;
}

// In the air: wander at cruise speed, well clear of the terrain ahead.
void inp_ai_cruise(flt_struct& f, const veh_struct& v) {
  nav.asi_hold_kts_mac = v.Vno_kts;
  nav.mode_alt_ = INP_MODE_LEVEL_CHANGE;
  const float psi = f.psi * con.degtorad;
  const float ahead =
      return_terrain_y(static_cast<float>(f.dob_x) + 5000.0f * std::sin(psi),
                       static_cast<float>(f.dob_z) - 5000.0f * std::cos(psi), INP_TERRAIN_SLOT);
  const float terrain = fltmax2(ahead, f.terrain_y_cg);
  const float ht = terrain * con.mtrstoft;
  if (mnw.totl_time > inp_time_hdg_change) {
    nav.hdg_hold_mag[0] = 360.0f * inp_rand01();
    inp_time_hdg_change = mnw.totl_time + 30.0f + 90.0f * inp_rand01();
  }
  if (mnw.totl_time > inp_time_alt_change) {
    nav.alt_hold_ft_use = ht + 3000.0f + 3000.0f * inp_rand01();
    inp_time_alt_change = mnw.totl_time + 30.0f + 90.0f * inp_rand01();
  }
  if (nav.alt_hold_ft_use < ht + 3000.0f) nav.alt_hold_ft_use = ht + 3000.0f;

  const float climb =
      fltlim((static_cast<float>(f.dob_y) - terrain - 3000.0f) * -0.0045f + 1.0f, 1.0f, 10.0f);
  nav.vvi_hold_fpm = con.ktstomsc * f.V_msc * con.msctofpm * 0.25f * climb;
  // Climbing at full throttle: trade the climb for speed as the speed falls towards Vref.
  const int side = ins_emer01 == 1 ? 1 : 0;
  const float eas = f.AV_sig_kts * con.ktstomsc;
  const float vref = v.V_ref_ms;
  if (f.ind_h_ft[side] < nav.alt_hold_ft_use && f.y_agl_mtr > 50.0f && eas < 1.5f * vref &&
      !f.engn.empty() && f.engn[0].thro_ref > 0.99f) {
    const float keep =
        vref > 0.0f
            ? fltlim((eas - 1.5f * vref) * (-1.0f / (vref - 1.5f * vref)) + 1.0f, 0.0f, 1.0f)
            : 0.5f;
    nav.vvi_hold_fpm *= keep;
  }
  mnw.YK_hdng = -0.05f * f.beta - 0.05f * f.R;
  f.handle_rat_req = 0.0f;
  f.gear_handle = 0;
}

// Upside down and stopped, anything failed, or out of fuel: a new flight on the runway, the
// first tanks refilled when it ran dry.
void inp_ai_restart(flt_struct& f, const veh_struct& v) {
  bool restart = f.V_msc < 1.0f && std::fabs(f.phi) > 135.0f;
  for (int i = 0; i < FLT_FAIL_ITEMS && !restart; ++i) restart = inp_failed(f, i);
  if (v.num_engines > 0 && v.m_fuel_tot > 0.0f && f.m_fuel[0] + f.m_fuel[1] + f.m_fuel[2] < 0.01f) {
    const int tanks = intlim(v.num_tanks, 0, ACF_TANKS);
    for (int i = 0; i < tanks; ++i)
      f.m_fuel[i] = fltmax2(
          0.0f, v.m_fuel_tot * fltmin2(0.5f / static_cast<float>(v.num_tanks), v.tank_rat[i]));
    restart = true;
  }
  if (restart) FM_hooks().init_flt_0(START_AT_AIRPORT, START_RUNWAY);
}

// The AI flies the user's aircraft through the autopilot.
void inp_ai(flt_struct& f, const veh_struct& v) {
  nav.mode_thro = INP_MODE_SPEED_ON_THROTTLE;
  nav.mode_hdng = INP_MODE_HEADING_HOLD;
  if (f.y_agl_mtr < 10.0f)
    inp_ai_take_off(f, v);
  else
    inp_ai_cruise(f, v);
  nav.alt_hold_ft_dial = nav.alt_hold_ft_use;
  f.disp_rat = 0.75f;
  const int points = inp_thrustpoints(v, f);
  for (int t = 0; t < points; ++t) {
    const veh_engn_struct& ve = v.engn[static_cast<std::size_t>(t)];
    if (ve.prop_type == INP_COLLECTIVE_ROTOR)
      f.engn[static_cast<std::size_t>(t)].pitch_deg_ref = 0.5f * (ve.min_pitch + ve.max_pitch);
  }
  inp_ai_restart(f, v);
}

}  // namespace

void INPUTS_reset_state() {
  inp_time_hdg_change = 0.0f;
  inp_time_alt_change = 0.0f;
}

void update_with_fullsim1(int p) {
  if (p != 0) {
    __MACIBM_alert(0, "I cannot do an update_with_fullsim1 with p!=0!", "", "", "", ALERT_FATAL,
                   "fm_inputs", __LINE__);
    return;
  }
  flt_struct& f = flt[0];
  const veh_struct& v = veh[0];
  if (msc.ai_flys)
    inp_ai(f, v);
  else
    inp_pilot(f, v);
  mnw.YK_ptch = fltlim(mnw.YK_ptch, -1.0f, 1.0f);
  mnw.YK_roll = fltlim(mnw.YK_roll, -1.0f, 1.0f);
  mnw.YK_hdng = fltlim(mnw.YK_hdng, -1.0f, 1.0f);
  update_autopilot(p);
}
