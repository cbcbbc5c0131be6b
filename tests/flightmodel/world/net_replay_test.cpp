// Network aircraft between datagrams and the replay of a recording: extrapolation, the guard
// against non-finite datagrams, the replay clock, the bracketing pairs handed to the snapshot
// recall, and the recorded warnings and texts.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "core/con_struct.h"
#include "core/flt_struct.h"
#include "core/hl_types.h"
#include "core/mnw_struct.h"
#include "core/records_reset.h"
#include "core/snap_struct.h"
#include "flightmodel/state/fm_hooks.h"
#include "flightmodel/world/plane_step.h"
#include "flightmodel/state/quat.h"
#include "shell/macibm_init.h"
#include "tests/support/call_record.h"
#include "tests/support/sound_recorder.h"

namespace {

constexpr float NR_T_DT = 0.02f;  // flight-model period of the tests' frames
constexpr int NR_T_SLOT = 4;      // the network aircraft's slot

// Lines written to the error log while one is held.
class nr_t_log_capture {
 public:
  nr_t_log_capture() : old_(xer.std::ios::rdbuf(text_.rdbuf())) {}
  ~nr_t_log_capture() { xer.std::ios::rdbuf(old_); }
  int lines() const {
    const std::string s = text_.str();
    int n = 0;
    for (char c : s) n += c == '\n';
    return n;
  }

 private:
  std::ostringstream text_;
  std::streambuf* old_;
};

// ---- network ----------------------------------------------------------------------------------

class NetAircraftTest : public ::testing::Test {
 protected:
  mnw_struct saved_mnw_ = mnw;

  void SetUp() override {
    MACIBM_set_constants();
    REPLAY_reset_state();
    clear_flt(NR_T_SLOT);
    flt_struct& f = flt[NR_T_SLOT];
    f.update_type = 2;
    f.dob_x = 1234.5;
    f.dob_y = 800.25;
    f.dob_z = -4321.75;
    f.psi = 90.0f;
    init_quaternion(f.psi, f.the, f.phi, f.q);
    mnw.paused = 0;
    mnw.top_win = 0;
    mnw.prd_FM = NR_T_DT;
    mnw.prd_UI = 0.1f;
  }
  void TearDown() override {
    REPLAY_reset_state();
    clear_flt(NR_T_SLOT);
    mnw = saved_mnw_;
  }

