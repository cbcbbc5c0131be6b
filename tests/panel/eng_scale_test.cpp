// The generated dial scale and the fixed-art airspeed law, checked against hand-worked dials.
#include "panel/eng_scale.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/acf_struct.h"
#include "panel/engine_dials.h"
#include "tests/support/global_guard.h"
#include "tests/support/panel/panel_fixture.h"

namespace {

// These tests feed dial ranges, angles and radii to the scale builder and compare the results with
// values worked by hand. The early tests take the steps one at a time: the tick interval for a
// normalised range, the end of the sweep, and the size factor. The later ones run whole dials
// through ESC_build, where the range divided by the size factor picks the interval row and the
// ticks follow from it. The last test covers the separate airspeed law for fixed-art faces.
class eng_scale_test : public ::testing::Test {
 protected:
  void SetUp() override { PANELT_aircraft({}); }
  void TearDown() override { PANELT_aircraft({}); }
  // As a member it is constructed before SetUp and destroyed after TearDown, so its lifetime spans
  // both aircraft calls.
  global_guard_class guard_;
};

// The initialiser is positional, so reordering the struct's fields would silently change the dials
// built here. Tests needing other flags either alter the returned copy or spell out the whole
// struct.
esc_dial_struct round_dial(float lo, float hi, float lo_ang, float hi_ang, float num_rad) {
  return esc_dial_struct{lo, hi, lo_ang, hi_ang, num_rad, true, false, true, -1, 0};
}

TEST_F(eng_scale_test, LabelIntervalRowsByNormalisedRange) {
  struct row_case {
    float r, step, modnum, units;
  };
  // Pairs such as 4.0e7 and 3.99e7, or 0.8 and 0.79, pin the row limits: a range equal to a limit
  // belongs to the coarser row. A negative range falls through to the finest row.
  const row_case cases[] = {
      {5.0e7f, 2.0e6f, 1.0e7f, 1.0e5f}, {4.0e7f, 2.0e6f, 1.0e7f, 1.0e5f},
      {3.99e7f, 1.0e6f, 5.0e6f, 1.0e5f}, {3580.0f, 100.0f, 500.0f, 100.0f},
      {170.0f, 5.0f, 20.0f, 10.0f},       {20.0f, 1.0f, 5.0f, 1.0f},
      {2.0f, 0.1f, 0.5f, 0.1f},           {0.8f, 0.05f, 0.2f, 0.1f},
      {0.79f, 0.02f, 0.1f, 0.1f},         {-5.0f, 0.02f, 0.1f, 0.1f},
  };
  for (const row_case& c : cases) {
    SCOPED_TRACE(c.r);
    const esc_interval_struct iv = ESC_label_interval(c.r);
    EXPECT_FLOAT_EQ(iv.step, c.step);
    EXPECT_FLOAT_EQ(iv.modnum, c.modnum);
    EXPECT_FLOAT_EQ(iv.units, c.units);
  }
}

TEST_F(eng_scale_test, SweepIsCutToWholeDegreesAndOneTurn) {
  struct sweep_case {
    float lo, hi, end;
  };
  // Ends are cut toward zero, not rounded down: 330.9 gives 330 and -135.7 gives -135. A sweep may
  // run either way, but stops one turn from its low angle.
  const sweep_case cases[] = {
      {-135, 135, 135}, {0, 330.9f, 330}, {0, 1000, 360}, {0, -1000, -360},
      {-135.5f, 300, 224},  // the bound -135.5 + 360 = 224.5 cut to 224
      {0, -135.7f, -135},
  };
  for (const sweep_case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.lo << " " << c.hi);
    EXPECT_FLOAT_EQ(ESC_sweep_end(c.lo, c.hi), c.end);
  }
  // 270 degrees on a 30-pixel number circle: sqrt(270 / 330).
  EXPECT_NEAR(ESC_size_factor(-135, 135, 30), 0.9045f, 1e-4f);
  // A negative number radius keeps its sign through the root.
  EXPECT_NEAR(ESC_size_factor(0, 330, -30), -1.0f, 1e-6f);
}

// The size factor is 0.9045, so 3240 / 0.9045 is about 3582, which lands in the row stepping by
// 100 with a number each 500. Numbers are the value over units, so 500 rpm prints as 5.
TEST_F(eng_scale_test, PistonTachometerPrintsHundreds) {
  // Redline 2700 rpm: high 3240 over 270 degrees.
  const esc_scale_struct sc = ESC_build(round_dial(0, 3240, -135, 135, 30));
  ASSERT_TRUE(sc.valid);
  EXPECT_FLOAT_EQ(sc.iv.step, 100.0f);
  EXPECT_FLOAT_EQ(sc.iv.modnum, 500.0f);
  EXPECT_FLOAT_EQ(sc.iv.units, 100.0f);
  // The count is asserted, not just expected, because ticks 0 and 16 are indexed below.
  ASSERT_EQ(sc.ticks.size(), 34u);  // 0, 100 ... 3300 (while below 3240 + 100)
  std::vector<int> numbers;
  for (const esc_tick_struct& t : sc.ticks)
    if (t.major) numbers.push_back(t.number);
  EXPECT_EQ(numbers, (std::vector<int>{0, 5, 10, 15, 20, 25, 30}));
  EXPECT_FLOAT_EQ(sc.ticks[0].angle, -135.0f);
  // 1600 rpm sits just short of straight up (1620 is half the range).
  EXPECT_NEAR(sc.ticks[16].angle, -1.667f, 1e-2f);
}

