// Aircraft and objects from the network in the running simulator: the simulator is bound to a
// loopback address of its own (CORVESSA_NET_BIND), and a test peer on 127.0.0.1 drives it as an
// outside program would. The peer names the trainer for aircraft slot 1 and flies it over KSBD
// with VEH1 messages, and the aircraft follows in the simulator's world; with the flight paused,
// the peer puts the generated lamp post 50 m ahead of the user's aircraft with OBJN and OBJL, and
// the next frame shows it where the frame before did not. Then, as another copy of the
// simulator would, the peer names its aircraft and sends its snapshot on its peer connector 0:
// it claims slot 1, which flies where the snapshot says. The peer is a socket of the run's own
// process with its own big-endian writer.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include "core/acf_struct.h"
#include "core/flt_struct.h"
#include "core/geo_convert.h"
#include "core/inet_struct.h"
#include "core/mnw_struct.h"
#include "io/net_objects.h"
#include "io/network.h"
#include "io/udp_link.h"
#include "io/version_check.h"
#include "platform/udp_socket.h"
#include "shell/menu_commands.h"
#include "sim/aviorna_app.h"
#include "tests/sim/gl/e2e_harness.h"
#include "tests/support/udp_peer.h"

namespace {

const e2e::program_row_struct kNaAviorna = {
    "Aviorna", PROG_AVIORNA, MENU_CMD_QUIT_AVIORNA, "Corvessa 8 Aviorna.prf", 0, WinMain};

const char* const kNaSimIp = "127.0.0.2";
const char* const kNaTrainer = "Aircraft:General Aviation:Trainer:Trainer.acf";
const char* const kNaLamp = "Resources:default scenery:Corvessa Default:lamp_post.obj";

struct na_peer_state {
  std::unique_ptr<udp_peer_class> peer;
  uint16_t sim_port = 0;
  int step = 0;                 // VEH1 messages sent along the track
  double lat = 0.0, lon = 0.0;  // the position the peer last sent for aircraft 1
  int lamp_pixels = -1;         // pixels the lamp post changed
};
na_peer_state& na_peer() {
  static na_peer_state s;
  return s;
}

void na_send(const char* label, int index_byte, const udp_bytes& payload) {
  na_peer_state& s = na_peer();
  udp_bytes d(label, label + 4);
  d.push_back(static_cast<uint8_t>(index_byte));
  d.insert(d.end(), payload.begin(), payload.end());
  if (!s.peer->send(d, PLAT_udp_inet_addr(kNaSimIp), s.sim_port))
    e2e::problem("the peer could not send");
}

// An index and a path field of `field` bytes (VEHN: 150 and two spare bytes, 152 in all).
udp_bytes na_path(int index, const std::string& path, size_t field) {
  udp_bytes p;
  be32(p, static_cast<uint32_t>(index));
  udp_bytes text(field, 0);
  std::memcpy(text.data(), path.data(), path.size());
  p.insert(p.end(), text.begin(), text.end());
  return p;
}

// Aircraft 1 on a track north from 34.08 N 117.25 W at 1000 m, 60 m/s, one message per step.
void na_send_track() {
  na_peer_state& s = na_peer();
  s.lat = 34.08 + s.step * 60.0 * 0.1 / 111120.0;
  s.lon = -117.25;
  udp_bytes p;
  be32(p, 1);
  be_double(p, s.lat);
  be_double(p, s.lon);
  be_double(p, 1000.0);
  for (float v : {0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f}) be_float(p, v);
  na_send("VEH1", 20, p);
  ++s.step;
}

// Where the other copy's aircraft flies: 4 km from the track's end, so its snapshot is taken at
// once.
constexpr double kNaPeerLat = 34.12, kNaPeerLon = -117.22;

// A snapshot of a copy's own aircraft 0 at (lat, lon, ele), heading 90, as its writer sends it:
// the times and floats as words, the position as 8-byte units, the byte area as bytes.
udp_bytes na_snap(double lat, double lon, double ele) {
  udp_bytes p;
  be_float(p, 43200.0f);
  be_float(p, 100.0f);
  be_double(p, lat);
  be_double(p, lon);
  be_double(p, ele);
  for (int k = 0; k < 9; ++k) be_float(p, k == 7 ? 90.0f : 0.0f);  // vx vy vz P Q R the psi phi
  for (int k = 0; k < 10; ++k) be_float(p, 0.0f);
  be32(p, 0);
  be32(p, 0);
  be32(p, 0);
  for (int k = 0; k < 4; ++k) be_float(p, 0.0f);
  udp_bytes bytes(124, 0);
  bytes[0] = 1;  // a valid record
  bytes[1] = 0;  // the sender's aircraft 0
  p.insert(p.end(), bytes.begin(), bytes.end());
  return p;
}

// Metres between aircraft 1 and the peer's last position.
double na_miss_m() {
  const na_peer_state& s = na_peer();
  const double dlat = (flt[1].dob_lat - s.lat) * 111120.0;
  const double dlon = (flt[1].dob_lon - s.lon) * 111120.0 * std::cos(s.lat * M_PI / 180.0);
  return std::sqrt(dlat * dlat + dlon * dlon);
}

uint16_t na_free_port() {
  const int sock = PLAT_udp_socket();
  uint16_t port = 0;
  if (sock >= 0 && PLAT_udp_bind(sock, PLAT_udp_inet_addr(kNaSimIp), 0))
    PLAT_udp_bound_port(sock, &port);
  PLAT_udp_close(sock);
  return port;
}

bool na_flying() { return mnw.top_win == 0 && have_done_first_update && mnw.totl_time > 1.0f; }

e2e::shot_struct& na_before() {
  static e2e::shot_struct shot;
  return shot;
}

class NetAircraftEndToEnd : public e2e::EndToEndTest {};

}  // namespace

