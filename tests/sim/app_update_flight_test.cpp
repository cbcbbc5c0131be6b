// The driver's simulation is the flight harness's frame: one placed flight of the trainer, 500
// frames through the harness and 500 through APP_simulate, ends in the same flight state.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "aircraft/files/acf_defaults.h"
#include "core/atmosphere_struct.h"
#include "core/con_struct.h"
#include "core/flt_struct.h"
#include "core/inet_struct.h"
#include "core/mnw_struct.h"
#include "core/msc_struct.h"
#include "core/nav_struct.h"
#include "flightmodel/contact/terrain_query.h"
#include "flightmodel/state/wind.h"
#include "flightmodel/world/fm_frame.h"
#include "flightmodel/world/plane_step.h"
#include "flightmodel/world/region_shift.h"
#include "flightmodel/world/world_flight.h"
#include "flightmodel/world/world_step.h"
#include "platform/random.h"
#include "shell/event_proc.h"
#include "sim/app_update.h"
#include "sim/frame_list.h"
#include "sim/net_status.h"
#include "sim/stg_struct.h"
#include "tests/support/flight/flight_autopilot.h"
#include "tests/support/flight/flight_harness.h"
#include "tests/support/global_guard.h"
#include "tests/support/global_guard_aircraft.h"
#include "tests/support/global_guard_shell.h"

namespace {

constexpr int kFrames = 500;
constexpr float kPeriod = 0.02f;

// The records a placing leaves partly alone, put back before each flight.
struct auf_records_struct {
  std::vector<flt_struct> flts = std::vector<flt_struct>(flt, flt + ACF_SLOTS);
  con_struct c = con;
  mnw_struct m = mnw;
  env_struct e = env;
  atm_struct a = atm;
  nav_struct n = nav;
  wind_class w = wind;
  void restore() const {
    for (int k = 0; k < ACF_SLOTS; ++k) flt[k] = flts[k];
    con = c;
    mnw = m;
    env = e;
    atm = a;
    nav = n;
    wind = w;
  }
};

// The trainer in the harness, with the settings the driver reads set for one aircraft and no
// network; the records are put back however the test ends.
class AppUpdateFlight : public ::testing::Test {
 protected:
  void SetUp() override {
    harness_ = std::make_unique<flight_harness_class>(std::string(CORVESSA_TREE) + "/");
    ASSERT_EQ(harness_->load(ACF_DEFAULT_AIRCRAFT), 1);
    stg.num_acf = 1;
    msc.ai_opens = 0;
    net = inet_struct{};
  }
  void TearDown() override {
    harness_.reset();
    NETSTAT_reset();
    APP_reset_update_state();
    stg = saved_stg_;
    msc = saved_msc_;
    net = saved_net_;
  }

