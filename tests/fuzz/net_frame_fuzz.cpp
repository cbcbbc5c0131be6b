// Fuzz target of whole datagrams into a running flight: the generated trainer loaded through the
// headless flight harness and parked on the ground, the input's datagrams put into the receive
// ring as the link's poll would and dispatched through NET_listen, then two frames of the flight
// model at 50 Hz. Whatever a datagram sets (a data row's value, a status message, a position) is
// flown with, as the running simulator would.
//
// Input: the dispatcher target's form (tests/fuzz/net_dispatch_fuzz.cpp): a list of datagrams,
// each a 2-byte little-endian count and that many bytes (cut at the input's end), then a sender
// byte (the last octet of a loopback address 127.0.0.N).
//
// Aborts on a crash (by the sanitizers), when an alert was raised (network input never raises
// one), when the ring was left full, when the user's aircraft lies outside the region loaded
// around it or below -500 m or above 100,000 m, or when any value of the flight record of any
// aircraft that the flight model integrates or reports (forces, moments, rates, attitude, velocity, position,
// indications, masses), or any float a data set reads, is not finite after the frames.
//
// Everything a datagram may change is put back before each input: the parked flight is placed
// anew and the records the messages write are restored from their state after the first placing,
// so an input's result depends on that input alone. Reads the generated tree (CORVESSA_TREE).
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "aircraft/files/acf_defaults.h"
#include "atc/data_router.h"
#include "atc/data_sets.h"
#include "core/acf_struct.h"
#include "core/atmosphere_struct.h"
#include "core/con_struct.h"
#include "core/flt_struct.h"
#include "core/hl_types.h"
#include "core/inet_struct.h"
#include "core/mnw_struct.h"
#include "core/nav_struct.h"
#include "core/net_records.h"
#include "core/program.h"
#include "core/ren_struct.h"
#include "io/io_hooks.h"
#include "io/io_settings.h"
#include "io/net_aircraft.h"
#include "io/net_listen.h"
#include "io/net_objects.h"
#include "io/sound_paths.h"
#include "io/udp_wire.h"
#include "render/clou.h"
#include "tests/fuzz/fuzz_support.h"
#include "tests/support/call_record.h"
#include "tests/support/flight/flight_harness.h"

int app_program = PROG_AVIORNA;

