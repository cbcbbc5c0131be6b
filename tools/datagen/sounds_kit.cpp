// The default sounds: every file of the sound slot table and the radio chatter, synthesised
// here (tones, periodic noise and the project's voice), 22050 Hz 16-bit mono PCM.
//
// Loops are whole periods of what they play: every tone has a whole number of cycles in the
// loop, noise is filtered around the loop, and the loop starts where its end meets its start
// smoothly. One-shots fade in and out. The output is the same bytes on every run.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "core/sound_slots.h"
#include "io/wav_read.h"
#include "platform/files.h"
#include "platform/speech.h"
#include "tools/datagen/datagen.h"

namespace {

constexpr int kRate = 22050;
constexpr double kPi = 3.14159265358979323846;
// The largest step allowed where a loop joins, and the largest sample at a one-shot's ends:
// 2 % of full scale.
constexpr double kJoinLimit = 0.02;

using wave_type = std::vector<double>;  // samples in -1..1

// The kit's own noise: the suite's generator formula with a seed of its own.
struct snd_noise_class {
  uint32_t seed;
  explicit snd_noise_class(uint32_t s) : seed(s) {}
  double next() {
    seed = seed * 214013u + 2531011u;
    return double((seed >> 16) & 0x7fff) / 16383.5 - 1.0;
  }
};

wave_type snd_silence(double seconds) { return wave_type(size_t(seconds * kRate + 0.5), 0.0); }

// Adds a sine of `hz` (whole cycles over a loop when `hz` is a whole number of Hz over a
// whole-second loop) with amplitude `amp`.
void snd_add_tone(wave_type& w, double hz, double amp, double phase = 0.0) {
  for (size_t i = 0; i < w.size(); ++i) w[i] += amp * std::sin(2 * kPi * hz * double(i) / kRate + phase);
}

// White noise filtered by a one-pole low-pass (cut-off `lo_hz`) and, when `hi_hz` > 0, a one-pole
// high-pass; run twice around the buffer so the filtered noise is periodic over it.
void snd_add_noise(wave_type& w, uint32_t seed, double amp, double lo_hz, double hi_hz = 0.0) {
  snd_noise_class n(seed);
  std::vector<double> white(w.size());
  for (double& v : white) v = n.next();
  const double a = std::exp(-2 * kPi * lo_hz / kRate);
  const double b = hi_hz > 0 ? std::exp(-2 * kPi * hi_hz / kRate) : 0.0;
  std::vector<double> out(w.size());
  double lp = 0.0, hp_in = 0.0, hp = 0.0;
  for (int lap = 0; lap < 2; ++lap)
    for (size_t i = 0; i < w.size(); ++i) {
      lp = a * lp + (1 - a) * white[i];
      double v = lp;
      if (hi_hz > 0) {
        hp = b * (hp + lp - hp_in);
        hp_in = lp;
        v = hp;
      }
      out[i] = v;
    }
  double peak = 1e-9;
  for (double v : out) peak = std::max(peak, std::fabs(v));
  for (size_t i = 0; i < w.size(); ++i) w[i] += amp * out[i] / peak;
}

// Multiplies by 1 - depth + depth * (0.5 + 0.5 sin) at `hz`: tremolo, swell, pulses.
void snd_modulate(wave_type& w, double hz, double depth) {
  for (size_t i = 0; i < w.size(); ++i)
    w[i] *= 1 - depth + depth * (0.5 + 0.5 * std::sin(2 * kPi * hz * double(i) / kRate));
}

// Gates the sound on and off `hz` times a second, on for the fraction `duty`, with soft edges
// (whole gate periods over a loop).
void snd_gate(wave_type& w, double hz, double duty) {
  const double period = kRate / hz;
  const double edge = 0.004 * kRate;
  for (size_t i = 0; i < w.size(); ++i) {
    const double t = std::fmod(double(i), period);
    const double on = duty * period;
    double g = 0.0;
    if (t < on) g = std::min({1.0, t / edge, (on - t) / edge});
    w[i] *= std::max(0.0, g);
  }
}

// Firing or blade pulses: a decaying burst `hz` times a second, with a body tone.
void snd_add_pulses(wave_type& w, double hz, double amp, double body_hz, double decay) {
  const double period = kRate / hz;
  for (size_t i = 0; i < w.size(); ++i) {
    const double t = std::fmod(double(i), period) / kRate;
    w[i] += amp * std::exp(-t * decay) * std::sin(2 * kPi * body_hz * t);
  }
}

// Turns a loop so that it starts where its last and first samples lie closest together.
void snd_rotate_for_join(wave_type& w) {
  size_t best = 0;
  double best_step = 1e9;
  for (size_t i = 0; i < w.size(); ++i) {
    const double step = std::fabs(w[i] - w[(i + w.size() - 1) % w.size()]);
    if (step < best_step) {
      best_step = step;
      best = i;
    }
  }
  std::rotate(w.begin(), w.begin() + long(best), w.end());
}

// Raised-cosine fade-in and fade-out of `seconds` each; the ends are silent.
void snd_fade(wave_type& w, double seconds) {
  const size_t n = std::min(w.size() / 2, size_t(seconds * kRate));
  for (size_t i = 0; i < n; ++i) {
    const double g = 0.5 - 0.5 * std::cos(kPi * double(i) / double(n));
    w[i] *= g;
    w[w.size() - 1 - i] *= g;
  }
}

void snd_normalise(wave_type& w, double peak) {
  double m = 1e-9;
  for (double v : w) m = std::max(m, std::fabs(v));
  for (double& v : w) v *= peak / m;
}

// A decaying burst of filtered noise, for impacts and thunder.
wave_type snd_burst(double seconds, uint32_t seed, double lo_hz, double decay) {
  wave_type w = snd_silence(seconds);
  snd_add_noise(w, seed, 1.0, lo_hz);
  for (size_t i = 0; i < w.size(); ++i) w[i] *= std::exp(-double(i) / kRate * decay);
  return w;
}

// A tone pattern: `count` beeps of `on` seconds with `off` seconds between.
wave_type snd_beeps(double hz, int count, double on, double off) {
  wave_type w;
  for (int k = 0; k < count; ++k) {
    wave_type b = snd_silence(on);
    snd_add_tone(b, hz, 0.6);
    snd_fade(b, 0.005);
    w.insert(w.end(), b.begin(), b.end());
    if (k + 1 < count) {
      wave_type s = snd_silence(off);
      w.insert(w.end(), s.begin(), s.end());
    }
  }
  return w;
}

// A spoken phrase at the voice's rate, or a tone pattern when there is no voice.
wave_type snd_spoken(const std::string& text, int fallback_beeps) {
  // The voice's output depends on what it said before in the same process; each phrase is
  // rendered once per run, so a run makes it the same way every time it is asked for.
  static std::map<std::string, std::vector<int16_t>> rendered;
  auto found = rendered.find(text);
  if (found == rendered.end()) {
    std::vector<int16_t> pcm;
    std::string reason;
    if (!PLAT_speech_render(text, &pcm, &reason)) pcm.clear();
    found = rendered.emplace(text, std::move(pcm)).first;
  }
  const std::vector<int16_t>& pcm = found->second;
  wave_type w;
  if (!pcm.empty()) {
    w.resize(pcm.size());
    for (size_t i = 0; i < pcm.size(); ++i) w[i] = pcm[i] / 32768.0;
  } else {
    w = snd_beeps(880, fallback_beeps, 0.12, 0.08);
  }
  const size_t cap = size_t(2.9 * kRate);
  if (w.size() > cap) w.resize(cap);
  return w;
}

// Speech through a radio: the voice band only, then the squelch tail.
wave_type snd_radio(const std::string& text, uint32_t seed) {
  wave_type w = snd_spoken(text, 3);
  // Room for the squelch tail within three seconds.
  const size_t cap = size_t(2.75 * kRate);
  if (w.size() > cap) w.resize(cap);
  // High-pass near 300 Hz, low-pass near 3000 Hz.
  const double a = std::exp(-2 * kPi * 3000.0 / kRate), b = std::exp(-2 * kPi * 300.0 / kRate);
  double lp = 0, hp = 0, hp_in = 0;
  for (double& v : w) {
    lp = a * lp + (1 - a) * v;
    hp = b * (hp + lp - hp_in);
    hp_in = lp;
    v = std::tanh(2.5 * hp);
  }
  wave_type hiss = snd_silence(double(w.size()) / kRate);
  snd_add_noise(hiss, seed, 0.04, 3000.0, 300.0);
  for (size_t i = 0; i < w.size(); ++i) w[i] += hiss[i];
  wave_type tail = snd_silence(0.18);
  snd_add_noise(tail, seed + 1, 0.35, 4000.0, 500.0);
  w.insert(w.end(), tail.begin(), tail.end());
  return w;
}

// The sound of a default file, by its name.
wave_type snd_make(const std::string& f, bool loops) {
  wave_type w = snd_silence(1.0);
  // Engines: one second loops.
  if (f == "ENGINE_RECIPROCATING.wav") {
    snd_add_pulses(w, 40, 0.8, 90, 30);
    snd_add_noise(w, 11, 0.2, 800);
  } else if (f == "ENGINE_TURBOPROP.wav") {
    snd_add_tone(w, 880, 0.25);
    snd_add_tone(w, 1760, 0.08);
    snd_add_noise(w, 12, 0.5, 600);
  } else if (f == "ENGINE_ELECTRIC.wav") {
    snd_add_tone(w, 120, 0.5);
    snd_add_tone(w, 360, 0.2);
    snd_add_tone(w, 720, 0.1);
  } else if (f == "ENGINE_LO_BYPASS_JET.wav") {
    snd_add_noise(w, 13, 0.8, 1200);
    snd_add_tone(w, 2400, 0.05);
  } else if (f == "ENGINE_HI_BYPASS_JET.wav") {
    snd_add_noise(w, 14, 0.6, 500);
    snd_add_tone(w, 420, 0.2);
    snd_add_tone(w, 1260, 0.08);
  } else if (f == "ENGINE_ROCKET.wav") {
    snd_add_noise(w, 15, 1.0, 2500);
    snd_add_noise(w, 16, 0.6, 150);
  } else if (f == "PROPELLER_OF_AIRPLANE.wav") {
    snd_add_pulses(w, 75, 0.8, 150, 60);
  } else if (f == "PROPELLER_OF_GYRO.wav") {
    snd_add_pulses(w, 20, 0.8, 70, 25);
  } else if (f == "PROPELLER_OF_LIFTFAN.wav") {
    snd_add_noise(w, 17, 0.5, 900);
    snd_add_tone(w, 330, 0.3);
  } else if (f == "PROPELLER_OF_HELO.wav") {
    snd_add_pulses(w, 12, 0.9, 55, 18);
  } else if (f == "STARTER_RECIP.WAV" || f == "STARTER_TURBOPROP.WAV" || f == "STARTER_JET.WAV") {
    // Winds up: the pitch rises over two seconds.
    w = snd_silence(2.0);
    const double top = f == "STARTER_RECIP.WAV" ? 18 : (f == "STARTER_JET.WAV" ? 1400 : 900);
    double phase = 0;
    for (size_t i = 0; i < w.size(); ++i) {
      const double t = double(i) / double(w.size());
      phase += 2 * kPi * (0.2 + 0.8 * t) * top / kRate;
      w[i] = f == "STARTER_RECIP.WAV" ? std::pow(std::fabs(std::sin(phase)), 8) - 0.3
                                      : std::sin(phase) * 0.6;
    }
    snd_add_noise(w, 18, 0.2, 700);
  } else if (f == "AFTERBURNER.WAV") {
    snd_add_noise(w, 19, 1.0, 1800);
    snd_add_noise(w, 20, 0.5, 90);
  } else if (f == "REVERSE_THRUST.WAV") {
    snd_add_noise(w, 21, 1.0, 250);
  } else if (f == "wind.wav") {
    snd_add_noise(w, 22, 0.8, 700, 80);
    snd_modulate(w, 1, 0.4);
  } else if (f == "rain.wav") {
    snd_add_noise(w, 23, 0.6, 6000, 1500);
  } else if (f == "hail.wav") {
    snd_add_noise(w, 24, 0.4, 5000, 800);
    snd_add_pulses(w, 13, 0.5, 2200, 400);
  } else if (f == "thunder.wav") {
    w = snd_burst(3.0, 25, 120, 1.4);
  } else if (f == "ROLL_RUNWAY.WAV") {
    snd_add_noise(w, 26, 0.7, 180);
  } else if (f == "ROLL_GROUND.WAV") {
    snd_add_noise(w, 27, 0.7, 300);
    snd_modulate(w, 6, 0.5);
  } else if (f == "skid_dry.wav") {
    snd_add_tone(w, 1800, 0.4);
    snd_add_tone(w, 1805, 0.3);
    snd_add_noise(w, 28, 0.2, 3000, 1000);
  } else if (f == "skid_wet.wav") {
    snd_add_noise(w, 29, 0.6, 4000, 600);
  } else if (f == "stall.wav") {
    snd_add_tone(w, 500, 0.5);
    snd_add_tone(w, 1500, 0.2);
  } else if (f == "gear_warn.wav") {
    snd_add_tone(w, 800, 0.6);
    snd_add_tone(w, 1000, 0.3);
    snd_gate(w, 4, 0.5);
  } else if (f == "flap.wav") {
    snd_add_tone(w, 300, 0.4);
    snd_add_tone(w, 600, 0.2);
    snd_add_noise(w, 30, 0.2, 1500);
  } else if (f == "descend.wav") {
    snd_add_tone(w, 400, 0.6);
    snd_gate(w, 2, 0.6);
  } else if (f == "climb.wav") {
    snd_add_tone(w, 1000, 0.6);
    snd_gate(w, 4, 0.5);
  } else if (f == "gear.wav") {
    w = snd_silence(0.6);
    for (size_t i = 0; i < w.size(); ++i) {
      const double t = double(i) / kRate;
      w[i] = std::exp(-t * 9) * std::sin(2 * kPi * 60 * t);
    }
    wave_type k = snd_burst(0.6, 31, 400, 30);
    for (size_t i = 0; i < w.size(); ++i) w[i] += 0.5 * k[i];
  } else if (f == "LAND_WATER.WAV") {
    w = snd_burst(1.5, 32, 2500, 2.5);
  } else if (f == "BOOM1.WAV" || f == "BOOM2.WAV" || f == "BOOM3.WAV" || f == "BOOM4.WAV") {
    const int k = f[4] - '0';
    w = snd_burst(1.0 + 0.5 * k, 33 + uint32_t(k), 200.0 + 80.0 * k, 4.0 - 0.6 * k);
  } else if (f == "hail_impact.wav") {
    w = snd_burst(0.15, 38, 3000, 40);
  } else if (f == "caut.wav") {
    w = snd_beeps(660, 3, 0.18, 0.07);
  } else if (f == "mdot.wav") {
    w = snd_beeps(1020, 1, 0.1, 0);
  } else if (f == "mdas.wav") {
    w = snd_beeps(1020, 1, 0.3, 0);
  } else if (f == "dash_OUTER.WAV") {
    w = snd_beeps(400, 2, 0.3, 0.1);
  } else if (f == "dot_MIDDLE.WAV") {
    w = snd_beeps(1300, 1, 0.1, 0);
  } else if (f == "dash_MIDDLE.WAV") {
    w = snd_beeps(1300, 1, 0.3, 0);
  } else if (f == "dot_INNER.WAV") {
    w = snd_beeps(3000, 6, 0.08, 0.08);
  } else if (f == "tcas.wav") {
    wave_type a = snd_beeps(1200, 1, 0.25, 0), b = snd_beeps(900, 1, 0.35, 0);
    w = a;
    w.insert(w.end(), b.begin(), b.end());
  } else if (f == "click.wav") {
    w = snd_burst(0.02, 39, 5000, 300);
  } else {
    static const struct {
      const char* file;
      const char* text;
    } spoken[] = {{"sink.wav", "sink rate"},        {"pull.wav", "pull up"},
                  {"gwrn.wav", "too low, gear"},    {"glid.wav", "glide slope"},
                  {"mini.wav", "minimums"},         {"wshr.wav", "windshear"},
                  {"1000ft.wav", "one thousand"},   {"500ft.wav", "five hundred"},
                  {"400ft.wav", "four hundred"},    {"300ft.wav", "three hundred"},
                  {"200ft.wav", "two hundred"},     {"100ft.wav", "one hundred"},
                  {"50ft.wav", "fifty"},            {"40ft.wav", "forty"},
                  {"30ft.wav", "thirty"},           {"20ft.wav", "twenty"},
                  {"10ft.wav", "ten"}};
    for (size_t k = 0; k < sizeof(spoken) / sizeof(spoken[0]); ++k)
      if (f == spoken[k].file) w = snd_spoken(spoken[k].text, int(k % 4) + 1);
  }
  if (loops) {
    snd_normalise(w, 0.7);
    snd_rotate_for_join(w);
  } else {
    snd_normalise(w, 0.8);
    snd_fade(w, 0.01);
  }
  return w;
}

// Invented radio calls: no real call sign or airline.
const char* const kChatter[] = {
    "Corvessa four two, climb six thousand.",
    "Kestrel one one nine, holding short.",
    "Kestrel one one nine, cleared for takeoff.",
    "Sparrow three, traffic twelve o'clock.",
    "Heron two one, contact approach.",
    "Approach, Heron two one, with you.",
    "Sparrow three, descend three thousand.",
    "Corvessa four two, turn left heading one eight zero.",
};

std::string snd_wav_bytes(const wave_type& w) {
  auto le32 = [](uint32_t v) {
    std::string s(4, '\0');
    for (int i = 0; i < 4; ++i) s[size_t(i)] = char((v >> (8 * i)) & 0xFF);
    return s;
  };
  auto le16 = [](uint16_t v) { return std::string{char(v & 0xFF), char(v >> 8)}; };
  std::string data;
  data.reserve(w.size() * 2);
  for (double v : w) {
    const long s = std::lround(std::clamp(v, -1.0, 1.0) * 32767.0);
    data += le16(uint16_t(int16_t(s)));
  }
  const std::string fmt = le16(1) + le16(1) + le32(kRate) + le32(kRate * 2) + le16(2) + le16(16);
  const std::string body = "WAVE" + std::string("fmt ") + le32(16) + fmt + "data" +
                           le32(uint32_t(data.size())) + data;
  return "RIFF" + le32(uint32_t(body.size())) + body;
}

// The file name and whether it loops, from the table path.
std::string snd_name_of(const std::string& path) {
  const size_t cut = path.rfind(':');
  return cut == std::string::npos ? path : path.substr(cut + 1);
}

bool snd_is_chatter(const std::string& path) {
  return path.find(SND_CHATTER_FOLDER) != std::string::npos;
}

std::string snd_write(const std::string& tree, const datagen_file_struct& file,
                      const std::string& bytes) {
  const std::string path = DATAGEN_tree_path(tree, file.path);
  std::error_code ec;
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), std::streamsize(bytes.size()));
  out.close();
  return out ? "" : "cannot write";
}

}  // namespace

