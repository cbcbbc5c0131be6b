// Driving the running simulator over the network: the simulator is bound to a loopback address
// of its own (CORVESSA_NET_BIND), destinations 18 and 19 point at a test peer on 127.0.0.1; the
// peer selects data set 18, reads rows near KSBD, places the aircraft from the map over
// 34.2 N 117.3 W at 1500 m and sees the rows follow, sends a table of malformed datagrams while
// the simulator keeps flying, and quits it with QUIT: the program ends with code 0 and writes the
// logbook. The peer is a socket of the run's own process, given its turn at the start of every
// frame, with its own big-endian writer and reader.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "core/flt_struct.h"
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
const char* const kNetLoneIp = "127.0.0.4";

// What the peer saw of set 18 (latitude, longitude) in the rows since it last looked.
struct net_peer_state {
  std::unique_ptr<udp_peer_class> peer;
  uint16_t sim_port = 0;
  int rows_18 = 0;
  double lat = 0.0, lon = 0.0;
  double parked_x = 0.0, parked_z = 0.0;  // the parked trainer when its frame ice was sent
  float ice_before = 0.0f;
  int ice_frame = 0, burst_frame = 0;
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

void net_send_to(const char* ip, const udp_bytes& d) {
  net_peer_state& s = peer_state();
  if (!s.peer->send(d, PLAT_udp_inet_addr(ip), s.sim_port)) e2e::problem("the peer could not send");
}

void net_send(const udp_bytes& d) { net_send_to(kNetSimIp, d); }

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

size_t count_of(const std::string& text, const std::string& what) {
  size_t n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

// The user's flight: state, forces and position, all finite.
bool net_flight_finite() {
  const flt_struct& f = flt[0];
  const double v[] = {f.dob_x, f.dob_y, f.dob_z, f.dob_lat, f.dob_lon, f.dob_ele,
                      f.vx, f.vy, f.vz, f.P, f.Q, f.R, f.the, f.phi, f.psi, f.alpha, f.beta,
                      f.V_msc, f.m_total, f.L, f.M, f.N, f.frame_ice};
  for (double d : v)
    if (!std::isfinite(d)) return false;
  return true;
}

// The run's tree folder, for the steps (which capture nothing).
std::string& lone_tree() {
  static std::string t;
  return t;
}
std::string tree_path() { return lone_tree(); }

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
      // The parked trainer's frame ice of 1e17, every other value "do not apply".
      net_peer_state& s = peer_state();
      s.parked_x = flt[0].dob_x;
      s.parked_z = flt[0].dob_z;
      s.ice_frame = e2e::state().frame;
      s.ice_before = flt[0].frame_ice;
      udp_bytes row;
      be32(row, 107);
      for (int k = 0; k < 8; ++k) be_float(row, k == 6 ? 1e17f : -999.0f);
      net_send(net_datagram("DATA", row));
    });
    e2e::add("two seconds after the frame ice", [] {
      return e2e::state().frame > peer_state().ice_frame + 100;
    }, [] {
      const net_peer_state& s = peer_state();
      e2e::check(mnw.top_win == 0, "a window opened: " + std::to_string(mnw.top_win));
      e2e::check(flt[0].frame_ice == s.ice_before, "the frame ice was applied");
      const double moved = std::hypot(flt[0].dob_x - s.parked_x, flt[0].dob_z - s.parked_z);
      e2e::check(moved < 1.0, "the parked trainer moved " + std::to_string(moved) + " m");
      e2e::check(net_flight_finite(), "the flight record holds a value that is not finite");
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
      // 200 datagrams of random rows (a set number 0..112, eight values of random bits) and 20
      // of values past what their fields hold, in one burst.
      std::mt19937 random(20261217u);
      for (int i = 0; i < 200; ++i) {
        udp_bytes rows;
        const int count = 1 + int(random() % 4);
        for (int r = 0; r < count; ++r) {
          be32(rows, random() % 113);
          for (int k = 0; k < 8; ++k) be32(rows, uint32_t(random()));
        }
        net_send(net_datagram("DATA", rows));
      }
      const float past[][3] = {{107, 1, 2.0f}, {1, 4, 25.0f}, {18, 1, 91.0f}, {26, 1, -1.0f},
                               {56, 1, 0.0f}};
      for (int i = 0; i < 20; ++i) {
        udp_bytes row;
        const float* p = past[i % 5];
        be32(row, uint32_t(p[0]));
        for (int k = 0; k < 8; ++k) be_float(row, k + 1 == int(p[1]) ? p[2] : -999.0f);
        net_send(net_datagram("DATA", row));
      }
      peer_state().burst_frame = e2e::state().frame;
    });
    e2e::add("two seconds after the burst", [] {
      return e2e::state().frame > peer_state().burst_frame + 100;
    }, [] {
      e2e::check(mnw.top_win == 0, "a window opened: " + std::to_string(mnw.top_win));
      e2e::check(net_flight_finite(), "the flight record holds a value that is not finite");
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
    EXPECT_EQ(count_of(error_out, line), 1u) << line << " in Error.out:\n" << error_out;
  }
  // The frame ice: one line with its reason. The burst, dispatched within a second of the
  // program's clock (frames of 0.02 s): one more line for the label and the sender, whichever
  // row it names, with the count held back on the same line.
  EXPECT_EQ(count_of(error_out, "Refused DATA from 127.0.0.1: set 107 value 7 (1e+17) is outside "
                                "0..1, not applied\n"),
            1u)
      << error_out;
  const size_t data_lines = count_of(error_out, "Refused DATA from 127.0.0.1");
  EXPECT_EQ(data_lines, 2u) << error_out;
  EXPECT_EQ(count_of(error_out, "more refused)\n"), count_of(error_out, "more refused)"));
  bool logbook = false;
  if (std::filesystem::exists(tree_ + "/Output/logbooks"))
    for (const auto& entry : std::filesystem::directory_iterator(tree_ + "/Output/logbooks"))
      logbook = logbook || std::filesystem::file_size(entry.path()) > 0;
  EXPECT_TRUE(logbook) << "no logbook written";
}

