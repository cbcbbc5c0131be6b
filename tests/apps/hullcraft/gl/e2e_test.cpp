// Hullcraft from start to exit under the virtual display, driven by scripted input.
#include "tests/sim/gl/e2e_harness.h"

#include "apps/hullcraft/hullcraft_app.h"
#include "shell/menu_commands.h"

namespace {

const e2e::program_row_struct kHullcraft = {"Hullcraft", PROG_HULLCRAFT, MENU_CMD_QUIT_HULLCRAFT,
                                            "Corvessa 8 Hullcraft.prf", 2185, WinMain};

}  // namespace

using EndToEnd = e2e::EndToEndTest;

TEST_F(EndToEnd, FirstStartChoosesFrenchAndQuitsFromTheMenu) {
  e2e::first_start_then_quit(kHullcraft, tree_);
}

TEST_F(EndToEnd, SecondStartUsesFrenchAndShowsTheAboutBox) {
  e2e::second_start_with_about(kHullcraft, tree_, nullptr);
}

TEST_F(EndToEnd, ClosingDuringTheChooserEndsNormally) { e2e::close_during_chooser(kHullcraft, tree_); }

TEST_F(EndToEnd, MissingTextFileIsFatalInTheProgramWindow) {
  e2e::missing_text_file_is_fatal(kHullcraft, tree_);
}

TEST_F(EndToEnd, StartWithAStoredLanguagePastTheTableAsksAgain) {
  e2e::start_with_language_out_of_range(kHullcraft, tree_);
}

TEST_F(EndToEnd, InterfaceImageAlertsGoThroughTheMessageBox) {
  e2e::interface_image_alerts(kHullcraft, tree_);
}

// The tools never ask the server.
TEST_F(EndToEnd, AboutBoxSaysTheNewestVersionIsUnknown) {
  e2e::about_box_version_sentence(kHullcraft, tree_, nullptr, nullptr, ABOUT_VERSION_NOT_FOUND);
}
