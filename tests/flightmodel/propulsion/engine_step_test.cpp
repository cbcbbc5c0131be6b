// The engine step on the generated trainer's records: fuel source and draw, the intermittent
// flow, burning, density ratio, mixture, fuel flow, lags, manifold pressure, battery drain, and
// the degenerate inputs the step must survive. The step runs on copies of the trainer's records
// with its own local air, so each case sets exactly what it varies.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <iterator>
#include <memory>
#include <string>

#include "core/acf_struct.h"
#include "core/con_struct.h"
#include "core/flt_struct.h"
#include "flightmodel/propulsion/engine_step_internal.h"
#include "flightmodel/state/atmosphere.h"
#include "flightmodel/propulsion/engine_step.h"
#include "flightmodel/state/fm_settings.h"
#include "platform/random.h"
#include "tests/flightmodel/engine_fixture.h"

namespace {

constexpr float kEngFtToM = 0.3048f;
constexpr float kEngLbToKg = 0.45359237f;
// The trainer's engine: 160 hp, 0.45 lb/hp/h at full power, 0.5 at idle, idle 600 rpm, red line
// 2,700 rpm.
constexpr float kEngRpmToRad = 3.14159265f / 30.0f;
constexpr float kEngIdleRad = 600.0f * kEngRpmToRad;
constexpr float kEngRedlineRad = 2700.0f * kEngRpmToRad;
constexpr float kEngFullFlowKgs = 160.0f * 0.45f * kEngLbToKg / 3600.0f;

class EngineStepTest : public engine_fixture::EngineRecordsTest {
 protected:
  void SetUp() override {
    start_trainer();
    if (HasFatalFailure()) return;
    reset_records();
  }

