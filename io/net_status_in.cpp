// The received status message "STAT": a peer's or a driving machine's pause state, aircraft
// count, weather, time and date, sea state, centre of gravity, failures and payload, decoded into
// the global records.
//
// A multiplayer peer (index byte 0..8) shares only weather and sea state, and not while the user
// has the weather window open; any other sender (an instructor station, a driving machine) also
// sets time and date, pause, aircraft count, visibility,
// centre of gravity, failures and payload. Peers are equals: were each to take the others' time,
// copies would pull each other back and forth by the byte's step and the day would stand still,
// so each copy's time of day runs on its own clock and only a driving machine sets it. Every byte and float is tested before
// anything is stored: a message that fails a test changes nothing.
#include <cmath>
#include <cstdint>

#include "atc/data_sets.h"
#include "core/acf_struct.h"
#include "core/atmosphere_struct.h"
#include "core/con_struct.h"
#include "core/flt_struct.h"
#include "core/mnw_struct.h"
#include "core/net_records.h"
#include "io/io_settings.h"
#include "io/net_local.h"
#include "render/clou.h"

namespace {

constexpr int kPeerLastSlot = 8;
constexpr int kWeatherWindow = 4;
constexpr float kEarthVisMax_m = 46300.0f;
constexpr float kMarsVisMax_m = 185200.0f;
constexpr float kSecondsPerDay = 24.0f * 3600.0f;
constexpr int kDaysPerYear = 365;
constexpr float kSeaLevelT_cel = 15.0f;
constexpr float kSeaLevelP_pas = 101325.0f;
// The cloud grid's origin stays near the loaded region: two degrees of latitude around it plus
// 100 km of slack. Anything beyond is no real sender's origin and would wreck the grid index.
constexpr float kCloudOriginMax_m = 2.0f * 111320.0f + 1.0e5f;
constexpr float kPayloadKeep = 0.0f;  // fuel values below this leave their tank alone

float ratio(unsigned char b) { return static_cast<float>(b) / 255.0f; }

// The byte a sender writes for a share of 0..1: rounded to the nearest 255th.
int stat_byte(float share) {
  const float x = share * 255.0f;
  if (!(x > 0.0f)) return 0;
  return x >= 255.0f ? 255 : static_cast<int>(x + 0.5f);
}

bool all_finite(const float* v, int n) {
  for (int i = 0; i < n; ++i)
    if (!std::isfinite(v[i])) return false;
  return true;
}

}  // namespace

