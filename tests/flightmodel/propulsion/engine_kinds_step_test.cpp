// The engine step for the kinds beyond the piston: the turbine latch, electric motors and rockets
// burning with their supply, the jets' inlet density, the spool laws of jets and of the free
// turbine, the torque curves of the fixed-shaft turboprop and the electric motor, and the fuel
// flow by thrust. Each case runs the step on a copy of the point-mass aircraft's records made
// into the engine it needs, in its own sea-level air.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "core/acf_parts_struct.h"
#include "core/acf_struct.h"
#include "core/con_struct.h"
#include "core/flt_struct.h"
#include "flightmodel/state/atmosphere.h"
#include "flightmodel/propulsion/engine_step.h"
#include "flightmodel/state/fm_settings.h"
#include "flightmodel/propulsion/jet_rocket.h"
#include "tests/flightmodel/engine_fixture.h"

namespace {

constexpr float kJksTrq = 1000.0f;       // N m: shaft engines' torque at red line
constexpr float kJksRedline = 200.0f;    // rad/s
constexpr float kJksThrust = 40000.0f;   // N: dry thrust
constexpr float kJksSfcMax = 2.0e-5f;    // kg/s per N at full spool
constexpr float kJksSfcIdle = 3.0e-5f;

class EngineKindsStepTest : public engine_fixture::EngineRecordsTest {
 protected:
  void SetUp() override {
    start_point_mass();
    if (HasFatalFailure()) return;
    set_air(0.0f);
    reset_records(4);
  }