  // Fresh copies of the trainer's records, sea-level air, a running engine's switches.
  void reset_records() {
    v = std::make_unique<veh_struct>(veh[0]);
    f = std::make_unique<flt_struct>();
    f->engn.assign(FLT_ENGN_COUNT, flt_engn_struct{});
    set_air(0.0f);
    switch_on(4);
    f->m_fuel[0] = f->m_fuel[1] = 36.0f;
  }
};

// ---- fuel source and draw -----------------------------------------------------------------

TEST_F(EngineStepTest, FuelSource) {
  struct ext_tank {
    int slot;
    float fuel_kg;
    int free_flyer, action_mode;
  };
  struct source_case {
    const char* name;
    int kind, selector;
    float tank0, tank1, tank2;
    float mixt;
    int pump_failed, boost_pump;
    ext_tank ext[2];
    int supply;
    int drawn_from;  // 0..2 a tank, 10 + slot an external tank, -1 none
  };
  const ext_tank none{-1, 0, 0, 0};
  const source_case cases[] = {
      {"selector 1", 0, 1, 20, 30, 0, 1, 0, 0, {none, none}, 1, 0},
      {"selector 2", 0, 2, 20, 30, 0, 1, 0, 0, {none, none}, 1, 1},
      {"fullest is tank 1", 0, 4, 20, 30, 0, 1, 0, 0, {none, none}, 1, 1},
      {"fullest on a tie is tank 0", 0, 4, 30, 30, 0, 1, 0, 0, {none, none}, 1, 0},
      {"fullest is tank 2", 0, 4, 20, 30, 40, 1, 0, 0, {none, none}, 1, 2},
      {"selector 0", 0, 0, 20, 30, 0, 1, 0, 0, {none, none}, 0, -1},
      {"selector 3 on two tanks", 0, 3, 20, 30, 0, 1, 0, 0, {none, none}, 0, -1},
      {"empty selected tank", 0, 2, 20, 0, 0, 1, 0, 0, {none, none}, 0, -1},
      {"mixture at cut-off", 0, 1, 20, 30, 0, 0.025f, 0, 0, {none, none}, 0, -1},
      {"mixture just above cut-off", 0, 1, 20, 30, 0, 0.026f, 0, 0, {none, none}, 1, 0},
      {"failed engine pump", 0, 1, 20, 30, 0, 1, 1, 0, {none, none}, 0, -1},
      {"failed engine pump, boost pump on", 0, 1, 20, 30, 0, 1, 1, 1, {none, none}, 1, 0},
      {"external tank beats the selector", 0, 1, 20, 30, 0, 1, 0, 0, {{3, 5, 0, 0}, none}, 1, 13},
      {"external tank with the selector off", 0, 0, 0, 0, 0, 1, 0, 0, {{3, 5, 0, 0}, none}, 1,
       13},
      {"the fuller external tank", 0, 1, 20, 30, 0, 1, 0, 0, {{3, 5, 0, 0}, {7, 8, 0, 0}}, 1,
       17},
      {"the first external tank on a tie", 0, 1, 20, 30, 0, 1, 0, 0,
       {{3, 8, 0, 0}, {7, 8, 0, 0}}, 1, 13},
      {"a fired free flyer does not count", 0, 1, 20, 30, 0, 1, 0, 0,
       {{3, 9, 1, 1}, {7, 2, 0, 0}}, 1, 17},
      {"an unfired free flyer counts", 0, 1, 20, 30, 0, 1, 0, 0, {{3, 9, 1, 0}, none}, 1, 13},
      {"an empty external tank does not count", 0, 2, 20, 30, 0, 1, 0, 0, {{3, 0, 0, 0}, none},
       1, 1},
      {"an electric motor needs no fuel", 3, 0, 0, 0, 0, 0, 1, 0, {none, none}, 1, -1},
  };
  for (const source_case& c : cases) {
    SCOPED_TRACE(c.name);
    reset_records();
    v->engn[0].engn_type = c.kind;
    *s().fuel_tank_sel = c.selector;
    f->m_fuel[0] = c.tank0;
    f->m_fuel[1] = c.tank1;
    f->m_fuel[2] = c.tank2;
    eng().mixt = c.mixt;
    f->fail_stat[ENG_FAIL_FUEL_PUMP] = c.pump_failed ? FLT_FAILED : 0;
    s().fuel_pump[0] = c.boost_pump;
    for (const ext_tank& x : c.ext) {
      if (x.slot < 0) continue;
      wpn_struct& w = v->wpn[static_cast<size_t>(x.slot)];
      w.type = 23;
      w.free_flyer = x.free_flyer;
      w.action_mode = x.action_mode;
      w.fuel_warhead_mass_max = 10.0f;
      w.total_weapon_mass_max = 14.0f;
      w.fuel_warhead_mass_now = x.fuel_kg;
      w.total_weapon_mass_now = 0.0f;
    }
    eng().FF_kgs = 0.5f;
    pass.burn_fuel = pass.puff1 = 1;
    EXPECT_EQ(supply(), c.supply);

    // Only the chosen source loses the previous pass's flow.
    const float tanks_before[3] = {c.tank0, c.tank1, c.tank2};
    for (int t = 0; t < 3; ++t)
      EXPECT_FLOAT_EQ(f->m_fuel[t], tanks_before[t] - (c.drawn_from == t ? 0.5f : 0.0f))
          << "tank " << t;
    for (const ext_tank& x : c.ext) {
      if (x.slot < 0) continue;
      const wpn_struct& w = v->wpn[static_cast<size_t>(x.slot)];
      const float now = x.fuel_kg - (c.drawn_from == 10 + x.slot ? 0.5f : 0.0f);
      EXPECT_FLOAT_EQ(w.fuel_warhead_mass_now, now) << "slot " << x.slot;
      EXPECT_FLOAT_EQ(w.total_weapon_mass_now, c.drawn_from == 10 + x.slot ? 4.0f + now : 0.0f)
          << "slot " << x.slot;
    }
  }
}

TEST_F(EngineStepTest, FuelLeavesOnlyOnTheFirstPassOfATickFrame) {
  struct draw_case {
    const char* name;
    int burn_fuel, puff1;
    float tank0, flow;
    float expected;
  };
  const draw_case cases[] = {
      {"first pass with the tick", 1, 1, 20.0f, 0.5f, 19.5f},
      {"second pass", 0, 1, 20.0f, 0.5f, 20.0f},
      {"no tick", 1, 0, 20.0f, 0.5f, 20.0f},
      {"never below empty", 1, 1, 0.2f, 0.5f, 0.0f},
  };
  for (const draw_case& c : cases) {
    SCOPED_TRACE(c.name);
    *s().fuel_tank_sel = 1;
    f->m_fuel[0] = c.tank0;
    eng().FF_kgs = c.flow;
    pass.burn_fuel = c.burn_fuel;
    pass.puff1 = c.puff1;
    EXPECT_EQ(supply(), 1);
    EXPECT_FLOAT_EQ(f->m_fuel[0], c.expected);
  }
}

// The project generator's sequence from its start: 41, 18467, 6334, 26500, 19169, 15724, 11478,
// 29358, 26962, 24464, 5705, 28145, 23281, 16827, 9961, 491. Each toggle draws the next interval
// 0.2 + 0.6 r/32767 s, then whether the flow is gone (r/32767 < 0.25): the first seven toggles
// keep it flowing, the eighth (491) cuts it.
TEST_F(EngineStepTest, IntermittentFlowTogglesAtTheGeneratorsTimes) {
  PLAT_rand_reset();
  f->fail_stat[ENG_FAIL_FUEL_FLOW] = FLT_FAILED;
  *s().fuel_tank_sel = 1;
  const int draws[8] = {41, 6334, 19169, 11478, 26962, 5705, 23281, 9961};
  float t = 0.01f;
  float next = 0.0f;
  for (int toggle = 0; toggle < 8; ++toggle) {
    SCOPED_TRACE("toggle " + std::to_string(toggle));
    // A first pass at the toggle time itself has not passed it: nothing changes.
    const float due = state.tog_time;
    EXPECT_NEAR(due, next, 1e-4f);
    pass.totl_time = due;
    supply();
    EXPECT_EQ(state.tog_time, due);
    // A second pass, which burns no fuel, that passes it toggles as a first pass would.
    pass.burn_fuel = 0;
    pass.totl_time = due + t;
    const int flowing = supply();
    next = pass.totl_time + 0.6f * static_cast<float>(draws[toggle]) / 32767.0f + 0.2f;
    EXPECT_NEAR(state.tog_time, next, 1e-4f);
    EXPECT_EQ(state.flow_gone, toggle == 7 ? 1 : 0);
    EXPECT_EQ(flowing, toggle == 7 ? 0 : 1);
    pass.burn_fuel = 1;
  }
  engine_step_state.tog_time = 5.0f;
  engine_step_state.flow_gone = 1;
  reset_engine_step_state();
  EXPECT_EQ(engine_step_state.tog_time, 0.0f);
  EXPECT_EQ(engine_step_state.flow_gone, 0);
}

// ---- burning ------------------------------------------------------------------------------

TEST_F(EngineStepTest, PistonBurning) {
  struct burn_case {
    const char* name;
    int ignition;
    float carb_ice, speed_of_idle, mixt, prev_sigma;
    int failed_item;
    int burning;
  };
  const burn_case cases[] = {
      {"running", 3, 0, 1, 0.8f, 1, 0, 1},
      {"one magneto", 1, 0, 1, 0.8f, 1, 0, 1},
      {"ignition off", 0, 0, 1, 0.8f, 1, 0, 0},
      {"carburettor ice at the limit", 3, 0.5f, 1, 0.8f, 1, 0, 1},
      {"carburettor ice above", 3, 0.51f, 1, 0.8f, 1, 0, 0},
      {"turning at a quarter of idle", 3, 0, 0.25f, 0.8f, 1, 0, 1},
      {"turning below a quarter of idle", 3, 0, 0.24f, 0.8f, 1, 0, 0},
      {"too lean for the density", 3, 0, 1, 0.45f, 1, 0, 0},
      {"lean enough at altitude", 3, 0, 1, 0.45f, 0.7f, 0, 1},
      {"engine failure", 3, 0, 1, 0.8f, 1, ENG_FAIL_ENGINE, 0},
      {"engine fire", 3, 0, 1, 0.8f, 1, ENG_FAIL_FIRE, 0},
      {"engine separated", 3, 0, 1, 0.8f, 1, FAIL_ENGINE_SEPARATED, 0},
  };
  for (const burn_case& c : cases) {
    SCOPED_TRACE(c.name);
    reset_records();
    eng().ignition = c.ignition;
    eng().carb_ice = c.carb_ice;
    eng().tacrad_ENGN = c.speed_of_idle * v->RSC_idlespeed_ENGN;
    eng().mixt = c.mixt;
    eng().sigma = c.prev_sigma;
    if (c.failed_item) f->fail_stat[c.failed_item] = FLT_FAILED;
    supply();
    EXPECT_EQ(eng().burning_fuel, c.burning);
    // Fuel introduction follows the burning: it ramps over five seconds and resets when out.
    EXPECT_FLOAT_EQ(eng().burning_rat, c.burning ? 0.01f / 5.0f : 0.0f);
  }
}

// ---- density ratio ------------------------------------------------------------------------

TEST_F(EngineStepTest, DensityRatio) {
  set_air(3000.0f);
  const float ram = 0.75f * 2000.0f / 101325.0f;
  const float base = air.lcl_sig + ram;
  // The loader derives the trainer's boost from its critical altitude 0, which leaves it a few
  // tens of pascals through rounding; these cases set it.
  const float none = 0.0f, boost = 20265.0f;  // Pa: no supercharger, and 0.2 atmospheres
  struct sigma_case {
    const char* name;
    int kind, ignition;
    float boost_pas, heat, carb_ice, inlet_ice, alta;
    float expected;
  };
  const sigma_case cases[] = {
      {"no supercharger: the ram term alone", 0, 3, none, 0, 0, 0, 0, base},
      {"supercharged within its maximum", 1, 3, boost, 0, 0, 0, 0, base + 0.2f},
      {"one magneto", 0, 1, none, 0, 0, 0, 0, 0.85f * base},
      {"the other magneto", 1, 2, none, 0, 0, 0, 0, 0.85f * base},
      {"full carburettor heat", 0, 3, none, 1, 0, 0, 0, 0.9f * base},
      {"no carburettor on an injected engine", 1, 3, none, 1, 0.5f, 0, 0, base},
      {"carburettor ice", 0, 3, none, 0, 0.25f, 0, 0, 0.75f * base},
      {"inlet ice", 1, 3, none, 0, 0, 0.5f, 0, 0.5f * base},
      {"inlet ice beyond full", 1, 3, none, 0, 0, 1.5f, 0, 0.0f},
      {"alternate air", 1, 3, none, 0, 0, 0, 1, 0.95f * base},
      {"an electric motor breathes nothing", 3, 0, boost, 1, 1, 1, 1, 1.0f},
  };
  for (const sigma_case& c : cases) {
    SCOPED_TRACE(c.name);
    v->engn[0].engn_type = c.kind;
    v->max_boost_pas_prop = c.boost_pas;
    f->Qstatic = 2000.0f;
    eng().ignition = c.ignition;
    eng().heat = c.heat;
    eng().carb_ice = c.carb_ice;
    f->inlet_ice = c.inlet_ice;
    eng().alta = c.alta;
    supply();
    EXPECT_NEAR(eng().sigma, c.expected, 1e-5f);
  }
}

TEST(EngineTurbo, BoostRestoresSeaLevelAndFadesOutInVacuum) {
  struct turbo_case {
    const char* name;
    float lcl_sig, ram, max_boost_pas;
    float expected;
  };
  const turbo_case cases[] = {
      {"restores sea-level density", 0.5f, 0.0f, 101325.0f, 0.5f},
      {"limited by the maximum boost", 0.5f, 0.0f, 20265.0f, 0.2f},
      {"never below the ram term", 1.1f, 0.01f, 101325.0f, 0.01f},
      {"halved by the fade at 0.05", 0.05f, 0.0f, 101325.0f, 0.475f},
      {"gone at 0", 0.0f, 0.0f, 101325.0f, 0.0f},
      {"no supercharger: the ram term alone", 0.7f, 0.02f, 0.0f, 0.02f},
  };
  for (const turbo_case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_NEAR(ENG_turbo(c.lcl_sig, c.ram, c.max_boost_pas), c.expected, 1e-6f);
  }
}

// ---- mixture ------------------------------------------------------------------------------

// The mixture's effect on power shows in the torque the combustion adds over a dead engine's
// drag; its effect on temperature in the exhaust temperature a one-second pass reaches (on a
// standard day the ambient offset is 0).
TEST_F(EngineStepTest, MixtureAroundBest) {
  const float sig = 1.0f;
  const float prr = 0.5f;
  const float best = 0.2f * prr + sig - 0.4f;
  auto run = [&](int burning, float mixt, float prd) {
    reset_records();
    air.lcl_T_cel = 15.0f;
    pass.prd = prd;
    flt_engn_struct& e = eng();
    e.sigma = sig;
    e.burning_fuel = burning;
    e.burning_rat = 1.0f;
    e.thro_use = 0.6f;
    e.tacrad_ENGN = prr * kEngRedlineRad;
    e.mixt = mixt;
    ENG_output(0, *v, *f, pass, 1);
    return e;
  };
  const float dead = run(0, best, 0.01f).TRQ_nm;
  const float at_best = run(1, best, 0.01f).TRQ_nm - dead;
  ASSERT_GT(at_best, 0.0f);
  EXPECT_NEAR((run(1, best - 0.1f, 0.01f).TRQ_nm - dead) / at_best, 0.98f, 1e-4f);
  EXPECT_NEAR((run(1, best + 0.1f, 0.01f).TRQ_nm - dead) / at_best, 0.99f, 1e-4f);
  EXPECT_NEAR(run(1, best, 1.0f).EGT, 0.85f * std::sqrt(0.8f) * v->max_EGT, 0.01f);
  EXPECT_NEAR(run(1, best + 0.2f, 1.0f).EGT, (0.85f - 0.08f) * std::sqrt(0.8f) * v->max_EGT,
              0.01f);
}

TEST_F(EngineStepTest, DriveByWireHoldsTheMixtureAtBest) {
  v->drive_by_wire_EQ = 1;
  eng().burning_fuel = 1;
  eng().tacrad_ENGN = 0.5f * kEngRedlineRad;
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    eng().mixt = 1.0f;  // the pilot pushes the lever every pass
    ENG_output(0, *v, *f, pass, 1);
    EXPECT_NEAR(eng().mixt, 0.2f * 0.5f + eng().sigma - 0.4f, 1e-6f);
  }
}

