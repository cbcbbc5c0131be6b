// The sound engine against a recording device: the levels it sends, when it starts, pauses and
// leaves sounds alone, where it finds each slot's file, what a bad file does, and the voice.
#include "io/sound_device_internal.h"
#include "io/sound_engine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <limits>
#include <regex>
#include <string>
#include <vector>

#include "aircraft/files/acf_defaults.h"
#include "core/acf_struct.h"
#include "core/hl_types.h"
#include "core/mnw_struct.h"
#include "core/ren_struct.h"
#include "core/soun.h"
#include "core/stl_struct.h"
#include "io/sound_device.h"
#include "io/sound_engine_internal.h"
#include "platform/random.h"
#include "shell/showinit.h"
#include "shell/sound_entry.h"
#include "tests/support/call_record.h"
#include "tests/support/death_folder.h"
#include "tests/support/flight/flight_harness.h"
#include "tests/support/global_guard.h"
#include "tests/support/global_guard_shell.h"
#include "tests/support/test_support.h"
#include "tests/support/wav_fixture.h"

namespace {

// One recorded device call. Calls that concern no slot keep slot at -1, and fields a call has no
// use for keep their defaults, so a test can compare the few that matter.
struct snd_event_struct {
  std::string what;  // buffer, play, pause, mb, hz, voice_start, purge, speak, close
  int slot = -1;
  int value = 0;     // loop flag, mB or Hz
  int channels = 0, bits = 0, rate = 0;
  size_t bytes = 0;
  std::string text;
  // The defaults let a call be pushed as a short brace list, such as {"pause", slot}. Text has no
  // parameter here, so voice_speak fills it in afterwards.
  snd_event_struct(std::string w, int s = -1, int v = 0, int c = 0, int b = 0, int r = 0,
                   size_t n = 0)
      : what(std::move(w)), slot(s), value(v), channels(c), bits(b), rate(r), bytes(n) {}
};

// Stands in for the real device: every call is appended to events in the order it arrives, and
// tests read that list through last() and count(). Nothing is played.
class snd_fake_device_class : public snd_device_iface_class {
 public:
  std::vector<snd_event_struct> events;
  // Clearing one of these makes open, create_context or voice_start report failure. The call is
  // still recorded.
  bool open_ok = true, context_ok = true, voice_ok = true;

  bool open(std::string* reason) override {
    events.push_back({"open"});
    // The reason is written on failure only; the fatal message of a failed open is expected to
    // carry this text.
    if (!open_ok) *reason = "no device here";
    return open_ok;
  }
  bool create_context(std::string* reason) override {
    events.push_back({"context"});
    if (!context_ok) *reason = "no context";
    return context_ok;
  }
  // Keeps the layout and the byte count but not the sample pointer. Tests tell which file was
  // loaded from the byte count.
  bool create_buffer(int slot, int channels, int bits, int rate, const unsigned char*,
                     size_t bytes, std::string*) override {
    events.push_back({"buffer", slot, 0, channels, bits, rate, bytes});
    return true;
  }
  void play(int slot, bool loop) override { events.push_back({"play", slot, loop ? 1 : 0}); }
  void pause(int slot) override { events.push_back({"pause", slot}); }
  void set_volume(int slot, int mb) override { events.push_back({"mb", slot, mb}); }
  void set_frequency(int slot, int hz) override { events.push_back({"hz", slot, hz}); }
  void close() override { events.push_back({"close"}); }
  bool voice_start(std::string*) override {
    events.push_back({"voice_start"});
    return voice_ok;
  }
  void voice_purge() override { events.push_back({"purge"}); }
  void voice_speak(const std::string& latin1) override {
    snd_event_struct e{"speak"};
    e.text = latin1;
    events.push_back(e);
  }
  void voice_stop() override { events.push_back({"voice_stop"}); }

  // The last value of a kind sent to a slot, or `none`.
  int last(const std::string& what, int slot, int none = 999999) const {
    // Searches from the newest event back, so earlier values for the same slot don't matter. The
    // fallback 999999 lies outside the levels and pitches expected here (-5000 to 0 mB, 100 to
    // 100000 Hz), so a call that was not made can't pass for one.
    for (auto it = events.rbegin(); it != events.rend(); ++it)
      if (it->what == what && it->slot == slot) return it->value;
    return none;
  }
  // Slot -2 means any slot. It can't be -1, because that is what events without a slot carry.
  int count(const std::string& what, int slot = -2) const {
    int n = 0;
    for (const snd_event_struct& e : events) n += e.what == what && (slot == -2 || e.slot == slot);
    return n;
  }
};

// Saves what the engine and these tests change beyond the guard's share, and starts the engine
// on the recording device with the sound on, master ratio 1, internal view, headset off.
class sound_engine_test : public ::testing::Test {
 protected:
  // Declared first, so it is destroyed last, after TearDown has put back the values copied below.
  // Those copies are taken while the fixture is constructed, before SetUp changes anything.
  global_guard_class guard_;
  soun_class saved_soun_ = soun;
  ren_struct saved_ren_ = ren;
  stl_struct saved_stl_ = stl;
  std::string saved_acf_path_ = veh[0].path, saved_acf_name_ = veh[0].name;
  std::string saved_wav_path_ = wav_path;
  snd_fake_device_class dev_;

