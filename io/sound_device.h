// The narrow door through which the sound engine reaches the sound device and the voice. The
// real one goes to the platform's sound and speech layers; tests put a recorder in its place.
#pragma once
#include <cstddef>
#include <string>

class snd_device_iface_class {
 public:
  virtual ~snd_device_iface_class() = default;
  // The default output device; false with the reason.
  virtual bool open(std::string* reason) = 0;
  // The context with a source per slot and the speech stream; false with the reason.
  virtual bool create_context(std::string* reason) = 0;
  // Replaces a slot's buffer with PCM samples in the file's layout; false with the reason.
  virtual bool create_buffer(int slot, int channels, int bits, int rate,
                             const unsigned char* data, size_t bytes, std::string* reason) = 0;
  virtual void play(int slot, bool loop) = 0;
  virtual void pause(int slot) = 0;
  virtual void set_volume(int slot, int mb) = 0;    // hundredths of a decibel
  virtual void set_frequency(int slot, int hz) = 0;  // Hz of a 22050 Hz recording
  // Frees sources, buffers, context and device.
  virtual void close() = 0;

  // The voice: started after the context; false with the reason.
  virtual bool voice_start(std::string* reason) = 0;
  virtual void voice_purge() = 0;
  virtual void voice_speak(const std::string& latin1) = 0;
  virtual void voice_stop() = 0;
};

// The interface in use: the one set by SOUND_set_device, else the real one.
snd_device_iface_class& SOUND_device();
