// Aviorna as a person meets it: the first start from a fresh tree, the language chooser accepted,
// the trainer on the runway in the forward view with its whole panel, the chase view with the
// trainer's paint and shadow, and the tanker and the Trainer Classic opened through the File menu.
#include <gtest/gtest.h>

#include <algorithm>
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
const std::vector<std::string> kAvLeaveOut = {TEST_MARS_TILES};

// The instruments whose reading moves on its own while the trainer stands with its engine running
// (the clock, the gyros spinning up, the engine warming, the compass settling, lamps testing, the
// radios' timers, the course and ADF needles swinging to their stations); the golden image leaves
// their boxes out.
const int kAvMovingTypes[] = {526, 166, 296, 364, 365, 551, 624, 384, 200, 204, 587, 595};
// Of those, the dials (the attitude indicator, the clock, the tachometer, the oil, CHT/EGT and
// suction gauges): a face, a scale and a bezel fill their boxes.
const int kAvMovingDials[] = {526, 166, 296, 364, 365, 624};

// A slot shows its art when its box is not one flat fill (a texture that never loaded draws as a
// plain quad or not at all) and when enough of it changes as Clear Panel ('k') draws the panel
// translucent over the world: where nothing of the panel draws, the world shows through unchanged.
constexpr int kAvMinColours = 3;
// A near-black face (the ADF's) stays near black when translucent over the dark panel behind it:
// only its scale and pointer change, under a tenth of its box.
constexpr double kAvMinPanelShare = 0.05;
// The golden image leaves the moving dials' boxes out, so their faces are judged here. A dial's
// face, scale and bezel leave no one colour on more than about 60 % of its box (the near-black ADF,
// the barest of the trainer's dials, is at 61 %), where a face drawn as a flat square, a needle or
// two over it, leaves most of it one colour. And a round face hides the panel but for the box's
// corners, 1 - pi/4 = 21 % (24 % measured, with the bezel's soft edge), where a face that never
// drew lets the panel show through nearly all of the box (88 % and more with only the needles).
constexpr double kAvMaxFlatShare = 0.8;
constexpr double kAvMaxPanelShowing = 0.5;
constexpr int kAvRing = 2;             // the gap between neighbouring dials is 4 pixels
constexpr int kAvPanelTolerance = 12;  // the panel's grain is a few levels

bool av_is_moving(int type) {
  for (int t : kAvMovingTypes)
    if (t == type) return true;
  return false;
}

bool av_is_moving_dial(int type) {
  for (int t : kAvMovingDials)
    if (t == type) return true;
  return false;
}

// The trainer's forward view after the first start: the golden image of the panel, then every
// slot against the translucent panel.
acc_image_struct av_expect_forward_panel(acc_run_struct& run, const datagen_panel_layout_struct& layout,
                                         const std::string& golden_name) {
  const int top = static_cast<int>(DATAGEN_panel_top(layout.cockpit_type));
  // The start-up's progress screen can hold still for a while on a quiet machine: the panel counts
  // as shown once most of its slots carry art, and only then is the picture judged (or taken).
  EXPECT_TRUE(run.wait_until("the panel's slots drawn", [&](const acc_image_struct& s) {
    size_t drawn = 0;
    for (const datagen_panel_slot_struct& slot : layout.slots)
      if (ACC_distinct_colours(s, ACC_slot_box(slot)) >= kAvMinColours) ++drawn;
    return drawn * 10 >= layout.slots.size() * 9;
  }));
  acc_golden_struct golden{golden_name, {0, 0, kAccScreenDx, top}, {}};
  for (const datagen_panel_slot_struct& slot : layout.slots)
    if (av_is_moving(slot.type)) golden.masks.push_back(ACC_slot_box(slot));
  return ACC_expect_golden(run, golden);
}

// The head-up display's elements (types 479..498) are drawn in its glass over the world, not on
// the panel, and are left to the forward view's other checks.
bool av_is_hud(int type) { return type >= 479 && type <= 498; }

// The glass cockpit's flap element (type 263) shows only for a while after the flaps moved; at
// rest its box is empty by design.
bool av_blank_at_rest(int type) { return type == 263; }

// Clear Panel ('k') and back: the translucent panel, then the opaque one again.
acc_image_struct av_translucent_panel(acc_run_struct& run, const acc_image_struct& panel,
                                      const acc_box_struct& region) {
  run.screen.key("k");
  acc_image_struct clear;
  const bool seen = run.wait_until("the panel turning translucent", [&](const acc_image_struct& s) {
    clear = s;
    return ACC_same_share(s, panel, region, 4) < 0.5;
  });
  EXPECT_TRUE(seen);
  run.screen.key("k");
  return seen ? clear : acc_image_struct();
}

