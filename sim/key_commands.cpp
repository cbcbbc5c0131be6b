// The key handler: every keyboard-style command, whoever sends it, acts here on the user's
// aircraft.
//
// Sections: dispatch (APP_handlekey); function-key levers; control characters; special keys;
// Enter (chat and the controller's requests); the assigned commands.
//
// Most commands are numbered, and the user's key map (mnw.key, from the keys file) says which
// character issues which: a joystick button, the cockpit hardware, a datagram or a panel switch
// that wants command N sends mnw.key[N], so every source obeys the user's assignment. The tables
// in sim/key_commands.h are the ones walked here.
#include "sim/key_commands.h"

#include <cstring>

#include "aircraft/geometry/engine_kinds.h"
#include "core/acf_struct.h"
#include "core/atc_struct.h"
#include "core/flt_struct.h"
#include "core/hl_types.h"
#include "core/inet_struct.h"
#include "core/mnw_struct.h"
#include "core/nav_struct.h"
#include "core/ren_struct.h"
#include "core/stl_struct.h"
#include "core/util.h"
#include "core/win_ids.h"
#include "core/zoom.h"
#include "flightmodel/forces/flap_handle.h"
#include "flightmodel/propulsion/engine_controls.h"
#include "flightmodel/propulsion/engine_systems.h"
#include "io/net_peers.h"
#include "io/network.h"
#include "panel/avionics/gps.h"
#include "panel/avionics/transponder.h"
#include "panel/dashbool.h"
#include "panel/radio_steppers.h"
#include "panel/trims.h"
#include "plugins/plugin_host.h"
#include "render/view_commands.h"
#include "shell/fire_key.h"
#include "shell/menu_commands.h"
#include "shell/movie.h"
#include "shell/ogl_draw.h"
#include "sim/aviorna_app.h"
#include "sim/stg_struct.h"
#include "sim/windows/windows.h"

