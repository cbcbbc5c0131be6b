// The network status broadcast: phases, destinations, the probe and the two payload fillers.
#include "sim/net_status.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "core/acf_struct.h"
#include "core/atmosphere_struct.h"
#include "core/con_struct.h"
#include "core/flt_struct.h"
#include "core/hl_consts.h"
#include "core/hl_types.h"
#include "core/inet_struct.h"
#include "core/mnw_struct.h"
#include "core/net_records.h"
#include "core/scan.h"
#include "core/util.h"
#include "io/network.h"
#include "plugins/plugin_host.h"
#include "render/clou.h"
#include "sim/stg_struct.h"

namespace {

constexpr int NS_PHASES = 11;        // frame_TYPE runs 0..10
constexpr int NS_TEST_DESTS = 19;    // "TEST" visits destinations 0..18
constexpr int NS_CYCLE_DESTS = 15;   // "STAT" and "VEHN" visit 0..13 and 17
constexpr int NS_LAST_PLAIN = 13;
constexpr int NS_SLOT0_ONLY_LAST = 8;  // destinations 0..8 hear "VEHN" of slot 0 only
constexpr int NS_PROBE_SLOT = 21;
constexpr int NS_WEIGHT_WINDOW = 6;
constexpr float NS_FUEL_UNCHANGED = -999.9f;

struct ns_state_struct {
  net_status_state_struct c;
  // The path each slot's "VEHN" was last refused for, so the error log names it once.
  std::string refused[ACF_SLOTS];
};
ns_state_struct ns;

bool ns_cycle_wanted() {
  for (int i = 0; i <= NS_LAST_PLAIN; ++i)
    if (net.use_ip[i]) return true;
  return net.use_ip[NET_MAP_DEST] != 0;
}

// The next destination of the cycle that is on; at most one full turn, so a cycle with every
// destination off ends where it began.
int ns_next_used(int from) {
  int to = from;
  for (int n = 0; n < NS_CYCLE_DESTS; ++n) {
    to = ret_next_SATE(to);
    if (net.use_ip[to]) return to;
  }
  return to;
}

// A destination that is ready to send needs the socket: one switched on after start-up (a
// window, a received setting) before anything opened it would otherwise end the program.
void ns_send(const char* label, const void* data, int len, int slot) {
  if (!NET_is_open() && net.use_ip[slot] && net.got_ip[slot]) NET_re_init();
  NET_send(label, data, len, slot);
}

void ns_test() {
  ns.c.p_index_for_tst = (ns.c.p_index_for_tst + 1) % NS_TEST_DESTS;
  ns_send("TEST", nullptr, 0, ns.c.p_index_for_tst);
}

void ns_stat() {
  NETSTAT_fill_stat(net_stat, NETSTAT_sources());
  ns.c.ip_index_for_stat = ns_next_used(ns.c.ip_index_for_stat);
  ns_send("STAT", &net_stat, static_cast<int>(sizeof(net_stat)), ns.c.ip_index_for_stat);
}

void ns_vehn() {
  // A plug-in manager may answer anything: the slots are 1..10.
  const int n = std::clamp(AVPGetNumberPlanesToHandle(stg.num_acf, 0), 1, ACF_SLOTS);
  ++ns.c.p_index_for_vehn;
  if (ns.c.p_index_for_vehn >= n) {
    ns.c.p_index_for_vehn = 0;
    ns.c.ip_index_for_vehn = ns_next_used(ns.c.ip_index_for_vehn);
  }
  const int p = ns.c.p_index_for_vehn;
  if (ns.c.ip_index_for_vehn <= NS_SLOT0_ONLY_LAST && p != 0) return;
  const char* path = veh[p].path;
  if (!NETSTAT_fill_vehN(net_vehN, p, path, app_path)) {
    // A peer would load the wrong aircraft from a cut or foreign path: the slot is skipped, as if
    // sent, and the log says why once per path (an empty path, no aircraft yet, says nothing).
    if (ns.refused[p] != path) {
      ns.refused[p] = path;
      xer << "VEHN: the aircraft of slot " << p << " is not sent: its path \"" << path
          << "\" does not lie under the installation folder, or is too long for the message."
          << std::endl;
    }
    return;
  }
  ns.refused[p].clear();
  ns_send("VEHN", &net_vehN, static_cast<int>(sizeof(net_vehN)), ns.c.ip_index_for_vehn);
}

// The address of four octets, network byte order, as it lies in memory.
int ns_address(const int (&dig)[4]) {
  const unsigned char b[4] = {static_cast<unsigned char>(dig[0]), static_cast<unsigned char>(dig[1]),
                              static_cast<unsigned char>(dig[2]), static_cast<unsigned char>(dig[3])};
  int a = 0;
  std::memcpy(&a, b, sizeof a);
  return a;
}

}  // namespace

