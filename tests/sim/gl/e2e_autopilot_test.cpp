// The autopilot panel and the annunciators in the running simulator: the trainer, rewritten with a
// heading-hold button, a heading selector with its display, the heading lamp, the annunciator
// test button, the master caution and an oil-pressure lamp, starts at its airport. A person
// clicks the heading knob five times (the displayed target rises by 5), engages heading hold with
// its button (button and lamp light on screen) and releases it, then holds the test button: the
// master caution flashes in step with the clock and the other lamp lights, and both are dark
// again within two flight-model periods of letting go.
#include <cmath>
#include <string>
#include <vector>

#include "core/mnw_struct.h"
#include "core/nav_struct.h"
#include "core/util.h"
#include "flightmodel/state/fm_settings.h"
#include "tests/sim/gl/e2e_panel_run.h"

namespace {

constexpr e2e::panel_slot_struct kApHdgButton = {285, 449, 300, 560};
constexpr e2e::panel_slot_struct kApSelector = {286, 439, 420, 560};
constexpr e2e::panel_slot_struct kApLamp = {287, 420, 560, 560};
constexpr e2e::panel_slot_struct kApTest = {288, 376, 680, 560};
constexpr e2e::panel_slot_struct kApCaution = {289, 377, 780, 560};
constexpr e2e::panel_slot_struct kApOilLamp = {284, 390, 880, 560};
constexpr e2e::panel_slot_struct kApSlots[] = {kApHdgButton, kApSelector, kApLamp,
                                               kApTest,      kApCaution,  kApOilLamp};

int ap_frame(const e2e::panel_slot_struct& s) {
  if (!e2e::panel_rec) return -1;
  const auto f = e2e::panel_rec->frames_of(s.slot, 0);
  return f.empty() ? -1 : f.back().frame;
}

// The heading the selector's display shows, read from its digit cells (leading zeros blank).
int ap_displayed_heading() {
  if (!e2e::panel_rec) return -1;
  // The recorder may hold more than one frame: the last three cells are the latest readout.
  const auto cells = e2e::panel_rec->cells_of(kApSelector.slot, 3);
  if (cells.size() < 3 || cells.size() % 3 != 0) return -1;
  int v = 0;
  for (size_t k = cells.size() - 3; k < cells.size(); ++k) {
    const panel_cell_struct& c = cells[k];
    const int digit = c.cell == 14 ? 0 : c.cell;
    if (digit < 0 || digit > 9) return -1;
    int place = 1;
    for (int r = 0; r < c.row; ++r) place *= 10;
    v += digit * place;
  }
  return v;
}

int ap_box_diff(const e2e::shot_struct& a, const e2e::shot_struct& b,
                const e2e::panel_slot_struct& s) {
  const int x = static_cast<int>(s.x), y = static_cast<int>(s.y);
  return e2e::changed_pixels(a, b, x - 12, y - 12, x + 12, y + 12);
}

e2e::shot_struct ap_dark_shot;
int ap_start_heading = 0;
float ap_release_time = 0.0f;
int ap_oil_code_before = 0;

class AutopilotEndToEnd : public e2e::PanelEndToEndTest {
 protected:
  void prepare() { prepare_trainer({std::begin(kApSlots), std::end(kApSlots)}); }
};

}  // namespace

