// A sound engine that records: every entry of the sound calls' engine record (shell/sound_entry.h)
// notes its call in the tests' call record (tests/support/call_record.h) under the call's name, as
// a test reads it, and plays nothing. SOUND_init and SPEECH_init answer what STANDIN_results()
// says. A spoken sentence is noted with one number, 1 when the screen shows it with its own timeout
// (the caller asked to write it) and 0 when not, and the sentence as text.
//
// Including this header binds it for the whole test program before any test runs, as the
// simulator binds its engine at start; a test that binds another engine puts back the one it
// found (SOUND_bound_engine). Free of GoogleTest.
#pragma once
#include <string>

#include "core/mnw_struct.h"
#include "core/stl_struct.h"
#include "shell/sound_entry.h"
#include "tests/support/call_record.h"
#include "tests/support/sound_recorder.h"

inline sound_engine_struct TEST_sound_recorder() {
  sound_engine_struct e;
  e.init = [] {
    STANDIN_note("SOUND_init");
    return STANDIN_results().sound_init;
  };
  e.fill_buffer = [](int snd_en, const std::string& dir, const std::string& file) {
    STANDIN_note("SOUND_fill_buffer", {double(snd_en)}, dir + file);
  };
  e.set = [](int snd_en, float frq_rat, float vol_rat) {
    STANDIN_note("SOUND_set", {double(snd_en), frq_rat, vol_rat});
  };
  e.stop = [] { STANDIN_note("SOUND_stop"); };
  e.maintain = [] { STANDIN_note("SOUND_maintain"); };
  e.close = [] { STANDIN_note("SOUND_close"); };
  e.speech_init = [] {
    STANDIN_note("SPEECH_init");
    return STANDIN_results().speech_init;
  };
  e.speak = [](const std::string& text) {
    const float own_timeout =
        static_cast<float>(double(mnw.real_time) + 6.0 + 0.125 * double(text.size()));
    const bool shown = stl.verbal_string == text && stl.verbal_timeout == own_timeout;
    STANDIN_note("SPEECH_speakstring", {shown ? 1.0 : 0.0}, text);
  };
  return e;
}

inline const bool test_sound_recorder_bound = (SOUND_bind_engine(TEST_sound_recorder()), true);
