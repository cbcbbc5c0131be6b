// The per-frame sound levels as the program runs them: the world step's call through soun and
// the bound engine to the real sound layer (OpenAL Soft's silent output), with the generated
// default sounds and a small piston aircraft made in code.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "aircraft/files/acf_defaults.h"
#include "core/acf_struct.h"
#include "core/atmosphere_struct.h"
#include "core/con_struct.h"
#include "core/con_units.h"
#include "core/flt_struct.h"
#include "core/hl_types.h"
#include "core/mnw_struct.h"
#include "core/records_reset.h"
#include "core/ren_struct.h"
#include "core/soun.h"
#include "core/sound_slots.h"
#include "flightmodel/state/fm_settings.h"
#include "flightmodel/world/world_step.h"
#include "io/sound_device.h"
#include "io/sound_device_internal.h"
#include "io/sound_engine.h"
#include "io/sound_levels.h"
#include "io/sound_levels_internal.h"
#include "platform/audio.h"
#include "shell/sound_entry.h"
#include "tests/support/call_record.h"
#include "tests/support/global_guard.h"
#include "tests/support/global_guard_shell.h"
#include "tests/support/test_support.h"
#include "tests/support/sound_recorder.h"

namespace {

// The engine's conversions to the device, as its header gives them: hundredths of a decibel
// 5000 sqrt(ratio) - 5000 (truncated), an OpenAL gain of 10^(mB / 2000); Hz the ratio times
// 22050 (truncated), a pitch of Hz / 22050. The master ratio 1 halves every volume ratio.
float gain_of(float vol_rat) {
  const int mb = int(5000.0 * std::sqrt(0.5 * double(vol_rat)) - 5000.0);
  return float(std::pow(10.0, mb / 2000.0));
}
float pitch_of(float frq_rat) { return float(std::trunc(double(frq_rat) * 22050.0) / 22050.0); }

// The device's engine with its level calls also noted, as the tests' recorder notes them.
sound_engine_struct g_device_engine;
sound_engine_struct device_engine_noting_levels() {
  g_device_engine = SOUND_engine();
  sound_engine_struct e = g_device_engine;
  e.set = [](int snd_en, float frq_rat, float vol_rat) {
    STANDIN_note("SOUND_set", {double(snd_en), frq_rat, vol_rat});
    g_device_engine.set(snd_en, frq_rat, vol_rat);
  };
  return e;
}

class sound_levels_device_test : public ::testing::Test {
 protected:
  global_guard_class guard_;
  alert_recorder_class alerts_;
  soun_class saved_soun_ = soun;
  ren_struct saved_ren_ = ren;
  con_struct saved_con_ = con;
  atm_struct saved_atm_ = atm;
  env_struct saved_env_ = env;
  std::string saved_wav_path_ = wav_path;
  sound_engine_struct saved_engine_ = SOUND_bound_engine();

  void SetUp() override {
    SOUND_set_device(nullptr);
    SOUND_bind_engine(device_engine_noting_levels());
    FM_reset_settings();
    app_path = std::string(CORVESSA_TREE) + "/";
    wav_path = app_path + "Resources:sounds:";
    ren.view_type_act = 1500;
    ren.wpn_to_track = -1;
    for (float& c : ren.view_xyz) c = 0.0f;
    mnw.top_win = 0;
    mnw.paused = 0;
    mnw.vol_rat = 1.0f;
    mnw.headset_on = 0;
    mnw.prd_FM = 0.02f;
    mnw.totl_time = 1.0f;
    mnw.puff10 = 0;
    CON_set_units(con);
    con.lcl_a = 340.0f;
    atm.rain_rat_acf = atm.hail_rat_acf = 0.0f;
    atm.rway_fric_code = 0;
    env.surf_tex = 1;
    SNDLVL_reset_state();

    // The piston single: one engine and disc, the new-aircraft references (2500 rpm).
    setup_base_acf_record(0);
    clear_flt(0);
    veh[0].path[0] = veh[0].name[0] = '\0';
    veh[0].num_engines = veh[0].num_thrustpoints = 1;
    veh[0].engn[0].engn_type = 0;
    veh[0].engn[0].prop_gear_rat = 1.0f;
    veh[0].snd_rpm_eng = veh[0].snd_rpm_prp = 2500.0f;

    ASSERT_EQ(SNDENG_init(), 1);
    mnw.sound_avail = mnw.sound_on = 1;
    SNDENG_fill_buffer(0, SND_ENGINE_FOLDER, SND_ENGINE_FILES[0]);
    SNDENG_fill_buffer(8, SND_ENGINE_FOLDER, SND_PROP_FILES[0]);
    SNDENG_fill_buffer(16, SND_ENGINE_FOLDER, SND_STARTER_FILES[0]);
    for (const snd_slot_file_struct& s : SND_FIXED_SOUNDS)
      SNDENG_fill_buffer(s.slot, s.folder, s.file);
    // As the aircraft loader leaves them: stopped, no level applied yet, so a first call of
    // (0, 0) starts a loop too.
    SNDENG_stop();
  }
  void TearDown() override {
    SNDENG_close();
    STANDIN_record(false);
    SOUND_bind_engine(saved_engine_);
    FM_reset_settings();
    SNDLVL_reset_state();
    clear_acf(0);
    clear_flt(0);
    soun = saved_soun_;
    ren = saved_ren_;
    con = saved_con_;
    atm = saved_atm_;
    env = saved_env_;
    wav_path = saved_wav_path_;
    EXPECT_TRUE(alerts_.alerts().empty());
  }

