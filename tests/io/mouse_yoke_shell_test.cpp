// The yoke click as the shell delivers it: a platform button-down at the window pixel of the
// view's centre on a scaled, offset screen reaches the frame's joystick step, and opening a
// window lets go of the yoke.
#include <gtest/gtest.h>

#include <cmath>
#include <deque>

#include "core/mnw_struct.h"
#include "core/program.h"
#include "core/ren_struct.h"
#include "flightmodel/state/fm_settings.h"
#include "io/devices.h"
#include "platform/clock.h"
#include "platform/joystick.h"
#include "platform/plat_test_seams.h"
#include "platform/sdl_app.h"
#include "shell/event_proc.h"
#include "shell/macibm_init.h"
#include "shell/program_hooks.h"
#include "shell/startwind.h"
#include "tests/support/global_guard.h"
#include "tests/support/global_guard_shell.h"

namespace {

std::deque<plat_event_struct> events;
bool poll_events(plat_event_struct* ev) {
  if (events.empty()) return false;
  *ev = events.front();
  events.pop_front();
  return true;
}
double now_s = 0.0;
double test_clock() { return now_s; }

plat_event_struct event_of(int kind) {
  plat_event_struct ev;
  ev.kind = kind;
  return ev;
}

class mouse_yoke_shell_test : public ::testing::Test {
 protected:
  global_guard_class guard_;
  ren_struct saved_ren_ = ren;
  plat_joy_table_device no_devices_[PLAT_JOY_DEVICES];

  void SetUp() override {
    app_program = PROG_AVIORNA;
    MACIBM_clear_records();
    // A 1600 x 1152 window shows the 1024 x 768 logical screen at 1.5, centred across.
    mnw.x_res_now = 1600;
    mnw.y_res_now = 1152;
    mnw.xy_scale = 1.5f;
    mnw.x_off = (1600.0f / 1.5f - 1024.0f) * 0.5f;
    mnw.y_off = 0.0f;
    mnw.prd_FM = mnw.prd_UI = 0.02f;
    mnw.menu_up = -1;
    mnw.entry_field = -1;
    ren = ren_struct();
    ren.view_type_act = 1519;
    ren.wpn_to_track = -1;
    events.clear();
    now_s = 50.0;
    PLAT_set_clock(test_clock);
    PLAT_joy_set_source(no_devices_);
    FM_reset_settings();
    JOY_reset_mouse_step();
    MACIBM_set_event_source(poll_events);
    MACIBM_set_frame_output(false);
    MACIBM_reset_frame_loop();
    program_hooks_struct h;
    h.app_update = JOY_get;  // the frame's joystick step, as the world step runs it
    MACIBM_set_program_hooks(h);
    events.push_back(event_of(PLAT_EV_PAINT));
    frame();
  }
  void TearDown() override {
    PLAT_set_clock(nullptr);
    PLAT_joy_set_source(nullptr);
    MACIBM_set_event_source(nullptr);
    MACIBM_set_frame_output(true);
    MACIBM_set_program_hooks(program_hooks_struct());
    FM_reset_settings();
    JOY_reset_mouse_step();
    mnw.top_win = 0;
    mnw.menu_up = -1;
    ren = saved_ren_;
  }
  static void frame() {
    now_s += 0.02;
    MACIBM_event_proc();
  }
  // A button-down at the window pixel of logical point (x, y) of the flight view.
  static void press_at(float x, float y) {
    plat_event_struct move = event_of(PLAT_EV_MOVE);
    move.x = static_cast<int>(std::lround((x + mnw.x_off) * mnw.xy_scale));
    move.y = static_cast<int>(std::lround(mnw.y_res_now - y * mnw.xy_scale));
    events.push_back(move);
    events.push_back(event_of(PLAT_EV_BUTTON_DOWN));
    events.push_back(event_of(PLAT_EV_BUTTON_UP));
  }
};

TEST_F(mouse_yoke_shell_test, TheClickAtTheCentreTakesTheYokeAndAWindowLetsGo) {
  ASSERT_EQ(mnw.top_win, 0);
  // The centre of the outside view is (512, 384) logical on this screen.
  press_at(512.0f + 151.0f, 384.0f);
  frame();
  frame();
  EXPECT_EQ(mnw.mouse_is_joy, 0) << "151 logical pixels away";
  press_at(512.0f + 90.0f, 384.0f - 90.0f);
  frame();
  frame();
  EXPECT_EQ(mnw.mouse_is_joy, 1);
  EXPECT_NEAR(mnw.axis[2], 0.9f, 0.02f);

  MACIBM_startwind(5, "test");
  EXPECT_EQ(mnw.mouse_is_joy, 0);
  frame();
  MACIBM_startwind(0, "test");
  frame();
  frame();
  EXPECT_EQ(mnw.mouse_is_joy, 0);
}

}  // namespace
