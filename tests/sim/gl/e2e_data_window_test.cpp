// The data window in the running simulator, used as a person would: opened from the menu, sets 3
// and 18 ticked for the file and set 3 for the graph, closed, ten seconds flown; "Data.out" then
// holds one heading line and about a hundred value lines, and the graph tab opened again shows
// set 3's curves inside the plot.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/mnw_struct.h"
#include "io/udp_link.h"
#include "io/version_check.h"
#include "platform/udp_socket.h"
#include "shell/menu_commands.h"
#include "shell/event_proc.h"
#include "shell/menus.h"
#include "sim/aviorna_app.h"
#include "sim/stg_struct.h"
#include "tests/sim/gl/e2e_harness.h"

namespace e2e_data_window_test {

const e2e::program_row_struct kDwAviorna = {
    "Aviorna", PROG_AVIORNA, MENU_CMD_QUIT_AVIORNA, "Corvessa 8 Aviorna.prf", 0, WinMain};

class DataWindowEndToEnd : public e2e::EndToEndTest {};

// The menu and item of a command, or -1, -1.
std::pair<int, int> menu_item(int code) {
  for (int m = 0; m < static_cast<int>(menu.size()); ++m) {
    const int i = e2e::item_with_code(m, code);
    if (i >= 0) return {m, i};
  }
  return {-1, -1};
}

void open_data_window(const std::string& what) {
  e2e::add("the mouse to the menu bar for " + what, [] { return mnw.top_win == 0; },
           [] { e2e::move_to(512.0f, 760.0f); });
  e2e::add(
      "menu bar shown for " + what, [] { return MACIBM_frame_overlay().bar; },
      [what] {
        const auto [m, i] = menu_item(MENU_CMD_WIN_DATA_OUTPUT);
        e2e::check(m >= 0, "no menu item opens the data window");
        if (m >= 0) e2e::click_title(m);
      });
  e2e::add(
      "the menu open for " + what,
      [] { return mnw.menu_up >= 0 && mnw.menu_up == menu_item(MENU_CMD_WIN_DATA_OUTPUT).first; },
      [] {
        const auto [m, i] = menu_item(MENU_CMD_WIN_DATA_OUTPUT);
        e2e::click_item(m, i);
      });
}

// Tab c's face, as the shell's tabs stand: 88 apart from x 62, 38 below the window's top.
void click_tab(int c) { e2e::click_at(40.0f + 88.0f * static_cast<float>(c), mnw.win_dy - 38.0f); }

TEST_F(DataWindowEndToEnd, TicksGiveTheFileAndTheGraph) {
  if (death_folder_class::in_parent()) e2e::write_res(tree_, 0);
  auto run = [&] {
    version_check_set_server("127.0.0.1", 1);
    NET_set_bind_address(PLAT_udp_inet_addr("127.0.0.1"), 0);
    static float closed_at = 0.0f;
    e2e::reach_menu_bar(kDwAviorna.program);
    e2e::add("flying", [] { return have_done_first_update && mnw.totl_time > 1.0f; });
    open_data_window("the selections");
    e2e::add("the data window open", [] { return mnw.top_win == 3; }, [] { click_tab(0); });
    // The grid by hand: set 3 stands in row 4 (a blank row before set 2), set 18 in row 24 (blank
    // rows before 2, 4, 7, 10, 13 and 18); rows are 18 apart from y 680; the file box is 18 right
    // of the column's x 60, the graph box 36.
    e2e::add("the grid shown", [] { return stg.datW_tab == 0; },
             [] { e2e::click_at(78.0f, 680.0f - 18.0f * 4 + 4.0f); });
    e2e::add("set 3 for the file", [] { return mnw.Bdisk[3] == 1; },
             [] { e2e::click_at(78.0f, 680.0f - 18.0f * 24 + 4.0f); });
    e2e::add("set 18 for the file", [] { return mnw.Bdisk[18] == 1; },
             [] { e2e::click_at(96.0f, 680.0f - 18.0f * 4 + 4.0f); });
    e2e::add("set 3 for the graph", [] { return mnw.Bgraf[3] == 1; },
             [] { e2e::click_at(10.0f, mnw.win_dy - 10.0f); });
    e2e::add("the window closed", [] { return mnw.top_win == 0; }, [] {
      closed_at = mnw.totl_time;
      e2e::move_to(512.0f, 300.0f);
    });
    e2e::add("ten seconds flown", [] { return mnw.totl_time > closed_at + 10.0f; });
    open_data_window("the graph");
    e2e::add("the data window open again", [] { return mnw.top_win == 3; }, [] { click_tab(1); });
    e2e::add_shot(
        "the graph", [] { return stg.datW_tab == 1; },
        [](const e2e::shot_struct& shot, const std::vector<e2e::drawn_string_struct>&) {
          // The plot in screen coordinates: x 10 .. win_dx - 10, y 152 .. win_dy - 62 of the
          // window. Colour 53 is set 3's first curve, which nothing else in the window uses.
          const float x0 = mnw.win_x + 12.0f, x1 = mnw.win_x + mnw.win_dx - 12.0f;
          const float y0 = mnw.win_y + 154.0f, y1 = mnw.win_y + mnw.win_dy - 64.0f;
          e2e::check(e2e::shot_shows_colour(shot, x0, y0, x1, y1, 53),
                     "no curve of set 3 inside the plot");
        });
    e2e::add("the graph drawn", [] { return true; },
             [] { e2e::click_at(10.0f, mnw.win_dy - 10.0f); });
    e2e::add("closed from the graph", [] { return mnw.top_win == 0; });
    e2e::reach_menu_bar(kDwAviorna.program);
    e2e::choose_from_menu_0(kDwAviorna.quit_command, "Quit");
    e2e::run_child(kDwAviorna, tree_);
  };
  EXPECT_EXIT(run(), ::testing::ExitedWithCode(0), "");

  std::ifstream in(tree_ + "/Data.out");
  ASSERT_TRUE(in.good()) << "no Data.out in the tree";
  int headings = 0, values = 0;
  size_t heading_entries = 0;
  for (std::string line; std::getline(in, line);) {
    if (line.empty()) continue;
    if (line.find(',') != std::string::npos) {
      ++headings;
      for (size_t at = line.find(" | "); at != std::string::npos; at = line.find(" | ", at + 1))
        ++heading_entries;
    } else if (line.find(" | ") != std::string::npos) {
      ++values;
    }
  }
  EXPECT_EQ(headings, 1) << "only the close from the grid writes headings";
  EXPECT_GT(heading_entries, 0u);
  // Ten a second for the ten seconds flown, and the few frames until the window opened again. The
  // pulse fires on the first frame more than a tenth after the last, so at the harness's 50
  // frames a second a tenth often takes six frames: some 85 to 100 lines.
  EXPECT_GE(values, 80);
  EXPECT_LE(values, 130);
}

}  // namespace e2e_data_window_test
