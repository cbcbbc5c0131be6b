// The flight instruments in the running simulator: the trainer, rewritten with its six flight
// instruments (attitude 526, altimeter 536, turn coordinator 546, DG 556, VSI 573, CDI 587), starts
// at KSBD in the forward view; a person clicks the upper half of the altimeter's knob twenty
// times, the pressure setting rises by a tenth of an inch, the air data's altitude with it, and
// the 100-ft needle follows on the recorded frame and on the screen.
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "core/flt_struct.h"
#include "core/nav_struct.h"
#include "tests/sim/gl/e2e_panel_run.h"

namespace {

constexpr e2e::panel_slot_struct kFiSix[] = {
    {290, 526, 300, 560}, {291, 536, 440, 560}, {292, 573, 580, 560},
    {293, 546, 300, 420}, {294, 556, 440, 420}, {295, 587, 580, 420},
};
constexpr e2e::panel_slot_struct kFiAlt = kFiSix[1];
constexpr int kFiClicks = 20;
constexpr float kFiNeedleProbe = 38.0f;  // pixels from the pivot along the 100-ft needle

float fi_baro0 = NAN, fi_alt0 = NAN;
int fi_clicks = 0, fi_settle = 0;

// The 100-ft needle (layer 1, frame 0) as the last frame drew it.
panel_frame_struct fi_needle() {
  if (!e2e::panel_rec) return {0, 0.0f, 0.0f, NAN};
  for (const panel_frame_struct& f : e2e::panel_rec->frames_of(kFiAlt.slot, 1))
    if (f.frame == 0) return f;
  return {0, 0.0f, 0.0f, NAN};
}

// The difference of two angles within one turn.
float fi_turn_diff(float a, float b) {
  float d = std::fmod(a - b, 360.0f);
  if (d > 180.0f) d -= 360.0f;
  if (d < -180.0f) d += 360.0f;
  return d;
}

class FlightInstrumentsEndToEnd : public e2e::PanelEndToEndTest {
 protected:
  void prepare() {
    prepare_trainer(std::vector<e2e::panel_slot_struct>(std::begin(kFiSix), std::end(kFiSix)));
  }
};

}  // namespace

TEST_F(FlightInstrumentsEndToEnd, AltimeterKnobSetsThePressureAndTheNeedleFollows) {
  prepare();
  auto child = [&] {
    e2e::wait_for_forward_view();
    e2e::add("the air data settled at the start", [] { return ++fi_settle >= 60; }, [] {
      fi_baro0 = nav.baro_setting_HG[0];
      fi_alt0 = flt[0].ind_h_ft[0];
      fi_settle = 0;
    });
    // One click a frame on the knob's upper-right half, 4 pixels off its centre (50, -55).
    e2e::add("click the altimeter's knob up", [] {
      e2e::click_on_screen(kFiAlt.x + 54.0f, kFiAlt.y - 51.0f);
      return ++fi_clicks >= kFiClicks;
    });
    e2e::add("the air data after the clicks", [] { return ++fi_settle >= 60; });
    e2e::fresh_panel_frame("after the clicks");
    e2e::add_shot(
        "the altimeter after the clicks", [] { return true; },
        [](const e2e::shot_struct& shot, const std::vector<e2e::drawn_string_struct>&) {
          const float rise = nav.baro_setting_HG[0] - fi_baro0;
          e2e::check(std::fabs(rise - 0.10f) < 1e-3f, "the setting rose by " + std::to_string(rise));
          // About 1,000 ft an inch near sea level: a tenth of an inch is 90 to 110 ft.
          const float climb = flt[0].ind_h_ft[0] - fi_alt0;
          e2e::check(climb > 80.0f && climb < 120.0f,
                     "the indicated altitude rose by " + std::to_string(climb));
          const panel_frame_struct n = fi_needle();
          const float want = 0.36f * flt[0].ind_h_ft[0];
          e2e::check(std::isfinite(n.angle) && std::fabs(fi_turn_diff(n.angle, want)) <= 0.5f,
                     "the 100-ft needle at " + std::to_string(n.angle) + ", the altitude says " +
                         std::to_string(want));
          // On the screen: the needle's white near its tip, where the dial's face is dark.
          const float a = n.angle * 3.14159265f / 180.0f;
          const auto px = shot.rgb(static_cast<int>(std::lround(n.x + kFiNeedleProbe * std::sin(a))),
                                   static_cast<int>(std::lround(n.y + kFiNeedleProbe * std::cos(a))));
          e2e::check(px[0] > 170 && px[1] > 170 && px[2] > 170,
                     "the needle's pixel is " + std::to_string(px[0]) + ", " +
                         std::to_string(px[1]) + ", " + std::to_string(px[2]));
        });
    e2e::remove_panel_recorder();
    e2e::quit_and_run(tree_);
  };
  EXPECT_EXIT(child(), ::testing::ExitedWithCode(0), "");
  e2e::expect_nothing_missing(tree_);
  e2e::expect_no_box(tree_);
}
