// The simulator with plug-ins, start to exit, driven as a person would: the build's manager and
// the events sample in the installation's plug-in folder start with it, are told the flight's
// events, and stop at File > Quit; and a recording stub manager sees each frame's drawing kinds
// in the order of the frame's passes.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "core/alert.h"
#include "core/menu_struct.h"
#include "core/mnw_struct.h"
#include "core/nav_struct.h"
#include "core/stl_struct.h"
#include "platform/dynlib.h"
#include "plugin_test_paths.h"
#include "tests/plugins/datarefs_sample_log.h"
#include "plugins/plugin_host.h"
#include "shell/menu_commands.h"
#include "sim/aviorna_app.h"
#include "tests/plugins/stubs/stub_control.h"
#include "platform/sdl_app.h"
#include "tests/sim/gl/e2e_harness.h"

namespace {

namespace fs = std::filesystem;

const e2e::program_row_struct kPluginAviorna = {
    "Aviorna", PROG_AVIORNA, MENU_CMD_QUIT_AVIORNA, "Corvessa 8 Aviorna.prf", 0, WinMain};

using PluginEndToEnd = e2e::EndToEndTest;

std::string pe_plugins(const std::string& tree) { return tree + "/Resources/plugins/"; }

void pe_no_alert_each_frame() {
  e2e::state().each_frame = [] {
    if (mnw.top_win == ALERT_WINDOW) e2e::problem("an alert was shown");
  };
}

// Start, a few seconds in the main view, File > Quit.
void pe_fly_and_quit(int frames) {
  static int start_frame = 0;
  static int flight_frames = 0;
  flight_frames = frames;
  e2e::add(
      "the main view after start-up",
      [] { return mnw.top_win == 0 && MACIBM_frame_overlay().drawn; },
      [] { start_frame = e2e::state().frame; });
  e2e::add("some seconds of flight",
           [] { return e2e::state().frame >= start_frame + flight_frames; });
  e2e::reach_menu_bar(PROG_AVIORNA);
  e2e::choose_from_menu_0(MENU_CMD_QUIT_AVIORNA, "Quit");
}

TEST_F(PluginEndToEnd, ThePlugInInTheFolderStartsHearsTheFlightAndStopsAtQuit) {
  if (death_folder_class::in_parent()) {
    e2e::write_res(tree_, 0);
    fs::create_directories(pe_plugins(tree_));
    fs::copy_file(TEST_AVPI_MODULE, pe_plugins(tree_) + "AVPI.so",
                  fs::copy_options::overwrite_existing);
    fs::copy_file(std::string(TEST_MODULE_DIR) + "events_plugin.so",
                  pe_plugins(tree_) + "events_plugin.so");
  }
  auto child = [&] {
    pe_no_alert_each_frame();
    pe_fly_and_quit(200);
    e2e::run_child(kPluginAviorna, tree_);
  };
  EXPECT_EXIT(child(), ::testing::ExitedWithCode(0), "");
  const std::string log = TEST_read_file(tree_ + "/Error.out");
  EXPECT_NE(log.find("events_plugin.so: events sample started"), std::string::npos) << log;
  EXPECT_EQ(log.find("Expected DLL revision"), std::string::npos) << log;
  EXPECT_EQ(log.find("Warning: the installed plugin"), std::string::npos) << log;
  // Stopped once, after frames of flight, one aircraft load (slot 0) and a flight start.
  const std::string stopped = "events_plugin.so: events sample stopped: frame ";
  const size_t stop = log.find(stopped);
  ASSERT_NE(stop, std::string::npos) << log;
  EXPECT_EQ(log.find(stopped, stop + stopped.size()), std::string::npos) << log;
  const int frames = std::stoi(log.substr(stop + stopped.size()));
  EXPECT_GT(frames, 100) << log;
  EXPECT_NE(log.find("(last slot 0) flight ", stop), std::string::npos) << log;
  EXPECT_EQ(log.find("aircraft 0 ", stop), std::string::npos) << log;
  EXPECT_EQ(log.find(" flight 0 ", stop), std::string::npos) << log;
}

// The datarefs sample while a person tunes NAV 1 with the radio keys: two presses of the NAV 1
// megahertz-up key, some seconds of flight, quit. The sample reads the new frequency by name and
// copies it into COM 1's standby; its one write to the read-only sound flag is refused.
TEST_F(PluginEndToEnd, TheDatarefSampleReadsNav1AsTunedByTheKeys) {
  if (death_folder_class::in_parent()) {
    e2e::write_res(tree_, 0);
    fs::create_directories(pe_plugins(tree_));
    fs::copy_file(TEST_AVPI_MODULE, pe_plugins(tree_) + "AVPI.so",
                  fs::copy_options::overwrite_existing);
    fs::copy_file(std::string(TEST_MODULE_DIR) + "datarefs_plugin.so",
                  pe_plugins(tree_) + "datarefs_plugin.so");
  }
  auto child = [&] {
    pe_no_alert_each_frame();
    static int before = 0;
    e2e::add(
        "the main view after start-up",
        [] { return mnw.top_win == 0 && MACIBM_frame_overlay().drawn; },
        [] { before = nav.Nfreq[0]; });
    for (int k = 1; k <= 2; ++k) {
      e2e::add("press the NAV 1 megahertz-up key " + std::to_string(k), [] { return true; }, [] {
        PLAT_push_us_key('0', PLAT_MOD_NONE, true);
        PLAT_push_us_key('0', PLAT_MOD_NONE, false);
      });
    }
    e2e::add("NAV 1 two megahertz up", [] { return true; }, [] {
      TEST_write_file(e2e::state().tree + "/nav1.txt",
                      std::to_string(before) + " " + std::to_string(nav.Nfreq[0]));
    });
    pe_fly_and_quit(200);
    e2e::run_child(kPluginAviorna, tree_);
  };
  EXPECT_EXIT(child(), ::testing::ExitedWithCode(0), "");
  int before = 0, after = 0;
  ASSERT_EQ(std::sscanf(TEST_read_file(tree_ + "/nav1.txt").c_str(), "%d %d", &before, &after), 2);
  // 108.00 .. 117.95 MHz in tens of kilohertz; two megahertz up, wrapping past the band's top.
  ASSERT_GE(before, 10800);
  ASSERT_LE(before, 11795);
  EXPECT_EQ(after, before + 200 > 11799 ? before + 200 - 1000 : before + 200);
  const std::string log = TEST_read_file(tree_ + "/Error.out");
  dref_sample_counts_struct c;
  ASSERT_TRUE(DREF_sample_counts(log, &c));
  const int frames = c.frames, readings = c.readings, nav1 = c.nav1, com1 = c.com1,
            refused = c.refused;
  EXPECT_GT(frames, 100);
  EXPECT_EQ(readings, frames);
  EXPECT_EQ(nav1, after);
  EXPECT_EQ(com1, after);
  EXPECT_EQ(refused, 1);
}

TEST_F(PluginEndToEnd, AFrameRaisesTheDrawingKindsInBalancedPairs) {
  if (death_folder_class::in_parent()) {
    e2e::write_res(tree_, 0);
    fs::create_directories(pe_plugins(tree_));
    fs::copy_file(std::string(TEST_MODULE_DIR) + "stub_manager.so", pe_plugins(tree_) + "AVPI.so",
                  fs::copy_options::overwrite_existing);
  }
  auto child = [&] {
    pe_no_alert_each_frame();
    static stub_control_struct* control = nullptr;
    static int from = 0;
    e2e::add(
        "the main view, the stub's record cleared",
        [] { return mnw.top_win == 0 && MACIBM_frame_overlay().drawn; },
        [this] {
          void* lib = PLAT_load_library(pe_plugins(tree_) + "AVPI.so");
          auto fn = reinterpret_cast<stub_control_fn>(PLAT_find_symbol(lib, "stub_control"));
          PLAT_unload_library(lib);
          e2e::check(fn != nullptr, "the stub manager is not loaded");
          control = fn ? fn() : nullptr;
          if (control) control->ncalls = 0;
          from = e2e::state().frame;
        });
    e2e::add(
        "three frames drawn", [] { return e2e::state().frame >= from + 3; },
        [] {
          if (!control) return;
          std::vector<int> kinds;
          for (int k = 0; k < control->ncalls; ++k)
            if (control->calls[k].what == STUB_DRAW) kinds.push_back(control->calls[k].a);
          e2e::check(!kinds.empty(), "no drawing kind was raised");
          std::string seen;
          for (int kind : kinds) seen += std::to_string(kind) + (kind == 20 ? "\n" : " ");
          TEST_write_file(e2e::state().tree + "/kinds.txt", seen);
          // Each opening kind is closed by its partner before the next frame's world starts, and
          // the pairs nest; kinds 6 and 7 never come.
          std::vector<int> open;
          int worlds = 0;
          for (int kind : kinds) {
            e2e::check(kind >= 1 && kind <= 20 && kind != 6 && kind != 7,
                       "kind " + std::to_string(kind) + " raised");
            const int closes = kind == 12   ? 1
                               : kind == 18 ? 13
                               : kind == 20 ? 19
                               : kind == 3  ? 2
                               : kind == 5  ? 4
                               : kind == 11 ? 10
                               : kind == 9  ? 8
                               : kind == 15 ? 14
                               : kind == 17 ? 16
                                            : 0;
            if (closes) {
              e2e::check(!open.empty() && open.back() == closes,
                         "kind " + std::to_string(kind) + " closes nothing open");
              if (!open.empty()) open.pop_back();
            } else {
              open.push_back(kind);
              worlds += kind == 1;
            }
          }
          e2e::check(open.empty(), "a kind was left open");
          e2e::check(worlds >= 3, "fewer world passes than frames: " + std::to_string(worlds));
          // Now a plug-in takes the world and the cockpit stage.
          control->draw_answer[1] = 0;
          control->draw_answer[13] = 0;
          control->ncalls = 0;
          from = e2e::state().frame;
        });
    e2e::add(
        "two frames with the world and the cockpit stage taken",
        [] { return control && e2e::state().frame >= from + 2; },
        [] {
          std::string seen;
          for (int k = 0; k < control->ncalls; ++k)
            if (control->calls[k].what == STUB_DRAW)
              seen += std::to_string(control->calls[k].a) +
                      (control->calls[k].a == 20 ? "\n" : " ");
          TEST_write_file(e2e::state().tree + "/kinds_taken.txt", seen);
          control->draw_answer[1] = 1;
          control->draw_answer[13] = 1;
        });
    e2e::reach_menu_bar(PROG_AVIORNA);
    e2e::choose_from_menu_0(MENU_CMD_QUIT_AVIORNA, "Quit");
    e2e::run_child(kPluginAviorna, tree_);
  };
  EXPECT_EXIT(child(), ::testing::ExitedWithCode(0), "");
  // The default view (forward, panel drawn in the cockpit stage), frame by frame: the world with
  // the terrain (airports and aircraft inside it) and the 3-D scene, the cockpit stage with the
  // panel background and the panel, then the overlay.
  const std::vector<std::string> frames = e2e::lines_of(TEST_read_file(tree_ + "/kinds.txt"));
  ASSERT_GE(frames.size(), 3u);
  for (const std::string& frame : frames)
    EXPECT_EQ(frame, "1 2 4 5 10 11 3 8 9 12 13 14 15 16 17 18 19 20");
  // Taken, the world and the cockpit stage are left out, and their closing kinds still come.
  const std::vector<std::string> taken =
      e2e::lines_of(TEST_read_file(tree_ + "/kinds_taken.txt"));
  ASSERT_GE(taken.size(), 2u);
  for (const std::string& frame : taken) EXPECT_EQ(frame, "1 12 13 18 19 20");
}

// The plug-in menu titled `title`, or -1.
int pe_plugin_menu(const std::string& title) {
  for (int m = 1220; m < 1520 && m < static_cast<int>(menu.size()); ++m)
    if (menu[m].menu_name == title) return m;
  return -1;
}

TEST_F(PluginEndToEnd, SamplesDrawIntoTheFrameAddAMenuThatSpeaksAndAKeyThatPauses) {
  if (death_folder_class::in_parent()) {
    e2e::write_res(tree_, 0);
    fs::create_directories(pe_plugins(tree_));
    fs::copy_file(TEST_AVPI_MODULE, pe_plugins(tree_) + "AVPI.so",
                  fs::copy_options::overwrite_existing);
    for (const char* sample : {"draw_plugin", "command_plugin"})
      fs::copy_file(std::string(TEST_MODULE_DIR) + sample + ".so",
                    pe_plugins(tree_) + sample + ".so");
  }
  auto child = [&] {
    pe_no_alert_each_frame();
    e2e::add_shot(
        "the main view with the draw sample's box",
        [] { return mnw.top_win == 0 && MACIBM_frame_overlay().drawn && !mnw.paused; },
        [](const e2e::shot_struct& shot, const std::vector<e2e::drawn_string_struct>& strings) {
          bool text = false;
          for (const e2e::drawn_string_struct& d : strings)
            text = text || (d.text == "sample" && d.color == 93 && std::abs(d.x - 110.0f) <= 3.0f &&
                            std::abs(d.y - 75.0f) <= 3.0f);
          e2e::check(text, "no \"sample\" in the plug-in colour at (110, 75)");
          // Black at half opacity over anything leaves every channel at most half; the text is
          // drawn over it in white. The row is a screen row (y up), x from the box's left.
          int over_half = 0, white = 0;
          for (int y = 62; y < 99; ++y)
            for (int x = 102; x < 299; ++x) {
              const auto c = shot.rgb(x, y);
              const bool in_text = x >= 108 && x < 150 && y >= 70 && y < 88;
              if (in_text) {
                white += c[0] >= 235 && c[1] >= 235 && c[2] >= 235;
              } else {
                over_half += c[0] > 130 || c[1] > 130 || c[2] > 130;
              }
            }
          e2e::check(over_half == 0, "box pixels brighter than half: " + std::to_string(over_half));
          e2e::check(white >= 10, "white text pixels: " + std::to_string(white));
        });
    static int sample_menu = -1;
    e2e::reach_menu_bar(PROG_AVIORNA);
    e2e::add(
        "the command sample's menu on the bar",
        [] { return MACIBM_frame_overlay().bar && pe_plugin_menu("Sample") >= 0; },
        [] {
          sample_menu = pe_plugin_menu("Sample");
          e2e::check(menu[sample_menu].menu_prnt == -1, "\"Sample\" is not on the menu bar");
          e2e::click_title(sample_menu);
        });
    e2e::add(
        "\"Sample\" open", [] { return mnw.menu_up == sample_menu; },
        [] {
          const menu_struct& m = menu[sample_menu];
          e2e::check(!m.item.empty() && m.item[0].item_name == "Say hello",
                     "no \"Say hello\" in the menu");
          if (!m.item.empty()) e2e::click_item(sample_menu, 0);
        });
    e2e::add_shot(
        "the overlay after \"Say hello\"",
        [] { return stl.verbal_string == "hello from a plug-in"; },
        [](const e2e::shot_struct&, const std::vector<e2e::drawn_string_struct>& strings) {
          bool shown = false;
          for (const e2e::drawn_string_struct& d : strings)
            shown = shown || d.text == "hello from a plug-in";
          e2e::check(shown, "the screenshot's frame shows no \"hello from a plug-in\"");
        });
    e2e::add(
        "F8 pressed", [] { return true; },
        [] {
          e2e::check(!mnw.paused, "paused before F8");
          PLAT_push_us_key(PLAT_KEY_F1 + 7, PLAT_MOD_NONE, true);
          PLAT_push_us_key(PLAT_KEY_F1 + 7, PLAT_MOD_NONE, false);
        });
    // The simulator shows its menu bar while the mouse is at the top of the screen.
    e2e::add("F8 pauses the simulation", [] { return mnw.paused != 0; },
             [] { e2e::move_to(512.0f, 760.0f); });
    e2e::choose_from_menu_0(MENU_CMD_QUIT_AVIORNA, "Quit");
    e2e::run_child(kPluginAviorna, tree_);
  };
  EXPECT_EXIT(child(), ::testing::ExitedWithCode(0), "");
  const std::string log = TEST_read_file(tree_ + "/Error.out");
  EXPECT_NE(log.find("draw_plugin.so started"), std::string::npos) << log;
  EXPECT_NE(log.find("command_plugin.so started"), std::string::npos) << log;
  EXPECT_EQ(log.find("refused"), std::string::npos) << log;
  EXPECT_EQ(log.find("alert"), std::string::npos) << log;
}

}  // namespace
