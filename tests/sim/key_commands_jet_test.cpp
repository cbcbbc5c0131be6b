// The flight model's key commands on an aircraft loaded through the real loader: the touchdown
// automation's reverse-thrust and autopilot-off keys reach the key handler through the hook the
// simulator binds, and act on a jet with reversers only.
#include <gtest/gtest.h>

#include <memory>

#include "core/acf_struct.h"
#include "core/flt_struct.h"
#include "core/mnw_struct.h"
#include "core/nav_struct.h"
#include "flightmodel/state/fm_hooks.h"
#include "sim/aviorna_app.h"
#include "sim/key_commands.h"
#include "tests/support/flight/fixture_engines.h"
#include "tests/support/flight/flight_harness.h"
#include "tests/support/global_guard.h"
#include "tests/support/test_support.h"

namespace {

// One constant serves both the fixture writer and the harness's loader, so the aircraft written is
// the one loaded; change the path only here.
const char* const kKcJet = "Aircraft/Engines/LowBypass.acf";

class KeyCommandsJetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    harness_ = std::make_unique<flight_harness_class>(tmp_.path());
    ASSERT_TRUE(FIXTURE_write_low_bypass_jet(kKcJet));
    ASSERT_EQ(harness_->load(kKcJet), 1);
    flight_place_struct w;
    w.y = 1000.0f;
    w.airspeed = 100.0f;
    w.throttle = 0.8f;
    w.engines = flight_engine_start::running;
    harness_->place(w);
    // The tests send characters taken from mnw.key, not command numbers, so the default map has to
    // be in place before a key is issued.
    for (int n = 0; n < KEY_COMMANDS; ++n) mnw.key[n] = KEY_DEFAULT_MAP[n].key;
    AVIORNA_bind_fm_hooks();
  }
  void TearDown() override {
    FM_set_hooks(saved_hooks_);
    nav = saved_nav_;
    harness_.reset();
  }

  global_guard_class guard_;
  temp_folder_class tmp_;
  std::unique_ptr<flight_harness_class> harness_;
  // Both saved copies are taken when the fixture is constructed, before SetUp loads an aircraft or
  // binds the hooks, so TearDown puts back what stood before the test.
  fm_hooks_struct saved_hooks_ = FM_hooks();
  nav_struct saved_nav_ = nav;
};

TEST_F(KeyCommandsJetTest, ReverseThrustKeyActsOnlyWithReversers) {
  ASSERT_EQ(veh[0].engn[0].engn_type, 4);
  // The loaded jet has its reverser flag cleared first: the key must then leave both the mode and
  // the 0.8 throttle set by SetUp alone.
  veh[0].rev_thrust_EQ = 0;
  const int mode_before = flt[0].engn[0].prop_mode;
  FM_hooks().key_command(0, mnw.key[KEY_CMD_REVERSE_THRUST]);
  EXPECT_EQ(flt[0].engn[0].prop_mode, mode_before);
  EXPECT_FLOAT_EQ(flt[0].engn[0].thro_ref, 0.8f);

  veh[0].rev_thrust_EQ = 1;
  // With the flag set the key toggles: mode 1 becomes 3 with the lever pulled to 0.01, and the
  // next press gives 1 again.
  FM_hooks().key_command(0, mnw.key[KEY_CMD_REVERSE_THRUST]);
  EXPECT_EQ(flt[0].engn[0].prop_mode, 3);
  EXPECT_FLOAT_EQ(flt[0].engn[0].thro_ref, 0.01f);
  FM_hooks().key_command(0, mnw.key[KEY_CMD_REVERSE_THRUST]);
  EXPECT_EQ(flt[0].engn[0].prop_mode, 1);
}

TEST_F(KeyCommandsJetTest, AutopilotOffKeyTurnsEveryModeOff) {
  nav.mode_hdng = 11;
  nav.mode_alt_ = 15;
  nav.mode_thro = 10;
  // The value 9 means off in all three mode fields.
  FM_hooks().key_command(2, mnw.key[KEY_CMD_AP_OFF]);
  EXPECT_EQ(nav.mode_hdng, 9);
  EXPECT_EQ(nav.mode_alt_, 9);
  EXPECT_EQ(nav.mode_thro, 9);
}

}  // namespace
