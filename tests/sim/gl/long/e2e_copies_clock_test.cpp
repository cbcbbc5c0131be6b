// Several copies of the simulator flying together for ten minutes on one machine, each the program
// itself started from a folder of its own on a loopback address of its own (127.0.N.3 upwards, N
// the run's own, apart from every other run's and test's addresses; CORVESSA_NET_BIND, all on the
// simulator's port) with every other copy as a multiplayer peer, and each sending its time rows and
// the latitude and longitude rows of aircraft 0 to 7 to a test peer on 127.0.0.1. Peers are
// equals: none of them is a driving machine, so no copy's time of day may follow another's. For
// ten minutes of the machine's clock after they all hear each other, every copy's time of day must
// run with its own clock (the total time its rows give beside it: on a busy machine its frames are
// slow and its flight runs slower than the machine's clock) to within a second a minute, and never
// back.
// The run under the test's script (on 127.0.N.2) saves the copies' preferences from its own
// settings (the lowest scenery detail, no objects, roads, clouds or optional scene elements, so
// ten copies fit on a machine), starts them and holds the test peer, with the data window open so
// that it draws no scene while it waits for their rows. With two copies it is their peer as well,
// on a time of day three hours from theirs that stands while its window is open, and its
// Multiplayer tab shows on each airplane's row the address that airplane came from.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "core/flt_struct.h"
#include "core/inet_struct.h"
#include "core/mnw_struct.h"
#include "core/prefs_io.h"
#include "core/ren_struct.h"
#include "io/network.h"
#include "io/udp_link.h"
#include "io/version_check.h"
#include "platform/udp_socket.h"
#include "shell/menu_commands.h"
#include "sim/aviorna_app.h"
#include "sim/prefs_sim.h"
#include "sim/stg_struct.h"
#include "tests/sim/gl/e2e_harness.h"
#include "tests/support/sim_copies.h"
#include "tests/support/test_support.h"
#include "tests/support/udp_peer.h"