void av_expect_every_slot_drawn(acc_run_struct& run, const datagen_panel_layout_struct& layout,
                                const acc_image_struct& panel) {
  const int top = static_cast<int>(DATAGEN_panel_top(layout.cockpit_type));
  const acc_image_struct clear = av_translucent_panel(run, panel, {0, 0, kAccScreenDx, top});
  ASSERT_FALSE(clear.empty());
  for (size_t k = 0; k < layout.slots.size(); ++k) {
    const datagen_panel_slot_struct& slot = layout.slots[k];
    if (av_is_hud(slot.type) || av_blank_at_rest(slot.type)) continue;
    const acc_box_struct box = ACC_slot_box(slot);
    SCOPED_TRACE("slot " + std::to_string(k) + ", type " + std::to_string(slot.type));
    EXPECT_GE(ACC_distinct_colours(panel, box), kAvMinColours);
    EXPECT_GE(1.0 - ACC_same_share(panel, clear, box, 6), kAvMinPanelShare);
    if (av_is_moving_dial(slot.type)) {
      EXPECT_LE(ACC_top_colour_share(panel, box), kAvMaxFlatShare);
      EXPECT_LE(ACC_surround_share(panel, box, kAvRing, kAvPanelTolerance), kAvMaxPanelShowing);
    }
  }
}

}  // namespace

TEST(AviornaForwardView, EverySlotOfTheTrainersPanelShowsItsArt) {
  const datagen_panel_layout_struct* layout = DATAGEN_panel_layout(ACF_DEFAULT_AIRCRAFT);
  ASSERT_NE(layout, nullptr);
  acc_run_struct run("Aviorna", kAvLeaveOut);
  ASSERT_TRUE(run.ok);
  ASSERT_TRUE(ACC_accept_language_chooser(run));
  run.interrupt = ACC_answer_boxes(run.program, "aviorna_forward");
  const acc_image_struct panel = av_expect_forward_panel(run, *layout, "aviorna_trainer_panel");
  ASSERT_FALSE(panel.empty());
  av_expect_every_slot_drawn(run, *layout, panel);
}

namespace {

// The trainer's paint: a cheat line of RGB 30, 70, 170 along the fuselage on a pale ground
// (tools/datagen/geometry_kit.cpp). Lit or in shade it keeps its hue: blue well above green, green
// well above red.
bool av_cheat_line_colour(const unsigned char* p) {
  const int r = p[0], g = p[1], b = p[2];
  return b >= 50 && r * 100 < b * 35 && g * 100 > b * 25 && g * 100 < b * 60;
}

// A shadow on the pavement: a dark neutral grey, above the black of the tyres.
bool av_shadow_colour(const unsigned char* p) {
  const int hi = std::max({p[0], p[1], p[2]}), lo = std::min({p[0], p[1], p[2]});
  return hi < 80 && lo > 20 && hi - lo < 16;
}

// The chase view puts the aircraft in the middle of the screen, its shadow on the runway below.
constexpr acc_box_struct kAvAircraftBox = {312, 250, 712, 520};
constexpr acc_box_struct kAvGroundBox = {0, 0, kAccScreenDx, 340};
constexpr int kAvMinPaintPixels = 100;
constexpr int kAvMinShadowPixels = 2000;
constexpr double kAvMaxShadowFill = 0.6;

struct av_shadow_struct {
  long pixels = 0;
  acc_box_struct bounds;
  double fill() const {
    const double area = static_cast<double>(bounds.dx()) * bounds.dy();
    return area > 0.0 ? static_cast<double>(pixels) / area : 1.0;
  }
};

av_shadow_struct av_shadow(const acc_image_struct& s) {
  av_shadow_struct out;
  out.bounds = {kAccScreenDx, kAccScreenDy, 0, 0};
  for (int y = kAvGroundBox.y1; y < kAvGroundBox.y2; ++y)
    for (int x = kAvGroundBox.x1; x < kAvGroundBox.x2; ++x) {
      if (!av_shadow_colour(s.px(x, y))) continue;
      ++out.pixels;
      out.bounds = {std::min(out.bounds.x1, x), std::min(out.bounds.y1, y),
                    std::max(out.bounds.x2, x + 1), std::max(out.bounds.y2, y + 1)};
    }
  return out;
}

int av_paint_pixels(const acc_image_struct& s) {
  int n = 0;
  for (int y = kAvAircraftBox.y1; y < kAvAircraftBox.y2; ++y)
    for (int x = kAvAircraftBox.x1; x < kAvAircraftBox.x2; ++x) n += av_cheat_line_colour(s.px(x, y));
  return n;
}

}  // namespace

