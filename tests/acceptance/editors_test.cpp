// The four editors as a person meets them: the first start from a fresh tree, the language
// chooser accepted, and the first screen with its art; the briefer's briefing saved to its file.
#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <string>
#include <vector>

#include "tests/acceptance/support/screen_checks.h"
#include "tests/acceptance/support/x_session.h"
#include "tests/support/test_support.h"

namespace {

struct editor_row_struct {
  const char* program;
  std::vector<std::string> leave_out;  // folders of the tree the program never reads
  std::vector<acc_box_struct> masks;   // what differs from run to run
};

// The scenery editor starts on Earth; the others load no scenery at all.
const editor_row_struct kEditors[] = {
    {"Geoweave", {TEST_MARS_TILES}, {}},
    // The status line names the open aircraft's full path, which lies in the run's own folder.
    {"Hullcraft", {TEST_SCENERY_FOLDER}, {{190, 0, 800, 28}}},
    {"Meteodesk", {TEST_SCENERY_FOLDER}, {}},
    {"Cambrel", {TEST_SCENERY_FOLDER}, {}},
};

void PrintTo(const editor_row_struct& row, std::ostream* os) { *os << row.program; }

class EditorFirstScreen : public ::testing::TestWithParam<editor_row_struct> {};

std::string editor_name(const ::testing::TestParamInfo<editor_row_struct>& info) {
  return info.param.program;
}

}  // namespace

TEST_P(EditorFirstScreen, ShowsItsArtAfterTheLanguageChooser) {
  const editor_row_struct& row = GetParam();
  acc_run_struct run(row.program, row.leave_out);
  ASSERT_TRUE(run.ok);
  ASSERT_TRUE(ACC_accept_language_chooser(run));
  std::string golden_name = std::string(row.program) + "_first_screen";
  for (char& c : golden_name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  const acc_golden_struct golden{golden_name, {0, 0, kAccScreenDx, kAccScreenDy}, row.masks};
  const acc_image_struct screen = ACC_expect_golden(run, golden);
  // The art is there, not a plain backdrop: a screen of art holds many colours.
  EXPECT_GE(ACC_distinct_colours(screen, golden.region), 40);
}

INSTANTIATE_TEST_SUITE_P(, EditorFirstScreen, ::testing::ValuesIn(kEditors), editor_name);

// A briefing as a pilot asks for it: KSBD to KSBD typed into both lists' search fields, the
// trainer chosen through the aircraft button's browser, Briefing pressed and File > Save Briefing;
// the file it writes beside the programs holds the briefing asked for.
TEST(MeteodeskBriefing, KsbdToKsbdWithTheTrainerIsSaved) {
  acc_run_struct run("Meteodesk", {TEST_SCENERY_FOLDER});
  ASSERT_TRUE(run.ok);
  ASSERT_TRUE(ACC_accept_language_chooser(run));
  const acc_box_struct whole{0, 0, kAccScreenDx, kAccScreenDy};
  const acc_image_struct first = ACC_wait_still(run, whole, {}, "the briefer");
  ASSERT_FALSE(first.empty());
  // The identifier search fields right of each list's name field, at y 487.
  run.screen.click(270, 487);
  run.screen.type("ksbd");
  run.screen.click(610, 487);
  run.screen.type("ksbd");
  // The aircraft button: the folder icon left of the aircraft's name.
  const acc_image_struct before = ACC_wait_still(run, whole, {}, "the briefer");
  run.screen.click(683, 702);
  // General Aviation above the chosen entry, then the chosen Trainer and Trainer.acf.
  ASSERT_TRUE(ACC_browse(run, before, {-1, 0, 0}));
  const acc_image_struct chosen = ACC_wait_still(run, whole, {}, "the briefer with the trainer");
  ASSERT_FALSE(chosen.empty());
  run.screen.click(830, 600);
  ASSERT_FALSE(ACC_wait_still(run, whole, {}, "the briefing").empty());
  run.screen.click(14, 763);
  run.screen.click(60, 731);
  ASSERT_TRUE(run.wait_until("the notice of the briefing file", ACC_box_shown));
  run.screen.click(512, 292);
  const std::string file = run.program.tree() + "Meteodesk.txt";
  std::string text;
  const bool saved = run.wait_until("the briefing file", [&](const acc_image_struct&) {
    text = TEST_read_file(file);
    return !text.empty() && !ACC_box_shown(run.screen.grab());
  });
  ASSERT_TRUE(saved);
  EXPECT_NE(text.find(", a Trainer, planning a flight from San Bernardino International to San "
                      "Bernardino International."),
            std::string::npos)
      << text;
}
