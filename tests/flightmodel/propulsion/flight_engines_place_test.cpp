// The harness's placings with the engines started cold or running, and its stepping of the
// wall-clock time that the once-a-second ticks follow.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "core/acf_struct.h"
#include "core/flt_struct.h"
#include "core/mnw_struct.h"
#include "flightmodel/state/fm_settings.h"
#include "tests/flightmodel/aero_fixture.h"

namespace {

class FlightEnginesPlaceTest : public aero_fixture::AeroTest {};

// The switches the trainer has follow the engine, the ones it lacks are on; it has no clutch.
TEST_F(FlightEnginesPlaceTest, ColdAndRunningStartsSetTheEngineRows) {
  start_trainer();
  const veh_struct& v = veh[0];
  ASSERT_EQ(v.engn[0].prop_clutch_EQ, 0);
  const fm_settings_struct& s = FM_settings();
  for (const bool running : {false, true}) {
    SCOPED_TRACE(running ? "running" : "cold");
    flight_place_struct w;
    w.engines = running ? flight_engine_start::running : flight_engine_start::cold;
    w.throttle = 0.25f;
    w.airspeed = 50.0f;
    place(w);
    const flt_engn_struct& e = flt[0].engn[0];
    const auto on = [running](int fitted) { return running || !fitted ? 1 : 0; };
    EXPECT_EQ(*s.battery, on(v.battery_EQ));
    EXPECT_EQ(*s.avionics, on(v.avionics_EQ));
    EXPECT_EQ(s.inverter[1], on(v.inverter_EQ));
    EXPECT_EQ(s.generator[0], on(v.generator_EQ));
    EXPECT_EQ(s.fuel_pump[0], on(v.fuelpump_EQ));
    EXPECT_EQ(s.igniter[7], on(v.has_igniter));
    EXPECT_EQ(e.ignition, on(v.has_ignition) ? 3 : 0);
    EXPECT_EQ(e.mixt, on(v.has_mixture) ? 1.0f : 0.0f);
    EXPECT_EQ(*s.clutch_trq_engag, 1);
    EXPECT_EQ(s.clutch_rat[0], 1.0f);
    EXPECT_EQ(*s.fuel_tank_sel, 4);
    EXPECT_EQ(s.idle_speed[0], 1);
    EXPECT_EQ(s.fadec_on[0], 1);
    EXPECT_EQ(e.prop_mode, 1);
    EXPECT_EQ(e.burning_fuel, running ? 1 : 0);
    EXPECT_EQ(e.oil_lube_rat, 1.0f);
    EXPECT_EQ(e.OILT, running ? 0.5f * v.max_OILT : 0.0f);
    EXPECT_EQ(e.CHT, running ? 0.5f * v.max_CHT : 0.0f);
    // Half way from idle to the red line at a quarter throttle.
    const float expect_rsc = 0.5f * (v.RSC_idlespeed_ENGN + v.RSC_redline_ENGN);
    EXPECT_NEAR(e.tacrad_ENGN, running ? expect_rsc : 0.0f, 1e-3f * expect_rsc);
    EXPECT_NEAR(e.tacrad_PROP, running ? expect_rsc : 0.0f, 1e-3f * expect_rsc);
  }
}

// A placing that names no engine start leaves the engines as loaded, with the battery,
// generators and digital controls switched on, as every placing did before.
TEST_F(FlightEnginesPlaceTest, PlacingWithoutAnEngineStartKeepsTheEnginesAsLoaded) {
  start_trainer();
  flight_place_struct w;
  w.mixture = 0.7f;
  place(w);
  const fm_settings_struct& s = FM_settings();
  EXPECT_EQ(*s.battery, 1);
  EXPECT_EQ(s.generator[0], 1);
  EXPECT_EQ(flt[0].engn[0].burning_fuel, 0);
  EXPECT_EQ(flt[0].engn[0].tacrad_ENGN, 0.0f);
  EXPECT_EQ(flt[0].engn[0].mixt, 0.7f);
}

// The once-a-second tick follows the simulated time: 10 s of 50 Hz frames tick about ten times,
// never two frames running.
TEST_F(FlightEnginesPlaceTest, SteppingTicksOnceASecondOfSimulatedTime) {
  start_point_mass();
  place(flight_place_struct{});
  const float t0 = mnw.real_time;
  int ticks = 0, last_tick = -100, min_gap = 1000;
  harness->run(500, [&](int frame, flt_struct&) {
    if (mnw.puff1) {
      ++ticks;
      min_gap = std::min(min_gap, frame - last_tick);
      last_tick = frame;
    }
  });
  EXPECT_NEAR(mnw.real_time - t0, 10.0f, 1e-3f);
  EXPECT_GE(ticks, 9);
  EXPECT_LE(ticks, 10);
  EXPECT_GE(min_gap, 50);
}

}  // namespace
