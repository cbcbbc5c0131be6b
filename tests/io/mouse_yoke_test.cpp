// The mouse yoke and view look: the view centre, the yoke click and what switches the yoke off,
// pitch and roll from the pointer without the curve, the free viewer, mouse look and joystick
// look with worked numbers, and the look axes through the frame's joystick step.
#include <gtest/gtest.h>

#include <string>

#include "core/acf_struct.h"
#include "core/inet_struct.h"
#include "core/mnw_struct.h"
#include "core/records_reset.h"
#include "core/ren_struct.h"
#include "core/zoom.h"
#include "io/devices.h"
#include "io/io_settings.h"
#include "flightmodel/state/fm_settings.h"
#include "platform/joystick.h"
#include "tests/support/global_guard.h"

namespace {

// Fixture for tests that drive the mouse step directly: SetUp builds one known screen, view and
// aircraft, and each test then changes only the fields it is about.
class mouse_step_test : public ::testing::Test {
 protected:
  global_guard_class guard_;
  // These copies are taken when the fixture is constructed, before SetUp overwrites the globals.
  // Tests that call TearDown and SetUp again for each case therefore still restore the state from
  // before the test.
  ren_struct saved_ren_ = ren;
  inet_struct saved_net_ = net;
  float saved_scroll_ = zoom.Pscroll_pix;

