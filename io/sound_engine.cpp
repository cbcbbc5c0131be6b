// The sound engine: slots, channels, file search, levels and the voice.
#include "io/sound_engine.h"

#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

#include "core/acf_struct.h"
#include "core/alert.h"
#include "core/file_io.h"
#include "core/hl_types.h"
#include "core/mnw_struct.h"
#include "core/ren_struct.h"
#include "core/soun.h"
#include "core/sound_slots.h"
#include "io/sound_device.h"
#include "io/sound_engine_internal.h"
#include "io/sound_levels.h"
#include "io/wav_read.h"
#include "platform/files.h"
#include "platform/random.h"
#include "shell/menu_commands.h"
#include "shell/showinit.h"

namespace {

// Loads WAV files into numbered slots, starts and levels them through SOUND_device(), and drives
// the speech voice. SNDENG_init() must come first: it sizes the tables in soun that the other
// functions index and opens the device. SNDENG_fill_buffer() then reads a file, has WAV_read()
// check it, and marks the slot loaded. SNDENG_set() is the way a sound starts: it works out the
// levels, and SNDENG_inprog() tells it whether to start the slot or only adjust it. Loops are
// tracked by a playing flag per slot, one-shots by an expiry time per channel.
constexpr uint32_t kSndRate = 22050;
constexpr const char* kSndRangeAlert = "checkrange  sound  out of range!";

// Whether the device was opened, so closing frees it even when the context failed.
bool g_snd_opened = false;

// The caller passes its own __LINE__, since taking it here would give the same line for every
// alert.
void snd_fatal(const std::string& l1, const std::string& l2, const std::string& l3,
               const std::string& l4, int line) {
  __MACIBM_alert(0, l1, l2, l3, l4, ALERT_FATAL, __FILE__, line);
}

void snd_check_range(int snd_en) {
  if (snd_en < 0 || snd_en >= SND_SLOTS) snd_fatal(kSndRangeAlert, "", "", "", __LINE__);
}

// The tables are empty until SNDENG_init() sizes them, so this guards the indexing in the calls
// that can come earlier.
bool snd_ready() { return int(soun.buffer_inited.size()) == SND_SLOTS; }

// One line in "Error.out" for a sound named by outside input that does not load.
void snd_log(const std::string& path, const std::string& reason) {
  if (!xer.is_open()) return;
  xer << "Sound not loaded: " << path << ": " << reason << "\n";
  // Flushed at once so the line is on disk even if the program ends abruptly.
  xer.flush();
}

// One line in "Error.out" for a sound that loaded without all the samples its data chunk claims.
void snd_log_cut(const std::string& path, const wav_info_struct& info) {
  if (!xer.is_open()) return;
  xer << "Sound cut short: " << path << ": the data chunk claims " << info.data_claimed
      << " bytes; the " << info.frames << " whole frames present are played\n";
  xer.flush();
}

// The whole file, or false when it cannot be opened.
bool snd_read_file(const std::string& path, std::vector<unsigned char>* bytes) {
  plat_ifstream_class in(path, std::ios::in | std::ios::binary);
  if (!in.is_open() || in.fail()) return false;
  // An empty file still returns true with no bytes, which leaves the complaint to WAV_read().
  bytes->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return true;
}

// The alert lines of a reader error; line 4 holds the path where the alert names it there.
struct snd_wav_alert_struct {
  int error;
  const char* l1;
  const char* l2;
  const char* l3;
  bool path_last;
};

const snd_wav_alert_struct kSndWavAlerts[] = {
    {WAV_NO_RIFF, "This is not a RIFF file.", nullptr, "", false},
    {WAV_NO_WAVE, "This is not a WAVE file.", nullptr, "", false},
    {WAV_NO_FMT, "WAVE file has no fmt chunk.", nullptr, "", false},
    {WAV_NO_FMT_SIZE, "Failed to read format size.", nullptr, "", false},
    {WAV_FMT_SHORT, "Failed to read format chunk opening sound.", nullptr, "", false},
    {WAV_NOT_PCM, "The sound file is not a PCM file!", "It must be!", "", true},
    {WAV_BAD_RATE,
     "This sound is not saved at 22050 hz! WAVs must be saved at 22050 hz! Open this sound with "
     "any sound editing program and save it with a frequency of 22050 hz!",
     "In Windows, you can use SoundRecorder, which comes with windws and can be run from "
     "START:PROGRAMS:ACCESSORIES. Mac users SoundEdit or SoundApp.",
     "Notify the designer of this airplane that their sounds are not all saved at 22050 hz, like "
     "they must be!",
     true},
    {WAV_NO_DATA, "WAVE file has no data chunk.", nullptr, "", false},
    {WAV_NO_DATA_SIZE, "Failed to read data size.", nullptr, "", false},
    {WAV_DATA_EMPTY, "The sound-file data chunk has no data.", nullptr, "", false},
};

constexpr const char* kSndBufferAlert = "Sound buffer creation failed";
constexpr const char* kSndLayoutReason = "only 1 or 2 channels of 8 or 16 bits can be played";

// Raises the reader error's alert (or, for outside input, logs it).
void snd_wav_fault(int error, const std::string& path, bool outside) {
  // Handled apart from the table because its alert has another shape: a general title first, the
  // reason second and the path last.
  if (error == WAV_BAD_LAYOUT) {
    if (outside) return snd_log(path, kSndLayoutReason);
    return snd_fatal(kSndBufferAlert, kSndLayoutReason, "", path, __LINE__);
  }
  for (const snd_wav_alert_struct& a : kSndWavAlerts) {
    if (a.error != error) continue;
    if (outside) return snd_log(path, a.l1);
    if (a.path_last) return snd_fatal(a.l1, a.l2, a.l3, path, __LINE__);
    return snd_fatal(a.l1, path, "", "", __LINE__);
  }
}

// The aircraft's own file for a slot: its folder, "sounds:", the sub-folder, the aircraft file's
// name without its extension, a space and the slot's own name. Empty when no aircraft is loaded,
// its path has no folder, or its name is too short to hold a name and an extension.
std::string snd_aircraft_candidate(int snd_en, const std::string& dir, const std::string& file) {
  // strnlen stops at the array's size, so a name that fills the whole array without a terminator
  // is not read past its end.
  const std::string acf_path(veh[0].path, strnlen(veh[0].path, sizeof(veh[0].path)));
  const std::string acf_name(veh[0].name, strnlen(veh[0].name, sizeof(veh[0].name)));
  const size_t cut = acf_path.find_last_of(":/\\");
  if (acf_path.empty() || cut == std::string::npos || acf_name.size() < 5) return "";
  std::string own = file;
  // Slots 0 to 23 use fixed names numbered from 1 in groups of eight, whatever file was asked for:
  // slot 0 gives "engn1.wav", slot 10 "prop3.wav" and slot 23 "star8.wav".
  if (snd_en < 8) own = "engn" + std::to_string(snd_en + 1) + ".wav";
  else if (snd_en < 16) own = "prop" + std::to_string(snd_en - 7) + ".wav";
  else if (snd_en < 24) own = "star" + std::to_string(snd_en - 15) + ".wav";
  // With the aircraft file "Foo.acf" in folder "Planes:", an empty dir and slot 0, this gives
  // "Planes:sounds:Foo engn1.wav".
  return acf_path.substr(0, cut + 1) + "sounds:" + dir + acf_name.substr(0, acf_name.size() - 4) +
         " " + own;
}

float snd_finite(float v) { return std::isfinite(v) ? v : 0.0f; }

// The finite test must come first: NaN fails both comparisons and would pass through the clamp.
// Infinity therefore becomes 0, not 100.
float snd_clamp100(float v) {
  v = snd_finite(v);
  return v < 0.0f ? 0.0f : (v > 100.0f ? 100.0f : v);
}

void snd_apply_levels(int snd_en, float frq, float vol) {
  // A ratio of 1 gives 0, 0.25 gives -2500 (25 dB down) and 0 gives -5000. Ratios above 1 are held
  // at 0, so they play no louder than 1.
  double mb = 5000.0 * std::sqrt(double(vol)) - 5000.0;
  if (mb < -5000.0) mb = -5000.0;
  if (mb > 0.0) mb = 0.0;
  // A ratio of 0.5 gives 11025 Hz. A ratio of 0 still gives 100 Hz, so silence has to come from
  // the volume.
  double hz = std::trunc(double(frq) * 22050.0);
  if (hz < 100.0) hz = 100.0;
  if (hz > 100000.0) hz = 100000.0;
  SOUND_device().set_volume(snd_en, int(mb));
  SOUND_device().set_frequency(snd_en, int(hz));
}

}  // namespace

