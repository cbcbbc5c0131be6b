/*
 * Checks that calendar and sleep requests go to a substitute function while one is set, and to the
 * real one after nullptr.
 */
#include "platform/clock.h"
#include "platform/plat_test_seams.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Only the hour depends on the flag, 23 or 1, so a dropped or swapped flag shows.
plat_calendar_struct clk_fixed(bool utc) {
  plat_calendar_struct c;
  c.year = 2026;
  c.month = 12;
  c.day = 31;
  c.hour = utc ? 23 : 1;
  c.minute = 59;
  c.second = 58;
  return c;
}

TEST(Calendar, SubstituteAnswersUntilRemoved) {
  PLAT_set_calendar(clk_fixed);
  EXPECT_EQ(PLAT_calendar(true).hour, 23);
  EXPECT_EQ(PLAT_calendar(false).hour, 1);
  EXPECT_EQ(PLAT_calendar(true).day, 31);
  PLAT_set_calendar(nullptr);
  const plat_calendar_struct real = PLAT_calendar(true);
  EXPECT_GE(real.year, 2024);
  EXPECT_GE(real.month, 1);
  EXPECT_LE(real.month, 12);
  EXPECT_GE(real.day, 1);
  EXPECT_LE(real.day, 31);
  EXPECT_LE(real.hour, 23);
}

double clk_slept = -1.0;
void clk_record_sleep(double s) { clk_slept = s; }

TEST(Sleep, SubstituteRecordsTheRequestAndNothingWaitsForNothing) {
  PLAT_set_sleep(clk_record_sleep);
  PLAT_sleep_seconds(3.0);
  EXPECT_EQ(clk_slept, 3.0);
  // Removed first so the calls below reach the real sleep; with no EXPECT after them, an unwanted
  // wait shows only as a delay.
  PLAT_set_sleep(nullptr);
  // Not above zero (or not a number) returns at once.
  PLAT_sleep_seconds(0.0);
  PLAT_sleep_seconds(-1.0);
  PLAT_sleep_seconds(std::nan(""));
}

}  // namespace