  void engine_at(float rpm, float throttle) {
    flt_engn_struct& e = flt[0].engn[0];
    e.tacrad_ENGN = e.tacrad_PROP = rpm * con.rpmtorsc;
    e.thro_use = throttle;
    e.burning_rat = 1.0f;
    e.burning_fuel = 1;
  }
};

// Idle at 700 rpm: speed ratio 0.28, pitch sqrt(0.28), volume 0.6 + 0.2 x 0.28. The first start
// of a slot plays at the wobble the engine started with (1); from then on its drawn wobble,
// relaxing toward 1, rides on the pitch.
TEST_F(sound_levels_device_test, EngineSourceFollowsTheRpm) {
  engine_at(700.0f, 0.0f);
  SOUND_maintain();
  plat_source_state_struct st = PLAT_audio_source_state(0);
  EXPECT_EQ(st.state, PLAT_SOURCE_PLAYING);
  EXPECT_TRUE(st.looping);
  EXPECT_NEAR(st.pitch, pitch_of(std::sqrt(0.28f)), 1e-5f);
  EXPECT_NEAR(st.gain, gain_of(0.656f), 1e-5f);
  const float idle_pitch = st.pitch;
  for (int slot : {26, 30}) EXPECT_EQ(PLAT_audio_source_state(slot).state, PLAT_SOURCE_PLAYING);

  // Full power at the recorded rpm: pitch ratio 1, volume 0.6 + 0.2 + 0.2.
  engine_at(2500.0f, 1.0f);
  const float wobble = soun.buffer_flange[0];
  EXPECT_GE(wobble, 0.75f);
  EXPECT_LE(wobble, 1.25f);
  SOUND_maintain();
  st = PLAT_audio_source_state(0);
  EXPECT_NEAR(st.pitch, pitch_of(wobble), 1e-5f);
  EXPECT_NEAR(st.gain, gain_of(1.0f), 1e-5f);
  EXPECT_GT(st.pitch, idle_pitch);
}

// The world step stops every sound while paused and keeps the routine's state; the first frame
// after starts the loops again through its calls. An outside camera 500 m off hears a quarter.
TEST_F(sound_levels_device_test, WorldStepStopsAndRestartsAndTheOutsideViewFades) {
  engine_at(1500.0f, 0.5f);
  WORLD_sound();
  EXPECT_EQ(PLAT_audio_source_state(26).state, PLAT_SOURCE_PLAYING);
  EXPECT_EQ(soun.ext_fac_vol, 1.0f);

  ren.view_type_act = 1516;
  ren.view_xyz[2] = 500.0f;
  mnw.paused = 1;
  WORLD_sound();
  EXPECT_EQ(PLAT_audio_source_state(26).state, PLAT_SOURCE_PAUSED);
  EXPECT_EQ(PLAT_audio_source_state(0).state, PLAT_SOURCE_PAUSED);
  EXPECT_EQ(soun.ext_fac_vol, 1.0f);  // nothing ran
  EXPECT_EQ(SNDLVL_state().o_dis, 0.0f);

  mnw.paused = 0;
  STANDIN_record(true);
  WORLD_sound();
  for (int slot : {0, 8, 26, 30, 31})
    EXPECT_EQ(PLAT_audio_source_state(slot).state, PLAT_SOURCE_PLAYING) << slot;
  EXPECT_NEAR(soun.ext_fac_vol, 0.25f, 1e-6f);
  EXPECT_FLOAT_EQ(SNDLVL_state().o_dis, 500.0f);
  // The camera jumped 500 m in one frame: the first outside frame may take the clamped shift.
  EXPECT_NEAR(soun.ext_fac_frq, 0.001f, 1e-6f);
  bool engine_called = false;
  for (const standin_call_struct& c : STANDIN_calls_of("SOUND_set"))
    engine_called = engine_called || (c.args.size() == 3 && c.args[0] == 0.0);
  EXPECT_TRUE(engine_called);
}

}  // namespace