std::vector<datagen_sound_struct> DATAGEN_sounds() {
  std::vector<datagen_sound_struct> out;
  const std::string base = "Resources:sounds:";
  for (const char* f : SND_ENGINE_FILES) out.push_back({base + SND_ENGINE_FOLDER + f, true});
  for (const char* f : SND_PROP_FILES) out.push_back({base + SND_ENGINE_FOLDER + f, true});
  for (const char* f : SND_STARTER_FILES) out.push_back({base + SND_ENGINE_FOLDER + f, false});
  for (const snd_slot_file_struct& s : SND_FIXED_SOUNDS)
    out.push_back({base + s.folder + s.file, SND_slot_loops(s.slot)});
  for (size_t k = 0; k < sizeof(kChatter) / sizeof(kChatter[0]); ++k)
    out.push_back({base + SND_CHATTER_FOLDER + "chatter" + std::to_string(k + 1) + ".wav", false});
  return out;
}

std::string DATAGEN_sound_bytes(const std::string& path, bool loops) {
  const std::string name = snd_name_of(path);
  if (snd_is_chatter(path)) {
    const size_t k = size_t(std::atoi(name.c_str() + 7)) - 1;
    wave_type w = snd_radio(kChatter[k % (sizeof(kChatter) / sizeof(kChatter[0]))], 100 + uint32_t(k));
    snd_normalise(w, 0.8);
    snd_fade(w, 0.01);
    return snd_wav_bytes(w);
  }
  return snd_wav_bytes(snd_make(name, loops));
}

