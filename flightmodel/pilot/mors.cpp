// Morse identifier tones of the navigation radio selected for listening.
//
// An identifier is composed as a queue of timed elements: each upper-case letter of the first four
// characters gives its dots (0.4 s) and dashes (0.8 s), and every character is followed by a
// 0.6 s gap; any other character gives only its gap. Composing stops after the terminator's gap,
// so text left behind the terminator in the receiver's identifier field is never played. Each
// queued element sounds once when its start time has passed, whatever the radio does meanwhile;
// the next identifier is composed 3 s after the last gap began.
#include "flightmodel/pilot/mors.h"

#include "core/acf_struct.h"
#include "core/mnw_struct.h"
#include "core/nav_struct.h"
#include "core/soun.h"
#include "shell/sound_entry.h"

namespace {

constexpr int MRS_ID_CHARS = 4;          // characters of an identifier that are sent
constexpr float MRS_DOT_SEC = 0.4f;
constexpr float MRS_DASH_SEC = 0.8f;
constexpr float MRS_GAP_SEC = 0.6f;      // after every character
constexpr float MRS_REPEAT_SEC = 3.0f;   // from the start of the last gap to the next identifier
constexpr int MRS_SND_DOT = 64;
constexpr int MRS_SND_DASH = 65;

// The receivers that identify, in the order they are asked; receiver 4 never does.
constexpr int MRS_RADIOS[] = {0, 1, 2, 3, 5};

// International Morse code of A to Z.
constexpr const char* MRS_CODE[26] = {
    ".-",   "-...", "-.-.", "-..",  ".",   "..-.", "--.",  "....", "..",   ".---", "-.-",  ".-..",
    "--",   "-.",   "---",  ".--.", "--.-", ".-.", "...",  "-",    "..-",  "...-", ".--",  "-..-",
    "-.--", "--.."};

}  // namespace

void MORS_manage() {
  if (!veh[0].beacon_EQ) return;
  const float now = mnw.real_time;

  if (now > mors.time_snd[mors.end_n] + MRS_REPEAT_SEC) {
    for (int r : MRS_RADIOS) {
      if (r >= NAV_RADIOS || r != nav.audio_sel || nav.nav_type[r] == 0) continue;
      mors.crt_n = 0;
      mors.end_n = 0;
      for (int& t : mors.type_snd) t = 0;
      mors.time_snd[0] = now;

      // At most four characters of four elements, each with its gap: 20 elements, and the start
      // after the last one lands in the extra time entry.
      auto queue = [](int type, float dur_sec) {
        mors.type_snd[mors.crt_n] = type;
        mors.time_snd[mors.crt_n + 1] = mors.time_snd[mors.crt_n] + dur_sec;
        mors.crt_n += 1;
      };
      const char* id = nav.nav_id[r];
      for (int c = 0; c < MRS_ID_CHARS; ++c) {
        const char ch = id[c];
        if (ch >= 'A' && ch <= 'Z')
          for (const char* e = MRS_CODE[ch - 'A']; *e; ++e)
            queue(*e == '.' ? 1 : 2, *e == '.' ? MRS_DOT_SEC : MRS_DASH_SEC);
        queue(0, MRS_GAP_SEC);
        if (ch == '\0') break;
      }
      mors.end_n = mors.crt_n - 1;
    }
  }

  for (int i = 0; i < MORS_ELEMENTS; ++i) {
    if (mors.type_snd[i] == 0 || !(mors.time_snd[i] < now)) continue;
    SOUND_set(mors.type_snd[i] == 1 ? MRS_SND_DOT : MRS_SND_DASH, 1.0f, 1.0f);
    mors.type_snd[i] = 0;
  }
}
