// The glass displays in the running simulator: a person opens the Tanker through the aircraft
// menu's open window and flies by its glass PFD. They select the selected altitude with right key
// 1 and turn the right knob up three clicks (the target rises by 300 ft and the readout beside the
// key changes on the screen), press left key 0 (source 0 moves on and its block's name changes),
// and the synthetic-vision window above the map shows sky at its top and terrain at its bottom.
#include <cmath>
#include <string>
#include <vector>

#include "aircraft/files/acf_defaults.h"
#include "core/acf_struct.h"
#include "core/flt_struct.h"
#include "core/mnw_struct.h"
#include "core/nav_struct.h"
#include "core/program.h"
#include "core/win_ids.h"
#include "panel/legacy/old_text.h"
#include "tests/sim/gl/e2e_panel_run.h"
#include "tools/datagen/panel_layouts.h"

namespace {

// The Tanker's generated glass displays, where its panel layout puts them.
const datagen_panel_slot_struct& gd_slot(int type) {
  for (const datagen_panel_slot_struct& s : DATAGEN_panel_layout(ACF_TANKER_AIRCRAFT)->slots)
    if (s.type == type) return s;
  static const datagen_panel_slot_struct none{};
  e2e::problem("the Tanker's layout has no slot of type " + std::to_string(type));
  return none;
}
const float kGdPfdX = gd_slot(233).x, kGdPfdY = gd_slot(233).y, kGdPfdSize = gd_slot(233).size;
// The window's opening is 83 pixels either side of its centre at full size.
const float kGdSvX = gd_slot(227).x, kGdSvY = gd_slot(227).y, kGdSvHalf = 83.0f * gd_slot(227).size;
const std::string kGdTail = "N135TK";

// A point of the PFD's design grid on the screen.
float gd_x(float u) { return kGdPfdX + u * kGdPfdSize; }
float gd_y(float u) { return kGdPfdY + u * kGdPfdSize; }

void gd_click_listed(const std::string& name) {
  for (const e2e::drawn_string_struct& d : e2e::state().last_pass)
    if (d.text == name) return e2e::click_at(d.x - mnw.win_x + 10.0f, d.y - mnw.win_y + 4.0f);
  e2e::problem("the open window did not list " + name);
}

bool gd_lists(const std::string& name) {
  if (mnw.top_win != OPENSAVE_WIN_OPEN || !have_done_first_update) return false;
  for (const e2e::drawn_string_struct& d : e2e::state().last_pass)
    if (d.text == name) return true;
  return false;
}

bool gd_tanker_flying() {
  return mnw.top_win == 0 && have_done_first_update && std::string(veh[0].tailnum) == kGdTail &&
         ren.view_type_act == MENU_CMD_VIEW_FORWARD;
}

// Sky: clearly blue, as the window's backdrop (0.7, 0.8, 1.0) at the instrument brightness.
bool gd_sky(const std::array<int, 3>& p) { return p[2] > 120 && p[2] > p[0] + 25; }

e2e::shot_struct gd_before;
float gd_alt_before = 0.0f;
float gd_flying_since = 0.0f;

// The script's first steps, as a person takes them: the menu bar, File > Open Aircraft, the
// folders down to the Tanker's file, and the Tanker flying in the forward view.
void gd_open_tanker() {
    version_check_set_server("127.0.0.1", 1);
    e2e::state().frame_limit = 900;
    OLD_set_string_observer(e2e::record_string);
    e2e::reach_menu_bar(PROG_AVIORNA);
    e2e::choose_from_menu_0(MENU_CMD_OPEN_AIRCRAFT, "Open Aircraft");
    e2e::add("the aircraft folder listed", [] { return gd_lists("Heavy Metal"); },
             [] { gd_click_listed("Heavy Metal"); });
    e2e::add("the heavy folder listed", [] { return gd_lists("Tanker"); },
             [] { gd_click_listed("Tanker"); });
    e2e::add("the Tanker's folder listed", [] { return gd_lists("Tanker.acf"); },
             [] { gd_click_listed("Tanker.acf"); });
    e2e::add("the Tanker loaded, in the forward view", gd_tanker_flying, [] {
      gd_flying_since = mnw.totl_time;
      e2e::move_to(900.0f - mnw.win_x, 700.0f - mnw.win_y);
    });
}

class GlassDisplaysEndToEnd : public e2e::EndToEndTest {};

}  // namespace

