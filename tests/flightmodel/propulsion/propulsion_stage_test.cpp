// The propulsion stage of the force pass: the electrical balance between the engines'
// generators and batteries, and the engine loop's burn-fuel flag.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "core/acf_struct.h"
#include "core/flt_struct.h"
#include "core/mnw_struct.h"
#include "aircraft/files/acf_defaults.h"
#include "flightmodel/forces/forces_pass.h"
#include "flightmodel/forces/forces_propulsion.h"
#include "flightmodel/forces/forces_stages.h"
#include "tests/flightmodel/flight_fixture.h"

namespace {

constexpr int kSt7LowBattery = 438;  // engine e's low-battery failure is this item + e

struct st7_engine_in {
  float bat_volt, bat_amp, gen;
  bool low_battery_failed;
};
struct st7_engine_out {
  float bat_volt, bat_amp, gen_amp;
};

struct st7_balance_case {
  const char* name;
  float prd;
  std::vector<st7_engine_in> in;
  std::vector<st7_engine_out> out;
};

class PropulsionStageTest : public flight_fixture::FlightTest {};

// Each case is worked by hand: needed = sum(-bat_amp) + 4 sum(1 - bat_volt), available = sum(gen),
// load = clamp(needed / max(available, 0.01), 0, 1); each battery gets available x load / engines.
TEST_F(PropulsionStageTest, ElectricalBalanceSharesTheLoadAndCapsTheCharge) {
  start_point_mass();
  const std::vector<st7_balance_case> cases = {
      // needed 0.64, load 0.64: 0.84 + 10 x 0.64 / 180 = 0.8756, held at 0.85.
      {"a healthy battery charges to 0.85", 10.0f, {{0.84f, 0.0f, 1.0f, false}},
       {{0.85f, 0.64f, 0.64f}}},
      // The same charge stops at 0.4 once the battery has failed low.
      {"a failed battery charges to 0.4", 10.0f, {{0.39f, 0.0f, 1.0f, true}},
       {{0.4f, 1.0f, 1.0f}}},
      {"a failed battery above 0.4 is pulled down to it", 0.01f, {{0.5f, 0.0f, 1.0f, true}},
       {{0.4f, 1.0f, 1.0f}}},
      // needed 2 + 0.8 = 2.8 against 0.5 available: load 1; the battery still drains.
      {"an overloaded generator gives all it has", 1.0f, {{0.8f, -2.0f, 0.5f, false}},
       {{0.8f - 1.5f / 180.0f, -1.5f, 0.5f}}},
      // A tiny generator: needed 0.005 over the floor 0.01 gives a load of 0.5, not 1; a full
      // battery reads 0.85 after the pass.
      {"a load over almost no generator divides by 0.01", 1.0f,
       {{1.0f, -0.005f, 0.001f, false}}, {{0.85f, -0.0045f, 0.0005f}}},
      {"nothing available and something needed", 1.0f, {{0.5f, -1.0f, 0.0f, false}},
       {{0.5f - 1.0f / 180.0f, -1.0f, 0.0f}}},
      {"nothing available and nothing needed", 1.0f, {{1.0f, 0.0f, 0.0f, false}},
       {{0.85f, 0.0f, 0.0f}}},
      // Two engines: needed 0.2 + 0.8 + 0.8 = 1.8 of 2 available, load 0.9; each battery gets
      // 2 x 0.9 / 2 = 0.9 A more.
      {"two engines share the load", 1.0f,
       {{0.8f, -0.2f, 1.0f, false}, {0.8f, 0.0f, 1.0f, false}},
       {{0.8f + 0.7f / 180.0f, 0.7f, 0.9f}, {0.8f + 0.9f / 180.0f, 0.9f, 0.9f}}},
      // A period of 0 changes no charge.
      {"a pass of period 0", 0.0f, {{0.6f, -1.0f, 1.0f, false}}, {{0.6f, 0.0f, 1.0f}}},
  };
  for (const st7_balance_case& c : cases) {
    SCOPED_TRACE(c.name);
    flt_struct& f = flt[0];
    std::vector<float> gen;
    for (size_t e = 0; e < c.in.size(); ++e) {
      f.engn[e].bat_volt = c.in[e].bat_volt;
      f.engn[e].bat_amp = c.in[e].bat_amp;
      f.engn[e].gen_amp = -99.0f;
      f.fail_stat[kSt7LowBattery + e] = c.in[e].low_battery_failed ? FLT_FAILED : 0;
      gen.push_back(c.in[e].gen);
    }
    PROP_electrical_balance(f, static_cast<int>(c.in.size()), gen.data(), c.prd);
    for (size_t e = 0; e < c.out.size(); ++e) {
      SCOPED_TRACE(e);
      EXPECT_NEAR(f.engn[e].bat_volt, c.out[e].bat_volt, 1e-5f);
      EXPECT_NEAR(f.engn[e].bat_amp, c.out[e].bat_amp, 1e-5f);
      EXPECT_NEAR(f.engn[e].gen_amp, c.out[e].gen_amp, 1e-5f);
    }
    for (size_t e = 0; e < c.in.size(); ++e) f.fail_stat[kSt7LowBattery + e] = 0;
  }
}

// An aircraft without engines reads a full battery, through the whole stage and the whole pass.
TEST_F(PropulsionStageTest, NoEnginesReadAFullBattery) {
  start_point_mass();
  ASSERT_EQ(veh[0].num_engines, 0);
  flt[0].engn[0].bat_volt = 0.2f;
  FS_propulsion(1);
  EXPECT_EQ(flt[0].engn[0].bat_volt, 1.0f);
  flt[0].engn[0].bat_volt = 0.3f;
  harness->frame(0.02f);
  EXPECT_EQ(flt[0].engn[0].bat_volt, 1.0f);
}

// Fuel leaves the tanks on the once-a-second tick only in the frame's first pass: the second
// pass of the same tick draws nothing.
TEST_F(PropulsionStageTest, OnlyTheFirstPassOfAFrameBurnsFuel) {
  const std::string tree = CORVESSA_TREE;
  harness = std::make_unique<flight_harness_class>(tree + "/");
  ASSERT_EQ(harness->load(ACF_DEFAULT_AIRCRAFT), 1);
  flight_place_struct w;
  w.airspeed = 50.0f;
  w.throttle = 1.0f;
  w.engines = flight_engine_start::running;
  place(w);
  harness->run(100);
  ASSERT_GT(flt[0].engn[0].FF_kgs, 0.0f);
  const auto fuel = [] { return flt[0].m_fuel[0] + flt[0].m_fuel[1]; };
  mnw.puff1 = 1;
  mnw.prd_FM = 0.01f;
  const float before = fuel();
  set_vel_flight(1);
  EXPECT_EQ(fuel(), before);
  set_vel_flight(0);
  EXPECT_LT(fuel(), before);
  const float after_first = fuel();
  set_vel_flight(1);
  EXPECT_EQ(fuel(), after_first);
}

}  // namespace
