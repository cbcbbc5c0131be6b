// The airport and navaid editors run whole on a copy of the generated tree, driven by input
// events at a person's pace: KSBD found by typing its identifier, its runway's heading clicked up
// one degree, the airports saved, the file read back by the simulator's reader; then, at the next
// start, a VOR added with an identifier and a frequency, the navaids saved and read back. The
// quit questions: a save that goes through, a cancel that keeps the program running.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

#include "apps/geoweave/geoweave_app.h"
#include "apps/geoweave/geoweave_ids.h"
#include "apps/geoweave/stg_struct.h"
#include "core/atmosphere_struct.h"
#include "core/nav_data_struct.h"
#include "core/zoom.h"
#include "scenery/formats/io_apt_nav.h"
#include "shell/nuke_alert.h"
#include "tests/sim/gl/e2e_harness.h"

namespace {

using namespace e2e;

// Drives the running editor through a queue of steps, each with a name, a condition to wait for
// and an action to take once it holds. The steps are queued first; run_child then starts the
// program on the test's own tree, inside the child process that EXPECT_EXIT makes. Nothing in
// memory comes back from that child, so the parent judges by the exit code and by the files left
// in the tree. In the first test the order of the two starts matters: the second works on what the
// first saved.
const program_row_struct kAneRow = {"Geoweave", PROG_GEOWEAVE, GW_CMD_QUIT,
                                    "Corvessa 8 Geoweave.prf", 733, WinMain};
const std::string kAneAptFile = "/Resources/Earth nav data/apt.dat";
const std::string kAneNavFile = "/Resources/Earth nav data/nav.dat";
constexpr float kFtToM = 0.3048f;

// True when no other window lies over the main one and its frame overlay has been drawn; steps
// that click in the main window wait for this.
bool ane_main_view() { return mnw.top_win == 0 && MACIBM_frame_overlay().drawn; }

// Queues two steps, as a menu has to be open before an item can be clicked. The item is looked up
// by its command code when the menu is up, so its position in the menu may change. The lambdas
// capture by value because they run after this function has returned.
void ane_choose(int m, int code, const std::string& what) {
  add("menu bar before " + what, [] { return ane_main_view() && MACIBM_frame_overlay().bar; },
      [m] { click_title(m); });
  add("menu open for " + what, [m] { return mnw.menu_up == m; }, [m, code, what] {
    const int i = item_with_code(m, code);
    check(i >= 0, "no menu item for " + what);
    if (i >= 0) click_item(m, i);
  });
}

// Tab 1 is clicked at x = 62 + 88 = 150 and tab 2 at 238. The height is measured from the window's
// top edge, so it follows the window's height.
void ane_click_tab(int col) { click_at(62.0f + 88.0f * col, mnw.win_dy - 38.0f); }

// Presses and releases each character with the same modifier: "tvr" with shift has to arrive in
// the field as "TVR".
void ane_type(const std::string& text, int mod) {
  for (char c : text) {
    PLAT_push_us_key(c, mod, true);
    PLAT_push_us_key(c, mod, false);
  }
}

// An identifier that fills all APT_ID_CHARS has no terminating null, so the length is bounded by
// strnlen.
std::string ane_id(const vec_apt_struct& a) {
  return std::string(a.apt_id, strnlen(a.apt_id, APT_ID_CHARS));
}

// The index of the first airport named KSBD in the program's list, or -1. It is looked up anew at
// each call, so no index is kept across a change of the list.
int ane_ksbd() {
  for (size_t i = 0; i < vec_apt.size(); ++i)
    if (ane_id(vec_apt[i]) == "KSBD") return static_cast<int>(i);
  return -1;
}

// The first test keeps a missing KSBD (-1) from matching a selection index of -1.
bool ane_ksbd_selected() { return ane_ksbd() >= 0 && stg.apt_index == ane_ksbd(); }

// The runway "06" of KSBD in a list of airports.
const vec_rwy_struct* ane_runway_06(const std::vector<vec_apt_struct>& apts) {
  for (const vec_apt_struct& a : apts) {
    if (ane_id(a) != "KSBD") continue;
    // Three characters are compared, the null included, so that "06L" or "06R" is not taken for
    // "06". The pointer returned points into the caller's vector and is good only while that
    // vector stays unchanged.
    for (const vec_rwy_struct& r : a.rwy)
      if (std::string(r.num_str, 3) == std::string("06\0", 3)) return &r;
  }
  return nullptr;
}

// Carries the heading from the step that clicks to the step that checks. Both run in the child;
// the parent's copy stays 0.
float g_heading_before = 0.0f;

std::vector<unsigned char> ane_bytes(const std::string& path) {
  const std::string s = TEST_read_file(path);
  return {s.begin(), s.end()};
}

}  // namespace

