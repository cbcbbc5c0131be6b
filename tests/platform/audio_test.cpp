// The sound and speech layers against the real libraries on the silent output the tests select:
// sources, levels, play and pause, buffer replacement, closing, and the voice's stream.
#include "platform/audio.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "platform/speech.h"
#include "platform/speech_internal.h"
#include "tests/support/test_support.h"
#include "tests/support/threads_left.h"

namespace {

constexpr int kSlots = 223;

class audio_test : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string reason;
    ASSERT_TRUE(PLAT_audio_open(&reason)) << reason;
    ASSERT_TRUE(PLAT_audio_create_context(kSlots, &reason)) << reason;
  }
  void TearDown() override {
    PLAT_speech_stop();
    PLAT_speech_set_data_folder("");
    PLAT_audio_close();
  }
  static std::vector<int16_t> ramp(size_t frames, int channels) {
    std::vector<int16_t> s(frames * size_t(channels));
    for (size_t i = 0; i < s.size(); ++i) s[i] = int16_t((i * 37) % 2000 - 1000);
    return s;
  }
};

TEST_F(audio_test, ContextHasASourcePerSlotAndTheStream) {
  EXPECT_EQ(PLAT_audio_source_count(), kSlots + 1);
  EXPECT_TRUE(PLAT_audio_stream_ready());
  EXPECT_EQ(PLAT_audio_source_state(kSlots).state, PLAT_SOURCE_NONE);
}

TEST_F(audio_test, LoopPlaysOnAtItsLevelsAndPausesInPlace) {
  const std::vector<int16_t> s = ramp(22050, 1);
  std::string reason;
  ASSERT_TRUE(PLAT_audio_load(26, 1, 16, 22050, s.data(), s.size() * 2, &reason)) << reason;
  PLAT_audio_set_volume_mb(26, -1464);
  PLAT_audio_set_frequency_hz(26, 22050);
  PLAT_audio_play(26, true);
  plat_source_state_struct st = PLAT_audio_source_state(26);
  EXPECT_EQ(st.state, PLAT_SOURCE_PLAYING);
  EXPECT_TRUE(st.looping);
  EXPECT_NEAR(st.gain, 0.1854f, 0.0001f);
  EXPECT_NEAR(st.pitch, 1.0f, 1e-6f);

  PLAT_audio_set_sample_offset(26, 1000);
  PLAT_audio_play(26, true);
  PLAT_audio_play(26, true);  // a second play must not start it over
  st = PLAT_audio_source_state(26);
  EXPECT_EQ(st.state, PLAT_SOURCE_PLAYING);
  EXPECT_GE(st.sample_offset, 1000);

  PLAT_audio_pause(26);
  const int paused_at = PLAT_audio_source_state(26).sample_offset;
  EXPECT_GE(paused_at, 1000);
  EXPECT_EQ(PLAT_audio_source_state(26).state, PLAT_SOURCE_PAUSED);
  PLAT_audio_play(26, true);
  EXPECT_GE(PLAT_audio_source_state(26).sample_offset, paused_at);
}

TEST_F(audio_test, LevelConversions) {
  const std::vector<int16_t> s = ramp(100, 1);
  ASSERT_TRUE(PLAT_audio_load(0, 1, 16, 22050, s.data(), s.size() * 2, nullptr));
  const struct {
    int mb, hz;
    float gain, pitch;
  } cases[] = {{0, 22050, 1.0f, 1.0f}, {-2500, 100, 0.0562f, 0.004535f},
               {-5000, 100000, 0.00316f, 4.5351f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mb);
    PLAT_audio_set_volume_mb(0, c.mb);
    PLAT_audio_set_frequency_hz(0, c.hz);
    const plat_source_state_struct st = PLAT_audio_source_state(0);
    EXPECT_NEAR(st.gain, c.gain, c.gain * 0.002f);
    EXPECT_NEAR(st.pitch, c.pitch, c.pitch * 0.001f);
  }
}