int ret_next_SATE(int n) {
  if (n >= 0 && n < NS_LAST_PLAIN) return n + 1;
  if (n == NS_LAST_PLAIN) return NET_MAP_DEST;
  return 0;
}

const net_status_state_struct& NETSTAT_state() { return ns.c; }

void NETSTAT_reset() { ns = ns_state_struct(); }

void NETSTAT_step() {
  const bool cycle_wanted = ns_cycle_wanted();
  const bool ping_wanted = net.auto_set_mp != 0;
  if (!mnw.puff20) return;
  ns.c.frame_TYPE = (ns.c.frame_TYPE + 1) % NS_PHASES;
  switch (ns.c.frame_TYPE) {
    case 0:
    case 5:
      if (cycle_wanted) ns_stat();
      break;
    case 1: ns_test(); break;
    case 3:
    case 7:
    case 9:
      if (ping_wanted) NETSTAT_probe();
      break;
    default:
      if (cycle_wanted) ns_vehn();
      break;
  }
}

void NETSTAT_probe() {
  if (!NET_is_open()) NET_re_init();
  // The octets come from the preferences file as well as from the data window.
  for (int& d : net.mp_dig) d = std::clamp(d, 0, 255);
  net.mp_dig[3] = net.mp_dig[3] == 255 ? 0 : net.mp_dig[3] + 1;
  // Built from the numbers, never parsed from zero-padded text: the classic dotted parser reads
  // a part with a leading 0 as octal.
  const int address = ns_address(net.mp_dig);
  ip_int_to_str(address, net.their_ip_str[NS_PROBE_SLOT]);
  update_ip_with_str(NS_PROBE_SLOT);
  uint32_t address_net = 0;
  std::memcpy(&address_net, &address, sizeof address_net);
  // Never this machine, by any of its addresses, loopback included.
  if (address == net.our_ip_int || NET_is_our_address(address_net)) return;
  net.use_ip[NS_PROBE_SLOT] = 1;
  NET_send("PING", nullptr, 0, NS_PROBE_SLOT);
}

unsigned char NETSTAT_scale(float v) {
  const float x = v * 255.0f;
  if (!(x == x)) return 0;
  return static_cast<unsigned char>(intround(std::clamp(x, 0.0f, 255.0f)));
}

stat_sources_struct NETSTAT_sources() {
  stat_sources_struct s;
  s.mnw = &mnw;
  s.atm = &atm;
  s.con = &con;
  s.flt0 = &flt[0];
  s.veh0 = &veh[0];
  s.num_acf = stg.num_acf;
  s.planet = env.planet;
  s.cloud_origin_x = clou.cld_buc00_origin_x;
  s.cloud_origin_z = clou.cld_buc00_origin_z;
  return s;
}

