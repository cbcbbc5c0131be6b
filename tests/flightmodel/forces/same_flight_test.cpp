// The force pass is tuned for speed now and then; these flights pin down what it computes. The
// trainer flies a scripted minute (take-off and climb in calm air from the runway, or a cruise in
// turbulence, which sends every element and blade through the wind pattern) and its final state
// is held against the same flight recorded when the pass was last known right. A change that
// only reorders the arithmetic stays within a ten-thousandth; a change of what the model computes
// does not. Each quantity has a floor under its magnitude, so one that ends near zero is held to
// a ten-thousandth of a meaningful size rather than of its own.
//
// To record new figures after a deliberate change of the model, run with
// CORVESSA_PRINT_SAME_FLIGHT=1 and paste the printed rows.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "core/atmosphere_struct.h"
#include "core/con_struct.h"
#include "core/flt_struct.h"
#include "flightmodel/state/fm_settings.h"
#include "tests/flightmodel/trainer_runway_fixture.h"
#include "tests/support/flight/flight_pilot.h"

namespace {

using runway_fixture::kPeriod;

constexpr double kSfRelTol = 1e-4;
constexpr float kSfSeconds = 60.0f;

struct sf_quantity_struct {
  const char* name;
  double floor;  // the size below which the tolerance no longer shrinks
  std::function<double(const flt_struct&)> get;
};

const std::vector<sf_quantity_struct>& sf_quantities() {
  static const std::vector<sf_quantity_struct> q = {
      {"dob_x", 100.0, [](const flt_struct& f) { return f.dob_x; }},
      {"dob_y", 100.0, [](const flt_struct& f) { return f.dob_y; }},
      {"dob_z", 100.0, [](const flt_struct& f) { return f.dob_z; }},
      {"vx", 10.0, [](const flt_struct& f) { return double(f.vx); }},
      {"vy", 10.0, [](const flt_struct& f) { return double(f.vy); }},
      {"vz", 10.0, [](const flt_struct& f) { return double(f.vz); }},
      {"psi", 10.0, [](const flt_struct& f) { return double(f.psi); }},
      {"the", 10.0, [](const flt_struct& f) { return double(f.the); }},
      {"phi", 10.0, [](const flt_struct& f) { return double(f.phi); }},
      {"Prad", 0.1, [](const flt_struct& f) { return double(f.Prad); }},
      {"Qrad", 0.1, [](const flt_struct& f) { return double(f.Qrad); }},
      {"Rrad", 0.1, [](const flt_struct& f) { return double(f.Rrad); }},
      {"alpha", 10.0, [](const flt_struct& f) { return double(f.alpha); }},
      {"beta", 10.0, [](const flt_struct& f) { return double(f.beta); }},
      {"prop rad/s", 100.0, [](const flt_struct& f) { return double(f.engn[0].tacrad_PROP); }},
      {"thrust", 100.0, [](const flt_struct& f) { return double(f.engn[0].thrust); }},
      {"DVinc", 10.0, [](const flt_struct& f) { return double(f.engn[0].DVinc); }},
      {"lift", 1000.0, [](const flt_struct& f) { return double(f.lift_path_axis); }},
      {"drag", 100.0, [](const flt_struct& f) { return double(f.drag_path_axis); }},
      {"M", 100.0, [](const flt_struct& f) { return double(f.M); }},
  };
  return q;
}

struct sf_case_struct {
  const char* name;
  bool turbulent;
  std::vector<double> expected;  // in the order of sf_quantities()
};

class SameFlightTest : public runway_fixture::TrainerRunwayTest {
 protected:
  // Full throttle from the brake release: the nose comes up at 50 kt, the climb holds 75 kt.
  void fly_takeoff() {
    stand_on_runway(flight_engine_start::running);
    *FM_settings().parkbrake = 0.0f;
    flight_pilot_class pilot;
    pilot.hold_line(0.0, runway_fixture::kStartZ, 0.0f);
    pilot.hold_pitch(veh[0].the_eqlbm);
    bool rotated = false, climbing = false;
    harness->run(static_cast<int>(kSfSeconds / kPeriod), [&](int, flt_struct& f) {
      f.engn[0].thro_ref = 1.0f;
      if (!rotated && f.AV_sig_kts >= 50.0f) {
        rotated = true;
        pilot.hold_pitch(8.0f);
      }
      if (rotated && !climbing && !f.onground_any && f.AV_sig_kts >= 72.0f) {
        climbing = true;
        pilot.hold_airspeed(75.0f);
      }
      pilot.fly(f, kPeriod);
      if (!rotated) f.FC_ptch = 0.0f;
    });
  }

