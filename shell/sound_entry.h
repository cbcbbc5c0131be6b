// How the sound calls reach the sound engine. Start-up, the loader and the flight model call
// SOUND_* and SPEECH_* directly; each call is forwarded to the engine the simulator binds once at
// start (tests bind a recording one: tests/support/sound_recorder.h). Unbound (the tools) a call
// answers as a machine without a sound engine: SOUND_init answers 1, SPEECH_init 0, SOUND_inprog
// 0, the rest do nothing. SOUND_maintain, the world step's call once a
// frame, forwards to the engine's upkeep of the continuous sounds.
//
// SPEECH_speakstring sets the screen text (stl.verbal_string, and with can_write its timeout) on
// every call, bound or not; only the voice is the engine's.
#pragma once
#include <string>

struct sound_engine_struct {
  int (*init)() = nullptr;
  void (*fill_buffer)(int snd_en, const std::string& dir, const std::string& file) = nullptr;
  void (*set)(int snd_en, float frq_rat, float vol_rat) = nullptr;
  int (*inprog)(int snd_en) = nullptr;
  void (*stop)() = nullptr;
  // The per-frame levels of the user's aircraft's continuous sounds.
  void (*maintain)() = nullptr;
  void (*close)() = nullptr;
  int (*speech_init)() = nullptr;
  // Silences the voice and speaks the text, when the voice is there and switched on.
  void (*speak)(const std::string& text) = nullptr;
};

int SOUND_init();
void SOUND_fill_buffer(int snd_en, std::string dir, std::string file);
void SOUND_set(int snd_en, float frq_rat, float vol_rat);
// 1 while the sound counts as playing.
int SOUND_inprog(int snd_en);
void SOUND_stop();
// Sets the levels of the user's aircraft's continuous sounds from its state; once a frame while
// sound is on, the simulation runs and no window is open (otherwise the frame calls SOUND_stop).
void SOUND_maintain();
void SOUND_close();
int SPEECH_init();
void SPEECH_speakstring(std::string stl_string, int can_write);

// Binds the engine; a record of nulls unbinds it.
void SOUND_bind_engine(const sound_engine_struct& engine);
const sound_engine_struct& SOUND_bound_engine();