// ---- fuel flow ----------------------------------------------------------------------------

TEST_F(EngineStepTest, PropellerFuelFlowFollowsRatedPowerNotDelivered) {
  struct burn_case {
    const char* name;
    float thro, sigma;
    int high_idle;
    float expected;
  };
  // Idle flow: a quarter of rated power at the idle ratio (low idle 0.75 after loading, the
  // trainer's high idle 0.75) and the idle consumption 0.5 lb/hp/h.
  const float low_idle = 160.0f * 0.25f * 0.75f * 0.5f * kEngLbToKg / 3600.0f;
  const float high_idle = 160.0f * 0.25f * 0.75f * 0.5f * kEngLbToKg / 3600.0f;
  const burn_case cases[] = {
      {"full throttle, sea level", 1.0f, 1.0f, 0, kEngFullFlowKgs},
      {"full throttle, thin air", 1.0f, 0.7f, 0, 0.7f * kEngFullFlowKgs},
      {"closed, low idle", 0.0f, 1.0f, 0, low_idle},
      {"closed, high idle", 0.0f, 1.0f, 1, high_idle},
      {"half throttle", 0.5f, 1.0f, 0, 0.5f * (low_idle + kEngFullFlowKgs)},
  };
  for (const burn_case& c : cases) {
    SCOPED_TRACE(c.name);
    eng().thro_use = c.thro;
    eng().sigma = c.sigma;
    s().idle_speed[0] = c.high_idle;
    for (const float power : {0.0f, 90000.0f, -50000.0f}) {
      eng().prop_mode = 1;
      EXPECT_NEAR(ENG_fuelburn(0, power, *v, *f, s()), c.expected, 1e-7f) << power << " W";
      eng().prop_mode = 3;
      EXPECT_NEAR(ENG_fuelburn(0, power, *v, *f, s()), c.expected, 1e-7f) << power << " W, rev";
    }
  }
  EXPECT_EQ(ENG_fuelburn(8, 1.0f, *v, *f, s()), 0.0f);
}

