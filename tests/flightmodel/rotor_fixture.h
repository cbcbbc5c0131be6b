// The rotor tests' side of the flight harness: the rotorcraft fixtures loaded into slot 0 and
// placed still in the air with their engines running, the disc speeds held by the test (the
// engines' own torque is not what these tests look at).
#pragma once
#include <gtest/gtest.h>

#include <cmath>

#include "core/acf_struct.h"
#include "core/con_struct.h"
#include "core/flt_struct.h"
#include "core/mnw_struct.h"
#include "flightmodel/state/fm_settings.h"
#include "flightmodel/propulsion/prop_disc.h"
#include "tests/flightmodel/flight_fixture.h"
#include "tests/support/flight/fixture_rotors.h"

namespace rotor_fixture {

inline const char* const kHelicopter = "Aircraft/Fixture/Helicopter.acf";
inline const char* const kTipRocket = "Aircraft/Fixture/TipRocket.acf";
inline const char* const kLiftFanJet = "Aircraft/Fixture/LiftFanJet.acf";
inline const char* const kEightDiscs = "Aircraft/Fixture/EightDiscs.acf";

class RotorTest : public flight_fixture::FlightTest {
 protected:
  void start_helicopter() {
    start();
    ASSERT_TRUE(FIXTURE_write_helicopter(kHelicopter));
    ASSERT_EQ(harness->load(kHelicopter), 1);
  }
  void start_tip_rocket() {
    start();
    ASSERT_TRUE(FIXTURE_write_tip_rocket_rotor(kTipRocket));
    ASSERT_EQ(harness->load(kTipRocket), 1);
  }
  void start_lift_fan_jet() {
    start();
    ASSERT_TRUE(FIXTURE_write_lift_fan_jet(kLiftFanJet));
    ASSERT_EQ(harness->load(kLiftFanJet), 1);
  }

  // Still in the air at height y (m), engines running, sticks and pedals centred, the period of
  // later passes 0.02 s.
  void place_still(double y = 100.0) {
    flight_place_struct w;
    w.y = y;
    w.gear_handle = 0;
    w.throttle = 1.0f;
    w.engines = flight_engine_start::running;
    place(w);
    mnw.prd_FM = 0.02f;
  }

  // The main rotor (thrust point 0) at speed w (rad/s) and the others at the shaft's speed
  // through their gears, engine speeds to match.
  static void hold_discs(float w = FIXTURE_HELI_ROTOR_RAD_S) {
    const veh_struct& v = veh[0];
    const float shaft = w * v.engn[0].prop_gear_rat;
    for (int t = 0; t < v.num_thrustpoints && t < FLT_ENGN_COUNT; ++t) {
      flt_engn_struct& e = flt[0].engn[t];
      const float gear = v.engn[t].prop_gear_rat > 0.0f ? v.engn[t].prop_gear_rat : 1.0f;
      e.tacrad_PROP = shaft / gear;
      e.tacrad_ENGN = shaft;
    }
  }

  static void clear_sums() {
    flt_struct& f = flt[0];
    f.L = f.M = f.N = 0.0f;
    f.faxil_prop_acf = f.fside_prop_acf = f.fnrml_prop_acf = 0.0f;
  }

  // Disc en evaluated `passes` times at collective `pitch` (deg), held at speed w, so that its
  // induced speeds settle (their lag is one second).
  static void settle_disc(int en, float pitch, int passes = 400,
                          float w = FIXTURE_HELI_ROTOR_RAD_S) {
    flt_engn_struct& e = flt[0].engn[en];
    e.pitch_deg_use = e.pitch_deg_ref = pitch;
    for (int i = 0; i < passes; ++i) {
      e.tacrad_PROP = w;
      clear_sums();
      do_a_prop(en);
    }
  }
};

}  // namespace rotor_fixture
