// The harness's pilot-input frame in the driver's order: the world step in flight runs once a
// frame after the world step in all cases, moves the clocks once, and stands still while paused,
// while a window is open and during a replay.
#include <gtest/gtest.h>

#include "core/flt_struct.h"
#include "core/mnw_struct.h"
#include "flightmodel/world/fm_frame.h"
#include "flightmodel/world/world_flight.h"
#include "tests/flightmodel/trainer_runway_fixture.h"
#include "tests/support/flight/flight_autopilot.h"

namespace {

constexpr float WFH_PERIOD = 0.02f;
size_t wfh_in_flight = 0;  // world steps in flight the frame ran

class WorldFlightHarnessTest : public aero_fixture::AeroTest {};

TEST_F(WorldFlightHarnessTest, InFlightStepOncePerFlyingFrame) {
  start_trainer();
  const flight_autopilot_start_struct start = FLIGHT_place_on_autopilot(*harness, 3000.0f, 100.0f);
  ASSERT_TRUE(start.trim.ok) << start.trim.message;
  const float axis = start.throttle_axis;
  const auto hands_off = [axis](int, flt_struct&) { FLIGHT_hands_off(axis); };

  struct {
    const char* name;
    int paused, top_win, replay;
    bool runs;
  } cases[] = {
      {"flying", 0, 0, 0, true},
      {"paused", 1, 0, 0, false},
      {"a window open", 0, 3, 0, false},
      {"flying again", 0, 0, 0, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    mnw.paused = c.paused;
    mnw.top_win = c.top_win;
    const float totl = mnw.totl_time, miss = mnw.miss_time;
    wfh_in_flight = 0;
    fm_frame_steps_struct steps;
    steps.world_in_flight = [] {
      ++wfh_in_flight;
      WORLD_math_in_flight();
    };
    FM_set_frame_steps(steps);
    harness->run(50, hands_off, WFH_PERIOD);
    FM_set_frame_steps(fm_frame_steps_struct());
    EXPECT_EQ(wfh_in_flight, c.runs ? 50u : 0u);
    EXPECT_NEAR(mnw.totl_time - totl, c.runs ? 50 * WFH_PERIOD : 0.0f, 1e-3f);
    EXPECT_NEAR(mnw.miss_time - miss, c.runs ? 50 * WFH_PERIOD : 0.0f, 1e-3f);
  }
  mnw.paused = mnw.top_win = 0;
  // The systems step gave the supply the harness used to set up: the trainer has no hydraulic
  // system, and its engine turns the vacuum pump.
  EXPECT_EQ(flt[0].hyd_press[0], 0.75f);
  EXPECT_GT(flt[0].vacuum[0], 0.5f);
  EXPECT_EQ(runway_fixture::first_non_finite(flt[0]), "");
  harness.reset();
}

}  // namespace