// At best mixture and full throttle the flow settles at the rated flow times the density ratio;
// with the boost pump on it is at least the pump's push; from outside it is left alone.
TEST_F(EngineStepTest, FuelFlowSettles) {
  auto settle = [&](float mixt, int boost, int from_outside, int burning = 1) {
    reset_records();
    flt_engn_struct& e = eng();
    e.burning_fuel = burning;
    e.burning_rat = 1.0f;
    e.thro_use = 1.0f;
    e.tacrad_ENGN = 0.85f * kEngRedlineRad;
    e.mixt = mixt;
    e.FF_kgs = 0.123f;
    s().fuel_pump[0] = boost;
    pass.getting_FF = from_outside;
    for (int i = 0; i < 300; ++i) ENG_output(0, *v, *f, pass, 1);
    return e.FF_kgs;
  };
  const float best = 0.2f * 0.85f + 1.0f - 0.4f;
  EXPECT_NEAR(settle(best, 0, 0), kEngFullFlowKgs, 1e-3f * kEngFullFlowKgs);
  EXPECT_NEAR(settle(1.0f, 0, 0), (2.0f - best) * kEngFullFlowKgs, 1e-3f * kEngFullFlowKgs);
  EXPECT_EQ(settle(best, 0, 1), 0.123f);
  // An engine that does not burn still passes what the boost pump pushes: 0.3 of the rated flow
  // per unit of mixture and throttle; without supply nothing flows.
  EXPECT_NEAR(settle(0.5f, 1, 0, 0), 0.3f * 0.5f * kEngFullFlowKgs, 1e-3f * kEngFullFlowKgs);
  EXPECT_NEAR(settle(0.5f, 0, 0, 0), 0.0f, 1e-6f);
}