  static void frames(int n) {
    for (int k = 0; k < n; ++k) update_with_net(NR_T_SLOT);
  }
};

TEST_F(NetAircraftTest, AtRestStaysExactlyWhereTheDatagramPutIt) {
  flt_struct& f = flt[NR_T_SLOT];
  f.the = 5.0f;
  f.phi = -10.0f;
  init_quaternion(f.psi, f.the, f.phi, f.q);
  frames(200);
  EXPECT_EQ(f.dob_x, 1234.5);
  EXPECT_EQ(f.dob_y, 800.25);
  EXPECT_EQ(f.dob_z, -4321.75);
  EXPECT_NEAR(f.psi, 90.0f, 1e-3f);
  EXPECT_NEAR(f.the, 5.0f, 1e-3f);
  EXPECT_NEAR(f.phi, -10.0f, 1e-3f);
}

TEST_F(NetAircraftTest, VelocityAndYawRateForTwoSeconds) {
  flt_struct& f = flt[NR_T_SLOT];
  f.vx = 10.0f;  // east
  f.Rrad = 3.0f * con.degtorad;
  frames(100);  // 2 s
  EXPECT_NEAR(f.dob_x, 1234.5 + 20.0, 1e-3);
  EXPECT_EQ(f.dob_y, 800.25);
  EXPECT_EQ(f.dob_z, -4321.75);
  EXPECT_NEAR(f.psi, 96.0f, 1e-2f);
  EXPECT_NEAR(f.the, 0.0f, 1e-3f);
  EXPECT_NEAR(f.phi, 0.0f, 1e-3f);
}

TEST_F(NetAircraftTest, PausedNothingMoves) {
  flt_struct& f = flt[NR_T_SLOT];
  f.vx = 10.0f;
  f.Rrad = 0.1f;
  mnw.paused = 1;
  frames(50);
  EXPECT_EQ(f.dob_x, 1234.5);
  EXPECT_EQ(f.psi, 90.0f);
}

TEST_F(NetAircraftTest, WindowOpenUsesTheWindowPeriod) {
  flt_struct& f = flt[NR_T_SLOT];
  f.vz = -10.0f;  // north
  mnw.top_win = 5;
  frames(1);
  EXPECT_NEAR(f.dob_z, -4321.75 - 1.0, 1e-5);  // 0.1 s, not 0.02 s
}

TEST_F(NetAircraftTest, ZeroPeriodMovesNothingAndStaysFinite) {
  flt_struct& f = flt[NR_T_SLOT];
  f.vx = 50.0f;
  f.Prad = f.Qrad = f.Rrad = 1.0f;
  mnw.prd_FM = 0.0f;
  frames(10);
  EXPECT_EQ(f.dob_x, 1234.5);
  EXPECT_NEAR(f.psi, 90.0f, 1e-3f);
  for (float q : f.q) EXPECT_TRUE(std::isfinite(q));
}

TEST_F(NetAircraftTest, NonFiniteDatagramLeavesTheSlotUntilAFiniteOneArrives) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  struct nr_t_case {
    const char* field;
    float flt_plain_struct::*member;
    float value;
  };
  const nr_t_case cases[] = {
      {"vx", &flt_plain_struct::vx, nan},     {"vy", &flt_plain_struct::vy, inf},
      {"vz", &flt_plain_struct::vz, -inf},    {"Prad", &flt_plain_struct::Prad, nan},
      {"Qrad", &flt_plain_struct::Qrad, inf}, {"Rrad", &flt_plain_struct::Rrad, nan},
  };
  flt_struct& f = flt[NR_T_SLOT];
  for (const nr_t_case& c : cases) {
    SCOPED_TRACE(c.field);
    f.vx = 10.0f;
    f.vy = f.vz = 0.0f;
    f.Prad = f.Qrad = f.Rrad = 0.0f;
    f.*c.member = c.value;
    const double x0 = f.dob_x;
    const float psi0 = f.psi;
    nr_t_log_capture log;
    frames(5);
    EXPECT_EQ(f.dob_x, x0);
    EXPECT_EQ(f.psi, psi0);
    EXPECT_EQ(log.lines(), 1) << "one line per slot while it stays non-finite";

    // The next finite datagram moves it again.
    f.vx = 10.0f;
    f.vy = f.vz = 0.0f;
    f.Prad = f.Qrad = f.Rrad = 0.0f;
    frames(1);
    EXPECT_NEAR(f.dob_x, x0 + 10.0 * NR_T_DT, 1e-5);
    EXPECT_TRUE(std::isfinite(f.psi));
    EXPECT_EQ(log.lines(), 1);
  }

  // A bad quaternion, and a second bad spell after a finite one is logged again.
  for (int q = 0; q < 4; ++q) {
    SCOPED_TRACE(q);
    f.Rrad = 0.1f;
    init_quaternion(90.0f, 0.0f, 0.0f, f.q);
    f.q[q] = nan;
    const double x0 = f.dob_x;
    nr_t_log_capture log;
    frames(3);
    EXPECT_EQ(f.dob_x, x0);
    EXPECT_TRUE(std::isnan(f.q[q])) << "the slot is not touched";
    EXPECT_EQ(log.lines(), 1);
    init_quaternion(90.0f, 0.0f, 0.0f, f.q);
    frames(1);
    EXPECT_GT(f.dob_x, x0);
    for (float v : f.q) EXPECT_TRUE(std::isfinite(v));
  }
}

// ---- replay -----------------------------------------------------------------------------------

struct nr_t_recall_struct {
  float time_a, time_b;  // record times of the pair
  float ratio;
};
std::vector<nr_t_recall_struct> nr_t_recalls;

void nr_t_record_recall(snap_struct a, snap_struct b, float ratio) {
  nr_t_recalls.push_back({a.lcl_tot_time[1], b.lcl_tot_time[1], ratio});
}

class ReplayTest : public ::testing::Test {
 protected:
  mnw_struct saved_mnw_ = mnw;

