// The tests' call record and the answers of the recording sound engine.
#include "tests/support/call_record.h"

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
