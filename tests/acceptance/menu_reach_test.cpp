// What the simulator's menus and keys reach, tried as a person tries them: two special starts
// chosen from Location > Special Starts (the air-refuelling start in the Tanker, with the tanker
// ahead; a shuttle approach, which puts the user in the orbiter), and the flight-plan window
// opened through the ATC options, whose plan is on file once the window is left.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

#include "aircraft/files/acf_defaults.h"
#include "core/program.h"
#include "tests/acceptance/support/menu_walk.h"
#include "tests/acceptance/support/screen_checks.h"
#include "tests/acceptance/support/x_session.h"
#include "tests/support/test_support.h"
#include "tools/datagen/panel_layouts.h"

namespace {

const std::vector<std::string> kMrLeaveOut = {TEST_MARS_TILES};

bool mr_forward_view(const acc_image_struct& s) {
  const unsigned char* sky = s.px(512, 740);
  return sky[2] > sky[0] + 20 && sky[0] > 100;
}

acc_box_struct mr_slot_box(const datagen_panel_slot_struct& slot) {
  const datagen_slot_box_struct b = DATAGEN_slot_box(slot);
  return {static_cast<int>(std::ceil(b.x1)), static_cast<int>(std::ceil(b.y1)),
          static_cast<int>(std::floor(b.x2)), static_cast<int>(std::floor(b.y2))};
}

// Most of the layout's slots carry art (a box of one flat fill is a slot that drew nothing).
bool mr_panel_drawn(const acc_image_struct& s, const datagen_panel_layout_struct& layout) {
  size_t drawn = 0;
  for (const datagen_panel_slot_struct& slot : layout.slots)
    if (ACC_distinct_colours(s, mr_slot_box(slot)) >= 3) ++drawn;
  return drawn * 10 >= layout.slots.size() * 9;
}

acc_box_struct mr_panel_region(const datagen_panel_layout_struct& layout) {
  return {0, 0, kAccScreenDx, static_cast<int>(DATAGEN_panel_top(layout.cockpit_type))};
}

// The tanker flies 0.2 nautical miles ahead, its tail line 10 degrees left of the user's nose,
// level with the user: in the forward view without the panel it stands left of the middle at
// the eye's height, where the same box mirrored about the middle shows only sky and haze.
constexpr acc_box_struct kMrTankerBox = {150, 250, 500, 480};
constexpr int kMrMinTankerPixels = 200;

int mr_unmirrored_pixels(const acc_image_struct& s) {
  int n = 0;
  for (int y = kMrTankerBox.y1; y < kMrTankerBox.y2; ++y)
    for (int x = kMrTankerBox.x1; x < kMrTankerBox.x2; ++x) {
      const unsigned char* a = s.px(x, y);
      const unsigned char* b = s.px(kAccScreenDx - 1 - x, y);
      int d = 0;
      for (int c = 0; c < 3; ++c) d = std::max(d, std::abs(a[c] - b[c]));
      n += d > 40;
    }
  return n;
}

struct mr_start_row_struct {
  const char* name;
  std::vector<int> open_rows;  // the File > Open Aircraft browse first; empty: the trainer
  const char* caption;         // the item of Location > Special Starts
  const char* acf;             // the aircraft whose panel the start shows
  bool tanker_ahead;
};

const mr_start_row_struct kMrStartRows[] = {
    // Heavy Metal, Tanker, Tanker.acf; then the air-force tanker comes up ahead.
    {"AirRefuelling", {0, 0, 0}, "Air Force Tanker", ACF_TANKER_AIRCRAFT, true},
    // The shuttle approaches load the orbiter whatever the user flew.
    {"ShuttleFinal", {}, "Shuttle Final", ACF_ORBITER_AIRCRAFT, false},
};

void PrintTo(const mr_start_row_struct& row, std::ostream* os) { *os << row.name; }

std::string mr_start_name(const ::testing::TestParamInfo<mr_start_row_struct>& info) {
  return info.param.name;
}

class MenuReachSpecialStart : public ::testing::TestWithParam<mr_start_row_struct> {};

}  // namespace

