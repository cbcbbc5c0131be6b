// The engine and airspeed dials in the running simulator: the trainer, rewritten with the
// adaptive airspeed dial and the engine tachometer, starts at KSBD with the engine idling; a
// person holds the throttle key for three seconds, and the tachometer's needle follows the engine
// clockwise, on the dial's law and on the screen.
#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "core/acf_struct.h"
#include "core/con_struct.h"
#include "core/flt_struct.h"
#include "core/mnw_struct.h"
#include "platform/sdl_app.h"
#include "tests/sim/gl/e2e_panel_run.h"
#include "tests/support/panel/panel_recorder.h"

namespace {

constexpr e2e::panel_slot_struct kEdAsi = {290, 499, 380, 560};
constexpr e2e::panel_slot_struct kEdTach = {291, 296, 640, 560};
constexpr float kEdNeedleTip = 51.0f;  // the generated needle's length on a 128-pixel face

// The tachometer's needle as last drawn: its pivot on the screen and its angle (NaN for none).
panel_frame_struct ed_needle() {
  if (!e2e::panel_rec) return {0, 0.0f, 0.0f, NAN};
  const auto f = e2e::panel_rec->frames_of(kEdTach.slot, 1);
  return f.empty() ? panel_frame_struct{0, 0.0f, 0.0f, NAN} : f.back();
}
float ed_needle_angle() { return ed_needle().angle; }

// The dial's law worked by hand: 0 rpm at -135 degrees, 1.2 x the redline at +135.
float ed_law_of_engine() {
  const float rpm = con.rsctorpm * flt[0].engn[0].tacrad_ENGN;
  const float hi = 1.2f * veh[0].RSC_redline_ENGN * con.rsctorpm;
  return -135.0f + 270.0f * std::clamp(rpm / hi, 0.0f, 1.0f);
}

// The screenshot's pixel (y up) at `r` pixels from the pivot (x, y) toward dial angle `deg`.
std::array<int, 3> ed_pixel(const e2e::shot_struct& shot, float x, float y, float deg, float r) {
  const float a = deg * 3.14159265f / 180.0f;
  return shot.rgb(static_cast<int>(std::lround(x + r * std::sin(a))),
                  static_cast<int>(std::lround(y + r * std::cos(a))));
}

e2e::shot_struct ed_idle_shot;
float ed_idle_angle = NAN;
int ed_key_frames = 0;

// The dials join the trainer's own panel.
class EngineDialsEndToEnd : public e2e::PanelEndToEndTest {
 protected:
  void prepare() { prepare_trainer({kEdAsi, kEdTach}, {}, e2e::OWN_PANEL_KEPT); }
};

}  // namespace

TEST_F(EngineDialsEndToEnd, TheTachometerFollowsTheThrottleKey) {
  prepare();
  auto run = [&] {
    e2e::wait_for_forward_view();
    e2e::add("the engine idling", [] { return flt[0].engn[0].tacrad_ENGN > 1.0f; });
    e2e::fresh_panel_frame("idle");
    e2e::add_shot(
        "the tachometer at idle", [] { return true; },
        [](const e2e::shot_struct& shot, const std::vector<e2e::drawn_string_struct>&) {
          ed_idle_angle = ed_needle_angle();
          e2e::check(std::isfinite(ed_idle_angle), "the tachometer drew no needle");
          ed_idle_shot = shot;
        });
    // Three simulated seconds of the throttle key (F2 steps the throttle up), a press a frame.
    e2e::add("hold the throttle key", [] {
      PLAT_push_us_key(PLAT_KEY_F1 + 1, 0, true);
      PLAT_push_us_key(PLAT_KEY_F1 + 1, 0, false);
      return ++ed_key_frames >= 150;
    });
    e2e::add("the throttle open", [] { return true; }, [] {
      e2e::check(flt[0].engn[0].thro_ref > 0.5f,
                 "throttle " + std::to_string(flt[0].engn[0].thro_ref));
    });
    e2e::fresh_panel_frame("open");
    e2e::add_shot(
        "the tachometer with the throttle open", [] { return true; },
        [](const e2e::shot_struct& shot, const std::vector<e2e::drawn_string_struct>&) {
          const panel_frame_struct n = ed_needle();
          const float a = n.angle;
          const float want = ed_law_of_engine();
          e2e::check(std::fabs(a - want) <= 0.5f, "needle at " + std::to_string(a) +
                                                      ", the law of the engine's speed " +
                                                      std::to_string(want));
          e2e::check(a > ed_idle_angle + 5.0f, "needle from " + std::to_string(ed_idle_angle) +
                                                   " to " + std::to_string(a));
          // The pivot where the trainer's file puts the dial, and near the tip the needle now
          // covers the face where it did not at idle.
          e2e::check(std::fabs(n.x - (kEdTach.x + mnw.win_x)) <= 1.0f &&
                         std::fabs(n.y - (kEdTach.y + mnw.win_y)) <= 1.0f,
                     "pivot at " + std::to_string(n.x) + ", " + std::to_string(n.y));
          const auto now = ed_pixel(shot, n.x, n.y, a, kEdNeedleTip - 6.0f);
          const auto was = ed_pixel(ed_idle_shot, n.x, n.y, a, kEdNeedleTip - 6.0f);
          const int d = std::abs(now[0] - was[0]) + std::abs(now[1] - was[1]) + std::abs(now[2] - was[2]);
          e2e::check(d > 24, "the needle's tip pixel changed by " + std::to_string(d));
        });
    e2e::remove_panel_recorder();
    e2e::quit_and_run(tree_);
  };
  EXPECT_EXIT(run(), ::testing::ExitedWithCode(0), "");
}
