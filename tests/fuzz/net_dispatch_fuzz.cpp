// Fuzz target of the datagram dispatcher: a list of datagrams put into the receive ring as the
// link's poll would and dispatched through NET_listen, with every call up into the simulator bound
// to a recording hook, a single-engine aircraft with three gear legs made in code as the default
// trainer is built, and one airport (KSBD, one runway, two start locations).
//
// Input: a list of datagrams, each a 2-byte little-endian count and that many bytes (cut at the
// input's end), then a sender byte (the last octet of a loopback address 127.0.0.N). When the
// ring is full it is dispatched and the store is tried again; the rest is dispatched at the end.
//
// The aircraft and object messages run their real handlers; only the aircraft loader, the object
// loader and drawer (which need files and GL) are recording fakes, and the handlers' traffic,
// snapshot and flight-start calls are the recording hooks.
//
// Aborts when an alert was raised (network input never raises one), when a failure item holds
// anything but working or failed, when the aircraft count leaves 1..10, when a destination text is
// not terminated or a switch is not 0 or 1, or when a value the messages store (weather, sea
// level, clouds, view, the custom start, the mouse position, fuel and masses, any aircraft's
// position, velocity, rates or attitude, any object's state) is not finite.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "core/acf_struct.h"
#include "core/atmosphere_struct.h"
#include "core/con_struct.h"
#include "core/con_units.h"
#include "core/flt_struct.h"
#include "core/hl_types.h"
#include "core/inet_struct.h"
#include "core/mnw_struct.h"
#include "core/nav_data_struct.h"
#include "core/program.h"
#include "core/records_reset.h"
#include "core/ren_struct.h"
#include "io/io_hooks.h"
#include "io/io_settings.h"
#include "io/net_aircraft.h"
#include "io/net_listen.h"
#include "io/net_objects.h"
#include "io/network.h"
#include "io/sound_paths.h"
#include "io/udp_link.h"
#include "io/udp_wire.h"
#include "platform/udp_socket.h"
#include "render/clou.h"
#include "tests/fuzz/fuzz_support.h"
#include "tests/support/call_record.h"

int app_program = PROG_AVIORNA;

