// Clocks, timers and chronometers through the panel recorder: hand angles, the 30-day date, the
// timer's buttons and its shared mode, the chronometer's four buttons, and what power takes away.
#include "panel/clocks.h"

#include <gtest/gtest.h>

#include <limits>

#include "panel/clocks_internal.h"
#include "tests/panel/small_ins_fixture.h"

namespace {

using clocks_test = small_ins_test;

// Each test sets the simulator's globals and the mouse, runs one instrument's update function for
// a pass, then checks the globals it changed and the frames and digit cells the recorder captured.
// The timers and the chronometer work on one running flag and one elapsed time, and the timers
// also have a display mode in common, so a click left in effect by one step shows up in the next.
// In the expected cells, kLead stands where a tens digit would be zero, on either side of the
// colon: 3:07 reads kLead, 3, kColon, kLead, 7.
constexpr int kColon = 13, kLead = 14;

TEST_F(clocks_test, HandsFollowLocalTime) {
  struct hand_case {
    float t;
    float hour, minute, second;
  };
  // Angles are not wrapped at a full turn: 15:45:30 is 15.7583 hours, times 30 degrees gives
  // 472.75. Each hand also moves continuously, so 30 seconds carry the minute hand from 270 to
  // 273.
  const hand_case cases[] = {
      {15 * 3600 + 45 * 60 + 30, 472.75f, 273.0f, 180.0f},  // 15:45:30
      {0.0f, 0.0f, 0.0f, 0.0f},
      {6 * 3600 + 59.5f, 180.0f + 30.0f * 59.5f / 3600.0f, 6.0f * 59.5f / 60.0f, 357.0f},
  };
  slot(166);
  for (const hand_case& c : cases) {
    SCOPED_TRACE(c.t);
    const clock_hands_struct h = CLOCK_hands(c.t);
    EXPECT_NEAR(h.hour, c.hour, 1e-3f);
    EXPECT_NEAR(h.minute, c.minute, 1e-3f);
    EXPECT_NEAR(h.second, c.second, 1e-3f);
    rec_.clear();
    mnw.locl_time = c.t;
    update_clock();
    const std::vector<panel_frame_struct> f = frames(1);
    ASSERT_EQ(f.size(), 3u);
    // Hour hand frame 2, minute 1, second 0, all turning about the centre.
    EXPECT_EQ(f[0].frame, 2);
    EXPECT_EQ(f[1].frame, 1);
    EXPECT_EQ(f[2].frame, 0);
    // Drawn angles are compared as directions because the expected hour angle can exceed 360.
    EXPECT_TRUE(same_direction(f[0].angle, c.hour, 0.02f));
    EXPECT_TRUE(same_direction(f[1].angle, c.minute, 0.02f));
    EXPECT_TRUE(same_direction(f[2].angle, c.second, 0.02f));
    EXPECT_NEAR(f[0].x, mnw.win_x, 1e-3f);
    EXPECT_NEAR(f[0].y, mnw.win_y, 1e-3f);
  }
}

TEST_F(clocks_test, DateCountsMonthsOfThirtyDays) {
  struct date_case {
    int day, month, dom;
  };
  // The day count starts at zero and the month is not capped at 12: day 362 is 12 full months plus
  // 2, giving month 13, day 3.
  const date_case cases[] = {{0, 1, 1}, {29, 1, 30}, {30, 2, 1}, {59, 2, 30},
                             {359, 12, 30}, {360, 13, 1}, {362, 13, 3}, {364, 13, 5}};
  for (const date_case& c : cases) {
    SCOPED_TRACE(c.day);
    int m = 0, d = 0;
    CLOCK_date(c.day, &m, &d);
    EXPECT_EQ(m, c.month);
    EXPECT_EQ(d, c.dom);
  }
}

TEST_F(clocks_test, ModeButtonCyclesAndOnlyTheUtcTimerShowsUtc) {
  struct mode_case {
    int type;
    int seq[4];
  };
  // Starting from 1, four clicks show where the cycle wraps. Types 168 to 170 go from 3 back to 1,
  // while 171 passes through 0, the UTC mode.
  const mode_case cases[] = {{168, {2, 3, 1, 2}}, {169, {2, 3, 1, 2}}, {170, {2, 3, 1, 2}},
                             {171, {2, 3, 0, 1}}};
  const float left[] = {-16.0f, -13.0f, -15.0f, -12.0f};
  const float y[] = {-15.0f, -11.0f, -22.0f, -22.0f};
  for (const mode_case& c : cases) {
    SCOPED_TRACE(c.type);
    CLOCK_statics().mode = 1;
    slot(c.type);
    for (int k = 0; k < 4; ++k) {
      mouse_at(left[c.type - 168], y[c.type - 168], 1, 1, 0);
      update_timer();
      EXPECT_EQ(CLOCK_statics().mode, c.seq[k]);
      next_frame();
    }
    // Mode clicks must not start the timer.
    EXPECT_FALSE(mnw.timer_running);
  }
}

// One button does three jobs, chosen by the timer's state: stopped at zero it starts, running it
// stops and keeps 75.5, stopped with time showing it clears without starting. The fourth click
// proves the cleared timer can start again.
TEST_F(clocks_test, StartStopResetRunsStopsAndClearsTheSharedTimer) {
  mnw.timer_running = 0;
  mnw.timr_time = 0.0f;
  slot(170);
  struct step_case {
    float time_before;
    int running_after;
    float time_after;
  };
  // The timer advances between clicks as the world step would.
  const step_case steps[] = {{0.0f, 1, 0.0f}, {75.5f, 0, 75.5f}, {75.5f, 0, 0.0f}, {0.0f, 1, 0.0f}};
  for (const step_case& s : steps) {
    SCOPED_TRACE(s.time_before);
    mnw.timr_time = s.time_before;
    mouse_at(15.0f, -22.0f, 1, 1, 0);
    update_timer();
    EXPECT_EQ(mnw.timer_running, s.running_after);
    EXPECT_EQ(mnw.timr_time, s.time_after);
    // A click on this button also switches the display to elapsed time, mode 3, whatever it was
    // before.
    EXPECT_EQ(CLOCK_statics().mode, 3);
    next_frame();
  }
  // Another timer on the panel now shows elapsed time too: its lamp frame is the last one.
  rec_.clear();
  // Moves the mouse off the panel so that drawing the second timer cannot register another click.
  PANELT_mouse(-1000.0f, -1000.0f, 0, 0, 0);
  mnw.timr_time = 125.0f;
  slot(171);
  update_timer();
  const std::vector<panel_frame_struct> lamps = frames(2);
  ASSERT_EQ(lamps.size(), 1u);
  EXPECT_EQ(lamps[0].frame, 3);
  // 125 seconds is shown as 2:05.
  EXPECT_EQ(cells(), (std::vector<int>{kLead, 2, kColon, kLead, 5}));
}

TEST_F(clocks_test, ButtonsShowPressedWhileHeld) {
  slot(168);
  struct press_case {
    float x;
    int held;
    int left_frame, right_frame;
  };
  // The left button draws frame 0 or 1 and the right one 2 or 3, the higher of each pair while
  // held. No click is sent, so the picture depends on the hold alone.
  const press_case cases[] = {{-16.0f, 1, 1, 2}, {16.0f, 1, 0, 3}, {16.0f, 0, 0, 2}};
  for (const press_case& c : cases) {
    SCOPED_TRACE(c.x);
    rec_.clear();
    mouse_at(c.x, -15.0f, 0, c.held, c.held);
    update_timer();
    const std::vector<panel_frame_struct> b = frames(0);
    ASSERT_EQ(b.size(), 2u);
    EXPECT_EQ(b[0].frame, c.left_frame);
    EXPECT_EQ(b[1].frame, c.right_frame);
    EXPECT_EQ(mnw.cursor_type, 10);
  }
}

TEST_F(clocks_test, WindowsTruncateTimesAndShowTheChosenClock) {
  slot(168);
  mnw.zulu_time = 3 * 3600 + 7 * 60 + 59.9f;
  mnw.locl_time = 15 * 3600 + 45 * 60 + 59.9f;
  mnw.locl_date_jan1 = 59;
  mnw.timr_time = 3599.9f;
  struct window_case {
    int mode;
    std::vector<int> cells;
  };
  // Partial units are dropped, never rounded up: 15:45:59.9 stays 15:45 and 3599.9 seconds stays
  // 59:59. Mode 2 shows month and day, so day 59 reads 2:30.
  const window_case cases[] = {
      {0, {kLead, 3, kColon, kLead, 7}},
      {1, {1, 5, kColon, 4, 5}},
      {2, {kLead, 2, kColon, 3, 0}},
      {3, {5, 9, kColon, 5, 9}},
  };
  for (const window_case& c : cases) {
    SCOPED_TRACE(c.mode);
    rec_.clear();
    CLOCK_statics().mode = c.mode;
    update_timer();
    EXPECT_EQ(cells(), c.cells);
  }
}

TEST_F(clocks_test, UnpoweredTimersKeepTheirButtonsButShowNothing) {
  ins_esys = ins_avio = 0;
  mnw.timr_time = 30.0f;
  for (int type : {168, 170, 171, 172}) {
    SCOPED_TRACE(type);
    rec_.clear();
    slot(type);
    update_type(type);
    EXPECT_TRUE(cells().empty());
    EXPECT_TRUE(frames(2).empty());
    EXPECT_FALSE(frames(0).empty());
  }
  // The chronometer's run button still toggles, and its sweep hand stays at 6 x elapsed.
  rec_.clear();
  mnw.timer_running = 0;
  mouse_at(-34.0f, -40.0f, 1, 1, 0);
  update_HM_chrono();
  EXPECT_EQ(mnw.timer_running, 1);
  const std::vector<panel_frame_struct> hand = frames(1);
  ASSERT_EQ(hand.size(), 1u);
  EXPECT_TRUE(same_direction(hand[0].angle, 180.0f));
  // A start/stop/reset click on an unpowered timer works as well.
  slot(169);
  mouse_at(13.0f, -11.0f, 1, 1, 0);
  update_timer();
  // The chronometer click above left the timer running, so this click on a different instrument
  // stops it.
  EXPECT_EQ(mnw.timer_running, 0);
}

TEST_F(clocks_test, ChronometerButtons) {
  slot(172);
  mnw.timer_running = 1;
  mnw.timr_time = 42.0f;
  mnw.totl_time = 100.0f;
  mnw.locl_time = 10 * 3600 + 20 * 60;
  mnw.zulu_time = 18 * 3600 + 20 * 60;
  mnw.locl_date_jan1 = 362;
  // Reset held: 0 every frame, still running; the world step's advance is wiped each frame.
  for (int k = 0; k < 3; ++k) {
    mouse_at(-37.0f, 34.0f, k == 0, 1, k > 0);
    update_HM_chrono();
    EXPECT_EQ(mnw.timr_time, 0.0f);
    EXPECT_EQ(mnw.timer_running, 1);
    // Imitates time passing between frames. A reset that acted only on the first click would leave
    // 0.05 at the next check.
    mnw.timr_time += 0.05f;
    next_frame();
  }
  struct window_case {
    float mx, my;
    int clicked, held;
    float totl;
    std::vector<int> upper;
  };
  // The rows run in order and build on each other. GMT stays on after its click, so the last row
  // returns to 18:20, not to local 10:20. The date was last held at 100.0, which keeps it up at
  // 102.9 but not at 103.1.
  const window_case cases[] = {
      {0.0f, 0.0f, 0, 0, 100.0f, {1, 0, kColon, 2, 0}},       // local time
      {34.0f, -40.0f, 1, 1, 100.0f, {1, 8, kColon, 2, 0}},    // GMT toggled on
      {37.0f, 34.0f, 0, 1, 100.0f, {1, 3, kColon, kLead, 3}},  // date held
      {0.0f, 0.0f, 0, 0, 102.9f, {1, 3, kColon, kLead, 3}},   // date for 3 s more
      {0.0f, 0.0f, 0, 0, 103.1f, {1, 8, kColon, 2, 0}},       // then the time again
  };
  for (const window_case& c : cases) {
    SCOPED_TRACE(c.totl);
    rec_.clear();
    mnw.totl_time = c.totl;
    mouse_at(c.mx, c.my, c.clicked, c.held, 0);
    update_HM_chrono();
    const std::vector<int> all = cells();
    // The upper window's five cells are recorded first, and only those are compared below.
    ASSERT_EQ(all.size(), 10u);
    EXPECT_EQ(std::vector<int>(all.begin(), all.begin() + 5), c.upper);
    next_frame();
  }
}

}  // namespace