using GeoweaveEditRun = EndToEndTest;

TEST_F(GeoweaveEditRun, RunwayHeadingAndNewVorSavedAndReadBackByTheSimulator) {
  // Written by the parent alone: the second start's child repeats the test from its top and must
  // not write over what the first start saved.
  if (death_folder_class::in_parent()) write_res(tree_, 0);
  auto first = [&] {
    reach_menu_bar(PROG_GEOWEAVE);
    add("the airport mode", ane_main_view, [] { ane_click_tab(1); });
    // The identifier search field of the airport list.
    add("the airport screen", [] { return ane_main_view() && stg.mainW_tab == 1; },
        [] { click_at(280.0f, 408.0f); });
    add("the search field has the keyboard", [] { return mnw.entry_field == 1; },
        [] { ane_type("ksbd", PLAT_MOD_NONE); });
    // Waits for the selection and for the map's southern edge together, as the tile is expected to
    // follow the airport found.
    add("KSBD selected, the map on its tile", [] {
      return ane_main_view() && ane_ksbd_selected() && env.lat_sou == 34.0f;
    }, [] {
      check(env.lon_wes == -118.0f, "tile longitude " + std::to_string(env.lon_wes));
      check(zoom.Pmap_zoom == 20.0f, "magnification " + std::to_string(zoom.Pmap_zoom));
      const vec_apt_struct& a = vec_apt[size_t(stg.apt_index)];
      check(std::string(a.rwy[size_t(stg.rwy_index)].num_str, 2) == "06",
            "the selected runway is not 06");
      // Either spelling of the runway pair will do, with one space or two before the slash.
      check(state().texts_shown.count("06  / 24") + state().texts_shown.count("06 / 24") >= 1,
            "the runway list does not show 06 / 24");
      // Taken before the click below, since the next step waits for the heading to differ from it.
      g_heading_before = a.rwy[size_t(stg.rwy_index)].psi_true;
      press_return();
      // The heading field's units digit (370 + 2 x 10), its upper half: one degree more.
      click_at(395.0f, 155.0f);
    });
    // Waits for any change and leaves the exact amount to the check, so a wrong step is reported
    // with its value.
    add("the heading one degree up", [] {
      return ane_main_view() && ane_ksbd_selected() &&
             vec_apt[size_t(stg.apt_index)].rwy[size_t(stg.rwy_index)].psi_true != g_heading_before;
    }, [] {
      const float h = vec_apt[size_t(stg.apt_index)].rwy[size_t(stg.rwy_index)].psi_true;
      check(h == g_heading_before + 1.0f, "heading " + std::to_string(h));
      check(stg.apt_dirty == 1, "the change is not marked");
    });
    ane_choose(0, GW_CMD_SAVE_AIRPORTS, "Save Airports");
    // Quit has to wait for the flag to clear: with it still set, quitting would bring up the save
    // question.
    add("saved", [] { return ane_main_view() && stg.apt_dirty == 0; }, [] {});
    ane_choose(0, GW_CMD_QUIT, "Quit");
    run_child(kAneRow, tree_);
  };
  EXPECT_EXIT(first(), ::testing::ExitedWithCode(0), "");

  // The simulator's reading, checks on: no fault, the heading one degree up, feet as metres. The
  // parent's: the next start's child repeats the test up to its run, and reads nothing of the
  // program's before the program starts.
  const std::vector<unsigned char> saved = ane_bytes(tree_ + kAneAptFile);
  // Declared out here because the navaid reading at the end takes the same string.
  std::string header;
  if (death_folder_class::in_parent()) {
    std::vector<vec_apt_struct> apts;
    std::unordered_map<long, long> hash;
    const apt_read_fault_struct f = IO_apt_read_bytes(
        saved.data(), static_cast<long>(saved.size()), APT_IO_READ, true, kFtToM, &apts, &hash,
        &header);
    EXPECT_EQ(f.failed, 0) << f.lines[0] << " " << f.lines[1] << " " << f.lines[2];
    const vec_rwy_struct* r = ane_runway_06(apts);
    // Stops the test here when the runway is missing, before the pointer is used.
    ASSERT_NE(r, nullptr);
    // One degree more than the generated file gives it.
    const std::vector<unsigned char> generated = ane_bytes(std::string(CORVESSA_TREE) + kAneAptFile);
    std::vector<vec_apt_struct> gen_apts;
    std::unordered_map<long, long> gen_hash;
    std::string gen_header;
    IO_apt_read_bytes(generated.data(), static_cast<long>(generated.size()), APT_IO_READ, true,
                      kFtToM, &gen_apts, &gen_hash, &gen_header);
    const vec_rwy_struct* g = ane_runway_06(gen_apts);
    ASSERT_NE(g, nullptr);
    EXPECT_FLOAT_EQ(r->psi_true, g->psi_true + 1.0f);
    // The file holds 150 feet and the reader scales it: 150 x 0.3048 = 45.72 metres.
    EXPECT_FLOAT_EQ(r->width, 150.0f * kFtToM);
    // Its first runway lies in the tile (34, -118) the simulator's region takes it from.
    for (const vec_apt_struct& a : apts)
      if (ane_id(a) == "KSBD") {
        EXPECT_GE(a.rwy[0].lat, 34.0f);
        EXPECT_LE(a.rwy[0].lat, 35.0f);
        EXPECT_GE(a.rwy[0].lon, -118.0f);
        EXPECT_LE(a.rwy[0].lon, -117.0f);
      }
  }

  // Runs in a new process, so the selection and the airport mode checked first must have outlived
  // the first run's exit.
  auto second = [&] {
    reach_menu_bar(PROG_GEOWEAVE);
    add("back on KSBD", ane_main_view, [] {
      check(stg.mainW_tab == 1, "not the airport mode");
      check(ane_ksbd_selected(), "KSBD is not selected");
      check(stg.apt_dirty == 0, "the airports are marked changed");
    });
    // Saved again as read: the same bytes.
    ane_choose(0, GW_CMD_SAVE_AIRPORTS, "Save Airports again");
    add("the navaid mode", ane_main_view, [] { ane_click_tab(2); });
    add("the navaid screen", [] { return ane_main_view() && stg.mainW_tab == 2; }, [] {
      check(mnw.search_type == 2, "the type is not the beacons'");
      click_at(26.0f, 324.0f);  // VOR
    });
    add("VORs", [] { return ane_main_view() && mnw.search_type == 3; },
        [] { click_at(70.0f, 664.0f); });  // New Navaid
    // The index is compared with the list's size before it is used, as the list grows by the new
    // entry.
    add("a new VOR", [] {
      return ane_main_view() && stg.nav_index < int(vec_nav.size()) &&
             vec_nav[size_t(stg.nav_index)].nav_name == "Untitled";
    }, [] {
      check(vec_nav[size_t(stg.nav_index)].type == 3, "not a VOR");
      check(mnw.entry_field == 2, "the name field has not the keyboard");
      click_at(275.0f, 384.0f);  // the identifier field
    });
    add("the identifier field", [] { return mnw.entry_field == 3; },
        [] { ane_type("tvr", PLAT_MOD_SHIFT); });
    // Waits until all three letters have reached the record, not just the field on the screen.
    add("typed", [] {
      return ane_main_view() && std::string(vec_nav[size_t(stg.nav_index)].nav_id) == "TVR";
    }, [] {
      press_return();
      // The frequency's first two digits up: 11000, 110.00 MHz.
      click_at(269.0f, 45.0f);
    });
    // Waiting between the clicks shows that each one moves its own digit: 10000 after the first,
    // 11000 after the second.
    add("ten thousand", [] { return ane_main_view() && vec_nav[size_t(stg.nav_index)].frq == 10000; },
        [] { click_at(279.0f, 45.0f); });
    add("110.00", [] { return ane_main_view() && vec_nav[size_t(stg.nav_index)].frq == 11000; },
        [] {
          // The list row of the new VOR.
          check(state().texts_shown.count("TVR") == 1, "the screen does not show the identifier");
        });
    ane_choose(0, GW_CMD_SAVE_NAVAIDS, "Save Navaids");
    // After the save the list must be in sorted order and nav_index must still name the new VOR,
    // wherever it now stands.
    add("navaids saved", [] { return ane_main_view() && stg.nav_dirty == 0; }, [] {
      const vec_nav_struct& n = vec_nav[size_t(stg.nav_index)];
      check(n.type == 3 && std::string(n.nav_id) == "TVR", "the selection left the new VOR");
      // Compares neighbours from the second entry on. A later entry may not sort before the one
      // ahead of it; equal entries pass.
      for (size_t i = 1; i < vec_nav.size(); ++i)
        check(!sort_nav_aids()(vec_nav[i], vec_nav[i - 1]), "the list is out of order");
    });
    ane_choose(0, GW_CMD_QUIT, "Quit");
    run_child(kAneRow, tree_);
  };
  EXPECT_EXIT(second(), ::testing::ExitedWithCode(0), "");
  // The bytes were read before the second start, which saved the airports without a change, so
  // reading and writing again must alter nothing.
  EXPECT_EQ(ane_bytes(tree_ + kAneAptFile), saved);

  const std::vector<unsigned char> nav = ane_bytes(tree_ + kAneNavFile);
  std::vector<vec_nav_struct> navs;
  std::unordered_multimap<long, long> nav_hash_read;
  ASSERT_EQ(IO_nav_read_bytes(nav.data(), static_cast<long>(nav.size()), true, 0, kFtToM, &navs,
                              &nav_hash_read, &header),
            1);
  bool found = false;
  // The map is keyed by frequency and several navaids can share one, so all entries under 11000
  // are searched for the VOR named TVR.
  const auto range = nav_hash_read.equal_range(11000);
  for (auto it = range.first; it != range.second; ++it) {
    const vec_nav_struct& n = navs[size_t(it->second)];
    if (n.type == 3 && std::string(n.nav_id) == "TVR") found = true;
  }
  EXPECT_TRUE(found);
}

