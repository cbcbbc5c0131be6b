// Two copies of the simulator flying together on one machine: copy A bound to 127.0.0.2 and copy
// B to 127.0.0.3 (CORVESSA_NET_BIND, both on the simulator's port), each with its peer destination
// 0 pointed at the other and its data destination 19 at a test peer on 127.0.0.1 with the
// latitude and longitude rows of aircraft 0 to 7 selected, as a person sets them in the network
// and data windows. The peer starts B at KSBD runway 24 as an instructor would; A starts at
// runway 06. Each copy's rows soon show, in its slot 1, the other copy's aircraft where the other
// says its own is; and once A is up and climbing away, B's slot 1 follows it while B stays put.
// Both search for peers automatically over 127.0.0.x as well: each lists exactly one peer, the
// other, and neither shows itself as another aircraft. A's time of day runs with its own clock
// throughout, whatever time B's status messages carry.
// Copy A runs under the test's script and holds the peer; copy B is the program itself, started
// by A on its own tree with the settings A saved there as B's preferences.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <memory>
#include <string>

#include "core/flt_struct.h"
#include "core/inet_struct.h"
#include "core/mnw_struct.h"
#include "core/net_records.h"
#include "core/prefs_io.h"
#include "core/start_codes.h"
#include "sim/prefs_sim.h"
#include "io/network.h"
#include "io/udp_link.h"
#include "io/version_check.h"
#include "platform/udp_socket.h"
#include "shell/menu_commands.h"
#include "sim/aviorna_app.h"
#include "tests/sim/gl/e2e_harness.h"
#include "tests/support/sim_copies.h"
#include "tests/support/test_support.h"
#include "tests/support/udp_peer.h"

namespace {

const e2e::program_row_struct kTcAviorna = {
    "Aviorna", PROG_AVIORNA, MENU_CMD_QUIT_AVIORNA, "Corvessa 8 Aviorna.prf", 0, WinMain};

const char* const kTcIpA = "127.0.0.2";
const char* const kTcIpB = "127.0.0.3";
constexpr uint16_t kTcSimPort = 49000;

// What a copy last reported in its rows: latitude and longitude of aircraft 0 to 7.
struct tc_rows {
  int rows = 0;
  double lat[8] = {}, lon[8] = {};
};

struct tc_state {
  std::unique_ptr<udp_peer_class> peer;
  tc_rows a, b;
  double a_lat0 = 0.0, a_lon0 = 0.0;  // A's and B's own positions when A left the ground
  double b_lat0 = 0.0, b_lon0 = 0.0;
  float started_s = 0.0f;             // A's flight time when both copies were configured
  float a_zulu0 = 0.0f;               // A's time of day then
};
tc_state& tc() {
  static tc_state s;
  return s;
}

// The peer's turn each frame in copy A: every waiting row of sets 20 and 21, by sender.
void tc_peer_turn() {
  tc_state& s = tc();
  if (!s.peer) return;
  udp_bytes got;
  uint32_t from = 0;
  while (s.peer->receive_one(&got, 0, &from)) {
    if (got.size() < 5 || std::string(got.begin(), got.begin() + 4) != "DATA") continue;
    tc_rows* r = from == PLAT_udp_inet_addr(kTcIpA)   ? &s.a
                 : from == PLAT_udp_inet_addr(kTcIpB) ? &s.b
                                                      : nullptr;
    if (!r) continue;
    for (size_t at = 5; at + 36 <= got.size(); at += 36) {
      const uint32_t set = read_be32(got.data() + at);
      if (set != 20 && set != 21) continue;
      for (int k = 0; k < 8; ++k) (set == 20 ? r->lat : r->lon)[k] = read_be_float(got.data() + at + 4 + 4 * k);
      r->rows += set == 21;
    }
  }
}

void tc_send(const char* ip, const char* label, const void* record, size_t size) {
  udp_bytes d(label, label + 4);
  d.push_back(0);
  const auto* p = static_cast<const uint8_t*>(record);
  d.insert(d.end(), p, p + size);
  if (!tc().peer->send(d, PLAT_udp_inet_addr(ip), kTcSimPort)) e2e::problem("the peer could not send");
}

bool tc_flying() { return mnw.top_win == 0 && have_done_first_update && mnw.totl_time > 1.0f; }

// The network and data windows' settings of one copy: peer destination 0 at the other copy,
// data destination 19 at the test peer, sets 20 and 21 sent to it.
void tc_configure_settings(const char* other_ip, uint16_t peer_port) {
  net.use_ip[0] = 1;
  std::snprintf(net.their_ip_str[0], NET_IP_CHARS, "%s", other_ip);
  std::snprintf(net.their_port_str[0], NET_PORT_CHARS, "%u", unsigned(kTcSimPort));
  net.use_ip[19] = 1;
  std::snprintf(net.their_ip_str[19], NET_IP_CHARS, "127.0.0.1");
  std::snprintf(net.their_port_str[19], NET_PORT_CHARS, "%u", unsigned(peer_port));
  mnw.Binet[20] = mnw.Binet[21] = 1;
  net.data_rate = 20.0f;
  // Automatic multiplayer on, searching 127.0.0.x at the simulator's port: the search reaches the
  // other copy, which is already a peer, and this copy's own address, which must never be one.
  net.auto_set_mp = 1;
  const int search[4] = {127, 0, 0, 0};
  std::copy(std::begin(search), std::end(search), net.mp_dig);
  for (int d : {1, 2, 3, 4, 5, 6, 7, 8, 21})
    std::snprintf(net.their_port_str[d], NET_PORT_CHARS, "%u", unsigned(kTcSimPort));
}

// Whether a copy's rows show an aircraft other than its own (slots 1..7) where its own is: itself
// taken for a peer.
bool tc_ghost(const tc_rows& r) {
  for (int k = 1; k < 8; ++k)
    if (TEST_sim_copy_metres(r.lat[k], r.lon[k], r.lat[0], r.lon[0]) < 50.0) return true;
  return false;
}

// Copy B's preferences: this copy's settings with the network and data settings B needs, saved
// where B reads them at its start; this copy's own settings are put back.
void tc_save_b_prefs(const std::string& tree_b, uint16_t peer_port) {
  const bool saved =
      TEST_sim_copy_save_prefs(e2e::main_prefs_path(tree_b, kTcAviorna),
                               [peer_port] { tc_configure_settings(kTcIpA, peer_port); });
  e2e::check(saved, "copy B's preferences were not saved");
}

class TwoCopiesEndToEnd : public e2e::EndToEndTest {
 protected:
  void SetUp() override {
    e2e::EndToEndTest::SetUp();
    tree_b_ = tmp_ / "Copy B";
    if (!death_folder_class::in_parent()) return;
    EXPECT_FALSE(TEST_copy_generated_tree(tree_b_, {TEST_MARS_TILES}).empty());
    for (const std::string& t : {tree_, tree_b_}) {
      e2e::write_res(t, 0);
      std::filesystem::remove(e2e::main_prefs_path(t, kTcAviorna));
    }
  }
  std::string tree_b_;
};

}  // namespace