TEST_F(eng_scale_test, EprDialPrintsHundredthsWithPoint) {
  esc_dial_struct d = round_dial(1.0f, 1.7f, -135, 135, 30);
  d.units_one = true;
  const esc_scale_struct sc = ESC_build(d);
  ASSERT_TRUE(sc.valid);
  // 0.7 / 0.9045 = 0.774: the finest row.
  EXPECT_FLOAT_EQ(sc.iv.modnum, 0.1f);
  bool found = false;
  for (const esc_tick_struct& t : sc.ticks) {
    // The tick is looked up by value within a tolerance, since 1.2 has no exact float form. The
    // found flag keeps the test from passing when no tick matches.
    if (std::fabs(t.value - 1.2f) < 1e-4f) {
      found = true;
      EXPECT_TRUE(t.major);
      EXPECT_EQ(t.number, 120);
      EXPECT_EQ(t.digits, 3);
      EXPECT_TRUE(t.point);
    }
  }
  EXPECT_TRUE(found);
}

TEST_F(eng_scale_test, AdaptiveAirspeedLowEndRoundsToNumberInterval) {
  // Vso 50, Vne 180 in knots: 30..200 over 330 degrees, k = 1, range 170.
  esc_dial_struct d{30, 200, 0, 330, 30, true, true, true, 0, 0};
  const esc_scale_struct sc = ESC_build(d);
  ASSERT_TRUE(sc.valid);
  EXPECT_FLOAT_EQ(sc.iv.step, 5.0f);
  EXPECT_FLOAT_EQ(sc.iv.modnum, 20.0f);
  EXPECT_FLOAT_EQ(sc.iv.units, 1.0f);
  EXPECT_FLOAT_EQ(sc.lo_val, 40.0f);
  EXPECT_FLOAT_EQ(ESC_law(d, sc.lo_val, 30.0f), 0.0f);  // rests at the low end
  EXPECT_FLOAT_EQ(ESC_law(d, sc.lo_val, 200.0f), 330.0f);
  std::vector<int> numbers;
  for (const esc_tick_struct& t : sc.ticks)
    if (t.major) numbers.push_back(t.number);
  EXPECT_EQ(numbers, (std::vector<int>{40, 60, 80, 100, 120, 140, 160, 180, 200}));
}

TEST_F(eng_scale_test, HostileRangesNeverHangOrFlood) {
  const float inf = INFINITY, nan = NAN;
  struct bad_case {
    float lo, hi, lo_ang, hi_ang, num_rad;
    bool valid;
  };
  // In the first row the added 1 is lost to float precision, leaving low equal to high, yet the
  // dial must stay valid. In the second, adding a step of 2e6 to -1e30 would not change the value,
  // so a loop that waits for the value to pass the high end would never finish.
  const bad_case cases[] = {
      {-1e10f, -1e10f + 1.0f, -135, 135, 30, true},
      {-1e30f, 1e30f, -135, 135, 30, true},
      {0, 1e30f, -135, 135, 0.001f, true},
      {0, 100, -135, -135, 30, false},  // no sweep: k is 0
      {nan, 100, -135, 135, 30, false}, {0, inf, -135, 135, 30, false},
      {0, 100, -1e9f, 1e9f, 30, true},  {0, 100, -135, 135, nan, false},
  };
  for (const bad_case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.lo << " " << c.hi << " " << c.lo_ang << " " << c.hi_ang);
    const esc_scale_struct sc = ESC_build(round_dial(c.lo, c.hi, c.lo_ang, c.hi_ang, c.num_rad));
    EXPECT_EQ(sc.valid, c.valid);
    EXPECT_LE(sc.ticks.size(), static_cast<size_t>(ESC_MAX_TICKS));
    for (const esc_tick_struct& t : sc.ticks) EXPECT_GE(t.number, 0);
  }
}

TEST_F(eng_scale_test, FixedArtAirspeedFacesMatchTheirBreakpoints) {
  struct asi_case {
    int type;
    float v, ang;
  };
  // Readings past a face's last breakpoint hold its final angle, as 505 does at 200 and 250, and
  // negative speed rests at 0. Face 509 still reads 0 at 60.
  const asi_case cases[] = {
      {505, 0, 0},     {505, 40, 30},    {505, 120, 206},  {505, 200, 320}, {505, 250, 320},
      {506, 60, 42},   {506, 140, 172},  {506, 300, 336},  {507, 60, 26},   {507, 200, 180},
      {508, 400, 330}, {509, 0, 0},      {509, 60, 0},     {510, 250, 244}, {511, 450, 334},
      {505, -10, 0},
  };
  for (const asi_case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.type << " at " << c.v);
    EXPECT_NEAR(asi_to_ang_of(c.type, c.v), c.ang, 0.01f);
  }
  // Type 499 has a generated scale rather than fixed breakpoints, and -1 is the answer for such a
  // type.
  EXPECT_FLOAT_EQ(asi_to_ang_of(499, 100.0f), -1.0f);
}

}  // namespace
