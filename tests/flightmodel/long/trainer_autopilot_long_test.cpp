// The trainer on its autopilot, in the harness's pilot-input mode from level flight at 5,000 ft
// and 100 kt in calm air: altitude hold with the autothrottle, a heading change with heading
// hold, and a level change to 8,000 ft. Targets are dialled as on a panel with selectors. The
// figures are printed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/acf_struct.h"
#include "core/con_struct.h"
#include "core/flt_struct.h"
#include "core/mnw_struct.h"
#include "core/nav_struct.h"
#include "tests/flightmodel/trainer_runway_fixture.h"
#include "tests/support/flight/flight_autopilot.h"

namespace {

constexpr float kApPeriod = 0.02f;
constexpr float kApAltFt = 5000.0f;
constexpr float kApKias = 100.0f;
constexpr float kApClimbKias = 80.0f;

int ap_frames(float seconds) { return static_cast<int>(seconds / kApPeriod + 0.5f); }

float ap_wrap180(float a) {
  a = std::fmod(a + 180.0f, 360.0f);
  if (a < 0.0f) a += 360.0f;
  return a - 180.0f;
}

class TrainerAutopilotLongTest : public aero_fixture::AeroTest {
 protected:
  void place() {
    start_trainer();
    start_ = FLIGHT_place_on_autopilot(*harness, kApAltFt, kApKias);
    ASSERT_TRUE(start_.trim.ok) << start_.trim.message;
    veh_struct& v = veh[0];
    v.has_asi_set = v.has_hdg_set = v.has_vvi_set = v.has_alt_set = 1;
    axis_ = start_.throttle_axis;
  }
  // Altitude hold at the dial, the autothrottle on 100 kt, heading hold on `hdg`.
  void engage_altitude_speed_heading(float alt_ft, float hdg) {
    nav.asi_hold_kts_mac = kApKias;
    nav.alt_hold_ft_dial = alt_ft;
    nav.alt_hold_ft_use = alt_ft;
    nav.hdg_hold_mag[0] = nav.hdg_hold_mag[1] = hdg;
    nav.mode_thro = 10;
    nav.mode_alt_ = 15;
    nav.mode_hdng = 11;
  }
  // Flies `seconds`, the pilot's hands off; sample after every frame with the flight time.
  template <typename Sample>
  void fly(float seconds, Sample sample) {
    harness->run(
        ap_frames(seconds), [&](int, flt_struct&) { FLIGHT_hands_off(axis_); }, kApPeriod,
        [&](int i, const flt_struct& f) {
          if (!finite_) return;
          if (!runway_fixture::first_non_finite(f).empty()) {
            finite_ = false;
            ADD_FAILURE() << "non-finite " << runway_fixture::first_non_finite(f) << " at "
                          << t_ + (i + 1) * kApPeriod << " s";
          }
          sample(t_ + (i + 1) * kApPeriod, f);
        });
    t_ += ap_frames(seconds) * kApPeriod;
  }

