// "SOUN" on the real sound layer (the silent output): the generated gear sound named twice by a
// peer is read once into slot 121 and plays; a path outside the tree and a missing file raise no
// alert and leave their slots silent.
#include <gtest/gtest.h>

#include <string>

#include "core/acf_struct.h"
#include "core/hl_types.h"
#include "core/mnw_struct.h"
#include "core/ren_struct.h"
#include "core/soun.h"
#include "io/net_listen.h"
#include "io/sound_device.h"
#include "io/sound_device_internal.h"
#include "io/sound_engine.h"
#include "io/sound_paths.h"
#include "io/udp_link.h"
#include "io/udp_wire.h"
#include "platform/audio.h"
#include "shell/sound_entry.h"
#include "tests/support/global_guard.h"
#include "tests/support/global_guard_shell.h"
#include "tests/support/global_guard_udp.h"
#include "tests/support/test_support.h"
#include "tests/support/udp_peer.h"

namespace {

// Builds a SOUN message of 505 bytes: four letters, a zero byte, then a 500-byte path field padded
// with zeros. The path must not be longer than 500 characters, as the copy does not check.
udp_bytes soun_datagram(const std::string& path) {
  udp_bytes d = {'S', 'O', 'U', 'N', 0};
  udp_bytes p(500, 0);
  std::copy(path.begin(), path.end(), p.begin());
  d.insert(d.end(), p.begin(), p.end());
  return d;
}

// Puts four datagrams through the receive ring and the listener, then looks at the audio sources,
// the path table, the alerts and the log.
TEST(NetSoundDevice, APeersSoundIsLoadedOnceAndPlays) {
  global_guard_class guard;
  const soun_class saved_soun = soun;
  const ren_struct saved_ren = ren;
  const std::string saved_wav_path = wav_path;
  temp_folder_class logs;
  xer.open(logs / "Error.out");
  alert_recorder_class alerts;
  SOUND_set_device(nullptr);
  const sound_engine_struct saved_engine = SOUND_bound_engine();
  // The engine bound before is kept and put back at the end, so later tests find the one they had.
  SOUND_bind_engine(SOUND_engine());
  NET_reset_link();
  NET_listen_reset();
  SOUND_path_reset();
  app_path = std::string(CORVESSA_TREE) + "/";
  wav_path = app_path + "Resources:sounds:";
  veh[0].path[0] = veh[0].name[0] = '\0';
  ren.view_type_act = 1500;
  ren.wpn_to_track = -1;
  mnw.top_win = 0;
  mnw.vol_rat = 1.0f;
  mnw.headset_on = 0;
  ASSERT_EQ(SNDENG_init(), 1);
  mnw.sound_avail = mnw.sound_on = 1;

  const uint32_t from = PLAT_udp_inet_addr("127.0.0.9");
  // The good path comes first and again last: by then it must be found under slot 121 and not be
  // read into another one.
  for (const std::string& path :
       {std::string("Resources:sounds:systems:gear.wav"), std::string("../../etc/passwd"),
        std::string("Resources:sounds:systems:no_such_sound.wav"),
        std::string("Resources:sounds:systems:gear.wav")}) {
    const udp_bytes d = soun_datagram(path);
    ASSERT_TRUE(UDP_ring_store(udp_ring, d.data(), long(d.size()), from));
    // Handles each datagram before the next is stored, so the slots are given out in the order of
    // the list.
    NET_listen();
  }
  const plat_source_state_struct st = PLAT_audio_source_state(121);
  EXPECT_TRUE(st.has_buffer);
  EXPECT_EQ(st.state, PLAT_SOURCE_PLAYING);
  EXPECT_FALSE(PLAT_audio_source_state(122).has_buffer) << "the missing file's slot stays empty";
  EXPECT_EQ(SOUND_path_slot("Resources:sounds:systems:gear.wav"), 121) << "loaded once";
  // A peer must not be able to bring up a message on the user's screen; both failures go to the
  // log alone.
  EXPECT_TRUE(alerts.alerts().empty());
  // Pushes out what is still buffered, so the file read next holds the latest lines.
  xer.flush();
  const std::string log = TEST_read_file(logs / "Error.out");
  EXPECT_NE(log.find("Refused SOUN from 127.0.0.9"), std::string::npos) << log;
  EXPECT_NE(log.find("no_such_sound.wav"), std::string::npos) << log;

  // Closes the engine while it is still the bound one; the saved engine is bound only afterwards.
  SNDENG_close();
  SOUND_bind_engine(saved_engine);
  SOUND_path_reset();
  xer.close();
  soun = saved_soun;
  ren = saved_ren;
  wav_path = saved_wav_path;
}

}  // namespace
