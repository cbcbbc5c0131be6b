// The engine on the real sound layer (the silent output) with the generated default sounds: they
// all load, a loop plays at its level, pauses at its place, and closing frees everything.
#include <gtest/gtest.h>

#include <string>

#include "core/acf_struct.h"
#include "core/hl_types.h"
#include "core/mnw_struct.h"
#include "core/ren_struct.h"
#include "core/soun.h"
#include "core/sound_slots.h"
#include "io/sound_device.h"
#include "io/sound_device_internal.h"
#include "io/sound_engine.h"
#include "platform/audio.h"
#include "tests/support/global_guard.h"
#include "tests/support/global_guard_shell.h"
#include "tests/support/test_support.h"

namespace {

// Runs the sound engine from start to close on the real audio layer and reads the results back
// through the layer's per-source state. The globals that choose paths, view and volume are set
// first, then sources are created, buffers filled, one loop driven, and everything released. Each
// stage works on the sources left by the one before, so the order matters.
TEST(SoundRealDevice, GeneratedDefaultsLoadAndPlay) {
  global_guard_class guard;
  const soun_class saved_soun = soun;
  const ren_struct saved_ren = ren;
  const std::string saved_wav_path = wav_path;
  alert_recorder_class alerts;
  SOUND_set_device(nullptr);
  app_path = std::string(CORVESSA_TREE) + "/";
  wav_path = app_path + "Resources:sounds:";
  veh[0].path[0] = veh[0].name[0] = '\0';
  ren.view_type_act = 1500;
  ren.wpn_to_track = -1;
  mnw.top_win = 0;
  mnw.vol_rat = 1.0f;
  mnw.headset_on = 0;

  // Fatal on failure, because every later step needs the sources; the highest slot checked below,
  // 222, fits within the 224.
  ASSERT_EQ(SNDENG_init(), 1);
  mnw.sound_avail = mnw.sound_on = 1;
  EXPECT_EQ(PLAT_audio_source_count(), 224);

  // The modulo keeps engine files in slots 0 to 7: a ninth file would wrap to slot 0, leaving
  // slots from 8 on to the next lists.
  int slot = 0;
  for (const char* f : SND_ENGINE_FILES) SNDENG_fill_buffer(slot % 8, "engine:", f), ++slot;
  slot = 8;
  for (const char* f : SND_PROP_FILES) SNDENG_fill_buffer(slot++, "engine:", f);
  slot = 16;
  for (const char* f : SND_STARTER_FILES) SNDENG_fill_buffer(slot++, "engine:", f);
  for (const snd_slot_file_struct& s : SND_FIXED_SOUNDS) SNDENG_fill_buffer(s.slot, s.folder, s.file);
  SNDENG_fill_buffer(71, SND_CHATTER_FOLDER, "chatter1.wav");
  for (int i : {0, 8, 16, 26, 53, 71, 222}) EXPECT_TRUE(PLAT_audio_source_state(i).has_buffer) << i;
  EXPECT_TRUE(alerts.alerts().empty());

  // The offset of 1000 marks the place: changing the level and pausing must not rewind it, and
  // playback may move it on, hence at least 1000.
  SNDENG_set(26, 1.0f, 1.0f);
  plat_source_state_struct st = PLAT_audio_source_state(26);
  EXPECT_EQ(st.state, PLAT_SOURCE_PLAYING);
  EXPECT_TRUE(st.looping);
  EXPECT_NEAR(st.gain, 0.1854f, 0.0001f);
  EXPECT_NEAR(st.pitch, 1.0f, 1e-6f);
  PLAT_audio_set_sample_offset(26, 1000);
  SNDENG_set(26, 2.0f, 1.0f);
  SNDENG_set(26, 1.0f, 1.0f);
  EXPECT_EQ(PLAT_audio_source_state(26).state, PLAT_SOURCE_PLAYING);
  EXPECT_GE(PLAT_audio_source_state(26).sample_offset, 1000);
  SNDENG_stop();
  st = PLAT_audio_source_state(26);
  EXPECT_EQ(st.state, PLAT_SOURCE_PAUSED);
  EXPECT_GE(st.sample_offset, 1000);

  // Closing comes before the saved globals return, so it still runs with the test's own state.
  SNDENG_close();
  EXPECT_EQ(PLAT_audio_source_count(), 0);
  EXPECT_EQ(PLAT_audio_buffer_count(), 0);
  soun = saved_soun;
  ren = saved_ren;
  wav_path = saved_wav_path;
}

}  // namespace
