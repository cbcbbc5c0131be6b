// The cockpit hardware's displays and lamps: the refresh frame, its encodings and the change-only
// send.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "core/acf_struct.h"
#include "core/alert.h"
#include "core/atmosphere_struct.h"
#include "core/mnw_struct.h"
#include "core/nav_struct.h"
#include "core/soun.h"
#include "flightmodel/state/fm_settings.h"
#include "io/cockpit_hw.h"
#include "io/serial_ports.h"
#include "shell/sound_entry.h"

namespace {

constexpr unsigned char kOff = 0xFF;  // a filler: not sent
constexpr int kChoBeepSlot = 68;      // the annunciator beep (the middle-marker tone's slot)
// Least totl_time between two toggles of the flasher, so a full on-off cycle takes a little over
// 0.8 s.
constexpr float kChoFlashSec = 0.4f;

cockpit_out_struct g_cho;

// The five decimal digits of a display value, most significant first.
void cho_digits(int v, int d[5]) {
  // The clamp holds each digit to 0..9, one nibble each; a negative value reads as 0 and one too
  // large as 99999.
  v = std::clamp(v, 0, 99999);
  d[0] = v / 10000 % 10, d[1] = v / 1000 % 10, d[2] = v / 100 % 10, d[3] = v / 10 % 10,
  d[4] = v % 10;
}

// Packs two digits to a byte, the earlier one in the high nibble, with f as the last low nibble:
// 11830 with f = 4 goes out as 0x11 0x83 0x04. No data byte may come out as 0xFF, since the send
// would drop it as a filler.
void cho_window(int* num, unsigned char addr, const int d[5], int f) {
  UTIL_cirrus_build4(num, addr, static_cast<unsigned char>(d[0] * 16 + d[1]),
                     static_cast<unsigned char>(d[2] * 16 + d[3]),
                     static_cast<unsigned char>(d[4] * 16 + f));
}

void cho_value(int* num, unsigned char addr, int v, int f = 4) {
  int d[5];
  cho_digits(v, d);
  cho_window(num, addr, d, f);
}

// The radial of NAV receiver k as the standby window shows it: brought into 0..360 as repeated
// turns would, so that exactly 360 stays 360.
int cho_radial(int k) {
  float r = nav.rel_crs[k] + 180.0f + env.mag_var;
  if (!std::isfinite(r)) return 0;
  if (r > 360.0f) {
    r = std::fmod(r, 360.0f);
    // fmod turns 720 into 0, where taking off turns only while above 360 would have stopped at
    // 360.
    if (r == 0.0f) r = 360.0f;
  }
  if (r < 0.0f) {
    r = std::fmod(r, 360.0f);
    // fmod keeps the sign of its argument: -400 becomes -40, then 320.
    if (r < 0.0f) r += 360.0f;
  }
  return static_cast<int>(r);
}

// Clamps while still a float, because converting a float outside the int range is undefined; NaN
// and both infinities give 0.
int cho_trunc_clamp(float x, int hi) {
  if (!std::isfinite(x)) return 0;
  return static_cast<int>(std::clamp(std::trunc(x), 0.0f, static_cast<float>(hi)));
}

void cho_autopilot(int* num) {
  const float t = mnw.totl_time;
  const bool testing = t < nav.auto_test_timeout;
  const bool test_visible = t < nav.auto_test_timeout + 8.0f;
  const bool test_audible = t < nav.auto_test_timeout + 4.0f;
  const bool disconnected = t < nav.auto_disc_timeout + 4.0f;
  // The flasher advances only while a test or disconnect warning runs, and the beep sounds on both
  // the on and the off toggle. After a test, the beeps end 4 s past the timeout and the flashing 8
  // s past it.
  if ((test_visible || disconnected) && t > g_cho.last_flash_time + kChoFlashSec) {
    g_cho.last_flash_time = t;
    g_cho.flash = !g_cho.flash;
    if (test_audible || disconnected) SOUND_set(kChoBeepSlot, 1.0f, 1.0f);
  }
  // g_cho.flash keeps its last value when a warning ends, so the warning conditions are tested
  // again here; otherwise the lamp could stay lit.
  const bool lamp = nav.mode_fdir > 1 || (g_cho.flash && (test_visible || disconnected));
  const veh_struct& v = veh[0];
  int code = 0;
  // A running test sets all seven bits, 0x7F. Bits may combine: mode_vnav 21 sets 0x04 and 0x01.
  // Bit 0x80 is unused, so the code can't equal the filler.
  if (testing || (nav.mode_fdir > 0 && (v.has_SC_fd || v.has_DC_fd))) code |= 0x40;
  if (testing || nav.mode_alt_ == 15) code |= 0x20;
  if (testing || nav.mode_hdng == 11) code |= 0x10;
  if (testing || (nav.mode_hnav == 18 && nav.loc_is_back)) code |= 0x08;
  if (testing || nav.mode_vnav == 21) code |= 0x04;
  if (testing || nav.mode_hnav == 18 || nav.mode_hnav == 19) code |= 0x02;
  if (testing || nav.mode_vnav == 20 || nav.mode_vnav == 21) code |= 0x01;
  // The lamp state travels in the address, 0xA8 lit and 0xAA unlit; only with no bit set and the
  // lamp off does the dark message 0xB6 go instead.
  if (code == 0 && !lamp) UTIL_cirrus_build4(num, 0xB6, kOff, kOff, kOff);
  else UTIL_cirrus_build4(num, lamp ? 0xA8 : 0xAA, static_cast<unsigned char>(code), kOff, kOff);
}

// One radio head: its active and standby windows, or its dark message when unpowered.
void cho_head(int* num, int head, bool powered, int active, int standby, int standby_f = 4) {
  if (!powered) {
    UTIL_cirrus_build4(num, static_cast<unsigned char>(0xB0 + head), kOff, kOff, kOff);
    return;
  }
  cho_value(num, static_cast<unsigned char>(0xC0 + head), active);
  cho_value(num, static_cast<unsigned char>(0xD0 + head), standby, standby_f);
}

void cho_adf(int* num) {
  if (!nav.nav_power[2]) {
    UTIL_cirrus_build4(num, 0xB5, kOff, kOff, kOff);
    return;
  }
  int d[5];
  // Times 100 leaves the last two digits free for the mode codes: 362 with only adf_ant set
  // becomes 0x36 0x2F 0x20.
  cho_digits(nav.Nfreq[2] * 100, d);
  d[3] = 0xF;
  int f = 0;
  if (g_cho.adf_ant && g_cho.adf_bfo) d[4] = 6;
  else if (g_cho.adf_ant) d[4] = 2;
  else if (g_cho.adf_bfo) d[4] = 4, f = 0xC;
  else d[4] = 0xF, f = 0xC;
  cho_window(num, 0xC5, d, f);
  if (g_cho.adf_timer_showing) {
    cho_value(num, 0xD5, static_cast<int>(g_cho.adf_timer_sec), 0);
  } else {
    cho_digits(nav.NfreqSTDBY[2] * 100, d);
    d[3] = d[4] = 0xF;
    cho_window(num, 0xD5, d, 0);
  }
}

void cho_dme(int* num) {
  if (!nav.nav_power[5]) {
    UTIL_cirrus_build4(num, 0xB4, kOff, kOff, kOff);
    return;
  }
  const int s = nav.DME_mode == 0 ? (nav.DME_01 == 1 ? 1 : 0) : 5;
  int d[5];
  // Distance in tenths fills the first three digits, stopping at 99.9: 12.5 gives 12500, and
  // outside mode 1 the bytes 0x12 0x50 0x42.
  cho_digits(cho_trunc_clamp(nav.dme_dist_nm[s] * 10.0f, 999) * 100, d);
  if (nav.DME_mode == 1) d[3] = 2, d[4] = 2;
  else d[3] = 0, d[4] = 4;
  cho_window(num, 0xC4, d, 2);
  // Outside mode 1 speed and time share the window: 145 and 12 give 14512. The limit of 99 keeps
  // the time out of the speed's digits.
  const int standby = nav.DME_mode == 1 ? nav.Nfreq[s]
                                        : cho_trunc_clamp(nav.dme_speed[s], 999) * 100 +
                                              cho_trunc_clamp(nav.dme_time[s], 99);
  cho_value(num, 0xD4, standby);
}

void cho_normal_frame(int* num) {
  // This extra leading group moves every later group four bytes along. As the send compares by
  // position, most of the frame goes out again, both on this refresh and on the next one without
  // it.
  if (mnw.puff1) UTIL_cirrus_build4(num, 0x78, 0xFA, kOff, kOff);
  const unsigned char marker = nav.OM_lit ? 0xA2 : nav.MM_lit ? 0xA1 : nav.IM_lit ? 0xA4 : 0xA0;
  UTIL_cirrus_build4(num, marker, kOff, kOff, kOff);
  cho_autopilot(num);
  // With the radial showing, the last nibble is 0 instead of 4: radial 45 goes out as 0x00 0x04
  // 0x50.
  cho_head(num, 1, nav.nav_power[0], nav.Nfreq[0], g_cho.show_rad1 ? cho_radial(0) : nav.NfreqSTDBY[0],
           g_cho.show_rad1 ? 0 : 4);
  cho_head(num, 3, nav.nav_power[1], nav.Nfreq[1], g_cho.show_rad2 ? cho_radial(1) : nav.NfreqSTDBY[1],
           g_cho.show_rad2 ? 0 : 4);
  cho_head(num, 0, nav.com_power[0], nav.Cfreq[0], nav.CfreqSTDBY[0]);
  cho_head(num, 2, nav.com_power[1], nav.Cfreq[1], nav.CfreqSTDBY[1]);
  cho_adf(num);
  cho_dme(num);
  const int code = std::clamp(nav.transponder, 0, 9999);
  UTIL_cirrus_build4(num, 0xC7, static_cast<unsigned char>(code / 1000 % 10 * 16 + code / 100 % 10),
                     static_cast<unsigned char>(code / 10 % 10 * 16 + code % 10),
                     *FM_settings().tran_alpha > 0.5f ? 0xE0 : 0x00);
  // Two bits per leg for the first three legs: 1 above 0.99, 2 in between, 0 below 0.01. Leg 0
  // down, leg 1 moving and leg 2 up give 0x09.
  int gear = 0;
  for (int g = 0; g < 3 && static_cast<size_t>(g) < veh[0].gear.size(); ++g) {
    const float dep = veh[0].gear[static_cast<size_t>(g)].dep_rat;
    if (dep > 0.99f) gear |= 1 << (2 * g);
    else if (dep >= 0.01f) gear |= 2 << (2 * g);
  }
  UTIL_cirrus_build4(num, 0xA9, static_cast<unsigned char>(gear), kOff, kOff);
}

}  // namespace