namespace {

int g_hook_calls = 0;

void net_dispatch_check(bool ok) {
  if (!ok) std::abort();
}

void net_dispatch_aircraft() {
  clear_acf(0);
  clear_flt(0);
  veh[0].num_engines = 1;
  veh[0].num_thrustpoints = 1;
  veh[0].engn[0].engn_type = 0;
  for (int g = 0; g < 3; ++g) veh[0].gear[static_cast<size_t>(g)].gear_type = 1;
  veh[0].m_empty = 600.0f;
  veh[0].average_MAC_acf = 1.5f;
  flt[0].dob_lat = 34.1;
  flt[0].dob_lon = -117.2;
}

io_hooks_struct net_dispatch_hooks() {
  io_hooks_struct h;
  h.key_command = [](int, int) { ++g_hook_calls; };
  h.menu_command = [](int) { ++g_hook_calls; };
  h.menu_command_net = [](int) { ++g_hook_calls; };
  h.load_situation = [](const char*) { ++g_hook_calls; };
  h.flight_start = [](int, int) { ++g_hook_calls; };
  h.place_aircraft = [](int, float, float, float, float, float, float, float, int) {
    ++g_hook_calls;
  };
  h.load_situation_net = [](const char*) {
    ++g_hook_calls;
    return 1;
  };
  h.get_random_plane = [](int) { ++g_hook_calls; };
  h.init_flt_p_other_ai = [](int p) {
    ++g_hook_calls;
    flt[p].ip_from_int = 0;
    flt[p].last_time_rcvd = -9999.0f;
    flt[p].update_type = 1;
  };
  h.snap_recall = [](snap_struct, snap_struct, float) { ++g_hook_calls; };
  return h;
}

bool finite_all(const float* v, int n) {
  for (int i = 0; i < n; ++i)
    if (!std::isfinite(v[i])) return false;
  return true;
}

void net_dispatch_checks() {
  for (int i = 0; i < FLT_FAIL_ITEMS; ++i)
    net_dispatch_check(flt[0].fail_stat[i] == 0 || flt[0].fail_stat[i] == FLT_FAILED);
  const io_settings_struct& s = IO_settings();
  net_dispatch_check(*s.num_acf >= 1 && *s.num_acf <= 10);
  for (int d = 0; d < NET_DEST_MAX; ++d) {
    net_dispatch_check(std::memchr(net.their_ip_str[d], 0, NET_IP_CHARS) != nullptr);
    net_dispatch_check(std::memchr(net.their_port_str[d], 0, NET_PORT_CHARS) != nullptr);
    net_dispatch_check(net.use_ip[d] == 0 || net.use_ip[d] == 1);
  }
  const float custom[] = {*s.cus_lat, *s.cus_lon, *s.cus_alt, *s.cus_psi, *s.cus_v, *s.cus_pwr};
  net_dispatch_check(finite_all(custom, 6));
  net_dispatch_check(std::fabs(*s.cus_lat) <= 90.0f && std::fabs(*s.cus_lon) <= 180.0f);
  net_dispatch_check(finite_all(atm.tops_h_MSL, 2) && finite_all(atm.base_h_MSL, 2) &&
                     finite_all(atm.set_wind_alt_mtrs, 3));
  net_dispatch_check(std::isfinite(con.sl_T_cel) && std::isfinite(con.sl_P_pas));
  net_dispatch_check(std::isfinite(clou.cld_buc00_origin_x) &&
                     std::isfinite(clou.cld_buc00_origin_z));
  const float view[] = {ren.FOV, ren.off_lat_deg, ren.off_lat_rat, ren.off_vrt_deg,
                        ren.off_vrt_rat};
  net_dispatch_check(finite_all(view, 5));
  net_dispatch_check(std::isfinite(mnw.mx) && std::isfinite(mnw.my));
  net_dispatch_check(finite_all(flt[0].m_fuel, 3) && std::isfinite(flt[0].m_fixed) &&
                     std::isfinite(flt[0].m_jettison));
  net_dispatch_check(std::isfinite(flt[0].cgz_ref_to_default));
  for (int p = 0; p < ACF_SLOTS; ++p) {
    const flt_struct& f = flt[p];
    const float moved[] = {float(f.dob_x), float(f.dob_y), float(f.dob_z), f.vx, f.vy, f.vz,
                           f.P, f.Q, f.R, f.Prad, f.Qrad, f.Rrad, f.psi, f.the, f.phi,
                           f.q[0], f.q[1], f.q[2], f.q[3], f.fla1_rat, f.vect_rat};
    net_dispatch_check(finite_all(moved, 21));
  }
  net_dispatch_check(finite_all(ren.view_xyz, 3));
  for (const obj7_struct& o : arr_obj7) {
    const float v[] = {o.vx, o.vy, o.vz, o.x, o.y, o.z, o.P, o.Q, o.R,
                       o.psi, o.the, o.phi, o.q[0], o.q[1], o.q[2], o.q[3], o.smoke_size};
    net_dispatch_check(finite_all(v, 17));
  }
}

int net_dispatch_load(int p, int) {
  ++g_hook_calls;
  return p >= 0 && p < ACF_SLOTS;
}
int net_dispatch_build_obs(const std::string& path, int, int) {
  return path.size() % 3 == 0 ? -1 : int(path.size() % 7);
}
void net_dispatch_plot_obj(int M, int, float x, float y, float z, float psi, float the, float phi,
                           int, int) {
  const float v[] = {x, y, z, psi, the, phi};
  net_dispatch_check(M >= 0 && finite_all(v, 6));
}
float net_dispatch_ground(float, float, int) { return 0.0f; }
void net_dispatch_puff(float, float, float, float, float, float, float, int, float) {}
int net_dispatch_lites() { return 0; }

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  CON_set_units(con);
  IO_set_hooks(net_dispatch_hooks());
  NET_set_aircraft_loader(net_dispatch_load);
  net_objects_calls_struct oc;
  oc.build_obs = net_dispatch_build_obs;
  oc.plot_obj = net_dispatch_plot_obj;
  oc.terrain_y = net_dispatch_ground;
  oc.spawn_puff = net_dispatch_puff;
  oc.lites_on = net_dispatch_lites;
  NET_set_objects_calls(oc);
  env.lat_sou = 34.0f;
  env.lon_wes = -118.0f;
  con.planet_rad = 6378145.0f;
  vec_apt.clear();
  vec_apt_struct a;
  std::memcpy(a.apt_id, "KSBD", 4);  // the rest stays NUL
  vec_rwy_struct r{};
  r.lat = 34.095f;
  r.lon = -117.235f;
  a.rwy.push_back(r);
  vec_sta_struct st;
  st.lat = 34.09f;
  st.lon = -117.24f;
  a.sta.push_back(st);
  a.sta.push_back(st);
  vec_apt.push_back(a);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The seed replay has no initialisation call of its own.
  static const bool initialised = LLVMFuzzerInitialize(nullptr, nullptr) == 0;
  (void)initialised;
  fuzz_alerts_class alerts(false);
  // Replies go through an open link on 127.0.0.1, and the platform fails every one of them before
  // it leaves: nothing leaves the process, whatever destinations the input sets.
  STANDIN_reset();
  STANDIN_record(true);
  if (my_socket < 0) {
    NET_reset_link();
    NET_set_bind_address(PLAT_udp_inet_addr("127.0.0.1"), 0);
    NET_re_init();
  }
  PLAT_udp_fail_next_sends(std::numeric_limits<int>::max());
  net_dispatch_aircraft();
  for (int p = 1; p < ACF_SLOTS; ++p) {
    flt[p] = flt_struct{};
    flt[p].last_time_rcvd = -9999.0f;
  }
  std::memset(&ren.view_xyz, 0, sizeof(ren.view_xyz));
  NET_aircraft_reset();
  NET_objects_clear();
  mnw.totl_time = 0.0f;
  mnw.prd_FM = 0.05f;
  IO_reset_settings();
  *IO_settings().num_acf = 1;
  std::memset(&net, 0, sizeof(net));
  std::memset(&atm, 0, sizeof(atm));
  ren.FOV = 45.0f;
  mnw.top_win = 0;
  mnw.real_time = 0.0f;
  mnw.puff1 = 1;
  mnw.mx = mnw.my = 0.0f;
  clou.cld_buc00_origin_x = clou.cld_buc00_origin_z = 0.0f;
  NET_listen_reset();
  SOUND_path_reset();
  UDP_ring_clear(udp_ring);

  size_t at = 0;
  while (at + 2 <= size) {
    size_t n = size_t(data[at]) | (size_t(data[at + 1]) << 8);
    at += 2;
    if (n > size - at) n = size - at;
    const uint8_t* bytes = data + at;
    at += n;
    const uint8_t sender = at < size ? data[at++] : 9;
    const uint32_t from = 127u | (uint32_t(sender) << 24);  // 127.0.0.N, network byte order
    if (!UDP_ring_store(udp_ring, bytes, long(n), from)) {
      NET_listen();
      UDP_ring_store(udp_ring, bytes, long(n), from);
    }
    mnw.real_time += 0.25f;
    mnw.totl_time += 0.25f;
  }
  NET_listen();
  // The objects' frame: advanced and drawn once, then drawn in a second pass.
  NET_plot_objects(true);
  NET_plot_objects(false);
  net_dispatch_check(UDP_ring_full_slots(udp_ring) == 0);
  net_dispatch_check(alerts.count() == 0);
  net_dispatch_checks();
  PLAT_udp_fail_next_sends(0);
  STANDIN_record(false);
  STANDIN_reset();
  return 0;
}
