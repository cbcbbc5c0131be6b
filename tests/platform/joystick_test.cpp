// The system path of the joysticks with a virtual device: found at open, its axes scaled, its
// hat and buttons read, released at close and found again by the next open.
#include "platform/joystick.h"

#include <gtest/gtest.h>

namespace {

// Gives a test its own virtual device with 3 axes, 1 hat and 4 buttons, and skips the test where
// none can be attached.
struct joystick_virtual_test : ::testing::Test {
  int handle = -1;
  void SetUp() override {
    PLAT_joy_set_source(nullptr);
    handle = PLAT_joy_attach_virtual(3, 1, 4);
    if (handle < 0) GTEST_SKIP() << "no virtual joystick on this system";
  }
  // googletest runs TearDown after a skipped SetUp too, so the detach can be handed a negative
  // handle.
  void TearDown() override {
    PLAT_joy_close();
    PLAT_joy_detach_virtual(handle);
  }
};

TEST_F(joystick_virtual_test, DeviceFoundReadAndFoundAgainAfterClose) {
  PLAT_joy_open();
  ASSERT_TRUE(PLAT_joy_present(0));
  EXPECT_FALSE(PLAT_joy_present(1));
  // Objects are numbered axes first, and hats start at PLAT_JOY_AXES, so 0, 1, 2 and that number
  // are present.
  for (int k = 0; k < PLAT_JOY_OBJECTS; ++k)
    EXPECT_EQ(PLAT_joy_has(0, k), k < 3 || k == PLAT_JOY_AXES) << "object " << k;

  struct axis_case {
    int raw;
    float want;
  };
  for (const axis_case c : {axis_case{32767, 100}, {-32768, -100}, {0, 0}, {16384, 50}}) {
    PLAT_joy_virtual_axis(handle, 0, c.raw);
    plat_joy_state st;
    ASSERT_TRUE(PLAT_joy_read(0, st));
    EXPECT_EQ(st.axis[0], c.want) << "raw " << c.raw;
  }

  plat_joy_state st;
  // Bits 1 and 2 together make 45 degrees, reported in hundredths as 4500.
  PLAT_joy_virtual_hat(handle, 0, 0x01 | 0x02);  // up and right
  PLAT_joy_virtual_button(handle, 2, true);
  ASSERT_TRUE(PLAT_joy_read(0, st));
  EXPECT_EQ(st.hat[0], 4500);
  EXPECT_EQ(st.button[2], 1);
  EXPECT_EQ(st.button[1], 0);
  PLAT_joy_virtual_hat(handle, 0, 0);
  PLAT_joy_virtual_button(handle, 2, false);
  ASSERT_TRUE(PLAT_joy_read(0, st));
  EXPECT_EQ(st.hat[0], PLAT_JOY_HAT_CENTRED);
  EXPECT_EQ(st.button[2], 0);

  PLAT_joy_close();
  EXPECT_FALSE(PLAT_joy_present(0));
  EXPECT_FALSE(PLAT_joy_read(0, st));
  // The close let go of the device but did not detach it, so a new open can find it.
  PLAT_joy_open();
  EXPECT_TRUE(PLAT_joy_present(0));
}

TEST(joystick_scaling_test, HatBitsToAngles) {
  struct hat_case {
    int bits, angle;
  };
  // The bits are 1 up, 2 right, 4 down and 8 left. Neighbours add up to a diagonal, as 4 + 8 = 12
  // gives 22500; opposite bits, as in 5 or 15, have no angle.
  const hat_case cases[] = {{0, PLAT_JOY_HAT_CENTRED}, {1, 0},     {3, 4500},  {2, 9000},
                            {6, 13500},                {4, 18000}, {12, 22500}, {8, 27000},
                            {9, 31500},                {5, PLAT_JOY_HAT_OTHER}, {15, PLAT_JOY_HAT_OTHER}};
  for (const hat_case& c : cases) EXPECT_EQ(PLAT_joy_hat_angle(c.bits), c.angle) << c.bits;
}

TEST(joystick_scaling_test, AxisRoundedAndClamped) {
  // -32768 lies one step further from zero than 32767, yet both ends must give exactly 100 in
  // size.
  EXPECT_EQ(PLAT_joy_scale_axis(-32768), -100.0f);
  EXPECT_EQ(PLAT_joy_scale_axis(32767), 100.0f);
  EXPECT_EQ(PLAT_joy_scale_axis(163), 0.0f);   // 0.497 rounds down
  EXPECT_EQ(PLAT_joy_scale_axis(165), 1.0f);   // 0.504 rounds up
}

}  // namespace