  void SetUp() override {
    // The recorder must be in place before SNDENG_init below, or the init would go to another
    // device.
    SOUND_set_device(&dev_);
    ren.view_type_act = 1500;
    ren.wpn_to_track = -1;
    mnw.top_win = 0;
    mnw.headset_on = 0;
    mnw.vol_rat = 1.0f;
    // With a zero frame time the engine wobble does not relax between sets (the step is prd_FM /
    // 2), so tests that want it to move set their own value.
    mnw.prd_FM = 0.0f;
    mnw.real_time = 0.0f;
    // An empty aircraft name makes the engine try only the default files, so a test starts without
    // an aircraft's own sounds.
    veh[0].path[0] = veh[0].name[0] = '\0';
    use_folder(folder_.path());
    ASSERT_EQ(SNDENG_init(), 1);
    mnw.sound_avail = mnw.sound_on = 1;
    // Drops the open and context calls made by the init, so each test sees only its own events.
    dev_.events.clear();
  }
  void TearDown() override {
    SOUND_set_device(nullptr);
    // The log lies in the temporary folder, so it is closed before the folder object is destroyed.
    if (xer.is_open()) xer.close();
    soun = saved_soun_;
    ren = saved_ren_;
    stl = saved_stl_;
    std::snprintf(veh[0].path, sizeof(veh[0].path), "%s", saved_acf_path_.c_str());
    std::snprintf(veh[0].name, sizeof(veh[0].name), "%s", saved_acf_name_.c_str());
    wav_path = saved_wav_path_;
  }

  // Points the engine at an installation folder. The paths are joined as plain strings, so the
  // folder must end in a separator. The ':' form is what the engine is given; put() turns it into
  // '/' for the real file system.
  void use_folder(const std::string& folder) {
    app_path = folder;
    wav_path = app_path + "Resources:sounds:";
  }
  // Writes a file below the installation folder (':' or '/' separators).
  void put(const std::string& rel, const std::string& bytes) {
    std::string p = rel;
    for (char& c : p)
      if (c == ':') c = '/';
    std::filesystem::create_directories(std::filesystem::path(app_path + p).parent_path());
    TEST_write_file(app_path + p, bytes);
  }
  // A default sound of `frames` 16-bit mono frames, loaded into its slot.
  void load_default(int slot, const std::string& dir, const std::string& file, size_t frames = 2205) {
    // The default of 2205 frames is 0.1 s at 22050 Hz.
    put("Resources:sounds:" + dir + file, wav_fixture::file(1, 16, frames));
    SNDENG_fill_buffer(slot, dir, file);
    ASSERT_EQ(soun.buffer_inited[size_t(slot)], 1);
  }
  // Flushes first, so that lines still held in the stream are in the file when it is read back.
  std::string error_log() { xer.flush(); return TEST_read_file(app_path + "Error.out"); }