int snd_to_cha(int snd_en) {
  snd_check_range(snd_en);
  return SND_channel_of(snd_en);
}

bool SOUND_view_is_external() {
  return MENU_is_outside_view(ren.view_type_act) || ren.wpn_to_track >= 0 || mnw.top_win != 0;
}

std::string SOUND_outside_path_fault(const std::string& file) {
  return outside_path_fault(file, ".wav");
}

int SNDENG_init() {
  soun.ext_fac_frq = soun.ext_fac_vol = 1.0f;
  // The tables are sized before the device is opened, so they exist even when opening fails. On a
  // repeated init, assign also wipes the old values.
  soun.snd_loops.assign(SND_SLOTS, 0);
  soun.sound_duration.assign(SND_SLOTS, 0.0f);
  soun.buffer_inited.assign(SND_SLOTS, 0);
  soun.buffer_playing.assign(SND_SLOTS, 0);
  soun.buffer_flange.assign(SND_SLOTS, 1.0f);
  soun.chan_expiration.assign(SND_CHANNELS, 0.0f);
  soun.buffer_frq.assign(SND_SLOTS, 0.0f);
  soun.buffer_vol.assign(SND_SLOTS, 0.0f);
  for (int i = 0; i < SND_SLOTS; ++i) soun.snd_loops[size_t(i)] = SND_slot_loops(i) ? 1 : 0;

  MACIBM_showinit("Will init sound.");
  MACIBM_showinit("Will open the sound device.");
  std::string reason;
  if (!SOUND_device().open(&reason)) {
    snd_fatal("Could not init sound!", reason, "", "", __LINE__);
    return 0;
  }
  g_snd_opened = true;
  MACIBM_showinit("Will create the sound context.");
  // Unlike a failed open, a failed context raises no alert; the caller sees only the 0.
  return SOUND_device().create_context(&reason) ? 1 : 0;
}

