// The button commands: what each of the 130 button functions does when its slot goes down, goes
// up, is held or stays up.
//
// Many functions forward to the simulator's own keyboard, menu and situation commands (through
// io/io_hooks.h, since the simulator sits above this folder), to the panel's switch and trim
// commands, and to the flight model's engine levers; the rest write the flight state, the
// autopilot, the view look and the settings directly. Amounts "per second" are scaled by the
// frame's flight-model period mnw.prd_FM. "All engines" are 0 .. num_engines - 1 within both the
// aircraft's and the flight state's engine records, as the input stage counts them. A function
// number outside 0..129 (from the preferences or a plug-in) does nothing.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>
#include <string>

#include "core/acf_struct.h"
#include "core/con_struct.h"
#include "core/flt_struct.h"
#include "core/hl_types.h"
#include "core/mnw_struct.h"
#include "core/nav_struct.h"
#include "core/ren_struct.h"
#include "core/util.h"
#include "flightmodel/propulsion/engine_controls.h"
#include "flightmodel/state/fm_settings.h"
#include "io/devices.h"
#include "io/io_hooks.h"
#include "io/io_settings.h"
#include "io/joy_functions.h"
#include "panel/dashbool.h"
#include "panel/rockets.h"
#include "panel/trims.h"
#include "shell/fire_key.h"
#include "shell/menu_commands.h"