TEST_F(TwoCopiesEndToEnd, EachCopySeesTheOthersAircraftFlyInItsWorld) {
  // Copy B as a person starts it from its folder, on its own loopback address.
  if (death_folder_class::in_parent()) TEST_sim_copy_prepare(tree_b_, CORVESSA_BIN, kTcIpB, 300);
  auto run = [&] {
    setenv("CORVESSA_NET_BIND", kTcIpA, 1);
    version_check_set_server("127.0.0.1", 1);
    e2e::state().each_frame = tc_peer_turn;
    e2e::state().frame_limit = 30000;  // copy B starts beside this one on the same cores
    static std::string tree_b;
    tree_b = tree_b_;
    e2e::add("copy A flying: its settings, then copy B started with its own", tc_flying, [] {
      tc_state& s = tc();
      s.peer = std::make_unique<udp_peer_class>("127.0.0.1");
      e2e::check(s.peer->ok(), "no peer socket");
      const uint16_t port = static_cast<uint16_t>(std::stoi(s.peer->port_text()));
      tc_save_b_prefs(tree_b, port);
      tc_configure_settings(kTcIpB, port);
      NET_re_init();
      e2e::check(TEST_sim_copy_start(tree_b), "copy B did not start");
    });
    e2e::add("rows from both copies", [] { return tc().a.rows > 2 && tc().b.rows > 2; }, [] {
      // The instructor's airport start for B: KSBD's first runway from its far end (24).
      // The record as a peer writes it: the identifier in its padded field, then big-endian
      // words.
      udp_bytes p(offsetof(papt_struct, type_start), 0);
      std::memcpy(p.data(), "KSBD", 4);
      be32(p, START_RUNWAY);
      be32(p, 0);
      be32(p, 1);
      tc_send(kTcIpB, "PAPT", p.data(), p.size());
    });
    // B's rows give where B is from its start on, so B is away from A only once the instructor's
    // start has moved it, and still at KSBD.
    e2e::add("B at the far end of the runway", [] {
      const tc_rows &a = tc().a, &b = tc().b;
      return TEST_sim_copy_metres(a.lat[0], a.lon[0], b.lat[0], b.lon[0]) > 1000.0 &&
             TEST_sim_copy_metres(b.lat[0], b.lon[0], 34.0954, -117.2349) < 5000.0;
    }, [] {
      tc().started_s = mnw.totl_time;
      tc().a_zulu0 = mnw.zulu_time;
    });
    // The two copies on their runway ends, each seen by the other in slot 1.
    e2e::add("each copy shows the other in slot 1", [] {
      const tc_rows &a = tc().a, &b = tc().b;
      return TEST_sim_copy_metres(a.lat[1], a.lon[1], b.lat[0], b.lon[0]) < 50.0 &&
             TEST_sim_copy_metres(b.lat[1], b.lon[1], a.lat[0], a.lon[0]) < 50.0;
    }, [] {
      tc_state& s = tc();
      e2e::check(mnw.totl_time - s.started_s <= 5.0f,
                 "the copies saw each other only after " +
                     std::to_string(mnw.totl_time - s.started_s) + " s");
      s.a_lat0 = s.a.lat[0], s.a_lon0 = s.a.lon[0];
      s.b_lat0 = s.b.lat[0], s.b_lon0 = s.b.lon[0];
      e2e::check(std::fabs(s.a.lat[0] - 34.0954) < 0.05, "A is not at KSBD");
      // A off the ground and climbing away, 3 km north of its runway end at 700 m.
      char pmap[40];
      std::snprintf(pmap, sizeof pmap, "%07d%07d%03d%06d%05d%03d%02d",
                    static_cast<int>((s.a.lon[0] + 500.0) * 10000.0),
                    static_cast<int>((s.a.lat[0] + 0.03 + 500.0) * 10000.0), 60, 700, 60, 80, 0);
      tc_send(kTcIpA, "PMAP", pmap, std::strlen(pmap));
    });
    e2e::add("B's slot 1 follows A in the air", [] {
      const tc_rows &a = tc().a, &b = tc().b;
      return TEST_sim_copy_metres(a.lat[0], a.lon[0], tc().a_lat0, tc().a_lon0) > 2500.0 &&
             TEST_sim_copy_metres(b.lat[1], b.lon[1], a.lat[0], a.lon[0]) < 100.0;
    }, [] {
      const tc_state& s = tc();
      const double moved = TEST_sim_copy_metres(s.b.lat[0], s.b.lon[0], s.b_lat0, s.b_lon0);
      e2e::check(moved < 20.0, "B moved " + std::to_string(moved) + " m");
      // While the copies hear each other, A's time of day runs with A's own clock: B's status
      // messages never set it back or forth.
      const float flown = mnw.totl_time - s.started_s;
      const float zulu_run = mnw.zulu_time - s.a_zulu0;
      e2e::check(std::fabs(zulu_run - flown) <= 0.1f * flown + 1.0f,
                 "A's time of day ran " + std::to_string(zulu_run) + " s in " +
                     std::to_string(flown) + " s of flight");
      // A lists exactly one peer, B; neither copy shows itself as another aircraft.
      int peers = 0, heard = 0;
      for (int d = 0; d <= 8; ++d) {
        if (!net.use_ip[d]) continue;
        ++peers;
        e2e::check(std::string(net.their_ip_str[d]) == kTcIpB,
                   "A's peer " + std::to_string(d) + " is " + net.their_ip_str[d]);
      }
      for (int p = 1; p < 10; ++p) {
        if (!(flt[p].last_time_rcvd > 0.0f) || mnw.real_time - flt[p].last_time_rcvd > 10.0f)
          continue;
        ++heard;
        e2e::check(static_cast<uint32_t>(flt[p].ip_from_int) == PLAT_udp_inet_addr(kTcIpB),
                   "A hears aircraft " + std::to_string(p) + " from another address");
      }
      e2e::check(peers == 1 && heard == 1, "A lists " + std::to_string(peers) + " peers and hears " +
                                               std::to_string(heard) + " aircraft");
      e2e::check(!tc_ghost(s.a), "A shows itself as another aircraft");
      e2e::check(!tc_ghost(s.b), "B shows itself as another aircraft");
      // QUIT to B: B passes it on to its peers, so A ends with it.
      tc_send(kTcIpB, "QUIT", nullptr, 0);
    });
    e2e::run_child(kTcAviorna, tree_);
  };
  EXPECT_EXIT(run(), ::testing::ExitedWithCode(0), "");
  // B's script ends once B has ended and its exit code is written.
  TEST_sim_copy_expect_ended(tree_b_);
  const std::string error_out = TEST_read_file(tree_ + "/Error.out");
  EXPECT_EQ(error_out.find("Refused"), std::string::npos) << tree_ << ":\n" << error_out;
}