void SNDENG_fill_buffer(int snd_en, const std::string& dir, const std::string& file) {
  if (snd_en % 50 == 0) MACIBM_showinit("Loading sound " + file + ".");
  snd_check_range(snd_en);
  // A refused path, a missing file or a reader error leaves the slot's buffer and its
  // buffer_inited flag as they were. Only a failed create_buffer clears the flag.
  if (!snd_ready()) return;
  const bool outside = snd_en >= SND_FIRST_PATH_SLOT && snd_en <= SND_LAST_PATH_SLOT;

  std::string path;
  std::vector<unsigned char> bytes;
  if (outside) {
    // Named by a datagram or a recorder file: a refused or missing file only leaves a line.
    if (std::string fault = SOUND_outside_path_fault(file); !fault.empty())
      return snd_log(file, fault);
    path = app_path + file;
    set_dir_chars(&path);
    if (!snd_read_file(path, &bytes)) return snd_log(path, "cannot open the file");
  } else {
    std::vector<std::string> tries;
    // The search goes from the most specific file to the general one: the aircraft's own file in
    // the sub-folder, its own file without the sub-folder, then the stock file under wav_path. The
    // first that opens wins, even if WAV_read() then rejects it.
    const std::string own = snd_aircraft_candidate(snd_en, dir, file);
    if (!own.empty()) {
      tries.push_back(own);
      tries.push_back(snd_aircraft_candidate(snd_en, "", file));
    }
    tries.push_back(wav_path + dir + file);
    bool found = false;
    for (std::string& t : tries) {
      path = t;
      set_dir_chars(&path);
      if (snd_read_file(path, &bytes)) {
        found = true;
        break;
      }
    }
    // path holds the last attempt here, so the alert names the stock file and not the aircraft's
    // own.
    if (!found) return snd_fatal("Cannot open a certain sound file!", path, "", "", __LINE__);
  }

  wav_info_struct info;
  const int error = WAV_read(bytes.data(), bytes.size(), kSndRate, &info);
  if (error != WAV_OK) return snd_wav_fault(error, path, outside);

  std::string reason;
  if (!SOUND_device().create_buffer(snd_en, info.format.nChannels, info.format.wBitsPerSample,
                                    int(info.format.nSamplesPerSec),
                                    bytes.data() + info.data_offset, info.data_bytes, &reason)) {
    soun.buffer_inited[size_t(snd_en)] = 0;
    if (outside) return snd_log(path, reason);
    return snd_fatal(kSndBufferAlert, reason, "", path, __LINE__);
  }
  soun.buffer_inited[size_t(snd_en)] = 1;
  if (info.data_cut) snd_log_cut(path, info);
  // Frames over the rate: what the channel is busy for is the playing time.
  soun.sound_duration[size_t(snd_en)] = float(double(info.frames) / double(kSndRate));
}

