// The sound engine: 223 sound slots, each one WAV file in its own buffer, 44 channels that
// decide when a one-shot sound may start again, and the speech voice.
//
// Sound numbers (snd_en) 0..222 fix each slot's file, looping flag and channel. The tables are
// vectors that SOUND_init fills once and that then keep their size for the program's life.
// The device, its buffers and the voice belong to the engine (io/sound_engine.h), which the
// simulator binds to the SOUND_ and SPEECH_ calls (shell/sound_entry.h). One instance, the
// global soun, main thread only.
#pragma once

#include <string>
#include <vector>

class soun_class {
 public:
  float ext_fac_frq;  // listener pitch factor on every sound
  float ext_fac_vol;  // listener volume factor on every sound
  std::vector<int> snd_loops;          // per slot: 1 looping, 0 one-shot
  std::vector<float> sound_duration;   // per slot: length, seconds
  std::vector<int> buffer_inited;      // per slot: 1 once loaded
  std::vector<int> buffer_playing;     // per slot: 1 once a looping sound started
  std::vector<float> buffer_flange;    // per slot: pitch wobble factor
  std::vector<float> chan_expiration;  // per channel: real time until a one-shot frees it
  std::vector<float> buffer_frq;       // per slot: clamped pitch ratio last applied
  std::vector<float> buffer_vol;       // per slot: clamped volume ratio last applied
};

// Defined with the other globals in core/hl_types.cpp.
extern soun_class soun;
