// Driving the running simulator over the network: the simulator is bound to a loopback address
// of its own (CORVESSA_NET_BIND), destinations 18 and 19 point at a test peer on 127.0.0.1; the
// peer selects data set 18, reads rows near KSBD, places the aircraft from the map over
// 34.2 N 117.3 W at 1500 m and sees the rows follow, sends a table of malformed datagrams while
// the simulator keeps flying, and quits it with QUIT: the program ends with code 0 and writes the
// logbook. The peer is a socket of the run's own process, given its turn at the start of every
// frame, with its own big-endian writer and reader.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "core/inet_struct.h"
#include "core/mnw_struct.h"
#include "io/network.h"
#include "io/udp_link.h"
#include "io/version_check.h"
#include "platform/udp_socket.h"
#include "shell/menu_commands.h"
#include "sim/aviorna_app.h"
#include "tests/sim/gl/e2e_harness.h"
#include "tests/support/udp_peer.h"

namespace {

const e2e::program_row_struct kNetAviorna = {
    "Aviorna", PROG_AVIORNA, MENU_CMD_QUIT_AVIORNA, "Corvessa 8 Aviorna.prf", 0, WinMain};

constexpr double kNetKsbdLat = 34.0954, kNetKsbdLon = -117.2349;
constexpr double kNetMapLat = 34.2, kNetMapLon = -117.3;
const char* const kNetSimIp = "127.0.0.2";

// What the peer saw of set 18 (latitude, longitude) in the rows since it last looked.
struct net_peer_state {
  std::unique_ptr<udp_peer_class> peer;
  uint16_t sim_port = 0;
  int rows_18 = 0;
  double lat = 0.0, lon = 0.0;
};
net_peer_state& peer_state() {
  static net_peer_state s;
  return s;
}

udp_bytes net_datagram(const char* label, const udp_bytes& payload) {
  udp_bytes d(label, label + 4);
  d.push_back(0);
  d.insert(d.end(), payload.begin(), payload.end());
  return d;
}

udp_bytes net_text(const std::string& s) { return udp_bytes(s.begin(), s.end()); }

void net_send(const udp_bytes& d) {
  net_peer_state& s = peer_state();
  if (!s.peer->send(d, PLAT_udp_inet_addr(kNetSimIp), s.sim_port))
    e2e::problem("the peer could not send");
}

// The peer's turn each frame: reads every waiting datagram, keeping set 18's position.
void net_peer_turn() {
  net_peer_state& s = peer_state();
  if (!s.peer) return;
  udp_bytes got;
  while (s.peer->receive_one(&got, 0)) {
    if (got.size() < 5 || std::string(got.begin(), got.begin() + 4) != "DATA") continue;
    for (size_t at = 5; at + 36 <= got.size(); at += 36) {
      if (read_be32(got.data() + at) != 18) continue;
      s.lat = read_be_float(got.data() + at + 4);
      s.lon = read_be_float(got.data() + at + 8);
      ++s.rows_18;
    }
  }
}

// A port on the simulator's address no one holds now, for CORVESSA_NET_BIND.
uint16_t net_free_port() {
  const int sock = PLAT_udp_socket();
  uint16_t port = 0;
  if (sock >= 0 && PLAT_udp_bind(sock, PLAT_udp_inet_addr(kNetSimIp), 0))
    PLAT_udp_bound_port(sock, &port);
  PLAT_udp_close(sock);
  return port;
}

bool net_flying() { return mnw.top_win == 0 && have_done_first_update && mnw.totl_time > 1.0f; }

class NetworkEndToEnd : public e2e::EndToEndTest {};

}  // namespace