int SNDENG_inprog(int snd_en) {
  snd_check_range(snd_en);
  if (!mnw.sound_avail || !snd_ready() || !soun.buffer_inited[size_t(snd_en)]) return 0;
  // A loop has no end time, so its flag counts as playing until SNDENG_stop() clears it.
  if (soun.snd_loops[size_t(snd_en)]) return soun.buffer_playing[size_t(snd_en)];
  // The expiry belongs to the channel, so a one-shot also counts as in progress while another
  // one-shot on the same channel is sounding.
  return soun.chan_expiration[size_t(SND_channel_of(snd_en))] > mnw.real_time ? 1 : 0;
}

void SNDENG_set(int snd_en, float frq_rat, float vol_rat) {
  if (!mnw.sound_on || !mnw.sound_avail) return;
  snd_check_range(snd_en);
  if (!snd_ready() || !soun.buffer_inited[size_t(snd_en)]) return;
  const size_t s = size_t(snd_en);
  const int cha_en = SND_channel_of(snd_en);
  const bool loops = soun.snd_loops[s] != 0;

  // Outside views mute these slots, and inside the headset halves slots 0 to 45. Muting only
  // zeroes the volume: a muted one-shot still starts and still occupies its channel.
  if (SOUND_view_is_external()) {
    if (snd_en == 34 || snd_en == 35 || snd_en == 37 || snd_en == 38 ||
        (snd_en >= 46 && snd_en <= 120))
      vol_rat = 0.0f;
  } else if (mnw.headset_on && snd_en <= 45) {
    vol_rat *= 0.5f;
  }
  // Half is the built-in ceiling: with the master volume and the request both at 1 the ratio is
  // 0.5, which reaches the device as -1464.
  vol_rat = mnw.vol_rat * 0.5f * vol_rat;

  const float frq =
      snd_clamp100(snd_finite(frq_rat) * snd_finite(soun.ext_fac_frq) * snd_finite(soun.buffer_flange[s]));
  const float vol = snd_clamp100(snd_finite(vol_rat) * snd_finite(soun.ext_fac_vol));

  // The wobble relaxes toward 1 with the frame.
  const float t = mnw.prd_FM * 0.5f;
  // With a 0.02 s period t is 0.01, so a wobble of 1.25 becomes 1.2475. This runs before the early
  // return below, so the wobble keeps fading while a loop's levels hold steady.
  soun.buffer_flange[s] = t * 1.0f + (1.0f - t) * soun.buffer_flange[s];

  // Spares the device calls when a loop barely changes. The comparison is with the last levels
  // sent, not the last asked for, so a slow drift still gets through once it adds up to 0.01.
  // One-shots always go on, since each call may be a new start.
  if (loops && std::fabs(soun.buffer_frq[s] - frq) < 0.01f &&
      std::fabs(soun.buffer_vol[s] - vol) < 0.01f)
    return;
  soun.buffer_frq[s] = frq;
  soun.buffer_vol[s] = vol;

  // A one-shot whose channel is still busy is not restarted; the call then only updates its
  // levels.
  if (!SNDENG_inprog(snd_en)) {
    // A draw of 0 gives 0.75 and 32767 gives 1.25. frq is already worked out, so the new wobble is
    // first heard at the next call.
    if (snd_en <= 23) soun.buffer_flange[s] = 0.75f + 0.5f * float(PLAT_rand()) / 32767.0f;
    // A 2.5 s one-shot started at time 100 keeps its channel busy until 102.5.
    if (loops) soun.buffer_playing[s] = 1;
    else soun.chan_expiration[size_t(cha_en)] = mnw.real_time + soun.sound_duration[s];
    // Levels go out before play so that the sound does not begin at the slot's previous volume and
    // pitch.
    snd_apply_levels(snd_en, frq, vol);
    SOUND_device().play(snd_en, loops);
  }
  snd_apply_levels(snd_en, frq, vol);
}