TEST_P(MenuReachSpecialStart, TheStartShowsItsAircraftsPanel) {
  const mr_start_row_struct& row = GetParam();
  const datagen_panel_layout_struct* layout = DATAGEN_panel_layout(row.acf);
  ASSERT_NE(layout, nullptr);
  acc_run_struct run("Aviorna", kMrLeaveOut);
  ASSERT_TRUE(run.ok);
  ASSERT_TRUE(ACC_accept_language_chooser(run));
  run.interrupt = ACC_answer_boxes(run.program, std::string("menu_reach_") + row.name);
  acc_image_struct before;
  ASSERT_TRUE(run.wait_until("the forward view", [&](const acc_image_struct& s) {
    before = s;
    return mr_forward_view(s);
  }));
  if (!row.open_rows.empty()) {
    ASSERT_TRUE(ACC_choose_menu(run, PROG_AVIORNA, {"File", "Open Aircraft"}));
    ASSERT_TRUE(ACC_browse(run, before, row.open_rows));
    before = ACC_wait_still(run, mr_panel_region(*layout), {}, "the opened aircraft's panel");
    ASSERT_FALSE(before.empty());
  }
  ASSERT_TRUE(ACC_choose_menu(run, PROG_AVIORNA, {"Location", "Special Starts", row.caption}));
  // Every one of these starts tells the user what to do in a notice of its own; read, it is
  // answered with OK, and the start's view follows.
  ASSERT_TRUE(ACC_answer_notice(run, std::string("the notice of the ") + row.name + " start"));
  // An aircraft the start loads draws its panel where the trainer's stood before.
  const acc_box_struct region = mr_panel_region(*layout);
  acc_image_struct after;
  EXPECT_TRUE(run.wait_until("the panel of the start's aircraft", [&](const acc_image_struct& s) {
    after = s;
    return !ACC_box_shown(s) && mr_panel_drawn(s, *layout) &&
           (!row.open_rows.empty() || ACC_same_share(s, before, region, 8) < 0.5);
  }));
  if (!row.tanker_ahead) return;
  // In the air, no longer on the runway the Tanker stood on: the world above the panel changed.
  const acc_box_struct world{0, region.y2, kAccScreenDx, kAccScreenDy - 20};
  EXPECT_LT(ACC_same_share(after, before, world, 8), 0.5);
  ASSERT_TRUE(ACC_choose_menu(run, PROG_AVIORNA, {"View", "Forward, No Panel"}));
  int pixels = 0;
  acc_image_struct ahead;
  const bool seen = run.wait_until("the tanker ahead", [&](const acc_image_struct& s) {
    ahead = s;
    pixels = mr_unmirrored_pixels(s);
    return !ACC_box_shown(s) && ACC_same_share(s, after, region, 8) < 0.5 &&
           pixels >= kMrMinTankerPixels;
  });
  EXPECT_TRUE(seen) << pixels << " pixels left of the middle unlike their mirror images";
  if (!seen) ACC_keep_shot(std::string("menu_reach_") + row.name + "_ahead", ahead);
}

INSTANTIATE_TEST_SUITE_P(, MenuReachSpecialStart, ::testing::ValuesIn(kMrStartRows), mr_start_name);