std::string DATAGEN_make_sound(const std::string& tree, const datagen_file_struct& file) {
  return snd_write(tree, file,
                   DATAGEN_sound_bytes(file.path, (file.checks & DG_CHECK_SOUND_LOOP) != 0));
}

std::string DATAGEN_check_sound(const std::string& path, bool loops) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return "cannot open";
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  wav_info_struct info;
  const int err = WAV_read(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(),
                           22050, &info);
  if (err != WAV_OK) return "not a 22050 Hz PCM WAV file of 1 or 2 channels of 8 or 16 bits (reader error " + std::to_string(err) + ")";
  // The reader plays what a cut file holds; a generated one is whole.
  if (info.data_cut) return "the data chunk claims more than the file holds";
  const unsigned char* d = reinterpret_cast<const unsigned char*>(bytes.data()) + info.data_offset;
  const size_t frame = WAV_frame_bytes(info.format);
  const bool wide = info.format.wBitsPerSample == 16;
  // Sample `i` of channel `c` in -1..1.
  auto sample = [&](size_t i, size_t c) {
    const unsigned char* p = d + i * frame + c * (wide ? 2 : 1);
    return wide ? int16_t(p[0] | p[1] << 8) / 32768.0 : (p[0] - 128) / 128.0;
  };
  const size_t last = info.frames - 1;
  for (size_t c = 0; c < info.format.nChannels; ++c) {
    if (loops && std::fabs(sample(last, c) - sample(0, c)) > kJoinLimit)
      return "the loop's end does not join its start";
    if (!loops && (std::fabs(sample(0, c)) > kJoinLimit || std::fabs(sample(last, c)) > kJoinLimit))
      return "the sound does not start and end in silence";
  }
  return "";
}

