// The map's rotation helpers and the panel fonts' cell constants.
#include <gtest/gtest.h>

#include <cmath>

#include "core/con_struct.h"
#include "core/con_units.h"
#include "core/hl_consts.h"
#include "core/util.h"

namespace {

class rotation_helpers_test : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = con;
    CON_set_units(con);
  }
  void TearDown() override { con = saved_; }

 private:
  con_struct saved_;
};

TEST_F(rotation_helpers_test, QuarterTurnsMoveTheAxes) {
  // A quarter turn takes +z onto -x and +x onto +z.
  EXPECT_NEAR(rx3d(0.0f, 1.0f, 90.0f), -1.0f, 1e-6f);
  EXPECT_NEAR(rz3d(1.0f, 0.0f, 90.0f), 1.0f, 1e-6f);
  // Single precision: the cosine of a quarter turn is a few 1e-8, not zero.
  const float x = rx3d(1.0f, 0.0f, 90.0f);
  EXPECT_NEAR(x, 0.0f, 1e-6f);
  EXPECT_NE(x, 0.0f);
  // A turn keeps the length.
  const float a = rx3d(3.0f, 4.0f, 37.0f), b = rz3d(3.0f, 4.0f, 37.0f);
  EXPECT_NEAR(std::sqrt(a * a + b * b), 5.0f, 1e-5f);
}

TEST(font_cells_test, CellConstantsAndTheirShares) {
  EXPECT_EQ(inv_num_NUM, 0.0625f);
  EXPECT_EQ(inv_num_TEXT, 1.0f / 53.0f);
  EXPECT_EQ(NUM_DIM * inv_num_NUM, 1.0f);
  // The named cells follow the ten digits in this order.
  const float named[] = {NUM_period, NUM_underscore, NUM_dash, NUM_colon, NUM_lead_zero, NUM_tick};
  for (int k = 0; k < 6; ++k) EXPECT_EQ(named[k], 10.0f + k);
}

}  // namespace