  temp_folder_class folder_;
};

// Ratio 1 is not full level: it gives -1464 mB, which leaves headroom above it. The recorded play
// value 1 is the loop flag.
TEST_F(sound_engine_test, FirstSetStartsALoopAtItsNominalLevel) {
  load_default(26, "weather:", "wind.wav");
  dev_.events.clear();
  SNDENG_set(26, 1.0f, 1.0f);
  EXPECT_EQ(dev_.last("mb", 26), -1464);
  EXPECT_EQ(dev_.last("hz", 26), 22050);
  EXPECT_EQ(dev_.count("play", 26), 1);
  EXPECT_EQ(dev_.last("play", 26), 1);
  EXPECT_EQ(SNDENG_inprog(26), 1);
}

// The expected levels fit 5000 * (sqrt(0.5 * r) - 1), held between -5000 and 0, where r is the
// product of the volume, headset, listener and master factors. For r = 1 that is 5000 * (0.7071 -
// 1) = -1464; for 0.5 it is -2500; for 4 the root exceeds 1 and the level stops at 0. Pitch is
// 22050 times the ratio, held between 100 and 100000 Hz. Infinite and NaN inputs land on the low
// limits, even positive infinity.
TEST_F(sound_engine_test, LevelsSentForRatiosAndSettings) {
  const float inf = std::numeric_limits<float>::infinity();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct level_case_struct {
    const char* what;
    int slot;
    float frq, vol;
    int headset = 0;
    float ext_vol = 1.0f, master = 1.0f;
    int mb, hz;
  } cases[] = {
      {"half volume", 26, 1, 0.5f, 0, 1, 1, -2500, 22050},
      {"headset halves slot 26", 26, 1, 1, 1, 1, 1, -2500, 22050},
      {"headset leaves slot 46", 46, 1, 1, 1, 1, 1, -1464, 22050},
      {"listener fade 0.5", 26, 1, 1, 0, 0.5f, 1, -2500, 22050},
      {"volume 0 is quiet", 26, 1, 0, 0, 1, 1, -5000, 22050},
      {"master ratio 4", 26, 1, 1, 0, 1, 4, 0, 22050},
      {"master ratio 0", 26, 1, 1, 0, 1, 0, -5000, 22050},
      {"pitch 0", 26, 0, 1, 0, 1, 1, -1464, 100},
      {"pitch -3", 26, -3, 1, 0, 1, 1, -1464, 100},
      {"pitch 10", 26, 10, 1, 0, 1, 1, -1464, 100000},
      {"pitch 200", 26, 200, 1, 0, 1, 1, -1464, 100000},
      {"pitch 1.5", 26, 1.5f, 1, 0, 1, 1, -1464, 33075},
      {"NaN pitch", 26, nan, 1, 0, 1, 1, -1464, 100},
      {"NaN volume", 26, 1, nan, 0, 1, 1, -5000, 22050},
      {"infinite pitch and volume", 26, inf, inf, 0, 1, 1, -5000, 100},
      {"NaN listener factor", 26, 1, 1, 0, nan, 1, -5000, 22050},
  };
  load_default(26, "weather:", "wind.wav");
  load_default(46, "alert:", "sink.wav");
  for (const level_case_struct& c : cases) {
    SCOPED_TRACE(c.what);
    mnw.headset_on = c.headset;
    mnw.vol_rat = c.master;
    soun.ext_fac_vol = c.ext_vol;
    // Puts back the state that SNDENG_stop leaves: -1 for the last levels sent, nothing playing,
    // all 44 channels free. Without it a case whose levels equal the previous one's would send
    // nothing, and a loop already playing would not be started again.
    soun.buffer_frq.assign(223, -1.0f);
    soun.buffer_vol.assign(223, -1.0f);
    soun.buffer_playing.assign(223, 0);
    soun.chan_expiration.assign(44, 0.0f);
    dev_.events.clear();
    SNDENG_set(c.slot, c.frq, c.vol);
    EXPECT_EQ(dev_.last("mb", c.slot), c.mb);
    EXPECT_EQ(dev_.last("hz", c.slot), c.hz);
    EXPECT_EQ(dev_.count("play", c.slot), 1);
  }
  EXPECT_EQ(SNDENG_inprog(26), 1);
}

// Any one of the four conditions is enough to count as outside. Slot 34 then drops to -5000 while
// slot 26 keeps its nominal level.
TEST_F(sound_engine_test, ExternalViewSilencesCockpitSoundsOnly) {
  load_default(26, "weather:", "wind.wav");
  load_default(34, "systems:", "stall.wav");
  struct view_case_struct {
    const char* what;
    int view, weapon, window;
  } cases[] = {{"outside view 1517", 1517, -1, 0},
               {"following weapon 0", 1500, 0, 0},
               {"window 5 open", 1500, -1, 5},
               {"start screen", 1500, -1, -1}};
  for (const view_case_struct& c : cases) {
    SCOPED_TRACE(c.what);
    ren.view_type_act = c.view;
    ren.wpn_to_track = c.weapon;
    mnw.top_win = c.window;
    // Inside, the headset would take slot 26 down to -2500, so the -1464 expected below shows that
    // it is ignored outside.
    mnw.headset_on = 1;  // not applied outside
    EXPECT_TRUE(SOUND_view_is_external());
    // The levels are the same in every case, so the remembered pitch and playing flag are reset to
    // have them sent again.
    soun.buffer_frq.assign(223, -1.0f);
    soun.buffer_playing.assign(223, 0);
    dev_.events.clear();
    SNDENG_set(34, 1, 1);
    SNDENG_set(26, 1, 1);
    EXPECT_EQ(dev_.last("mb", 34), -5000);
    EXPECT_EQ(dev_.last("mb", 26), -1464);
  }
  // 1518 counts as inside although 1517 does not, once the weapon and window conditions are
  // cleared as well.
  ren.view_type_act = 1518;
  ren.wpn_to_track = -1;
  mnw.top_win = 0;
  EXPECT_FALSE(SOUND_view_is_external());
}

// A change of 0.005 in pitch and volume is too small to be sent, which spares the device calls on
// every frame. A change of 0.5 in pitch is sent, 1.5 * 22050 = 33075 Hz, and the loop is adjusted
// while it runs rather than started again.
TEST_F(sound_engine_test, UnchangedLoopSendsNothing) {
  load_default(26, "weather:", "wind.wav");
  SNDENG_set(26, 1.0f, 1.0f);
  dev_.events.clear();
  SNDENG_set(26, 1.005f, 1.005f);
  EXPECT_TRUE(dev_.events.empty());
  SNDENG_set(26, 1.5f, 1.0f);
  EXPECT_EQ(dev_.last("hz", 26), 33075);
  EXPECT_EQ(dev_.count("play"), 0);
}

// The wobble, from outside the engine: the project's generator (seed 1, then
// seed = seed * 214013 + 2531011 in 32 bits, draw (seed >> 16) & 0x7fff) and the rule that an
// engine sound (slots 0..23) starting to play draws its pitch factor 0.75 + 0.5 * draw / 32767,
// which relaxes toward 1 by a fraction prd_FM / 2 at every later set, after the set has taken its
// pitch (trunc(factor * 22050) Hz) from it.
struct snd_wobble_model_struct {
  // Must match the state after PLAT_rand_reset, and must stay 32 bits wide because the
  // multiplication relies on wrapping. First step: 214013 + 2531011 = 2745024, and 2745024 >> 16 =
  // 41.
  uint32_t seed = 1;
  double factor = 1.0;
  int draw() {
    seed = seed * 214013u + 2531011u;
    return int((seed >> 16) & 0x7fffu);
  }
  void start() { factor = 0.75 + 0.5 * double(draw()) / 32767.0; }
  // Moves the factor part of the way to 1. From 0.750626 with prd 0.02 it gains 0.01 * 0.249374
  // and becomes 0.753119.
  void relax(double prd) { factor += prd * 0.5 * (1.0 - factor); }
  int hz() const { return int(std::trunc(factor * 22050.0)); }
};

TEST_F(sound_engine_test, EngineWobbleIsDrawnAtStartAndRelaxes) {
  snd_wobble_model_struct model;
  {
    // A separate copy, so that checking the generator does not use up draws of the model followed
    // below.
    snd_wobble_model_struct draws;
    ASSERT_EQ(draws.draw(), 41);  // the generator's first two values, as every run has them
    ASSERT_EQ(draws.draw(), 18467);
  }
  load_default(0, "engine:", "ENGINE_RECIPROCATING.wav");
  load_default(26, "weather:", "wind.wav");
  mnw.prd_FM = 0.02f;
  // Reset after loading and just before the first set, so that the next draw is the first of the
  // sequence, as in the model.
  PLAT_rand_reset();
  // If this weather loop drew, slot 0 would get 18467 instead of 41 and the checks below would
  // fail.
  SNDENG_set(26, 1, 1);  // never draws
  // Starting: the pitch is taken from the factor before the draw (1 at load).
  SNDENG_set(0, 1, 1);
  EXPECT_EQ(dev_.last("hz", 0), model.hz());
  EXPECT_EQ(dev_.last("hz", 0), 22050);
  model.start();  // draw 41
  EXPECT_FLOAT_EQ(soun.buffer_flange[0], float(model.factor));
  // The same value written out as numbers, so an error shared by the model and the engine would
  // still show.
  EXPECT_FLOAT_EQ(soun.buffer_flange[0], 0.75f + 0.5f * 41.0f / 32767.0f);
  // Playing: the drawn factor sets the pitch, then relaxes. 0.750626 * 22050 = 16551.3.
  SNDENG_set(0, 1, 1);
  EXPECT_EQ(dev_.last("hz", 0), model.hz());
  EXPECT_EQ(dev_.last("hz", 0), 16551);
  model.relax(0.02);
  dev_.events.clear();
  SNDENG_stop();
  EXPECT_EQ(dev_.count("pause", 0), 1);
  EXPECT_EQ(dev_.count("pause", 26), 1);
  // Starting again: the relaxed factor sets the pitch (0.753119 * 22050 = 16606.3), and relaxes
  // once more before the second draw replaces it.
  SNDENG_set(0, 1, 1);
  EXPECT_EQ(dev_.last("hz", 0), model.hz());
  EXPECT_EQ(dev_.last("hz", 0), 16606);
  EXPECT_EQ(dev_.count("play", 0), 1);
  // The draw on the next line overwrites this result; the step is kept so that the model follows
  // the engine's order of relaxing first and drawing second.
  model.relax(0.02);
  model.start();  // draw 18467
  EXPECT_FLOAT_EQ(soun.buffer_flange[0], float(model.factor));
  EXPECT_FLOAT_EQ(soun.buffer_flange[0], 0.75f + 0.5f * 18467.0f / 32767.0f);
  // 1.031794 * 22050 = 22751.1.
  SNDENG_set(0, 1, 1);
  EXPECT_EQ(dev_.last("hz", 0), model.hz());
  EXPECT_EQ(dev_.last("hz", 0), 22751);
}

// Many starts of the same engine sound: each drawn pitch lies within a quarter of the recorded
// one either way, the draws cover that range rather than clustering, and the same run of pitches
// comes again after the generator is put back to its start.
TEST_F(sound_engine_test, EngineWobbleStaysInItsRangeAndRepeatsAfterAReset) {
  load_default(0, "engine:", "ENGINE_RECIPROCATING.wav");
  mnw.prd_FM = 0.02f;
  const auto drawn_pitches = [this] {
    std::vector<int> hz;
    for (int start = 0; start < 100; ++start) {
      // Stopping first makes the next set a start, and only a start draws.
      SNDENG_stop();
      SNDENG_set(0, 1, 1);  // starts and draws
      // The set that starts the sound still uses the old factor, so it takes a second one to hear
      // the drawn pitch.
      SNDENG_set(0, 1, 1);  // plays at the drawn pitch
      hz.push_back(dev_.last("hz", 0));
    }
    return hz;
  };
  PLAT_rand_reset();
  const std::vector<int> first = drawn_pitches();
  int lowest = first[0], highest = first[0];
  for (int hz : first) {
    // The limits are 16537 and 27562 Hz, truncated as the engine truncates its pitch.
    EXPECT_GE(hz, int(0.75 * 22050.0));
    EXPECT_LE(hz, int(1.25 * 22050.0));
    lowest = std::min(lowest, hz);
    highest = std::max(highest, hz);
  }
  // The draws must reach the lowest and the highest tenth of the range, below 17640 and above
  // 26460 Hz. The generator's start is fixed, so the outcome is the same on each run and not a
  // matter of luck.
  EXPECT_LT(lowest, int(0.80 * 22050.0));
  EXPECT_GT(highest, int(1.20 * 22050.0));
  // Only the generator is reset, not the factor left by the first run. That does not disturb the
  // comparison, since each recorded pitch follows a new draw that replaces the factor.
  PLAT_rand_reset();
  EXPECT_EQ(drawn_pitches(), first);
}

// Slots 53 and 54 share channel 40. The first sound has 22050 frames, one second, so started at 10
// it holds the channel until 11: at 10.99 the second is refused, at 11.01 it plays.
TEST_F(sound_engine_test, OneShotHoldsItsChannelForItsPlayingTime) {
  load_default(53, "alert:", "1000ft.wav", 22050);
  load_default(54, "alert:", "500ft.wav", 22050);
  EXPECT_FLOAT_EQ(soun.sound_duration[53], 1.0f);
  mnw.real_time = 10.0f;
  SNDENG_set(53, 1, 1);
  EXPECT_EQ(dev_.count("play", 53), 1);
  EXPECT_EQ(dev_.last("play", 53), 0);
  mnw.real_time = 10.99f;
  SNDENG_set(54, 1, 1);
  EXPECT_EQ(dev_.count("play", 54), 0);
  // The refused sound still has its pitch sent; only the play call is held back.
  EXPECT_EQ(dev_.last("hz", 54), 22050);
  mnw.real_time = 11.01f;
  SNDENG_set(54, 1, 1);
  EXPECT_EQ(dev_.count("play", 54), 1);
}

// Covers three states: a slot with nothing loaded, the sound switched off, and a stop with the
// sound on.
TEST_F(sound_engine_test, EmptySlotsAndSoundOff) {
  SNDENG_set(27, 1, 1);
  EXPECT_TRUE(dev_.events.empty());
  EXPECT_EQ(SNDENG_inprog(27), 0);

  load_default(26, "weather:", "wind.wav");
  SNDENG_set(26, 1, 1);
  dev_.events.clear();
  mnw.sound_on = 0;
  SNDENG_set(26, 2, 1);
  SNDENG_stop();
  EXPECT_TRUE(dev_.events.empty());
  // With the sound off neither the set nor the stop does anything, so the loop still counts as
  // playing from before.
  EXPECT_EQ(SNDENG_inprog(26), 1);

  mnw.sound_on = 1;
  load_default(53, "alert:", "1000ft.wav");
  SNDENG_set(53, 1, 1);
  SNDENG_stop();
  // A stop resets the remembered levels of all 223 slots, loaded or not, and frees every channel.
  // Freeing the channel is what ends the one-shot in slot 53, whose time has not run out on the
  // clock.
  for (int i = 0; i < 223; ++i) {
    EXPECT_EQ(soun.buffer_frq[size_t(i)], -1.0f);
    EXPECT_EQ(soun.buffer_vol[size_t(i)], -1.0f);
  }
  for (float c : soun.chan_expiration) EXPECT_EQ(c, 0.0f);
  EXPECT_EQ(SNDENG_inprog(26), 0);
  EXPECT_EQ(SNDENG_inprog(53), 0);
}

// Loading into a slot does not clear its playing flag, so a set on the new buffer adjusts it but
// sends no play. Whoever reloads a running loop must call SNDENG_stop before it can be heard
// again.
TEST_F(sound_engine_test, ReloadedLoopStaysSilentUntilStop) {
  load_default(26, "weather:", "wind.wav");
  SNDENG_set(26, 1, 1);
  load_default(26, "weather:", "wind.wav");
  dev_.events.clear();
  SNDENG_set(26, 2, 1);
  EXPECT_EQ(dev_.count("play"), 0);  // still counts as playing
  SNDENG_stop();
  SNDENG_set(26, 2, 1);
  EXPECT_EQ(dev_.count("play", 26), 1);
}

// Slots 0 to 38 have a channel each; above that whole ranges share one: 39 to 45, 46 to 70, 71 to
// 120 and 121 to 221, with 222 alone on 43. Both ends of each shared range are checked, where an
// off-by-one would show.
TEST_F(sound_engine_test, ChannelsOfTheSlotBoundaries) {
  const int pairs[][2] = {{0, 0},    {38, 38},   {39, 39},   {45, 39},  {46, 40},
                          {70, 40},  {71, 41},   {120, 41},  {121, 42}, {221, 42},
                          {222, 43}};
  for (const auto& p : pairs) {
    SCOPED_TRACE(p[0]);
    EXPECT_EQ(snd_to_cha(p[0]), p[1]);
  }
}

TEST_F(sound_engine_test, BuffersTakeTheFileLayout) {
  // Stereo at 8 bits is 2 bytes a frame, so 100 frames make the 200 bytes expected below. The
  // duration comes from frames, not bytes.
  put("Resources:sounds:systems:click.wav", wav_fixture::file(2, 8, 100));
  SNDENG_fill_buffer(222, "systems:", "click.wav");
  ASSERT_EQ(dev_.count("buffer", 222), 1);
  const snd_event_struct& b = dev_.events.back();
  EXPECT_EQ(b.channels, 2);
  EXPECT_EQ(b.bits, 8);
  EXPECT_EQ(b.rate, 22050);
  EXPECT_EQ(b.bytes, 200u);
  EXPECT_NEAR(soun.sound_duration[222], 100.0f / 22050.0f, 1e-7f);
}

// Each file gets its own frame count, so the byte count of the last buffer (20, 22, 24 and so on,
// two bytes a frame) tells which one was picked.
TEST_F(sound_engine_test, AircraftFilesComeFirstThenTheDefault) {
  std::snprintf(veh[0].path, sizeof(veh[0].path), "%s",
                (app_path + "Aircraft:General Aviation:Trainer:Trainer.acf").c_str());
  std::snprintf(veh[0].name, sizeof(veh[0].name), "Trainer.acf");
  const std::string acf = "Aircraft:General Aviation:Trainer:sounds:";
  put("Resources:sounds:engine:ENGINE_RECIPROCATING.wav", wav_fixture::file(1, 16, 10));
  SNDENG_fill_buffer(0, "engine:", "ENGINE_RECIPROCATING.wav");
  EXPECT_EQ(dev_.events.back().bytes, 20u);
  // The letter case differs from the aircraft name and from the file below, so this also checks
  // that case is ignored.
  put(acf + "trainer ENGN1.WAV", wav_fixture::file(1, 16, 11));
  // No turboprop default exists in the folder; the aircraft's engn1 file is used under any default
  // name.
  SNDENG_fill_buffer(0, "engine:", "ENGINE_TURBOPROP.wav");
  EXPECT_EQ(dev_.events.back().bytes, 22u);  // whatever the engine type
  // Both aircraft files now exist, and the one in the engine sub-folder wins over the one directly
  // in sounds.
  put(acf + "engine:Trainer engn1.wav", wav_fixture::file(1, 16, 12));
  SNDENG_fill_buffer(0, "engine:", "ENGINE_RECIPROCATING.wav");
  EXPECT_EQ(dev_.events.back().bytes, 24u);

  // Slot 30 uses its own name in its own sub-folder.
  put(acf + "contact:Trainer ROLL_RUNWAY.WAV", wav_fixture::file(1, 16, 13));
  SNDENG_fill_buffer(30, "contact:", "ROLL_RUNWAY.WAV");
  EXPECT_EQ(dev_.events.back().bytes, 26u);

  // Without a usable aircraft name only the default is tried.
  for (const char* name : {".acf", "", "T.acf"}) {
    SCOPED_TRACE(name);
    std::snprintf(veh[0].name, sizeof(veh[0].name), "%s", name);
    // Strips the four characters of ".acf". The max keeps the unsigned subtraction from wrapping
    // for the empty name. The first two names leave an empty base, and the file " engn1.wav"
    // written for them must not be picked up; the single letter T is enough.
    put(acf + "engine:" + std::string(name).substr(0, std::max<size_t>(4, std::strlen(name)) - 4) +
            " engn1.wav",
        wav_fixture::file(1, 16, 14));
    SNDENG_fill_buffer(0, "engine:", "ENGINE_RECIPROCATING.wav");
    if (std::string(name) == "T.acf") EXPECT_EQ(dev_.events.back().bytes, 28u);
    else EXPECT_EQ(dev_.events.back().bytes, 20u);
  }
}

// Slot 50 shows a line and slot 51 leaves the count as it was, so loading doesn't redraw for each
// file.
TEST_F(sound_engine_test, ProgressLinesOnEveryFiftiethSlot) {
  load_default(50, "alert:", "mini.wav");
  EXPECT_EQ(MACIBM_showinit_last(), "Loading sound mini.wav.");
  const int shown = MACIBM_showinit_count();
  load_default(51, "alert:", "wshr.wav");
  EXPECT_EQ(MACIBM_showinit_count(), shown);
}

// With an empty directory the path is taken from the installation folder, and a bad file is
// reported in the log instead of ending the program as a bad default does. The refusals cover a
// wrong rate, a parent path, an absolute path, a wrong extension, an overlong name and a missing
// file.
TEST_F(sound_engine_test, OutsidePathsLoadOrLeaveOneLine) {
  xer.open(app_path + "Error.out");
  put("Output:sounds:hello.wav", wav_fixture::file(1, 16, 10));
  SNDENG_fill_buffer(130, "", "Output:sounds:hello.wav");
  EXPECT_EQ(soun.buffer_inited[130], 1);
  put("Output:loud.wav", wav_fixture::file(1, 16, 10, 44100));
  const std::string long_path = std::string(600, 'a') + ".wav";
  const char* refused[] = {"Output:loud.wav", "../x.wav", "/etc/x.wav", "a/b.mp3",
                           long_path.c_str(), "Output:missing.wav"};
  for (const char* path : refused) {
    SCOPED_TRACE(path);
    // Read before each case so that only the text added by that case is counted.
    const std::string before = error_log();
    SNDENG_fill_buffer(131, "", path);
    EXPECT_EQ(soun.buffer_inited[131], 0);
    const std::string after = error_log();
    ASSERT_GT(after.size(), before.size());
    const std::string line = after.substr(before.size());
    EXPECT_EQ(std::count(line.begin(), line.end(), '\n'), 1);
  }
  // A refused file leaves what the slot held.
  SNDENG_fill_buffer(130, "", "Output:loud.wav");
  EXPECT_EQ(soun.buffer_inited[130], 1);
  // One buffer in the whole test: a refused file is turned away before the device is asked for a
  // buffer, which is why slot 130 keeps its sound.
  EXPECT_EQ(dev_.count("buffer"), 1);
}

// Files as recorders and editors write them load: the extensible PCM form, and a data chunk that
// claims more than the file holds, which plays the whole frames present and leaves one line
// saying so, for a default sound and one named from outside alike.
TEST_F(sound_engine_test, ExtensibleAndCutFilesLoad) {
  using namespace wav_fixture;
  xer.open(app_path + "Error.out");
  const struct {
    const char* name;
    int slot;
    std::string dir, file;
    std::string bytes;
    float seconds;
    const char* line;  // what the log gains, or nothing
  } cases[] = {
      {"extensible stereo", 27, "weather:", "rain.wav",
       riff(extensible_fmt(2, 16) + chunk("data", samples(4 * 2205))), 0.1f, ""},
      {"cut default", 28, "weather:", "hail.wav",
       riff(fmt()) + "data" + le32(0xFFFFFFFFu) + samples(2 * 4410 + 1), 0.2f,
       "Sound cut short: .*Resources/sounds/weather/hail.wav: the data chunk claims 4294967295 "
       "bytes; the 4410 whole frames present are played\n"},
      {"cut outside", 130, "", "Output:cut.wav",
       riff(extensible_fmt(1, 8)) + "data" + le32(30000) + samples(2205), 0.1f,
       "Sound cut short: .*Output/cut.wav: the data chunk claims 30000 bytes; the 2205 whole "
       "frames present are played\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    put((c.dir.empty() ? "" : "Resources:sounds:" + c.dir) + c.file, c.bytes);
    const std::string before = error_log();
    SNDENG_fill_buffer(c.slot, c.dir, c.file);
    EXPECT_EQ(soun.buffer_inited[size_t(c.slot)], 1);
    EXPECT_FLOAT_EQ(soun.sound_duration[size_t(c.slot)], c.seconds);
    const std::string added = error_log().substr(before.size());
    // The whole added text must match, so an empty pattern demands that nothing was logged, and an
    // extra line can't hide because '.' does not match a line break here.
    EXPECT_TRUE(std::regex_match(added, std::regex(c.line))) << added;
  }
}

// The loader's sound stage over the generated tree: the trainer's engine, propeller and starter
// sounds and every fixed slot load from the default files, without an alert.
TEST_F(sound_engine_test, GeneratedTrainerLoadsItsSoundsThroughTheLoader) {
  const std::string tree = CORVESSA_TREE;
  ASSERT_TRUE(std::filesystem::exists(tree + "/Aircraft")) << "build the default_data target";
  const sound_engine_struct saved_engine = SOUND_bound_engine();
  // The loader reaches the sounds through the bound engine, so the real one is bound for this test
  // and the former one put back at the end.
  SOUND_bind_engine(SOUND_engine());
  {
    flight_harness_class harness(tree + "/");
    // The harness starts from cleared records, so the engine starts again on the tree.
    ASSERT_EQ(SNDENG_init(), 1);
    mnw.sound_avail = mnw.sound_on = 1;
    ASSERT_EQ(harness.load(ACF_DEFAULT_AIRCRAFT), 1);
    EXPECT_TRUE(harness.alerts().empty());
    // Slots 0, 8 and 16 hold the first engine's engine, propeller and starter sounds. With 222 and
    // the 47 slots from 24 to 70 that makes 51.
    std::vector<int> slots = {0, 8, 16, 222};
    for (int slot = 24; slot <= 70; ++slot) slots.push_back(slot);
    for (int slot : slots) EXPECT_EQ(soun.buffer_inited[size_t(slot)], 1) << "slot " << slot;
    EXPECT_EQ(soun.buffer_inited[1], 0);  // one engine only
    // The total shows that no further slot was loaded and none was loaded twice.
    EXPECT_EQ(dev_.count("buffer"), int(slots.size()));
  }
  SOUND_bind_engine(saved_engine);
}

class sound_engine_death_test : public sound_engine_test {
 protected:
  // EXPECT_DEATH runs its statement in a child process, which has to find the files the parent
  // wrote; hence a shared folder, and writes only where in_parent() holds.
  death_folder_class shared_;
  void SetUp() override {
    sound_engine_test::SetUp();
    // Comes after the base SetUp, which would otherwise point the paths back at its own temporary
    // folder.
    use_folder(shared_.path());
  }
};

TEST_F(sound_engine_death_test, BadDefaultFilesEndTheProgram) {
  const std::string rate = "This sound is not saved at 22050 hz!";
  if (death_folder_class::in_parent()) {
    put("Resources:sounds:weather:rain.wav", wav_fixture::file(1, 16, 10, 44100));
    // Three channels: the file itself reads well, and it is the buffer creation that refuses it.
    put("Resources:sounds:weather:hail.wav", wav_fixture::file(3, 16, 10));
  }
  EXPECT_DEATH(SNDENG_fill_buffer(27, "weather:", "rain.wav"),
               "not saved at 22050 hz!.*SoundRecorder.*Notify the designer.*weather/rain.wav");
  EXPECT_DEATH(SNDENG_fill_buffer(26, "weather:", "wind.wav"),
               "Cannot open a certain sound file!\n\n.*Resources/sounds/weather/wind.wav");
  EXPECT_DEATH(SNDENG_fill_buffer(28, "weather:", "hail.wav"),
               "Sound buffer creation failed\n\n.*channels.*\n\n\n\n.*weather/hail.wav");
  // Slots run from 0 to 222, so 223 and -1 are the nearest values outside.
  EXPECT_DEATH(SNDENG_set(223, 1, 1), "checkrange  sound  out of range!");
  EXPECT_DEATH(SNDENG_inprog(-1), "checkrange  sound  out of range!");
}

// Each step of the reader that refuses a default file ends the program with that step's lines
// and the path; an aircraft's own file saved at the wrong rate does too, naming the aircraft's
// file rather than the default it stands in for.
TEST_F(sound_engine_death_test, ReaderStepsRefusingAFileEndTheProgram) {
  using namespace wav_fixture;
  // A valid file to cut pieces from: 12 bytes of RIFF header, then a 24-byte fmt chunk (8 of
  // header, 16 of content), then the data chunk. Cutting at 12 + 6 ends inside the fmt size field,
  // at 12 + 8 + 10 inside the fmt content, and at 12 + 24 + 6 inside the data size field.
  const std::string plain = riff(fmt() + chunk("data", samples(64)));
  const struct {
    const char* file;
    std::string bytes;
    const char* lines;
  } cases[] = {
      {"a.wav", plain.substr(4), "This is not a RIFF file.\n\n.*weather/a.wav"},
      {"b.wav", "RIFF" + le32(4) + "WAFE" + fmt(), "This is not a WAVE file.\n\n.*weather/b.wav"},
      {"c.wav", riff(chunk("data", samples(8))), "WAVE file has no fmt chunk.\n\n.*weather/c.wav"},
      {"d.wav", plain.substr(0, 12 + 6), "Failed to read format size.\n\n.*weather/d.wav"},
      {"e.wav", plain.substr(0, 12 + 8 + 10),
       "Failed to read format chunk opening sound.\n\n.*weather/e.wav"},
      {"f.wav", riff(fmt(1, 22050, 16, 0xFFFE, 40) + chunk("data", samples(64))),
       "The sound file is not a PCM file!\n\nIt must be!\n\n\n\n.*weather/f.wav"},
      {"g.wav", riff(fmt() + chunk("LIST", "INFO")), "WAVE file has no data chunk.\n\n.*weather/g.wav"},
      {"h.wav", plain.substr(0, 12 + 24 + 6), "Failed to read data size.\n\n.*weather/h.wav"},
      {"i.wav", riff(fmt() + chunk("data", "")),
       "The sound-file data chunk has no data.\n\n.*weather/i.wav"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    if (death_folder_class::in_parent()) put(std::string("Resources:sounds:weather:") + c.file, c.bytes);
    EXPECT_DEATH(SNDENG_fill_buffer(27, "weather:", c.file), c.lines);
  }

  std::snprintf(veh[0].path, sizeof(veh[0].path), "%s",
                (app_path + "Aircraft:General Aviation:Trainer:Trainer.acf").c_str());
  std::snprintf(veh[0].name, sizeof(veh[0].name), "Trainer.acf");
  if (death_folder_class::in_parent()) {
    // The default is good here, so falling back to it would survive and fail the test.
    put("Resources:sounds:engine:ENGINE_RECIPROCATING.wav", file(1, 16, 10));
    put("Aircraft:General Aviation:Trainer:sounds:engine:Trainer engn1.wav",
        file(1, 16, 10, 44100));
  }
  EXPECT_DEATH(SNDENG_fill_buffer(0, "engine:", "ENGINE_RECIPROCATING.wav"),
               "not saved at 22050 hz!.*Notify the designer.*\n\n.*Trainer/sounds/engine/"
               "Trainer engn1.wav");
}

// Without a context SNDENG_init returns 0 and the program goes on; a device that can't open ends
// it, with the device's own reason in the message.
TEST_F(sound_engine_death_test, DeviceThatCannotOpenIsFatalAndAContextIsNot) {
  dev_.context_ok = false;
  EXPECT_EQ(SNDENG_init(), 0);
  dev_.open_ok = false;
  EXPECT_DEATH(SNDENG_init(), "Could not init sound!\n\nno device here");
}

// ---- the voice ---------------------------------------------------------------------------------

class sound_voice_test : public sound_engine_test {
 protected:
  // Taken at construction, before SetUp binds the real engine, and put back before the base
  // TearDown removes the device.
  sound_engine_struct saved_engine_ = SOUND_bound_engine();
  void SetUp() override {
    sound_engine_test::SetUp();
    SOUND_bind_engine(SOUND_engine());
    mnw.voice_avail = mnw.voice_on = 1;
  }
  void TearDown() override {
    SOUND_bind_engine(saved_engine_);
    sound_engine_test::TearDown();
  }
};

TEST_F(sound_voice_test, SpeakingShowsTheTextAndCutsOffTheLast) {
  mnw.real_time = 100.0f;
  // Forty characters spoken at 100 stay up until 111, eleven seconds; the four spoken at 101 below
  // get ten, so they end at 111 too.
  SPEECH_speakstring(std::string(40, 'x'), 1);
  EXPECT_EQ(stl.verbal_string, std::string(40, 'x'));
  EXPECT_FLOAT_EQ(stl.verbal_timeout, 111.0f);
  EXPECT_EQ(dev_.count("purge"), 1);
  ASSERT_EQ(dev_.count("speak"), 1);

  mnw.real_time = 101.0f;
  // One Latin-1 byte for the accented letter, which must reach both the shown text and the voice
  // unchanged.
  SPEECH_speakstring("caf\xE9", 0);
  EXPECT_EQ(stl.verbal_string, "caf\xE9");
  EXPECT_FLOAT_EQ(stl.verbal_timeout, 111.0f);
  EXPECT_EQ(dev_.count("purge"), 2);
  EXPECT_EQ(dev_.events.back().text, "caf\xE9");

  // A long text goes to the voice whole, without being cut.
  const std::string network(2794, 'm');
  SPEECH_speakstring(network, 1);
  EXPECT_EQ(dev_.events.back().text, network);

  dev_.events.clear();
  // Empty text still silences what is being spoken and clears the display, but nothing is sent to
  // be spoken.
  SPEECH_speakstring("", 1);
  EXPECT_EQ(stl.verbal_string, "");
  EXPECT_EQ(dev_.count("purge"), 1);
  EXPECT_EQ(dev_.count("speak"), 0);
}

// The text is shown whether or not it can be spoken. Speaking needs both flags: the first call has
// neither, the second has voice_avail without voice_on.
TEST_F(sound_voice_test, NoVoiceOnlyShowsTheText) {
  dev_.voice_ok = false;
  EXPECT_EQ(SPEECH_init(), 0);
  mnw.voice_avail = mnw.voice_on = 0;
  SPEECH_speakstring("tower", 1);
  EXPECT_EQ(stl.verbal_string, "tower");
  EXPECT_EQ(dev_.count("speak"), 0);
  mnw.voice_avail = 1;  // switched off by the user
  SPEECH_speakstring("ground", 1);
  EXPECT_EQ(dev_.count("speak"), 0);
  dev_.voice_ok = true;
  mnw.sound_avail = 1;
  EXPECT_EQ(SPEECH_init(), 1);
  EXPECT_EQ(MACIBM_showinit_last(), "Did init speech synthesis.");
}

// One SOUND_close must end both the voice and the device, each exactly once.
TEST_F(sound_voice_test, CloseStopsTheVoiceAndTheDevice) {
  SOUND_close();
  EXPECT_EQ(dev_.count("voice_stop"), 1);
  EXPECT_EQ(dev_.count("close"), 1);
}

}  // namespace
