// The legacy radio stack and FMS in the running simulator: the Trainer Classic is opened through
// the aircraft browser at KSBD, and a person clicks its legacy panel: the NAV/COM head's inner
// knob twice and the flip-flop (NAV1 moves as the NAV stepper says), the transponder's knobs to
// squawk 1200, the GPS's airport button and its letter entry to spell KSBD (the display shows it),
// and the FMS's load key to open the example plan (the page shows its entry) and its save key,
// whose file the current FMS unit's reader loads with the same entries.
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "core/acf_struct.h"
#include "core/helpers.h"
#include "core/hl_types.h"
#include "core/mnw_struct.h"
#include "core/nav_data_struct.h"
#include "core/nav_struct.h"
#include "core/opensave.h"
#include "core/ren_struct.h"
#include "core/win_ids.h"
#include "panel/avionics/flight_plan.h"
#include "panel/legacy/old_text.h"
#include "panel/radio_steppers.h"
#include "shell/dialog_opensave.h"
#include "sim/stg_struct.h"
#include "tests/sim/gl/e2e_panel_run.h"
#include "tests/support/test_support.h"

namespace {

// Where the generated Classic has its heads (screen pixels, y up; tools/datagen).
constexpr float kLrNavComX = 892, kLrNavComY = 534;
constexpr float kLrXpndrX = 892, kLrXpndrY = 366;
constexpr float kLrGpsX = 892, kLrGpsY = 272;
constexpr float kLrDmeX = 892, kLrDmeY = 450;
constexpr float kLrFmsX = 150, kLrFmsY = 672;

// The frame just drawn showed `text` at screen (x, y).
bool lr_drawn_at(const std::vector<e2e::drawn_string_struct>& strings, const std::string& text,
                 float x, float y) {
  for (const e2e::drawn_string_struct& d : strings)
    if (d.text == text && std::fabs(d.x - x) < 0.6f && std::fabs(d.y - y) < 0.6f) return true;
  return false;
}
bool lr_in_view() { return mnw.top_win == 0 && have_done_first_update; }

int lr_nav_expected = 0;    // NAV1 after the two inner clicks and the flip-flop
int lr_gps_scroll = 0;      // the GPS head's edit position as this script moved it
bool lr_gps_spelled = false;

// One click a frame until `done`, each chosen by `next` from what the panel holds now.
void lr_clicks_until(const std::string& what, int most, std::function<bool()> done,
                     std::function<void()> next) {
  for (int k = 0; k < most; ++k)
    e2e::add(what, lr_in_view, [done, next] {
      if (!done()) next();
    });
  e2e::add(what + ": done", lr_in_view,
           [what, done] { e2e::check(done(), what + " not reached"); });
}

class LegacyRadiosEndToEnd : public e2e::EndToEndTest {};

}  // namespace

