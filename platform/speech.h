// The speech voice: texts are synthesised on a thread of the voice's own, at 22050 Hz, and the
// samples are queued on the sound layer's stream (PLAT_audio_*), so the main thread never waits.
// Texts are plain Latin-1 text: markup and phoneme brackets in them are read out, not obeyed.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

// Starts the voice thread with the default English voice at normal rate and full volume. Needs
// the sound layer's stream. False with the reason when there is no voice data, stream or thread.
bool PLAT_speech_start(std::string* reason);

// Drops everything at once: the running synthesis aborts, queued samples are dropped and the
// stream stops. A text given afterwards starts after it.
void PLAT_speech_purge();

// Queues a text (Latin-1 bytes) behind whatever is pending; returns at once.
void PLAT_speech_speak(const std::string& latin1);

// Purges, ends the thread and releases the voice. Safe to call when not started.
void PLAT_speech_stop();

// Whether the thread runs.
bool PLAT_speech_running();

// Synthesises a text with the same voice settings straight into `samples` (22050 Hz, mono,
// 16 bits) on the calling thread, for programs that write sound files. Not while the thread runs.
// False with the reason.
bool PLAT_speech_render(const std::string& latin1, std::vector<int16_t>* samples,
                        std::string* reason);

// Latin-1 bytes as UTF-8.
std::string PLAT_latin1_to_utf8(const std::string& latin1);

// ---- test seams --------------------------------------------------------------------------------

// The voice data folder for the next start or render; empty restores the library's own.
void PLAT_speech_set_data_folder(const std::string& folder);

// One text handed to the synthesiser: its flags and the converted text.
struct plat_speech_synth_struct {
  unsigned flags;
  std::string utf8;
};
std::vector<plat_speech_synth_struct> PLAT_speech_synth_log();
// The generation of every sample buffer queued on the stream, in order; each purge starts a new
// generation. PLAT_speech_generation is the current one.
std::vector<uint64_t> PLAT_speech_queue_log();
uint64_t PLAT_speech_generation();
void PLAT_speech_clear_logs();
// Waits until nothing is pending and no synthesis runs (a condition, not a time).
void PLAT_speech_wait_idle();
// The flag bits that select markup and phoneme input, for tests that check they are never set.
unsigned PLAT_speech_markup_flags();