namespace {

// The ATC options list their requests from the top left, ten rows apart; the one under the
// pointer is framed, and Enter issues it. Row 0 reads "File flight plan" until a plan is on file;
// then row 1 reads "Amend flight plan" instead.
constexpr int kMrAtcRow0X = 60, kMrAtcRow0Y = 740;
acc_box_struct mr_atc_row_text(int row) { return {5, 736 - 10 * row, 120, 745 - 10 * row}; }
// A row whose words changed differs in a good part of its glyphs' pixels.
constexpr double kMrMaxSameText = 0.95;

// The options dim the scene behind them, the sky at the band's right end too.
bool mr_atc_band_dimmed(const acc_image_struct& s) {
  const unsigned char* p = s.px(900, 740);
  return std::max({p[0], p[1], p[2]}) < 150;
}

// The bright pixels of the row's text over the options' dimmed scene.
int mr_text_pixels(const acc_image_struct& s, int row) {
  const acc_box_struct b = mr_atc_row_text(row);
  int n = 0;
  for (int y = b.y1; y < b.y2; ++y)
    for (int x = b.x1; x < b.x2; ++x) n += std::max(s.px(x, y)[0], s.px(x, y)[1]) > 170;
  return n;
}
constexpr int kMrMinTextPixels = 30;

// The flight-plan window stands in the middle of the screen under a blue title bar, its close
// box at the bar's left end; the arrival airport's field on the right, the request to flight
// service in the dark box at its foot.
constexpr int kMrPlanTitleX = 400, kMrPlanTitleY = 552, kMrPlanCloseX = 233;
constexpr int kMrPlanArrivalX = 689, kMrPlanArrivalY = 465;
constexpr acc_box_struct kMrPlanRequest = {230, 218, 795, 304};

// Opens the options with Enter (the pointer over row 0) and returns the screen once row 0's
// frame and the options' text show.
acc_image_struct mr_open_atc_options(acc_run_struct& run, const std::string& what) {
  run.screen.move(kMrAtcRow0X, kMrAtcRow0Y);
  run.screen.key("Return");
  acc_image_struct shown;
  const bool seen = run.wait_until(what, [&](const acc_image_struct& s) {
    shown = s;
    return mr_atc_band_dimmed(s) &&
           mr_text_pixels(s, 0) + mr_text_pixels(s, 1) >= kMrMinTextPixels &&
           mr_text_pixels(s, 2) >= kMrMinTextPixels;  // "Get ATIS..."
  });
  return seen ? shown : acc_image_struct();
}

}  // namespace

TEST(MenuReachFlightPlan, TheAtcOptionsOpenTheWindowAndLeavingItFilesThePlan) {
  acc_run_struct run("Aviorna", kMrLeaveOut);
  ASSERT_TRUE(run.ok);
  ASSERT_TRUE(ACC_accept_language_chooser(run));
  run.interrupt = ACC_answer_boxes(run.program, "menu_reach_flight_plan");
  acc_image_struct scene;
  ASSERT_TRUE(run.wait_until("the forward view", [&](const acc_image_struct& s) {
    scene = s;
    return mr_forward_view(s);
  }));
  const acc_image_struct first = mr_open_atc_options(run, "the ATC options");
  ASSERT_FALSE(first.empty());
  // Enter again issues the request under the pointer: the flight-plan window covers the scene.
  run.screen.key("Return");
  const acc_box_struct screen{0, 0, kAccScreenDx, kAccScreenDy - 20};
  acc_image_struct window;
  ASSERT_TRUE(run.wait_until("the flight-plan window", [&](const acc_image_struct& s) {
    window = s;
    const unsigned char* title = s.px(kMrPlanTitleX, kMrPlanTitleY);
    return !ACC_box_shown(s) && ACC_same_share(s, scene, screen, 8) < 0.5 &&
           title[2] > title[0] + 40;
  }));
  // The arrival airport typed over the one the window offers; the request at the window's foot
  // follows it.
  run.screen.click(kMrPlanArrivalX, kMrPlanArrivalY);
  for (int k = 0; k < 4; ++k) run.screen.key("BackSpace");
  run.screen.type("KEDW");
  EXPECT_TRUE(run.wait_until("the request naming the arrival airport", [&](const acc_image_struct& s) {
    return ACC_same_share(s, window, kMrPlanRequest, 8) < 0.995;
  }));
  // Its close box; the window switch files the plan as the window goes.
  run.screen.click(kMrPlanCloseX, kMrPlanTitleY);
  ASSERT_TRUE(run.wait_until("the scene again", [&](const acc_image_struct& s) {
    return ACC_same_share(s, window, screen, 8) < 0.5 && mr_forward_view(s);
  }));
  const acc_image_struct second = mr_open_atc_options(run, "the ATC options again");
  ASSERT_FALSE(second.empty());
  // Row 0's "File flight plan" has gone and row 1 reads "Amend flight plan": both rows' text
  // differs from the first look, over the same dimmed scene.
  for (int row : {0, 1}) {
    SCOPED_TRACE("row " + std::to_string(row));
    EXPECT_LT(ACC_same_share(first, second, mr_atc_row_text(row), 40), kMrMaxSameText);
  }
  if (HasFailure()) {
    ACC_keep_shot("menu_reach_flight_plan_first", first);
    ACC_keep_shot("menu_reach_flight_plan_window", window);
    ACC_keep_shot("menu_reach_flight_plan_second", second);
  }
}