  // Fresh records with one engine of `kind`, fed from tank 0, switched on, at rest.
  void reset_records(int kind) {
    v = std::make_unique<veh_struct>(veh[0]);
    f = std::make_unique<flt_struct>();
    v->engn.assign(ACF_ENGINES, veh_engn_struct{});
    v->part.resize(std::max<size_t>(v->part.size(), ACF_ENGINES));
    f->engn.assign(FLT_ENGN_COUNT, flt_engn_struct{});
    f->wing.resize(std::max<size_t>(f->wing.size(), ACF_ENGINES));
    v->num_engines = 1;
    v->engn[0].engn_type = kind;
    v->engn[0].SFC_idle = kJksSfcIdle;
    v->SFC_max[0] = kJksSfcMax;
    v->engn[0].num_blades = 3.0f;
    v->RSC_redline_ENGN = kJksRedline;
    v->RSC_idlespeed_ENGN = 0.3f * kJksRedline;
    v->trq_max_eng = kJksTrq;
    v->thrust_max = kJksThrust;
    v->burner_inc = 0.0f;
    v->face_jet = 0.5f;
    v->spool_time_jet = 1.0f;
    v->max_boost_pas_jet = v->max_boost_pas_prop = 0.0f;
    v->max_mach_eff = 3.0f;
    v->idle_rat[0] = v->idle_rat[1] = 0.0f;
    v->fuel_intro_time_prop = v->fuel_intro_time_jet = 2.0f;
    v->starter_rat = 1.0f;
    v->rock_max_sl = 9000.0f, v->rock_max_opt = 10000.0f, v->rock_max_vac = 11000.0f;
    v->rock_h_opt = 5000.0f;
    switch_on(1);
    pass.totl_time = 100.0f;
    f->m_fuel[0] = 100.0f;
  }
  // A burning engine with its fuel fully introduced.
  void lit() {
    eng().burning_fuel = 1;
    eng().burning_rat = 1.0f;
  }
};

// ---- burning ------------------------------------------------------------------------------

TEST_F(EngineKindsStepTest, BurningLatchAndSupply) {
  struct burn_case {
    const char* name;
    int kind, igniter, was_burning;
    float n1, n2, mixt;
    int ignition, burning;
  };
  const burn_case cases[] = {
      {"the igniter lights a jet", 4, 1, 0, 20, 20, 1, 3, 1},
      {"a lit jet keeps burning with the igniter off", 4, 0, 1, 20, 20, 1, 3, 1},
      {"an unlit jet stays out without the igniter", 4, 0, 0, 20, 20, 1, 3, 0},
      {"a jet goes out below 1 % of its core", 4, 0, 1, 20, 0.9f, 1, 3, 0},
      {"a jet at 1 % of its core burns", 4, 0, 1, 0.0f, 1.0f, 1, 3, 1},
      {"a jet's fan speed does not matter", 5, 1, 1, 0.5f, 20, 1, 3, 1},
      {"a fan jet below 1 % of its core", 5, 1, 1, 20, 0.9f, 1, 3, 0},
      {"a fixed-shaft turboprop measures N2", 8, 1, 1, 20, 0.9f, 1, 3, 0},
      {"a free turbine measures N1", 2, 1, 1, 0.9f, 50, 1, 3, 0},
      {"a free turbine with a stopped propeller burns", 2, 0, 1, 20, 0, 1, 3, 1},
      {"no supply puts the igniter's flame out", 4, 1, 1, 20, 20, 0, 3, 0},
      {"ignition off puts it out", 2, 1, 1, 20, 20, 1, 0, 0},
      {"an electric motor needs no fuel", 3, 0, 0, 0, 0, 0, 0, 1},
      {"a rocket burns with its supply", 6, 0, 0, 0, 0, 1, 3, 1},
      {"a rocket without supply", 6, 0, 1, 0, 0, 0, 3, 0},
      {"a tip rocket burns with its supply", 7, 0, 0, 0, 0, 1, 0, 1},
  };
  for (const burn_case& c : cases) {
    SCOPED_TRACE(c.name);
    reset_records(c.kind);
    s().igniter[0] = c.igniter;
    eng().burning_fuel = c.was_burning;
    eng().N1 = c.n1;
    eng().N2 = c.n2;
    eng().mixt = c.mixt;
    eng().ignition = c.ignition;
    if (c.kind == 3) f->m_fuel[0] = 0.0f;
    supply();
    EXPECT_EQ(eng().burning_fuel, c.burning);
  }
  // A failed engine goes out whatever its kind.
  for (int kind : {2, 3, 4, 6}) {
    SCOPED_TRACE(kind);
    reset_records(kind);
    s().igniter[0] = 1;
    eng().N1 = eng().N2 = 50.0f;
    f->fail_stat[ENG_FAIL_ENGINE] = FLT_FAILED;
    supply();
    EXPECT_EQ(eng().burning_fuel, 0);
  }
}

// ---- density ratio ------------------------------------------------------------------------

TEST_F(EngineKindsStepTest, DensityRatio) {
  struct sigma_case {
    const char* name;
    int kind;
    float lcl_sig, mach, max_mach_eff, boost_pas;
    float expected;
  };
  // Hand values: kind 4 adds 0.2 M sigma, kind 5 takes 0.5 M sigma^2; above Mach 1 the normal
  // shock multiplies by 2.4 M^2 / (0.4 M^2 + 2) (8/3 at Mach 2), above max_mach_eff the ratio is
  // divided by 5 (M - max_mach_eff) + 1.
  const sigma_case cases[] = {
      {"jet at rest", 4, 1.0f, 0.0f, 3.0f, 0.0f, 1.0f},
      {"low bypass gains ram", 4, 0.5f, 0.5f, 3.0f, 0.0f, 0.55f},
      {"high bypass loses with speed", 5, 0.5f, 0.5f, 3.0f, 0.0f, 0.4375f},
      {"exactly Mach 1: no shock", 4, 1.0f, 1.0f, 3.0f, 0.0f, 1.2f},
      {"Mach 2 behind the shock", 4, 0.25f, 2.0f, 3.0f, 0.0f, 0.35f * 8.0f / 3.0f},
      {"Mach 2 above the inlet's limit", 4, 0.25f, 2.0f, 1.5f, 0.0f, 0.35f * 8.0f / 3.0f / 3.5f},
      {"the compressor restores what it can", 4, 0.5f, 0.0f, 3.0f, 20265.0f, 0.7f},
      {"a fan jet never below 0", 5, 0.1f, 50.0f, 100.0f, 0.0f, 0.0f},
      {"electric", 3, 0.3f, 0.5f, 3.0f, 0.0f, 1.0f},
      {"rocket", 6, 0.3f, 2.0f, 1.0f, 0.0f, 1.0f},
      {"tip rocket", 7, 0.0f, 0.0f, 3.0f, 0.0f, 1.0f},
  };
  for (const sigma_case& c : cases) {
    SCOPED_TRACE(c.name);
    reset_records(c.kind);
    air.lcl_sig = c.lcl_sig;
    f->Mach = c.mach;
    v->max_mach_eff = c.max_mach_eff;
    v->max_boost_pas_jet = c.boost_pas;
    supply();
    EXPECT_NEAR(eng().sigma, c.expected, 1e-5f);
  }
  set_air(0.0f);
}

// ---- spool and torque ---------------------------------------------------------------------

TEST_F(EngineKindsStepTest, JetWithoutFuelOrStarterSpoolsDownAndStops) {
  for (int kind : {4, 5}) {
    SCOPED_TRACE(kind);
    reset_records(kind);
    eng().mixt = 0.0f;  // no supply
    eng().N2 = 60.0f;
    eng().N1 = 60.0f * 0.6f * 0.6f;
    step(3000);  // 30 s
    EXPECT_EQ(eng().burning_fuel, 0);
    EXPECT_LT(std::fabs(eng().N2), 0.01f);
    EXPECT_GE(eng().N2, -0.01f);
    EXPECT_NEAR(eng().N1, 0.0f, 1e-4f);
  }
}

TEST_F(EngineKindsStepTest, DryJetFrictionIs400TimesLarger) {
  // At 0.05 % of the core speed the drive is negligible: the spool slows by its friction alone.
  float slowed[2] = {};
  for (int dry = 0; dry < 2; ++dry) {
    reset_records(4);
    eng().mixt = 0.0f;
    eng().N2 = 0.05f;
    if (dry) {
      eng().oil_lube_rat = 0.0f;
      f->fail_stat[ENG_FAIL_OIL_PUMP] = FLT_FAILED;
    }
    step();
    slowed[dry] = 0.05f - eng().N2;
  }
  ASSERT_GT(slowed[0], 0.0f);
  EXPECT_NEAR(slowed[1] / slowed[0], 400.0f, 0.5f);
}

TEST_F(EngineKindsStepTest, JetStarterDrawsBleedAirNotBattery) {
  struct starter_case {
    const char* name;
    int battery, apu, bleed_mode;
    bool spools;
  };
  const starter_case cases[] = {
      {"APU bleed, battery off", 0, 1, 4, true},
      {"battery on, no bleed", 1, 0, 4, false},
      {"battery on, bleed from a stopped engine", 1, 1, 1, false},
  };
  for (const starter_case& c : cases) {
    SCOPED_TRACE(c.name);
    reset_records(4);
    eng().mixt = 0.0f;
    *s().battery = c.battery;
    *s().APU_running = c.apu;
    *s().bleed_air_mode = c.bleed_mode;
    s().start_time[0] = 1000.0f;
    step(100);
    if (c.spools)
      EXPECT_GT(eng().N2, 1.0f);
    else
      EXPECT_NEAR(eng().N2, 0.0f, 1e-6f);
  }
}

TEST_F(EngineKindsStepTest, WindmillingLiftsADeadJetWithAirspeed) {
  float n2_at[3] = {};
  const float speeds[3] = {0.0f, 100.0f, 200.0f};
  for (int i = 0; i < 3; ++i) {
    reset_records(4);
    eng().mixt = 0.0f;
    f->AV_msc = speeds[i];
    step(500);
    n2_at[i] = eng().N2;
  }
  EXPECT_NEAR(n2_at[0], 0.0f, 1e-6f);
  EXPECT_GT(n2_at[1], 1.0f);
  EXPECT_GT(n2_at[2], n2_at[1]);
  // The fan of a high-bypass engine catches more of the airflow.
  reset_records(5);
  eng().mixt = 0.0f;
  f->AV_msc = speeds[1];
  step(500);
  EXPECT_GT(eng().N2, n2_at[1]);
}

TEST_F(EngineKindsStepTest, ShaftTorqueByKind) {
  struct torque_case {
    const char* name;
    int kind;
    float throttle, prop_rpm_rat, n1;
    float torque_ratio;  // of trq_max_eng
    float n1_after, n2_after;
  };
  // Worked by hand. Kind 8: 1.25 sp(1 - |r - 1|, 0.2) x throttle - (0.01 + 0.24 r^2). Kind 2
  // with its gas generator held at 100 %: 1.51 - 0.5 r^3 - 0.01, N2 from the propeller. Kind 3:
  // 1.01 x throttle - 0.01 once turning.
  const float shape_half = std::pow(0.5f, 0.2f);
  const torque_case cases[] = {
      {"fixed shaft at red line", 8, 1.0f, 1.0f, 100.0f, 1.0f, 100.0f, 100.0f},
      {"fixed shaft at half speed", 8, 1.0f, 0.5f, 50.0f, 1.25f * shape_half - 0.07f, 50.0f,
       50.0f},
      {"fixed shaft at half throttle", 8, 0.5f, 1.0f, 100.0f, 0.625f - 0.25f, 100.0f, 100.0f},
      {"free turbine at red line", 2, 1.0f, 1.0f, 100.0f, 1.0f, 100.0f, 100.0f},
      {"free turbine holding a slow propeller", 2, 1.0f, 0.5f, 100.0f, 1.4375f, 100.0f, 50.0f},
      {"electric, turning", 3, 0.6f, 0.5f, 0.0f, 0.606f - 0.01f, 50.0f, 50.0f},
      {"electric, full torque from standstill", 3, 0.6f, 0.0f, 0.0f, 0.606f, 0.0f, 0.0f},
  };
  for (const torque_case& c : cases) {
    SCOPED_TRACE(c.name);
    reset_records(c.kind);
    lit();
    eng().N1 = eng().N2 = c.n1;
    eng().thro_use = c.throttle;
    eng().tacrad_ENGN = c.prop_rpm_rat * kJksRedline;
    step();
    // The free turbine's gas generator moves a little in the pass.
    EXPECT_NEAR(eng().TRQ_nm / kJksTrq, c.torque_ratio, 2e-3f);
    EXPECT_NEAR(eng().N1, c.n1_after, 0.01f);
    EXPECT_NEAR(eng().N2, c.n2_after, 0.01f);
  }
}

TEST_F(EngineKindsStepTest, FreeTurbineGasGeneratorFollowsTheSpoolLaw) {
  // From a light-off at 20 % the gas generator of a free turbine climbs to its throttle's speed
  // whatever the propeller does; a fixed-shaft engine's spool is its propeller's speed.
  reset_records(2);
  lit();
  eng().N1 = 20.0f;
  eng().thro_use = 1.0f;
  eng().tacrad_ENGN = 0.2f * kJksRedline;
  step(2000);
  EXPECT_GT(eng().N1, 99.0f);
  EXPECT_NEAR(eng().N2, 20.0f, 1e-3f);
  EXPECT_GT(eng().TRQ_nm, kJksTrq);

  reset_records(8);
  lit();
  eng().N1 = eng().N2 = 20.0f;
  eng().thro_use = 1.0f;
  eng().tacrad_ENGN = 0.2f * kJksRedline;
  step(2000);
  EXPECT_NEAR(eng().N1, 20.0f, 1e-3f);
}

TEST_F(EngineKindsStepTest, JetSpoolSettlesAtFullThrottle) {
  reset_records(4);
  lit();
  eng().N2 = 50.0f;
  eng().thro_use = 1.0f;
  step(3000);
  EXPECT_NEAR(eng().N2, 99.95f, 0.05f);
  EXPECT_NEAR(eng().N1, std::pow(eng().N2 / 100.0f, 3.0f) * 100.0f, 1e-3f);
}

TEST_F(EngineKindsStepTest, RocketSpoolFollowsThrottleRoot) {
  for (float thro : {0.0f, 0.25f, 1.0f}) {
    SCOPED_TRACE(thro);
    reset_records(6);
    eng().burning_rat = 1.0f;
    eng().thro_use = thro;
    step();
    EXPECT_NEAR(eng().N1, std::sqrt(thro) * 100.0f, 1e-4f);
    EXPECT_EQ(eng().N2, eng().N1);
  }
  reset_records(6);
  eng().mixt = 0.0f;  // no supply: no spool
  eng().thro_use = 1.0f;
  step();
  EXPECT_EQ(eng().N1, 0.0f);
}

TEST_F(EngineKindsStepTest, TurbineHotStartRunsHot) {
  // Lit on a slow spool the temperature ratio is the hot-start term: burning_rat x 10 / N2.
  reset_records(4);
  v->max_ITT = 1000.0f;
  lit();
  eng().N2 = 5.0f;
  pass.prd = 1.0f;  // the ITT lag reaches its target in one pass
  air.lcl_T_cel = 15.0f;
  step();
  EXPECT_NEAR(eng().ITT, 2.0f * 1000.0f, 1.0f);
  // Spooled up at idle throttle: 0.12 - 0.15 N^2 clamped at 0 above the hot term 10 / 100.
  reset_records(4);
  v->max_ITT = 1000.0f;
  lit();
  eng().N2 = 100.0f;
  pass.prd = 1.0f;
  air.lcl_T_cel = 15.0f;
  step();
  EXPECT_NEAR(eng().ITT, 0.1f * 1000.0f, 1.0f);
  set_air(0.0f);
}

// ---- fuel flow ----------------------------------------------------------------------------

TEST_F(EngineKindsStepTest, FuelByThrust) {
  reset_records(4);
  v->burner_inc = kJksThrust;
  eng().N1 = 100.0f;
  const float dry = ENG_fuelburn(0, kJksThrust, *v, *f, s());
  EXPECT_NEAR(dry, kJksThrust * kJksSfcMax, 1e-6f);
  eng().burner_on = 1;
  EXPECT_NEAR(ENG_fuelburn(0, kJksThrust, *v, *f, s()), 1.5f * dry, 1e-6f);
  eng().burner_on = 0;
  // Negative thrust (ram drag) costs nothing, except in reverse.
  EXPECT_EQ(ENG_fuelburn(0, -kJksThrust, *v, *f, s()), 0.0f);
  eng().prop_mode = 3;
  EXPECT_NEAR(ENG_fuelburn(0, -kJksThrust, *v, *f, s()), dry, 1e-6f);
  // At idle spool the consumption is the idle one.
  eng().prop_mode = 0;
  eng().N1 = 0.0f;
  EXPECT_NEAR(ENG_fuelburn(0, 1000.0f, *v, *f, s()), 1000.0f * kJksSfcIdle, 1e-7f);

  // A running jet burns by last pass's thrust; a tip rocket by its rocket thrust per blade.
  reset_records(4);
  lit();
  eng().N2 = 100.0f;
  eng().N1 = 100.0f;
  eng().thro_use = 1.0f;
  eng().thrust = 30000.0f;
  pass.prd = 0.2f;  // the flow's lag reaches its target in one pass
  step();
  const float n1 = eng().N1 / 100.0f;
  const float sfc =
      kJksSfcIdle + (kJksSfcMax - kJksSfcIdle) * (n1 * n1 - 0.1f) / 0.9f;
  EXPECT_NEAR(eng().FF_kgs, 30000.0f * sfc, 1e-5f);

  reset_records(7);
  eng().burning_rat = 1.0f;
  eng().thro_use = 1.0f;
  air.lcl_r_met = 1.225f;
  pass.prd = 0.2f;
  step();
  EXPECT_NEAR(eng().FF_kgs, 9000.0f * kJksSfcMax * 3.0f, 1e-5f);
  set_air(0.0f);
}

}  // namespace
