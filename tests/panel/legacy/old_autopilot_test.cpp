// The legacy autopilot head and the timers, driven by scripted mouse frames; the engage buttons'
// key commands read back from the stand-in record of the unbound panel hook.
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "panel/legacy/old_autopilot.h"
#include "panel/legacy/old_text.h"
#include "panel/legacy/old_timers.h"
#include "tests/panel/legacy/old_controls_fixture.h"

namespace {

class OldAutopilotTest : public old_controls_test {
 protected:
  void SetUp() override {
    old_controls_test::SetUp();
    // Distinct keys for the commands, as the generated keys file gives them.
    for (int k = 0; k < MNW_KEY_COMMANDS; ++k) mnw.key[k] = static_cast<char>(32 + k % 90);
    nav.mode_thro = nav.mode_hdng = nav.mode_alt_ = nav.mode_hnav = nav.mode_vnav = 9;
    nav.loc_is_back = 0;
    nav.auto_test_timeout = 0.0f;
  }
  void otto(int type) { frame(type, [] { OLD_update_otto(); }); }
  // The key characters sent since the last reset.
  static std::string keys_sent() {
    std::string out;
    for (const standin_call_struct& c : STANDIN_calls_of("panel.key_command")) {
      EXPECT_EQ(c.args.at(0), 2.0);
      out += static_cast<char>(c.args.at(1));
    }
    return out;
  }
};

TEST_F(OldAutopilotTest, EngageButtonsSendTheirCommandsKey) {
  struct button_case {
    int type, command;
  };
  const button_case cases[] = {{446, 10}, {450, 11}, {454, 18}, {455, 15}, {459, 14}, {463, 20},
                               {467, 16}, {471, 17}, {475, 12}, {476, 13}};
  for (const button_case& c : cases) {
    SCOPED_TRACE(c.type);
    restart_record();
    mouse(11, -11, 1, 1, 0);
    otto(c.type);
    EXPECT_EQ(keys_sent(), std::string(1, mnw.key[c.command]));
    mouse(11, -11, 0, 1, 1);  // held: no second command
    otto(c.type);
    mouse(13, 0, 1, 1, 0);  // outside the button
    otto(c.type);
    EXPECT_EQ(keys_sent().size(), 1u);
  }
}

TEST_F(OldAutopilotTest, LightsFollowTheModeAfterTheClick) {
  // The bound key handler would switch heading hold off: stand in for it.
  nav.mode_hdng = 11;
  mouse(-1000, 0, 0, 0, 0);
  otto(449);
  EXPECT_EQ(states(449), (std::vector<int>{0, 2}));
  // The click sends the command; with hold off in the same frame the light goes out.
  restart_record();
  mouse(0, 0, 1, 1, 0);
  rec_.clear();
  ins_type = 449;
  nav.mode_hdng = 9;  // what the key does, before the light is drawn
  OLD_update_otto();
  EXPECT_EQ(keys_sent(), std::string(1, mnw.key[11]));
  EXPECT_TRUE(states(449).empty());
  // Lateral navigation: armed shows the armed colour, captured the engaged one.
  mouse(-1000, 0, 0, 0, 0);
  nav.mode_hnav = 18;
  otto(452);
  EXPECT_EQ(states(452), (std::vector<int>{0, 1}));
  nav.mode_hnav = 19;
  otto(452);
  EXPECT_EQ(states(452), (std::vector<int>{0, 2}));
  // The back-course button writes its own flag and sends nothing.
  restart_record();
  mouse(0, 0, 1, 1, 0);
  otto(465);
  EXPECT_EQ(nav.loc_is_back, 1);
  EXPECT_EQ(states(465), (std::vector<int>{0, 2}));
  otto(465);
  EXPECT_EQ(nav.loc_is_back, 0);
  EXPECT_TRUE(keys_sent().empty());
}

TEST_F(OldAutopilotTest, LightTestLightsButtonsButNotAnnunciators) {
  nav.auto_test_timeout = mnw.totl_time + 0.1f;
  nav.mode_alt_ = 15;
  for (int t = 446; t <= 478; ++t) {
    SCOPED_TRACE(t);
    otto(t);
    // The HN and VN buttons show the armed colour only when actually armed.
    EXPECT_EQ(states(t), (std::vector<int>{0, 2}));
  }
  for (int t = 419; t <= 429; ++t) {
    SCOPED_TRACE(t);
    otto(t);
    EXPECT_EQ(states(t).size(), t == 422 ? 1u : 0u);
  }
  // Without power nothing lights, the test included.
  ins_esys = 0;
  otto(422);
  otto(455);
  EXPECT_TRUE(rec_.quads_on(350).empty());
}

TEST_F(OldAutopilotTest, SelectorsStepWrapLimitAndRound) {
  struct knob_case {
    const char* name;
    int type, mach;
    float* value;
    float from;
    float dx, dy;
    int clicked, held, delayed;
    float to;
  };
  float& hdg = nav.hdg_hold_mag[0];
  const knob_case cases[] = {
      {"heading up to 360", 439, 0, &hdg, 359, 31, 3, 1, 1, 0, 360},
      {"heading 360 up wraps", 439, 0, &hdg, 360, 31, 3, 1, 1, 0, 1},
      {"heading 0 down", 439, 0, &hdg, 0, 21, -7, 1, 1, 0, 359},
      {"on the diagonal", 439, 0, &hdg, 90, 31, -7, 1, 1, 0, 90},
      {"Mach at 0 down", 438, 1, &nav.asi_hold_kts_mac, 0, 21, -7, 1, 1, 0, 0},
      {"Mach up", 438, 1, &nav.asi_hold_kts_mac, 0.78f, 31, 3, 1, 1, 0, 0.79f},
      {"knots held at the top", 438, 0, &nav.asi_hold_kts_mac, 998, 31, 3, 0, 1, 1, 999},
      {"altitude up", 440, 0, &nav.alt_hold_ft_dial, 4900, 31, 3, 1, 1, 0, 5000},
      {"altitude released rounds", 440, 0, &nav.alt_hold_ft_dial, 4949, -100, 0, 0, 0, 0, 4900},
      {"vertical speed held at the stop", 441, 0, &nav.vvi_hold_fpm, -9950, 21, -7, 0, 1, 1, -9999},
      {"vertical speed released", 441, 0, &nav.vvi_hold_fpm, -9999, -100, 0, 0, 0, 0, -10000},
      {"and it stays", 441, 0, &nav.vvi_hold_fpm, -10000, -100, 0, 0, 0, 0, -10000},
  };
  for (const knob_case& c : cases) {
    SCOPED_TRACE(c.name);
    nav.km_is_mach = c.mach;
    *c.value = c.from;
    mouse(c.dx, c.dy, c.clicked, c.held, c.delayed);
    otto(c.type);
    EXPECT_NEAR(*c.value, c.to, 1e-4f);
  }
  // A plug-in's huge or non-finite heading neither hangs nor spreads.
  mouse(-100, 0, 0, 0, 0);
  hdg = 1e30f;
  otto(439);
  EXPECT_TRUE(hdg >= 0.0f && hdg <= 360.0f);
  hdg = std::numeric_limits<float>::quiet_NaN();
  otto(439);
  EXPECT_EQ(hdg, 0.0f);
}

TEST_F(OldAutopilotTest, CopilotHeadingSelectorIsItsOwn) {
  ins_copi01 = 1;
  nav.hdg_hold_mag[0] = 100.0f;
  nav.hdg_hold_mag[1] = 200.0f;
  mouse(31, 3, 1, 1, 0);
  otto(439);
  EXPECT_FLOAT_EQ(nav.hdg_hold_mag[1], 201.0f);
  EXPECT_FLOAT_EQ(nav.hdg_hold_mag[0], 100.0f);
}

class OldTimerTest : public old_controls_test {
 protected:
  void SetUp() override {
    old_controls_test::SetUp();
    mnw.timr_time = 0.0f;
    mnw.timer_running = 0;
  }
  void timer(int type) { frame(type, [] { OLD_update_timer(); }); }
  // Presses the mode (-1) or the timer (+1) button of a unit whose buttons sit at y_buttons.
  void press(int type, int which, float y_buttons) {
    mouse(15.0f * static_cast<float>(which), y_buttons, 1, 1, 0);
    timer(type);
    mouse(-1000, 0, 0, 0, 0);
  }
  std::string shown(int type) {
    std::string text;
    OLD_set_string_observer([](int, float, float, const std::string& t, int) { last() = t; });
    timer(type);
    OLD_set_string_observer(nullptr);
    text = last();
    return text;
  }
  static std::string& last() {
    static std::string s;
    return s;
  }
};

TEST_F(OldTimerTest, StartStopResetCycle) {
  press(168, 1, -10);
  EXPECT_EQ(mnw.timer_running, 1);
  mnw.timr_time = 12.0f;
  press(168, 1, -10);
  EXPECT_EQ(mnw.timer_running, 0);
  EXPECT_FLOAT_EQ(mnw.timr_time, 12.0f);
  press(168, 1, -10);  // stopped at a nonzero time: reset without starting
  EXPECT_EQ(mnw.timer_running, 0);
  EXPECT_EQ(mnw.timr_time, 0.0f);
  EXPECT_EQ(shown(168), "00:00");
  press(168, 1, -10);
  EXPECT_EQ(mnw.timer_running, 1);
  // A chronograph's buttons are 15 lower: the timer's button row misses them.
  mnw.timer_running = 0;
  press(170, 1, -10);
  EXPECT_EQ(mnw.timer_running, 0);
  press(170, 1, -25);
  EXPECT_EQ(mnw.timer_running, 1);
}

TEST_F(OldTimerTest, ReadoutsOfTimerAndClock) {
  struct time_case {
    float t;
    const char* text;
  };
  const float inf = std::numeric_limits<float>::infinity();
  const time_case timers[] = {{59.99f, "00:59"}, {754.6f, "12:34"}, {3599.5f, "59:59"},
                              {1e30f, "59:59"},  {-5.0f, "00:00"},  {inf, "00:00"},
                              {std::numeric_limits<float>::quiet_NaN(), "00:00"}};
  for (const time_case& c : timers) {
    SCOPED_TRACE(c.t);
    mnw.timr_time = c.t;
    EXPECT_EQ(shown(169), c.text);
  }
  // Clock mode: every unit switches, and the timer button does nothing there.
  press(169, -1, -10);
  const time_case clocks[] = {{47130.0f, "13:05"}, {0.0f, "00:00"}, {86399.0f, "23:59"}};
  for (const time_case& c : clocks) {
    SCOPED_TRACE(c.t);
    mnw.locl_time = c.t;
    EXPECT_EQ(shown(171), c.text);
  }
  mnw.timr_time = 30.0f;
  mnw.timer_running = 1;
  press(171, 1, -25);
  EXPECT_EQ(mnw.timer_running, 1);
  EXPECT_FLOAT_EQ(mnw.timr_time, 30.0f);
  press(168, -1, -10);
  EXPECT_EQ(shown(170), "00:30");
  // Without power the unit is blank and its buttons inert.
  ins_esys = 0;
  press(168, -1, -10);
  EXPECT_TRUE(rec_.prims().empty());
  ins_esys = 1;
  EXPECT_EQ(shown(168), "00:30");
}

TEST_F(OldTimerTest, ButtonsAndReadoutScaleWithTheSlot) {
  ins_size = 2.0f;
  // The timer button at size 2 covers x 14..46, y -36..-4.
  mouse(30, -20, 1, 1, 0);
  timer(168);
  EXPECT_EQ(mnw.timer_running, 1);
  mouse(-1000, 0, 0, 0, 0);
  static float sx, sy;
  OLD_set_string_observer([](int, float px, float py, const std::string&, int) {
    sx = px;
    sy = py;
  });
  timer(168);
  OLD_set_string_observer(nullptr);
  EXPECT_FLOAT_EQ(sx - OC_OX, -30.0f);
  EXPECT_NEAR(sy - OC_OY, 7.0f, 1.01f);
}

}  // namespace