TEST_F(GeoweaveEditRun, QuitAsksOnlyAboutChangedDataAndACancelKeepsTheProgramRunning) {
  if (death_folder_class::in_parent()) write_res(tree_, 0);
  auto child = [&] {
    reach_menu_bar(PROG_GEOWEAVE);
    // The flags are set by hand, so that the questions depend on them alone and no edit is needed.
    add("navaid changes only", ane_main_view, [] {
      stg.apt_dirty = 0;
      stg.nav_dirty = 1;
    });
    ane_choose(0, GW_CMD_QUIT, "Quit");
    // Waits for the alert's first update as well, because the checks look at the texts it has
    // drawn.
    add("one question: the navaids'", [] {
      return mnw.top_win == NUKE_ALERT_WINDOW && have_done_first_update;
    }, [] {
      check(state().texts_shown.count(MACIBM_nuke_question("Airport file")) == 0,
            "asked about the airports");
      check(state().texts_shown.count(MACIBM_nuke_question("Navaid file")) == 1,
            "not the navaid question");
      click_at(mnw.win_dx - 80.0f, 25.0f);  // Cancel
    });
    add("still running, airports changed too", ane_main_view, [] {
      check(stg.nav_dirty == 1, "the navaid flag went");
      // A value easy to find again: the saved file is searched for "123.000" below.
      vec_apt[0].rwy[0].psi_true = 123.0f;
      stg.apt_dirty = 1;
    });
    ane_choose(0, GW_CMD_QUIT, "Quit again");
    // Both questions use the same window, so this one is told apart by its text.
    add("the airport question", [] {
      return mnw.top_win == NUKE_ALERT_WINDOW &&
             state().texts_shown.count(MACIBM_nuke_question("Airport file")) == 1;
    }, [] { click_at(80.0f, 60.0f); });  // Save
    // The window is unchanged here, so the cleared airport flag shows that the first question has
    // been answered and its save done.
    add("the navaid question after it", [] {
      return mnw.top_win == NUKE_ALERT_WINDOW && stg.apt_dirty == 0;
    }, [] { click_at(mnw.win_dx - 80.0f, 25.0f); });  // Cancel
    // Cancelling the second question stops the quit but does not undo the save made at the first.
    add("running with the airports saved", ane_main_view, [] {
      check(stg.apt_dirty == 0 && stg.nav_dirty == 1, "the flags are not saved / unsaved");
      check(TEST_read_file(app_path + "Resources/Earth nav data/apt.dat").find("123.000") !=
                std::string::npos,
            "the airport file does not hold the change");
      // With both flags clear the last quit has nothing to ask, and the program can exit with code
      // 0.
      stg.nav_dirty = 0;
    });
    ane_choose(0, GW_CMD_QUIT, "Quit at last");
    run_child(kAneRow, tree_);
  };
  EXPECT_EXIT(child(), ::testing::ExitedWithCode(0), "");
}
