// The cockpit hardware tests' common fixture: the aircraft, flight, network and autopilot records
// and the device hooks are saved and restored around each test, and key commands are caught.
#pragma once

#include <gtest/gtest.h>

#include "aircraft/files/acf_defaults.h"
#include "core/hl_types.h"
#include "core/inet_struct.h"
#include "core/nav_struct.h"
#include "core/records_reset.h"
#include "flightmodel/state/fm_settings.h"
#include "io/cockpit_hw.h"
#include "io/io_hooks.h"
#include "tests/support/global_guard.h"
#include "tests/support/global_guard_shell.h"
#include "tests/support/test_support.h"

class cockpit_fixture_class : public ::testing::Test {
 protected:
  global_guard_class guard_;
  alert_recorder_class alerts_;
  inet_struct saved_net_ = net;
  nav_struct saved_nav_ = nav;
  io_hooks_struct saved_hooks_ = IO_hooks();

  // Resets the hardware state and the first aircraft; key commands go to catch_key.
  void reset_with_key_catcher(void (*catch_key)(int use, int key)) {
    CHW_reset_for_tests();
    FM_reset_settings();
    setup_base_acf_record(0);
    clear_flt(0);
    io_hooks_struct h = saved_hooks_;
    h.key_command = catch_key;
    IO_set_hooks(h);
  }
  void TearDown() override {
    IO_set_hooks(saved_hooks_);
    CHW_reset_for_tests();
    FM_reset_settings();
    clear_acf(0);
    clear_flt(0);
    net = saved_net_;
    nav = saved_nav_;
    EXPECT_TRUE(alerts_.alerts().empty());
  }
};
