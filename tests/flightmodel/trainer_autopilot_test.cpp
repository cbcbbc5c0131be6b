// The trainer in the harness's pilot-input mode: what the placing sets up.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/acf_struct.h"
#include "core/con_struct.h"
#include "core/flt_struct.h"
#include "core/mnw_struct.h"
#include "core/nav_struct.h"
#include "flightmodel/fm_hooks.h"
#include "flightmodel/fm_settings.h"
#include "tests/flightmodel/trainer_runway_fixture.h"
#include "tests/support/flight/flight_autopilot.h"

namespace {

constexpr float kTaPeriod = 0.02f;
constexpr float kTaAltFt = 5000.0f;
constexpr float kTaKias = 100.0f;

class TrainerAutopilotTest : public aero_fixture::AeroTest {
 protected:
  void place() {
    start_trainer();
    start_ = FLIGHT_place_on_autopilot(*harness, kTaAltFt, kTaKias);
    ASSERT_TRUE(start_.trim.ok) << start_.trim.message;
  }
  flight_autopilot_start_struct start_;
};

TEST_F(TrainerAutopilotTest, PilotInputPlacingPowersTheAutopilotAndItsGyros) {
  place();
  ASSERT_TRUE(harness->pilot_inputs());
  const flt_struct& f = flt[0];
  const fm_settings_struct& s = FM_settings();
  EXPECT_EQ(*s.battery, 1);
  EXPECT_EQ(*s.avionics, 1);
  EXPECT_EQ(s.inverter[0], 1);
  EXPECT_EQ(s.inverter[1], 1);
  EXPECT_EQ(s.generator[0], 1);
  EXPECT_EQ(f.hyd_press[0], 0.75f);
  EXPECT_EQ(f.vacuum[1], 1.0f);
  EXPECT_EQ(nav.mode_fdir, 2);
  EXPECT_EQ(nav.mode_thro, 9);
  EXPECT_EQ(nav.mode_alt_, 9);
  // The electric gyros the trainer's autopilot reads are up to speed and read the attitude; the
  // air data read the placing.
  for (int g = 2; g < 4; ++g) {
    SCOPED_TRACE(g);
    EXPECT_GT(f.gyr_force[g], 0.5f);
    EXPECT_NEAR(f.ind_the_deg[g], f.the, 0.01f);
    EXPECT_NEAR(f.ind_phi_deg[g], f.phi, 0.01f);
  }
  EXPECT_NEAR(f.ind_v_kts[0], kTaKias, 1.0f);
  EXPECT_NEAR(f.ind_h_ft[0], kTaAltFt, 10.0f);
  // The key commands the flight model sends are recorded.
  FM_hooks().key_command(2, 57);
  ASSERT_EQ(harness->key_commands().size(), 1u);
  EXPECT_EQ(harness->key_commands()[0], std::make_pair(2, 57));
}

}  // namespace