void handle_STAT(const net_rcv_struct& r) {
  const stat_struct s = net_stat;
  const unsigned char* b = s.stat_byt_dat;

  // The byte ranges; a message from a sender that counts itself out is ignored whole, silently,
  // as a peer of another version would send it.
  if (b[0] > 1 || b[1] > 10 || b[2] > 127 || b[3] > 5 || b[4] > 5) return;

  float tops[2], base[2], wind[3], pay[5], org[2];
  for (int i = 0; i < 2; ++i) tops[i] = s.tops_h_MSL[i];
  for (int i = 0; i < 2; ++i) base[i] = s.base_h_MSL[i];
  for (int i = 0; i < 3; ++i) wind[i] = s.wind_h_MSL[i];
  for (int i = 0; i < 5; ++i) pay[i] = s.m_payloads[i];
  org[0] = s.cld_buc00_origin_x;
  org[1] = s.cld_buc00_origin_z;
  if (!all_finite(tops, 2) || !all_finite(base, 2) || !all_finite(wind, 3) ||
      !all_finite(pay, 5) || !all_finite(org, 2)) {
    NET_refuse(r, "a value is not a finite number");
    return;
  }
  if (std::fabs(org[0]) > kCloudOriginMax_m || std::fabs(org[1]) > kCloudOriginMax_m) {
    NET_refuse(r, "the cloud origin lies far outside the region");
    return;
  }
  // Layer heights and masses within what their fields can hold (the data rows' ranges); a fuel
  // value below zero only says "keep the tank".
  const data_range_struct& layer = data_range::LAYER_M;
  const data_range_struct& mass = data_range::KG;
  auto within = [](const float* v, int n, const data_range_struct& range) {
    for (int i = 0; i < n; ++i)
      if (v[i] < range.lo || v[i] > range.hi) return false;
    return true;
  };
  if (!within(tops, 2, layer) || !within(base, 2, layer) || !within(wind, 3, layer)) {
    NET_refuse(r, "a cloud or wind layer height is outside -1000..100000 m");
    return;
  }
  bool masses_ok = within(pay + 3, 2, mass);
  for (int i = 0; i < 3; ++i) masses_ok = masses_ok && pay[i] <= mass.hi;
  if (!masses_ok) {
    NET_refuse(r, "a payload or fuel mass is outside 0..5000000 kg");
    return;
  }

  const bool mp = r.index_byte >= 0 && r.index_byte <= kPeerLastSlot;
  const bool weather_hold = mp && mnw.top_win == kWeatherWindow;
  const bool time_hold = mp;

  // The payload must leave the aircraft a positive mass.
  float fuel[3];
  for (int i = 0; i < 3; ++i) fuel[i] = pay[i] >= kPayloadKeep ? pay[i] : flt[0].m_fuel[i];
  if (!mp) {
    const float total = veh[0].m_empty + pay[3] + pay[4] + fuel[0] + fuel[1] + fuel[2];
    if (!(total > 0.0f)) {
      NET_refuse(r, "the payload would leave the aircraft without mass");
      return;
    }
  }

  if (!mp) {
    mnw.paused = b[0];
    // No sender flies without its own aircraft: a count of 0 means the user's alone.
    *IO_settings().num_acf = b[1] == 0 ? 1 : b[1];
  }
  if (!weather_hold) {
    atm.weather_seed = static_cast<char>(b[2]);
    atm.cld_type[0] = b[3];
    atm.cld_type[1] = b[4];
    for (int i = 0; i < 3; ++i) {
      atm.set_wind_dir_mag[i] = ratio(b[5 + i]) * 360.0f;
      atm.set_wind_spd_kts[i] = ratio(b[8 + i]) * 200.0f;
      atm.set_shear_dir[i] = ratio(b[11 + i]) * 180.0f;
      atm.set_shear_spd_kts[i] = ratio(b[14 + i]) * 50.0f;
      atm.set_turb_inc[i] = ratio(b[17 + i]) * 9.0f;
    }
  }
  if (!time_hold) {
    // Time and date travel to 1/255 of their span (the time to about 5.6 minutes). A local value
    // the sender would have written as the same byte is alike already and runs on; taking the
    // byte's value instead would set the clocks of copies that hear each other back to the start
    // of the step at every message, and time would stand still.
    if (stat_byte(mnw.zulu_time / kSecondsPerDay) != b[20])
      mnw.zulu_time = ratio(b[20]) * kSecondsPerDay;
    if (stat_byte(static_cast<float>(mnw.locl_date_jan1) / kDaysPerYear) != b[21])
      mnw.locl_date_jan1 = static_cast<int>(ratio(b[21]) * kDaysPerYear);
  }
  if (!weather_hold) {
    if (!mp) atm.vis_rep = ratio(b[22]) * (env.planet == 1 ? kMarsVisMax_m : kEarthVisMax_m);
    atm.rain_set = ratio(b[23]);
    atm.tstm_set = ratio(b[24]);
    con.sl_T_cel = (ratio(b[25]) - 0.5f) * 2.0f * 50.0f + kSeaLevelT_cel;
    con.sl_P_pas = (ratio(b[26]) - 0.5f) * 2.0f * 3000.0f + kSeaLevelP_pas;
    atm.wave_height = ratio(b[27]) * 20.0f;
    atm.wave_dir = static_cast<int>(ratio(b[28]) * 360.0f);
  }
  if (!mp) {
    flt[0].cgz_ref_to_default = (ratio(b[29]) - 0.5f) * 2.0f * veh[0].average_MAC_acf;
    for (int i = 0; i < FLT_FAIL_ITEMS; ++i) {
      const uint32_t word = static_cast<uint32_t>(s.fail_int_dat[i / 32]);
      flt[0].fail_stat[i] = ((word >> (i % 32)) & 1u) ? FLT_FAILED : 0;
    }
  }
  if (!weather_hold) {
    for (int i = 0; i < 2; ++i) atm.tops_h_MSL[i] = tops[i];
    for (int i = 0; i < 2; ++i) atm.base_h_MSL[i] = base[i];
    for (int i = 0; i < 3; ++i) atm.set_wind_alt_mtrs[i] = wind[i];
  }
  if (!mp) {
    for (int i = 0; i < 3; ++i) flt[0].m_fuel[i] = fuel[i];
    flt[0].m_fixed = pay[3];
    flt[0].m_jettison = pay[4];
  }
  if (!weather_hold) {
    clou.cld_buc00_origin_x = org[0];
    clou.cld_buc00_origin_z = org[1];
  }
}
