// Two seams the flight tests use: the recording smoke-puff stand-in, and the frame loop's
// periodic flags stepped alone by a simulated clock.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/mnw_struct.h"
#include "render/puff.h"
#include "shell/event_proc.h"
#include "shell/standins.h"

namespace {

TEST(FlightSeamsTest, SmokePuffsAreRecordedWithTheirArguments) {
  STANDIN_reset();
  puff.spawn_puff(1, 2, 3, 4, 5, 6, 7, 8, 9);
  EXPECT_TRUE(STANDIN_calls_of("spawn_puff").empty());

  STANDIN_record(true);
  const size_t puffs_before = puff.vec_puf.size();
  puff.spawn_puff(10.5f, -2.0f, 300.0f, 0.25f, 1.0f, -3.0f, 0.75f, 19, 0.04f);
  const auto calls = STANDIN_calls_of("spawn_puff");
  ASSERT_EQ(calls.size(), 1u);
  const std::vector<double> expect = {10.5, -2.0, 300.0, 0.25, 1.0, -3.0, 0.75, 19.0, 0.04f};
  EXPECT_EQ(calls[0].args, expect);
  EXPECT_EQ(puff.vec_puf.size(), puffs_before);  // nothing is drawn yet
  STANDIN_reset();
}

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