TEST_F(LegacyRadiosEndToEnd, TuneSquawkPickKsbdAndLoadAndSaveAPlan) {
  if (death_folder_class::in_parent()) e2e::write_res(tree_, 0);
  auto child = [&] {
    version_check_set_server("127.0.0.1", 1);
    e2e::state().frame_limit = 2500;
    OLD_set_string_observer(e2e::record_string);
    e2e::open_classic_from_browser();
    e2e::add("the Classic loaded", e2e::classic_in_forward_view, [] { e2e::check(veh[0].old_cus_layers == 1, "the Classic's panel is not legacy"); });

    // NAV1: the inner knob up twice, then the flip-flop.
    e2e::add("NAV inner knob 1", lr_in_view, [] {
      int s = nav.NfreqSTDBY[0];
      NAVinc(&s, 2, 2);
      NAVinc(&s, 2, 2);
      lr_nav_expected = s;
      e2e::click_on_screen(kLrNavComX + 56 + 2, kLrNavComY - 22 + 2);
    });
    e2e::add("NAV inner knob 2", lr_in_view,
             [] { e2e::click_on_screen(kLrNavComX + 56 + 2, kLrNavComY - 22 + 2); });
    e2e::add("NAV flip-flop", lr_in_view,
             [] { e2e::click_on_screen(kLrNavComX + 65, kLrNavComY + 20); });
    e2e::add("NAV1 tuned", lr_in_view, [] {
      e2e::check(nav.Nfreq[0] == lr_nav_expected, "NAV1 " + std::to_string(nav.Nfreq[0]) +
                                                      ", the stepper gives " +
                                                      std::to_string(lr_nav_expected));
    });

    // The transponder: its mode knob on, then its four code knobs raised until the code reads
    // 1200.
    lr_clicks_until("transponder on", 4, [] { return stg.tran_mode >= 1; },
                    [] { e2e::click_on_screen(kLrXpndrX + 70, kLrXpndrY + 7); });
    lr_clicks_until("squawk 1200", 32, [] { return nav.transponder == 1200; }, [] {
      const int want[4] = {1, 2, 0, 0};
      const int have[4] = {nav.transponder / 1000 % 10, nav.transponder / 100 % 10,
                           nav.transponder / 10 % 10, nav.transponder % 10};
      const float kx[4] = {-37, -14, 9, 32};
      for (int k = 0; k < 4; ++k)
        if (have[k] != want[k])
          return e2e::click_on_screen(kLrXpndrX + kx[k] + 3, kLrXpndrY - 11 + 3);
    });

    // The DME's function lever to its own frequency and distance.
    e2e::add("DME lever", lr_in_view, [] { e2e::click_on_screen(kLrDmeX + 30, kLrDmeY); });

    // The GPS: airports, then KSBD spelled with the edit-position and down buttons.
    e2e::add("GPS airports", lr_in_view,
             [] { e2e::click_on_screen(kLrGpsX + 64, kLrGpsY + 9); });
    lr_clicks_until("KSBD spelled", 200, [] { return lr_gps_spelled; }, [] {
      const char* target = "KSBD";
      if (lr_gps_scroll < 1) {
        ++lr_gps_scroll;
        return e2e::click_on_screen(kLrGpsX + 77, kLrGpsY + 26);
      }
      const int p = lr_gps_scroll - 1;
      if (nav.nav_id[4][p] != target[p])
        return e2e::click_on_screen(kLrGpsX + 63, kLrGpsY + 24);
      if (lr_gps_scroll < 4) {
        ++lr_gps_scroll;
        return e2e::click_on_screen(kLrGpsX + 77, kLrGpsY + 26);
      }
      lr_gps_spelled = std::string(nav.nav_id[4]) == target;
    });
    e2e::add("KSBD looked up", [] {
      const int i = nav.gps_use_index;
      return lr_in_view() && nav.gps_type == 1 && i >= 0 &&
             static_cast<size_t>(i) < vec_apt.size() && std::string(vec_apt[i].apt_id) == "KSBD";
    });
    e2e::add_shot(
        "the GPS display", lr_in_view,
        [](const e2e::shot_struct&, const std::vector<e2e::drawn_string_struct>& strings) {
          e2e::check(lr_drawn_at(strings, "KSBD", kLrGpsX - 7 - 66, kLrGpsY - 4 + 10),
                     "the GPS display does not show KSBD");
          // The DME head shows its own frequency and a distance (or dashes without a station).
          char freq[16];
          std::snprintf(freq, sizeof freq, "%03d.%02d", nav.Nfreq[5] / 100, nav.Nfreq[5] % 100);
          e2e::check(nav.DME_mode == 1, "DME mode " + std::to_string(nav.DME_mode));
          e2e::check(lr_drawn_at(strings, freq, kLrDmeX - 76, kLrDmeY - 1),
                     std::string("the DME head does not show ") + freq);
          bool distance = false;
          for (const e2e::drawn_string_struct& d : strings)
            distance = distance || (std::fabs(d.x - (kLrDmeX - 22)) < 0.6f &&
                                    std::fabs(d.y - (kLrDmeY - 1)) < 0.6f && d.text.size() == 5);
          e2e::check(distance, "the DME head shows no distance");
          e2e::check(nav.transponder == 1200, "the squawk is " + std::to_string(nav.transponder));
        });

    // The FMS: the load key, the example plan from the browser, its first entry on the page.
    e2e::add("FMS load key", lr_in_view,
             [] { e2e::click_on_screen(kLrFmsX - 60, kLrFmsY - 86); });
    e2e::add("the plan browser", [] {
      return mnw.top_win == OPENSAVE_WIN_OPEN && have_done_first_update;
    }, [] {
      // The listing's rows as the browser lays them out, the middle one at y 180.
      int count = 0, k = -1;
      while (count < FILE_LIST_MAX && !g_file[count].empty()) {
        if (g_file[count] == "KSBD local.fms") k = count;
        ++count;
      }
      e2e::check(k >= 0, "the browser does not list KSBD local.fms");
      e2e::click_at(100.0f, 180.0f + static_cast<float>(count / 2 - k) * 10.0f);
    });
    e2e::add("the browser closed", lr_in_view, [] {
      // The example: runway 06's threshold, KSBD, PDZ, AWH, KSBD.
      e2e::check(nav.fms_type[2] == 3 && std::string(nav.fms_idstr[2]) == "PDZ",
                 std::string("after the load entry 2 is ") + nav.fms_idstr[2]);
    });
    e2e::add_shot(
        "the loaded plan", lr_in_view,
        [](const e2e::shot_struct&, const std::vector<e2e::drawn_string_struct>& strings) {
          const int d = nav.fms_disp_index;
          // The load shows entry 0; a sequencing pass in between may already have moved on to
          // the entry after it, and the page follows.
          e2e::check(d == 0 || (d == 1 && nav.fms_next_index == 1),
                     "shown entry " + std::to_string(d));
          e2e::check(lr_drawn_at(strings, "Plan Segment:", kLrFmsX - 45, kLrFmsY + 68),
                     "the FMS page is not drawn");
          e2e::check(lr_drawn_at(strings, nav.fms_idstr[d], kLrFmsX - 36, kLrFmsY + 58),
                     std::string("the FMS page does not show ") + nav.fms_idstr[d]);
        });
    e2e::add("FMS save key", lr_in_view,
             [] { e2e::click_on_screen(kLrFmsX - 43, kLrFmsY - 86); });
    e2e::add("the save browser", [] {
      return mnw.top_win == OPENSAVE_WIN_SAVE && have_done_first_update;
    }, [] { e2e::press_return(); });
    e2e::add("saved", lr_in_view);

    // The load key again, then Cancel: the plan stays, and the entry before the active one is
    // committed. Entry 1 holds a typed lat/lon not yet placed (as a plug-in may leave it); entry
    // 2, active, lies far away so no pass moves on in between.
    e2e::add("FMS load key, a plan with an unplaced entry", lr_in_view, [] {
      std::memset(nav.fms_idstr[1], 0, NAV_FMS_ID_CHARS);
      std::strcpy(nav.fms_idstr[1], "+10.00 +020.00");
      nav.fms_type[1] = 13;
      nav.fms_lat[1] = nav.fms_lon[1] = 0.0f;
      nav.fms_type[2] = 13;
      std::strcpy(nav.fms_idstr[2], "+50.00 -117.00");
      nav.fms_lat[2] = 50.0f;
      nav.fms_lon[2] = -117.0f;
      nav.fms_next_index = 2;
      e2e::click_on_screen(kLrFmsX - 60, kLrFmsY - 86);
    });
    e2e::add("the plan browser again", [] {
      return mnw.top_win == OPENSAVE_WIN_OPEN && have_done_first_update;
    }, [] { e2e::click_at(45.0f, 28.0f); });
    e2e::add("cancelled", lr_in_view, [] {
      e2e::check(nav.fms_lat[1] == 10.0f && nav.fms_lon[1] == 20.0f,
                 "entry 1 at " + std::to_string(nav.fms_lat[1]) + ", " +
                     std::to_string(nav.fms_lon[1]));
      e2e::check(nav.fms_next_index == 2 && nav.fms_lat[2] == 50.0f, "the plan changed");
    });
    e2e::quit_and_run(tree_);
  };
  EXPECT_EXIT(child(), ::testing::ExitedWithCode(0), "");

  // The saved plan reads in the current unit's reader with the example's entries.
  global_guard_class guard;
  const nav_struct saved_nav = nav;
  const std::string dir = tree_ + "/Output/FMS plans/";
  ASSERT_EQ(FMS_plan_read_file(dir + "KSBD local.fms", 1), 1);
  const nav_struct example = nav;
  ASSERT_EQ(FMS_plan_read_file(dir + "Unitled.fms", 1), 1);
  for (int e = 0; e < NAV_FMS_ENTRIES; ++e) {
    SCOPED_TRACE(e);
    EXPECT_EQ(nav.fms_type[e], example.fms_type[e]);
    EXPECT_STREQ(nav.fms_idstr[e], example.fms_idstr[e]);
    EXPECT_STREQ(nav.fms_altstr[e], example.fms_altstr[e]);
    EXPECT_EQ(nav.fms_lat[e], example.fms_lat[e]);
    EXPECT_EQ(nav.fms_lon[e], example.fms_lon[e]);
  }
  nav = saved_nav;
  e2e::expect_nothing_missing(tree_);
  e2e::expect_no_box(tree_);
}