// The folder's files are compiled in batches: the handler's own names live in a namespace of
// their own.
namespace key_handler {

key_menu_fn g_menu_handler = APP_handlemenu;

void menu_command(int code) { g_menu_handler(code); }

constexpr int KEY_ENTER = 13;
constexpr int KEY_SPACE = ' ';
// Windows that let some commands through: the map windows (16 and 18; pause acts in 18).
constexpr int WIN_NONE = 0;

constexpr int KEY_ENGINES = 8;
// An engine count from an aircraft file, held to the engine vectors; none while slot 0's records
// have not been cleared into shape yet.
int engines_of(int count) {
  if (flt[0].engn.size() < KEY_ENGINES || veh[0].engn.size() < KEY_ENGINES) return 0;
  return intlim(count, 0, KEY_ENGINES);
}

constexpr float LEVER_STEP = 0.05f;
constexpr float BLADE_PITCH_STEP_DEG = 1.0f;
constexpr float KEYBOARD_YOKE_STEP = 0.05f;
constexpr float STARTER_PULSE_S = 0.2f;
constexpr float BARO_STEP_INHG = 0.01f, BARO_MAX_INHG = 35.0f;
constexpr float PANEL_BRIGHTNESS_STEP = 0.1f;
constexpr float TIME_OF_DAY_STEP_S = 240.0f, DAY_S = 86400.0f;
constexpr float SPEED_BRAKE_STEP = 0.5f, SPEED_BRAKE_ARMED = -0.5f;
constexpr int IGNITION_BOTH = 3;
constexpr int PROP_MODE_NORMAL = 1, PROP_MODE_REVERSE = 3;
constexpr float REVERSER_THROTTLE = 0.01f;
constexpr int FAIL_REVERSER = 406;
constexpr int AP_OFF = 9;
constexpr int TRANSPONDER_MODES_MAX = 4;
// The slots a plug-in can leave the simulator to move, the user's included.
constexpr int KEY_AIRCRAFT_SLOTS = 10;
constexpr int SWITCH_GEAR_HANDLE = 13, SWITCH_JETTISON = 63, SWITCH_CLUTCH = 76;

int toggled(int v) { return v ? 0 : 1; }

// ---- function-key levers -------------------------------------------------------------------

float prop_lever_step() {
  return LEVER_STEP * (veh[0].RSC_redline_PROP - veh[0].RSC_mingreen_PROP);
}

// With a throttle quadrant, F1..F4, F5..F8 and F9..F12 step the throttle, propeller and mixture
// of engines 0..3 each; Shift steps up. There is no check that the engine exists.
void quadrant_lever(int code) {
  const bool up = code >= KEY_FKEY_SHIFT_FIRST;
  const int k = code - (up ? KEY_FKEY_SHIFT_FIRST : KEY_FKEY_FIRST);
  const int e = k % 4;
  const float dir = up ? 1.0f : -1.0f;
  flt_engn_struct& en = flt[0].engn[static_cast<size_t>(e)];
  switch (k / 4) {
    case 0: set_thro(e, en.thro_ref + dir * LEVER_STEP); break;
    case 1: set_prop(e, en.prop_rsc + dir * prop_lever_step()); break;
    default: set_mixt(e, en.mixt + dir * LEVER_STEP); break;
  }
}

// Without a quadrant the keys move every thrust point together, and only F1, F2, F5, F6, F9
// and F10 act.
void shared_levers(int code) {
  const int points = engines_of(veh[0].num_thrustpoints);
  for (int i = 0; i < points; ++i) {
    const size_t s = static_cast<size_t>(i);
    flt_engn_struct& en = flt[0].engn[s];
    const int prop_type = veh[0].engn[s].prop_type;
    switch (code) {
      case 50:
      case 51:
        if (has_this_engn(0, i)) set_thro(i, en.thro_ref + (code == 50 ? -LEVER_STEP : LEVER_STEP));
        break;
      case 54:
      case 55:
        // Propeller down (F5) is a lower speed: a lever steps down, a blade's pitch coarsens.
        if (prop_type == 1 || prop_type == 7)
          set_prop(i, en.prop_rsc + (code == 54 ? -1.0f : 1.0f) * prop_lever_step());
        else if (prop_type == 2 || prop_type == 3)
          set_ptch(i, en.pitch_deg_ref +
                          (code == 54 ? BLADE_PITCH_STEP_DEG : -BLADE_PITCH_STEP_DEG));
        break;
      case 58:
      case 59:
        if (has_this_engn(0, i)) set_mixt(i, en.mixt + (code == 58 ? -LEVER_STEP : LEVER_STEP));
        break;
      default: return;
    }
  }
}

void function_key(int code) {
  if (code < KEY_FKEY_FIRST || code > KEY_FKEY_LAST || engines_of(KEY_ENGINES) == 0) return;
  if (mnw.eq_FLthroquad)
    quadrant_lever(code);
  else
    shared_levers(code);
}

// ---- control characters --------------------------------------------------------------------

// The engine a per-engine character stands for, -1 when it is not in the row.
int engine_of(const char* row, int c) {
  const char* at = c ? std::strchr(row, c) : nullptr;
  return at ? static_cast<int>(at - row) : -1;
}

void swap_ints(int* a, int* b) {
  const int t = *a;
  *a = *b;
  *b = t;
}

// Characters that act per engine; true when c was one of them.
bool engine_control(int c) {
  if (engines_of(KEY_ENGINES) == 0) return false;
  if (const int e = engine_of(KEY_CTRL_STARTERS, c); e >= 0) {
    stg.start_time[e] = mnw.totl_time + STARTER_PULSE_S;
    return true;
  }
  if (const int e = engine_of(KEY_CTRL_IGNITION_DOWN, c); e >= 0) {
    int& ign = flt[0].engn[static_cast<size_t>(e)].ignition;
    ign = intlim(ign - 1, 0, IGNITION_BOTH);
    return true;
  }
  if (const int e = engine_of(KEY_CTRL_IGNITION_UP, c); e >= 0) {
    int& ign = flt[0].engn[static_cast<size_t>(e)].ignition;
    ign = intlim(ign + 1, 0, IGNITION_BOTH);
    return true;
  }
  if (const int e = engine_of(KEY_CTRL_FUEL_PUMPS, c); e >= 0) {
    stg.fuel_pump[e] = toggled(stg.fuel_pump[e]);
    return true;
  }
  return false;
}

// Characters that issue a menu command or a GPS input; true when c was one of them.
bool service_control(int c) {
  for (const key_menu_struct& m : KEY_CTRL_MENU_COMMANDS) {
    if (m.key != c) continue;
    menu_command(m.menu_code);
    return true;
  }
  if (const int tab = engine_of(KEY_CTRL_MAP_TABS, c); tab >= 0) {
    stg.mapW_tab = tab;
    menu_command(MENU_CMD_WIN_MAP);
    return true;
  }
  for (const key_gps_struct& g : KEY_CTRL_GPS) {
    if (g.key != c) continue;
    update_GPS(g.input);
    return true;
  }
  if (const int sel = engine_of(KEY_CTRL_AUDIO, c); sel >= 0) {
    nav.audio_sel = sel;
    return true;
  }
  return false;
}

void control_character(int c) {
  if (engine_control(c) || service_control(c)) return;
  switch (c) {
    case 'O': stg.battery = toggled(stg.battery); break;
    case 'P': stg.avionics = toggled(stg.avionics); break;
    case 'L':
      for (int& g : stg.generator) g = toggled(g);
      break;
    case 'u':
      if (flt[0].gear_handle != 0) update_dashbool(SWITCH_GEAR_HANDLE, 0);
      break;
    case 'd':
      if (flt[0].gear_handle == 0) update_dashbool(SWITCH_GEAR_HANDLE, 0);
      break;
    case 'c': update_dashbool(SWITCH_CLUTCH, 0); break;
    case '\'':
      for (int e = 0; e < engines_of(veh[0].num_engines); ++e)
        if (eng_has_helo_fadec(0, e)) stg.fadec_on[e] = toggled(stg.fadec_on[e]);
      break;
    case '?': flt[0].lan_lite = toggled(flt[0].lan_lite); break;
    case 'f': stg.fail_key_hit = 1; break;
    case 'v':
    case 'b': {
      float& baro = nav.baro_setting_HG[0];
      baro = fltlim(baro + (c == 'v' ? -BARO_STEP_INHG : BARO_STEP_INHG), 0.0f, BARO_MAX_INHG);
      break;
    }
    case '9':
    case '0': {
      const int n = c == '9' ? 0 : 1;
      swap_ints(&nav.Nfreq[n], &nav.NfreqSTDBY[n]);
      break;
    }
    case '_':
    case '=': {
      const int n = c == '_' ? 0 : 1;
      swap_ints(&nav.Cfreq[n], &nav.CfreqSTDBY[n]);
      break;
    }
    case '<':
    case '>':
      ren.pan_brt = fltlim(
          ren.pan_brt + (c == '<' ? -PANEL_BRIGHTNESS_STEP : PANEL_BRIGHTNESS_STEP), 0.0f, 1.0f);
      break;
    case ' ': MOV_toggle(); break;
    case '-': OGL_screenshot(); break;
    default: break;
  }
}

// ---- special keys --------------------------------------------------------------------------

bool is_arrow(int code) {
  return code == KEY_CODE_LEFT || code == KEY_CODE_RIGHT || code == KEY_CODE_DOWN ||
         code == KEY_CODE_UP;
}
bool is_shift_arrow(int code) { return code >= KEY_CODE_SHIFT_UP && code <= KEY_CODE_SHIFT_RIGHT; }

void keyboard_yoke(int code) {
  float* axis = nullptr;
  float step = 0.0f;
  switch (code) {
    case KEY_CODE_PAD5:
      mnw.YK_hdng = 0.0f;
      mnw.YK_roll = 0.0f;
      return;
    case KEY_CODE_PAD2: axis = &mnw.YK_ptch, step = KEYBOARD_YOKE_STEP; break;
    case KEY_CODE_PAD8: axis = &mnw.YK_ptch, step = -KEYBOARD_YOKE_STEP; break;
    case KEY_CODE_PAD4: axis = &mnw.YK_roll, step = -KEYBOARD_YOKE_STEP; break;
    case KEY_CODE_PAD6: axis = &mnw.YK_roll, step = KEYBOARD_YOKE_STEP; break;
    case KEY_CODE_PAD1: axis = &mnw.YK_hdng, step = -KEYBOARD_YOKE_STEP; break;
    case KEY_CODE_PAD3: axis = &mnw.YK_hdng, step = KEYBOARD_YOKE_STEP; break;
    default: return;
  }
  *axis = fltlim(*axis + step, -1.0f, 1.0f);
}

void special_key(int code) {
  if (code == KEY_CODE_TAB) {
    stl.show_text_disp = toggled(stl.show_text_disp);
    stl.show_checklist = toggled(stl.show_checklist);
  }
  if (mnw.top_win == WIN_NONE) keyboard_yoke(code);
  if (mnw.top_win == WIN_NONE && atc.menu_up) {
    switch (code) {
      case KEY_CODE_UP: --atc.sel_j; break;
      case KEY_CODE_DOWN: ++atc.sel_j; break;
      case KEY_CODE_LEFT: --atc.sel_i; break;
      case KEY_CODE_RIGHT: ++atc.sel_i; break;
      default: break;
    }
    return;
  }
  if (is_arrow(code) || is_shift_arrow(code)) ZOOM_poke_zoom(code);
}

// ---- Enter ---------------------------------------------------------------------------------

constexpr int CHAT_DESTINATIONS = 9;

// The typed text, its length counted within the field, with exactly one zero byte after it: a
// text that fills the whole field keeps all but its last character.
void send_chat() {
  char payload[sizeof net.str_mess_snd];
  const size_t len = strnlen(net.str_mess_snd, sizeof payload - 1);
  std::memcpy(payload, net.str_mess_snd, len);
  payload[len] = 0;
  for (int d = 0; d < CHAT_DESTINATIONS; ++d)
    if (net.use_ip[d]) NET_send("MESS", payload, static_cast<int>(len) + 1, d);
}

void enter_key() {
  if (has_multiplayer()) {
    if (mnw.typing_message) {
      mnw.typing_message = 0;
      send_chat();
    } else {
      mnw.typing_message = 1;
    }
    net.str_mess_snd[0] = 0;
    C_s_input[0] = 0;
    return;
  }
  if (!atc.menu_up) {
    atc.menu_up = 1;
    atc.menu_level = 0;
    return;
  }
  plot_atc_options(1);
  // The Enter was the request; the shell must not take it as a click as well.
  return_hit = 0;
}

// ---- the assigned commands -----------------------------------------------------------------

void reverse_thrust() {
  if (!veh[0].rev_thrust_EQ || engines_of(KEY_ENGINES) == 0) return;
  flt_struct& f = flt[0];
  const int mode = f.engn[0].prop_mode == PROP_MODE_REVERSE ? PROP_MODE_NORMAL : PROP_MODE_REVERSE;
  for (int e = 0; e < engines_of(veh[0].num_engines); ++e) {
    if (f.fail_stat[FAIL_REVERSER + e] == FLT_FAILED) continue;
    f.engn[static_cast<size_t>(e)].thro_ref = REVERSER_THROTTLE;
    f.engn[static_cast<size_t>(e)].prop_mode = mode;
  }
}

// The weapons target steps through the other aircraft the simulator moves, 1..n. With none
// there is no aircraft to aim at, and the target stays as it is.
void step_target(int dir) {
  const int slots = intlim(AVPGetNumberPlanesToHandle(stg.num_acf, 0), 1, KEY_AIRCRAFT_SLOTS);
  const int others = slots - 1;
  if (others < 1) return;
  stg.p_targ = intwrap(stg.p_targ + dir, 1, others);
}

void step_angle(float* deg, float dir) { *deg = fltwrap(*deg + dir, 0.0f, 360.0f); }

void step_radio(const key_stepper_struct& s) {
  switch (s.radio) {
    case KEY_RADIO_COM: COMinc(&nav.Cfreq[s.index], s.step, s.part); break;
    case KEY_RADIO_NAV: NAVinc(&nav.Nfreq[s.index], s.step, s.part); break;
    case KEY_RADIO_ADF: ADFinc(&nav.Nfreq[s.index], s.step, s.part); break;
    case KEY_RADIO_XPDR: XPNinc(&nav.transponder, s.step, s.part); break;
  }
}

void glance(int dir) {
  constexpr int n = static_cast<int>(sizeof KEY_GLANCE_RING / sizeof KEY_GLANCE_RING[0]);
  for (int i = 0; i < n; ++i) {
    if (KEY_GLANCE_RING[i] != ren.view_type_act) continue;
    menu_command(KEY_GLANCE_RING[(i + dir + n) % n]);
    return;
  }
  menu_command(dir < 0 ? KEY_GLANCE_RING[n - 1] : KEY_GLANCE_RING[1]);
}

// An autopilot mode button: on at its own value, off (9) when the mode is already its value or
// the value it becomes once captured.
void mode_button(int* mode, int on, int captured) {
  *mode = *mode == on || *mode == captured ? AP_OFF : on;
}

bool table_command(int cmd) {
  for (const key_stepper_struct& s : KEY_STEPPERS) {
    if (s.command != cmd) continue;
    step_radio(s);
    return true;
  }
  for (const key_menu_struct& m : KEY_MENU_COMMANDS) {
    if (m.key != cmd) continue;
    menu_command(m.menu_code);
    return true;
  }
  return false;
}

void run_command(int cmd) {
  if (table_command(cmd)) return;
  const int held = mnw.any_key_is_down;
  switch (cmd) {
    case KEY_CMD_REVERSE_THRUST: reverse_thrust(); break;
    case KEY_CMD_JETTISON: update_dashbool(SWITCH_JETTISON, 0); break;
    case KEY_CMD_BRAKES:
    case KEY_CMD_BRAKES_FULL:
      stg.parkbrake = stg.parkbrake < 0.01f ? (cmd == KEY_CMD_BRAKES ? 0.5f : 1.0f) : 0.0f;
      break;
    case KEY_CMD_GEAR: update_dashbool(SWITCH_GEAR_HANDLE, 0); break;
    case KEY_CMD_XPDR_IDENT: update_XPNDR(1); break;
    case KEY_CMD_TIME_BACK:
    case KEY_CMD_TIME_FORWARD:
      mnw.zulu_time = fltwrap(
          mnw.zulu_time + (cmd == KEY_CMD_TIME_BACK ? -TIME_OF_DAY_STEP_S : TIME_OF_DAY_STEP_S),
          0.0f, DAY_S);
      break;
    case KEY_CMD_AP_OFF:
      nav.mode_thro = nav.mode_hdng = nav.mode_alt_ = nav.mode_hnav = nav.mode_vnav = AP_OFF;
      nav.loc_is_back = 0;
      break;
    case KEY_CMD_AP_ATR: mode_button(&nav.mode_thro, 10, 10); break;
    case KEY_CMD_AP_HDG:
    case KEY_CMD_AP_WING_LEVEL: mode_button(&nav.mode_hdng, cmd, cmd); break;
    case KEY_CMD_AP_ASI:
    case KEY_CMD_AP_VVI:
    case KEY_CMD_AP_ALT:
    case KEY_CMD_AP_LCA:
    case KEY_CMD_AP_SYN: mode_button(&nav.mode_alt_, cmd, cmd); break;
    case KEY_CMD_AP_HNAV: mode_button(&nav.mode_hnav, 18, 19); break;
    case KEY_CMD_AP_VNAV: mode_button(&nav.mode_vnav, 20, 21); break;
    case KEY_CMD_TARGET_PREV: step_target(-1); break;
    case KEY_CMD_TARGET_NEXT: step_target(+1); break;
    case KEY_CMD_HDG_BUG_DOWN: step_angle(&nav.hdg_hold_mag[0], -1.0f); break;
    case KEY_CMD_HDG_BUG_UP: step_angle(&nav.hdg_hold_mag[0], 1.0f); break;
    case KEY_CMD_NAV1_OBS_DOWN:
    case KEY_CMD_NAV1_OBS_UP:
    case KEY_CMD_NAV2_OBS_DOWN:
    case KEY_CMD_NAV2_OBS_UP: {
      const int radio = cmd < KEY_CMD_NAV2_OBS_DOWN ? 0 : 1;
      const int side = ins_copi01 ? 1 : 0;
      step_angle(&nav.OBS_mag[radio][side], (cmd - KEY_CMD_NAV1_OBS_DOWN) % 2 ? 1.0f : -1.0f);
      break;
    }
    case KEY_CMD_FLAPS_UP: update_flap_slat_rqst_with_hand(0, -1); break;
    case KEY_CMD_FLAPS_DOWN: update_flap_slat_rqst_with_hand(0, +1); break;
    case KEY_CMD_ENGINE_HEAT_OFF:
    case KEY_CMD_ENGINE_HEAT_ON:
      for (int e = 0; e < engines_of(veh[0].num_engines); ++e)
        flt[0].engn[static_cast<size_t>(e)].heat = cmd == KEY_CMD_ENGINE_HEAT_ON ? 1.0f : 0.0f;
      break;
    case KEY_CMD_SPEED_BRAKE_IN:
    case KEY_CMD_SPEED_BRAKE_OUT: {
      const float lo = veh[0].sbrk_on_td_EQ ? SPEED_BRAKE_ARMED : 0.0f;
      const float step = cmd == KEY_CMD_SPEED_BRAKE_IN ? -SPEED_BRAKE_STEP : SPEED_BRAKE_STEP;
      flt[0].sbrk_rqst = fltlim(flt[0].sbrk_rqst + step, lo, 1.0f);
      break;
    }
    case KEY_CMD_AIL_TRIM_LEFT: update_trims(TRIM_ROLL_LEFT, held); break;
    case KEY_CMD_AIL_TRIM_RIGHT: update_trims(TRIM_ROLL_RIGHT, held); break;
    case KEY_CMD_RUD_TRIM_LEFT: update_trims(TRIM_YAW_LEFT, held); break;
    case KEY_CMD_RUD_TRIM_RIGHT: update_trims(TRIM_YAW_RIGHT, held); break;
    case KEY_CMD_ELEV_TRIM_DOWN: update_trims(TRIM_PITCH_DOWN, held); break;
    case KEY_CMD_ELEV_TRIM_UP: update_trims(TRIM_PITCH_UP, held); break;
    case KEY_CMD_GLANCE_LEFT: glance(-1); break;
    case KEY_CMD_GLANCE_RIGHT: glance(+1); break;
    case KEY_CMD_HUD_BRIGHTNESS: ren.hud_brt = ren.hud_brt < 0.75f ? 1.0f : 0.5f; break;
    case KEY_CMD_XPDR_MODE_DOWN:
    case KEY_CMD_XPDR_MODE_UP:
      stg.tran_mode = intlim(stg.tran_mode + (cmd == KEY_CMD_XPDR_MODE_DOWN ? -1 : 1), 0,
                             TRANSPONDER_MODES_MAX);
      break;
    default: break;
  }
}

// A command whose key is 0 has none: a switch, button or datagram that sends an unassigned
// command's key sends 0, which must not run every other unassigned command with it.
bool is_key_of(int c, int cmd) {
  return mnw.key[cmd] != 0 && static_cast<unsigned char>(mnw.key[cmd]) == c;
}

// Space: releases the first launch in progress (air launch, aero tow, winch), else fires.
void space_key() {
  if (stg.car_inprog)
    stg.car_inprog = 0;
  else if (stg.tow_inprog)
    stg.tow_inprog = 0;
  else if (stg.win_inprog)
    stg.win_inprog = 0;
  else
    start_fire();
}

void character_key(int c) {
  if (mnw.typing_message && c != KEY_ENTER) return;
  if ((mnw.top_win == WIN_NONE || mnw.top_win == WIN_MAP_NET) && is_key_of(c, KEY_CMD_PAUSE))
    mnw.paused = toggled(mnw.paused);
  if (is_key_of(c, KEY_CMD_ZOOM_IN)) ZOOM_poke_zoom(KEY_CODE_ZOOM_IN);
  if (is_key_of(c, KEY_CMD_ZOOM_OUT)) ZOOM_poke_zoom(KEY_CODE_ZOOM_OUT);
  // The free camera takes the letters itself; only the time of day still acts.
  if (ren.view_type_act == MENU_CMD_VIEW_FREE_CAMERA) {
    if (is_key_of(c, KEY_CMD_TIME_BACK)) run_command(KEY_CMD_TIME_BACK);
    if (is_key_of(c, KEY_CMD_TIME_FORWARD)) run_command(KEY_CMD_TIME_FORWARD);
    ZOOM_poke_zoom(c);
    return;
  }
  if (mnw.top_win == WIN_MAP || mnw.top_win == WIN_MAP_NET) {
    if (c == KEY_SPACE) {
      zoom.Pmap_osx_mtr = static_cast<float>(flt[0].dob_x);
      zoom.Pmap_osz_mtr = static_cast<float>(flt[0].dob_z);
    }
    return;
  }
  if (mnw.top_win != WIN_NONE) return;
  if (c == KEY_SPACE) space_key();
  if (c == KEY_ENTER) enter_key();
  for (const int cmd : KEY_COMMAND_ORDER)
    if (is_key_of(c, cmd)) run_command(cmd);
}

}  // namespace key_handler

key_menu_fn KEY_set_menu_handler(key_menu_fn handler) {
  const key_menu_fn previous = key_handler::g_menu_handler;
  key_handler::g_menu_handler = handler ? handler : APP_handlemenu;
  return previous;
}

void APP_handlekey(int use_code, int int_key) {
  switch (use_code) {
    case KEY_KIND_FUNCTION: key_handler::function_key(int_key); return;
    case KEY_KIND_CONTROL: key_handler::control_character(int_key & 0xFF); return;
    case KEY_KIND_SPECIAL: key_handler::special_key(int_key); return;
    case KEY_KIND_TYPED:
    case KEY_KIND_ASSIGNED: key_handler::character_key(int_key & 0xFF); return;
    default: return;
  }
}
