// The speech voice over espeak-ng in retrieval mode. The library is not thread-safe: while the
// voice thread runs, only that thread calls it.
#include "platform/speech.h"

#include <espeak-ng/espeak_ng.h>
#include <espeak-ng/speak_lib.h>

#include <condition_variable>
#include <cstdlib>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>

#include "platform/audio.h"
#include "platform/speech_internal.h"

namespace {

constexpr int kSpeechRate = 22050;
constexpr unsigned kSpeechFlags = espeakCHARS_UTF8;

std::mutex g_mutex;  // everything below, and the check-then-queue of samples
std::condition_variable g_wake;
std::condition_variable g_idle;
bool g_running = false;
bool g_quit = false;

// The voice thread. A program that ends by exit() from anywhere (a second alert, a library giving
// up) may still have it running; a joinable thread destroyed then would end the process with
// terminate, so it is asked to stop and joined first. The mutex and conditions above outlive it.
struct voice_thread_struct {
  std::thread thread;
  ~voice_thread_struct() {
    if (!thread.joinable()) return;
    {
      std::lock_guard<std::mutex> lock(g_mutex);
      g_quit = true;
    }
    g_wake.notify_all();
    thread.join();
  }
  void join() { thread.join(); }
  voice_thread_struct& operator=(std::thread&& t) {
    thread = std::move(t);
    return *this;
  }
};
voice_thread_struct g_thread;
bool g_busy = false;
uint64_t g_generation = 1;
struct speech_job_struct {
  uint64_t generation;
  std::string utf8;
};
std::deque<speech_job_struct> g_jobs;
std::string g_data_folder;
std::vector<plat_speech_synth_struct> g_synth_log;
std::vector<uint64_t> g_queue_log;

// Where the synthesis callback delivers: the stream (thread) or a vector (render).
uint64_t g_synth_generation = 0;
std::vector<int16_t>* g_render_out = nullptr;

int speech_callback(short* wav, int numsamples, espeak_EVENT*) {
  if (g_render_out) {
    if (wav && numsamples > 0) g_render_out->insert(g_render_out->end(), wav, wav + numsamples);
    return 0;
  }
  std::lock_guard<std::mutex> lock(g_mutex);
  if (g_quit || g_synth_generation != g_generation) return 1;  // purged: abort the synthesis
  if (wav && numsamples > 0) {
    PLAT_audio_stream_queue(reinterpret_cast<const int16_t*>(wav), size_t(numsamples), kSpeechRate);
    g_queue_log.push_back(g_synth_generation);
  }
  return 0;
}

// The library is set up once per data folder and kept until the program ends: ending it and
// setting it up again does not come back on every version of it. Each set-up starts a thread of
// the library's own, which only ending the library stops; the end waits for one such thread, so
// it is safe only after exactly one set-up, and only once (a second end, after setting up again,
// waits forever).
bool g_lib_ready = false;
bool g_lib_output = false;
std::string g_lib_folder;
int g_lib_setups = 0;  // set-ups that started a library thread not yet ended
bool g_lib_ended = false;

std::string speech_status_text(espeak_ng_STATUS st) {
  char text[512] = {};
  espeak_ng_GetStatusCodeMessage(st, text, sizeof(text));
  return text;
}

bool speech_init_library(std::string* reason) {
  if (!g_lib_ready || g_lib_folder != g_data_folder) {
    g_lib_ready = false;
    espeak_ng_InitializePath(g_data_folder.empty() ? nullptr : g_data_folder.c_str());
    espeak_ng_ERROR_CONTEXT context = nullptr;
    const espeak_ng_STATUS st = espeak_ng_Initialize(&context);
    if (st == ENS_OK) ++g_lib_setups;
    if (st != ENS_OK) {
      if (reason) *reason = speech_status_text(st);
      espeak_ng_ClearErrorContext(&context);
      return false;
    }
    if (!g_lib_output) {
      const espeak_ng_STATUS out = espeak_ng_InitializeOutput(ENOUTPUT_MODE_SYNCHRONOUS, 0, nullptr);
      if (out != ENS_OK) {
        if (reason) *reason = speech_status_text(out);
        return false;
      }
      g_lib_output = true;
    }
    g_lib_ready = true;
    g_lib_folder = g_data_folder;
  }
  espeak_ng_STATUS st = espeak_ng_SetVoiceByName("en");
  if (st == ENS_OK) st = espeak_ng_SetParameter(espeakRATE, espeakRATE_NORMAL, 0);
  if (st == ENS_OK) st = espeak_ng_SetParameter(espeakVOLUME, 100, 0);
  if (st != ENS_OK) {
    if (reason) *reason = speech_status_text(st);
    return false;
  }
  if (espeak_ng_GetSampleRate() != kSpeechRate) {
    if (reason) *reason = "the voice does not speak at 22050 Hz";
    return false;
  }
  espeak_SetSynthCallback(speech_callback);
  return true;
}

void speech_synth(const std::string& utf8) {
  {
    std::lock_guard<std::mutex> lock(g_mutex);
    g_synth_log.push_back({kSpeechFlags, utf8});
  }
  espeak_Synth(utf8.c_str(), utf8.size() + 1, 0, POS_CHARACTER, 0, kSpeechFlags, nullptr,
               nullptr);
}

void speech_thread_main() {
  std::unique_lock<std::mutex> lock(g_mutex);
  for (;;) {
    g_wake.wait(lock, [] { return g_quit || !g_jobs.empty(); });
    if (g_quit) break;
    speech_job_struct job = std::move(g_jobs.front());
    g_jobs.pop_front();
    if (job.generation != g_generation) {
      if (g_jobs.empty()) g_idle.notify_all();
      continue;
    }
    g_busy = true;
    g_synth_generation = job.generation;
    lock.unlock();
    speech_synth(job.utf8);
    lock.lock();
    g_busy = false;
    if (g_jobs.empty()) g_idle.notify_all();
  }
  g_busy = false;
  g_idle.notify_all();
}

}  // namespace