  // 1,000 m, 100 kt, three-quarter throttle, moderate turbulence, holding heading and pitch.
  void fly_turbulent_cruise() {
    build_runway();
    for (int i = 0; i < ATM_WIND_LAYERS; ++i) {
      atm.set_wind_spd_kts[i] = 12.0f;
      atm.set_wind_dir_mag[i] = 300.0f;
      atm.set_turb_inc[i] = 4.0f;
    }
    flight_place_struct w;
    w.y = 1000.0;
    w.airspeed = 100.0f * con.ktstomsc;
    w.throttle = 0.75f;
    w.engines = flight_engine_start::running;
    harness->place(w);
    flight_pilot_class pilot;
    pilot.hold_heading(0.0f);
    pilot.hold_pitch(2.0f);
    harness->run(static_cast<int>(kSfSeconds / kPeriod), [&](int, flt_struct& f) {
      f.engn[0].thro_ref = 0.75f;
      pilot.fly(f, kPeriod);
    });
  }

  void check(const sf_case_struct& c) {
    const flt_struct& f = flt[0];
    const auto& q = sf_quantities();
    if (std::getenv("CORVESSA_PRINT_SAME_FLIGHT")) {
      std::printf("      {\"%s\", %s, {", c.name, c.turbulent ? "true" : "false");
      for (size_t i = 0; i < q.size(); ++i)
        std::printf("%s%.9g", i ? ", " : "", q[i].get(f));
      std::printf("}},\n");
    }
    EXPECT_EQ(runway_fixture::first_non_finite(f), "");
    ASSERT_EQ(c.expected.size(), q.size());
    for (size_t i = 0; i < q.size(); ++i) {
      const double want = c.expected[i];
      const double tol = kSfRelTol * std::max(std::fabs(want), q[i].floor);
      EXPECT_NEAR(q[i].get(f), want, tol) << c.name << ": " << q[i].name;
    }
  }
};

// Recorded with the pass as it stood before it was reorganised for speed; recorded again when a
// piston's torque came to follow the charge its throttle lets in, and its friction the shape of
// a friction mean effective pressure.
const sf_case_struct kSfCases[] = {
    {"take-off and climb", false,
     {0.0378860694, 112.449163, -933.466415, 0.751193523, 3.39093065, -38.6353836, 1.11165106,
      10.6504498, 0.0529241227, -0.0327912904, -0.00107253809, -0.00147473637, 5.63553476,
      -0.00744359195, 246.502243, 1903.05322, 11.2274294, 10594.3945, 966.550781, -3.99952888}},
    {"turbulent cruise", true,
     {320.719227, 1009.34882, -2998.65973, 5.95425177, -3.60015845, -49.4981766, 4.16920805,
      1.85766959, -10.1314812, -0.104539059, 0.041640047, -0.284241527, 0.617266774, 1.23381412,
      243.359467, 1114.97314, 5.99904203, 6945.67188, 956.363464, -98.8951569}},
};

TEST_F(SameFlightTest, TrainerEndsTheScriptedMinuteWhereItDidBefore) {
  for (const sf_case_struct& c : kSfCases) {
    SCOPED_TRACE(c.name);
    // One harness at a time: each puts back the streams it found when it goes.
    harness.reset();
    load_trainer();
    if (c.turbulent)
      fly_turbulent_cruise();
    else
      fly_takeoff();
    check(c);
  }
}

}  // namespace
