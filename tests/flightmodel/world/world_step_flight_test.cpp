// The trainer flown in the harness's pilot-input mode, whose frame starts with the world step:
// the step runs once a frame and one script flown twice gives the same flight.
#include <gtest/gtest.h>

#include <cstring>

#include "core/atmosphere_struct.h"
#include "core/flt_struct.h"
#include "core/mnw_struct.h"
#include "core/snap_struct.h"
#include "flightmodel/world/fm_frame.h"
#include "flightmodel/world/world_step.h"
#include "platform/random.h"
#include "tests/flightmodel/trainer_runway_fixture.h"
#include "tests/support/flight/flight_autopilot.h"

namespace {

constexpr float WSF_PERIOD = 0.02f;
size_t wsf_upkeeps = 0;  // world upkeeps the flight model's frame ran

class WorldStepFlightTest : public aero_fixture::AeroTest {
 protected:
  struct outcome_struct {
    double x, y, z;
    float the, phi, psi, vx, vy, vz, P, Q, R, rain, wave_speed;
    int date;
    float locl_time;
    size_t upkeeps;
  };

  // A new harness, then 60 s hands off from the trimmed placing, with a little rain and sea set.
  outcome_struct fly() {
    start_trainer();
    const flight_autopilot_start_struct start =
        FLIGHT_place_on_autopilot(*harness, 3000.0f, 100.0f);
    EXPECT_TRUE(start.trim.ok) << start.trim.message;
    EXPECT_EQ(mnw.use_sys_time, 0);
    PLAT_rand_reset();
    atm.rate_change = -0.3f;
    atm.rain_set = 0.4f;
    atm.wave_height = 1.0f;
    atm.wave_length_to_height = 10.0f;
    const float axis = start.throttle_axis;
    wsf_upkeeps = 0;
    fm_frame_steps_struct steps;
    steps.world_all_cases = [] {
      ++wsf_upkeeps;
      WORLD_math_all_cases();
    };
    FM_set_frame_steps(steps);
    harness->run(static_cast<int>(60.0f / WSF_PERIOD),
                 [&](int, flt_struct&) { FLIGHT_hands_off(axis); }, WSF_PERIOD);
    FM_set_frame_steps(fm_frame_steps_struct());
    const flt_struct& f = flt[0];
    return {f.dob_x, f.dob_y, f.dob_z, f.the,  f.phi,        f.psi,          f.vx,
            f.vy,    f.vz,    f.P,     f.Q,    f.R,          atm.rain_set,   atm.wave_speed,
            mnw.locl_date_jan1,        mnw.locl_time,        wsf_upkeeps};
  }
};

TEST_F(WorldStepFlightTest, TheWorldStepRunsEachFrameAndTwoRunsOfOneScriptAgree) {
  const int cntr = pat.cntr_record;
  const outcome_struct first = fly();
  EXPECT_EQ(first.upkeeps, 3000u) << "one world step a frame";
  EXPECT_NE(pat.cntr_record, cntr) << "the replay ring records";
  EXPECT_GT(first.wave_speed, 0.0f);
  harness.reset();

  const outcome_struct second = fly();
  EXPECT_EQ(first.x, second.x);
  EXPECT_EQ(first.y, second.y);
  EXPECT_EQ(first.z, second.z);
  EXPECT_EQ(first.the, second.the);
  EXPECT_EQ(first.psi, second.psi);
  EXPECT_EQ(first.vx, second.vx);
  EXPECT_EQ(first.vy, second.vy);
  EXPECT_EQ(first.Q, second.Q);
  EXPECT_EQ(first.rain, second.rain);
  EXPECT_EQ(first.date, second.date);
  EXPECT_EQ(first.locl_time, second.locl_time);
  EXPECT_EQ(runway_fixture::first_non_finite(flt[0]), "");
  EXPECT_TRUE(harness->alerts().empty());
  harness.reset();
}

}  // namespace