std::string PLAT_latin1_to_utf8(const std::string& latin1) {
  std::string out;
  out.reserve(latin1.size() * 2);
  for (unsigned char c : latin1) {
    if (c < 0x80) {
      out += char(c);
    } else {
      out += char(0xC0 | (c >> 6));
      out += char(0x80 | (c & 0x3F));
    }
  }
  return out;
}

bool PLAT_speech_start(std::string* reason) {
  if (g_running) return true;
  if (!PLAT_audio_stream_ready()) {
    if (reason) *reason = "no sound stream for the voice";
    return false;
  }
  // The library is started on the voice thread, which is then its only user. The hand-over of its
  // result lives on the heap, shared by both threads, and is signalled with its lock held: the
  // caller may return, ending its frame, the moment it sees the result.
  struct start_struct {
    std::mutex mutex;
    std::condition_variable started;
    int result = -1;
    std::string why;
  };
  const std::shared_ptr<start_struct> start = std::make_shared<start_struct>();
  g_quit = false;
  try {
    g_thread = std::thread([start] {
      std::string why;
      const bool ok = speech_init_library(&why);
      {
        std::lock_guard<std::mutex> lock(start->mutex);
        start->why = why;
        start->result = ok ? 1 : 0;
        start->started.notify_all();
      }
      if (!ok) return;
      speech_thread_main();
    });
  } catch (const std::system_error& e) {
    if (reason) *reason = e.what();
    return false;
  }
  {
    std::unique_lock<std::mutex> lock(start->mutex);
    start->started.wait(lock, [&] { return start->result >= 0; });
  }
  if (start->result == 0) {
    g_thread.join();
    if (reason) *reason = start->why;
    return false;
  }
  g_running = true;
  return true;
}

void PLAT_speech_purge() {
  std::lock_guard<std::mutex> lock(g_mutex);
  ++g_generation;
  g_jobs.clear();
  PLAT_audio_stream_drop();
}

void PLAT_speech_speak(const std::string& latin1) {
  if (!g_running) return;
  {
    std::lock_guard<std::mutex> lock(g_mutex);
    g_jobs.push_back({g_generation, PLAT_latin1_to_utf8(latin1)});
  }
  g_wake.notify_one();
}

void PLAT_speech_stop() {
  if (!g_running) return;
  {
    std::lock_guard<std::mutex> lock(g_mutex);
    g_quit = true;
    ++g_generation;
    g_jobs.clear();
    PLAT_audio_stream_drop();
  }
  g_wake.notify_all();
  g_thread.join();
  g_running = false;
  g_quit = false;
}

void PLAT_speech_end() {
  PLAT_speech_stop();
  if (g_lib_setups == 1 && !g_lib_ended) {
    espeak_ng_Terminate();
    g_lib_ended = true;
    g_lib_setups = 0;
  }
  g_lib_ready = false;
  g_lib_output = false;
}

bool PLAT_speech_running() { return g_running; }

bool PLAT_speech_render(const std::string& latin1, std::vector<int16_t>* samples,
                        std::string* reason) {
  if (g_running) {
    if (reason) *reason = "the voice thread is running";
    return false;
  }
  // Set up afresh: the synthesiser carries state from one text into the next.
  g_lib_ready = false;
  if (!speech_init_library(reason)) return false;
  samples->clear();
  // The voice draws from the C library's generator: a fixed start makes a program's renders
  // repeat from one run to the next.
  std::srand(1);
  g_render_out = samples;
  const std::string utf8 = PLAT_latin1_to_utf8(latin1);
  espeak_Synth(utf8.c_str(), utf8.size() + 1, 0, POS_CHARACTER, 0, kSpeechFlags, nullptr,
               nullptr);
  g_render_out = nullptr;
  return true;
}

void PLAT_speech_set_data_folder(const std::string& folder) { g_data_folder = folder; }

std::vector<plat_speech_synth_struct> PLAT_speech_synth_log() {
  std::lock_guard<std::mutex> lock(g_mutex);
  return g_synth_log;
}

std::vector<uint64_t> PLAT_speech_queue_log() {
  std::lock_guard<std::mutex> lock(g_mutex);
  return g_queue_log;
}

uint64_t PLAT_speech_generation() {
  std::lock_guard<std::mutex> lock(g_mutex);
  return g_generation;
}

void PLAT_speech_clear_logs() {
  std::lock_guard<std::mutex> lock(g_mutex);
  g_synth_log.clear();
  g_queue_log.clear();
}

void PLAT_speech_wait_idle() {
  std::unique_lock<std::mutex> lock(g_mutex);
  g_idle.wait(lock, [] { return !g_running || g_quit || (!g_busy && g_jobs.empty()); });
}

unsigned PLAT_speech_markup_flags() { return espeakSSML | espeakPHONEMES; }