// ---- lags ---------------------------------------------------------------------------------

TEST_F(EngineStepTest, TemperatureLagTimeConstants) {
  // A dead, windmilling-free engine: every target is constant. Run 100 s, then long enough to
  // reach the target.
  const float prd = 0.01f;
  pass.prd = prd;
  float CHT_50 = 0, OILT_50 = 0, CHT_100 = 0;
  for (int i = 1; i <= 200000; ++i) {
    ENG_output(0, *v, *f, pass, 0);
    if (i == 5000) {
      CHT_50 = eng().CHT;
      OILT_50 = eng().OILT;
    }
    if (i == 10000) CHT_100 = eng().CHT;
  }
  ASSERT_GT(std::fabs(eng().CHT), 10.0f);
  ASSERT_GT(std::fabs(eng().OILT), 10.0f);
  EXPECT_NEAR(CHT_100 / eng().CHT, 0.632f, 0.01f);
  EXPECT_NEAR(OILT_50 / eng().OILT, 0.632f, 0.01f);
  EXPECT_NEAR(CHT_50 / eng().CHT, 0.393f, 0.01f);  // half a time constant
}

// ---- torque law of the piston ----------------------------------------------------------------

// The trainer's engine at a throttle lever and an engine speed (rpm), in sea-level air with the
// mixture at best power and the fuel fully introduced, the starter off: the torque the combustion
// adds over the same engine not burning, and the friction and pumping the engine not burning
// turns against (N m). The propeller angle is 0, where the compression ripple below idle is 0.
struct eng_torque_parts {
  float combustion, friction;
};