cockpit_out_struct& CHW_display() { return g_cho; }

void UTIL_cirrus_build4(int* num, unsigned char d1, unsigned char d2, unsigned char d3,
                        unsigned char d4) {
  // *num grows in fours, so the last group accepted starts at 144 and ends within the 150 bytes.
  // The fullest frame built here has 17 groups, 68 bytes.
  if (*num >= 146) {
    __MACIBM_alert(0, "UTIL_cirrus_build4 overflow!", "", "", "", ALERT_FATAL, __FILE__, __LINE__);
    return;
  }
  unsigned char* at = g_cho.ser_new + *num;
  at[0] = d1, at[1] = d2, at[2] = d3, at[3] = d4;
  *num += 4;
}

void UTIL_cirrus_send(int num) {
  num = std::clamp(num, 0, CHW_OUT_BYTES);
  unsigned char res[CHW_OUT_BYTES];
  int count = 0;
  for (int p = 0; p + 4 <= num; p += 4) {
    if (std::memcmp(g_cho.ser_new + p, g_cho.ser_old + p, 4) == 0) continue;
    // Fillers are left out, so a group takes one to four bytes on the line; a dark message is its
    // address alone.
    for (int k = 0; k < 4; ++k)
      if (g_cho.ser_new[p + k] != kOff) res[count++] = g_cho.ser_new[p + k];
  }
  std::memcpy(g_cho.ser_old, g_cho.ser_new, static_cast<size_t>(num));
  if (count > 0) SER_slot_write(0, res, static_cast<size_t>(count));
}