namespace {

const e2e::program_row_struct kCcAviorna = {
    "Aviorna", PROG_AVIORNA, MENU_CMD_QUIT_AVIORNA, "Corvessa 8 Aviorna.prf", 0, WinMain};

constexpr uint16_t kCcSimPort = 49000;
constexpr double kCcDaySeconds = 86400.0;
constexpr double kCcKsbdLat = 34.0954, kCcKsbdLon = -117.2349;

// What one copy reported, and how its time of day ran against its total time since the mark.
struct cc_copy {
  std::string ip;
  int time_rows = 0, place_rows = 0;
  double lat[8] = {}, lon[8] = {};
  bool marked = false;  // the first time row after the copies heard each other
  double totl0 = 0.0, zulu0 = 0.0;
  double flown = 0.0, ran = 0.0;  // since the mark: total time, and time of day (unwrapped)
  double worst = 0.0;             // the largest |ran - flown| seen
  std::string fault;              // the first row that broke the rule
};

using cc_clock = std::chrono::steady_clock;

struct cc_state {
  std::unique_ptr<udp_peer_class> peer;
  std::vector<cc_copy> copies;
  int net = 0;                  // the third byte of the run's addresses
  bool runner_is_peer = false;  // the run flies with the copies as their peer, they as its
  bool started = false;
  bool marking = false;
  cc_clock::time_point marked_at;
  double length_s = 0.0;        // of the machine's clock, from the mark
  double least_flown_s = 0.0;   // of each copy's own clock by then
};
cc_state& cc() {
  static cc_state s;
  return s;
}

std::string cc_ip(int copy) {
  return "127.0." + std::to_string(cc().net) + "." + std::to_string(copy + 3);
}
std::string cc_runner_ip() { return "127.0." + std::to_string(cc().net) + ".2"; }

// A time row of one copy: total time (s) and time of day (hours).
void cc_time_row(cc_copy& c, double totl, double zulu_h) {
  ++c.time_rows;
  const double zulu = zulu_h * 3600.0;
  if (!cc().marking) return;
  if (!c.marked) {
    c.marked = true;
    c.totl0 = totl, c.zulu0 = zulu;
    return;
  }
  const double flown = totl - c.totl0;
  double ran = std::fmod(zulu - c.zulu0 + kCcDaySeconds, kCcDaySeconds);
  // Just past the mark a row may read a hair under it.
  if (ran > kCcDaySeconds - 1.0) ran -= kCcDaySeconds;
  const double off = std::fabs(ran - flown);
  c.worst = std::max(c.worst, off);
  char line[200] = "";
  if (ran < c.ran - 0.01)
    std::snprintf(line, sizeof line, "time of day went back from %.2f to %.2f s after the mark",
                  c.ran, ran);
  else if (off > flown / 60.0 + 0.05)
    std::snprintf(line, sizeof line, "time of day ran %.2f s in %.2f s of its own clock", ran,
                  flown);
  if (line[0] && c.fault.empty()) c.fault = line;
  c.flown = flown, c.ran = ran;
}

// The peer's turn each frame of the run: every waiting row of sets 1, 20 and 21, by sender. Once
// the copies run it waits a while for the next datagram, so the run's frames follow their rows
// rather than spin.
void cc_peer_turn() {
  cc_state& s = cc();
  if (!s.peer) return;
  udp_bytes got;
  uint32_t from = 0;
  int wait_ms = s.started ? 50 : 0;
  while (s.peer->receive_one(&got, wait_ms, &from)) {
    wait_ms = 0;
    if (got.size() < 5 || std::string(got.begin(), got.begin() + 4) != "DATA") continue;
    cc_copy* c = nullptr;
    for (cc_copy& k : s.copies)
      if (from == PLAT_udp_inet_addr(k.ip.c_str())) c = &k;
    if (!c) continue;
    for (size_t at = 5; at + 36 <= got.size(); at += 36) {
      const uint32_t set = read_be32(got.data() + at);
      auto value = [&](int k) {
        return static_cast<double>(read_be_float(got.data() + at + 4 + 4 * k));
      };
      if (set == 1) {
        cc_time_row(*c, value(0), value(3));
      } else if (set == 20 || set == 21) {
        for (int k = 0; k < 8; ++k) (set == 20 ? c->lat : c->lon)[k] = value(k);
        c->place_rows += set == 21;
      }
    }
  }
}

void cc_send(const std::string& ip, const char* label) {
  udp_bytes d(label, label + 4);
  d.push_back(0);
  if (!cc().peer->send(d, PLAT_udp_inet_addr(ip.c_str()), kCcSimPort))
    e2e::problem("the peer could not send");
}

// The settings of copy `self` as a person sets them in the network, data and rendering windows:
// every other copy a peer destination, data destination 19 at the test peer with the time and
// place rows, and the lightest drawing the rendering window offers.
void cc_configure_settings(int self, int copies, uint16_t peer_port) {
  int d = 0;
  auto peer = [&d](const std::string& ip) {
    net.use_ip[d] = 1;
    std::snprintf(net.their_ip_str[d], NET_IP_CHARS, "%s", ip.c_str());
    std::snprintf(net.their_port_str[d], NET_PORT_CHARS, "%u", unsigned(kCcSimPort));
    ++d;
  };
  for (int k = 0; k < copies; ++k)
    if (k != self) peer(cc_ip(k));
  if (cc().runner_is_peer) peer(cc_runner_ip());
  for (; d <= 8; ++d) net.use_ip[d] = 0;
  net.auto_set_mp = 0;
  net.use_ip[19] = 1;
  std::snprintf(net.their_ip_str[19], NET_IP_CHARS, "127.0.0.1");
  std::snprintf(net.their_port_str[19], NET_PORT_CHARS, "%u", unsigned(peer_port));
  mnw.Binet[1] = mnw.Binet[20] = mnw.Binet[21] = 1;
  net.data_rate = 4.0f;
  // Ten copies drawing in software share the machine: their frames are slow, and the advisory
  // that says so would hold each copy in its alert. A person switches it off in that alert.
  stg.warn_frame = 0;
  stg.num_acf = 1;
  stg.draw_reso_04 = 0;
  stg.draw_objs_06 = 0;
  stg.draw_vecs_03 = 0;
  stg.draw_boats = stg.draw_texlites = stg.draw_planet = stg.draw_misc = 0;
  stg.draw_fires = stg.draw_gload = 0;
  ren.draw_shadows = 0;
  ren.sel_cld_num_rat = ren.sel_cld_rad_rat = 0.01f;
}

// Copy k's preferences: the run's settings with copy k's, saved where copy k reads them at its
// start; the run's own settings are put back.
void cc_save_prefs(const std::string& tree, int self, int copies, uint16_t peer_port) {
  const bool saved =
      TEST_sim_copy_save_prefs(e2e::main_prefs_path(tree, kCcAviorna), [=] {
        cc_configure_settings(self, copies, peer_port);
      });
  e2e::check(saved, "the preferences of copy " + std::to_string(self) + " were not saved");
}

// Every copy's rows show the other copies: as many of its slots 1 to 7 (the rows carry aircraft 0
// to 7) as it has such peers at KSBD, where all of them stand. A copy that heard nobody has
// nothing there. The run, with its window open, flies no aircraft for them to follow.
bool cc_all_heard() {
  const cc_state& s = cc();
  const int others = std::min(static_cast<int>(s.copies.size()) - 1, 7);
  for (const cc_copy& c : s.copies) {
    if (c.time_rows < 2 || c.place_rows < 2) return false;
    int at_ksbd = 0;
    for (int k = 1; k < 8; ++k)
      at_ksbd += TEST_sim_copy_metres(c.lat[k], c.lon[k], kCcKsbdLat, kCcKsbdLon) < 5000.0;
    if (at_ksbd < others) return false;
  }
  // The run as a peer: a slot for each copy's address, heard lately.
  if (s.runner_is_peer)
    for (const cc_copy& c : s.copies) {
      bool heard = false;
      for (int p = 1; p < 10; ++p)
        heard = heard || (static_cast<uint32_t>(flt[p].ip_from_int) ==
                              PLAT_udp_inet_addr(c.ip.c_str()) &&
                          mnw.real_time - flt[p].last_time_rcvd < 10.0f);
      if (!heard) return false;
    }
  return true;
}

// The Multiplayer tab as drawn in the last frame: each status line ("Got a transmission from a
// multiplayer in your multiplayer airplane N from IP address A ...") names an airplane and the
// address it came from, and the address field on that airplane's row (row N - 1, 20 apart from
// the first row down; every row the run uses is filled from the first) shows that address.
constexpr const char* kCcHeard =
    "Got a transmission from a multiplayer in your multiplayer airplane ";
struct cc_heard_line {
  int airplane = 0;
  std::string ip;
};
std::vector<cc_heard_line> cc_heard_lines() {
  std::vector<cc_heard_line> out;
  for (const e2e::drawn_string_struct& d : e2e::state().last_pass) {
    if (d.text.rfind(kCcHeard, 0) != 0) continue;
    cc_heard_line h;
    char ip[32] = "";
    if (std::sscanf(d.text.c_str() + std::strlen(kCcHeard), "%d from IP address %31s", &h.airplane,
                    ip) == 2) {
      h.ip = ip;
      out.push_back(h);
    }
  }
  return out;
}
bool cc_every_copy_listed() {
  const std::vector<cc_heard_line> lines = cc_heard_lines();
  for (const cc_copy& c : cc().copies)
    if (std::count_if(lines.begin(), lines.end(),
                      [&](const cc_heard_line& h) { return h.ip == c.ip; }) != 1)
      return false;
  return true;
}
void cc_check_rows() {
  // The address fields: the dotted texts left of the status lines, top row first.
  std::vector<e2e::drawn_string_struct> fields;
  for (const e2e::drawn_string_struct& d : e2e::state().last_pass) {
    unsigned a, b, c, e;
    char tail;
    if (d.x < 120.0f + mnw.win_x && std::sscanf(d.text.c_str(), "%u.%u.%u.%u%c", &a, &b, &c, &e,
                                                  &tail) == 4)
      fields.push_back(d);
  }
  std::sort(fields.begin(), fields.end(),
            [](const auto& l, const auto& r) { return l.y > r.y; });
  e2e::check(!fields.empty(), "no address field drawn on the Multiplayer tab");
  if (fields.empty()) return;
  for (const cc_heard_line& h : cc_heard_lines()) {
    const float y = fields[0].y - 20.0f * static_cast<float>(h.airplane - 1);
    std::string shown = "(none)";
    for (const e2e::drawn_string_struct& f : fields)
      if (std::fabs(f.y - y) < 8.0f) shown = f.text;
    e2e::check(shown == h.ip, "airplane " + std::to_string(h.airplane) + " came from " + h.ip +
                                  ", its row shows " + shown);
  }
}

class CopiesClockTest : public e2e::EndToEndTest {
 protected:
  // `copies` copies, each flying `length_s` seconds of its own clock after they heard each other.
  void run_copies(int net_byte, int copies, double length_s, double least_flown_s,
                  bool runner_is_peer) {
    cc().net = net_byte;
    std::vector<std::string> trees;
    for (int k = 0; k < copies; ++k) trees.push_back(tmp_ / ("Copy " + std::to_string(k + 1)));
    const double limit_s = length_s + 900.0;  // the copies' own end if nobody quits them
    if (death_folder_class::in_parent()) {
      e2e::write_res(tree_, 0);
      std::filesystem::remove(e2e::main_prefs_path(tree_, kCcAviorna));
      for (int k = 0; k < copies; ++k) {
        const std::string& t = trees[k];
        ASSERT_FALSE(TEST_copy_generated_tree(t, {TEST_MARS_TILES}).empty());
        e2e::write_res(t, 0);
        std::filesystem::remove(e2e::main_prefs_path(t, kCcAviorna));
        // The copy as a person starts it from its folder.
        TEST_sim_copy_prepare(t, CORVESSA_BIN, cc_ip(k), static_cast<int>(limit_s));
      }
    }
    auto run = [&] {
      setenv("CORVESSA_NET_BIND", cc_runner_ip().c_str(), 1);
      version_check_set_server("127.0.0.1", 1);
      cc_state& s = cc();
      s.length_s = length_s;
      s.least_flown_s = least_flown_s;
      s.runner_is_peer = runner_is_peer;
      for (int k = 0; k < copies; ++k) s.copies.push_back(cc_copy{cc_ip(k)});
      e2e::state().each_frame = cc_peer_turn;
      // A bound on the run's frames alone: they wait on the copies' rows once those fly.
      e2e::state().frame_limit = static_cast<int>(limit_s * 100.0);
      static std::vector<std::string> trees_run;
      trees_run = trees;
      e2e::add("flying: the copies' settings saved, the copies started, the data window open",
               [] { return mnw.top_win == 0 && have_done_first_update && mnw.totl_time > 1.0f; },
               [] {
                 cc_state& s = cc();
                 const int n = static_cast<int>(s.copies.size());
                 s.peer = std::make_unique<udp_peer_class>("127.0.0.1");
                 e2e::check(s.peer->ok(), "no peer socket");
                 const uint16_t port = static_cast<uint16_t>(std::stoi(s.peer->port_text()));
                 for (int k = 0; k < n; ++k) cc_save_prefs(trees_run[k], k, n, port);
                 if (s.runner_is_peer) {
                   // The copies on the first rows, the last first: each moves to the row of the
                   // airplane it flies once it is heard.
                   for (int d = 0; d < 20; ++d) net.use_ip[d] = 0;
                   for (int k = 0; k < n; ++k) {
                     net.use_ip[k] = 1;
                     std::snprintf(net.their_ip_str[k], NET_IP_CHARS, "%s",
                                   cc_ip(n - 1 - k).c_str());
                     std::snprintf(net.their_port_str[k], NET_PORT_CHARS, "%u",
                                   unsigned(kCcSimPort));
                   }
                   net.auto_set_mp = 0;
                   NET_re_init();
                 }
                 for (const std::string& t : trees_run)
                   e2e::check(TEST_sim_copy_start(t), "a copy did not start");
                 s.started = true;
                 stg.datW_tab = 2;  // the Multiplayer tab
                 APP_handlemenu(MENU_CMD_WIN_DATA_OUTPUT);
               });
      e2e::add("every copy hears every other", cc_all_heard, [] {
        cc().marking = true;
        cc().marked_at = cc_clock::now();
        // As a peer, the run's day three hours on from the copies' from here, as the time window
        // sets it: its status messages carry that time, which stands while its window is open.
        if (cc().runner_is_peer)
          mnw.zulu_time = std::fmod(mnw.zulu_time + 3.0f * 3600.0f, 86400.0f);
      });
      if (runner_is_peer)
        e2e::add("the Multiplayer tab lists every copy", cc_every_copy_listed, cc_check_rows);
      e2e::add("the copies run their length", [] {
        const std::chrono::duration<double> run = cc_clock::now() - cc().marked_at;
        return run.count() >= cc().length_s;
      }, [] {
        cc_state& s = cc();
        e2e::check(cc_all_heard(), "the copies no longer all hear each other");
        for (size_t k = 0; k < s.copies.size(); ++k) {
          const cc_copy& c = s.copies[k];
          std::fprintf(stderr, "copy %zu: %.1f s flown, time of day off by %.3f s at most\n",
                       k + 1, c.flown, c.worst);
          e2e::check(c.fault.empty(), "copy " + std::to_string(k + 1) + ": " + c.fault);
          e2e::check(c.flown >= s.least_flown_s,
                     "copy " + std::to_string(k + 1) + " flew only " + std::to_string(c.flown) +
                         " s");
        }
        // QUIT to every copy, then the run quits as a person does.
        for (const cc_copy& c : s.copies) cc_send(c.ip, "QUIT");
        APP_handlemenu(MENU_CMD_QUIT_AVIORNA);
      });
      e2e::run_child(kCcAviorna, tree_);
    };
    EXPECT_EXIT(run(), ::testing::ExitedWithCode(0), "");
    if (HasFailure()) {
      // What the run itself logged, the end of it.
      const std::string log = TEST_read_file(tree_ + "/Error.out");
      ADD_FAILURE() << "the run's log ends:\n"
                    << log.substr(log.size() > 3000 ? log.size() - 3000 : 0);
    }
    for (const std::string& t : trees) TEST_sim_copy_expect_ended(t);
  }
};

class TwoCopiesClock : public CopiesClockTest {};
class TenCopiesClock : public CopiesClockTest {};

}  // namespace

// Each copy flies at least ten seconds of its own clock in the ten minutes.
TEST_F(TwoCopiesClock, EachTimeOfDayRunsWithItsOwnClockForTenMinutes) {
  run_copies(31, 2, 600.0, 10.0, true);
}

TEST_F(TenCopiesClock, EachTimeOfDayRunsWithItsOwnClockForTenMinutes) {
  run_copies(32, 10, 600.0, 10.0, false);
}
