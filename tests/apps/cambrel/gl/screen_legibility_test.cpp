// The airfoil editor run whole on a generated tree: its screen, with a new airfoil and with the
// full range of angles shown, has no text that leaves the window or the screen, overlaps another
// text or runs onto a control's face.
#include <gtest/gtest.h>

#include "apps/cambrel/cambrel_app.h"
#include "apps/cambrel/cambrel_ids.h"
#include "apps/cambrel/stg_struct.h"
#include "tests/sim/gl/e2e_harness.h"
#include "tests/support/gl/legibility_steps.h"

namespace afl_screen_check {

const e2e::program_row_struct kCambrelScreenRow = {"Cambrel", PROG_CAMBREL, AFL_CMD_QUIT,
                                                   "Corvessa 8 Cambrel.prf", 1013, WinMain};

bool screen_up() { return mnw.top_win == 0 && MACIBM_frame_overlay().drawn; }

}  // namespace afl_screen_check

using CambrelScreenRun = e2e::EndToEndTest;

TEST_F(CambrelScreenRun, ScreenIsLegibleInBothRanges) {
  using namespace afl_screen_check;
  auto run = [&] {
    e2e::choose_language(0);
    e2e::reach_menu_bar(PROG_CAMBREL);
    legibility_steps::add_check("the screen", [] { return screen_up() && stg.full_range == 0; });
    e2e::add("full range", screen_up, [] { stg.full_range = 1; });
    legibility_steps::add_check("the screen in full range",
                                [] { return screen_up() && stg.full_range == 1; });
    e2e::add("quit", [] { return true; }, [] { PLAT_push_quit(); });
    e2e::run_child(kCambrelScreenRow, tree_);
  };
  EXPECT_EXIT(run(), ::testing::ExitedWithCode(0), "");
}
