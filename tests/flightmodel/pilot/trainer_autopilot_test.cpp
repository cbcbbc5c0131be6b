// The trainer in the harness's pilot-input mode: what the placing sets up, and the autopilot's
// vertical-speed hold with the autothrottle holding 100 kt (the longer autopilot flights are in
// long/).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/acf_struct.h"
#include "core/con_struct.h"
#include "core/flt_struct.h"
#include "core/mnw_struct.h"
#include "core/nav_struct.h"
#include "flightmodel/state/fm_hooks.h"
#include "flightmodel/state/fm_settings.h"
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
  // Hydraulics and vacuum come from the world step in flight: the trainer has no hydraulic
  // system, and its engine-driven pump gives both vacuum gyros the same supply, enough to spin
  // them and short of a jet's full vacuum.
  EXPECT_EQ(f.hyd_press[0], 0.75f);
  EXPECT_EQ(f.hyd_press[1], 0.75f);
  EXPECT_EQ(f.vacuum[0], f.vacuum[1]);
  EXPECT_GT(f.vacuum[1], 0.5f);
  EXPECT_LT(f.vacuum[1], 1.0f);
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

// +500 and -500 ft/min, each held within 100 ft/min from 20 s after engagement for a minute,
// with the autothrottle on 100 kt and the heading held; one climb or descent a case, so that no
// test flies more than two simulated minutes.
class TrainerVerticalSpeedTest : public TrainerAutopilotTest,
                                 public testing::WithParamInterface<float> {};

TEST_P(TrainerVerticalSpeedTest, VerticalSpeedHoldWithAutothrottle) {
  const float target = GetParam();
  place();
  veh_struct& v = veh[0];
  v.has_asi_set = v.has_vvi_set = v.has_hdg_set = 1;
  nav.asi_hold_kts_mac = kTaKias;
  nav.vvi_hold_fpm = target;
  nav.hdg_hold_mag[0] = nav.hdg_hold_mag[1] = 0.0f;
  nav.mode_thro = 10;
  nav.mode_hdng = 11;
  nav.mode_alt_ = 14;
  const float axis = start_.throttle_axis;
  float lo = 1e9f, hi = -1e9f, kts_lo = 1e9f, kts_hi = -1e9f;
  const int settle = static_cast<int>(20.0f / kTaPeriod);
  const int hold = static_cast<int>(60.0f / kTaPeriod);
  harness->run(
      settle + hold, [&](int, flt_struct&) { FLIGHT_hands_off(axis); }, kTaPeriod,
      [&](int i, const flt_struct& f) {
        if (i < settle) return;
        lo = std::min(lo, f.Vh_fpm);
        hi = std::max(hi, f.Vh_fpm);
        kts_lo = std::min(kts_lo, f.ind_v_kts[0]);
        kts_hi = std::max(kts_hi, f.ind_v_kts[0]);
      });
  std::printf("vertical speed %+.0f ft/min: %.0f..%.0f ft/min, %.1f..%.1f kt\n", target, lo, hi,
              kts_lo, kts_hi);
  EXPECT_GE(lo, target - 100.0f);
  EXPECT_LE(hi, target + 100.0f);
  EXPECT_EQ(runway_fixture::first_non_finite(flt[0]), "");
  EXPECT_TRUE(harness->alerts().empty());
  harness.reset();
}

INSTANTIATE_TEST_SUITE_P(ClimbAndDescent, TrainerVerticalSpeedTest,
                         testing::Values(500.0f, -500.0f));

}  // namespace
