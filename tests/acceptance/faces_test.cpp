// The instrument faces as a pilot meets them: the tanker's glass cockpit and the Trainer Classic's
// sheets in the forward view, each opened through the File menu after a first start, against
// golden images that were looked at instrument by instrument (every face named, its scale readable).
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "aircraft/files/acf_defaults.h"
#include "tests/acceptance/support/open_aircraft.h"
#include "tests/acceptance/support/screen_checks.h"
#include "tests/acceptance/support/x_session.h"
#include "tests/support/test_support.h"
#include "tools/datagen/panel_layouts.h"

namespace {

// The simulator starts on Earth: the Mars tiles are never read.
const std::vector<std::string> kFacesLeaveOut = {TEST_MARS_TILES};

struct faces_view_struct {
  const char* name;
  const char* acf;                    // the layout table's path, or null for a legacy panel
  std::vector<int> rows_from_chosen;  // the browser's entries clicked, in rows below the chosen one
  std::vector<int> moving_types;      // slots whose reading moves on its own at rest
  const char* golden;
};

// The legacy panel reaches from the switches along the bottom to the FMS near the top: the whole
// screen is judged.
constexpr acc_box_struct kFacesLegacyRegion = {0, 0, kAccScreenDx, kAccScreenDy};

const faces_view_struct kFacesViews[] = {
    // Heavy Metal, Tanker, Tanker.acf.
    {"Tanker", ACF_TANKER_AIRCRAFT, {0, 0, 0}, {}, "faces_tanker_forward"},
    // General Aviation above the chosen entry; in it Trainer Classic below the chosen Trainer.
    {"TrainerClassic", nullptr, {-1, 1, 0}, {}, "faces_trainer_classic_forward"},
};

void PrintTo(const faces_view_struct& row, std::ostream* os) { *os << row.name; }

std::string faces_view_name(const ::testing::TestParamInfo<faces_view_struct>& info) {
  return info.param.name;
}

class FacesForwardView : public ::testing::TestWithParam<faces_view_struct> {};

}  // namespace

TEST_P(FacesForwardView, MatchesTheGoldenPanel) {
  const faces_view_struct& row = GetParam();
  acc_run_struct run("Aviorna", kFacesLeaveOut);
  ASSERT_TRUE(run.ok);
  ASSERT_TRUE(ACC_accept_language_chooser(run));
  run.interrupt = ACC_answer_boxes(run.program, std::string("faces_") + row.name);
  ASSERT_TRUE(ACC_open_aircraft(run, row.rows_from_chosen));
  acc_golden_struct golden{row.golden, kFacesLegacyRegion, {}};
  if (row.acf) {
    const datagen_panel_layout_struct* layout = DATAGEN_panel_layout(row.acf);
    ASSERT_NE(layout, nullptr);
    golden.region = {0, 0, kAccScreenDx, static_cast<int>(DATAGEN_panel_top(layout->cockpit_type))};
    for (const datagen_panel_slot_struct& slot : layout->slots)
      for (int t : row.moving_types)
        if (slot.type == t) golden.masks.push_back(ACC_slot_box(slot));
  }
  // The new panel settles before it is judged: the old one, or the browser, must not be taken
  // for it.
  ASSERT_FALSE(ACC_wait_still(run, golden.region, golden.masks, std::string("the panel of the ") + row.name)
                   .empty());
  EXPECT_FALSE(ACC_expect_golden(run, golden).empty());
}

INSTANTIATE_TEST_SUITE_P(, FacesForwardView, ::testing::ValuesIn(kFacesViews), faces_view_name);
