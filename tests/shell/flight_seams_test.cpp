// A seam the flight tests use: the frame loop's periodic flags stepped alone by a simulated clock.
#include <gtest/gtest.h>

#include <string>

#include "core/mnw_struct.h"
#include "shell/event_proc.h"

namespace {

// Driven by a clock of 0.02 s frames alone, each flag fires once its period has passed and is
// clear otherwise: firings lie at least a period and less than a period plus a frame apart.
TEST(FlightSeamsTest, PeriodicFlagsFollowASimulatedClock) {
  const mnw_struct saved = mnw;
  MACIBM_reset_frame_loop();
  int* const flags[9] = {&mnw.puff01, &mnw.puff02, &mnw.puff05, &mnw.puff1, &mnw.puff2,
                         &mnw.puff5,  &mnw.puff10, &mnw.puff20, &mnw.puff40};
  float last[9];
  int fired[9] = {};
  for (float& t : last) t = 0.0f;
  const int frames = 3000;  // 60 s
  for (int n = 1; n <= frames; ++n) {
    mnw.real_time = n * 0.02f;
    MACIBM_periodic_flags();
    for (int k = 0; k < 9; ++k) {
      if (!*flags[k]) continue;
      SCOPED_TRACE("flag " + std::to_string(k) + " at " + std::to_string(mnw.real_time));
      const float gap = mnw.real_time - last[k];
      EXPECT_GT(gap, MACIBM_PUFF_PERIODS[k]);
      EXPECT_LT(gap, MACIBM_PUFF_PERIODS[k] + 0.02f + 1e-3f);
      last[k] = mnw.real_time;
      ++fired[k];
    }
  }
  for (int k = 0; k < 9; ++k) {
    SCOPED_TRACE(k);
    const float period = MACIBM_PUFF_PERIODS[k];
    EXPECT_LE(fired[k], static_cast<int>(60.0f / period));
    EXPECT_GE(fired[k], static_cast<int>(60.0f / (period + 0.02f)) - 1);
  }
  MACIBM_reset_frame_loop();
  mnw = saved;
}

}  // namespace