  global_guard_class guard_;
  const stg_struct saved_stg_ = stg;
  const msc_struct saved_msc_ = msc;
  const inet_struct saved_net_ = net;
  std::unique_ptr<flight_harness_class> harness_;
};

TEST_F(AppUpdateFlight, SameFlightAsTheHarness) {
  const auf_records_struct start;
  flight_place_struct w;
  w.y = 1500.0;
  w.airspeed = 55.0f;
  w.throttle = 1.0f;
  w.engines = flight_engine_start::running;

  auto fly = [&](bool driver) {
    start.restore();
    MACIBM_reset_frame_loop();
    PLAT_rand_reset();
    NETSTAT_reset();
    APP_reset_update_state();
    harness_->place_with_pilot_inputs(w);
    FLIGHT_hands_off(1.0f);
    // Armed by speed far out of reach: the check draws no random number.
    for (int i = 0; i < FLT_FAIL_ITEMS; ++i) {
      flt[0].fail_stat[i] = 3;
      flt[0].fail_tm_v[i] = 1.0e9f;
    }
    if (!driver) {
      harness_->run(kFrames, {}, kPeriod);
    } else {
      for (int i = 0; i < kFrames; ++i) {
        // The frame loop's time step.
        MACIBM_periodic_flags();
        mnw.real_time += kPeriod;
        mnw.prd_FM = kPeriod;
        APP_simulate();
        mnw.first_miss_cycle = 0;
      }
    }
    return static_cast<const flt_plain_struct&>(flt[0]);
  };
  const flt_plain_struct by_harness = fly(false);
  const flt_plain_struct by_driver = fly(true);
  EXPECT_GT(std::abs(by_harness.dob_x - start.flts[0].dob_x) +
                std::abs(by_harness.dob_z - start.flts[0].dob_z),
            100.0)
      << "the flight moved";
  const unsigned char* a = reinterpret_cast<const unsigned char*>(&by_harness);
  const unsigned char* b = reinterpret_cast<const unsigned char*>(&by_driver);
  size_t first = sizeof(flt_plain_struct);
  for (size_t k = 0; k < sizeof(flt_plain_struct); ++k)
    if (a[k] != b[k]) {
      first = k;
      break;
    }
  EXPECT_EQ(first, sizeof(flt_plain_struct)) << "first differing byte";
  EXPECT_EQ(by_harness.dob_x, by_driver.dob_x);
  EXPECT_EQ(by_harness.dob_y, by_driver.dob_y);
  EXPECT_EQ(by_harness.psi, by_driver.psi);
  start.restore();
}

std::vector<std::string> auf_steps;
void (*auf_world_clock)() = nullptr;  // the frame list's own world clock row

// The flight model's steps, each noted and then run for real (the aircraft step only noted during
// a replay, which has nothing recorded to play).
fm_frame_steps_struct auf_noting_steps() {
  fm_frame_steps_struct s;
  s.world_all_cases = [] {
    auf_steps.push_back("world upkeep");
    WORLD_math_all_cases();
  };
  s.world_in_flight = [] {
    auf_steps.push_back("world in flight");
    WORLD_math_in_flight();
  };
  s.plane = [](int p) {
    auf_steps.push_back("plane " + std::to_string(p));
    if (!mnw.replay_mode) PLANE_math_in_flight(p);
  };
  s.region_check = [](double lat, double lon) {
    auf_steps.push_back("origin check");
    check_for_shift(lat, lon);
  };
  s.clear_surface_findings = [] {
    auf_steps.push_back("findings cleared");
    reset_surface_findings();
  };
  return s;
}

// With the real flight model behind the driver: paused or behind a window the user's aircraft
// and the simulation clock stand while the world upkeep and the origin check run; in a replay the
// aircraft step runs without the world in flight.
TEST_F(AppUpdateFlight, WhatMovesPausedBehindAWindowAndInReplay) {
  flight_place_struct w;
  w.y = 1500.0;
  w.airspeed = 55.0f;
  w.throttle = 1.0f;
  w.engines = flight_engine_start::running;
  struct row {
    const char* name;
    int paused, top_win, replay_mode;
    bool moves;
    const char* steps;
  } rows[] = {
      {"flying", 0, 0, 0, true,
       "world upkeep, world in flight, plane 0, origin check, findings cleared"},
      {"paused", 1, 0, 0, false, "world upkeep, origin check, findings cleared"},
      {"weight window", 0, 6, 0, false, "world upkeep, origin check, findings cleared"},
      {"replay", 0, 0, 7, false, "world upkeep, plane 0, origin check, findings cleared"},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.name);
    harness_->place_with_pilot_inputs(w);
    FM_set_frame_steps(auf_noting_steps());
    // The world's upkeep starts at the frame list's world clock row.
    auf_world_clock = FRAME_replace_step("world clock", [] {
      auf_steps.push_back("world upkeep");
      auf_world_clock();
    });
    mnw.paused = r.paused;
    mnw.top_win = r.top_win;
    mnw.replay_mode = r.replay_mode;
    const flt_plain_struct before = flt[0];
    const float clock = mnw.totl_time;
    for (int i = 0; i < 20; ++i) {
      auf_steps.clear();
      MACIBM_periodic_flags();
      mnw.real_time += kPeriod;
      mnw.prd_FM = kPeriod;
      APP_simulate();
    }
    FM_set_frame_steps(fm_frame_steps_struct());
    FRAME_restore_steps();
    mnw.paused = 0;
    mnw.top_win = 0;
    mnw.replay_mode = 0;
    std::string steps;
    for (const std::string& s : auf_steps) steps += (steps.empty() ? "" : ", ") + s;
    EXPECT_EQ(steps, r.steps);
    EXPECT_EQ(flt[0].dob_x != before.dob_x || flt[0].dob_z != before.dob_z, r.moves);
    if (!r.moves && r.replay_mode == 0) {
      EXPECT_EQ(std::memcmp(&before, static_cast<const flt_plain_struct*>(&flt[0]),
                            sizeof before),
                0)
          << "the aircraft's record changed";
      EXPECT_EQ(mnw.totl_time, clock);
    }
  }
}

}  // namespace
