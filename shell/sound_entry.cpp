// The sound calls: note the call, then forward to the bound engine.
#include "shell/sound_entry.h"

#include "core/mnw_struct.h"
#include "core/soun.h"
#include "core/stl_struct.h"
#include "shell/standins.h"

namespace {
sound_engine_struct g_engine;
}  // namespace

void SOUND_bind_engine(const sound_engine_struct& engine) { g_engine = engine; }

const sound_engine_struct& SOUND_bound_engine() { return g_engine; }

int SOUND_init() {
  STANDIN_note("SOUND_init");
  return g_engine.init ? g_engine.init() : STANDIN_results().sound_init;
}

// Noted as the slot and the folder followed by the file name.
void SOUND_fill_buffer(int snd_en, std::string dir, std::string file) {
  STANDIN_note("SOUND_fill_buffer", {double(snd_en)}, dir + file);
  if (g_engine.fill_buffer) g_engine.fill_buffer(snd_en, dir, file);
}

void SOUND_set(int snd_en, float frq_rat, float vol_rat) {
  STANDIN_note("SOUND_set", {double(snd_en), frq_rat, vol_rat});
  if (g_engine.set) g_engine.set(snd_en, frq_rat, vol_rat);
}

int SOUND_inprog(int snd_en) {
  return g_engine.inprog ? g_engine.inprog(snd_en) : 0;
}

void SOUND_stop() {
  STANDIN_note("SOUND_stop");
  if (g_engine.stop) g_engine.stop();
}

void SOUND_maintain() {
  STANDIN_note("SOUND_maintain");
  if (g_engine.maintain) g_engine.maintain();
}

void SOUND_close() {
  STANDIN_note("SOUND_close");
  if (g_engine.close) g_engine.close();
}

int SPEECH_init() {
  STANDIN_note("SPEECH_init");
  return g_engine.speech_init ? g_engine.speech_init() : STANDIN_results().speech_init;
}

void SPEECH_speakstring(std::string stl_string, int can_write) {
  STANDIN_note("SPEECH_speakstring", {double(can_write)}, stl_string);
  stl.verbal_string = stl_string;
  // Six seconds plus an eighth of a second per character.
  if (can_write)
    stl.verbal_timeout =
        static_cast<float>(double(mnw.real_time) + 6.0 + 0.125 * double(stl_string.size()));
  if (g_engine.speak) g_engine.speak(stl_string);
}