// A lone copy with automatic multiplayer on, as a person sets it in the network window: the
// search over 127.0.0.x and the peer ports at the simulator's own port, the copy bound to
// 127.0.0.4 alone. The search reaches the copy's own address, which must not make it its own peer:
// no destination 0..8 is switched on, no aircraft slot is heard from, and the time of day runs on
// with the flight's clock (a status message from itself would set it back every time).
TEST_F(NetworkEndToEnd, ALoneCopySearchingForPeersListsNoneAndItsTimeRunsOn) {
  if (death_folder_class::in_parent()) {
    e2e::write_res(tree_, 0);
    std::filesystem::remove(tree_ + "/Resources/Preferences/" + kNetAviorna.main_prefs);
  }
  static float zulu_start = 0.0f, flight_start = 0.0f;
  lone_tree() = tree_;
  auto run = [&] {
    version_check_set_server("127.0.0.1", 1);
    setenv("CORVESSA_NET_BIND", kNetLoneIp, 1);
    e2e::add("flying, then automatic multiplayer on", net_flying, [] {
      net.auto_set_mp = 1;
      const int search[4] = {127, 0, 0, 0};
      std::copy(std::begin(search), std::end(search), net.mp_dig);
      for (int d : {0, 1, 2, 3, 4, 5, 6, 7, 8, 21})
        std::snprintf(net.their_port_str[d], NET_PORT_CHARS, "49000");
      zulu_start = mnw.zulu_time;
      flight_start = mnw.totl_time;
    });
    e2e::add("the search has passed the copy's own address, and ten seconds have flown", [] {
      return net.mp_dig[3] > 8 && mnw.totl_time - flight_start > 10.0f;
    }, [] {
      e2e::check(NET_bound_address() == PLAT_udp_inet_addr(kNetLoneIp),
                 "the copy is not bound to its own address alone");
      for (int d = 0; d <= 8; ++d)
        e2e::check(!net.use_ip[d], "destination " + std::to_string(d) + " is on: " +
                                       std::string(net.their_ip_str[d]));
      for (int p = 1; p < 10; ++p)
        e2e::check(!(flt[p].last_time_rcvd > 0.0f),
                   "aircraft " + std::to_string(p) + " was heard from the network");
      const float zulu_run = mnw.zulu_time - zulu_start;
      const float flown = mnw.totl_time - flight_start;
      e2e::check(zulu_run > 0.9f * flown && zulu_run < 1.1f * flown,
                 "the time of day ran " + std::to_string(zulu_run) + " s in " +
                     std::to_string(flown) + " s of flight");
      // The example data client of tools/ as a data consumer starts it: it points destination 19
      // at itself and selects set 18; the rate is the data window's.
      net.data_rate = 20.0f;
      const std::filesystem::path client =
          std::filesystem::path(__FILE__).parent_path() / "../../../tools/data_client.py";
      const std::string out = tree_path() + "/client rows.txt";
      // In the background: the simulator runs on while the client waits for its rows.
      const std::string command = "(timeout 60 python3 '" + client.string() + "' " + kNetLoneIp +
                                  " 49000 3 18 > '" + out + ".part' 2>&1; mv '" + out +
                                  ".part' '" + out + "') &";
      e2e::check(std::system(command.c_str()) == 0, "the data client did not start");
    });
    e2e::add("the data client printed its three rows", [] {
      return std::filesystem::exists(tree_path() + "/client rows.txt");
    }, [] {
      // "18: lat lon ..." near KSBD, three times.
      const std::vector<std::string> lines = e2e::lines_of(TEST_read_file(tree_path() + "/client rows.txt"));
      e2e::check(lines.size() == 3, "the client printed " + std::to_string(lines.size()) + " lines");
      for (const std::string& line : lines) {
        double lat = 0.0, lon = 0.0;
        const bool row = std::sscanf(line.c_str(), "18: %lf %lf", &lat, &lon) == 2;
        e2e::check(row && std::fabs(lat - kNetKsbdLat) < 0.05 && std::fabs(lon - kNetKsbdLon) < 0.05,
                   "the client printed: " + line);
      }
      net_peer_state& s = peer_state();
      s.peer = std::make_unique<udp_peer_class>("127.0.0.1");
      e2e::check(s.peer->ok(), "no peer socket");
      s.sim_port = 49000;
      net_send_to(kNetLoneIp, net_datagram("QUIT", {}));
    });
    e2e::run_child(kNetAviorna, tree_);
  };
  EXPECT_EXIT(run(), ::testing::ExitedWithCode(0), "");
  const std::string error_out = TEST_read_file(tree_ + "/Error.out");
  EXPECT_EQ(error_out.find("Refused"), std::string::npos) << error_out;
  // The client's ISET is logged as every redirection is.
  EXPECT_NE(error_out.find("ISET from 127.0.0.1: destination 19 is now 127.0.0.1"),
            std::string::npos)
      << error_out;
}
