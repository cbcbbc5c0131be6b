// The mouse yoke flying the generated trainer through the frame's joystick step: the pitch and
// bank answers to the pointer's distance from the head-up display's centre, full deflection at
// 100 pixels, and the keyboard yoke back once the yoke is let go.
#include <gtest/gtest.h>

#include <cmath>

#include "core/acf_struct.h"
#include "core/flt_struct.h"
#include "core/mnw_struct.h"
#include "core/ren_struct.h"
#include "core/zoom.h"
#include "flightmodel/world/fm_frame.h"
#include "flightmodel/world/world_step.h"
#include "io/devices.h"
#include "render/camera.h"
#include "tests/flightmodel/aero_fixture.h"
#include "tests/support/flight/flight_autopilot.h"

namespace {

constexpr float kPeriod = 0.02f;
constexpr float kAltFt = 1500.0f / 0.3048f;
constexpr float kKias = 100.0f;
constexpr int kThrottleRole = 4;

class MouseYokeFlightTest : public aero_fixture::AeroTest {
 protected:
  void SetUp() override {
    saved_ren_ = ren;
    saved_scroll_ = zoom.Pscroll_pix;
    JOY_reset_mouse_step();
  }
  void TearDown() override {
    FM_set_frame_steps(fm_frame_steps_struct());
    JOY_reset_mouse_step();
    ren = saved_ren_;
    zoom.Pscroll_pix = saved_scroll_;
    AeroTest::TearDown();
  }

  void place() {
    start_trainer();
    start_ = FLIGHT_place_on_autopilot(*harness, kAltFt, kKias);
    ASSERT_TRUE(start_.trim.ok) << start_.trim.message;
    // The harness flies the flight model alone; the simulator's frame reads the joysticks
    // (and with them the mouse yoke) before the world's weather, which this stands in for.
    fm_frame_steps_struct steps;
    steps.world_all_cases = [] {
      JOY_get();
      WORLD_math_all_cases();
    };
    FM_set_frame_steps(steps);
    mnw.x_res_now = 1024, mnw.y_res_now = 768, mnw.xy_scale = 1.0f;
    mnw.top_win = 0;
    mnw.has_joy = 0;
    mnw.mouse_is_joy = 0;
    ren.view_type_act = 1500;
    ren.wpn_to_track = -1;
    zoom.Pscroll_pix = 0.0f;
    cx_ = veh[0].HUD_ctr_x;
    cy_ = veh[0].HUD_ctr_y[return_cockpit_array()];
  }

  // Flies `seconds` with the pointer at (dx, dy) from the centre (a click in the first frame
  // when asked); `sample` sees each frame after the flight model.
  void fly(float seconds, float dx, float dy, bool click = false,
           const std::function<void(int, const flt_struct&)>& sample = {}) {
    const int frames = static_cast<int>(std::lround(seconds / kPeriod));
    const float axis = start_.throttle_axis;
    harness->run(
        frames,
        [&](int i, flt_struct&) {
          // The pointer and the click are read by the next frame's joystick step.
          mnw.mx = cx_ + dx;
          mnw.my = cy_ + dy;
          mnw.mouse_clicked = click && i == 0 ? 1 : 0;
          mnw.assigned[kThrottleRole] = 1;
          mnw.axis[kThrottleRole] = axis;
        },
        kPeriod, sample);
  }

  flight_autopilot_start_struct start_;
  ren_struct saved_ren_;
  float saved_scroll_ = 0.0f;
  float cx_ = 0.0f, cy_ = 0.0f;
};

TEST_F(MouseYokeFlightTest, TheHeadUpDisplayCentreLiesOnTheScreen) {
  start_trainer();
  // The forward view's image, with the panel scrolled to its centre position.
  const float y = veh[0].HUD_ctr_y[0] - zoom.Pscroll_CTR[0];
  EXPECT_GT(veh[0].HUD_ctr_x, 0.0f);
  EXPECT_LT(veh[0].HUD_ctr_x, 1024.0f);
  EXPECT_GT(y, 0.0f);
  EXPECT_LT(y, 768.0f);
}

TEST_F(MouseYokeFlightTest, ThePointerPitchesAndBanksTheTrainer) {
  place();
  fly(0.1f, 0.0f, 0.0f, true);
  ASSERT_EQ(mnw.mouse_is_joy, 1);

  // Pointer 30 below: pull. The nose comes up within half a second and 2 degrees in 2 s.
  struct pitch_phase {
    const char* name;
    float dy, yoke, sign;
  };
  for (const pitch_phase p : {pitch_phase{"30 below", -30.0f, 0.3f, 1.0f},
                              pitch_phase{"30 above", 30.0f, -0.3f, -1.0f}}) {
    SCOPED_TRACE(p.name);
    fly(1.0f, 0.0f, 0.0f);  // settle at the centre first
    const float the0 = flt[0].the;
    bool rate_seen = false;
    bool yoke_held = true;
    fly(2.0f, 0.0f, p.dy, false, [&](int i, const flt_struct& f) {
      if (i > 0 && std::fabs(mnw.YK_ptch - p.yoke) > 1e-5f) yoke_held = false;
      if (i <= 25 && p.sign * f.Q > 0.0f) rate_seen = true;
    });
    EXPECT_TRUE(yoke_held);
    EXPECT_TRUE(rate_seen);
    EXPECT_GE(p.sign * (flt[0].the - the0), 2.0f);
  }
  fly(0.1f, 0.0f, 0.0f);
  EXPECT_NEAR(mnw.YK_ptch, 0.0f, 1e-6);
  EXPECT_NEAR(mnw.YK_roll, 0.0f, 1e-6);

  // 40 right banks right beyond 15 degrees within 4 s; 40 left the mirror.
  struct roll_phase {
    const char* name;
    float dx, yoke, sign;
  };
  for (const roll_phase r : {roll_phase{"40 right", 40.0f, 0.4f, 1.0f},
                             roll_phase{"40 left", -40.0f, -0.4f, -1.0f}}) {
    SCOPED_TRACE(r.name);
    fly(1.0f, 0.0f, 0.0f);
    const float phi0 = flt[0].phi;
    float most = 0.0f;
    fly(4.0f, r.dx, 0.0f, false, [&](int, const flt_struct& f) {
      most = std::max(most, r.sign * (f.phi - phi0));
    });
    EXPECT_NEAR(mnw.YK_roll, r.yoke, 1e-5);
    EXPECT_GT(most, 15.0f);
  }
  fly(0.1f, 150.0f, 0.0f);
  EXPECT_EQ(mnw.YK_roll, 1.0f);

  // A second click at the centre lets go: the keyboard yoke flies again.
  fly(0.1f, 0.0f, 0.0f, true);
  EXPECT_EQ(mnw.mouse_is_joy, 0);
  bool untouched = true;
  harness->run(
      25,
      [&](int, flt_struct&) {
        mnw.mx = cx_;
        mnw.my = cy_ - 50.0f;
        mnw.mouse_clicked = 0;
        mnw.YK_ptch = 0.2f;
      },
      kPeriod, [&](int, const flt_struct&) {
        if (mnw.assigned[1] || mnw.assigned[2] || mnw.YK_ptch != 0.2f) untouched = false;
      });
  EXPECT_TRUE(untouched);
  EXPECT_GT(flt[0].FC_ptch, 0.0f);
  EXPECT_TRUE(harness->alerts().empty());
}

}  // namespace
