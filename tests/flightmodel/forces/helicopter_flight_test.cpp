// The helicopter in a held hover: the scripted pilot on the cyclic, a heading hold on the pedals,
// the free turbine driving the linked shaft with a rotor-speed governor on its throttle.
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
// per deg/s of yaw rate (right pedal yaws right). The pedals start centred and must find the
// engine's torque reaction quickly: a softer hold lets the tail swing and the tail rotor's push
// bank the aircraft near the limit.
// The pilot's laws are set for an aeroplane's stick; ten degrees of cyclic per full stick is far
// more authority, so the cyclic takes this share of the commands.
constexpr float kHeliStick = 0.25f;
constexpr float kHeliYawP = 0.1f, kHeliYawI = 0.1f, kHeliYawD = 0.08f;
// The governor the pilot flies the throttle with (the engine automation runs only with the
// autopilot): throttle per rad/s of main-rotor speed error and per rad/s s of its integral.
constexpr float kHeliGovP = 0.2f, kHeliGovI = 0.3f;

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
  const veh_struct& v = veh[0];
  ASSERT_EQ(v.engn[0].engn_type, 2);
  ASSERT_EQ(v.linked_prop_EQ, 1);
  f.engn[0].pitch_deg_ref = f.engn[0].pitch_deg_use = collective;
  for (int i = 0; i < 50; ++i) settle_disc(0, collective, 1);
  const float psi0 = f.psi;
  flight_pilot_class pilot;
  pilot.hold_heading(psi0);
  pilot.hold_pitch(0.0f);
  float yaw_int = 0.0f, worst_the = 0.0f, worst_phi = 0.0f;
  float gov_int = f.engn[0].thro_ref / kHeliGovI;
  float w_lo = 1e9f, w_hi = 0.0f, n1_lo = 1e9f, n1_hi = 0.0f, trq_lo = 1e9f, trq_hi = -1e9f;
  std::string not_finite;
  harness->run(
      1500,
      [&](int, flt_struct& g) {
        g.engn[0].pitch_deg_ref = collective;
        const float w_err = FIXTURE_HELI_ROTOR_RAD_S - g.engn[0].tacrad_PROP;
        gov_int = std::clamp(gov_int + w_err * 0.02f, 0.0f, 1.0f / kHeliGovI);
        g.engn[0].thro_ref = std::clamp(kHeliGovP * w_err + kHeliGovI * gov_int, 0.0f, 1.0f);
        pilot.fly(g, 0.02f);
        g.FC_ptch *= kHeliStick;
        g.FC_roll *= kHeliStick;
        const float err = heli_wrap180(g.psi - psi0);
        yaw_int = std::clamp(yaw_int + err * 0.02f, -50.0f, 50.0f);
        g.FC_hdng = std::clamp(-(kHeliYawP * err + kHeliYawI * yaw_int + kHeliYawD * g.R), -1.0f,
                               1.0f);
      },
      0.02f,
      [&](int i, const flt_struct& g) {
        worst_the = std::max(worst_the, std::fabs(g.the));
        worst_phi = std::max(worst_phi, std::fabs(g.phi));
        if (not_finite.empty()) not_finite = runway_fixture::first_non_finite(g);
        if (i < 250) return;  // the governor's first five seconds
        const flt_engn_struct& e = g.engn[0];
        w_lo = std::min(w_lo, e.tacrad_PROP), w_hi = std::max(w_hi, e.tacrad_PROP);
        n1_lo = std::min(n1_lo, e.N1), n1_hi = std::max(n1_hi, e.N1);
        trq_lo = std::min(trq_lo, e.TRQ_nm), trq_hi = std::max(trq_hi, e.TRQ_nm);
      });
  const flt_engn_struct& e = f.engn[0];
  RecordProperty("hover_collective_deg", testing::PrintToString(collective));
  RecordProperty("worst_pitch_deg", testing::PrintToString(worst_the));
  RecordProperty("worst_bank_deg", testing::PrintToString(worst_phi));
  RecordProperty("rotor_rad_s_range",
                 testing::PrintToString(w_lo) + " " + testing::PrintToString(w_hi));
  RecordProperty("engine_N1_range",
                 testing::PrintToString(n1_lo) + " " + testing::PrintToString(n1_hi));
  RecordProperty("engine_torque_nm_range",
                 testing::PrintToString(trq_lo) + " " + testing::PrintToString(trq_hi));
  RecordProperty("engine_end", "N1 " + testing::PrintToString(e.N1) + " N2 " +
                                   testing::PrintToString(e.N2) + " torque " +
                                   testing::PrintToString(e.TRQ_nm) + " throttle " +
                                   testing::PrintToString(e.thro_ref));
  EXPECT_LT(worst_the, 10.0f);
  EXPECT_LT(worst_phi, 10.0f);
  EXPECT_LT(std::fabs(heli_wrap180(f.psi - psi0)), 10.0f);
  EXPECT_EQ(not_finite, "");
  // The engine, not the test, kept the rotor at its design speed: the power turbine turning with
  // the shaft, the gas generator below full speed, the engine's torque carrying the rotors.
  EXPECT_GT(w_lo, 0.98f * FIXTURE_HELI_ROTOR_RAD_S);
  EXPECT_LT(w_hi, 1.02f * FIXTURE_HELI_ROTOR_RAD_S);
  EXPECT_NEAR(e.tacrad_ENGN, e.tacrad_PROP * v.engn[0].prop_gear_rat, 0.01f * e.tacrad_ENGN);
  EXPECT_GT(n1_lo, 50.0f);
  EXPECT_LT(n1_hi, 100.0f);
  EXPECT_GT(trq_lo, 0.0f);
  EXPECT_LT(trq_hi, v.trq_max_eng);
}

}  // namespace
