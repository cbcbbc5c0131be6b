// What platform/speech.h keeps for its own folder's code and tests (resets, state peeks, inner
// steps); other folders include platform/speech.h alone.
#pragma once
#include "platform/speech.h"

// ---- test seams --------------------------------------------------------------------------------

// Whether the thread runs.
bool PLAT_speech_running();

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
