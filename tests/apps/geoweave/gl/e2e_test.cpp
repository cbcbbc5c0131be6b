// Geoweave from start to exit under the virtual display, driven by scripted input.
#include "tests/sim/gl/e2e_harness.h"

#include "apps/geoweave/geoweave_app.h"
#include "shell/menu_commands.h"

namespace {

// Its own main preferences come with its program's work; until then only the resolution file.
const e2e::program_row_struct kGeoweave = {"Geoweave", PROG_GEOWEAVE, MENU_CMD_QUIT_GEOWEAVE, nullptr, 0, WinMain};

}  // namespace

using EndToEnd = e2e::EndToEndTest;

TEST_F(EndToEnd, FirstStartChoosesFrenchAndQuitsFromTheMenu) {
  e2e::first_start_then_quit(kGeoweave, tree_);
}

TEST_F(EndToEnd, SecondStartUsesFrenchAndShowsTheAboutBox) {
  e2e::second_start_with_about(kGeoweave, tree_, nullptr);
}

TEST_F(EndToEnd, ClosingDuringTheChooserEndsNormally) { e2e::close_during_chooser(kGeoweave, tree_); }

TEST_F(EndToEnd, MissingTextFileIsFatalInTheProgramWindow) {
  e2e::missing_text_file_is_fatal(kGeoweave, tree_);
}

TEST_F(EndToEnd, StartWithAStoredLanguagePastTheTableAsksAgain) {
  e2e::start_with_language_out_of_range(kGeoweave, tree_);
}

TEST_F(EndToEnd, InterfaceImageAlertsGoThroughTheMessageBox) {
  e2e::interface_image_alerts(kGeoweave, tree_);
}

// The tools never ask the server.
TEST_F(EndToEnd, AboutBoxSaysTheNewestVersionIsUnknown) {
  e2e::about_box_version_sentence(kGeoweave, tree_, nullptr, nullptr, ABOUT_VERSION_NOT_FOUND);
}
