// The sound engine behind soun_class: 223 slots of one WAV file each, 44 channels that decide
// when a one-shot may start again, the listener factors and the speech voice. It works on the
// tables of the global soun (core/soun.h) and reaches the device through SOUND_device()
// (io/sound_device.h). The simulator binds it with SOUND_bind_engine (shell/sound_entry.h).
//
// Levels sent to the device: volume in hundredths of a decibel, 5000 x sqrt(ratio) - 5000 within
// -5000..0; frequency ratio x 22050 Hz within 100..100000. A ratio, factor or wobble that is not
// finite counts as 0.
#pragma once
#include <string>

#include "shell/sound_entry.h"

int SNDENG_init();
void SNDENG_fill_buffer(int snd_en, const std::string& dir, const std::string& file);
void SNDENG_set(int snd_en, float frq_rat, float vol_rat);
int SNDENG_inprog(int snd_en);
void SNDENG_stop();
// The per-frame upkeep of the continuous sounds' levels.
void SNDENG_maintain();
void SNDENG_close();
int SNDENG_speech_init();
void SNDENG_speak(const std::string& text);

// The engine as the record the simulator binds.
sound_engine_struct SOUND_engine();

// The camera is outside the cockpit: an outside view, a followed weapon, or any window open
// (the start screen too). The per-frame levels use the same test.
bool SOUND_view_is_external();

// Whether a path named by outside input (a datagram, a recorder file) may be loaded into slots
// 121 to 221: relative, no ".." part, ending ".wav" in any case, under 500 characters together
// with the installation folder. "" or why not.
std::string SOUND_outside_path_fault(const std::string& file);
