// The briefing program run whole on a generated tree: its screen, before and after a briefing is
// asked for, has no text that leaves the window or the screen, overlaps another text or runs
// onto a control's face.
#include <gtest/gtest.h>

#include "apps/meteodesk/briefing.h"
#include "apps/meteodesk/meteodesk_app.h"
#include "shell/menu_commands.h"
#include "tests/sim/gl/e2e_harness.h"
#include "tests/support/gl/legibility_steps.h"

namespace mtd_screen_check {

const e2e::program_row_struct kMeteodeskScreenRow = {"Meteodesk", PROG_METEODESK,
                                                     MENU_CMD_QUIT_METEODESK, nullptr, 0, WinMain};

bool screen_up() { return mnw.top_win == 0 && MACIBM_frame_overlay().drawn; }

}  // namespace mtd_screen_check

using MeteodeskScreenRun = e2e::EndToEndTest;

TEST_F(MeteodeskScreenRun, ScreenIsLegibleBeforeAndAfterABriefing) {
  using namespace mtd_screen_check;
  if (death_folder_class::in_parent()) e2e::write_res(tree_, 0);
  auto run = [&] {
    e2e::reach_menu_bar(PROG_METEODESK);
    legibility_steps::add_check("the screen", screen_up);
    // The briefing button.
    e2e::add("brief", screen_up, [] { e2e::click_at(830.0f, 600.0f); });
    legibility_steps::add_check("the briefing", [] { return screen_up() && !mtd_brief.req.empty(); });
    e2e::add("quit", [] { return true; }, [] { PLAT_push_quit(); });
    e2e::run_child(kMeteodeskScreenRow, tree_);
  };
  EXPECT_EXIT(run(), ::testing::ExitedWithCode(0), "");
}
