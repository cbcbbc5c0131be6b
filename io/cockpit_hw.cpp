// The cockpit hardware's receive step and the decoding of its flight-control messages.
#include "io/cockpit_hw.h"

#include <algorithm>

#include "core/acf_struct.h"
#include "core/fail_items.h"
#include "core/flt_struct.h"
#include "core/inet_struct.h"
#include "core/mnw_struct.h"
#include "core/nav_struct.h"
#include "flightmodel/propulsion/engine_controls.h"
#include "flightmodel/state/fm_settings.h"
#include "io/devices.h"
#include "io/io_hooks.h"
#include "io/io_settings.h"
#include "io/serial_ports.h"
#include "platform/serial.h"

namespace {

constexpr int kChwChannels = 9;
constexpr int kChwReverserFail = 406;  // + engine: the engine's reverser has failed
constexpr int kChwJoyWindow = 14;      // the joystick and equipment window
constexpr int kChwJoyCurveTab = 1;     // its null-zone and response tab
constexpr float kChwTrimRate = 0.05f;  // of the trim range per second at speed ratio 1

cockpit_in_struct g_chw;

// The analog channel of an address, -1 for none.
int chw_channel(unsigned char a) {
  switch (a) {
    case 0x85: return 0;
    case 0x89: return 1;
    case 0x84: return 2;
    case 0x88: return 3;
    case 0x83: return 4;
    case 0x87: return 5;
    case 0x80: return 6;
    case 0x81: return 7;
    case 0x82: return 8;
    default: return -1;
  }
}

// The joystick button slot a yoke button code presses, -1 for none.
int chw_button_slot(unsigned char code) {
  static const int kSlots[13] = {4, 6, 3, 5, -1, 7, -1, 8, -1, -1, 0, 2, 1};
  return code < 13 ? kSlots[code] : -1;
}

float chw_clamp(float x, float lo, float hi) { return x < lo ? lo : (x > hi ? hi : x); }

// -1 at the learned minimum, +1 at the maximum; 0 when nothing separates them.
float chw_yoke_value(int c) {
  const float lo = mnw.PFC_thro_min[c], hi = mnw.PFC_thro_max[c];
  if (lo == hi) return 0.0f;
  return chw_clamp(-1.0f + (g_chw.flt_dat[c] - lo) * 2.0f / (hi - lo), -1.0f, 1.0f);
}

// 0 at the learned maximum, 1 at the minimum (the lever rises as the reading falls), with a
// margin of 1/22 of the span saturating at each end; 0.5 when nothing separates the limits.
float chw_lever_value(int c) {
  const float lo = mnw.PFC_thro_min[c], hi = mnw.PFC_thro_max[c];
  if (lo == hi) return 0.5f;
  const float l = chw_clamp((g_chw.flt_dat[c] - hi) * 1.1f / (lo - hi) - 0.05f, -0.05f, 1.05f);
  return chw_clamp(l, 0.0f, 1.0f);
}

void chw_yoke(unsigned char a, unsigned char v, const bool* got) {
  switch (a) {
    case 0xD8: nav.mode_alt_ = 17; break;
    case 0xC8: nav.mode_alt_ = 9; break;
    case 0x9B:
      if (const int slot = chw_button_slot(v); slot >= 0) mnw.n_button_pressed[slot] = 1;
      break;
    case 0xD0: g_chw.trimming_dn = 1; break;
    case 0xC0: g_chw.trimming_dn = 0; break;
    case 0xD1: g_chw.trimming_up = 1; break;
    case 0xC1: g_chw.trimming_up = 0; break;
    default: break;
  }
  const float dt = mnw.totl_time - g_chw.prev_time;
  g_chw.prev_time = mnw.totl_time;
  flt_struct& f = flt[0];
  const float step = dt * kChwTrimRate * veh[0].elev_trim_speedrat;
  // A held or stuck switch stops at the end of the trim's travel.
  if (g_chw.trimming_dn) f.elev_trim = chw_clamp(f.elev_trim - step, -1.0f, 1.0f);
  if (g_chw.trimming_up) f.elev_trim = chw_clamp(f.elev_trim + step, -1.0f, 1.0f);
  if ((g_chw.trimming_dn || g_chw.trimming_up) && nav.mode_fdir > 0) {
    nav.mode_fdir = 0;
    // Trimming by hand disconnects the autopilot: the key command that sets every mode off.
    if (IO_hooks().key_command) IO_hooks().key_command(2, mnw.key[9]);
  }
  if (got[6] && !net.getting_roll) mnw.YK_roll = JOY_curve(chw_yoke_value(6), 1);
  if (got[7] && !net.getting_ptch) mnw.YK_ptch = JOY_curve(chw_yoke_value(7), 0);
  if (got[8] && !net.getting_hdng) mnw.YK_hdng = JOY_curve(chw_yoke_value(8), 2);
}

void chw_brakes(unsigned char a, unsigned char v) {
  const float brake = chw_clamp((static_cast<float>(v) - 110.0f) * -0.025f, 0.0f, 1.0f);
  if (a == 0x86) *FM_settings().l_brake_add = brake;
  if (a == 0x8A) *FM_settings().r_brake_add = brake;
}

flt_engn_struct* chw_engine(int e) {
  return static_cast<size_t>(e) < flt[0].engn.size() ? &flt[0].engn[static_cast<size_t>(e)] : nullptr;
}

void chw_throttle(int e, float l) {
  if (flt_engn_struct* en = chw_engine(e)) en->thro_ref = l * veh[0].throt_max_FWD, en->prop_mode = 1;
}
void chw_throttle_by_mode(int e, float l) {
  if (flt_engn_struct* en = chw_engine(e))
    en->thro_ref = l * (en->prop_mode == 3 ? veh[0].throt_max_REV : veh[0].throt_max_FWD);
}
void chw_prop(int e, float l) {
  const veh_struct& v = veh[0];
  if (flt_engn_struct* en = chw_engine(e))
    en->prop_rsc = v.RSC_mingreen_PROP + (v.RSC_redline_PROP - v.RSC_mingreen_PROP) * l;
}
void chw_mixture(int e, float l) {
  if (flt_engn_struct* en = chw_engine(e)) en->mixt = l;
}
void chw_single(int e, float l) { set_thro_prop(l, e, 1); }

// Speed brake on lever 0 and the reverse lever 5, for every engine entry whose reverser works.
void chw_common(const bool* got, const float* l) {
  flt_struct& f = flt[0];
  if (got[0]) f.sbrk_rqst = 1.0f - l[0];
  if (!got[5]) return;
  for (size_t e = 0; e < f.engn.size() && e < 8; ++e)
    if (f.fail_stat[kChwReverserFail + e] != FLT_FAILED) f.engn[e].prop_mode = l[5] < 0.5f ? 3 : 1;
}

// Two engines, each with a thrust lever and a reverse lever.
void chw_config_11(const bool* got, const float* l) {
  flt_struct& f = flt[0];
  const veh_struct& v = veh[0];
  if (got[0]) f.sbrk_rqst = 1.0f - l[0];
  const bool rev0 = l[1] < 0.1f && l[2] < 0.9f;
  const bool rev1 = l[4] < 0.1f && l[3] < 0.9f;
  if (nav.mode_thro == 10 && nav.mode_fdir == 2) return;
  flt_engn_struct* e0 = chw_engine(0);
  flt_engn_struct* e1 = chw_engine(1);
  if (!e0 || !e1) return;
  if (got[1] && !rev0) e0->thro_ref = l[1] * v.throt_max_FWD;
  if (got[2] && rev0) e0->thro_ref = 1.0f - l[2] * v.throt_max_REV;
  if (got[3] && rev1) e1->thro_ref = 1.0f - l[3] * v.throt_max_REV;
  if (got[4] && !rev1) e1->thro_ref = l[4] * v.throt_max_FWD;
  e0->prop_mode = rev0 ? 3 : 1;
  e1->prop_mode = rev1 ? 3 : 1;
}

void chw_throttle_quadrant(const bool* got) {
  if (mnw.top_win == kChwJoyWindow && *IO_settings().joyW_tab == kChwJoyCurveTab)
    for (int c = 0; c < kChwChannels; ++c)
      if (got[c]) {
        mnw.PFC_thro_min[c] = std::min(mnw.PFC_thro_min[c], g_chw.flt_dat[c]);
        mnw.PFC_thro_max[c] = std::max(mnw.PFC_thro_max[c], g_chw.flt_dat[c]);
      }
  for (int c = 0; c < 6; ++c)
    if (got[c]) g_chw.flt_dat[c] = chw_lever_value(c);
  const float* l = g_chw.flt_dat;
  switch (mnw.eq_pfc_throt) {
    case 1:
      if (got[0]) chw_throttle(0, l[0]);
      if (got[4]) chw_mixture(0, l[4]);
      break;
    case 2:
      if (got[0]) chw_throttle(0, l[0]);
      if (got[2]) chw_prop(0, l[2]);
      if (got[4]) chw_mixture(0, l[4]);
      break;
    case 3:
      if (got[0])
        if (flt_engn_struct* e0 = chw_engine(0)) e0->heat = 1.0f - l[0];
      if (got[2]) chw_throttle(0, l[2]);
      if (got[4]) chw_mixture(0, l[4]);
      break;
    case 4: case 5:
      if (got[0]) mnw.eq_pfc_throt == 4 ? chw_throttle(0, l[0]) : chw_single(0, l[0]);
      if (got[1]) mnw.eq_pfc_throt == 4 ? chw_throttle(1, l[1]) : chw_single(1, l[1]);
      if (got[2]) chw_prop(0, l[2]);
      if (got[3]) chw_prop(1, l[3]);
      if (got[4]) chw_mixture(0, l[4]);
      if (got[5]) chw_mixture(1, l[5]);
      break;
    case 6: case 7:
      if (got[2]) mnw.eq_pfc_throt == 6 ? chw_throttle(0, l[2]) : chw_single(0, l[2]);
      if (got[3]) mnw.eq_pfc_throt == 6 ? chw_throttle(1, l[3]) : chw_single(1, l[3]);
      if (got[0]) chw_prop(0, l[0]);
      if (got[1]) chw_prop(1, l[1]);
      if (got[4]) chw_mixture(0, l[4]);
      if (got[5]) chw_mixture(1, l[5]);
      break;
    case 11:
      chw_config_11(got, l);
      break;
    default:
      chw_common(got, l);
      // Configurations 8 to 10: two to four thrust levers from lever 2 or lever 1 on.
      if (mnw.eq_pfc_throt == 8) {
        if (got[2]) chw_throttle_by_mode(0, l[2]);
        if (got[3]) chw_throttle_by_mode(1, l[3]);
      } else if (mnw.eq_pfc_throt == 9 || mnw.eq_pfc_throt == 10) {
        const int last = mnw.eq_pfc_throt == 9 ? 3 : 4;
        for (int c = 1; c <= last; ++c)
          if (got[c]) chw_throttle_by_mode(c - 1, l[c]);
      }
      break;
  }
}

}  // namespace

