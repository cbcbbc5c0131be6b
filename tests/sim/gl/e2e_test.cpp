// The simulator from start to exit under the virtual display, driven by scripted input.
#include "tests/sim/gl/e2e_harness.h"

#include "io/version_check.h"
#include "shell/menu_commands.h"
#include "sim/aviorna_app.h"

namespace {

const e2e::program_row_struct kAviorna = {"Aviorna", PROG_AVIORNA, MENU_CMD_QUIT_AVIORNA,
                                          "Corvessa 8 Aviorna.prf", 11498, WinMain};

// The version check asks a loopback port nothing listens on: refused at once, no name lookup.
void refused_version_server() { version_check_set_server("127.0.0.1", 1); }

}  // namespace

using EndToEnd = e2e::EndToEndTest;

TEST_F(EndToEnd, FirstStartChoosesFrenchAndQuitsFromTheMenu) {
  e2e::first_start_then_quit(kAviorna, tree_);
}

TEST_F(EndToEnd, SecondStartUsesFrenchAndShowsTheAboutBox) {
  e2e::second_start_with_about(kAviorna, tree_, refused_version_server);
}

TEST_F(EndToEnd, ClosingDuringTheChooserEndsNormally) { e2e::close_during_chooser(kAviorna, tree_); }

TEST_F(EndToEnd, MissingTextFileIsFatalInTheProgramWindow) {
  e2e::missing_text_file_is_fatal(kAviorna, tree_);
}

TEST_F(EndToEnd, StartAfterGraphicsFailureAsksForTheLanguageAgain) {
  e2e::start_after_graphics_failure(kAviorna, tree_);
}
