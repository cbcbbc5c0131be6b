// The single power lever's mapping, the engaged test and the Mach-to-knots conversion the panel
// and the world step share with the autopilot.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/flightmodel/autopilot_fixture.h"

namespace {

using ap_fixture::AutopilotTest;

// Idle 100, open 200, fire 250 rad/s: the throttle is fully open at lever 100/150 = 2/3; below
// it the speed rises from idle to open, above it from open to fire.
TEST_F(AutopilotTest, SingleLeverMapsOntoThrottleAndPropellerSpeed) {
  veh_struct& v = veh[0];
  v.auto_omega_idle = 100.0f;
  v.auto_omega_open = 200.0f;
  v.auto_omega_fire = 250.0f;
  v.RSC_mingreen_ENGN = 100.0f;
  v.RSC_redline_PROP = 250.0f;
  struct lever_case {
    float lever, thro, omega;
  };
  const lever_case cases[] = {{0.0f, 0.0f, 100.0f},
                              {0.5f, 0.75f, 175.0f},
                              {2.0f / 3.0f, 1.0f, 200.0f},
                              {1.0f, 1.0f, 250.0f}};
  for (const lever_case& lc : cases) {
    SCOPED_TRACE(lc.lever);
    float thro = -1.0f, prop = -1.0f;
    auto_set_thro_prop(lc.lever, &thro, &prop);
    EXPECT_NEAR(thro, lc.thro, 1e-5f);
    // The propeller ratio spans min green 100 to red line 250: omega back from it.
    EXPECT_NEAR(100.0f + prop * 150.0f, lc.omega, 1e-3f);
  }
  float thro = 0.0f, prop = 0.0f;
  auto_set_thro_prop(0.5f, &thro, &prop);
  EXPECT_NEAR(prop, 0.5f, 1e-6f);

  // Fire and idle less than 1 rad/s apart: the lever span is 1, so h = (open - idle) / 1.
  v.auto_omega_idle = 100.0f;
  v.auto_omega_open = 100.25f;
  v.auto_omega_fire = 100.5f;
  auto_set_thro_prop(0.125f, &thro, &prop);
  EXPECT_NEAR(thro, 0.5f, 1e-5f);  // h = 0.25
  // Equal propeller limits: the ratio is the middle.
  v.RSC_mingreen_ENGN = v.RSC_redline_PROP = 150.0f;
  auto_set_thro_prop(0.9f, &thro, &prop);
  EXPECT_EQ(prop, 0.5f);
  // No span at all: half throttle.
  v.auto_omega_open = v.auto_omega_fire = v.auto_omega_idle;
  auto_set_thro_prop(0.9f, &thro, &prop);
  EXPECT_EQ(thro, 0.5f);
  EXPECT_TRUE(std::isfinite(prop));
}

TEST_F(AutopilotTest, EngagedMeansServosAndAChannel) {
  struct engaged_case {
    const char* name;
    int fdir, thro, hdng, alt, hnav, vnav;
    int running;
  };
  const engaged_case cases[] = {
      {"director only", 1, 10, 11, 15, 9, 9, 0},
      {"servos, every channel off", 2, 9, 9, 9, 9, 9, 0},
      {"servos and autothrottle", 2, 10, 9, 9, 9, 9, 1},
      {"servos and glide path", 2, 9, 9, 9, 9, 20, 1},
      {"servos and course", 2, 9, 9, 9, 18, 9, 1},
  };
  for (const engaged_case& ec : cases) {
    SCOPED_TRACE(ec.name);
    nav.mode_fdir = ec.fdir;
    nav.mode_thro = ec.thro;
    nav.mode_hdng = ec.hdng;
    nav.mode_alt_ = ec.alt;
    nav.mode_hnav = ec.hnav;
    nav.mode_vnav = ec.vnav;
    EXPECT_EQ(otto_running() != 0, ec.running != 0);
  }
}

// Mach 0.5 at a = 300 m/s is 150 m/s true; at a quarter of sea-level density the indicated
// speed is half of it, 75 m/s = 145.79 kt.
TEST_F(AutopilotTest, MachToIndicatedKnots) {
  con.lcl_a = 300.0f;
  con.lcl_sig = 0.25f;
  EXPECT_NEAR(kias_with_mach(0.5f), 145.79f, 0.01f);
  con.lcl_sig = -0.1f;  // a bad weather record: no speed, not NaN
  EXPECT_EQ(kias_with_mach(0.5f), 0.0f);
}

}  // namespace
