// The propeller in whole flights: its gyroscopic precession where no air acts, and malformed or
// degenerate engines, discs and passes that must leave the flight state finite.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <vector>

#include "core/acf_struct.h"
#include "core/con_struct.h"
#include "core/flt_struct.h"
#include "core/mnw_struct.h"
#include "flightmodel/state/fm_settings.h"
#include "tests/flightmodel/trainer_runway_fixture.h"
#include "tests/support/flight/flight_trim.h"

namespace {

constexpr double kPfAboveAtmosphere = 125000.0;  // m: density and pressure are 0 up there

class PropulsionFlightTest : public runway_fixture::TrainerRunwayTest {
 protected:
  // Running, level and at rest at height y, the propeller turning at `rpm` when above 0.
  void place_running(double y, float airspeed, float rpm = 0.0f, float Q = 0.0f) {
    flight_place_struct w;
    w.y = y;
    w.airspeed = airspeed;
    w.Q = Q;
    w.throttle = 0.75f;
    w.gear_handle = 1;
    w.engines = flight_engine_start::running;
    place(w);
    if (rpm > 0.0f) {
      flt_engn_struct& e = flt[0].engn[0];
      e.tacrad_ENGN = e.tacrad_PROP = rpm * con.rpmtorsc;
    }
  }
};

// A nose-up pitch rate on a propeller turning clockwise seen from behind swings the nose right:
// the first pass's yaw acceleration is the precession torque over the yaw inertia, and the yaw
// rate follows; the mirror propeller swings it left.
TEST_F(PropulsionFlightTest, PropellerPrecessionAboveTheAtmosphere) {
  for (const int dir : {1, -1}) {
    SCOPED_TRACE(dir);
    load_variant([dir](veh_struct& v) { v.engn[0].prop_dir = dir; });
    place_running(kPfAboveAtmosphere, 0.0f, 2400.0f, 10.0f);
    ASSERT_EQ(con.lcl_r_met, 0.0f);
    harness->frame(0.0f);
    const flt_struct& f = flt[0];
    const float I = veh[0].engn[0].mi_prop_rpm;
    const float w = f.engn[0].tacrad_PROP;
    const float expect = dir * I * w * f.Qrad / f.Jyy_total;  // rad/s2
    const float got = f.Rdot * con.degtorad;
    std::printf("precession, prop_dir %d: yaw acceleration %.5f rad/s2, expected %.5f\n", dir,
                got, expect);
    EXPECT_NEAR(got, expect, 0.02f * std::fabs(expect));
    harness->run(10);
    EXPECT_GT(dir * f.R, 0.0f);
    harness.reset();
  }
}

// The powered trim in level flight finds a throttle inside the lever's travel, and the trainer
// flown from it with the controls held keeps its height and speed for a while.
TEST_F(PropulsionFlightTest, PoweredLevelTrimHoldsHeightAndSpeed) {
  load_trainer();
  flight_place_struct base;
  base.y = 1000.0;
  base.gear_handle = 1;
  const float speed = 100.0f * con.ktstomsc;
  const flight_trim_struct trim =
      FLIGHT_trim_powered(*harness, base, speed, flight_trim_power::level_at_airspeed);
  ASSERT_TRUE(trim.ok) << trim.message;
  std::printf("level trim at 100 kt true, 1,000 m: throttle %.3f, pitch %.2f deg, propeller "
              "%.0f rpm, %d iterations\n",
              trim.throttle, trim.the, trim.rsc_prop * con.rsctorpm, trim.iterations);
  EXPECT_EQ(trim.gamma, 0.0f);
  FLIGHT_place_trimmed_powered(*harness, base, speed, trim);
  const float y0 = static_cast<float>(flt[0].dob_y);
  harness->run(250, [&](int, flt_struct& f) {
    f.FC_ptch = trim.FC_ptch;
    f.engn[0].thro_ref = trim.throttle;
  });
  const flt_struct& f = flt[0];
  std::printf("5 s after the level trim: height %+.2f m, speed %.2f m/s, propeller %.0f rpm\n",
              f.dob_y - y0, f.AV_msc, f.engn[0].tacrad_PROP * con.rsctorpm);
  EXPECT_NEAR(f.dob_y, y0, 2.0);
  EXPECT_NEAR(f.AV_msc, speed, 0.5f);
  EXPECT_NEAR(f.engn[0].tacrad_PROP, trim.rsc_prop, 0.01f * trim.rsc_prop);
}

struct pf_malformed_case {
  const char* name;
  std::function<void()> edit;  // on the loaded aircraft, before the placing
  double y;
  bool cold_on_starter;
  bool zero_period;
};

// Every row flies 10 s (the zero-period row one frame of period 0) and leaves every number of
// the flight state finite.
TEST_F(PropulsionFlightTest, MalformedEnginesAndDiscsStayFinite) {
  const std::vector<pf_malformed_case> cases = {
      {"disc without inertia", [] { veh[0].engn[0].mi_prop_rpm = 0.0f; }, 1000.0, false, false},
      {"engine without inertia", [] { veh[0].engn[0].mi_engn_rpm = 0.0f; }, 1000.0, false,
       false},
      {"blade of zero span",
       [] {
         veh[0].wing[0].semilen_SEG = 0.0f;
         veh[0].wing[0].element_len = 0.0f;
       },
       1000.0, false, false},
      {"rings and disc of zero area",
       [] {
         for (float& a : veh[0].engn[0].ringarea) a = 0.0f;
         veh[0].engn[0].discarea = 0.0f;
       },
       1000.0, false, false},
      {"idle speed 0 on the starter",
       [] { veh[0].RSC_idlespeed_ENGN = veh[0].RSC_idlespeed_PROP = 0.0f; }, 1000.0, true,
       false},
      {"a pass of period 0", [] {}, 1000.0, false, true},
      {"above the atmosphere", [] {}, kPfAboveAtmosphere, false, false},
  };
  load_trainer();
  for (const pf_malformed_case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(harness->load(ACF_DEFAULT_AIRCRAFT), 1);
    c.edit();
    if (c.cold_on_starter) {
      flight_place_struct w;
      w.y = c.y;
      w.airspeed = 40.0f;
      w.engines = flight_engine_start::cold;
      place(w);
      *FM_settings().battery = 1;
      flt[0].engn[0].mixt = 1.0f;
      flt[0].engn[0].ignition = 3;
      FM_settings().start_time[0] = mnw.totl_time + 20.0f;
    } else {
      place_running(c.y, 40.0f);
    }
    if (c.zero_period)
      harness->frame(0.0f);
    else
      harness->run(500);
    EXPECT_EQ(runway_fixture::first_non_finite(flt[0]), "");
  }
}

}  // namespace
