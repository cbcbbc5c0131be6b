// A stand-in plug-in manager that records the simulator's plug-in events. While one lives, the
// plug-in host hands every event to it as the manager's event entry (AVP_set_event_entry,
// plugins/plugin_host.h), so a test sees the event where a manager would, after all the host's
// own handling. Each event is noted in the tests' call record (tests/support/call_record.h)
// as "AVPEventHook" with its type, while recording is on: the same ordered record the hook records'
// recorders write (FLIGHT_noting_hooks, the recording sound engine, the fixtures' alerts), so a
// test reads the event's place among the other calls. It answers 1, as a manager that takes
// nothing, so the simulator goes on as without one. When it goes, the entry it found is put back.
// Free of GoogleTest; needs the plug-in host (cv_plugins).
#pragma once
#include <cstdint>

#include "plugins/plugin_host.h"
#include "tests/support/call_record.h"

class plugin_event_recorder_class {
 public:
  plugin_event_recorder_class() : found_(AVP_set_event_entry(note)) {}
  ~plugin_event_recorder_class() { AVP_set_event_entry(found_); }
  plugin_event_recorder_class(const plugin_event_recorder_class&) = delete;
  plugin_event_recorder_class& operator=(const plugin_event_recorder_class&) = delete;

 private:
  static int note(int type, float, float, int32_t, int32_t) {
    STANDIN_note("AVPEventHook", {double(type)});
    return 1;
  }
  AVPIEventHook_fn found_;
};
