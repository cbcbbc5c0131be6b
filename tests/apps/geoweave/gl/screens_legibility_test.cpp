// The scenery editor run whole on a generated tree, each of its six modes chosen by its tab in
// turn: no text of a mode's screen leaves the window or the screen, overlaps another text or runs
// onto a control's face. The map's labels, placed by the world and clipped to the map, are the
// map's own matter: a text on the map is left out.
#include <gtest/gtest.h>

#include <string>

#include "apps/geoweave/geoweave_app.h"
#include "apps/geoweave/geoweave_ids.h"
#include "apps/geoweave/stg_struct.h"
#include "core/zoom.h"
#include "tests/sim/gl/e2e_harness.h"
#include "tests/support/gl/legibility_steps.h"

namespace gw_screens {

using namespace e2e;

const program_row_struct kGeoweaveScreensRow = {"Geoweave", PROG_GEOWEAVE, GW_CMD_QUIT,
                                                "Corvessa 8 Geoweave.prf", 733, WinMain};

bool on_the_map(const legibility_probe::report_struct& r) {
  const legibility_probe::box_struct map{zoom.Pmap_x1_pix, zoom.Pmap_y1_pix, zoom.Pmap_x2_pix,
                                         zoom.Pmap_y2_pix};
  return stg.mainW_tab <= GW_MODE_NAVAIDS && legibility_probe::overlap(r.box, map);
}

bool screens_main_view() { return mnw.top_win == 0 && MACIBM_frame_overlay().drawn; }

}  // namespace gw_screens

using GeoweaveScreensRun = EndToEndTest;
using namespace gw_screens;

TEST_F(GeoweaveScreensRun, EveryModeIsLegible) {
  auto run = [&] {
    choose_language(0);
    reach_menu_bar(PROG_GEOWEAVE);
    for (int mode = 0; mode < GW_MODES; ++mode) {
      const std::string name = "mode " + std::to_string(mode);
      // The tabs stand in one row, 88 apart from 62, 38 below the window's top.
      add("the tab of " + name, screens_main_view,
          [mode] { click_at(62.0f + 88.0f * mode, mnw.win_dy - 38.0f); });
      legibility_steps::add_check(
          name, [mode] { return screens_main_view() && stg.mainW_tab == mode; }, on_the_map);
    }
    add("quit", [] { return true; }, [] { PLAT_push_quit(); });
    run_child(kGeoweaveScreensRow, tree_);
  };
  EXPECT_EXIT(run(), ::testing::ExitedWithCode(0), "");
}
