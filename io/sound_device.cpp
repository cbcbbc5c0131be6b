// The real sound device: the platform's sound and speech layers.
#include "io/sound_device.h"

#include "core/sound_slots.h"
#include "io/sound_device_internal.h"
#include "platform/audio.h"
#include "platform/speech.h"

namespace {

// Turns the sound engine's device calls into calls on the platform's audio and speech layers, and
// decides which device the engine talks to. The class keeps no state of its own. SOUND_device()
// hands out the single static instance unless SOUND_set_device() has put another device in
// g_device.
class snd_platform_device_class : public snd_device_iface_class {
 public:
  bool open(std::string* reason) override { return PLAT_audio_open(reason); }
  bool create_context(std::string* reason) override {
    return PLAT_audio_create_context(SND_SLOTS, reason);
  }
  bool create_buffer(int slot, int channels, int bits, int rate, const unsigned char* data,
                     size_t bytes, std::string* reason) override {
    return PLAT_audio_load(slot, channels, bits, rate, data, bytes, reason);
  }
  void play(int slot, bool loop) override { PLAT_audio_play(slot, loop); }
  void pause(int slot) override { PLAT_audio_pause(slot); }
  void set_volume(int slot, int mb) override { PLAT_audio_set_volume_mb(slot, mb); }
  void set_frequency(int slot, int hz) override { PLAT_audio_set_frequency_hz(slot, hz); }
  void close() override {
    // Speech stops first because its stream is made with the context, which the next call frees.
    PLAT_speech_stop();
    PLAT_audio_close();
  }
  bool voice_start(std::string* reason) override { return PLAT_speech_start(reason); }
  void voice_purge() override { PLAT_speech_purge(); }
  void voice_speak(const std::string& latin1) override { PLAT_speech_speak(latin1); }
  void voice_stop() override { PLAT_speech_stop(); }
};

snd_platform_device_class g_platform_device;
// Null selects g_platform_device. A device set here is borrowed, so it must outlive its use.
snd_device_iface_class* g_device = nullptr;

}  // namespace

snd_device_iface_class& SOUND_device() { return g_device ? *g_device : g_platform_device; }

void SOUND_set_device(snd_device_iface_class* device) { g_device = device; }