  void SetUp() override {
    REPLAY_reset_state();
    STANDIN_reset();
    clear_ring();
    nr_t_recalls.clear();
    fm_hooks_struct h;
    h.snap_recall = nr_t_record_recall;
    FM_set_hooks(h);
    mnw.prd_FM = NR_T_DT;
    mnw.replay_mode = 5;
    mnw.totl_time = 0.0f;
  }
  void TearDown() override {
    FM_set_hooks(fm_hooks_struct());
    REPLAY_reset_state();
    STANDIN_reset();
    clear_ring();
    nr_t_recalls.clear();
    mnw = saved_mnw_;
  }

  static void clear_ring() {
    std::memset(pat.snap, 0, sizeof(pat.snap));
    pat.lotime = pat.hitime = 0.0f;
    pat.cntr_record = 0;
    pat.warn.clear();
    pat.text.clear();
  }
  static void put(int slot, float time) {
    pat.snap[slot].byt_dat[0] = 1;
    pat.snap[slot].lcl_tot_time[1] = time;
  }
  // Records one second apart in slots 1..n, times 0..n-1, as the recorder leaves them.
  static void put_seconds(int n) {
    for (int k = 0; k < n; ++k) put(k + 1, float(k));
  }
  // One replay frame in `mode` from clock `t`.
  static void frame_at(int mode, float t) {
    mnw.replay_mode = mode;
    mnw.totl_time = t;
    update_with_replay();
  }
};

TEST_F(ReplayTest, ClockByMode) {
  put_seconds(21);
  struct nr_t_case {
    int mode;
    float expect;  // clock after one frame from 10 s
  };
  // Rates of -5, -1, -0.2, 0.2, 1, 5 times the 0.02 s frame; stopped holds.
  const nr_t_case cases[] = {{2, 9.9f},    {3, 9.98f}, {4, 9.996f}, {5, 10.0f},
                             {6, 10.004f}, {7, 10.02f}, {8, 10.1f}};
  for (const nr_t_case& c : cases) {
    SCOPED_TRACE(c.mode);
    frame_at(c.mode, 10.0f);
    EXPECT_NEAR(mnw.totl_time, c.expect, 1e-5f);
    EXPECT_EQ(mnw.replay_mode, c.mode);
  }
}

TEST_F(ReplayTest, EveryBracketingPairIsRecalledInSlotOrder) {
  put_seconds(21);
  frame_at(5, 12.25f);
  ASSERT_EQ(nr_t_recalls.size(), 1u);
  EXPECT_EQ(nr_t_recalls[0].time_a, 12.0f);
  EXPECT_EQ(nr_t_recalls[0].time_b, 13.0f);
  EXPECT_FLOAT_EQ(nr_t_recalls[0].ratio, 0.25f);
  EXPECT_EQ(pat.lotime, 0.0f);
  EXPECT_EQ(pat.hitime, 20.0f);

  // On a record's own time both pairs that share it bracket.
  nr_t_recalls.clear();
  frame_at(5, 7.0f);
  ASSERT_EQ(nr_t_recalls.size(), 2u);
  EXPECT_EQ(nr_t_recalls[0].time_a, 6.0f);
  EXPECT_EQ(nr_t_recalls[0].ratio, 1.0f);
  EXPECT_EQ(nr_t_recalls[1].time_a, 7.0f);
  EXPECT_EQ(nr_t_recalls[1].ratio, 0.0f);
}

TEST_F(ReplayTest, EqualTimesRecallHalfWay) {
  put(3, 5.0f);
  put(4, 7.0f);
  put(5, 7.0f);
  put(6, 9.0f);
  frame_at(5, 7.0f);
  ASSERT_EQ(nr_t_recalls.size(), 3u);
  EXPECT_EQ(nr_t_recalls[0].ratio, 1.0f);
  EXPECT_EQ(nr_t_recalls[1].time_a, 7.0f);
  EXPECT_EQ(nr_t_recalls[1].time_b, 7.0f);
  EXPECT_EQ(nr_t_recalls[1].ratio, 0.5f);
  EXPECT_EQ(nr_t_recalls[2].ratio, 0.0f);
  EXPECT_EQ(mnw.replay_mode, 5);
}