void CHW_output_step() {
  // The clock runs on every call, before the return below, so it keeps time between refreshes and
  // with no display fitted.
  if (g_cho.adf_timer_running) {
    g_cho.adf_timer_sec = std::fmod(g_cho.adf_timer_sec + mnw.prd_FM, 99999.0f);
    // The negated test catches NaN as well as negatives: -2 wraps to 99997, NaN restarts at 0.
    if (!(g_cho.adf_timer_sec >= 0.0f)) g_cho.adf_timer_sec = std::isfinite(g_cho.adf_timer_sec) ? g_cho.adf_timer_sec + 99999.0f : 0.0f;
  }
  if (!(mnw.eq_pfc_centercon || mnw.eq_pfc_switches) || !mnw.puff20) return;
  int num = 0;
  if (g_cho.panel_needs_reset) {
    g_cho.panel_needs_reset = 0;
    // With the old frame zeroed, each group differs from it by its nonzero address, so the whole
    // reset frame is sent.
    std::memset(g_cho.ser_new, 0, sizeof g_cho.ser_new);
    std::memset(g_cho.ser_old, 0, sizeof g_cho.ser_old);
    UTIL_cirrus_build4(&num, 0x78, 0xFA, kOff, kOff);
    for (unsigned char a = 0xB0; a <= 0xB7; ++a) UTIL_cirrus_build4(&num, a, kOff, kOff, kOff);
  } else {
    cho_normal_frame(&num);
  }
  UTIL_cirrus_send(num);
}
