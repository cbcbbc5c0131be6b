// The cockpit hardware's switch panel, radio stack, centre console and autopilot panel messages:
// the fifth decoding group, run on every message while the switch panel is fitted.
#include <algorithm>
#include <cmath>

#include "core/acf_struct.h"
#include "core/flt_struct.h"
#include "core/hl_types.h"
#include "core/inet_struct.h"
#include "core/mnw_struct.h"
#include "core/nav_struct.h"
#include "core/start_codes.h"
#include "flightmodel/propulsion/engine_controls.h"
#include "flightmodel/state/fm_hooks.h"
#include "flightmodel/state/fm_settings.h"
#include "io/cockpit_hw.h"
#include "io/io_hooks.h"
#include "panel/avionics/gps.h"
#include "panel/avionics/transponder.h"
#include "panel/dashbool.h"
#include "panel/radio_steppers.h"
#include "shell/menu_commands.h"
#include "shell/startwind.h"

namespace {

constexpr float kCpDebounceSec = 0.15f;
constexpr int kCpMapWindow = 16, kCpWeatherWindow = 4;

cockpit_panel_struct g_cp;

// A debounced press: accepted only 0.15 s of real time after the last accepted one. The decision
// is the message's: every debounced action of one message stands or falls together (0xF9 1
// both steps the HSI source and is the autopilot panel's button 17).
bool g_cp_msg_accept = false, g_cp_msg_used = false;

// Asking marks the message as used, which restarts the 0.15 s wait at the end of CHW_panel_read.
// Callers therefore test the code and value first and call this last in the condition, so that a
// message with no debounced action does not delay the next press.
bool cp_debounced() {
  if (!g_cp_msg_accept) return false;
  g_cp_msg_used = true;
  return true;
}

// Brings an angle into 0..360 with both ends allowed: 361 gives 1, -1 gives 359, and 360 stays
// 360. A NaN or infinite input becomes 0, so it cannot stick in a stored heading or course.
float cp_wrap360(float x) {
  if (!std::isfinite(x)) return 0.0f;
  if (x > 360.0f) {
    x = std::fmod(x, 360.0f);
    // Whole turns above 360 read as 360 rather than 0, so 720 gives 360.
    if (x == 0.0f) x = 360.0f;
  }
  if (x < 0.0f) {
    x = std::fmod(x, 360.0f);
    if (x < 0.0f) x += 360.0f;
  }
  return x;
}

// The result lies in -180 up to but not including 180: 190 becomes 370, then 10, then -170, while
// 180 itself gives -180.
float cp_wrap180(float x) {
  if (!std::isfinite(x)) return 0.0f;
  x = std::fmod(x + 180.0f, 360.0f);
  if (x < 0.0f) x += 360.0f;
  return x - 180.0f;
}

int cp_side(int i) { return std::clamp(i, 0, NAV_SIDES - 1); }

// The cast turns a negative index into a huge one, so the single comparison rejects both ends.
// Callers with a fixed engine number must check for null.
flt_engn_struct* cp_engine(int e) {
  return static_cast<size_t>(e) < flt[0].engn.size() ? &flt[0].engn[static_cast<size_t>(e)] : nullptr;
}

// Limited to the size of the engine array, so a loop up to this count may use cp_engine's result
// unchecked.
int cp_engine_count() { return std::clamp(veh[0].num_engines, 0, static_cast<int>(flt[0].engn.size())); }

void cp_key(int entry) { IO_hooks().key_command(2, mnw.key[entry]); }

// Electrical, lights, engine, gear, flaps, brake and fuel switches.
void cp_switches(unsigned char a, unsigned char v) {
  const fm_settings_struct& s = FM_settings();
  flt_struct& f = flt[0];
  const bool console = mnw.eq_pfc_centercon != 0;
  switch (a) {
    case 0xDB: *s.battery = 1; break;
    case 0xCB: *s.battery = 0; break;
    case 0xDD: s.generator[0] = 1; break;
    case 0xCD: s.generator[0] = 0; break;
    case 0xDE: s.generator[1] = 1; break;
    case 0xCE: s.generator[1] = 0; break;
    case 0xDC: *s.avionics = 1; break;
    case 0xCC: *s.avionics = 0; break;
    case 0x92:
      // With the centre console fitted, the start and ignition messages are ignored here.
      if (!console && (v == 1 || v == 2)) {
        const int e = v - 1;
        const int type = static_cast<size_t>(e) < veh[0].engn.size() ? veh[0].engn[static_cast<size_t>(e)].engn_type : -1;
        // Engine types 0 and 1 get a start time 1 s ahead, other types 10 s: at 50 s that is 51 or
        // 60. An engine missing from the vehicle's list has type -1 and so takes the longer time.
        s.start_time[e] = mnw.totl_time + (type == 0 || type == 1 ? 1.0f : 10.0f);
      }
      break;
    case 0x98: case 0x99:
      if (!console && v <= 3)
        if (flt_engn_struct* en = cp_engine(a == 0x98 ? 0 : 1)) en->ignition = v;
      break;
    // One byte carries all the light switches, so each message rewrites every one of them. A value
    // of 5 (bits 0 and 2) turns on bea_lite, str_lite and lan_lite and turns off nav_lite and
    // tax_lite.
    case 0x9A:
      f.nav_lite = (v >> 1) & 1;
      f.bea_lite = f.str_lite = v & 1;
      f.lan_lite = (v >> 2) & 1;
      f.tax_lite = (v >> 3) & 1;
      break;
    case 0xD7: s.ice_pitot_heat[0] = s.ice_pitot_heat[1] = 1; break;
    case 0xC7: s.ice_pitot_heat[0] = s.ice_pitot_heat[1] = 0; break;
    case 0xD6: s.fuel_pump[0] = 1; break;
    case 0xC6: s.fuel_pump[0] = 0; break;
    case 0xD9: s.fuel_pump[1] = 1; break;
    case 0xC9: s.fuel_pump[1] = 0; break;
    case 0xDA: case 0xCA:
      for (int e = 0; e < 2; ++e)
        if (flt_engn_struct* en = cp_engine(e)) en->alta = a == 0xDA ? 1.0f : 0.0f;
      break;
    // Both gear positions make the same call, so the present gear_handle decides whether it is
    // needed. A switch that repeats a position already in force does nothing.
    case 0xD2: if (f.gear_handle) update_dashbool(13, 0); break;
    case 0xC2: if (!f.gear_handle) update_dashbool(13, 0); break;
    case 0x90:
      if (v == 1) cp_key(62);
      if (v == 2) cp_key(63);
      break;
    case 0x91: case 0x96:
      if (v == 1 || v == 2)
        if (flt_engn_struct* en = cp_engine(a == 0x91 ? 0 : 1))
          en->cowl = std::clamp(en->cowl + (v == 1 ? -0.2f : 0.2f), 0.0f, 1.0f);
      break;
    case 0x93: case 0x97:
      // Positions 0 to 3 are stored as codes 0, 1, 4 and 2. Larger values leave the selector
      // alone, which matters because 0x97 also carries 0x10 to 0x12 for the transfer setting
      // below.
      if (v <= 3) {
        static const int kCode[4] = {0, 1, 4, 2};
        (a == 0x93 ? g_cp.lft_sel : g_cp.rgt_sel) = kCode[v];
      }
      break;
    case 0xD4: case 0xC4:
      for (int e = 0; e < cp_engine_count(); ++e) cp_engine(e)->heat = a == 0xD4 ? 1.0f : 0.0f;
      break;
    default: break;
  }
  // From here on the code runs for every message, whatever its address, using the state left by
  // the switches above.
  const int powered = *s.battery && *s.avionics ? 1 : 0;
  // Only the change from unpowered to powered asks for the reset, so the old state must be
  // compared before it is overwritten on the next line.
  if (powered && !g_cp.old_panel_powered) CHW_display().panel_needs_reset = 1;
  g_cp.old_panel_powered = powered;

  // Without the toggle option, each 0xD5 holds the brake for 1 s of simulator time, and every
  // message works the brake out again. After a 0xD5 at 20.0 s, a message at 20.9 s keeps it on and
  // one at 21.0 s releases it. With the option, each accepted 0xD5 flips the brake.
  if (!mnw.eq_pfc_brake_tog) {
    if (a == 0xD5) g_cp.off_time = mnw.totl_time + 1.0f;
    *s.parkbrake = mnw.totl_time < g_cp.off_time ? 1.0f : 0.0f;
  } else if (a == 0xD5 && cp_debounced()) {
    *s.parkbrake = *s.parkbrake <= 0.5f ? 1.0f : 0.0f;
  }

  const bool left = g_cp.lft_sel == 1 || g_cp.lft_sel == 4;
  const bool right = g_cp.rgt_sel == 2 || g_cp.lft_sel == 4;
  *s.fuel_tank_sel = left && right ? 4 : right ? 2 : left ? 1 : 0;
  *s.fuel_tank_xfr = g_cp.lft_sel == 2 ? 2 : g_cp.rgt_sel == 1 ? 1 : 0;
  // A direct transfer setting, 0x11 giving 1 for example. It has to follow the assignment from the
  // selector codes, which would otherwise overwrite it.
  if (a == 0x97 && v >= 0x10 && v <= 0x12) *s.fuel_tank_xfr = v - 0x10;
}

void cp_buttons(unsigned char a) {
  // The range is tested before the debounce, so other addresses do not use up the press.
  if (a < 0xB0 || a > 0xB5 || !cp_debounced()) return;
  switch (a) {
    case 0xB0: case 0xB1:
      if (FM_hooks().init_flt_0) FM_hooks().init_flt_0(START_AT_AIRPORT, START_RUNWAY);
      break;
    case 0xB5: cp_key(0); break;
    // Pressing the button of the window already on top asks for window 0 instead, so the same
    // button opens and leaves it.
    case 0xB3: MACIBM_startwind(mnw.top_win == kCpMapWindow ? 0 : kCpMapWindow, "PFC"); break;
    case 0xB4: MACIBM_startwind(mnw.top_win == kCpWeatherWindow ? 0 : kCpWeatherWindow, "PFC"); break;
    case 0xB2:
      MACIBM_startwind(0, "PFC");
      IO_hooks().menu_command(MENU_CMD_VIEW_FORWARD);
      break;
    default: break;
  }
}

// The bug and course knobs of 0xF8 / 0xE8.
void cp_encoders(unsigned char a, unsigned char v) {
  // Clicks for knobs 1, 4 and 5 are collected here and applied below once the instrument fit is
  // known. For any other message they stay 0, and the additions below only wrap the stored angles
  // again.
  int knob[3] = {0, 0, 0};
  if (a == 0xF8 || a == 0xE8) {
    // Bit 4 marks a fast turn and the low four bits name the knob. 0xE8 with 0x12 is knob 2, fast
    // and upward, so a heading of 359 goes to 362 and wraps to 2.
    const bool fast = (v & 0x10) != 0;
    const int which = v & 0x0F;
    const int dir = a == 0xF8 ? -1 : 1;
    const int c = cp_side(ins_copi01);
    switch (which) {
      case 0:
        // Knob 0 serves two purposes: without a radar altimeter it turns the compass card, against
        // the knob's sign, and with one it moves the altitude bug by 5 or 10 ft within 0..2500.
        if (!veh[0].has_radalt)
          nav.CARD_mag[2][c] = cp_wrap360(nav.CARD_mag[2][c] - static_cast<float>(dir) * (fast ? 2.0f : 1.0f));
        else
          nav.radalt_bug_ft = std::clamp(nav.radalt_bug_ft + static_cast<float>(dir) * (fast ? 10.0f : 5.0f), 0.0f, 2500.0f);
        break;
      case 2: nav.hdg_hold_mag[0] = cp_wrap360(nav.hdg_hold_mag[0] + static_cast<float>(dir) * (fast ? 3.0f : 1.0f)); break;
      case 3:
        nav.baro_setting_HG[0] = std::clamp(nav.baro_setting_HG[0] + static_cast<float>(dir) * (fast ? 0.01f : 0.005f), 0.0f, 35.0f);
        break;
      // Knobs 1, 4 and 5 go to slots 0, 1 and 2, counting 2 clicks for a fast turn.
      case 1: case 4: case 5: knob[which == 1 ? 0 : which - 3] = dir * (fast ? 2 : 1); break;
      default: break;
    }
  }
  const int c = cp_side(ins_copi01);
  // Without an HSI, knob 1 shifts the gyro drift and the clicks are subtracted on the side chosen
  // by ins_copi01. With one, the clicks are added on side 0.
  if (!veh[0].has_hsi) {
    float& drift = flt[0].dg_drift[std::clamp(ins_emer01, 0, 3)];
    drift = cp_wrap180(drift - static_cast<float>(knob[0]));
    nav.OBS_mag[0][c] = cp_wrap360(nav.OBS_mag[0][c] - static_cast<float>(knob[1]));
    nav.OBS_mag[1][c] = cp_wrap360(nav.OBS_mag[1][c] - static_cast<float>(knob[2]));
  } else {
    nav.OBS_mag[0][0] = cp_wrap360(nav.OBS_mag[0][0] + static_cast<float>(knob[0]));
    nav.OBS_mag[1][0] = cp_wrap360(nav.OBS_mag[1][0] + static_cast<float>(knob[1]));
    nav.OBS_mag[1][0] = cp_wrap360(nav.OBS_mag[1][0] + static_cast<float>(knob[2]));
  }
}

// Choosing the source already selected stores 99 instead, so a second press undoes the first.
void cp_audio(int code) { nav.audio_sel = nav.audio_sel == code ? 99 : code; }

// The radio heads 0xF0..0xF5 / 0xE0..0xE5 and the transponder 0x94, 0xF7 / 0xE7.
void cp_radios(unsigned char a, unsigned char v) {
  // The high half of the address tells the two directions of a knob apart, 0xF_ stepping down and
  // 0xE_ up. Button presses count only on 0xF_.
  const bool press = (a & 0xF0) == 0xF0;
  const int head = a & 0x0F;
  cockpit_out_struct& d = CHW_display();
  if ((a >= 0xF0 && a <= 0xF5) || (a >= 0xE0 && a <= 0xE5)) {
    // Head 4 is left out because its values have meanings of their own, handled further down.
    if (v <= 2 && press && head != 4 && cp_debounced()) {
      switch (head) {
        case 0: case 2: {
          const int r = head / 2;
          // Both powers take the inverse of the nav one, so they end up equal even if they
          // differed before.
          if (v == 0) nav.nav_power[r] = nav.com_power[r] = !nav.nav_power[r];
          if (v == 1) std::swap(nav.Cfreq[r], nav.CfreqSTDBY[r]);
          if (v == 2) cp_audio(10 + r);
          break;
        }
        case 1: case 3: {
          const int r = head == 1 ? 0 : 1;
          if (v == 0) (r == 0 ? d.show_rad1 : d.show_rad2) ^= 1;
          if (v == 1) std::swap(nav.Nfreq[r], nav.NfreqSTDBY[r]);
          if (v == 2) cp_audio(r);
          break;
        }
        case 5:
          if (v == 0) nav.nav_power[2] = !nav.nav_power[2];
          if (v == 1) std::swap(nav.Nfreq[2], nav.NfreqSTDBY[2]);
          if (v == 2) cp_audio(2);
          break;
        default: break;
      }
    }
    if ((v == 3 || v == 4) && head != 4) {
      const int sign = press ? -1 : 1;
      // Value 3 turns part 1 of the frequency in steps of 1, value 4 part 2 in steps of 5. Only
      // the standby frequency moves; value 1 swaps it in.
      const int part = v == 3 ? 1 : 2;
      switch (head) {
        case 0: COMinc(&nav.CfreqSTDBY[0], sign * (part == 1 ? 1 : 5), part); break;
        case 2: COMinc(&nav.CfreqSTDBY[1], sign * (part == 1 ? 1 : 5), part); break;
        case 1: NAVinc(&nav.NfreqSTDBY[0], sign * (part == 1 ? 1 : 5), part); break;
        case 3: NAVinc(&nav.NfreqSTDBY[1], sign * (part == 1 ? 1 : 5), part); break;
        case 5: {
          int& f = nav.NfreqSTDBY[2];
          f += sign * (part == 1 ? 20 : 1);
          // Keeps the number in 0..999 in both directions. Stepping 5 down by 20 gives -15, whose
          // remainder is still negative, and adding 1000 makes it 985.
          f = ((f % 1000) + 1000) % 1000;
          d.adf_timer_showing = 0;
          break;
        }
        default: break;
      }
    }
  }
  if (a == 0xF5) {
    if (v == 5 && cp_debounced()) d.adf_ant ^= 1;
    if (v == 6 && cp_debounced()) d.adf_bfo ^= 1;
    if (v == 7 && cp_debounced()) d.adf_timer_running ^= 1, d.adf_timer_showing = 1;
    // Not debounced, since clearing the timer twice has the same result as once; the toggles above
    // would flip back.
    if (v == 8) d.adf_timer_sec = 0.0f, d.adf_timer_showing = 1;
  }
  if (a == 0xF4) {
    if (v == 7) nav.DME_mode = 0;
    if (v == 8) nav.DME_mode = 1;
    if (v == 1) nav.DME_mode = 2;
    if (v == 5 || v == 6) nav.nav_power[5] = 1, nav.DME_01 = v - 5;
    if (v == 0) nav.nav_power[5] = 0;
  }
  // This head has no standby slot, so the knob changes the frequency in use.
  if ((a == 0xF4 || a == 0xE4) && (v == 3 || v == 4))
    NAVinc(&nav.Nfreq[5], (a == 0xF4 ? -1 : 1) * (v == 3 ? 1 : 5), v == 3 ? 1 : 2);
  if ((a == 0xF4 || a == 0xE4) && v == 9) nav.RMIsel[0] = a == 0xF4 ? 1 : 0;
  if ((a == 0x94 || a == 0xF7) && v <= 4) *FM_settings().tran_mode = v;
  // Values 5 to 8 pick digit 1 to 4 of the transponder code.
  if ((a == 0xF7 || a == 0xE7) && v >= 5 && v <= 8) XPNinc(&nav.transponder, a == 0xF7 ? -1 : 1, v - 4);
  if (a == 0xF7 && v == 9) update_XPNDR(1);
}

// Exact halves go away from zero, so 1350 becomes 1400.
float cp_round_100(float x) { return std::round(x / 100.0f) * 100.0f; }

// Course, GPS, speed and the preselect knobs of 0xF9 / 0xE9.
void cp_course(unsigned char a, unsigned char v) {
  const bool f9 = a == 0xF9, e9 = a == 0xE9;
  const bool console = mnw.eq_pfc_centercon != 0;
  if (f9 || e9) {
    // Values 10 to 12 depend on the fit: GPS steps without the centre console, the standard
    // altimeter setting and the speed knobs with it.
    if (!console) {
      if (f9 && v == 1 && cp_debounced()) nav.HSIsel[0] = (nav.HSIsel[0] + 1) % 3;
      if (f9 && v == 7) nav.OBS_mag[4][0] = nav.sel_crs_mag[4][0];
      if (v == 10) update_GPS(f9 ? 3 : -3);
      if (v == 11) update_GPS(f9 ? -2 : 2);
      if (v == 12) update_GPS(f9 ? 1 : -1);
    } else {
      if (f9 && v == 10) nav.baro_setting_HG[0] = 29.92f;
      const float sign = f9 ? -1.0f : 1.0f;
      // The step follows the unit the speed is held in: 0.1 Mach or 10 knots here, a tenth of that
      // for value 12.
      if (v == 11) nav.asi_hold_kts_mac += sign * (nav.km_is_mach ? 0.1f : 10.0f);
      if (v == 12) nav.asi_hold_kts_mac += sign * (nav.km_is_mach ? 0.01f : 1.0f);
    }
  }
  veh[0].has_hdg_set = veh[0].has_vvi_set = veh[0].has_alt_set = 1;
  if (f9 || e9) {
    const float step = f9 ? -100.0f : 100.0f;
    if (v == 15) {
      // Rounding after the step brings an odd dial value onto whole hundreds: 2450 stepped down
      // gives 2350, rounded to 2400.
      nav.alt_hold_ft_dial = cp_round_100(nav.alt_hold_ft_dial + step);
      nav.alt_hold_ft_use = nav.alt_hold_ft_dial;
    }
    if (v == 16) nav.vvi_hold_fpm = cp_round_100(nav.vvi_hold_fpm + step);
    if (v == 17) nav.vvi_alt_is_alt = f9 ? 1 : 0;
  }
}

// The autopilot panel's button code of a message, 0 for none.
int cp_button_code(unsigned char a, unsigned char v) {
  // Call this once per message: for 0x9C it also writes the ice setting and remembers the
  // autothrottle switch, so a second call would no longer see the change.
  int code = 0;
  if (a == 0xF6 && v <= 9) {
    static const int kF6[10] = {1, 4, 6, 8, 9, 10, 11, 12, 13, 14};
    code = kF6[v];
  }
  if (a == 0xE6 && v == 1) code = 5;
  if (a == 0xE6 && v == 2) code = 7;
  if (a == 0xE6 && v == 9) code = 15;
  if (a == 0xF9) {
    switch (v) {
      case 13: code = 2; break;
      case 14: code = 3; break;
      case 0: code = 16; break;
      case 1: code = 17; break;
      case 7: code = 18; break;
      case 8: code = 20; break;
      case 9: code = 19; break;
      default: break;
    }
  }
  if (a == 0x9C) {
    // The byte is taken apart from the highest bit down, and a later test replaces an earlier
    // code. A value of 13 sets 21, then 22, clears ice_all, and ends as 23 if the autothrottle
    // switch was off before.
    int bits = v;
    if (bits >= 8) bits -= 8, code = 21;
    if (bits >= 4) bits -= 4, code = 22;
    const fm_settings_struct& s = FM_settings();
    if (bits >= 2) bits -= 2, *s.ice_all = 1;
    else *s.ice_all = 0;
    const int on = bits != 0 ? 1 : 0;
    if (on && !g_cp.old_auto_throt) code = 23;
    if (!on && g_cp.old_auto_throt) code = 24;
    g_cp.old_auto_throt = on;
  }
  return code;
}

void cp_autopilot(unsigned char a, unsigned char v) {
  // Counts messages, not time; it paces the repeated trimming steps below.
  g_cp.call = g_cp.call >= 10000 ? 0 : g_cp.call + 1;
  const int code = cp_button_code(a, v);
  if (code != 0 && cp_debounced()) {
    // The hundreds step up with each accepted press and the rest is the button code, so pressing
    // the same button twice still changes the number. After 317, button 8 gives 408; after 9xx the
    // hundreds return to 0.
    int count = net.last_PFC_auto_button_input / 100 * 100 + 100;
    if (count >= 1000) count = 0;
    net.last_PFC_auto_button_input = count + code;
    const veh_struct& veh0 = veh[0];
    // Codes 16, 18, 19 and 20 have no case here and are only recorded in the number above.
    switch (code) {
      case 1: nav.mode_fdir = nav.mode_fdir == 2 ? 1 : 2; break;
      case 2: nav.mode_alt_ = 14; break;
      case 3: nav.alt_hold_ft_use = nav.alt_hold_ft_dial, nav.mode_alt_ = 15; break;
      // The press and the release are separate codes, so the flag stays set between them and
      // drives the repeat at the end of this method.
      case 4: g_cp.dn_trimming = 1; break;
      case 5: g_cp.dn_trimming = 0; break;
      case 6: g_cp.up_trimming = 1; break;
      case 7: g_cp.up_trimming = 0; break;
      case 8:
        if (veh0.has_SC_fd || veh0.has_DC_fd) {
          if (nav.mode_fdir == 0) {
            nav.mode_fdir = 1;
          } else {
            nav.mode_fdir = 0;
            cp_key(9);
          }
        }
        break;
      case 9:
        nav.alt_hold_ft_use = flt[0].ind_h_ft[std::clamp(ins_emer01, 0, 1)];
        cp_key(15);
        break;
      case 10: cp_key(11); break;
      case 11: cp_key(18); break;
      case 12: cp_key(20); break;
      case 13: nav.loc_is_back = !nav.loc_is_back; break;
      case 14: g_cp.but_testing = 1; break;
      case 15: g_cp.but_testing = 0; break;
      case 17:
        for (int e = 0; e < std::min(veh0.num_engines, 8); ++e) set_thro(e, veh0.throt_max_FWD);
        break;
      case 21: if (nav.mode_thro == 10) nav.mode_thro = 9; break;
      case 22: *FM_settings().yaw_damper_on = !*FM_settings().yaw_damper_on; break;
      case 23: nav.mode_thro = 10; break;
      case 24: nav.mode_thro = 9; break;
      default: break;
    }
  }
  // Each message while the test button is held moves the timeout on, so it runs out 1 s after the
  // last one.
  if (g_cp.but_testing) nav.auto_test_timeout = mnw.totl_time + 1.0f;
  // The press itself moves the dial 100 ft at once, then every 30th message adds another while the
  // button is held. A message that meets both conditions still gives one step. Unlike the knob,
  // this does not round.
  if ((g_cp.up_trimming && g_cp.call % 30 == 0) || code == 6) {
    nav.alt_hold_ft_dial += 100.0f;
    nav.alt_hold_ft_use = nav.alt_hold_ft_dial;
  }
  if ((g_cp.dn_trimming && g_cp.call % 30 == 0) || code == 4) {
    nav.alt_hold_ft_dial -= 100.0f;
    nav.alt_hold_ft_use = nav.alt_hold_ft_dial;
  }
}

}  // namespace

// Hands out the live state, so a change made through the reference affects the next message.
cockpit_panel_struct& CHW_panel() { return g_cp; }

// Every handler sees every message, because several do work that does not depend on the address,
// such as the brake timing, the power check and the trimming repeat. The debounce decision is
// taken before the first handler, and the time of an accepted press is stored after the last;
// storing it earlier would not change this message's decision, but the handlers rely on that
// decision being fixed here.
void CHW_panel_read(unsigned char a, unsigned char v) {
  g_cp_msg_accept = mnw.real_time > g_cp.debounce_time + kCpDebounceSec;
  g_cp_msg_used = false;
  cp_switches(a, v);
  cp_buttons(a);
  cp_encoders(a, v);
  cp_radios(a, v);
  cp_course(a, v);
  cp_autopilot(a, v);
  if (g_cp_msg_used) g_cp.debounce_time = mnw.real_time;
}
