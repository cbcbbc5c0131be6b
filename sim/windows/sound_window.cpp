// Window 10: sound, headset, warnings, chatter, speech, spoken text and the master volume. The
// sound service reads the switches and the volume as it plays.
#include "core/mnw_struct.h"
#include "core/stl_struct.h"
#include "shell/btn_widgets.h"
#include "shell/ogl_text.h"
#include "shell/text_ids.h"
#include "sim/stg_struct.h"
#include "sim/windows/windows.h"

namespace sound_window {

constexpr int FILL_NONE = 19;
constexpr int PANEL_PLAIN = 15;
constexpr int NOTE_COLOR = 40;
constexpr float NOTE_WRAP = 515.0f;
constexpr int NOTE_CHARSET = 100;
constexpr int VOLUME_FILL = 44;

}  // namespace sound_window

// Brings a volume into SND_VOLUME_MIN to SND_VOLUME_MAX; values already inside pass unchanged.
float SND_volume_limited(float vol) {
  // The comparison is negated on purpose: a NaN fails every comparison, so it lands here and
  // becomes the minimum. Written as vol < SND_VOLUME_MIN, the test would let it through.
  if (!(vol >= SND_VOLUME_MIN)) return SND_VOLUME_MIN;  // a damaged value included
  return vol > SND_VOLUME_MAX ? SND_VOLUME_MAX : vol;
}

void manage_snd() {
  namespace w = sound_window;
  BTN_fillwin(1, w::FILL_NONE);
  float x2 = 0.0f, y2 = 0.0f;
  BTN_subwin(0.0f, w::PANEL_PLAIN, 10.0f, 10.0f, -1.0f, 140.0f, "", x2, y2);

  BTN_bool(26.0f, 265.0f, mnw.sound_on, stl.text[TXT_SND_SOUND], 0);
  BTN_bool(46.0f, 245.0f, mnw.headset_on, stl.text[TXT_SND_HEADSET], 0);
  BTN_bool(26.0f, 225.0f, stg.warn_bb, stl.text[TXT_SND_WARNINGS], 0);
  BTN_bool(26.0f, 205.0f, mnw.radio_chatter_on, stl.text[TXT_SND_CHATTER], 0);
  BTN_bool(26.0f, 185.0f, mnw.voice_on, stl.text[TXT_SND_VOICE], 0);
  BTN_bool(26.0f, 165.0f, stg.text_out, stl.text[TXT_SND_TEXT_OUT], 0);
  // Limited before the slider so that it starts from a value within its own range, and again after
  // it so that the volume left for the sound service is in range whatever the slider wrote.
  mnw.vol_rat = SND_volume_limited(mnw.vol_rat);
  BTN_horz_slider(320.0f, 243.0f, 160.0f, w::VOLUME_FILL, SND_VOLUME_MIN, SND_VOLUME_MAX, mnw.vol_rat,
                  1, stl.text[TXT_SND_VOLUME], "");
  mnw.vol_rat = SND_volume_limited(mnw.vol_rat);

  // Without speech on this machine two notes are drawn, the second 20 units below the first, in
  // place of the single speech note.
  if (mnw.voice_avail) {
    OGL_string(w::NOTE_COLOR, 20.0f, 130.0f, stl.text[TXT_SND_SPEECH_NOTE], w::NOTE_WRAP, w::NOTE_CHARSET);
  } else {
    OGL_string(w::NOTE_COLOR, 20.0f, 130.0f, stl.text[TXT_SND_NO_SPEECH_NOTE], w::NOTE_WRAP, w::NOTE_CHARSET);
    OGL_string(w::NOTE_COLOR, 20.0f, 110.0f, stl.text[TXT_SND_NO_SPEECH_HINT], w::NOTE_WRAP, w::NOTE_CHARSET);
  }
}
