// Meteodesk from start to exit under the virtual display, driven by scripted input.
#include "tests/sim/gl/e2e_harness.h"

#include "apps/meteodesk/meteodesk_app.h"
#include "shell/menu_commands.h"

namespace {

// It writes only the resolution file: the main preferences it reads are the simulator's.
const e2e::program_row_struct kMeteodesk = {"Meteodesk", PROG_METEODESK, MENU_CMD_QUIT_METEODESK, nullptr, 0, WinMain};

}  // namespace

using EndToEnd = e2e::EndToEndTest;

TEST_F(EndToEnd, FirstStartChoosesFrenchAndQuitsFromTheMenu) {
  e2e::first_start_then_quit(kMeteodesk, tree_);
}

TEST_F(EndToEnd, SecondStartUsesFrenchAndShowsTheAboutBox) {
  e2e::second_start_with_about(kMeteodesk, tree_, nullptr);
}

TEST_F(EndToEnd, ClosingDuringTheChooserEndsNormally) { e2e::close_during_chooser(kMeteodesk, tree_); }

TEST_F(EndToEnd, MissingTextFileIsFatalInTheProgramWindow) {
  e2e::missing_text_file_is_fatal(kMeteodesk, tree_);
}

TEST_F(EndToEnd, StartWithAStoredLanguagePastTheTableAsksAgain) {
  e2e::start_with_language_out_of_range(kMeteodesk, tree_);
}

TEST_F(EndToEnd, InterfaceImageAlertsGoThroughTheMessageBox) {
  e2e::interface_image_alerts(kMeteodesk, tree_);
}

// The tools never ask the server.
TEST_F(EndToEnd, AboutBoxSaysTheNewestVersionIsUnknown) {
  e2e::about_box_version_sentence(kMeteodesk, tree_, nullptr, nullptr, ABOUT_VERSION_NOT_FOUND);
}