TEST(AviornaChaseView, ThePaintShowsAndTheShadowIsTheOutline) {
  acc_run_struct run("Aviorna", kAvLeaveOut);
  ASSERT_TRUE(run.ok);
  ASSERT_TRUE(ACC_accept_language_chooser(run));
  run.interrupt = ACC_answer_boxes(run.program, "aviorna_chase");
  // The forward view first: the sky over the panel.
  ASSERT_TRUE(run.wait_until("the forward view", [&](const acc_image_struct& s) {
    const unsigned char* sky = s.px(512, 740);
    return sky[2] > sky[0] + 20 && sky[0] > 100;
  }));
  run.screen.key("X");
  int paint = 0;
  av_shadow_struct shadow;
  const bool seen = run.wait_until("the trainer's paint and its outline's shadow in the chase view",
                                   [&](const acc_image_struct& s) {
                                     paint = av_paint_pixels(s);
                                     shadow = av_shadow(s);
                                     return paint >= kAvMinPaintPixels &&
                                            shadow.pixels >= kAvMinShadowPixels &&
                                            shadow.fill() < kAvMaxShadowFill;
                                   });
  EXPECT_TRUE(seen) << paint << " pixels of the cheat line's colour; " << shadow.pixels
                    << " shadow pixels filling " << shadow.fill() * 100.0
                    << " % of their bounding box";
}

namespace {

struct av_open_row_struct {
  const char* name;
  const char* acf;                     // the layout table's path, or null for a legacy panel
  std::vector<int> rows_from_chosen;   // the entries clicked, in rows below the chosen one
};

const av_open_row_struct kAvOpenRows[] = {
    // Heavy Metal, Tanker, Tanker.acf.
    {"Tanker", ACF_TANKER_AIRCRAFT, {0, 0, 0}},
    // General Aviation above the chosen entry; in it Trainer Classic below the chosen Trainer.
    {"TrainerClassic", nullptr, {-1, 1, 0}},
};

void PrintTo(const av_open_row_struct& row, std::ostream* os) { *os << row.name; }

class AviornaOpenAircraft : public ::testing::TestWithParam<av_open_row_struct> {};

std::string av_open_name(const ::testing::TestParamInfo<av_open_row_struct>& info) {
  return info.param.name;
}

}  // namespace

TEST_P(AviornaOpenAircraft, ItsPanelShowsItsArt) {
  const av_open_row_struct& row = GetParam();
  acc_run_struct run("Aviorna", kAvLeaveOut);
  ASSERT_TRUE(run.ok);
  ASSERT_TRUE(ACC_accept_language_chooser(run));
  run.interrupt = ACC_answer_boxes(run.program, std::string("aviorna_open_") + row.name);
  ASSERT_TRUE(ACC_open_aircraft(run, row.rows_from_chosen));
  if (row.acf) {
    const datagen_panel_layout_struct* layout = DATAGEN_panel_layout(row.acf);
    ASSERT_NE(layout, nullptr);
    const int top = static_cast<int>(DATAGEN_panel_top(layout->cockpit_type));
    const acc_image_struct panel =
        ACC_wait_still(run, {0, 0, kAccScreenDx, top}, {}, std::string("the panel of the ") + row.name);
    ASSERT_FALSE(panel.empty());
    av_expect_every_slot_drawn(run, *layout, panel);
    return;
  }
  // The legacy panel's sheets cover the lower screen: a picture of many colours there, most of
  // which changes when the panel turns translucent.
  const acc_box_struct region{0, 0, kAccScreenDx, kAccScreenDy / 2};
  const acc_image_struct panel = ACC_wait_still(run, region, {}, "the legacy panel");
  ASSERT_FALSE(panel.empty());
  EXPECT_GE(ACC_distinct_colours(panel, region), 40);
  const acc_image_struct clear = av_translucent_panel(run, panel, region);
  ASSERT_FALSE(clear.empty());
  EXPECT_GE(1.0 - ACC_same_share(panel, clear, region, 6), 0.5);
}

INSTANTIATE_TEST_SUITE_P(, AviornaOpenAircraft, ::testing::ValuesIn(kAvOpenRows), av_open_name);
