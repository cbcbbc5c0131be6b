// The generated trainer on the sailing carrier with the real ship step: the flight model's frame
// clears the surface findings, and the frame's script runs the once-per-frame ship step before
// the next, as the simulator's driver does. Calm water at sea level, the carrier heading north
// from the origin at 15 m/s.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/atmosphere_struct.h"
#include "core/con_struct.h"
#include "core/flt_struct.h"
#include "core/mnw_struct.h"
#include "core/nav_data_struct.h"
#include "flightmodel/contact/ship_consts.h"
#include "flightmodel/pilot/limits_crash.h"
#include "flightmodel/state/fm_settings.h"
#include "render/deck_contact.h"
#include "render/ship_motion.h"
#include "scenery/draw/draw_settings.h"
#include "tests/flightmodel/aero_fixture.h"
#include "tests/support/flight/terrain_scene.h"
#include "tests/support/flight/water_scene.h"

namespace ship_deck_flight_test {

constexpr float kSdPeriod = 0.02f;

class ShipDeckFlightTest : public aero_fixture::AeroTest {
 protected:
  void SetUp() override {
    saved_env_ = env;
    saved_atm_ = atm;
    saved_nav_ = vec_nav;
    saved_boats_ = *DRAW_settings().draw_boats;
  }
  void TearDown() override {
    aero_fixture::AeroTest::TearDown();
    env = saved_env_;
    atm = saved_atm_;
    vec_nav = saved_nav_;
    *DRAW_settings().draw_boats = saved_boats_;
  }

  // The trainer, the carrier at the origin heading psi, the other vessels far away, vessels on.
  void start_on_carrier(float psi = 0.0f) {
    start_trainer();
    WATER_FIX_set_carrier(0.0f, 0.0f, psi);
    TERRAIN_set_ship(2, -40000.0f, 0.0f, 40000.0f, 0.0f);  // the rig and the platform far away
    TERRAIN_set_ship(3, 40000.0f, 0.0f, -40000.0f, 0.0f);
    *DRAW_settings().draw_boats = 1;
    atm.wave_height = 0.0f;
    mnw.top_win = 0;
    mnw.paused = 0;
    mnw.replay_mode = 0;
    vec_nav.assign(6, vec_nav_struct{});
  }
  // Frames with the ship step first in each; `extra` runs after it.
  void sail(int frames, const flight_harness_class::script_fn& extra = {},
            const flight_harness_class::sample_fn& sample = {}) {
    harness->run(
        frames,
        [&](int i, flt_struct& f) {
          ships_per_frame();
          if (extra) extra(i, f);
        },
        kSdPeriod, sample);
  }
  // The user's aircraft in the carrier's frame (x starboard, z aft), metres.
  static void ship_space(float* sx, float* sz) {
    const float psi = env.boat_psi[0] * con.degtorad;
    const float dx = static_cast<float>(flt[0].dob_x - env.boat_x[0]);
    const float dz = static_cast<float>(flt[0].dob_z - env.boat_z[0]);
    *sx = dx * std::cos(psi) + dz * std::sin(psi);
    *sz = dz * std::cos(psi) - dx * std::sin(psi);
  }
  static bool over_deck() {
    return DECK_contains(DECK_CARRIER, env.boat_psi[0],
                         static_cast<float>(flt[0].dob_x - env.boat_x[0]),
                         static_cast<float>(flt[0].dob_z - env.boat_z[0]));
  }
  // Horizontal speed over the deck, m/s.
  static float speed_over_deck() {
    const float psi = env.boat_psi[0] * con.degtorad;
    return std::hypot(flt[0].vx - SHIP_CARRIER_SPEED_MPS * std::sin(psi),
                      flt[0].vz + SHIP_CARRIER_SPEED_MPS * std::cos(psi));
  }
  // The aircraft's lowest wheel above the deck plane, m.
  static float height_over_deck() {
    return static_cast<float>(flt[0].dob_y) - flt[0].terrain_y_cg;
  }

