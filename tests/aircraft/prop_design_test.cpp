// The propeller design rule on a small record in file units: a 3.1 ft blade of ten elements at
// 2,400 rpm designed for 145 kt, the trainer's propeller.
#include "aircraft/acf_prop_design.h"

#include <gtest/gtest.h>

#include <cmath>

#include "core/acf_parts_struct.h"
#include "core/acf_struct.h"
#include "core/con_struct.h"
#include "core/con_units.h"
#include "core/flt_struct.h"
#include "core/records_reset.h"

namespace {

// Twist (degrees) of each element centre along the helix of 145 kt at 2,400 rpm: atan(V / wr)
// with V = 74.594 m/s, w = 251.327 rad/s and r = (el + 0.5) x 0.31 ft x 0.3048 m/ft.
constexpr float kApdTwist[10] = {80.9557f, 64.4741f, 51.4843f, 41.9072f, 34.9164f,
                                 29.7315f, 25.7924f, 22.7250f, 20.2817f, 18.2964f};

class PropDesignTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CON_set_units(con);
    clear_acf(0);
    clear_flt(0);
  }
  void TearDown() override {
    clear_acf(0);
    clear_flt(0);
  }
  // One piston engine turning a propeller of prop_type, designed for 145 kt at 2,400 rpm with
  // a design blade speed of des_kts_prp; a pitch range of 5 to 20 degrees.
  static veh_struct& make(int prop_type, float des_kts_prp = 600.0f) {
    veh_struct& v = veh[0];
    v.num_engines = v.num_thrustpoints = 1;
    veh_engn_struct& e = v.engn[0];
    e.engn_type = 0, e.prop_type = prop_type;
    e.min_pitch = 5.0f, e.max_pitch = 20.0f;
    e.des_rpm_prp = 2400.0f, e.des_kts_acf = 145.0f, e.des_kts_prp = des_kts_prp;
    veh_wing_struct& blade = v.wing[0];
    blade.semilen_SEG = 3.1f;
    blade.els = 10;
    blade.element_len = 0.31f;
    return v;
  }
};

TEST_F(PropDesignTest, FixedPitchKeepsAbsoluteTwistAlongTheDesignHelix) {
  veh_struct& v = make(0);
  ACF_prop_design(0, 0.05f);
  EXPECT_EQ(v.engn[0].min_pitch, 0.0f);
  EXPECT_EQ(v.engn[0].max_pitch, 0.0f);
  EXPECT_EQ(v.wing[0].els, 10);
  for (int el = 0; el < 10; ++el) {
    SCOPED_TRACE(el);
    // Measured on feet instead of metres, the tip would come out at 5.75 degrees.
    EXPECT_NEAR(v.wing[0].incidence[el], kApdTwist[el], 0.005f);
    EXPECT_EQ(v.engn[0].bladesweep[el], 0.0f);
  }
  // Applying the rule again changes nothing.
  ACF_prop_design(0, 0.05f);
  for (int el = 0; el < 10; ++el) EXPECT_NEAR(v.wing[0].incidence[el], kApdTwist[el], 0.005f);
}

TEST_F(PropDesignTest, OtherKindsTwistRelativeToTheTipAndKeepTheirPitchRange) {
  for (int prop_type : {1, 2, 3, 5}) {
    SCOPED_TRACE(prop_type);
    veh_struct& v = make(prop_type);
    ACF_prop_design(0, 0.05f);
    EXPECT_EQ(v.engn[0].min_pitch, 5.0f);
    EXPECT_EQ(v.engn[0].max_pitch, 20.0f);
    for (int el = 0; el < 10; ++el)
      EXPECT_NEAR(v.wing[0].incidence[el], kApdTwist[el] - kApdTwist[9], 0.005f) << el;
    clear_acf(0);
  }
  // A lift fan keeps absolute twist, like a fixed-pitch propeller.
  veh_struct& fan = make(6);
  ACF_prop_design(0, 0.05f);
  EXPECT_EQ(fan.engn[0].max_pitch, 0.0f);
  EXPECT_NEAR(fan.wing[0].incidence[9], kApdTwist[9], 0.005f);
}

TEST_F(PropDesignTest, BladesFasterThanTheDesignBladeSpeedSweepBack) {
  // 100 kt (51.4 m/s) of design blade speed: every element moves faster through the air.
  veh_struct& v = make(0, 100.0f);
  ACF_prop_design(0, 0.1f);
  for (int el = 0; el < 10; ++el) EXPECT_NEAR(v.engn[0].bladesweep[el], 0.5f, 1e-5f) << el;
  // At most 90 degrees, however long the rule runs.
  ACF_prop_design(0, 100.0f);
  for (int el = 0; el < 10; ++el) EXPECT_EQ(v.engn[0].bladesweep[el], 90.0f) << el;
  // Back above every element's speed the sweep returns to 0 and stops there.
  v.engn[0].des_kts_prp = 600.0f;
  ACF_prop_design(0, 100.0f);
  for (int el = 0; el < 10; ++el) EXPECT_EQ(v.engn[0].bladesweep[el], 0.0f) << el;
}

TEST_F(PropDesignTest, OnlyDiscsThatExist) {
  veh_struct& v = make(0);
  v.engn[0].engn_type = 4;  // a jet turns no propeller
  v.wing[0].incidence[3] = 7.0f;
  ACF_prop_design(0, 0.05f);
  EXPECT_EQ(v.wing[0].incidence[3], 7.0f);
  EXPECT_EQ(v.engn[0].max_pitch, 20.0f);
  ACF_prop_design(-1, 0.05f);
  ACF_prop_design(ACF_SLOTS, 0.05f);
}

// An engine just chosen on a new design has no design rpm: the blade does not turn, so its twist
// is the formula's limit, across the flow when there is one, flat when there is none.
TEST_F(PropDesignTest, ABladeThatDoesNotTurnTakesTheLimitOfTheHelix) {
  struct row {
    int prop_type;
    float des_kts_acf, twist;
  };
  for (const row r : {row{0, 145.0f, 90.0f}, row{0, 0.0f, 0.0f}, row{0, -20.0f, 0.0f},
                      row{2, 145.0f, 0.0f}}) {
    SCOPED_TRACE(::testing::Message() << r.prop_type << " " << r.des_kts_acf);
    veh_struct& v = make(r.prop_type);
    v.engn[0].des_rpm_prp = 0.0f;
    v.engn[0].des_kts_acf = r.des_kts_acf;
    ACF_prop_design(0, 0.05f);
    for (int el = 0; el < 10; ++el) EXPECT_EQ(v.wing[0].incidence[el], r.twist) << el;
    clear_acf(0);
  }
}

// An element position that is not a number counts as the hub: no NaN twist, and none carried to
// the other elements by the tip-relative shift.
TEST_F(PropDesignTest, AnElementPositionThatIsNotANumberCountsAsTheHub) {
  for (const float len : {NAN, INFINITY}) {
    SCOPED_TRACE(len);
    veh_struct& v = make(2);
    v.wing[0].element_len = len;
    ACF_prop_design(0, 0.05f);
    for (int el = 0; el < 10; ++el) {
      EXPECT_EQ(v.wing[0].incidence[el], 0.0f) << el;  // 90 at every element, less the tip's
      EXPECT_TRUE(std::isfinite(v.engn[0].bladesweep[el])) << el;
    }
    clear_acf(0);
  }
}

}  // namespace
