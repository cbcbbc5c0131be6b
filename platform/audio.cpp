// Sound output over OpenAL Soft.
#include "platform/audio.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <cmath>
#include <mutex>
#include <vector>

namespace {

// Doubles as the open flag: null means no device, and a failed context creation can leave it set
// while g_context is null.
ALCdevice* g_device = nullptr;
ALCcontext* g_context = nullptr;
// Sized together with g_buffers when the context is made and cleared together, so one slot index
// is valid in both.
std::vector<ALuint> g_sources;  // one per slot
std::vector<ALuint> g_buffers;  // per slot, 0 while empty
ALuint g_stream = 0;
bool g_have_stream = false;
std::vector<ALuint> g_stream_free;  // stream buffers not queued
// Counts queued and pooled buffers alike, so it rises only when a new one is generated, not when
// one is reused.
int g_stream_buffers = 0;           // stream buffers alive
// The stream is fed by the speech thread and dropped by the main thread.
std::mutex g_stream_mutex;

// alGetString gives null for a code it does not know, and a std::string cannot be built from null,
// so the number is shown instead.
std::string audio_al_text(ALenum err) {
  const ALchar* s = alGetString(err);
  return s ? s : "unknown error " + std::to_string(err);
}

// Start-up's reasons name the library call that failed as well as the library's error, so the
// alert says where sound start-up stopped and not only, say, "Out of Memory".
std::string audio_al_reason(const char* call, ALenum err) {
  return std::string(call) + " failed: " + audio_al_text(err);
}

// Falls through three levels of detail: the library's text, the bare error number, or a plain
// statement when the call failed but left no error code.
std::string audio_alc_reason(const std::string& call, ALCdevice* dev, ALCenum err) {
  const ALCchar* s = err != ALC_NO_ERROR ? alcGetString(dev, err) : nullptr;
  if (s) return call + " failed: " + s;
  if (err != ALC_NO_ERROR) return call + " failed: error " + std::to_string(err);
  return call + " failed without giving a reason";
}

// Gate for the slot functions: a missing context or an out-of-range slot makes them do nothing or
// report failure, rather than index past the vectors.
bool audio_valid_slot(int slot) { return g_context && slot >= 0 && slot < int(g_sources.size()); }

// The preset AL_INITIAL is what callers get if the query fails and writes nothing.
ALint audio_state(ALuint src) {
  ALint st = AL_INITIAL;
  alGetSourcei(src, AL_SOURCE_STATE, &st);
  return st;
}

// Takes every processed buffer off the stream into the free pool. Stream mutex held.
void audio_stream_reclaim() {
  ALint done = 0;
  alGetSourcei(g_stream, AL_BUFFERS_PROCESSED, &done);
  while (done-- > 0) {
    ALuint b = 0;
    alSourceUnqueueBuffers(g_stream, 1, &b);
    // b stays 0 when the unqueue fails, and 0 must not enter the pool as if it were a usable
    // buffer.
    if (b) g_stream_free.push_back(b);
  }
}

}  // namespace

bool PLAT_audio_open(std::string* reason) {
  if (g_device) return true;
  // Clears a stale error so that the one read after a failed open belongs to the open.
  alcGetError(nullptr);
  g_device = alcOpenDevice(nullptr);
  if (!g_device) {
    // Read before the device name is asked for, because that query may set an error of its own.
    const ALCenum err = alcGetError(nullptr);
    // Which output was tried, since the library's error for a failed open can be as vague as
    // "Out of Memory".
    const ALCchar* name = alcGetString(nullptr, ALC_DEFAULT_DEVICE_SPECIFIER);
    alcGetError(nullptr);
    const std::string call =
        "alcOpenDevice (default output \"" + std::string(name ? name : "") + "\")";
    if (reason) *reason = audio_alc_reason(call, nullptr, err);
    return false;
  }
  return true;
}