TEST_F(ReplayTest, PairAcrossTheRingsWrapBrackets) {
  // The ring wrapped: the newest samples are in slots 0 and 1, slot 2 is the empty one after them.
  for (int k = 0; k < 5; ++k) put(SNAP_RING_SLOTS - 5 + k, 100.0f + 0.2f * k);
  put(0, 101.0f);
  put(1, 101.2f);
  frame_at(7, 100.88f);  // the clock moves to 100.9
  ASSERT_EQ(nr_t_recalls.size(), 1u);
  EXPECT_FLOAT_EQ(nr_t_recalls[0].time_a, 100.8f);
  EXPECT_EQ(nr_t_recalls[0].time_b, 101.0f);
  EXPECT_NEAR(nr_t_recalls[0].ratio, 0.5f, 1e-3f);
  EXPECT_EQ(mnw.replay_mode, 7);
  EXPECT_EQ(pat.lotime, 100.0f);
  EXPECT_EQ(pat.hitime, 101.2f);
}

TEST_F(ReplayTest, EndsOfTheRecording) {
  put_seconds(3);  // 0, 1, 2 s
  struct nr_t_case {
    const char* name;
    int mode;
    float from;
    int mode_after;
    float clock_after;
  };
  const nr_t_case cases[] = {
      {"fast forward past the end stops at the end", 8, 1.99f, 5, 2.0f},
      {"play past the end", 7, 1.99f, 5, 2.0f},
      {"fast rewind past the start stops at the start", 2, 0.05f, 5, 0.0f},
      {"go to the start", 1, 1.5f, 1, 0.0f},
      {"go to the end", 9, 0.5f, 9, 2.0f},
  };
  for (const nr_t_case& c : cases) {
    SCOPED_TRACE(c.name);
    frame_at(c.mode, c.from);
    EXPECT_EQ(mnw.replay_mode, c.mode_after);
    EXPECT_EQ(mnw.totl_time, c.clock_after);
  }
}

TEST_F(ReplayTest, RecordsWithoutAFiniteTimeAreLeftOut) {
  // A recorder file's time of many digits overflows to infinity.
  put_seconds(3);  // 0, 1, 2 s in slots 1..3
  put(4, std::numeric_limits<float>::infinity());
  put(5, std::numeric_limits<float>::quiet_NaN());
  put(6, 3.0f);
  put(7, -std::numeric_limits<float>::infinity());
  put(8, 4.0f);
  frame_at(9, 1.5f);
  EXPECT_EQ(pat.lotime, 0.0f);
  EXPECT_EQ(pat.hitime, 4.0f);
  EXPECT_EQ(mnw.totl_time, 4.0f);
  for (float t : {1.5f, 2.5f, 3.5f}) {
    SCOPED_TRACE(t);
    nr_t_recalls.clear();
    frame_at(5, t);
    for (const nr_t_recall_struct& r : nr_t_recalls) EXPECT_TRUE(std::isfinite(r.ratio));
    EXPECT_TRUE(std::isfinite(mnw.totl_time));
  }
}

TEST_F(ReplayTest, RecordingWithoutASpanStopsWithoutClamping) {
  struct nr_t_case {
    const char* name;
    std::vector<float> times;  // in slots 1, 2, ...
  };
  const nr_t_case cases[] = {
      {"empty", {}},
      {"one record", {5.0f}},
      {"two records of one time", {5.0f, 5.0f}},
  };
  for (const nr_t_case& c : cases) {
    SCOPED_TRACE(c.name);
    clear_ring();
    for (std::size_t k = 0; k < c.times.size(); ++k) put(int(k) + 1, c.times[k]);
    frame_at(7, 42.0f);
    EXPECT_EQ(mnw.replay_mode, 5);
    EXPECT_FLOAT_EQ(mnw.totl_time, 42.02f);
    frame_at(9, 42.0f);
    EXPECT_FLOAT_EQ(mnw.totl_time, 42.0f);
  }
}

// Warnings and texts of a recorder file, at times off the 0.02 s frame grid.
class ReplayEventsTest : public ReplayTest {
 protected:
  void SetUp() override {
    ReplayTest::SetUp();
    put_seconds(21);
    pat.warn.push_back({2.503f, 121});
    pat.warn.push_back({3.111f, 122});
    pat.text.push_back({2.717f, "gear down"});
  }

