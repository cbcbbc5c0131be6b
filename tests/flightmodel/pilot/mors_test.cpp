// Morse identifier tones: the queue an identifier composes, when each element sounds, and when
// the next identifier starts.
#include "flightmodel/pilot/mors.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/acf_struct.h"
#include "core/mnw_struct.h"
#include "core/nav_struct.h"
#include "core/records_reset.h"
#include "tests/support/call_record.h"
#include "tests/support/sound_recorder.h"

namespace {

constexpr float MRS_T_FRAME = 0.05f;  // frame period of the frame loops below
constexpr int MRS_T_RADIO = 1;        // receiver the tests listen to

struct mrs_t_tone_struct {
  float when;  // real time of the frame that played it
  int sound;
};

class MorseTest : public ::testing::Test {
 protected:
  mnw_struct saved_mnw_ = mnw;
  nav_struct saved_nav_ = nav;

  void SetUp() override {
    STANDIN_reset();
    clear_acf(0);
    veh[0].beacon_EQ = 1;
    nav = nav_struct{};
    nav.audio_sel = MRS_T_RADIO;
    mors = mors_class();
    mnw.real_time = 0.0f;
    STANDIN_record(true);
  }
  void TearDown() override {
    STANDIN_reset();
    mors = mors_class();
    clear_acf(0);
    mnw = saved_mnw_;
    nav = saved_nav_;
  }

  // Radio r receives a station whose identifier field holds `id` (which may hold bytes after
  // its terminator).
  static void tune(int r, const std::string& id) {
    nav.nav_type[r] = 3;
    std::memset(nav.nav_id[r], 0, sizeof(nav.nav_id[r]));
    std::memcpy(nav.nav_id[r], id.data(), id.size());
  }

  // Frames from the current real time up to `until`, the tones played with the frame's time.
  static std::vector<mrs_t_tone_struct> run_until(float until) {
    std::vector<mrs_t_tone_struct> tones;
    while (mnw.real_time < until) {
      mnw.real_time += MRS_T_FRAME;
      STANDIN_record(true);
      MORS_manage();
      for (const standin_call_struct& c : STANDIN_calls_of("SOUND_set")) {
        EXPECT_EQ(c.args[1], 1.0);
        EXPECT_EQ(c.args[2], 1.0);
        tones.push_back({mnw.real_time, static_cast<int>(c.args[0])});
      }
    }
    return tones;
  }