bool PLAT_audio_create_context(int slots, std::string* reason) {
  if (!g_device) {
    if (reason) *reason = "the sound device is not open";
    return false;
  }
  if (g_context) return true;
  // A slot may be loaded with mono or stereo sound, so both kinds are requested for all slots plus
  // the stream.
  const ALCint want = slots + 1;
  const ALCint attrs[] = {ALC_MONO_SOURCES, want, ALC_STEREO_SOURCES, want, 0};
  g_context = alcCreateContext(g_device, attrs);
  if (!g_context) {
    if (reason) *reason = audio_alc_reason("alcCreateContext", g_device, alcGetError(g_device));
    return false;
  }
  if (!alcMakeContextCurrent(g_context)) {
    if (reason)
      *reason = audio_alc_reason("alcMakeContextCurrent", g_device, alcGetError(g_device));
    alcDestroyContext(g_context);
    g_context = nullptr;
    return false;
  }
  // Empties the error state so the check after alGenSources sees only that call's result.
  alGetError();
  g_sources.assign(size_t(slots), 0);
  g_buffers.assign(size_t(slots), 0);
  ALuint all[1024];
  // With 3 slots, 4 sources are made: all[0] to all[2] go to the slots and all[3] becomes the
  // stream.
  const int count = slots + 1;
  if (count > 1024) {
    if (reason) *reason = "too many sources asked";
    PLAT_audio_close();
    return false;
  }
  alGenSources(count, all);
  if (const ALenum err = alGetError(); err != AL_NO_ERROR) {
    if (reason) *reason = audio_al_reason("alGenSources", err);
    g_sources.clear();
    g_buffers.clear();
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(g_context);
    g_context = nullptr;
    return false;
  }
  for (int i = 0; i < count; ++i) {
    // Relative positioning with a zero offset keeps the source at the listener even if the
    // listener is moved.
    alSourcei(all[i], AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(all[i], AL_POSITION, 0.0f, 0.0f, 0.0f);
    if (i < slots) g_sources[size_t(i)] = all[i];
  }
  g_stream = all[slots];
  g_have_stream = true;
  return true;
}

bool PLAT_audio_load(int slot, int channels, int bits, int rate, const void* data, size_t bytes,
                     std::string* reason) {
  if (!audio_valid_slot(slot)) {
    if (reason) *reason = "no sound context";
    return false;
  }
  ALenum format;
  if (channels == 1 && bits == 8) format = AL_FORMAT_MONO8;
  else if (channels == 1 && bits == 16) format = AL_FORMAT_MONO16;
  else if (channels == 2 && bits == 8) format = AL_FORMAT_STEREO8;
  else if (channels == 2 && bits == 16) format = AL_FORMAT_STEREO16;
  else {
    if (reason) *reason = "only 1 or 2 channels of 8 or 16 bits can be played";
    return false;
  }
  // ALsizei is a signed 32-bit type, so a larger size would not survive the cast handed to
  // alBufferData.
  if (bytes > size_t(0x7fffffff)) {
    if (reason) *reason = "the sound is too long";
    return false;
  }
  const ALuint src = g_sources[size_t(slot)];
  alGetError();
  // Order matters: OpenAL refuses to delete a buffer still attached to a source, so the source is
  // stopped and detached first. From here the old sound is gone, and a later failure leaves the
  // slot empty.
  alSourceStop(src);
  alSourcei(src, AL_BUFFER, 0);
  if (g_buffers[size_t(slot)]) {
    alDeleteBuffers(1, &g_buffers[size_t(slot)]);
    g_buffers[size_t(slot)] = 0;
  }
  ALuint buf = 0;
  alGenBuffers(1, &buf);
  if (const ALenum err = alGetError(); err != AL_NO_ERROR) {
    if (reason) *reason = audio_al_text(err);
    return false;
  }
  alBufferData(buf, format, data, ALsizei(bytes), rate);
  if (const ALenum err = alGetError(); err != AL_NO_ERROR) {
    if (reason) *reason = audio_al_text(err);
    alDeleteBuffers(1, &buf);
    return false;
  }
  alSourcei(src, AL_BUFFER, ALint(buf));
  if (const ALenum err = alGetError(); err != AL_NO_ERROR) {
    if (reason) *reason = audio_al_text(err);
    alDeleteBuffers(1, &buf);
    return false;
  }
  // Recorded only after the attach succeeded, so the slot never holds the name of a buffer deleted
  // on an error path.
  g_buffers[size_t(slot)] = buf;
  return true;
}

void PLAT_audio_play(int slot, bool loop) {
  if (!audio_valid_slot(slot)) return;
  const ALuint src = g_sources[size_t(slot)];
  // Set before the state check so that a sound already playing still takes the new looping flag.
  alSourcei(src, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
  // Playing a playing source would start it over.
  if (audio_state(src) != AL_PLAYING) alSourcePlay(src);
}

void PLAT_audio_pause(int slot) {
  if (!audio_valid_slot(slot)) return;
  const ALuint src = g_sources[size_t(slot)];
  // A source that has finished or never started is left in its state, so its next play begins at
  // the start.
  if (audio_state(src) == AL_PLAYING) alSourcePause(src);
}

void PLAT_audio_set_volume_mb(int slot, int mb) {
  if (!audio_valid_slot(slot)) return;
  // 0 gives gain 1, -600 about 0.5 and -2000 gives 0.1.
  alSourcef(g_sources[size_t(slot)], AL_GAIN, float(std::pow(10.0, mb / 2000.0)));
}

void PLAT_audio_set_frequency_hz(int slot, int hz) {
  if (!audio_valid_slot(slot)) return;
  // 44100 gives pitch 2 and 11025 gives 0.5; the double divisor keeps the fraction.
  alSourcef(g_sources[size_t(slot)], AL_PITCH, float(hz / 22050.0));
}

// Teardown runs from the inside out: stream, slot sources with their buffers, context, device.
// Handles are reset on the way, so a second call finds nothing to do and the device can be opened
// again.
void PLAT_audio_close() {
  if (g_context) {
    {
      // Keeps the speech thread out while the stream goes; once g_have_stream is false, its calls
      // return early.
      std::lock_guard<std::mutex> lock(g_stream_mutex);
      if (g_have_stream) {
        alSourceStop(g_stream);
        alSourcei(g_stream, AL_BUFFER, 0);
        for (ALuint b : g_stream_free) alDeleteBuffers(1, &b);
        g_stream_free.clear();
        alDeleteSources(1, &g_stream);
        g_have_stream = false;
        g_stream_buffers = 0;
      }
    }
    for (size_t i = 0; i < g_sources.size(); ++i) {
      alSourceStop(g_sources[i]);
      // Detaching comes before deletion because an attached buffer cannot be deleted.
      alSourcei(g_sources[i], AL_BUFFER, 0);
      alDeleteSources(1, &g_sources[i]);
      if (g_buffers[i]) alDeleteBuffers(1, &g_buffers[i]);
    }
    g_sources.clear();
    g_buffers.clear();
    // The context is released as current before it is destroyed.
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(g_context);
    g_context = nullptr;
  }
  if (g_device) {
    alcCloseDevice(g_device);
    g_device = nullptr;
  }
}

plat_source_state_struct PLAT_audio_source_state(int slot) {
  plat_source_state_struct s;
  // An invalid slot returns the struct's defaults, whose state is PLAT_SOURCE_NONE.
  if (!audio_valid_slot(slot)) return s;
  const ALuint src = g_sources[size_t(slot)];
  switch (audio_state(src)) {
    case AL_PLAYING: s.state = PLAT_SOURCE_PLAYING; break;
    case AL_PAUSED: s.state = PLAT_SOURCE_PAUSED; break;
    case AL_STOPPED: s.state = PLAT_SOURCE_STOPPED; break;
    default: s.state = PLAT_SOURCE_INITIAL; break;
  }
  alGetSourcef(src, AL_GAIN, &s.gain);
  alGetSourcef(src, AL_PITCH, &s.pitch);
  ALint v = 0;
  alGetSourcei(src, AL_LOOPING, &v);
  s.looping = v == AL_TRUE;
  alGetSourcei(src, AL_SAMPLE_OFFSET, &v);
  s.sample_offset = v;
  s.has_buffer = g_buffers[size_t(slot)] != 0;
  return s;
}

void PLAT_audio_set_sample_offset(int slot, int frames) {
  if (!audio_valid_slot(slot)) return;
  alSourcei(g_sources[size_t(slot)], AL_SAMPLE_OFFSET, frames);
}

int PLAT_audio_source_count() { return g_context ? int(g_sources.size()) + (g_have_stream ? 1 : 0) : 0; }

int PLAT_audio_buffer_count() {
  int n = 0;
  for (ALuint b : g_buffers) n += b != 0;
  // Only the stream's count is shared with the speech thread, so the slot loop runs without the
  // lock.
  std::lock_guard<std::mutex> lock(g_stream_mutex);
  return n + g_stream_buffers;
}

bool PLAT_audio_stream_ready() {
  std::lock_guard<std::mutex> lock(g_stream_mutex);
  return g_context && g_have_stream;
}

void PLAT_audio_stream_queue(const int16_t* samples, size_t count, int rate) {
  std::lock_guard<std::mutex> lock(g_stream_mutex);
  if (!g_context || !g_have_stream || count == 0) return;
  // Besides refilling the pool, this removes buffers already heard: a stopped source restarts from
  // the front of its queue and would play them again.
  audio_stream_reclaim();
  ALuint b = 0;
  if (!g_stream_free.empty()) {
    b = g_stream_free.back();
    g_stream_free.pop_back();
  } else {
    alGenBuffers(1, &b);
    if (alGetError() != AL_NO_ERROR) return;
    ++g_stream_buffers;
  }
  // The size is in bytes, so 1000 samples are passed as 2000.
  alBufferData(b, AL_FORMAT_MONO16, samples, ALsizei(count * sizeof(int16_t)), rate);
  alSourceQueueBuffers(g_stream, 1, &b);
  // The source stops by itself when its queue runs dry, so a late buffer has to start it again.
  if (audio_state(g_stream) != AL_PLAYING) alSourcePlay(g_stream);
}

void PLAT_audio_stream_drop() {
  std::lock_guard<std::mutex> lock(g_stream_mutex);
  if (!g_context || !g_have_stream) return;
  // Stopped, every queued buffer counts as processed.
  alSourceStop(g_stream);
  // The buffers go to the pool rather than being deleted, so the next queue call can reuse them
  // and the live count stays the same.
  audio_stream_reclaim();
  alSourceRewind(g_stream);
}

int PLAT_audio_stream_pending() {
  std::lock_guard<std::mutex> lock(g_stream_mutex);
  if (!g_context || !g_have_stream) return 0;
  ALint queued = 0, done = 0;
  alGetSourcei(g_stream, AL_BUFFERS_QUEUED, &queued);
  alGetSourcei(g_stream, AL_BUFFERS_PROCESSED, &done);
  // The buffer now playing is included: 5 queued with 2 processed gives 3.
  return int(queued - done);
}