TEST_F(NetAircraftEndToEnd, APeerFliesAnAircraftInOurWorldAndPlacesALampPost) {
  if (death_folder_class::in_parent()) {
    e2e::write_res(tree_, 0);
    std::filesystem::remove(tree_ + "/Resources/Preferences/" + kNaAviorna.main_prefs);
  }
  auto run = [&] {
    version_check_set_server("127.0.0.1", 1);
    const uint16_t port = na_free_port();
    const std::string bind = std::string(kNaSimIp) + ":" + std::to_string(port);
    setenv("CORVESSA_NET_BIND", bind.c_str(), 1);

    e2e::add("flying, then the socket opened as the network window opens it", na_flying, [] {
      na_peer_state& s = na_peer();
      s.peer = std::make_unique<udp_peer_class>("127.0.0.1");
      e2e::check(s.peer->ok(), "no peer socket");
      net.use_ip[19] = 1;
      std::snprintf(net.their_ip_str[19], NET_IP_CHARS, "127.0.0.1");
      std::snprintf(net.their_port_str[19], NET_PORT_CHARS, "%s", s.peer->port_text().c_str());
      NET_re_init();
      s.sim_port = NET_bound_port();
    });
    e2e::add("the simulator listens on its test address", [] { return na_peer().sim_port != 0; },
             [] { na_send("VEHN", 20, na_path(1, kNaTrainer, 152)); });
    e2e::add("aircraft 1 flies the trainer", [] { return std::strcmp(veh[1].name, "Trainer.acf") == 0; },
             na_send_track);
    // One message every frame: the aircraft is steered along the track rather than jumping.
    e2e::add("aircraft 1 follows the peer's track for 40 messages", [] {
      na_send_track();
      if (flt[1].update_type != 2) return false;
      return na_peer().step > 40;
    }, [] {});
    e2e::add("aircraft 1 is where the peer flies it", [] { return true; }, [] {
      e2e::check(flt[1].update_type == 2, "aircraft 1 is not a network aircraft");
      e2e::check(na_miss_m() < 100.0,
                 "aircraft 1 is " + std::to_string(na_miss_m()) + " m from the peer's position");
      mnw.paused = 1;  // a still picture: the lamp post is the only change
    });
    e2e::add_shot("the world without the lamp post", [] { return mnw.paused == 1; },
                  [](const e2e::shot_struct& shot, const std::vector<e2e::drawn_string_struct>&) {
                    na_before() = shot;
                    double x = flt[0].dob_x, y = flt[0].dob_y, z = flt[0].dob_z;
                    const double psi = flt[0].psi * M_PI / 180.0;
                    x += 50.0 * std::sin(psi);
                    z -= 50.0 * std::cos(psi);
                    double lat, lon, ele;
                    xdob_latlonel_with_xyz(&lat, &lon, &ele, x, y, z);
                    na_send("OBJN", 0, na_path(0, kNaLamp, 500));
                    udp_bytes p;
                    be32(p, 0);
                    be_double(p, lat);
                    be_double(p, lon);
                    be_double(p, ele);
                    for (float v : {0.0f, 0.0f, 0.0f}) be_float(p, v);
                    be32(p, 1);  // on the ground
                    be_float(p, 0.0f);
                    na_send("OBJL", 0, p);
                  });
    e2e::add_shot("the world with the lamp post",
                  [] { return arr_obj7[0].inited && arr_obj7[0].named; },
                  [](const e2e::shot_struct& shot, const std::vector<e2e::drawn_string_struct>&) {
                    e2e::check(arr_obj7[0].M >= 0, "the lamp post did not load");
                    const e2e::shot_struct& before = na_before();
                    int changed = 0;
                    for (size_t i = 0; i < shot.bgr.size() && i < before.bgr.size(); i += 3) {
                      int d = 0;
                      for (int c = 0; c < 3; ++c)
                        d += std::abs(int(shot.bgr[i + c]) - int(before.bgr[i + c]));
                      if (d > 24) ++changed;
                    }
                    na_peer().lamp_pixels = changed;
                    // Two shots of the paused world differ in under a hundred pixels (the lamp post
                    // put behind the aircraft instead changed 82); the post ahead changes over
                    // 800.
                    e2e::check(changed >= 400, "the lamp post changed only " +
                                                  std::to_string(changed) + " pixels");
                    mnw.paused = 0;
                    // Now as another copy of the simulator flying with this one: its VEHN and
                    // the snapshot of its own aircraft arrive on its peer connector 0.
                    na_send("VEHN", 0, na_path(0, kNaTrainer, 152));
                    na_send("SNAP", 0, na_snap(kNaPeerLat, kNaPeerLon, 1500.0));
                  });
    e2e::add("the other copy's aircraft flies in slot 1, where its snapshot says", [] {
      const double dlat = (flt[1].dob_lat - kNaPeerLat) * 111120.0;
      const double dlon = (flt[1].dob_lon - kNaPeerLon) * 111120.0 * std::cos(kNaPeerLat * M_PI / 180.0);
      return std::sqrt(dlat * dlat + dlon * dlon) < 50.0;
    }, [] {
      e2e::check(flt[1].ip_from_int == static_cast<int>(PLAT_udp_inet_addr("127.0.0.1")),
                 "slot 1 is not claimed by the peer copy");
      e2e::check(flt[1].update_type == 2, "slot 1 is not a network aircraft");
      na_send("QUIT", 0, {});
    });
    e2e::run_child(kNaAviorna, tree_);
  };
  EXPECT_EXIT(run(), ::testing::ExitedWithCode(0), "");
  // Nothing the peer sent was refused, and the aircraft was its own, not the fall-back.
  const std::string error_out = TEST_read_file(tree_ + "/Error.out");
  if (HasFailure()) ADD_FAILURE() << "Error.out:\n" << error_out.substr(error_out.size() > 6000 ? error_out.size() - 6000 : 0);
  EXPECT_EQ(error_out.find("Refused"), std::string::npos) << error_out;
  EXPECT_EQ(error_out.find("I could not apply"), std::string::npos) << error_out;
  EXPECT_EQ(error_out.find("not installed here"), std::string::npos) << error_out;
}
