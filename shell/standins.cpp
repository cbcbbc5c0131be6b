// The tests' call record, and the starting state of the shell's hook record of services above it:
// stand-ins that describe a run without a plug-in manager, joysticks, outputs or a 3-D cockpit.
#include "shell/standins.h"

#include <mutex>

namespace {
// The region shift notes calls from a worker while the main thread notes its own.
std::mutex g_calls_mutex;
bool g_recording = false;  // under the lock; the flag below mirrors it for the cheap test
std::vector<standin_call_struct> g_calls;
standin_results_struct g_results;

void note(std::string_view name, std::initializer_list<double> args = {},
          std::string_view text = {}) {
  if (!STANDIN_recording()) return;
  const std::lock_guard<std::mutex> lock(g_calls_mutex);
  if (g_recording)
    g_calls.push_back({std::string(name), std::vector<double>(args), std::string(text)});
}
}  // namespace

std::atomic<bool> standin_recording_flag{false};

void STANDIN_record(bool on) {
  const std::lock_guard<std::mutex> lock(g_calls_mutex);
  g_recording = on;
  standin_recording_flag.store(on, std::memory_order_relaxed);
  g_calls.clear();
}

std::vector<standin_call_struct> STANDIN_calls() {
  const std::lock_guard<std::mutex> lock(g_calls_mutex);
  return g_calls;
}

std::vector<standin_call_struct> STANDIN_calls_of(const std::string& name) {
  const std::lock_guard<std::mutex> lock(g_calls_mutex);
  std::vector<standin_call_struct> out;
  for (const auto& c : g_calls)
    if (c.name == name) out.push_back(c);
  return out;
}

void STANDIN_note_kept(std::string_view name, std::initializer_list<double> args,
                       std::string_view text) {
  note(name, args, text);
}

standin_results_struct& STANDIN_results() { return g_results; }

void STANDIN_reset() {
  g_results = standin_results_struct();
  STANDIN_record(false);
}

// ---- the hook record's starting state ------------------------------------------------------------

// The services the record names answer as a run without their owners: no plug-in manager (every
// event is the program's), no joysticks or outputs, no 3-D cockpit.
service_hooks_struct STANDIN_service_hooks() {
  service_hooks_struct h;
  h.init_plugins = [](char*) {};
  h.shutdown_plugins = [] {};
  h.update_plane_name_and_path = [](int, char*, char*) {};
  h.event_hook = [](int, float, float, long, long) { return 1; };
  h.joy_init = [] {};
  h.joy_close = [] {};
  h.close_hardware_out = [] {};
  // No 3-D cockpit object until a program installs the view rule (null answers 0).
  h.cockpit_object_drawn = nullptr;
  return h;
}