void UTIL_cirrus_read(unsigned char lodat, unsigned char hidat) {
  bool got[kChwChannels] = {};
  const int c = chw_channel(lodat);
  const bool captured = c >= 0 && !(c == 4 && hidat == 0x7B) && !(c == 8 && !mnw.eq_ped_wibrk);
  if (captured) {
    g_chw.flt_dat[c] = static_cast<float>(hidat);
    got[c] = true;
  }
  if (mnw.eq_pfc_yoke) chw_yoke(lodat, hidat, got);
  if (mnw.eq_pfc_pedals && !net.getting_gearbrake) chw_brakes(lodat, hidat);
  if (mnw.eq_pfc_throt != 0) chw_throttle_quadrant(got);
  if (mnw.eq_pfc_switches) CHW_panel_read(lodat, hidat);
}

void CHW_decode_frame(const unsigned char* bytes, int n) {
  n = std::clamp(n, 0, CHW_FRAME_BYTES);
  unsigned char b[CHW_FRAME_BYTES + 1];
  int m = 0;
  if (g_chw.carry >= 0 && n > 0) b[m++] = static_cast<unsigned char>(g_chw.carry);
  if (n > 0) g_chw.carry = -1;
  std::copy(bytes, bytes + n, b + m);
  m += n;
  for (int i = 0; i + 1 < m; ++i) UTIL_cirrus_read(b[i], b[i + 1]);
  // A last byte below 0x80 is a value whose address came before; one above may be an address.
  if (m > 0 && b[m - 1] >= 0x80) g_chw.carry = b[m - 1];
}

void UTIL_cirrus_update() {
  CHW_output_step();
  if (!SER_slot_open(0)) return;  // the refresh's write failed and closed it
  unsigned char bytes[CHW_FRAME_BYTES];
  const long n = PLAT_serial_read(SER_slot_port(0), bytes, sizeof bytes);
  if (n < 0) {
    SER_slot_fail(0, "the line failed while reading");
    return;
  }
  if (n > 0) mnw.PFC_found = 1;
  CHW_decode_frame(bytes, static_cast<int>(n));
}

cockpit_in_struct& CHW_state() { return g_chw; }

void CHW_reset_for_tests() {
  g_chw = cockpit_in_struct{};
  CHW_display() = cockpit_out_struct{};
  CHW_panel() = cockpit_panel_struct{};
}
