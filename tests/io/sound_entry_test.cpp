// The members of soun_class: unbound they answer as a machine without a sound engine and do
// nothing else; bound, every member reaches the engine, and only the engine (the tests' recording
// one among them) sees the call.
#include "shell/sound_entry.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/mnw_struct.h"
#include "core/soun.h"
#include "core/stl_struct.h"
#include "tests/support/call_record.h"
#include "tests/support/global_guard.h"
#include "tests/support/global_guard_shell.h"
#include "tests/support/sound_recorder.h"

namespace {

// The engine functions bound in the last test append their names here, one per call, so that both
// the order and the count can be compared. It outlives each fixture, so SetUp empties it.
std::vector<std::string> g_entry_reached;

// The member initialisers copy stl and the bound engine before SetUp unbinds it, which is what
// lets TearDown put both back. Moving those copies into SetUp below the unbinding would save an
// empty engine instead.
class sound_entry_test : public ::testing::Test {
 protected:
  global_guard_class guard_;
  stl_struct saved_stl_ = stl;
  sound_engine_struct saved_engine_ = SOUND_bound_engine();
  void SetUp() override {
    SOUND_bind_engine({});
    STANDIN_reset();
    STANDIN_record(true);
    g_entry_reached.clear();
  }
  void TearDown() override {
    SOUND_bind_engine(saved_engine_);
    STANDIN_reset();
    stl = saved_stl_;
  }
  // Calls eight members once each in a fixed order that the tests below compare against. The
  // ratios 1.5 and 0.25 are exact in binary, so they still compare equal after widening from float
  // to double.
  static void call_every_member() {
    SOUND_init();
    SOUND_fill_buffer(26, "weather:", "wind.wav");
    SOUND_set(26, 1.5f, 0.25f);
    SOUND_inprog(26);
    SOUND_stop();
    SPEECH_init();
    SPEECH_speakstring("hello", 1);
    SOUND_close();
  }
};

TEST_F(sound_entry_test, UnboundAnswersAsAMachineWithoutSoundAndNotesNothing) {
  // Both answers are set opposite to the ones expected below, so a call that reached the recorder
  // by mistake would fail the test.
  STANDIN_results().sound_init = 0;  // the tests' recorder's answer, which is not bound here
  STANDIN_results().speech_init = 1;
  EXPECT_EQ(SOUND_init(), 1);
  EXPECT_EQ(SPEECH_init(), 0);
  EXPECT_EQ(SOUND_inprog(26), 0);
  call_every_member();
  EXPECT_TRUE(STANDIN_calls().empty());
}

// The tests' recording engine notes each call as the tests read it and answers as told.
TEST_F(sound_entry_test, TheTestsRecorderNotesEachCall) {
  SOUND_bind_engine(TEST_sound_recorder());
  STANDIN_results().sound_init = 1;
  STANDIN_results().speech_init = 0;
  EXPECT_EQ(SOUND_init(), 1);
  EXPECT_EQ(SPEECH_init(), 0);
  EXPECT_EQ(SOUND_inprog(26), 0);
  STANDIN_results().sound_init = 0;
  EXPECT_EQ(SOUND_init(), 0);

  // SetUp already switched recording on before the calls above, so the exact count below relies on
  // this call starting an empty list.
  STANDIN_record(true);
  call_every_member();
  const std::vector<standin_call_struct>& calls = STANDIN_calls();
  // Seven names for eight calls: SOUND_inprog is answered but not expected in the record.
  const std::vector<std::string> names = {"SOUND_init", "SOUND_fill_buffer", "SOUND_set",
                                          "SOUND_stop", "SPEECH_init", "SPEECH_speakstring",
                                          "SOUND_close"};
  ASSERT_EQ(calls.size(), names.size());
  for (size_t i = 0; i < names.size(); ++i) EXPECT_EQ(calls[i].name, names[i]);
  EXPECT_EQ(calls[1].args, std::vector<double>{26});
  EXPECT_EQ(calls[1].text, "weather:wind.wav");
  EXPECT_EQ(calls[2].args, (std::vector<double>{26, 1.5, 0.25}));
  EXPECT_EQ(calls[5].args, std::vector<double>{1});
  EXPECT_EQ(calls[5].text, "hello");
}

TEST_F(sound_entry_test, ScreenTextIsSetWithoutAnEngine) {
  mnw.real_time = 100.0f;
  stl.verbal_timeout = 0.0f;
  SPEECH_speakstring(std::string(40, 'x'), 1);
  EXPECT_EQ(stl.verbal_string, std::string(40, 'x'));
  // Forty characters set at time 100 stay up for 11 more, giving 111.
  EXPECT_FLOAT_EQ(stl.verbal_timeout, 111.0f);
  mnw.real_time = 105.0f;
  SPEECH_speakstring("short", 0);
  EXPECT_EQ(stl.verbal_string, "short");
  // The later, shorter text replaces the string at once but neither shortens nor extends the time
  // already set.
  EXPECT_FLOAT_EQ(stl.verbal_timeout, 111.0f);
}

TEST_F(sound_entry_test, BoundEveryMemberReachesTheEngine) {
  sound_engine_struct e;
  // 7 differs from the 1 given when unbound, so the check further down proves the engine's own
  // answer is passed back.
  e.init = [] { g_entry_reached.push_back("init"); return 7; };
  e.fill_buffer = [](int, const std::string&, const std::string&) {
    g_entry_reached.push_back("fill_buffer");
  };
  e.set = [](int, float, float) { g_entry_reached.push_back("set"); };
  e.inprog = [](int) { g_entry_reached.push_back("inprog"); return 1; };
  e.stop = [] { g_entry_reached.push_back("stop"); };
  e.close = [] { g_entry_reached.push_back("close"); };
  e.speech_init = [] { g_entry_reached.push_back("speech_init"); return 1; };
  e.speak = [](const std::string&) { g_entry_reached.push_back("speak"); };
  SOUND_bind_engine(e);
  call_every_member();
  EXPECT_EQ(g_entry_reached,
            (std::vector<std::string>{"init", "fill_buffer", "set", "inprog", "stop",
                                      "speech_init", "speak", "close"}));
  EXPECT_TRUE(STANDIN_calls().empty()) << "the calls note nothing themselves";
  EXPECT_EQ(SOUND_init(), 7);
  // The text is set with an engine bound too, not just in its absence.
  EXPECT_EQ(stl.verbal_string, "hello");
}

}  // namespace