TEST_F(audio_test, BuffersOfEachLayoutReplaceAndPlay) {
  const std::vector<int16_t> mono = ramp(500, 1);
  const std::vector<unsigned char> stereo8(1000, 128);
  ASSERT_TRUE(PLAT_audio_load(40, 2, 8, 22050, stereo8.data(), stereo8.size(), nullptr));
  PLAT_audio_play(40, false);
  EXPECT_EQ(PLAT_audio_source_state(40).state, PLAT_SOURCE_PLAYING);
  EXPECT_FALSE(PLAT_audio_source_state(40).looping);
  ASSERT_TRUE(PLAT_audio_load(40, 1, 16, 22050, mono.data(), mono.size() * 2, nullptr));
  // Replacing stops the source; the new buffer waits for the next play.
  EXPECT_NE(PLAT_audio_source_state(40).state, PLAT_SOURCE_PLAYING);
  PLAT_audio_play(40, false);
  EXPECT_EQ(PLAT_audio_source_state(40).state, PLAT_SOURCE_PLAYING);
  EXPECT_EQ(PLAT_audio_buffer_count(), 1);
  std::string reason;
  EXPECT_FALSE(PLAT_audio_load(41, 3, 16, 22050, mono.data(), 96, &reason));
  EXPECT_FALSE(reason.empty());
}

TEST_F(audio_test, CloseLeavesNothing) {
  const std::vector<int16_t> s = ramp(100, 2);
  ASSERT_TRUE(PLAT_audio_load(3, 2, 16, 22050, s.data(), s.size() * 2, nullptr));
  PLAT_audio_play(3, true);
  PLAT_audio_close();
  EXPECT_EQ(PLAT_audio_source_count(), 0);
  EXPECT_EQ(PLAT_audio_buffer_count(), 0);
  EXPECT_EQ(PLAT_audio_source_state(3).state, PLAT_SOURCE_NONE);
  PLAT_audio_close();  // twice is harmless
}

// ---- speech ------------------------------------------------------------------------------------

TEST_F(audio_test, VoiceGetsPlainUtf8Text) {
  std::string reason;
  ASSERT_TRUE(PLAT_speech_start(&reason)) << reason;
  PLAT_speech_clear_logs();
  PLAT_speech_speak("caf\xE9 [[h@l'oU]] <speak>x</speak>");
  PLAT_speech_wait_idle();
  const std::vector<plat_speech_synth_struct> log = PLAT_speech_synth_log();
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0].utf8, "caf\xC3\xA9 [[h@l'oU]] <speak>x</speak>");
  EXPECT_EQ(log[0].flags & PLAT_speech_markup_flags(), 0u);
  EXPECT_FALSE(PLAT_speech_queue_log().empty());
}

TEST_F(audio_test, PurgeDropsTheFirstTextAtOnce) {
  ASSERT_TRUE(PLAT_speech_start(nullptr));
  PLAT_speech_clear_logs();
  PLAT_speech_speak(std::string(300, 'a') + " long first text that is still being said");
  PLAT_speech_purge();
  const uint64_t second = PLAT_speech_generation();
  const size_t queued_before = PLAT_speech_queue_log().size();
  PLAT_speech_speak("second");
  PLAT_speech_wait_idle();
  const std::vector<uint64_t> log = PLAT_speech_queue_log();
  ASSERT_GT(log.size(), queued_before);
  for (size_t i = queued_before; i < log.size(); ++i) EXPECT_EQ(log[i], second);
}

TEST_F(audio_test, LongTextIsSpokenWhole) {
  ASSERT_TRUE(PLAT_speech_start(nullptr));
  PLAT_speech_clear_logs();
  std::string text;
  while (text.size() < 2794) text += "abc ";
  text.resize(2794);
  PLAT_speech_speak(text);
  PLAT_speech_wait_idle();
  ASSERT_EQ(PLAT_speech_synth_log().size(), 1u);
  EXPECT_EQ(PLAT_speech_synth_log()[0].utf8, text);
}

