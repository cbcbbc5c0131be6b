// The ships' tests' shared start: the records the ship step reads and writes, saved and put
// back, and a calm scene with a large region, both ships placed and nothing under the aircraft.
#pragma once
#include <gtest/gtest.h>

#include <vector>

#include "core/atc_struct.h"
#include "core/atmosphere_struct.h"
#include "core/flt_struct.h"
#include "core/mnw_struct.h"
#include "core/nav_data_struct.h"
#include "flightmodel/state/fm_settings.h"
#include "scenery/draw/draw_settings.h"
#include "tests/support/global_guard.h"

namespace ship_fixture {

// The region runs from -50000 to +50000 m in both x and z, so it is 100 km across.
inline constexpr float kRegionHalf = 50000.0f;  // m: the test region's half-width

// The ship step works on global records, so each test borrows them: SetUp saves and then
// overwrites, TearDown puts back. A derived fixture with its own SetUp must call this one first,
// or TearDown would restore values that were never saved.
class ShipStateTest : public ::testing::Test {
 protected:
  // Everything is saved before the first write below. A field newly changed here or in a test
  // needs its own save and restore unless it lies in a record copied whole; of flt[0] only the
  // listed fields are kept.
  void SetUp() override {
    saved_env_ = env;
    saved_atm_ = atm;
    saved_mnw_ = mnw;
    saved_atc_ = atc;
    saved_nav_ = vec_nav;
    saved_x_ = flt[0].dob_x;
    saved_z_ = flt[0].dob_z;
    saved_v_ = flt[0].V_msc;
    saved_beta_ = flt[0].beta;
    saved_any_ = flt[0].onground_any;
    saved_all_ = flt[0].onground_all;
    const fm_settings_struct& st = FM_settings();
    // The order matters: TearDown reads these four back by index, 0 to 3. The settings are reached
    // through pointers, so the values are copied, not the pointers.
    saved_fm_ = {*st.arrest_gear, *st.wired, *st.cat_waiting, *st.cat_inprog};
    saved_trap_ = *st.trap_accel;
    saved_brake_ = *st.parkbrake;
    saved_boats_ = *DRAW_settings().draw_boats;

    env.planet = 0;
    env.reg_x1_mtr = env.reg_z1_mtr = -kRegionHalf;
    env.reg_x2_mtr = env.reg_z2_mtr = kRegionHalf;
    for (int s = 0; s < ENV_SHIPS; ++s) {
      env.boat_x[s] = env.boat_y[s] = env.boat_z[s] = 0.0f;
      env.boat_the[s] = env.boat_psi[s] = env.boat_phi[s] = 0.0f;
      env.boat_vthe[s] = env.boat_vpsi[s] = env.boat_vphi[s] = 0.0f;
    }
    env.boat_x[1] = 10000.0f;    // the frigate, the rig and the platform apart from the carrier
    env.boat_x[2] = -10000.0f;
    // Ship 0 stays at the origin. The others lie 10 km from it and at least 14.1 km from one
    // another.
    env.boat_z[3] = 10000.0f;
    env.over_carr = env.over_frig = env.over_obs_this = env.over_obs_last = 0;
    env.surf_tex = 0;
    env.obj_y_top = 0.0f;
    atm.wave_height = 0.0f;
    mnw.top_win = 0;
    mnw.paused = 0;
    mnw.replay_mode = 0;
    mnw.prd_FM = 0.02f;
    mnw.totl_time = 0.0f;
    // Six entries for the ships' navaids and two spare, so a test can see that entries past the
    // ships' own stay untouched.
    vec_nav.assign(8, vec_nav_struct{});
    // About 36 km from the nearest ships, at (10000, 0) and (0, 10000), yet still inside the
    // region.
    place_aircraft(30000.0, 30000.0);  // over open sea
    flt[0].V_msc = 0.0f;
    flt[0].beta = 0.0f;
    flt[0].onground_any = flt[0].onground_all = 0;
    *st.arrest_gear = *st.wired = *st.cat_waiting = *st.cat_inprog = 0;
    *st.trap_accel = 0.0f;
    *st.parkbrake = 0.0f;
    *DRAW_settings().draw_boats = 1;
  }
  void TearDown() override {
    env = saved_env_;
    atm = saved_atm_;
    mnw = saved_mnw_;
    atc = saved_atc_;
    vec_nav = saved_nav_;
    flt[0].dob_x = saved_x_;
    flt[0].dob_z = saved_z_;
    flt[0].V_msc = saved_v_;
    flt[0].beta = saved_beta_;
    flt[0].onground_any = saved_any_;
    flt[0].onground_all = saved_all_;
    const fm_settings_struct& st = FM_settings();
    *st.arrest_gear = saved_fm_[0];
    *st.wired = saved_fm_[1];
    *st.cat_waiting = saved_fm_[2];
    *st.cat_inprog = saved_fm_[3];
    *st.trap_accel = saved_trap_;
    *st.parkbrake = saved_brake_;
    *DRAW_settings().draw_boats = saved_boats_;
  }

  // Sets the horizontal position only; the aircraft's height is left as it was.
  static void place_aircraft(double x, double z) {
    flt[0].dob_x = x;
    flt[0].dob_z = z;
  }
  // What the flight model's frame leaves: the findings cleared.
  static void clear_findings() {
    // Unlike SetUp, this leaves over_obs_last alone, so its value carries over from one frame to
    // the next.
    env.over_carr = env.over_frig = env.over_obs_this = 0;
    env.surf_tex = 0;
  }

 private:
  // As a member it is constructed before SetUp runs and destroyed after TearDown, so its lifetime
  // encloses the whole save and restore.
  global_guard_class guard_;
  env_struct saved_env_;
  atm_struct saved_atm_;
  mnw_struct saved_mnw_;
  atc_struct saved_atc_;
  std::vector<vec_nav_struct> saved_nav_;
  double saved_x_ = 0.0, saved_z_ = 0.0;
  float saved_v_ = 0.0f, saved_beta_ = 0.0f, saved_trap_ = 0.0f, saved_brake_ = 0.0f;
  int saved_any_ = 0, saved_all_ = 0, saved_boats_ = 0;
  // Empty until SetUp fills it with four values, which TearDown's indexing relies on.
  std::vector<int> saved_fm_;
};

}  // namespace ship_fixture
