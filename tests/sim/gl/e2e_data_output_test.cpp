// Data output in the running simulator: a first run selects sets 3, 18 and 20 for UDP and set 18
// for the screen, points destination 19 at a loopback peer of the test and quits, which saves
// the preferences; a second run starts on those preferences, its rows reach the peer with set
// 18's position at KSBD, and its screenshot shows set 18's headings box at its place.
#include <cmath>
#include <cstdio>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "core/inet_struct.h"
#include "core/mnw_struct.h"
#include "io/udp_link.h"
#include "io/version_check.h"
#include "platform/udp_socket.h"
#include "shell/menu_commands.h"
#include "sim/aviorna_app.h"
#include "tests/sim/gl/e2e_harness.h"
#include "tests/support/udp_peer.h"

namespace {

const e2e::program_row_struct kDoAviorna = {
    "Aviorna", PROG_AVIORNA, MENU_CMD_QUIT_AVIORNA, "Corvessa 8 Aviorna.prf", 0, WinMain};

constexpr double kDoKsbdLat = 34.0954, kDoKsbdLon = -117.2349;

class DataOutputEndToEnd : public e2e::EndToEndTest {
 protected:
  std::string port_file() const { return tree_ + "/../peer_port.txt"; }
  void prepare() {
    if (!death_folder_class::in_parent()) return;
    e2e::write_res(tree_, 0);
    std::filesystem::remove(tree_ + "/Resources/Preferences/" + kDoAviorna.main_prefs);
  }
  // The simulator's socket on a loopback port of the system's choice, in the child.
  static void loopback_link() { NET_set_bind_address(PLAT_udp_inet_addr("127.0.0.1"), 0); }
};

bool do_flying() { return mnw.top_win == 0 && have_done_first_update && mnw.totl_time > 1.0f; }

}  // namespace

TEST_F(DataOutputEndToEnd, RowsFromThePreferencesReachAPeerAndShowOnScreen) {
  prepare();
  // The parent's peer receives; a child finds its port in the file and opens no socket of its own.
  std::optional<udp_peer_class> peer;
  if (death_folder_class::in_parent()) {
    peer.emplace();
    ASSERT_TRUE(peer->ok());
    std::ofstream(port_file()) << peer->port_text();
  }

  // First run: the selections and the destination, saved by Quit.
  auto choose = [&] {
    version_check_set_server("127.0.0.1", 1);
    loopback_link();
    std::string port;
    std::ifstream(port_file()) >> port;
    e2e::add("flying", do_flying, [port] {
      for (int set : {3, 18, 20}) mnw.Binet[set] = 1;
      mnw.Breal[18] = 1;
      net.use_ip[19] = 1;
      std::snprintf(net.their_ip_str[19], NET_IP_CHARS, "127.0.0.1");
      std::snprintf(net.their_port_str[19], NET_PORT_CHARS, "%s", port.c_str());
      net.data_rate = 20.0f;
    });
    e2e::reach_menu_bar(kDoAviorna.program);
    e2e::choose_from_menu_0(kDoAviorna.quit_command, "Quit");
    e2e::run_child(kDoAviorna, tree_);
  };
  EXPECT_EXIT(choose(), ::testing::ExitedWithCode(0), "");
  ASSERT_TRUE(std::filesystem::exists(tree_ + "/Resources/Preferences/" + kDoAviorna.main_prefs));
  if (peer) peer->drain();  // rows of the first run's last frames

  // Second run: started on those preferences.
  auto fly = [&] {
    version_check_set_server("127.0.0.1", 1);
    loopback_link();
    e2e::add("the selections came from the preferences", do_flying, [] {
      e2e::check(mnw.Binet[3] && mnw.Binet[18] && mnw.Binet[20] && mnw.Breal[18],
                 "the selections were not restored");
      e2e::check(net.use_ip[19] == 1, "destination 19 is off");
    });
    e2e::add_shot(
        "set 18 on screen", [] { return true; },
        [](const e2e::shot_struct& shot, const std::vector<e2e::drawn_string_struct>& strings) {
          // Row 0: headings at x = 3 + 6 + 44 k, line 1 at y 735, line 2 at y 715, colour 40.
          bool lat = false, deg = false;
          for (const e2e::drawn_string_struct& d : strings) {
            if (d.color != 40 || std::fabs(d.x - 9.0f) > 1.0f) continue;
            lat = lat || (d.text == "  lat" && std::fabs(d.y - 735.0f) <= 1.0f);
            deg = deg || (d.text == "  deg" && std::fabs(d.y - 715.0f) <= 1.0f);
          }
          e2e::check(lat && deg, "set 18's first column headings are not at their place");
          // The box halves what lies under it: inside it, in position 5's empty column, the
          // picture is darker than just above and below the box.
          auto sum = [&](int x, int y) {
            const auto p = shot.rgb(x, y);
            return p[0] + p[1] + p[2];
          };
          const int inside = sum(195, 728), above = sum(195, 748), below = sum(195, 709);
          e2e::check(inside * 10 < std::max(above, below) * 7 + 30,
                     "no dark box under set 18's row: " + std::to_string(inside) + " vs " +
                         std::to_string(above) + "/" + std::to_string(below));
        });
    e2e::add("two seconds of rows", [] { return mnw.totl_time > 3.0f; });
    e2e::reach_menu_bar(kDoAviorna.program);
    e2e::choose_from_menu_0(kDoAviorna.quit_command, "Quit");
    e2e::run_child(kDoAviorna, tree_);
  };
  EXPECT_EXIT(fly(), ::testing::ExitedWithCode(0), "");

  // The rows the second run sent, read with the peer's own big-endian reader.
  int datagrams = 0, set18 = 0;
  udp_bytes got;
  while (peer->receive_one(&got, 0)) {
    ++datagrams;
    ASSERT_EQ(got.size(), 5u + 3u * 36u);
    ASSERT_EQ(std::string(got.begin(), got.begin() + 4), "DATA");
    const uint8_t* rows = got.data() + 5;
    EXPECT_EQ(read_be32(rows), 3u);
    EXPECT_EQ(read_be32(rows + 36), 18u);
    EXPECT_EQ(read_be32(rows + 72), 20u);
    const double lat = read_be_float(rows + 36 + 4), lon = read_be_float(rows + 36 + 8);
    EXPECT_NEAR(lat, kDoKsbdLat, 0.02);
    EXPECT_NEAR(lon, kDoKsbdLon, 0.02);
    ++set18;
  }
  EXPECT_GE(datagrams, 10);
  EXPECT_EQ(set18, datagrams);
}
