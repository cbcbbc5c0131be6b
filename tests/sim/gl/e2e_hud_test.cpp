// The head-up display in the running simulator: the trainer, rewritten with a HUD (glass, horizon
// element and airspeed tape about a HUD centre, approach hoops on), starts on KSBD runway 06; the
// person presses the HUD-only view's key and sees the boresight on the screen's centre and green
// hoops ahead beyond the far end of the runway (runway 24's), which go when the hoops are turned
// off in the aircraft record; back in the forward view with the HUD switched on, the glass folds
// down and the symbology appears only once it is down.
#include <cmath>
#include <string>
#include <vector>

#include "core/acf_struct.h"
#include "core/mnw_struct.h"
#include "core/ren_struct.h"
#include "core/tex_refs.h"
#include "flightmodel/propulsion/engine_systems.h"
#include "panel/avionics/hud.h"
#include "platform/sdl_app.h"
#include "sim/aviorna_app.h"
#include "sim/stg_struct.h"
#include "tests/sim/gl/e2e_panel_run.h"

namespace {

constexpr int kHgGlass = 297, kHgHorizon = 298, kHgTape = 299;
constexpr float kHgCtrX = 512.0f, kHgCtrY = 560.0f;

e2e::shot_struct hg_with_hoops;

// Pixels of the band ahead (the screen's middle third, around the horizon) that are the hoops'
// green: green clearly above red and blue.
int hg_green(const e2e::shot_struct& s) {
  int n = 0;
  for (int y = 300; y < 470; ++y)
    for (int x = 340; x < 684; ++x) {
      const auto p = s.rgb(x, y);
      n += p[1] > 90 && p[0] < p[1] / 3 && p[2] < p[1] / 3;
    }
  return n;
}

// A grey HUD pixel (the HUD colour is palette 42 at the HUD brightness, grey) near (x, y).
bool hg_hud_near(const e2e::shot_struct& s, int x0, int y0, int r) {
  for (int y = y0 - r; y <= y0 + r; ++y)
    for (int x = x0 - r; x <= x0 + r; ++x) {
      const auto p = s.rgb(x, y);
      if (p[0] > 120 && std::abs(p[0] - p[1]) < 12 && std::abs(p[1] - p[2]) < 12) return true;
    }
  return false;
}

class HudEndToEnd : public e2e::PanelEndToEndTest {};

bool hg_in_hud_view() {
  return mnw.top_win == 0 && ren.view_type_act == MENU_CMD_VIEW_HUD;
}

}  // namespace

TEST_F(HudEndToEnd, HudViewShowsSymbologyAndHoopsAndTheGlassFoldsDown) {
  prepare_trainer({{kHgGlass, 479, kHgCtrX, kHgCtrY},
                   {kHgHorizon, 480, kHgCtrX, kHgCtrY},
                   {kHgTape, 481, kHgCtrX - 140.0f, kHgCtrY}},
                  [] {
                    veh[0].HUD_ctr_x = kHgCtrX;
                    for (float& y : veh[0].HUD_ctr_y) y = kHgCtrY;
                    veh[0].HUD_del_x = 200.0f;
                    veh[0].HUD_del_y = 150.0f;
                    veh[0].has_HOOPS_HUD = 1;
                  });
  auto child = [&] {
    e2e::wait_for_forward_view();
    e2e::add("the HUD-only view's key", e2e::in_forward_view, [] {
      PLAT_push_us_key('m', PLAT_MOD_NONE, true);
      PLAT_push_us_key('m', PLAT_MOD_NONE, false);
    });
    static float since = 0.0f;
    e2e::add("the HUD-only view", hg_in_hud_view, [] { since = mnw.totl_time; });
    e2e::add_shot(
        "the HUD over the outside view",
        [] { return hg_in_hud_view() && mnw.totl_time > since + 0.5f; },
        [](const e2e::shot_struct& shot, const std::vector<e2e::drawn_string_struct>&) {
          e2e::check(hg_hud_near(shot, 512, 384, 2), "no HUD-coloured boresight at the centre");
          // The airspeed tape's frame stands 140 to the left of the centre.
          bool tape = false;
          for (int y = 300; y < 468 && !tape; y += 4)
            tape = hg_hud_near(shot, 512 - 140 - 31, y, 1) ||
                   hg_hud_near(shot, 512 - 140 + 31, y, 1);
          e2e::check(tape, "the airspeed tape's band shows nothing");
          hg_with_hoops = shot;
          e2e::check(hg_green(shot) > 10, "no hoop-green pixels ahead");
        });
    e2e::add("the hoops turned off", hg_in_hud_view, [] {
      veh[0].has_HOOPS_HUD = 0;
      since = mnw.totl_time;
    });
    e2e::add_shot(
        "the HUD without hoops", [] { return hg_in_hud_view() && mnw.totl_time > since + 0.2f; },
        [](const e2e::shot_struct& shot, const std::vector<e2e::drawn_string_struct>&) {
          const int before = hg_green(hg_with_hoops), after = hg_green(shot);
          e2e::check(after * 4 < before, "hoop-green pixels stay: " + std::to_string(before) +
                                             " before, " + std::to_string(after) + " after");
        });
    // Back to the forward view, the HUD switched on with the glass folded away: the glass grows,
    // and the horizon element shows only once the glass is down.
    e2e::add("the forward view, the HUD on", hg_in_hud_view, [] {
      HUD_set_deploy_ratio(0.0f);
      stg.HUD_on = 1;
      APP_handlemenu(MENU_CMD_VIEW_FORWARD);
    });
    e2e::fresh_panel_frame("the first forward frame", [] {
      return ren.view_type_act == MENU_CMD_VIEW_FORWARD && HUD_deploy_ratio() > 0.0f;
    });
    e2e::add(
        "the glass starts to fold down",
        [] { return ren.view_type_act == MENU_CMD_VIEW_FORWARD && HUD_deploy_ratio() > 0.01f; },
        [] {
          e2e::check(HUD_deploy_ratio() < 0.999f, "the glass is down at once");
          e2e::check(!e2e::panel_rec->quads_on(INS_layer_ref(0, kHgGlass)).empty(),
                     "no glass drawn");
          e2e::check(e2e::panel_rec->frames_of(kHgHorizon, 1).empty(),
                     "symbols drawn before the glass is down");
        });
    e2e::fresh_panel_frame("the glass down", [] { return HUD_deploy_ratio() > 0.999f; });
    e2e::add(
        "the symbology on the glass", [] { return true; },
        [] {
          // The trainer starts with its engine running and its avionics on.
          e2e::check(avio_working(0) == 1, "the avionics are off");
          e2e::check(!e2e::panel_rec->frames_of(kHgHorizon, 1).empty(),
                     "no symbols once the glass is down");
        });
    e2e::remove_panel_recorder();
    e2e::quit_and_run(tree_);
  };
  EXPECT_EXIT(child(), ::testing::ExitedWithCode(0), "");
  e2e::expect_no_box(tree_);
}