  flight_autopilot_start_struct start_;
  float axis_ = 0.0f;
  float t_ = 0.0f;
  bool finite_ = true;
};

TEST_F(TrainerAutopilotLongTest, AltitudeHoldWithAutothrottleHoldsTwentyFeet) {
  place();
  engage_altitude_speed_heading(kApAltFt, 0.0f);
  fly(60.0f, [](float, const flt_struct&) {});
  float dev = 0.0f, kts_lo = 1e9f, kts_hi = -1e9f;
  fly(300.0f, [&](float, const flt_struct& f) {
    dev = std::max(dev, std::fabs(f.ind_h_ft[0] - kApAltFt));
    kts_lo = std::min(kts_lo, f.ind_v_kts[0]);
    kts_hi = std::max(kts_hi, f.ind_v_kts[0]);
  });
  std::printf("altitude hold, 5 minutes after 60 s: largest deviation %.1f ft, %.1f..%.1f kt\n",
              dev, kts_lo, kts_hi);
  EXPECT_LE(dev, 20.0f);
  EXPECT_TRUE(harness->alerts().empty());
}

TEST_F(TrainerAutopilotLongTest, HeadingHoldTurnsToNinetyAndHoldsIt) {
  place();
  engage_altitude_speed_heading(kApAltFt, 90.0f);
  float bank = 0.0f, reached = -1.0f, dev = 0.0f, over = -180.0f;
  const auto turn = [&](float t, const flt_struct& f) {
    bank = std::max(bank, std::fabs(f.phi));
    const float signed_err = ap_wrap180(f.psi_mag_act - 90.0f);
    const float err = std::fabs(signed_err);
    if (reached < 0.0f && err <= 2.0f) reached = t;
    if (reached >= 0.0f) {
      dev = std::max(dev, err);
      over = std::max(over, signed_err);
    }
  };
  while (reached < 0.0f && t_ < 120.0f && finite_) fly(1.0f, turn);
  ASSERT_GE(reached, 0.0f) << "090 not reached within 2 minutes";
  fly(reached + 120.0f - t_, turn);
  std::printf(
      "heading hold 000 to 090: within 2 deg after %.1f s, then largest error %.2f deg "
      "(overshoot %+.2f deg) for 2 minutes; largest bank %.1f deg\n",
      reached, dev, over, bank);
  EXPECT_LE(dev, 2.0f);
  EXPECT_LE(bank, 17.0f);
  EXPECT_TRUE(harness->alerts().empty());
}

// Level change from altitude hold, full throttle by hand: the speed on the class's cruise climb
// speed by pitch (from 100 kt to 80 KIAS, settled within a minute; class handbooks: normal climb 75-85 KIAS, where the trainer climbs
// 3,000 ft from 5,000 ft well inside 20 minutes), the capture into altitude hold with the
// autothrottle, then 8,000 ft held.
TEST_F(TrainerAutopilotLongTest, LevelChangeClimbsToEightThousandFeet) {
  place();
  engage_altitude_speed_heading(kApAltFt, 0.0f);
  fly(10.0f, [](float, const flt_struct&) {});
  const float target = 8000.0f;
  nav.alt_hold_ft_dial = target;
  nav.mode_alt_ = 16;
  axis_ = 1.0f;
  const float engaged = t_;
  // The mode takes the speed of the moment; the pilot then dials the climb speed.
  fly(0.1f, [](float, const flt_struct&) {});
  nav.asi_hold_kts_mac = kApClimbKias;
  float kts_dev = 0.0f, captured = -1.0f, capture_dist = 0.0f;
  const auto climb = [&](float t, const flt_struct& f) {
    if (captured >= 0.0f) return;
    if (nav.mode_alt_ == 15) {
      captured = t;
      capture_dist = std::fabs(f.ind_h_ft[0] - target);
      return;
    }
    if (t >= engaged + 60.0f)
      kts_dev = std::max(kts_dev, std::fabs(f.ind_v_kts[0] - kApClimbKias));
  };
  while (captured < 0.0f && t_ < engaged + 1200.0f && finite_) fly(1.0f, climb);
  ASSERT_GE(captured, 0.0f) << "no capture within 20 minutes";
  std::printf(
      "level change to 8,000 ft: speed within %.1f kt of 80 kt after 60 s, capture "
      "%.0f ft from the target after %.0f s, autothrottle mode %d\n",
      kts_dev, capture_dist, captured - engaged, nav.mode_thro);
  EXPECT_LE(kts_dev, 5.0f);
  EXPECT_LE(capture_dist, 150.0f);
  EXPECT_EQ(nav.mode_thro, 10);
  // From the capture the hold closes the last 150 ft; from the moment it is within 50 ft, it
  // stays there for 2 minutes.
  float arrived = -1.0f, dev = 0.0f;
  const auto hold = [&](float t, const flt_struct& f) {
    const float err = std::fabs(f.ind_h_ft[0] - target);
    if (arrived < 0.0f && err <= 50.0f) arrived = t;
    if (arrived >= 0.0f) dev = std::max(dev, err);
  };
  while (arrived < 0.0f && t_ < captured + 120.0f && finite_) fly(1.0f, hold);
  ASSERT_GE(arrived, 0.0f) << "not within 50 ft of 8,000 ft 2 minutes after the capture";
  fly(arrived + 120.0f - t_, hold);
  std::printf(
      "within 50 ft of 8,000 ft %.0f s after the capture, then held within %.1f ft for "
      "2 minutes\n",
      arrived - captured, dev);
  EXPECT_LE(dev, 50.0f);
  EXPECT_TRUE(harness->alerts().empty());
}

}  // namespace
