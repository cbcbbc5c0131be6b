// Panel switches and levers in the running simulator: the trainer, rewritten with a landing-light
// switch, a battery switch and a throttle, starts at its airport; a person clicks the landing-light
// switch on (the switch's picture changes on screen), turns it off again with its Ctrl key command
// and drags the throttle to the top, and the engine runs up.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "core/flt_struct.h"
#include "core/mnw_struct.h"
#include "tests/sim/gl/e2e_panel_run.h"

namespace {

constexpr e2e::panel_slot_struct kSwLanding = {290, 5, 300, 560};
constexpr e2e::panel_slot_struct kSwBattery = {291, 68, 360, 560};
constexpr e2e::panel_slot_struct kSwThrottle = {292, 133, 700, 520};
constexpr e2e::panel_slot_struct kSwSlots[] = {kSwLanding, kSwBattery, kSwThrottle};

// The frame the landing-light switch was last drawn with, or -1.
int sw_landing_frame() {
  if (!e2e::panel_rec) return -1;
  const auto f = e2e::panel_rec->frames_of(kSwLanding.slot, 0);
  return f.empty() ? -1 : f.back().frame;
}

// Pixels of the switch's 32 x 32 box that differ clearly between two pictures.
e2e::shot_struct sw_off_shot, sw_on_shot;
int sw_diff(const e2e::shot_struct& a, const e2e::shot_struct& b, float cx, float cy) {
  const int x = static_cast<int>(cx), y = static_cast<int>(cy);
  return e2e::changed_pixels(a, b, x - 16, y - 16, x + 16, y + 16);
}

float sw_start_speed = 0.0f;

class SwitchEndToEnd : public e2e::PanelEndToEndTest {
 protected:
  void prepare() { prepare_trainer({std::begin(kSwSlots), std::end(kSwSlots)}); }
};

}  // namespace

TEST_F(SwitchEndToEnd, ClickTheLandingLightOnAndDragTheThrottleUp) {
  prepare();
  auto run = [&] {
    e2e::wait_for_forward_view();
    e2e::add("landing light off, throttle closed", [] { return true; }, [] {
      flt[0].lan_lite = 0;
      flt[0].engn[0].thro_ref = 0.0f;
    });
    e2e::fresh_panel_frame("the switch off");
    e2e::add_shot(
        "the landing-light switch off", [] { return true; },
        [](const e2e::shot_struct& shot, const std::vector<e2e::drawn_string_struct>&) {
          e2e::check(sw_landing_frame() == 0, "the switch drew frame " +
                                                  std::to_string(sw_landing_frame()));
          sw_off_shot = shot;
          sw_start_speed = flt[0].engn[0].tacrad_ENGN;
        });
    e2e::add("click on the landing-light switch", [] { return true; }, [] {
      e2e::click_on_screen(kSwLanding.x + 4, kSwLanding.y + 4);
    });
    e2e::add("the landing light on", [] { return flt[0].lan_lite == 1; });
    e2e::fresh_panel_frame("the switch on");
    e2e::add_shot(
        "the landing-light switch on", [] { return true; },
        [](const e2e::shot_struct& shot, const std::vector<e2e::drawn_string_struct>&) {
          e2e::check(sw_landing_frame() == 1, "the switch drew frame " +
                                                  std::to_string(sw_landing_frame()));
          const int px = sw_diff(sw_off_shot, shot, kSwLanding.x, kSwLanding.y);
          e2e::check(px >= 20, "the switch's picture changed " + std::to_string(px) + " pixels");
          sw_on_shot = shot;
        });
    // Ctrl + '?' (Ctrl, Shift and the slash key) is the landing light's switch on the keyboard.
    e2e::add("Ctrl+? on the keyboard", [] { return true; }, [] {
      PLAT_push_us_key('/', PLAT_MOD_CTRL | PLAT_MOD_SHIFT, true);
      PLAT_push_us_key('/', PLAT_MOD_CTRL | PLAT_MOD_SHIFT, false);
    });
    e2e::add("the landing light off again", [] { return flt[0].lan_lite == 0; });
    e2e::fresh_panel_frame("the switch off again");
    e2e::add_shot(
        "the landing-light switch off again", [] { return true; },
        [](const e2e::shot_struct& shot, const std::vector<e2e::drawn_string_struct>&) {
          e2e::check(sw_landing_frame() == 0, "the switch drew frame " +
                                                  std::to_string(sw_landing_frame()));
          // The view behind the switch may have moved since the first picture: the switch's
          // picture is compared with the one it had while on.
          const int px = sw_diff(sw_on_shot, shot, kSwLanding.x, kSwLanding.y);
          e2e::check(px >= 20, "the switch's picture changed " + std::to_string(px) + " pixels");
        });
    // The throttle: press at the bottom of its travel, move to the top, let go.
    e2e::add("press on the throttle", [] { return true; }, [] {
      e2e::move_to(kSwThrottle.x - mnw.win_x, kSwThrottle.y - 10 - mnw.win_y);
      PLAT_push_button(0, true);
    });
    for (int k = 1; k <= 4; ++k)
      e2e::add("drag the throttle up " + std::to_string(k), [] { return true; }, [k] {
        e2e::move_to(kSwThrottle.x - mnw.win_x, kSwThrottle.y - 10 + 10.0f * k - mnw.win_y);
      });
    e2e::add("let go of the throttle", [] { return true; }, [] { PLAT_push_button(0, false); });
    e2e::add("the throttle open", [] { return true; }, [] {
      e2e::check(flt[0].engn[0].thro_ref > 0.9f,
                 "throttle " + std::to_string(flt[0].engn[0].thro_ref));
    });
    e2e::add("the engine runs up",
             [] { return flt[0].engn[0].tacrad_ENGN > sw_start_speed + 5.0f; });
    e2e::remove_panel_recorder();
    e2e::quit_and_run(tree_);
  };
  EXPECT_EXIT(run(), ::testing::ExitedWithCode(0), "");
}