//  offset  bytes  field
//   0      1      paused                       20     1     q(zulu_time / 86400)
//   1      1      aircraft slots               21     1     q(locl_date_jan1 / 365)
//   2      1      weather seed                 22     1     q(visibility / planet's maximum)
//   3      2      cloud types of both layers   23, 24       q(rain), q(thunderstorms)
//   5      3      q(wind direction / 360)      25     1     q(((sl_T_cel - 15) / 50 + 1) / 2)
//   8      3      q(wind speed / 200)          26     1     q(((sl_P_pas - 101325) / 3000 + 1) / 2)
//  11      3      q(shear direction / 180)     27, 28       q(wave height / 20), q(wave dir / 360)
//  14      3      q(shear speed / 50)          29     1     q((cg offset / chord + 1) / 2)
//  17      3      q(turbulence / 9)            30     2     zero
//  32     76      failure bits: bit i mod 32 of word i / 32 for failed item i
// 108      8      cloud tops   116  8  cloud bases   124  12  wind layer heights (m MSL)
// 136     20      fuel 0..2 (or -999.9), fixed payload, jettison mass (kg)
// 156      8      cloud grid origin x, z
void NETSTAT_fill_stat(stat_struct& out, const stat_sources_struct& in) {
  std::memset(&out, 0, sizeof out);
  const mnw_struct& w = *in.mnw;
  const atm_struct& a = *in.atm;
  const con_struct& c = *in.con;
  const flt_struct& f = *in.flt0;
  unsigned char* b = out.stat_byt_dat;
  b[0] = static_cast<unsigned char>(w.paused & 0xff);
  b[1] = static_cast<unsigned char>(in.num_acf & 0xff);
  b[2] = static_cast<unsigned char>(a.weather_seed);
  b[3] = static_cast<unsigned char>(a.cld_type[0] & 0xff);
  b[4] = static_cast<unsigned char>(a.cld_type[1] & 0xff);
  for (int k = 0; k < 3; ++k) {
    b[5 + k] = NETSTAT_scale(a.set_wind_dir_mag[k] / 360.0f);
    b[8 + k] = NETSTAT_scale(a.set_wind_spd_kts[k] / 200.0f);
    b[11 + k] = NETSTAT_scale(a.set_shear_dir[k] / 180.0f);
    b[14 + k] = NETSTAT_scale(a.set_shear_spd_kts[k] / 50.0f);
    b[17 + k] = NETSTAT_scale(a.set_turb_inc[k] / 9.0f);
  }
  b[20] = NETSTAT_scale(w.zulu_time / 86400.0f);
  b[21] = NETSTAT_scale(static_cast<float>(w.locl_date_jan1) / 365.0f);
  b[22] = NETSTAT_scale(a.vis_rep / max_vis_ter_mtrs[in.planet == 1 ? 1 : 0]);
  b[23] = NETSTAT_scale(a.rain_set);
  b[24] = NETSTAT_scale(a.tstm_set);
  b[25] = NETSTAT_scale(((c.sl_T_cel - 15.0f) / 50.0f + 1.0f) * 0.5f);
  b[26] = NETSTAT_scale(((c.sl_P_pas - 101325.0f) / 3000.0f + 1.0f) * 0.5f);
  b[27] = NETSTAT_scale(a.wave_height / 20.0f);
  b[28] = NETSTAT_scale(static_cast<float>(a.wave_dir) / 360.0f);
  const float chord = in.veh0->average_MAC_acf;
  const float cg_frac = chord != 0.0f ? f.cgz_ref_to_default / chord : 0.0f;
  b[29] = NETSTAT_scale((cg_frac + 1.0f) * 0.5f);

  // Built unsigned: item 31 is the top bit of its word.
  uint32_t words[NET_FAIL_WORDS] = {};
  for (int i = 0; i < FLT_FAIL_ITEMS; ++i)
    if (f.fail_stat[i] == FLT_FAILED) words[i / 32] |= uint32_t{1} << (i % 32);
  for (int k = 0; k < NET_FAIL_WORDS; ++k) out.fail_int_dat[k] = static_cast<int32_t>(words[k]);

  for (int k = 0; k < 2; ++k) {
    out.tops_h_MSL[k] = a.tops_h_MSL[k];
    out.base_h_MSL[k] = a.base_h_MSL[k];
  }
  for (int k = 0; k < 3; ++k) out.wind_h_MSL[k] = a.set_wind_alt_mtrs[k];
  for (int k = 0; k < 3; ++k) out.m_payloads[k] = f.m_fuel[k];
  out.m_payloads[3] = f.m_fixed;
  out.m_payloads[4] = f.m_jettison;
  out.cld_buc00_origin_x = in.cloud_origin_x;
  out.cld_buc00_origin_z = in.cloud_origin_z;
  if (w.top_win != NS_WEIGHT_WINDOW)
    for (int k = 0; k < 3; ++k) out.m_payloads[k] = NS_FUEL_UNCHANGED;
}

bool NETSTAT_fill_vehN(vehN_struct& out, int p, const char* path, const std::string& app_path) {
  if (!path) return false;
  const size_t len = std::strlen(path);
  if (len < app_path.size() || app_path.compare(0, app_path.size(), path, app_path.size()) != 0)
    return false;
  const char* rel = path + app_path.size();
  if (std::strlen(rel) >= sizeof out.path) return false;
  out.p = p;
  std::memset(out.path, 0, sizeof out.path);
  C_to_C(rel, out.path, NET_VEHN_PATH_CHARS);
  return true;
}