namespace {

constexpr float kFramePeriod = 0.02f;
constexpr int kFramesAfter = 2;

// Names the failed check's line, so a finding says at once which condition it broke.
void net_frame_check_at(bool ok, int line) {
  if (ok) return;
  std::fprintf(stderr, "net_frame: the check at line %d failed\n", line);
  std::abort();
}
#define net_frame_check(ok) net_frame_check_at((ok), __LINE__)

// The records the messages write, as they were after the first placing.
struct net_frame_saved_struct {
  veh_struct veh0;
  atm_struct atm;
  con_struct con;
  env_struct env;
  nav_struct nav;
  ren_struct ren;
  mnw_struct mnw;
  float cloud_x = 0.0f, cloud_z = 0.0f;
};

// Held for the life of the process and never destroyed: the harness hands the standard streams
// back when it ends, and at exit those streams may already be gone.
flight_harness_class* g_harness = nullptr;
std::unique_ptr<net_frame_saved_struct> g_saved;

io_hooks_struct net_frame_hooks() {
  io_hooks_struct h;
  h.key_command = [](int, int) {};
  h.menu_command = [](int) {};
  h.menu_command_net = [](int) {};
  h.load_situation = [](const char*) {};
  h.flight_start = [](int, int) {};
  h.place_aircraft = [](int, float, float, float, float, float, float, float, int) {};
  h.load_situation_net = [](const char*) { return 1; };
  h.get_random_plane = [](int) {};
  h.init_flt_p_other_ai = [](int p) {
    flt[p].ip_from_int = 0;
    flt[p].last_time_rcvd = -9999.0f;
    flt[p].update_type = 1;
  };
  h.snap_recall = [](snap_struct, snap_struct, float) {};
  return h;
}

// Aircraft files are not read from the network here: a slot "loads" when it exists.
int net_frame_load(int p, int) { return p >= 0 && p < ACF_SLOTS; }
int net_frame_build_obs(const std::string&, int, int) { return -1; }
void net_frame_plot_obj(int, int, float, float, float, float, float, float, int, int) {}
float net_frame_ground(float, float, int) { return 0.0f; }
void net_frame_puff(float, float, float, float, float, float, float, int, float) {}
int net_frame_lites() { return 0; }

bool finite_run(const float* first, const float* last) {
  for (const float* v = first; v <= last; ++v)
    if (!std::isfinite(*v)) return false;
  return true;
}

// The flight record's state and forces: every float from the airflow at the reference point to
// the indications and masses, and the geographic position.
void net_frame_flight_finite(const flt_struct& f) {
  net_frame_check(finite_run(&f.vx_air_on_acf, &f.sin_beta));
  const double where[] = {f.dob_x, f.dob_y, f.dob_z, f.dob_lat, f.dob_lon, f.dob_ele};
  for (double d : where) net_frame_check(std::isfinite(d));
  net_frame_check(finite_run(&f.dat_x, &f.m_total));
}

bool net_frame_start() {
  if (g_harness) return true;
  const char* tree = std::getenv("CORVESSA_TREE");
  std::string folder = tree && *tree ? tree : CORVESSA_TREE;
  if (folder.back() != '/') folder += '/';
  g_harness = new flight_harness_class(folder);
  if (g_harness->load(ACF_DEFAULT_AIRCRAFT) != 1) return false;
  STANDIN_record(false);
  IO_set_hooks(net_frame_hooks());
  NET_set_aircraft_loader(net_frame_load);
  net_objects_calls_struct oc;
  oc.build_obs = net_frame_build_obs;
  oc.plot_obj = net_frame_plot_obj;
  oc.terrain_y = net_frame_ground;
  oc.spawn_puff = net_frame_puff;
  oc.lites_on = net_frame_lites;
  NET_set_objects_calls(oc);
  g_harness->place_on_ground(0.0, 0.0, 90.0f, flight_engine_start::cold);
  g_saved = std::make_unique<net_frame_saved_struct>();
  net_frame_saved_struct& s = *g_saved;
  s.veh0 = veh[0];
  // The airfoils and parts are design data that neither a message nor a frame writes; they stay
  // in place, since copying them back took a fifth of each input's time.
  s.veh0.afl = {};
  s.veh0.part = {};
  s.atm = atm;
  s.con = con;
  s.env = env;
  s.nav = nav;
  s.ren = ren;
  s.mnw = mnw;
  s.cloud_x = clou.cld_buc00_origin_x;
  s.cloud_z = clou.cld_buc00_origin_z;
  return true;
}

void net_frame_restore() {
  const net_frame_saved_struct& s = *g_saved;
  std::vector<afl_struct> afl = std::move(veh[0].afl);
  std::vector<veh_part_struct> part = std::move(veh[0].part);
  veh[0] = s.veh0;
  veh[0].afl = std::move(afl);
  veh[0].part = std::move(part);
  atm = s.atm;
  con = s.con;
  env = s.env;
  nav = s.nav;
  ren = s.ren;
  mnw = s.mnw;
  clou.cld_buc00_origin_x = s.cloud_x;
  clou.cld_buc00_origin_z = s.cloud_z;
  std::memset(&net, 0, sizeof(net));
  std::memset(&net_stat, 0, sizeof(net_stat));
  for (int p = 1; p < ACF_SLOTS; ++p) {
    flt[p] = flt_struct{};
    flt[p].last_time_rcvd = -9999.0f;
  }
  IO_reset_settings();
  *IO_settings().num_acf = 1;
  NET_aircraft_reset();
  NET_objects_clear();
  NET_listen_reset();
  SOUND_path_reset();
  UDP_ring_clear(udp_ring);
  g_harness->place_on_ground(0.0, 0.0, 90.0f, flight_engine_start::cold);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  net_frame_check(net_frame_start());
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The seed replay has no initialisation call of its own.
  static const bool initialised = LLVMFuzzerInitialize(nullptr, nullptr) == 0;
  (void)initialised;
  fuzz_alerts_class alerts(false);
  net_frame_restore();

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
  }
  NET_listen();
  net_frame_check(UDP_ring_full_slots(udp_ring) == 0);
  for (int k = 0; k < kFramesAfter; ++k) g_harness->frame(kFramePeriod);

  net_frame_check(alerts.count() == 0);
  for (int p = 0; p < ACF_SLOTS; ++p) net_frame_flight_finite(flt[p]);
  // The user's aircraft stays where a flight could take it: inside the region loaded around it
  // (2 by 3 one-degree tiles on Earth from the region's south-west corner).
  const flt_struct& user = flt[0];
  // ...and at a height a flight can reach.
  net_frame_check(user.dob_ele >= -500.0 && user.dob_ele <= 100000.0);
  const double north_deg = user.dob_lat - env.lat_sou;
  double east_deg = std::fmod(user.dob_lon - env.lon_wes + 540.0, 360.0) - 180.0;
  net_frame_check(north_deg >= -0.01 && north_deg <= 2.01);
  net_frame_check(east_deg >= -0.01 && east_deg <= 3.01);
  for (int set = 0; set < DATA_SET_COUNT; ++set) {
    data_set_struct d;
    net_frame_check(DATA_describe(set, &d));
    for (int k = 0; k < DATA_POSITIONS; ++k)
      if (d.pos[k].f) net_frame_check(std::isfinite(*d.pos[k].f));
  }
  return 0;
}
