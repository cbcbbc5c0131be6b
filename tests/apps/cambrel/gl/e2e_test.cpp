// Cambrel from start to exit under the virtual display, driven by scripted input.
#include "tests/sim/gl/e2e_harness.h"

#include "apps/cambrel/cambrel_app.h"
#include "shell/menu_commands.h"

namespace {

// Its own preferences: the binary header and the 1008-byte settings record.
const e2e::program_row_struct kCambrel = {"Cambrel", PROG_CAMBREL, MENU_CMD_QUIT_CAMBREL,
                                          "Corvessa 8 Cambrel.prf", 1013, WinMain};

}  // namespace

using EndToEnd = e2e::EndToEndTest;

TEST_F(EndToEnd, FirstStartChoosesFrenchAndQuitsFromTheMenu) {
  e2e::first_start_then_quit(kCambrel, tree_);
}

TEST_F(EndToEnd, SecondStartUsesFrenchAndShowsTheAboutBox) {
  e2e::second_start_with_about(kCambrel, tree_, nullptr);
}

TEST_F(EndToEnd, ClosingDuringTheChooserEndsNormally) { e2e::close_during_chooser(kCambrel, tree_); }

TEST_F(EndToEnd, MissingTextFileIsFatalInTheProgramWindow) {
  e2e::missing_text_file_is_fatal(kCambrel, tree_);
}

TEST_F(EndToEnd, StartWithAStoredLanguagePastTheTableAsksAgain) {
  e2e::start_with_language_out_of_range(kCambrel, tree_);
}

TEST_F(EndToEnd, InterfaceImageAlertsGoThroughTheMessageBox) {
  e2e::interface_image_alerts(kCambrel, tree_);
}

// The tools never ask the server.
TEST_F(EndToEnd, AboutBoxSaysTheNewestVersionIsUnknown) {
  e2e::about_box_version_sentence(kCambrel, tree_, nullptr, nullptr, ABOUT_VERSION_NOT_FOUND);
}
