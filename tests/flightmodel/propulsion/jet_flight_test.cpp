// The new engine kinds in whole flights of the harness: the low-bypass jet on its afterburner at
// height, a jet above the atmosphere, the rocket aircraft on its JATO bottles, the electric motor
// started from rest without an idle speed, and the two turboprops side by side.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "core/acf_struct.h"
#include "core/con_struct.h"
#include "core/flt_struct.h"
#include "core/mnw_struct.h"
#include "flightmodel/state/fm_settings.h"
#include "tests/flightmodel/trainer_runway_fixture.h"
#include "tests/support/flight/fixture_engines.h"
#include "tests/support/flight/flight_pilot.h"

namespace {

// Seconds per frame. The runs that take it as their period also hand it to the pilot, so the
// controls and the simulation keep the same time step; 3000 frames make 60 s.
constexpr float kJfPeriod = 0.02f;
const char* const kJfLowBypass = "Aircraft/Engines/LowBypass.acf";
const char* const kJfHighBypass = "Aircraft/Engines/HighBypass.acf";
const char* const kJfRocket = "Aircraft/Engines/Rocket.acf";
const char* const kJfElectric = "Aircraft/Engines/Electric.acf";
const char* const kJfFreeTurbine = "Aircraft/Engines/FreeTurbine.acf";
const char* const kJfFixedShaft = "Aircraft/Engines/FixedShaft.acf";

// Adds up the first three tanks, so a draw shows in the sum whichever of the three it came from.
float jf_fuel(const flt_struct& f) { return f.m_fuel[0] + f.m_fuel[1] + f.m_fuel[2]; }

// Each test calls start(), writes its own aircraft file, loads it by the same path and then calls
// place_level(). The placing has to follow the load because it sets up the aircraft that is
// loaded.
class EngineFlightTest : public flight_fixture::FlightTest {
 protected:
  // The level placing at height h (m) and airspeed (m/s), engines running at full throttle.
  void place_level(float h, float airspeed, flight_engine_start engines) {
    flight_place_struct w;
    w.y = h;
    w.airspeed = airspeed;
    // A cold start is placed with the throttle closed; the electric motor's test opens it itself,
    // frame by frame.
    w.throttle = engines == flight_engine_start::running ? 1.0f : 0.0f;
    w.engines = engines;
    place(w);
  }
};

// Flies 60 s level on the afterburner and checks two things: that the jet accelerates, and that
// fuel leaves the tanks in once-a-second lumps, each equal to the flow reported on the frame
// before.
TEST_F(EngineFlightTest, LowBypassJetOnItsAfterburnerAt5000m) {
  start();
  ASSERT_TRUE(FIXTURE_write_low_bypass_jet(kJfLowBypass));
  ASSERT_EQ(harness->load(kJfLowBypass), 1);
  place_level(5000.0f, 150.0f, flight_engine_start::running);
  ASSERT_EQ(veh[0].engn[0].engn_type, 4);
  const float fuel_start = jf_fuel(flt[0]);
  ASSERT_GT(fuel_start, 100.0f);
  const float speed_start = flt[0].AV_msc;

  flight_pilot_class pilot;
  pilot.hold_heading(0.0f);
  pilot.hold_pitch(0.0f);
  // Both values are primed from the placing, so a draw on the very first frame already has a fuel
  // level and a flow to be compared with.
  float last_fuel = fuel_start, last_flow = flt[0].engn[0].FF_kgs;
  int draws = 0, wrong_draws = 0;
  // The first callback gets a writable record and sets the controls; the second gets a const one
  // and only measures. Throttle and burner are written again on every frame.
  harness->run(
      3000,
      [&pilot](int, flt_struct& f) {
        f.engn[0].thro_ref = 1.0f;
        f.engn[0].burner_on = 1;
        pilot.fly(f, kJfPeriod);
      },
      kJfPeriod,
      [&](int, const flt_struct& f) {
        const float fuel = jf_fuel(f);
        if (fuel != last_fuel) {
          ++draws;
          // A draw takes one second of flow: at 0.5 kg/s the tanks must drop by 0.5 kg, within
          // 0.00051 kg. The small fixed part of the tolerance keeps the check usable when the flow
          // is near zero.
          if (std::fabs((last_fuel - fuel) - last_flow) > 1e-3f * last_flow + 1e-5f) ++wrong_draws;
        }
        // Updated after the comparison on purpose. Moved above it, the draw would be checked
        // against the flow of its own frame instead of the one before.
        last_fuel = fuel;
        last_flow = f.engn[0].FF_kgs;
      });
  const flt_struct& f = flt[0];
  std::printf("low-bypass jet: %.1f -> %.1f m/s in 60 s, thrust %.0f N, flow %.3f kg/s, "
              "burnt %.1f kg in %d draws, N1 %.2f %%\n",
              speed_start, f.AV_msc, f.engn[0].thrust, f.engn[0].FF_kgs, fuel_start - jf_fuel(f),
              draws, f.engn[0].N1);
  EXPECT_GT(f.AV_msc, speed_start + 10.0f);
  EXPECT_GT(f.engn[0].thrust, veh[0].thrust_max * 0.5f);
  // One draw a second over 60 s gives 60; one either way allows for where the first tick falls.
  EXPECT_GE(draws, 59);
  EXPECT_LE(draws, 61);
  EXPECT_EQ(wrong_draws, 0);
  EXPECT_EQ(runway_fixture::first_non_finite(f), "");
}

// At 125 km pressure and density are exactly 0, so an unguarded division by either would spread
// infinities or NaNs through the record during the 10 s flown.
TEST_F(EngineFlightTest, JetAboveTheAtmosphereStaysFinite) {
  start();
  ASSERT_TRUE(FIXTURE_write_high_bypass_jet(kJfHighBypass));
  ASSERT_EQ(harness->load(kJfHighBypass), 1);
  place_level(125000.0f, 300.0f, flight_engine_start::running);
  harness->run(500, [](int, flt_struct& f) { f.engn[0].thro_ref = 1.0f; });
  EXPECT_EQ(con.lcl_P_pas, 0.0f);
  EXPECT_EQ(con.lcl_r_met, 0.0f);
  EXPECT_EQ(flt[0].engn[0].EPR, 1.0f);
  EXPECT_EQ(runway_fixture::first_non_finite(flt[0]), "");
}

TEST_F(EngineFlightTest, RocketAircraftOnItsJatoBottles) {
  start();
  ASSERT_TRUE(FIXTURE_write_rocket_plane(kJfRocket));
  ASSERT_EQ(harness->load(kJfRocket), 1);
  place_level(2000.0f, 60.0f, flight_engine_start::running);
  flight_pilot_class pilot;
  pilot.hold_heading(0.0f);
  pilot.hold_pitch(0.0f);
  // The settings hold pointers, so writing through this const reference changes the shared
  // switches themselves. The puffers are therefore switched off again at the end, while the JATO
  // switch goes off by itself when the bottles are spent.
  const fm_settings_struct& s = FM_settings();
  *s.jato_on = 1;
  *s.puffers_on = 1;
  flt[0].jato_left = 3.0f;
  // -1 stands for not yet out; the check below stores just the first frame that finds the switch
  // off.
  int jato_out_at = -1;
  harness->run(
      500,
      [&pilot](int, flt_struct& f) {
        f.engn[0].thro_ref = 1.0f;
        pilot.fly(f, kJfPeriod);
      },
      kJfPeriod,
      [&](int frame, const flt_struct&) {
        if (jato_out_at < 0 && !*FM_settings().jato_on) jato_out_at = frame;
      });
  const flt_engn_struct& e = flt[0].engn[0];
  std::printf("rocket: thrust %.0f N, exhaust %.0f m/s, flow %.3f kg/s, JATO out at frame %d\n",
              e.thrust, e.DVinc, e.FF_kgs, jato_out_at);
  EXPECT_EQ(e.burning_fuel, 1);
  // 2000 pounds of force is 8,896 N, so 15 % either way accepts about 7,562 to 10,231 N.
  EXPECT_NEAR(e.thrust, 2000.0f * 4.4482216f, 0.15f * 2000.0f * 4.4482216f);
  EXPECT_GT(e.FF_kgs, 0.0f);
  // Three seconds of burn at two passes a frame of 0.01 s each: out after 150 frames.
  EXPECT_GE(jato_out_at, 148);
  // The switch goes off on the pass that takes jato_left below 0, not on the one that reaches it.
  // Rounding in 300 subtractions of 0.01 can move that by a pass, hence a window of frames rather
  // than one number.
  EXPECT_LE(jato_out_at, 152);
  EXPECT_EQ(runway_fixture::first_non_finite(flt[0]), "");
  *s.puffers_on = 0;
}

// With an idle speed of 0 there is no idle for the starter to bring the motor up to, so the start
// must succeed without one.
TEST_F(EngineFlightTest, ElectricMotorWithoutIdleSpeedStartsOnItsStarter) {
  start();
  ASSERT_TRUE(FIXTURE_write_electric(kJfElectric));
  ASSERT_EQ(harness->load(kJfElectric), 1);
  ASSERT_EQ(veh[0].RSC_idlespeed_ENGN, 0.0f);
  place_level(1000.0f, 50.0f, flight_engine_start::cold);
  // A cold placing switches a fitted battery off, so it has to be switched on after place_level().
  const fm_settings_struct& s = FM_settings();
  *s.battery = 1;
  // Starter time runs to 10 s from now, which is the whole length of the 500-frame run.
  s.start_time[0] = mnw.totl_time + 10.0f;
  harness->run(500, [](int, flt_struct& f) { f.engn[0].thro_ref = 0.5f; });
  const flt_engn_struct& e = flt[0].engn[0];
  std::printf("electric: %.0f rpm, torque %.1f N m, battery %.3f\n", e.tacrad_ENGN * con.rsctorpm,
              e.TRQ_nm, e.bat_volt);
  EXPECT_EQ(e.burning_fuel, 1);
  EXPECT_GT(e.tacrad_ENGN, 0.0f);
  EXPECT_EQ(e.FF_kgs, 0.0f);
  EXPECT_EQ(runway_fixture::first_non_finite(flt[0]), "");
}

// Both kinds fly the same 5 s at full throttle, and the propeller shaft's share of its red line is
// then compared with the reported N1 and N2.
TEST_F(EngineFlightTest, TurbopropsFreeTurbineAndFixedShaft) {
  for (int kind : {2, 8}) {
    SCOPED_TRACE(kind);
    start();
    const char* rel = kind == 2 ? kJfFreeTurbine : kJfFixedShaft;
    ASSERT_TRUE(FIXTURE_write_turboprop(rel, kind));
    ASSERT_EQ(harness->load(rel), 1);
    place_level(1000.0f, 60.0f, flight_engine_start::running);
    harness->run(250, [](int, flt_struct& f) { f.engn[0].thro_ref = 1.0f; });
    const veh_struct& v = veh[0];
    const flt_engn_struct& e = flt[0].engn[0];
    // Shaft speed as a percentage of the red line: 190 rad/s on a red line of 200 would be 95 %.
    const float prop_pct = e.tacrad_ENGN / v.RSC_redline_ENGN * 100.0f;
    std::printf("turboprop kind %d: N1 %.1f %%, N2 %.1f %%, torque %.0f N m, power %.1f kW\n",
                kind, e.N1, e.N2, e.TRQ_nm, e.power / 1000.0f);
    EXPECT_EQ(e.burning_fuel, 1);
    EXPECT_GT(e.TRQ_nm, 0.0f);
    // The free turbine's N2 is its propeller shaft, its N1 the gas generator; a fixed shaft
    // has one speed.
    EXPECT_NEAR(e.N2, prop_pct, 0.5f);
    if (kind == 8) {
      EXPECT_NEAR(e.N1, e.N2, 0.5f);
    } else {
      EXPECT_GT(e.N1, 90.0f);
    }
    EXPECT_EQ(runway_fixture::first_non_finite(flt[0]), "");
    // Drops this kind's harness so that start() sets up a fresh one for the next, with nothing
    // carried over from the first flight.
    harness.reset();
  }
}

}  // namespace