class EngineTorqueLawTest : public EngineStepTest {
 protected:
  eng_torque_parts at(float thro, float rpm) {
    auto run = [&](int burning) {
      reset_records();
      flt_engn_struct& e = eng();
      e.sigma = 1.0f;
      e.burning_fuel = burning;
      e.burning_rat = 1.0f;
      e.thro_use = thro;
      e.tacrad_ENGN = rpm * kEngRpmToRad;
      e.mixt = 0.2f * e.tacrad_ENGN / kEngRedlineRad + e.sigma - 0.4f;  // best power
      e.prop_ang_deg = 0.0f;
      ENG_output(0, *v, *f, pass, 1);
      return e.TRQ_nm;
    };
    const float dead = run(0);
    return {run(1) - dead, -dead};
  }
};

// With the throttle closed, driven faster than its ground idle (as the airflow drives it in a
// glide), the engine's combustion power does not grow: its closed opening passes no more air.
// Friction and pumping never fall as the engine turns faster, at any throttle.
TEST_F(EngineTorqueLawTest, ClosedThrottlePowerFallsAndFrictionGrowsWithSpeed) {
  float last_power = 1e9f;
  for (float rpm = 650.0f; rpm <= 2700.0f; rpm += 50.0f) {
    SCOPED_TRACE(rpm);
    const float power = at(0.0f, rpm).combustion * rpm * kEngRpmToRad;
    EXPECT_GE(power, 0.0f);
    EXPECT_LE(power, last_power + 1e-3f);
    last_power = power;
  }
  for (const float thro : {0.0f, 0.1f, 0.3f, 0.6f, 1.0f}) {
    float last_friction = -1e9f;
    for (float rpm = 10.0f; rpm <= 3000.0f; rpm += 20.0f) {
      SCOPED_TRACE(testing::Message() << "throttle " << thro << ", " << rpm << " rpm");
      const float friction = at(thro, rpm).friction;
      EXPECT_GE(friction, last_friction - 1e-4f);
      last_friction = friction;
    }
  }
  // A closed throttle idles: it burns enough at its idle speed to turn the engine against its
  // own friction, and at twice that speed it burns less than the friction takes.
  const eng_torque_parts idle = at(0.0f, 600.0f), fast = at(0.0f, 1200.0f);
  EXPECT_GT(idle.combustion, idle.friction);
  EXPECT_LT(fast.combustion, fast.friction);
}

// An engine that governs its own speed closes its throttle past the idle stop above the red line:
// its pumping grows on, it never falls.
TEST_F(EngineTorqueLawTest, GovernedAboveTheRedLinePumpingGrowsOn) {
  v->drive_by_wire_EQ = 1;
  float last_friction = -1e9f;
  for (float rpm = 2500.0f; rpm <= 3200.0f; rpm += 10.0f) {
    SCOPED_TRACE(rpm);
    eng() = flt_engn_struct{};
    eng().sigma = 1.0f;
    eng().burning_rat = 1.0f;
    eng().tacrad_ENGN = rpm * kEngRpmToRad;
    ENG_output(0, *v, *f, pass, 1);
    const float friction = -eng().TRQ_nm;
    EXPECT_GE(friction, last_friction - 1e-4f);
    last_friction = friction;
  }
}

