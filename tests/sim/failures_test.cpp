// Equipment failures: the countdown, the six state rules, which items random failure may strike,
// and the chances the mean times promise.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "core/acf_struct.h"
#include "core/con_struct.h"
#include "core/con_units.h"
#include "core/flt_struct.h"
#include "core/mnw_struct.h"
#include "platform/random.h"
#include "sim/failures.h"
#include "sim/stg_struct.h"
#include "tests/support/global_guard.h"

namespace {

std::unique_ptr<flt_struct> fl_record() { return std::make_unique<flt_struct>(); }

fail_check_in_struct fl_in(int engines = 4, float mtbf = 1000.0f, int key = 0) {
  fail_check_in_struct in;
  in.num_engines = engines;
  in.mtbf_hours = mtbf;
  in.mtrstoft = 1.0f / 0.3048f;
  in.fail_key_hit = key;
  return in;
}

TEST(FailureEligibility, RandomFailureSparesMissingEnginesAndTheLastItems) {
  struct row {
    int item, engines;
    bool eligible;
  } rows[] = {
      {0, 0, true},     {373, 0, true},   {374, 1, true},   {374, 0, false},
      {377, 4, true},   {378, 4, false},  {381, 4, false},  {382, 4, true},
      {549, 8, true},   {549, 7, false},  {550, 8, false},  {587, 8, false},
      {-1, 8, false},   {588, 8, false},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(testing::Message() << "item " << r.item << ", engines " << r.engines);
    EXPECT_EQ(FAIL_random_eligible(r.item, r.engines), r.eligible);
  }
}

// A state-2 item of one minute counts down with the flight-model time: it has not failed at the
// pulse a second before the minute is out, and has at the first pulse after it.
TEST(FailureCheck, TimerFailsAtThePulseAfterItsMinute) {
  struct row {
    const char* name;
    float period;
    bool fails_by_61s;
  } rows[] = {{"flying", 0.02f, true}, {"period 0", 0.0f, false}};
  for (const row& r : rows) {
    SCOPED_TRACE(r.name);
    auto f = fl_record();
    f->fail_stat[100] = 2;
    f->fail_tm_v[100] = 1.0f;
    bool failed_at_59 = false;
    for (int frame = 1; frame <= 61 * 50; ++frame) {
      FAIL_count_down(*f, r.period);
      if (frame % 50 != 0) continue;  // the one-second pulse
      FAIL_check(*f, fl_in());
      if (frame == 59 * 50) failed_at_59 = f->fail_stat[100] == FLT_FAILED;
    }
    EXPECT_FALSE(failed_at_59);
    EXPECT_EQ(f->fail_stat[100] == FLT_FAILED, r.fails_by_61s);
  }
}

// The trigger values are limits to rise above: reaching one is not enough.
TEST(FailureCheck, SpeedAltitudeAndCommandTriggers) {
  struct row {
    const char* name;
    char state;
    float value;
    float kts;
    double ele_m;
    int key;
    bool fails;
  } rows[] = {
      {"at 120 kt", 3, 120.0f, 120.0f, 0.0, 0, false},
      {"above 120 kt", 3, 120.0f, 120.01f, 0.0, 0, true},
      {"below 5000 ft", 4, 5000.0f, 0.0f, 1523.0, 0, false},  // 4996.7 ft
      {"above 5000 ft", 4, 5000.0f, 0.0f, 1525.0, 0, true},   // 5003.3 ft
      {"no command", 5, 0.0f, 0.0f, 0.0, 0, false},
      {"the command", 5, 0.0f, 0.0f, 0.0, 1, true},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.name);
    auto f = fl_record();
    std::fill(std::begin(f->fail_stat), std::end(f->fail_stat), FLT_FAILED);
    f->fail_stat[7] = r.state;
    f->fail_tm_v[7] = r.value;
    f->ind_v_kts[0] = r.kts;
    f->dob_ele = r.ele_m;
    FAIL_check(*f, fl_in(4, 1000.0f, r.key));
    EXPECT_EQ(f->fail_stat[7] == FLT_FAILED, r.fails);
  }
}

