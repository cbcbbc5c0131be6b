// The end-to-end runs every program gets, written once: a suite of whole-program tests over one
// row per program. Each program's own e2e_test.cpp includes this file and instantiates the suite
// with its row, so the runs are compiled into each program's own test executable; CTest names
// them <program>_gl.EndToEnd.<run>/<Program>. A program's runs of its own are further tests of
// the same suite in its file.
#pragma once
#include <csignal>
#include <ostream>

#include "shell/about_text.h"
#include "tests/sim/gl/e2e_harness.h"

namespace e2e {

struct suite_row_struct {
  program_row_struct program;
  // Points the version check at a server that cannot be reached, before a run whose about box
  // must not hear of a newer version; null for a program that never asks the server.
  void (*unreachable_version_server)();
  // When the about box's version line is final; null when it is final from the start.
  bool (*version_settled)();
};

// A row prints as its program's name, which test discovery puts in place of the row's index.
inline void PrintTo(const suite_row_struct& row, std::ostream* out) { *out << row.program.name; }

class EndToEndProgramTest : public EndToEndTest,
                            public ::testing::WithParamInterface<suite_row_struct> {
 protected:
  const program_row_struct& program() const { return GetParam().program; }
};

// Ctrl+C in the terminal that started the program, once the menu bar is up: the run ends as
// File > Quit ends it (exit status 0, the preferences written and, for the simulator, the
// logbook's line); `twice` sends the second Ctrl+C at once, which ends the quit with 130.
inline void interrupt_from_the_terminal(const program_row_struct& row, const std::string& tree,
                                        bool twice) {
  const std::string logbooks = tree + "/Output/logbooks";
  if (death_folder_class::in_parent()) {
    write_res(tree, 1);
    if (row.main_prefs) fs::remove(main_prefs_path(tree, row));
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(logbooks, ec)) fs::remove(entry.path());
  }
  auto child = [&] {
    reach_menu_bar(row.program);
    add("Ctrl+C in the terminal", [] { return true; }, [twice] {
      std::raise(SIGINT);
      if (twice) std::raise(SIGINT);
    });
    run_child(row, tree);
  };
  EXPECT_EXIT(child(), ::testing::ExitedWithCode(twice ? 130 : 0), "");
  if (twice) return;
  EXPECT_TRUE(fs::exists(tree + "/" + kResolutionFile));
  if (row.main_prefs) {
    EXPECT_TRUE(fs::exists(main_prefs_path(tree, row)));
  }
  if (row.program != PROG_AVIORNA) return;
  std::string logbook;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(logbooks, ec))
    logbook += TEST_read_file(entry.path().string());
  EXPECT_NE(logbook.find("KSBD"), std::string::npos) << "logbook: " << logbook;
}

}  // namespace e2e

using EndToEnd = e2e::EndToEndProgramTest;

TEST_P(EndToEnd, FirstStartChoosesFrenchAndQuitsFromTheMenu) {
  e2e::first_start_then_quit(program(), tree_);
}

TEST_P(EndToEnd, SecondStartUsesFrenchAndShowsTheAboutBox) {
  e2e::second_start_with_about(program(), tree_, GetParam().unreachable_version_server);
}

TEST_P(EndToEnd, ClosingDuringTheChooserEndsNormally) {
  e2e::close_during_chooser(program(), tree_);
}

TEST_P(EndToEnd, MissingTextFileIsFatalInTheProgramWindow) {
  e2e::missing_text_file_is_fatal(program(), tree_);
}

TEST_P(EndToEnd, StartWithAStoredLanguagePastTheTableAsksAgain) {
  e2e::start_with_language_out_of_range(program(), tree_);
}

TEST_P(EndToEnd, InterfaceImageAlertsGoThroughTheMessageBox) {
  e2e::interface_image_alerts(program(), tree_);
}

// The tools never ask the server; the simulator asks one that cannot be reached.
TEST_P(EndToEnd, AboutBoxSaysTheNewestVersionIsUnknown) {
  e2e::about_box_version_sentence(program(), tree_, GetParam().unreachable_version_server,
                                  GetParam().version_settled, ABOUT_VERSION_NOT_FOUND);
}

TEST_P(EndToEnd, CtrlCInTheTerminalQuitsAsFileQuitDoes) {
  e2e::interrupt_from_the_terminal(program(), tree_, false);
}

TEST_P(EndToEnd, SecondCtrlCEndsTheQuitAtOnce) {
  e2e::interrupt_from_the_terminal(program(), tree_, true);
}