  static std::vector<int> queued_types() {
    return std::vector<int>(mors.type_snd, mors.type_snd + mors.crt_n);
  }
};

TEST_F(MorseTest, AbcComposesFourteenTimedElementsAndPlaysEachOnce) {
  tune(MRS_T_RADIO, "ABC");
  mnw.real_time = 3.5f;  // past the 3 s after the zeroed queue's last gap
  MORS_manage();

  // A .-, gap, B -..., gap, C -.-., gap, the terminator's gap.
  const std::vector<int> types = {1, 2, 0, 2, 1, 1, 1, 0, 2, 1, 2, 1, 0, 0};
  ASSERT_EQ(mors.crt_n, 14);
  EXPECT_EQ(mors.end_n, 13);
  EXPECT_EQ(queued_types(), types);
  // Start of each element after the first: dot 0.4 s, dash 0.8 s, gap 0.6 s, summed by hand.
  const float starts[] = {0.0f, 0.4f, 1.2f, 1.8f, 2.6f, 3.0f, 3.4f,
                          3.8f, 4.4f, 5.2f, 5.6f, 6.4f, 6.8f, 7.4f};
  for (int k = 0; k < 14; ++k) {
    SCOPED_TRACE(k);
    EXPECT_NEAR(mors.time_snd[k] - 3.5f, starts[k], 1e-4f);
  }
  EXPECT_TRUE(STANDIN_calls_of("SOUND_set").empty()) << "nothing starts before its time";

  // Up to just before the next identifier may start (3 s after the last gap began).
  const std::vector<mrs_t_tone_struct> tones = run_until(3.5f + 6.8f + 2.9f);
  ASSERT_EQ(tones.size(), 10u);
  const int sounds[] = {64, 65, 65, 64, 64, 64, 65, 64, 65, 64};
  const int element_of_tone[] = {0, 1, 3, 4, 5, 6, 8, 9, 10, 11};
  for (int k = 0; k < 10; ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(tones[k].sound, sounds[k]);
    // Played in the first frame after its start.
    const float start = 3.5f + starts[element_of_tone[k]];
    EXPECT_GT(tones[k].when, start - 1e-4f);
    EXPECT_LE(tones[k].when, start + MRS_T_FRAME + 1e-4f);
  }
  for (int i = 0; i < MORS_ELEMENTS; ++i) EXPECT_EQ(mors.type_snd[i], 0) << i;
}

TEST_F(MorseTest, NextIdentifierStartsThreeSecondsAfterTheLastGapBegan) {
  tune(MRS_T_RADIO, "E");
  mnw.real_time = 3.5f;
  MORS_manage();
  // E ., its gap, the terminator's gap: the last gap begins 1.0 s after the start.
  ASSERT_EQ(mors.crt_n, 3);
  const float last_gap = mors.time_snd[mors.end_n];
  EXPECT_NEAR(last_gap, 4.5f, 1e-4f);

  mnw.real_time = last_gap + 2.99f;
  MORS_manage();
  EXPECT_NEAR(mors.time_snd[0], 3.5f, 1e-6f) << "no new identifier before 3 s";

  mnw.real_time = last_gap + 3.01f;
  MORS_manage();
  EXPECT_EQ(mors.time_snd[0], mnw.real_time);
  EXPECT_EQ(mors.crt_n, 3);
}

TEST_F(MorseTest, IdentifierTexts) {
  struct mrs_t_case {
    const char* name;
    std::string id;
    std::vector<int> types;
    float last_start;  // start after the last element, seconds from the first
  };
  const mrs_t_case cases[] = {
      {"upper-case letters", "ABC", {1, 2, 0, 2, 1, 1, 1, 0, 2, 1, 2, 1, 0, 0}, 8.0f},
      {"lower case and digits give only gaps", "ab12", {0, 0, 0, 0}, 2.4f},
      {"mixed", "A1b", {1, 2, 0, 0, 0, 0}, 3.6f},
      {"four letters of four elements fill the queue", "HHHH",
       {1, 1, 1, 1, 0, 1, 1, 1, 1, 0, 1, 1, 1, 1, 0, 1, 1, 1, 1, 0}, 8.8f},
      {"text after the terminator is not sent", std::string("AB\0X", 4),
       {1, 2, 0, 2, 1, 1, 1, 0, 0}, 5.0f},
      {"only the first four characters", "ETETE", {1, 0, 2, 0, 1, 0, 2, 0}, 4.8f},
      {"empty identifier", "", {0}, 0.6f},
  };
  for (const mrs_t_case& c : cases) {
    SCOPED_TRACE(c.name);
    mors = mors_class();
    tune(MRS_T_RADIO, c.id);
    mnw.real_time = 3.5f;
    MORS_manage();
    EXPECT_EQ(queued_types(), c.types);
    EXPECT_EQ(mors.end_n, static_cast<int>(c.types.size()) - 1);
    EXPECT_NEAR(mors.time_snd[mors.crt_n] - 3.5f, c.last_start, 1e-4f);
    for (int i = mors.crt_n; i < MORS_ELEMENTS; ++i) EXPECT_EQ(mors.type_snd[i], 0) << i;

    int elements = 0;
    for (int t : c.types) elements += t != 0;
    const std::vector<mrs_t_tone_struct> tones = run_until(3.5f + c.last_start + 2.0f);
    EXPECT_EQ(static_cast<int>(tones.size()), elements);
  }
}

TEST_F(MorseTest, ReceiverFourNeverIdentifies) {
  for (int r = 0; r < NAV_RADIOS; ++r) tune(r, "ABC");
  nav.audio_sel = 4;
  EXPECT_TRUE(run_until(30.0f).empty());
  EXPECT_EQ(mors.crt_n, 0);

  // The radio beyond it does.
  nav.audio_sel = 5;
  EXPECT_EQ(run_until(37.0f).size(), 10u);
}

TEST_F(MorseTest, OnlyTheSelectedReceivingRadioIdentifies) {
  tune(0, "ABC");  // receiving, but not the one listened to
  nav.audio_sel = MRS_T_RADIO;
  EXPECT_TRUE(run_until(20.0f).empty());
  EXPECT_EQ(mors.crt_n, 0);
}

TEST_F(MorseTest, QueuedElementsStillPlayWhenTheStationIsLost) {
  tune(MRS_T_RADIO, "ABC");
  mnw.real_time = 3.5f;
  MORS_manage();
  ASSERT_EQ(mors.crt_n, 14);
  nav.nav_type[MRS_T_RADIO] = 0;

  std::vector<mrs_t_tone_struct> tones = run_until(30.0f);
  ASSERT_EQ(tones.size(), 10u);
  EXPECT_EQ(tones.back().sound, 64);
  EXPECT_NEAR(mors.time_snd[0], 3.5f, 1e-6f) << "no identifier composed without a station";
}

TEST_F(MorseTest, WithoutIdentifierAudioNothingHappens) {
  tune(MRS_T_RADIO, "ABC");
  mnw.real_time = 3.5f;
  MORS_manage();
  ASSERT_EQ(mors.crt_n, 14);

  // Removed with elements still queued: they stay silent too.
  veh[0].beacon_EQ = 0;
  EXPECT_TRUE(run_until(30.0f).empty());
  EXPECT_EQ(mors.type_snd[0], 1);

  mors = mors_class();
  EXPECT_TRUE(run_until(60.0f).empty());
  EXPECT_EQ(mors.crt_n, 0);
}

}  // namespace