// With the generator forced to its ends: at 0 every eligible item in state 0 or 1 fails on the
// first check and no other; at 32767 none does. The armed states fail whatever the item.
TEST(FailureCheck, GeneratorEndsAndEligibility) {
  global_guard_class guard;
  for (int forced : {0, 32767}) {
    SCOPED_TRACE(testing::Message() << "generator " << forced);
    for (char state : {char{0}, char{1}}) {
      SCOPED_TRACE(testing::Message() << "state " << int(state));
      auto f = fl_record();
      for (int i = 0; i < FLT_FAIL_ITEMS; ++i) {
        f->fail_stat[i] = state;
        f->fail_tm_v[i] = 10.0f;
      }
      PLAT_rand_force(forced);
      FAIL_check(*f, fl_in(4, 1000.0f));
      PLAT_rand_reset();
      int wrong = 0;
      for (int i = 0; i < FLT_FAIL_ITEMS; ++i) {
        const bool want = forced == 0 && FAIL_random_eligible(i, 4);
        if ((f->fail_stat[i] == FLT_FAILED) != want && wrong++ < 5) ADD_FAILURE() << "item " << i;
      }
    }
  }
  // Items random failure spares: the last ones and the engine items of engines 4..7.
  const int spared[] = {378, 381, 550, 587};
  for (int item : spared) {
    SCOPED_TRACE(testing::Message() << "item " << item);
    struct arm {
      char state;
      float value;
    } arms[] = {{2, -0.5f}, {3, 50.0f}, {4, 100.0f}, {5, 0.0f}};
    for (const arm& a : arms) {
      auto f = fl_record();
      f->fail_stat[item] = a.state;
      f->fail_tm_v[item] = a.value;
      f->ind_v_kts[0] = 60.0f;
      f->dob_ele = 100.0;
      FAIL_check(*f, fl_in(4, 1000.0f, 1));
      EXPECT_EQ(f->fail_stat[item], FLT_FAILED) << "state " << int(a.state);
    }
  }
}

// State 1 with a mean time of 0 fails at once; a mean time between failures that is not a
// number never fails an item at random, even with every draw at 0.
TEST(FailureCheck, ZeroAndNotANumberMeanTimes) {
  global_guard_class guard;
  auto f = fl_record();
  f->fail_stat[10] = 1;
  f->fail_tm_v[10] = 0.0f;
  f->fail_stat[11] = 0;
  PLAT_rand_force(0);
  FAIL_check(*f, fl_in(4, std::numeric_limits<float>::quiet_NaN()));
  PLAT_rand_reset();
  EXPECT_EQ(f->fail_stat[10], FLT_FAILED);
  EXPECT_EQ(f->fail_stat[11], 0);
}

// The chances per check the mean times promise, counted over the generator's own sequence: a
// state-1 item of one minute fails in about one check of 60; a state-0 item with a mean time of
// one hour in about one of 3600 (each of the first two stages about 1/60; drawing them with an
// integer division would make that one in 900).
TEST(FailureCheck, ChancesFollowTheMeanTimes) {
  global_guard_class guard;
  struct row {
    const char* name;
    char state;
    float mtbf;
    int checks;
    double per_check;
  } rows[] = {{"own mean time, 1 min", 1, 1000.0f, 60, 1.0 / 60.0},
              {"global mean time, 1 h", 0, 1.0f, 600, 1.0 / 3600.0}};
  for (const row& r : rows) {
    SCOPED_TRACE(r.name);
    PLAT_rand_reset();
    auto f = fl_record();
    int failures = 0;
    for (int c = 0; c < r.checks; ++c) {
      for (int i = 0; i < 374; ++i) {
        f->fail_stat[i] = r.state;
        f->fail_tm_v[i] = 1.0f;
      }
      std::fill(std::begin(f->fail_stat) + 374, std::end(f->fail_stat), FLT_FAILED);
      FAIL_check(*f, fl_in(0, r.mtbf));
      for (int i = 0; i < 374; ++i) failures += f->fail_stat[i] == FLT_FAILED;
    }
    const double expected = 374.0 * r.checks * r.per_check;
    EXPECT_GT(failures, expected * 0.6) << failures;
    EXPECT_LT(failures, expected * 1.5) << failures;
  }
}

// The driver's part reads the user's aircraft; the command is cleared by a pulse's check only.
TEST(FailureCheck, PulseCheckUsesTheUsersAircraftAndClearsTheCommand) {
  global_guard_class guard;
  const flt_struct saved_flt = flt[0];
  const stg_struct saved_stg = stg;
  const int saved_engines = veh[0].num_engines;
  std::fill(std::begin(flt[0].fail_stat), std::end(flt[0].fail_stat), FLT_FAILED);
  flt[0].fail_stat[3] = 5;
  flt[0].fail_stat[4] = 5;
  flt[0].fail_stat[5] = 2;
  flt[0].fail_tm_v[5] = 0.01f;
  stg.fail_key_hit = 1;
  mnw.puff1 = 0;
  mnw.prd_FM = 0.6f;  // 0.01 min
  FAIL_timers();
  FAIL_pulse_check();
  EXPECT_EQ(flt[0].fail_stat[3], 5) << "no pulse, no check";
  EXPECT_EQ(stg.fail_key_hit, 1);
  mnw.prd_FM = 0.06f;
  FAIL_timers();
  mnw.puff1 = 1;
  FAIL_pulse_check();
  EXPECT_EQ(flt[0].fail_stat[3], FLT_FAILED);
  EXPECT_EQ(flt[0].fail_stat[4], FLT_FAILED);
  EXPECT_EQ(flt[0].fail_stat[5], FLT_FAILED);
  EXPECT_EQ(stg.fail_key_hit, 0);
  flt[0] = saved_flt;
  stg = saved_stg;
  veh[0].num_engines = saved_engines;
}

}  // namespace
