// What the network handlers' tests share: the world's units and a region near KSBD (the records
// saved first and put back), the log written to a temporary folder and read back, and the clock
// moved on a second so a refusal logged once per label and second is logged again. The tests
// call these from their own SetUp and TearDown, in the order their records need.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "core/atmosphere_struct.h"
#include "core/con_struct.h"
#include "core/con_units.h"
#include "core/hl_types.h"
#include "core/mnw_struct.h"
#include "tests/support/global_guard.h"
#include "tests/support/test_support.h"

class net_region_test_class : public ::testing::Test {
 protected:
  // Saves the constants and environment records, then sets the units and the region.
  void enter_region() {
    saved_con_ = con;
    saved_env_ = env;
    CON_set_units(con);
    con.planet_rad = 6378145.0f;
    env.lat_sou = 34.0f;
    env.lon_wes = -118.0f;
  }
  void leave_region() {
    con = saved_con_;
    env = saved_env_;
  }
  void open_log() { xer.open(tmp_ / "Error.out"); }
  void close_log() {
    if (xer.is_open()) xer.close();
  }
  std::string log_text() {
    xer.flush();
    return TEST_read_file(tmp_ / "Error.out");
  }
  // Refusal lines are written once per label and second: each case starts a new second.
  void next_second() { mnw.real_time += 2.0f; }

  global_guard_class guard_;
  temp_folder_class tmp_;

 private:
  con_struct saved_con_;
  env_struct saved_env_;
};
