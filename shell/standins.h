// The tests' call record, and the stand-ins of the services the shell reaches through its hook
// record.
//
// The call record: while recording is on, a note of a call (its name, numeric arguments and text)
// is kept here and tests read what was asked. The recorders tests bind in the hook records (the
// flight model's, the panel's, the shell's, the setting windows' drawing), the recording sound
// engine (tests/support/sound_recorder.h), the recording stand-in plug-in manager
// (tests/support/plugin_event_recorder.h) and the tests' own fixtures note into it, in one
// order. One real service still notes its calls here as it starts, for a test with no other view
// of it: plot_airports (scenery/draw/airports_pass.cpp) with its two flags, by which the frame's
// test reads the terrain pass's place among the world passes. A note costs one flag test while
// recording is off.
//
// The stand-ins: STANDIN_service_hooks, the shell's hook record (shell/service_hooks.h) until a
// program installs the owners' services, answering as a run without a plug-in manager, joysticks,
// hardware outputs or a 3-D cockpit object.
#pragma once
#include <atomic>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "shell/service_hooks.h"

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

// The stand-ins of the services the shell reaches through its hook record: what that record
// holds until a program installs the owners' own. They change nothing; the event answers 1.
service_hooks_struct STANDIN_service_hooks();
