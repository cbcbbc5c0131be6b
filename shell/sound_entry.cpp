// The sound calls: forward to the bound engine.
#include "shell/sound_entry.h"

#include "core/mnw_struct.h"
#include "core/soun.h"
#include "core/stl_struct.h"

namespace {
sound_engine_struct g_engine;
// What a machine without the engine reports: sound starts, there is no voice.
constexpr int SOUND_UNBOUND_INIT = 1;
constexpr int SPEECH_UNBOUND_INIT = 0;
}  // namespace

void SOUND_bind_engine(const sound_engine_struct& engine) { g_engine = engine; }

const sound_engine_struct& SOUND_bound_engine() { return g_engine; }

int SOUND_init() {
  return g_engine.init ? g_engine.init() : SOUND_UNBOUND_INIT;
}

void SOUND_fill_buffer(int snd_en, std::string dir, std::string file) {
  if (g_engine.fill_buffer) g_engine.fill_buffer(snd_en, dir, file);
}

void SOUND_set(int snd_en, float frq_rat, float vol_rat) {
  if (g_engine.set) g_engine.set(snd_en, frq_rat, vol_rat);
}

int SOUND_inprog(int snd_en) {
  return g_engine.inprog ? g_engine.inprog(snd_en) : 0;
}

void SOUND_stop() {
  if (g_engine.stop) g_engine.stop();
}

void SOUND_maintain() {
  if (g_engine.maintain) g_engine.maintain();
}

void SOUND_close() {
  if (g_engine.close) g_engine.close();
}

int SPEECH_init() {
  return g_engine.speech_init ? g_engine.speech_init() : SPEECH_UNBOUND_INIT;
}

void SPEECH_speakstring(std::string stl_string, int can_write) {
  stl.verbal_string = stl_string;
  // Six seconds plus an eighth of a second per character.
  if (can_write)
    stl.verbal_timeout =
        static_cast<float>(double(mnw.real_time) + 6.0 + 0.125 * double(stl_string.size()));
  if (g_engine.speak) g_engine.speak(stl_string);
}
