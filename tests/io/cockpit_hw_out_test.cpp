// The cockpit hardware's displays, read byte for byte at the master end of a pseudo-terminal:
// the reset frame, change-only refreshes, the window encodings, and the annunciator flasher.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "aircraft/files/acf_defaults.h"
#include "core/acf_struct.h"
#include "core/atmosphere_struct.h"
#include "core/hl_types.h"
#include "core/inet_struct.h"
#include "core/mnw_struct.h"
#include "core/nav_struct.h"
#include "core/records_reset.h"
#include "flightmodel/state/fm_settings.h"
#include "io/cockpit_hw.h"
#include "io/devices.h"
#include "io/serial_ports.h"
#include "platform/serial.h"
#include "tests/support/call_record.h"
#include "tests/support/global_guard.h"
#include "tests/support/global_guard_shell.h"
#include "tests/support/test_support.h"
#include "tests/support/sound_recorder.h"

namespace {

std::string cho_t_bytes(std::initializer_list<int> b) {
  std::string s;
  for (int x : b) s += static_cast<char>(x);
  return s;
}

class cockpit_hw_out_test : public ::testing::Test {
 protected:
  global_guard_class guard_;
  alert_recorder_class alerts_;
  temp_folder_class folder_;
  inet_struct saved_net_ = net;
  nav_struct saved_nav_ = nav;
  env_struct saved_env_ = env;
  int master_ = -1;