TEST_F(AutopilotEndToEnd, SetTheHeadingEngageHeadingHoldAndTestTheLamps) {
  prepare();
  auto run = [&] {
    e2e::wait_for_forward_view();
    e2e::add("heading hold off, target 100", [] { return true; }, [] {
      nav.mode_hdng = 9;
      nav.hdg_hold_mag[0] = 100.0f;
    });
    e2e::fresh_panel_frame("before the knob");
    e2e::add_shot(
        "the display before the knob", [] { return true; },
        [](const e2e::shot_struct& shot, const std::vector<e2e::drawn_string_struct>&) {
          ap_start_heading = ap_displayed_heading();
          e2e::check(ap_start_heading == 100,
                     "the display shows " + std::to_string(ap_start_heading));
          e2e::check(ap_frame(kApHdgButton) == 0 && ap_frame(kApLamp) == 0,
                     "button and lamp dark");
          ap_dark_shot = shot;
        });
    // Five clicks on the knob's upper half (the knob sits 26 pixels right of the display).
    for (int k = 1; k <= 5; ++k)
      e2e::add("click the heading knob up " + std::to_string(k), [] { return true; }, [] {
        e2e::click_on_screen(kApSelector.x + 26 + 6, kApSelector.y + 6);
      });
    e2e::add("the target raised by five", [] { return nav.hdg_hold_mag[0] == 105.0f; });
    e2e::fresh_panel_frame("after the knob");
    e2e::add_shot(
        "the display after the knob", [] { return true; },
        [](const e2e::shot_struct&, const std::vector<e2e::drawn_string_struct>&) {
          e2e::check(ap_displayed_heading() == ap_start_heading + 5,
                     "the display shows " + std::to_string(ap_displayed_heading()));
        });
    e2e::add("click the HDG button", [] { return true; },
             [] { e2e::click_on_screen(kApHdgButton.x, kApHdgButton.y); });
    e2e::add("heading hold engaged", [] { return nav.mode_hdng == 11; });
    e2e::fresh_panel_frame("heading hold on");
    e2e::add_shot(
        "button and lamp lit", [] { return true; },
        [](const e2e::shot_struct& shot, const std::vector<e2e::drawn_string_struct>&) {
          e2e::check(ap_frame(kApHdgButton) == 1,
                     "the button drew frame " + std::to_string(ap_frame(kApHdgButton)));
          e2e::check(ap_frame(kApLamp) == 1,
                     "the lamp drew frame " + std::to_string(ap_frame(kApLamp)));
          const int b = ap_box_diff(ap_dark_shot, shot, kApHdgButton);
          const int l = ap_box_diff(ap_dark_shot, shot, kApLamp);
          e2e::check(b >= 20 && l >= 20, "button and lamp changed " + std::to_string(b) + " and " +
                                             std::to_string(l) + " pixels");
        });
    e2e::add("click the HDG button again", [] { return true; },
             [] { e2e::click_on_screen(kApHdgButton.x, kApHdgButton.y); });
    e2e::add("heading hold released", [] { return nav.mode_hdng == 9; });
    // The lamp test: the button held down over several frames.
    e2e::add("press the test button", [] { return true; }, [] {
      ap_oil_code_before = FM_settings().ann_code[11];
      e2e::move_to(kApTest.x - mnw.win_x, kApTest.y - mnw.win_y);
      PLAT_push_button(0, true);
    });
    e2e::add("the test runs", [] { return FM_settings().ann_code[11] == 511; });
    for (int k = 0; k < 6; ++k) {
      e2e::fresh_panel_frame("held " + std::to_string(k));
      e2e::add_shot(
          "lamps lit while held " + std::to_string(k), [] { return true; },
          [](const e2e::shot_struct&, const std::vector<e2e::drawn_string_struct>&) {
            e2e::check(ap_frame(kApTest) == 1, "the test button pressed");
            e2e::check(ap_frame(kApOilLamp) == 1,
                       "the oil lamp drew frame " + std::to_string(ap_frame(kApOilLamp)));
            const int want = intround(2.5f * mnw.totl_time) & 1;
            const int got = ap_frame(kApCaution);
            e2e::check(got == want, "the caution drew frame " + std::to_string(got) +
                                        " at t = " + std::to_string(mnw.totl_time));
          });
      e2e::add("let time pass " + std::to_string(k), [] { return true; });
    }
    e2e::add("let go of the test button", [] { return true; }, [] {
      PLAT_push_button(0, false);
      ap_release_time = mnw.totl_time;
    });
    e2e::add("the test ends", [] { return FM_settings().ann_code[11] != 511; }, [] {
      const float late = mnw.totl_time - ap_release_time;
      e2e::check(late <= 2.0f * mnw.prd_FM + 0.2f,
                 "the test ended " + std::to_string(late) + " s after the release");
    });
    e2e::fresh_panel_frame("after the test");
    e2e::add_shot(
        "lamps dark after the test", [] { return true; },
        [](const e2e::shot_struct&, const std::vector<e2e::drawn_string_struct>&) {
          // Back to what the aircraft itself annunciates (nothing, in a healthy trainer).
          const int oil = FM_settings().ann_code[11];
          e2e::check(oil == ap_oil_code_before, "oil code " + std::to_string(oil));
          e2e::check(ap_frame(kApOilLamp) == (oil & 1), "the oil lamp back to its own state");
          const int caution = FM_settings().ann_code[0] != 0 && (intround(2.5f * mnw.totl_time) & 1);
          e2e::check(ap_frame(kApCaution) == caution, "the caution back to its own state");
          e2e::check(ap_frame(kApTest) == 0, "the test button released");
        });
    e2e::remove_panel_recorder();
    e2e::quit_and_run(tree_);
  };
  EXPECT_EXIT(run(), ::testing::ExitedWithCode(0), "");
}
