// The four editors as a person meets them: the first start from a fresh tree, the language
// chooser accepted, and the first screen with its art.
#include <gtest/gtest.h>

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