void DATAGEN_verify_sound(const std::string& tree, const datagen_file_struct& file,
                          std::vector<std::string>* faults) {
  const std::string fault =
      DATAGEN_check_sound(DATAGEN_tree_path(tree, file.path), (file.checks & DG_CHECK_SOUND_LOOP) != 0);
  if (!fault.empty()) faults->push_back(file.path + ": " + fault);
}

void DATAGEN_verify_chatter_folder(const std::string& tree, std::vector<std::string>* faults) {
  const std::string folder = DATAGEN_tree_path(tree, std::string("Resources:sounds:") + SND_CHATTER_FOLDER);
  std::vector<plat_dir_entry_struct> entries;
  if (!PLAT_list_folder(folder, &entries)) {
    faults->push_back(std::string("Resources:sounds:") + SND_CHATTER_FOLDER + ": missing folder");
    return;
  }
  int wavs = 0;
  for (const plat_dir_entry_struct& e : entries) {
    const std::string rel = std::string("Resources:sounds:") + SND_CHATTER_FOLDER + e.name;
    std::string fault = e.is_folder ? "not a sound file" : DATAGEN_check_sound(folder + "/" + e.name, false);
    if (!fault.empty()) faults->push_back(rel + ": " + fault);
    else ++wavs;
  }
  if (wavs == 0)
    faults->push_back(std::string("Resources:sounds:") + SND_CHATTER_FOLDER + ": no sound file");
}
