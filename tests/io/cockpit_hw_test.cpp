// The cockpit hardware's receive side: the byte stream's pairing across frames, the analog
// channels and their calibration, the yoke's buttons and trim switch, the toe brakes and the
// throttle quadrant's configurations; and the bounded read from a pseudo-terminal.
#include "io/cockpit_hw.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "aircraft/files/acf_defaults.h"
#include "core/acf_struct.h"
#include "core/fail_items.h"
#include "core/flt_struct.h"
#include "core/hl_types.h"
#include "core/inet_struct.h"
#include "core/mnw_struct.h"
#include "core/nav_struct.h"
#include "core/records_reset.h"
#include "flightmodel/state/fm_settings.h"
#include "io/devices.h"
#include "io/io_hooks.h"
#include "io/io_settings.h"
#include "io/serial_ports.h"
#include "platform/serial.h"
#include "tests/support/global_guard.h"
#include "tests/support/global_guard_shell.h"
#include "tests/support/test_support.h"
#include "tests/io/cockpit_fixture.h"

namespace {

std::vector<std::pair<int, int>> g_chw_keys;

class cockpit_hw_test : public cockpit_fixture_class {
 protected:
  void SetUp() override {
    reset_with_key_catcher([](int use, int key) { g_chw_keys.push_back({use, key}); });
    mnw.eq_pfc_yoke = mnw.eq_pfc_pedals = mnw.eq_pfc_throt = 0;
    mnw.eq_pfc_centercon = mnw.eq_pfc_switches = mnw.eq_ped_wibrk = 0;
    mnw.top_win = 0;
    for (int c = 0; c < MNW_PFC_THROTTLES; ++c) mnw.PFC_thro_min[c] = 0, mnw.PFC_thro_max[c] = 200;
    for (int& b : mnw.n_button_pressed) b = 0;
    mnw.YK_roll = mnw.YK_ptch = mnw.YK_hdng = 0.25f;
    mnw.totl_time = 10.0f;
    net.getting_roll = net.getting_ptch = net.getting_hdng = net.getting_gearbrake = 0;
    nav.mode_fdir = nav.mode_thro = 0;
    g_chw_keys.clear();
  }
  static void frame(std::vector<unsigned char> bytes) {
    CHW_decode_frame(bytes.data(), int(bytes.size()));
  }
  static float channel(int c) { return CHW_state().flt_dat[c]; }
};

TEST_F(cockpit_hw_test, EveryByteIsTriedAsAnAddressAndALastAddressWaits) {
  mnw.eq_pfc_yoke = 1;
  frame({0x85, 0x40, 0x89, 0x80});
  EXPECT_EQ(channel(0), 64.0f);
  EXPECT_EQ(channel(1), 128.0f);
  // The trailing 0x80 is not a roll reading of 0 (a full deflection): it waits.
  EXPECT_EQ(mnw.YK_roll, 0.25f);
  EXPECT_EQ(CHW_state().carry, 0x80);
  frame({});
  EXPECT_EQ(CHW_state().carry, 0x80);
  frame({100, 0x83, 0x7B});
  EXPECT_EQ(channel(6), 100.0f);
  EXPECT_EQ(mnw.YK_roll, 0.0f);  // the middle of the learned 0..200
  EXPECT_EQ(channel(4), 0.0f);   // 0x7B is no lever reading
  EXPECT_EQ(CHW_state().carry, -1);
}

TEST_F(cockpit_hw_test, CalibrationOfYokeAndLevers) {
  mnw.eq_pfc_yoke = 1;
  mnw.eq_pfc_throt = 1;
  struct row_struct {
    const char* what;
    float lo, hi;
    unsigned char reading;
    float yoke, lever, tol;
  } rows[] = {
      {"at the learned minimum", 20, 220, 20, -1.0f, 1.0f, 1e-6f},
      {"at the learned maximum", 20, 220, 220, 1.0f, 0.0f, 1e-6f},
      {"in the middle", 20, 220, 120, 0.0f, 0.5f, 1e-6f},
      {"beyond the maximum", 20, 220, 250, 1.0f, 0.0f, 1e-6f},
      {"equal limits", 90, 90, 120, 0.0f, 0.5f, 0.0f},
      {"never learned", 9999.9f, -9999.9f, 128, 0.0f, 0.5f, 0.06f},
  };
  for (const row_struct& r : rows) {
    SCOPED_TRACE(r.what);
    mnw.PFC_thro_min[0] = mnw.PFC_thro_min[7] = r.lo;
    mnw.PFC_thro_max[0] = mnw.PFC_thro_max[7] = r.hi;
    mnw.YK_ptch = 0.25f;
    UTIL_cirrus_read(0x81, r.reading);
    UTIL_cirrus_read(0x85, r.reading);
    // The response curve leaves the ends and the middle where they are.
    EXPECT_NEAR(mnw.YK_ptch, r.yoke, r.tol + 0.02f);
    EXPECT_NEAR(flt[0].engn[0].thro_ref, r.lever * veh[0].throt_max_FWD, r.tol + 1e-6f);
  }
}

TEST_F(cockpit_hw_test, RudderNeedsTheToeBrakePedalsAndTheYoke) {
  UTIL_cirrus_read(0x82, 200);
  EXPECT_EQ(channel(8), 0.0f);
  mnw.eq_ped_wibrk = 1;
  UTIL_cirrus_read(0x82, 200);
  EXPECT_EQ(channel(8), 200.0f);
  EXPECT_EQ(mnw.YK_hdng, 0.25f);
  mnw.eq_pfc_yoke = 1;
  UTIL_cirrus_read(0x82, 200);
  EXPECT_EQ(mnw.YK_hdng, 1.0f);
  net.getting_hdng = 1;
  UTIL_cirrus_read(0x82, 0);
  EXPECT_EQ(mnw.YK_hdng, 1.0f);
}

TEST_F(cockpit_hw_test, ToeBrakes) {
  mnw.eq_pfc_pedals = 1;
  struct row_struct {
    unsigned char reading;
    float brake;
  } rows[] = {{110, 0.0f}, {200, 0.0f}, {90, 0.5f}, {70, 1.0f}, {50, 1.0f}};
  for (const row_struct& r : rows) {
    SCOPED_TRACE(int(r.reading));
    UTIL_cirrus_read(0x86, r.reading);
    UTIL_cirrus_read(0x8A, r.reading);
    EXPECT_NEAR(*FM_settings().l_brake_add, r.brake, 1e-6f);
    EXPECT_NEAR(*FM_settings().r_brake_add, r.brake, 1e-6f);
  }
  net.getting_gearbrake = 1;
  UTIL_cirrus_read(0x86, 110);
  EXPECT_NEAR(*FM_settings().l_brake_add, 1.0f, 1e-6f);
}

TEST_F(cockpit_hw_test, YokeButtonsModeAndTrim) {
  mnw.eq_pfc_yoke = 1;
  struct row_struct {
    unsigned char code;
    int slot;
  } buttons[] = {{10, 0}, {12, 1}, {11, 2}, {2, 3}, {0, 4}, {3, 5}, {1, 6}, {5, 7}, {7, 8}};
  for (const row_struct& r : buttons) {
    for (int& b : mnw.n_button_pressed) b = 0;
    UTIL_cirrus_read(0x9B, r.code);
    for (int s = 0; s < 9; ++s) EXPECT_EQ(mnw.n_button_pressed[s], s == r.slot ? 1 : 0) << int(r.code);
  }
  for (int& b : mnw.n_button_pressed) b = 0;
  for (int code : {4, 6, 8, 9, 13, 255}) UTIL_cirrus_read(0x9B, static_cast<unsigned char>(code));
  for (int b : mnw.n_button_pressed) EXPECT_EQ(b, 0);

  UTIL_cirrus_read(0xD8, 0);
  EXPECT_EQ(nav.mode_alt_, 17);
  UTIL_cirrus_read(0xC8, 0);
  EXPECT_EQ(nav.mode_alt_, 9);

  // Trim up held for 2 s at speed ratio 1: 2 x 0.05.
  veh[0].elev_trim_speedrat = 1.0f;
  CHW_state().prev_time = mnw.totl_time;
  UTIL_cirrus_read(0xD1, 0);
  mnw.totl_time += 2.0f;
  UTIL_cirrus_read(0xD1, 0);
  EXPECT_NEAR(flt[0].elev_trim, 0.1f, 1e-6f);
  // A stuck switch stops at the end of the travel.
  mnw.totl_time += 1000.0f;
  UTIL_cirrus_read(0x40, 0);
  EXPECT_EQ(flt[0].elev_trim, 1.0f);
  UTIL_cirrus_read(0xC1, 0);
  EXPECT_TRUE(g_chw_keys.empty());
  // Trimming with the flight director on turns every mode off.
  nav.mode_fdir = 2;
  mnw.key[9] = 'z';
  UTIL_cirrus_read(0xD0, 0);
  EXPECT_EQ(nav.mode_fdir, 0);
  ASSERT_EQ(g_chw_keys.size(), 1u);
  EXPECT_EQ(g_chw_keys[0], (std::pair<int, int>{2, 'z'}));
}

// Limits 0..200: a reading r gives the lever 1.1 x (200 - r) / 200 - 0.05 within 0..1, so
// lever(c, l) below, sending 200 - 200 l, sets 1.1 l - 0.05: 1 for 1, 0.5 for 0.5, 0 for 0.
TEST_F(cockpit_hw_test, ThrottleQuadrantConfigurations) {
  veh_struct& v = veh[0];
  v.throt_max_FWD = 1.0f, v.throt_max_REV = 0.5f;
  v.RSC_mingreen_PROP = 200.0f, v.RSC_redline_PROP = 300.0f;
  const unsigned char kAddr[6] = {0x85, 0x89, 0x84, 0x88, 0x83, 0x87};
  // Rounded, not truncated: 200 - 200 * 0.8f may come out a hair under 40.
  auto lever = [&](int c, float l) {
    UTIL_cirrus_read(kAddr[c], static_cast<unsigned char>(std::lround(200.0f - 200.0f * l)));
  };
  flt_struct& f = flt[0];

  mnw.eq_pfc_throt = 2;
  lever(0, 1.0f), lever(2, 0.5f), lever(4, 0.0f);
  EXPECT_FLOAT_EQ(f.engn[0].thro_ref, 1.0f);
  EXPECT_FLOAT_EQ(f.engn[0].prop_rsc, 250.0f);
  EXPECT_FLOAT_EQ(f.engn[0].mixt, 0.0f);

  mnw.eq_pfc_throt = 3;
  lever(0, 1.0f);
  EXPECT_FLOAT_EQ(f.engn[0].heat, 0.0f);

  mnw.eq_pfc_throt = 6;
  lever(2, 0.0f), lever(3, 1.0f), lever(1, 1.0f);
  EXPECT_FLOAT_EQ(f.engn[0].thro_ref, 0.0f);
  EXPECT_FLOAT_EQ(f.engn[1].thro_ref, 1.0f);
  EXPECT_FLOAT_EQ(f.engn[1].prop_rsc, 300.0f);

  // Common part: the speed brake on lever 0, the reverse lever 5 for every working reverser.
  mnw.eq_pfc_throt = 8;
  f.fail_stat[406 + 6] = FLT_FAILED;
  for (flt_engn_struct& e : f.engn) e.prop_mode = 1;
  lever(0, 0.25f), lever(5, 0.4f);  // 0.225 and 0.39
  EXPECT_NEAR(f.sbrk_rqst, 0.775f, 1e-6f);
  for (int e = 0; e < 8; ++e) EXPECT_EQ(f.engn[size_t(e)].prop_mode, e == 6 ? 1 : 3) << e;
  lever(2, 1.0f);
  EXPECT_FLOAT_EQ(f.engn[0].thro_ref, 0.5f);  // in reverse: the reverse limit

  // Configuration 11 with the autothrottle engaged: only the speed brake moves.
  mnw.eq_pfc_throt = 11;
  nav.mode_thro = 10, nav.mode_fdir = 2;
  f.engn[0].thro_ref = f.engn[1].thro_ref = 0.3f;
  lever(1, 1.0f), lever(4, 1.0f), lever(0, 0.0f);
  EXPECT_FLOAT_EQ(f.engn[0].thro_ref, 0.3f);
  EXPECT_FLOAT_EQ(f.engn[1].thro_ref, 0.3f);
  EXPECT_FLOAT_EQ(f.sbrk_rqst, 1.0f);
  nav.mode_fdir = 0;
  lever(1, 0.8f);  // 0.83
  EXPECT_NEAR(f.engn[0].thro_ref, 0.83f, 1e-6f);
  EXPECT_EQ(f.engn[0].prop_mode, 1);
}

TEST_F(cockpit_hw_test, LimitsAreLearnedOnTheResponseTabOnly) {
  mnw.eq_pfc_throt = 1;
  for (int c = 0; c < MNW_PFC_THROTTLES; ++c) mnw.PFC_thro_min[c] = 9999.9f, mnw.PFC_thro_max[c] = -9999.9f;
  UTIL_cirrus_read(0x85, 30);
  EXPECT_EQ(mnw.PFC_thro_min[0], 9999.9f);
  mnw.top_win = 14;
  const io_settings_struct& s = IO_settings();
  *s.joyW_tab = 1;
  UTIL_cirrus_read(0x85, 30);
  UTIL_cirrus_read(0x85, 190);
  UTIL_cirrus_read(0x81, 77);
  EXPECT_EQ(mnw.PFC_thro_min[0], 30.0f);
  EXPECT_EQ(mnw.PFC_thro_max[0], 190.0f);
  EXPECT_EQ(mnw.PFC_thro_min[7], 77.0f);
  *s.joyW_tab = 0;
  mnw.top_win = 0;
}

// Through a pseudo-terminal: 300 waiting bytes are taken 200 in one frame and 100 in the next.
TEST_F(cockpit_hw_test, AFrameReadsAtMostTwoHundredBytes) {
  temp_folder_class folder;
  app_path = folder.path();
  int master = -1;
  std::string slave;
  ASSERT_TRUE(PLAT_serial_test_pty(&master, &slave));
  std::filesystem::create_directories(app_path + "Resources/Preferences");
  TEST_write_file(app_path + "Resources/Preferences/Corvessa 8 Serial Ports.txt", slave + "\n");
  SER_reset_for_tests();
  net.ser_com_PFC = 0;
  mnw.eq_pfc_yoke = 1;
  mnw.puff1 = 1, mnw.puff2 = 0;
  update_hardware_out();
  ASSERT_TRUE(SER_slot_open(0));
  std::string bytes;
  for (int k = 0; k < 100; ++k) bytes += {char(0x85), char(k)};
  for (int k = 0; k < 50; ++k) bytes += {char(0x89), char(k)};
  ASSERT_EQ(PLAT_serial_write(master, bytes.data(), bytes.size()), 300);
  mnw.puff1 = 0;
  update_hardware_out();
  EXPECT_EQ(channel(0), 99.0f);
  EXPECT_EQ(channel(1), 0.0f);
  EXPECT_EQ(mnw.PFC_found, 1);
  update_hardware_out();
  EXPECT_EQ(channel(1), 49.0f);
  close_hardware_out();
  PLAT_serial_close(master);
}

}  // namespace