  void SetUp() override {
    app_path = folder_.path();
    CHW_reset_for_tests();
    SER_reset_for_tests();
    FM_reset_settings();
    setup_base_acf_record(0);
    std::memset(&nav, 0, sizeof nav);
    env.mag_var = 0.0f;
    mnw.eq_pfc_yoke = mnw.eq_pfc_pedals = mnw.eq_pfc_throt = mnw.eq_pfc_centercon = 0;
    mnw.eq_pfc_switches = 1;
    mnw.totl_time = 100.0f;
    nav.auto_test_timeout = nav.auto_disc_timeout = -100.0f;
    std::string slave;
    ASSERT_TRUE(PLAT_serial_test_pty(&master_, &slave));
    std::filesystem::create_directories(app_path + "Resources/Preferences");
    TEST_write_file(app_path + "Resources/Preferences/Corvessa 8 Serial Ports.txt", slave + "\n");
    net.ser_com_PFC = 0;
    // The opening tick: no refresh yet.
    mnw.puff1 = 1, mnw.puff2 = 0, mnw.puff20 = 0;
    update_hardware_out();
    ASSERT_TRUE(SER_slot_open(0));
    mnw.puff1 = 0, mnw.puff20 = 1;
  }
  void TearDown() override {
    close_hardware_out();
    PLAT_serial_close(master_);
    CHW_reset_for_tests();
    FM_reset_settings();
    clear_acf(0);
    net = saved_net_;
    nav = saved_nav_;
    env = saved_env_;
    EXPECT_TRUE(alerts_.alerts().empty());
  }
  // One refresh and what reached the other end.
  std::string refresh() {
    CHW_output_step();
    std::string got;
    char buf[256];
    for (long n; (n = PLAT_serial_read(master_, buf, sizeof buf)) > 0;) got.append(buf, size_t(n));
    return got;
  }
};

TEST_F(cockpit_hw_out_test, ResetFrameThenOnlyWhatChanged) {
  EXPECT_EQ(refresh(), cho_t_bytes({0x78, 0xFA, 0xB0, 0xB1, 0xB2, 0xB3, 0xB4, 0xB5, 0xB6, 0xB7}));
  // Everything off: marker A0, panel dark B6, the heads NAV1 NAV2 COM1 COM2 ADF DME dark (B1 B3
  // B0 B2 B5 B4), transponder 0000, gear up. Compared by position with the reset frame (78 B0 B1
  // B2 B3 B4 B5 B6 B7), the third and seventh groups (B1, B5) stand where they stood and are not
  // sent.
  EXPECT_EQ(refresh(), cho_t_bytes({0xA0, 0xB6, 0xB3, 0xB0, 0xB2, 0xB4, 0xC7, 0x00, 0x00, 0x00,
                                    0xA9, 0x00}));
  EXPECT_EQ(refresh(), "");
  // Without a twentieth-second tick nothing is refreshed.
  nav.OM_lit = 1;
  mnw.puff20 = 0;
  EXPECT_EQ(refresh(), "");
  mnw.puff20 = 1;
  EXPECT_EQ(refresh(), cho_t_bytes({0xA2}));
}

TEST_F(cockpit_hw_out_test, WindowEncodings) {
  refresh();
  refresh();
  struct row_struct {
    const char* what;
    void (*set)();
    std::string group;
  } rows[] = {
      {"DME 12.34 nm by NAV1", [] { nav.nav_power[5] = 1, nav.DME_mode = 0, nav.dme_dist_nm[0] = 12.34f; },
       cho_t_bytes({0xC4, 0x12, 0x30, 0x42})},
      {"ADF 365, no modes", [] { nav.nav_power[2] = 1, nav.Nfreq[2] = 365, CHW_display().adf_ant = 0; },
       cho_t_bytes({0xC5, 0x36, 0x5F, 0xFC})},
      {"ADF 365, antenna", [] { nav.nav_power[2] = 1, nav.Nfreq[2] = 365, CHW_display().adf_ant = 1; },
       cho_t_bytes({0xC5, 0x36, 0x5F, 0x20})},
      {"transponder 7700 replying", [] { nav.transponder = 7700, *FM_settings().tran_alpha = 1.0f; },
       cho_t_bytes({0xC7, 0x77, 0x00, 0xE0})},
      {"COM1 118.25 on, standby 121.50",
       [] { nav.com_power[0] = 1, nav.Cfreq[0] = 11825, nav.CfreqSTDBY[0] = 12150; },
       cho_t_bytes({0xC0, 0x11, 0x82, 0x54, 0xD0, 0x12, 0x15, 0x04})},
      {"NAV1 radial of exactly 360", [] {
         nav.nav_power[0] = 1, nav.rel_crs[0] = 180.0f;
         CHW_display().show_rad1 = 1;
       },
       cho_t_bytes({0xD1, 0x00, 0x36, 0x00})},
      {"gear down, in transit, up", [] {
         veh[0].gear[0].dep_rat = 1.0f, veh[0].gear[1].dep_rat = 0.5f, veh[0].gear[2].dep_rat = 0.0f;
       },
       cho_t_bytes({0xA9, 0x09})},
  };
  for (const row_struct& r : rows) {
    SCOPED_TRACE(r.what);
    r.set();
    const std::string got = refresh();
    EXPECT_NE(got.find(r.group), std::string::npos);
  }
}

TEST_F(cockpit_hw_out_test, AHeadSwitchedOffSendsItsDarkGroupAndShiftsTheRest) {
  nav.com_power[0] = 1, nav.Cfreq[0] = 11825, nav.CfreqSTDBY[0] = 12150;
  refresh();
  refresh();
  EXPECT_EQ(refresh(), "");
  nav.com_power[0] = 0;
  // The two COM1 groups become one; every group after it moves up four bytes and is sent again.
  EXPECT_EQ(refresh(), cho_t_bytes({0xB0, 0xB2, 0xB5, 0xB4, 0xC7, 0x00, 0x00, 0x00, 0xA9, 0x00}));
}

TEST_F(cockpit_hw_out_test, TestButtonFlashesAndBeeps) {
  refresh();
  STANDIN_record(true);
  nav.auto_test_timeout = mnw.totl_time + 1.0f;
  std::string seen;
  int beeps = 0;
  // Twenty refreshes 0.05 s apart: toggles at most every 0.4 s, each with a beep.
  for (int k = 0; k < 20; ++k) {
    const std::string got = refresh();
    const size_t at = got.find('\x7F');
    if (at != std::string::npos && at > 0) seen += got[at - 1] == '\xA8' ? "L" : "D";
    mnw.totl_time += 0.05f;
    nav.auto_test_timeout = mnw.totl_time + 1.0f;  // the button held
    beeps = int(STANDIN_calls_of("SOUND_set").size());
  }
  // Toggles at 0, 0.45, 0.9 s (the first refresh after each 0.4 s): lamp lit, dark, lit.
  EXPECT_EQ(seen, "LDL");
  EXPECT_EQ(beeps, 3);
  for (const standin_call_struct& c : STANDIN_calls_of("SOUND_set"))
    EXPECT_EQ(c.args, (std::vector<double>{68.0, 1.0, 1.0}));
}

}  // namespace