TEST_F(audio_test, CloseWhileSpeaking) {
  ASSERT_TRUE(PLAT_speech_start(nullptr));
  PLAT_speech_speak(std::string(400, 'b'));
  PLAT_speech_stop();
  EXPECT_FALSE(PLAT_speech_running());
  PLAT_audio_close();
  EXPECT_EQ(PLAT_audio_buffer_count(), 0);
}

// The start hands its result from the voice thread to the caller, which returns as soon as it
// sees it: nothing of the hand-over may be left to the voice thread once the caller's frame is
// gone. Many quick starts and stops, with a text now and then. A hand-over that wakes the caller
// after publishing the result touches the caller's frame only inside the C library's condition
// broadcast, which AddressSanitizer does not watch: only the thread checker (CORVESSA_TSAN) sees
// that fault, in a run where the voice thread is overtaken between the two steps.
TEST_F(audio_test, VoiceStartsAndStopsTwoHundredTimes) {
  for (int i = 0; i < 200; ++i) {
    SCOPED_TRACE(i);
    std::string reason;
    ASSERT_TRUE(PLAT_speech_start(&reason)) << reason;
    ASSERT_TRUE(PLAT_speech_running());
    if (i % 50 == 49) {
      PLAT_speech_clear_logs();
      PLAT_speech_speak("ok");
      PLAT_speech_wait_idle();
      EXPECT_EQ(PLAT_speech_synth_log().size(), 1u);
    }
    PLAT_speech_stop();
    ASSERT_FALSE(PLAT_speech_running());
  }
}

// The end of a program ends the speech library too, with the thread the library keeps beside the
// voice's: the process is left with the threads it had before the voice started. In a fresh
// process: the library can be ended only once in one, and other cases here set it up many times.
class AudioEndDeathTest : public audio_test {};

TEST_F(AudioEndDeathTest, EndingTheVoiceLeavesNoThreadOfTheSpeechLibrary) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        const std::vector<std::string> known = TEST_other_threads();
        std::string reason;
        if (!PLAT_speech_start(&reason)) {
          std::cerr << "the voice did not start: " << reason << std::endl;
          std::_Exit(2);
        }
        PLAT_speech_speak("ok");
        PLAT_speech_wait_idle();
        PLAT_speech_end();
        const std::vector<std::string> left = TEST_threads_left_beyond(known);
        std::cerr << "threads left: " << TEST_thread_list(left) << std::endl;
        std::_Exit(left.empty() && !PLAT_speech_running() ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "threads left: \n");
}

TEST_F(audio_test, NoVoiceDataIsAFailureNotAnEnd) {
  temp_folder_class empty;
  PLAT_speech_set_data_folder(empty.path());
  std::string reason;
  EXPECT_FALSE(PLAT_speech_start(&reason));
  EXPECT_FALSE(reason.empty());
  EXPECT_FALSE(PLAT_speech_running());
  PLAT_speech_set_data_folder("");
  // With the library's own data again, texts render: about a second of "sink rate".
  std::vector<int16_t> a;
  ASSERT_TRUE(PLAT_speech_render("sink rate", &a, &reason)) << reason;
  EXPECT_GT(a.size(), 22050u / 4);
  EXPECT_LT(a.size(), 22050u * 3);
}

TEST(AudioText, Latin1BecomesUtf8) {
  EXPECT_EQ(PLAT_latin1_to_utf8("a\xE9\xFF\x80z"), "a\xC3\xA9\xC3\xBF\xC2\x80z");
}

// Without any output to open (a driver list naming none the library has), the reason names the
// library call and the output it tried, then the library's error. The child process chooses the
// drivers before its first call into the library, which reads them once.
TEST(AudioOpenDeathTest, AFailedOpenNamesTheCallAndTheOutput) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        setenv("ALSOFT_DRIVERS", "no-such-output", 1);
        std::string reason;
        const bool opened = PLAT_audio_open(&reason);
        std::cerr << "reason: " << reason << std::endl;
        std::_Exit(opened ? 2 : 0);
      },
      ::testing::ExitedWithCode(0),
      "reason: alcOpenDevice \\(default output \"[^\"]*\"\\) failed: [A-Za-z]");
}

}  // namespace
