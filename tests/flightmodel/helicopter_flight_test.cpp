// The helicopter in a held hover: the scripted pilot on the cyclic, a heading hold on the pedals,
// the rotor speed held by the test (the engine's own torque is not what this flight looks at).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "core/acf_struct.h"
#include "core/con_struct.h"
#include "core/flt_struct.h"
#include "core/mnw_struct.h"
#include "tests/flightmodel/rotor_fixture.h"
#include "tests/flightmodel/trainer_runway_fixture.h"
#include "tests/support/flight/flight_pilot.h"

namespace {

using rotor_fixture::RotorTest;

// Pedal law for the heading: command per degree of heading error, per deg s of its integral and
// per deg/s of yaw rate (right pedal yaws right).
// The pilot's laws are set for an aeroplane's stick; ten degrees of cyclic per full stick is far
// more authority, so the cyclic takes this share of the commands.
constexpr float kHeliStick = 0.25f;
constexpr float kHeliYawP = 0.05f, kHeliYawI = 0.02f, kHeliYawD = 0.05f;

float heli_wrap180(float a) {
  while (a > 180.0f) a -= 360.0f;
  while (a < -180.0f) a += 360.0f;
  return a;
}

TEST_F(RotorTest, HelicopterHoldsItsHoverForThirtySeconds) {
  start_helicopter();
  place_still(100.0);
  hold_discs();
  // The collective that holds the weight, found with the aircraft still.
  const float weight = FIXTURE_HELI_MASS_KG * con.g;
  float lo = 0.0f, hi = 16.0f;
  for (int i = 0; i < 16; ++i) {
    const float mid = 0.5f * (lo + hi);
    settle_disc(0, mid);
    (flt[0].engn[0].thrust < weight ? lo : hi) = mid;
  }
  const float collective = 0.5f * (lo + hi);

  place_still(100.0);
  flt_struct& f = flt[0];
  f.engn[0].pitch_deg_ref = f.engn[0].pitch_deg_use = collective;
  for (int i = 0; i < 50; ++i) settle_disc(0, collective, 1);
  const float psi0 = f.psi;
  flight_pilot_class pilot;
  pilot.hold_heading(psi0);
  pilot.hold_pitch(0.0f);
  float yaw_int = 0.0f, worst_the = 0.0f, worst_phi = 0.0f;
  std::string not_finite;
  harness->run(
      1500,
      [&](int, flt_struct& g) {
        hold_discs();
        g.engn[0].pitch_deg_ref = collective;
        pilot.fly(g, 0.02f);
        g.FC_ptch *= kHeliStick;
        g.FC_roll *= kHeliStick;
        const float err = heli_wrap180(g.psi - psi0);
        yaw_int = std::clamp(yaw_int + err * 0.02f, -50.0f, 50.0f);
        g.FC_hdng = std::clamp(-(kHeliYawP * err + kHeliYawI * yaw_int + kHeliYawD * g.R), -1.0f,
                               1.0f);
      },
      0.02f,
      [&](int, const flt_struct& g) {
        worst_the = std::max(worst_the, std::fabs(g.the));
        worst_phi = std::max(worst_phi, std::fabs(g.phi));
        if (not_finite.empty()) not_finite = runway_fixture::first_non_finite(g);
      });
  RecordProperty("hover_collective_deg", testing::PrintToString(collective));
  RecordProperty("worst_pitch_deg", testing::PrintToString(worst_the));
  RecordProperty("worst_bank_deg", testing::PrintToString(worst_phi));
  EXPECT_LT(worst_the, 10.0f);
  EXPECT_LT(worst_phi, 10.0f);
  EXPECT_LT(std::fabs(heli_wrap180(f.psi - psi0)), 10.0f);
  EXPECT_EQ(not_finite, "");
}

}  // namespace