TEST_F(GlassDisplaysEndToEnd, TankerPfdKnobsKeysAndTheSyntheticPicture) {
  if (death_folder_class::in_parent()) e2e::write_res(tree_, 0);
  auto child = [&] {
    gd_open_tanker();
    e2e::fresh_panel_frame("the displays settled",
                           [] { return gd_tanker_flying() && mnw.totl_time > gd_flying_since + 1.0f; });
    e2e::add_shot(
        "the PFD and the synthetic picture", [] { return true; },
        [](const e2e::shot_struct& shot, const std::vector<e2e::drawn_string_struct>&) {
          gd_before = shot;
          gd_alt_before = nav.alt_hold_ft_dial;
          e2e::check(e2e::panel_rec->faults().empty(), "the panel drew wrongly");
          int sky_top = 0, sky_bottom = 0, n = 0;
          for (int x = static_cast<int>(kGdSvX - kGdSvHalf + 6); x < kGdSvX + kGdSvHalf - 6; x += 3) {
            sky_top += gd_sky(shot.rgb(x, static_cast<int>(kGdSvY + kGdSvHalf - 4)));
            sky_bottom += gd_sky(shot.rgb(x, static_cast<int>(kGdSvY - kGdSvHalf + 4)));
            ++n;
          }
          e2e::check(sky_top > n * 3 / 4, "sky at the window's top: " + std::to_string(sky_top) +
                                              " of " + std::to_string(n));
          e2e::check(sky_bottom < n / 4, "sky at the window's bottom: " +
                                             std::to_string(sky_bottom) + " of " +
                                             std::to_string(n));
        });
    e2e::add("click right key 1", [] { return true; },
             [] { e2e::click_on_screen(gd_x(180.0f), gd_y(-43.0f)); });
    e2e::add("the altitude selected", [] { return nav.avi_rgt_hil == 1; });
    for (int k = 1; k <= 3; ++k)
      e2e::add("turn the right knob up " + std::to_string(k), [] { return true; },
               [] { e2e::click_on_screen(gd_x(140.0f) + 6.0f, gd_y(-142.0f) + 6.0f); });
    e2e::add("the selected altitude up by 300",
             [] { return nav.alt_hold_ft_dial == gd_alt_before + 300.0f; });
    e2e::add("click left key 0", [] { return true; },
             [] { e2e::click_on_screen(gd_x(-180.0f), gd_y(-17.0f)); });
    e2e::add("source 0 moved on", [] { return nav.avi_src[0] == 2; });
    e2e::fresh_panel_frame("after the keys");
    e2e::add_shot(
        "the readout and the block changed", [] { return true; },
        [](const e2e::shot_struct& shot, const std::vector<e2e::drawn_string_struct>&) {
          // The selected altitude beside right key 1.
          const int alt = e2e::changed_pixels(gd_before, shot, static_cast<int>(gd_x(118.0f)),
                                              static_cast<int>(gd_y(-56.0f)),
                                              static_cast<int>(gd_x(160.0f)),
                                              static_cast<int>(gd_y(-40.0f)));
          e2e::check(alt >= 10, "the altitude readout changed " + std::to_string(alt) + " pixels");
          // Source 0's name above left key 0.
          const int name = e2e::changed_pixels(gd_before, shot, static_cast<int>(gd_x(-146.0f)),
                                               static_cast<int>(gd_y(-28.0f)),
                                               static_cast<int>(gd_x(-110.0f)),
                                               static_cast<int>(gd_y(-18.0f)));
          e2e::check(name >= 5, "source 0's name changed " + std::to_string(name) + " pixels");
        });
    e2e::remove_panel_recorder();
    e2e::add("done", [] { return mnw.top_win == 0; }, [] { e2e::move_to(512.0f, 760.0f); });
    e2e::quit_and_run(tree_);
  };
  EXPECT_EXIT(child(), ::testing::ExitedWithCode(0), "");
  e2e::expect_nothing_missing(tree_);
  e2e::expect_no_box(tree_);
}

