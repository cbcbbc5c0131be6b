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

// As PLAT_speech_stop, and ends the speech library with the thread it keeps, for the end of the
// program. The library can be ended once per process: a voice started again afterwards keeps its
// library thread to the end.
void PLAT_speech_end();

// Synthesises a text with the same voice settings straight into `samples` (22050 Hz, mono,
// 16 bits) on the calling thread, for programs that write sound files. Not while the thread runs.
// False with the reason.
bool PLAT_speech_render(const std::string& latin1, std::vector<int16_t>* samples,
                        std::string* reason);

// Latin-1 bytes as UTF-8.
std::string PLAT_latin1_to_utf8(const std::string& latin1);