// Wide open, the combustion torque is the engine's torque curve over speed: 1.3 times the rated
// torque (power over red-line speed) times the fifth root of the speed's closeness to the red
// line, whatever the speed. Half open, below the red line, it is the effective throttle's share
// of that (the idle opening 0.23 x 0.75 of the lever's travel added at its closed end).
TEST_F(EngineTorqueLawTest, OpenThrottleFollowsTheTorqueCurve) {
  const float rated = 160.0f * 745.7f / kEngRedlineRad;
  const float idle = 0.23f * 0.75f;
  for (const float rpm : {300.0f, 800.0f, 1350.0f, 2000.0f, 2350.0f, 2600.0f, 2700.0f, 2900.0f}) {
    SCOPED_TRACE(rpm);
    const float r = rpm * kEngRpmToRad / kEngRedlineRad;
    const float curve = 1.3f * std::pow(1.0f - std::fabs(r - 1.0f), 0.2f) * rated;
    EXPECT_NEAR(at(1.0f, rpm).combustion, curve, 0.01f * curve);
    if (rpm >= 1350.0f && rpm <= 2700.0f) {
      const float half = ((1.0f - idle) * 0.5f + idle) * curve;
      EXPECT_NEAR(at(0.5f, rpm).combustion, half, 0.01f * half);
    }
  }
}

// ---- manifold pressure --------------------------------------------------------------------

TEST_F(EngineStepTest, ManifoldPressureOfTheUnsuperchargedTrainer) {
  const float ambient_sl = air.lcl_P_pas * air.pasto_hg;
  EXPECT_NEAR(ambient_sl, 29.89f, 0.01f);
  eng().MPR = 0.0f;
  step(1000);  // 10 s stopped
  EXPECT_NEAR(eng().MPR, ambient_sl, 0.01f * ambient_sl);

  // Full throttle at run-up speed, moving at 30 m/s, until settled.
  auto settled = [&](float h) {
    set_air(h);
    f->Qstatic = 0.5f * air.lcl_r_met * 30.0f * 30.0f;
    eng().thro_use = 1.0f;
    eng().tacrad_ENGN = 0.8f * kEngRedlineRad;
    eng().MPR = 0.0f;
    step(2000);
    return eng().MPR;
  };
  const float sea_level = settled(0.0f);
  EXPECT_LT(sea_level, ambient_sl);
  EXPECT_GT(sea_level, 0.8f * ambient_sl);
  const float high = settled(10000.0f * kEngFtToM);
  std::printf("manifold pressure: sea level %.3f inHg (ambient %.3f), 10,000 ft %.3f (%.1f %%)\n",
              sea_level, ambient_sl, high, 100.0f * high / sea_level);
  EXPECT_GT(high / sea_level, 0.70f);
  EXPECT_LT(high / sea_level, 0.78f);
}

// An engine without an idle speed (an electric motor may have none) counts as turning at idle:
// its manifold pressure follows the throttle's target even at rest, and stays finite.
TEST_F(EngineStepTest, ManifoldPressureWithoutIdleSpeed) {
  const float ambient = air.lcl_P_pas * air.pasto_hg;
  v->RSC_idlespeed_ENGN = 0.0f;
  eng().thro_use = 0.0f;
  eng().MPR = ambient;
  step(2000);
  // Closed throttle at rest: 1.05 x 0.3 of the full-throttle pressure, times the density ratio.
  EXPECT_NEAR(eng().MPR, 1.05f * 0.3f * v->MP_max * eng().sigma, 0.01f);
}

// ---- battery drain ------------------------------------------------------------------------

TEST_F(EngineStepTest, BatteryDrain) {
  struct drain_case {
    const char* name;
    float battery_rat, idle_rad, speed_rad;
    int starter, avionics, lights;
    float expected;
  };
  const drain_case cases[] = {
      {"base load", 1.0f, kEngIdleRad, 0.0f, 0, 0, 0, -0.001f},
      {"avionics and nav lights", 1.0f, kEngIdleRad, 0.0f, 0, 1, 1, -0.007f},
      {"no capacity counts as 0.01", 0.0f, kEngIdleRad, 0.0f, 0, 0, 0, -0.1f},
      {"negative capacity too", -3.0f, kEngIdleRad, 0.0f, 0, 0, 0, -0.1f},
      {"starter at rest", 1.0f, kEngIdleRad, 0.0f, 1, 0, 0, -1.001f},
      {"starter above idle draws more", 1.0f, kEngIdleRad, 2.0f * kEngIdleRad, 1, 0, 0, -2.001f},
      {"starter on a motor without idle speed", 1.0f, 0.0f, 50.0f, 1, 0, 0, -1.001f},
      {"starter at rest without idle speed", 1.0f, 0.0f, 0.0f, 1, 0, 0, -1.001f},
  };
  for (const drain_case& c : cases) {
    SCOPED_TRACE(c.name);
    reset_records();
    v->battery_rat = c.battery_rat;
    v->RSC_idlespeed_ENGN = c.idle_rad;
    eng().tacrad_ENGN = c.speed_rad;
    s().start_time[0] = c.starter ? 10.0f : 0.0f;
    *s().avionics = c.avionics;
    f->nav_lite = c.lights;
    ENG_output(0, *v, *f, pass, 1);
    EXPECT_NEAR(eng().bat_amp, c.expected, 1e-6f);
  }
  // A flat battery carries nothing.
  reset_records();
  eng().bat_volt = 0.0f;
  ENG_output(0, *v, *f, pass, 1);
  EXPECT_EQ(eng().bat_amp, 0.0f);
}

