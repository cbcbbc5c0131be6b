// The simulator from start to exit under the virtual display, driven by scripted input.
#include "tests/sim/gl/e2e_harness.h"

#include "io/version_check.h"
#include "shell/menu_commands.h"
#include "sim/aviorna_app.h"
#include "tests/support/loopback_server.h"

namespace {

const e2e::program_row_struct kAviorna = {"Aviorna", PROG_AVIORNA, MENU_CMD_QUIT_AVIORNA,
                                          "Corvessa 8 Aviorna.prf", 11498, WinMain};

// The version check asks a loopback port nothing listens on: refused at once, no name lookup.
void refused_version_server() { version_check_set_server("127.0.0.1", 1); }

// A loopback server with the newest version, answering as the frames go by.
void serving_version_server() {
  static loopback_server_class server(true, loopback_http_response(200, "I\n1 version\n8.10"));
  version_check_set_server("127.0.0.1", server.port());
  e2e::state().each_frame = [] { server.pump(); };
}

bool version_check_settled() { return !version_check_pending(); }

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

TEST_F(EndToEnd, StartWithAStoredLanguagePastTheTableAsksAgain) {
  e2e::start_with_language_out_of_range(kAviorna, tree_);
}

TEST_F(EndToEnd, InterfaceImageAlertsGoThroughTheMessageBox) {
  e2e::interface_image_alerts(kAviorna, tree_);
}

TEST_F(EndToEnd, AboutBoxShowsTheVersionTheServerAnswers) {
  e2e::about_box_version_sentence(kAviorna, tree_, serving_version_server, version_check_settled,
                                  std::string(ABOUT_VERSION_FOUND) + "8.10.");
}

TEST_F(EndToEnd, AboutBoxSaysSoWhenTheServerCannotBeReached) {
  e2e::about_box_version_sentence(kAviorna, tree_, refused_version_server, version_check_settled,
                                  ABOUT_VERSION_NOT_FOUND);
}
