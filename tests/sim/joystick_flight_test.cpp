// A stick flies the trainer: a table device whose second axis carries the pitch role, moved to
// both ends once and held at one, read by the world step through the flight model's hook.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "aircraft/files/acf_defaults.h"
#include "core/flt_struct.h"
#include "core/mnw_struct.h"
#include "flightmodel/world/fm_frame.h"
#include "flightmodel/world/world_step.h"
#include "io/devices.h"
#include "platform/joystick.h"
#include "sim/stg_struct.h"
#include "tests/support/flight/flight_harness.h"
#include "tests/support/global_guard.h"
#include "tests/support/global_guard_aircraft.h"
#include "tests/support/global_guard_shell.h"

namespace {

class JoystickFlight : public ::testing::Test {
 protected:
  void SetUp() override {
    harness_ = std::make_unique<flight_harness_class>(std::string(CORVESSA_TREE) + "/");
    ASSERT_EQ(harness_->load(ACF_DEFAULT_AIRCRAFT), 1);
    stg.num_acf = 1;
    PLAT_joy_set_source(dev_);
  }
  void TearDown() override {
    PLAT_joy_set_source(nullptr);
    FM_set_frame_steps(fm_frame_steps_struct());
    harness_.reset();
    stg = saved_stg_;
  }

  struct result_struct {
    float axis, fc_ptch, q;
    int assigned;
  };

  // Places the trainer, moves the stick through both ends and holds it at `held`; the state
  // after the moving frame, a quarter second and a second held.
  result_struct fly(int reversed, float held) {
    flight_place_struct w;
    w.y = 1500.0;
    w.airspeed = 55.0f;
    w.throttle = 0.8f;
    w.engines = flight_engine_start::running;
    harness_->place_with_pilot_inputs(w);
    // The harness flies the flight model alone; the simulator's frame reads the joysticks
    // before the world's weather, which this stands in for.
    fm_frame_steps_struct steps;
    steps.world_all_cases = [] {
      JOY_get();
      WORLD_math_all_cases();
    };
    FM_set_frame_steps(steps);

    dev_[0] = plat_joy_table_device();
    dev_[0].present = true;
    dev_[0].has[0] = dev_[0].has[1] = true;
    for (int i = 0; i < MNW_RAW_AXES; ++i) {
      mnw.joy_AXIS_use[i] = 0;
      mnw.lo_raw_dat[i] = 9.9e9f;
      mnw.hi_raw_dat[i] = -9.9e9f;
    }
    mnw.joy_AXIS_use[1] = 1;
    mnw.joy_rev_axis[1] = reversed;
    for (int g = 0; g < MNW_CURVE_AXES; ++g) mnw.joy_null_rat[g] = 0, mnw.joy_power_rat[g] = 1;
    mnw.first_miss_cycle = 0;
    mnw.top_win = 0;

    result_struct r{};
    const float path[] = {-100.0f, 100.0f, 0.0f, held};
    for (float v : path) {
      dev_[0].state.axis[1] = v;
      harness_->frame(0.02f);
    }
    r.axis = mnw.axis[1];
    r.assigned = mnw.assigned[1];
    // The pitch rate a quarter second in, before a full-deflection pull has looped the trainer
    // past the vertical; the command after a second held.
    harness_->run(50, {}, 0.02f, [&](int frame, const flt_struct& f) {
      if (frame == 12) r.q = f.Q;
    });
    r.fc_ptch = flt[0].FC_ptch;
    return r;
  }

  global_guard_class guard_;
  const stg_struct saved_stg_ = stg;
  plat_joy_table_device dev_[PLAT_JOY_DEVICES];
  std::unique_ptr<flight_harness_class> harness_;
};

TEST_F(JoystickFlight, HeldStickPitchesTheTrainer) {
  struct stick_case {
    int reversed;
    float held, axis;
  };
  float q_sign_of_plus = 0.0f;
  for (const stick_case c : {stick_case{0, 100.0f, 1.0f}, {1, 100.0f, -1.0f}, {0, -100.0f, -1.0f}}) {
    SCOPED_TRACE("reversed " + std::to_string(c.reversed) + " held " + std::to_string(c.held));
    const result_struct r = fly(c.reversed, c.held);
    EXPECT_FLOAT_EQ(r.axis, c.axis);
    EXPECT_EQ(r.assigned, 1);
    EXPECT_GT(r.fc_ptch * c.axis, 0.5f) << "the pitch command follows the stick";
    ASSERT_NE(r.q, 0.0f);
    // Full stick one way pitches one way, the other way the other.
    if (q_sign_of_plus == 0.0f) q_sign_of_plus = (r.q > 0) == (c.axis > 0) ? 1.0f : -1.0f;
    EXPECT_GT(r.q * c.axis * q_sign_of_plus, 0.0f) << "pitch rate " << r.q;
  }
}

}  // namespace