// ---- edge cases ---------------------------------------------------------------------------

// A separated engine burns nothing and gives no power, but its record stays finite.
TEST_F(EngineStepTest, SeparatedEngine) {
  flt_engn_struct& e = eng();
  e.tacrad_ENGN = 0.8f * kEngRedlineRad;
  e.thro_use = 1.0f;
  e.burning_fuel = 1;
  e.burning_rat = 1.0f;
  e.FF_kgs = kEngFullFlowKgs;
  f->fail_stat[FAIL_ENGINE_SEPARATED] = FLT_FAILED;
  step(500);
  EXPECT_EQ(e.burning_fuel, 0);
  EXPECT_EQ(e.burning_rat, 0.0f);
  EXPECT_LT(e.FF_kgs, 1e-3f * kEngFullFlowKgs);
  EXPECT_LT(e.TRQ_nm, 0.0f);  // only pumping and friction
}

// Degenerate records: a motor without idle speed on its starter, a zero period, air without
// density or pressure. Every float of the engine record stays finite.
TEST_F(EngineStepTest, DegenerateInputsStayFinite) {
  struct degenerate_case {
    const char* name;
    int kind;
    float idle_rad, prd, h;
  };
  const degenerate_case cases[] = {
      {"electric motor without idle speed, starter running", 3, 0.0f, 0.01f, 0.0f},
      {"piston without idle speed, starter running", 0, 0.0f, 0.01f, 0.0f},
      {"zero period", 0, kEngIdleRad, 0.0f, 0.0f},
      {"above the atmosphere", 0, kEngIdleRad, 0.01f, 125000.0f},
  };
  for (const degenerate_case& c : cases) {
    SCOPED_TRACE(c.name);
    reset_records();
    set_air(c.h);
    v->engn[0].engn_type = c.kind;
    v->RSC_idlespeed_ENGN = c.idle_rad;
    pass.prd = c.prd;
    s().start_time[0] = 100.0f;
    eng().thro_use = 1.0f;
    for (int i = 0; i < 1000; ++i) {
      eng().tacrad_ENGN = 0.1f * static_cast<float>(i);
      step();
    }
    const flt_engn_struct& e = eng();
    const float written[] = {e.burning_rat, e.sigma, e.MPR,  e.mixt, e.ITT,   e.EGT,
                             e.CHT,         e.OILT,  e.N1,   e.N2,   e.TRQ_nm, e.FF_kgs,
                             e.FUELP,       e.OILP,  e.oil_lube_rat, e.bat_amp};
    for (size_t k = 0; k < std::size(written); ++k)
      EXPECT_TRUE(std::isfinite(written[k])) << "field " << k;
    EXPECT_LE(eng().bat_amp, 0.0f);
  }
}

// The named entries run the same step on slot 0 with the globals.
TEST_F(EngineStepTest, TheTrainersEngine) {
  EXPECT_EQ(v->engn[0].engn_type, 0);
  EXPECT_NEAR(v->RSC_idlespeed_ENGN, kEngIdleRad, 1e-3f);
  EXPECT_NEAR(v->RSC_redline_ENGN, kEngRedlineRad, 1e-3f);
  EXPECT_NEAR(v->power_max * v->SFC_max[0], kEngFullFlowKgs, 1e-6f * kEngFullFlowKgs * 1e3f);
}

TEST_F(EngineStepTest, EntriesPassTheGlobals) {
  flt[0].engn[0] = eng();
  flt[0].engn[0].burning_rat = 1.0f;
  flt[0].m_fuel[0] = 30.0f;
  flt[0].engn[0].tacrad_ENGN = 0.8f * kEngRedlineRad;
  flt[0].engn[0].thro_use = 1.0f;
  flt[0].engn[0].sigma = 0.8f;
  *s().fuel_tank_sel = 4;
  EXPECT_NEAR(fuelburn_kgpersec(0.0f, 0), 0.8f * kEngFullFlowKgs, 1e-7f);
  init_engine_specs(0, 1);
  EXPECT_EQ(flt[0].engn[0].burning_fuel, 1);
  EXPECT_GT(flt[0].engn[0].TRQ_nm, 0.0f);
  EXPECT_NEAR(turbo_now(0.01f, 0.0f), 0.01f, 1e-7f);
  init_engine_specs(8, 1);  // outside the engines: nothing happens
}

}  // namespace
