// Sound output: one device, one context, one source per numbered sound slot and one streaming
// source that the speech layer feeds. Sources sit at the listener (no spatialising).
//
// Levels arrive in the engine's units: volume in hundredths of a decibel (0 full, negative
// quieter) and frequency in Hz of a sound recorded at 22050 Hz. Stopping pauses a source, so the
// next play goes on from where it stopped; playing a source that already plays only updates its
// looping flag. A one-shot that has played to its end starts from its beginning.
//
// Main thread, except the stream functions, which the speech thread calls.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

// Opens the default output device. False with the library's reason when there is none.
bool PLAT_audio_open(std::string* reason);

// Makes the context (room for at least `slots` + 1 mono and stereo sources) and its sources:
// `slots` slot sources and the stream source. False with the reason; the device stays open.
bool PLAT_audio_create_context(int slots, std::string* reason);

// Replaces a slot's sound: stops its source, drops the old buffer and attaches a new one holding
// `bytes` bytes of PCM (1 or 2 channels of 8 or 16 bits) at `rate` Hz. False with the reason.
bool PLAT_audio_load(int slot, int channels, int bits, int rate, const void* data, size_t bytes,
                     std::string* reason);

void PLAT_audio_play(int slot, bool loop);
void PLAT_audio_pause(int slot);
// Gain 10^(mb/2000).
void PLAT_audio_set_volume_mb(int slot, int mb);
// Pitch hz/22050.
void PLAT_audio_set_frequency_hz(int slot, int hz);

// Stops the stream, deletes every source and buffer, the context and the device. Safe to call
// when nothing is open.
void PLAT_audio_close();

// ---- read-backs for tests ----------------------------------------------------------------------

enum { PLAT_SOURCE_NONE = 0, PLAT_SOURCE_INITIAL, PLAT_SOURCE_PLAYING, PLAT_SOURCE_PAUSED,
       PLAT_SOURCE_STOPPED };

struct plat_source_state_struct {
  int state = PLAT_SOURCE_NONE;
  float gain = 0.0f;
  float pitch = 0.0f;
  bool looping = false;
  int sample_offset = 0;  // frames into the buffer
  bool has_buffer = false;
};

// The state of a slot's source; PLAT_SOURCE_NONE when there is no such source.
plat_source_state_struct PLAT_audio_source_state(int slot);
void PLAT_audio_set_sample_offset(int slot, int frames);
// Sources made by the context, the stream's included; 0 when closed.
int PLAT_audio_source_count();
// Buffers alive: the slots' and the stream's. 0 after closing.
int PLAT_audio_buffer_count();

// ---- the stream (speech) -----------------------------------------------------------------------

// Whether the stream source exists.
bool PLAT_audio_stream_ready();
// Moves processed stream buffers back to the free pool, queues the samples (mono, 16 bits) as one
// more buffer and starts the stream when it stands still.
void PLAT_audio_stream_queue(const int16_t* samples, size_t count, int rate);
// Stops the stream at once and drops every queued buffer.
void PLAT_audio_stream_drop();
// Buffers queued on the stream and not yet played out.
int PLAT_audio_stream_pending();