  // Frames in `mode` from clock `from` until the clock passed `to`; the events played.
  static void run(int mode, float from, float to) {
    frame_at(5, from);  // the previous clock is the start
    mnw.replay_mode = mode;
    STANDIN_record(true);
    for (int k = 0; k < 100000; ++k) {
      if (from < to ? mnw.totl_time >= to : mnw.totl_time <= to) break;
      update_with_replay();
    }
  }
};

TEST_F(ReplayEventsTest, PlayedForwardAtSlowAndNormalSpeedOnly) {
  struct nr_t_case {
    int mode;
    float from, to;
    bool plays;
  };
  const nr_t_case cases[] = {
      {6, 2.4f, 3.2f, true},  {7, 2.01f, 4.01f, true},  {8, 2.01f, 4.01f, false},
      {2, 4.01f, 2.01f, false}, {3, 4.01f, 2.01f, false}, {4, 3.2f, 2.4f, false},
  };
  for (const nr_t_case& c : cases) {
    SCOPED_TRACE(c.mode);
    run(c.mode, c.from, c.to);
    const auto sounds = STANDIN_calls_of("SOUND_set");
    const auto texts = STANDIN_calls_of("SPEECH_speakstring");
    if (!c.plays) {
      EXPECT_TRUE(sounds.empty());
      EXPECT_TRUE(texts.empty());
      continue;
    }
    ASSERT_EQ(sounds.size(), 2u);
    EXPECT_EQ(sounds[0].args, (std::vector<double>{121, 1, 1}));
    EXPECT_EQ(sounds[1].args, (std::vector<double>{122, 1, 1}));
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, "gear down");
    EXPECT_EQ(texts[0].args, (std::vector<double>{0}));
  }
}

TEST_F(ReplayEventsTest, BothEndsOfTheFramesSpanAreIncluded) {
  pat.warn.clear();
  pat.text.clear();
  // The lower end: the clock of the previous frame.
  const float start = 5.013f;
  pat.warn.push_back({start, 130});
  // The upper end: this frame's clock, one play step later.
  const float end = 7.137f;
  pat.text.push_back({end + NR_T_DT, "upper end"});

  frame_at(5, start);
  STANDIN_record(true);
  frame_at(7, start);
  ASSERT_EQ(STANDIN_calls_of("SOUND_set").size(), 1u);
  EXPECT_EQ(STANDIN_calls_of("SOUND_set")[0].args[0], 130.0);

  frame_at(5, end);
  STANDIN_record(true);
  frame_at(7, end);
  ASSERT_EQ(mnw.totl_time, end + NR_T_DT);
  ASSERT_EQ(STANDIN_calls_of("SPEECH_speakstring").size(), 1u);
  EXPECT_EQ(STANDIN_calls_of("SPEECH_speakstring")[0].text, "upper end");
}

TEST_F(ReplayEventsTest, WarningsPastTheRecorderSoundSlotsPlayNothing) {
  // As the recorder file's reader numbers them: entry k names slot 121 + k. Only the last three
  // lie in the span played.
  pat.warn.clear();
  pat.text.clear();
  for (int k = 0; k < 103; ++k) pat.warn.push_back({k < 100 ? 50.5f : 3.5f + 0.01f * k, 121 + k});

  nr_t_log_capture log;
  run(7, 3.01f, 4.99f);
  const auto sounds = STANDIN_calls_of("SOUND_set");
  ASSERT_EQ(sounds.size(), 1u);
  EXPECT_EQ(sounds[0].args[0], 221.0) << "the 101st entry";
  EXPECT_EQ(log.lines(), 1);

  // Played again: no new line for the same list.
  run(7, 3.01f, 4.99f);
  EXPECT_EQ(STANDIN_calls_of("SOUND_set").size(), 1u);
  EXPECT_EQ(log.lines(), 1);

  // A slot number below the recorder slots plays nothing either.
  pat.warn.push_back({4.8f, 64});
  run(7, 4.71f, 4.99f);
  EXPECT_TRUE(STANDIN_calls_of("SOUND_set").empty());
  EXPECT_EQ(log.lines(), 2) << "a new list gets its own line";
}

}  // namespace