namespace {

// Views in which the look and pan buttons steer the camera with the arrow keys while held (the
// orbit view and view 1540) instead of stepping the view once.

// The simulator's special key codes (use code 1) for the arrow keys.
constexpr int JB_USE_SPECIAL = 1, JB_USE_CHAR = 2;
constexpr int JB_KEY_LEFT = 0x7B00, JB_KEY_RIGHT = 0x7C00, JB_KEY_DOWN = 0x7D00, JB_KEY_UP = 0x7E00;
constexpr int JB_CHAR_RETURN = 13;

// Panel switch types the buttons operate.
constexpr int JB_SW_PRE_ROTATE = 11, JB_SW_FUEL_DUMP = 21, JB_SW_YAW_DAMPER = 61,
              JB_SW_ARREST_HOOK = 62, JB_SW_JETTISON = 63, JB_SW_DRAG_CHUTE = 64, JB_SW_JATO = 65,
              JB_SW_ART_STAB = 69, JB_SW_WATER_SCOOP = 70, JB_SW_DROP_TANK = 71, JB_SW_FADEC = 94,
              JB_SW_IDLE = 95;

// Autopilot modes of function 91: off, then heading hold and altitude hold.
constexpr int JB_AP_OFF = 9, JB_AP_HDG_HOLD = 11, JB_AP_ALT_HOLD = 17;

constexpr int JB_ECAM_PAGES_MAX = 4;
constexpr float JB_ECAM_HUSH_S = 30.0f;

// Rates per second.
constexpr float JB_LEVER_RATE = 0.25f;  // throttle, propeller (of its green-to-red span), mixture
constexpr float JB_RUDDER_RATE = 0.3f;
constexpr float JB_LOOK_PSI_RATE = 100.0f;  // deg/s
constexpr float JB_LOOK_THE_RATE = 50.0f;   // deg/s
constexpr float JB_SWEEP_RATE = 0.5f;
constexpr float JB_DISP_RATE = 0.05f;
constexpr float JB_LIGHT_AIM_RATE = 10.0f;  // deg/s
constexpr float JB_LOOK_PSI_MAX = 180.0f, JB_LOOK_THE_MAX = 90.0f, JB_LIGHT_AIM_MAX = 90.0f;

// Timed commands (starters, thrusters) run for two flight-model periods, so a held button keeps
// them going from frame to frame.
constexpr float JB_HOLD_PERIODS = 2.0f;

// The rotor governors (engine 1 carries the rotor).
constexpr int JB_ROTOR_ENGINE = 1;
constexpr float JB_TRIM_STEP_PER_S = 0.1f;

// Forwarding functions: the menu command of each, or the keyboard function of each.
struct jb_forward_struct {
  int function, code;
};
constexpr jb_forward_struct JB_MENU_ON_PRESS[] = {
    {38, MENU_CMD_VIEW_FORWARD},  {39, MENU_CMD_VIEW_DOWN_90},  {40, MENU_CMD_VIEW_LEFT_90},
    {41, MENU_CMD_VIEW_RIGHT_90}, {46, MENU_CMD_VIEW_NO_PANEL}, {47, MENU_CMD_VIEW_HUD},
    {48, MENU_CMD_VIEW_TOWER},    {49, MENU_CMD_VIEW_RUNWAY},   {50, MENU_CMD_VIEW_CHASE},
    {51, MENU_CMD_VIEW_ORBIT},    {52, MENU_CMD_VIEW_SPOT},     {53, MENU_CMD_NIGHT_VISION},
    {54, MENU_CMD_CLEAR_PANEL},   {55, MENU_CMD_ZOOM_IN},       {56, MENU_CMD_ZOOM_OUT},
    {116, MENU_CMD_SMOKE},        {123, MENU_CMD_SUNGLASSES}};
constexpr jb_forward_struct JB_KEY_ON_PRESS[] = {
    {22, 1},  {62, 62}, {63, 63}, {64, 66}, {65, 67}, {75, 5},  {78, 4},  {81, 9},  {82, 10},
    {83, 13}, {84, 14}, {85, 15}, {86, 16}, {87, 11}, {88, 12}, {89, 18}, {90, 20}, {126, 0}};
// The thruster of functions 97..102.
constexpr int JB_ROCKET_TYPES[] = {406, 407, 405, 404, 402, 403};

// The cyclic blade-angle magnitude the blade-pitch governor saw last; unset until its first use.
bool jb_flap_old_set = false;
float jb_flap_old = 0.0f;

const fm_settings_struct& jb_stg() { return FM_settings(); }

// Engines with records on both sides.
int jb_engine_records() {
  return std::min({ACF_ENGINES, FM_SET_ENGINES, static_cast<int>(veh[0].engn.size()),
                   static_cast<int>(flt[0].engn.size())});
}
int jb_engines() { return intlim(veh[0].num_engines, 0, jb_engine_records()); }

// Keyboard function k, as the user bound it.
void jb_key(int k) {
  if (k < 0 || k >= MNW_KEY_COMMANDS) return;
  IO_hooks().key_command(JB_USE_CHAR, static_cast<unsigned char>(mnw.key[k]));
}
void jb_special(int code) { IO_hooks().key_command(JB_USE_SPECIAL, code); }
void jb_menu(int code) { IO_hooks().menu_command(code); }

int jb_code_of(const jb_forward_struct* table, int n, int function) {
  for (int i = 0; i < n; ++i)
    if (table[i].function == function) return table[i].code;
  return -1;
}

bool jb_arrow_view() {
  return ren.view_type_act == MENU_CMD_VIEW_ORBIT ||
         ren.view_type_act == MENU_CMD_VIEW_WEAPON_ORBIT;
}

// 0 or 1 from a flag that may hold anything (situations and plug-ins can write these); 1 only
// for 1, so an index built from it stays inside its array.
int jb_bit(int v) { return v == 1 ? 1 : 0; }

float jb_step(float v, float per_s, float lo, float hi) {
  return fltlim(v + per_s * mnw.prd_FM, lo, hi);
}

// Levers 13..18: engine 0's lever moves, every other engine follows engine 0.
void jb_lever(void (*set)(int, float), float flt_engn_struct::*field, float per_s) {
  const int n = jb_engines();
  if (n == 0) return;
  set(0, flt[0].engn[0].*field + per_s * mnw.prd_FM);
  for (int e = 1; e < n; ++e) set(e, flt[0].engn[0].*field);
}

void jb_takeoff_trim() {
  const veh_struct& v = veh[0];
  const float lo = -v.min_trim_elev, hi = v.max_trim_elev;
  const float t = lo + (v.takeoff_trim + 1.0f) * (hi - lo) * 0.5f;
  flt[0].elev_trim = fltlim(t, std::min(lo, hi), std::max(lo, hi));
}

void jb_situation(const char* field) {
  IO_hooks().load_situation(std::string(field, strnlen(field, IO_SIT_PATH_CHARS)).c_str());
}

bool jb_has_rotor_engine() { return jb_engine_records() > JB_ROTOR_ENGINE; }

float jb_indicated_kts() { return flt[0].ind_v_kts[jb_bit(ins_emer01)]; }

// Rotor-trim governor: the rotor trim steers the rotor towards a speed chosen from the indicated
// airspeed, judged on the speed it will have in 5 seconds.
void jb_rotor_trim_governor() {
  if (!jb_has_rotor_engine()) return;
  const float v_kts = jb_indicated_kts();
  const float target_rpm = v_kts < 200.0f
                               ? fltlim(244.0f - 1.2f * (v_kts - 80.0f), 100.0f, 244.0f)
                               : fltlim(100.0f + 0.5f * (v_kts - 200.0f), 100.0f, 150.0f);
  const flt_engn_struct& r = flt[0].engn[JB_ROTOR_ENGINE];
  const float predicted_rpm = (r.omegadot_PROP * 5.0f + r.tacrad_PROP) * con.rsctorpm;
  const float max_step = JB_TRIM_STEP_PER_S * mnw.prd_FM;
  const float change = fltlim((target_rpm - predicted_rpm) / 10.0f, -max_step, max_step);
  flt[0].rotr_trim = fltlim(flt[0].rotr_trim + change, 0.0f, 1.0f);
}

// Blade-pitch governor: slow, the collective holds the rotor speed; from 50 knots it holds the
// cyclic blade angles near a speed-dependent base, damped by their rate.
void jb_blade_pitch_governor() {
  if (!jb_has_rotor_engine()) return;
  flt_engn_struct& r = flt[0].engn[JB_ROTOR_ENGINE];
  const float prd = mnw.prd_FM;
  const float v_kts = jb_indicated_kts();
  float target;
  if (v_kts < 50.0f) {
    const float rotor_rpm = r.tacrad_PROP * con.rsctorpm;
    target = fltlim(7.0f + 0.05f * (rotor_rpm - 260.0f), 3.5f, 7.0f);
  } else {
    const float base = fltlim(4.5f - 0.01f * v_kts, 3.0f, 4.5f);
    const float m = std::hypot(r.cyclic_elev_blad_alph, r.cyclic_ailn_blad_alph);
    if (!jb_flap_old_set) jb_flap_old = m, jb_flap_old_set = true;
    // A zero period gives no rate rather than an infinite one.
    const float rate = prd > 0.0f ? (m - jb_flap_old) / prd : 0.0f;
    jb_flap_old = m;
    target = r.pitch_deg_ref + fltlim(base - m - rate, -1.0f, 1.0f) * prd;
  }
  const float max_move = 6.0f * prd;
  const float moved = r.pitch_deg_ref + fltlim(target - r.pitch_deg_ref, -max_move, max_move);
  const veh_engn_struct& ve = veh[0].engn[JB_ROTOR_ENGINE];
  r.pitch_deg_ref =
      fltlim(moved, std::min(ve.min_pitch, ve.max_pitch), std::max(ve.min_pitch, ve.max_pitch));
}

bool jb_known(int function) { return function > 0 && function < JOY_FUNCTIONS; }

}  // namespace

