// The trainer's engine on the runway: a cold start on the starter and the two ways to stop it,
// the static run-up at full throttle, and the fuel it burns there. The measured figures are
// printed in the test log.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/acf_struct.h"
#include "core/con_struct.h"
#include "core/flt_struct.h"
#include "core/mnw_struct.h"
#include "flightmodel/state/fm_settings.h"
#include "tests/flightmodel/trainer_runway_fixture.h"

namespace {

using runway_fixture::kPeriod;

class TrainerEngineTest : public runway_fixture::TrainerRunwayTest {
 protected:
  static float rpm() { return flt[0].engn[0].tacrad_ENGN * con.rsctorpm; }
  static float ambient_inhg() { return con.lcl_P_pas * con.pasto_hg; }
  // Runs `seconds` with the throttle lever at thro; min and max engine rpm over the last
  // `last` seconds.
  void run_at(float thro, float seconds, float last = 0.0f, float* lo = nullptr,
              float* hi = nullptr) {
    const int frames = static_cast<int>(std::lround(seconds / kPeriod));
    const int from = frames - static_cast<int>(std::lround(last / kPeriod));
    float mn = 1e9f, mx = -1e9f;
    harness->run(
        frames, [thro](int, flt_struct& f) { f.engn[0].thro_ref = thro; }, kPeriod,
        [&](int frame, const flt_struct&) {
          if (frame < from) return;
          mn = std::min(mn, rpm());
          mx = std::max(mx, rpm());
        });
    if (lo) *lo = mn;
    if (hi) *hi = mx;
  }
  // Starter on for ten seconds with the battery on, the mixture rich and both magnetos on; the
  // engine speed at the frame it first burns, or -1 when it did not light.
  float crank() {
    const fm_settings_struct& s = FM_settings();
    flt_engn_struct& e = flt[0].engn[0];
    *s.battery = 1;
    e.mixt = 1.0f;
    e.ignition = 3;
    s.start_time[0] = mnw.totl_time + 10.0f;
    float lit_at = -1.0f;
    harness->run(
        600, [](int, flt_struct& f) { f.engn[0].thro_ref = 0.0f; }, kPeriod,
        [&](int, const flt_struct& f) {
          if (lit_at < 0.0f && f.engn[0].burning_fuel) lit_at = rpm();
        });
    return lit_at;
  }
};

TEST_F(TrainerEngineTest, ColdEngineStartsOnItsStarterAndStopsOnMixtureOrIgnition) {
  load_trainer();
  stand_on_runway(flight_engine_start::cold);
  const veh_struct& v = veh[0];
  const flt_engn_struct& e = flt[0].engn[0];
  run_at(0.0f, 8.0f);
  EXPECT_EQ(e.burning_fuel, 0);
  EXPECT_LT(std::fabs(rpm()), 1.0f);
  EXPECT_NEAR(e.MPR, ambient_inhg(), 0.01f * ambient_inhg());

  const float idle_rpm = v.RSC_idlespeed_ENGN * con.rsctorpm;
  const float lit_rpm = crank();
  std::printf("engine start: lit at %.0f rpm (idle %.0f)\n", lit_rpm, idle_rpm);
  ASSERT_GT(lit_rpm, 0.0f) << "the engine did not light";
  EXPECT_GE(lit_rpm, 0.25f * idle_rpm * 0.99f);
  float lo = 0.0f, hi = 0.0f;
  run_at(0.0f, 30.0f, 5.0f, &lo, &hi);
  std::printf("engine start: idles at %.0f..%.0f rpm after the starter\n", lo, hi);
  EXPECT_EQ(e.burning_fuel, 1);
  EXPECT_GE(lo, 300.0f);
  EXPECT_LE(hi, 1200.0f);
  EXPECT_LT(hi - lo, 10.0f);

  // Mixture cut-off.
  flt[0].engn[0].mixt = 0.02f;
  run_at(0.0f, 20.0f);
  std::printf("engine start: %.0f rpm 20 s after the mixture cut-off\n", rpm());
  EXPECT_EQ(e.burning_fuel, 0);
  EXPECT_LT(rpm(), 0.25f * idle_rpm);

  // Started again, then both magnetos off.
  ASSERT_GT(crank(), 0.0f) << "the engine did not light again";
  run_at(0.0f, 10.0f);
  EXPECT_EQ(e.burning_fuel, 1);
  flt[0].engn[0].ignition = 0;
  run_at(0.0f, 20.0f);
  std::printf("engine start: %.0f rpm 20 s after the ignition went off\n", rpm());
  EXPECT_EQ(e.burning_fuel, 0);
  EXPECT_LT(rpm(), 0.25f * idle_rpm);
}

// Full throttle for 30 s against the parking brake: a steady speed well below the red line, a
// thrust between half and all of the ideal static thrust of the engine's power through the disc,
// and a manifold pressure below ambient.
TEST_F(TrainerEngineTest, StaticRunUpAtFullThrottle) {
  load_trainer();
  stand_on_runway(flight_engine_start::running);
  const veh_struct& v = veh[0];
  const flt_engn_struct& e = flt[0].engn[0];
  float lo = 0.0f, hi = 0.0f;
  run_at(1.0f, 30.0f, 5.0f, &lo, &hi);
  const float ideal = std::cbrt(2.0f * con.lcl_r_met * v.engn[0].discarea * e.power * e.power);
  const float ratio = e.thrust / ideal;
  std::printf(
      "run-up: %.0f..%.0f rpm over the last 5 s, power %.1f kW, thrust %.0f N, ideal %.0f N, "
      "ratio %.3f, manifold %.2f inHg (ambient %.2f), moved %.2f m\n",
      lo, hi, e.power / 1000.0f, e.thrust, ideal, ratio, e.MPR, ambient_inhg(),
      std::fabs(flt[0].dob_z - runway_fixture::kStartZ));
  EXPECT_LE(hi - lo, 20.0f);
  EXPECT_GE(lo, 2100.0f);
  EXPECT_LE(hi, 2450.0f);
  EXPECT_GE(ratio, 0.5f);
  EXPECT_LE(ratio, 1.0f);
  EXPECT_LT(e.MPR, ambient_inhg());
  EXPECT_EQ(runway_fixture::first_non_finite(flt[0]), "");
}

// At best-power mixture (a trainer whose engine governs its mixture) the static flow at full
// throttle is the rated specific consumption of the rated power at the engine's density; full
// rich burns (2 - best) times that; the tanks lose the flow once a second.
TEST_F(TrainerEngineTest, FuelFlowAtFullThrottleStatic) {
  const float rated_kgs = 0.45f * 160.0f * 0.99915f * 0.45359237f / 3600.0f;  // lb/hp/h x hp
  {
    SCOPED_TRACE("best-power mixture");
    load_variant([](veh_struct& v) { v.drive_by_wire_EQ = 1; });
    stand_on_runway(flight_engine_start::running);
    run_at(1.0f, 20.0f);
    const flt_struct& f = flt[0];
    float before = 0.0f;
    for (int t = 0; t < veh[0].num_tanks; ++t) before += f.m_fuel[t];
    const float ff = f.engn[0].FF_kgs;
    run_at(1.0f, 60.0f);
    float after = 0.0f;
    for (int t = 0; t < veh[0].num_tanks; ++t) after += f.m_fuel[t];
    std::printf("fuel flow, best power: %.6f kg/s (%.1f lb/h), sigma %.5f; 60 s took %.4f kg\n",
                ff, ff * 3600.0f / 0.45359237f, f.engn[0].sigma, before - after);
    EXPECT_NEAR(ff, rated_kgs, 0.01f * rated_kgs);
    EXPECT_NEAR(before - after, 60.0f * ff, ff);
  }
  harness.reset();
  {
    SCOPED_TRACE("full rich");
    load_trainer();
    stand_on_runway(flight_engine_start::running);
    run_at(1.0f, 20.0f);
    const flt_engn_struct& e = flt[0].engn[0];
    const float best = 0.2f * e.tacrad_ENGN / veh[0].RSC_redline_ENGN + e.sigma - 0.4f;
    const float want = (2.0f - best) * rated_kgs;
    std::printf("fuel flow, full rich: %.6f kg/s (%.1f lb/h) at %.0f rpm, best mixture %.3f\n",
                e.FF_kgs, e.FF_kgs * 3600.0f / 0.45359237f, rpm(), best);
    EXPECT_NEAR(e.FF_kgs, want, 0.01f * want);
  }
}

}  // namespace