TEST_F(NetworkEndToEnd, APeerSelectsDataPlacesTheAircraftSurvivesBadDatagramsAndQuits) {
  if (death_folder_class::in_parent()) {
    e2e::write_res(tree_, 0);
    std::filesystem::remove(tree_ + "/Resources/Preferences/" + kNetAviorna.main_prefs);
  }
  auto run = [&] {
    version_check_set_server("127.0.0.1", 1);
    const uint16_t port = net_free_port();
    const std::string bind = std::string(kNetSimIp) + ":" + std::to_string(port);
    setenv("CORVESSA_NET_BIND", bind.c_str(), 1);
    e2e::state().each_frame = net_peer_turn;

    e2e::add("flying, then the destinations set as the network window sets them", net_flying, [] {
      net_peer_state& s = peer_state();
      s.peer = std::make_unique<udp_peer_class>("127.0.0.1");
      e2e::check(s.peer->ok(), "no peer socket");
      for (int d : {18, 19}) {
        net.use_ip[d] = 1;
        std::snprintf(net.their_ip_str[d], NET_IP_CHARS, "127.0.0.1");
        std::snprintf(net.their_port_str[d], NET_PORT_CHARS, "%s", s.peer->port_text().c_str());
      }
      net.data_rate = 20.0f;
      NET_re_init();
      s.sim_port = NET_bound_port();
    });
    e2e::add("the simulator listens on its test address", [] { return peer_state().sim_port != 0; },
             [] {
               udp_bytes p;
               be32(p, 18);
               net_send(net_datagram("DSEL", p));
             });
    e2e::add("rows of set 18 near KSBD", [] {
      const net_peer_state& s = peer_state();
      return s.rows_18 >= 5 && std::fabs(s.lat - kNetKsbdLat) < 0.05 &&
             std::fabs(s.lon - kNetKsbdLon) < 0.05;
    }, [] {
      // The map's placement: (lon + 500) x 10000, (lat + 500) x 10000, heading, metres,
      // metres per second, power in hundredths, aircraft 0.
      net_send(net_datagram("PMAP", net_text(std::string("3827000") + "5342000" + "090" + "001500" + "00060" + "065" + "00")));
    });
    e2e::add("rows show the map's position", [] {
      const net_peer_state& s = peer_state();
      return std::fabs(s.lat - kNetMapLat) < 0.02 && std::fabs(s.lon - kNetMapLon) < 0.02;
    }, [] {
      udp_bytes many;
      for (int i = 0; i < 200; ++i) be32(many, 9);
      udp_bytes gset_nan;
      be32(gset_nan, 19);
      be_float(gset_nan, std::numeric_limits<float>::quiet_NaN());
      udp_bytes soun(500, 0);
      const std::string bad_path = "../../etc/passwd";
      std::copy(bad_path.begin(), bad_path.end(), soun.begin());
      const std::vector<udp_bytes> bad = {
          net_datagram("FAIL", udp_bytes{0, 0, 3}),                          // truncated
          net_datagram("DSEL", many),                                        // 200 selections
          net_datagram("GSET", gset_nan),                                    // NaN
          net_datagram("SOUN", soun),                                        // outside path
          net_datagram("LSIT", net_text("../x.sit")),                        // outside path
          net_datagram("PMAP", net_text(std::string("3827000") + "5342000" + "090" + "001500" + "00060" + "065" + "12")),  // slot 12
          udp_bytes{'D', 'A', 'T'},                                          // 3 bytes
      };
      for (const udp_bytes& d : bad) net_send(d);
    });
    e2e::add("still flying a second later", [] {
      static int frames = 0;
      return ++frames > 50;
    }, [] {
      e2e::check(mnw.top_win == 0 && !mnw.paused, "the flight did not go on");
      net_send(net_datagram("QUIT", {}));
    });
    e2e::run_child(kNetAviorna, tree_);
  };
  EXPECT_EXIT(run(), ::testing::ExitedWithCode(0), "");

  const std::string error_out = TEST_read_file(tree_ + "/Error.out");
  for (const char* line :
       {"Refused FAIL from 127.0.0.1: the payload must be one 4-byte word",
        "Refused DSEL from 127.0.0.1: too many selections", "Refused GSET from 127.0.0.1: the value is not a finite number",
        "Refused SOUN from 127.0.0.1", "Refused LSIT from 127.0.0.1", "Refused PMAP from 127.0.0.1: aircraft slot outside 0..9",
        "Warning! Bad UDP data!"}) {
    size_t count = 0;
    for (size_t at = error_out.find(line); at != std::string::npos; at = error_out.find(line, at + 1))
      ++count;
    EXPECT_EQ(count, 1u) << line << " in Error.out:\n" << error_out;
  }
  bool logbook = false;
  if (std::filesystem::exists(tree_ + "/Output/logbooks"))
    for (const auto& entry : std::filesystem::directory_iterator(tree_ + "/Output/logbooks"))
      logbook = logbook || std::filesystem::file_size(entry.path()) > 0;
  EXPECT_TRUE(logbook) << "no logbook written";
}
