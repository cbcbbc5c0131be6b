// The cockpit hardware's switch panel, radio stack and autopilot panel messages, decoded one by
// one with the switch panel fitted: switches, fuel selectors, the park brake, the shared
// debounce, radio heads, knobs and the autopilot panel's buttons and counter.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "aircraft/files/acf_defaults.h"
#include "core/acf_struct.h"
#include "core/flt_struct.h"
#include "core/hl_types.h"
#include "core/inet_struct.h"
#include "core/mnw_struct.h"
#include "core/nav_struct.h"
#include "core/records_reset.h"
#include "flightmodel/state/fm_settings.h"
#include "io/cockpit_hw.h"
#include "io/io_hooks.h"
#include "tests/support/global_guard.h"
#include "tests/support/global_guard_shell.h"
#include "tests/support/test_support.h"
#include "tests/io/cockpit_fixture.h"

namespace {

std::vector<int> g_cp_keys;

class cockpit_panel_test : public cockpit_fixture_class {
 protected:
  void SetUp() override {
    reset_with_key_catcher([](int, int key) { g_cp_keys.push_back(key); });
    std::memset(&nav, 0, sizeof nav);
    mnw.eq_pfc_yoke = mnw.eq_pfc_pedals = mnw.eq_pfc_throt = mnw.eq_pfc_centercon = 0;
    mnw.eq_pfc_brake_tog = 0;
    mnw.eq_pfc_switches = 1;
    mnw.real_time = 50.0f;
    mnw.totl_time = 20.0f;
    for (int k = 0; k < MNW_KEY_COMMANDS; ++k) mnw.key[k] = static_cast<char>(k);
    net.last_PFC_auto_button_input = 0;
    g_cp_keys.clear();
  }
  // One message, `dt` seconds of real and simulated time after the one before.
  static void msg(unsigned char a, unsigned char v, float dt = 1.0f) {
    mnw.real_time += dt;
    mnw.totl_time += dt;
    UTIL_cirrus_read(a, v);
  }
};

TEST_F(cockpit_panel_test, PowerFuelSelectorsAndParkBrake) {
  const fm_settings_struct& s = FM_settings();
  // The first message of the group sets the fuel selection from the selectors' start positions.
  msg(0x40, 0);
  EXPECT_EQ(*s.fuel_tank_sel, 4);
  EXPECT_EQ(*s.fuel_tank_xfr, 0);
  // Battery, then avionics: the displays are reset once both are on, and again after a cycle.
  CHW_display().panel_needs_reset = 0;
  msg(0xDB, 0);
  EXPECT_EQ(CHW_display().panel_needs_reset, 0);
  msg(0xDC, 0);
  EXPECT_EQ(CHW_display().panel_needs_reset, 1);
  CHW_display().panel_needs_reset = 0;
  msg(0xCC, 0);
  msg(0xDC, 0);
  EXPECT_EQ(CHW_display().panel_needs_reset, 1);

  // Selector positions 0..3 are coded 0, 1, 4, 2; the right selector's position 2 selects nothing.
  struct row_struct {
    unsigned char left, right;
    int sel, xfr;
  } rows[] = {{1, 3, 4, 0}, {3, 1, 0, 2}, {3, 3, 2, 2}, {0, 1, 0, 1},
              {2, 0, 4, 0}, {0, 0, 0, 0}, {0, 2, 0, 0}};
  for (const row_struct& r : rows) {
    SCOPED_TRACE(testing::Message() << int(r.left) << " " << int(r.right));
    msg(0x93, r.left);
    msg(0x97, r.right);
    EXPECT_EQ(*s.fuel_tank_sel, r.sel);
    EXPECT_EQ(*s.fuel_tank_xfr, r.xfr);
  }
  msg(0x97, 0x12);
  EXPECT_EQ(*s.fuel_tank_xfr, 2);

  // A held park-brake switch repeats 0xD5; the brake lets go a second after the last one.
  msg(0xD5, 0, 0.5f);
  EXPECT_EQ(*s.parkbrake, 1.0f);
  msg(0x40, 0, 0.6f);
  EXPECT_EQ(*s.parkbrake, 1.0f);
  msg(0x40, 0, 0.6f);
  EXPECT_EQ(*s.parkbrake, 0.0f);
  // With the push button each press toggles.
  mnw.eq_pfc_brake_tog = 1;
  msg(0xD5, 0);
  EXPECT_EQ(*s.parkbrake, 1.0f);
  msg(0xD5, 0);
  EXPECT_EQ(*s.parkbrake, 0.0f);
}

TEST_F(cockpit_panel_test, DebouncedPressesShareOneClock) {
  nav.Cfreq[0] = 11800, nav.CfreqSTDBY[0] = 12150;
  nav.Nfreq[0] = 11030, nav.NfreqSTDBY[0] = 10970;
  msg(0xF0, 1);
  msg(0xF0, 1, 0.1f);
  EXPECT_EQ(nav.Cfreq[0], 12150);  // swapped once
  msg(0xF1, 1, 0.1f);              // 0.1 s after the dropped one, 0.2 s after the accepted one
  EXPECT_EQ(nav.Nfreq[0], 10970);
  msg(0xF0, 1);
  msg(0xF1, 1, 0.1f);              // within 0.15 s: dropped
  EXPECT_EQ(nav.Cfreq[0], 11800);
  EXPECT_EQ(nav.Nfreq[0], 10970);
}

TEST_F(cockpit_panel_test, RadioHeadsAndKnobs) {
  nav.NfreqSTDBY[2] = 990;
  msg(0xE5, 3);  // ADF standby up 20
  EXPECT_EQ(nav.NfreqSTDBY[2], 10);
  msg(0xF5, 4);  // down 1
  EXPECT_EQ(nav.NfreqSTDBY[2], 9);
  msg(0xF0, 2);
  EXPECT_EQ(nav.audio_sel, 10);
  msg(0xF0, 2);
  EXPECT_EQ(nav.audio_sel, 99);
  msg(0xF4, 6);
  EXPECT_EQ(nav.nav_power[5], 1);
  EXPECT_EQ(nav.DME_01, 1);
  msg(0xF7, 2);
  EXPECT_EQ(*FM_settings().tran_mode, 2);

  // 0xF8 0: the ADF card without a radio altimeter, the decision height with one.
  veh[0].has_radalt = 0;
  nav.CARD_mag[2][0] = nav.CARD_mag[2][1] = 359.5f;
  msg(0xF8, 0);
  EXPECT_FLOAT_EQ(nav.CARD_mag[2][std::clamp(ins_copi01, 0, 1)], 0.5f);
  veh[0].has_radalt = 1;
  nav.radalt_bug_ft = 200.0f;
  msg(0xF8, 0);
  EXPECT_EQ(nav.radalt_bug_ft, 195.0f);
  msg(0xE8, 0x10);
  EXPECT_EQ(nav.radalt_bug_ft, 205.0f);

  // Altitude preselect and vertical speed in whole hundreds, half away from zero.
  nav.alt_hold_ft_dial = 5050.0f;
  msg(0xE9, 15);
  EXPECT_EQ(nav.alt_hold_ft_dial, 5200.0f);
  EXPECT_EQ(nav.alt_hold_ft_use, 5200.0f);
  nav.vvi_hold_fpm = -150.0f;
  msg(0xF9, 16);
  EXPECT_EQ(nav.vvi_hold_fpm, -300.0f);
}

TEST_F(cockpit_panel_test, AutopilotButtons) {
  // 0x9C with 0x0D: bits 8 and 4 pass, ice off, the autothrottle switch newly on wins: code 23.
  msg(0x9C, 0x0D);
  EXPECT_EQ(nav.mode_thro, 10);
  EXPECT_EQ(*FM_settings().ice_all, 0);
  EXPECT_EQ(net.last_PFC_auto_button_input, 123);

  // The counter's hundreds count accepted presses and wrap through 0: 914, then button 8.
  veh[0].has_SC_fd = 1;
  net.last_PFC_auto_button_input = 914;
  nav.mode_fdir = 0;
  msg(0xF6, 3);
  EXPECT_EQ(net.last_PFC_auto_button_input, 8);
  EXPECT_EQ(nav.mode_fdir, 1);
  msg(0xF6, 3);
  EXPECT_EQ(nav.mode_fdir, 0);
  EXPECT_EQ(g_cp_keys, (std::vector<int>{9}));

  // Without the centre console 0xF9 1 steps the HSI source and is button 17, full throttle.
  veh[0].num_engines = 2;
  veh[0].throt_max_FWD = 0.9f;
  nav.HSIsel[0] = 2;
  msg(0xF9, 1);
  EXPECT_EQ(nav.HSIsel[0], 0);
  EXPECT_FLOAT_EQ(flt[0].engn[0].thro_ref, 0.9f);
  EXPECT_FLOAT_EQ(flt[0].engn[1].thro_ref, 0.9f);
  EXPECT_EQ(flt[0].engn[2].thro_ref, 0.0f);

  // The test button held keeps the test running a second ahead.
  msg(0xF6, 9);
  EXPECT_FLOAT_EQ(nav.auto_test_timeout, mnw.totl_time + 1.0f);
  msg(0xE6, 9);
  const float until = nav.auto_test_timeout;
  msg(0x40, 0);
  EXPECT_EQ(nav.auto_test_timeout, until);

  // The preselect up button: a step at the press, then one every 30 messages while held.
  nav.alt_hold_ft_dial = 3000.0f;
  CHW_panel().call = 1;
  msg(0xF6, 2);
  EXPECT_EQ(nav.alt_hold_ft_dial, 3100.0f);
  for (int k = 0; k < 29; ++k) msg(0x40, 0, 0.01f);
  EXPECT_EQ(nav.alt_hold_ft_dial, 3200.0f);
  msg(0xE6, 2);
  for (int k = 0; k < 40; ++k) msg(0x40, 0, 0.01f);
  EXPECT_EQ(nav.alt_hold_ft_dial, 3200.0f);
}

}  // namespace