void SNDENG_stop() {
  if (!mnw.sound_on || !mnw.sound_avail || !snd_ready()) return;
  for (int i = 0; i < SND_SLOTS; ++i) {
    const size_t s = size_t(i);
    // Must be read before the flag is cleared below, or no loop would be seen as playing and
    // paused.
    const bool playing = SNDENG_inprog(i) != 0;
    soun.buffer_playing[s] = 0;
    // No clamped level can come within 0.01 of -1, so the next SNDENG_set() gets past its
    // unchanged test and starts the loop again.
    soun.buffer_frq[s] = soun.buffer_vol[s] = -1.0f;
    if (playing) SOUND_device().pause(i);
  }
  // Cleared only after the loop: slots share channels, and zeroing an expiry earlier would make
  // later one-shots on that channel look idle and miss their pause.
  for (float& c : soun.chan_expiration) c = 0.0f;
}

// The continuous sounds of the user's aircraft take their levels once a frame
// (io/sound_levels.h).
void SNDENG_maintain() { SNDLVL_maintain(); }

void SNDENG_close() {
  // Makes a second close, or a close without a successful open, do nothing.
  if (!g_snd_opened) return;
  if (mnw.voice_avail) SOUND_device().voice_stop();
  SOUND_device().close();
  g_snd_opened = false;
}

int SNDENG_speech_init() {
  MACIBM_showinit("Will init speech synthesis.");
  // The voice needs the sound device, so mnw.sound_avail must be set before this is called.
  if (!mnw.sound_avail) return 0;
  std::string reason;
  if (!SOUND_device().voice_start(&reason)) return 0;
  MACIBM_showinit("Did init speech synthesis.");
  return 1;
}

void SNDENG_speak(const std::string& text) {
  if (!mnw.voice_avail || !mnw.voice_on) return;
  // New text cuts off whatever is still being spoken instead of queuing behind it; empty text
  // therefore just silences the voice.
  SOUND_device().voice_purge();
  if (!text.empty()) SOUND_device().voice_speak(text);
}

// The functions keep their state in globals, so every record returned here drives the same engine.
sound_engine_struct SOUND_engine() {
  sound_engine_struct e;
  e.init = SNDENG_init;
  e.fill_buffer = SNDENG_fill_buffer;
  e.set = SNDENG_set;
  e.inprog = SNDENG_inprog;
  e.stop = SNDENG_stop;
  e.maintain = SNDENG_maintain;
  e.close = SNDENG_close;
  e.speech_init = SNDENG_speech_init;
  e.speak = SNDENG_speak;
  return e;
}
