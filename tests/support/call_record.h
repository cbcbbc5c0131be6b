// The tests' call record: while recording is on, a note of a call (its name, numeric arguments and
// text) is kept here and tests read what was asked. The recorders tests bind in the hook records
// (the flight model's, the panel's, the shell's, the setting windows' drawing), the recording
// sound engine (tests/support/sound_recorder.h), the recording stand-in plug-in manager
// (tests/support/plugin_event_recorder.h) and the tests' own fixtures note into it, in one order.
// A note costs one flag test while recording is off.
//
// Free of GoogleTest: the flight harness, the panel recorder, the benchmarks and the fuzz targets
// link it (cv_call_record) as the test programs do.
#pragma once
#include <atomic>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

// One call noted: its name, its numeric arguments in order and its text argument (the spoken
// sentence, the command string), if any.
struct standin_call_struct {
  std::string name;
  std::vector<double> args;
  std::string text;
};

// Calls are recorded only while recording is on. Turning it on or off clears the record. Any
// thread: the record is locked, and reads return copies (the region shift notes calls from a
// worker).
void STANDIN_record(bool on);
// Set only by STANDIN_record; read through STANDIN_recording.
extern std::atomic<bool> standin_recording_flag;
std::vector<standin_call_struct> STANDIN_calls();
// The calls of one name, in order.
std::vector<standin_call_struct> STANDIN_calls_of(const std::string& name);
// Whether recording is on, and a note of one call (ignored while recording is off): one flag test,
// no lock and no allocation while it is off. The arguments of a note are built on the caller's
// stack.
inline bool STANDIN_recording() { return standin_recording_flag.load(std::memory_order_relaxed); }
void STANDIN_note_kept(std::string_view name, std::initializer_list<double> args,
                       std::string_view text);
inline void STANDIN_note(std::string_view name, std::initializer_list<double> args = {},
                         std::string_view text = {}) {
  if (STANDIN_recording()) STANDIN_note_kept(name, args, text);
}

// What the tests' recording sound engine answers (tests/support/sound_recorder.h). The defaults
// are what a machine without the owners' devices would report: sound starts, no voice.
struct standin_results_struct {
  int sound_init = 1;
  int speech_init = 0;
};
standin_results_struct& STANDIN_results();
// Back to the defaults above, recording off.
void STANDIN_reset();
