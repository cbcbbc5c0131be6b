// The frame pacer stepped with made-up clock readings: the interval of a display's rate, the wait
// of each frame, and the beat held over a thousand frames. Nothing here sleeps.
#include "platform/frame_pacer.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace {

TEST(FramePacer, IntervalIsOneRefreshOfTheDisplay) {
  struct {
    int refresh_hz;
    double interval_ms;  // 1000 / rate, by hand
  } const cases[] = {{60, 16.6667}, {75, 13.3333}, {144, 6.9444}, {50, 20.0},
                     {0, 16.6667},  // no rate reported: 60 Hz
                     {-1, 16.6667}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.refresh_hz);
    EXPECT_NEAR(PLAT_pacer_interval(c.refresh_hz) * 1000.0, c.interval_ms, 1e-4);
  }
}

// At 60 Hz (16.667 ms), each row a clock reading just after a frame was shown, and the wait
// worked out by hand from the beat the rows before left.
TEST(FramePacer, EachFrameWaitsForTheRestOfItsInterval) {
  struct {
    const char* what;
    double now_ms;
    double wait_ms;
  } const rows[] = {
      {"the first frame is never held back; the beat starts at 5", 5.0, 0.0},
      {"a 5 ms frame waits out its interval, until 21.667", 10.0, 11.6667},
      {"a 4 ms frame from 21.667 waits until 38.333", 25.6667, 12.6667},
      {"a 25 ms frame from 38.333 ends 8.3 ms past 55: no wait", 63.3333, 0.0},
      {"it keeps the beat: a 5 ms frame after it waits until 71.667", 68.3333, 3.3333},
      {"a 50 ms frame from 71.667 is a whole interval late: no wait, the beat restarts", 121.6667,
       0.0},
      {"a 2 ms frame from the new beat waits until 138.333", 123.6667, 14.6667},
      {"a reading from before the last one waits no more than one interval", 100.0, 16.6667},
  };
  plat_pacer_struct pacer;
  PLAT_pacer_reset(&pacer, PLAT_pacer_interval(60));
  for (const auto& r : rows) {
    SCOPED_TRACE(r.what);
    EXPECT_NEAR(PLAT_pacer_wait(&pacer, r.now_ms / 1000.0) * 1000.0, r.wait_ms, 1e-3);
  }
}

TEST(FramePacer, NoWaitWhenPacingHasNoInterval) {
  plat_pacer_struct pacer;
  PLAT_pacer_reset(&pacer, 0.0);
  EXPECT_EQ(PLAT_pacer_wait(&pacer, 1.0), 0.0);
  EXPECT_EQ(PLAT_pacer_wait(&pacer, 1.001), 0.0);
}

// A thousand frames whose work varies from 0 to 14 ms, each sleep waking 0.2 ms late as a real
// sleep does: no wait is negative or longer than a frame, and every frame starts on the beat set
// by the first (its time plus a whole number of intervals, plus the one late wake-up), so the
// late wake-ups never add up.
TEST(FramePacer, ThousandFramesKeepTheBeatWithoutDrift) {
  const double interval = 1.0 / 60.0;
  const double late = 0.0002;
  plat_pacer_struct pacer;
  PLAT_pacer_reset(&pacer, interval);
  double now = 3.0;
  const double first = now;
  EXPECT_EQ(PLAT_pacer_wait(&pacer, now), 0.0);
  for (int frame = 1; frame <= 1000; ++frame) {
    now += (frame * 7 % 15) * 0.001;  // the frame's work
    const double wait = PLAT_pacer_wait(&pacer, now);
    ASSERT_GE(wait, 0.0) << "frame " << frame;
    ASSERT_LE(wait, interval) << "frame " << frame;
    now += wait + late;
    ASSERT_NEAR(now, first + frame * interval + late, 1e-9) << "frame " << frame;
  }
  char total[32];
  std::snprintf(total, sizeof total, "%.4f", now - first);
  EXPECT_STREQ(total, "16.6669");  // 1000 / 60 s and one late wake-up
}

}  // namespace
