// The trim actuators as commands: which axis and direction each code moves, the held and single
// press steps, the rotor trim's rate and limits, and the actuator wheel turning while a trim
// moves.
#include "panel/trims.h"

#include <gtest/gtest.h>

#include "core/acf_struct.h"
#include "core/flt_struct.h"
#include "core/hl_types.h"
#include "core/mnw_struct.h"
#include "core/records_reset.h"
#include "panel/trims_internal.h"
#include "tests/support/global_guard.h"

namespace {

class TrimsTest : public ::testing::Test {
 protected:
  global_guard_class guard_;
  int saved_ins_type_ = ins_type;
  void SetUp() override {
    clear_acf(0);
    clear_flt(0);
    TRIM_reset_actuators();
    veh[0].elev_trim_speedrat = 2.0f;
    veh[0].rudd_trim_speedrat = 0.5f;
    veh[0].ailn_trim_speedrat = 1.0f;
    mnw.prd_FM = 0.02f;
    mnw.totl_time = 100.0f;
  }
  void TearDown() override {
    clear_acf(0);
    clear_flt(0);
    TRIM_reset_actuators();
    ins_type = saved_ins_type_;
  }
};

TEST_F(TrimsTest, EachCodeMovesItsAxisByTheHeldOrSinglePressStep) {
  struct trim_case {
    const char* name;
    int code;
    int held;
    float elev, rudd, ailn;  // expected trims after one call
    int ins;
  };
  // Held: 0.05 per second x 0.02 s = 0.001; a single press 0.0005; times the axis's speed ratio.
  const trim_case cases[] = {
      {"pitch up held", 24, 1, 0.002f, 0.0f, 0.0f, 158},
      {"pitch down pressed", 26, 0, -0.001f, 0.0f, 0.0f, 158},
      {"yaw left held", 29, 1, 0.0f, -0.0005f, 0.0f, 159},
      {"yaw right pressed", 31, 0, 0.0f, 0.00025f, 0.0f, 159},
      {"roll left pressed", 32, 0, 0.0f, 0.0f, -0.0005f, 160},
      {"roll right held", 34, 1, 0.0f, 0.0f, 0.001f, 160},
  };
  for (const trim_case& c : cases) {
    SCOPED_TRACE(c.name);
    flt[0].elev_trim = flt[0].rudd_trim = flt[0].ailn_trim = 0.0f;
    update_trims(c.code, c.held);
    EXPECT_FLOAT_EQ(flt[0].elev_trim, c.elev);
    EXPECT_FLOAT_EQ(flt[0].rudd_trim, c.rudd);
    EXPECT_FLOAT_EQ(flt[0].ailn_trim, c.ailn);
    EXPECT_EQ(ins_type, c.ins);
  }
}

// The trims themselves are not limited here: the flight model holds them to the aircraft's range.
TEST_F(TrimsTest, PitchTrimIsNotLimitedHere) {
  flt[0].elev_trim = 0.9995f;
  veh[0].elev_trim_speedrat = 1.0f;
  for (int k = 0; k < 3; ++k) update_trims(24, 0);
  EXPECT_NEAR(flt[0].elev_trim, 1.001f, 1e-6f);
}

TEST_F(TrimsTest, RotorTrimMovesAtItsRateWithinZeroToOne) {
  flt[0].rotr_trim = 0.5f;
  update_trims(27, 0);  // 0.2 per second whether held or not
  EXPECT_FLOAT_EQ(flt[0].rotr_trim, 0.504f);
  update_trims(28, 1);
  EXPECT_FLOAT_EQ(flt[0].rotr_trim, 0.5f);
  flt[0].rotr_trim = 0.999f;
  update_trims(27, 1);
  EXPECT_EQ(flt[0].rotr_trim, 1.0f);
  flt[0].rotr_trim = 0.001f;
  update_trims(28, 0);
  EXPECT_EQ(flt[0].rotr_trim, 0.0f);
  EXPECT_EQ(ins_type, 161);
}

TEST_F(TrimsTest, OtherCodesAreThePanelCallAndMoveNothing) {
  ins_type = 7;
  for (int code : {-1, 0, 25, 30, 33, 35}) {
    SCOPED_TRACE(code);
    update_trims(code, 1);
  }
  EXPECT_EQ(flt[0].elev_trim, 0.0f);
  EXPECT_EQ(flt[0].rudd_trim, 0.0f);
  EXPECT_EQ(flt[0].ailn_trim, 0.0f);
  EXPECT_EQ(flt[0].rotr_trim, 0.0f);
  EXPECT_EQ(ins_type, 7);
}

// The wheel turns 20 art frames per second against the trim's direction, wrapping through its
// ten frames; it turns only while the trim moved within the last flight-model step.
TEST_F(TrimsTest, TheWheelTurnsWhileTheTrimMoves) {
  update_trims(24, 1);  // pitch up: phase down by 20 x 0.02 = 0.4, wrapped into 0..9.99
  trim_actuator_struct w = TRIM_actuator(0);
  EXPECT_NEAR(w.phase_rot, 9.59f, 1e-4f);
  EXPECT_NEAR(w.del_rot, -0.4f, 1e-6f);
  EXPECT_FLOAT_EQ(w.time_rot, 100.02f);
  update_trims(32, 0);  // roll left, the roll wheel's own: phase up by 0.4
  EXPECT_NEAR(TRIM_actuator(1).phase_rot, 0.4f, 1e-6f);
  EXPECT_NEAR(TRIM_actuator(0).phase_rot, 9.59f, 1e-4f);
  // Thirty more steps carry the phase once round the ten frames.
  for (int k = 0; k < 30; ++k) update_trims(32, 0);
  EXPECT_NEAR(TRIM_actuator(1).phase_rot, 0.4f + 30 * 0.4f - 9.99f, 1e-3f);
  EXPECT_EQ(TRIM_actuator(4).del_rot, 0.0f);
}

}  // namespace