namespace {

// The ECAM's page buttons stand in a row 72 units below its centre, 28 apart from -58: FUEL is
// page 1, the failures page 4.
float ec_button_x(int page) { return gd_slot(266).x + (-58.0f + 28.0f * page) * gd_slot(266).size; }
float ec_button_y() { return gd_slot(266).y - 72.0f * gd_slot(266).size; }
// The page's area: the display above its button row.
int ec_page_changed(const e2e::shot_struct& a, const e2e::shot_struct& b) {
  const datagen_panel_slot_struct& s = gd_slot(266);
  const float half = 100.0f * s.size;
  return e2e::changed_pixels(a, b, static_cast<int>(s.x - half), static_cast<int>(s.y - 50.0f * s.size),
                             static_cast<int>(s.x + half), static_cast<int>(s.y + half));
}
// The flap picture's slot.
int ec_flap_changed(const e2e::shot_struct& a, const e2e::shot_struct& b) {
  const datagen_panel_slot_struct& s = gd_slot(263);
  const float half = 128.0f * s.size;
  return e2e::changed_pixels(a, b, static_cast<int>(s.x - half), static_cast<int>(s.y - half),
                             static_cast<int>(s.x + half), static_cast<int>(s.y + half));
}

e2e::shot_struct ec_fuel_page, ec_before_flaps;

class EcamEndToEnd : public e2e::EndToEndTest {};

}  // namespace

// A person opens the Tanker, pages its ECAM from the fuel page to the failures page with the
// buttons under it, then lowers the flaps with the keyboard and sees the flap picture appear.
TEST_F(EcamEndToEnd, TankerEcamPagesAndTheFlapPicture) {
  if (death_folder_class::in_parent()) e2e::write_res(tree_, 0);
  auto child = [&] {
    gd_open_tanker();
    e2e::add("the displays settled",
             [] { return gd_tanker_flying() && mnw.totl_time > gd_flying_since + 1.0f; },
             [] { e2e::click_on_screen(ec_button_x(1), ec_button_y()); });
    e2e::add("the fuel page chosen", [] { return nav.mode_ecam == 1; });
    e2e::fresh_panel_frame("the fuel page drawn");
    e2e::add_shot("the fuel page", [] { return true; },
                  [](const e2e::shot_struct& shot, const std::vector<e2e::drawn_string_struct>&) {
                    ec_fuel_page = shot;
                  });
    e2e::add("click FAIL", [] { return true; },
             [] { e2e::click_on_screen(ec_button_x(4), ec_button_y()); });
    e2e::add("the failures page chosen", [] { return nav.mode_ecam == 4; });
    e2e::fresh_panel_frame("the failures page drawn");
    e2e::add_shot(
        "the failures page's rows", [] { return true; },
        [](const e2e::shot_struct& shot, const std::vector<e2e::drawn_string_struct>&) {
          const int rows = ec_page_changed(ec_fuel_page, shot);
          e2e::check(rows >= 40, "the page changed " + std::to_string(rows) + " pixels");
          ec_before_flaps = shot;
        });
    e2e::add("lower the flaps", [] { return true; }, [] {
      PLAT_push_us_key('f', PLAT_MOD_SHIFT, true);
      PLAT_push_us_key('f', PLAT_MOD_SHIFT, false);
    });
    e2e::add("the flaps moving down", [] { return flt[0].fla1_rat > 0.05f; });
    e2e::fresh_panel_frame("the flaps moving");
    e2e::add_shot(
        "the flap picture", [] { return true; },
        [](const e2e::shot_struct& shot, const std::vector<e2e::drawn_string_struct>&) {
          const int flap = ec_flap_changed(ec_before_flaps, shot);
          e2e::check(flap >= 10, "the flap picture changed " + std::to_string(flap) + " pixels");
        });
    e2e::remove_panel_recorder();
    e2e::add("done", [] { return mnw.top_win == 0; }, [] { e2e::move_to(512.0f, 760.0f); });
    e2e::quit_and_run(tree_);
  };
  EXPECT_EXIT(child(), ::testing::ExitedWithCode(0), "");
  e2e::expect_nothing_missing(tree_);
  e2e::expect_no_box(tree_);
}