void JOY_press_one(int function) {
  if (!jb_known(function)) return;
  const int menu = jb_code_of(JB_MENU_ON_PRESS, int(std::size(JB_MENU_ON_PRESS)), function);
  if (menu >= 0) {
    jb_menu(menu);
    return;
  }
  const int key = jb_code_of(JB_KEY_ON_PRESS, int(std::size(JB_KEY_ON_PRESS)), function);
  if (key >= 0) {
    jb_key(key);
    return;
  }
  const fm_settings_struct& s = jb_stg();
  const io_settings_struct& io = IO_settings();
  flt_struct& f = flt[0];
  const int n = jb_engines();
  switch (function) {
    case JOY_FN_IGNITION:
      for (int e = 0; e < n; ++e) f.engn[e].ignition = f.engn[e].ignition == 0 ? 3 : 0;
      break;
    case JOY_FN_IDLE_BUTTON:
      for (int e = 0; e < n; ++e) update_dashbool(JB_SW_IDLE, e);
      break;
    case JOY_FN_THROTTLE_FULL:
      for (int e = 0; e < n; ++e) set_thro(e, veh[0].throt_max_FWD);
      break;
    case JOY_FN_CARB_HEAT_ON:
    case JOY_FN_CARB_HEAT_OFF:
      for (int e = 0; e < n; ++e) f.engn[e].heat = function == JOY_FN_CARB_HEAT_ON ? 1.0f : 0.0f;
      break;
    case JOY_FN_CARB_HEAT_TOGGLE:
      for (int e = 0; e < n; ++e) f.engn[e].heat = f.engn[e].heat > 0.5f ? 0.0f : 1.0f;
      break;
    case JOY_FN_MIXTURE_CUTOFF:
      for (int e = 0; e < n; ++e) set_mixt(e, 0.0f);
      break;
    case JOY_FN_PITCH_TRIM_TAKEOFF: jb_takeoff_trim(); break;
    case JOY_FN_YAW_TRIM_CENTRE: f.rudd_trim = 0.0f; break;
    case JOY_FN_ROLL_TRIM_CENTRE: f.ailn_trim = 0.0f; break;
    case JOY_FN_RUDDER_CENTRE: mnw.YK_hdng = 0.0f; break;
    case JOY_FN_VIEW_LEFT:
    case JOY_FN_VIEW_RIGHT:
      if (!jb_arrow_view()) jb_key(function == JOY_FN_VIEW_LEFT ? 76 : 77);
      break;
    case JOY_FN_PAN_UP:
    case JOY_FN_PAN_DOWN:
      jb_menu(function == JOY_FN_PAN_UP ? MENU_CMD_VIEW_PAN_UP : MENU_CMD_VIEW_PAN_DOWN);
      // The menu command may have changed the view: the arrow key goes to the view now shown.
      if (!jb_arrow_view()) jb_special(function == JOY_FN_PAN_UP ? JB_KEY_UP : JB_KEY_DOWN);
      break;
    case JOY_FN_SPEEDBRAKE_OFF: f.sbrk_rqst = 0.0f; break;
    case JOY_FN_SPEEDBRAKE_FULL: f.sbrk_rqst = 1.0f; break;
    case JOY_FN_SPEEDBRAKE_TOGGLE: f.sbrk_rqst = f.sbrk_rqst > 0.0f ? 0.0f : 1.0f; break;
    case JOY_FN_GEAR_UP:
      if (f.gear_handle) jb_key(5);
      break;
    case JOY_FN_GEAR_DOWN:
      if (!f.gear_handle) jb_key(5);
      break;
    case JOY_FN_BRAKES_HALF: *s.parkbrake = 0.5f; break;
    case JOY_FN_BRAKES_FULL: *s.parkbrake = 1.0f; break;
    case JOY_FN_HAND_FLY_THEN_HOLD:
      nav.mode_hdng = JB_AP_OFF;
      nav.mode_alt_ = JB_AP_OFF;
      break;
    case JOY_FN_LANDING_LIGHTS:
      f.lan_lite = f.lan_lite ? 0 : 1;
      f.tax_lite = f.lan_lite;
      break;
    case JOY_FN_WATER_SCOOP: update_dashbool(JB_SW_WATER_SCOOP, 0); break;
    case JOY_FN_JETTISON: update_dashbool(JB_SW_JETTISON, 0); break;
    case JOY_FN_FUEL_DUMP: update_dashbool(JB_SW_FUEL_DUMP, 0); break;
    case JOY_FN_DROP_TANK: update_dashbool(JB_SW_DROP_TANK, 0); break;
    case JOY_FN_FIRE: start_fire(); break;
    case JOY_FN_JATO: update_dashbool(JB_SW_JATO, 0); break;
    case JOY_FN_TIMER_RUN: mnw.timer_running = mnw.timer_running ? 0 : 1; break;
    case JOY_FN_TIMER_RESET: mnw.timr_time = 0.0f; break;
    case JOY_FN_ECAM_NEXT:
    case JOY_FN_ECAM_BACK:
      if (*io.ecam_warning)
        *io.warning_suppress_timeout = mnw.totl_time + JB_ECAM_HUSH_S;
      else
        nav.mode_ecam =
            intwrap(nav.mode_ecam + (function == JOY_FN_ECAM_NEXT ? 1 : -1), 0, JB_ECAM_PAGES_MAX);
      break;
    case JOY_FN_FADEC:
      for (int e = 0; e < n; ++e) update_dashbool(JB_SW_FADEC, e);
      break;
    case JOY_FN_YAW_DAMPER: update_dashbool(JB_SW_YAW_DAMPER, 0); break;
    case JOY_FN_STABILITY: update_dashbool(JB_SW_ART_STAB, 0); break;
    case JOY_FN_ARREST_HOOK: update_dashbool(JB_SW_ARREST_HOOK, 0); break;
    case JOY_FN_DRAG_CHUTE: update_dashbool(JB_SW_DRAG_CHUTE, 0); break;
    case JOY_FN_PRE_ROTATE:
      update_dashbool(JB_SW_PRE_ROTATE, 0);
      *s.pre_rotate_level = *s.pre_rotating;
      break;
    case JOY_FN_ROTOR_BRAKE:
      *s.pre_rotate_level = 0;
      *s.pre_rotating = 0;
      *s.parkbrake = 0.0f;
      break;
    case JOY_FN_WHEEL_STEERING: *s.nw_steering = *s.nw_steering ? 0 : 1; break;
    case JOY_FN_RETURN_KEY: IO_hooks().key_command(JB_USE_CHAR, JB_CHAR_RETURN); break;
    case JOY_FN_FAIL_NOW: *io.fail_key_hit = 1; break;
    case JOY_FN_SITUATION_1: jb_situation(io.cus_sit_1); break;
    case JOY_FN_SITUATION_2: jb_situation(io.cus_sit_2); break;
    case JOY_FN_SITUATION_3: jb_situation(io.cus_sit_3); break;
    default: break;
  }
}

