// The fire trigger's flag and its queries.
#include <gtest/gtest.h>

#include "core/mnw_struct.h"
#include "shell/fire_key.h"
#include "tests/support/global_guard.h"

namespace {

class FireKeyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    mnw.fire_key_is_down = mnw.starter_key_is_down = 0;
    FIRE_reset_state();
  }
  void TearDown() override { FIRE_reset_state(); }
  global_guard_class guard;
};

TEST_F(FireKeyTest, ASinglePressIsSeenOnceWhoeverAsks) {
  EXPECT_EQ(in_single_fire(), 0);
  EXPECT_EQ(in_contin_fire(), 0);
  start_fire();
  EXPECT_EQ(mnw.fire_key_is_down, 1);
  EXPECT_EQ(in_single_fire(), 1);
  // A second reader in the same frame, or any later query while held, sees no new press.
  EXPECT_EQ(in_single_fire(), 0);
  start_fire();  // the key repeating
  EXPECT_EQ(in_single_fire(), 0);
  EXPECT_EQ(in_contin_fire(), 1);
  EXPECT_EQ(in_contin_fire(), 1);

  // Any key release ends both; the next press is a press again once the query saw it up.
  stop_fire();
  EXPECT_EQ(in_contin_fire(), 0);
  EXPECT_EQ(in_single_fire(), 0);
  start_fire();
  EXPECT_EQ(in_single_fire(), 1);
}

TEST_F(FireKeyTest, APressAndReleaseBetweenTwoQueriesIsNotSeen) {
  start_fire();
  EXPECT_EQ(in_single_fire(), 1);
  stop_fire();
  start_fire();
  EXPECT_EQ(in_single_fire(), 0);
  // The test reset forgets the last press.
  FIRE_reset_state();
  EXPECT_EQ(in_single_fire(), 1);
}

TEST_F(FireKeyTest, AKeyReleaseEndsTheStarterToo) {
  mnw.starter_key_is_down = 1;
  start_fire();
  stop_starter();
  EXPECT_EQ(mnw.starter_key_is_down, 0);
  EXPECT_EQ(mnw.fire_key_is_down, 1);
  stop_fire();
  EXPECT_EQ(mnw.fire_key_is_down, 0);
}

}  // namespace