 private:
  env_struct saved_env_;
  atm_struct saved_atm_;
  std::vector<vec_nav_struct> saved_nav_;
  int saved_boats_ = 0;
};

// Parked with the brake set, the trainer sails with the deck at 15 m/s for 30 s and stays on
// it, at the deck's height.
TEST_F(ShipDeckFlightTest, ParkedOnTheDeckSailsWithIt) {
  start_on_carrier();
  WATER_FIX_place_on_deck(*harness, 0.0f, 60.0f);
  float lo = 100.0f, hi = 0.0f, y_lo = 1e9f, y_hi = -1e9f;
  sail(1500, {}, [&](int, const flt_struct& f) {
    const float v = std::hypot(f.vx, f.vz);
    lo = std::min(lo, v);
    hi = std::max(hi, v);
    y_lo = std::min(y_lo, static_cast<float>(f.dob_y));
    y_hi = std::max(y_hi, static_cast<float>(f.dob_y));
  });
  RecordProperty("deck_speed", std::to_string(lo) + ".." + std::to_string(hi));
  EXPECT_GE(lo, SHIP_CARRIER_SPEED_MPS - 0.2f);
  EXPECT_LE(hi, SHIP_CARRIER_SPEED_MPS + 0.2f);
  EXPECT_NEAR(env.boat_z[0], -15.0f * 30.0f, 1.0f);  // the ship sailed 450 m north
  EXPECT_TRUE(over_deck());
  EXPECT_LT(y_hi - y_lo, 0.5f);  // never fell through
  EXPECT_GT(y_lo, SHIP_CARRIER_DECK_M);
  float sx, sz;
  ship_space(&sx, &sz);
  EXPECT_NEAR(sz, 60.0f, 2.0f);
}

// Rolling through the wire zone 11 m/s faster than the ship with the hook down, the trainer is
// caught (vr^2 / 200 = 0.605 m/s^2), stops relative to the deck within 100 m of the zone's
// forward edge, is let go at 2 m/s slower than the ship and is still on the deck.
TEST_F(ShipDeckFlightTest, WireCatchesAndStopsOnTheDeck) {
  start_on_carrier();
  WATER_FIX_place_on_deck(*harness, -5.0f, 136.0f);
  const fm_settings_struct& st = FM_settings();
  *st.parkbrake = 0.0f;
  *st.arrest_gear = 1;
  flt[0].vz -= 11.0f;  // 26 m/s over the water, north
  float trap = 0.0f, min_sz = 1e9f;
  bool caught = false, released = false, stopped = false;
  // 11 m/s at 0.605 m/s^2 stops in 18 s; then 2 m/s more before the wire lets go.
  sail(1500, {}, [&](int, const flt_struct&) {
    if (!caught && *st.wired) {
      caught = true;
      trap = *st.trap_accel;
    }
    if (caught && !*st.wired) released = true;
    float sx, sz;
    ship_space(&sx, &sz);
    min_sz = std::min(min_sz, sz);
    if (caught && speed_over_deck() < 0.5f) stopped = true;
  });
  RecordProperty("run_past_zone_m", std::to_string(76.0f - min_sz));
  ASSERT_TRUE(caught);
  EXPECT_NEAR(trap, 0.605f, 0.02f);
  EXPECT_TRUE(stopped);
  EXPECT_TRUE(released);
  EXPECT_GT(min_sz, 76.0f - 100.0f);
  EXPECT_TRUE(over_deck());
  EXPECT_LT(height_over_deck(), 3.0f);
}

// Standing on the catapult spot, the ship step holds the trainer with the brake set; releasing
// the brake starts the launch in the limits code; it leaves the bow faster than 1.5 Vso over the
// deck, and the launch has ended once it is no longer over the carrier.
TEST_F(ShipDeckFlightTest, CatapultHoldsAndLaunches) {
  start_on_carrier();
  WATER_FIX_place_on_deck(*harness, -12.5f, -55.0f);
  const fm_settings_struct& st = FM_settings();
  *st.parkbrake = 0.0f;
  *st.cat_waiting = *st.cat_inprog = 0;
  mnw.miss_time = 0.0f;  // no crash judgement during the launch
  sail(5);
  ASSERT_EQ(*st.cat_waiting, 1);
  EXPECT_EQ(*st.parkbrake, 1.0f);
  EXPECT_EQ(*st.cat_inprog, 0);

  *st.parkbrake = 0.0f;
  bool left = false;
  float exit_speed = 0.0f;
  int inprog_after_leaving = -1;
  sail(
      400,
      [&](int, flt_struct&) {
        if (!left) LIMITS_crash_stages();
      },
      [&](int, const flt_struct&) {
        if (left || over_deck()) return;
        left = true;
        exit_speed = speed_over_deck();
      });
  ASSERT_TRUE(left);
  // The frame step after leaving has seen no deck under the aircraft.
  inprog_after_leaving = *st.cat_inprog;
  EXPECT_EQ(inprog_after_leaving, 0);
  EXPECT_EQ(*st.cat_waiting, 0);
  const float vso = veh[0].Vso_kts * con.ktstomsc;
  RecordProperty("exit_vso", std::to_string(exit_speed / vso));
  EXPECT_GT(exit_speed, 1.5f * vso);
}

// A ship turning under the parked trainer carries it round: the aircraft keeps its place on the
// deck while the heading swings through 90 degrees.
TEST_F(ShipDeckFlightTest, TurningShipCarriesTheParkedAircraft) {
  start_on_carrier(0.0f);
  WATER_FIX_place_on_deck(*harness, 0.0f, 60.0f);
  float sx0, sz0;
  ship_space(&sx0, &sz0);
  // Land from 1,500 m east of the origin: the carrier turns to starboard at 3 deg/s.
  terrain_tile_def land;
  land.x1 = 1500.0f;
  land.x2 = 6500.0f;
  land.z1 = -5000.0f;
  land.z2 = 5000.0f;
  land.height = TERRAIN_plane(1.0f, 0.0f, 0.0f);
  TERRAIN_build_tile(land);
  const float psi0 = env.boat_psi[0];
  float worst = 0.0f;
  sail(1000, {}, [&](int, const flt_struct&) {
    float sx, sz;
    ship_space(&sx, &sz);
    worst = std::max(worst, std::hypot(sx - sx0, sz - sz0));
  });
  const float turned = env.boat_psi[0] - psi0;
  EXPECT_GT(turned, 45.0f);
  RecordProperty("drift_on_deck", std::to_string(worst));
  EXPECT_LT(worst, 3.0f);
  EXPECT_TRUE(over_deck());
}

}  // namespace ship_deck_flight_test