void JOY_release_one(int function) {
  if (!jb_known(function)) return;
  switch (function) {
    case JOY_FN_GLANCE_LEFT:
    case JOY_FN_GLANCE_RIGHT:
      jb_menu(MENU_CMD_VIEW_FORWARD);
      break;
    case JOY_FN_BRAKES_HALF:
    case JOY_FN_BRAKES_FULL: *jb_stg().parkbrake = 0.0f; break;
    case JOY_FN_HAND_FLY_THEN_HOLD:
      nav.mode_hdng = JB_AP_HDG_HOLD;
      nav.hdg_hold_mag[0] =
          flt[0].ind_psi_mag[2 * jb_bit(nav.otto_dg_is_elec) + jb_bit(ins_emer01)];
      nav.mode_alt_ = JB_AP_ALT_HOLD;
      break;
    case JOY_FN_FIRE: stop_fire(); break;
    default: break;
  }
}

void JOY_press_always(int function) {
  if (!jb_known(function)) return;
  const fm_settings_struct& s = jb_stg();
  flt_struct& f = flt[0];
  const veh_struct& v = veh[0];
  const float until = mnw.totl_time + JB_HOLD_PERIODS * mnw.prd_FM;
  if (function >= JOY_FN_START_ENGINE_1 && function <= JOY_FN_START_ENGINE_8) {
    s.start_time[function - JOY_FN_START_ENGINE_1] = until;
    return;
  }
  if (function >= JOY_FN_THRUST_UP && function <= JOY_FN_THRUST_BACK) {
    update_rocket(0, JB_ROCKET_TYPES[function - JOY_FN_THRUST_UP], JB_HOLD_PERIODS * mnw.prd_FM);
    return;
  }
  switch (function) {
    case JOY_FN_START_ALL:
      for (int e = 0; e < jb_engines(); ++e) s.start_time[e] = until;
      break;
    case JOY_FN_THROTTLE_UP:
    case JOY_FN_THROTTLE_DOWN:
      jb_lever(set_thro, &flt_engn_struct::thro_ref,
               function == JOY_FN_THROTTLE_UP ? JB_LEVER_RATE : -JB_LEVER_RATE);
      break;
    case JOY_FN_PROP_UP:
    case JOY_FN_PROP_DOWN: {
      const float rate = JB_LEVER_RATE * (v.RSC_redline_PROP - v.RSC_mingreen_PROP);
      jb_lever(set_prop, &flt_engn_struct::prop_rsc, function == JOY_FN_PROP_UP ? rate : -rate);
      break;
    }
    case JOY_FN_MIXTURE_UP:
    case JOY_FN_MIXTURE_DOWN:
      jb_lever(set_mixt, &flt_engn_struct::mixt,
               function == JOY_FN_MIXTURE_UP ? JB_LEVER_RATE : -JB_LEVER_RATE);
      break;
    case JOY_FN_PITCH_TRIM_UP:
    case JOY_FN_PITCH_TRIM_DOWN:
    case JOY_FN_ROTOR_TRIM_UP:
    case JOY_FN_ROTOR_TRIM_DOWN:
    case JOY_FN_YAW_TRIM_LEFT:
    case JOY_FN_YAW_TRIM_RIGHT:
    case JOY_FN_ROLL_TRIM_LEFT:
    case JOY_FN_ROLL_TRIM_RIGHT:
      // The button numbers of the trims are the trim command codes.
      update_trims(function, 1);
      break;
    case JOY_FN_RUDDER_LEFT:
    case JOY_FN_RUDDER_RIGHT:
      mnw.YK_hdng =
          jb_step(mnw.YK_hdng, function == JOY_FN_RUDDER_LEFT ? -JB_RUDDER_RATE : JB_RUDDER_RATE,
                  -1.0f, 1.0f);
      break;
    case JOY_FN_VIEW_LEFT:
    case JOY_FN_VIEW_RIGHT:
      if (jb_arrow_view()) jb_special(function == JOY_FN_VIEW_LEFT ? JB_KEY_LEFT : JB_KEY_RIGHT);
      break;
    case JOY_FN_PAN_UP:
    case JOY_FN_PAN_DOWN:
      if (jb_arrow_view()) jb_special(function == JOY_FN_PAN_UP ? JB_KEY_UP : JB_KEY_DOWN);
      break;
    case JOY_FN_LOOK_LEFT:
    case JOY_FN_LOOK_RIGHT:
      ren.joy_look = 1;
      ren.joy_look_os_psi = jb_step(
          ren.joy_look_os_psi, function == JOY_FN_LOOK_LEFT ? -JB_LOOK_PSI_RATE : JB_LOOK_PSI_RATE,
          -JB_LOOK_PSI_MAX, JB_LOOK_PSI_MAX);
      break;
    case JOY_FN_LOOK_UP:
    case JOY_FN_LOOK_DOWN:
      ren.joy_look = 1;
      ren.joy_look_os_the = jb_step(
          ren.joy_look_os_the, function == JOY_FN_LOOK_UP ? JB_LOOK_THE_RATE : -JB_LOOK_THE_RATE,
          -JB_LOOK_THE_MAX, JB_LOOK_THE_MAX);
      break;
    case JOY_FN_LOOK_AHEAD: ren.joy_look = 0; break;
    case JOY_FN_VECTOR_LESS:
    case JOY_FN_VECTOR_MORE: {
      const float sign = function == JOY_FN_VECTOR_MORE ? 1.0f : -1.0f;
      if (v.vect_EQ) f.vect_rqst = jb_step(f.vect_rqst, sign * v.vect_rate, 0.0f, 1.0f);
      if (v.varsweep_EQ) f.swdi_rqst = jb_step(f.swdi_rqst, sign * JB_SWEEP_RATE, 0.0f, 1.0f);
      break;
    }
    case JOY_FN_DISP_UP:
    case JOY_FN_DISP_DOWN:
      if (v.disp_rat > 0.0f)
        f.disp_rat = jb_step(f.disp_rat, function == JOY_FN_DISP_UP ? JB_DISP_RATE : -JB_DISP_RATE,
                             0.0f, 1.0f);
      break;
    case JOY_FN_TOE_BRAKE_LEFT: *s.l_brake_joy = 1; break;
    case JOY_FN_TOE_BRAKE_RIGHT: *s.r_brake_joy = 1; break;
    case JOY_FN_LIGHTS_AIM_LEFT:
    case JOY_FN_LIGHTS_AIM_RIGHT:
      veh[0].lan_lite_psi_off =
          jb_step(v.lan_lite_psi_off,
                  function == JOY_FN_LIGHTS_AIM_LEFT ? -JB_LIGHT_AIM_RATE : JB_LIGHT_AIM_RATE,
                  -JB_LIGHT_AIM_MAX, JB_LIGHT_AIM_MAX);
      break;
    case JOY_FN_LIGHTS_AIM_UP:
    case JOY_FN_LIGHTS_AIM_DOWN:
      veh[0].lan_lite_the_off =
          jb_step(v.lan_lite_the_off,
                  function == JOY_FN_LIGHTS_AIM_UP ? JB_LIGHT_AIM_RATE : -JB_LIGHT_AIM_RATE,
                  -JB_LIGHT_AIM_MAX, JB_LIGHT_AIM_MAX);
      break;
    case JOY_FN_ROTOR_BRAKE: jb_rotor_trim_governor(); break;
    default: break;
  }
}

void JOY_release_always(int function) {
  if (!jb_known(function)) return;
  if (function == JOY_FN_ROTOR_BRAKE) *jb_stg().parkbrake = 1.0f;
  if (function == JOY_FN_BLADE_GOVERNOR && !mnw.paused) jb_blade_pitch_governor();
}

void JOY_reset_buttons() {
  jb_flap_old_set = false;
  jb_flap_old = 0.0f;
}
