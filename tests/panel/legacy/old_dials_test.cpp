// The legacy engine and airspeed dials: the preset airspeed faces.
#include "panel/legacy/old_dials.h"

#include <gtest/gtest.h>

#include <limits>

#include "core/hl_types.h"
#include "tests/support/global_guard.h"

namespace {

class OldDialsTest : public ::testing::Test {
 protected:
  global_guard_class guard_;
  void TearDown() override { ins_type = -1; }
};

TEST_F(OldDialsTest, PresetFacesFollowTheirPrintedCurves) {
  struct face_case {
    int type;
    float kt;
    float deg;
  };
  // Hand sums of the three segments; the helicopter faces start 8 degrees below zero.
  const face_case cases[] = {
      {505, 40.0f, 30.0f},   {505, 120.0f, 206.0f}, {505, 200.0f, 320.0f}, {505, 900.0f, 320.0f},
      {506, 60.0f, 42.0f},   {506, 140.0f, 172.0f}, {506, 300.0f, 336.0f},
      {507, 60.0f, 26.0f},   {508, 200.0f, 180.0f}, {507, 400.0f, 330.0f},
      {509, 30.0f, 0.0f},    {510, 250.0f, 244.0f}, {509, 450.0f, 334.0f},
      {505, -20.0f, 0.0f},   {509, 0.0f, 0.0f},
      // No legacy face: inert whatever the speed.
      {511, 200.0f, 0.0f},   {504, 120.0f, 0.0f},   {512, 120.0f, 0.0f},
  };
  for (const face_case& c : cases) {
    SCOPED_TRACE(c.type);
    SCOPED_TRACE(c.kt);
    ins_type = c.type;
    EXPECT_NEAR(OLD_a_of_v(c.kt), c.deg, 0.01f);
  }
  ins_type = 505;
  const float a = OLD_a_of_v(std::numeric_limits<float>::quiet_NaN());
  EXPECT_TRUE(a >= 0.0f && a <= 360.0f);
}

}  // namespace