  void SetUp() override {
    mnw = mnw_struct();
    mnw.x_res_now = 1024;
    mnw.y_res_now = 768;
    mnw.xy_scale = 1.0f;
    mnw.prd_FM = 0.05f;
    // Clearing the aircraft has to come before the head-up display centre is written below, or the
    // centre would not be the one the tests count on.
    clear_acf(0);
    ren = ren_struct();
    ren.view_type_act = 1519;
    ren.wpn_to_track = -1;
    // Every look direction has its panel image; the lit forward image does not, so the forward
    // view uses image 0.
    for (int i = 0; i < 8; ++i) ren.view_bmp_avail[i] = 1;
    net = inet_struct();
    zoom.Pscroll_pix = 0.0f;
    veh[0].HUD_ctr_x = 512.0f;
    // Deliberately different from 384, half the screen height, so a test can tell the cockpit
    // centre from the centre of an outside view.
    veh[0].HUD_ctr_y[0] = 590.0f;
    JOY_reset_mouse_step();
  }
  void TearDown() override {
    JOY_reset_mouse_step();
    clear_acf(0);
    ren = saved_ren_;
    net = saved_net_;
    zoom.Pscroll_pix = saved_scroll_;
  }
  // The pointer's y counts upwards: with the centre at 384, a y of 192 is below it.
  static void pointer(float x, float y, int click = 0) {
    mnw.mx = x;
    mnw.my = y;
    mnw.mouse_clicked = click;
  }
  // Runs one step with the pointer already in place. The click defaults to 0, so a click lasts a
  // single frame unless the next call asks for another.
  static void frame(float x, float y, int click = 0) {
    pointer(x, y, click);
    JOY_mouse_yoke_and_look();
  }
};

// Deflection is the distance from the centre over 100 pixels, limited to 1 either way. Pointer
// (482, 404) gives roll (482 - 512) / 100 = -0.3 and pitch (384 - 404) / 100 = -0.2, while (300,
// 600) would give -2.12 and -2.16 and is held at -1.
TEST_F(mouse_step_test, YokeGivesPitchAndRollWithoutTheCurve) {
  struct yoke_case {
    float x, y, roll, pitch;
  };
  // A null zone and the steepest response would change every value below if they applied.
  for (int g = 0; g < MNW_CURVE_AXES; ++g) mnw.joy_null_rat[g] = 0.2f, mnw.joy_power_rat[g] = 0.0f;
  frame(512, 384, 1);
  ASSERT_EQ(mnw.mouse_is_joy, 1);
  const yoke_case cases[] = {{662, 384, 1.0f, 0.0f},   {512, 334, 0.0f, 0.5f},
                             {482, 404, -0.3f, -0.2f}, {612, 284, 1.0f, 1.0f},
                             {300, 600, -1.0f, -1.0f}, {512, 384, 0.0f, 0.0f}};
  for (const yoke_case& c : cases) {
    SCOPED_TRACE(std::to_string(c.x) + ", " + std::to_string(c.y));
    // Cleared for each case, so the checks below show that this very frame marked both axes as
    // assigned.
    mnw.assigned[1] = mnw.assigned[2] = 0;
    frame(c.x, c.y);
    EXPECT_NEAR(mnw.axis[2], c.roll, 1e-6);
    EXPECT_NEAR(mnw.axis[1], c.pitch, 1e-6);
    EXPECT_EQ(mnw.assigned[1], 1);
    EXPECT_EQ(mnw.assigned[2], 1);
  }
}

TEST_F(mouse_step_test, ViewCentreAndTheClickAroundIt) {
  struct centre_case {
    const char* name;
    int view, image;
    float hud_y, scroll, xy_scale, cx, cy;
  };
  // An outside view is centred at half the logical height: 768 / 1.5 / 2 = 256, and a scale of 0
  // counts as 1. A cockpit view takes its image's head-up display height less the scroll: 500 - 20
  // = 480.
  const centre_case cases[] = {
      {"outside view", 1519, 0, 0.0f, 0.0f, 1.0f, 512.0f, 384.0f},
      {"outside view, scaled window", 1516, 0, 0.0f, 0.0f, 1.5f, 512.0f, 256.0f},
      {"outside view, unset scale", 1516, 0, 0.0f, 0.0f, 0.0f, 512.0f, 384.0f},
      {"forward cockpit", 1500, 0, 590.0f, 0.0f, 1.0f, 512.0f, 590.0f},
      {"glance left, scrolled panel", 1507, 6, 500.0f, 20.0f, 1.0f, 512.0f, 480.0f},
  };
  for (const centre_case& c : cases) {
    SCOPED_TRACE(c.name);
    // Starts each case without the yoke or view left by the last one. Ending on SetUp keeps the
    // framework's own final TearDown paired.
    TearDown();
    SetUp();
    ren.view_type_act = c.view;
    mnw.xy_scale = c.xy_scale;
    veh[0].HUD_ctr_y[c.image] = c.hud_y;
    zoom.Pscroll_pix = c.scroll;
    frame(c.cx, c.cy);  // the first frame learns the centre's height
    // The corners of the 100-pixel square take the yoke; one pixel beyond does not.
    struct click_case {
      float dx, dy;
      int yoke;
    };
    // The order matters, because a click inside the square toggles the yoke: the second entry lets
    // go of what the first took, the next two miss while it is off, the fifth takes it again and
    // the last lets go.
    const click_case clicks[] = {{100, 100, 1}, {-100, -100, 0}, {101, 0, 0}, {0, -101, 0},
                                 {-100, 100, 1}, {0, 0, 0}};
    for (const click_case& k : clicks) {
      frame(c.cx + k.dx, c.cy + k.dy, 1);
      EXPECT_EQ(mnw.mouse_is_joy, k.yoke) << k.dx << ", " << k.dy;
    }
  }
}

TEST_F(mouse_step_test, OtherControlSourcesKeepTheYokeOff) {
  struct source_case {
    const char* name;
    // A plain function pointer is enough because the lambdas capture nothing and write only
    // globals.
    void (*set)();
    int blocks;
  };
  // Destinations 13 and 18 lie just outside the blocking range 14 to 17 and pin down both of its
  // ends.
  const source_case cases[] = {
      {"joystick moved", [] { mnw.has_joy = 1; }, 1},
      {"hardware yoke", [] { mnw.eq_pfc_yoke = 1; }, 1},
      {"master destination 14", [] { net.use_ip[14] = 1; }, 1},
      {"master destination 15", [] { net.use_ip[15] = 1; }, 1},
      {"master destination 16", [] { net.use_ip[16] = 1; }, 1},
      {"master destination 17", [] { net.use_ip[17] = 1; }, 1},
      {"raw joystick data received", [] { net.getting_rawjoy = 1; }, 1},
      {"stability data received", [] { net.getting_astab = 1; }, 1},
      {"flight controls received", [] { net.getting_flightcons = 1; }, 1},
      {"destination 13", [] { net.use_ip[13] = 1; }, 0},
      {"destination 18", [] { net.use_ip[18] = 1; }, 0},
  };
  for (const source_case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    frame(512, 384, 1);
    ASSERT_EQ(mnw.mouse_is_joy, 1);
    c.set();
    mnw.axis[1] = mnw.axis[2] = 0.0f;
    // Zeroed after the yoke was taken, so a 1 afterwards can only come from the next frame.
    mnw.assigned[1] = mnw.assigned[2] = 0;
    frame(600, 300);  // off in this very frame: the pointer steers nothing
    EXPECT_EQ(mnw.mouse_is_joy, c.blocks ? 0 : 1);
    EXPECT_EQ(mnw.assigned[2], c.blocks ? 0 : 1);
    frame(512, 384, 1);
    EXPECT_EQ(mnw.mouse_is_joy, 0) << "a click lets go, or finds the yoke held off";
    // This second click tells the two cases apart: a free yoke, just let go, is taken again, while
    // a blocked one stays off.
    frame(512, 384, 1);
    EXPECT_EQ(mnw.mouse_is_joy, c.blocks ? 0 : 1);
  }
}

TEST_F(mouse_step_test, AViewMoveLetsGoOfTheYokeAndTheJoystickLook) {
  struct move_case {
    const char* name;
    float scroll;
    int next_view, still_on;
  };
  // The centre's height is what counts: a shift of 1 pixel is tolerated and 2 is not. Changing to
  // the chase view moves it from 590 to 384.
  const move_case cases[] = {
      {"panel scrolled 2 pixels", 2.0f, 1500, 0},
      {"panel scrolled 1 pixel", 1.0f, 1500, 1},
      {"forward view to the chase view", 0.0f, 1519, 0},
  };
  for (const move_case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    ren.view_type_act = 1500;
    frame(512, 590, 1);
    ASSERT_EQ(mnw.mouse_is_joy, 1);
    ren.joy_look = 1;
    zoom.Pscroll_pix = c.scroll;
    ren.view_type_act = c.next_view;
    // The pointer follows the scrolled centre, so the yoke is not lost merely because the pointer
    // is off it.
    frame(512, 590 - c.scroll);
    EXPECT_EQ(mnw.mouse_is_joy, c.still_on);
    EXPECT_EQ(ren.joy_look, c.still_on);
  }
}

// Halfway to the screen edge turns the viewer 2.25 degrees in a 0.05 s frame, or 45 degrees a
// second. Heading wraps, 359 + 2.25 becoming 1.25, but pitch stops at -90 instead of reaching
// -91.25.
TEST_F(mouse_step_test, FreeViewTurnsWithThePointer) {
  struct free_case {
    const char* name;
    float x, y, psi0, the0, psi, the;
  };
  // 0.05 s frames on a 1024 x 768 screen, centre (512, 384).
  const free_case cases[] = {
      {"256 right", 768, 384, 10.0f, 0.0f, 12.25f, 0.0f},
      {"256 right from 359 wraps", 768, 384, 359.0f, 0.0f, 1.25f, 0.0f},
      {"192 below", 512, 192, 0.0f, 0.0f, 0.0f, -2.25f},
      {"192 below from -89 is held", 512, 192, 0.0f, -89.0f, 0.0f, -90.0f},
      {"at the centre", 512, 384, 123.0f, 45.0f, 123.0f, 45.0f},
      {"256 left from 1", 256, 384, 1.0f, 0.0f, 358.75f, 0.0f},
  };
  for (const free_case& c : cases) {
    SCOPED_TRACE(c.name);
    ren.view_type_act = 1541;
    ren.viewer_psi = c.psi0;
    ren.viewer_the = c.the0;
    ren.mouse_look_os_psi = 7.0f;  // the look offsets are kept in the free view
    ren.joy_look_os_the = 8.0f;
    frame(c.x, c.y);
    EXPECT_NEAR(ren.viewer_psi, c.psi, 1e-4);
    EXPECT_NEAR(ren.viewer_the, c.the, 1e-4);
    EXPECT_EQ(ren.mouse_look_os_psi, 7.0f);
    EXPECT_EQ(ren.joy_look_os_the, 8.0f);
  }
}

TEST_F(mouse_step_test, MouseLookAndJoystickLookEaseTheOffsets) {
  // k = 6 x 0.05 = 0.3.
  ren.view_type_act = 1500;
  // Puts the cockpit centre at mid-screen, so that y 768 is a full half-screen above it.
  veh[0].HUD_ctr_y[0] = 384.0f;
  ren.mouse_look = 1;
  // The offset moves by k times what is left to its target. Halfway right aims at 90 degrees and
  // the top edge at 90, so each gains 0.3 x 90 = 27; the left edge below aims at -180 and gives
  // -54.
  frame(768, 768);
  EXPECT_NEAR(ren.mouse_look_os_psi, 27.0f, 1e-4);
  EXPECT_NEAR(ren.mouse_look_os_the, 27.0f, 1e-4);
  ren.mouse_look_os_psi = ren.mouse_look_os_the = 0.0f;
  frame(0, 384);
  EXPECT_NEAR(ren.mouse_look_os_psi, -54.0f, 1e-4);
  EXPECT_NEAR(ren.mouse_look_os_the, 0.0f, 1e-4);

  ren.mouse_look = 0;
  ren.joy_look = 1;
  ren.joy_look_os_psi = 60.0f;
  ren.mouse_look_os_psi = 0.0f;
  // Joystick look eases the same mouse_look offsets, with the joy_look ones as targets: 0.3 x 60 =
  // 18.
  frame(512, 384);
  EXPECT_NEAR(ren.mouse_look_os_psi, 18.0f, 1e-4);
  // Twenty frames in all leave 60 x 0.7^20, about 0.05 degrees, which is inside the tolerance of
  // 0.1.
  for (int i = 0; i < 19; ++i) frame(512, 384);
  EXPECT_NEAR(ren.mouse_look_os_psi, 60.0f, 0.1);

  // A long frame overshoots: k is 1.5.
  mnw.prd_FM = 0.25f;
  ren.joy_look_os_psi = 90.0f;
  ren.mouse_look_os_psi = 0.0f;
  frame(512, 384);
  // k is not limited to 1: 1.5 x 90 = 135, past the target of 90.
  EXPECT_NEAR(ren.mouse_look_os_psi, 135.0f, 1e-3);
}

TEST_F(mouse_step_test, ViewsWithoutLookClearAllFourOffsets) {
  struct clear_case {
    int view, wpn_to_track, mouse_look;
  };
  // Weapon index 0 already counts as tracking; only -1 means none. Both mouse look settings
  // appear, since neither may keep the offsets alive.
  const clear_case cases[] = {{1516, -1, 1}, {1517, -1, 0}, {1519, -1, 1}, {1520, -1, 0},
                              {1521, -1, 1}, {1522, -1, 0}, {1540, -1, 1}, {1500, 0, 1},
                              {1500, 5, 0}};
  for (const clear_case& c : cases) {
    SCOPED_TRACE(std::to_string(c.view) + " tracking " + std::to_string(c.wpn_to_track));
    TearDown();
    SetUp();
    ren.view_type_act = c.view;
    ren.wpn_to_track = c.wpn_to_track;
    ren.mouse_look = c.mouse_look;
    ren.joy_look = 1;
    // All four start away from zero and the pointer is off centre, so the zeros below can only
    // come from clearing.
    ren.joy_look_os_psi = 30.0f, ren.joy_look_os_the = 20.0f;
    ren.mouse_look_os_psi = 10.0f, ren.mouse_look_os_the = 5.0f;
    frame(700, 500);
    EXPECT_EQ(ren.joy_look_os_psi, 0.0f);
    EXPECT_EQ(ren.joy_look_os_the, 0.0f);
    EXPECT_EQ(ren.mouse_look_os_psi, 0.0f);
    EXPECT_EQ(ren.mouse_look_os_the, 0.0f);
  }
}

// The look axes through the frame's joystick step: the targets are set from the calibrated
// value, uncurved, and the look switched on.
TEST_F(mouse_step_test, LookAxesSetTheTargets) {
  plat_joy_table_device dev[PLAT_JOY_DEVICES];
  dev[0].present = true;
  dev[0].has[0] = dev[0].has[1] = true;
  PLAT_joy_set_source(dev);
  mnw.joy_AXIS_use[0] = 30;
  mnw.joy_AXIS_use[1] = 31;
  // With this range a raw 50 calibrates to (50 + 100) / 200 = 0.75. The heading target is then
  // (0.75 - 0.5) x 360 = 90 and the pitch target (0.25 - 0.5) x 180 = -45.
  for (int i = 0; i < 2; ++i) mnw.lo_raw_dat[i] = -100.0f, mnw.hi_raw_dat[i] = 100.0f;
  for (int g = 0; g < MNW_CURVE_AXES; ++g) mnw.joy_power_rat[g] = 0.0f;
  mnw.top_win = 1;  // no view look this frame: the targets stay as the axes set them
  dev[0].state.axis[0] = 50.0f;   // s 0.75
  dev[0].state.axis[1] = -50.0f;  // s 0.25
  JOY_get();
  // The device table is local to this test, so the source is taken back before it goes out of
  // scope.
  PLAT_joy_set_source(nullptr);
  FM_reset_settings();
  EXPECT_EQ(ren.joy_look, 1);
  EXPECT_NEAR(ren.joy_look_os_psi, 90.0f, 1e-4);
  EXPECT_NEAR(ren.joy_look_os_the, -45.0f, 1e-4);
}

}  // namespace
